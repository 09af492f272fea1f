#include "restriction_dialog.h"

#include "common/currency_routines.h"
#include "common/message_routines.h"
#include "common/string_routines.h"
#include "datastore/app_context.h"
#include "datastore/sql_dialect.h"

#include <QSqlError>
#include <QSqlQuery>
#include <stdexcept>

namespace {

bool isCategory(const QString &kind)
{
    return kind == QLatin1String(kRestrictCategory);
}

QString profileOr(const QString &profile)
{
    return profile.isEmpty() ? App().profile : profile;
}

// The item of the list that equals text without regard to case; empty when none.
QString matchingItem(const QStringList &items, const QString &text)
{
    for (const QString &item : items)
        if (item.compare(text, Qt::CaseInsensitive) == 0)
            return item;
    return QString();
}

bool hasItem(const QStringList &items, const QString &text)
{
    for (const QString &item : items)
        if (item.compare(text, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void refuse()
{
    ShowInfoDialog(QStringLiteral("Nieprawidłowe informacje"),
                   QStringLiteral("Niektóre pola nie zostały poprawnie wypełnione."));
}

QStringList namesOf(const QString &sql, const QString &profile)
{
    QStringList names;
    QSqlQuery q(App().db());
    q.setForwardOnly(true);
    bool done = q.prepare(sql);
    if (done) {
        q.addBindValue(profileOr(profile));
        done = q.exec();
    }
    if (!done) {
        ShowInfoDialog(QStringLiteral("Problem kwerendy"), QStringLiteral("Wystąpił problem wykonywania kwerendy"),
                       q.lastError().text(), sql);
        return names;
    }
    while (q.next())
        names << q.value(0).toString();
    return names;
}

QString orderedBy(const QString &column)
{
    return QStringLiteral(" ORDER BY ") + SqlDialect::textOrder(App().db(), column) + QStringLiteral(" ASC");
}

} // namespace

RestrictionDialogTexts RestrictionDialogTextsFor(const QString &kind)
{
    if (isCategory(kind))
        return {QStringLiteral("Ograniczenie dla kategorii"), QStringLiteral("Wprowadź regułę ograniczenia kategorii"),
                QStringLiteral("Kiedy wartość kategorii")};
    return {QStringLiteral("Ograniczenie dla konta"), QStringLiteral("Wprowadź regułę ograniczenia konta"),
            QStringLiteral("Kiedy wartość konta")};
}

QStringList RestrictionComparisonItems()
{
    return {QStringLiteral("mniejsza"), QStringLiteral("większa")};
}

QStringList RestrictionPeriodItems()
{
    return {QStringLiteral("dziennie"), QStringLiteral("tygodniowo"), QStringLiteral("miesięcznie")};
}

QString RestrictionComparisonText(int rfc)
{
    if (rfc > 0)
        return QStringLiteral("większa");
    if (rfc < 0)
        return QStringLiteral("mniejsza");
    return QString();
}

QString RestrictionPeriodText(int rit)
{
    switch (rit) {
    case rpDaily:
        return QStringLiteral("dziennie");
    case rpWeekly:
        return QStringLiteral("tygodniowo");
    case rpMonthly:
        return QStringLiteral("miesięcznie");
    default:
        return QString();
    }
}

int RestrictionComparisonValue(const QString &text)
{
    if (text.compare(QStringLiteral("większa"), Qt::CaseInsensitive) == 0)
        return rcGreater;
    if (text.compare(QStringLiteral("mniejsza"), Qt::CaseInsensitive) == 0)
        return rcSmaller;
    return 0;
}

int RestrictionPeriodValue(const QString &text)
{
    if (text.compare(QStringLiteral("dziennie"), Qt::CaseInsensitive) == 0)
        return rpDaily;
    if (text.compare(QStringLiteral("tygodniowo"), Qt::CaseInsensitive) == 0)
        return rpWeekly;
    if (text.compare(QStringLiteral("miesięcznie"), Qt::CaseInsensitive) == 0)
        return rpMonthly;
    return 0;
}

QStringList RestrictionAccountNames(const QString &profile)
{
    return namesOf(QStringLiteral("SELECT ANS FROM Accounts WHERE (AWN = ?)") + orderedBy(QStringLiteral("ANS")), profile);
}

QStringList RestrictionCategoryNames(const QString &profile)
{
    return namesOf(QStringLiteral("SELECT CNM FROM Categories WHERE (CWN = ?)") + orderedBy(QStringLiteral("CNM")), profile);
}

QString RestrictionTargetName(const QString &kind, int id)
{
    QSqlQuery q(App().db());
    q.setForwardOnly(true);
    q.prepare(isCategory(kind) ? QStringLiteral("SELECT CNM FROM Categories WHERE (ID = ?)")
                               : QStringLiteral("SELECT ANS FROM Accounts WHERE (ID = ?)"));
    q.addBindValue(id);
    if (q.exec() && q.next())
        return q.value(0).toString();
    return QString();
}

int RestrictionTargetID(const QString &kind, const QString &name, const QString &profile)
{
    QSqlQuery q(App().db());
    q.setForwardOnly(true);
    q.prepare(isCategory(kind) ? QStringLiteral("SELECT ID, CWN, CNM FROM Categories WHERE (CWN = ?) AND (CNM = ?)")
                               : QStringLiteral("SELECT ID, AWN, ANS FROM Accounts WHERE (AWN = ?) AND (ANS = ?)"));
    q.addBindValue(profileOr(profile));
    q.addBindValue(isCategory(kind) ? name : HolderName(name));
    if (q.exec() && q.next())
        return q.value(0).toInt();
    return -1;
}

std::optional<Money> ParseRestrictionLimit(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    try {
        return TextToCurrency(t);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

bool ConfirmRestrictionDialog(const QString &kind, const RestrictionDialogFields &fields, const QStringList &names,
                              RestrictionRow *row, const QString &profile)
{
    const QString message = fields.message.trimmed();
    const QString name = matchingItem(names, fields.name);
    if (name.isEmpty() && !hasItem(names, fields.name)) {
        refuse();
        return false;
    }
    const std::optional<Money> limit = ParseRestrictionLimit(fields.limit);
    if (!hasItem(RestrictionComparisonItems(), fields.comparison) || !limit || limit->isZero()) {
        refuse();
        return false;
    }
    if (!hasItem(RestrictionPeriodItems(), fields.period)) {
        refuse();
        return false;
    }
    if (message.isEmpty()) {
        refuse();
        return false;
    }
    // The list's own spelling of the name, so a name typed in another letter case still resolves.
    const int id = RestrictionTargetID(kind, name, profile);
    if (id < 0) {
        refuse();
        return false;
    }
    if (row) {
        row->RTP = kind;
        row->RID = id;
        row->RFC = RestrictionComparisonValue(fields.comparison);
        row->RVL = *limit;
        row->RIT = RestrictionPeriodValue(fields.period);
        row->RNM = message;
    }
    return true;
}
