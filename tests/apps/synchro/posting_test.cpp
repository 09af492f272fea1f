// Posting device payments: methods, categories and contacts, references, re-reading, the
// transaction of one file, the posting checks.
#include "synchro_fixture.h"

#include "apps/synchro/core/payments_file.h"

using namespace synchro;
using namespace synchro_test;

using Posting = SynchroFixture;

TEST_F(Posting, MethodsAreMappedAsStored)
{
    const struct {
        const char *method;
        const char *stored;
    } cases[] = {
        {"gotówka", "Płatność gotówką"}, {"Gotówka", "Płatność gotówką"}, {"", "Płatność gotówką"},
        {"karta", "Płatność kartą"},     {"KARTA", "Płatność kartą"},     {"Płatność przelewem", "Płatność przelewem"},
        {"czek", "czek"},
    };
    QByteArray rows;
    int n = 0;
    for (const auto &c : cases) {
        const QByteArray k = QByteArray::number(++n);
        rows += k + ",2008-03-05,\"P" + k + "\",\"Sklep\",\"Żywność\",\"" + c.method + "\",-" + k + ".00\r\n";
    }
    const PostingOutcome out = ReadChosenFile(localFile(rows));
    ASSERT_TRUE(out.committed);
    EXPECT_EQ(out.posted, n);
    const QList<Document> docs = documents();
    ASSERT_EQ(docs.size(), n);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(docs[i].method, QString::fromUtf8(cases[i].stored)) << cases[i].method;
}

TEST_F(Posting, SettledDocumentsOfTheDefaultAccount)
{
    const PostingOutcome out = ReadChosenFile(localFile("1,2008-03-05,\"Zakupy\",\"Sklep\",\"Żywność\",\"karta\",-45.5055\r\n"));
    ASSERT_TRUE(out.committed);
    const QList<Document> docs = documents();
    ASSERT_EQ(docs.size(), 1);
    EXPECT_EQ(docs[0].name, QStringLiteral("Zakupy"));
    EXPECT_EQ(docs[0].date, QStringLiteral("2008-03-05"));
    EXPECT_EQ(docs[0].account, account);
    EXPECT_EQ(docs[0].card, 0);
    EXPECT_EQ(docs[0].value, -455055); // all four decimals
    EXPECT_EQ(docs[0].paid, -455055);
    EXPECT_EQ(docs[0].factor, 0.0);
    EXPECT_EQ(docs[0].category, QStringLiteral("Żywność"));
    EXPECT_TRUE(docs[0].reference.startsWith(QStringLiteral("PPC:")));
    EXPECT_TRUE(docs[0].reference.endsWith(QStringLiteral(":1")));
    EXPECT_EQ(docs[0].reference.size(), 22); // "PPC:" + 16 hex digits + ":1"
    // The final report.
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Synchronizacja"));
    EXPECT_EQ(prompt.lastText(), FinalReportText(1, 0));
    EXPECT_TRUE(prompt.lastText().contains(QStringLiteral("Pobrano 1 płatności i zapisano na komputerze.\r\n"
                                                          "Pominięto 0 płatności i usunięto z urządzenia.")));
}

TEST_F(Posting, CategoriesAndEmptyContacts)
{
    const struct {
        const char *contact;
        const char *category;
        const char *value;
        const char *storedContact;
        const char *storedCategory;
    } cases[] = {
        {"Sklep", "Żywność", "-1.00", "Sklep", "Żywność"},
        {"", "Żywność", "-2.00", "Nieustalony podmiot", "Żywność"},
        {"  ", "Nieznana", "-3.00", "Nieustalony podmiot", "Wydatki"},
        {"Firma", "Nieznana", "0.00", "Firma", "Wydatki"},
        {"Firma", "Nieznana", "4.00", "Firma", "Dochody"},
        {"Firma", "", "5.00", "Firma", "Dochody"},
        {" O'Brien & syn ", " Paliwo ", "-6.00", "OBrien  syn", "Paliwo"},
        {"Sklep", "żywność", "-7.00", "Sklep", "Wydatki"}, // names are compared exactly
    };
    QByteArray rows;
    int n = 0;
    for (const auto &c : cases)
        rows += QByteArray::number(++n) + ",2008-03-05,\"T\",\"" + c.contact + "\",\"" + c.category + "\",\"\","
                + c.value + "\r\n";
    ASSERT_TRUE(ReadChosenFile(localFile(rows)).committed);
    const QList<Document> docs = documents();
    ASSERT_EQ(docs.size(), n);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(docs[i].contact, QString::fromUtf8(cases[i].storedContact)) << i;
        EXPECT_EQ(docs[i].category, QString::fromUtf8(cases[i].storedCategory)) << i;
    }
    // Contacts are created once and only in the profile; categories never.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Contacts WHERE CWN='Jan'")), 4);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Contacts WHERE CSN='Nieustalony podmiot'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Categories WHERE CWN='Jan'")), 4);
}

TEST_F(Posting, ExistingContactOfTheProfileIsUsed)
{
    const qint64 mine = exec("INSERT INTO Contacts (CWN, CSN) VALUES ('Jan', 'Sklep')");
    exec("INSERT INTO Contacts (CWN, CSN) VALUES ('Ewa', 'Piekarnia')");
    ASSERT_TRUE(ReadChosenFile(localFile("1,2008-03-05,\"A\",\"Sklep\",\"Żywność\",\"\",-1\r\n"
                                         "2,2008-03-05,\"B\",\"Piekarnia\",\"Żywność\",\"\",-1\r\n"))
                    .committed);
    EXPECT_EQ(count(QStringLiteral("SELECT DCN FROM Documents WHERE DNM='A'")), mine);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Contacts WHERE CSN='Piekarnia'")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Contacts WHERE CSN='Piekarnia' AND CWN='Jan'")), 1);
}

TEST_F(Posting, DatesOfEveryConventionArePosted)
{
    const char *files[] = {"2008-03-05", "08-03-05", "2008/03/05", "2008-03-05 10:11:12"};
    int i = 0;
    for (const char *date : files) {
        const QString path = localFile(QByteArray("1,") + date + ",\"D" + QByteArray::number(i) + "\",\"\",\"Żywność\",\"\",-1\r\n",
                                       QStringLiteral("f%1.csv").arg(i));
        ASSERT_TRUE(ReadChosenFile(path).committed) << date;
        ++i;
    }
    const QList<Document> docs = documents();
    ASSERT_EQ(docs.size(), 4);
    for (const Document &d : docs)
        EXPECT_EQ(d.date, QStringLiteral("2008-03-05")) << d.name.toStdString();
}

TEST_F(Posting, ReadingTheSameFileAgainChangesNothing)
{
    const QString path = localFile("1,2008-03-05,\"Chleb\",\"Piekarnia\",\"Żywność\",\"\",-3.50\r\n"
                                   "2,2008-03-05,\"Chleb\",\"Piekarnia\",\"Żywność\",\"\",-3.50\r\n"
                                   "3,2008-03-06,\"Pensja\",\"Firma\",\"Nieznana\",\"\",3000.1234\r\n");
    const PostingOutcome first = ReadChosenFile(path);
    ASSERT_TRUE(first.committed);
    EXPECT_EQ(first.posted, 3);
    const QList<Document> before = documents();
    ASSERT_EQ(before.size(), 3); // two payments of the same day and value stay two documents
    EXPECT_NE(before[0].reference, before[1].reference);

    const PostingOutcome second = ReadChosenFile(path);
    ASSERT_TRUE(second.committed);
    EXPECT_EQ(second.posted, 3);
    const QList<Document> after = documents();
    ASSERT_EQ(after.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(after[i].id, before[i].id);
        EXPECT_EQ(after[i].reference, before[i].reference);
        EXPECT_EQ(after[i].value, before[i].value);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Contacts")), 2);

    // Another file holding the same payment (its first such row) is the same payment; a third
    // identical row is a new one.
    ASSERT_TRUE(ReadChosenFile(localFile("9,2008-03-05,\"Chleb\",\"Piekarnia\",\"Żywność\",\"\",-3.50\r\n",
                                         QStringLiteral("other.csv")))
                    .committed);
    EXPECT_EQ(documents().size(), 3);
    ASSERT_TRUE(ReadChosenFile(localFile("1,2008-03-05,\"Chleb\",\"Piekarnia\",\"Żywność\",\"\",-3.50\r\n"
                                         "2,2008-03-05,\"Chleb\",\"Piekarnia\",\"Żywność\",\"\",-3.50\r\n"
                                         "3,2008-03-05,\"Chleb\",\"Piekarnia\",\"Żywność\",\"\",-3.50\r\n",
                                         QStringLiteral("third.csv")))
                    .committed);
    EXPECT_EQ(documents().size(), 4);
}

// Rows left on the device after "Nie udało się usunąć zbędnych danych" come back in a grown file:
// each keeps its reference, so 2 rows, then the same 2 + 1, then the same 3 again give 3 documents.
TEST_F(Posting, GrownDeviceFileDoesNotPostRowsAgain)
{
    const QByteArray two = "1,2008-03-05,\"Chleb\",\"Piekarnia\",\"Żywność\",\"\",-3.50\r\n"
                           "2,2008-03-05,\"Mleko\",\"Sklep\",\"Żywność\",\"gotówka\",-2.80\r\n";
    const QByteArray three = two + "3,2008-03-06,\"Paliwo\",\"Stacja\",\"Paliwo\",\"karta\",-150\r\n";
    for (const QByteArray &rows : {two, three, three})
        ASSERT_TRUE(ReadChosenFile(localFile(rows)).committed);
    const QList<Document> docs = documents();
    ASSERT_EQ(docs.size(), 3);
    QSet<QString> references;
    for (const Document &d : docs)
        references << d.reference;
    EXPECT_EQ(references.size(), 3);
    // Moving a row within the file keeps its reference too.
    ASSERT_TRUE(ReadChosenFile(localFile("1,2008-03-06,\"Paliwo\",\"Stacja\",\"Paliwo\",\"karta\",-150\r\n"
                                         "2,2008-03-05,\"Chleb\",\"Piekarnia\",\"Żywność\",\"\",-3.50\r\n"))
                    .committed);
    EXPECT_EQ(documents().size(), 3);
}

// Documents stored under the earlier reference (the whole file's checksum and the row) are still
// recognised when their rows come back in a grown file; identical rows are told apart by order.
TEST_F(Posting, DocumentsOfTheEarlierReferenceAreRecognised)
{
    const QByteArray two = "1,2008-03-05,\"Chleb\",\"Piekarnia\",\"Żywność\",\"\",-3.50\r\n"
                           "2,2008-03-05,\"Chleb\",\"Piekarnia\",\"Żywność\",\"\",-3.50\r\n";
    const quint32 checksum = Crc32(handheldBytes(two));
    for (int row = 1; row <= 2; ++row)
        ASSERT_EQ(AppendDevicePayment(account, QDate(2008, 3, 5), QStringLiteral("Chleb"),
                                      QStringLiteral("Piekarnia"), QStringLiteral("Żywność"),
                                      Money::fromDouble(-3.5), QStringLiteral("Płatność gotówką"),
                                      DeviceReference(checksum, row)),
                  PostResult::Posted);
    const QList<Document> before = documents();
    ASSERT_EQ(before.size(), 2);
    EXPECT_TRUE(IsEarlierDeviceReference(before[0].reference));
    const QByteArray three = two + "3,2008-03-05,\"Chleb\",\"Piekarnia\",\"Żywność\",\"\",-3.50\r\n";
    for (int run = 0; run < 2; ++run)
        ASSERT_TRUE(ReadChosenFile(localFile(three)).committed);
    const QList<Document> after = documents();
    ASSERT_EQ(after.size(), 3);
    EXPECT_EQ(after[0].id, before[0].id);
    EXPECT_EQ(after[0].reference, before[0].reference);
    EXPECT_EQ(after[1].reference, before[1].reference);
    EXPECT_FALSE(IsEarlierDeviceReference(after[2].reference));
}

TEST_F(Posting, HandEnteredDocumentOfTheSameDateAndValueIsLeftAlone)
{
    const qint64 own = exec(
        "INSERT INTO Documents (DWN, DAI, DPI, DCT, DNM, DNB, DCN, DDT, DVL, DPD, DCF, DPT, DCM) "
        "VALUES ('Jan', 2, 0, 3, 'Zakupy ręczne', '', 1, '2008-03-05', -35000, -35000, 1, 'Płatność przelewem', 'moje')");
    ASSERT_TRUE(ReadChosenFile(localFile("1,2008-03-05,\"Z urządzenia\",\"\",\"Żywność\",\"\",-3.50\r\n")).committed);
    const QList<Document> docs = documents();
    ASSERT_EQ(docs.size(), 2);
    EXPECT_EQ(docs[0].id, own);
    EXPECT_EQ(docs[0].name, QStringLiteral("Zakupy ręczne"));
    EXPECT_EQ(docs[0].reference, QString());
    EXPECT_EQ(docs[0].method, QStringLiteral("Płatność przelewem"));
    EXPECT_EQ(docs[0].account, 2);
    EXPECT_EQ(docs[1].name, QStringLiteral("Z urządzenia"));
}

TEST_F(Posting, RowWithoutCategoryOrFallbackIsSkippedAndCounted)
{
    exec("DELETE FROM Categories WHERE CWN='Jan' AND CNM='Dochody'");
    const PostingOutcome out = ReadChosenFile(localFile("1,2008-03-05,\"A\",\"\",\"Nieznana\",\"\",10\r\n"
                                                        "2,2008-03-05,\"B\",\"\",\"Nieznana\",\"\",-10\r\n"
                                                        "3,,\"bez daty\",\"\",\"Żywność\",\"\",-10\r\n"
                                                        "4,2008-03-05,\"C\",\"\",\"Dochody\",\"\",10\r\n"));
    ASSERT_TRUE(out.committed);
    EXPECT_EQ(out.posted, 1);
    EXPECT_EQ(out.skipped, 3);
    const QList<Document> docs = documents();
    ASSERT_EQ(docs.size(), 1);
    EXPECT_EQ(docs[0].name, QStringLiteral("B"));
    EXPECT_EQ(docs[0].category, QStringLiteral("Wydatki"));
    EXPECT_EQ(prompt.lastText(), FinalReportText(1, 3));
}

TEST_F(Posting, NamesAreCutToTheColumnBeforeSearchAndInsert)
{
    const QString longName(300, u'n');
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(AppendDevicePayment(account, QDate(2008, 3, 5), QString(400, u't'), longName, QStringLiteral("Żywność"),
                                      Money::fromUnits(-1), QString(80, u'm'), QStringLiteral("PPC:00000000:%1").arg(i)),
                  PostResult::Posted);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Contacts")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT LENGTH(CSN) FROM Contacts")), kContactColumnWidth);
    const QList<Document> docs = documents();
    ASSERT_EQ(docs.size(), 2);
    EXPECT_EQ(docs[0].name.size(), kTitleColumnWidth);
    EXPECT_EQ(docs[0].method.size(), kMethodColumnWidth);
}

TEST_F(Posting, FailedStatementRollsTheWholeFileBack)
{
    exec("CREATE TRIGGER refuse BEFORE INSERT ON Documents WHEN NEW.DNM = 'zły' "
         "BEGIN SELECT RAISE(ABORT, 'odmowa zapisu'); END");
    const PostingOutcome out = ReadChosenFile(localFile("1,2008-03-05,\"dobry\",\"Nowy\",\"Żywność\",\"\",-1\r\n"
                                                        "2,2008-03-05,\"zły\",\"Inny\",\"Żywność\",\"\",-2\r\n"
                                                        "3,2008-03-05,\"trzeci\",\"\",\"Żywność\",\"\",-3\r\n"));
    EXPECT_TRUE(out.read);
    EXPECT_FALSE(out.committed);
    EXPECT_EQ(out.posted, 0);
    EXPECT_TRUE(documents().isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Contacts")), 0);
    ASSERT_GE(prompt.messageCount(), 2);
    EXPECT_TRUE(prompt.calls()[prompt.count() - 2].text.startsWith(QStringLiteral("Zapisanie importowanej płatności jest niemożliwe.\r\n\r\nINSERT INTO Documents")));
    EXPECT_TRUE(prompt.calls()[prompt.count() - 2].text.contains(QStringLiteral("odmowa zapisu")));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Importowanie transakcji"));
    EXPECT_TRUE(prompt.lastText().contains(QStringLiteral("wycofane")));
    EXPECT_FALSE(prompt.saw(QStringLiteral("Pobrano")));
}

TEST_F(Posting, MissingOrUnreadableFile)
{
    const QString missing = home.path() + QStringLiteral("brak.csv");
    EXPECT_FALSE(ReadChosenFile(missing).read);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Brak pliku źródłowego"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Program nie może odnaleźć oczekiwanego pliku zawierającego dane do "
                                                "zaimportowania:\r\n(") + missing + u')');

    const QString bad = writeFile(home.path() + QStringLiteral("bad.csv"), kHeader + "1,05.03.2008,\"A\",\"\",\"\",\"\",1\r\n");
    EXPECT_FALSE(ReadChosenFile(bad).read);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Importowanie transakcji"));
    EXPECT_TRUE(prompt.lastText().startsWith(QStringLiteral(
        "Importowanie transakcji nie powiodło się z powodu niespodziewanego formatu danych źródłowych.\r\n(Wiersz 2: ")));
    EXPECT_TRUE(documents().isEmpty());
}

TEST_F(Posting, NothingIsPostedWithoutADefaultAccount)
{
    exec("UPDATE Accounts SET ADF = 0 WHERE AWN = 'Jan'");
    EXPECT_EQ(DefaultAccountID(), 0);
    const PostingOutcome out = ReadChosenFile(localFile("1,2008-03-05,\"A\",\"\",\"Żywność\",\"\",-1\r\n"));
    EXPECT_FALSE(out.read);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Brak rachunku domyślnego"));
    EXPECT_TRUE(documents().isEmpty());
}

TEST_F(Posting, DefaultAccountOfTheProfile)
{
    EXPECT_EQ(DefaultAccountID(), account);
    App().profile = QStringLiteral("Ewa");
    EXPECT_GT(DefaultAccountID(), account);
    App().profile = QStringLiteral("Nikt");
    EXPECT_EQ(DefaultAccountID(), 0);
    App().profile = QStringLiteral("Jan");
    exec("ALTER TABLE Accounts RENAME TO AccountsGone");
    QString error;
    EXPECT_EQ(DefaultAccountID(&error), -1);
    EXPECT_FALSE(error.isEmpty());
    int acc = 0;
    EXPECT_FALSE(CheckPostingPossible(&acc));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Synchronizacja niemożliwa"));
    exec("ALTER TABLE AccountsGone RENAME TO Accounts");
}

TEST(SynchroStart, ProfileFromTheArguments)
{
    const struct {
        QStringList args;
        const char *profile;
    } cases[] = {
        {{QStringLiteral("synchro")}, "Administrator"},
        {{QStringLiteral("synchro"), QString()}, "Administrator"},
        {{QStringLiteral("synchro"), QStringLiteral("  ")}, "Administrator"},
        {{QStringLiteral("synchro"), QStringLiteral(" Jan Kowalski ")}, "Jan Kowalski"},
        {{QStringLiteral("synchro"), QStringLiteral("\"Jan\"")}, "Jan"},
        {{QStringLiteral("synchro"), QStringLiteral("Ewa"), QStringLiteral("Jan")}, "Ewa"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ProfileFromArguments(c.args), QString::fromUtf8(c.profile)) << c.args.join(u'|').toStdString();
}

TEST_F(Posting, DeviceFolderIsRememberedInTheSettingsFile)
{
    EXPECT_EQ(LoadDeviceFolder(), QString());
    ASSERT_TRUE(SaveDeviceFolder(QStringLiteral("/media/telefon")));
    EXPECT_EQ(LoadDeviceFolder(), QStringLiteral("/media/telefon"));
    QFile ini(home.settingsFile());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(ini.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("[Synchro]")));
    EXPECT_TRUE(text.contains(QStringLiteral("prgmDeviceFolder=/media/telefon")));
}
