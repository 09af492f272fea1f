#include "account_balances.h"

#include "common/currency_routines.h"
#include "common/date_routines.h"
#include "common/message_routines.h"
#include "datastore/app_context.h"
#include "gui/common/named_controls.h"
#include "gui/pickers/date_button.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QVariant>

using namespace AccountViewRoutines;

namespace
{

// The date and the balance of a new correction.
bool askCorrection(QWidget *parent, const QString &currency, QDate &date, Money &balance)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("TfrmBalanceCorrection"));
    dialog.setWindowTitle(QStringLiteral("Dodaj nową korektę bilansu"));
    auto *txtDate = new QDateEdit(QDate::currentDate(), &dialog);
    txtDate->setObjectName(QStringLiteral("txtDDT"));
    txtDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    txtDate->setCalendarPopup(true);
    auto *txtBalance = new QLineEdit(QStringLiteral("0.00"), &dialog);
    txtBalance->setObjectName(QStringLiteral("txtBalance"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Data salda:"), txtDate);
    form->addRow(QStringLiteral("Saldo na koniec dnia (%1):")
                     .arg(currency.trimmed().isEmpty() ? QStringLiteral("PLN") : currency),
                 txtBalance);
    auto *buttons = new QDialogButtonBox(&dialog);
    QPushButton *ok = buttons->addButton(QStringLiteral("Wprowadź"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnConfirm"));
    buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("btnCancel"));
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        try {
            balance = TextToCurrency(txtBalance->text().trimmed());
        } catch (const std::exception &) {
            ShowMessageDialog(QStringLiteral("Nieprawidłowe informacje"),
                              QStringLiteral("Wprowadź prawidłową kwotę salda, na przykład 1250.00."),
                              mkMessage);
            return;
        }
        date = txtDate->date();
        dialog.accept();
    });
    auto *layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(buttons);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

TfrmAccountBalances::TfrmAccountBalances(int accountId, QWidget *parent)
    : QDialog(parent), m_accountId(accountId)
{
    setObjectName(QStringLiteral("TfrmAccountBalances"));
    setWindowTitle(QStringLiteral("Korekta sald"));
    resize(640, 420);
    QString name;
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("SELECT ANS, ACR FROM Accounts WHERE (AWN = ?) AND (ID = ?)"));
    q.addBindValue(App().profile);
    q.addBindValue(accountId);
    if (q.exec() && q.next()) {
        name = q.value(0).toString();
        m_currency = q.value(1).toString();
    }

    auto *menuBar = new QMenuBar(this);
    QMenu *menu = menuBar->addMenu(QStringLiteral("Bilanse"));
    QAction *create =
        NamedMenuEntry(menu, QStringLiteral("Dodaj nową korektę bilansu"), QStringLiteral("mnuCreate"));
    // Changing or deleting a row could break a transfer into one half; only new corrections are entered.
    NamedMenuEntry(menu, QStringLiteral("Zmień wybraną korektę bilansu"), QStringLiteral("mnuModify"))
        ->setEnabled(false);
    NamedMenuEntry(menu, QStringLiteral("Usuń wybraną korektę bilansu"), QStringLiteral("mnuDelete"))
        ->setEnabled(false);
    NamedMenuEntry(menu, QStringLiteral("Drukuj bilanse dla tego konta"), QStringLiteral("mnuPrint"))
        ->setEnabled(false);
    menu->addSeparator();
    QAction *close = NamedMenuEntry(menu, QStringLiteral("Zamknij"), QStringLiteral("mnuClose"));
    connect(create, &QAction::triggered, this, &TfrmAccountBalances::mnuCreateClick);
    connect(close, &QAction::triggered, this, &QDialog::accept);

    m_lblHeader = new QLabel(kBalancesHeader + name, this);
    m_lblHeader->setObjectName(QStringLiteral("lblHeader"));
    QFont bold = m_lblHeader->font();
    bold.setBold(true);
    m_lblHeader->setFont(bold);
    m_lblInfo = new QLabel(this);
    m_lblInfo->setObjectName(QStringLiteral("lblInfo"));
    m_lblInfo->setWordWrap(true);

    const MonthRange month = SelectedMonth();
    m_btnFirst = new TDateButton(month.first, this);
    m_btnFirst->setObjectName(QStringLiteral("btnFirstDate"));
    m_btnLast = new TDateButton(month.last, this);
    m_btnLast->setObjectName(QStringLiteral("btnLastDate"));
    for (TDateButton *e : {m_btnFirst, m_btnLast}) {
        connect(e, &TDateButton::dateChanged, this, &TfrmAccountBalances::RefreshDocuments);
    }

    m_grdBalances = new QTableWidget(0, 4, this);
    m_grdBalances->setObjectName(QStringLiteral("grdBalances"));
    m_grdBalances->setHorizontalHeaderLabels(
        {QStringLiteral("Data"), QStringLiteral("Nazwa"), QStringLiteral("Kwota"), QStringLiteral("Saldo")});
    m_grdBalances->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_grdBalances->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grdBalances->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grdBalances->verticalHeader()->hide();

    auto *btnClose = new QPushButton(QStringLiteral("Zamknij"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setDefault(true);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);

    auto *dates = new QHBoxLayout;
    dates->addWidget(new QLabel(QStringLiteral("Od:"), this));
    dates->addWidget(m_btnFirst);
    dates->addWidget(new QLabel(QStringLiteral("Do:"), this));
    dates->addWidget(m_btnLast);
    dates->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(m_lblHeader);
    layout->addWidget(m_lblInfo);
    layout->addLayout(dates);
    layout->addWidget(m_grdBalances, 1);
    layout->addWidget(btnClose, 0, Qt::AlignRight);
    RefreshDocuments();
}

void TfrmAccountBalances::setRange(const QDate &first, const QDate &last)
{
    QSignalBlocker a(m_btnFirst), b(m_btnLast);
    m_btnFirst->setDate(first);
    m_btnLast->setDate(last);
    RefreshDocuments();
}

void TfrmAccountBalances::RefreshDocuments()
{
    m_rows = LoadAccountBalances(m_accountId, m_btnFirst->date(), m_btnLast->date());
    m_grdBalances->setRowCount(int(m_rows.size()));
    for (int i = 0; i < m_rows.size(); ++i) {
        const BalanceRow &r = m_rows.at(i);
        const QStringList cells = {DateToSQL(r.BalanceDate), r.BalanceName,
                                   AccountMoneyText(r.BalanceAmount, m_currency),
                                   AccountMoneyText(r.BalanceValue, m_currency)};
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells.at(c));
            if (c >= 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c == 0)
                item->setData(Qt::UserRole, r.BalanceID);
            m_grdBalances->setItem(i, c, item);
        }
    }
    m_lblInfo->setText(kBalancesUnfinished);
}

bool TfrmAccountBalances::AddCorrection(const QDate &date, const Money &balance)
{
    const CorrectionResult r = CorrectAccountBalance(m_accountId, date, balance);
    if (r.ok)
        RefreshDocuments();
    return r.ok;
}

void TfrmAccountBalances::mnuCreateClick()
{
    QDate date;
    Money balance;
    if (askCorrection(this, m_currency, date, balance))
        AddCorrection(date, balance);
}

void ShowAccountBalances(int accountId, QWidget *parent)
{
    TfrmAccountBalances dialog(accountId, parent);
    dialog.exec();
}
