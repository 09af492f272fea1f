#include "report_routines.h"

#include "common/codepage.h"
#include "common/folder_routines.h"
#include "common/log_routines.h"
#include "common/shell_routines.h"
#include "core/shell/app_version.h"
#include "datastore/settings_file.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QUrl>

#include <curl/curl.h>

#include <mutex>

namespace
{

const QString kSupport = QStringLiteral("Support");

bool IsLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

bool IsControl(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0) || u == 0x2028 || u == 0x2029;
}

// The names of the files directly in a folder, sorted; false with the reason when it cannot be read.
bool ListFiles(const QString &folder, QStringList &names, QString &error)
{
    QDir dir(folder);
    if (!dir.exists()) {
        error = QStringLiteral("Folder nie istnieje: ") + folder;
        return false;
    }
    if (!QFileInfo(folder).isReadable()) {
        error = QStringLiteral("Brak dostępu do folderu: ") + folder;
        return false;
    }
    names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    return true;
}

QByteArray QuotedPrintable(const QByteArray &text)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines.at(i);
        if (line.endsWith('\r'))
            line.chop(1);
        int column = 0;
        for (qsizetype j = 0; j < line.size(); ++j) {
            const auto b = static_cast<unsigned char>(line.at(j));
            const bool last = j == line.size() - 1;
            QByteArray token;
            if (((b == ' ' || b == '\t') && !last) ||
                (b >= 33 && b <= 126 && b != '=' && !(b == '.' && column == 0))) {
                token.append(char(b));
            } else {
                token.append('=');
                token.append(hex[b >> 4]);
                token.append(hex[b & 15]);
            }
            if (column + token.size() > 75) {
                out += "=\r\n";
                column = 0;
            }
            out += token;
            column += int(token.size());
        }
        if (i + 1 < lines.size())
            out += "\r\n";
    }
    return out;
}

QString Mailbox(const QString &address)
{
    QString clean = CleanReportLine(address).trimmed();
    clean.remove(u'<');
    clean.remove(u'>');
    return clean;
}

size_t ReadUpload(char *buffer, size_t size, size_t count, void *data)
{
    auto *upload = static_cast<std::pair<const QByteArray *, qsizetype> *>(data);
    const qsizetype left = upload->first->size() - upload->second;
    const qsizetype n = qMin<qsizetype>(left, qsizetype(size * count));
    if (n <= 0)
        return 0;
    memcpy(buffer, upload->first->constData() + upload->second, size_t(n));
    upload->second += n;
    return size_t(n);
}

} // namespace

QStringList ReportTypes()
{
    return {QStringLiteral("Problem"), QStringLiteral("Sugestia"), QStringLiteral("Pytanie"),
            QStringLiteral("Uwaga")};
}

QString ReportCheckTitle()
{
    return QStringLiteral("Nieprawidłowe dane");
}

ReportCheck CheckReportForm(const ReportForm &form)
{
    ReportCheck check;
    check.ok = false;
    if (form.comment.trimmed().size() <= 9)
        check.message = QStringLiteral("Wprowadzony komentarz jest zbyt krótki.");
    else if (form.type.trimmed().isEmpty())
        check.message = QStringLiteral("Nie wprowadzono rodzaju zgłoszenia.");
    else if (form.name.trimmed().size() <= 4)
        check.message = QStringLiteral("Wprowadzona nazwa użytkownika jest nieprawidłowa.");
    else if (form.email.trimmed().size() <= 4)
        check.message = QStringLiteral("Wprowadzony adres poczty e-mail jest nieprawidłowy.");
    else
        check.ok = true;
    return check;
}

MailSettings LoadMailSettings(const QString &path)
{
    SettingsFile file(path.isEmpty() ? SettingsFile::defaultPath() : path);
    file.load();
    MailSettings s;
    s.server = file.readText(kSupport, QStringLiteral("prgmMailServer"), QString(), 255).trimmed();
    s.port = file.readInteger(kSupport, QStringLiteral("prgmMailPort"), 25);
    if (s.port <= 0 || s.port > 65535)
        s.port = 25;
    s.sender = file.readText(kSupport, QStringLiteral("prgmMailSender"), QString(), 255).trimmed();
    s.recipient = file.readText(kSupport, QStringLiteral("prgmMailRecipient"), QString(), 255).trimmed();
    s.user = file.readText(kSupport, QStringLiteral("prgmMailUser"), QString(), 255).trimmed();
    s.password = file.readText(kSupport, QStringLiteral("prgmMailPassword"), QString(), 255);
    const QFileDevice::Permissions open = QFileDevice::ReadGroup | QFileDevice::ReadOther;
    if (!s.password.isEmpty() && (QFileInfo(file.path()).permissions() & open)) {
        s.password.clear();
        s.passwordRefused =
            QStringLiteral("Hasło serwera poczty (prgmMailPassword) nie zostało użyte, ponieważ plik "
                           "ustawień %1 mogą czytać inni użytkownicy. Ustaw prawa dostępu tylko dla "
                           "właściciela (chmod 600).")
                .arg(file.path());
        WriteLog(
            QStringLiteral("LoadMailSettings: password ignored, the settings file is readable by others"));
    }
    return s;
}

QString LocalIPv4Address()
{
    const QList<QHostAddress> addresses = QNetworkInterface::allAddresses();
    for (const QHostAddress &a : addresses)
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
            return a.toString();
    return QString();
}

ReportDiagnostics CollectReportDiagnostics(const QString &profile, const QSize &screen, bool mailClient)
{
    ReportDiagnostics d;
    d.profile = profile;
    d.programVersion = KasomirVersion();
    d.systemVersion = WindowsVersionText();
    d.mailClient = mailClient;
    d.programFolder = ProgramFolder();
    if (!ListFiles(d.programFolder, d.programFiles, d.programFilesError) && d.programFilesError.isEmpty())
        d.programFilesError = QStringLiteral("?");
    if (!ListFiles(DatabaseFolder(), d.sharedFiles, d.sharedFilesError) && d.sharedFilesError.isEmpty())
        d.sharedFilesError = QStringLiteral("?");
    d.screen = screen;
    d.localAddress = LocalIPv4Address();
    return d;
}

QString CleanReportLine(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!IsControl(c))
            out += c;
    return out;
}

QString CleanReportComment(const QString &text)
{
    QString out;
    out.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (IsLineBreak(c) || c.unicode() == 0x2028 || c.unicode() == 0x2029) {
            // CR LF, a lone CR or a lone LF: one break.
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            out += QStringLiteral("\r\n");
        } else if (c == u'\t' || !IsControl(c)) {
            out += c;
        }
    }
    return out;
}

ReportMessage BuildReportMessage(const ReportForm &form, const ReportDiagnostics &d,
                                 const MailSettings &settings, const QDate &today)
{
    ReportMessage m;
    m.senderName = QStringLiteral("Zgłoszenie programu Kasomir");
    m.sender = Mailbox(settings.sender);
    m.recipient = Mailbox(settings.recipient);
    m.localProgram = QStringLiteral("Kasomir");
    m.date = today;
    const QString email = CleanReportLine(form.email.trimmed());
    m.subject = QStringLiteral("Zgłoszenie Kasomir (%1)").arg(email);
    const auto quoted = [](const QString &text) -> QString { return u'"' + CleanReportLine(text) + u'"'; };
    QStringList &b = m.body;
    b << QStringLiteral("Formularz zgłoszenia programu Kasomir");
    b << QStringLiteral("USERID=") + quoted(d.profile);
    b << QStringLiteral("USERNAME=") + quoted(form.name.trimmed());
    b << QStringLiteral("USERMAIL=") + quoted(email);
    b << QStringLiteral("PROGRAM_VERSION=") + CleanReportLine(d.programVersion);
    b << QStringLiteral("SYSTEM_VERSION=") + CleanReportLine(d.systemVersion);
    b << QStringLiteral("BROWSER_VERSION=") + CleanReportLine(d.browserVersion);
    b << QStringLiteral("BROWSER_FLASH=") + CleanReportLine(d.browserFlash);
    b << QStringLiteral("SMTP_PASSED=") +
             (d.mailClient ? QStringLiteral("Succeeded") : QStringLiteral("Failed"));
    b << QStringLiteral("PRGM_FOLDER=") + CleanReportLine(d.programFolder);
    if (!d.programFilesError.isEmpty())
        b << QStringLiteral("PRGH_FOLDER_FILE=Failed(") + CleanReportLine(d.programFilesError) + u')';
    else
        for (const QString &name : d.programFiles)
            b << QStringLiteral("PRGH_FOLDER_FILE=") + CleanReportLine(name);
    if (!d.sharedFilesError.isEmpty())
        b << QStringLiteral("PRGH_FOLDER_FILE=Failed(") + CleanReportLine(d.sharedFilesError) + u')';
    else
        for (const QString &name : d.sharedFiles)
            b << QStringLiteral("PRGH_FOLDER_SHARED_FILE=") + CleanReportLine(name);
    b << QStringLiteral("SCREEN_SIZES=SCRN: %1x%2").arg(d.screen.width()).arg(d.screen.height());
    b << (d.localAddress.isEmpty() ? QStringLiteral("LOCAL_ADDRESS=(Unknown)")
                                   : QStringLiteral("LOCAL_ADDRESS=") + CleanReportLine(d.localAddress));
    b << QStringLiteral("COMMENT_TYPE=") + CleanReportLine(form.type.trimmed());
    b << QStringLiteral("COMMENT_TEXT=") + CleanReportComment(form.comment);
    return m;
}

QByteArray EncodeHeaderText(const QString &text, int used)
{
    const QString clean = CleanReportLine(text);
    bool ascii = true;
    for (QChar c : clean)
        if (c.unicode() > 126)
            ascii = false;
    if (ascii && !clean.contains(QLatin1String("=?")))
        return clean.toLatin1();
    // A word is the 17 characters of "=?windows-1250?B?", 4 of base64 per 3 bytes and "?=";
    // each fills what is left of its line of 78.
    const QByteArray bytes = EncodeText(clean, CodePage::Windows1250);
    QByteArray out;
    qsizetype at = 0;
    int room = 78 - used;
    while (at < bytes.size()) {
        const qsizetype take = qMax<qsizetype>(3, (room - 19) / 4 * 3);
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?windows-1250?B?" + bytes.mid(at, take).toBase64() + "?=";
        at += take;
        room = 77;
    }
    return out;
}

QByteArray ComposeReportMail(const ReportMessage &m)
{
    QByteArray mail;
    QByteArray from = "From: " + EncodeHeaderText(m.senderName, 6);
    const QByteArray mailbox = '<' + Mailbox(m.sender).toLatin1() + '>';
    const qsizetype lineStart = from.lastIndexOf('\n') + 1;
    from += (from.size() - lineStart + 1 + mailbox.size() > 78 ? "\r\n " : " ") + mailbox + "\r\n";
    mail += from;
    mail += "To: <" + Mailbox(m.recipient).toLatin1() + ">\r\n";
    mail += "Subject: " + EncodeHeaderText(m.subject, 9) + "\r\n";
    mail += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    mail += "MIME-Version: 1.0\r\n";
    mail += "Content-Type: text/plain; charset=windows-1250\r\n";
    mail += "Content-Transfer-Encoding: quoted-printable\r\n";
    mail += "X-Mailer: " + EncodeHeaderText(m.localProgram, 10) + "\r\n";
    mail += "\r\n";
    mail += QuotedPrintable(EncodeText(m.body.join(QStringLiteral("\r\n")), CodePage::Windows1250));
    mail += "\r\n";
    return mail;
}

TCurlMailTransport::TCurlMailTransport(MailSettings settings) : m_settings(std::move(settings))
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool TCurlMailTransport::available() const
{
    CURL *curl = curl_easy_init();
    if (!curl)
        return false;
    curl_easy_cleanup(curl);
    return true;
}

MailResult TCurlMailTransport::send(const QString &sender, const QString &recipient,
                                    const QByteArray &message)
{
    MailResult result;
    QUrl url;
    url.setScheme(m_settings.port == 465 ? QStringLiteral("smtps") : QStringLiteral("smtp"));
    url.setHost(m_settings.server.trimmed(), QUrl::StrictMode);
    url.setPort(m_settings.port);
    if (m_settings.server.trimmed().isEmpty() || !url.isValid() || url.host().isEmpty()) {
        result.errorText =
            QStringLiteral("Nieprawidłowy serwer poczty: ") + CleanReportLine(m_settings.server);
        return result;
    }
    CURL *curl = curl_easy_init();
    if (!curl) {
        result.errorText = QStringLiteral("Utworzenie klienta poczty jest niemożliwe.");
        return result;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    const QByteArray address = url.toString(QUrl::FullyEncoded).toLatin1();
    const QByteArray from = '<' + Mailbox(sender).toUtf8() + '>';
    const QByteArray to = '<' + Mailbox(recipient).toUtf8() + '>';
    const QByteArray user = m_settings.user.toUtf8();
    const QByteArray password = m_settings.password.toUtf8();
    curl_slist *recipients = curl_slist_append(nullptr, to.constData());
    std::pair<const QByteArray *, qsizetype> upload(&message, 0);

    curl_easy_setopt(curl, CURLOPT_URL, address.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadUpload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(message.size()));
    // STARTTLS whenever the server offers it; with a password only over an encrypted link.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(user.isEmpty() ? CURLUSESSL_TRY : CURLUSESSL_ALL));
    if (!user.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    }
    const long seconds = m_settings.timeoutSeconds > 0 ? m_settings.timeoutSeconds : 30;
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, seconds);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, seconds);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);

    const CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) {
        result.ok = true;
    } else {
        long response = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response);
        result.errorText = QString::fromUtf8(errorBuffer[0] ? errorBuffer : curl_easy_strerror(code));
        if (response > 0)
            result.errorText += QStringLiteral(" (odpowiedź serwera: %1)").arg(response);
    }
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    // The address and the outcome only: never the user or the password.
    WriteLog(QStringLiteral("TCurlMailTransport.send(%1): %2")
                 .arg(QString::fromLatin1(address), result.ok ? QStringLiteral("OK") : result.errorText));
    return result;
}

QString MissingMailSettings(const MailSettings &settings)
{
    QStringList missing;
    if (settings.server.trimmed().isEmpty())
        missing << QStringLiteral("prgmMailServer");
    if (Mailbox(settings.sender).isEmpty())
        missing << QStringLiteral("prgmMailSender");
    if (Mailbox(settings.recipient).isEmpty())
        missing << QStringLiteral("prgmMailRecipient");
    if (missing.isEmpty())
        return QString();
    return QStringLiteral(
               "Nie ustawiono serwera poczty lub adresów zgłoszeń (sekcja Support pliku ustawień: %1).")
        .arg(missing.join(QStringLiteral(", ")));
}

ReportSendResult SendReportMessage(const ReportMessage &message, const MailSettings &settings,
                                   IMailTransport &transport)
{
    ReportSendResult result;
    if (!transport.available()) {
        result.state = ReportSendState::ClientFailed;
        result.errorText = QStringLiteral("Utworzenie klienta poczty jest niemożliwe.");
        return result;
    }
    const QString missing =
        settings.passwordRefused.isEmpty() ? MissingMailSettings(settings) : settings.passwordRefused;
    if (!missing.isEmpty()) {
        result.state = ReportSendState::SendFailed;
        result.errorText = missing;
        return result;
    }
    const MailResult sent = transport.send(message.sender, message.recipient, ComposeReportMail(message));
    if (!sent.ok) {
        result.state = ReportSendState::SendFailed;
        result.errorText = sent.errorText;
    }
    return result;
}

SupportNotice ReportSendFailureNotice(const ReportSendResult &result)
{
    const QString advice =
        result.state == ReportSendState::ClientFailed
            ? QStringLiteral("Upewnij się że komponenty dostępu internetowego zostały poprawnie "
                             "zainstalowane.")
            : QStringLiteral("Upewnij się że posiadasz dostęp do Internetu i spróbuj ponownie.");
    return {QStringLiteral("Problem wysyłania"),
            QStringLiteral("Przesłanie formularza zgłoszenia sugestii zakończyło się niepowodzeniem."),
            advice, result.errorText};
}

QString ReportSentTitle()
{
    return QStringLiteral("Wysyłanie zakończone");
}

QString ReportSentText()
{
    return QStringLiteral(
        "Przesłanie formularza zgłoszenia sugestii zakończyło się powodzeniem. Jeżeli zgłoszenie "
        "zostanie przyjęte do produkcji, oczekuj kontaktu ze strony producenta programu.");
}
