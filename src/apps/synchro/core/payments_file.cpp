#include "payments_file.h"

#include "common/codepage.h"

#include <QCryptographicHash>
#include <QHash>
#include <QStringList>

namespace synchro {

namespace {

struct Record {
    int line = 0; // physical line the record starts on
    QStringList fields;
};

bool isSectionStart(const QString &line)
{
    return line.startsWith(QLatin1String("@@")) && line.endsWith(QLatin1String("START@@"));
}

bool isSectionEnd(const QString &line)
{
    return line.startsWith(QLatin1String("@@")) && line.endsWith(QLatin1String("END@@"));
}

// Splits the text into records of fields. Quoted fields may hold commas, doubled quotes and line
// breaks. Lines of definition sections are left out before splitting.
bool splitRecords(const QString &text, QList<Record> &records, QString &error)
{
    // Physical lines; the definition sections are removed here, so that their own quoting cannot
    // run into the data.
    QStringList lines;
    QList<int> numbers;
    {
        int start = 0;
        int number = 1;
        bool inSection = false;
        const qsizetype n = text.size();
        for (qsizetype i = 0; i <= n; ++i) {
            const bool end = i == n;
            const QChar c = end ? QChar() : text.at(i);
            if (!end && c != u'\n' && c != u'\r')
                continue;
            const QString line = text.mid(start, i - start);
            const QString trimmed = line.trimmed();
            if (inSection) {
                if (isSectionEnd(trimmed))
                    inSection = false;
            } else if (isSectionStart(trimmed)) {
                inSection = true;
            } else if (!trimmed.startsWith(QLatin1String("@@"))) {
                lines << line;
                numbers << number;
            }
            if (!end && c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            start = int(i + 1);
            ++number;
        }
    }

    Record current;
    QString field;
    bool quoted = false;     // inside quotes
    bool wasQuoted = false;  // the field began with a quote
    bool inRecord = false;
    for (qsizetype li = 0; li < lines.size(); ++li) {
        const QString &line = lines.at(li);
        if (!inRecord) {
            if (line.trimmed().isEmpty())
                continue;
            current = Record();
            current.line = numbers.at(li);
            field.clear();
            wasQuoted = false;
            inRecord = true;
        } else {
            field += u'\n'; // a line break inside quotes
        }
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line.at(i);
            if (quoted) {
                if (c == u'"') {
                    if (i + 1 < line.size() && line.at(i + 1) == u'"') {
                        field += u'"';
                        ++i;
                    } else {
                        quoted = false;
                    }
                } else {
                    field += c;
                }
            } else if (c == u'"') {
                if (field.trimmed().isEmpty() && !wasQuoted) {
                    field.clear();
                    quoted = true;
                    wasQuoted = true;
                } else {
                    field += c; // a quote inside an unquoted value is kept as it is
                }
            } else if (c == u',') {
                current.fields << (wasQuoted ? field : field.trimmed());
                field.clear();
                wasQuoted = false;
            } else if (wasQuoted) {
                if (!c.isSpace()) {
                    error = QStringLiteral("Wiersz %1: nieoczekiwany znak po zamkniętym cudzysłowie").arg(numbers.at(li));
                    return false;
                }
            } else {
                field += c;
            }
        }
        if (!quoted) {
            current.fields << (wasQuoted ? field : field.trimmed());
            records << current;
            inRecord = false;
        }
    }
    if (inRecord) {
        error = QStringLiteral("Wiersz %1: niezamknięty cudzysłów").arg(current.line);
        return false;
    }
    return true;
}

bool allDigits(const QString &s, int minLen, int maxLen)
{
    if (s.size() < minLen || s.size() > maxLen)
        return false;
    for (const QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

bool validTime(const QString &text)
{
    const QStringList parts = text.split(u':');
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    for (const QString &p : parts)
        if (!allDigits(p, 1, 2))
            return false;
    const int h = parts[0].toInt(), m = parts[1].toInt(), s = parts.size() == 3 ? parts[2].toInt() : 0;
    return h < 24 && m < 60 && s < 60;
}

} // namespace

const std::array<DateConvention, 4> &DateConventions()
{
    static const std::array<DateConvention, 4> list = {{
        {u'-', QStringLiteral("yyyy-mm-dd"), QStringLiteral("yyyy-mm-dd hh:nn:ss")},
        {u'-', QStringLiteral("yy-mm-dd"), QStringLiteral("yy-mm-dd hh:nn:ss")},
        {u'-', QStringLiteral("yyyy-mm-dd"), QStringLiteral("yyyy-mm-dd hh:nn:ss")},
        {u'/', QStringLiteral("yyyy/mm/dd"), QStringLiteral("yyyy/mm/dd hh:nn:ss")},
    }};
    return list;
}

QDate ParseDeviceDate(const QString &text, const DateConvention &convention, int referenceYear)
{
    QString datePart = text.trimmed();
    const qsizetype space = datePart.indexOf(u' ');
    if (space >= 0) {
        if (!validTime(datePart.mid(space + 1).trimmed()))
            return QDate();
        datePart = datePart.left(space);
    }
    const QStringList parts = datePart.split(convention.separator);
    const QStringList tokens = convention.shortFormat.toLower().split(convention.separator);
    if (parts.size() != 3 || tokens.size() != 3)
        return QDate();
    int year = -1, month = -1, day = -1;
    bool twoDigitYear = false;
    for (int i = 0; i < 3; ++i) {
        const QString &t = tokens[i];
        const QString &p = parts[i];
        if (t == QLatin1String("yyyy")) {
            if (!allDigits(p, 4, 4))
                return QDate();
            year = p.toInt();
        } else if (t == QLatin1String("yy")) {
            if (!allDigits(p, 1, 2))
                return QDate();
            year = p.toInt();
            twoDigitYear = true;
        } else if (t == QLatin1String("mm") || t == QLatin1String("m")) {
            if (!allDigits(p, 1, 2))
                return QDate();
            month = p.toInt();
        } else if (t == QLatin1String("dd") || t == QLatin1String("d")) {
            if (!allDigits(p, 1, 2))
                return QDate();
            day = p.toInt();
        } else {
            return QDate();
        }
    }
    if (twoDigitYear) {
        // The year lands within fifty years before the reference year and the fifty after.
        const int reference = referenceYear > 0 ? referenceYear : QDate::currentDate().year();
        const int base = reference - 50;
        year += base / 100 * 100;
        if (year < base)
            year += 100;
    }
    const QDate date(year, month, day);
    return date.isValid() ? date : QDate();
}

QString DecodePaymentsText(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return DecodeText(bytes.mid(3), CodePage::Utf8);
    return DecodeText(bytes, CodePage::Windows1250);
}

bool LoadPayments(const QString &text, const DateConvention &convention, QList<DevicePayment> &payments,
                  QString &error, int referenceYear)
{
    payments.clear();
    QList<Record> records;
    if (!splitRecords(text, records, error))
        return false;
    if (records.isEmpty()) {
        error = QStringLiteral("Plik nie zawiera wiersza nagłówka");
        return false;
    }
    QHash<QString, int> columns;
    const Record &header = records.first();
    for (int i = 0; i < header.fields.size(); ++i) {
        const QString name = header.fields[i].trimmed().toLower();
        if (!name.isEmpty() && !columns.contains(name))
            columns.insert(name, i);
    }
    for (const char *required : {"PaymentDate", "PaymentValue"}) {
        if (!columns.contains(QString::fromLatin1(required).toLower())) {
            error = QStringLiteral("Wiersz %1: brak pola %2 w nagłówku").arg(header.line).arg(QLatin1String(required));
            return false;
        }
    }
    auto value = [&columns](const Record &r, const char *name) {
        const int i = columns.value(QString::fromLatin1(name).toLower(), -1);
        return i >= 0 && i < r.fields.size() ? r.fields.at(i) : QString();
    };
    for (qsizetype k = 1; k < records.size(); ++k) {
        const Record &r = records.at(k);
        DevicePayment p;
        p.row = int(k);
        const QString dateText = value(r, "PaymentDate").trimmed();
        if (!dateText.isEmpty()) {
            p.date = ParseDeviceDate(dateText, convention, referenceYear);
            if (!p.date.isValid()) {
                error = QStringLiteral("Wiersz %1: \"%2\" nie jest prawidłową datą (%3)")
                            .arg(r.line).arg(dateText, convention.shortFormat);
                return false;
            }
        }
        const QString valueText = value(r, "PaymentValue").trimmed();
        if (!valueText.isEmpty()) {
            const auto money = Money::fromDecimalText(valueText);
            if (!money) {
                error = QStringLiteral("Wiersz %1: \"%2\" nie jest prawidłową kwotą").arg(r.line).arg(valueText);
                return false;
            }
            p.value = *money;
        }
        p.title = value(r, "PaymentTitle").left(kTitleWidth);
        p.contact = value(r, "PaymentContact").left(kContactWidth);
        p.category = value(r, "PaymentCategory").left(kCategoryWidth);
        p.method = value(r, "PaymentMethod").left(kMethodWidth);
        payments << p;
    }
    return true;
}

PaymentsData ReadPaymentsData(const QByteArray &bytes, int referenceYear)
{
    PaymentsData data;
    data.checksum = Crc32(bytes);
    const QString text = DecodePaymentsText(bytes);
    const auto &conventions = DateConventions();
    for (size_t i = 0; i < conventions.size(); ++i) {
        QString error;
        if (LoadPayments(text, conventions[i], data.payments, error, referenceYear)) {
            data.ok = true;
            data.attempt = int(i) + 1;
            data.error.clear();
            return data;
        }
        data.error = error;
    }
    data.payments.clear();
    return data;
}

QString PaymentMethodText(const QString &method)
{
    const QString m = method.trimmed();
    if (m.isEmpty() || m.compare(QStringLiteral("gotówka"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Płatność gotówką");
    if (m.compare(QStringLiteral("karta"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Płatność kartą");
    return method;
}

quint32 Crc32(const QByteArray &bytes)
{
    static const auto table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (const char ch : bytes)
        crc = table[(crc ^ quint8(ch)) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

QString DeviceReference(quint32 checksum, int row)
{
    return QStringLiteral("PPC:") + QStringLiteral("%1").arg(checksum, 8, 16, QLatin1Char('0')).toUpper()
           + u':' + QString::number(row);
}

namespace
{

// The row's own fields, in one text that no two different rows share.
QString paymentKey(const DevicePayment &p)
{
    const QChar separator(0x1F);
    return QStringList{p.date.isValid() ? p.date.toString(Qt::ISODate) : QString(),
                       p.value.toDecimalText(4),
                       p.title,
                       p.contact,
                       p.category,
                       p.method}
        .join(separator);
}

} // namespace

QString DevicePaymentReference(const DevicePayment &payment, int occurrence)
{
    const QByteArray hash =
        QCryptographicHash::hash(paymentKey(payment).toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("PPC:") + QString::fromLatin1(hash.left(8).toHex().toUpper()) + u':' +
           QString::number(occurrence);
}

bool IsEarlierDeviceReference(const QString &reference)
{
    if (!reference.startsWith(QLatin1String("PPC:")) || reference.size() < 14 || reference.at(12) != u':')
        return false;
    for (int i = 4; i < 12; ++i) {
        const char16_t c = reference.at(i).unicode();
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')))
            return false;
    }
    return true;
}

QList<ReferencedPayment> ReferencePayments(const QList<DevicePayment> &payments)
{
    QList<ReferencedPayment> out;
    out.reserve(payments.size());
    QHash<QString, int> seen;
    for (const DevicePayment &p : payments) {
        const int occurrence = ++seen[paymentKey(p)];
        out.append({p, DevicePaymentReference(p, occurrence), occurrence});
    }
    return out;
}

} // namespace synchro
