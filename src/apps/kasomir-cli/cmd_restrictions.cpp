// Restrictions: the list with each one's state as the view shows it, adding and deleting.
#include "cli.h"

#include "common/date_routines.h"
#include "core/planning/restriction_dialog.h"
#include "core/planning/restriction_routines.h"
#include "datastore/app_context.h"
#include "datastore/database_routines.h"
#include "datastore/profile_routines.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// The database of the home and the profile of the run (--profile, else as Kasomir chooses it).
bool openDatabase(const cli::Context &ctx)
{
    QString error;
    if (!ConnectDatabase(&error)) {
        cli::fail(QStringLiteral("Problem podłączenia"),
                  QStringLiteral("Podłączenie do bazy danych jest niemożliwe. (") + error + u')');
        return false;
    }
    App().profile = ctx.profile.isEmpty() ? LoadProfileName({}) : ctx.profile;
    return true;
}

bool readDay(cli::Context &ctx, const QString &option, QDate &day)
{
    const QString text = ctx.option(option);
    if (text.isNull()) {
        day = QDate::currentDate();
        return true;
    }
    day = QDate::fromString(text, Qt::ISODate);
    return day.isValid();
}

QString accountCurrency(int id)
{
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("SELECT ACR FROM Accounts WHERE (ID = ?)"));
    q.addBindValue(id);
    if (q.exec() && q.next())
        return q.value(0).toString().trimmed();
    return QString();
}

QList<RestrictionRow> profileRows(QString *error)
{
    QList<RestrictionRow> rows;
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("SELECT ID FROM Restricts WHERE (RWN = ?) ORDER BY ID ASC"));
    q.addBindValue(App().profile);
    if (!q.exec()) {
        *error = q.lastError().text();
        return rows;
    }
    QList<int> ids;
    while (q.next())
        ids << q.value(0).toInt();
    for (int id : ids)
        if (const std::optional<RestrictionRow> row = ReadRestriction(id))
            rows << *row;
    return rows;
}

cli::Record recordOf(const RestrictionRow &row, const QString &item, const RestrictionEvaluation &e)
{
    const bool category = row.RTP == QLatin1String(kRestrictCategory);
    QString currency = category ? QString() : accountCurrency(row.RID);
    if (currency.isEmpty())
        currency = QStringLiteral("PLN");
    return {{QStringLiteral("id"), row.ID},
            {QStringLiteral("kind"), category ? QStringLiteral("category") : QStringLiteral("account")},
            {QStringLiteral("target"), RestrictionTargetName(row.RTP, row.RID)},
            {QStringLiteral("comparison"), RestrictionComparisonText(row.RFC)},
            {QStringLiteral("limit"), e.limit.toDecimalText()},
            {QStringLiteral("period"), RestrictionPeriodText(row.RIT)},
            {QStringLiteral("currency"), currency},
            {QStringLiteral("current"), e.current.toDecimalText()},
            {QStringLiteral("margin"), e.margin.toDecimalText()},
            {QStringLiteral("state"), RestrictionItemPrintLine(item).value},
            {QStringLiteral("message"), row.RNM}};
}

int restrictionList(cli::Context &ctx)
{
    const QString synopsis = QStringLiteral("restriction list [--json] [--today YYYY-MM-DD] [--month YYYY-MM]");
    QDate today;
    if (!readDay(ctx, QStringLiteral("today"), today))
        return cli::usage(synopsis);
    // The monthly period: the budget month given, else the calendar month of today.
    DateBounds month = CalendarMonthBounds(today);
    const QString monthText = ctx.option(QStringLiteral("month"));
    if (!monthText.isNull()) {
        const QDate first = QDate::fromString(monthText + QStringLiteral("-01"), Qt::ISODate);
        if (!first.isValid())
            return cli::usage(synopsis);
        month = CalendarMonthBounds(first);
    }
    if (!ctx.args.isEmpty())
        return cli::usage(synopsis);
    if (!openDatabase(ctx))
        return cli::Failure;
    QString error;
    const QList<RestrictionRow> rows = profileRows(&error);
    if (!error.isEmpty())
        return cli::fail(QStringLiteral("Problem kwerendy"),
                         QStringLiteral("Odczytanie kartoteki ograniczeń jest niemożliwe. (") + error + u')');
    for (const RestrictionRow &row : rows) {
        RestrictionEvaluation e;
        const QString item = RestrictionListItem(row, month, RestrictItemForm::Kasomir, today, &e);
        cli::emitRecord(ctx, recordOf(row, item, e));
    }
    return cli::Ok;
}

int restrictionAdd(cli::Context &ctx)
{
    const QString synopsis = QStringLiteral(
        "restriction add --name N --account A|--category C --period day|week|month --kind more|less --limit V");
    const QString name = ctx.option(QStringLiteral("name"));
    const QString account = ctx.option(QStringLiteral("account"));
    const QString category = ctx.option(QStringLiteral("category"));
    const QString period = ctx.option(QStringLiteral("period"));
    const QString kind = ctx.option(QStringLiteral("kind"));
    const QString limit = ctx.option(QStringLiteral("limit"));
    if (!ctx.args.isEmpty() || name.isNull() || account.isNull() == category.isNull() || period.isNull()
        || kind.isNull() || limit.isNull())
        return cli::usage(synopsis);
    const QHash<QString, QString> periods = {{QStringLiteral("day"), QStringLiteral("dziennie")},
                                             {QStringLiteral("week"), QStringLiteral("tygodniowo")},
                                             {QStringLiteral("month"), QStringLiteral("miesięcznie")}};
    const QHash<QString, QString> kinds = {{QStringLiteral("more"), QStringLiteral("większa")},
                                           {QStringLiteral("less"), QStringLiteral("mniejsza")}};
    if (!periods.contains(period.toLower()) || !kinds.contains(kind.toLower()))
        return cli::usage(synopsis);
    if (!openDatabase(ctx))
        return cli::Failure;

    const QString type = account.isNull() ? QString::fromLatin1(kRestrictCategory) : QString::fromLatin1(kRestrictAccount);
    const QStringList names = account.isNull() ? RestrictionCategoryNames() : RestrictionAccountNames();
    RestrictionDialogFields fields{account.isNull() ? category : account, kinds.value(kind.toLower()), limit,
                                   periods.value(period.toLower()), name};
    RestrictionRow row;
    // The dialog's checks; their message is on stderr.
    if (!ConfirmRestrictionDialog(type, fields, names, &row))
        return cli::Failure;
    row.ID = InsertRestriction(row);
    if (row.ID < 0)
        return cli::Failure;
    const std::optional<RestrictionRow> stored = ReadRestriction(row.ID);
    if (!stored)
        return cli::fail(QStringLiteral("Problem kwerendy"), QStringLiteral("Wystąpił problem wykonywania kwerendy"));
    RestrictionEvaluation e;
    const QString item = RestrictionListItem(*stored, CalendarMonthBounds(QDate::currentDate()),
                                             RestrictItemForm::Kasomir, QDate::currentDate(), &e);
    cli::emitRecord(ctx, recordOf(*stored, item, e));
    return cli::Ok;
}

int restrictionDelete(cli::Context &ctx)
{
    const QString synopsis = QStringLiteral("restriction delete NAME | restriction delete --id ID");
    const QString idText = ctx.option(QStringLiteral("id"));
    if ((idText.isNull() && ctx.args.size() != 1) || (!idText.isNull() && !ctx.args.isEmpty()))
        return cli::usage(synopsis);
    bool idOk = true;
    const int wanted = idText.isNull() ? -1 : idText.toInt(&idOk);
    if (!idOk)
        return cli::usage(synopsis);
    if (!openDatabase(ctx))
        return cli::Failure;
    QString error;
    const QList<RestrictionRow> rows = profileRows(&error);
    if (!error.isEmpty())
        return cli::fail(QStringLiteral("Problem kwerendy"), error);
    QList<int> matches;
    for (const RestrictionRow &row : rows)
        if ((wanted > 0 && row.ID == wanted) || (wanted < 0 && row.RNM == ctx.arg(0)))
            matches << row.ID;
    if (matches.isEmpty())
        return cli::fail(QStringLiteral("Nieprawidłowy limit"), QStringLiteral("Nie znaleziono ograniczenia ")
                                                                    + (wanted > 0 ? idText : ctx.arg(0)));
    if (matches.size() > 1)
        return cli::fail(QStringLiteral("Nieprawidłowy limit"),
                         QStringLiteral("Ograniczeń o tej nazwie jest %1; wskaż jedno przez --id.").arg(matches.size()));
    if (!DeleteRestrictionRow(matches.first(), &error))
        return cli::fail(QStringLiteral("Wystąpił problem dostępu do bazy danych"),
                         QStringLiteral("Usunięcie ograniczenia jest niemożliwe. (") + error + u')');
    cli::emitRecord(ctx, {{QStringLiteral("deleted"), matches.first()}});
    return cli::Ok;
}

KASOMIR_CLI_COMMAND({QStringLiteral("restriction list"),
                     QStringLiteral("restriction list [--json] [--today YYYY-MM-DD] [--month YYYY-MM]"),
                     QStringLiteral("ograniczenia profilu z bieżącą wartością, limitem i marginesem"), restrictionList});
KASOMIR_CLI_COMMAND({QStringLiteral("restriction add"),
                     QStringLiteral("restriction add --name N --account A|--category C --period day|week|month "
                                    "--kind more|less --limit V"),
                     QStringLiteral("nowe ograniczenie konta lub kategorii"), restrictionAdd});
KASOMIR_CLI_COMMAND({QStringLiteral("restriction delete"), QStringLiteral("restriction delete NAME | --id ID"),
                     QStringLiteral("usuwa ograniczenie o tym komunikacie"), restrictionDelete});

} // namespace
