#pragma once
// TfrmLeasingSelect: the credit register "Kartoteka kredytów" — the profile's credits with
// create (the wizard), change of the repayments (the editor), delete and the two sort orders.

#include "core/credit/credit_routines.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui
{
class TfrmLeasingSelect;
}
class QAction;
class QMenu;

class TfrmLeasingSelect : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmLeasingSelect(QWidget *parent = nullptr);
    ~TfrmLeasingSelect() override;

    // Shows the register modally; true when a credit was created, changed or deleted.
    static bool Run(QWidget *parent = nullptr);

    int selectedId() const;
    bool orderByName() const { return m_byName; }
    void refreshList();
    Ui::TfrmLeasingSelect *controls() const { return ui.get(); }

    void mnuLeasingCreateClick();
    void mnuLeasingModifyClick();
    void mnuLeasingDeleteClick();
    void mnuLeasingSortNameClick();
    void mnuLeasingSortDateClick();
    void mnuLeasingCloseClick();

    // Tests replace the wizard and the editor.
    std::function<bool(QWidget *parent)> createOpener;
    std::function<void(QWidget *parent, const QString &name)> modifyOpener;

protected:
    void done(int result) override;
    void showEvent(QShowEvent *event) override;

private:
    void updateCommands();

    std::unique_ptr<Ui::TfrmLeasingSelect> ui;
    QAction *m_mnuCreate = nullptr;
    QAction *m_mnuModify = nullptr;
    QAction *m_mnuDelete = nullptr;
    QAction *m_mnuSortName = nullptr;
    QAction *m_mnuSortDate = nullptr;
    QAction *m_mnuClose = nullptr;
    QMenu *m_popup = nullptr;
    bool m_byName = true;
    bool m_changed = false;
};
