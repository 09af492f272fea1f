#pragma once
// TfrmDepositSelect: the deposit list "Kartoteka lokat" — the profile's deposits with create (the
// wizard), the rate changes (the rate dialog), delete and the three sort orders.

#include "core/credit/deposit_routines.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui
{
class TfrmDepositSelect;
}
class QAction;
class QMenu;

class TfrmDepositSelect : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmDepositSelect(QWidget *parent = nullptr);
    ~TfrmDepositSelect() override;

    // Shows the list modally; true when a deposit was created, changed or deleted.
    static bool Run(QWidget *parent = nullptr);

    qint64 selectedId() const;
    Credit::DepositOrder order() const { return m_order; }
    void refreshList();
    Ui::TfrmDepositSelect *controls() const { return ui.get(); }

    void mnuDepositCreateClick();
    void mnuDepositModifyClick();
    void mnuDepositDeleteClick();
    void mnuDepositSortNameClick();
    void mnuDepositSortDateClick();
    void mnuDepositSortValueClick();
    void mnuDepositCloseClick();

    // Tests replace the wizard and the rate dialog.
    std::function<bool(QWidget *parent)> createOpener;
    std::function<void(QWidget *parent, qint64 id)> modifyOpener;

protected:
    void done(int result) override;
    void showEvent(QShowEvent *event) override;

private:
    void sortBy(Credit::DepositOrder order);
    void updateCommands();

    std::unique_ptr<Ui::TfrmDepositSelect> ui;
    QAction *m_mnuCreate = nullptr;
    QAction *m_mnuModify = nullptr;
    QAction *m_mnuDelete = nullptr;
    QAction *m_mnuSortName = nullptr;
    QAction *m_mnuSortDate = nullptr;
    QAction *m_mnuSortValue = nullptr;
    QAction *m_mnuClose = nullptr;
    QMenu *m_popup = nullptr;
    Credit::DepositOrder m_order = Credit::DepositOrder::Name;
    bool m_changed = false;
};
