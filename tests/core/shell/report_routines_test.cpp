#include "common/codepage.h"
#include "core/shell/report_routines.h"
#include "support/local_mail_server.h"
#include "support/temp_home.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace
{

ReportForm ValidForm()
{
    return {QStringLiteral("Jan Kowalski"), QStringLiteral("jan@example.pl"), QStringLiteral("Problem"),
            QStringLiteral("Nie działa wydruk przelewu.")};
}

ReportDiagnostics FixedDiagnostics()
{
    ReportDiagnostics d;
    d.profile = QStringLiteral("Dom");
    d.programVersion = QStringLiteral("1.0.0.0");
    d.systemVersion = QStringLiteral("6.1.0");
    d.programFolder = QStringLiteral("/opt/kasomir/");
    d.programFiles = {QStringLiteral("kasomir"), QStringLiteral("synchro")};
    d.sharedFiles = {QStringLiteral("kasomir.sqlite")};
    d.screen = QSize(1280, 1024);
    d.localAddress = QStringLiteral("192.168.1.20");
    return d;
}

MailSettings SettingsFor(const LocalMailServer &server, int timeoutSeconds = 10)
{
    MailSettings s;
    s.server = QStringLiteral("127.0.0.1");
    s.port = server.port();
    s.sender = QStringLiteral("kasomir@example.pl");
    s.recipient = QStringLiteral("pomoc@example.pl");
    s.timeoutSeconds = timeoutSeconds;
    return s;
}

// The body of a received mail: quoted-printable undone, Windows-1250 decoded.
QString DecodeBody(const QByteArray &data)
{
    const qsizetype start = data.indexOf("\r\n\r\n");
    QByteArray qp = data.mid(start + 4);
    qp.replace("=\r\n", "");
    QByteArray bytes;
    for (qsizetype i = 0; i < qp.size(); ++i) {
        if (qp.at(i) == '=' && i + 2 < qp.size()) {
            bytes.append(char(QByteArray::fromHex(qp.mid(i + 1, 2)).at(0)));
            i += 2;
        } else {
            bytes.append(qp.at(i));
        }
    }
    return DecodeText(bytes, CodePage::Windows1250);
}

QString DecodeWords(const QByteArray &value)
{
    QString text;
    static const QRegularExpression word(QStringLiteral("=\\?windows-1250\\?B\\?([^?]*)\\?="));
    auto it = word.globalMatch(QString::fromLatin1(value));
    while (it.hasNext())
        text += DecodeText(QByteArray::fromBase64(it.next().captured(1).toLatin1()), CodePage::Windows1250);
    return text;
}

TEST(ReportChecks, InOrderAtTheirBoundaries)
{
    struct Case {
        const char *name;
        const char *email;
        const char *type;
        const char *comment;
        const char *message; // empty: passes
    } cases[] = {
        {"Jan K", "a@b.c", "Uwaga", "1234567890", ""},
        {"Jan K", "a@b.c", "Uwaga", "  123456789  ", "Wprowadzony komentarz jest zbyt krótki."},
        {"", "", "", "", "Wprowadzony komentarz jest zbyt krótki."},
        {"", "", "   ", "1234567890", "Nie wprowadzono rodzaju zgłoszenia."},
        {" Jan ", "a@b.c", "Uwaga", "1234567890", "Wprowadzona nazwa użytkownika jest nieprawidłowa."},
        {"Jan K", " a@bc ", "Uwaga", "1234567890", "Wprowadzony adres poczty e-mail jest nieprawidłowy."},
        {"Jan K", "a@b.c", "Własny rodzaj", "1234567890", ""},
    };
    for (const Case &c : cases) {
        const ReportCheck check = CheckReportForm({QString::fromUtf8(c.name), QString::fromUtf8(c.email),
                                                   QString::fromUtf8(c.type), QString::fromUtf8(c.comment)});
        EXPECT_EQ(check.ok, *c.message == 0) << c.comment;
        EXPECT_EQ(check.message, QString::fromUtf8(c.message)) << c.comment;
    }
    EXPECT_EQ(ReportCheckTitle(), QStringLiteral("Nieprawidłowe dane"));
    EXPECT_EQ(ReportTypes(), (QStringList{QStringLiteral("Problem"), QStringLiteral("Sugestia"),
                                          QStringLiteral("Pytanie"), QStringLiteral("Uwaga")}));
}

TEST(ReportMessageLines, ExactLinesInOrder)
{
    MailSettings s;
    s.sender = QStringLiteral("kasomir@example.pl");
    s.recipient = QStringLiteral("pomoc@example.pl");
    ReportForm form = ValidForm();
    form.comment = QStringLiteral("Pierwsza linia\nDruga linia\r\nTrzecia\rCzwarta");
    const ReportMessage m = BuildReportMessage(form, FixedDiagnostics(), s, QDate(2026, 12, 25));
    EXPECT_EQ(m.senderName, QStringLiteral("Zgłoszenie programu Kasomir"));
    EXPECT_EQ(m.localProgram, QStringLiteral("Kasomir"));
    EXPECT_EQ(m.subject, QStringLiteral("Zgłoszenie Kasomir (jan@example.pl)"));
    EXPECT_EQ(m.sender, QStringLiteral("kasomir@example.pl"));
    const QStringList expected = {
        QStringLiteral("Formularz zgłoszenia programu Kasomir"),
        QStringLiteral("USERID=\"Dom\""),
        QStringLiteral("USERNAME=\"Jan Kowalski\""),
        QStringLiteral("USERMAIL=\"jan@example.pl\""),
        QStringLiteral("PROGRAM_VERSION=1.0.0.0"),
        QStringLiteral("SYSTEM_VERSION=6.1.0"),
        QStringLiteral("BROWSER_VERSION=Failed"),
        QStringLiteral("BROWSER_FLASH=0"),
        QStringLiteral("SMTP_PASSED=Succeeded"),
        QStringLiteral("PRGM_FOLDER=/opt/kasomir/"),
        QStringLiteral("PRGH_FOLDER_FILE=kasomir"),
        QStringLiteral("PRGH_FOLDER_FILE=synchro"),
        QStringLiteral("PRGH_FOLDER_SHARED_FILE=kasomir.sqlite"),
        QStringLiteral("SCREEN_SIZES=SCRN: 1280x1024"),
        QStringLiteral("LOCAL_ADDRESS=192.168.1.20"),
        QStringLiteral("COMMENT_TYPE=Problem"),
        QStringLiteral("COMMENT_TEXT=Pierwsza linia\r\nDruga linia\r\nTrzecia\r\nCzwarta"),
    };
    EXPECT_EQ(m.body, expected);

    ReportDiagnostics failing = FixedDiagnostics();
    failing.programFilesError = QStringLiteral("brak dostępu");
    failing.sharedFilesError = QStringLiteral("nie istnieje");
    failing.localAddress.clear();
    failing.mailClient = false;
    const QStringList lines = BuildReportMessage(ValidForm(), failing, s, QDate(2026, 12, 25)).body;
    EXPECT_TRUE(lines.contains(QStringLiteral("PRGH_FOLDER_FILE=Failed(brak dostępu)")));
    EXPECT_TRUE(lines.contains(QStringLiteral("PRGH_FOLDER_FILE=Failed(nie istnieje)")));
    EXPECT_TRUE(lines.contains(QStringLiteral("LOCAL_ADDRESS=(Unknown)")));
    EXPECT_TRUE(lines.contains(QStringLiteral("SMTP_PASSED=Failed")));
}

TEST(ReportMessageLines, ControlCharactersNeverMakeAHeaderOrALine)
{
    MailSettings s;
    s.sender = QStringLiteral("kasomir@example.pl\r\nBcc: a@b.pl");
    s.recipient = QStringLiteral("<pomoc@example.pl>");
    ReportForm form = ValidForm();
    form.email = QStringLiteral("x@y.pl\r\nBcc: z@w.pl");
    form.name = QStringLiteral("Jan\nKowalski\t\x01");
    form.type = QStringLiteral("Problem\r\nX-Evil: 1");
    const ReportMessage m = BuildReportMessage(form, FixedDiagnostics(), s, QDate(2026, 12, 25));
    EXPECT_EQ(m.subject, QStringLiteral("Zgłoszenie Kasomir (x@y.plBcc: z@w.pl)"));
    EXPECT_EQ(m.sender, QStringLiteral("kasomir@example.plBcc: a@b.pl"));
    EXPECT_EQ(m.recipient, QStringLiteral("pomoc@example.pl"));
    for (const QString &line : m.body.mid(0, m.body.size() - 1))
        EXPECT_FALSE(line.contains(u'\r') || line.contains(u'\n') || line.contains(u'\t'))
            << line.toStdString();
    EXPECT_TRUE(m.body.contains(QStringLiteral("USERNAME=\"JanKowalski\"")));
    EXPECT_TRUE(m.body.contains(QStringLiteral("COMMENT_TYPE=ProblemX-Evil: 1")));

    const QByteArray mail = ComposeReportMail(m);
    const QByteArray headers = mail.left(mail.indexOf("\r\n\r\n") + 2);
    for (const QByteArray &line : headers.split('\n')) {
        EXPECT_FALSE(line.startsWith("Bcc:")) << line.toStdString();
        EXPECT_FALSE(line.startsWith("X-Evil")) << line.toStdString();
    }
    // No bare CR or LF anywhere: every line ends with CR LF.
    EXPECT_EQ(mail.count('\n'), mail.count("\r\n"));
    EXPECT_EQ(mail.count('\r'), mail.count("\r\n"));
}

TEST(ReportMail, HeadersAreEncodedWordsAndTheBodyIsWindows1250)
{
    ReportForm form = ValidForm();
    form.email = QStringLiteral("zażółć.gęślą.jaźń.bardzo.długi.adres.skrzynki@przykładowa-domena.pl");
    form.comment = QStringLiteral("Żółw\r\n.kropka na początku\r\n") + QString(300, u'ą');
    MailSettings s;
    s.sender = QStringLiteral("kasomir@example.pl");
    s.recipient = QStringLiteral("pomoc@example.pl");
    const ReportMessage m = BuildReportMessage(form, FixedDiagnostics(), s, QDate(2026, 12, 25));
    const QByteArray mail = ComposeReportMail(m);
    const qsizetype at = mail.indexOf("Subject: ");
    ASSERT_GE(at, 0);
    QByteArray subject = mail.mid(at + 9, mail.indexOf("\r\nDate:") - at - 9);
    for (const QByteArray &word : subject.split(' '))
        EXPECT_LE(word.trimmed().size(), 75) << word.toStdString();
    EXPECT_EQ(DecodeWords(subject), m.subject);
    EXPECT_TRUE(mail.contains("Content-Type: text/plain; charset=windows-1250\r\n"));
    for (const QByteArray &line : mail.split('\n'))
        EXPECT_LE(line.size(), 79); // 78 and the CR
    EXPECT_EQ(DecodeBody(mail), m.body.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    EXPECT_EQ(EncodeHeaderText(QStringLiteral("Kasomir")), QByteArray("Kasomir"));
}

TEST(ReportSend, AcceptingServerGetsOneMailForTheMakerOnly)
{
    LocalMailServer server;
    ASSERT_TRUE(server.isListening());
    const MailSettings s = SettingsFor(server);
    ReportForm form = ValidForm();
    form.email = QStringLiteral("x@y.pl\r\nBcc: z@w.pl");
    const ReportMessage m = BuildReportMessage(form, FixedDiagnostics(), s, QDate(2026, 12, 25));
    TCurlMailTransport transport(s);
    EXPECT_TRUE(transport.available());
    const ReportSendResult r = SendReportMessage(m, s, transport);
    ASSERT_EQ(r.state, ReportSendState::Sent) << r.errorText.toStdString();
    const QList<LocalMailServer::Mail> mails = server.mails();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].from, QByteArray("<kasomir@example.pl>"));
    EXPECT_EQ(mails[0].recipients, QList<QByteArray>{QByteArray("<pomoc@example.pl>")});
    EXPECT_FALSE(mails[0].data.contains("\r\nBcc:"));
    EXPECT_TRUE(DecodeBody(mails[0].data).contains(QStringLiteral("USERMAIL=\"x@y.plBcc: z@w.pl\"")));
    EXPECT_TRUE(
        DecodeBody(mails[0].data).startsWith(QStringLiteral("Formularz zgłoszenia programu Kasomir\r\n")));
}

TEST(ReportSend, RefusingSilentAndIncompleteSettingsFail)
{
    TempHome home(QStringLiteral("Test"), false); // the log of the sends stays in the test's home
    {
        LocalMailServer refusing(LocalMailServer::Mode::Refuse);
        const MailSettings s = SettingsFor(refusing);
        TCurlMailTransport transport(s);
        const ReportSendResult r = SendReportMessage(
            BuildReportMessage(ValidForm(), FixedDiagnostics(), s, QDate::currentDate()), s, transport);
        EXPECT_EQ(r.state, ReportSendState::SendFailed);
        EXPECT_FALSE(r.errorText.isEmpty());
        EXPECT_TRUE(refusing.mails().isEmpty());
    }
    {
        // A server that never answers: the time-out ends the wait (30 s in the program).
        LocalMailServer silent(LocalMailServer::Mode::Silent);
        const MailSettings s = SettingsFor(silent, 2);
        TCurlMailTransport transport(s);
        const ReportSendResult r = SendReportMessage(
            BuildReportMessage(ValidForm(), FixedDiagnostics(), s, QDate::currentDate()), s, transport);
        EXPECT_EQ(r.state, ReportSendState::SendFailed);
        EXPECT_FALSE(r.errorText.isEmpty());
    }
    {
        MailSettings s;
        s.server = QStringLiteral("127.0.0.1");
        TCurlMailTransport transport(s);
        const ReportSendResult r = SendReportMessage(
            BuildReportMessage(ValidForm(), FixedDiagnostics(), s, QDate::currentDate()), s, transport);
        EXPECT_EQ(r.state, ReportSendState::SendFailed);
        EXPECT_TRUE(r.errorText.contains(QStringLiteral("prgmMailSender")));
        EXPECT_TRUE(r.errorText.contains(QStringLiteral("prgmMailRecipient")));
    }
}

TEST(ReportSend, APasswordNeverGoesOverAPlainConnection)
{
    TempHome home(QStringLiteral("Test"), false);
    LocalMailServer server; // offers no STARTTLS
    MailSettings s = SettingsFor(server);
    s.user = QStringLiteral("kasomir");
    s.password = QStringLiteral("tajne-haslo");
    TCurlMailTransport transport(s);
    const ReportSendResult r = SendReportMessage(
        BuildReportMessage(ValidForm(), FixedDiagnostics(), s, QDate::currentDate()), s, transport);
    EXPECT_EQ(r.state, ReportSendState::SendFailed);
    EXPECT_TRUE(server.mails().isEmpty());
    for (const QByteArray &command : server.commands()) {
        EXPECT_FALSE(command.startsWith("AUTH")) << command.toStdString();
        EXPECT_FALSE(command.startsWith("MAIL")) << command.toStdString();
    }
    EXPECT_FALSE(r.errorText.contains(QStringLiteral("tajne-haslo")));
}

TEST(ReportSend, FailureNotices)
{
    const SupportNotice sending = ReportSendFailureNotice(
        {ReportSendState::SendFailed, QString(), QStringLiteral("Timeout was reached")});
    EXPECT_EQ(sending.title, QStringLiteral("Problem wysyłania"));
    EXPECT_EQ(sending.text,
              QStringLiteral("Przesłanie formularza zgłoszenia sugestii zakończyło się niepowodzeniem."));
    EXPECT_EQ(sending.detail,
              QStringLiteral("Upewnij się że posiadasz dostęp do Internetu i spróbuj ponownie."));
    EXPECT_EQ(sending.secondDetail, QStringLiteral("Timeout was reached"));
    EXPECT_EQ(
        ReportSendFailureNotice({ReportSendState::ClientFailed, QString(), QStringLiteral("x")}).detail,
        QStringLiteral("Upewnij się że komponenty dostępu internetowego zostały poprawnie zainstalowane."));
}

TEST(ReportSettings, ReadFromSectionSupport)
{
    TempHome home(QStringLiteral("Test"), false);
    QFile file(home.settingsFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Support]\nprgmMailServer=mail.example.pl\nprgmMailPort=587\nprgmMailSender=a@example.pl\n"
               "prgmMailRecipient=b@example.pl\nprgmMailUser=u\nprgmMailPassword=p\n");
    file.close();
    ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const MailSettings s = LoadMailSettings();
    EXPECT_EQ(s.server, QStringLiteral("mail.example.pl"));
    EXPECT_EQ(s.port, 587);
    EXPECT_EQ(s.sender, QStringLiteral("a@example.pl"));
    EXPECT_EQ(s.recipient, QStringLiteral("b@example.pl"));
    EXPECT_EQ(s.user, QStringLiteral("u"));
    EXPECT_EQ(s.password, QStringLiteral("p"));
    EXPECT_EQ(s.timeoutSeconds, 30);
    EXPECT_TRUE(s.passwordRefused.isEmpty());

    // A file others can read keeps its password to itself, and the send says why.
    ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const MailSettings open = LoadMailSettings();
    EXPECT_TRUE(open.password.isEmpty());
    EXPECT_EQ(open.user, QStringLiteral("u"));
    EXPECT_TRUE(open.passwordRefused.contains(QStringLiteral("chmod 600")));
    LocalMailServer server;
    TCurlMailTransport transport(open);
    const ReportSendResult r = SendReportMessage(
        BuildReportMessage(ValidForm(), FixedDiagnostics(), open, QDate::currentDate()), open, transport);
    EXPECT_EQ(r.state, ReportSendState::SendFailed);
    EXPECT_EQ(r.errorText, open.passwordRefused);
    EXPECT_TRUE(server.commands().isEmpty());
}

TEST(ReportDiagnosticsOfThisComputer, FoldersAndAddress)
{
    TempHome home;
    ASSERT_TRUE(home.ok());
    const ReportDiagnostics d = CollectReportDiagnostics(QStringLiteral("Dom"), QSize(800, 600), true);
    EXPECT_TRUE(d.sharedFilesError.isEmpty());
    if (!TempHome::onServer()) // the data are then on the server, not in the folder
        EXPECT_TRUE(d.sharedFiles.contains(QStringLiteral("kasomir.sqlite")));
    EXPECT_EQ(d.systemVersion.count(u'.'), 2);
    EXPECT_FALSE(d.localAddress.startsWith(QStringLiteral("127.")));
}

} // namespace
