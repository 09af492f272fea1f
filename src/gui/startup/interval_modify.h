#pragma once
// TfrmIntervalModify, "Tworzenie miesiąca": a new budget month of the profile from a four-digit
// year and a month name. The checks, the insert and the month's scheduled documents are
// ConfirmIntervalModify (core/shell/interval_routines.h).

#include <QDate>
#include <QDialog>

class QComboBox;
class QLineEdit;

class TfrmIntervalModify : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmIntervalModify(QWidget *parent = nullptr);

    QLineEdit *yearField() const { return txtYear; }
    QComboBox *monthField() const { return cboMonth; }
    // The first day of the month added (valid after a confirmation).
    QDate createdMonth() const { return m_created; }

public slots:
    void btnConfirmClick();
    void btnCancelClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    QLineEdit *txtYear = nullptr;
    QComboBox *cboMonth = nullptr;
    QDate m_created;
};
