// The user's own CSV format: dates by pattern, amounts by decimal mark, records with quoted
// separators, quotes and line breaks, the stored form, the profile's stored mappings, the summary
// after a posting.
#include "core/importexport/csv_mapping.h"
#include "core/importexport/import_mappings.h"
#include "core/importexport/import_summary.h"
#include "datastore/app_context.h"
#include "datastore/database_routines.h"
#include "statement_test_support.h"
#include "support/temp_home.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace
{

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

TEST(CsvMapping, DatesByPattern)
{
    const struct {
        const char *text;
        const char *pattern;
        QDate date;
    } cases[] = {
        {"2008-03-05", "yyyy-MM-dd", {2008, 3, 5}},
        {"05.03.2008", "dd.MM.yyyy", {2008, 3, 5}},
        {"5.3.2008", "d.M.yyyy", {2008, 3, 5}},
        {"15.12.2008", "d.M.yyyy", {2008, 12, 15}},
        {"20080305", "yyyyMMdd", {2008, 3, 5}},
        {"05/03/08", "dd/MM/yy", {2008, 3, 5}},
        {"29.02.2008", "dd.MM.yyyy", {2008, 2, 29}},
        {"2008-03-05 12:00", "yyyy-MM-dd HH:mm", {2008, 3, 5}},
        // Not a day, not the pattern, text left over: no date.
        {"30.02.2008", "dd.MM.yyyy", {}},
        {"29.02.2009", "dd.MM.yyyy", {}},
        {"2008-13-01", "yyyy-MM-dd", {}},
        {"05-03-2008", "dd.MM.yyyy", {}},
        {"2008-03-05 12:00", "yyyy-MM-dd", {}},
        {"", "yyyy-MM-dd", {}},
        {"5.3.2008", "dd.MM.yyyy", {}},
        {"0000-01-01", "yyyy-MM-dd", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.pattern);
        EXPECT_EQ(ReadPatternDate(u(c.text), u(c.pattern)), c.date);
    }
}

TEST(CsvMapping, AmountsByDecimalMark)
{
    const struct {
        const char *text;
        char mark;
        const char *value; // nullptr: not an amount
    } cases[] = {
        {"-1 234,56", ',', "-1234.56"},
        {"1.234,56", ',', "1234.56"},
        {"1,234.56", '.', "1234.56"},
        {"+12,5", ',', "12.5"},
        {",50", ',', "0.5"},
        {"1\xC2\xA0"
         "000,00",
         ',', "1000"},
        {"\xE2\x88\x92"
         "5,00",
         ',', "-5"},
        {"1e308", '.', nullptr},
        {"NaN", ',', nullptr},
        {"--5", ',', nullptr},
        {"$120", '.', nullptr},
        {"", ',', nullptr},
        {"12-", ',', nullptr},
        {"123456789012345678901234567890", ',', nullptr},
        // A grouping mark only between groups of three: another decimal mark than the mapping's.
        {"12.5", ',', nullptr},
        {"1,5", '.', nullptr},
        {"1.234.5", ',', nullptr},
        {"1.234,5", ',', "1234.5"},
        {"12 345 678,90", ',', "12345678.9"},
        {".5", ',', nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Money> v = ReadMappedAmount(u(c.text), QChar(c.mark));
        if (c.value)
            EXPECT_EQ(v, Money::fromDecimalText(u(c.value)));
        else
            EXPECT_FALSE(v.has_value());
    }
}

TEST(CsvMapping, RecordsHoldQuotedSeparatorsQuotesAndLineBreaks)
{
    const QStringList lines = u("h\n\na;\"b;c\";\"d \"\"e\"\"\"\n\"x\ny\";z\n\"open").split(u'\n');
    MappedCsvRecords records(lines, 1, u';', u'"');
    ASSERT_TRUE(records.next());
    EXPECT_EQ(records.line(), 3); // the blank line is no record
    ASSERT_EQ(records.fieldCount(), 3);
    EXPECT_EQ(records.field(1), u"a");
    EXPECT_EQ(records.field(2), u"b;c");
    EXPECT_EQ(records.field(3), u("d \"e\""));
    EXPECT_TRUE(records.field(4).isEmpty());
    ASSERT_TRUE(records.next());
    EXPECT_EQ(records.line(), 4);
    EXPECT_EQ(records.field(1), u"x\ny");
    EXPECT_EQ(records.field(2), u"z");
    ASSERT_TRUE(records.next()); // an unclosed quote runs to the end
    EXPECT_EQ(records.field(1), u"open");
    EXPECT_FALSE(records.next());
    // Without quoting a quote is text.
    const QStringList plainLines{u("\"a;b\"")};
    MappedCsvRecords plain(plainLines, 0, u';', QChar());
    ASSERT_TRUE(plain.next());
    EXPECT_EQ(plain.field(1), u"\"a");
}

TEST(CsvMapping, StoredFormRoundTripsAndRefusesWhatItCannotRead)
{
    CsvMapping m = TestCsvMapping();
    m.delimiter = u'\t';
    m.quote = QChar();
    m.codePage = CodePage::IBM852;
    m.amountColumn = 0;
    m.debitColumn = 5;
    m.creditColumn = 6;
    m.titleColumns = {2, 7};
    const std::optional<CsvMapping> back = CsvMapping::fromText(m.name, m.toText());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, m);
    QString error;
    EXPECT_FALSE(CsvMapping::fromText(u("x"), u("date=jeden"), &error));
    EXPECT_EQ(error, u("Nieprawidłowy zapis formatu CSV: \"date=jeden\"."));
    EXPECT_FALSE(CsvMapping::fromText(u("x"), u("codepage=KOI8-R")));
    EXPECT_FALSE(CsvMapping::fromText(u("x"), u("title=2,zero")));
    EXPECT_TRUE(CsvMapping::fromText(u("x"), u("delimiter=tab\ncodepage=cp1250\nfuture=1")).has_value());
}

TEST(CsvMapping, ProblemsOfAMapping)
{
    const struct {
        void (*change)(CsvMapping &);
        const char *problem;
    } cases[] = {
        {[](CsvMapping &m) { m.name = u(" "); }, "Nie wybrano własnego formatu CSV (podaj jego nazwę)."},
        {[](CsvMapping &m) { m.quote = u';'; }, "Znak cudzysłowu nie może być separatorem pól."},
        {[](CsvMapping &m) { m.dateColumn = 0; }, "Nie wybrano kolumny daty."},
        {[](CsvMapping &m) { m.datePattern = u("dd.MM"); },
         "Wzorzec daty musi zawierać dzień (d), miesiąc (M) i rok (yy lub yyyy)."},
        {[](CsvMapping &m) { m.amountColumn = 0; }, "Nie wybrano kolumny kwoty ani kolumn obciążeń i uznań."},
        {[](CsvMapping &m) {
             m.delimiter = u',';
             m.decimalMark = u',';
         },
         "Znak dziesiętny nie może być separatorem pól."},
    };
    EXPECT_EQ(TestCsvMapping().problem(), QString());
    for (const auto &c : cases) {
        CsvMapping m = TestCsvMapping();
        c.change(m);
        EXPECT_EQ(m.problem(), u(c.problem));
        // The reader refuses with it, reading nothing.
        SetTestCsvMapping(m);
        const StatementResult r = ReadStatement(u("csv"), "Data;T;K;Kwota\n2008-03-05;A;B;1,00\n");
        SetTestCsvMapping(TestCsvMapping());
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.infoDetail, u(c.problem));
        EXPECT_TRUE(r.rows.empty());
    }
}

TEST(CsvMapping, PreviewShowsTheFirstRecordsAsRead)
{
    QByteArray bytes = "Data;Opis;Kontrahent;Kwota\n";
    for (int i = 1; i <= 30; ++i)
        bytes += QByteArray("2008-03-") + QByteArray::number(i).rightJustified(2, '0') + ";Tytu\xb3;K;" +
                 QByteArray::number(-i) + ",00\n";
    const MappedPreview p = PreviewMappedCsv(bytes, TestCsvMapping(), 20);
    ASSERT_EQ(p.fields.size(), 20);
    EXPECT_EQ(p.columns, 4);
    EXPECT_EQ(p.fields[0], QStringList({u("2008-03-01"), u("Tytuł"), u("K"), u("-1,00")}));
    EXPECT_EQ(p.rows[0].amount, Money::fromUnits(-1));
    EXPECT_EQ(p.rows[0].title, u("Tytuł"));
    // 31 February is no day: the preview tells which row would be left out.
    EXPECT_TRUE(p.rows[19].badField.isEmpty());
    const MappedPreview bad = PreviewMappedCsv("h\n2008-02-31;A;B;1\n", TestCsvMapping());
    ASSERT_EQ(bad.rows.size(), 1);
    EXPECT_EQ(bad.rows[0].badField, u("data"));
    EXPECT_EQ(bad.lines[0], 2);
    // A mapping that cannot read still shows the fields, with its problem.
    CsvMapping noDate = TestCsvMapping();
    noDate.dateColumn = 0;
    const MappedPreview split = PreviewMappedCsv(bytes, noDate);
    EXPECT_EQ(split.fields.size(), 20);
    EXPECT_TRUE(split.rows.isEmpty());
    EXPECT_EQ(split.problem, u("Nie wybrano kolumny daty."));
}

TEST(ImportMappings, StoredPerProfileByName)
{
    TempHome home(QStringLiteral("Dom"));
    ASSERT_TRUE(home.ok()) << home.error().toStdString();
    QSqlDatabase db = App().db();
    CsvMapping m = TestCsvMapping();
    m.name = u("  Mój bank ");
    ASSERT_TRUE(ImportMappings::SaveImportMapping(db, u("Dom"), m).ok);
    m.name = u("Karta");
    ASSERT_TRUE(ImportMappings::SaveImportMapping(db, u("Dom"), m).ok);
    ASSERT_TRUE(ImportMappings::SaveImportMapping(db, u("Firma"), m).ok);
    EXPECT_EQ(ImportMappings::ImportMappingNames(db, u("Dom")), QStringList({u("Karta"), u("Mój bank")}));
    EXPECT_EQ(ImportMappings::ImportMappingNames(db, u("Firma")), QStringList({u("Karta")}));

    // Saving under the same name replaces it.
    m.amountColumn = 7;
    ASSERT_TRUE(ImportMappings::SaveImportMapping(db, u("Dom"), m).ok);
    const std::optional<CsvMapping> loaded = ImportMappings::LoadImportMapping(db, u("Dom"), u("Karta"));
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->amountColumn, 7);
    EXPECT_EQ(ImportMappings::ImportMappingNames(db, u("Dom")).size(), 2);

    // A mapping that cannot read is not saved; names that hold quotes are only text.
    CsvMapping broken = m;
    broken.dateColumn = 0;
    const ImportMappings::Result refused = ImportMappings::SaveImportMapping(db, u("Dom"), broken);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.message, u("Nie wybrano kolumny daty."));
    m.name = u("x'); DROP TABLE ImportMappings; --");
    EXPECT_TRUE(ImportMappings::SaveImportMapping(db, u("Dom"), m).ok);
    EXPECT_EQ(ImportMappings::ImportMappingNames(db, u("Dom")).size(), 3);

    QString message;
    EXPECT_FALSE(ImportMappings::LoadImportMapping(db, u("Firma"), u("Mój bank"), &message));
    EXPECT_EQ(message, u("Nie odnaleziono formatu CSV \"Mój bank\"."));
    EXPECT_TRUE(ImportMappings::DeleteImportMapping(db, u("Dom"), u("Mój bank")).ok);
    EXPECT_EQ(ImportMappings::DeleteImportMapping(db, u("Dom"), u("Mój bank")).message,
              u("Nie odnaleziono formatu CSV \"Mój bank\"."));
    EXPECT_EQ(ImportMappings::ImportMappingNames(db, u("Firma")), QStringList({u("Karta")}));
}

TEST(ImportMappings, UpgradeFromAnEarlierVersionAddsTheTable)
{
    SQLITE_ONLY_TEST(); // the upgrade of an older file
    TempHome home(QStringLiteral("Dom"));
    ASSERT_TRUE(home.ok());
    QSqlDatabase db = App().db();
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("DROP TABLE ImportMappings")));
    QString error;
    ASSERT_TRUE(UpgradeSchema(db, 7, &error)) << error.toStdString();
    EXPECT_TRUE(db.tables().contains(QStringLiteral("ImportMappings")));
    EXPECT_EQ(StoredSchemaVersion(db), kSchemaVersion);
    EXPECT_TRUE(ImportMappings::SaveImportMapping(db, u("Dom"), TestCsvMapping()).ok);
}

TEST(ImportSummary, TextsByWhatWasLeftOut)
{
    EXPECT_EQ(ImportSummaryText(5, 0, 0), u("Zaimportowano 5 transakcji"));
    EXPECT_EQ(ImportSummaryText(5, 2, 0), u("Zaimportowano 5 transakcji, pominięto 2 już zapisanych."));
    EXPECT_EQ(ImportSummaryText(5, 0, 3), u("Zaimportowano 5 transakcji, pominięto 3 błędnych wierszy."));
    EXPECT_EQ(ImportSummaryText(0, 2, 3),
              u("Zaimportowano 0 transakcji, pominięto 2 już zapisanych i 3 błędnych wierszy."));
}

} // namespace
