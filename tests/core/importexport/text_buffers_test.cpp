#include "core/importexport/import_processor.h"
#include "core/importexport/statement_formats.h"
#include "core/importexport/text_buffers.h"

#include "statement_test_support.h"

#include <gtest/gtest.h>

namespace {

QString u(const char *text) { return QString::fromUtf8(text); }

// The lines of a text as the splitting is meant to give them, found the plain way.
QStringList referenceLines(const QString &text)
{
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            lines.append(line);
            line.clear();
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            line += text[i];
        }
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

} // namespace

TEST(SharedLines, SplitAsThePlainWayAtEveryPosition)
{
    // Breaks of every kind at every position around the eight-character steps of the search.
    const QStringList breaks{u("\r\n"), u("\n"), u("\r"), u("\n\r"), u("\r\r\n"), u("\n\n")};
    for (const QString &lineBreak : breaks) {
        for (int at = 0; at < 20; ++at) {
            for (int tail = 0; tail < 11; ++tail) {
                const QString text = QString(at, u'a') + lineBreak + QString(tail, u'ż') + lineBreak + u("end");
                for (const QString &t : QStringList{text, text + lineBreak, lineBreak + text}) {
                    const QStringList lines = SplitSharedLines(t);
                    ASSERT_EQ(lines, referenceLines(t)) << at << ' ' << tail;
                    for (const QString &line : lines)
                        ASSERT_EQ(line.utf16()[line.size()], 0); // every line ends with a NUL
                }
            }
        }
    }
    EXPECT_TRUE(SplitSharedLines(QString()).isEmpty());
    EXPECT_EQ(SplitSharedLines(u("\n")), QStringList({QString()}));
}

TEST(SharedLines, LinesAreIndependentOfTheTextAndOfEachOther)
{
    const QString text = u("pierwszy wiersz\r\ndrugi wiersz\r\ntrzeci");
    QStringList lines = SplitSharedLines(text);
    EXPECT_EQ(text, u("pierwszy wiersz\r\ndrugi wiersz\r\ntrzeci")); // the caller's text is not touched
    lines[0] += u("!");
    lines[1].replace(u'i', u'I');
    EXPECT_EQ(lines, QStringList({u("pierwszy wiersz!"), u("drugI wIersz"), u("trzeci")}));
    // The last line left keeps the text alive and can grow in place.
    QString last = lines[2];
    lines.clear();
    last += u(" i ostatni");
    EXPECT_EQ(last, u("trzeci i ostatni"));
    // Raw data is copied before its breaks are overwritten.
    static const char16_t raw[] = u"a\nb";
    const QString rawText = QString::fromRawData(reinterpret_cast<const QChar *>(raw), 3);
    EXPECT_EQ(SplitSharedLines(rawText), QStringList({u("a"), u("b")}));
    EXPECT_EQ(raw[1], u'\n');
}

TEST(SharedLines, ASliceOfRawDataIsACopy)
{
    const QString buffer = u("abc");
    EXPECT_EQ(SharedSlice(buffer, 1, 2), u("bc"));
    EXPECT_EQ(SharedSlice(buffer, 1, 0), QString());
    static const char16_t raw[] = u"xyz";
    const QString rawText = QString::fromRawData(reinterpret_cast<const QChar *>(raw), 3);
    const QString slice = SharedSlice(rawText, 0, 2);
    EXPECT_EQ(slice, u("xy"));
    EXPECT_NE(slice.constData(), rawText.constData());
}

TEST(ReusedText, AssignReusesAnOwnBufferOnly)
{
    QString target = u("a rather long text to make room");
    const QChar *buffer = target.constData();
    AssignText(target, u"krótki");
    EXPECT_EQ(target, u("krótki"));
    EXPECT_EQ(target.constData(), buffer);
    // A buffer shared with another string is left to it.
    const QString other = target;
    AssignText(target, u"inny");
    EXPECT_EQ(target, u("inny"));
    EXPECT_EQ(other, u("krótki"));
    // A value taken from the target itself.
    target = u("abcdef");
    AssignText(target, QStringView(target).mid(2, 3));
    EXPECT_EQ(target, u("cde"));
    AssignText(target, QStringView());
    EXPECT_TRUE(target.isEmpty());
    // Emptying keeps an own buffer and lets a shared one go.
    target = u("tekst");
    buffer = target.constData();
    EmptyText(target);
    EXPECT_TRUE(target.isEmpty());
    AssignText(target, u"nowy");
    EXPECT_EQ(target.constData(), buffer);
    const QString copy = target;
    EmptyText(target);
    EXPECT_TRUE(target.isEmpty());
    EXPECT_EQ(copy, u("nowy"));
}

TEST(TextStore, CopiesShareBuffersAndStayIndependent)
{
    QStringList copies;
    QStringList texts;
    {
        TextStore store;
        // Enough to fill several buffers, and texts too long to share one.
        for (int i = 0; i < 5000; ++i) {
            const QString text =
                QStringLiteral("Przelew %1 za fakturę").arg(i).repeated(i % 7 == 0 ? 200 : 1);
            texts.append(text);
            copies.append(store.copy(text));
        }
        const QString empty = store.copy(QString());
        EXPECT_TRUE(empty.isEmpty());
        EXPECT_FALSE(empty.isNull()); // as QString(constData(), 0): stored as an empty text, not as none
        EXPECT_TRUE(store.copy(u("")).isEmpty());
    } // the store goes; its copies keep their buffers
    EXPECT_EQ(copies, texts);
    EXPECT_EQ(copies[1].constData() + copies[1].size() + 1, copies[2].constData()); // one buffer
    for (const QString &c : copies)
        EXPECT_EQ(c.constData()[c.size()], QChar()); // ends with a NUL as every QString
    // Changing one copy leaves its neighbours in the buffer alone.
    copies[1] += u(" i odsetki");
    copies[2].replace(u'P', u'p');
    EXPECT_EQ(copies[1], texts[1] + u(" i odsetki"));
    EXPECT_EQ(copies[2], u("przelew 2 za fakturę"));
    EXPECT_EQ(copies[3], texts[3]);
    // The last copy left of a buffer keeps it and can grow in place.
    QString last = copies[4];
    copies.clear();
    last += u(" oraz prowizja bankowa");
    EXPECT_EQ(last, texts[4] + u(" oraz prowizja bankowa"));
}

TEST(DiagnosticList, LinesOfEveryFormInOrder)
{
    TImportProcessor p({}, sfOFX);
    p.writeDebug(QStringLiteral("pierwsza"));
    p.writeDebug(QLatin1StringView("druga"));
    p.writeDebug(u"trzecia " % QString::number(3));
    p.writeDebugLater([] { return QStringList({u("później 1"), u("później 2")}); });
    p.writeDebug(QStringView(u"czwarta"));
    p.writeDebug(QString());
    EXPECT_EQ(p.debugLines(), QStringList({u("pierwsza"), u("druga"), u("trzecia 3"), u("później 1"), u("później 2"),
                                           u("czwarta"), QString()}));
    // Lines written after the list was read join it; the lines read stay as they were.
    const QStringList before = p.debugLines();
    p.writeDebug(u"piąta");
    p.writeDebugLater([] { return QStringList({u("później 3")}); });
    EXPECT_EQ(p.debugLines().size(), 9);
    EXPECT_EQ(p.debugLines().mid(7), QStringList({u("piąta"), u("później 3")}));
    EXPECT_EQ(before.size(), 7);
    // Nothing is kept while collecting is off.
    p.setDebugEnabled(false);
    p.writeDebug(u"pominięta");
    p.writeDebugLater([] { return QStringList({u("pominięta")}); });
    EXPECT_EQ(p.debugLines().size(), 9);
}

TEST(DiagnosticList, ManyAndLongLinesOverSeveralBlocks)
{
    TImportProcessor p({}, sfOFX);
    QStringList expected;
    for (int i = 0; i < 30000; ++i) {
        const QString line = u("wiersz ") + QString::number(i) + QString(i % 97, u'ł');
        expected.append(line);
        p.writeDebug(line);
        if (i == 12345) {
            const QString huge(600 * 1024, u'x'); // larger than a block
            expected.append(huge);
            p.writeDebug(huge);
        }
        if (i % 10000 == 0) { // read now and then: the block read is shared from then on
            ASSERT_EQ(p.debugLines(), expected);
        }
    }
    EXPECT_EQ(p.debugLines(), expected);
    for (const QString &line : p.debugLines())
        ASSERT_EQ(line.utf16()[line.size()], 0);
}
