#pragma once
// TfrmExchangeCreate, "Wprowadzanie transakcji": the name, quantity and date of a buy or a sale and
// the value it comes to by the quote of that day. The booking itself is the caller's.

#include "core/investments/quote_routines.h"

#include <QDialog>
#include <memory>

namespace Ui
{
class TfrmExchangeCreate;
}

class TfrmExchangeCreate : public QDialog
{
    Q_OBJECT
public:
    TfrmExchangeCreate(QuoteRoutines::TransactionKind kind, const QString &name, QWidget *parent = nullptr);
    ~TfrmExchangeCreate() override;

    // The request as entered (exchangeId is the caller's).
    QuoteRoutines::TransactionRequest request() const;
    // Whether the value is shown and the dialog may be confirmed.
    bool canConfirm() const;

public slots:
    void UpdateValue();
    void btnConfirmClick();

private:
    std::unique_ptr<Ui::TfrmExchangeCreate> ui;
    QuoteRoutines::TransactionKind m_kind;
    bool m_valueShown = false;
};
