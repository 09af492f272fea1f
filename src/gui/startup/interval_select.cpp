#include "interval_select.h"

#include "core/shell/colour_scheme.h"
#include "core/shell/interval_routines.h"
#include "core/shell/shell_seams.h"
#include "datastore/app_context.h"
#include "gui/common/list_completion.h"
#include "gui/startup/dialog_header.h"
#include "gui/startup/interval_modify.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

// Typed text is completed from the list once this many characters stand in the field.
constexpr int kCompleteFrom = 4;

} // namespace

TfrmIntervalSelect::TfrmIntervalSelect(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmIntervalSelect"));
    setWindowTitle(QStringLiteral("Wybór miesiąca"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new TDialogHeader(QStringLiteral("Wybierz miesiąc budżetowy"), QString(),
                                        QStringLiteral("IntervalSelect"), this));

    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 12);
    body->setSpacing(10);
    auto *row = new QHBoxLayout;
    cboInterval = new QComboBox(this);
    cboInterval->setObjectName(QStringLiteral("cboInterval"));
    cboInterval->setEditable(true);
    cboInterval->setInsertPolicy(QComboBox::NoInsert);
    CompleteFromList(cboInterval, kCompleteFrom);
    cboInterval->setMinimumWidth(220);
    row->addWidget(cboInterval, 1);
    btnCreate = new QPushButton(QStringLiteral("Dodaj"), this);
    btnCreate->setObjectName(QStringLiteral("btnCreate"));
    btnCreate->setToolTip(QStringLiteral("Dodaj nowy miesiąc"));
    btnCreate->setAutoDefault(false);
    row->addWidget(btnCreate);
    body->addLayout(row);

    const ColourScheme &c = Colours();
    lblCreate = new QLabel(QStringLiteral("<a href=\"create\" style=\"color:%1;\">Dodaj nowy miesiąc</a>")
                               .arg(c.linkText.name()),
                           this);
    lblCreate->setObjectName(QStringLiteral("lblCreate"));
    lblCreate->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    lblCreate->setCursor(Qt::PointingHandCursor);
    lblCreate->setToolTip(QStringLiteral("Dodaj nowy miesiąc"));
    connect(lblCreate, &QLabel::linkActivated, this, [this] { lblCreateClick(); });
    connect(lblCreate, &QLabel::linkHovered, this, [this, c](const QString &link) {
        lblCreate->setText(QStringLiteral("<a href=\"create\" style=\"color:%1;\">Dodaj nowy miesiąc</a>")
                               .arg((link.isEmpty() ? c.linkText : c.linkHover).name()));
    });
    body->addWidget(lblCreate);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnConfirm = new QPushButton(QStringLiteral("Wprowadź"), this);
    btnConfirm->setObjectName(QStringLiteral("btnConfirm"));
    btnConfirm->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setAutoDefault(false);
    buttons->addWidget(btnConfirm);
    buttons->addWidget(cancel);
    body->addLayout(buttons);
    layout->addLayout(body);
    layout->addWidget(new TDialogFooter(this));

    connect(btnConfirm, &QPushButton::clicked, this, &TfrmIntervalSelect::btnConfirmClick);
    connect(cancel, &QPushButton::clicked, this, &TfrmIntervalSelect::btnCancelClick);
    connect(btnCreate, &QPushButton::clicked, this, &TfrmIntervalSelect::lblCreateClick);
    connect(cboInterval, &QComboBox::editTextChanged, this, [this] { updateConfirm(); });
    cboInterval->installEventFilter(this);

    m_createMonth = [](QWidget *parent) {
        TfrmIntervalModify dialog(parent);
        return dialog.exec() == QDialog::Accepted;
    };
    updateConfirm();
    resize(420, sizeHint().height());
}

void TfrmIntervalSelect::FillList()
{
    const QString typed = cboInterval->currentText();
    m_entries = IntervalEntries(LoadIntervals());
    cboInterval->blockSignals(true);
    cboInterval->clear();
    cboInterval->addItems(m_entries);
    cboInterval->setEditText(typed);
    cboInterval->blockSignals(false);
    updateConfirm();
}

void TfrmIntervalSelect::Prepare()
{
    bool ok = true;
    m_entries = IntervalEntries(LoadIntervals(&ok));
    cboInterval->clear();
    cboInterval->addItems(m_entries);
    QString preset;
    if (App().intervalFirst.isValid() && App().intervalLast.isValid()) {
        preset = IntervalSelectPreset(m_entries, App().intervalFirst);
    } else if (ok) {
        // A profile without months gets its first one at once.
        if (m_entries.isEmpty())
            lblCreateClick();
        preset = IntervalSelectPreset(m_entries, QDate());
    }
    cboInterval->setEditText(preset);
    updateConfirm();
}

void TfrmIntervalSelect::updateConfirm()
{
    btnConfirm->setEnabled(IntervalSelectCanConfirm(cboInterval->currentText()));
}

void TfrmIntervalSelect::btnConfirmClick()
{
    if (!IntervalSelectCanConfirm(cboInterval->currentText()))
        return;
    QDate first;
    QDate last;
    if (!ConfirmIntervalSelect(cboInterval->currentText(), m_entries, &first, &last))
        return;
    SetCurrentInterval(first);
    accept();
}

void TfrmIntervalSelect::btnCancelClick()
{
    reject();
}

void TfrmIntervalSelect::lblCreateClick()
{
    if (m_createMonth && m_createMonth(this))
        FillList();
}

void TfrmIntervalSelect::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    cboInterval->setFocus();
    AssistantThink(
        QStringLiteral("Tutaj wybierasz bieżący miesiąc budżetowy, dla którego będziesz dodawał i w którym "
                       "będziesz przeglądał wszystkie płatności."));
}

bool TfrmIntervalSelect::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cboInterval && event->type() == QEvent::FocusIn)
        AssistantThink(
            QStringLiteral("Wybierz z listy bieżący miesiąc budżetowy lub utwórz nowy miesiąc budżetowy za "
                           "pomocą przycisku po prawej stronie listy."));
    return QDialog::eventFilter(watched, event);
}

void TfrmIntervalSelect::done(int result)
{
    AssistantAnimate(QStringLiteral("Blink"));
    QDialog::done(result);
}

bool TfrmIntervalSelect::Run(QWidget *parent)
{
    TfrmIntervalSelect dialog(parent);
    dialog.Prepare();
    return dialog.exec() == QDialog::Accepted;
}
