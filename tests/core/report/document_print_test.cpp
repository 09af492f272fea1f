// Filling the two payment forms from a document, and their pages as PDF.
#include "core/report/document_print.h"
#include "core/report/list_reports.h"

#include "support/temp_home.h"
#include "support/test_sql.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace
{

struct FormFixture : TestSql {
    TempHome home;
    int account = 0;
    int contact = 0;

    FormFixture()
    {
        run(QStringLiteral("INSERT INTO Managers (MSN, MFI, MLA, MCI, MAD, MPC) VALUES (?, ?, ?, ?, ?, ?)"),
            {QStringLiteral("Test"), QStringLiteral(" Jan"), QStringLiteral("Kowalski "),
             QStringLiteral("Kraków"), QStringLiteral("ul. Długa 5"), QStringLiteral("30-001")});
        account = lastId(run(
            QStringLiteral("INSERT INTO Accounts (AWN, ANS, ABN, ABC) VALUES ('Test', 'Konto', 'Bank', ?)"),
            {QStringLiteral("12-1020-5558-0000-1234-5678-9012")}));
        contact = addContact(QStringLiteral("12102055580000123456789012"));
    }
    int addContact(const QString &number)
    {
        return lastId(run(QStringLiteral("INSERT INTO Contacts (CWN, CSN, CAS, CCN, CPC, CBA) VALUES "
                                         "('Test', 'Gazownia', 'ul. Krótka 1', 'Warszawa', '00-950', ?)"),
                          {number}));
    }
    int addDocument(qint64 raw, int contactId, int accountId = -2)
    {
        return lastId(run(QStringLiteral("INSERT INTO Documents (DWN, DAI, DNM, DCN, DDT, DVL) VALUES "
                                         "('Test', ?, 'Opłata za gaz', ?, '2024-05-15', ?)"),
                          {accountId == -2 ? account : accountId, contactId, raw}));
    }
};

QMap<QString, QString> labels(const DocumentPrintFill &fill)
{
    QMap<QString, QString> map;
    for (const auto &[name, text] : fill.labels)
        map.insert(name, text);
    return map;
}

QString chars(const QMap<QString, QString> &m, const QString &pattern, int from, int to, int width = 0)
{
    QString s;
    for (int i = from; i <= to; ++i)
        s += m.value(pattern.arg(i, width, 10, QChar(u'0')), QStringLiteral("?"));
    return s;
}

QString tool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST(DocumentPrintTest, FillsTheTransferForm)
{
    FormFixture f;
    const int doc = f.addDocument(-12345000, f.contact); // -1234.5
    const DocumentPrintFill fill =
        FillDocumentPrint(f.home.db(), QStringLiteral("Test"), doc, DocumentForm::Transfer);
    ASSERT_TRUE(fill.ok) << fill.message.toStdString();
    const auto m = labels(fill);
    EXPECT_EQ(m["lblName1"], QStringLiteral("Opłata za gaz"));
    EXPECT_EQ(m["lblCValue"], QStringLiteral("PLN 1234,50"));
    EXPECT_EQ(chars(m, QStringLiteral("lblValue%1"), 1, 11, 2), QStringLiteral("1234,50"));
    for (int i = 8; i <= 11; ++i)
        EXPECT_EQ(m.value(QStringLiteral("lblValue%1").arg(i, 2, 10, QChar(u'0')), QStringLiteral("?")),
                  QString())
            << i;
    EXPECT_EQ(m["lblSCName"], QStringLiteral("Jan Kowalski Kraków"));
    EXPECT_EQ(m["lblSName1"], QStringLiteral("Jan Kowalski"));
    EXPECT_EQ(m["lblSName2"], QStringLiteral("ul. Długa 5, 30-001 Kraków"));
    EXPECT_EQ(m["lblSCAccount"], QStringLiteral("12- 1020- 5558- 0000- 1234- 5678- 9012"));
    EXPECT_EQ(chars(m, QStringLiteral("lblSAccount%1"), 1, 10, 2), QStringLiteral("12-1020-55"));
    EXPECT_EQ(m["lblSAccountX"], QStringLiteral("58-0000-1234-5678-9012"));
    EXPECT_EQ(m["lblCRName"], QStringLiteral("Gazownia Warszawa"));
    EXPECT_EQ(m["lblRName1"], QStringLiteral("Gazownia"));
    EXPECT_EQ(m["lblRName2"], QStringLiteral("ul. Krótka 1, 00-950 Warszawa"));
    EXPECT_EQ(m["lblRCAccount"], QStringLiteral("12102055580000123456789012"));
    EXPECT_FALSE(m.contains(QStringLiteral("lblName2")));

    // Labels of both copies carry the texts.
    auto form = CreateDocumentPrintForm(DocumentForm::Transfer);
    ApplyDocumentPrint(*form, fill);
    EXPECT_EQ(form->label(QStringLiteral("lblCValue1"))->Caption, QStringLiteral("PLN 1234,50"));
    EXPECT_EQ(form->label(QStringLiteral("lblCValue2"))->Caption, QStringLiteral("PLN 1234,50"));
    EXPECT_EQ(form->label(QStringLiteral("lblRAccount11"))->Caption, QStringLiteral("1"));
    EXPECT_EQ(form->label(QStringLiteral("lblRAccount12"))->Caption, QStringLiteral("1"));
    EXPECT_EQ(form->label(QStringLiteral("lblValue112"))->Caption, QString());
}

TEST(DocumentPrintTest, PayeeAccountBoxes)
{
    struct Case {
        const char *number;
        DocumentForm form;
        QString checkDigits; // Y and Z; "?" for a box left empty
        QString sortCode;    // the eight boxes
        QString rest;
    };
    const QList<Case> cases = {
        {"12102055580000123456789012", DocumentForm::Transfer, "12", "10205558", "0000123456789012"},
        {" 12102055580000123456789012 ", DocumentForm::Transfer, "12", "10205558", "0000123456789012"},
        {"1210205558000012345678901", DocumentForm::Transfer, "??", "12102055", "58000012345678901"},
        {"12102055580000123456789012", DocumentForm::Payment, "??", "12102055", "580000123456789012"},
        {"123", DocumentForm::Transfer, "??", "123", ""},
    };
    for (const Case &c : cases) {
        FormFixture f;
        const int doc = f.addDocument(-1000000, f.addContact(QString::fromLatin1(c.number)));
        const DocumentPrintFill fill = FillDocumentPrint(f.home.db(), QStringLiteral("Test"), doc, c.form);
        ASSERT_TRUE(fill.ok) << c.number;
        const auto m = labels(fill);
        const QString yz = m.value(QStringLiteral("lblRAccountY"), QStringLiteral("?")) +
                           m.value(QStringLiteral("lblRAccountZ"), QStringLiteral("?"));
        EXPECT_EQ(yz, c.checkDigits) << c.number;
        EXPECT_EQ(chars(m, QStringLiteral("lblRAccount%1"), 1, 8), c.sortCode) << c.number;
        EXPECT_EQ(m["lblRAccountX"], c.rest) << c.number;
    }
}

TEST(DocumentPrintTest, PaymentFormShowsTheAmountInWords)
{
    FormFixture f;
    const int doc = f.addDocument(-12345000, f.contact);
    const DocumentPrintFill fill =
        FillDocumentPrint(f.home.db(), QStringLiteral("Test"), doc, DocumentForm::Payment);
    ASSERT_TRUE(fill.ok);
    const auto m = labels(fill);
    EXPECT_EQ(m["lblSAccountX"],
              QStringLiteral(" jeden tysiąc dwieście trzydzieści cztery złote pięćdziesiąt groszy"));
    EXPECT_FALSE(m.contains(QStringLiteral("lblSCAccount")));
    EXPECT_FALSE(m.contains(QStringLiteral("lblSAccount01")));
    EXPECT_FALSE(m.contains(QStringLiteral("lblRAccountY")));
    auto form = CreateDocumentPrintForm(DocumentForm::Payment);
    EXPECT_EQ(form->label(QStringLiteral("lblSCAccount1")), nullptr);
    EXPECT_EQ(form->label(QStringLiteral("lblSAccountX1"))->design, QRect(233, 216, 502, 15));
}

TEST(DocumentPrintTest, RefusesWithTheMessages)
{
    struct Case {
        const char *what;
        std::function<int(FormFixture &)> prepare; // gives the document ID
        DocumentForm form;
        QString text;
    };
    const QString lead = QStringLiteral("Wydrukowanie dokumentu jest niemożliwe, ponieważ ");
    const QList<Case> cases = {
        {"no document", [](FormFixture &) { return 999; }, DocumentForm::Transfer,
         lead + QStringLiteral("nie odnaleziono rekordu dokumentu: Document.ID=999")},
        {"another profile's document",
         [](FormFixture &f) {
             return f.lastId(
                 f.run(QStringLiteral("INSERT INTO Documents (DWN, DNM, DVL) VALUES ('Inny', 'x', 10000)")));
         },
         DocumentForm::Payment, QString()},
        {"no profile row",
         [](FormFixture &f) {
             f.run(QStringLiteral("DELETE FROM Managers"));
             return f.addDocument(-10000, f.contact);
         },
         DocumentForm::Transfer,
         lead + QStringLiteral("nie odnaleziono rekordu użytkownika: Managers.MSN=Test")},
        {"no account", [](FormFixture &f) { return f.addDocument(-10000, f.contact, 4321); },
         DocumentForm::Transfer, lead + QStringLiteral("nie odnaleziono rekordu konta: Accounts.ID=4321")},
        {"the payment form needs no account",
         [](FormFixture &f) { return f.addDocument(-10000, f.contact, 4321); }, DocumentForm::Payment,
         QString("ok")},
        {"a transfer half has no contact", [](FormFixture &f) { return f.addDocument(-10000, -1); },
         DocumentForm::Payment, lead + QStringLiteral("nie odnaleziono rekordu kontrahenta: Contacts.ID=-1")},
        {"99 999 999,99 fits", [](FormFixture &f) { return f.addDocument(-999999999900LL, f.contact); },
         DocumentForm::Transfer, QString("ok")},
        {"100 000 000,00 does not fit",
         [](FormFixture &f) { return f.addDocument(1000000000000LL, f.contact); }, DocumentForm::Transfer,
         lead + QStringLiteral("kwota płatności nie mieści się w polach formularza.")},
    };
    for (const Case &c : cases) {
        FormFixture f;
        const int id = c.prepare(f);
        const DocumentPrintFill fill = FillDocumentPrint(f.home.db(), QStringLiteral("Test"), id, c.form);
        if (c.text == QLatin1String("ok")) {
            EXPECT_TRUE(fill.ok) << c.what << " " << fill.message.toStdString();
            continue;
        }
        EXPECT_FALSE(fill.ok) << c.what;
        EXPECT_EQ(fill.title, QStringLiteral("Drukowanie dokumentu")) << c.what;
        if (!c.text.isEmpty()) {
            EXPECT_EQ(fill.message, c.text) << c.what;
        }
        EXPECT_TRUE(fill.labels.isEmpty()) << c.what;
    }
}

TEST(DocumentPrintTest, FormLayout)
{
    for (DocumentForm kind : {DocumentForm::Transfer, DocumentForm::Payment}) {
        auto form = CreateDocumentPrintForm(kind);
        EXPECT_EQ(form->Papersize, alr_A4);
        EXPECT_EQ(form->Orientation, alr_Portrait);
        EXPECT_EQ(form->LeftMarginMM, 7);
        EXPECT_EQ(form->RightMarginMM, 0);
        EXPECT_EQ(form->ReportTitle, QStringLiteral("Polecenie przelewu programu Kasomir"));
        ASSERT_EQ(form->bands().size(), 2u);
        for (const auto &band : form->bands()) {
            EXPECT_EQ(band->BandType, alr_Title);
            EXPECT_EQ(band->Height, 473);
        }
        EXPECT_EQ(form->bndDefault1->name(), QStringLiteral("bndDefault1"));
        // Every base name matches exactly one label of each copy.
        for (const QString &base : form->fillableNames())
            for (const auto &band : form->bands()) {
                int matches = 0;
                for (const auto &c : band->controls())
                    if (c->kind() == tAlControl::Kind::Label && c->name().contains(base))
                        ++matches;
                EXPECT_EQ(matches, 1) << base.toStdString();
            }
        EXPECT_EQ(form->label(QStringLiteral("lblRAccountX1"))->design, QRect(434, 153, 300, 15));
        EXPECT_EQ(form->label(QStringLiteral("lblValue112"))->design, QRect(723, 185, 10, 15));
        EXPECT_EQ(form->label(QStringLiteral("lblValue112"))->Font.pixelSize(), 12);
        EXPECT_EQ(form->label(QStringLiteral("lblValue112"))->Font.family(), QStringLiteral("DejaVu Sans"));
        const auto shape = [&](const char *name) {
            return static_cast<TAlShape *>(form->control(QString::fromLatin1(name)));
        };
        EXPECT_EQ(shape("shpArt031")->Pen.color(), QColor(255, 117, 117));
    }
    auto transfer = CreateDocumentPrintForm(DocumentForm::Transfer);
    EXPECT_EQ(transfer->label(QStringLiteral("lblSAccountX2"))->design, QRect(433, 216, 301, 15));
    EXPECT_EQ(transfer->label(QStringLiteral("lblRAccountY1"))->design, QRect(231, 153, 10, 15));
}

TEST(DocumentPrintTest, EachFormIsOneA4PageWithBothCopies)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "poppler-utils missing";
    FormFixture f;
    const int doc = f.addDocument(-12345000, f.contact);
    for (DocumentForm kind : {DocumentForm::Transfer, DocumentForm::Payment}) {
        const DocumentPrintFill fill = FillDocumentPrint(f.home.db(), QStringLiteral("Test"), doc, kind);
        ASSERT_TRUE(fill.ok);
        auto form = CreateDocumentPrintForm(kind);
        ApplyDocumentPrint(*form, fill);
        const QString pdf = f.home.path() + QStringLiteral("form.pdf");
        QString error;
        ASSERT_EQ(form->WritePdf(pdf, {}, &error), TAlRunResult::Done) << error.toStdString();
        const QString info = tool(QStringLiteral("pdfinfo"), {pdf});
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
            << info.toStdString();
        EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
        EXPECT_TRUE(info.contains(QStringLiteral("Polecenie przelewu programu Kasomir")));
        const QString text = tool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        EXPECT_EQ(text.count(QStringLiteral("PLN 1234,50")), 2) << text.toStdString();
        EXPECT_EQ(text.count(QStringLiteral("Gazownia Warszawa")), 2);
        EXPECT_EQ(text.count(QStringLiteral("PrPN-F-01101")), 2);
        EXPECT_TRUE(text.contains(QStringLiteral("dowód / pokwitowanie dla odbiorcy")));
        EXPECT_TRUE(text.contains(QStringLiteral("dowód / pokwitowanie dla zleceniodawcy")));
        EXPECT_EQ(text.count(QStringLiteral("pięćdziesiąt groszy")), kind == DocumentForm::Payment ? 2 : 0);
    }
}

TEST(ListReportTest, AccountAndRestrictionLists)
{
    const QList<QStringList> entries = {
        {"Konto główne", "Bank (12-34)", "Saldo: 100,00 PLN", "Wolne: 600,00 PLN"},
        {"Portfel", "Pieniądze w postaci gotówki", "Saldo: 5,00 PLN", "Wolne: 5,00 PLN"}};
    TfrmAccountOutput accounts(entries, QStringLiteral("Płatności sortowane według nazwy"),
                               QDate(2024, 5, 15));
    EXPECT_EQ(accounts.ReportTitle, QStringLiteral("Konta - Kasomir"));
    TRecordingCanvas canvas;
    ASSERT_EQ(accounts.Run(canvas), TAlRunResult::Done);
    EXPECT_EQ(canvas.itemsOf(QStringLiteral("lblName")).size(), 2);
    EXPECT_EQ(canvas.itemsOf(QStringLiteral("lblLimit"))[1].text, QStringLiteral("Wolne: 5,00 PLN"));
    EXPECT_EQ(canvas.itemsOf(QStringLiteral("lblDate"))[0].text, QStringLiteral("2024-05-15"));
    EXPECT_EQ(canvas.itemsOf(QStringLiteral("lblFooter"))[0].text,
              QStringLiteral("Płatności sortowane według nazwy"));
    // The second line starts below the first one's end.
    EXPECT_GT(canvas.itemsOf(QStringLiteral("lblName"))[1].rect.top(),
              canvas.itemsOf(QStringLiteral("lblType"))[0].rect.bottom());

    const QString item = QStringLiteral(
        "<:3:><img src=\"idx:0\"><p align=\"left\">  <1>Kiedy wartość konta <b>K</b> jest <b>większa</b> niż "
        "<b>5,00 PLN</b> dziennie</1></p><p align=\"left\">  <2>Ostrzegaj mnie następującym "
        "komunikatem</2></p>"
        "<p align=\"left\">  <b><3>Uwaga &amp; stop</3></b></p><p align=\"right\"><u><4>Przekroczono 1,00 "
        "PLN</4></u>  </p>");
    TfrmRestrictOutput restricts({item, item}, QStringLiteral("Ograniczenia sortowane według nazwy"),
                                 QDate(2024, 5, 15));
    TRecordingCanvas rc;
    restricts.Run(rc);
    ASSERT_EQ(rc.itemsOf(QStringLiteral("lblName1")).size(), 2);
    EXPECT_EQ(rc.itemsOf(QStringLiteral("lblName1"))[0].text,
              QStringLiteral("Kiedy wartość konta K jest większa niż 5,00 PLN dziennie"));
    EXPECT_EQ(rc.itemsOf(QStringLiteral("lblValue"))[0].text, QStringLiteral("Przekroczono 1,00 PLN"));
    EXPECT_EQ(rc.itemsOf(QStringLiteral("lblTitle"))[0].text, QStringLiteral("Ograniczenia"));
}
