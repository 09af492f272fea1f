#include "start_page_routines.h"

#include "common/currency_routines.h"
#include "common/date_routines.h"
#include "common/file_routines.h"
#include "common/folder_routines.h"
#include "common/log_routines.h"
#include "common/message_routines.h"
#include "common/string_routines.h"
#include "core/investments/exchange_routines.h"
#include "core/shell/shell_seams.h"
#include "core/shell/web_addresses.h"
#include "datastore/app_context.h"
#include "datastore/profile_routines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <QVariant>
#include <cmath>

namespace
{

const QString kQueryProblem = QStringLiteral("Problem kwerendy");
const QString kTemplateProblem = QStringLiteral("Problem szablonu");
const QString kLoadProblem = QStringLiteral("Problem ładowania");
const QString kLoadText =
    QStringLiteral("Załadowanie elementu %1 jest niemożliwe. Sprawdź czy masz uprawnienia dostępu "
                   "do tego pliku lub zainstaluj program w innym folderze.");
const QString kTableOpen =
    QStringLiteral("<table border=\"0\" cellspacing=\"0\" cellpadding=\"0\" width=\"100%\">");

QString folderOfStartPage()
{
    return ExchangeRoutines::StartPageFolder();
}

bool isMarker(const QString &line, const QString &marker)
{
    return line.compare(marker, Qt::CaseInsensitive) == 0;
}

QString replaceMarker(QString line, const QString &marker, const QString &value)
{
    return line.replace(marker, value, Qt::CaseInsensitive);
}

QString genitive(int month)
{
    static const char *names[] = {"stycznia", "lutego",   "marca",    "kwietnia",     "maja",      "czerwca",
                                  "lipca",    "sierpnia", "września", "października", "listopada", "grudnia"};
    return month >= 1 && month <= 12 ? QString::fromUtf8(names[month - 1]) : QString();
}

// The statements of the payments, as the log shows them (the profile and the days are bound): the
// unpaid documents of one span of days, newest first, at most kStartPageListed of them, and how
// many there are before today and on today.
const QString kUnpaid = QStringLiteral("(((DVL>0) AND (DPD<DVL)) OR ((DVL<0) AND (DPD>DVL)))");
const QString kTodaySelect =
    QStringLiteral("SELECT Accounts.ID, Accounts.ACR, Documents.ID, Documents.DWN, "
                   "Documents.DNM, Documents.DAI, Documents.DDT, Documents.DPD, "
                   "Documents.DVL FROM Accounts, Documents WHERE "
                   "(Accounts.ID = Documents.DAI) AND (DWN = ?) AND (DDT >= ?) AND "
                   "(DDT < ?) AND ") +
    kUnpaid +
    QStringLiteral(" ORDER BY Documents.DDT DESC, Documents.ID DESC LIMIT %1").arg(kStartPageListed);
const QString kTodayCount = QStringLiteral("SELECT COUNT(*), SUM(CASE WHEN DDT < ? THEN 1 ELSE 0 END) "
                                           "FROM Accounts, Documents WHERE (Accounts.ID = Documents.DAI) AND "
                                           "(DWN = ?) AND (DDT >= ?) AND (DDT < ?) AND ") +
                            kUnpaid;

} // namespace

// --- Password -------------------------------------------------------------------------------------

StartPagePassword ReadStartPagePassword(const QString &profile)
{
    StartPagePassword password;
    ProfileRow row;
    bool found = false;
    QString error;
    if (!ReadProfile(profile, &row, &found, &error)) {
        password.state = StartPasswordState::Unreadable;
        WriteLog(QStringLiteral("ReadStartPagePassword: the profile's row cannot be read"));
        ShowInfoDialog(kQueryProblem,
                       QStringLiteral("Otworzenie kartoteki hasła bieżącego użytkownika jest niemożliwe"),
                       QStringLiteral("SELECT * FROM Managers WHERE (MSN=?) [") + profile + u']', error);
        return password;
    }
    if (found && HasProfilePassword(row.MSP)) {
        password.state = StartPasswordState::Required;
        password.stored = row.MSP.trimmed();
    }
    return password;
}

bool CheckStartPagePassword(const StartPagePassword &password, const QString &typed)
{
    switch (password.state) {
    case StartPasswordState::None:
        return true;
    case StartPasswordState::Unreadable:
        return false;
    case StartPasswordState::Required:
        break;
    }
    if (CheckProfilePassword(password.stored, typed))
        return true;
    ShowMessageDialog(
        QStringLiteral("Nieprawidłowe hasło"),
        QStringLiteral("Wprowadzone hasło jest nieprawidłowe. Upewnij się że posiadasz właściwe hasło "
                       "dostępu do programu."),
        mkMessage);
    return false;
}

// --- Today's payments -------------------------------------------------------------------------------

bool LoadTodayPayments(const QString &profile, const QDate &today, TodayPayments *payments)
{
    payments->overdue.clear();
    payments->today.clear();
    payments->overdueCount = payments->todayCount = 0;
    // "DDT before tomorrow" also takes a date stored with a time of day.
    const QString day = DateToSQL(today);
    const QString tomorrow = DateToSQL(today.addDays(1));
    auto fail = [](const QSqlQuery &q, const QString &statement) {
        ShowInfoDialog(kQueryProblem,
                       QStringLiteral("Otworzenie kwerendy dla ekranu Finanse na dziś jest niemożliwe"),
                       statement, q.lastError().text());
        return false;
    };
    // Only the newest of each list are read, so that a long list never holds the page up.
    const struct {
        QString from, to;
        QList<TodayPayment> *into;
    } spans[] = {{day, tomorrow, &payments->today},
                 {QStringLiteral("0000"), day, &payments->overdue}}; // no blank dates
    for (const auto &span : spans) {
        WriteLog(QStringLiteral("ShowTodayPayments SQL: ") + kTodaySelect + QStringLiteral(" [") + profile +
                 QStringLiteral(", ") + span.from + QStringLiteral(", ") + span.to + u']');
        QSqlQuery q(App().db());
        q.setForwardOnly(true);
        q.prepare(kTodaySelect);
        q.addBindValue(profile);
        q.addBindValue(span.from);
        q.addBindValue(span.to);
        if (!q.exec())
            return fail(q, kTodaySelect);
        while (q.next()) {
            TodayPayment p;
            p.currency = q.value(1).toString().trimmed();
            if (p.currency.isEmpty())
                p.currency = ExchangeRoutines::kBaseCurrency;
            p.id = q.value(2).toInt();
            p.title = q.value(4).toString();
            p.date = SQLToDate(q.value(6).toString().left(10));
            p.paid = Money::fromRaw(q.value(7).toLongLong());
            p.value = Money::fromRaw(q.value(8).toLongLong());
            if (p.date.isValid())
                *span.into << p;
        }
    }
    QSqlQuery count(App().db());
    count.prepare(kTodayCount);
    count.addBindValue(day);
    count.addBindValue(profile);
    count.addBindValue(QStringLiteral("0000"));
    count.addBindValue(tomorrow);
    if (!count.exec())
        return fail(count, kTodayCount);
    if (count.next()) {
        payments->overdueCount = count.value(1).toInt();
        payments->todayCount = count.value(0).toInt() - payments->overdueCount;
    }
    return true;
}

QString MorePaymentsLine(int more, bool overdue)
{
    if (more <= 0)
        return QString();
    const QString text = overdue ? QStringLiteral("…i jeszcze %1 zaległych płatności")
                                 : QStringLiteral("…i jeszcze %1 płatności na dziś");
    return QStringLiteral("<tr valign=\"top\"><td align=\"left\" class=\"text\" colspan=\"2\">"
                          "<a href=\"%1\">%2</a></td></tr>")
        .arg(overdue ? QStringLiteral("kasomir:overdue") : QStringLiteral("kasomir:documents"),
             text.arg(more));
}

QStringList PaymentsTableLines(const QList<TodayPayment> &payments, const QString &emptyText,
                               const QString &moreLine)
{
    QStringList lines;
    lines << kTableOpen;
    for (const TodayPayment &p : payments) {
        const QString kind = p.value.isNegative() ? QStringLiteral("expense") : QStringLiteral("income");
        lines << QStringLiteral("<tr valign=\"top\">")
              << QStringLiteral("<td align=\"left\" class=\"text\">%1</td>").arg(p.title.toHtmlEscaped())
              << QStringLiteral("<td align=\"right\" class=\"text\"><span class=\"%1\">%2</span></td>")
                     .arg(kind, CurrencyToText(p.value, p.currency).toHtmlEscaped())
              << QStringLiteral("</tr>");
    }
    if (payments.isEmpty() && !emptyText.isEmpty())
        lines << QStringLiteral("<tr valign=\"top\">")
              << QStringLiteral("<td align=\"left\" class=\"empty\">%1</td>").arg(emptyText.toHtmlEscaped())
              << QStringLiteral("</tr>");
    if (!moreLine.isEmpty())
        lines << moreLine;
    lines << QStringLiteral("</table>");
    return lines;
}

QStringList FillPaymentsTemplate(const QStringList &templateLines, const QStringList &overdueLines,
                                 const QStringList &todayLines)
{
    QStringList out;
    for (const QString &raw : templateLines) {
        const QString line = raw.trimmed();
        if (!line.startsWith(QLatin1String("<!--")))
            out << line;
        else if (isMarker(line, QStringLiteral("<!--ID1-->")))
            out << overdueLines;
        else if (isMarker(line, QStringLiteral("<!--ID2-->")))
            out << todayLines;
    }
    return out;
}

bool ShowTodayPayments(const QDate &today)
{
    const QString in = StartPageTemplatePath(QStringLiteral("frame2.htt"));
    const QString out = folderOfStartPage() + QStringLiteral("frame2.htm");
    QStringList templateLines;
    QString error;
    if (!ReadTemplateLines(in, &templateLines, &error)) {
        ShowInfoDialog(kLoadProblem, kLoadText.arg(in), error);
        return false;
    }
    TodayPayments payments;
    if (!LoadTodayPayments(App().profile, today, &payments))
        return false;
    const QStringList page = FillPaymentsTemplate(
        templateLines,
        PaymentsTableLines(payments.overdue, QStringLiteral("Brak zaległych płatności."),
                           MorePaymentsLine(payments.overdueCount - int(payments.overdue.size()), true)),
        PaymentsTableLines(payments.today, QStringLiteral("Brak płatności na dziś."),
                           MorePaymentsLine(payments.todayCount - int(payments.today.size()), false)));
    if (!WriteStartPageFile(out, page, &error)) {
        ShowInfoDialog(kTemplateProblem,
                       QStringLiteral("Zapisanie szablonu dla ekranu Finanse na dziś jest niemożliwe"), out,
                       error);
        return false;
    }
    return true;
}

// --- Estimates --------------------------------------------------------------------------------------

QStringList FillEstimatesTemplate(const QStringList &templateLines, const QStringList &estimateLines,
                                  bool startupMode)
{
    const QString start =
        QStringLiteral("<img border=\"0\" src=\"icstart.png\">&nbsp;<a href=\"kasomir:default\">%1</a>")
            .arg(QStringLiteral("Rozpocznij pracę z programem"));
    QStringList out;
    for (const QString &raw : templateLines) {
        const QString line = raw.trimmed();
        if (isMarker(line, QStringLiteral("<!--estimates-->")))
            out << estimateLines;
        else if (startupMode && line.contains(QLatin1String("<!--start-->"), Qt::CaseInsensitive))
            out << replaceMarker(line, QStringLiteral("<!--start-->"), start);
        else if (!line.contains(QLatin1String("<!--")))
            out << line;
    }
    return out;
}

QStringList EmptyEstimatesLines(bool incomesAndExpensesPresent)
{
    if (!incomesAndExpensesPresent)
        return {QStringLiteral(
            "<div class=\"hint\">&nbsp;</div><div class=\"hint\">Program nie utworzył jeszcze kategorii "
            "o nazwie \"Dochody\" i/lub kategorii o nazwie \"Wydatki\", dlatego obliczenie "
            "podsumowania budżetu jest niemożliwe.<br/>Wprowadź płatności do kategorii \"Dochody\" i "
            "\"Wydatki\", a następnie powróć do tego ekranu żeby dostosować budżety i zobaczyć "
            "podsumowanie swojego budżetu.</div>")};
    return {QStringLiteral(
        "<div class=\"hint\">Budżet bieżącego miesiąca nie został jeszcze zaplanowany. Zaplanowane "
        "kwoty kategorii pojawią się tutaj razem z tym, co już wpłynęło i zostało wydane.</div>")};
}

static bool incomesAndExpensesPresent()
{
    QSqlQuery q(App().db());
    q.prepare(
        QStringLiteral("SELECT CNM FROM Categories WHERE (CWN=?) AND (CLV=0) AND ((CNM=?) OR (CNM=?))"));
    q.addBindValue(App().profile);
    q.addBindValue(QStringLiteral("Dochody"));
    q.addBindValue(QStringLiteral("Wydatki"));
    if (!q.exec())
        return false;
    bool incomes = false;
    bool expenses = false;
    while (q.next()) {
        incomes = incomes || q.value(0).toString() == QLatin1String("Dochody");
        expenses = expenses || q.value(0).toString() == QLatin1String("Wydatki");
    }
    return incomes && expenses;
}

bool WriteEmptyEstimatesPanel()
{
    const QString in = StartPageTemplatePath(QStringLiteral("frame3.htt"));
    const QString out = folderOfStartPage() + QStringLiteral("frame3.htm");
    QStringList templateLines;
    QString error;
    if (!ReadTemplateLines(in, &templateLines, &error)) {
        ShowInfoDialog(
            kLoadProblem,
            QStringLiteral("Załadowanie elementu %1 jest niemożliwe. Upewnij się że posiadasz uprawnienia "
                           "zapisu w tym folderze lub zainstaluj program w innym folderze.")
                .arg(in),
            error);
        return false;
    }
    const QStringList page =
        FillEstimatesTemplate(templateLines, EmptyEstimatesLines(incomesAndExpensesPresent()), true);
    if (!WriteStartPageFile(out, page, &error)) {
        ShowInfoDialog(kTemplateProblem,
                       QStringLiteral("Zapisanie szablonu dla ekranu Finanse na dziś jest niemożliwe"), out,
                       error);
        return false;
    }
    return true;
}

bool RefreshEstimatesPanel(const QDate &today)
{
    const QDate first = FirstDayOfMonth(today);
    const QDate last = LastDayOfMonth(today);
    if (Seams().showTodayEstimates)
        return Seams().showTodayEstimates(first, last);
    return WriteEmptyEstimatesPanel();
}

// --- The page ---------------------------------------------------------------------------------------

QString StartPagePath()
{
    return folderOfStartPage() + QStringLiteral("default.htm");
}

QString StartPageTemplatePath(const QString &fileName)
{
    const QStringList candidates{folderOfStartPage() + fileName,
                                 ProgramFolder() + QStringLiteral("internet/") + fileName};
    for (const QString &candidate : candidates)
        if (QFileInfo(candidate).isFile())
            return candidate;
    return QStringLiteral(":/internet/") + fileName;
}

bool ReadTemplateLines(const QString &path, QStringList *lines, QString *error)
{
    lines->clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QTextStream stream(&file);
    stream.setEncoding(QStringConverter::Utf8);
    while (!stream.atEnd())
        *lines << stream.readLine();
    return true;
}

bool WriteStartPageFile(const QString &path, const QStringList &lines, QString *error)
{
    if (!EnsureFolder(QFileInfo(path).absolutePath())) {
        if (error)
            *error = QStringLiteral("Nie można utworzyć folderu ") + QFileInfo(path).absolutePath();
        return false;
    }
    return WriteFileAtomically(path, (lines.join(u'\n') + u'\n').toUtf8(), error);
}

bool EnsureStartPageFiles()
{
    const QString target = folderOfStartPage();
    if (!EnsureFolder(target))
        return false;
    // The program folder's own files come before those built into the program.
    QHash<QString, QString> sources;
    for (const QString &folder :
         QStringList{QStringLiteral(":/internet/"), ProgramFolder() + QStringLiteral("internet/")}) {
        const QDir dir(folder);
        if (!dir.exists() || QFileInfo(folder).canonicalFilePath() == QFileInfo(target).canonicalFilePath())
            continue;
        for (const QString &name : dir.entryList(QDir::Files)) {
            const QString suffix = QFileInfo(name).suffix().toLower();
            if (suffix == QLatin1String("htt") || suffix == QLatin1String("htm"))
                continue;
            sources.insert(name, folder + name);
        }
    }
    bool ok = true;
    for (auto it = sources.cbegin(); it != sources.cend(); ++it) {
        QFile source(it.value());
        if (!source.open(QIODevice::ReadOnly)) {
            ok = false;
            continue;
        }
        const QByteArray data = source.readAll();
        const QString path = target + it.key();
        QFile existing(path);
        if (existing.open(QIODevice::ReadOnly) && existing.readAll() == data)
            continue;
        existing.close();
        if (!WriteFileAtomically(path, data))
            ok = false;
    }
    return ok;
}

QStringList PanelBody(const QStringList &lines)
{
    qsizetype begin = -1;
    qsizetype end = lines.size();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (begin < 0 && line.startsWith(QLatin1String("<body"), Qt::CaseInsensitive))
            begin = i + 1;
        else if (begin >= 0 && line.startsWith(QLatin1String("</body"), Qt::CaseInsensitive)) {
            end = i;
            break;
        }
    }
    if (begin < 0)
        return lines;
    return lines.mid(begin, end - begin);
}

QString TodayText(const QDate &today)
{
    if (!today.isValid())
        return QString();
    return QStringLiteral("%1, %2 %3 %4")
        .arg(WeekdayName(today))
        .arg(today.day())
        .arg(genitive(today.month()))
        .arg(today.year());
}

QStringList FillStartPageTemplate(const QStringList &templateLines, const QStringList &frame1,
                                  const QStringList &frame2, const QStringList &frame3,
                                  const StartPageValues &values)
{
    const QList<QPair<QString, QString>> texts{
        {QStringLiteral("<!--profile-->"), values.profile.toHtmlEscaped()},
        {QStringLiteral("<!--today-->"), TodayText(values.today).toHtmlEscaped()},
        {QStringLiteral("<!--site-->"), values.productSite.toHtmlEscaped()},
        {QStringLiteral("<!--investor-->"), values.investorSite.toHtmlEscaped()},
        {QStringLiteral("<!--support-->"), values.supportSite.toHtmlEscaped()},
    };
    QStringList out;
    for (const QString &raw : templateLines) {
        QString line = raw.trimmed();
        if (isMarker(line, QStringLiteral("<!--frame1-->"))) {
            out << frame1;
            continue;
        }
        if (isMarker(line, QStringLiteral("<!--frame2-->"))) {
            out << frame2;
            continue;
        }
        if (isMarker(line, QStringLiteral("<!--frame3-->"))) {
            out << frame3;
            continue;
        }
        for (const auto &text : texts)
            if (line.contains(text.first, Qt::CaseInsensitive))
                line = replaceMarker(line, text.first, text.second);
        if (!line.contains(QLatin1String("<!--")))
            out << line;
    }
    return out;
}

static QStringList panelOf(const QString &fileName)
{
    QStringList lines;
    if (!ReadTemplateLines(folderOfStartPage() + fileName, &lines))
        return {};
    return PanelBody(lines);
}

bool ComposeStartPage(const QDate &today)
{
    EnsureStartPageFiles();
    // The rates panel changes only through the update link; a new data home gets its first one.
    if (!QFileInfo(folderOfStartPage() + QStringLiteral("frame1.htm")).isFile())
        ExchangeRoutines::BuildRatesFrame();
    const QString in = StartPageTemplatePath(QStringLiteral("default.htt"));
    QStringList templateLines;
    QString error;
    if (!ReadTemplateLines(in, &templateLines, &error)) {
        ShowInfoDialog(kLoadProblem, kLoadText.arg(in), error);
        return false;
    }
    StartPageValues values;
    values.profile = App().profile;
    values.today = today;
    values.productSite = ProductSiteAddress();
    values.investorSite = InvestorSiteAddress();
    values.supportSite = SupportPageAddress();
    const QStringList page = FillStartPageTemplate(templateLines, panelOf(QStringLiteral("frame1.htm")),
                                                   panelOf(QStringLiteral("frame2.htm")),
                                                   panelOf(QStringLiteral("frame3.htm")), values);
    if (!WriteStartPageFile(StartPagePath(), page, &error)) {
        ShowInfoDialog(kLoadProblem, kLoadText.arg(StartPagePath()), error);
        return false;
    }
    return true;
}

void RemoveStartPagePanels()
{
    for (const char *name : {"default.htm", "frame2.htm", "frame3.htm"})
        QFile::remove(folderOfStartPage() + QString::fromLatin1(name));
}

bool BuildStartPage(const QDate &today)
{
    ShowTodayPayments(today);
    RefreshEstimatesPanel(today);
    return ComposeStartPage(today);
}

void ReportStartPageFailure(const QString &error)
{
    ShowInfoDialog(
        QStringLiteral("Problem Internet Explorer"),
        QStringLiteral("Internet Explorer zgłosił błąd w wyniku którego otworzenie interfejsu Finanse na "
                       "Dziś jest niemożliwe"),
        error);
}

// --- Links --------------------------------------------------------------------------------------------

QString StartLinkAddress(const QUrl &url)
{
    const QByteArray encoded = url.toEncoded(QUrl::FullyEncoded);
    return RemovePolishMarks(QUrl::fromPercentEncoding(encoded));
}

StartLink ReadStartLink(const QUrl &url)
{
    StartLink link;
    link.address = StartLinkAddress(url);
    const QString address = link.address.trimmed();
    if (address.startsWith(QLatin1String("kasomir:"), Qt::CaseInsensitive)) {
        const QString command = address.mid(8);
        if (command.compare(QLatin1String("update"), Qt::CaseInsensitive) == 0)
            link.action = StartLinkAction::Update;
        else if (command.compare(QLatin1String("default"), Qt::CaseInsensitive) == 0)
            link.action = StartLinkAction::Enter;
        else if (command.compare(QLatin1String("overdue"), Qt::CaseInsensitive) == 0)
            link.action = StartLinkAction::Overdue;
        else if (command.compare(QLatin1String("documents"), Qt::CaseInsensitive) == 0)
            link.action = StartLinkAction::Documents;
        else if (command.startsWith(QLatin1String("estimate="), Qt::CaseInsensitive)) {
            link.action = StartLinkAction::Estimate;
            link.category = TextAfter(address, QStringLiteral("="));
        }
        return link;
    }
    if (address.contains(QLatin1String("dnserror"), Qt::CaseInsensitive)) {
        link.action = StartLinkAction::DnsError;
        return link;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        link.action = StartLinkAction::External;
        link.url = url;
        return link;
    }
    if (scheme.isEmpty() && url.path().isEmpty() && url.hasFragment()) {
        link.action = StartLinkAction::Follow;
        link.url = url;
    }
    return link;
}

void ReportConnectionProblem()
{
    ShowMessageDialog(
        QStringLiteral("Problem połączenia"),
        QStringLiteral("Sprawdź czy połączenie z Internetem jest aktualnie dostępne i spróbuj ponownie."),
        mkMessage);
}

// --- Progress -----------------------------------------------------------------------------------------

QString ProgressText(qint64 progress, qint64 maximum)
{
    if (maximum <= 0)
        return QString();
    const long long percent = std::llround(double(progress) * 100.0 / double(maximum));
    return QStringLiteral("Pobieranie informacji (%1%)").arg(percent);
}
