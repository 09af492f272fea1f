#include "estimate_routines.h"

#include "common/csv_text.h"
#include "common/currency_routines.h"
#include "common/date_routines.h"
#include "common/folder_routines.h"
#include "common/log_routines.h"
#include "common/string_routines.h"
#include "core/investments/exchange_routines.h"
#include "core/shell/start_page_routines.h"
#include "datastore/app_context.h"
#include "datastore/sql_dialect.h"
#include "datastore/transaction_guard.h"

#include <QHash>
#include <QMultiHash>
#include <QPair>
#include <QSaveFile>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>
#include <algorithm>
#include <cmath>

namespace EstimateRoutines
{

namespace
{

const QString kIncomes = QStringLiteral("Dochody");
const QString kExpenses = QStringLiteral("Wydatki");
// A tree whose same-name branches repeat each other cannot grow past this many rows.
constexpr int kMaxSummaryRows = 100000;

// The cache's key of a name: Polish marks removed, letter case ignored.
QString cacheKey(const QString &name)
{
    return RemovePolishMarks(name).toUpper();
}

// The key of a category name in the comparison: letter case ignored (Polish letters too).
QString nameKey(const QString &name)
{
    return name.toUpper();
}

struct EstimateCache {
    bool loaded = false;
    QString profile;
    QList<TCategoryEstimate> entries;
    QHash<QString, int> index; // cacheKey -> entry
};

EstimateCache &cache()
{
    static EstimateCache instance;
    return instance;
}

const QString kColumns =
    QStringLiteral("ECN, EVL, E01, E02, E03, E04, E05, E06, E07, E08, E09, E10, E11, E12");

// A numeric column as money, halves to even at four decimals; false when it holds no number.
bool readNumber(const QVariant &value, Money *money)
{
    if (value.isNull()) {
        *money = Money();
        return true;
    }
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok || !std::isfinite(d) || std::fabs(d) > 9.0e14)
        return false;
    *money = Money::fromDouble(d);
    return true;
}

SupportNotice queryNotice(const QString &text, const QString &statement, const QSqlQuery &q)
{
    return {QStringLiteral("Problem kwerendy"), text, statement, q.lastError().text()};
}

void logStep(const QString &text)
{
    WriteLog(QStringLiteral("ShowTodayEstimates: ") + text);
}

int monthColumn(const QDate &periodFirst, int months, int year, int month)
{
    if (months == 1)
        return periodFirst.month();
    return 1 + std::abs((year * 12 + month) - (periodFirst.year() * 12 + periodFirst.month()));
}

} // namespace

// ---- The cache --------------------------------------------------------------------------------------

bool LoadEstimates(const QSqlDatabase &db, const QString &profile, QList<SupportNotice> *notices)
{
    EstimateCache &c = cache();
    c.entries.clear();
    c.index.clear();
    c.loaded = true;
    c.profile = profile;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const QString sql =
        QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM Estimates WHERE (EWN=?)");
    q.prepare(sql);
    q.addBindValue(profile);
    if (!q.exec()) {
        WriteLog(QStringLiteral("LoadEstimates: ") + q.lastError().text());
        if (notices)
            notices->append(
                queryNotice(QStringLiteral("Odczytanie budżetów kategorii jest niemożliwe"), sql, q));
        return false;
    }
    while (q.next()) {
        const QString name = q.value(0).toString();
        const QString key = cacheKey(name);
        auto it = c.index.constFind(key);
        int at = 0;
        if (it == c.index.constEnd()) {
            at = int(c.entries.size());
            c.entries.append(TCategoryEstimate{name, Money(), MonthValues{}});
            c.index.insert(key, at);
        } else {
            at = it.value();
        }
        TCategoryEstimate &entry = c.entries[at];
        Money value;
        entry.PlannedEstimate = readNumber(q.value(1), &value) ? value : Money();
        for (int m = 0; m < 12; ++m) {
            if (readNumber(q.value(2 + m), &value)) {
                entry.MonthEstimate[std::size_t(m)] = value;
            } else if (notices) {
                // These texts are shown as they always were, question marks included.
                notices->append({QStringLiteral("B??d odczytu kategorii"),
                                 QStringLiteral("Odczytanie warto?ci z bazy danych jest niemo?liwe"),
                                 QStringLiteral("Przypisanie warto?ci dla theEstimate.MonthEstimate[%1] jest "
                                                "niemo?liwe")
                                     .arg(m + 1),
                                 QString()});
            }
        }
    }
    return true;
}

void ClearEstimates()
{
    EstimateCache &c = cache();
    c.loaded = false;
    c.entries.clear();
    c.index.clear();
    c.profile.clear();
}

static void ensureLoaded()
{
    EstimateCache &c = cache();
    if (!c.loaded || c.profile != App().profile)
        LoadEstimates(App().db(), App().profile);
}

QList<TCategoryEstimate> CachedEstimates()
{
    ensureLoaded();
    return cache().entries;
}

Money GetCategoryEstimate(const QString &name, const QDate &first, const QDate &last)
{
    if (first.year() != last.year() || first.month() != last.month()) {
        Q_ASSERT_X(false, "GetCategoryEstimate",
                   "Internal error: dates provided should not span across two months");
        WriteLog(QStringLiteral(
            "GetCategoryEstimate: Internal error: dates provided should not span across two months"));
        return Money();
    }
    ensureLoaded();
    const EstimateCache &c = cache();
    const auto it = c.index.constFind(cacheKey(name));
    if (it == c.index.constEnd() || first.month() < 1 || first.month() > 12)
        return Money();
    return c.entries.at(it.value()).MonthEstimate[std::size_t(first.month() - 1)];
}

// ---- The estimate dialog ----------------------------------------------------------------------------------

Money MinimumEstimate()
{
    return Money::fromUnits(-999999999);
}
Money MaximumEstimate()
{
    return Money::fromUnits(999999999);
}

QString EstimateCaption(const QString &name)
{
    return name + QStringLiteral(" - Estymacja budżetu");
}

bool ReadEstimateForm(const QSqlDatabase &db, const QString &profile, const QString &name, EstimateForm *form,
                      SupportNotice *failure)
{
    *form = EstimateForm();
    form->name = name;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const QString sql = QStringLiteral("SELECT ") + kColumns +
                        QStringLiteral(" FROM Estimates WHERE (EWN=?) AND ") +
                        SqlDialect::upperEquals(QStringLiteral("ECN"));
    q.prepare(sql);
    q.addBindValue(profile);
    q.addBindValue(name);
    if (!q.exec()) {
        if (failure)
            *failure = queryNotice(QStringLiteral("Odczytanie budżetu kategorii jest niemożliwe"), sql, q);
        return false;
    }
    // Of rows that differ only in letter case (left by older versions) the last counts, as in the cache.
    while (q.next()) {
        form->stored = true;
        form->name = q.value(0).toString();
        Money value;
        form->planned = readNumber(q.value(1), &value) ? value : Money();
        for (int m = 0; m < 12; ++m)
            form->months[std::size_t(m)] = readNumber(q.value(2 + m), &value) ? value : Money();
    }
    return true;
}

bool ApplyEqual(EstimateForm &form)
{
    if (form.planned.isZero())
        return false;
    form.months.fill(form.planned);
    return true;
}

EstimateConfirm ConfirmEstimateForm(EstimateForm &form)
{
    const auto zeros =
        std::count_if(form.months.begin(), form.months.end(), [](Money m) { return m.isZero(); });
    if (zeros == 12) {
        form.months.fill(form.planned);
        return EstimateConfirm::Close;
    }
    return zeros == 0 ? EstimateConfirm::Close : EstimateConfirm::Ask;
}

bool SaveEstimateForm(const QSqlDatabase &db, const QString &profile, const EstimateForm &form,
                      SupportNotice *failure)
{
    const QString title = QStringLiteral("Problem zapisywania");
    const QString text = QStringLiteral("Zapisanie budżetu kategorii %1 jest niemożliwe").arg(form.name);
    TransactionGuard guard(db);
    if (!guard.ok()) {
        if (failure)
            *failure = {title, text, guard.error(), QString()};
        return false;
    }
    // The stored amounts keep all four decimals.
    auto bindAmounts = [&form](QSqlQuery &q) {
        q.addBindValue(form.planned.toDouble());
        for (const Money m : form.months)
            q.addBindValue(m.toDouble());
    };
    QSqlQuery q(db);
    QString sql =
        QStringLiteral("UPDATE Estimates SET EVL=?, E01=?, E02=?, E03=?, E04=?, E05=?, E06=?, E07=?, "
                       "E08=?, E09=?, E10=?, E11=?, E12=? WHERE (EWN=?) AND ") +
        SqlDialect::upperEquals(QStringLiteral("ECN"));
    q.prepare(sql);
    bindAmounts(q);
    q.addBindValue(profile);
    q.addBindValue(form.name);
    bool ok = q.exec();
    if (ok && q.numRowsAffected() == 0) {
        sql = QStringLiteral(
            "INSERT INTO Estimates (EVL, E01, E02, E03, E04, E05, E06, E07, E08, E09, E10, E11, "
            "E12, EWN, ECN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        q.prepare(sql);
        bindAmounts(q);
        q.addBindValue(profile);
        q.addBindValue(form.name);
        ok = q.exec();
    }
    if (!ok) {
        if (failure)
            *failure = {title, text, sql, q.lastError().text()};
        return false;
    }
    if (!guard.commit()) {
        if (failure)
            *failure = {title, text, guard.error(), QString()};
        return false;
    }
    LoadEstimates(db, profile);
    return true;
}

bool ModifyCategoryEstimate(const QSqlDatabase &db, const QString &profile, const QString &name,
                            const std::function<bool(EstimateForm &form)> &runner,
                            const std::function<void(const SupportNotice &)> &report)
{
    EstimateForm form;
    SupportNotice failure;
    if (!ReadEstimateForm(db, profile, name, &form, &failure)) {
        if (report)
            report(failure);
        return false;
    }
    if (!runner || !runner(form))
        return false;
    if (!SaveEstimateForm(db, profile, form, &failure)) {
        if (report)
            report(failure);
        return false;
    }
    return true;
}

// ---- The comparison -------------------------------------------------------------------------------------

namespace
{

// Sub-categories by the key of their parent's name and their level, in name order.
using SubCategoryIndex = QMultiHash<QPair<QString, int>, int>;

SubCategoryIndex subCategoryIndex(const QList<CategoryRecord> &categories)
{
    SubCategoryIndex index;
    for (int i = int(categories.size()) - 1; i >= 0; --i)
        index.insert({nameKey(categories.at(i).CCN), categories.at(i).CLV}, i);
    return index;
}

void listSubCats(const QList<CategoryRecord> &categories, const SubCategoryIndex &index, int parentId,
                 const QString &parentName, int level, QList<SummaryRow> &rows)
{
    const auto range = index.equal_range({nameKey(parentName), level});
    QList<int> children;
    for (auto it = range.first; it != range.second; ++it)
        children.append(it.value());
    std::sort(children.begin(), children.end());
    for (const int i : children) {
        if (rows.size() >= kMaxSummaryRows) {
            WriteLog(
                QStringLiteral("ShowTodayEstimates.ListSubCats: execution of the main loop failed: too many "
                               "rows below ") +
                parentName);
            return;
        }
        const CategoryRecord &c = categories.at(i);
        SummaryRow row;
        row.ID = c.ID;
        row.CategoryName = c.CNM;
        row.CategoryParent = parentName;
        row.CategoryParentID = parentId;
        row.CategoryLevel = level;
        rows.append(row);
        listSubCats(categories, index, c.ID, c.CNM, level + 1, rows);
    }
}

} // namespace

void ListSubCats(const QList<CategoryRecord> &categories, int parentId, const QString &parentName, int level,
                 QList<SummaryRow> &rows)
{
    listSubCats(categories, subCategoryIndex(categories), parentId, parentName, level, rows);
}

namespace
{

// Rows by the key of their parent's name, for the subtree totals.
using ChildIndex = QMultiHash<QString, int>;

ChildIndex childIndex(const QList<SummaryRow> &rows)
{
    ChildIndex index;
    for (int i = int(rows.size()) - 1; i >= 0; --i)
        index.insert(nameKey(rows.at(i).CategoryParent), i);
    return index;
}

void addSubtree(const QList<SummaryRow> &rows, const ChildIndex &children, const QString &name, int level,
                MonthValues &sum, int depth)
{
    if (depth > 64)
        return;
    const auto range = children.equal_range(nameKey(name));
    for (auto it = range.first; it != range.second; ++it) {
        const SummaryRow &child = rows.at(it.value());
        if (child.CategoryLevel != level + 1)
            continue;
        for (int m = 0; m < 12; ++m)
            sum[std::size_t(m)] += child.CategoryValue[std::size_t(m)];
        addSubtree(rows, children, child.CategoryName, child.CategoryLevel, sum, depth + 1);
    }
}

void summarize(QList<SummaryRow> &rows, const ChildIndex &children, const QString &name)
{
    const QString key = nameKey(name);
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [&key](const SummaryRow &r) { return nameKey(r.CategoryName) == key; });
    if (found == rows.end())
        return;
    MonthValues sum = found->CategoryValue;
    addSubtree(rows, children, found->CategoryName, found->CategoryLevel, sum, 0);
    for (SummaryRow &r : rows)
        if (nameKey(r.CategoryName) == key)
            r.SummaryValue = sum;
}

} // namespace

void SummarizeCategory(QList<SummaryRow> &rows, const QString &name)
{
    summarize(rows, childIndex(rows), name);
}

void CompareWithEstimates(TdtmBalance &balance)
{
    MonthValues plannedIncomes{}, actualIncomes{}, plannedExpenses{}, actualExpenses{};
    balance.hasIncomes = balance.hasExpenses = false;
    for (SummaryRow &row : balance.mtbSummary) {
        Money running;
        for (const int m : balance.shownMonths) {
            const std::size_t i = std::size_t(m - 1);
            const Money estimate = row.EstimateValue[i];
            const Money remainder = estimate.isZero() ? Money() : estimate.abs() - row.SummaryValue[i].abs();
            running += remainder;
            row.CategoryValue[i] = running;
            if (row.CategoryName == kIncomes) {
                plannedIncomes[i] = estimate;
                actualIncomes[i] = row.SummaryValue[i];
            } else if (row.CategoryName == kExpenses) {
                plannedExpenses[i] = estimate;
                actualExpenses[i] = row.SummaryValue[i];
            }
        }
        balance.hasIncomes = balance.hasIncomes || row.CategoryName == kIncomes;
        balance.hasExpenses = balance.hasExpenses || row.CategoryName == kExpenses;
    }
    balance.mtbBalance = BalanceRow();
    if (!balance.hasSavings())
        return;
    Money plannedRunning, actualRunning;
    for (const int m : balance.shownMonths) {
        const std::size_t i = std::size_t(m - 1);
        const Money planned = plannedIncomes[i].abs() - plannedExpenses[i].abs();
        const Money actual = actualIncomes[i].abs() - actualExpenses[i].abs();
        plannedRunning += planned;
        actualRunning += actual;
        balance.mtbBalance.BalancePlanned[i] = planned;
        balance.mtbBalance.BalancePlannedRunning[i] = plannedRunning;
        balance.mtbBalance.BalanceCalculatedRunning[i] = actualRunning;
    }
}

// ---- The page ------------------------------------------------------------------------------------------

QString EstimateAmountText(Money value, int months)
{
    if (months == 1)
        return CurrencyToText(value);
    // Whole units, halves away from zero, grouped exactly as the money texts group.
    const qint64 raw = value.raw();
    const qint64 half = Money::kScale / 2;
    const qint64 units = raw >= 0 ? (raw + half) / Money::kScale : -((-raw + half) / Money::kScale);
    QString text = CurrencyToText(Money::fromUnits(units), QStringLiteral("PLN"));
    text.chop(4); // " PLN"
    text.chop(3); // the decimal mark and "00"
    return text.trimmed();
}

namespace
{

QString monthStyle(int month)
{
    return month % 2 == 1 ? QStringLiteral("background:#ECF5FE") : QStringLiteral("background:#DFEFFD");
}

QString estimateLink(const QString &name)
{
    return QStringLiteral("kasomir:estimate=") + QString::fromLatin1(QUrl::toPercentEncoding(name));
}

} // namespace

QStringList EstimatePageLines(const TdtmBalance &balance)
{
    const int n = balance.months;
    QStringList out;
    if (n == 1)
        out << QStringLiteral("<table border=\"0\" cellspacing=\"0\" cellpadding=\"5\" class=\"text_%1\">")
                   .arg(n);
    else
        out << QStringLiteral("<table border=\"0\" cellspacing=\"0\" cellpadding=\"5\" class=\"text_%1\" "
                              "width=\"2500\">")
                   .arg(n);
    out << QStringLiteral("<tr class=\"tableheader\">");
    out << QStringLiteral("<td class=\"column1_%1\">%2</td>")
               .arg(n)
               .arg(QStringLiteral("Nazwa<br/>kategorii"));
    if (n == 1) {
        out << QStringLiteral("<td class=\"column2_%1\">%2</td>")
                   .arg(n)
                   .arg(QStringLiteral("Bieżąca<br/>kwota"));
        out << QStringLiteral("<td class=\"column3_%1\">%2</td>")
                   .arg(n)
                   .arg(QStringLiteral("Szacowana<br>kwota"));
        out << QStringLiteral("<td class=\"column4_%1\">%2</td>")
                   .arg(n)
                   .arg(QStringLiteral("Pozostała<br/>kwota"));
    } else {
        for (const int m : balance.shownMonths) {
            const QString style = monthStyle(m);
            const QString month = MonthName(m);
            out << QStringLiteral("<td class=\"column2_%1\" style=\"%2\">%3<br/>%4</td>")
                       .arg(QString::number(n), style, QStringLiteral("Bieżące"), month);
            out << QStringLiteral("<td class=\"column3_%1\" style=\"%2\">%3<br/>%4</td>")
                       .arg(QString::number(n), style, QStringLiteral("Szacowane"), month);
            out << QStringLiteral("<td class=\"column4_%1\" style=\"%2\">%3<br/>%4</td>")
                       .arg(QString::number(n), style, QStringLiteral("Pozostałe"), month);
        }
    }
    out << QStringLiteral("<td class=\"column5_%1\">&nbsp;</td>").arg(n) << QStringLiteral("</tr>");

    int rowNumber = 0;
    for (const SummaryRow &row : balance.mtbSummary) {
        if (row.CategoryName == kIncomes) {
            out << QStringLiteral("<tr class=\"incomes-row\">");
        } else if (row.CategoryName == kExpenses) {
            out << QStringLiteral("<tr class=\"expenses-row\">");
        } else {
            const QString colour =
                n == 1 ? QStringLiteral("#FFFFFF")
                       : (rowNumber % 2 == 0 ? QStringLiteral("#ECF5FE") : QStringLiteral("#DFEFFD"));
            out << QStringLiteral("<tr style=\"background-color:%1\" "
                                  "onmouseover=\"this.style.backgroundColor='#F5FAFF'\" "
                                  "onmouseout=\"this.style.backgroundColor='%1'\">")
                       .arg(colour);
        }
        ++rowNumber;
        const bool top = row.CategoryLevel == 0;
        const QString open = top ? QStringLiteral("<strong>") : QString();
        const QString close = top ? QStringLiteral("</strong>") : QString();
        const QString name = row.CategoryName.toHtmlEscaped();
        out << QStringLiteral("<td class=\"column1_%1\">%2%3%4%5</td>")
                   .arg(QString::number(n), open,
                        QStringLiteral("&nbsp;&nbsp;").repeated(2 * row.CategoryLevel), name, close);
        for (const int m : balance.shownMonths) {
            const std::size_t i = std::size_t(m - 1);
            const QString style = n == 1 ? QString() : monthStyle(m);
            const QString cells[3] = {EstimateAmountText(row.SummaryValue[i], n),
                                      EstimateAmountText(row.EstimateValue[i], n),
                                      EstimateAmountText(row.CategoryValue[i], n)};
            for (int c = 0; c < 3; ++c)
                out << QStringLiteral("<td class=\"column%1_%2\" style=\"%3\">%4%5%6</td>")
                           .arg(QString::number(c + 2), QString::number(n), style, open,
                                cells[c].toHtmlEscaped(), close);
        }
        out << QStringLiteral("<td class=\"column5_%1\"><a href=\"%2\">%3</a></td>")
                   .arg(QString::number(n), estimateLink(row.CategoryName), QStringLiteral("zmień"));
        out << QStringLiteral("</tr>");
    }
    out << QStringLiteral("</table>");

    if (!balance.hasSavings()) {
        out << EmptyEstimatesLines(false);
        return out;
    }
    auto savings = [&](const QString &label, const MonthValues &values) {
        out << QStringLiteral("<table border=\"0\" cellspacing=\"5\" cellpadding=\"0\" class=\"text_1\">");
        out << QStringLiteral("<tr class=\"summary-row\">");
        out << QStringLiteral("<td class=\"summary-column1_%1\"><strong>%2</strong>:</td>").arg(n).arg(label);
        for (const int m : balance.shownMonths)
            out << QStringLiteral("<td class=\"summary-column2_%1\"><strong>%2</strong></td>")
                       .arg(QString::number(n),
                            EstimateAmountText(values[std::size_t(m - 1)], n).toHtmlEscaped());
        out << QStringLiteral("</tr>") << QStringLiteral("</table>");
    };
    savings(n == 1 ? QStringLiteral("Planowane oszczędności")
                   : QStringLiteral("Planowane oszczędności narastająco"),
            balance.mtbBalance.BalancePlannedRunning);
    savings(n == 1 ? QStringLiteral("Rzeczywiste oszczędności")
                   : QStringLiteral("Faktyczne oszczędności narastajaco"),
            balance.mtbBalance.BalanceCalculatedRunning);
    return out;
}

// ---- CSV ------------------------------------------------------------------------------------------------

QStringList SummaryFieldNames()
{
    QStringList names{QStringLiteral("ID"), QStringLiteral("CategoryName"), QStringLiteral("CategoryParent"),
                      QStringLiteral("CategoryParentID"), QStringLiteral("CategoryLevel")};
    for (const char *group : {"CategoryValue", "SummaryValue", "EstimateValue"})
        for (int m = 1; m <= 12; ++m)
            names << QString::fromLatin1(group) + QString::number(m);
    return names;
}

QByteArray SummaryToCsv(const QList<SummaryRow> &rows)
{
    QString out = SummaryFieldNames().join(u',') + QStringLiteral("\r\n");
    for (const SummaryRow &r : rows) {
        out += QString::number(r.ID) + u',';
        AppendCsvQuoted(out, r.CategoryName);
        out += u',';
        AppendCsvQuoted(out, r.CategoryParent);
        out += u',' + QString::number(r.CategoryParentID) + u',' + QString::number(r.CategoryLevel);
        for (const MonthValues *values : {&r.CategoryValue, &r.SummaryValue, &r.EstimateValue})
            for (const Money m : *values)
                out += u',' + m.toDecimalText();
        out += QStringLiteral("\r\n");
    }
    return out.toUtf8();
}

bool SummaryFromCsv(const QByteArray &csv, QList<SummaryRow> *rows, QString *error)
{
    auto failed = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    std::vector<QStringList> records;
    std::vector<int> at;
    if (!ReadCsvTable(csv, SummaryFieldNames(), &records, &at, error))
        return false;
    QList<SummaryRow> read;
    for (std::size_t r = 1; r < records.size(); ++r) {
        const QStringList &f = records[r];
        auto value = [&](int column) {
            const int i = at[std::size_t(column)];
            return i < f.size() ? f[i] : QString();
        };
        auto number = [&](int column, int *target) {
            bool ok = false;
            *target = value(column).trimmed().toInt(&ok);
            return ok;
        };
        SummaryRow row;
        if (!number(0, &row.ID) || !number(3, &row.CategoryParentID) || !number(4, &row.CategoryLevel))
            return failed(QStringLiteral("Wiersz %1: nieprawidłowa liczba.").arg(r + 1));
        row.CategoryName = value(1);
        row.CategoryParent = value(2);
        MonthValues *groups[3] = {&row.CategoryValue, &row.SummaryValue, &row.EstimateValue};
        for (int g = 0; g < 3; ++g)
            for (int m = 0; m < 12; ++m) {
                const std::optional<Money> money = Money::fromDecimalText(value(5 + g * 12 + m).trimmed());
                if (!money)
                    return failed(QStringLiteral("Wiersz %1: nieprawidłowa kwota \"%2\".")
                                      .arg(r + 1)
                                      .arg(value(5 + g * 12 + m)));
                (*groups[g])[std::size_t(m)] = *money;
            }
        read.append(row);
    }
    *rows = read;
    return true;
}

// ---- ShowTodayEstimates -----------------------------------------------------------------------------------

EstimatesResult ShowTodayEstimates(const QSqlDatabase &db, const QString &profile,
                                   const EstimatesRequest &request)
{
    EstimatesResult result;
    TdtmBalance &balance = result.balance;
    balance.months = request.months == 1 ? 1 : 12;
    balance.first = request.first;
    balance.last = request.last;
    const bool startup = request.mode == EstimateMode::Startup;
    WriteLog(QStringLiteral("ShowTodayEstimates(%1, %2, %3, %4)")
                 .arg(startup ? QStringLiteral("startup") : QStringLiteral("balance"))
                 .arg(balance.months)
                 .arg(DateToSQL(request.last), DateToSQL(request.first)));

    // 1. The template.
    QStringList templateLines;
    QString error;
    if (!ReadTemplateLines(request.templateFile, &templateLines, &error)) {
        logStep(QStringLiteral("the template cannot be read: ") + error);
        result.notices.append(
            {QStringLiteral("Problem ładowania"),
             QStringLiteral("Załadowanie elementu %1 jest niemożliwe. Upewnij się że posiadasz "
                            "uprawnienia zapisu w tym folderze lub zainstaluj program w innym "
                            "folderze.")
                 .arg(request.templateFile),
             error, QString()});
        return result;
    }

    // 2. The tree: every category of the profile read once, then listed depth first.
    QList<CategoryRecord> categories;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        const QString sql =
            QStringLiteral("SELECT ID, CNM, CCN, CLV FROM Categories WHERE (CWN=?) ORDER BY ") +
            SqlDialect::textOrder(db, QStringLiteral("CNM")) + QStringLiteral(" ASC");
        q.prepare(sql);
        q.addBindValue(profile);
        if (!q.exec()) {
            logStep(QStringLiteral("the categories cannot be read: ") + q.lastError().text());
            result.notices.append(
                queryNotice(QStringLiteral("Odczytanie kategorii dla budżetu jest niemożliwe"), sql, q));
            return result;
        }
        while (q.next())
            categories.append(
                {q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt()});
    }
    const SubCategoryIndex subCategories = subCategoryIndex(categories);
    for (const CategoryRecord &c : categories) {
        if (c.CLV != 0)
            continue;
        SummaryRow row;
        row.ID = c.ID;
        row.CategoryName = c.CNM;
        balance.mtbSummary.append(row);
        listSubCats(categories, subCategories, c.ID, c.CNM, 1, balance.mtbSummary);
    }
    logStep(QStringLiteral("%1 summary rows").arg(balance.mtbSummary.size()));

    // 3. The actuals: one grouped statement, the totals of each category and month.
    QMultiHash<QString, int> rowsByName;
    for (int i = int(balance.mtbSummary.size()) - 1; i >= 0; --i)
        rowsByName.insert(nameKey(balance.mtbSummary.at(i).CategoryName), i);
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        const QString sql = BudgetTotalsStatement();
        q.prepare(sql);
        q.addBindValue(profile);
        q.addBindValue(DateToSQL(request.first));
        // Before the next day, so that a date stored with a time of day still counts.
        q.addBindValue(DateToSQL(request.last.addDays(1)));
        if (!q.exec()) {
            logStep(QStringLiteral("the documents cannot be read: ") + q.lastError().text());
            result.notices.append(
                queryNotice(QStringLiteral("Odczytanie płatności dla budżetu jest niemożliwe"), sql, q));
            return result;
        }
        int groups = 0;
        while (q.next()) {
            ++groups;
            const QString ym = q.value(1).toString();
            const int year = ym.left(4).toInt();
            const int month = ym.mid(5, 2).toInt();
            const int column = monthColumn(request.first, balance.months, year, month);
            if (column < 1 || column > 12)
                continue;
            const Money total = Money::fromRaw(q.value(2).toLongLong());
            const auto range = rowsByName.equal_range(nameKey(q.value(0).toString()));
            for (auto it = range.first; it != range.second; ++it)
                balance.mtbSummary[it.value()].CategoryValue[std::size_t(column - 1)] += total;
        }
        logStep(QStringLiteral("%1 category months of documents").arg(groups));
    }

    // 4. The subtree totals.
    {
        const ChildIndex children = childIndex(balance.mtbSummary);
        QSet<QString> done;
        for (int i = 0; i < balance.mtbSummary.size(); ++i) {
            const QString name = balance.mtbSummary.at(i).CategoryName;
            if (!done.contains(nameKey(name))) {
                done.insert(nameKey(name));
                summarize(balance.mtbSummary, children, name);
            }
        }
    }

    // 5. The estimates.
    QList<SupportNotice> cacheNotices;
    LoadEstimates(db, profile, &cacheNotices);
    result.notices << cacheNotices;
    for (SummaryRow &row : balance.mtbSummary)
        for (int m = 1; m <= 12; ++m) {
            const QDate day(2000, m, 1);
            row.EstimateValue[std::size_t(m - 1)] = GetCategoryEstimate(row.CategoryName, day, day);
        }
    logStep(QStringLiteral("estimates read"));

    // 6. The table in its comma-separated form, for other programs.
    if (!request.csvFile.isEmpty()) {
        QSaveFile file(request.csvFile);
        const QByteArray csv = SummaryToCsv(balance.mtbSummary);
        const bool written = file.open(QIODevice::WriteOnly) && file.write(csv) == csv.size() &&
                             file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
                             file.commit();
        if (!written) {
            logStep(QStringLiteral("the table cannot be written: ") + file.errorString());
            result.notices.append({QStringLiteral("Problem zapisu"),
                                   QStringLiteral("Zapisanie pliku z danymi bilansu jest niemożliwe"),
                                   request.csvFile, file.errorString()});
        }
    }

    // 7-9. The months shown, the remainders and the savings.
    balance.shownMonths.clear();
    if (balance.months == 1)
        balance.shownMonths << request.first.month();
    else
        for (int m = 1; m <= 12; ++m)
            balance.shownMonths << m;
    CompareWithEstimates(balance);
    logStep(balance.hasSavings() ? QStringLiteral("savings computed")
                                 : QStringLiteral("no \"Dochody\" or \"Wydatki\": no savings"));

    // 10. The page.
    result.page = FillEstimatesTemplate(templateLines, EstimatePageLines(balance), startup);
    result.ok = true;
    if (!request.pageFile.isEmpty() && !WriteStartPageFile(request.pageFile, result.page, &error)) {
        logStep(QStringLiteral("the page cannot be written: ") + error);
        result.notices.append(
            {QStringLiteral("Problem szablonu"),
             QStringLiteral("Zapisanie szablonu dla ekranu Finanse na dziś jest niemożliwe"),
             request.pageFile, error});
    }
    logStep(QStringLiteral("done"));
    return result;
}

QString BudgetTotalsStatement()
{
    return QStringLiteral(
        "SELECT Categories.CNM, g.YM, g.TOTAL FROM (SELECT DCT, substr(DDT, 1, 7) AS YM, SUM(DVL) AS TOTAL "
        "FROM Documents WHERE (DWN = ?) AND (DCN > 0) AND (DDT >= ?) AND (DDT < ?) GROUP BY DCT, YM) g, "
        "Categories WHERE (Categories.ID = g.DCT)");
}

QString EstimatesCsvPath()
{
    return TempFolder() + QStringLiteral("ShowTodayEstimates.csv");
}

EstimatesRequest EstimatesRequestFor(EstimateMode mode, const QDate &first, const QDate &last)
{
    EstimatesRequest request;
    request.mode = mode;
    request.months = mode == EstimateMode::Startup ? 1 : 12;
    request.first = first;
    request.last = last;
    request.templateFile = StartPageTemplatePath(QStringLiteral("frame3.htt"));
    return request;
}

static EstimatesRequest panelRequest(EstimateMode mode, const QDate &first, const QDate &last)
{
    EstimatesRequest request = EstimatesRequestFor(mode, first, last);
    request.pageFile = ExchangeRoutines::StartPageFolder() + QStringLiteral("frame3.htm");
    request.csvFile = EstimatesCsvPath();
    return request;
}

EstimatesResult ShowMonthEstimates(const QSqlDatabase &db, const QString &profile, const QDate &first,
                                   const QDate &last)
{
    return ShowTodayEstimates(db, profile, panelRequest(EstimateMode::Startup, first, last));
}

EstimatesResult ShowYearEstimates(const QSqlDatabase &db, const QString &profile, int year)
{
    return ShowTodayEstimates(db, profile,
                              panelRequest(EstimateMode::Balance, QDate(year, 1, 1), QDate(year, 12, 31)));
}

} // namespace EstimateRoutines
