#include "credit_card_routines.h"

namespace
{

struct CardPrefix {
    const char *prefix;
    const char *kind;
};

// Tested in this order; the prefixes do not overlap.
constexpr CardPrefix kPrefixes[] = {
    {"2014", "enRoute"},
    {"2149", "enRoute"},
    {"300", "Diner Club/Carte Blanche"},
    {"301", "Diner Club/Carte Blanche"},
    {"302", "Diner Club/Carte Blanche"},
    {"303", "Diner Club/Carte Blanche"},
    {"304", "Diner Club/Carte Blanche"},
    {"305", "Diner Club/Carte Blanche"},
    {"34", "American Express"},
    {"36", "Diner Club/Carte Blanche"},
    {"37", "American Express"},
    {"38", "Diner Club/Carte Blanche"},
    {"4", "Visa"},
    {"51", "MasterCard"},
    {"52", "MasterCard"},
    {"53", "MasterCard"},
    {"54", "MasterCard"},
    {"55", "MasterCard"},
    {"6011", "Discover"},
};

// Allowed lengths as bits counted from length 12.
quint32 allowedLengths(const QString &kind)
{
    auto bit = [](int length) { return quint32(1) << (length - 12); };
    if (kind == QLatin1String("MasterCard") || kind == QLatin1String("Discover"))
        return bit(16);
    if (kind == QLatin1String("Visa"))
        return bit(13) | bit(16);
    if (kind == QLatin1String("American Express"))
        return bit(15);
    if (kind == QLatin1String("Diner Club/Carte Blanche"))
        return bit(14);
    return 0;
}

bool luhnValid(const QString &digits)
{
    int sum = 0;
    bool doubled = false;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        int d = digits[i].unicode() - '0';
        if (doubled) {
            d *= 2;
            if (d > 9)
                d -= 9;
        }
        sum += d;
        doubled = !doubled;
    }
    return sum % 10 == 0;
}

} // namespace

bool CheckCardNumber(const QString &number, QString &message)
{
    if (number.isEmpty())
        return true;
    message.clear();
    for (QChar c : number) {
        if (c < u'0' || c > u'9') {
            message = QStringLiteral("Nieprawidłowe znaki w numerze");
            return false;
        }
    }
    QString kind;
    for (const auto &p : kPrefixes)
        if (number.startsWith(QLatin1String(p.prefix)))
            kind = QLatin1String(p.kind);
    if (kind.isEmpty()) {
        message = QStringLiteral("Nieznany rodzaj karty ");
        return false;
    }
    const qsizetype length = number.size();
    if (length > 28) {
        message = QStringLiteral("Numer karty jest zbyt długi ");
        return false;
    }
    if (length < 12 || (allowedLengths(kind) & (quint32(1) << (length - 12))) == 0) {
        message = QStringLiteral("Nieprawidłowa długosc numeru");
        return false;
    }
    if (!luhnValid(number)) {
        message = QStringLiteral("wadliwa suma kontrolna");
        return false;
    }
    message = QStringLiteral("Rodzaj karty: ") + kind;
    return true;
}
