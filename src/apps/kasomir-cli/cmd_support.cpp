// The shell's periphery without its windows: the update check of a version page, one draw of the
// hint of the day, and the problem report (composed, or sent to the mail server of the settings).
#include "cli.h"

#include "common/message_routines.h"
#include "core/net/http_client.h"
#include "core/shell/app_version.h"
#include "core/shell/hint_routines.h"
#include "core/shell/report_routines.h"
#include "core/shell/update_routines.h"
#include "core/shell/web_addresses.h"
#include "datastore/app_context.h"
#include "datastore/profile_routines.h"
#include "datastore/settings_file.h"

#include <QFile>
#include <QRandomGenerator>
#include <QUrl>

namespace
{

const QString kVersionUsage =
    QStringLiteral("version check [--installed V] (--page FILE | --site URL) [--json]");
const QString kHintUsage = QStringLiteral("hint show [--json]");
const QString kComposeUsage =
    QStringLiteral("report compose --name N --email E --type T --comment C [--json]");
const QString kSendUsage = QStringLiteral("report send --name N --email E --type T --comment C [--json]");

int versionCheck(cli::Context &ctx)
{
    const QString installed = ctx.option(QStringLiteral("installed"), KasomirVersion());
    const QString pageFile = ctx.option(QStringLiteral("page"));
    const QString site = ctx.option(QStringLiteral("site"));
    if (!ctx.args.isEmpty() || pageFile.isEmpty() == site.isEmpty() || installed.trimmed().isEmpty())
        return cli::usage(kVersionUsage);
    QString page;
    if (!pageFile.isEmpty()) {
        QFile file(pageFile);
        if (!file.open(QIODevice::ReadOnly))
            return cli::fail(QStringLiteral("Problem otwierania pliku"),
                             QStringLiteral("Otworzenie pliku \"%1\" jest niemożliwe. (%2)")
                                 .arg(pageFile, file.errorString()));
        page = QString::fromUtf8(file.readAll());
    } else {
        // A site's address (ending with "/") stands for its version page; any other is the page.
        QUrl url(site);
        HttpSettings settings = LoadHttpSettings();
        if (site.endsWith(u'/')) {
            settings.siteAddress = site;
            url = SitePageUrl(SitePage::Version, settings);
        }
        HttpClient client(settings);
        const HttpResult result = client.get(url);
        if (!result.ok())
            return cli::fail(
                QStringLiteral("Problem przeglądarki"),
                QStringLiteral("Otworzenie adresu (%1) za pomocą przeglądarki jest niemożliwe. (%2)")
                    .arg(url.toString(), result.errorText));
        page = result.text();
    }
    const UpdateCheckResult r = ReadVersionPage(page, installed.trimmed());
    cli::emitRecord(ctx, {{QStringLiteral("installed"), installed.trimmed()},
                          {QStringLiteral("available"), r.available},
                          {QStringLiteral("visible"), r.notice.visible},
                          {QStringLiteral("label"), r.notice.text}});
    return cli::Ok;
}

int hintShow(cli::Context &ctx)
{
    if (!ctx.args.isEmpty())
        return cli::usage(kHintUsage);
    if (!cli::openProfileDatabase(ctx))
        return cli::Failure;
    const HintRows rows = LoadHints(App().db());
    QRandomGenerator random(QRandomGenerator::global()->generate());
    const HintOfTheDay hint = DrawHint(rows.rows, random);
    if (hint.number >= 0 &&
        !WriteSettingInteger(QStringLiteral("Support"), QStringLiteral("prgmShowHint"), hint.number))
        return cli::fail(QStringLiteral("Problem rejestru"),
                         QStringLiteral("Wystąpił problem dostępu do rejestru "
                                        "systemowego"));
    cli::emitRecord(
        ctx, {{QStringLiteral("number"), hint.number >= 0 ? QVariant(hint.number) : QVariant(QString())},
              {QStringLiteral("title"), hint.title},
              {QStringLiteral("text"), hint.text}});
    return cli::Ok;
}

// The form from the options; false (usage) when one is missing or an argument is left over.
bool readForm(cli::Context &ctx, ReportForm &form)
{
    form.name = ctx.option(QStringLiteral("name"));
    form.email = ctx.option(QStringLiteral("email"));
    form.type = ctx.option(QStringLiteral("type"));
    form.comment = ctx.option(QStringLiteral("comment"));
    return ctx.args.isEmpty() && !form.name.isNull() && !form.email.isNull() && !form.type.isNull() &&
           !form.comment.isNull();
}

int reportRun(cli::Context &ctx, bool send)
{
    ReportForm form;
    if (!readForm(ctx, form))
        return cli::usage(send ? kSendUsage : kComposeUsage);
    const ReportCheck check = CheckReportForm(form);
    if (!check.ok)
        return cli::fail(ReportCheckTitle(), check.message);
    const QString profile = ctx.profile.isEmpty() ? LoadProfileName({}) : ctx.profile;
    const MailSettings settings = LoadMailSettings();
    TCurlMailTransport transport(settings);
    const ReportDiagnostics diagnostics =
        CollectReportDiagnostics(profile, QSize(0, 0), transport.available());
    const ReportMessage message = BuildReportMessage(form, diagnostics, settings, QDate::currentDate());
    const QString from = message.senderName + QStringLiteral(" <") + message.sender + u'>';
    if (!send) {
        if (ctx.json) {
            cli::emitRecord(ctx, {{QStringLiteral("subject"), message.subject},
                                  {QStringLiteral("from"), from},
                                  {QStringLiteral("to"), message.recipient},
                                  {QStringLiteral("date"), message.date.toString(Qt::ISODate)},
                                  {QStringLiteral("body"), message.body}});
        } else {
            cli::print(QStringLiteral("Subject: ") + message.subject);
            cli::print(QStringLiteral("From: ") + from);
            cli::print(QString());
            for (const QString &line : message.body)
                cli::print(QString(line).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        }
        return cli::Ok;
    }
    const ReportSendResult result = SendReportMessage(message, settings, transport);
    if (result.state != ReportSendState::Sent) {
        const SupportNotice n = ReportSendFailureNotice(result);
        ShowInfoDialog(n.title, n.text, n.detail, n.secondDetail);
        return cli::Failure;
    }
    if (ctx.json)
        cli::emitRecord(ctx, {{QStringLiteral("sent"), true}, {QStringLiteral("title"), ReportSentTitle()}});
    else
        cli::print(ReportSentTitle());
    return cli::Ok;
}

KASOMIR_CLI_COMMAND({QStringLiteral("version check"), kVersionUsage,
                     QStringLiteral("dostępna wersja ze strony wersji i etykieta aktualizacji"),
                     versionCheck});
KASOMIR_CLI_COMMAND({QStringLiteral("hint show"), kHintUsage,
                     QStringLiteral("porada dnia (zapisuje prgmShowHint)"), hintShow});
KASOMIR_CLI_COMMAND({QStringLiteral("report compose"), kComposeUsage,
                     QStringLiteral("zgłoszenie poprawki: sprawdzenie i treść wiadomości, bez wysyłania"),
                     [](cli::Context &ctx) { return reportRun(ctx, false); }});
KASOMIR_CLI_COMMAND(
    {QStringLiteral("report send"), kSendUsage,
     QStringLiteral("zgłoszenie poprawki wysłane na serwer poczty z ustawień (sekcja Support)"),
     [](cli::Context &ctx) { return reportRun(ctx, true); }});

} // namespace
