#pragma once
// "Tworzenie ograniczenia": the wizard that chooses a category or an account restriction, opens
// its dialog and inserts the row. It closes with Yes only when the dialog was confirmed and the
// row was inserted.

#include <QDialog>

class QPushButton;
class QRadioButton;

class TfrmRestrictCreate : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRestrictCreate(QWidget *parent = nullptr);

    // "Dalej": opens the chosen dialog; on its confirmation inserts the row and closes with Yes.
    void btnConfirmClick();
    // The ID of the row inserted, -1 before.
    int insertedID() const { return m_inserted; }

private:
    QRadioButton *m_rbtCategory = nullptr;
    QRadioButton *m_rbtAccount = nullptr;
    QPushButton *m_btnConfirm = nullptr;
    QPushButton *m_btnCancel = nullptr;
    int m_inserted = -1;
};
