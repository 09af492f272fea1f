#include "reminder_routines.h"

#include "common/currency_routines.h"
#include "common/date_routines.h"
#include "common/folder_routines.h"
#include "common/log_routines.h"
#include "common/message_routines.h"
#include "common/shell_routines.h"
#include "core/planning/restriction_routines.h"
#include "datastore/app_context.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace {

// The payments of one profile that are due and not fully paid: expenses (DVL < 0) dated today or
// earlier whose paid part, carrying the sign of the value, is smaller in magnitude. The joins
// leave out transfers (no contact) and documents whose account is gone. Oldest first, so that the
// list reads the same every time.
const QString kOverdueStatement = QStringLiteral(
    "SELECT "
    "Accounts.ID ACCID, Accounts.ACR, "
    "Contacts.ID CONID, Contacts.CSN, "
    "Documents.*, Documents.ID DOCID "
    "FROM Accounts, Contacts, Documents WHERE "
    "(Accounts.ID=Documents.DAI) AND "
    "(Contacts.ID=Documents.DCN) AND "
    "(Documents.DWN = ?) AND "
    "(Documents.DDT <= ?) AND "
    "(Documents.DVL < 0) AND (Documents.DVL < Documents.DPD) "
    "ORDER BY Documents.DDT ASC, Documents.ID ASC");

std::function<bool()> &KasomirStarter()
{
    static std::function<bool()> starter;
    return starter;
}

} // namespace

int OverdueDays(const QDate &documentDate, const QDate &today)
{
    if (!documentDate.isValid() || !today.isValid())
        return 0;
    return int(documentDate.daysTo(today));
}

QString ReminderSeparatorItem() { return QStringLiteral("<hr>"); }

QString ReminderEmptyItem()
{
    return QStringLiteral("<:-1:>") + QStringLiteral("<p align=\"center\"></p>")
           + QStringLiteral("<p align=\"center\"><b>Nie ma płatności do uregulowania</b></p>")
           + QStringLiteral("<p align=\"center\">Kliknij <a href=\"program-open\">polecenie</a> aby otworzyć Kasomir</p>")
           + QStringLiteral("<p align=\"center\"></p>");
}

QString OverduePaymentItem(const OverduePayment &payment)
{
    // The user's texts are shown as written: "<" or "&" in a name never become markup.
    return QStringLiteral("<:-1:>") + QStringLiteral("<img src=\"idx:1\">")
           + QStringLiteral("<p align=\"left\"> %1 do %2 dnia %3</p>")
                 .arg(payment.DPT.toHtmlEscaped(), payment.CSN.toHtmlEscaped(), DateToSQL(payment.DDT))
           + QStringLiteral("<p align=\"left\"> Zaległość: <b>%1</b> od <b>%2</b> dni  </p>")
                 .arg(CurrencyToText(payment.due, payment.ACR))
                 .arg(payment.days)
           + QStringLiteral("<p align=\"left\"> </p>");
}

QList<OverduePayment> ReadOverduePayments(const QString &profile, const QDate &today, bool *ok)
{
    if (ok)
        *ok = true;
    QList<OverduePayment> payments;
    QSqlQuery q(App().db());
    q.setForwardOnly(true);
    bool done = q.prepare(kOverdueStatement);
    if (done) {
        q.addBindValue(profile);
        q.addBindValue(DateToSQL(today));
        done = q.exec();
    }
    if (!done) {
        if (ok)
            *ok = false;
        const QString error = q.lastError().text();
        WriteLog(QStringLiteral("ReminderRoutines.ReadOverduePayments error: ") + error);
        ShowInfoDialog(QStringLiteral("Problem kwerendy"),
                       QStringLiteral("Aplikacja nie może wykonać zapytania do bazy danych."), error,
                       kOverdueStatement);
        return payments;
    }
    const QSqlRecord r = q.record();
    const int iAcc = r.indexOf(QStringLiteral("ACCID"));
    const int iAcr = r.indexOf(QStringLiteral("ACR"));
    const int iCon = r.indexOf(QStringLiteral("CONID"));
    const int iCsn = r.indexOf(QStringLiteral("CSN"));
    const int iDoc = r.indexOf(QStringLiteral("DOCID"));
    const int iDpt = r.indexOf(QStringLiteral("DPT"));
    const int iDdt = r.indexOf(QStringLiteral("DDT"));
    const int iDvl = r.indexOf(QStringLiteral("DVL"));
    const int iDpd = r.indexOf(QStringLiteral("DPD"));
    while (q.next()) {
        OverduePayment p;
        p.DOCID = q.value(iDoc).toInt();
        p.ACCID = q.value(iAcc).toInt();
        p.CONID = q.value(iCon).toInt();
        p.DPT = q.value(iDpt).toString();
        p.CSN = q.value(iCsn).toString();
        p.DDT = SQLToDate(q.value(iDdt).toString());
        p.DVL = Money::fromRaw(q.value(iDvl).toLongLong());
        p.DPD = Money::fromRaw(q.value(iDpd).toLongLong());
        p.ACR = q.value(iAcr).toString().trimmed();
        p.due = p.DVL.abs() - p.DPD.abs();
        p.days = OverdueDays(p.DDT, today);
        payments << p;
    }
    return payments;
}

ReminderList BuildReminderList(const QString &profile, const QDate &today)
{
    ReminderList list;
    RestrictionListOptions options;
    options.form = RestrictItemForm::Reminder;
    options.month = CalendarMonthBounds(today);
    options.today = today;
    options.profile = profile;
    list.restrictionItems = BuildRestrictionItems(options, &list.restrictionsOk);
    list.items << list.restrictionItems;
    list.items << ReminderSeparatorItem();
    list.overdue = ReadOverduePayments(profile, today, &list.overdueOk);
    if (list.overdueOk) {
        if (list.overdue.isEmpty()) {
            list.items << ReminderEmptyItem();
        } else {
            for (const OverduePayment &payment : std::as_const(list.overdue))
                list.items << OverduePaymentItem(payment);
        }
    }
    return list;
}

bool IsProgramOpenAnchor(const QString &href)
{
    return href.compare(QStringLiteral("program-open"), Qt::CaseInsensitive) == 0;
}

QString ReminderAlreadyRunningText() { return QStringLiteral("Przypominacz Kasomir został już uruchomiony."); }

QString ReminderCaption() { return QStringLiteral("Kasomir"); }

void SetReminderNumberFormat()
{
    SetDecimalSeparator(PolishDecimalSeparator());
}

QString ReminderCloseNoticeTitle() { return QStringLiteral("Informacja"); }

QString ReminderCloseNoticeText()
{
    return QStringLiteral("Po zamknięciu przypomnienia nie będą automatycznie ukazywane. Aby ponownie włączyć "
                          "pokazywanie przypomnień, uruchom program Reminder z katalogu programu.");
}

QString ReminderProgramPath() { return ProgramFolder() + QStringLiteral("reminder"); }

QString KasomirProgramPath() { return ProgramFolder() + QStringLiteral("kasomir"); }

bool StartKasomir()
{
    if (KasomirStarter())
        return KasomirStarter()();
    return RunProgram(KasomirProgramPath(), {}, false);
}

void SetKasomirStarterForTests(std::function<bool()> starter) { KasomirStarter() = std::move(starter); }
