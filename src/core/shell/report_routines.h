#pragma once
// The problem report of "Zgłaszanie poprawki": the checks of the form, the diagnostic lines and
// the e-mail built from them (plain text, Windows-1250), sent through an IMailTransport.
// Outside text never makes a header or a recipient: control characters are removed from every
// header value and one-line field; only the comment keeps its line breaks.

#include "core/shell/support_notice.h"

#include <QByteArray>
#include <QDate>
#include <QSize>
#include <QString>
#include <QStringList>

struct ReportForm {
    QString name;
    QString email;
    QString type; // "Problem", "Sugestia", "Pytanie", "Uwaga" or the user's own
    QString comment;
};

// The entries of "Rodzaj dokonywanego zgłoszenia:".
QStringList ReportTypes();

struct ReportCheck {
    bool ok = true;
    QString message; // titled "Nieprawidłowe dane" when !ok
};
QString ReportCheckTitle(); // "Nieprawidłowe dane"
// The four checks in the window's order.
ReportCheck CheckReportForm(const ReportForm &form);

// Section "Support" of the settings file. Nothing of it is compiled in.
struct MailSettings {
    QString server;    // "prgmMailServer"
    int port = 25;     // "prgmMailPort"
    QString sender;    // "prgmMailSender": the mailbox the report comes from
    QString recipient; // "prgmMailRecipient": the maker's mailbox
    QString user;      // "prgmMailUser", optional
    QString password;  // "prgmMailPassword", optional; never logged or shown
    int timeoutSeconds = 30;
    // Why a password of the file is not used (the file is readable by other users), or empty.
    QString passwordRefused;
};
// As ~/.pgpass: a password is taken only from a settings file that no one else can read.
MailSettings LoadMailSettings(const QString &path = QString());

struct ReportDiagnostics {
    QString profile;
    QString programVersion;
    QString systemVersion; // the kernel's first three numbers
    QString browserVersion = QStringLiteral("Failed");
    QString browserFlash = QStringLiteral("0");
    bool mailClient = true;    // SMTP_PASSED
    QString programFolder;     // ends with "/"
    QStringList programFiles;  // names of the files directly in it
    QString programFilesError; // non-empty: the listing failed
    QStringList sharedFiles;   // files directly in DatabaseFolder()
    QString sharedFilesError;
    QSize screen;
    QString localAddress; // empty: "(Unknown)"
};
// Gathers the lines of this computer (folders, kernel, address); the screen comes from the caller.
ReportDiagnostics CollectReportDiagnostics(const QString &profile, const QSize &screen, bool mailClient);
// The first IPv4 address that is not a loopback one; empty when there is none.
QString LocalIPv4Address();

// A header value or one-line field: every control character removed.
QString CleanReportLine(const QString &text);
// The comment: line breaks as CR LF, other control characters (tab kept) removed.
QString CleanReportComment(const QString &text);

struct ReportMessage {
    QString senderName;   // "Zgłoszenie programu Kasomir"
    QString sender;       // mailbox
    QString recipient;    // mailbox
    QString localProgram; // "Kasomir"
    QDate date;
    QString subject;  // "Zgłoszenie Kasomir (%s)"
    QStringList body; // lines; the comment's line holds CR LF breaks
};
ReportMessage BuildReportMessage(const ReportForm &form, const ReportDiagnostics &diagnostics,
                                 const MailSettings &settings, const QDate &today);

// An RFC 2047 encoded header value (Windows-1250, base64 words, folded so that no line passes 78
// characters; used: what the line holds before the value); plain ASCII as it is.
QByteArray EncodeHeaderText(const QString &text, int used = 0);
// The whole message as sent: headers, blank line, body in Windows-1250 quoted-printable.
QByteArray ComposeReportMail(const ReportMessage &message);

struct MailResult {
    bool ok = false;
    QString errorText;
};

// What carries a message to the mail server (libcurl's SMTP, a double in tests).
class IMailTransport
{
public:
    virtual ~IMailTransport() = default;
    // Whether a mail client could be created (SMTP_PASSED).
    virtual bool available() const = 0;
    // Blocks until the server took the message, refused it or the time-out passed. May run on a
    // worker thread.
    virtual MailResult send(const QString &sender, const QString &recipient, const QByteArray &message) = 0;
};

// SMTP through libcurl: STARTTLS when the server offers it (required when a user is set, so a
// password never travels in the clear), the settings' time-out for the whole exchange.
class TCurlMailTransport : public IMailTransport
{
public:
    explicit TCurlMailTransport(MailSettings settings);
    bool available() const override;
    MailResult send(const QString &sender, const QString &recipient, const QByteArray &message) override;

private:
    MailSettings m_settings;
};

enum class ReportSendState { Sent, Invalid, ClientFailed, SendFailed };
struct ReportSendResult {
    ReportSendState state = ReportSendState::Sent;
    QString message;   // the check's text (Invalid)
    QString errorText; // ClientFailed, SendFailed
};
// The settings that a send needs; an empty text when they are complete.
QString MissingMailSettings(const MailSettings &settings);
// Sends a checked report (the checks are the caller's): builds the message and hands it over.
ReportSendResult SendReportMessage(const ReportMessage &message, const MailSettings &settings,
                                   IMailTransport &transport);
// What a failed send shows ("Problem wysyłania"), and the message of a sent one.
SupportNotice ReportSendFailureNotice(const ReportSendResult &result);
QString ReportSentTitle();
QString ReportSentText();
