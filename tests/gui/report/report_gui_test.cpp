// The preview control, the preview and print dialogs, the "Drukuj" command and the progress of
// long printouts, offscreen.
#include "core/report/document_print.h"
#include "core/report/list_reports.h"
#include "gui/common/dialog_driver.h"
#include "gui/planning/html_list_box.h"
#include "gui/report/al_preview.h"
#include "gui/report/al_printer.h"
#include "gui/report/preview_interface.h"
#include "gui/report/printer_interface.h"
#include "gui/report/report_commands.h"
#include "gui/report/report_output.h"
#include "gui/report/report_progress.h"
#include "gui/shell/command_map.h"
#include "support/dialog_controls.h"
#include "support/scripted_prompt.h"
#include "support/temp_home.h"
#include "support/test_sql.h"

#include <QFile>
#include <QLabel>
#include <QPrinterInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{

QList<QPicture> samplePages(int count)
{
    TAlReport report;
    tAlBand *detail = report.addBand(QStringLiteral("bndDetail"), alr_Detail, 500);
    detail->addField(QStringLiteral("lblName"), {10, 10, 100, 20});
    for (int i = 0; i < count * 2; ++i)
        report.AddNamedValue(QStringLiteral("lblName"), QString::number(i));
    QList<QPicture> pages;
    report.RenderPages(pages);
    return pages;
}

struct PrintFixture : TestSql {
    TempHome home;
    int document = 0;
    PrintFixture()
    {
        run(QStringLiteral("INSERT INTO Managers (MSN, MFI, MLA) VALUES ('Test', 'Jan', 'Kowalski')"));
        const int account = lastId(
            run(QStringLiteral("INSERT INTO Accounts (AWN, ANS, ABC) VALUES ('Test', 'Konto', '1234')")));
        const int contact = lastId(run(QStringLiteral("INSERT INTO Contacts (CWN, CSN, CBA) VALUES ('Test', "
                                                      "'Gazownia', '12102055580000123456789012')")));
        document = lastId(run(QStringLiteral("INSERT INTO Documents (DWN, DAI, DNM, DCN, DVL) VALUES "
                                             "('Test', ?, 'Gaz', ?, -12345000)"),
                              {account, contact}));
    }
};

// Runs `step` on the progress dialog as soon as it is up.
void WhenProgressShown(std::function<void(QProgressDialog *)> step, int triesLeft = 2000)
{
    QTimer::singleShot(1, [step = std::move(step), triesLeft]() mutable {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<QProgressDialog *>(w);
                p && p->objectName() == QLatin1String("frmReportProgress") && p->isVisible()) {
                step(p);
                return;
            }
        if (triesLeft > 0)
            WhenProgressShown(std::move(step), triesLeft - 1);
    });
}

TfrmRestrictOutput longList(int lines)
{
    QStringList items;
    for (int i = 0; i < lines; ++i)
        items
            << QStringLiteral(
                   "<:%1:><1>Kiedy wartość konta %1</1><2>Ostrzegaj</2><3>Uwaga</3><4>Pozostaje 1,00 PLN</4>")
                   .arg(i);
    return TfrmRestrictOutput(items, QStringLiteral("Ograniczenia sortowane według nazwy"));
}

} // namespace

TEST(AlPreviewTest, ZoomStepsAndBounds)
{
    EXPECT_EQ(tAlPreview::zoomIn(50), 75);
    EXPECT_EQ(tAlPreview::zoomIn(75), 100);
    EXPECT_EQ(tAlPreview::zoomIn(100), 150);
    EXPECT_EQ(tAlPreview::zoomIn(150), 200);
    EXPECT_EQ(tAlPreview::zoomIn(200), 200);
    EXPECT_EQ(tAlPreview::zoomOut(200), 150);
    EXPECT_EQ(tAlPreview::zoomOut(75), 50);
    EXPECT_EQ(tAlPreview::zoomOut(50), 50);
    EXPECT_EQ(tAlPreview::zoomIn(60), 60); // other values do not step
    EXPECT_EQ(tAlPreview::zoomOut(25), 25);

    tAlPreview preview;
    EXPECT_EQ(preview.zoom(), 100);
    EXPECT_EQ(preview.Title, QStringLiteral("Podgląd wydruku"));
    struct Case {
        int set;
        int expected;
    };
    for (const Case &c : {Case{24, 100}, Case{25, 25}, Case{200, 200}, Case{201, 200}, Case{0, 200},
                          Case{-5, 200}, Case{150, 150}}) {
        preview.SetZoom(c.set);
        EXPECT_EQ(preview.zoom(), c.expected) << c.set;
    }
}

TEST(AlPreviewTest, ClicksOnThePageZoomAndPagesStayInRange)
{
    tAlPreview preview;
    preview.resize(900, 1300);
    preview.setPages(samplePages(3));
    preview.setShadow(true);
    preview.show();
    ASSERT_EQ(preview.pages().size(), 3);
    EXPECT_EQ(preview.currentPage(), 1);
    preview.ShowPage(0);
    preview.ShowPage(4);
    EXPECT_EQ(preview.currentPage(), 1);
    preview.ShowPage(3);
    EXPECT_EQ(preview.currentPage(), 3);

    preview.SetZoom(50);
    EXPECT_EQ(preview.pageRect(), QRect(15, 15, 397, 562)); // 794 x 1123 at 50 %, rounded
    const QPoint onPage = preview.pageRect().center();
    QTest::mouseClick(preview.viewport(), Qt::LeftButton, {}, onPage);
    EXPECT_EQ(preview.zoom(), 75);
    QTest::mouseClick(preview.viewport(), Qt::LeftButton, {}, preview.pageRect().center());
    EXPECT_EQ(preview.zoom(), 100);
    QTest::mouseClick(preview.viewport(), Qt::RightButton, {}, preview.pageRect().center());
    EXPECT_EQ(preview.zoom(), 75);
    // Beside the page a click does nothing.
    QTest::mouseClick(preview.viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(preview.zoom(), 75);
    // The magnifier over the page.
    QTest::mouseMove(preview.viewport(), preview.pageRect().center());
    EXPECT_EQ(preview.viewport()->cursor().shape(), Qt::BitmapCursor);
    QTest::mouseMove(preview.viewport(), QPoint(3, 3));
    EXPECT_NE(preview.viewport()->cursor().shape(), Qt::BitmapCursor);
    // It draws: the page is white, with the black shadow beside it.
    preview.SetZoom(50);
    const QImage image = preview.viewport()->grab().toImage();
    const QRect page = preview.pageRect();
    EXPECT_EQ(image.pixelColor(page.left() + 3, page.top() + 3), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(page.right() + 2, page.center().y()), QColor(Qt::black));
}

TEST(PrinterInterfaceTest, ListAndButtons)
{
    PrintFixture f;
    TfrmPrinterInterface dialog;
    dialog.setTag(f.document);
    EXPECT_EQ(dialog.objectName(), QStringLiteral("TfrmPrinterInterface"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Drukowanie płatności"));
    EXPECT_EQ(child<QLabel>(&dialog, "lblHeader")->text(),
              QStringLiteral("Wybierz odpowiedni rodzaj wydruku"));
    THtmlListBox *list = child<THtmlListBox>(&dialog, "lsvElements");
    ASSERT_EQ(list->count(), 2);
    EXPECT_TRUE(list->itemText(0).contains(
        QStringLiteral("<b>Polecenie przelewu</b> - drukuje standardowe bankowe")));
    EXPECT_TRUE(list->itemText(1).contains(QStringLiteral("<b>Polecenie wpłaty</b>")));
    EXPECT_TRUE(list->itemText(1).contains(QStringLiteral("Stron: 1/1")));
    auto *preview = child<QPushButton>(&dialog, "btnPreview");
    auto *confirm = child<QPushButton>(&dialog, "btnConfirm");
    EXPECT_EQ(preview->text(), QStringLiteral("&Podgląd"));
    EXPECT_EQ(confirm->text(), QStringLiteral("&Drukuj"));
    EXPECT_FALSE(preview->isEnabled());
    EXPECT_FALSE(confirm->isEnabled());
    // Without a selection nothing happens.
    ScriptedPrompt prompt;
    dialog.btnPreviewClick();
    dialog.btnConfirmClick();
    EXPECT_TRUE(prompt.empty());
    list->setCurrentRow(1);
    EXPECT_TRUE(preview->isEnabled());
    EXPECT_TRUE(confirm->isEnabled());
    // Esc closes.
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(PrinterInterfaceTest, PreviewShowsTheFilledFormAndStaysOpen)
{
    PrintFixture f;
    TfrmPrinterInterface dialog;
    dialog.setTag(f.document);
    dialog.show();
    dialog.lsvElements()->setCurrentRow(0);
    int zoom = 0, pages = 0;
    bool shadow = false;
    QString name, title;
    WhenModalShown([&](QWidget *w) {
        name = w->objectName();
        title = w->windowTitle();
        auto *p = w->findChild<tAlPreview *>(QStringLiteral("rptPreview"));
        zoom = p->zoom();
        shadow = p->Shadow();
        pages = int(p->pages().size());
        EXPECT_TRUE(w->findChild<QPushButton *>(QStringLiteral("btnPrint"))->isHidden());
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnClose")), Qt::LeftButton);
    });
    dialog.btnPreviewClick();
    EXPECT_EQ(name, QStringLiteral("TfrmPreviewInterface"));
    EXPECT_EQ(title, QStringLiteral("Podgląd wydruku"));
    EXPECT_EQ(zoom, 50);
    EXPECT_TRUE(shadow);
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(dialog.isVisible());
}

TEST(PrinterInterfaceTest, MissingRecordsStopBeforeAnyPreview)
{
    PrintFixture f;
    ScriptedPrompt prompt;
    TfrmPrinterInterface dialog;
    dialog.setTag(4242);
    dialog.lsvElements()->setCurrentRow(1);
    bool previewed = false;
    WhenModalShown(
        [&](QWidget *w) {
            previewed = true;
            w->close();
        },
        20);
    dialog.btnPreviewClick();
    QTest::qWait(50);
    EXPECT_FALSE(previewed);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Drukowanie dokumentu"));
    EXPECT_EQ(prompt.lastKind(), mkMessage);
    EXPECT_EQ(prompt.lastText(),
              QStringLiteral("Wydrukowanie dokumentu jest niemożliwe, ponieważ nie odnaleziono "
                             "rekordu dokumentu: Document.ID=4242"));
}

TEST(PrinterInterfaceTest, PrintsOnPaperAndCloses)
{
    PrintFixture f;
    const QString pdf = f.home.path() + QStringLiteral("papier.pdf");
    TAlPrinter::instance().setOutputFileName(pdf);
    TfrmPrinterInterface dialog;
    dialog.setTag(f.document);
    dialog.show();
    dialog.lsvElements()->setCurrentRow(0);
    ScriptedPrompt prompt;
    dialog.btnConfirmClick();
    EXPECT_TRUE(prompt.empty()) << prompt.lastText().toStdString() << prompt.lastSecondDetail().toStdString();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(QFile::exists(pdf));
    if (!QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) {
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        info.waitForFinished(30000);
        const QString out = QString::fromUtf8(info.readAllStandardOutput());
        EXPECT_TRUE(out.contains(QStringLiteral("Polecenie przelewu programu Kasomir"))) << out.toStdString();
        EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    }

    // A printer that fails: the information dialog, and the dialog stays open.
    TAlPrinter::instance().setOutputFileName(f.home.path() + QStringLiteral("brak/folderu/x.pdf"));
    TfrmPrinterInterface again;
    again.setTag(f.document);
    again.show();
    again.lsvElements()->setCurrentRow(0);
    again.btnConfirmClick();
    TAlPrinter::instance().setOutputFileName(QString());
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Drukowanie dokumentu"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Wydrukowanie dokumentu jest niemożliwe."));
    EXPECT_EQ(
        prompt.lastDetail(),
        QStringLiteral(
            "Upewnij się że domyślna drukarka systemowa jest prawidłowo zainstalowana i gotowa do pracy."));
    EXPECT_FALSE(prompt.lastSecondDetail().isEmpty());
    EXPECT_TRUE(again.isVisible());
}

TEST(PrinterInterfaceTest, PrintCommandNeedsASelectedDocument)
{
    ScriptedPrompt prompt;
    mnuDocumentPrintClick(-1, nullptr);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowa płatność"));
    EXPECT_EQ(prompt.lastText(),
              QStringLiteral("Nie zaznaczono płatności do wydrukowania.\n\nAby wydrukować płatność, "
                             "zaznacz istniejącą płatność na liście płatności i spróbuj ponownie."));
    PrintFixture f;
    QString opened;
    int tag = 0;
    WhenModalShown([&](QWidget *w) {
        opened = w->objectName();
        tag = static_cast<TfrmPrinterInterface *>(w)->tag();
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnCancel")), Qt::LeftButton);
    });
    mnuDocumentPrintClick(f.document, nullptr);
    EXPECT_EQ(opened, QStringLiteral("TfrmPrinterInterface"));
    EXPECT_EQ(tag, f.document);
}

TEST(ReportProgressTest, CancelStopsAPreviewAndAPrintout)
{
    TReportProgress::setTimings(0, 0);
    TfrmRestrictOutput report = longList(10000);
    bool shown = false;
    int valueAtCancel = -1;
    WhenProgressShown([&](QProgressDialog *p) {
        shown = true;
        valueAtCancel = p->value();
        p->cancel();
    });
    bool previewOpened = false;
    WhenModalShown(
        [&](QWidget *w) {
            if (w->objectName() == QLatin1String("TfrmPreviewInterface")) {
                previewOpened = true;
                w->close();
            }
        },
        50);
    EXPECT_FALSE(PreviewReport(report, nullptr, ListPrintFailure(), true));
    EXPECT_TRUE(shown);
    EXPECT_LT(valueAtCancel, 10000);
    QTest::qWait(20);
    EXPECT_FALSE(previewOpened);

    // Paper mode: the job is abandoned, nothing reported as a failure.
    TempHome home;
    ScriptedPrompt prompt;
    TAlPrinter::instance().setOutputFileName(home.path() + QStringLiteral("lista.pdf"));
    WhenProgressShown([](QProgressDialog *p) { p->cancel(); });
    EXPECT_FALSE(PrintReport(report, nullptr, ListPrintFailure()));
    TAlPrinter::instance().setOutputFileName(QString());
    EXPECT_TRUE(prompt.empty());

    // PDF: cancelled, the partial file is removed.
    const QString pdf = home.path() + QStringLiteral("lista2.pdf");
    WhenProgressShown([](QProgressDialog *p) { p->cancel(); });
    EXPECT_FALSE(PrintReportToPdf(report, pdf, nullptr, ListPrintFailure()));
    EXPECT_FALSE(QFile::exists(pdf));
    TReportProgress::setTimings(400, 50);
}

TEST(ReportOutputTest, CommandAndPrinterFailures)
{
    RegisterReportCommands();
    EXPECT_TRUE(CommandMap::instance().has(QStringLiteral("document-print")));
    ScriptedPrompt prompt;
    // Without the documents view there is no selected document.
    CommandMap::instance().run(QStringLiteral("document-print"), nullptr);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowa płatność"));

    TfrmRestrictOutput report = longList(3);
    if (QPrinterInfo::defaultPrinter().isNull()) {
        prompt.clear();
        EXPECT_FALSE(PrintReport(report, nullptr, ListPrintFailure()));
        EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Problem wydruku"));
        EXPECT_EQ(prompt.lastText(), QStringLiteral("Wydrukowanie dokumentu jest niemożliwe."));
        EXPECT_EQ(prompt.lastDetail(),
                  QStringLiteral("Upewnij się że drukarka jest prawidłowo zainstalowana."));
        EXPECT_EQ(prompt.lastSecondDetail(), QStringLiteral("Brak domyślnej drukarki systemowej."));
    }
}

TEST(ReportOutputTest, ListPreviewPrintsThroughItsButton)
{
    TempHome home;
    const QString pdf = home.path() + QStringLiteral("lista.pdf");
    TAlPrinter::instance().setOutputFileName(pdf);
    TfrmRestrictOutput report = longList(100);
    int pages = 0;
    WhenModalShown([&](QWidget *w) {
        pages = int(w->findChild<tAlPreview *>(QStringLiteral("rptPreview"))->pages().size());
        QTest::mouseClick(w->findChild<QAbstractButton *>(QStringLiteral("btnNext")), Qt::LeftButton);
        EXPECT_EQ(w->findChild<tAlPreview *>(QStringLiteral("rptPreview"))->currentPage(), 2);
        EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("lblPage"))->text(),
                  QStringLiteral("Strona 2 z %1").arg(pages));
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnPrint")), Qt::LeftButton);
        EXPECT_TRUE(w->isVisible()); // the preview stays
        w->close();
    });
    ScriptedPrompt prompt;
    EXPECT_TRUE(PreviewReport(report, nullptr, ListPrintFailure(), true));
    TAlPrinter::instance().setOutputFileName(QString());
    EXPECT_TRUE(prompt.empty());
    EXPECT_GT(pages, 3);
    EXPECT_GT(QFile(pdf).size(), 0);
}
