#include "validation_routines.h"

#include "string_routines.h"

namespace
{

// A whole number of ASCII digits, 0 for anything else; large values stop at the cap.
int versionNumber(const QString &text, int cap)
{
    if (text.isEmpty())
        return 0;
    int v = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return 0;
        v = qMin(cap, v * 10 + (c.unicode() - '0'));
    }
    return v;
}

} // namespace

bool IsValidNIP(const QString &text)
{
    static constexpr int kWeights[9] = {6, 5, 7, 2, 3, 4, 5, 6, 7};
    QString digits = text;
    digits.remove(u'-');
    if (digits.size() != 10 || !IsDigits(digits))
        return false;
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += (digits[i].unicode() - '0') * kWeights[i];
    const int check = sum % 11;
    return check != 10 && check == digits[9].unicode() - '0';
}

quint8 VersionPart(int n, const QString &version, const QString &delimiters)
{
    if (n < 1 || n > 4)
        return 0;
    // A component above 255 is held at 255 rather than wrapped round.
    return quint8(versionNumber(ExtractWord(n, version, delimiters).trimmed(), 255));
}

int CompareVersions(const QString &a, const QString &b)
{
    const QString dot = QStringLiteral(".");
    for (int n = 1; n <= 3; ++n) {
        const int x = versionNumber(ExtractWord(n, a, dot).trimmed(), 1000000000);
        const int y = versionNumber(ExtractWord(n, b, dot).trimmed(), 1000000000);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}
