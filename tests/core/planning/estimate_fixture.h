#pragma once
// A budget year 2024 for the estimate tests. Categories (level):
//   Dochody (0): Pensja (1), Inne (1)
//   Wydatki (0): Jedzenie (1) with Owoce (2), Inne (1), Kino "<b>" & co (1)
//   Łódź (0): Bilety (1)
// Documents: Dochody +100 of its own (March); Pensja +5000 in March and June; Inne under Dochody
// +200 and Inne under Wydatki -50 in June (both rows count both); Jedzenie -300 and Owoce -20 in
// March, Jedzenie -700 in June (over its estimate 600) and -10 on 31 December at 10:00; Bilety -40
// in March. Not counted: documents without a contact (DCN 0 and -1), outside the year, of another
// profile. Estimates: Jedzenie 500 (March) and 600 (June); Dochody 6000 and Wydatki 1000 in March
// and June.

#include "common/money.h"
#include "core/planning/estimate_routines.h"
#include "datastore/app_context.h"
#include "support/temp_home.h"
#include "support/test_sql.h"

#include <gtest/gtest.h>

namespace estimate_fixture
{

inline Money pln(double v)
{
    return Money::fromDouble(v);
}

inline int category(const QString &name, const QString &parent, int level,
                    const QString &profile = QStringLiteral("Test"))
{
    return TestSql::lastId(
        TestSql::run(QStringLiteral("INSERT INTO Categories (CWN, CNM, CCN, CLV) VALUES (?, ?, ?, ?)"),
                     {profile, name, parent, level}));
}

inline void document(int categoryId, const QString &date, double value, int contact = 1,
                     const QString &profile = QStringLiteral("Test"))
{
    TestSql::run(QStringLiteral("INSERT INTO Documents (DWN, DAI, DCT, DNM, DCN, DDT, DVL, DPD) "
                                "VALUES (?, 1, ?, 'Płatność', ?, ?, ?, 0)"),
                 {profile, categoryId, contact, date, Money::fromDouble(value).raw()});
}

inline void estimate(const QString &name, double march, double june,
                     const QString &profile = QStringLiteral("Test"))
{
    TestSql::run(QStringLiteral("INSERT INTO Estimates (EWN, ECN, EVL, E03, E06) VALUES (?, ?, ?, ?, ?)"),
                 {profile, name, march, march, june});
}

inline const QString kKino = QStringLiteral("Kino \"<b>\" & co");

class EstimateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.ok()) << home.error().toStdString();
        EstimateRoutines::ClearEstimates();
        const int dochody = category(QStringLiteral("Dochody"), QString(), 0);
        const int pensja = category(QStringLiteral("Pensja"), QStringLiteral("Dochody"), 1);
        const int inneD = category(QStringLiteral("Inne"), QStringLiteral("Dochody"), 1);
        category(QStringLiteral("Wydatki"), QString(), 0);
        jedzenie = category(QStringLiteral("Jedzenie"), QStringLiteral("Wydatki"), 1);
        const int owoce = category(QStringLiteral("Owoce"), QStringLiteral("Jedzenie"), 2);
        const int inneW = category(QStringLiteral("Inne"), QStringLiteral("Wydatki"), 1);
        category(kKino, QStringLiteral("Wydatki"), 1);
        category(QStringLiteral("Łódź"), QString(), 0);
        const int bilety = category(QStringLiteral("Bilety"), QStringLiteral("Łódź"), 1);
        const int foreign = category(QStringLiteral("Jedzenie"), QString(), 0, QStringLiteral("Inny"));

        document(dochody, QStringLiteral("2024-03-15"), 100);
        document(pensja, QStringLiteral("2024-03-10"), 5000);
        document(pensja, QStringLiteral("2024-06-10"), 5000);
        document(inneD, QStringLiteral("2024-06-05"), 200);
        document(inneW, QStringLiteral("2024-06-06"), -50);
        document(jedzenie, QStringLiteral("2024-03-03"), -300);
        document(owoce, QStringLiteral("2024-03-04"), -20);
        document(jedzenie, QStringLiteral("2024-06-20"), -700);
        document(jedzenie, QStringLiteral("2024-12-31 10:00:00"), -10);
        document(bilety, QStringLiteral("2024-03-01"), -40);
        // Not counted.
        document(jedzenie, QStringLiteral("2024-03-20"), -999, 0);
        document(jedzenie, QStringLiteral("2024-03-21"), -999, -1);
        document(jedzenie, QStringLiteral("2023-12-31"), -999);
        document(jedzenie, QStringLiteral("2025-01-01"), -999);
        document(foreign, QStringLiteral("2024-03-05"), -999, 1, QStringLiteral("Inny"));

        estimate(QStringLiteral("Jedzenie"), 500, 600);
        estimate(QStringLiteral("Dochody"), 6000, 6000);
        estimate(QStringLiteral("Wydatki"), 1000, 1000);
        estimate(QStringLiteral("Jedzenie"), 1, 1, QStringLiteral("Inny"));
    }
    void TearDown() override { EstimateRoutines::ClearEstimates(); }

    // The request of a mode over the resources' template; nothing written unless asked.
    static EstimateRoutines::EstimatesRequest request(int months, const QDate &first, const QDate &last)
    {
        EstimateRoutines::EstimatesRequest r;
        r.mode =
            months == 1 ? EstimateRoutines::EstimateMode::Startup : EstimateRoutines::EstimateMode::Balance;
        r.months = months;
        r.first = first;
        r.last = last;
        r.templateFile = QStringLiteral(":/internet/frame3.htt");
        return r;
    }
    EstimateRoutines::EstimatesResult year2024()
    {
        return EstimateRoutines::ShowTodayEstimates(App().db(), App().profile,
                                                    request(12, QDate(2024, 1, 1), QDate(2024, 12, 31)));
    }

    TempHome home;
    int jedzenie = -1;
};

} // namespace estimate_fixture
