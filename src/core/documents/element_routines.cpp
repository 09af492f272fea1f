#include "element_routines.h"

#include "common/currency_routines.h"
#include "common/list_item_routines.h"
#include "common/message_routines.h"
#include "datastore/app_context.h"
#include "datastore/settings_file.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace ElementRoutines {

namespace {

const QString kQueryTitle = QStringLiteral("Problem kwerendy");
const QString kSorting = QStringLiteral("Sorting");
const QString kOrderName = QStringLiteral("prgmElementOrderName");
const QString kOrderContact = QStringLiteral("prgmElementOrderContact");
const QString kOrderValue = QStringLiteral("prgmElementOrderValue");
const QString kWriteFailure = QStringLiteral("Wprowadzane parametry płatności są nieprawidłowe. Upewnij się że "
                                             "wprowadzana płatność nie zostało wcześniej utworzone.");

// Names reach the table through the quoting rule of SQL text, which drops apostrophes; lookups and
// every write do the same, so a stored name is always found again.
QString stored(const QString &text)
{
    QString t = text;
    t.remove(u'\'');
    return t;
}

QString errorText(const QSqlQuery &query) { return query.lastError().text(); }

void refuseExisting(ElementSource source)
{
    if (source == ElementSource::DocumentDialog)
        ShowInfoDialog(QStringLiteral("Tworzenie szablonu"),
                       QStringLiteral("Utworzenie szablonu jest niemożliwe. Szablon został utworzony uprzednio."),
                       QStringLiteral("Utworzenie elmentu jest niemożliwe."),
                       QStringLiteral("Tworzenie elementu zostało anulowane"));
    else
        ShowInfoDialog(QStringLiteral("Tworzenie szablonu"),
                       QStringLiteral("Utworzenie szablonu jest niemożliwe. Szablon został utworzony uprzednio."),
                       QStringLiteral("Utworzenie szablonu jest niemożliwe."),
                       QStringLiteral("Tworzenie szablonu zostało anulowane"));
}

} // namespace

QString ElementListStatement(ElementFilter filter, ElementOrder order)
{
    QString sql = QStringLiteral("SELECT * FROM Elements WHERE (EWN=?) ");
    if (filter == ElementFilter::Incomes)
        sql += QStringLiteral("AND (EVL>0) ");
    else if (filter == ElementFilter::Expenses)
        sql += QStringLiteral("AND (EVL<0) ");
    switch (order) {
    case ElementOrder::Name: sql += QStringLiteral("ORDER BY ENM ASC"); break;
    case ElementOrder::Contact: sql += QStringLiteral("ORDER BY ECM ASC"); break;
    case ElementOrder::Value: sql += QStringLiteral("ORDER BY EVL ASC"); break;
    }
    return sql;
}

QString ElementHeader(ElementFilter filter, ElementOrder order)
{
    QString header;
    switch (filter) {
    case ElementFilter::All: header = QStringLiteral("Wszystkie szablony "); break;
    case ElementFilter::Incomes: header = QStringLiteral("Szablony dochodów "); break;
    case ElementFilter::Expenses: header = QStringLiteral("Szablony wydatków "); break;
    }
    switch (order) {
    case ElementOrder::Name: header += QStringLiteral("sortowane według nazwy"); break;
    case ElementOrder::Contact: header += QStringLiteral("sortowane według kontaktu"); break;
    case ElementOrder::Value: header += QStringLiteral("sortowane według wartości"); break;
    }
    return header;
}

QList<Element> LoadElements(const QString &profile, ElementFilter filter, ElementOrder order, bool *ok)
{
    QList<Element> elements;
    const QString sql = ElementListStatement(filter, order);
    QSqlQuery q(App().db());
    q.prepare(sql);
    q.addBindValue(profile);
    if (!q.exec()) {
        if (ok)
            *ok = false;
        ShowInfoDialog(kQueryTitle,
                       QStringLiteral("Otwarcie kartoteki szablonów jest niemożliwe. Upewnij się że baza danych nie "
                                      "została zablokowana."),
                       errorText(q), sql);
        return elements;
    }
    while (q.next()) {
        Element e;
        e.name = q.value(QStringLiteral("ENM")).toString();
        e.contact = q.value(QStringLiteral("ECM")).toString();
        e.value = Money::fromRaw(q.value(QStringLiteral("EVL")).toLongLong());
        elements << e;
    }
    if (ok)
        *ok = true;
    return elements;
}

QString ElementItemText(const Element &e)
{
    QString item = QStringLiteral("<:") + e.name + QStringLiteral(":>");
    item += QStringLiteral("<img src=\"idx:0\" align=\"middle\">");
    item += QStringLiteral("<p align=\"left\"> <b>%1</b></p>").arg(e.name.toHtmlEscaped());
    const QString contact = e.contact.toHtmlEscaped();
    if (e.value.isZero())
        item += QStringLiteral("<p align=\"left\">%1</p>").arg(contact);
    else if (e.value.isNegative())
        item += QStringLiteral("<p align=\"left\">Zwykle płacone do: %1</p>").arg(contact);
    else
        item += QStringLiteral("<p align=\"left\">Zwykle płacone od: %1</p>").arg(contact);
    item += QStringLiteral("<p align=\"right\">Wartość: <b>%1</b>  </p>")
                .arg(CurrencyToText(e.value, QStringLiteral(";-")).toHtmlEscaped());
    return item;
}

QString ItemElementName(const QString &item) { return ListItemKey(item); }

QStringList LoadElementNames(const QString &profile, bool *ok, QString *error)
{
    QStringList names;
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("SELECT EWN, ENM FROM Elements WHERE (EWN = ?) ORDER BY ENM"));
    q.addBindValue(profile);
    if (!q.exec()) {
        if (ok)
            *ok = false;
        if (error)
            *error = errorText(q);
        return names;
    }
    while (q.next())
        names << q.value(1).toString();
    if (ok)
        *ok = true;
    return names;
}

bool ReadElement(const QString &profile, const QString &name, Element &element, bool *failed, QString *error,
                 QString *statement)
{
    const QString sql = QStringLiteral("SELECT EWN, ENM, ECM, EVL FROM Elements WHERE (EWN = ?) AND (ENM = ?)");
    if (statement)
        *statement = sql;
    if (failed)
        *failed = false;
    QSqlQuery q(App().db());
    q.prepare(sql);
    q.addBindValue(profile);
    q.addBindValue(stored(name));
    if (!q.exec()) {
        if (failed)
            *failed = true;
        if (error)
            *error = errorText(q);
        return false;
    }
    if (!q.next())
        return false;
    element.name = q.value(1).toString();
    element.contact = q.value(2).toString();
    element.value = Money::fromRaw(q.value(3).toLongLong());
    return true;
}

bool ElementExists(const QString &profile, const QString &name, bool *failed)
{
    Element e;
    return ReadElement(profile, name, e, failed);
}

bool CreateElement(const QString &profile, const Element &element, ElementSource source)
{
    QSqlDatabase db = App().db();
    const QString name = stored(element.name.trimmed());
    QSqlQuery find(db);
    const QString findSql = QStringLiteral("SELECT EWN,ENM FROM Elements WHERE (EWN=?) AND (ENM=?)");
    find.prepare(findSql);
    find.addBindValue(profile);
    find.addBindValue(name);
    if (!find.exec()) {
        ShowInfoDialog(kQueryTitle, kWriteFailure, findSql, errorText(find));
        return false;
    }
    if (find.next()) {
        refuseExisting(source);
        return false;
    }
    QSqlQuery ins(db);
    const QString insSql = QStringLiteral("INSERT INTO Elements (EWN,ENM,ECM,EVL) VALUES (?,?,?,?)");
    ins.prepare(insSql);
    ins.addBindValue(profile);
    ins.addBindValue(name);
    ins.addBindValue(stored(element.contact.trimmed()));
    // Written as SQL text with two decimals.
    ins.addBindValue(element.value.roundedToCents().raw());
    if (!ins.exec()) {
        ShowInfoDialog(kQueryTitle, kWriteFailure, insSql, errorText(ins));
        return false;
    }
    return true;
}

bool ModifyElement(const QString &profile, const QString &oldName, const Element &element)
{
    QSqlDatabase db = App().db();
    const QString name = stored(element.name.trimmed());
    const QString previous = stored(oldName);
    if (name != previous) {
        // Another template of that name would make the two indistinguishable by name.
        bool failed = false;
        const bool exists = ElementExists(profile, name, &failed);
        if (failed) {
            ShowInfoDialog(kQueryTitle, kWriteFailure, QString(),
                           QStringLiteral("SELECT EWN, ENM, ECM, EVL FROM Elements WHERE (EWN = ?) AND (ENM = ?)"));
            return false;
        }
        if (exists) {
            refuseExisting(ElementSource::Register);
            return false;
        }
    }
    QSqlQuery q(db);
    const QString sql = QStringLiteral("UPDATE Elements SET ENM=?, ECM=?, EVL=? WHERE (EWN=?) AND (ENM=?)");
    q.prepare(sql);
    q.addBindValue(name);
    q.addBindValue(stored(element.contact.trimmed()));
    q.addBindValue(element.value.raw());
    q.addBindValue(profile);
    q.addBindValue(previous);
    if (!q.exec()) {
        ShowInfoDialog(kQueryTitle, kWriteFailure, errorText(q), sql);
        return false;
    }
    return true;
}

bool DeleteElement(const QString &profile, const QString &name)
{
    QSqlQuery q(App().db());
    const QString sql = QStringLiteral("DELETE FROM Elements WHERE(EWN=?) AND(ENM=?)");
    q.prepare(sql);
    q.addBindValue(profile);
    q.addBindValue(stored(name));
    if (!q.exec()) {
        ShowInfoDialog(kQueryTitle,
                       QStringLiteral("Usunięcie szablonu jest niemożliwe. Sprawdź czy szablon nie został "
                                      "zablokowany."),
                       errorText(q), sql);
        return false;
    }
    return true;
}

ElementOrder ReadElementOrder()
{
    if (ReadSettingBool(kSorting, kOrderName, true))
        return ElementOrder::Name;
    if (ReadSettingBool(kSorting, kOrderContact, false))
        return ElementOrder::Contact;
    if (ReadSettingBool(kSorting, kOrderValue, false))
        return ElementOrder::Value;
    return ElementOrder::Name;
}

bool WriteElementOrder(ElementOrder order)
{
    bool ok = WriteSettingBool(kSorting, kOrderName, order == ElementOrder::Name);
    ok = WriteSettingBool(kSorting, kOrderContact, order == ElementOrder::Contact) && ok;
    ok = WriteSettingBool(kSorting, kOrderValue, order == ElementOrder::Value) && ok;
    return ok;
}

Money IncomeValue(Money value) { return value.abs(); }

Money ExpenseValue(Money value) { return -value.abs(); }

} // namespace ElementRoutines
