#pragma once
// TAccountDialog: what the four properties dialogs of the money holders share: the side picture
// "AccountCreate.bmp", a row of tabs, "Wprowadź" (also Enter) and "Anuluj" (also Escape), the red
// "*" marks (hint "Wymagane") named "lbl" + field + "x" that follow the field rules on every change,
// amount fields with a calculator button and date fields with the mask "9999-99-99" and a calendar
// button, and the assistant's texts on show, on close and on entering a field.

#include "common/money.h"

#include <QDialog>
#include <QHash>
#include <QStringList>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QPushButton;
class QFormLayout;

// The red "*" of a required field, "lbl" + field + "x", hidden; its place is kept while hidden.
QLabel *NewRequiredMark(const QString &field);

class TAccountDialog : public QDialog {
    Q_OBJECT
public:
    TAccountDialog(const QString &objectName, const QString &title, const QString &assistantText,
                   QWidget *parent = nullptr);

    QTabWidget *tabs() const { return m_tabs; }
    // Removes a tab by its object name (the change of a holder drops the opening balance).
    void removeTab(const QString &tabName);
    bool hasTab(const QString &tabName) const;

    // The value of an amount or percentage field: "," or "." as the decimal mark, blanks ignored;
    // 0 for empty or unreadable text.
    static Money amountOf(const QString &text);
    static double percentOf(const QString &text);
    static QString amountText(Money value);  // "1234.50" (two decimals, or four when they are used)
    static QString percentText(double value); // as stored: 1.5 gives "1.5"

    // The calculator of amount fields; without one the calculator buttons are disabled.
    using AmountPicker = std::function<bool(QWidget *parent, Money &value)>;
    static AmountPicker &amountPicker();

public Q_SLOTS:
    void btnConfirmClick();
    void btnCancelClick();

protected:
    // A tab with a form, an optional note above the fields.
    QFormLayout *addTab(const QString &objectName, const QString &caption, const QString &note = QString());
    // The mark of a field, hidden until updateMarks shows it.
    QLabel *mark(const QString &field);
    // A field with its mark beside it (nullptr: none, the place is kept so the fields line up).
    QWidget *withMark(QWidget *field, QLabel *mark);
    // The empty place of a mark, for rows whose field has none.
    static QWidget *markSlot();
    QLineEdit *lineEdit(const QString &objectName, int maxLength, const QString &hint = QString());
    // An amount edit with its calculator button "btn" + objectName.
    QWidget *amountField(QLineEdit *edit, QLabel *mark = nullptr);
    // A date edit with the mask and its calendar button "btn" + objectName.
    QWidget *dateField(QLineEdit *edit, QLabel *mark = nullptr);
    // The assistant says the hint when the field is entered (also its tool tip).
    void setHint(QWidget *field, const QString &hint);
    // The opening balance tab "&Wartość" (tabValue) of a new holder: txtBalance "0.00" with cboACR
    // (the currencies, "PLN") beside it, txtDate today; each field with its hint.
    struct OpeningBalance {
        QLineEdit *balance = nullptr;
        QComboBox *currency = nullptr;
        QLineEdit *date = nullptr;
    };
    OpeningBalance addOpeningBalanceTab(const QString &balanceHint, const QString &currencyHint,
                                        const QString &dateHint);

    // Shows the marks of the fields named; the others are hidden.
    void showMarks(const QStringList &fields);
    bool markShown(const QString &field) const;
    // Re-evaluated on every change of a field once the dialog is built (fieldChanged).
    virtual void updateMarks() = 0;
    void fieldChanged()
    {
        if (m_ready)
            updateMarks();
    }
    // The end of a dialog's constructor: from now on changes re-evaluate the marks.
    void setReady()
    {
        m_ready = true;
        buttonsLastInTabOrder();
        updateMarks();
    }
    // "Wprowadź": true closes the dialog confirmed.
    virtual bool confirm() = 0;

    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    QPushButton *m_btnConfirm = nullptr;
    QPushButton *m_btnCancel = nullptr;

private:
    void buttonsLastInTabOrder();

    bool m_ready = false;
    bool m_shownOnce = false;
    QTabWidget *m_tabs = nullptr;
    QHash<QString, QLabel *> m_marks;
    QString m_assistantText;
};
