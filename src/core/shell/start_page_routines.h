#pragma once
// The start page "Finanse na dziś": its password, the panels generated from the templates of the
// "internet" folder (today's and overdue payments "frame2", the rates "frame1", the estimates
// "frame3"), the page that composes them ("default.htm"), the program's own addresses of its links
// and the progress text of the month label.
//
// Templates are read from StartPageFolder(), then the program folder's "internet/", then the
// program's resources (":/internet/"); every generated file is written into StartPageFolder(), a
// folder of the data home, never into the program folder. Every value put into a page is
// HTML-escaped.

#include "common/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

// --- Password -------------------------------------------------------------------------------------

enum class StartPasswordState {
    None,       // no row, or a blank MSP: the start page opens
    Required,   // the password page must be passed
    Unreadable, // the row could not be read: nothing opens, only "Anuluj" works
};
struct StartPagePassword {
    StartPasswordState state = StartPasswordState::None;
    QString stored; // MSP as stored (a hash); never shown or logged
};
// Reads the profile's MSP once. A failing statement shows "Problem kwerendy" / "Otworzenie
// kartoteki hasła bieżącego użytkownika jest niemożliwe" and gives Unreadable.
StartPagePassword ReadStartPagePassword(const QString &profile);
// "OK" and Enter on the password page: true when the typed text opens the profile (letter case
// ignored). A mismatch shows "Nieprawidłowe hasło"; an unreadable row never opens.
bool CheckStartPagePassword(const StartPagePassword &password, const QString &typed);

// --- Today's payments (frame2) ----------------------------------------------------------------------

struct TodayPayment {
    int id = -1;
    QString title;    // DNM
    QString currency; // ACR of the account ("PLN" when blank)
    QDate date;       // DDT
    Money value;      // DVL
    Money paid;       // DPD
};
// How many payments of each list the page shows.
inline constexpr int kStartPageListed = 50;
struct TodayPayments {
    QList<TodayPayment> overdue; // unpaid, dated before today: the newest kStartPageListed
    QList<TodayPayment> today;   // unpaid, dated today: the newest kStartPageListed
    int overdueCount = 0;        // all the unpaid dated before today
    int todayCount = 0;          // all the unpaid dated today
};
// The unpaid documents of the profile dated today or earlier, incomes and expenses, newest first,
// at most kStartPageListed of each list, and the counts of both lists.
// A failing statement shows "Problem kwerendy" / "Otworzenie kwerendy dla ekranu Finanse na dziś
// jest niemożliwe" and gives false.
bool LoadTodayPayments(const QString &profile, const QDate &today, TodayPayments *payments);
// The table of one list: a row per document with its escaped title and value (CurrencyToText with
// the account's currency); a list without documents gives one row with emptyText.
// moreLine (a row, see MorePaymentsLine) closes the table.
QStringList PaymentsTableLines(const QList<TodayPayment> &payments, const QString &emptyText = QString(),
                               const QString &moreLine = QString());
// The row under a shortened list: "…i jeszcze %d zaległych płatności" linking to "kasomir:overdue",
// or "…i jeszcze %d płatności na dziś" linking to "kasomir:documents"; empty when more <= 0.
QString MorePaymentsLine(int more, bool overdue);
// The template's lines trimmed; "<!--ID1-->" (letter case ignored) becomes the overdue table,
// "<!--ID2-->" the today table; other comment lines are dropped.
QStringList FillPaymentsTemplate(const QStringList &templateLines, const QStringList &overdueLines,
                                 const QStringList &todayLines);
// Builds StartPageFolder() + "frame2.htm". Failures ("Problem ładowania", "Problem kwerendy",
// "Problem szablonu") leave the old panel as it was and give false.
bool ShowTodayPayments(const QDate &today = QDate::currentDate());

// --- Estimates (frame3) -----------------------------------------------------------------------------

// The template's lines: "<!--estimates-->" (trimmed, letter case ignored) becomes the generated
// lines; in the start page's mode a line containing "<!--start-->" gets the link that enters the
// program in its place; other lines with "<!--" are dropped.
QStringList FillEstimatesTemplate(const QStringList &templateLines, const QStringList &estimateLines,
                                  bool startupMode);
// The panel without figures: the hint that the categories "Dochody" and "Wydatki" are missing
// when the profile lacks either, otherwise the notice that no budget was planned yet.
QStringList EmptyEstimatesLines(bool incomesAndExpensesPresent);
// Writes StartPageFolder() + "frame3.htm" without figures. False when not written (reported).
bool WriteEmptyEstimatesPanel();
// The estimates panel for the calendar month of today (the seam of the estimates, or the panel
// without figures).
bool RefreshEstimatesPanel(const QDate &today = QDate::currentDate());

// --- The page ---------------------------------------------------------------------------------------

// StartPageFolder() + "default.htm".
QString StartPagePath();
// The template of that name: StartPageFolder(), program folder + "internet/", ":/internet/".
QString StartPageTemplatePath(const QString &fileName);
// Reads a template (UTF-8) as lines; false with the error text when it cannot be read.
bool ReadTemplateLines(const QString &path, QStringList *lines, QString *error = nullptr);
// Writes lines (UTF-8) atomically, creating the folder; false with the error text.
bool WriteStartPageFile(const QString &path, const QStringList &lines, QString *error = nullptr);
// Copies the pictures and the style sheet of the templates into StartPageFolder() when they are
// missing there or differ.
bool EnsureStartPageFiles();
// The lines between "<body...>" and "</body>" of a panel (all of them when it has no body).
QStringList PanelBody(const QStringList &lines);
// The values the page shows besides its panels.
struct StartPageValues {
    QString profile;
    QDate today;
    QString productSite;  // the product web site
    QString investorSite; // the household-budgeting site
    QString supportSite;  // the support page
};
// The page template's lines trimmed: "<!--frame1-->", "<!--frame2-->", "<!--frame3-->" (a line of
// its own) become the panels' bodies; "<!--profile-->", "<!--today-->", "<!--site-->",
// "<!--investor-->", "<!--support-->" in a line become the escaped values; other comment lines are dropped.
QStringList FillStartPageTemplate(const QStringList &templateLines, const QStringList &frame1,
                                  const QStringList &frame2, const QStringList &frame3,
                                  const StartPageValues &values);
// "poniedziałek, 5 marca 2024"
QString TodayText(const QDate &today);
// Writes StartPagePath() from "default.htt" and the three panel files (the rates panel is built
// first when there is none yet). False when not written (reported as "Problem ładowania").
bool ComposeStartPage(const QDate &today = QDate::currentDate());
// Removes the generated page and panels with payment data ("default.htm", "frame2.htm",
// "frame3.htm") of StartPageFolder(), so that nothing of them is left while the password page shows.
void RemoveStartPagePanels();
// The panels with payment data and the page: ShowTodayPayments, RefreshEstimatesPanel,
// ComposeStartPage. Runs only once the password page was passed (or there is none).
bool BuildStartPage(const QDate &today = QDate::currentDate());
// "Problem Internet Explorer" / "Internet Explorer zgłosił błąd w wyniku którego otworzenie
// interfejsu Finanse na Dziś jest niemożliwe" with the error text.
void ReportStartPageFailure(const QString &error);

// --- Links --------------------------------------------------------------------------------------------

enum class StartLinkAction {
    Follow,    // an anchor inside the page
    DnsError,  // "Problem połączenia"
    Update,    // "kasomir:update"
    Enter,     // "kasomir:default"
    Estimate,  // "kasomir:estimate=" + category
    Overdue,   // "kasomir:overdue": the overdue payments
    Documents, // "kasomir:documents": the documents view
    External,  // an http/https address: the user's browser
    Refused,   // any other scheme: nothing happens
};
struct StartLink {
    StartLinkAction action = StartLinkAction::Refused;
    QString address;  // fully percent-decoded, Polish letters made plain
    QString category; // Estimate: the text after the first "="
    QUrl url;         // External: the address as given
};
// The address of a link as the start page reads it: every percent escape decoded (once, fully),
// Polish letters turned into plain ones.
QString StartLinkAddress(const QUrl &url);
// What a link does. The program's own addresses count only when the address begins with
// "kasomir:" (letter case ignored), so that a name inside a link cannot run a command.
StartLink ReadStartLink(const QUrl &url);
// "Problem połączenia" / "Sprawdź czy połączenie z Internetem jest aktualnie dostępne i spróbuj
// ponownie."
void ReportConnectionProblem();

// --- Progress -----------------------------------------------------------------------------------------

// "Pobieranie informacji (%d%)" with progress / maximum x 100 rounded; empty when the maximum is 0
// (or unknown).
QString ProgressText(qint64 progress, qint64 maximum);
