#pragma once
// TfrmAccountBalances "Korekta sald": the opening balances, corrections and transfers of one account
// in a date range, each with the account's balance on its day, and the entry of a new correction
// (the balance the account is to have on a day).

#include "core/accounts/account_view_routines.h"

#include <QDialog>

class TDateButton;
class QLabel;
class QTableWidget;

class TfrmAccountBalances : public QDialog
{
    Q_OBJECT
public:
    TfrmAccountBalances(int accountId, QWidget *parent = nullptr);

    void RefreshDocuments();
    // "Dodaj nową korektę bilansu" with the values given (the dialog asks for them otherwise).
    bool AddCorrection(const QDate &date, const Money &balance);
    const QList<AccountViewRoutines::BalanceRow> &rows() const { return m_rows; }
    void setRange(const QDate &first, const QDate &last);

private:
    void mnuCreateClick();

    int m_accountId = 0;
    QString m_currency;
    QLabel *m_lblHeader = nullptr;
    QLabel *m_lblInfo = nullptr;
    TDateButton *m_btnFirst = nullptr;
    TDateButton *m_btnLast = nullptr;
    QTableWidget *m_grdBalances = nullptr;
    QList<AccountViewRoutines::BalanceRow> m_rows;
};

// Opens the dialog for the account (modal).
void ShowAccountBalances(int accountId, QWidget *parent = nullptr);
