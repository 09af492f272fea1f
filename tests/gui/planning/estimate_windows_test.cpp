#include "core/planning/estimate_fixture.h"

#include "core/investments/exchange_routines.h"
#include "core/shell/shell_seams.h"
#include "gui/pickers/amount_edit.h"
#include "gui/planning/budget_balance.h"
#include "gui/planning/estimate_area.h"
#include "gui/planning/estimate_modify.h"
#include "gui/shell/command_map.h"
#include "support/scripted_prompt.h"

#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace EstimateRoutines;
using namespace estimate_fixture;

namespace
{

class EstimateWindowsTest : public EstimateTest
{
protected:
    void TearDown() override
    {
        TfrmEstimateModify::runHook() = nullptr;
        BudgetBalanceDialogs() = BudgetBalanceHooks();
        EstimateTest::TearDown();
    }
};

void type(TAmountEdit *field, const QString &text)
{
    field->selectAll();
    QTest::keyClicks(field, text);
}

TEST_F(EstimateWindowsTest, DialogShowsTheCategoryAndItsFields)
{
    TfrmEstimateModify dialog;
    EstimateForm form;
    ASSERT_TRUE(ReadEstimateForm(App().db(), App().profile, QStringLiteral("Lodz"), &form));
    dialog.setForm(form);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Lodz - Estymacja budżetu"));
    auto *evl = dialog.findChild<TAmountEdit *>(QStringLiteral("txtEVL"));
    ASSERT_NE(evl, nullptr);
    EXPECT_EQ(evl->text(), QStringLiteral("0.00"));
    EXPECT_EQ(evl->maxTypedLength(), 8);
    EXPECT_EQ(evl->maximum(), Money::fromUnits(999999999));
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(
            dialog.findChild<TAmountEdit *>(QStringLiteral("txtE%1").arg(m, 2, 10, QLatin1Char('0')))->text(),
            QStringLiteral("0.00"));
    EXPECT_EQ(dialog.findChild<QToolButton *>(QStringLiteral("btnEVL"))->toolTip(),
              QStringLiteral("Pokaż kalkulator"));
    EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("lblE09"))->text(), QStringLiteral("we Wrześniu:"));
    EXPECT_EQ(dialog.findChild<QPushButton *>(QStringLiteral("btnConfirm"))->text(),
              QStringLiteral("&Wprowadź"));
    EXPECT_TRUE(dialog.findChild<QLabel *>(QStringLiteral("hlbApplyEqual"))
                    ->text()
                    .contains(QStringLiteral("Zastosuj we wszystkich miesiącach")));
}

TEST_F(EstimateWindowsTest, DialogRulesOnTheFields)
{
    ScriptedPrompt prompt;
    TfrmEstimateModify dialog;
    dialog.setForm(EstimateForm{QStringLiteral("Nowa"), Money(), {}, false});
    dialog.show();

    // "Zastosuj…" at zero only tells.
    dialog.hlbApplyEqualClick();
    EXPECT_EQ(prompt.lastTitle(), kZeroAmountTitle);
    EXPECT_EQ(dialog.monthField(1)->value(), Money());

    auto *evl = dialog.findChild<TAmountEdit *>(QStringLiteral("txtEVL"));
    type(evl, QStringLiteral("250"));
    type(dialog.monthField(3), QStringLiteral("90"));
    // Some months zero: "Nie" keeps the dialog open, "Tak" closes it.
    prompt.answer(mrNo);
    dialog.btnConfirmClick();
    EXPECT_EQ(prompt.lastTitle(), kUndefinedTitle);
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_TRUE(dialog.isVisible());
    prompt.answer(mrYes);
    dialog.btnConfirmClick();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(dialog.form().months[2], pln(90));
    EXPECT_EQ(dialog.form().months[0], Money());
}

TEST_F(EstimateWindowsTest, AllZeroSavesThePlannedAmountEverywhereAndNoWritesNothing)
{
    ScriptedPrompt prompt;
    TfrmEstimateModify::runHook() = [](TfrmEstimateModify &dialog) {
        dialog.show();
        type(dialog.findChild<TAmountEdit *>(QStringLiteral("txtEVL")), QStringLiteral("75"));
        dialog.btnConfirmClick();
        return dialog.result();
    };
    EXPECT_TRUE(ModifyCategoryEstimateInteractive(QStringLiteral("Bilety")));
    EXPECT_TRUE(prompt.empty());
    EXPECT_EQ(GetCategoryEstimate(QStringLiteral("bilety"), QDate(2024, 11, 1), QDate(2024, 11, 30)),
              pln(75));

    const QVariant before = TestSql::scalar(QStringLiteral("SELECT COUNT(*) FROM Estimates"));
    TfrmEstimateModify::runHook() = [](TfrmEstimateModify &dialog) {
        type(dialog.findChild<TAmountEdit *>(QStringLiteral("txtEVL")), QStringLiteral("75"));
        dialog.btnCancelClick();
        return dialog.result();
    };
    EXPECT_FALSE(ModifyCategoryEstimateInteractive(QStringLiteral("Pensja")));
    EXPECT_EQ(TestSql::scalar(QStringLiteral("SELECT COUNT(*) FROM Estimates")), before);
}

TEST_F(EstimateWindowsTest, BalanceWindowTreeGridAndCommands)
{
    ScriptedPrompt prompt;
    QTemporaryDir dir;
    QStringList edited;
    BudgetBalanceDialogs().modifyEstimate = [&edited](const QString &name) {
        edited << name;
        TestSql::run(QStringLiteral("INSERT INTO Estimates (EWN, ECN, E03) VALUES ('Test', 'Lodz', 100)"));
        return true;
    };
    BudgetBalanceDialogs().chooseFile = [&dir](QWidget *, int *filter) {
        *filter = 0;
        return dir.filePath(QStringLiteral("bilans.xls"));
    };
    TfrmBudgetBalance window(nullptr, 2024);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Bilans budżetu"));
    auto *tree = window.findChild<QTreeWidget *>(QStringLiteral("trvSummary"));
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    QTreeWidgetItem *wydatki = tree->topLevelItem(2);
    EXPECT_EQ(wydatki->text(0), QStringLiteral("Wydatki"));
    ASSERT_EQ(wydatki->childCount(), 3);
    QTreeWidgetItem *jedzenie = wydatki->child(1);
    EXPECT_EQ(jedzenie->text(0), QStringLiteral("Jedzenie"));
    ASSERT_EQ(jedzenie->childCount(), 1);
    EXPECT_EQ(jedzenie->child(0)->text(0), QStringLiteral("Owoce"));
    // March: columns 7, 8, 9 (current, estimated, remaining).
    EXPECT_EQ(tree->headerItem()->text(7), QStringLiteral("Marzec\nBieżące"));
    EXPECT_EQ(jedzenie->text(7), BudgetAmountText(pln(-320)));
    EXPECT_EQ(jedzenie->text(8), BudgetAmountText(pln(500)));
    EXPECT_EQ(jedzenie->text(9), BudgetAmountText(pln(180)));
    auto *grid = window.findChild<QTableWidget *>(QStringLiteral("grdBalance"));
    EXPECT_EQ(grid->verticalHeaderItem(1)->text(), QStringLiteral("Faktyczne"));
    EXPECT_EQ(grid->item(1, 5)->text(), BudgetAmountText(pln(9380)));

    // A double click edits the estimate under the plain name and recomputes.
    QTreeWidgetItem *lodz = tree->topLevelItem(1);
    window.trvSummaryDblClick(lodz);
    EXPECT_EQ(edited, QStringList{QStringLiteral("Lodz")});
    EXPECT_EQ(tree->topLevelItem(1)->text(8), BudgetAmountText(pln(100)));

    // F12 recomputes.
    TestSql::run(QStringLiteral("UPDATE Estimates SET E03 = 200 WHERE ECN = 'Lodz'"));
    QTest::keyClick(&window, Qt::Key_F12);
    EXPECT_EQ(tree->topLevelItem(1)->text(8), BudgetAmountText(pln(200)));

    // "Zapisz": a typed ".xls" is written as ".xlsx".
    window.btnSaveClick();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("bilans.xlsx"))));
    EXPECT_TRUE(prompt.empty()) << prompt.lastText().toStdString();

    // "Drukuj" goes to the preview; the report prints.
    bool previewed = false;
    BudgetBalanceDialogs().preview = [&previewed](QWidget *, const std::function<void(QPrinter *)> &) {
        previewed = true;
    };
    window.btnPrintClick();
    EXPECT_TRUE(previewed);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("druk.pdf")));
    EXPECT_TRUE(window.PrintReport(&printer));
    EXPECT_GT(QFile(dir.filePath(QStringLiteral("druk.pdf"))).size(), 0);
}

TEST_F(EstimateWindowsTest, AreaFillsTheStartPagePanelAndBindsTheCommands)
{
    ScriptedPrompt prompt;
    const ShellSeams saved = Seams();
    InstallEstimateArea();
    ASSERT_TRUE(Seams().showTodayEstimates);
    EXPECT_TRUE(Seams().showTodayEstimates(QDate(2024, 6, 1), QDate(2024, 6, 30)));
    QFile panel(ExchangeRoutines::StartPageFolder() + QStringLiteral("frame3.htm"));
    ASSERT_TRUE(panel.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(panel.readAll());
    EXPECT_TRUE(page.contains(QStringLiteral("kasomir:estimate=Jedzenie")));
    EXPECT_TRUE(page.contains(QStringLiteral("Planowane oszczędności")));
    EXPECT_TRUE(CommandMap::instance().has(QStringLiteral("budget-balance-month")));
    EXPECT_TRUE(CommandMap::instance().has(QStringLiteral("budget-balance-global")));
    EXPECT_TRUE(prompt.empty());
    Seams() = saved;
}

} // namespace
