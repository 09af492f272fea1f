#include "document_multiple.h"

#include "ui_document_multiple.h"

#include "document_modify.h"
#include "document_modify_seams.h"

#include "common/date_routines.h"
#include "common/message_routines.h"
#include "core/accounts/account_routines.h"
#include "core/documents/document_modify_routines.h"
#include "core/shell/shell_context.h"
#include "datastore/app_context.h"
#include "gui/accounts/account_pick.h"
#include "gui/common/dialog_buttons.h"
#include "gui/common/list_completion.h"
#include "gui/common/wait_cursor.h"
#include "gui/pickers/amount_edit.h"
#include "gui/pickers/pickers.h"
#include "gui/shell/command_map.h"
#include "gui/shell/default_interface.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

using namespace MultipleEntryRoutines;

namespace
{

QStringList itemsOf(const QComboBox *combo)
{
    QStringList names;
    for (int i = 0; i < combo->count(); ++i)
        names << combo->itemText(i);
    return names;
}

// Refills a list keeping the typed text; the current entry is the one the text names.
void refill(QComboBox *combo, const QStringList &names)
{
    const QSignalBlocker block(combo);
    const QString text = combo->currentText();
    combo->clear();
    combo->addItems(names);
    combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly));
    combo->setEditText(text);
}

void loadPicture(QLabel *label, const QString &file)
{
    const QString path = Shell().picturesFolder + file;
    QPixmap pixmap;
    if (!Shell().picturesFolder.isEmpty() && QFile::exists(path))
        pixmap.load(path); // a picture that cannot be read is left out
    if (pixmap.isNull())
        label->hide();
    else
        label->setPixmap(pixmap);
}

bool byUser(const QFocusEvent *event)
{
    // A list or completer opening or closing and another window taking the focus do not move the
    // focus between the fields.
    return event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason;
}

} // namespace

TfrmDocumentMultiple::TfrmDocumentMultiple(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmDocumentMultiple>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmDocumentMultiple"));
    ui->cboDPI->hide();
    ui->cboDPT->addItems(DocumentModifyRoutines::PaymentMethods());
    ui->txtDDT->setMaxLength(DocumentModifyRoutines::kMaxTextLength);
    for (QLabel *marker :
         {ui->mrkDCN, ui->mrkDDT, ui->mrkDPT, ui->mrkDAI, ui->mrkDNM1, ui->mrkDCT1, ui->mrkDVL1}) {
        // The fields keep their width while a marker comes and goes.
        QSizePolicy policy = marker->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        marker->setSizePolicy(policy);
    }

    for (int i = 0; i < kRowCount; ++i) {
        const QString n = QString::number(i + 1);
        m_names[i] = findChild<QComboBox *>(QStringLiteral("cboDNM") + n);
        m_categories[i] = findChild<QComboBox *>(QStringLiteral("cboDCT") + n);
        m_amounts[i] = findChild<TAmountEdit *>(QStringLiteral("txtDVL") + n);
        m_templateButtons[i] = findChild<QToolButton *>(QStringLiteral("btnDNM") + n);
        m_amountButtons[i] = findChild<QToolButton *>(QStringLiteral("btnDVL") + n);
        Q_ASSERT(m_names[i] && m_categories[i] && m_amounts[i] && m_templateButtons[i] && m_amountButtons[i]);
        m_amounts[i]->setRange(DocumentModifyRoutines::MinimumDocumentAmount(),
                               DocumentModifyRoutines::MaximumDocumentAmount());
        m_amounts[i]->setMaxTypedLength(DocumentModifyRoutines::kMaxAmountLength);
        m_amounts[i]->setValue(Money());
        const int row = i + 1;
        connect(m_templateButtons[i], &QToolButton::clicked, this, &TfrmDocumentMultiple::btnDNMClick);
        connect(m_amountButtons[i], &QToolButton::clicked, this, [this, row] { btnDVLClick(row); });
        connect(m_amounts[i], &TAmountEdit::pickRequested, this, [this, row] { btnDVLClick(row); });
        for (QComboBox *combo : {m_names[i], m_categories[i]}) {
            combo->installEventFilter(this);
            combo->lineEdit()->installEventFilter(this);
        }
    }
    connect(m_names[0], &QComboBox::editTextChanged, this, &TfrmDocumentMultiple::updateMarkers);
    connect(m_categories[0], &QComboBox::editTextChanged, this, &TfrmDocumentMultiple::updateMarkers);
    connect(m_amounts[0], &QLineEdit::textChanged, this, &TfrmDocumentMultiple::updateMarkers);

    QList<QComboBox *> completed{ui->cboDCN, ui->cboDAI};
    completed << QList<QComboBox *>(m_names.begin(), m_names.end())
              << QList<QComboBox *>(m_categories.begin(), m_categories.end());
    for (QComboBox *combo : completed) {
        combo->lineEdit()->setMaxLength(DocumentModifyRoutines::kMaxTextLength);
        CompleteFromList(combo, kCompleteFrom);
    }

    connect(ui->btnConfirm, &QPushButton::clicked, this, &TfrmDocumentMultiple::btnConfirmClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &TfrmDocumentMultiple::btnCancelClick);
    connect(ui->btnDCN, &QToolButton::clicked, this, &TfrmDocumentMultiple::btnDCNClick);
    connect(ui->btnDDT, &QToolButton::clicked, this, &TfrmDocumentMultiple::btnDDTClick);
    // Any change of the method by the user (list, arrow keys) refills the account list.
    connect(ui->cboDPT, &QComboBox::currentIndexChanged, this, [this](int) { cboDPTSelectItem(); });
    connect(ui->cboDCN, &QComboBox::editTextChanged, this, &TfrmDocumentMultiple::updateMarkers);
    connect(ui->cboDAI, &QComboBox::editTextChanged, this, &TfrmDocumentMultiple::updateMarkers);
    connect(ui->txtDDT, &QLineEdit::textChanged, this, &TfrmDocumentMultiple::updateMarkers);
    ui->cboDPT->installEventFilter(this);
    ui->txtDDT->installEventFilter(this);

    ConfirmOnEnter(this, [this] { btnConfirmClick(); });
    // Ctrl+Break cancels as Esc does.
    auto *cancelKey = new QAction(this);
    cancelKey->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Pause), QKeySequence(Qt::Key_Cancel)});
    connect(cancelKey, &QAction::triggered, this, &TfrmDocumentMultiple::btnCancelClick);
    addAction(cancelKey);

    // Tab goes through the shared fields, then row by row.
    QList<QWidget *> order{ui->cboDCN, ui->txtDDT, ui->cboDPT, ui->cboDAI};
    for (int i = 0; i < kRowCount; ++i)
        order << m_names[i] << m_categories[i] << m_amounts[i];
    order << ui->btnConfirm << ui->btnCancel;
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    setForm(MultipleEntryForm());
}

TfrmDocumentMultiple::~TfrmDocumentMultiple() = default;

void TfrmDocumentMultiple::setForm(const MultipleEntryForm &form)
{
    m_form = form;
    ui->cboDCN->setEditText(form.contact);
    ui->txtDDT->setText(form.date);
    {
        const QSignalBlocker block(ui->cboDPT);
        ui->cboDPT->setCurrentIndex(std::max(0, int(ui->cboDPT->findText(form.method))));
    }
    ui->cboDAI->setEditText(form.account);
    for (int i = 0; i < kRowCount; ++i) {
        m_names[i]->setEditText(form.rows[i].name);
        m_categories[i]->setEditText(form.rows[i].category);
        m_amounts[i]->setValue(form.rows[i].amount);
    }
    updateMarkers();
}

MultipleEntryForm TfrmDocumentMultiple::form() const
{
    MultipleEntryForm f = m_form;
    f.contact = ui->cboDCN->currentText();
    f.date = ui->txtDDT->text();
    f.method = ui->cboDPT->currentText();
    f.account = ui->cboDAI->currentText();
    for (int i = 0; i < kRowCount; ++i) {
        f.rows[i].name = m_names[i]->currentText();
        f.rows[i].category = m_categories[i]->currentText();
        f.rows[i].amount = m_amounts[i]->value();
    }
    return f;
}

QStringList TfrmDocumentMultiple::contactNames() const
{
    return itemsOf(ui->cboDCN);
}
QStringList TfrmDocumentMultiple::accountNames() const
{
    return itemsOf(ui->cboDAI);
}
QStringList TfrmDocumentMultiple::categoryNames() const
{
    return itemsOf(m_categories[0]);
}

bool TfrmDocumentMultiple::markerShown(const QString &control) const
{
    const QLabel *m = findChild<QLabel *>(QStringLiteral("mrk") + control.mid(3));
    return m && !m->isHidden();
}

void TfrmDocumentMultiple::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown)
        FormShow();
}

void TfrmDocumentMultiple::FormShow()
{
    m_shown = true;
    // 1. Pictures; a failure is ignored.
    loadPicture(ui->imgDocumentModify, QStringLiteral("DocumentModify.bmp"));
    loadPicture(ui->imgFooter, QStringLiteral("DialogFooter.bmp"));
    if (TfrmDefaultInterface *window = MainWindow())
        window->ApplyDetailsImage(this);
    // 2.-6.
    ResetEntries(m_form);
    fillAccountList();
    RefreshElements();
    RefreshCategorys();
    RefreshContacts();
    // 7.-8.
    if (m_form.presetDate.isValid())
        ui->txtDDT->setText(DateToSQL(m_form.presetDate.date()));
    updateMarkers();
    ui->cboDCN->setFocus();
}

void TfrmDocumentMultiple::fillAccountList()
{
    PopulateAccountPick(ui->cboDAI, AccountListCode(ui->cboDPT->currentText()), true, 0);
    const QSignalBlocker block(ui->cboDAI);
    const QString text = ui->cboDAI->currentText();
    ui->cboDAI->setCurrentIndex(ui->cboDAI->findText(text, Qt::MatchExactly));
    ui->cboDAI->setEditText(text);
    updateMarkers();
}

void TfrmDocumentMultiple::RefreshElements()
{
    const ListLoad load = MultipleEntryRoutines::RefreshElements(App().profile);
    if (!load.ok) {
        ShowMessageDialog(QStringLiteral("Problem kwerendy"), load.failure, mkMessage);
        return;
    }
    for (QComboBox *combo : m_names)
        refill(combo, load.names);
}

void TfrmDocumentMultiple::RefreshCategorys()
{
    const ListLoad load = MultipleEntryRoutines::RefreshCategorys(App().profile);
    if (!load.ok) {
        ShowMessageDialog(QStringLiteral("Problem kwerendy"), load.failure, mkMessage);
        return;
    }
    for (QComboBox *combo : m_categories)
        refill(combo, load.names);
    MultipleEntryForm f = form();
    ApplyPresetCategory(f, load.names);
    m_categories[0]->setEditText(f.rows[0].category);
    updateMarkers();
}

void TfrmDocumentMultiple::RefreshContacts()
{
    const ListLoad load = MultipleEntryRoutines::RefreshContacts(App().profile);
    if (!load.ok) {
        ShowMessageDialog(QStringLiteral("Problem kwerendy"), load.failure, mkMessage);
        return;
    }
    refill(ui->cboDCN, load.names);
    updateMarkers();
}

void TfrmDocumentMultiple::updateMarkers()
{
    ui->mrkDCN->setVisible(ui->cboDCN->currentText().trimmed().isEmpty());
    ui->mrkDDT->setVisible(!SQLToDate(ui->txtDDT->text()).isValid());
    ui->mrkDPT->setVisible(!DocumentModifyRoutines::PaymentMethods().contains(ui->cboDPT->currentText()));
    ui->mrkDAI->setVisible(
        !accountNames().contains(ui->cboDAI->currentText().trimmed(), Qt::CaseInsensitive));
    ui->mrkDNM1->setVisible(m_names[0]->currentText().trimmed().isEmpty());
    ui->mrkDCT1->setVisible(
        !categoryNames().contains(m_categories[0]->currentText().trimmed(), Qt::CaseInsensitive));
    ui->mrkDVL1->setVisible(m_amounts[0]->value().isZero());
}

void TfrmDocumentMultiple::cboDPTSelectItem()
{
    fillAccountList();
    updateMarkers();
}

void TfrmDocumentMultiple::btnDNMClick()
{
    {
        WaitCursor busy;
        CreateTemplate(this);
    }
    RefreshContacts();
    RefreshElements();
}

void TfrmDocumentMultiple::btnDCNClick()
{
    if (!DocumentModifyHooks().createContact) {
        ShowNotYetAvailable();
        return;
    }
    {
        WaitCursor busy;
        DocumentModifyHooks().createContact(this);
    }
    RefreshContacts();
}

void TfrmDocumentMultiple::btnDDTClick()
{
    const QDate date = PickDate(ui->btnDDT, ui->txtDDT->text());
    if (date.isValid())
        ui->txtDDT->setText(DateToSQL(date));
}

void TfrmDocumentMultiple::btnDVLClick(int n)
{
    if (n < 1 || n > kRowCount)
        return;
    TAmountEdit *amount = m_amounts[n - 1];
    if (amount->isEdited())
        amount->commitTyping();
    amount->setValue(PickAmount(m_amountButtons[n - 1], amount->value(),
                                DocumentModifyRoutines::MinimumDocumentAmount(),
                                DocumentModifyRoutines::MaximumDocumentAmount()));
    updateMarkers();
}

void TfrmDocumentMultiple::cboDNMExit(int n)
{
    if (n < 1 || n > kRowCount)
        return;
    const QString name = m_names[n - 1]->currentText();
    if (name.trimmed().isEmpty())
        return;
    QString category = m_categories[n - 1]->currentText();
    bool proposed = false;
    {
        WaitCursor busy;
        proposed = ProcessPaymentTitle(App().profile, name, category);
    }
    if (!proposed)
        return;
    m_categories[n - 1]->setEditText(category);
    if (n == 1)
        updateMarkers();
}

void TfrmDocumentMultiple::cboDCTEnter(int n)
{
    if (n < 2 || n > kRowCount)
        return;
    QString category = m_categories[n - 1]->currentText();
    if (InheritCategory(n, m_categories[n - 2]->currentText(), category))
        m_categories[n - 1]->setEditText(category);
}

void TfrmDocumentMultiple::btnConfirmClick()
{
    for (TAmountEdit *amount : m_amounts)
        if (amount->isEdited())
            amount->commitTyping();
    MultipleEntryForm f = form();
    const EntryResult result =
        ConfirmMultipleEntry(f, MultipleEntryLists{contactNames(), accountNames(), categoryNames()});
    // The cleaned texts stand in the fields, confirmed or not.
    ui->cboDCN->setEditText(f.contact);
    ui->txtDDT->setText(f.date);
    ui->cboDAI->setEditText(f.account);
    for (int i = 0; i < kRowCount; ++i) {
        m_names[i]->setEditText(f.rows[i].name);
        m_categories[i]->setEditText(f.rows[i].category);
    }
    m_form.accountId = f.accountId;
    m_form.paycardId = f.paycardId;
    m_form.entries = f.entries;
    ui->cboDPI->clear();
    if (f.paycardId > 0)
        ui->cboDPI->addItem(QString::number(f.paycardId), f.paycardId);
    updateMarkers();
    if (!result.ok()) {
        ShowMessageDialog(result.title, result.message, mkMessage);
        return;
    }
    accept();
}

void TfrmDocumentMultiple::btnCancelClick()
{
    reject();
}

int TfrmDocumentMultiple::rowOf(QObject *watched, const std::array<QComboBox *, kRowCount> &fields) const
{
    for (int i = 0; i < kRowCount; ++i)
        if (watched == fields[i] || watched == fields[i]->lineEdit())
            return i + 1;
    return 0;
}

bool TfrmDocumentMultiple::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        const int n = rowOf(watched, m_names);
        QWidget *now = QApplication::focusWidget();
        if (n > 0 && byUser(static_cast<QFocusEvent *>(event)) && now != m_names[n - 1] &&
            now != m_names[n - 1]->lineEdit())
            cboDNMExit(n);
    } else if (event->type() == QEvent::FocusIn) {
        const int n = rowOf(watched, m_categories);
        if (n > 1 && byUser(static_cast<QFocusEvent *>(event)))
            cboDCTEnter(n);
    } else if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The method is only chosen from its list; typed letters are ignored.
        if (watched == ui->cboDPT && !key->text().isEmpty() && key->text().at(0).isPrint() &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return true;
        if (watched == ui->txtDDT && key->key() == Qt::Key_F4 && key->modifiers() == Qt::NoModifier) {
            btnDDTClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Opening ------------------------------------------------------------------------------------

bool ShowDocumentMultiple(bool income, const QString &selectedNode, QWidget *parent)
{
    TfrmDocumentMultiple dialog(parent);
    dialog.setForm(NewMultipleEntryForm(income, selectedNode));
    if (RunDocumentModifyDialog(dialog) != QDialog::Accepted)
        return false;
    MultipleEntryForm f = dialog.form();
    WaitCursor busy;
    StoreMultipleEntry(f, App().profile);
    return true;
}
