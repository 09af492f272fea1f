#include "core/planning/budget_export.h"
#include "core/planning/estimate_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace EstimateRoutines;
using namespace estimate_fixture;

namespace
{

// One member of a zip archive, read with python3's zipfile.
QString zipMember(const QString &archive, const QString &member)
{
    QProcess p;
    p.start(
        QStringLiteral("python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import sys, zipfile; "
                        "sys.stdout.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]).decode('utf-8'))"),
         archive, member});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

class BudgetExportTest : public EstimateTest
{
protected:
    QTemporaryDir dir;
};

TEST_F(BudgetExportTest, WorkbookReadBack)
{
    const EstimatesResult r = year2024();
    const QString file = dir.filePath(QStringLiteral("bilans.xlsx"));
    SupportNotice failure;
    ASSERT_TRUE(ExportBudget(r.balance, 2024, BudgetFormat::Xlsx, file, &failure))
        << failure.detail.toStdString();
    const QString strings = zipMember(file, QStringLiteral("xl/sharedStrings.xml"));
    const QString sheet = zipMember(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    const QString styles = zipMember(file, QStringLiteral("xl/styles.xml"));
    const QString summary = zipMember(file, QStringLiteral("xl/worksheets/sheet2.xml"));
    ASSERT_FALSE(sheet.isEmpty()) << "python3 could not read the workbook";
    for (const char *text : {"Bilans budżetu 2024", "Nazwa kategorii", "Bieżące Marzec", "Pozostało Grudzień",
                             "Łódź", "Kino \"&lt;b&gt;\" &amp; co", "Planowane", "Faktyczne"})
        EXPECT_TRUE(strings.contains(QString::fromUtf8(text))) << text;
    // Numbers are number cells; the header row is bold.
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>-320</v>")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>180</v>")));
    EXPECT_TRUE(summary.contains(QStringLiteral("<v>9370</v>")));
    EXPECT_TRUE(styles.contains(QStringLiteral("<b/>")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"A3\" s=\"1\" t=\"s\">")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1); // nothing left beside it
}

TEST_F(BudgetExportTest, PdfHoldsTheCategoryNames)
{
    const EstimatesResult r = year2024();
    const QString file = dir.filePath(QStringLiteral("bilans.pdf"));
    ASSERT_TRUE(ExportBudget(r.balance, 2024, BudgetFormat::Pdf, file));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char *name :
         {"Bilans budżetu 2024", "Jedzenie", "Owoce", "Łódź", "Kino \"<b>\" & co", "Podsumowanie"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(name))) << name;
    QProcess fonts;
    fonts.start(QStringLiteral("pdffonts"), {file});
    ASSERT_TRUE(fonts.waitForFinished(60000));
    const QString list = QString::fromUtf8(fonts.readAllStandardOutput());
    EXPECT_TRUE(list.contains(QStringLiteral("DejaVu"))) << list.toStdString();
    // Every font is embedded: the "emb" column of each font line says "yes".
    const QStringList lines = list.split(u'\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(lines.isEmpty());
    const QRegularExpression columns(QStringLiteral("\\s(yes|no)\\s+(yes|no)\\s+(yes|no)\\s"));
    for (const QString &line : lines)
        EXPECT_EQ(columns.match(line).captured(1), QStringLiteral("yes")) << line.toStdString();
}

TEST_F(BudgetExportTest, CsvIsTheSummaryTable)
{
    const EstimatesResult r = year2024();
    const QString file = dir.filePath(QStringLiteral("bilans.csv"));
    ASSERT_TRUE(ExportBudget(r.balance, 2024, BudgetFormat::Csv, file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), SummaryToCsv(r.balance.mtbSummary));
}

TEST_F(BudgetExportTest, UnwritableTargetLeavesNothing)
{
    const EstimatesResult r = year2024();
    const QString missing = dir.filePath(QStringLiteral("brak/bilans"));
    for (const BudgetFormat format : {BudgetFormat::Xlsx, BudgetFormat::Pdf}) {
        SupportNotice failure;
        EXPECT_FALSE(ExportBudget(r.balance, 2024, format, BudgetFileName(missing, format), &failure));
        EXPECT_EQ(failure.title, QStringLiteral("Problem raportu"));
        EXPECT_EQ(failure.text, QStringLiteral("Problem z zapisem raportu"));
    }
    SupportNotice failure;
    EXPECT_FALSE(
        ExportBudget(r.balance, 2024, BudgetFormat::Csv, missing + QStringLiteral(".csv"), &failure));
    EXPECT_EQ(failure.title, QStringLiteral("Problem zapisu"));

    // A read-only folder: no partial file and no temporary file left.
    const QString locked = dir.filePath(QStringLiteral("zamkniety"));
    ASSERT_TRUE(QDir().mkpath(locked));
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (!QFileInfo(locked).isWritable()) {
        EXPECT_FALSE(ExportBudget(r.balance, 2024, BudgetFormat::Xlsx, locked + QStringLiteral("/b.xlsx")));
        EXPECT_TRUE(QDir(locked).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(BudgetFileNames, ExtensionFollowsTheFormat)
{
    EXPECT_EQ(BudgetFileName(QStringLiteral("/tmp/bilans.xls"), BudgetFormat::Xlsx),
              QStringLiteral("/tmp/bilans.xlsx"));
    EXPECT_EQ(BudgetFileName(QStringLiteral("/tmp/bilans"), BudgetFormat::Pdf),
              QStringLiteral("/tmp/bilans.pdf"));
    EXPECT_EQ(BudgetFileName(QStringLiteral("/tmp/bilans.xlsx"), BudgetFormat::Csv),
              QStringLiteral("/tmp/bilans.csv"));
    EXPECT_EQ(BudgetFileName(QStringLiteral("/tmp/bilans.csv"), BudgetFormat::Csv),
              QStringLiteral("/tmp/bilans.csv"));
    EXPECT_EQ(BudgetFormatOfFileName(QStringLiteral("a.XLS"), BudgetFormat::Pdf), BudgetFormat::Xlsx);
    EXPECT_EQ(BudgetSaveFilters().value(0), QStringLiteral("Arkusz Excel (wersje 97-2007) (*.xlsx)"));
    EXPECT_EQ(BudgetFormatOfFilter(2), BudgetFormat::Pdf);
}

} // namespace
