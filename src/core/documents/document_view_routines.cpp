#include "document_view_routines.h"

#include "common/currency_routines.h"
#include "common/date_routines.h"
#include "common/string_routines.h"
#include "datastore/ledger/document_store.h"
#include "datastore/sql_dialect.h"
#include "datastore/transaction_guard.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringBuilder>
#include <QVariant>

namespace DocumentViewRoutines
{

namespace
{

const QString kQueryTitle = QStringLiteral("Problem kwerendy");
const QString kReadFailed = QStringLiteral(
    "Odczytanie kartoteki płatności jest niemożliwe. Upewnij się że baza danych nie została zablokowana.");
const QString kParametersTitle = QStringLiteral("Nieprawidłowe parametry");

// Names rarely hold markup characters: the text itself then, without a copy.
QString escaped(const QString &text)
{
    for (QChar c : text)
        if (c == u'<' || c == u'>' || c == u'&' || c == u'"')
            return text.toHtmlEscaped();
    return text;
}

QString isoDate(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

Money moneyAt(const QSqlQuery &q, int column)
{
    return Money::fromRaw(q.value(column).toLongLong());
}

bool unpaid(Money value, Money paid)
{
    return (value < Money() && value < paid) || (value > Money() && value > paid);
}

} // namespace

// ---- Search -------------------------------------------------------------------------------------

QStringList NameMatchChoices()
{
    return {QStringLiteral("Ignoruj parametr"), QStringLiteral("Szukaj całości"),
            QStringLiteral("Szukaj części")};
}

QStringList NameCaseChoices()
{
    return {QStringLiteral("Ignoruj wielkość liter"), QStringLiteral("Uwzględnij wielkość liter")};
}

QStringList DateChoices()
{
    return {QStringLiteral("Ignoruj parametr"), QStringLiteral("Szukaj równych"),
            QStringLiteral("Szukaj wcześniejszych"), QStringLiteral("Szukaj późniejszych")};
}

QStringList ValueChoices()
{
    return {QStringLiteral("Ignoruj parametr"), QStringLiteral("Szukaj równych"),
            QStringLiteral("Szukaj mniejszych"), QStringLiteral("Szukaj większych")};
}

Money SearchAmount(const QString &text)
{
    try {
        return TextToCurrency(text.trimmed()).roundedToCents();
    } catch (const std::exception &) {
        return Money();
    }
}

namespace
{

QString comparisonOperator(Comparison c)
{
    switch (c) {
    case Comparison::Below:
        return QStringLiteral("<");
    case Comparison::Above:
        return QStringLiteral(">");
    default:
        return QStringLiteral("=");
    }
}

} // namespace

QString SearchStatement(const QSqlDatabase &db, const SearchCriteria &c)
{
    QString sql = QStringLiteral(
        "SELECT Documents.ID, Documents.DDT, Documents.DNM, Documents.DVL, Documents.DPD, Documents.DPT, "
        "Documents.DCM, Contacts.CSN, Accounts.ACR "
        "FROM Documents "
        "JOIN Accounts ON (Accounts.ID = Documents.DAI) "
        "JOIN Categories ON (Categories.ID = Documents.DCT) "
        "JOIN Contacts ON (Contacts.ID = Documents.DCN) "
        "WHERE (Documents.DWN=?) ");
    switch (c.nameMatch) {
    case NameMatch::Whole:
        sql += c.matchCase ? QStringLiteral("AND (Documents.DNM=?) ")
                           : QStringLiteral("AND (UPPER(Documents.DNM)=?) ");
        break;
    case NameMatch::Part:
        sql += QStringLiteral("AND ") +
               SqlDialect::containsBound(db, c.matchCase ? QStringLiteral("Documents.DNM")
                                                         : QStringLiteral("UPPER(Documents.DNM)")) +
               u' ';
        break;
    case NameMatch::Ignore:
        break;
    }
    if (c.dateComparison != Comparison::Ignore)
        sql += QStringLiteral("AND (Documents.DDT") + comparisonOperator(c.dateComparison) +
               QStringLiteral("?) ");
    if (c.valueComparison != Comparison::Ignore)
        sql += QStringLiteral("AND (Documents.DVL") + comparisonOperator(c.valueComparison) +
               QStringLiteral("?) ");
    sql += QStringLiteral("ORDER BY Documents.DDT, Documents.ID");
    return sql;
}

QString SearchItemText(const SearchRow &r)
{
    const bool u = unpaid(r.value, r.paid);
    const QString open = u ? QStringLiteral("<u>") : QString();
    const QString close = u ? QStringLiteral("</u>") : QString();
    QString item = QStringLiteral("<:") % QString::number(r.id) %
                   QStringLiteral(":><p align=\"left\"><img src=\"idx:0\" align=\"middle\"> ") % open %
                   QStringLiteral("<b>") % escaped(r.name) % QStringLiteral("</b>") % close %
                   QStringLiteral("</p><p align=\"left\"> ") % open %
                   (r.value >= Money() ? QStringLiteral("Otrzymane z ") : QStringLiteral("Zakupione w ")) %
                   escaped(r.contact) % QStringLiteral(" dnia ") % isoDate(r.date) % close %
                   QStringLiteral("</p>");
    if (!r.comment.isEmpty())
        item += QStringLiteral("<p align=\"left\"> ") % escaped(r.comment) % QStringLiteral("</p>");
    item += QStringLiteral("<p align=\"right\">") % open % QStringLiteral("Wartość: <b>") %
            escaped(CurrencyToText(r.value, r.currency)) % QStringLiteral("</b>") % close %
            QStringLiteral("  </p>");
    return item;
}

QString SearchEmptyItem()
{
    return QStringLiteral("<:-1:><p align=\"center\"></p><p align=\"center\"><b>Nie odnaleziono żadnych "
                          "płatności</b></p><p align=\"center\"></p>");
}

SearchResult SearchDocuments(const QSqlDatabase &db, const SearchCriteria &c)
{
    SearchResult result;
    if (c.nameMatch == NameMatch::Ignore && c.dateComparison == Comparison::Ignore &&
        c.valueComparison == Comparison::Ignore) {
        result.status = SearchStatus::NoCriteria;
        result.title = kParametersTitle;
        result.message =
            QStringLiteral("Przynajmniej jeden parametr wyszukiwania musi zostać wykorzystany. Włącz "
                           "przynajmniej jeden parametr wyszukiwania.");
        return result;
    }
    QDate date;
    if (c.dateComparison != Comparison::Ignore) {
        date = SQLToDate(c.dateText.trimmed());
        if (!date.isValid()) {
            result.status = SearchStatus::BadDate;
            result.title = kParametersTitle;
            result.message = QStringLiteral("Wprowadź prawidłową datę wyszukiwania w postaci RRRR-MM-DD.");
            return result;
        }
    }
    result.statement = SearchStatement(db, c);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(result.statement);
    q.addBindValue(c.profile);
    // The text is upper-cased once here, as UPPER does it (QString::toUpper), not once per row.
    if (c.nameMatch != NameMatch::Ignore)
        q.addBindValue(c.matchCase ? c.name : c.name.toUpper());
    if (c.dateComparison != Comparison::Ignore)
        q.addBindValue(isoDate(date));
    if (c.valueComparison != Comparison::Ignore)
        q.addBindValue(SearchAmount(c.valueText).raw());
    if (!q.exec()) {
        result.status = SearchStatus::Failed;
        result.title = kQueryTitle;
        result.message = kReadFailed;
        result.detail = q.lastError().text();
        return result;
    }
    while (q.next()) {
        SearchRow r;
        r.id = q.value(0).toInt();
        r.date = SQLToDate(q.value(1).toString());
        r.name = q.value(2).toString();
        r.value = moneyAt(q, 3);
        r.paid = moneyAt(q, 4);
        r.method = q.value(5).toString();
        r.comment = q.value(6).toString();
        r.contact = q.value(7).toString();
        r.currency = q.value(8).toString();
        result.items << SearchItemText(r);
        result.rows << std::move(r);
    }
    if (q.lastError().isValid()) {
        result.status = SearchStatus::Failed;
        result.title = kQueryTitle;
        result.message = kReadFailed;
        result.detail = q.lastError().text();
        return result;
    }
    if (result.rows.isEmpty())
        result.items << SearchEmptyItem();
    return result;
}

// ---- Browser ------------------------------------------------------------------------------------

QString BrowseCaption(BrowseMode mode, BrowseKind kind)
{
    const QString first = mode == BrowseMode::Today      ? QStringLiteral("Dzisiejsze płatności - ")
                          : mode == BrowseMode::Upcoming ? QStringLiteral("Przyszłe płatności - ")
                                                         : QStringLiteral("Zaległe płatności - ");
    switch (kind) {
    case BrowseKind::Incomes:
        return first + QStringLiteral("dochody");
    case BrowseKind::Expenses:
        return first + QStringLiteral("wydatki");
    case BrowseKind::All:
        break;
    }
    return first + QStringLiteral("dochody i wydatki");
}

QString BrowseKindButton(BrowseKind kind)
{
    switch (kind) {
    case BrowseKind::Incomes:
        return QStringLiteral("Zobacz dochody");
    case BrowseKind::Expenses:
        return QStringLiteral("Zobacz wydatki");
    case BrowseKind::All:
        break;
    }
    return QStringLiteral("Zobacz dochody i wydatki");
}

QString BrowseSentence(BrowseMode mode, BrowseKind kind)
{
    if (kind == BrowseKind::All)
        return QString();
    const bool incomes = kind == BrowseKind::Incomes;
    switch (mode) {
    case BrowseMode::Today:
        return incomes ? QStringLiteral("Suma dzisiejszych dochodów wynosi")
                       : QStringLiteral("Suma dzisiejszych wydatków wynosi");
    case BrowseMode::Upcoming:
        return incomes ? QStringLiteral("Suma nadchodzących dochodów wynosi")
                       : QStringLiteral("Suma przyszłych wydatków wynosi");
    case BrowseMode::Overdue:
        break;
    }
    return incomes ? QStringLiteral("Suma zaległych dochodów wynosi")
                   : QStringLiteral("Suma zaległych wydatków wynosi");
}

QString BrowseStatement(BrowseMode mode, BrowseKind kind, BrowseOrder order)
{
    // The unpaid rule of each kind; "DPD<>DVL" restates it so that the index of unpaid documents
    // answers (the engine uses a partial index only for a condition it finds written out).
    QString sql = QStringLiteral(
        "SELECT Documents.ID, Documents.DDT, Documents.DNM, Documents.DVL, Documents.DPD, Documents.DCF, "
        "Documents.DPT, Documents.DCM, Contacts.CSN, Accounts.ACR "
        "FROM Documents "
        "JOIN Contacts ON (Contacts.ID=Documents.DCN) "
        "JOIN Accounts ON (Accounts.ID=Documents.DAI) "
        "WHERE (Documents.DWN=?) AND (Documents.DPD<>Documents.DVL) ");
    sql += mode == BrowseMode::Today      ? QStringLiteral("AND (Documents.DDT = ?) ")
           : mode == BrowseMode::Upcoming ? QStringLiteral("AND (Documents.DDT > ?) ")
                                          : QStringLiteral("AND (Documents.DDT < ?) ");
    switch (kind) {
    case BrowseKind::All:
        sql += QStringLiteral("AND (((Documents.DVL < 0) AND (Documents.DVL < Documents.DPD)) OR "
                              "((Documents.DVL > 0) AND (Documents.DVL > Documents.DPD))) ");
        break;
    case BrowseKind::Expenses:
        sql += QStringLiteral("AND (Documents.DVL < 0) AND (Documents.DVL < Documents.DPD) ");
        break;
    case BrowseKind::Incomes:
        sql += QStringLiteral("AND (Documents.DVL > 0) AND (Documents.DVL > Documents.DPD) ");
        break;
    }
    switch (order) {
    case BrowseOrder::Name:
        sql += QStringLiteral("ORDER BY Documents.DNM ASC, Documents.ID");
        break;
    case BrowseOrder::Date:
        sql += QStringLiteral("ORDER BY Documents.DDT ASC, Documents.ID");
        break;
    case BrowseOrder::Value:
        sql += QStringLiteral("ORDER BY Documents.DVL ASC, Documents.ID");
        break;
    case BrowseOrder::None:
        sql += QStringLiteral("ORDER BY Documents.DDT, Documents.ID");
        break;
    }
    return sql;
}

namespace
{

// The item with the date as stored (YYYY-MM-DD), not formatted again for every row.
QString browseItem(const BrowseRow &r, const QString &dateText)
{
    QString item = QStringLiteral("<:") % QString::number(r.id) %
                   QStringLiteral(":><p align=\"left\">  <b><1>") % escaped(r.name) %
                   QStringLiteral("</1></b></p><p align=\"left\">  <2>") % escaped(r.method) %
                   (r.value >= Money() ? QStringLiteral(" od ") : QStringLiteral(" do ")) %
                   escaped(r.contact) % QStringLiteral(" dnia ") % dateText % QStringLiteral("</2></p>");
    if (!r.comment.isEmpty())
        item += QStringLiteral("<p align=\"left\">  ") % escaped(r.comment) % QStringLiteral("</p>");
    item += QStringLiteral("<p align=\"right\">Pozostało: <b><3>") %
            escaped(CurrencyToText(r.remaining, r.currency)) % QStringLiteral("</3></b>  </p>");
    return item;
}

} // namespace

QString BrowseItemText(const BrowseRow &r)
{
    return browseItem(r, isoDate(r.date));
}

QStringList BrowseItemParts(const QString &item)
{
    QStringList parts;
    for (const char *tag : {"1", "2", "3"})
        parts << UnescapeHtml(StripTags(TagValue(QLatin1String(tag), item)));
    return parts;
}

BrowseResult BrowseDocuments(const QSqlDatabase &db, const QString &profile, BrowseMode mode, BrowseKind kind,
                             BrowseOrder order, const QDate &today)
{
    BrowseResult result;
    result.caption = BrowseCaption(mode, kind);
    result.sentence = BrowseSentence(mode, kind);
    result.statement = BrowseStatement(mode, kind, order);
    result.logLine =
        (mode == BrowseMode::Today     ? QStringLiteral("TfrmDocumentBrowse.RefreshDocumentsCurrent SQL:")
         : mode == BrowseMode::Overdue ? QStringLiteral("TfrmDocumentBrowse.RefreshDocumentsOverdue SQL:")
                                       : QStringLiteral("TfrmDocumentBrowse.RefreshDocuments SQL: ")) +
        result.statement;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(result.statement);
    q.addBindValue(profile);
    q.addBindValue(isoDate(today));
    const auto failed = [&] {
        result.ok = false;
        result.title = kQueryTitle;
        result.message = kReadFailed;
        result.detail = q.lastError().text();
        return result;
    };
    if (!q.exec())
        return failed();
    // The same few contacts and currencies recur: each text is held once.
    QHash<QString, QString> shared;
    const auto once = [&shared](const QString &text) {
        auto it = shared.constFind(text);
        if (it != shared.constEnd())
            return it.value();
        shared.insert(text, text);
        return text;
    };
    while (q.next()) {
        BrowseRow r;
        r.id = q.value(0).toInt();
        const QString dateText = q.value(1).toString();
        r.date = SQLToDate(dateText);
        r.name = q.value(2).toString();
        r.value = moneyAt(q, 3);
        r.paid = moneyAt(q, 4);
        const double factor = q.value(5).toDouble();
        r.method = once(q.value(6).toString());
        r.comment = q.value(7).toString();
        r.contact = once(q.value(8).toString());
        r.currency = once(q.value(9).toString());
        r.remaining = (r.value - r.paid).abs();
        r.remainingBase = factor == 0 ? r.remaining : r.remaining * factor;
        result.sum += r.remainingBase;
        result.items << (r.date.isValid() ? browseItem(r, dateText) : BrowseItemText(r));
        result.rows << std::move(r);
    }
    if (q.lastError().isValid())
        return failed();
    const QString sumText = CurrencyToText(result.sum);
    result.summary = QStringLiteral("Suma: ") + sumText;
    if (!result.sentence.isEmpty())
        result.assistantText = result.sentence + QStringLiteral(" ") + sumText;
    return result;
}

// ---- Paid toggle --------------------------------------------------------------------------------

PaidToggle ToggleDocumentPaid(const QSqlDatabase &db, const QString &profile, int id)
{
    PaidToggle toggle;
    if (id < 1) {
        toggle.status = ToggleStatus::NotFound;
        return toggle;
    }
    TransactionGuard tx(db);
    if (!tx.ok()) {
        toggle.detail = tx.error();
        return toggle;
    }
    QSqlQuery q(tx.db());
    q.prepare(QStringLiteral("SELECT ID, DVL, DPD FROM Documents WHERE (ID=?) AND (DWN=?)"));
    q.addBindValue(id);
    q.addBindValue(profile);
    if (!q.exec()) {
        toggle.detail = q.lastError().text();
        return toggle;
    }
    if (!q.next()) {
        toggle.status = ToggleStatus::NotFound;
        return toggle;
    }
    const Money value = moneyAt(q, 1);
    const bool wasPaid = moneyAt(q, 2) == value;
    q.finish();
    Ledger::DocumentStore store(tx);
    const Ledger::StoreResult written = store.setPaid(id, !wasPaid);
    if (!written.ok()) {
        toggle.status =
            written.code == Ledger::StoreCode::NotFound ? ToggleStatus::NotFound : ToggleStatus::Failed;
        toggle.detail = written.engineError.isEmpty() ? written.message : written.engineError;
        return toggle;
    }
    if (!tx.commit()) {
        toggle.detail = tx.error();
        return toggle;
    }
    toggle.status = ToggleStatus::Ok;
    toggle.paidNow = !wasPaid;
    toggle.paid = wasPaid ? Money() : value;
    return toggle;
}

} // namespace DocumentViewRoutines
