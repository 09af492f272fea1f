#pragma once
// TfrmTransferCreate "Właściwości przelewu": a transfer between the profile's own money holders. The
// form txtTPT chooses the holder lists cboTSA and cboTDA; choosing the holders sets the currencies
// and the suggested rate; every change of amount, rate or commission recomputes the amounts taken
// (txtSourceValue) and credited (txtDestinationValue). The logic is TransferRoutines'.
// TransferCreate is the transfer command: it books the confirmed transfer as its two documents.

#include "core/accounts/transfer_routines.h"

#include <QDateTime>
#include <QDialog>
#include <QHash>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

class TfrmTransferCreate : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTransferCreate(QWidget *parent = nullptr);

    void setDate(const QDate &date);
    // The transfer as confirmed (or as the fields stand before a confirmation).
    const TransferRoutines::TransferForm &transfer() const { return m_form; }

public Q_SLOTS:
    void btnConfirmClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refreshLists();
    void sourceChosen();
    void destinationChosen();
    void currenciesChanged();
    void recompute();
    void gather();
    // gather() with the holders kept as the last choice found them.
    void gatherKeepingHolders();
    void updateMarks();
    QLabel *mark(const QString &field);
    QLineEdit *amountEdit(const QString &objectName);
    QWidget *withButton(QWidget *field, QWidget *button, QLabel *mark);

    QComboBox *txtTPT = nullptr, *cboTSA = nullptr, *cboTDA = nullptr;
    QLineEdit *txtTDT = nullptr, *txtTVL = nullptr, *txtTVLCurrency = nullptr, *txtExchangeRate = nullptr;
    QLineEdit *txtExchangeCommissionPercent = nullptr, *txtExchangeCommissionValue = nullptr;
    QLineEdit *txtSourceValue = nullptr, *txtDestinationValue = nullptr;
    QLabel *txtExchangeRateInfo = nullptr;
    QWidget *m_exchange = nullptr; // the rate, commission and value rows
    QList<QWidget *> m_captions;   // of the rows above it, as wide as its own while it is shown
    int m_exchangeCaptionWidth = 0;
    QHash<QString, QLabel *> m_marks;
    TransferRoutines::TransferForm m_form;
    TransferRoutines::HolderLists m_lists;
    bool m_updating = false;
};

// The transfer command: takes the time stamp, shows the dialog with the default entry date and, when
// it is confirmed, books the two documents. True when they were written.
bool TransferCreate(QWidget *parent = nullptr, const QDateTime &started = QDateTime::currentDateTime());
