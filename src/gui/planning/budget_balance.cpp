#include "budget_balance.h"

#include "ui_budget_balance.h"

#include "common/date_routines.h"
#include "common/message_routines.h"
#include "common/string_routines.h"
#include "datastore/app_context.h"
#include "gui/planning/estimate_modify.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QTreeWidget>

using namespace EstimateRoutines;

BudgetBalanceHooks &BudgetBalanceDialogs()
{
    static BudgetBalanceHooks hooks;
    return hooks;
}

namespace
{

void showNotices(const QList<SupportNotice> &notices)
{
    for (const SupportNotice &n : notices)
        ShowInfoDialog(n.title, n.text, n.detail, n.secondDetail);
}

QString chooseFile(QWidget *parent, int *filter)
{
    const QStringList filters = BudgetSaveFilters();
    QFileDialog dialog(parent, BudgetSaveTitle());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    // Another filter gives the typed name that filter's extension.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, filters](const QString &chosen) {
                         const BudgetFormat format = BudgetFormatOfFilter(int(filters.indexOf(chosen)));
                         const QString suffix = BudgetFileName(QStringLiteral("a"), format).mid(2);
                         dialog.setDefaultSuffix(suffix);
                         const QStringList typed = dialog.selectedFiles();
                         if (!typed.isEmpty() && !QFileInfo(typed.first()).isDir())
                             dialog.selectFile(QFileInfo(BudgetFileName(typed.first(), format)).fileName());
                     });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    *filter = int(filters.indexOf(dialog.selectedNameFilter()));
    return dialog.selectedFiles().first();
}

} // namespace

TfrmBudgetBalance::TfrmBudgetBalance(QWidget *parent, int year)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmBudgetBalance>())
{
    ui->setupUi(this);
    m_year = year > 0
                 ? year
                 : (App().intervalFirst.isValid() ? App().intervalFirst.year() : QDate::currentDate().year());
    QStringList columns{QStringLiteral("Nazwa kategorii")};
    for (int m = 1; m <= 12; ++m)
        for (const char *caption : {"Bieżące", "Szacowane", "Pozostało"})
            columns << MonthName(m) + u'\n' + QString::fromUtf8(caption);
    ui->trvSummary->setHeaderLabels(columns);
    ui->trvSummary->header()->setDefaultAlignment(Qt::AlignCenter);
    ui->trvSummary->setColumnWidth(0, 240);
    ui->grdBalance->setRowCount(2);
    ui->grdBalance->setColumnCount(12);
    ui->grdBalance->setVerticalHeaderLabels({QStringLiteral("Planowane"), QStringLiteral("Faktyczne")});
    QStringList months;
    for (int m = 1; m <= 12; ++m)
        months << MonthName(m);
    ui->grdBalance->setHorizontalHeaderLabels(months);
    setWindowTitle(QStringLiteral("Bilans budżetu"));

    connect(ui->btnClose, &QPushButton::clicked, this, &TfrmBudgetBalance::btnCloseClick);
    connect(ui->btnSave, &QPushButton::clicked, this, &TfrmBudgetBalance::btnSaveClick);
    connect(ui->btnPrint, &QPushButton::clicked, this, &TfrmBudgetBalance::btnPrintClick);
    connect(ui->trvSummary, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item, int) { trvSummaryDblClick(item); });
    Recompute();
}

TfrmBudgetBalance::~TfrmBudgetBalance() = default;

void TfrmBudgetBalance::Run(QWidget *parent)
{
    TfrmBudgetBalance window(parent);
    window.exec();
}

void TfrmBudgetBalance::Recompute()
{
    ui->trvSummary->clear();
    setCursor(Qt::WaitCursor);
    const EstimatesResult result = ShowYearEstimates(App().db(), App().profile, m_year);
    unsetCursor();
    showNotices(result.notices);
    m_balance = result.ok ? result.balance : TdtmBalance();
    fillTree();
    fillGrid();
}

void TfrmBudgetBalance::fillTree()
{
    QTreeWidget *tree = ui->trvSummary;
    tree->clear();
    // Each row hangs under the nearest row above it one level higher: the table lists every
    // category followed by its descendants.
    QList<QTreeWidgetItem *> path;
    for (const SummaryRow &row : m_balance.mtbSummary) {
        QStringList texts{row.CategoryName};
        for (int m = 0; m < 12; ++m)
            texts << BudgetAmountText(row.SummaryValue[std::size_t(m)])
                  << BudgetAmountText(row.EstimateValue[std::size_t(m)])
                  << BudgetAmountText(row.CategoryValue[std::size_t(m)]);
        while (path.size() > row.CategoryLevel)
            path.removeLast();
        QTreeWidgetItem *item = path.isEmpty() || row.CategoryLevel == 0
                                    ? new QTreeWidgetItem(tree, texts)
                                    : new QTreeWidgetItem(path.last(), texts);
        for (int c = 1; c < texts.size(); ++c)
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        if (row.CategoryLevel == 0) {
            QFont bold = item->font(0);
            bold.setBold(true);
            item->setFont(0, bold);
        }
        path.append(item);
    }
    tree->expandAll();
}

void TfrmBudgetBalance::fillGrid()
{
    const bool savings = m_balance.hasSavings();
    ui->lblHint->setVisible(!savings);
    ui->lblHint->setText(
        savings ? QString()
                : QStringLiteral("Program nie utworzył jeszcze kategorii o nazwie \"Dochody\" i/lub "
                                 "kategorii o nazwie \"Wydatki\", dlatego obliczenie podsumowania "
                                 "budżetu jest niemożliwe."));
    for (int m = 0; m < 12; ++m) {
        const Money planned = m_balance.mtbBalance.BalancePlannedRunning[std::size_t(m)];
        const Money actual = m_balance.mtbBalance.BalanceCalculatedRunning[std::size_t(m)];
        for (int r = 0; r < 2; ++r) {
            auto *item =
                new QTableWidgetItem(savings ? BudgetAmountText(r == 0 ? planned : actual) : QString());
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            ui->grdBalance->setItem(r, m, item);
        }
    }
}

bool TfrmBudgetBalance::PrintReport(QPrinter *printer)
{
    // The balance is a wide table of months: it is laid out as a page of text, landscape.
    printer->setPageOrientation(QPageLayout::Landscape);
    printer->setDocName(BudgetReportTitle(m_year));
    QTextDocument document;
    document.setHtml(BudgetReportHtml(m_balance, m_year));
    document.print(printer);
    if (printer->printerState() == QPrinter::Error) {
        ShowInfoDialog(QStringLiteral("Problem wydruku"),
                       QStringLiteral("Wydrukowanie dokumentu jest niemożliwe."),
                       QStringLiteral("Upewnij się że drukarka jest prawidłowo zainstalowana."));
        return false;
    }
    return true;
}

bool TfrmBudgetBalance::SaveTo(const QString &fileName, BudgetFormat format)
{
    SupportNotice failure;
    if (ExportBudget(m_balance, m_year, format, BudgetFileName(fileName, format), &failure))
        return true;
    ShowInfoDialog(failure.title, failure.text, failure.detail, failure.secondDetail);
    return false;
}

void TfrmBudgetBalance::btnCloseClick()
{
    accept();
}

void TfrmBudgetBalance::btnSaveClick()
{
    int filter = 0;
    const QString name = BudgetBalanceDialogs().chooseFile ? BudgetBalanceDialogs().chooseFile(this, &filter)
                                                           : chooseFile(this, &filter);
    if (name.isEmpty())
        return;
    SaveTo(name, BudgetFormatOfFilter(filter));
}

void TfrmBudgetBalance::btnPrintClick()
{
    const auto print = [this](QPrinter *printer) { PrintReport(printer); };
    if (BudgetBalanceDialogs().preview)
        BudgetBalanceDialogs().preview(this, print);
    else {
        QPrinter printer(QPrinter::HighResolution);
        QPrintPreviewDialog preview(&printer, this);
        preview.setObjectName(QStringLiteral("TfrmBudgetBalanceOutput"));
        preview.setWindowTitle(BudgetReportTitle(m_year));
        connect(&preview, &QPrintPreviewDialog::paintRequested, this, print);
        preview.exec();
    }
}

void TfrmBudgetBalance::trvSummaryDblClick(QTreeWidgetItem *item)
{
    if (!item)
        return;
    const QString name = RemovePolishMarks(item->text(0)).trimmed();
    const bool saved = BudgetBalanceDialogs().modifyEstimate ? BudgetBalanceDialogs().modifyEstimate(name)
                                                             : ModifyCategoryEstimateInteractive(name, this);
    if (saved)
        Recompute();
}

void TfrmBudgetBalance::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F12 && event->modifiers() == Qt::NoModifier) {
        Recompute();
        event->accept();
        return;
    }
    // Enter and Esc close the window, as "Zamknij" does.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        accept();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
