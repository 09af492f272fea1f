#pragma once
// TfrmDocumentMultiple ("Wprowadź kilka płatności"): up to ten payments of one receipt at once.
// The dialog gathers the shared fields and the rows into a MultipleEntryForm; the confirmation
// (MultipleEntryRoutines::ConfirmMultipleEntry) checks it, and the opener stores the rows.

#include "core/documents/multiple_entry_routines.h"

#include <QDialog>
#include <array>
#include <memory>

namespace Ui
{
class TfrmDocumentMultiple;
}
class QComboBox;
class QLabel;
class QToolButton;
class TAmountEdit;

class TfrmDocumentMultiple : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmDocumentMultiple(QWidget *parent = nullptr);
    ~TfrmDocumentMultiple() override;

    // The opener's mode, preset category and preset date (before the dialog is shown).
    void setForm(const MultipleEntryRoutines::MultipleEntryForm &form);
    // The fields with the mode, the resolved identifiers and the row entries of the confirmation.
    MultipleEntryRoutines::MultipleEntryForm form() const;

    // Pictures, the entries reset, the four lists, the preset category and date, the markers, the
    // focus in the contact field. Runs once when the dialog is first shown.
    void FormShow();

    QStringList contactNames() const;
    QStringList accountNames() const;
    QStringList categoryNames() const;
    // Whether the required marker beside a control ("cboDCN", "txtDVL1", ...) is visible.
    bool markerShown(const QString &control) const;

public Q_SLOTS:
    void btnConfirmClick();
    void btnCancelClick();
    void cboDPTSelectItem();
    void btnDNMClick();
    void btnDCNClick();
    void btnDDTClick();
    // n: the row, 1 to 10.
    void btnDVLClick(int n);
    void cboDNMExit(int n);
    void cboDCTEnter(int n);
    void updateMarkers();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillAccountList();
    void RefreshElements();
    void RefreshCategorys();
    void RefreshContacts();
    // The row (1 to 10) whose name or category field the object is (or is inside), else 0.
    int rowOf(QObject *watched,
              const std::array<QComboBox *, MultipleEntryRoutines::kRowCount> &fields) const;

    std::unique_ptr<Ui::TfrmDocumentMultiple> ui;
    MultipleEntryRoutines::MultipleEntryForm m_form;
    std::array<QComboBox *, MultipleEntryRoutines::kRowCount> m_names{};
    std::array<QComboBox *, MultipleEntryRoutines::kRowCount> m_categories{};
    std::array<TAmountEdit *, MultipleEntryRoutines::kRowCount> m_amounts{};
    std::array<QToolButton *, MultipleEntryRoutines::kRowCount> m_templateButtons{};
    std::array<QToolButton *, MultipleEntryRoutines::kRowCount> m_amountButtons{};
    bool m_shown = false;
};

// Opens the dialog in income (true) or expense mode with the category tree's selected node as the
// preset, and stores every used row of a confirmed dialog one by one. True when it was confirmed.
bool ShowDocumentMultiple(bool income, const QString &selectedNode, QWidget *parent = nullptr);
