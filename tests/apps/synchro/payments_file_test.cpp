// Reading the handheld's payments file: layout, code pages, date conventions, methods, references.
#include "apps/synchro/core/payments_file.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace synchro;

namespace {

QByteArray fixture(const char *name)
{
    QFile f(QStringLiteral(KASOMIR_FIXTURES_DIR "/synchro/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

const QByteArray kHeader = "\"ID\",\"PaymentDate\",\"PaymentTitle\",\"PaymentContact\",\"PaymentCategory\","
                           "\"PaymentMethod\",\"PaymentValue\"\r\n";

} // namespace

TEST(PaymentsFile, ReadsTheHandheldLayoutInWindows1250)
{
    const PaymentsData data = ReadPaymentsData(fixture("Payments.csv"));
    ASSERT_TRUE(data.ok) << data.error.toStdString();
    EXPECT_EQ(data.attempt, 1);
    ASSERT_EQ(data.payments.size(), 3);
    const DevicePayment &a = data.payments[0];
    EXPECT_EQ(a.row, 1);
    EXPECT_EQ(a.date, QDate(2008, 3, 5));
    EXPECT_EQ(a.title, QStringLiteral("Zakupy w sklepie"));
    EXPECT_EQ(a.contact, QStringLiteral("Sklep \"Pod Lipami\""));
    EXPECT_EQ(a.category, QStringLiteral("Żywność"));
    EXPECT_EQ(a.method, QStringLiteral("gotówka"));
    EXPECT_EQ(a.value, Money::fromRaw(-455000));
    EXPECT_EQ(data.payments[1].contact, QString());
    EXPECT_EQ(data.payments[2].contact, QStringLiteral("Stacja, Orlen"));
    EXPECT_EQ(data.payments[2].value, Money::fromRaw(-1201234)); // all four decimals kept
    EXPECT_EQ(data.payments[2].row, 3);
}

TEST(PaymentsFile, ByteOrderMarkSelectsUtf8AndColumnsGoByName)
{
    const PaymentsData data = ReadPaymentsData(fixture("Payments-utf8.csv"), 2010);
    ASSERT_TRUE(data.ok) << data.error.toStdString();
    EXPECT_EQ(data.attempt, 2); // 08-03-05 is read with the two-digit year
    ASSERT_EQ(data.payments.size(), 1);
    EXPECT_EQ(data.payments[0].contact, QStringLiteral("Piekarnia Łęcka"));
    EXPECT_EQ(data.payments[0].value, Money::fromUnits(-10));
    EXPECT_EQ(data.payments[0].date, QDate(2008, 3, 5));
}

TEST(PaymentsFile, DateConventionsAreTriedInOrder)
{
    struct Case {
        const char *date;
        int attempt; // 0: no convention reads it
        QDate expected;
    } cases[] = {
        {"2008-03-05", 1, QDate(2008, 3, 5)},
        {"2008-3-5", 1, QDate(2008, 3, 5)},
        {"2008-03-05 14:22:01", 1, QDate(2008, 3, 5)},
        {"08-03-05", 2, QDate(2008, 3, 5)},
        {"08-03-05 09:00:00", 2, QDate(2008, 3, 5)},
        {"99-12-31", 2, QDate(1999, 12, 31)},
        {"2008/03/05", 4, QDate(2008, 3, 5)},
        {"2008/03/05 23:59:59", 4, QDate(2008, 3, 5)},
        {"05.03.2008", 0, QDate()},
        {"2008-02-30", 0, QDate()},
        {"2008-03-05 25:00:00", 0, QDate()},
        {"abc", 0, QDate()},
    };
    for (const Case &c : cases) {
        const QByteArray bytes = kHeader + "1," + c.date + ",\"T\",\"K\",\"C\",\"gotówka\",-1.00\r\n";
        const PaymentsData data = ReadPaymentsData(bytes, 2010);
        EXPECT_EQ(data.attempt, c.attempt) << c.date;
        EXPECT_EQ(data.ok, c.attempt != 0) << c.date;
        if (data.ok) {
            ASSERT_EQ(data.payments.size(), 1);
            EXPECT_EQ(data.payments[0].date, c.expected) << c.date;
        } else {
            EXPECT_TRUE(data.payments.isEmpty());
            EXPECT_TRUE(data.error.contains(QStringLiteral("Wiersz 2"))) << data.error.toStdString();
        }
    }
}

TEST(PaymentsFile, OneConventionReadsTheWholeFile)
{
    // The first row is read by every convention, the second only by the last one: the whole file
    // comes from the attempt that reads both.
    const QByteArray bytes = kHeader + "1,2008/03/04,\"A\",\"\",\"\",\"\",1\r\n2,2008/03/05,\"B\",\"\",\"\",\"\",2\r\n";
    const PaymentsData data = ReadPaymentsData(bytes);
    ASSERT_TRUE(data.ok);
    EXPECT_EQ(data.attempt, 4);
    ASSERT_EQ(data.payments.size(), 2);
}

TEST(PaymentsFile, TwoDigitYearsLieAroundTheReferenceYear)
{
    const DateConvention &yy = DateConventions()[1];
    EXPECT_EQ(ParseDeviceDate(QStringLiteral("08-03-05"), yy, 2026), QDate(2008, 3, 5));
    EXPECT_EQ(ParseDeviceDate(QStringLiteral("76-01-01"), yy, 2026), QDate(1976, 1, 1));
    EXPECT_EQ(ParseDeviceDate(QStringLiteral("75-01-01"), yy, 2026), QDate(2075, 1, 1));
    EXPECT_FALSE(ParseDeviceDate(QStringLiteral("2008-03-05"), yy, 2026).isValid());
    EXPECT_FALSE(ParseDeviceDate(QStringLiteral("08-03-05"), DateConventions()[0], 2026).isValid());
}

TEST(PaymentsFile, BadFilesFailWithTheLine)
{
    struct Case {
        QByteArray bytes;
        const char *error;
    } cases[] = {
        {QByteArray(), "nagłówka"},
        {"\"ID\",\"PaymentTitle\"\r\n1,\"A\"\r\n", "PaymentDate"},
        {"\"PaymentDate\",\"PaymentTitle\"\r\n2008-01-01,\"A\"\r\n", "PaymentValue"},
        {kHeader + "1,2008/03/05,\"A\",\"\",\"\",\"\",\"1,5\"\r\n", "kwot"}, // the last attempt reads the date
        {kHeader + "1,2008-03-05,\"otwarty,1\r\n", "cudzysłów"},
        {kHeader + "1,2008-03-05,\"A\"x,\"\",\"\",\"\",1\r\n", "cudzysłowie"},
    };
    for (const Case &c : cases) {
        const PaymentsData data = ReadPaymentsData(c.bytes);
        EXPECT_FALSE(data.ok) << c.bytes.constData();
        EXPECT_TRUE(data.error.contains(QString::fromUtf8(c.error))) << data.error.toStdString();
    }
}

TEST(PaymentsFile, QuotedFieldsMayHoldLineBreaksAndBlankLinesAreSkipped)
{
    const QByteArray bytes = kHeader + "\r\n1,2008-03-05,\"dwie\r\nlinie\",\"\",\"\",\"\",\"-2.5\"\r\n\r\n"
                             + "2,,\"bez daty\",\"\",\"\",\"\",\r\n";
    const PaymentsData data = ReadPaymentsData(bytes);
    ASSERT_TRUE(data.ok) << data.error.toStdString();
    ASSERT_EQ(data.payments.size(), 2);
    EXPECT_EQ(data.payments[0].title, QStringLiteral("dwie\nlinie"));
    EXPECT_EQ(data.payments[0].value, Money::fromRaw(-25000));
    EXPECT_EQ(data.payments[1].row, 2);
    EXPECT_FALSE(data.payments[1].date.isValid());
    EXPECT_TRUE(data.payments[1].value.isZero());
}

TEST(PaymentsFile, TextsAreCutToTheirWidths)
{
    const QByteArray longText(300, 'x');
    const QByteArray bytes = kHeader + "1,2008-03-05,\"" + longText + "\",\"" + longText + "\",\"" + longText
                             + "\",\"" + longText + "\",1\r\n";
    const PaymentsData data = ReadPaymentsData(bytes);
    ASSERT_TRUE(data.ok);
    EXPECT_EQ(data.payments[0].title.size(), kTitleWidth);
    EXPECT_EQ(data.payments[0].contact.size(), kContactWidth);
    EXPECT_EQ(data.payments[0].category.size(), kCategoryWidth);
    EXPECT_EQ(data.payments[0].method.size(), kMethodWidth);
}

TEST(PaymentsFile, MethodMapping)
{
    const struct {
        const char *method;
        const char *stored;
    } cases[] = {
        {"gotówka", "Płatność gotówką"},
        {"Gotówka", "Płatność gotówką"},
        {"GOTÓWKA", "Płatność gotówką"},
        {"", "Płatność gotówką"},
        {"karta", "Płatność kartą"},
        {"Karta", "Płatność kartą"},
        {"przelew", "przelew"},
        {"Płatność przelewem", "Płatność przelewem"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PaymentMethodText(QString::fromUtf8(c.method)), QString::fromUtf8(c.stored)) << c.method;
}

TEST(PaymentsFile, ReferenceIsTheChecksumAndTheRow)
{
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u); // the check value of this CRC
    EXPECT_EQ(Crc32(QByteArray()), 0u);
    EXPECT_EQ(DeviceReference(0xCBF43926u, 7), QStringLiteral("PPC:CBF43926:7"));
    EXPECT_EQ(DeviceReference(0x1Au, 12), QStringLiteral("PPC:0000001A:12"));
    const QByteArray bytes = fixture("Payments.csv");
    EXPECT_EQ(ReadPaymentsData(bytes).checksum, Crc32(bytes));
}

// A row's reference comes from its own fields and its place among identical rows, never from the
// file around it or its row number.
TEST(PaymentsFile, ReferenceOfTheRowsOwnFields)
{
    DevicePayment a;
    a.row = 1;
    a.date = QDate(2008, 3, 5);
    a.title = QStringLiteral("Chleb");
    a.contact = QStringLiteral("Piekarnia");
    a.category = QStringLiteral("Żywność");
    a.method = QStringLiteral("gotówka");
    a.value = Money::fromDouble(-3.5);
    const QString ref = DevicePaymentReference(a, 1);
    EXPECT_TRUE(ref.startsWith(QStringLiteral("PPC:")));
    EXPECT_TRUE(ref.endsWith(QStringLiteral(":1")));
    EXPECT_EQ(ref.size(), 22);
    EXPECT_FALSE(IsEarlierDeviceReference(ref));
    EXPECT_TRUE(IsEarlierDeviceReference(DeviceReference(0xCBF43926u, 7)));
    EXPECT_FALSE(IsEarlierDeviceReference(QStringLiteral("PPC:CBF4392G:7")));
    EXPECT_FALSE(IsEarlierDeviceReference(QString()));
    DevicePayment moved = a;
    moved.row = 40;
    EXPECT_EQ(DevicePaymentReference(moved, 1), ref);
    EXPECT_NE(DevicePaymentReference(a, 2), ref);
    // Every field counts.
    const std::function<void(DevicePayment &)> changes[] = {
        [](DevicePayment &p) { p.date = p.date.addDays(1); },
        [](DevicePayment &p) { p.value = Money::fromDouble(-3.51); },
        [](DevicePayment &p) { p.title += u'!'; },
        [](DevicePayment &p) { p.contact = QStringLiteral("Sklep"); },
        [](DevicePayment &p) { p.category = QStringLiteral("Inne"); },
        [](DevicePayment &p) { p.method = QStringLiteral("karta"); },
        // Fields do not run into each other.
        [](DevicePayment &p) {
            p.title = QStringLiteral("ChlebPiekarnia");
            p.contact.clear();
        },
    };
    for (const auto &change : changes) {
        DevicePayment other = a;
        change(other);
        EXPECT_NE(DevicePaymentReference(other, 1), ref);
    }
    // Identical rows are numbered in file order; the others start at 1.
    DevicePayment b = a;
    b.title = QStringLiteral("Mleko");
    const QList<ReferencedPayment> refs = ReferencePayments({a, b, a, a});
    ASSERT_EQ(refs.size(), 4);
    EXPECT_EQ(refs[0].occurrence, 1);
    EXPECT_EQ(refs[1].occurrence, 1);
    EXPECT_EQ(refs[2].occurrence, 2);
    EXPECT_EQ(refs[3].occurrence, 3);
    EXPECT_EQ(refs[0].reference, ref);
    EXPECT_EQ(refs[3].reference, DevicePaymentReference(a, 3));
}

TEST(PaymentsFile, ArbitraryBytesNeverBreakTheReader)
{
    // Pieces the reader treats specially, put together at random (fixed seed).
    const QList<QByteArray> pieces = {"\"", ",", "\r\n", "\n", "\r", "@@TABLEDEF START@@", "@@TABLEDEF END@@",
                                      "PaymentDate", "PaymentValue", "2008-03-05", "08/03/05", "-1.5", " ",
                                      "\xEF\xBB\xBF", "\xB9\xEA", QByteArray(1, '\0'), "x"};
    quint32 seed = 12345;
    auto next = [&seed] { seed = seed * 1103515245u + 12345u; return (seed >> 16) & 0x7FFF; };
    for (int round = 0; round < 500; ++round) {
        QByteArray bytes = round % 3 == 0 ? kHeader : QByteArray();
        const int n = int(next() % 60);
        for (int i = 0; i < n; ++i)
            bytes += pieces[int(next() % pieces.size())];
        const PaymentsData data = ReadPaymentsData(bytes);
        if (!data.ok) {
            EXPECT_FALSE(data.error.isEmpty());
        }
        for (const DevicePayment &p : data.payments)
            EXPECT_GE(p.row, 1);
    }
}
