#pragma once
// TfrmDocumentModify ("Właściwości płatności"): entering a new document and changing an existing
// one. The dialog gathers names; the confirmation (DocumentModifyRoutines::ConfirmDocumentForm)
// resolves them to rows. CreateDocumentInteractive and ModifyDocument open it.

#include "core/documents/document_modify_routines.h"

#include <QDialog>
#include <QHash>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QToolButton;
class QPushButton;
class TAmountEdit;

class TfrmDocumentModify : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDocumentModify(QWidget *parent = nullptr);

    // The caller's initial texts and identifiers (before the dialog is shown).
    void setForm(const DocumentModifyRoutines::DocumentForm &form);
    // The fields' texts and values with the identifiers (resolved after a confirmation).
    DocumentModifyRoutines::DocumentForm form() const;

    // Fills the lists, updates the markers, chooses the sign and gives the name field the focus.
    // Runs once when the dialog is first shown.
    void FormShow();

    QStringList accountNames() const;
    QStringList categoryNames() const;
    // Whether the required marker of a field ("cboDNM", "txtDVL", ...) is visible.
    bool markerShown(const QString &field) const;

public Q_SLOTS:
    void btnConfirmClick();
    void btnCancelClick();
    void txtDVLExit();
    void chkIncomeClick();
    void chkExpenseClick();
    void cboDPTChange();
    void cboDNMSelectItem(int index);
    void btnDNMClick();
    void btnDCNClick();
    void btnAccountClick();
    void btnDDTClick();
    void btnDVLClick();
    void btnDPDClick();
    void btnSaveAsClick();
    void popPaidClick();
    void popClearClick();
    void updateMarkers();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void fillAccountList();
    void refreshElements();
    void refreshCategories();
    void refreshContacts();
    void setKind(bool income);
    void showAmounts(Money value, Money paid);
    void updateAmountInWords();
    QLabel *marker(const QString &field);

    DocumentModifyRoutines::DocumentForm m_form; // identifiers, kept across the lists' refills
    QComboBox *m_cboDNM = nullptr;
    QComboBox *m_cboDCN = nullptr;
    QLineEdit *m_txtDDT = nullptr;
    TAmountEdit *m_txtDVL = nullptr;
    TAmountEdit *m_txtDPD = nullptr;
    QRadioButton *m_chkIncome = nullptr;
    QRadioButton *m_chkExpense = nullptr;
    QComboBox *m_cboDPT = nullptr;
    QComboBox *m_cboDAI = nullptr;
    QComboBox *m_cboDPI = nullptr;
    QLabel *m_lblDPI = nullptr;
    QComboBox *m_cboDCT = nullptr;
    QLineEdit *m_txtDCM = nullptr;
    QToolButton *m_btnDNM = nullptr;
    QToolButton *m_btnDCN = nullptr;
    QToolButton *m_btnAccount = nullptr;
    QToolButton *m_btnDDT = nullptr;
    QToolButton *m_btnDVL = nullptr;
    QToolButton *m_btnDPD = nullptr;
    QPushButton *m_btnSaveAs = nullptr;
    QPushButton *m_btnConfirm = nullptr;
    QPushButton *m_btnCancel = nullptr;
    QMenu *m_popDPD = nullptr;
    QHash<QString, QLabel *> m_markers;
    QHash<QObject *, QString> m_assistantTexts;
    bool m_shown = false;
};

// The interactive creation of a document of the category on the date: the dialog with the
// profile's default account; the confirmed document is stored with the charges applied. True when a
// document was stored.
bool CreateDocumentInteractive(const QString &category, const QDate &date, QWidget *parent = nullptr);
// The change of the current profile's document; true when the row was changed.
bool ModifyDocument(int id, QWidget *parent = nullptr);
// "Nowy szablon" of the document dialog: the template dialog, empty; a confirmed template is
// appended unless its name is taken. True when one was appended.
bool CreateTemplate(QWidget *parent = nullptr);
// Shows the document dialog on a form; true when confirmed (the form then holds what was confirmed).
bool RunDocumentModify(DocumentModifyRoutines::DocumentForm &form, QWidget *parent = nullptr);
