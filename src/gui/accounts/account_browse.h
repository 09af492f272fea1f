#pragma once
// TfrmAccountBrowse "Historia płatności": the payments and then the transfers of one money holder
// (account, card or investment account) in a date range, with the view mode, the unclassified
// filter and the order as three radio groups of its menu, the change and the deletion of a payment
// and the printout.

#include "core/accounts/account_view_routines.h"

#include <QDialog>

class QAction;
class TDateButton;
class QLabel;
class QMenuBar;
class QTableWidget;

class TfrmAccountBrowse : public QDialog
{
    Q_OBJECT
public:
    TfrmAccountBrowse(const QString &holderKind, int holderId, QWidget *parent = nullptr);

    void RefreshDocuments();
    const AccountViewRoutines::BrowseResult &result() const { return m_result; }
    AccountViewRoutines::BrowseOptions &options() { return m_options; }
    // The selected row's document id; -1 when none.
    int selectedID() const;
    void btnModifyClick();
    void btnDeleteClick();
    void btnPrintClick();

private:
    AccountViewRoutines::BrowseOptions m_options;
    AccountViewRoutines::BrowseResult m_result;
    QLabel *lblAccount = nullptr;
    QLabel *m_lblHeader = nullptr;
    QLabel *m_lblSummary = nullptr;
    TDateButton *m_btnFirst = nullptr;
    TDateButton *m_btnLast = nullptr;
    QTableWidget *m_grdPayments = nullptr;
};

void ShowAccountBrowse(const QString &holderKind, int holderId, QWidget *parent = nullptr);
