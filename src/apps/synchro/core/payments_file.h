#pragma once
// The payments file the handheld edition writes ("Payments.csv"): a header line naming the fields,
// then one payment a line; values separated by commas, texts in double quotes, "." decimals,
// dates year first. Definition sections before the header ("@@... START@@" to "@@... END@@") are
// passed over. A UTF-8 byte-order mark selects UTF-8, otherwise the file is Windows-1250.

#include "common/money.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <array>

namespace synchro {

// Widths of the fields in memory; longer texts are cut.
inline constexpr int kTitleWidth = 128;
inline constexpr int kContactWidth = 64;
inline constexpr int kCategoryWidth = 64;
inline constexpr int kMethodWidth = 32;

struct DevicePayment {
    int row = 0;          // 1-based number of the payment in the file
    QDate date;           // invalid when the field is empty
    QString title;
    QString contact;
    QString category;
    QString method;       // as written by the handheld
    Money value;
};

// How dates are read in one attempt: the separator and the short and long formats
// ("yyyy-mm-dd", "yyyy-mm-dd hh:nn:ss"); the time separator is always ":".
struct DateConvention {
    QChar separator;
    QString shortFormat;
    QString longFormat;
};

// The conventions in the order they are tried: the program's own first, then the three
// alternatives of the handheld editions.
const std::array<DateConvention, 4> &DateConventions();

// A date (with an optional time, which is dropped) read by one convention; invalid on failure.
// A two-digit year is placed in the hundred years around referenceYear (0 = this year).
QDate ParseDeviceDate(const QString &text, const DateConvention &convention, int referenceYear = 0);

struct PaymentsData {
    bool ok = false;
    QList<DevicePayment> payments;
    QString error;        // text of the last failed attempt
    int attempt = 0;      // 1-based number of the convention that read the file
    quint32 checksum = 0; // CRC-32 of the file's bytes
};

// The text of the file: UTF-8 after a byte-order mark, else Windows-1250.
QString DecodePaymentsText(const QByteArray &bytes);
// One attempt with one convention; false with an error text naming the line.
bool LoadPayments(const QString &text, const DateConvention &convention, QList<DevicePayment> &payments,
                  QString &error, int referenceYear = 0);
// Every convention in turn until one reads the whole file.
PaymentsData ReadPaymentsData(const QByteArray &bytes, int referenceYear = 0);

// "gotówka" and "karta" (letter case ignored) become the program's method texts, an empty method
// is cash, any other text stays as written.
QString PaymentMethodText(const QString &method);

// CRC-32 (the one of zip and PNG).
quint32 Crc32(const QByteArray &bytes);
// The earlier reference of device payments: "PPC:" + the file's checksum as 8 hex digits + ":" +
// row. It changed whenever the file around the row changed; documents stored with it are still
// recognised (AppendDevicePayment).
QString DeviceReference(quint32 checksum, int row);
// The reference a device payment carries in DNB: "PPC:" + 16 hex digits of a hash of the row's own
// fields (date, amount, title, contact, category, method) + ":" + the occurrence, the row's number
// among the identical rows of the file (1 for the first). A row keeps it however the file around it
// grows or shrinks.
QString DevicePaymentReference(const DevicePayment &payment, int occurrence);
// Whether a reference has the earlier form (8 hex digits after "PPC:").
bool IsEarlierDeviceReference(const QString &reference);

struct ReferencedPayment {
    DevicePayment payment;
    QString reference;
    int occurrence = 1;
};
// The payments of a file with their references, in file order.
QList<ReferencedPayment> ReferencePayments(const QList<DevicePayment> &payments);

} // namespace synchro
