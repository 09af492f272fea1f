#pragma once
// TfrmScheduleSelect: the register window "Płatności powtarzane" — the list of the profile's
// schedules with create, change, delete and the two sort orders. The logic is ScheduleRegister
// (core); this window shows its items and opens the properties dialog.

#include "core/planning/schedule_register.h"

#include <QDialog>
#include <functional>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class THtmlListBox;

class TfrmScheduleSelect : public QDialog {
    Q_OBJECT
public:
    explicit TfrmScheduleSelect(QWidget *parent = nullptr);
    ~TfrmScheduleSelect() override;

    // Shows the register modally; true when a schedule was created, changed or deleted.
    static bool Run(QWidget *parent = nullptr);

    // The key of the selected item, -1 when none.
    int selectedId() const;
    bool changed() const { return m_changed; }
    ScheduleRegister &scheduleRegister() { return m_register; }
    // Reloads the list and the header.
    void refreshList();

    // The window's commands (the properties dialog opens modally through a replaceable opener).
    void btnCreateClick();
    void btnModifyClick();
    void btnDeleteClick();
    void popOrderByName_Click();
    void popOrderByValue_Click();
    void mnuDocumentCloseClick();
    void lsvScheduleClick();
    void lsvScheduleAnchorClick(const QString &target);

    // How change opens the properties dialog: fills it from the record and gives the confirmed
    // fields, or nothing when cancelled. Tests replace it; the default shows TfrmScheduleCreate.
    using ChangeOpener = std::function<std::optional<ScheduleRecord>(QWidget *parent, const ScheduleRecord &)>;
    using CreateOpener = std::function<bool(QWidget *parent)>;
    void setOpeners(ChangeOpener change, CreateOpener create);

protected:
    void done(int result) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void applyShortcuts();
    void updateCommands();

    ScheduleRegister m_register;
    THtmlListBox *m_list = nullptr;
    QLabel *m_header = nullptr;
    QPushButton *m_btnCreate = nullptr;
    QPushButton *m_btnModify = nullptr;
    QPushButton *m_btnDelete = nullptr;
    QAction *m_mnuCreate = nullptr;
    QAction *m_mnuModify = nullptr;
    QAction *m_mnuDelete = nullptr;
    QAction *m_popCreate = nullptr;
    QAction *m_popModify = nullptr;
    QAction *m_popDelete = nullptr;
    QAction *m_popOrderByName = nullptr;
    QAction *m_popOrderByValue = nullptr;
    QAction *m_mnuClose = nullptr;
    QMenu *m_popup = nullptr;
    ChangeOpener m_changeOpener;
    CreateOpener m_createOpener;
    bool m_changed = false;
    bool m_shown = false;
};
