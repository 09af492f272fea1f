#pragma once
// ElementRoutines: the document name templates of a profile (rows of Elements: EWN profile, ENM
// name, ECM usual contact, EVL usual value) and the logic of their register: listing with a filter
// and a sort key, the register's items, creating, changing and deleting a template, and the sort
// choice kept in the settings file.

#include "common/money.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace ElementRoutines {

struct Element {
    QString name;    // ENM
    QString contact; // ECM
    Money value;     // EVL: above 0 an income, below 0 an expense, 0 neither
};

enum class ElementFilter { All, Incomes, Expenses };
enum class ElementOrder { Name, Contact, Value };

// "SELECT * FROM Elements WHERE (EWN=?) " + "AND (EVL>0) " / "AND (EVL<0) " + the order clause.
QString ElementListStatement(ElementFilter filter, ElementOrder order);
// "Wszystkie szablony sortowane według nazwy" and the like.
QString ElementHeader(ElementFilter filter, ElementOrder order);
// The profile's templates; ok false after a reported failure ("Problem kwerendy").
QList<Element> LoadElements(const QString &profile, ElementFilter filter, ElementOrder order, bool *ok = nullptr);
// The register's item of a template: "<:" + name + ":>", the picture, the name in bold, the contact
// line ("Zwykle płacone do: " / "od: " for an expense / an income), the value line.
QString ElementItemText(const Element &element);
// The text between "<:" and ":>" of an item, empty when it has none.
QString ItemElementName(const QString &item);

// The profile's template names in name order (the document dialog's name list). A failing query
// gives ok false; the caller reports it.
QStringList LoadElementNames(const QString &profile, bool *ok = nullptr, QString *error = nullptr);

// The profile's template of that name. Returns false when there is none or the query failed;
// failed (when given) tells the two apart. Failures are not reported here.
bool ReadElement(const QString &profile, const QString &name, Element &element, bool *failed = nullptr,
                 QString *error = nullptr, QString *statement = nullptr);
bool ElementExists(const QString &profile, const QString &name, bool *failed = nullptr);

// Where a template is created from: the register ("Utwórz szablon") or the document dialog's
// "Nowy szablon" (CreateTemplate); they differ in the texts of the refusal.
enum class ElementSource { Register, DocumentDialog };

// Appends the template unless the profile has one of that name (refused with "Tworzenie szablonu").
// The value is written with two decimals. False on a refusal or a failure (reported).
bool CreateElement(const QString &profile, const Element &element, ElementSource source = ElementSource::Register);
// Changes the profile's template named oldName (name, contact, value; four decimals kept). A new
// name that another template of the profile already has is refused with the create's message.
// False on a refusal or a failure (reported).
bool ModifyElement(const QString &profile, const QString &oldName, const Element &element);
// Deletes the profile's template of that name (documents made from it stay). False on failure
// (reported).
bool DeleteElement(const QString &profile, const QString &name);

// The sort choice of the register: the "Sorting" keys prgmElementOrderName/Contact/Value; the first
// set of name, contact, value is in force, by name when none.
ElementOrder ReadElementOrder();
bool WriteElementOrder(ElementOrder order);

// The sign rules of the template dialog: "Dochód" makes the value non-negative, "Wydatek"
// non-positive.
Money IncomeValue(Money value);
Money ExpenseValue(Money value);

} // namespace ElementRoutines
