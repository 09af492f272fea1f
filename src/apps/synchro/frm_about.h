#pragma once
// Synchro's information window: the system information of the device and a page about the program.

#include "core/synchro_routines.h"

#include <QDialog>

class QTabWidget;
class QTreeWidget;
class QPushButton;

class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget *parent = nullptr);
    // Fills the "System" grid, grouped by "Grupa".
    void setRows(const QList<synchro::SystemInfoRow> &rows);
    QTreeWidget *grid() const { return grdSystem; }

private:
    QTabWidget *pgcInformation = nullptr;
    QTreeWidget *grdSystem = nullptr;
    QPushButton *btnClose = nullptr;
};
