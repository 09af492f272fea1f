#include "core/shell/interval_routines.h"
#include "core/shell/shell_seams.h"
#include "datastore/app_context.h"

#include "support/scripted_prompt.h"
#include "support/temp_home.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace
{

const QString kYearText =
    QStringLiteral("Wprowadź prawidłowy numer roku budżetowego.\n\nWprowadź pełną liczbę dla roku "
                   "budżetowego. Poprawny rok budżetowy to wartość większa niż 1900 i mniejsza niż "
                   "2100.");
const QString kMonthText =
    QStringLiteral("Nieprawidłowa nazwa wybranego miesiąca.\n\nWybierz istniejąca nazwę miesiąca z "
                   "rozwijając listę dostępnych miesięcy rachunkowych lub utwórz nowy miesiąc "
                   "rachunkowy za pomocą przycisku obok listy dostępnych miesięcy.");

int CountIntervals(const QString &profile)
{
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM Intervals WHERE IWN=?"));
    q.addBindValue(profile);
    q.exec();
    q.next();
    return q.value(0).toInt();
}

class IntervalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.ok()) << m_home.error().toStdString();
        Seams() = ShellSeams();
        Seams().generateScheduledDocuments = [this](const QDate &day) {
            m_generated << day;
            return true;
        };
        App().intervalFirst = QDate();
        App().intervalLast = QDate();
    }
    void TearDown() override { Seams() = ShellSeams(); }

    TempHome m_home{QStringLiteral("Dom")};
    ScriptedPrompt m_prompt;
    QList<QDate> m_generated;
};

} // namespace

TEST(IntervalEntry, TextAndDateBothWays)
{
    EXPECT_EQ(IntervalEntryText(QDate(2008, 2, 1)), QStringLiteral("2008 Luty"));
    EXPECT_EQ(IntervalEntryText(QDate(2024, 9, 17)), QStringLiteral("2024 Wrzesień"));
    EXPECT_EQ(IntervalEntryText(QDate()), QString());
    EXPECT_EQ(IntervalEntryDate(QStringLiteral("2008 Luty")), QDate(2008, 2, 1));
    EXPECT_EQ(IntervalEntryDate(QStringLiteral("2008 październik")), QDate(2008, 10, 1));
    for (const char *bad : {"", "2008", "2008 Lutty", "20x8 Luty", "Luty 2008"})
        EXPECT_FALSE(IntervalEntryDate(QString::fromUtf8(bad)).isValid()) << bad;
}

TEST_F(IntervalTest, YearAndMonthChecks)
{
    struct Case {
        const char *year;
        const char *month;
        bool accepted;
        const char *message; // "year", "month" or ""
    };
    const Case cases[] = {
        {"1900", "Styczeń", false, "year"}, {"2100", "Styczeń", false, "year"},
        {"1901", "Styczeń", true, ""},      {"2099", "grudzień", true, ""},
        {"    ", "Maj", false, "year"},     {"20 4", "Maj", false, "year"},
        {"", "Maj", false, "year"},         {"abcd", "Maj", false, "year"},
        {"-200", "Maj", false, "year"},     {"2024", "Lutty", false, "month"},
        {"1900", "Lutty", false, "month"},  {" 2024 ", " Luty ", true, ""},
    };
    for (const Case &c : cases) {
        m_prompt.clear();
        QDate first;
        const bool accepted =
            CheckIntervalFields(QString::fromUtf8(c.year), QString::fromUtf8(c.month), &first);
        EXPECT_EQ(accepted, c.accepted) << c.year << " " << c.month;
        if (c.accepted) {
            EXPECT_TRUE(m_prompt.empty());
            EXPECT_EQ(first.day(), 1);
        } else {
            ASSERT_EQ(m_prompt.count(), 1) << c.year;
            EXPECT_EQ(m_prompt.lastTitle(), QStringLiteral("Nieprawidłowe informacje"));
            EXPECT_EQ(m_prompt.lastText(),
                      QString::fromUtf8(c.message) == QLatin1String("year") ? kYearText : kMonthText)
                << c.year << " " << c.month;
        }
    }
}

TEST_F(IntervalTest, CreatingAMonthOnceAndItsSchedules)
{
    QDate first;
    ASSERT_TRUE(ConfirmIntervalModify(QStringLiteral("2008"), QStringLiteral("Luty"), &first));
    EXPECT_EQ(first, QDate(2008, 2, 1));
    EXPECT_EQ(CountIntervals(QStringLiteral("Dom")), 1);
    ASSERT_EQ(m_generated.size(), 1);
    EXPECT_EQ(m_generated.first(), QDate(2008, 2, 1));
    EXPECT_TRUE(m_prompt.empty());

    // The same month again (other letter case): refused, nothing generated.
    EXPECT_FALSE(ConfirmIntervalModify(QStringLiteral("2008"), QStringLiteral("LUTY")));
    EXPECT_EQ(m_prompt.lastText(),
              QStringLiteral("Wprowadzany miesiąc został już zarejestrowany. Wybierz istniejący "
                             "miesiąc w oknie bieżącego miesiąca."));
    EXPECT_EQ(CountIntervals(QStringLiteral("Dom")), 1);
    EXPECT_EQ(m_generated.size(), 1);

    // Another profile may have the same month.
    App().profile = QStringLiteral("Firma");
    EXPECT_TRUE(ConfirmIntervalModify(QStringLiteral("2008"), QStringLiteral("Luty")));
    EXPECT_EQ(CountIntervals(QStringLiteral("Firma")), 1);
    EXPECT_EQ(m_generated.size(), 2);
}

TEST_F(IntervalTest, AFailingInsertGeneratesNothing)
{
    QSqlQuery q(App().db());
    ASSERT_TRUE(q.exec(QStringLiteral("DROP TABLE Intervals")));
    EXPECT_FALSE(ConfirmIntervalModify(QStringLiteral("2024"), QStringLiteral("Maj")));
    EXPECT_EQ(m_prompt.lastTitle(), QStringLiteral("Problem kwerendy"));
    EXPECT_EQ(m_prompt.lastText(),
              QStringLiteral("Utworzenie wprowadzonego miesiąca jest niemożliwe. Upewnij się że podany "
                             "miesiąc nie został wcześniej utworzony."));
    EXPECT_TRUE(m_generated.isEmpty());
    m_prompt.clear();
    EXPECT_FALSE(CreateInterval(QDate(2024, 5, 1)));
    EXPECT_EQ(m_prompt.lastTitle(), QStringLiteral("Problem kwerendy"));

    // The list of months cannot be read either: an empty list and the box.
    bool ok = true;
    EXPECT_TRUE(LoadIntervals(&ok).isEmpty());
    EXPECT_FALSE(ok);
    EXPECT_EQ(m_prompt.lastTitle(), QStringLiteral("Wystąpił problem dostępu do bazy danych"));
}

TEST_F(IntervalTest, SelectionListPresetAndConfirmation)
{
    for (const QDate &day : {QDate(2008, 2, 1), QDate(2024, 1, 1), QDate(2023, 12, 1)})
        ASSERT_TRUE(CreateInterval(day));
    bool ok = false;
    const QStringList entries = IntervalEntries(LoadIntervals(&ok));
    ASSERT_TRUE(ok);
    EXPECT_EQ(entries, (QStringList{QStringLiteral("2024 Styczeń"), QStringLiteral("2023 Grudzień"),
                                    QStringLiteral("2008 Luty")}));
    // Nothing in force: the newest; a month in force: its entry.
    EXPECT_EQ(IntervalSelectPreset(entries, QDate()), QStringLiteral("2024 Styczeń"));
    EXPECT_EQ(IntervalSelectPreset(entries, QDate(2008, 2, 1)), QStringLiteral("2008 Luty"));
    EXPECT_EQ(IntervalSelectPreset({}, QDate()), QString());
    EXPECT_FALSE(IntervalSelectCanConfirm(QStringLiteral("   ")));
    EXPECT_TRUE(IntervalSelectCanConfirm(QStringLiteral("2008 Luty")));

    // February 2008, typed in other letter case: the whole month.
    QDate first;
    QDate last;
    ASSERT_TRUE(ConfirmIntervalSelect(QStringLiteral("  2008 luty "), entries, &first, &last));
    EXPECT_EQ(first, QDate(2008, 2, 1));
    EXPECT_EQ(last, QDate(2008, 2, 29));
    SetCurrentInterval(first);
    EXPECT_EQ(App().intervalFirst, QDate(2008, 2, 1));
    EXPECT_EQ(App().intervalLast, QDate(2008, 2, 29));

    // A month not on the list.
    EXPECT_FALSE(ConfirmIntervalSelect(QStringLiteral("2008 Marzec"), entries, &first, &last));
    EXPECT_EQ(m_prompt.lastTitle(), QStringLiteral("Nieprawidłowe informacje"));
    EXPECT_EQ(m_prompt.lastText(),
              QStringLiteral("Wprowadzony miesiąc jest nieprawidłowy.\n\nWybierz istniejący miesiąc "
                             "racunkowy z listy lub utwórz nowy miesiąc rachunkowy za pomocą "
                             "przycisku Dodaj."));
    EXPECT_FALSE(ConfirmIntervalSelect(QString(), entries, &first, &last));
}
