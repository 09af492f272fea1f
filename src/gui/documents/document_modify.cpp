#include "document_modify.h"
#include "gui/common/list_completion.h"

#include "document_modify_seams.h"
#include "element_modify.h"

#include "common/date_routines.h"
#include "common/message_routines.h"
#include "common/pln_currency_routines.h"
#include "core/accounts/account_routines.h"
#include "core/documents/element_routines.h"
#include "core/shell/shell_context.h"
#include "core/shell/shell_seams.h"
#include "datastore/app_context.h"
#include "gui/accounts/account_pick.h"
#include "gui/common/dialog_header_label.h"
#include "gui/pickers/amount_edit.h"
#include "gui/pickers/pickers.h"
#include "gui/shell/command_map.h"
#include "gui/shell/default_interface.h"

#include <QAbstractItemView>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

using namespace DocumentModifyRoutines;

namespace {

QComboBox *nameCombo(const char *name, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(16);
    combo->lineEdit()->setMaxLength(kMaxTextLength);
    combo->setMinimumWidth(280);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(28);
    CompleteFromList(combo);
    return combo;
}

QToolButton *sideButton(const char *name, const QString &hint, const QString &caption, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    // Side buttons are reached with the mouse or F4; Tab goes from field to field.
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumWidth(26);
    return button;
}

QLabel *picture(const char *name, const QString &file, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    const QString path = Shell().picturesFolder + file;
    QPixmap pixmap;
    if (!Shell().picturesFolder.isEmpty() && QFile::exists(path))
        pixmap.load(path); // a picture that cannot be read is left out
    if (pixmap.isNull())
        label->hide();
    else
        label->setPixmap(pixmap);
    return label;
}

// After a refill the list's current entry is the one the text names (none when the text is no
// entry), so the arrow keys move on from there.
void syncIndex(QComboBox *combo)
{
    const QSignalBlocker block(combo);
    const QString text = combo->currentText();
    combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly));
    combo->setEditText(text);
}

bool isEnterKey(const QKeyEvent *event)
{
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
           && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

} // namespace

TfrmDocumentModify::TfrmDocumentModify(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDocumentModify"));
    setWindowTitle(QStringLiteral("Właściwości płatności"));
    auto *layout = new QVBoxLayout(this);

    // Header.
    auto *header = new QHBoxLayout;
    header->addWidget(picture("imgDocumentModify", QStringLiteral("DocumentModify.bmp"), this));
    auto *headerTexts = new QVBoxLayout;
    QLabel *lblHeader = DialogHeaderLabel(QStringLiteral("Właściwości płatności"), this);
    headerTexts->addWidget(lblHeader);
    auto *lblDescription = new QLabel(QStringLiteral("Wprowadź szczegóły płatności. Wybierz metodę płatności "
                                                     "odpowiednią dla kont które zdefiniowałeś wcześniej."),
                                      this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setWordWrap(true);
    headerTexts->addWidget(lblDescription);
    header->addLayout(headerTexts, 1);
    layout->addLayout(header);
    auto *details = new QHBoxLayout;
    details->setSpacing(0);
    for (const char *name : {"imgDetailsL", "imgDetailsM", "imgDetailsR"}) {
        auto *band = new QLabel(this);
        band->setObjectName(QString::fromLatin1(name));
        band->setFixedHeight(4);
        details->addWidget(band, QByteArray(name) == "imgDetailsM" ? 1 : 0);
    }
    layout->addLayout(details);

    // "Podstawowe dane".
    auto *basic = new QGroupBox(QStringLiteral("Podstawowe dane"), this);
    basic->setObjectName(QStringLiteral("grpBasic"));
    auto *grid = new QGridLayout(basic);
    grid->setColumnStretch(1, 1);
    int row = 0;
    auto addRow = [&](QGridLayout *g, const QString &caption, const char *labelName, QWidget *field,
                      const QString &markerFor, QWidget *button) {
        auto *label = new QLabel(caption, field->parentWidget());
        label->setObjectName(QString::fromLatin1(labelName));
        label->setBuddy(field);
        g->addWidget(label, row, 0);
        g->addWidget(field, row, 1);
        if (!markerFor.isEmpty()) {
            auto *m = new QLabel(QStringLiteral("*"), field->parentWidget());
            m->setObjectName(QStringLiteral("lbl") + markerFor + QStringLiteral("Required"));
            m->setToolTip(QStringLiteral("Wymagane"));
            m->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
            m->setFixedWidth(10);
            // The fields keep their width while a marker comes and goes.
            QSizePolicy policy = m->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            m->setSizePolicy(policy);
            m_markers.insert(markerFor, m);
            g->addWidget(m, row, 2);
        }
        if (button)
            g->addWidget(button, row, 3);
        ++row;
        return label;
    };

    m_cboDNM = nameCombo("cboDNM", basic);
    m_btnDNM = sideButton("btnDNM", QStringLiteral("Nowy szablon"), QStringLiteral("+"), basic);
    addRow(grid, QStringLiteral("Nazwa płatności:"), "lblDNM", m_cboDNM, QStringLiteral("cboDNM"), m_btnDNM);
    m_cboDCN = nameCombo("cboDCN", basic);
    m_btnDCN = sideButton("btnDCN", QStringLiteral("Nowy kontrahent"), QStringLiteral("+"), basic);
    addRow(grid, QStringLiteral("Nazwa kontrahenta:"), "lblDCN", m_cboDCN, QStringLiteral("cboDCN"), m_btnDCN);
    m_txtDDT = new QLineEdit(basic);
    m_txtDDT->setObjectName(QStringLiteral("txtDDT"));
    // Year, month and day with the separators kept.
    m_txtDDT->setInputMask(QStringLiteral("0000-00-00;_"));
    m_btnDDT = sideButton("btnDDT", QStringLiteral("Otwórz kalendarz"), QStringLiteral("…"), basic);
    addRow(grid, QStringLiteral("Data płatności:"), "lblDDT", m_txtDDT, QStringLiteral("txtDDT"), m_btnDDT);
    m_txtDVL = new TAmountEdit(basic);
    m_txtDVL->setObjectName(QStringLiteral("txtDVL"));
    m_txtDVL->setRange(MinimumDocumentAmount(), MaximumDocumentAmount());
    m_txtDVL->setMaxTypedLength(kMaxAmountLength);
    m_btnDVL = sideButton("btnDVL", QStringLiteral("Otwórz kalkulator"), QStringLiteral("="), basic);
    addRow(grid, QStringLiteral("Kwota płatności:"), "lblDVL", m_txtDVL, QStringLiteral("txtDVL"), m_btnDVL);
    auto *kinds = new QWidget(basic);
    auto *kindsRow = new QHBoxLayout(kinds);
    kindsRow->setContentsMargins(0, 0, 0, 0);
    m_chkIncome = new QRadioButton(QStringLiteral("To jest dochód"), kinds);
    m_chkIncome->setObjectName(QStringLiteral("chkIncome"));
    m_chkExpense = new QRadioButton(QStringLiteral("To jest wydatek"), kinds);
    m_chkExpense->setObjectName(QStringLiteral("chkExpense"));
    auto *kindGroup = new QButtonGroup(this);
    kindGroup->addButton(m_chkIncome);
    kindGroup->addButton(m_chkExpense);
    kindsRow->addWidget(m_chkIncome);
    kindsRow->addWidget(m_chkExpense);
    kindsRow->addStretch(1);
    grid->addWidget(kinds, row++, 1, 1, 3);
    m_txtDPD = new TAmountEdit(basic);
    m_txtDPD->setObjectName(QStringLiteral("txtDPD"));
    m_txtDPD->setRange(MinimumDocumentAmount(), MaximumDocumentAmount());
    m_txtDPD->setMaxTypedLength(kMaxAmountLength);
    m_btnDPD = sideButton("btnDPD", QStringLiteral("Otwórz kalkulator"), QStringLiteral("="), basic);
    addRow(grid, QStringLiteral("Zapłacona kwota:"), "lblDPD", m_txtDPD, QString(), m_btnDPD);
    layout->addWidget(basic);

    // "Klasyfikacja płatności".
    auto *classify = new QGroupBox(QStringLiteral("Klasyfikacja płatności"), this);
    classify->setObjectName(QStringLiteral("grpClassification"));
    auto *grid2 = new QGridLayout(classify);
    grid2->setColumnStretch(1, 1);
    row = 0;
    m_cboDPT = new QComboBox(classify);
    m_cboDPT->setObjectName(QStringLiteral("cboDPT"));
    m_cboDPT->addItems(PaymentMethods());
    addRow(grid2, QStringLiteral("Forma płatności:"), "lblDPT", m_cboDPT, QStringLiteral("cboDPT"), nullptr);
    m_cboDAI = nameCombo("cboDAI", classify);
    m_btnAccount = sideButton("btnAccount", QStringLiteral("Nowe konto"), QStringLiteral("+"), classify);
    addRow(grid2, QStringLiteral("Konto płatności:"), "lblDAI", m_cboDAI, QStringLiteral("cboDAI"), m_btnAccount);
    m_cboDPI = new QComboBox(classify);
    m_cboDPI->setObjectName(QStringLiteral("cboDPI"));
    m_lblDPI = addRow(grid2, QStringLiteral("Karta płatności:"), "lblDPI", m_cboDPI, QString(), nullptr);
    m_cboDPI->hide();
    m_lblDPI->hide();
    m_cboDCT = nameCombo("cboDCT", classify);
    addRow(grid2, QStringLiteral("Kategoria płatności:"), "lblDCT", m_cboDCT, QStringLiteral("cboDCT"), nullptr);
    m_txtDCM = new QLineEdit(classify);
    m_txtDCM->setObjectName(QStringLiteral("txtDCM"));
    m_txtDCM->setMaxLength(kMaxTextLength);
    addRow(grid2, QStringLiteral("Komentarz:"), "lblDCM", m_txtDCM, QString(), nullptr);
    // The button columns of both sections line up.
    grid->setColumnMinimumWidth(0, 140);
    grid2->setColumnMinimumWidth(0, 140);
    grid->setColumnMinimumWidth(3, 28);
    grid2->setColumnMinimumWidth(3, 28);
    layout->addWidget(classify);

    auto *lblInstruction = new QLabel(QStringLiteral("Wprowadź szczegółowe parametry wybranej płatności. Wszystkie "
                                                     "pola oznaczone niebieskimi gwiazdkami muszą być wypełnione."),
                                      this);
    lblInstruction->setObjectName(QStringLiteral("lblInstruction"));
    lblInstruction->setWordWrap(true);
    layout->addWidget(lblInstruction);
    layout->addWidget(picture("imgFooter", QStringLiteral("DialogFooter.bmp"), this));

    auto *buttons = new QHBoxLayout;
    m_btnSaveAs = new QPushButton(QStringLiteral("Zapisz do pliku"), this);
    m_btnSaveAs->setObjectName(QStringLiteral("btnSaveAs"));
    m_btnSaveAs->setAutoDefault(false);
    buttons->addWidget(m_btnSaveAs);
    buttons->addStretch(1);
    m_btnConfirm = new QPushButton(QStringLiteral("Wprowadź"), this);
    m_btnConfirm->setObjectName(QStringLiteral("btnConfirm"));
    m_btnConfirm->setDefault(true);
    buttons->addWidget(m_btnConfirm);
    m_btnCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnCancel->setAutoDefault(false);
    buttons->addWidget(m_btnCancel);
    layout->addLayout(buttons);

    // The paid field's menu.
    m_popDPD = new QMenu(this);
    m_popDPD->setObjectName(QStringLiteral("popDPD"));
    auto addEntry = [this](const char *name, const QString &caption, auto handler) {
        QAction *a = m_popDPD->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    addEntry("popPaid", QStringLiteral("Zapłacone"), [this] { popPaidClick(); });
    m_popDPD->addSeparator();
    addEntry("popUndo", QStringLiteral("Cofnij"), [this] { m_txtDPD->undo(); });
    m_popDPD->addSeparator();
    addEntry("popCut", QStringLiteral("Wytnij"), [this] { m_txtDPD->cut(); });
    addEntry("popCopy", QStringLiteral("Kopiuj"), [this] { m_txtDPD->copy(); });
    addEntry("popPaste", QStringLiteral("Wklej"), [this] { m_txtDPD->paste(); });
    addEntry("popClear", QStringLiteral("Usuń"), [this] { popClearClick(); });
    m_popDPD->addSeparator();
    addEntry("popSelectAll", QStringLiteral("Zaznacz wszystko"), [this] { m_txtDPD->selectAll(); });
    m_txtDPD->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_txtDPD, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_popDPD->popup(m_txtDPD->mapToGlobal(at)); });

    // Ctrl+Break cancels as Esc does.
    auto *cancelKey = new QAction(this);
    cancelKey->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Pause), QKeySequence(Qt::Key_Cancel)});
    connect(cancelKey, &QAction::triggered, this, &TfrmDocumentModify::btnCancelClick);
    addAction(cancelKey);

    // Natural Tab order: the fields from top to bottom, then the buttons.
    const QList<QWidget *> order = {m_cboDNM, m_cboDCN, m_txtDDT, m_txtDVL, m_chkIncome, m_chkExpense, m_txtDPD,
                                    m_cboDPT, m_cboDAI, m_cboDCT, m_txtDCM, m_btnConfirm, m_btnCancel, m_btnSaveAs};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    m_assistantTexts = {
        {m_cboDNM, QStringLiteral("Wprowadź w to pole nazwę płatności, np. codzienne zakupy lub wybierz gotową nazwę "
                                  "płatności z kartoteki.")},
        {m_txtDDT, QStringLiteral("Wprowadź w to pole datę płatności, np. dzień dzisiejszy lub późniejszy planując "
                                  "płatność w przyszłości.")},
        {m_txtDCM, QStringLiteral("Wprowadź w to pole opcjonalny komentarz dla płatności, który pozwoli na pełniejsze "
                                  "opisanie tej płatności.")},
        {m_cboDAI, QStringLiteral("Wybierz z listy odpowiedni budżet lub konto związane z płatnością. Jeżeli jeszcze "
                                  "nie wprowadziłeś żadnego konta, skorzystaj z przycisku obok celem otworzenia "
                                  "kartoteki.")},
        {m_cboDCT, QStringLiteral("Wybierz z listy odpowiednią kategorię związaną z płatnością. Jeżeli jeszcze nie "
                                  "wprowadziłeś odpowiedniej kategorii, skorzystaj z przycisku obok celem otworzenia "
                                  "kartoteki.")},
        {m_cboDPT, QStringLiteral("Wybierz z listy odpowiednią formę płatności związaną z płatnością. Jeżeli wybrany "
                                  "budżet lub konto nie posiada obsługi tego rodzaju płatności nie zostaną naliczone "
                                  "odsetki.")},
        {m_cboDCN, QStringLiteral("Wybierz z listy od kogo dostajesz pieniądze lub komu je wydajesz. Jeżeli jeszcze "
                                  "nie wprowadziłeś odpowiedniego podmiotu, skorzystaj z przycisku obok celem "
                                  "otworzenia kartoteki.")},
        {m_txtDVL, QStringLiteral("Wprowadź wartość związaną z płatnością. Jeżeli płatność stanowi dochód wprowadzona "
                                  "kwota powinna być dodatnia, jeżeli płatność stanowi wydatek wprowadzona kwota "
                                  "powinna być ujemna.")},
        {m_txtDPD, QStringLiteral("Wprowadź zapłaconą wartość związaną z płatnością. Jeżeli planujesz opłacić część "
                                  "lub całość płatnośći w przyszłości wprowadź aktualnie zapłaconą należność zgodnie "
                                  "z wartością.")},
    };
    for (QWidget *field : order) {
        field->installEventFilter(this);
        if (auto *combo = qobject_cast<QComboBox *>(field); combo && combo->lineEdit())
            combo->lineEdit()->installEventFilter(this);
    }

    connect(m_btnConfirm, &QPushButton::clicked, this, &TfrmDocumentModify::btnConfirmClick);
    connect(m_btnCancel, &QPushButton::clicked, this, &TfrmDocumentModify::btnCancelClick);
    connect(m_btnSaveAs, &QPushButton::clicked, this, &TfrmDocumentModify::btnSaveAsClick);
    connect(m_btnDNM, &QToolButton::clicked, this, &TfrmDocumentModify::btnDNMClick);
    connect(m_btnDCN, &QToolButton::clicked, this, &TfrmDocumentModify::btnDCNClick);
    connect(m_btnAccount, &QToolButton::clicked, this, &TfrmDocumentModify::btnAccountClick);
    connect(m_btnDDT, &QToolButton::clicked, this, &TfrmDocumentModify::btnDDTClick);
    connect(m_btnDVL, &QToolButton::clicked, this, &TfrmDocumentModify::btnDVLClick);
    connect(m_btnDPD, &QToolButton::clicked, this, &TfrmDocumentModify::btnDPDClick);
    connect(m_txtDVL, &TAmountEdit::left, this, &TfrmDocumentModify::txtDVLExit);
    connect(m_txtDVL, &TAmountEdit::pickRequested, this, &TfrmDocumentModify::btnDVLClick);
    connect(m_txtDPD, &TAmountEdit::pickRequested, this, &TfrmDocumentModify::btnDPDClick);
    connect(m_chkIncome, &QRadioButton::clicked, this, &TfrmDocumentModify::chkIncomeClick);
    connect(m_chkExpense, &QRadioButton::clicked, this, &TfrmDocumentModify::chkExpenseClick);
    // Any change of the method by the user (list, arrow keys) refills the account list.
    connect(m_cboDPT, &QComboBox::currentIndexChanged, this, [this](int) { cboDPTChange(); });
    connect(m_cboDNM, &QComboBox::activated, this, &TfrmDocumentModify::cboDNMSelectItem);
    for (QComboBox *combo : {m_cboDNM, m_cboDCN, m_cboDAI, m_cboDCT})
        connect(combo, &QComboBox::editTextChanged, this, &TfrmDocumentModify::updateMarkers);
    connect(m_cboDPT, &QComboBox::currentIndexChanged, this, &TfrmDocumentModify::updateMarkers);
    connect(m_txtDDT, &QLineEdit::textChanged, this, &TfrmDocumentModify::updateMarkers);
    connect(m_txtDVL, &QLineEdit::textChanged, this, [this] {
        updateMarkers();
        updateAmountInWords();
    });

    setForm(DocumentForm());
}

QLabel *TfrmDocumentModify::marker(const QString &field) { return m_markers.value(field); }

bool TfrmDocumentModify::markerShown(const QString &field) const
{
    const QLabel *m = m_markers.value(field);
    return m && !m->isHidden();
}

void TfrmDocumentModify::setForm(const DocumentForm &f)
{
    m_form = f;
    m_cboDNM->setEditText(f.name);
    m_cboDCN->setEditText(f.contact);
    m_txtDDT->setText(f.date);
    showAmounts(f.value, f.paid);
    setKind(f.income);
    {
        const QSignalBlocker block(m_cboDPT);
        m_cboDPT->setCurrentIndex(m_cboDPT->findText(f.method));
    }
    m_cboDAI->setEditText(f.account);
    m_cboDCT->setEditText(f.category);
    m_txtDCM->setText(f.comment);
    updateMarkers();
}

DocumentForm TfrmDocumentModify::form() const
{
    DocumentForm f = m_form;
    f.name = m_cboDNM->currentText();
    f.contact = m_cboDCN->currentText();
    f.date = m_txtDDT->text();
    f.value = m_txtDVL->value();
    f.paid = m_txtDPD->value();
    f.income = m_chkIncome->isChecked();
    f.method = m_cboDPT->currentText();
    f.account = m_cboDAI->currentText();
    f.category = m_cboDCT->currentText();
    f.comment = m_txtDCM->text();
    return f;
}

QStringList TfrmDocumentModify::accountNames() const
{
    QStringList names;
    for (int i = 0; i < m_cboDAI->count(); ++i)
        names << m_cboDAI->itemText(i);
    return names;
}

QStringList TfrmDocumentModify::categoryNames() const
{
    QStringList names;
    for (int i = 0; i < m_cboDCT->count(); ++i)
        names << m_cboDCT->itemText(i);
    return names;
}

void TfrmDocumentModify::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TfrmDocumentModify::FormShow()
{
    m_shown = true;
    // 1. Pictures (the header's and footer's were loaded when the dialog was made).
    if (TfrmDefaultInterface *window = MainWindow())
        window->ApplyDetailsImage(this);
    // 2.-5. The lists.
    fillAccountList();
    refreshElements();
    refreshCategories();
    refreshContacts();
    // 6.
    setKind(IncomeForValue(m_txtDVL->value()));
    updateMarkers();
    m_cboDNM->setFocus();
    m_cboDNM->lineEdit()->selectAll();
}

void TfrmDocumentModify::fillAccountList()
{
    int method = AccountRoutines::pmNone;
    if (!AccountRoutines::GetPaymentMethod(m_cboDPT->currentText(), method))
        return;
    const int preselect = method == AccountRoutines::pmCard ? m_form.paycardId : m_form.accountId;
    PopulateAccountPick(m_cboDAI, method, true, preselect);
    syncIndex(m_cboDAI);
    updateMarkers();
}

void TfrmDocumentModify::refreshElements()
{
    bool ok = false;
    QString error;
    const QStringList names = ElementRoutines::LoadElementNames(App().profile, &ok, &error);
    if (!ok) {
        ShowMessageDialog(QStringLiteral("Problem kwerendy"),
                          QStringLiteral("TfrmDocumentModify.RefreshElements query failed: ") + error, mkMessage);
        return;
    }
    const QString text = m_cboDNM->currentText();
    const QSignalBlocker block(m_cboDNM);
    m_cboDNM->clear();
    m_cboDNM->addItems(names);
    m_cboDNM->setEditText(text);
    syncIndex(m_cboDNM);
}

void TfrmDocumentModify::refreshCategories()
{
    bool ok = false;
    QString error;
    const QList<NamedRow> rows = LoadCategoryRows(App().profile, &ok, &error);
    if (!ok) {
        ShowMessageDialog(QStringLiteral("Problem kwerendy"),
                          QStringLiteral("TfrmDocumentModify.RefreshCategorys query failed: ") + error, mkMessage);
        return;
    }
    const QString found = NameOfRow(rows, m_form.categoryId);
    const QString text = found.isEmpty() ? m_cboDCT->currentText() : found;
    const QSignalBlocker block(m_cboDCT);
    m_cboDCT->clear();
    for (const NamedRow &r : rows)
        m_cboDCT->addItem(r.name, r.id);
    m_cboDCT->setEditText(text);
    syncIndex(m_cboDCT);
    updateMarkers();
}

void TfrmDocumentModify::refreshContacts()
{
    bool ok = false;
    QString error;
    const QList<NamedRow> rows = LoadContactRows(App().profile, &ok, &error);
    if (!ok) {
        ShowMessageDialog(QStringLiteral("Problem kwerendy"),
                          QStringLiteral("TfrmDocumentModify.RefreshContacts query failed: ") + error, mkMessage);
        return;
    }
    const QString found = NameOfRow(rows, m_form.contactId);
    const QString text = found.isEmpty() ? m_cboDCN->currentText() : found;
    const QSignalBlocker block(m_cboDCN);
    m_cboDCN->clear();
    for (const NamedRow &r : rows)
        m_cboDCN->addItem(r.name, r.id);
    m_cboDCN->setEditText(text);
    syncIndex(m_cboDCN);
    updateMarkers();
}

void TfrmDocumentModify::updateMarkers()
{
    if (m_markers.isEmpty())
        return;
    auto show = [this](const char *field, bool visible) {
        if (QLabel *m = marker(QString::fromLatin1(field)))
            m->setVisible(visible);
    };
    show("cboDNM", m_cboDNM->currentText().trimmed().isEmpty());
    show("cboDCN", m_cboDCN->currentText().trimmed().isEmpty());
    show("txtDDT", !SQLToDate(m_txtDDT->text()).isValid());
    show("txtDVL", m_txtDVL->value().isZero());
    show("cboDPT", !PaymentMethods().contains(m_cboDPT->currentText()));
    show("cboDAI", !accountNames().contains(m_cboDAI->currentText().trimmed(), Qt::CaseInsensitive));
    show("cboDCT", !categoryNames().contains(m_cboDCT->currentText().trimmed(), Qt::CaseInsensitive));
}

void TfrmDocumentModify::setKind(bool income)
{
    m_chkIncome->setChecked(income);
    m_chkExpense->setChecked(!income);
}

void TfrmDocumentModify::showAmounts(Money value, Money paid)
{
    m_txtDVL->setValue(value);
    m_txtDPD->setValue(paid);
    updateAmountInWords();
    updateMarkers();
}

void TfrmDocumentModify::updateAmountInWords()
{
    const QString words = AmountInWords(m_txtDVL->value().abs().toDouble());
    m_txtDVL->setToolTip(words.isEmpty() ? QString() : QStringLiteral("Słownie:") + words);
}

void TfrmDocumentModify::txtDVLExit()
{
    DocumentForm f = form();
    ValueFieldLeft(f);
    showAmounts(f.value, f.paid);
}

void TfrmDocumentModify::chkIncomeClick()
{
    DocumentForm f = form();
    KindChosen(f, true);
    showAmounts(f.value, f.paid);
}

void TfrmDocumentModify::chkExpenseClick()
{
    DocumentForm f = form();
    KindChosen(f, false);
    showAmounts(f.value, f.paid);
}

void TfrmDocumentModify::cboDPTChange()
{
    fillAccountList();
    updateMarkers();
}

void TfrmDocumentModify::cboDNMSelectItem(int index)
{
    if (index < 0)
        return;
    DocumentForm f = form();
    if (!SelectElement(f, App().profile, m_cboDNM->itemText(index)))
        return;
    m_cboDCN->setEditText(f.contact);
    showAmounts(f.value, f.paid);
    setKind(f.income);
    updateMarkers();
}

void TfrmDocumentModify::btnDNMClick()
{
    CreateTemplate(this);
    refreshContacts();
    refreshElements();
}

void TfrmDocumentModify::btnDCNClick()
{
    if (!DocumentModifyHooks().createContact) {
        ShowNotYetAvailable();
        return;
    }
    DocumentModifyHooks().createContact(this);
    refreshContacts();
}

void TfrmDocumentModify::btnAccountClick()
{
    if (!DocumentModifyHooks().createAccount) {
        ShowNotYetAvailable();
        return;
    }
    DocumentModifyHooks().createAccount(this);
    fillAccountList();
}

void TfrmDocumentModify::btnDDTClick()
{
    const QDate date = PickDate(m_btnDDT, m_txtDDT->text());
    if (date.isValid())
        m_txtDDT->setText(DateToSQL(date));
}

void TfrmDocumentModify::btnDVLClick()
{
    if (m_txtDVL->isEdited())
        m_txtDVL->commitTyping();
    const Money picked = PickAmount(m_btnDVL, m_txtDVL->value(), MinimumDocumentAmount(), MaximumDocumentAmount());
    if (picked == m_txtDVL->value())
        return;
    // The result is the value and the paid part; like a typed value it takes the checked kind's sign.
    const Money value = SignedValue(picked, m_chkIncome->isChecked());
    showAmounts(value, value);
}

void TfrmDocumentModify::btnDPDClick()
{
    if (m_txtDPD->isEdited())
        m_txtDPD->commitTyping();
    const Money picked = PickAmount(m_btnDPD, m_txtDPD->value(), MinimumDocumentAmount(), MaximumDocumentAmount());
    m_txtDPD->setValue(picked);
}

void TfrmDocumentModify::btnSaveAsClick()
{
    if (!DocumentModifyHooks().saveAsTransfer) {
        ShowNotYetAvailable();
        return;
    }
    DocumentModifyHooks().saveAsTransfer(this, form());
}

void TfrmDocumentModify::popPaidClick() { m_txtDPD->setValue(m_txtDVL->value()); }

void TfrmDocumentModify::popClearClick() { m_txtDPD->setValue(Money()); }

void TfrmDocumentModify::btnConfirmClick()
{
    if (!m_btnConfirm->isEnabled())
        return;
    // A value still being typed counts as left (Enter in the value field).
    if (m_txtDVL->isEdited())
        m_txtDVL->commitTyping();
    if (m_txtDPD->isEdited())
        m_txtDPD->commitTyping();
    DocumentForm f = form();
    const bool confirmed = ConfirmDocumentForm(f, accountNames(), categoryNames());
    // The cleaned texts stand in the fields, confirmed or not.
    m_cboDNM->setEditText(f.name);
    m_cboDCN->setEditText(f.contact);
    m_cboDAI->setEditText(f.account);
    m_cboDCT->setEditText(f.category);
    m_txtDCM->setText(f.comment);
    m_txtDPD->setValue(f.paid);
    m_form.accountId = f.accountId;
    m_form.paycardId = f.paycardId;
    m_form.categoryId = f.categoryId;
    m_form.contactId = f.contactId;
    updateMarkers();
    if (confirmed)
        accept();
}

void TfrmDocumentModify::btnCancelClick() { reject(); }

void TfrmDocumentModify::done(int result)
{
    AssistantAnimate(QStringLiteral("DoMagic2"));
    QDialog::done(result);
}

bool TfrmDocumentModify::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        // Tab into the two kinds lands on the checked one.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            && (watched == m_chkIncome || watched == m_chkExpense)) {
            auto *radio = static_cast<QRadioButton *>(watched);
            QRadioButton *other = radio == m_chkIncome ? m_chkExpense : m_chkIncome;
            if (!radio->isChecked() && other->isChecked())
                other->setFocus(reason);
        }
        QObject *field = watched;
        if (auto *edit = qobject_cast<QLineEdit *>(watched); edit && qobject_cast<QComboBox *>(edit->parentWidget()))
            field = edit->parentWidget();
        const QString text = m_assistantTexts.value(field);
        if (!text.isEmpty())
            AssistantThink(text);
    } else if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        QComboBox *combo = qobject_cast<QComboBox *>(watched);
        if (!combo)
            if (auto *edit = qobject_cast<QLineEdit *>(watched))
                combo = qobject_cast<QComboBox *>(edit->parentWidget());
        if (isEnterKey(key)) {
            if (combo && combo->view() && combo->view()->isVisible())
                return false; // Enter chooses from the open list
            // Enter confirms from any field.
            btnConfirmClick();
            return true;
        }
        // The method is only chosen from its list; typed letters are ignored.
        if (watched == m_cboDPT && !key->text().isEmpty() && key->text().at(0).isPrint()
            && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return true;
        if (watched == m_txtDDT && key->key() == Qt::Key_F4 && key->modifiers() == Qt::NoModifier) {
            btnDDTClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- The routines that open the dialog ---------------------------------------------------------

bool RunDocumentModify(DocumentForm &form, QWidget *parent)
{
    TfrmDocumentModify dialog(parent);
    dialog.setForm(form);
    if (RunDocumentModifyDialog(dialog) != QDialog::Accepted)
        return false;
    form = dialog.form();
    return true;
}

bool CreateDocumentInteractive(const QString &category, const QDate &date, QWidget *parent)
{
    return DocumentModifyRoutines::CreateDocument(category, date,
                                                  [parent](DocumentForm &f) { return RunDocumentModify(f, parent); });
}

bool ModifyDocument(int id, QWidget *parent)
{
    return DocumentModifyRoutines::ModifyDocument(id, [parent](DocumentForm &f) { return RunDocumentModify(f, parent); });
}

bool CreateTemplate(QWidget *parent)
{
    TfrmElementModify dialog(parent);
    if (RunDocumentModifyDialog(dialog) != QDialog::Accepted)
        return false;
    return ElementRoutines::CreateElement(App().profile, dialog.element(), ElementRoutines::ElementSource::DocumentDialog);
}
