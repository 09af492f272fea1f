// Amount parsing of statement columns and amounts in words of transfer forms.
#include "common/currency_routines.h"
#include "common/pln_currency_routines.h"

#include <QStringList>

#include <benchmark/benchmark.h>

namespace
{

// Amount texts as bank statements write them: both decimal conventions, grouping by blanks,
// no-break spaces, apostrophes and points, signs, and some that are not amounts at all.
QStringList statementAmounts()
{
    const QStringList forms = {
        QStringLiteral("-1 234,56"),     QStringLiteral("+12."),      QStringLiteral("1.234,56"),
        QStringLiteral("1,234.56"),      QStringLiteral(".50"),       QStringLiteral("-0,01"),
        QStringLiteral("12 345 678,90"), QStringLiteral("1'234.50"),  QStringLiteral("−250,00"),
        QStringLiteral("99.99"),         QStringLiteral("1.234.567"), QStringLiteral("brak"),
        QStringLiteral("  -45,10 "),     QStringLiteral("3000"),      QStringLiteral(""),
        QStringLiteral("-1.234.567,89"),
    };
    QStringList all;
    for (int i = 0; i < 64; ++i)
        all += forms;
    return all;
}

void BM_ParseAmount(benchmark::State &state)
{
    const QStringList texts = statementAmounts();
    for (auto _ : state) {
        double sum = 0;
        for (const QString &t : texts)
            sum += ParseAmount(t);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(BM_ParseAmount);

void BM_ParseAmountMoney(benchmark::State &state)
{
    const QStringList texts = statementAmounts();
    for (auto _ : state) {
        qint64 sum = 0;
        for (const QString &t : texts)
            sum += ParseAmountMoney(t).raw();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(BM_ParseAmountMoney);

// Amounts from grosze to hundreds of millions, spread over every group of words.
void BM_AmountInWords(benchmark::State &state)
{
    std::vector<double> amounts;
    double a = 0.01;
    for (int i = 0; i < 1024; ++i) {
        amounts.push_back(a);
        a = a * 1.0213 + 0.37;
        if (a > 9e8)
            a = 0.01;
    }
    for (auto _ : state) {
        qsizetype length = 0;
        for (double v : amounts)
            length += AmountInWords(v).size();
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * qint64(amounts.size()));
}
BENCHMARK(BM_AmountInWords);

} // namespace
