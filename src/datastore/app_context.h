#pragma once
// What the main window of the system owns for the whole run: the connection, the profile name and
// the current budget month. Core routines read it through App(); tests set it up directly.

#include <QDate>
#include <QSqlDatabase>
#include <QString>

struct AppContext {
    QString profile = QStringLiteral("Administrator");
    QDate intervalFirst; // first day of the budget month in force
    QDate intervalLast;  // last day of it
    QString connectionName = QStringLiteral("adsConnection");

    QSqlDatabase db() const { return QSqlDatabase::database(connectionName, false); }
};

AppContext &App();
