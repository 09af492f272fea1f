#pragma once
// The user's own CSV formats of a profile, stored by name in ImportMappings. Core only: the
// routines return what happened and a Polish message; the dialog or kasomir-cli shows it.

#include "csv_mapping.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace ImportMappings
{

inline constexpr int kNameWidth = 64; // ImportMappings.INM

struct Result {
    bool ok = false;
    QString message; // why not, when !ok
};

// Saves the mapping under its name (trimmed), replacing one of that name. Refuses a mapping whose
// problem() is not empty.
Result SaveImportMapping(QSqlDatabase db, const QString &profile, const CsvMapping &mapping);
// The profile's mapping of that name; nothing (message says why) when there is none or it cannot
// be read.
std::optional<CsvMapping> LoadImportMapping(QSqlDatabase db, const QString &profile, const QString &name,
                                            QString *message = nullptr);
// The names in name order; ok false on a failure (message set).
QStringList ImportMappingNames(QSqlDatabase db, const QString &profile, bool *ok = nullptr,
                               QString *message = nullptr);
Result DeleteImportMapping(QSqlDatabase db, const QString &profile, const QString &name);

} // namespace ImportMappings
