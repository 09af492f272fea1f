#pragma once
// TfrmDatabaseSettings, the tab "Baza danych" of "Preferencje": where the programs' database is
// (the SQLite file or a PostgreSQL server). It copies a DatabaseLocation in and out; no password
// is ever asked (libpq reads it from ~/.pgpass or the service file). "Sprawdź połączenie" tries
// the entered settings (CheckServerDatabase). The settings take effect at the next start.

#include "datastore/database_location.h"

#include <QWidget>
#include <memory>

namespace Ui
{
class TfrmDatabaseSettings;
}

class TfrmDatabaseSettings : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmDatabaseSettings(QWidget *parent = nullptr);
    ~TfrmDatabaseSettings() override;

    void setLocation(const DatabaseLocation &location);
    DatabaseLocation location() const;
    // True when the fields differ from what setLocation gave.
    bool changed() const;
    // Writes the fields to the settings (SaveDatabaseLocation) when they changed; false with the
    // reason shown when they cannot be saved.
    bool save();

public slots:
    void btnCheckClick();

private:
    void showServerFields();

    std::unique_ptr<Ui::TfrmDatabaseSettings> ui;
    DatabaseLocation m_original;
};
