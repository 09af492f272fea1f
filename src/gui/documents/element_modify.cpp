#include "element_modify.h"
#include "gui/common/list_completion.h"

#include "document_modify_seams.h"

#include "core/documents/document_modify_routines.h"
#include "core/shell/shell_context.h"
#include "core/shell/shell_seams.h"
#include "datastore/app_context.h"
#include "gui/common/dialog_header_label.h"
#include "gui/pickers/amount_edit.h"
#include "gui/pickers/pickers.h"
#include "gui/shell/command_map.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ElementRoutines;

TfrmElementModify::TfrmElementModify(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmElementModify"));
    setWindowTitle(QStringLiteral("Właściwości szablonu"));
    auto *layout = new QVBoxLayout(this);

    auto *header = new QHBoxLayout;
    auto *image = new QLabel(this);
    image->setObjectName(QStringLiteral("imgElementModify"));
    const QString path = Shell().picturesFolder + QStringLiteral("ElementModify.bmp");
    QPixmap pixmap;
    if (!Shell().picturesFolder.isEmpty() && QFile::exists(path))
        pixmap.load(path);
    if (pixmap.isNull())
        image->hide();
    else
        image->setPixmap(pixmap);
    header->addWidget(image);
    QLabel *lblHeader = DialogHeaderLabel(QStringLiteral("Wprowadź parametry szablonu"), this);
    header->addWidget(lblHeader, 1);
    layout->addLayout(header);

    auto *box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("grpElement"));
    auto *grid = new QGridLayout(box);
    grid->setColumnStretch(1, 1);
    auto *lblENM = new QLabel(QStringLiteral("Nazwa szablonu:"), box);
    lblENM->setObjectName(QStringLiteral("lblENM"));
    m_txtENM = new QLineEdit(box);
    m_txtENM->setObjectName(QStringLiteral("txtENM"));
    m_txtENM->setMaxLength(DocumentModifyRoutines::kMaxTextLength);
    m_txtENM->setMinimumWidth(260);
    lblENM->setBuddy(m_txtENM);
    grid->addWidget(lblENM, 0, 0);
    grid->addWidget(m_txtENM, 0, 1);

    auto *lblECM = new QLabel(QStringLiteral("Typowy kontrahent:"), box);
    lblECM->setObjectName(QStringLiteral("lblECM"));
    m_cboECM = new QComboBox(box);
    m_cboECM->setObjectName(QStringLiteral("cboECM"));
    m_cboECM->setEditable(true);
    m_cboECM->setInsertPolicy(QComboBox::NoInsert);
    m_cboECM->lineEdit()->setMaxLength(DocumentModifyRoutines::kMaxTextLength);
    CompleteFromList(m_cboECM);
    lblECM->setBuddy(m_cboECM);
    m_btnECM = new QToolButton(box);
    m_btnECM->setObjectName(QStringLiteral("btnECM"));
    m_btnECM->setText(QStringLiteral("+"));
    m_btnECM->setToolTip(QStringLiteral("Nowy kontrahent"));
    m_btnECM->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(lblECM, 1, 0);
    grid->addWidget(m_cboECM, 1, 1);
    grid->addWidget(m_btnECM, 1, 2);

    auto *lblEVL = new QLabel(QStringLiteral("Typowa wartość:"), box);
    lblEVL->setObjectName(QStringLiteral("lblEVL"));
    m_txtEVL = new TAmountEdit(box);
    m_txtEVL->setObjectName(QStringLiteral("txtEVL"));
    m_txtEVL->setRange(DocumentModifyRoutines::MinimumDocumentAmount(), DocumentModifyRoutines::MaximumDocumentAmount());
    m_txtEVL->setMaxTypedLength(DocumentModifyRoutines::kMaxAmountLength);
    lblEVL->setBuddy(m_txtEVL);
    m_btnEVL = new QToolButton(box);
    m_btnEVL->setObjectName(QStringLiteral("btnEVL"));
    m_btnEVL->setText(QStringLiteral("="));
    m_btnEVL->setToolTip(QStringLiteral("Kalkulator"));
    m_btnEVL->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(lblEVL, 2, 0);
    grid->addWidget(m_txtEVL, 2, 1);
    grid->addWidget(m_btnEVL, 2, 2);

    auto *kinds = new QHBoxLayout;
    m_chkIncome = new QRadioButton(QStringLiteral("Dochód"), box);
    m_chkIncome->setObjectName(QStringLiteral("chkIncome"));
    m_chkExpense = new QRadioButton(QStringLiteral("Wydatek"), box);
    m_chkExpense->setObjectName(QStringLiteral("chkExpense"));
    m_kindGroup = new QButtonGroup(this);
    m_kindGroup->addButton(m_chkIncome);
    m_kindGroup->addButton(m_chkExpense);
    kinds->addWidget(m_chkIncome);
    kinds->addWidget(m_chkExpense);
    kinds->addStretch(1);
    grid->addLayout(kinds, 3, 1, 1, 2);
    layout->addWidget(box);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_btnConfirm = new QPushButton(QStringLiteral("Wprowadź"), this);
    m_btnConfirm->setObjectName(QStringLiteral("btnConfirm"));
    m_btnConfirm->setDefault(true);
    m_btnCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnCancel->setAutoDefault(false);
    buttons->addWidget(m_btnConfirm);
    buttons->addWidget(m_btnCancel);
    layout->addLayout(buttons);

    setTabOrder(m_txtENM, m_cboECM);
    setTabOrder(m_cboECM, m_txtEVL);
    setTabOrder(m_txtEVL, m_chkIncome);
    setTabOrder(m_chkIncome, m_chkExpense);
    setTabOrder(m_chkExpense, m_btnConfirm);
    setTabOrder(m_btnConfirm, m_btnCancel);
    for (QWidget *w : {static_cast<QWidget *>(m_txtENM), static_cast<QWidget *>(m_cboECM),
                       static_cast<QWidget *>(m_cboECM->lineEdit()), static_cast<QWidget *>(m_txtEVL),
                       static_cast<QWidget *>(m_chkIncome), static_cast<QWidget *>(m_chkExpense)})
        w->installEventFilter(this);

    connect(m_btnConfirm, &QPushButton::clicked, this, &TfrmElementModify::btnConfirmClick);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_chkIncome, &QRadioButton::clicked, this, &TfrmElementModify::chkIncomeClick);
    connect(m_chkExpense, &QRadioButton::clicked, this, &TfrmElementModify::chkExpenseClick);
    connect(m_btnEVL, &QToolButton::clicked, this, &TfrmElementModify::btnEVLClick);
    connect(m_txtEVL, &TAmountEdit::pickRequested, this, &TfrmElementModify::btnEVLClick);
    connect(m_btnECM, &QToolButton::clicked, this, &TfrmElementModify::btnECMClick);
    connect(m_txtENM, &QLineEdit::textChanged, this, &TfrmElementModify::updateConfirm);
    connect(m_txtEVL, &TAmountEdit::left, this, &TfrmElementModify::kindFromValue);

    refreshContacts();
    updateConfirm();
    m_txtENM->setFocus();
}

void TfrmElementModify::refreshContacts()
{
    bool ok = false;
    const QStringList names = DocumentModifyRoutines::LoadContactNames(App().profile, &ok);
    if (!ok)
        return;
    const QString text = m_cboECM->currentText();
    const QSignalBlocker block(m_cboECM);
    m_cboECM->clear();
    m_cboECM->addItems(names);
    m_cboECM->setEditText(text);
}

void TfrmElementModify::setElement(const Element &e)
{
    m_txtENM->setText(e.name);
    m_cboECM->setEditText(e.contact);
    m_txtEVL->setValue(e.value);
    {
        // Value 0: neither kind.
        const QSignalBlocker a(m_chkIncome);
        const QSignalBlocker b(m_chkExpense);
        m_kindGroup->setExclusive(false);
        m_chkIncome->setChecked(e.value > Money());
        m_chkExpense->setChecked(e.value.isNegative());
        m_kindGroup->setExclusive(true);
    }
    updateConfirm();
}

Element TfrmElementModify::element() const
{
    Element e;
    e.name = m_txtENM->text();
    e.contact = m_cboECM->currentText();
    e.value = m_txtEVL->value();
    return e;
}

void TfrmElementModify::updateConfirm() { m_btnConfirm->setEnabled(!m_txtENM->text().trimmed().isEmpty()); }

void TfrmElementModify::kindFromValue()
{
    // A value above 0 checks "Dochód", below 0 "Wydatek".
    const Money value = m_txtEVL->value();
    if (value > Money())
        m_chkIncome->setChecked(true);
    else if (value.isNegative())
        m_chkExpense->setChecked(true);
}

void TfrmElementModify::chkIncomeClick() { m_txtEVL->setValue(IncomeValue(m_txtEVL->value())); }

void TfrmElementModify::chkExpenseClick() { m_txtEVL->setValue(ExpenseValue(m_txtEVL->value())); }

void TfrmElementModify::btnEVLClick()
{
    if (m_txtEVL->isEdited())
        m_txtEVL->commitTyping();
    m_txtEVL->setValue(PickAmount(m_btnEVL, m_txtEVL->value(), DocumentModifyRoutines::MinimumDocumentAmount(),
                                  DocumentModifyRoutines::MaximumDocumentAmount()));
    kindFromValue();
}

void TfrmElementModify::btnECMClick()
{
    if (!DocumentModifyHooks().createContact) {
        ShowNotYetAvailable();
        return;
    }
    DocumentModifyHooks().createContact(this);
    refreshContacts();
}

void TfrmElementModify::btnConfirmClick()
{
    if (!m_btnConfirm->isEnabled())
        return;
    if (m_txtEVL->isEdited())
        m_txtEVL->commitTyping();
    m_txtENM->setText(m_txtENM->text().trimmed());
    m_cboECM->setEditText(m_cboECM->currentText().trimmed());
    accept();
}

void TfrmElementModify::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    AssistantAnimate(QStringLiteral("DoMagic2"));
    AssistantThink(QStringLiteral("Tutaj możesz zdefiniować parametry płatności. Bez względu na to jaki podmiot oraz "
                                  "jaką wartość przypiszesz do płatności, będziesz mógł ją za każdym razem zmienić "
                                  "przy tworzeniu płatności."));
}

void TfrmElementModify::done(int result)
{
    AssistantAnimate(QStringLiteral("Blink"));
    QDialog::done(result);
}

bool TfrmElementModify::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_txtENM)
            AssistantThink(QStringLiteral("Wprowadź w to pole nazwę płatności, na przykład: codzienne zakupy."));
        else if (watched == m_cboECM || watched == m_cboECM->lineEdit())
            AssistantThink(QStringLiteral("Wprowadź w to pole podmiot związany z płatnością, na przykład: najbliższy "
                                          "supermarket."));
        else if (watched == m_txtEVL)
            AssistantThink(QStringLiteral("Wprowadź w to pole wartość płatności. Zależnie od tego czy płatność "
                                          "stanowi dochód czy wydatek, zaznacz odpowiednią opcję."));
    } else if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                           && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (enter && !(m_cboECM->view() && m_cboECM->view()->isVisible())) {
            // Enter confirms from any field (nothing while the name is blank).
            btnConfirmClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
