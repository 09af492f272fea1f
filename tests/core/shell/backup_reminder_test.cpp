#include "core/shell/backup_reminder.h"

#include <gtest/gtest.h>

TEST(BackupReminder, AgeIsAbsoluteWholeDays)
{
    const QDate today(2024, 3, 15);
    EXPECT_EQ(BackupAge(QDate(2024, 3, 8), today), 7);
    EXPECT_EQ(BackupAge(QDate(2024, 3, 22), today), 7); // a date in the future counts the same
    EXPECT_EQ(BackupAge(QDate(), today), -1);
    EXPECT_EQ(BackupAge(QDate(1899, 12, 30), today), -1); // not above zero
}

TEST(BackupReminder, LinesByAge)
{
    struct Case {
        int age;
        const char *line;
    };
    const Case cases[] = {
        {-1, "Nigdy nie wykonano kopii zapasowej danych programu."},
        {0, ""},
        {3, ""},
        {6, ""},
        {7, "Ostatnia kopia zapasowa została wykonana tydzień temu."},
        {8, "Ostatnia kopia zapasowa została wykonana ponad tydzień temu."},
        {30, "Ostatnia kopia zapasowa została wykonana ponad tydzień temu."},
        {31, "Ostatnia kopia zapasowa została wykonana ponad miesiąc temu."},
        {365, "Ostatnia kopia zapasowa została wykonana ponad miesiąc temu."},
        {366, "Ostatnia kopia zapasowa została wykonana ponad rok temu."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BackupReminderLine(c.age), QString::fromUtf8(c.line)) << c.age;
}

TEST(BackupReminder, QuestionText)
{
    EXPECT_TRUE(BackupReminderText(3).isEmpty());
    const QString text = BackupReminderText(7);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Ostatnia kopia zapasowa została wykonana tydzień temu.\n\nKopia "
                                               "zapasowa pozwala na odtworzenie danych")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("Czy chcesz teraz rozpocząć wykonywanie kopii zapasowej?")));
    EXPECT_EQ(BackupReminderTitle(), QStringLiteral("Kopia zapasowa"));
}

TEST(BackupReminder, ParsesTheToolsDate)
{
    EXPECT_EQ(ParseBackupDate(QStringLiteral("2024-03-08")), QDate(2024, 3, 8));
    EXPECT_EQ(ParseBackupDate(QStringLiteral("2024-03-08T10:11:12")), QDate(2024, 3, 8));
    EXPECT_FALSE(ParseBackupDate(QStringLiteral("")).isValid());
    EXPECT_FALSE(ParseBackupDate(QStringLiteral("wczoraj")).isValid());
}
