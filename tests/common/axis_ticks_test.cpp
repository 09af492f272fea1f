// Round axis ticks: steps of 1, 2 or 5 × 10ⁿ, zero in sight, an empty range with room of its own
// and labels in the amount format that never repeat.
#include "common/axis_ticks.h"

#include <QSet>
#include <gtest/gtest.h>

namespace
{

bool roundStep(double step)
{
    const double magnitude = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    const double factor = step / magnitude;
    for (const double f : {1.0, 2.0, 5.0, 10.0})
        if (std::abs(factor - f) < 1e-6)
            return true;
    return false;
}

TEST(AxisTicks, RoundStepsCoverTheValues)
{
    const struct {
        double low, high;
    } cases[] = {{0, 620}, {0, 7003}, {-120.5, 4000}, {0, 0.37}, {12.3, 12.4},
                 {-5, -1}, {0, 1e7},  {3, 3},         {0, 0.001}};
    for (const auto &c : cases) {
        const AxisTicks t = RoundAxisTicks(c.low, c.high);
        EXPECT_TRUE(roundStep(t.step)) << c.low << ".." << c.high << " step " << t.step;
        EXPECT_LE(t.low, std::min(c.low, 0.0)) << c.high;
        EXPECT_GE(t.high, std::max(c.high, 0.0)) << c.high;
        EXPECT_GE(t.step, 0.01);
        const QList<double> values = t.values();
        ASSERT_GE(values.size(), 2);
        EXPECT_LE(values.size(), 12) << c.high;
        EXPECT_TRUE(values.contains(0.0)) << c.low << ".." << c.high;
        QSet<QString> labels;
        for (const double v : values)
            labels.insert(AxisTickText(v, t.step));
        EXPECT_EQ(labels.size(), values.size()) << c.low << ".." << c.high;
    }
    const AxisTicks t = RoundAxisTicks(0, 620);
    EXPECT_DOUBLE_EQ(t.step, 200);
    EXPECT_DOUBLE_EQ(t.high, 800);
}

TEST(AxisTicks, EmptyChartHasDistinctLabels)
{
    const AxisTicks t = RoundAxisTicks(0, 0);
    EXPECT_DOUBLE_EQ(t.low, 0);
    EXPECT_DOUBLE_EQ(t.high, 1);
    QStringList labels;
    for (const double v : t.values())
        labels << AxisTickText(v, t.step);
    EXPECT_EQ(labels.size(), QSet<QString>(labels.begin(), labels.end()).size())
        << labels.join(u'|').toStdString();
    EXPECT_EQ(labels.first(), AxisTickText(0, 0.2));
}

TEST(AxisTicks, LabelsInTheAmountFormat)
{
    // Whole steps drop the decimal part; the rest keep the two decimals of amounts. Whatever the
    // decimal mark, the digits and the grouping are those of the amount texts.
    const QString whole = AxisTickText(1200, 200);
    EXPECT_TRUE(whole.startsWith(u'1')) << whole.toStdString();
    EXPECT_TRUE(whole.endsWith(QStringLiteral("200"))) << whole.toStdString();
    EXPECT_EQ(whole.size(), 5); // "1 200": the group mark of the amounts
    const QString part = AxisTickText(0.25, 0.05);
    EXPECT_EQ(part.size(), 4) << part.toStdString(); // "0,25" or "0.25"
    EXPECT_TRUE(part.startsWith(u'0') && part.endsWith(QStringLiteral("25")));
    EXPECT_FALSE(AxisTickText(5, 1).contains(QStringLiteral("PLN")));
}

} // namespace
