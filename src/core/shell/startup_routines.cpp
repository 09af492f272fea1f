#include "startup_routines.h"

#include "common/currency_routines.h"
#include "common/folder_routines.h"
#include "common/message_routines.h"
#include "common/shell_routines.h"
#include "datastore/sql_dialect.h"
#include "datastore/transaction_guard.h"

#include <QFileInfo>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>

namespace
{

const QString kQueryProblem = QStringLiteral("Problem kwerendy");
const QString kDemonstration = QStringLiteral("Demonstracja");

QString StatementText(const QSqlQuery &query)
{
    return query.lastQuery();
}

} // namespace

void SetKasomirNumberFormat()
{
    QLocale::setDefault(QLocale::c());
    SetDecimalSeparator(u'.');
}

bool OlderGenerationPresent(const QString &programFolder)
{
    return QFileInfo::exists(programFolder + QStringLiteral("Globals.mdb"));
}

void ReportOlderGeneration()
{
    ShowMessageDialog(
        QStringLiteral("Wcześniejsze dane użytkownika"),
        QStringLiteral("Zainstalowana wersja programu Kasomir wymaga aby dane wcześniejszej wersji "
                       "programu zostały przekonwertowane do aktualnego formatu za pomocą "
                       "specjalnego narzędzia.\n\nSprawdź dostępność narzędzi konwertujących na "
                       "stronie produktu lub skontaktuj się z pomocą techniczną w celu uzyskania "
                       "pomocy przy aktualizowaniu starszych wersji programu."),
        mkMessage);
}

bool ProgramFolderInOutput(const QString &programFolder)
{
    return programFolder.toLower().contains(QLatin1String("output"));
}

void ReportOutputFolder()
{
    ShowInfoDialog(
        QStringLiteral("Problem otwierania"),
        QStringLiteral("Aplikacja nie może być uruchamiana w ścieżce zawierającej katalog output."),
        QStringLiteral("Ten tryb uruchomienia jest nieprawidłowy w środowisku użytkownika"));
}

void ReportConnectionFailure(const QString &error, const QString &version)
{
    ShowInfoDialog(QStringLiteral("Problem podłączenia"),
                   QStringLiteral("Podłączenie do bazy danych jest niemożliwe."), error, version);
}

QDate DefaultDocumentDate(const QDate &intervalFirst, const QDate &today)
{
    if (!intervalFirst.isValid())
        return today;
    if (intervalFirst.year() == today.year() && intervalFirst.month() == today.month())
        return today;
    const QDate same(intervalFirst.year(), intervalFirst.month(), today.day());
    if (same.isValid())
        return same;
    return QDate(intervalFirst.year(), intervalFirst.month(), 1);
}

ProfileRowState CheckProfileRow(const QSqlDatabase &db, const QString &profile)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT * FROM Managers WHERE (MSN=?)"));
    query.addBindValue(profile);
    if (!query.exec()) {
        ShowInfoDialog(kQueryProblem, QStringLiteral("Otworzenie kartoteki użytkowników jest niemożliwe."),
                       query.lastError().text(), StatementText(query));
        return ProfileRowState::Failed;
    }
    return query.next() ? ProfileRowState::Present : ProfileRowState::Missing;
}

CategoriesState CheckProfileCategories(const QSqlDatabase &db, const QString &profile)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT * FROM Categories WHERE (CWN=?)"));
    query.addBindValue(profile);
    if (!query.exec()) {
        ShowInfoDialog(kQueryProblem,
                       QStringLiteral("Utworzenie zestawu domyślnych kategorii jest niemożliwe."),
                       query.lastError().text(), StatementText(query));
        return CategoriesState::Failed;
    }
    return query.next() ? CategoriesState::Present : CategoriesState::Empty;
}

int CopyDemonstrationCategories(const QSqlDatabase &db, const QString &profile)
{
    QSqlDatabase connection = db;
    QSqlQuery source(connection);
    source.setForwardOnly(true);
    source.prepare(QStringLiteral("SELECT CNM, CCN, CLV FROM Categories WHERE (CWN=?)"));
    source.addBindValue(kDemonstration);
    if (!source.exec()) {
        ShowInfoDialog(kQueryProblem,
                       QStringLiteral("Utworzenie zestawu domyślnych kategorii jest niemożliwe."),
                       source.lastError().text(), StatementText(source));
        return -1;
    }
    struct Row {
        QVariant name, parent;
        int level;
    };
    QList<Row> rows;
    while (source.next())
        rows.append({source.value(0), source.value(1), source.value(2).toInt()});
    source.finish();

    TransactionGuard tx(connection);
    if (!tx.ok()) {
        ShowInfoDialog(kQueryProblem, tx.message(), tx.details());
        return 0;
    }
    // Another program (a second machine on the server) may have copied the tree since the caller
    // looked; under the write lock the answer holds.
    {
        QSqlQuery present(connection);
        present.prepare(QStringLiteral("SELECT ID FROM Categories WHERE (CWN=?)") + SqlDialect::limit(1));
        present.addBindValue(profile);
        if (present.exec() && present.next())
            return 0;
    }
    int copied = 0;
    QSqlQuery insert(connection);
    insert.prepare(QStringLiteral("INSERT INTO Categories (CWN,CNM,CCN,CLV) VALUES (?, ?, ?, ?)"));
    for (const Row &row : rows) {
        insert.addBindValue(profile);
        insert.addBindValue(row.name);
        insert.addBindValue(row.parent);
        insert.addBindValue(row.level);
        if (insert.exec())
            ++copied;
        else
            ShowInfoDialog(kQueryProblem,
                           QStringLiteral("Utworzenie zestawu domyślnych kategorii jest niemożliwe."),
                           insert.lastError().text(), StatementText(insert));
    }
    if (!tx.commit()) {
        ShowInfoDialog(kQueryProblem, tx.message(), tx.details());
        return 0;
    }
    return copied;
}

AccountsState CheckProfileAccounts(const QSqlDatabase &db, const QString &profile)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT AWN, ANS FROM Accounts WHERE (AWN=?)"));
    query.addBindValue(profile);
    if (!query.exec()) {
        ShowInfoDialog(kQueryProblem, QStringLiteral("Wystąpił problem wykonywania kwerendy"),
                       query.lastError().text());
        return AccountsState::Failed;
    }
    return query.next() ? AccountsState::Present : AccountsState::None;
}

QStringList ArchiveToolArguments(const QString &mode)
{
    if (mode.compare(QLatin1String("archive"), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("/archive")};
    if (mode.compare(QLatin1String("restore"), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("/restore")};
    return {};
}

QString ArchiveToolPath()
{
    return ProgramFolder() + QStringLiteral("kasomir-archive");
}

bool StartArchiveTool(const QString &mode, const QString &file)
{
    const QString path = ArchiveToolPath();
    int code = 2; // no such file
    if (QFileInfo(path).isFile()) {
        QStringList arguments = ArchiveToolArguments(mode);
        if (!file.isEmpty() && !arguments.isEmpty())
            arguments << file;
        if (RunProgram(path, arguments, false))
            return true;
        code = 5; // refused to start
    }
    ShowMessageDialog(QStringLiteral("Błąd archiwizacji ") + QString::number(code),
                      QStringLiteral("Uruchomienie dodatku archiwizującego jest niemożliwe.\n\n"
                                     "Odnalezienie i uruchomienie programu archiwizującego zakończyło się "
                                     "niepowodzeniem.\n\nJeżeli nie zainstalowano dodatku archiwizującego "
                                     "odwiedź witrynę produktu \"Kasomir\" i pobierz aktualizację programu "
                                     "Kasomir."),
                      mkMessage);
    return false;
}
