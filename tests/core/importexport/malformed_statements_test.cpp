// Damaged files of every format: truncated, wrong separators, wrong code page, empty, a 10 MB
// single line, a 10 MB field, binary garbage. No reader crashes or hangs; each gives the expected
// message (or none) and the rows read up to the damage.
#include "core/importexport/statement_formats.h"
#include "statement_test_support.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

enum Damage { Truncated, WrongSeparators, WrongCodePage, Empty, HugeLine, HugeField, Garbage };
const char *const kDamageNames[] = {"truncated", "wrong separators", "wrong code page", "empty",
                                    "10 MB single line", "10 MB field", "binary garbage"};

struct Format {
    const char *key;
    const char *fixture;
    const char *title; // a title of the fixture, inflated for the 10 MB field
};

const Format kFormats[] = {
    {"ofx", "ofx.ofx", "Zakupy spożywcze"},   {"qif", "qif.qif", "Sklep Żabka"},
    {"kb24", "kb24.csv", "Czynsz marzec"},    {"mt940", "mt940.sta", "Faktura 12"},
    {"mbank", "mbank.csv", "PILNY"},          {"multibank", "multibank.csv", "PRZELEW"},
    {"bph", "bph.csv", "Wynagrodzenie"},      {"inteligo", "inteligo.csv", "Faktura"},
    {"pekao", "pekao.txt", "Czynsz"},         {"ipko", "ipko.xml", "usługa"},
    {"bzwbk", "bzwbk.csv", "Wynagrodzenie"},  {"xls", "xls.xls", nullptr},
};

const qsizetype kHuge = 10 * 1024 * 1024;

QByteArray garbage()
{
    QRandomGenerator rng(20080305);
    QByteArray b(64 * 1024, Qt::Uninitialized);
    for (char &c : b)
        c = char(rng.bounded(256));
    return b;
}

QByteArray damaged(const Format &f, Damage damage)
{
    const QString key = QString::fromLatin1(f.key);
    const QByteArray bytes = ReadFixture(QString::fromLatin1(f.fixture));
    const StatementFormat &format = *FindStatementFormat(key);
    const QString text = format.spreadsheet ? QString() : DecodeStatementLines(bytes, format).join(u("\r\n"));
    switch (damage) {
    case Truncated:
        return bytes.left(bytes.size() / 2);
    case WrongSeparators: {
        if (format.spreadsheet)
            return ReadFixture(u("bzwbk.csv")); // a text file, not a workbook
        QString t = text;
        if (key == u"ofx" || key == u"ipko")
            t.replace(u'<', u'[');
        else if (key == u"qif" || key == u"mt940")
            t.replace(u("\r\n"), u(";"));
        else if (key == u"mbank" || key == u"multibank")
            t.replace(u';', u',');
        else if (key == u"bph")
            t.replace(u'|', u';');
        else if (key == u"pekao")
            t.replace(u'\t', u';');
        else
            t.replace(u',', u';');
        return EncodeFor(key, t);
    }
    case WrongCodePage:
        if (format.spreadsheet) {
            QByteArray utf16;
            for (QChar c : u("Date\tTitle\r\n2008-03-05\tŻabka\r\n"))
                utf16.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
            return utf16;
        }
        return text.toUtf8();
    case Empty:
        return QByteArray();
    case HugeLine:
        return QByteArray(kHuge, 'x') + "<;,|\t:61:~20";
    case HugeField: {
        if (format.spreadsheet)
            return QByteArray(); // a sheet cell holds at most 32767 characters; see the test below
        QString t = text;
        t.replace(u(f.title), QString(kHuge, u'ż'));
        return EncodeFor(key, t);
    }
    case Garbage:
        return garbage();
    }
    return QByteArray();
}

struct Expected {
    const char *key;
    Damage damage;
    bool ok;
    const char *detail; // start of the error text; nullptr when no failure is shown
    int rows;
};

const char *const kNul = "Plik nie jest plikiem tekstowym albo został zapisany w innym kodowaniu znaków (znak o "
                         "kodzie 0 w wierszu";
const char *const kNotWorkbook = "Odczytanie skoroszytu jest niemożliwe: ";

const Expected kTable[] = {
    // OFX: rows up to the cut (half the file ends inside the first transaction); "[" instead of "<" hides every tag; letters of another code page
    // are wrong but rows stay.
    {"ofx", Truncated, true, nullptr, 0},
    {"ofx", WrongSeparators, true, nullptr, 0},
    {"ofx", WrongCodePage, true, nullptr, 3},
    {"ofx", Empty, true, nullptr, 0},
    {"ofx", HugeLine, true, nullptr, 0},
    {"ofx", HugeField, true, nullptr, 3},
    {"ofx", Garbage, true, nullptr, 0},
    // QIF: one line without breaks is only the list line.
    {"qif", Truncated, true, nullptr, 0},
    {"qif", WrongSeparators, true, nullptr, 0},
    {"qif", WrongCodePage, true, nullptr, 2},
    {"qif", Empty, true, nullptr, 0},
    {"qif", HugeLine, true, nullptr, 0},
    {"qif", HugeField, true, nullptr, 2},
    {"qif", Garbage, true, nullptr, 0},
    // KB24: every non-blank line is a record; other separators give one field a line (no date).
    {"kb24", Truncated, true, nullptr, 2},
    {"kb24", WrongSeparators, true, nullptr, 3},
    {"kb24", WrongCodePage, true, nullptr, 3},
    {"kb24", Empty, true, nullptr, 0},
    {"kb24", HugeLine, true, nullptr, 1},
    {"kb24", HugeField, true, nullptr, 3},
    {"kb24", Garbage, false, kNul, 0},
    // MT940: cut before the closing balance loses the open transaction; one line has no ":61:" start.
    {"mt940", Truncated, true, nullptr, 0},
    {"mt940", WrongSeparators, true, nullptr, 0},
    {"mt940", WrongCodePage, true, nullptr, 3},
    {"mt940", Empty, true, nullptr, 0},
    {"mt940", HugeLine, true, nullptr, 0},
    {"mt940", HugeField, true, nullptr, 3},
    {"mt940", Garbage, true, nullptr, 0},
    // mBank and MultiBank: a UTF-8 "końcowe" does not end the data, so the closing lines become rows.
    {"mbank", Truncated, true, nullptr, 1},
    {"mbank", WrongSeparators, true, nullptr, 2},
    {"mbank", WrongCodePage, true, nullptr, 4},
    {"mbank", Empty, true, nullptr, 0},
    {"mbank", HugeLine, true, nullptr, 0},
    {"mbank", HugeField, true, nullptr, 2},
    {"mbank", Garbage, false, kNul, 0},
    {"multibank", Truncated, true, nullptr, 1},
    {"multibank", WrongSeparators, true, nullptr, 2},
    {"multibank", WrongCodePage, true, nullptr, 3},
    {"multibank", Empty, true, nullptr, 0},
    {"multibank", HugeLine, true, nullptr, 0},
    {"multibank", HugeField, true, nullptr, 2},
    {"multibank", Garbage, false, kNul, 0},
    // BPH: a date that is not dd-mm-yyyy ends the import (the cut one, the first record of ";").
    {"bph", Truncated, false, "Could not decode year component", 0},
    {"bph", WrongSeparators, false, "Could not decode", 0},
    {"bph", WrongCodePage, true, nullptr, 2},
    {"bph", Empty, true, nullptr, 0},
    {"bph", HugeLine, true, nullptr, 0},
    {"bph", HugeField, true, nullptr, 2},
    {"bph", Garbage, false, kNul, 0},
    // Inteligo: the header is the first line; ";" leaves the integer column with the whole line.
    {"inteligo", Truncated, true, nullptr, 1},
    {"inteligo", WrongSeparators, false, "Rekord 1 pliku: wartość", 0},
    {"inteligo", WrongCodePage, true, nullptr, 2},
    {"inteligo", Empty, true, nullptr, 0},
    {"inteligo", HugeLine, true, nullptr, 0},
    {"inteligo", HugeField, true, nullptr, 2},
    {"inteligo", Garbage, false, kNul, 0},
    // Pekao: rows without a date or amount are skipped, never appended.
    {"pekao", Truncated, true, nullptr, 1},
    {"pekao", WrongSeparators, true, nullptr, 0},
    {"pekao", WrongCodePage, true, nullptr, 2},
    {"pekao", Empty, true, nullptr, 0},
    {"pekao", HugeLine, true, nullptr, 0},
    {"pekao", HugeField, true, nullptr, 2},
    {"pekao", Garbage, false, "Wystąpił problem z plikiem który jest importowany. Najprawdopodobniej", 0},
    // iPKO: a parser error ends the reading without a message, rows so far stay.
    {"ipko", Truncated, true, nullptr, 0},
    {"ipko", WrongSeparators, true, nullptr, 0},
    {"ipko", WrongCodePage, true, nullptr, 2},
    {"ipko", Empty, true, nullptr, 0},
    {"ipko", HugeLine, true, nullptr, 0},
    {"ipko", HugeField, true, nullptr, 2},
    {"ipko", Garbage, true, nullptr, 0},
    // BZ WBK.
    {"bzwbk", Truncated, true, nullptr, 1},
    {"bzwbk", WrongSeparators, true, nullptr, 2},
    {"bzwbk", WrongCodePage, true, nullptr, 2},
    {"bzwbk", Empty, true, nullptr, 0},
    {"bzwbk", HugeLine, true, nullptr, 0},
    {"bzwbk", HugeField, true, nullptr, 2},
    {"bzwbk", Garbage, false, kNul, 0},
    // Spreadsheet: anything but a workbook cannot be opened.
    {"xls", Truncated, false, kNotWorkbook, 0},
    {"xls", WrongSeparators, false, kNotWorkbook, 0},
    {"xls", WrongCodePage, false, kNotWorkbook, 0},
    {"xls", Empty, false, kNotWorkbook, 0},
    {"xls", HugeLine, false, kNotWorkbook, 0},
    {"xls", Garbage, false, kNotWorkbook, 0},
};

const Format &formatOf(const char *key)
{
    for (const Format &f : kFormats)
        if (std::strcmp(f.key, key) == 0)
            return f;
    return kFormats[0];
}

TEST(MalformedStatements, ExpectedMessageAndRows)
{
    for (const Expected &e : kTable) {
        SCOPED_TRACE(std::string(e.key) + ": " + kDamageNames[e.damage]);
        const Format &f = formatOf(e.key);
        const StatementResult r = ReadStatement(QString::fromLatin1(e.key), damaged(f, e.damage));
        EXPECT_EQ(r.ok, e.ok);
        EXPECT_EQ(int(r.rows.size()), e.rows);
        if (e.detail) {
            EXPECT_EQ(r.infoCount, 1);
            EXPECT_EQ(r.infoTitle, u("Importowanie płatności"));
            EXPECT_EQ(r.infoText, FindStatementFormat(QString::fromLatin1(e.key))->failureMessage);
            EXPECT_TRUE(r.infoDetail.startsWith(u(e.detail))) << r.infoDetail.left(200).toStdString();
        } else {
            EXPECT_EQ(r.infoCount, 0) << r.infoDetail.left(200).toStdString();
        }
        for (const PaymentRow &row : r.rows) {
            EXPECT_LE(row.Name.size(), 255);
            EXPECT_LE(row.Contact.size(), 255);
        }
    }
}

TEST(MalformedStatements, EveryFormatAndDamageIsInTheTable)
{
    for (const Format &f : kFormats)
        for (int d = Truncated; d <= Garbage; ++d) {
            if (f.fixture == std::string("xls.xls") && d == HugeField)
                continue;
            bool found = false;
            for (const Expected &e : kTable)
                found = found || (std::strcmp(e.key, f.key) == 0 && e.damage == d);
            EXPECT_TRUE(found) << f.key << ": " << kDamageNames[d];
        }
}

TEST(MalformedStatements, HugeFieldIsCutToItsColumn)
{
    const struct {
        const char *key;
        int row;
        int width; // the format's column, or the table's 255
    } cases[] = {{"ofx", 0, 255}, {"qif", 0, 255},   {"kb24", 0, 64},   {"mt940", 0, 255},  {"mbank", 0, 64},
                 {"multibank", 0, 64}, {"bph", 1, 128}, {"inteligo", 0, 70 /* 64 + " nr 12" */}, {"pekao", 0, 128}, {"ipko", 0, 255},
                 {"bzwbk", 1, 255}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        const StatementResult r = ReadStatement(QString::fromLatin1(c.key), damaged(formatOf(c.key), HugeField));
        ASSERT_GT(int(r.rows.size()), c.row);
        EXPECT_EQ(r.rows[std::size_t(c.row)].Name.size(), c.width);
    }
}

} // namespace
