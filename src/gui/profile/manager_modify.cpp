#include "manager_modify.h"

#include "datastore/app_context.h"
#include "datastore/settings_file.h"

#include "common/sound_routines.h"
#include "gui/common/dialog_buttons.h"
#include "gui/common/dialog_header_title.h"
#include "gui/common/required_mark.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel *marker(const char *name) { return RequiredMark(QLatin1String(name)); }

// A field with its marker beside it; without a marker the place stays empty, so that the fields
// of all rows end in line.
QWidget *withMarker(QWidget *field, QLabel *mark = nullptr)
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(field, 1);
    QWidget *place = mark;
    if (mark) {
        // The marker keeps its place while hidden, so the row does not jump.
        QSizePolicy policy = mark->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        mark->setSizePolicy(policy);
    } else {
        place = new QWidget;
    }
    place->setFixedWidth(12);
    row->addWidget(place);
    return box;
}

// The captions of both sections as wide as the widest, so that their fields begin in line.
void alignCaptions(const QList<QFormLayout *> &forms)
{
    QList<QWidget *> captions;
    int width = 0;
    for (QFormLayout *form : forms)
        for (int i = 0; i < form->rowCount(); ++i)
            if (QLayoutItem *item = form->itemAt(i, QFormLayout::LabelRole); item && item->widget()) {
                captions << item->widget();
                width = qMax(width, item->widget()->sizeHint().width());
            }
    for (QWidget *caption : captions)
        caption->setMinimumWidth(width);
}

QLabel *explanation(const QString &text)
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

void setHint(QWidget *widget, const QString &hint)
{
    widget->setToolTip(hint);
    widget->setStatusTip(hint);
    widget->setWhatsThis(hint);
}

} // namespace

TfrmManagerModify::TfrmManagerModify(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmManagerModify"));
    setWindowTitle(QStringLiteral("Właściwości użytkownika"));
    setModal(true);

    auto *layout = new QVBoxLayout(this);

    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("pnlHeader"));
    auto *headerLayout = new QVBoxLayout(header);
    QLabel *lblHeaderTitle = DialogHeaderTitle(QStringLiteral("Właściwości użytkownika"));
    auto *lblHeaderText = new QLabel(QStringLiteral("Tutaj znajdują się ustawienia Twojego profilu"));
    lblHeaderText->setObjectName(QStringLiteral("lblHeaderText"));
    headerLayout->addWidget(lblHeaderTitle);
    headerLayout->addWidget(lblHeaderText);
    layout->addWidget(header);

    // Section "Szczegóły profilu".
    auto *grpDetails = new QGroupBox(QStringLiteral("Szczegóły profilu"));
    grpDetails->setObjectName(QStringLiteral("grpDetails"));
    auto *details = new QVBoxLayout(grpDetails);
    details->addWidget(explanation(QStringLiteral(
        "Wprowadź poprawną nazwę użytkownika oraz prawidłowy numer identyfikacji podatkowej. Nazwa systemowa "
        "określana jest poprzez system sieciowy komputera i nie może zostać zmieniana.")));
    auto *detailsForm = new QFormLayout;
    details->addLayout(detailsForm);

    txtMSN = new QComboBox;
    txtMSN->setObjectName(QStringLiteral("txtMSN"));
    txtMSN->setEditable(true);
    txtMSN->setInsertPolicy(QComboBox::NoInsert);
    txtMSN->lineEdit()->setMaxLength(255);
    setHint(txtMSN, QStringLiteral("Wprowadź w to pole Twoją nazwę danych użytkownika. Możesz wybrać również poprzedni "
                                   "zestaw danych po odtwarzaniu z kopii zapasowej. Możesz również zmienić hasło innego "
                                   "użytkownika, ale nigdy zobaczyć jakie ono było."));
    txtMFI = addLine("txtMFI");
    setHint(txtMFI, QStringLiteral("Wprowadź w to pole własne imię, czyli imię użytkownika programu."));
    txtMLA = addLine("txtMLA");
    setHint(txtMLA, QStringLiteral("Wprowadź w to pole własne nazwisko, czyli nazwisko użytkownika programu."));
    txtMTC = addLine("txtMTC");
    setHint(txtMTC, QStringLiteral("Wprowadź w to pole opcjonalnie własny numer PESEL."));
    txtMSP = addLine("txtMSP");
    txtMSP->setEchoMode(QLineEdit::Password);
    setHint(txtMSP, QStringLiteral("Wprowadź w to pole hasło zabezpieczające dostęp do zestawu danych."));
    txtMSP1 = addLine("txtMSP1");
    txtMSP1->setEchoMode(QLineEdit::Password);
    setHint(txtMSP1,
            QStringLiteral("Wprowadź w to pole potwierdzenie hasła zabezpieczającego dostęp do zestawu danych."));
    chkManagerClearPassword = new QCheckBox(QStringLiteral("Usuń hasło"));
    chkManagerClearPassword->setObjectName(QStringLiteral("chkManagerClearPassword"));
    setHint(chkManagerClearPassword, QStringLiteral("Zaznacz aby usunąć hasło dostępu do zestawu danych."));

    lblMFIx = marker("lblMFIx");
    lblMLAx = marker("lblMLAx");
    detailsForm->addRow(QStringLiteral("Nazwa użytkownika:"), withMarker(txtMSN));
    detailsForm->addRow(QStringLiteral("Imię użytkownika:"), withMarker(txtMFI, lblMFIx));
    detailsForm->addRow(QStringLiteral("Nazwisko użytkownika:"), withMarker(txtMLA, lblMLAx));
    detailsForm->addRow(QStringLiteral("Numer podatkowy:"), withMarker(txtMTC));
    detailsForm->addRow(QStringLiteral("Hasło dostępowe:"), withMarker(txtMSP));
    detailsForm->addRow(QStringLiteral("Potwierdzenie hasła:"), withMarker(txtMSP1));
    detailsForm->addRow(QString(), chkManagerClearPassword);
    layout->addWidget(grpDetails);

    // Section "Informacje teleadresowe".
    auto *grpAddress = new QGroupBox(QStringLiteral("Informacje teleadresowe"));
    grpAddress->setObjectName(QStringLiteral("grpAddress"));
    auto *address = new QVBoxLayout(grpAddress);
    address->addWidget(explanation(QStringLiteral(
        "Wprowadź poprawne parametry miejsca zamieszkania oraz informacji teleadresowych. Numer telefonu oraz numer "
        "faksu powinny zawierać numery kierunkowe.")));
    auto *addressForm = new QFormLayout;
    address->addLayout(addressForm);

    cboMCI = new QComboBox;
    cboMCI->setObjectName(QStringLiteral("cboMCI"));
    cboMCI->setEditable(true);
    cboMCI->setInsertPolicy(QComboBox::NoInsert);
    cboMCI->lineEdit()->setMaxLength(255);
    cboMCI->completer()->setCompletionMode(QCompleter::InlineCompletion);
    cboMCI->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    setHint(cboMCI, QStringLiteral("Wprowadź w to pole nazwę miejscowości swojego zamieszkania."));
    txtMAD = addLine("txtMAD");
    setHint(txtMAD, QStringLiteral("Wprowadź w to pole adres swojego zamieszkania."));
    txtMPC = addLine("txtMPC");
    setHint(txtMPC, QStringLiteral("Wprowadź w to pole kod pocztowy miejscowości swojego zamieszkania."));
    txtMPN = addLine("txtMPN");
    setHint(txtMPN, QStringLiteral("Wprowadź w to pole opcjonalnie numer swojego telefonu."));
    txtMFN = addLine("txtMFN");
    setHint(txtMFN, QStringLiteral("Wprowadź w to pole opcjonalnie numer swojego faksu."));
    txtMEM = addLine("txtMEM");
    setHint(txtMEM, QStringLiteral("Wprowadź w to pole opcjonalnie adres swojej skrzynki elektronicznej."));

    lblMCIx = marker("lblMCIx");
    lblMADx = marker("lblMADx");
    lblMPCx = marker("lblMPCx");
    addressForm->addRow(QStringLiteral("Miejsce zamieszkania:"), withMarker(cboMCI, lblMCIx));
    addressForm->addRow(QStringLiteral("Adres zamieszkania:"), withMarker(txtMAD, lblMADx));
    addressForm->addRow(QStringLiteral("Kod pocztowy:"), withMarker(txtMPC, lblMPCx));
    addressForm->addRow(QStringLiteral("Numer telefonu:"), withMarker(txtMPN));
    addressForm->addRow(QStringLiteral("Numer faksu:"), withMarker(txtMFN));
    addressForm->addRow(QStringLiteral("Adres e-mail:"), withMarker(txtMEM));
    alignCaptions({detailsForm, addressForm});
    layout->addWidget(grpAddress);

    chkManagerSkipPersonal =
        new QCheckBox(QStringLiteral("Nie chcę zachowywać żadnych danych personalnych w tym programie."));
    chkManagerSkipPersonal->setObjectName(QStringLiteral("chkManagerSkipPersonal"));
    layout->addWidget(chkManagerSkipPersonal);

    // Stands in for the assistant: the text of the field being entered.
    lblAssistant = new QLabel;
    lblAssistant->setObjectName(QStringLiteral("lblAssistant"));
    lblAssistant->setWordWrap(true);
    lblAssistant->setMinimumHeight(lblAssistant->fontMetrics().height() * 3);
    layout->addWidget(lblAssistant);

    const DialogButtons buttons = AddDialogButtons(layout, QStringLiteral("Wprowadź"));
    connect(buttons.confirm, &QPushButton::clicked, this, &TfrmManagerModify::btnConfirmClick);
    connect(buttons.cancel, &QPushButton::clicked, this, &TfrmManagerModify::btnCancelClick);
    ConfirmOnEnter(this, [this] { btnConfirmClick(); });
    for (QLineEdit *edit : {txtMFI, txtMLA, txtMAD, txtMPC})
        connect(edit, &QLineEdit::textChanged, this, &TfrmManagerModify::updateMarkers);
    connect(cboMCI, &QComboBox::editTextChanged, this, &TfrmManagerModify::updateMarkers);
    connect(chkManagerSkipPersonal, &QCheckBox::toggled, this, &TfrmManagerModify::skipPersonalToggled);
    connect(chkManagerClearPassword, &QCheckBox::toggled, this, &TfrmManagerModify::clearPasswordToggled);
    connect(cboMCI->completer(), qOverload<const QString &>(&QCompleter::activated), this, [] {
        if (ReadSettingBool(QStringLiteral("Effects"), QStringLiteral("prgmPlayWave"), false))
            PlaySoundFile(QStringLiteral("Complete"));
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        for (QWidget *w = now; w && w != this; w = w->parentWidget())
            if (!w->statusTip().isEmpty()) {
                lblAssistant->setText(w->statusTip());
                return;
            }
    });
    chkManagerClearPassword->setEnabled(false);
    updateMarkers();
    // The wrapped explanations need their height for this width; without it the rows are squeezed.
    resize(sizeHint());
}

QLineEdit *TfrmManagerModify::addLine(const char *name, int maxLength)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    return edit;
}

void TfrmManagerModify::setForm(const ProfileForm &form, bool hasPassword, const QStringList &profiles,
                                const QStringList &cities)
{
    m_oldName = form.MSN;
    txtMSN->clear();
    txtMSN->addItems(profiles);
    cboMCI->clear();
    cboMCI->addItems(cities);
    chkManagerClearPassword->setChecked(false);
    chkManagerClearPassword->setEnabled(hasPassword);
    putForm(form);
}

void TfrmManagerModify::putForm(const ProfileForm &form)
{
    txtMSN->setEditText(form.MSN);
    txtMFI->setText(form.MFI);
    txtMLA->setText(form.MLA);
    txtMTC->setText(form.MTC);
    txtMSP->setText(form.MSP);
    txtMSP1->setText(form.MSP1);
    cboMCI->setEditText(form.MCI);
    txtMAD->setText(form.MAD);
    txtMPC->setText(form.MPC);
    txtMPN->setText(form.MPN);
    txtMFN->setText(form.MFN);
    txtMEM->setText(form.MEM);
    updateMarkers();
}

ProfileForm TfrmManagerModify::form() const
{
    ProfileForm f;
    f.MSN = txtMSN->currentText();
    f.MFI = txtMFI->text();
    f.MLA = txtMLA->text();
    f.MTC = txtMTC->text();
    f.MSP = txtMSP->text();
    f.MSP1 = txtMSP1->text();
    f.MCI = cboMCI->currentText();
    f.MAD = txtMAD->text();
    f.MPC = txtMPC->text();
    f.MPN = txtMPN->text();
    f.MFN = txtMFN->text();
    f.MEM = txtMEM->text();
    f.clearPassword = chkManagerClearPassword->isChecked();
    return f;
}

void TfrmManagerModify::updateMarkers()
{
    lblMFIx->setVisible(RequiredFieldMissing(txtMFI->text()));
    lblMLAx->setVisible(RequiredFieldMissing(txtMLA->text()));
    lblMCIx->setVisible(RequiredFieldMissing(cboMCI->currentText()));
    lblMADx->setVisible(RequiredFieldMissing(txtMAD->text()));
    lblMPCx->setVisible(RequiredFieldMissing(txtMPC->text()));
}

void TfrmManagerModify::skipPersonalToggled(bool checked)
{
    if (!checked)
        return; // unchecking changes nothing
    ProfileForm f = form();
    FillPersonalPlaceholders(f);
    putForm(f);
}

void TfrmManagerModify::clearPasswordToggled(bool checked)
{
    if (checked) {
        txtMSP->clear();
        txtMSP1->clear();
    }
    txtMSP->setEnabled(!checked);
    txtMSP1->setEnabled(!checked);
}

void TfrmManagerModify::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_closing = false;
    lblAssistant->setText(QStringLiteral("Tutaj możesz zdefiniować własne dane osobiste. Informacje te będą "
                                         "wykorzystywane przez program w niektórych funkcjach wewnątrz programu. Nie "
                                         "wszystkie informacje są niezbędne."));
    updateMarkers();
    if (HasPersonalPlaceholders(form())) {
        if (chkManagerSkipPersonal->isChecked())
            skipPersonalToggled(true);
        else
            chkManagerSkipPersonal->setChecked(true);
    }
    txtMFI->setFocus();
}

void TfrmManagerModify::btnConfirmClick()
{
    ProfileForm f = form();
    const bool confirmed = ConfirmProfileForm(f, m_oldName);
    // The checks trim the fields; the dialog shows what will be stored.
    const bool clear = f.clearPassword;
    putForm(f);
    chkManagerClearPassword->setChecked(clear);
    if (confirmed) {
        m_closing = true;
        accept();
    }
}

void TfrmManagerModify::btnCancelClick()
{
    switch (CancelProfileForm(form())) {
    case ProfileCancel::Stay:
        return;
    case ProfileCancel::CloseAndEnd:
        m_endRequested = true;
        [[fallthrough]];
    case ProfileCancel::Close:
        m_closing = true;
        QDialog::reject();
        return;
    }
}

void TfrmManagerModify::reject()
{
    if (m_closing)
        QDialog::reject();
    else
        btnCancelClick();
}

void TfrmManagerModify::closeEvent(QCloseEvent *event)
{
    if (m_closing || !isVisible()) {
        QDialog::closeEvent(event);
        return;
    }
    btnCancelClick();
    if (!m_closing)
        event->ignore();
}

bool EditProfileProperties(QWidget *parent)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString oldName = App().profile;
    ProfileForm form;
    bool hasPassword = false;
    if (!LoadProfileForm(oldName, &form, &hasPassword)) {
        QApplication::restoreOverrideCursor();
        return false;
    }
    TfrmManagerModify dialog(parent);
    dialog.setForm(form, hasPassword, ProfileNames(), LocationNames());
    QApplication::restoreOverrideCursor();
    if (dialog.exec() != QDialog::Accepted) {
        if (dialog.endRequested())
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool result = SaveProfileForm(oldName, dialog.form());
    QApplication::restoreOverrideCursor();
    return result;
}
