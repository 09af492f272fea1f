#pragma once
// TfrmExchangeBrowse: the portfolio of one investment account (funds, then stocks, each valued by
// today's quote), with the buy and sell commands.

#include "core/investments/quote_routines.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class TfrmExchangeBrowse : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmExchangeBrowse(int exchangeId, QWidget *parent = nullptr);

    bool RefreshHoldings();
    // Runs the transaction dialog and books it; true when booked.
    bool EnterTransaction(QuoteRoutines::TransactionKind kind, const QString &name);
    QListWidget *list() const { return m_list; }
    QLabel *summary() const { return m_summary; }
    QString selectedName() const;
    const QuoteRoutines::HoldingsList &holdings() const { return m_holdings; }

    // Tests answer the transaction dialog: given the dialog, true to confirm it.
    static std::function<bool(QDialog *)> &dialogRunner();

public slots:
    void btnExchangeIncomeClick();
    void btnExchangeOutcomeClick();
    void mnuExchangeSortNameClick();
    void mnuExchangeSortQuantityClick();

private:
    int m_exchangeId;
    QuoteRoutines::HoldingsOrder m_order = QuoteRoutines::HoldingsOrder::Name;
    QuoteRoutines::HoldingsList m_holdings;
    QLabel *m_header;
    QListWidget *m_list;
    QLabel *m_summary;
};
