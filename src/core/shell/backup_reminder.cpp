#include "backup_reminder.h"

#include <QDateTime>

int BackupAge(const QDate &lastBackup, const QDate &today)
{
    if (!lastBackup.isValid() || lastBackup.year() < 1900)
        return -1;
    return int(qAbs(lastBackup.daysTo(today)));
}

QString BackupReminderLine(int age)
{
    QString line;
    if (age < 0)
        line = QStringLiteral("Nigdy nie wykonano kopii zapasowej danych programu.");
    if (age == 7)
        line = QStringLiteral("Ostatnia kopia zapasowa została wykonana tydzień temu.");
    if (age > 7)
        line = QStringLiteral("Ostatnia kopia zapasowa została wykonana ponad tydzień temu.");
    if (age > 30)
        line = QStringLiteral("Ostatnia kopia zapasowa została wykonana ponad miesiąc temu.");
    if (age > 365)
        line = QStringLiteral("Ostatnia kopia zapasowa została wykonana ponad rok temu.");
    return line;
}

QString BackupReminderTitle() { return QStringLiteral("Kopia zapasowa"); }

QString BackupReminderText(int age)
{
    const QString line = BackupReminderLine(age);
    if (line.isEmpty())
        return QString();
    return line + QStringLiteral("\n\n") +
           QStringLiteral("Kopia zapasowa pozwala na odtworzenie danych w przypadku awarii komputera. Możesz "
                          "zapisać kopię zapasową na wybranym przez siebie dysku lub przesłać ją bezpiecznie na "
                          "serwer producenta. Czy chcesz teraz rozpocząć wykonywanie kopii zapasowej?");
}

QDate ParseBackupDate(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QDate();
    QDate date = QDate::fromString(t.left(10), Qt::ISODate);
    if (!date.isValid()) {
        const QDateTime moment = QDateTime::fromString(t, Qt::ISODate);
        date = moment.date();
    }
    return date;
}
