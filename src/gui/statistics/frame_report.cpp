#include "frame_report.h"

#include "common/message_routines.h"
#include "common/sound_routines.h"
#include "common/string_routines.h"
#include "core/shell/shell_context.h"
#include "datastore/app_context.h"
#include "gui/planning/html_list_box.h"
#include "gui/shell/command_map.h"
#include "gui/shell/view_registry.h"
#include "gui/statistics/statistic_window.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <exception>

using namespace Statistics;

namespace
{

struct ReportEntry {
    QString title;
    QString description;
    QString link;
    QString target;
};

const QList<ReportEntry> &Reports()
{
    static const QString inMonths = QStringLiteral("Zobacz jak płatności zmieniają się w miesiącach");
    static const QString chart = QStringLiteral("pokaż wykres");
    static const QList<ReportEntry> reports{
        {QStringLiteral("Całoroczny budżet"),
         QStringLiteral("Zobacz jak wygląda Twój roczny plan i prognozy"), QStringLiteral("pokaż budżet"),
         QStringLiteral("YearlyBudget")},
        {QStringLiteral("Ile mam pieniędzy"), QStringLiteral("Zobacz ile aktualnie posiadasz pieniędzy"),
         chart, QStringLiteral("BudgetInAccounts")},
        {QStringLiteral("Na co wydaję pieniadze"),
         QStringLiteral("Zobacz na jakie cele wydajesz swoje pieniądze"), chart,
         QStringLiteral("MonthInCategorys")},
        {QStringLiteral("Komu wydaję pieniądze"),
         QStringLiteral("Zobacz jakim podmiotom wydajesz swoje pieniądze"), chart,
         QStringLiteral("MonthInContacts")},
        {QStringLiteral("Gdzie wydaję pieniądze"),
         QStringLiteral("Zobacz w jakich miejscach wydajesz swoje pieniądze"), chart,
         QStringLiteral("MonthInLocations")},
        {QStringLiteral("Kategoria w miesiącach"), inMonths, chart, QStringLiteral("CategoryInMonths")},
        {QStringLiteral("Podmiot w miesiącach"), inMonths, chart, QStringLiteral("ContactInMonths")},
        {QStringLiteral("Płatność w miesiącach"), inMonths, chart, QStringLiteral("EventInMonths")},
    };
    return reports;
}

QString currentMonthText()
{
    return App().intervalFirst.isValid() ? MonthEntryText(App().intervalFirst) : QString();
}

void reportProblem(const QString &error)
{
    ShowInfoDialog(QStringLiteral("Problem raportu"), QStringLiteral("Wyświetlenie raportu jest niemożliwe."),
                   error);
}

} // namespace

QStringList ReportTargets()
{
    QStringList targets;
    for (const ReportEntry &r : Reports())
        targets << r.target;
    return targets;
}

QStringList TfraReport::ReportItems()
{
    QStringList items;
    for (int i = 0; i < Reports().size(); ++i) {
        const ReportEntry &r = Reports()[i];
        items << QStringLiteral(
                     "<:-1:><table width=\"100%\"><tr><td width=\"40\"><img src=\"idx:%1\"></td><td><b>%2</b>"
                     "<br>%3<br><A HREF=\"%4\">%5</A></td></tr></table>")
                     .arg(QString::number(i), r.title, r.description, r.target, r.link);
    }
    return items;
}

TfraReport::TfraReport(QWidget *parent) : TViewFrame(parent)
{
    setObjectName(QStringLiteral("fraReport"));
    auto *layout = new QVBoxLayout(this);
    auto *header = new QLabel(QStringLiteral("<b>Galeria raportów</b>"), this);
    header->setObjectName(QStringLiteral("lblHeader"));
    layout->addWidget(header);
    m_lsvReports = new THtmlListBox(this);
    m_lsvReports->setObjectName(QStringLiteral("lsvReports"));
    m_lsvReports->setItems(ReportItems());
    layout->addWidget(m_lsvReports, 1);
    m_btnBudget = new QPushButton(QStringLiteral("Pokaż bilans budżetu"), this);
    m_btnBudget->setObjectName(QStringLiteral("btnBudget"));
    layout->addWidget(m_btnBudget, 0, Qt::AlignLeft);

    connect(m_lsvReports, &THtmlListBox::anchorClicked, this,
            [](const QString &target) { ShowReport(target); });
    connect(m_lsvReports, &QListWidget::itemClicked, this, [] { PlaySoundFile(QStringLiteral("Select")); });
    connect(m_lsvReports, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { lsvReportsDblClick(m_lsvReports->row(item)); });
    connect(m_btnBudget, &QPushButton::clicked, this,
            [] { CommandMap::instance().run(QStringLiteral("budget-balance-global")); });
}

void TfraReport::RefreshView() {}

void TfraReport::lsvReportsDblClick(int row)
{
    if (row < 0)
        return;
    ShowReport(LinkTarget(m_lsvReports->itemText(row)));
}

std::function<void(TfrmStatistic &)> &StatisticWindowRunner()
{
    static std::function<void(TfrmStatistic &)> runner;
    return runner;
}

bool ShowStatisticWindow(StatisticKind kind, StatisticSign sign, const QString &monthText,
                         const QString &selection)
{
    TfrmStatistic window(kind, QApplication::activeWindow());
    window.setSign(sign);
    if (!monthText.isEmpty())
        window.setMonthText(monthText);
    window.selectEntry(selection);
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        if (!window.PrepareShow() && window.statementFailed()) {
            reportProblem(QStringLiteral("Odświeżenie statystyki nie powiodło się."));
            return false;
        }
    }
    if (StatisticWindowRunner())
        StatisticWindowRunner()(window);
    else
        window.exec();
    return true;
}

bool ShowReport(const QString &target)
{
    try {
        const QString t = target.trimmed();
        const auto is = [&t](const char *name) {
            return t.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
        };
        if (is("YearlyBudget"))
            return CommandMap::instance().run(QStringLiteral("budget-balance-global"));
        if (is("BudgetInAccounts"))
            return ShowStatisticWindow(StatisticKind::Summary);
        if (is("MonthInCategorys"))
            return ShowStatisticWindow(StatisticKind::Category, StatisticSign::Expenses, currentMonthText());
        if (is("MonthInContacts"))
            return ShowStatisticWindow(StatisticKind::Company, StatisticSign::Expenses, currentMonthText());
        if (is("MonthInLocations"))
            return ShowStatisticWindow(StatisticKind::Location, StatisticSign::Expenses, currentMonthText());
        if (is("CategoryInMonths"))
            return ShowStatisticWindow(StatisticKind::Month, StatisticSign::Expenses, QString(),
                                       Shell().preferences.prgmDocumentCategory);
        if (is("ContactInMonths"))
            return ShowStatisticWindow(StatisticKind::Contact);
        if (is("EventInMonths"))
            return ShowStatisticWindow(StatisticKind::Event);
        return false;
    } catch (const std::exception &e) {
        reportProblem(QString::fromUtf8(e.what()));
    } catch (...) {
        reportProblem(QStringLiteral("Nieznany błąd."));
    }
    return false;
}

void InstallStatisticsArea()
{
    ViewRegistry::instance().set(QStringLiteral("fraReport"),
                                 [](QWidget *parent) { return new TfraReport(parent); });
    CommandMap &map = CommandMap::instance();
    map.set(QStringLiteral("hvrQuickStatistic1"), [](QObject *) {
        ShowStatisticWindow(StatisticKind::Category, StatisticSign::Expenses, currentMonthText());
    });
    map.set(QStringLiteral("hvrQuickStatistic2"), [](QObject *) {
        ShowStatisticWindow(StatisticKind::Company, StatisticSign::Expenses, currentMonthText());
    });
    map.set(QStringLiteral("hvrQuickStatistic3"), [](QObject *) {
        ShowStatisticWindow(StatisticKind::Location, StatisticSign::Expenses, currentMonthText());
    });
    for (const QString &target : ReportTargets()) {
        if (target != QLatin1String("YearlyBudget"))
            map.set(QStringLiteral("report-") + target, [target](QObject *) { ShowReport(target); });
    }
}
