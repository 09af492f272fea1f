// The start page on the shared profile of 1 000 000 documents: the unpaid documents up to today
// (early in the data: few rows; in its middle: tens of thousands) and the whole page (panels,
// composition) written into a temporary data home; then the page as the user gets it, built and
// shown in the start view after the end of the data, when all of its 200 000 unpaid documents are
// overdue.
#include "document_generator.h"
#include "silent_prompt.h"

#include "common/message_routines.h"
#include "core/shell/start_page_routines.h"
#include "datastore/app_context.h"
#include "gui/startup/frame_startup.h"

#include <QApplication>
#include <QPixmap>
#include <QTextBrowser>

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

QDate benchDay(const benchmark::State &state)
{
    return state.range(0) ? QDate(2020, 6, 17) : QDate(2015, 2, 1);
}

void BM_TodayPayments(benchmark::State &state)
{
    GeneratedProfile &p = SharedDocumentProfile();
    if (!p.ok()) {
        state.SkipWithError(p.error.toUtf8().constData());
        return;
    }
    SilentPrompt prompt;
    SetPrompt(&prompt);
    const QDate today = benchDay(state);
    qsizetype rows = 0;
    for (auto _ : state) {
        TodayPayments payments;
        LoadTodayPayments(p.shape.profile, today, &payments);
        rows = payments.overdue.size() + payments.today.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["payments"] = double(rows);
    SetPrompt(nullptr);
}
BENCHMARK(BM_TodayPayments)->Arg(0)->Arg(1)->ArgName("midway")->Unit(benchmark::kMillisecond);

// The page's files go into a temporary data home; messages are swallowed; the profile is chosen.
class PageHome {
public:
    explicit PageHome(const QString &profile) : m_previous(qgetenv("KASOMIR_HOME"))
    {
        qputenv("KASOMIR_HOME", QFile::encodeName(m_home.path()));
        SetPrompt(&m_prompt);
        App().profile = profile;
    }
    ~PageHome()
    {
        SetPrompt(nullptr);
        if (m_previous.isEmpty())
            qunsetenv("KASOMIR_HOME");
        else
            qputenv("KASOMIR_HOME", m_previous);
    }

private:
    QTemporaryDir m_home;
    QByteArray m_previous;
    SilentPrompt m_prompt;
};

void BM_BuildStartPage(benchmark::State &state)
{
    GeneratedProfile &p = SharedDocumentProfile();
    if (!p.ok()) {
        state.SkipWithError(p.error.toUtf8().constData());
        return;
    }
    PageHome home(p.shape.profile);
    const QDate today = benchDay(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildStartPage(today));
}
BENCHMARK(BM_BuildStartPage)->Arg(0)->Arg(1)->ArgName("midway")->Unit(benchmark::kMillisecond);

// From the start view's first showing to its page painted: the panels built, the page composed,
// laid out and drawn. Today is past the generated years, so every unpaid document is overdue.
void BM_StartPageShown(benchmark::State &state)
{
    GeneratedProfile &p = SharedDocumentProfile();
    if (!p.ok()) {
        state.SkipWithError(p.error.toUtf8().constData());
        return;
    }
    if (QDate::currentDate() <= p.lastDay) {
        state.SkipWithError("today lies inside the generated years");
        return;
    }
    PageHome home(p.shape.profile);
    TodayPayments payments;
    LoadTodayPayments(p.shape.profile, QDate::currentDate(), &payments);
    for (auto _ : state) {
        TfraStartup view;
        view.resize(1000, 700);
        view.show();
        view.ShowStartPage();
        QApplication::processEvents();
        const QPixmap painted = view.grab();
        benchmark::DoNotOptimize(painted.cacheKey());
        if (view.browser()->document()->isEmpty())
            state.SkipWithError("the page stayed empty");
    }
    state.counters["overdue"] = double(payments.overdueCount);
    state.counters["shown"] = double(payments.overdue.size() + payments.today.size());
}
BENCHMARK(BM_StartPageShown)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
