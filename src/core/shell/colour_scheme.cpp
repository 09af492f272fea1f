#include "colour_scheme.h"

#include "common/folder_routines.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTextStream>

ColourScheme::ColourScheme()
    : colour(ColourFromText(QStringLiteral("$00FCE4CB"))),
      colourBorder(ColourFromText(QStringLiteral("$00FCE4CB"))),
      colourDown(ColourFromText(QStringLiteral("$00FACFA5"))),
      colourFocused(ColourFromText(QStringLiteral("$00FBD9B7"))),
      colourHighLight(ColourFromText(QStringLiteral("$00FACFA5"))),
      colourShadow(ColourFromText(QStringLiteral("$00FACFA5"))),
      colourText(ColourFromText(QStringLiteral("$00613305"))),
      linkText(ColourFromText(QStringLiteral("$00B90000"))),
      linkHover(ColourFromText(QStringLiteral("$00B90000"))),
      incomeTrack(ColourFromText(QStringLiteral("$00006C00"))),
      expenseTrack(ColourFromText(QStringLiteral("$000000B7"))),
      unpaidTrack(ColourFromText(QStringLiteral("$0000DFDF"))),
      listBackground(ColourFromText(QStringLiteral("$00F9FEFF")))
{
}

QColor ColourFromText(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QColor();
    bool ok = false;
    qint64 value = 0;
    if (t.startsWith(u'$'))
        value = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = t.mid(2).toLongLong(&ok, 16);
    else
        value = t.toLongLong(&ok, 10);
    // The high byte is a palette flag of the colour numbers; anything above 32 bits is no colour.
    if (!ok || value < 0 || value > 0xFFFFFFFFLL)
        return QColor();
    const int red = int(value & 0xFF);
    const int green = int((value >> 8) & 0xFF);
    const int blue = int((value >> 16) & 0xFF);
    return QColor(red, green, blue);
}

QString ColourToText(const QColor &colour)
{
    const uint value = uint(colour.red()) | (uint(colour.green()) << 8) | (uint(colour.blue()) << 16);
    return u'$' + QString::number(value, 16).rightJustified(8, u'0').toUpper();
}

QString ColourFilePath()
{
    const QString own = ProgramFolder() + QStringLiteral("pictures/colours.ini");
    if (QFileInfo(own).isFile())
        return own;
    return QStringLiteral(":/pictures/colours.ini");
}

namespace {

// Sections and keys of an ini text, both compared without regard to letter case.
QHash<QString, QString> ReadIni(const QString &path)
{
    QHash<QString, QString> values;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return values;
    QTextStream in(&file);
    QString section;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2).trimmed().toLower();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        values.insert(section + u'/' + line.left(eq).trimmed().toLower(), line.mid(eq + 1).trimmed());
    }
    return values;
}

void Take(const QHash<QString, QString> &values, const char *section, const char *key, QColor &target)
{
    const QString name = QString::fromLatin1(section).toLower() + u'/' + QString::fromLatin1(key).toLower();
    const auto it = values.constFind(name);
    if (it == values.constEnd())
        return;
    const QColor colour = ColourFromText(it.value());
    if (colour.isValid())
        target = colour;
}

} // namespace

ColourScheme ReadColourScheme(const QString &path)
{
    ColourScheme scheme;
    const QHash<QString, QString> values = ReadIni(path);
    Take(values, "ButtonColours", "Colour", scheme.colour);
    Take(values, "ButtonColours", "ColourBorder", scheme.colourBorder);
    Take(values, "ButtonColours", "ColourDown", scheme.colourDown);
    Take(values, "ButtonColours", "ColourFocused", scheme.colourFocused);
    Take(values, "ButtonColours", "ColourHighLight", scheme.colourHighLight);
    Take(values, "ButtonColours", "ColourShadow", scheme.colourShadow);
    Take(values, "ButtonColours", "ColourText", scheme.colourText);
    Take(values, "ButtonColours", "LinkText", scheme.linkText);
    Take(values, "ButtonColours", "LinkHover", scheme.linkHover);
    Take(values, "CalendarColours", "IncomeTrack", scheme.incomeTrack);
    Take(values, "CalendarColours", "ExpenseTrack", scheme.expenseTrack);
    Take(values, "CalendarColours", "UnpaidTrack", scheme.unpaidTrack);
    Take(values, "ListColours", "Background", scheme.listBackground);
    return scheme;
}

ColourScheme &Colours()
{
    static ColourScheme scheme;
    return scheme;
}

bool LoadColours()
{
    const QString path = ColourFilePath();
    Colours() = ReadColourScheme(path);
    return QFileInfo::exists(path);
}
