#include "statistic_routines.h"

#include "common/currency_routines.h"
#include "common/date_routines.h"
#include "common/string_routines.h"
#include "core/documents/category_routines.h"
#include "datastore/sql_dialect.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <functional>

namespace Statistics
{

namespace
{

const QString kQueryTitle = QStringLiteral("Problem kwerendy");
const QString kRefreshText =
    QStringLiteral("Wystąpił problem wykonywania kwerendy. Odczytanie danych statystyki "
                   "jest niemożliwe. Upewnij się że baza danych nie została zablokowana.");

// One statement with its bound values; false leaves the engine's text and the statement.
struct Statement {
    QString sql;
    QVariantList values;
};

bool runStatement(const QSqlDatabase &db, const Statement &st, QSqlQuery &q, QString &details)
{
    q = QSqlQuery(db);
    q.setForwardOnly(true);
    if (!q.prepare(st.sql)) {
        details = q.lastError().text();
        return false;
    }
    for (const QVariant &v : st.values)
        q.addBindValue(v);
    if (!q.exec()) {
        details = q.lastError().text();
        return false;
    }
    return true;
}

bool failed(StatisticResult &result, const Statement &st, const QString &details)
{
    result.ok = false;
    result.title = kQueryTitle;
    result.message = kRefreshText;
    result.details = details;
    result.statement = st.sql;
    return false;
}

QString monthLabel(int year, int month)
{
    return QStringLiteral("%1-%2").arg(year).arg(month);
}

// "YYYY-MM" of a stored day → the month bucket's label.
QString monthLabelOfKey(const QString &key)
{
    bool okYear = false;
    bool okMonth = false;
    const int year = key.left(4).toInt(&okYear);
    const int month = key.mid(5, 2).toInt(&okMonth);
    return okYear && okMonth ? monthLabel(year, month) : QString();
}

// The first bucket whose label equals the text without regard to letter case.
int findBucket(const QList<TCategoryData> &buckets, const QHash<QString, int> &index, const QString &label)
{
    Q_UNUSED(buckets);
    return index.value(label.toCaseFolded(), -1);
}

QHash<QString, int> bucketIndex(const QList<TCategoryData> &buckets)
{
    QHash<QString, int> index;
    for (int i = 0; i < buckets.size(); ++i) {
        const QString key = buckets[i].label.toCaseFolded();
        if (!index.contains(key))
            index.insert(key, i);
    }
    return index;
}

// The date condition of the month-by-dimension windows.
void addPeriod(Statement &st, const StatisticRequest &request)
{
    if (request.period == StatisticPeriod::All)
        return;
    st.sql += QStringLiteral("(Documents.DDT >= ?) AND (Documents.DDT <= ?) AND ");
    st.values << DateToSQL(request.first) << DateToSQL(request.last);
}

QString signCondition(const StatisticRequest &request)
{
    return request.sign == StatisticSign::Incomes ? QStringLiteral("(Documents.DVL > 0)")
                                                  : QStringLiteral("(Documents.DVL < 0)");
}

// Buckets: one per row of the dimension statement, labelled by `label`.
bool loadBuckets(const QSqlDatabase &db, const Statement &st, StatisticResult &result,
                 const std::function<QString(const QString &)> &label)
{
    QSqlQuery q;
    QString details;
    if (!runStatement(db, st, q, details))
        return failed(result, st, details);
    while (q.next())
        result.buckets.append({label(q.value(0).toString()), Money()});
    return true;
}

bool loadMonthBuckets(const QSqlDatabase &db, const QString &profile, StatisticResult &result)
{
    const Statement st{QStringLiteral("SELECT IDT FROM Intervals WHERE (IWN=?) ORDER BY IDT ASC"), {profile}};
    return loadBuckets(db, st, result, [](const QString &day) {
        const QDate d = SQLToDate(day.left(10));
        return d.isValid() ? monthLabel(d.year(), d.month()) : QString();
    });
}

// Totals per dimension key (column 0: the key's text, column 1: the sum of ten-thousandths),
// added to the bucket of label(key).
bool addTotals(const QSqlDatabase &db, const Statement &st, StatisticResult &result,
               const std::function<QString(const QString &)> &label)
{
    QSqlQuery q;
    QString details;
    if (!runStatement(db, st, q, details))
        return failed(result, st, details);
    const QHash<QString, int> index = bucketIndex(result.buckets);
    while (q.next()) {
        const int b = findBucket(result.buckets, index, label(q.value(0).toString()));
        if (b >= 0)
            result.buckets[b].total += Money::fromRaw(q.value(1).toLongLong());
    }
    return true;
}

QString identity(const QString &text)
{
    return text;
}

QStringList categorySubtree(const QSqlDatabase &db, const QString &profile, const QString &name,
                            StatisticResult &result, bool &ok)
{
    const Statement st{
        QStringLiteral("SELECT CWN,CCN,CNM,CLV FROM Categories WHERE (CWN=?) ORDER BY CLV,CNM ASC"),
        {profile}};
    QSqlQuery q;
    QString details;
    ok = runStatement(db, st, q, details);
    if (!ok) {
        failed(result, st, details);
        return {};
    }
    CategoryRoutines::CategoryTree tree;
    while (q.next())
        tree.add(q.value(2).toString(), q.value(1).toString(), q.value(3).toInt());
    QStringList names{name};
    const int node = tree.find(name);
    if (node >= 0)
        names += tree.descendantNames(node);
    return names;
}

void plot(StatisticResult &result, StatisticKind kind, bool skipZero)
{
    result.hasPie = StatisticHasPie(kind);
    const bool thousands = StatisticTowersInThousands(kind);
    for (const TCategoryData &b : result.buckets) {
        if (skipZero && b.total.isZero())
            continue;
        StatisticPoint p;
        p.label = b.label;
        p.total = b.total;
        p.towerLabel = b.label + QStringLiteral(" (") + CurrencyToText(b.total) + QStringLiteral(")");
        p.towerInThousands = thousands;
        p.pieValue = b.total;
        p.pieLegend = PieLegendText(b.total);
        result.points.append(p);
    }
}

const QString kAbsAmount = QStringLiteral("SUM(ABS(amount_pln(Documents.DVL, Documents.DCF)))");
const QString kSignedAmount = QStringLiteral("SUM(amount_pln(Documents.DVL, Documents.DCF))");

} // namespace

QString StatisticCaption(StatisticKind kind)
{
    switch (kind) {
    case StatisticKind::Category:
        return QStringLiteral("Miesiąc w kategoriach");
    case StatisticKind::Company:
        return QStringLiteral("Miesiąc w podmiotach");
    case StatisticKind::Location:
        return QStringLiteral("Miesiąc w lokalizacjach");
    case StatisticKind::Month:
        return QStringLiteral("Kategorie w miesiącach");
    case StatisticKind::Contact:
        return QStringLiteral("Podmiot w miesiącach");
    case StatisticKind::Event:
        return QStringLiteral("Płatność w miesiącach");
    case StatisticKind::Summary:
        return QStringLiteral("Ile mam pieniędzy");
    }
    return QString();
}

QString StatisticAssistantText(StatisticKind kind)
{
    switch (kind) {
    case StatisticKind::Category:
        return QStringLiteral(
            "Tutaj możesz analizować które kategorie dostarczają najwięcej dochodów, a które "
            "powodują największe wydatki. Możesz również zobaczyć statystykę w ujęciu wszystkich "
            "utworzonych miesięcy.");
    case StatisticKind::Company:
        return QStringLiteral(
            "Tutaj możesz analizować od kogo pobierasz, a komu wydajesz pieniądze oraz w jaki "
            "sposób wydatki i dochody zmieniają sie w miesiącach. Możesz również zobaczyć "
            "statystykę w ujęciu wszystkich podmiotów.");
    case StatisticKind::Location:
        return QStringLiteral(
            "Tutaj możesz analizować z jakich miejscowości pobierasz, a w jakich miejscowościach "
            "wydajesz pieniądze. Możesz również zobaczyć statystykę w ujęciu wszystkich "
            "utworzonych miesięcy.");
    case StatisticKind::Month:
        return QStringLiteral(
            "Tutaj możesz analizować na czym zarabiasz, a na co wydajesz pieniądze oraz w jaki "
            "sposób wydatki i dochody zmieniają sie w miesiącach. Możesz również zobaczyć "
            "statystykę w ujęciu wszystkich kategorii.");
    case StatisticKind::Contact:
        return QStringLiteral(
            "Tutaj możesz analizować jak dużo wydajesz i jak dużo pobierasz od konkretnych "
            "podmiotów. Możesz również zobaczyć statystykę dla wszystkich podmiotów znajdujących "
            "się w kartotece.");
    case StatisticKind::Event:
        return QStringLiteral(
            "Tutaj możesz analizować przebieg wartości związanych z konkretnymi płatnościami. "
            "Możesz również zobaczyć statystykę dla wszystkich płatności znajdujących się w "
            "kartotece.");
    case StatisticKind::Summary:
        return QStringLiteral(
            "Tutaj możesz analizować gdzie aktualnie znajdują się pieniądze. Możesz również "
            "zobaczyć podsumowanie ile aktualnie posiadasz pieniędzy na wszystkich kont.");
    }
    return QString();
}

bool StatisticHasPie(StatisticKind kind)
{
    return kind != StatisticKind::Month && kind != StatisticKind::Event;
}

bool StatisticHasPeriod(StatisticKind kind)
{
    return kind == StatisticKind::Category || kind == StatisticKind::Company ||
           kind == StatisticKind::Location;
}

bool StatisticTowersInThousands(StatisticKind kind)
{
    return kind == StatisticKind::Location || kind == StatisticKind::Month;
}

QString ShortCategoryName(const QString &name)
{
    const int blank = name.indexOf(u' ');
    if (blank < 0)
        return name;
    return name.left(blank + 1) + name.mid(blank + 1, 2) + QStringLiteral(".");
}

QString TownLabel(const QString &town)
{
    const QString t = town.trimmed();
    return t.isEmpty() ? QStringLiteral("Nieznana") : t;
}

QString ThousandsText(const Money &total)
{
    // ten-thousandths / 1000 = units with seven decimals, exactly.
    const qint64 raw = total.raw();
    const qint64 absRaw = raw < 0 ? -raw : raw;
    return (raw < 0 ? QStringLiteral("-") : QString()) + QString::number(absRaw / 10000000) +
           QStringLiteral(".") + QStringLiteral("%1").arg(absRaw % 10000000, 7, 10, QChar(u'0'));
}

QString PieLegendText(const Money &total)
{
    // Thousands with three decimals: the raw value in units of 1/10^7, rounded to 1/10^3 (halves
    // away from zero, as the number format rounds).
    const qint64 raw = total.raw();
    const bool negative = raw < 0;
    qint64 value = negative ? -raw : raw;
    value = (value + 5000) / 10000;
    const qint64 whole = value / 1000;
    int decimals = int(value % 1000);
    QString digits = QString::number(whole);
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QChar(0x00A0));
    QString fraction;
    if (decimals != 0) {
        fraction = QStringLiteral("%1").arg(decimals, 3, 10, QChar(u'0'));
        while (fraction.endsWith(u'0'))
            fraction.chop(1);
    }
    QString text = (negative && value != 0 ? QStringLiteral("-") : QString()) + digits;
    if (!fraction.isEmpty())
        text += DecimalSeparator() + fraction;
    return text + QStringLiteral(" tys PLN");
}

QString MonthEntryText(const QDate &month)
{
    return QStringLiteral("%1 %2").arg(month.year()).arg(MonthName(month.month()));
}

QDate MonthOfEntry(const QString &entry)
{
    bool ok = false;
    const int year = entry.left(4).toInt(&ok);
    const int month = MonthFromName(entry.mid(5));
    if (!ok || month == 0 || entry.size() < 6 || entry.at(4) != u' ')
        return QDate();
    return QDate(year, month, 1);
}

namespace
{

StatisticList loadList(const QSqlDatabase &db, const QString &sql, const QString &profile,
                       const QString &message)
{
    StatisticList list;
    QSqlQuery q;
    QString details;
    const Statement st{sql, {profile}};
    if (!runStatement(db, st, q, details)) {
        list.message = message;
        list.details = details;
        list.statement = sql;
        return list;
    }
    while (q.next())
        list.entries << q.value(0).toString();
    list.ok = true;
    return list;
}

} // namespace

StatisticList LoadStatisticMonths(const QSqlDatabase &db, const QString &profile)
{
    StatisticList list =
        loadList(db, QStringLiteral("SELECT IDT FROM Intervals WHERE (IWN = ?) ORDER BY IDT ASC"), profile,
                 QStringLiteral("Odczytanie kartoteki miesięcy jest niemożliwe. Upewnij się że baza "
                                "danych nie została zablokowana."));
    const QStringList days = list.entries;
    list.entries.clear();
    for (const QString &day : days) {
        const QDate d = SQLToDate(day.left(10));
        if (!d.isValid())
            continue;
        list.months << QDate(d.year(), d.month(), 1);
        list.entries << MonthEntryText(d);
    }
    return list;
}

StatisticList LoadStatisticSelection(const QSqlDatabase &db, const QString &profile, StatisticKind kind)
{
    switch (kind) {
    case StatisticKind::Month:
        return loadList(
            db, QStringLiteral("SELECT CNM FROM Categories WHERE (CWN = ?) ORDER BY CNM ASC"), profile,
            QStringLiteral("Odczytanie kartoteki kategorii jest niemożliwe. Upewnij się że baza danych "
                           "nie została zablokowana."));
    case StatisticKind::Contact:
        return loadList(
            db, QStringLiteral("SELECT CSN FROM Contacts WHERE (CWN = ?) ORDER BY CSN ASC"), profile,
            QStringLiteral("Odczytanie kartoteki podmiotów jest niemożliwe. Upewnij się że baza danych "
                           "nie została zablokowana."));
    case StatisticKind::Event:
        return loadList(
            db, QStringLiteral("SELECT ENM FROM Elements WHERE (EWN = ?) ORDER BY ENM ASC"), profile,
            QStringLiteral("Otwarcie kartoteki szablonów jest niemożliwe. Upewnij się że baza danych nie "
                           "została zablokowana."));
    default: {
        StatisticList none;
        none.ok = true;
        return none;
    }
    }
}

namespace
{

using Label = std::function<QString(const QString &)>;

// A month-by-dimension window: buckets from `buckets`, absolute amounts of the period and sign
// summed per `key` of the documents joined to `table`, labelled by `label` of `column`.
struct DimensionWindow {
    Statement buckets;
    QString column;
    QString table;
    QString join;
    QString key;
    Label label;
};

// Over all months nearly every document of the profile takes part: one plain scan summed per key
// here is several times faster than SQLite's grouping, which sorts every row (and calls the
// amount function for each). Each document's amount is rounded as amount_pln rounds it.
bool allMonthsTotals(const QSqlDatabase &db, const QString &profile, const StatisticRequest &request,
                     StatisticResult &result, const DimensionWindow &w)
{
    const Statement scan{QStringLiteral("SELECT ") + w.key +
                             QStringLiteral(", Documents.DVL, Documents.DCF FROM Documents WHERE (") +
                             SqlDialect::scannedColumn(db, QStringLiteral("Documents.DWN")) +
                             QStringLiteral(" = ?) AND ") + signCondition(request),
                         {profile}};
    QSqlQuery q;
    QString details;
    if (!runStatement(db, scan, q, details))
        return failed(result, scan, details);
    QHash<qint64, Money> totals;
    while (q.next()) {
        if (q.value(0).isNull())
            continue;
        const Money value = Money::fromRaw(q.value(1).toLongLong());
        const double factor = q.value(2).toDouble();
        const Money amount = factor == 0.0 ? value : value * factor;
        totals[q.value(0).toLongLong()] += amount.abs();
    }
    const QString keyTable = w.join.section(u'=', 1).trimmed();
    const Statement names{QStringLiteral("SELECT ") + keyTable + QStringLiteral(", ") + w.column +
                              QStringLiteral(" FROM ") + w.table,
                          {}};
    if (!runStatement(db, names, q, details))
        return failed(result, names, details);
    const QHash<QString, int> index = bucketIndex(result.buckets);
    while (q.next()) {
        const auto total = totals.constFind(q.value(0).toLongLong());
        if (total == totals.cend())
            continue;
        const int b = findBucket(result.buckets, index, w.label(q.value(1).toString()));
        if (b >= 0)
            result.buckets[b].total += total.value();
    }
    return true;
}

bool monthByDimension(const QSqlDatabase &db, const QString &profile, const StatisticRequest &request,
                      StatisticResult &result, const DimensionWindow &w)
{
    if (!loadBuckets(db, w.buckets, result, w.label))
        return false;
    if (request.period == StatisticPeriod::All) {
        if (!allMonthsTotals(db, profile, request, result, w))
            return false;
        plot(result, request.kind, true);
        return true;
    }
    // Summed per key first and joined to the few dimension rows after; over all months one scan.
    const QString owner = request.period == StatisticPeriod::All
                              ? SqlDialect::scannedColumn(db, QStringLiteral("Documents.DWN"))
                              : QStringLiteral("Documents.DWN");
    Statement st{QStringLiteral("SELECT ") + w.column + QStringLiteral(", Totals.Amount FROM (SELECT ") +
                     w.key + QStringLiteral(" AS DocumentKey, ") + kAbsAmount +
                     QStringLiteral(" AS Amount FROM Documents WHERE (") + owner +
                     QStringLiteral(" = ?) AND "),
                 {profile}};
    addPeriod(st, request);
    st.sql += signCondition(request) + QStringLiteral(" GROUP BY ") + w.key + QStringLiteral(") Totals, ") +
              w.table + QStringLiteral(" WHERE (") + w.join + QStringLiteral(")");
    if (!addTotals(db, st, result, w.label))
        return false;
    plot(result, request.kind, true);
    return true;
}

// A dimension-by-month window: every month of the profile, `amount` summed per month of the
// documents `from` the tables (joined by `join`, may be empty), restricted by `condition` (bound
// `values`) when it is given.
bool dimensionByMonth(const QSqlDatabase &db, const QString &profile, const StatisticRequest &request,
                      StatisticResult &result, const QString &amount, const QString &from,
                      const QString &join, const QString &condition = QString(),
                      const QVariantList &values = {})
{
    if (!loadMonthBuckets(db, profile, result))
        return false;
    Statement st{QStringLiteral("SELECT substr(Documents.DDT, 1, 7), ") + amount + QStringLiteral(" FROM ") +
                     from + QStringLiteral(" WHERE ") + join + QStringLiteral("(") +
                     SqlDialect::scannedColumn(db, QStringLiteral("Documents.DWN")) +
                     QStringLiteral(" = ?) "),
                 {profile}};
    if (!condition.isEmpty()) {
        st.sql += QStringLiteral("AND ") + condition + QStringLiteral(" ");
        st.values += values;
    }
    st.sql += QStringLiteral("GROUP BY substr(Documents.DDT, 1, 7)");
    if (!addTotals(db, st, result, monthLabelOfKey))
        return false;
    plot(result, request.kind, false);
    return true;
}

} // namespace

StatisticResult RecalculateStatistic(const QSqlDatabase &db, const QString &profile,
                                     const StatisticRequest &request)
{
    StatisticResult result;
    const bool all = request.selection.isEmpty();
    bool ok = false;
    switch (request.kind) {
    case StatisticKind::Category:
        ok = monthByDimension(
            db, profile, request, result,
            {{QStringLiteral("SELECT CNM FROM Categories WHERE (CWN=?) ORDER BY ID"), {profile}},
             QStringLiteral("Categories.CNM"),
             QStringLiteral("Categories"),
             QStringLiteral("Totals.DocumentKey = Categories.ID"),
             QStringLiteral("Documents.DCT"),
             ShortCategoryName});
        break;
    case StatisticKind::Company:
        ok = monthByDimension(
            db, profile, request, result,
            {{QStringLiteral("SELECT CSN FROM Contacts WHERE (CWN=?) ORDER BY ID"), {profile}},
             QStringLiteral("Contacts.CSN"),
             QStringLiteral("Contacts"),
             QStringLiteral("Totals.DocumentKey = Contacts.ID"),
             QStringLiteral("Documents.DCN"),
             identity});
        break;
    case StatisticKind::Location:
        // Towns of all profiles, each at its first contact.
        ok = monthByDimension(db, profile, request, result,
                              {{QStringLiteral("SELECT CCN FROM Contacts GROUP BY CCN ORDER BY MIN(ID)"), {}},
                               QStringLiteral("Contacts.CCN"),
                               QStringLiteral("Contacts"),
                               QStringLiteral("Totals.DocumentKey = Contacts.ID"),
                               QStringLiteral("Documents.DCN"),
                               TownLabel});
        break;
    case StatisticKind::Month: {
        QStringList conditions;
        QVariantList names;
        if (!all) {
            bool read = true;
            for (const QString &name : categorySubtree(db, profile, request.selection, result, read)) {
                conditions << QStringLiteral("(Categories.CNM = ?)");
                names << name;
            }
            if (!read)
                return result;
        }
        ok = dimensionByMonth(
            db, profile, request, result, kAbsAmount, QStringLiteral("Categories, Documents"),
            QStringLiteral("(Documents.DCT = Categories.ID) AND "),
            all ? QString() : QStringLiteral("(") + conditions.join(QStringLiteral(" OR ")) + ")", names);
        break;
    }
    case StatisticKind::Contact:
        ok = dimensionByMonth(db, profile, request, result, kSignedAmount,
                              QStringLiteral("Contacts, Documents"),
                              QStringLiteral("(Documents.DCN = Contacts.ID) AND "),
                              all ? QString() : QStringLiteral("(Contacts.CSN = ?)"), {request.selection});
        break;
    case StatisticKind::Event:
        ok =
            dimensionByMonth(db, profile, request, result, kAbsAmount, QStringLiteral("Documents"), QString(),
                             all ? QString() : QStringLiteral("(Documents.DNM = ?)"), {request.selection});
        break;
    case StatisticKind::Summary: {
        result.buckets = {{QStringLiteral("Budżety domowe"), Money()},
                          {QStringLiteral("Rachunki bankowe"), Money()}};
        const Statement st{
            QStringLiteral("SELECT Accounts.ATI, SUM(amount_pln(Documents.DPD, Documents.DCF)) FROM "
                           "Accounts, Documents WHERE (Accounts.ID = Documents.DAI) AND "
                           "(") +
                SqlDialect::scannedColumn(db, QStringLiteral("Documents.DWN")) +
                QStringLiteral(" = ?) AND (Documents.DDT <= ?) GROUP BY Accounts.ATI"),
            {profile, DateToSQL(request.today.isValid() ? request.today : QDate::currentDate())}};
        QSqlQuery q;
        QString details;
        if (!runStatement(db, st, q, details)) {
            failed(result, st, details);
            return result;
        }
        while (q.next()) {
            const Money total = Money::fromRaw(q.value(1).toLongLong());
            result.summaryTotal += total;
            const int kind = q.value(0).toInt();
            if (kind == 6)
                result.buckets[0].total += total;
            else if (kind == 1)
                result.buckets[1].total += total;
        }
        result.summaryText =
            QStringLiteral("Aktualne saldo na wszystkich kontach: ") + CurrencyToText(result.summaryTotal);
        plot(result, request.kind, true);
        ok = true;
        break;
    }
    }
    result.ok = ok;
    return result;
}

QString StatisticXml(const QString &title, const QList<StatisticPoint> &points)
{
    const auto escape = [](const QString &text) { return text.toHtmlEscaped(); };
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<chart title=\"") +
                  escape(title) + QStringLiteral("\">\n");
    for (const StatisticPoint &p : points) {
        const QString value = p.towerInThousands ? ThousandsText(p.total) : p.total.toDecimalText(4);
        xml += QStringLiteral("  <point label=\"") + escape(p.towerLabel) + QStringLiteral("\" value=\"") +
               value + QStringLiteral("\"/>\n");
    }
    return xml + QStringLiteral("</chart>\n");
}

} // namespace Statistics
