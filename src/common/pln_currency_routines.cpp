#include "pln_currency_routines.h"

#include <cmath>

namespace
{

const char16_t *const kUnits[20] = {u"",
                                    u" jeden",
                                    u" dwa",
                                    u" trzy",
                                    u" cztery",
                                    u" pięć",
                                    u" sześć",
                                    u" siedem",
                                    u" osiem",
                                    u" dziewięć",
                                    u" dziesięć",
                                    u" jedenaście",
                                    u" dwanaście",
                                    u" trzynaście",
                                    u" czternaście",
                                    u" piętnaście",
                                    u" szesnaście",
                                    u" siedemnaście",
                                    u" osiemnaście",
                                    u" dziewiętnaście"};

const char16_t *const kTens[10] = {u"",
                                   u"",
                                   u" dwadzieścia",
                                   u" trzydzieści",
                                   u" czterdzieści",
                                   u" pięćdziesiąt",
                                   u" sześćdziesiąt",
                                   u" siedemdziesiąt",
                                   u" osiemdziesiąt",
                                   u" dziewięćdziesiąt"};

const char16_t *const kHundreds[10] = {u"",           u" sto",        u" dwieście", u" trzysta",
                                       u" czterysta", u" pięćset",    u" sześćset", u" siedemset",
                                       u" osiemset",  u" dziewięćset"};

// Unit words: the form for 1, for 2-4, for 5 and more.
struct UnitWord {
    const char16_t *one;
    const char16_t *few;
    const char16_t *many;
};

constexpr UnitWord kBillions = {u" bilion", u" biliony", u" bilionów"};     // 10^12
constexpr UnitWord kMilliards = {u" miliard", u" miliardy", u" miliardów"}; // 10^9
constexpr UnitWord kMillions = {u" milion", u" miliony", u" milionów"};
constexpr UnitWord kThousands = {u" tysiąc", u" tysiące", u" tysięcy"};
constexpr UnitWord kZloty = {u" złoty", u" złote", u" złotych"};
constexpr UnitWord kGrosz = {u" grosz", u" grosze", u" groszy"};

// Words for 0..999 (empty for 0).
void appendCountWords(QString &out, int count)
{
    if (count > 99) {
        out += QStringView(kHundreds[count / 100]);
        count %= 100;
    }
    if (count > 19) {
        out += QStringView(kTens[count / 10]);
        out += QStringView(kUnits[count % 10]);
    } else {
        out += QStringView(kUnits[count]);
    }
}

const char16_t *formFor(const UnitWord &word, int count)
{
    if (count == 1)
        return word.one;
    const int lastTwo = count % 100;
    if (lastTwo >= 11 && lastTwo <= 19)
        return word.many;
    const int last = count % 10;
    if (last >= 2 && last <= 4)
        return word.few;
    return word.many;
}

void appendGroup(QString &out, int count, const UnitWord &word)
{
    if (count == 0)
        return;
    appendCountWords(out, count);
    out += QStringView(formFor(word, count));
}

} // namespace

QString AmountInWords(double amount)
{
    if (!std::isfinite(amount))
        return QString();
    amount = std::fabs(amount);
    // Whole grosze first, so that 1.999 reads as 2 złote rather than 1 złoty and no grosze.
    const long double cents = std::nearbyint(static_cast<long double>(amount) * 100.0L);
    if (cents >= 1e17L) // from 10^15 złoty on there are no words (nor such money)
        return QString();
    const auto total = static_cast<long long>(cents);
    long long z = total / 100;
    const int g = int(total % 100);

    QString out;
    out.reserve(192);
    const bool anyZloty = z > 0;
    appendGroup(out, int(z / 1000000000000LL), kBillions);
    z %= 1000000000000LL;
    appendGroup(out, int(z / 1000000000LL), kMilliards);
    z %= 1000000000LL;
    appendGroup(out, int(z / 1000000), kMillions);
    z %= 1000000;
    appendGroup(out, int(z / 1000), kThousands);
    z %= 1000;
    if (z > 0)
        appendGroup(out, int(z), kZloty);
    else if (anyZloty)
        out += QStringView(kZloty.many); // "pięć tysięcy złotych"
    appendGroup(out, g, kGrosz);
    return out;
}
