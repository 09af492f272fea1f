#include "schedule_form.h"

#include "common/currency_routines.h"
#include "common/date_routines.h"
#include "common/message_routines.h"

#include <QHash>
#include <QRegularExpression>
#include <stdexcept>

namespace {

const QString kWrongInput = QStringLiteral("Nieprawidłowe informacje");
const QString kWrongFields = QStringLiteral(
    "Niektóre pola oznaczone symbolem gwiazdki nie zostały poprawnie wypełnione. Wprowadź prawidłowe dane oraz "
    "wybierz odpowiednie elementy z list.");
const QString kWrongDateTitle = QStringLiteral("Nieprawidłowa data");
const QString kWrongDateQuestion = QStringLiteral(
    "Płatność powtarzana może zostać wprowadzona jedynie z podczas dodawania kolejnych miesięcy budżetowych.\r\n\r\n"
    "Czy chcesz automatycznie zmienić datę rozpoczęcia płatności powtarzanej tak aby płatność została dodana kiedy "
    "dodasz nowy miesiąc budżetowy?");

QStringList Names(const QList<ScheduleChoice> &list)
{
    QStringList names;
    names.reserve(list.size());
    for (const ScheduleChoice &c : list)
        names << c.name;
    return names;
}

QString NameOf(const QList<ScheduleChoice> &list, int id)
{
    for (const ScheduleChoice &c : list)
        if (c.id == id)
            return c.name;
    return QString();
}

// The chosen name's ID; the previous one when the name has no row; -1 when the lookup failed.
int Resolve(int (*resolve)(const QString &), const QString &name, int previous)
{
    const int id = resolve(name);
    if (id < 0)
        return -1;
    return id > 0 ? id : previous;
}

} // namespace

QString ScheduleFieldHelp(const QString &objectName)
{
    static const QHash<QString, QString> texts = {
        {QStringLiteral("txtSNM"),
         QStringLiteral("Wprowadź w to pole nazwę powtarzającej się płatności, np.: miesięczne wynagrodzenie")},
        {QStringLiteral("txtSCM"),
         QStringLiteral("Wprowadź w to pole opcjonalny komentarz dla powtarzającej się płatności")},
        {QStringLiteral("txtSAC"),
         QStringLiteral("Wybierz z listy odpowiedni budżet lub konto związane z płatnością. Jeżeli jeszcze nie "
                        "wprowadziłeś żadnego konta, skorzystaj z przycisku obok celem otworzenia kartoteki.")},
        {QStringLiteral("txtSCT"),
         QStringLiteral("Wybierz z listy odpowiednią kategorię związaną z płatnością. Jeżeli jeszcze nie "
                        "wprowadziłeś odpowiedniej kategorii, skorzystaj z przycisku obok celem otworzenia "
                        "kartoteki.")},
        {QStringLiteral("txtSCN"),
         QStringLiteral("Wybierz z listy od kogo dostajesz pieniądze lub komu je wydajesz. Jeżeli jeszcze nie "
                        "wprowadziłeś odpowiedniego podmiotu, skorzystaj z przycisku obok celem otworzenia "
                        "kartoteki.")},
        {QStringLiteral("txtSSD"),
         QStringLiteral("Wprowadź w to pole datę rozpoczęcia cyklu powtarzających się płatności.")},
        {QStringLiteral("txtSED"), QStringLiteral("Wprowadź w to pole ilość powtórzeń występowania płatności.")},
        {QStringLiteral("txtSVL"),
         QStringLiteral("Wprowadź wartość związaną z płatnością. Jeżeli płatność stanowi dochód wprowadzona kwota "
                        "powinna być dodatnia, jeżeli płatność stanowi wydatek wprowadzona kwota powinna być "
                        "ujemna.")},
    };
    return texts.value(objectName);
}

QString ScheduleRegisterHelp()
{
    return QStringLiteral("Tutaj możesz zarządzać płatnościami, które powtarzają się w regularnych odstępach czasu. "
                          "Możesz zdefiniować comiesięczne dochody oraz wydatki.");
}

Money ApplyScheduleSign(Money amount, bool income)
{
    return income ? amount.abs() : -amount.abs();
}

std::optional<Money> ParseScheduleAmount(const QString &text)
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

QString ScheduleAmountText(Money amount)
{
    return amount.toDecimalText(2);
}

QString CompleteScheduleName(const QStringList &names, const QString &typed)
{
    if (typed.size() < 4)
        return QString();
    for (const QString &n : names)
        if (n.startsWith(typed, Qt::CaseInsensitive))
            return n;
    return QString();
}

bool IsScheduleListItem(const QStringList &names, const QString &text)
{
    for (const QString &n : names)
        if (n.compare(text, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void ScheduleForm::reset(const QDate &start)
{
    name.clear();
    account.clear();
    category.clear();
    contact.clear();
    startDate = DateToSQL(start);
    monthly = true;
    limited = true;
    count = 1;
    amount = Money();
    income = false;
    comment.clear();
    accountId = categoryId = contactId = 0;
}

void ScheduleForm::fill(const ScheduleRecord &schedule)
{
    name = schedule.name;
    accountId = schedule.accountId;
    categoryId = schedule.categoryId;
    contactId = schedule.contactId;
    account = NameOf(m_accounts, accountId);
    category = NameOf(m_categories, categoryId);
    contact = NameOf(m_contacts, contactId);
    startDate = DateToSQL(schedule.startDate);
    // Only the two kinds exist as radio items; a schedule of another kind shows as monthly.
    monthly = schedule.intervalKind != kScheduleYearly;
    limited = schedule.count >= 1;
    count = limited ? schedule.count : 1;
    amount = schedule.value;
    income = schedule.value > Money();
    comment = schedule.comment;
}

ScheduleRecord ScheduleForm::record() const
{
    ScheduleRecord s;
    s.name = name.trimmed();
    s.accountId = accountId;
    s.categoryId = categoryId;
    s.contactId = contactId;
    s.startDate = parsedStartDate();
    s.day = s.startDate.isValid() ? s.startDate.day() : 1;
    s.intervalKind = monthly ? kScheduleMonthly : kScheduleYearly;
    s.count = limited ? count : kScheduleIndefinite;
    s.value = amount;
    s.comment = comment.trimmed();
    return s;
}

bool ScheduleForm::loadAccounts()
{
    bool ok = false;
    m_accounts = LoadScheduleAccounts(&ok);
    return ok;
}

bool ScheduleForm::loadCategories()
{
    bool ok = false;
    m_categories = LoadScheduleCategories(&ok);
    return ok;
}

bool ScheduleForm::loadContacts()
{
    bool ok = false;
    m_contacts = LoadScheduleContacts(&ok);
    return ok;
}

bool ScheduleForm::loadLists()
{
    const bool a = loadAccounts();
    const bool b = loadCategories();
    const bool c = loadContacts();
    return a && b && c;
}

QStringList ScheduleForm::accountNames() const { return Names(m_accounts); }
QStringList ScheduleForm::categoryNames() const { return Names(m_categories); }
QStringList ScheduleForm::contactNames() const { return Names(m_contacts); }

QDate ScheduleForm::parsedStartDate() const
{
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    const QString t = startDate.trimmed();
    if (!form.match(t).hasMatch())
        return QDate();
    return QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
}

ScheduleMarkers ScheduleForm::markers() const
{
    ScheduleMarkers m;
    m.name = name.trimmed().isEmpty();
    m.account = !IsScheduleListItem(accountNames(), account);
    m.category = !IsScheduleListItem(categoryNames(), category);
    // A contact not in the list yet is created on confirmation.
    m.contact = ScheduleStoredText(contact).isEmpty();
    m.startDate = !parsedStartDate().isValid();
    m.count = limited && !IsScheduleCountInRange(count);
    m.amount = amount.isZero();
    return m;
}

void ScheduleForm::setIncome(bool isIncome)
{
    income = isIncome;
    applySign();
}

void ScheduleForm::applySign()
{
    amount = ApplyScheduleSign(amount, income);
}

bool ScheduleForm::confirm(const QDate &currentMonthFirst)
{
    if (markers().any()) {
        ShowMessageDialog(kWrongInput, kWrongFields, mkInformation);
        return false;
    }
    const QDate start = parsedStartDate();
    if (currentMonthFirst.isValid() && AddMonths(1, currentMonthFirst) > start) {
        if (ShowMessageDialog(kWrongDateTitle, kWrongDateQuestion, mkQuestion) != mrYes)
            return false;
        startDate = DateToSQL(AddMonths(1, start));
    }
    name = name.trimmed();

    const int a = Resolve(ResolveScheduleAccount, account, accountId);
    const int c = Resolve(ResolveScheduleCategory, category, categoryId);
    // A contact typed that the profile has not got yet is created, as the document dialog does.
    int k = ResolveScheduleContact(contact);
    if (a < 0 || c < 0 || k < 0)
        return false;
    if (k == 0 && a > 0 && c > 0) {
        k = CreateScheduleContact(contact);
        if (k < 0)
            return false;
        loadContacts();
    }
    accountId = a;
    categoryId = c;
    contactId = k;
    // A name whose row vanished meanwhile leaves no record to book on: refused, not stored as 0.
    if (accountId <= 0 || categoryId <= 0 || contactId <= 0) {
        ShowMessageDialog(kWrongInput, kWrongFields, mkInformation);
        return false;
    }
    comment = comment.trimmed();
    return true;
}
