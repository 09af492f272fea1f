#pragma once
// The sentence-shaped form both restriction dialogs share: "Kiedy wartość konta|kategorii"
// txtRID "jest" txtRFC "niż" txtRVL txtRIT, "ostrzegaj mnie następującym komunikatem:" txtRNM.
// The checks are ConfirmRestrictionDialog's; this widget only gathers the fields.

#include "core/planning/restriction_routines.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class TfrmRestrictRule : public QDialog {
    Q_OBJECT
public:
    // kind: "AC" or "CT".
    explicit TfrmRestrictRule(const QString &kind, QWidget *parent = nullptr);

    QString kind() const { return m_kind; }
    // Shows the name of that account or category in txtRID (empty for an unknown ID).
    void presetTarget(int id);
    // Fills every field from a row (the change command).
    void setRow(const RestrictionRow &row);
    // After a confirmation: the row the fields gave (RTP, RID, RFC, RVL, RIT, RNM).
    const RestrictionRow &row() const { return m_row; }

    // Checks the fields; on success the dialog closes with Yes (Accepted).
    void btnConfirmClick();

    // The calculator of the limit's button (the calculator pop-up sets it): gets the current limit,
    // true when a value was chosen. Empty: the button does nothing.
    static std::function<bool(QWidget *parent, Money &value)> &calculatorHook();

private:
    void updateRequired();

    QString m_kind;
    QStringList m_names;
    RestrictionRow m_row;
    QLabel *m_lblHeader = nullptr;
    QComboBox *m_txtRID = nullptr;
    QComboBox *m_txtRFC = nullptr;
    QLineEdit *m_txtRVL = nullptr;
    QComboBox *m_txtRIT = nullptr;
    QLineEdit *m_txtRNM = nullptr;
    QLabel *m_reqRID = nullptr;
    QLabel *m_reqRVL = nullptr;
    QLabel *m_reqRNM = nullptr;
    QToolButton *m_btnCalculator = nullptr;
    QPushButton *m_btnConfirm = nullptr;
    QPushButton *m_btnCancel = nullptr;
};
