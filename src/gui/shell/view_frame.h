#pragma once
// A view of the main window: one frame of the stacked area, visible one at a time, refreshed when
// shown and after every command that may change its rows.

#include <QString>
#include <QWidget>

class TViewFrame : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    // Reloads the rows of the view from the database.
    virtual void RefreshView() {}
    // Runs before the view becomes visible (the Show...View preparation of the main window):
    // colours, pictures, selection, then the refresh.
    virtual void PrepareView() { RefreshView(); }
    // The command names the view answers (e.g. "document-create"); the main window routes its
    // create/modify/delete commands to the visible view.
    virtual bool ExecuteCommand(const QString &command)
    {
        Q_UNUSED(command);
        return false;
    }

Q_SIGNALS:
    // Asks the main window to run a command (e.g. a link in a list).
    void commandRequested(const QString &command);
};
