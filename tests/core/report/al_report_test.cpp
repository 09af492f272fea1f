// The report engine on the recording canvas: band order, page breaks, header flags, field values,
// clip modes, scaling and margins.
#include "core/report/al_report.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <functional>

namespace
{

// A list report: page header, detail header, detail with two fields, detail footer, page footer.
struct ListFixture {
    TAlReport report;
    tAlBand *header;
    tAlBand *detailHeader;
    tAlBand *detail;
    tAlBand *detailFooter;
    tAlBand *footer;
    TAlField *name;
    TAlField *value;

    ListFixture()
    {
        header = report.addBand(QStringLiteral("bndHeader"), alr_PageHeader, 40);
        header->addLabel(QStringLiteral("lblHeader"), {0, 0, 100, 20}, QStringLiteral("Nagłówek"))->AutoSize =
            false;
        detailHeader = report.addBand(QStringLiteral("bndColumns"), alr_DetailHeader, 20);
        detailHeader->addLabel(QStringLiteral("lblColumns"), {0, 0, 100, 20}, QStringLiteral("Kolumny"))
            ->AutoSize = false;
        detail = report.addBand(QStringLiteral("bndDetail"), alr_Detail, 100);
        name = detail->addField(QStringLiteral("lblName"), {0, 0, 200, 20});
        value = detail->addField(QStringLiteral("lblValue"), {300, 0, 100, 20});
        name->AutoSize = value->AutoSize = false;
        detailFooter = report.addBand(QStringLiteral("bndSum"), alr_DetailFooter, 20);
        detailFooter->addLabel(QStringLiteral("lblSum"), {0, 0, 100, 20}, QStringLiteral("Suma"))->AutoSize =
            false;
        footer = report.addBand(QStringLiteral("bndFooter"), alr_PageFooter, 30);
        footer->addLabel(QStringLiteral("lblFooter"), {0, 0, 100, 20}, QStringLiteral("Stopka"))->AutoSize =
            false;
    }

    TRecordingCanvas run(QSize page = {794, 1123})
    {
        TRecordingCanvas canvas(page);
        EXPECT_EQ(report.Run(canvas), TAlRunResult::Done);
        return canvas;
    }
};

QStringList texts(const QList<TRecordedItem> &items)
{
    QStringList list;
    for (const TRecordedItem &i : items)
        list << i.text;
    return list;
}

QList<int> pagesOf(const QList<TRecordedItem> &items)
{
    QList<int> list;
    for (const TRecordedItem &i : items)
        list << i.page;
    return list;
}

} // namespace

TEST(AlScaleTest, HalvesGoToEven)
{
    struct Case {
        int value;
        double ratio;
        int expected;
    };
    for (const Case &c : {Case{473, 1.0, 474}, Case{472, 1.0, 472}, Case{11, 1.0, 12}, Case{0, 1.0, 0},
                          Case{0, 6.25, 0}, Case{1, 6.25, 7}, Case{10, 6.25, 63}, Case{473, 6.25, 2957}})
        EXPECT_EQ(AlScale(c.value, c.ratio), c.expected) << c.value << " x " << c.ratio;
}

TEST(AlReportTest, FieldValuesAndLines)
{
    struct Case {
        const char *what;
        QStringList names;
        QStringList values;
        QStringList expectedNames;
        QStringList expectedValues;
    };
    const QStringList none;
    const QList<Case> cases = {
        {"no values: one line of ~", none, none, {"~"}, {"~"}},
        {"an empty text prints nothing", {""}, none, {""}, {"~"}},
        {"three values, three lines", {"a", "b", "c"}, {"1", "2", "3"}, {"a", "b", "c"}, {"1", "2", "3"}},
        {"one value repeats on every line", {"a", "b", "c"}, {"x"}, {"a", "b", "c"}, {"x", "x", "x"}},
        {"a shorter list ends in ~", {"a", "b", "c"}, {"1", "2"}, {"a", "b", "c"}, {"1", "2", "~"}},
    };
    for (const Case &c : cases) {
        ListFixture f;
        for (const QString &n : c.names)
            f.report.AddNamedValue(QStringLiteral("LBLNAME"), n); // names compare without case
        for (const QString &v : c.values)
            f.report.AddNamedValue(QStringLiteral("lblValue"), v);
        f.report.AddNamedValue(QStringLiteral("lblNothing"), QStringLiteral("ignored"));
        TRecordingCanvas canvas = f.run();
        EXPECT_EQ(texts(canvas.itemsOf(QStringLiteral("lblName"))), c.expectedNames) << c.what;
        EXPECT_EQ(texts(canvas.itemsOf(QStringLiteral("lblValue"))), c.expectedValues) << c.what;
        EXPECT_EQ(canvas.pageCount(), 1) << c.what;
        EXPECT_EQ(canvas.itemsOf(QStringLiteral("lblFooter")).size(), 1) << c.what;
        // A second run gives the same lines: the values stay, the index starts again.
        TRecordingCanvas again = f.run();
        EXPECT_EQ(texts(again.itemsOf(QStringLiteral("lblName"))), c.expectedNames) << c.what;
    }
}

TEST(AlReportTest, BreaksRepeatHeadersAndGiveEachPageItsFooterOnce)
{
    ListFixture f;
    for (int i = 0; i < 25; ++i)
        f.report.AddNamedValue(QStringLiteral("lblName"), QString::number(i));
    // A page of 500 pixels: footer 30, header 40, detail header 20, each line 100 (+1).
    TRecordingCanvas canvas = f.run({794, 500});
    const auto lines = canvas.itemsOf(QStringLiteral("lblName"));
    ASSERT_EQ(lines.size(), 25);
    const int pages = canvas.pageCount();
    EXPECT_EQ(pages, 7); // four lines a page
    EXPECT_EQ(pagesOf(canvas.itemsOf(QStringLiteral("lblFooter"))).size(), pages);
    QList<int> expectedPages;
    for (int p = 1; p <= pages; ++p)
        expectedPages << p;
    EXPECT_EQ(pagesOf(canvas.itemsOf(QStringLiteral("lblFooter"))), expectedPages);
    EXPECT_EQ(pagesOf(canvas.itemsOf(QStringLiteral("lblHeader"))), expectedPages);
    // The detail header opens the sequence and every page after a break.
    EXPECT_EQ(pagesOf(canvas.itemsOf(QStringLiteral("lblColumns"))), expectedPages);
    // The detail footer follows the last line.
    const auto sum = canvas.itemsOf(QStringLiteral("lblSum"));
    ASSERT_EQ(sum.size(), 1);
    EXPECT_EQ(sum[0].page, lines.last().page);
    // Nothing is drawn into the footers' room; each footer sits at the usable bottom.
    for (const TRecordedItem &i : lines)
        EXPECT_LE(i.rect.top() + i.rect.height(), 500 - 1 - 30) << i.text.toStdString();
    for (const TRecordedItem &i : canvas.itemsOf(QStringLiteral("lblFooter")))
        EXPECT_EQ(i.rect.top(), 500 - 1 - AlScale(30, 1.0));
    // Bands follow one another at bottom + 1: header at 0, detail header at 41, lines from 62.
    EXPECT_EQ(canvas.itemsOf(QStringLiteral("lblColumns"))[0].rect.top(), 41);
    EXPECT_EQ(lines[0].rect.top(), 62);
    EXPECT_EQ(lines[1].rect.top(), 163);
    EXPECT_EQ(lines[4].page, 2);
    EXPECT_EQ(lines[4].rect.top(), 62);
}

TEST(AlReportTest, PageHeaderFlags)
{
    struct Case {
        const char *what;
        bool firstOnly;
        bool notFirst;
        QList<int> pages;
    };
    for (const Case &c :
         {Case{"every page", false, false, {1, 2, 3}}, Case{"first page only", true, false, {1}},
          Case{"not on the first page", false, true, {2, 3}}}) {
        ListFixture f;
        f.header->setFirstPageHeaderOnly(c.firstOnly);
        f.header->setNotFirstPageHeader(c.notFirst);
        for (int i = 0; i < 9; ++i)
            f.report.AddNamedValue(QStringLiteral("lblName"), QString::number(i));
        TRecordingCanvas canvas = f.run({794, 500});
        ASSERT_EQ(canvas.pageCount(), 3) << c.what;
        EXPECT_EQ(pagesOf(canvas.itemsOf(QStringLiteral("lblHeader"))), c.pages) << c.what;
    }
    tAlBand band(QStringLiteral("b"), alr_PageHeader, 0, 10);
    band.setFirstPageHeaderOnly(true);
    band.setNotFirstPageHeader(true);
    EXPECT_FALSE(band.FirstPageHeaderOnly());
    EXPECT_TRUE(band.NotFirstPageHeader());
    band.setFirstPageHeaderOnly(true);
    EXPECT_FALSE(band.NotFirstPageHeader());
}

TEST(AlReportTest, UnderscoreFieldRepeatsItsNamesake)
{
    TAlReport report;
    tAlBand *detail = report.addBand(QStringLiteral("bndDetail"), alr_Detail, 20);
    TAlField *first = detail->addField(QStringLiteral("lblName"), {0, 0, 100, 20});
    TAlField *second = detail->addField(QStringLiteral("lblName"), {200, 0, 100, 20});
    first->AutoSize = second->AutoSize = false;
    EXPECT_EQ(second->name(), QStringLiteral("lblName_"));
    report.AddNamedValue(QStringLiteral("lblName"), QStringLiteral("a"));
    report.AddNamedValue(QStringLiteral("lblName"), QStringLiteral("b"));
    TRecordingCanvas canvas;
    report.Run(canvas);
    EXPECT_EQ(texts(canvas.itemsOf(QStringLiteral("lblName_"))), (QStringList{"a", "b"}));
    // Given values of its own, it prints them.
    report.AddNamedValue(QStringLiteral("lblName_"), QStringLiteral("own"));
    TRecordingCanvas own;
    report.Run(own);
    EXPECT_EQ(texts(own.itemsOf(QStringLiteral("lblName_"))), (QStringList{"own", "own"}));
}

TEST(AlReportTest, ClipModes)
{
    struct Case {
        TAlClipMode mode;
        QRect inside; // painted part of the control crossing the band's end
        bool outsidePrinted;
        int nextTop; // where the band after it starts
    };
    // A band of 40, a control from 30 to 70 and one entirely below it from 100 to 130.
    for (const Case &c :
         {Case{cm_Clip, QRect(0, 30, 100, 10), false, 41}, Case{cm_Expand, QRect(0, 30, 100, 40), true, 131},
          Case{cm_Overwrite, QRect(0, 30, 100, 40), true, 41}}) {
        TAlReport report;
        tAlBand *band = report.addBand(QStringLiteral("bndTitle"), alr_Title, 40);
        band->ClipMode = c.mode;
        band->addLabel(QStringLiteral("lblCross"), {0, 30, 100, 40}, QStringLiteral("x"))->AutoSize = false;
        band->addLabel(QStringLiteral("lblBelow"), {0, 100, 100, 30}, QStringLiteral("y"))->AutoSize = false;
        report.addBand(QStringLiteral("bndNext"), alr_Title, 10)
            ->addLabel(QStringLiteral("lblNext"), {0, 0, 10, 10}, QStringLiteral("z"))
            ->AutoSize = false;
        TRecordingCanvas canvas;
        report.Run(canvas);
        ASSERT_EQ(canvas.itemsOf(QStringLiteral("lblCross")).size(), 1) << c.mode;
        EXPECT_EQ(canvas.itemsOf(QStringLiteral("lblCross"))[0].rect, c.inside) << c.mode;
        EXPECT_EQ(canvas.itemsOf(QStringLiteral("lblBelow")).size(), c.outsidePrinted ? 1 : 0) << c.mode;
        EXPECT_EQ(canvas.itemsOf(QStringLiteral("lblNext"))[0].rect.top(), c.nextTop) << c.mode;
    }
}

TEST(AlReportTest, ScalesByTheDeviceResolutionAndAppliesMargins)
{
    struct Case {
        int dpi;
        int leftMM;
        int rightMM;
        QRect label;
        int bandWidth;
    };
    const QList<Case> cases = {
        // Ratio 1: odd values grow by one; 7 mm = 26 px.
        {96, 7, 0, QRect(26 + 12, 12, 10, 16), 794 - 26},
        {96, 0, 0, QRect(12, 12, 10, 16), 794},
        // Bad margins count as none: below 0, or not below the paper's width.
        {96, -1, 210, QRect(12, 12, 10, 16), 794},
        {96, 209, 0, QRect(790 + 12, 12, 10, 16), 4},
        // 600 dpi: 7 mm = 165 px; 11 x 6.25 + 0.5 = 69.25 -> 69; 9 -> 57; 15 -> 94.
        {600, 7, 0, QRect(165 + 69, 69, 57, 94), 4961 - 165},
    };
    for (const Case &c : cases) {
        TAlReport report;
        report.LeftMarginMM = c.leftMM;
        report.RightMarginMM = c.rightMM;
        tAlBand *band = report.addBand(QStringLiteral("bndTitle"), alr_Title, 100);
        band->ClipMode = cm_Overwrite;
        band->addLabel(QStringLiteral("lblBox"), {11, 11, 9, 15}, QStringLiteral("1"))->AutoSize = false;
        TAlShape *line = band->addShape(QStringLiteral("shpLine"), {0, 0, 2000, 0});
        line->Pen = QPen(Qt::black, 1);
        const QSize page = report.paperSize(c.dpi, c.dpi);
        TRecordingCanvas canvas(page, c.dpi, c.dpi);
        report.Run(canvas);
        EXPECT_EQ(canvas.itemsOf(QStringLiteral("lblBox"))[0].rect, c.label) << c.dpi << " " << c.leftMM;
        if (c.bandWidth > 0) {
            TAlReport wide;
            wide.LeftMarginMM = c.leftMM;
            wide.RightMarginMM = c.rightMM;
            tAlBand *b = wide.addBand(QStringLiteral("bndTitle"), alr_Title, 10);
            b->addLabel(QStringLiteral("lblWide"), {0, 0, 5000, 5}, QStringLiteral("w"))->AutoSize = false;
            TRecordingCanvas clipped(page, c.dpi, c.dpi);
            wide.Run(clipped);
            EXPECT_EQ(clipped.itemsOf(QStringLiteral("lblWide"))[0].rect.width(), c.bandWidth) << c.leftMM;
        }
    }
    EXPECT_EQ(AlPaperSizeMM(alr_A5), QSize(148, 210));
    EXPECT_EQ(AlPaperSizeMM(alr_Legal), QSize(215, 355));
    EXPECT_EQ(AlPaperSizeMM(alr_Letter), QSize(215, 279));
}

TEST(AlReportTest, AutoSizeRightAlignedKeepsItsRightEdge)
{
    TAlReport report;
    tAlBand *band = report.addBand(QStringLiteral("bndTitle"), alr_Title, 100);
    band->ClipMode = cm_Overwrite;
    TAlLabel *right =
        band->addLabel(QStringLiteral("lblRight"), {300, 10, 200, 20}, QStringLiteral("1 234,50 PLN"));
    right->Alignment = Qt::AlignRight;
    right->Font.setPixelSize(12);
    TAlLabel *empty = band->addLabel(QStringLiteral("lblEmpty"), {0, 50, 200, 20}, QString());
    empty->Font.setPixelSize(12);
    TRecordingCanvas canvas;
    report.Run(canvas);
    const QRect r = canvas.itemsOf(QStringLiteral("lblRight"))[0].rect;
    EXPECT_EQ(r.left() + r.width(), AlScale(300, 1) + AlScale(200, 1));
    EXPECT_LT(r.width(), 200);
    EXPECT_GT(r.width(), 20);
    // An empty text measures as one blank: it keeps a line's height.
    EXPECT_GT(canvas.itemsOf(QStringLiteral("lblEmpty"))[0].rect.height(), 5);
}

TEST(AlReportTest, InvisibleControlsPrintOnlyInPreview)
{
    TAlReport report;
    tAlBand *band = report.addBand(QStringLiteral("bndTitle"), alr_Title, 40);
    TAlLabel *hidden = band->addLabel(QStringLiteral("lblHidden"), {0, 0, 50, 20}, QStringLiteral("h"));
    hidden->visible = false;
    TAlLabel *never = band->addLabel(QStringLiteral("lblNever"), {0, 0, 50, 20}, QStringLiteral("n"));
    never->visible = false;
    never->VisibleInPreview = false;
    TRecordingCanvas paper;
    report.Run(paper, false);
    EXPECT_TRUE(paper.itemsOf(QStringLiteral("lblHidden")).isEmpty());
    TRecordingCanvas preview;
    report.Run(preview, true);
    EXPECT_EQ(preview.itemsOf(QStringLiteral("lblHidden")).size(), 1);
    EXPECT_TRUE(preview.itemsOf(QStringLiteral("lblNever")).isEmpty());
    // A disabled band prints nothing.
    band->Enabled = false;
    TRecordingCanvas disabled;
    report.Run(disabled, true);
    EXPECT_TRUE(disabled.items().isEmpty());
    EXPECT_EQ(disabled.pageCount(), 1);
}

TEST(AlReportTest, NewPageBandBreaksThePage)
{
    TAlReport report;
    report.addBand(QStringLiteral("bndA"), alr_Detail, 20)
        ->addLabel(QStringLiteral("lblA"), {0, 0, 10, 10}, QStringLiteral("a"));
    report.addBand(QStringLiteral("bndBreak"), alr_NewPage, 0);
    report.addBand(QStringLiteral("bndB"), alr_Detail, 20)
        ->addLabel(QStringLiteral("lblB"), {0, 0, 10, 10}, QStringLiteral("b"));
    report.addBand(QStringLiteral("bndFooter"), alr_PageFooter, 20)
        ->addLabel(QStringLiteral("lblFooter"), {0, 0, 10, 10}, QStringLiteral("f"));
    TRecordingCanvas canvas;
    report.Run(canvas);
    EXPECT_EQ(canvas.pageCount(), 2);
    EXPECT_EQ(canvas.itemsOf(QStringLiteral("lblB"))[0].page, 2);
    EXPECT_EQ(pagesOf(canvas.itemsOf(QStringLiteral("lblFooter"))), (QList<int>{1, 2}));
}

TEST(AlReportTest, ProgressCancelsTheRun)
{
    ListFixture f;
    for (int i = 0; i < 1000; ++i)
        f.report.AddNamedValue(QStringLiteral("lblName"), QString::number(i));
    EXPECT_EQ(f.report.detailLineCount(), 1000);
    int calls = 0;
    int lastTotal = 0;
    TRecordingCanvas canvas;
    const TAlRunResult result = f.report.Run(canvas, false, [&](int done, int total) {
        calls = done;
        lastTotal = total;
        return done < 10;
    });
    EXPECT_EQ(result, TAlRunResult::Cancelled);
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(lastTotal, 1000);
    EXPECT_EQ(canvas.itemsOf(QStringLiteral("lblName")).size(), 10);

    QList<QPicture> pages;
    EXPECT_EQ(f.report.RenderPages(pages, [](int done, int) { return done < 5; }), TAlRunResult::Cancelled);
    EXPECT_TRUE(pages.isEmpty());
    EXPECT_EQ(f.report.RenderPages(pages), TAlRunResult::Done);
    EXPECT_EQ(pages.size(), 100); // ten lines of 101 on a page: 62 + 9 x 101 + 100 <= 1123 - 1 - 30
    EXPECT_EQ(pages[0].boundingRect(), QRect(0, 0, 794, 1123));
}

TEST(ReportCanvasTest, MeasuresWrappedText)
{
    TRecordingCanvas canvas;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    const int line = metrics.height();
    const int word = metrics.horizontalAdvance(QStringLiteral("słowo"));
    struct Case {
        const char *what;
        QString text;
        int flags;
        int width;
        int lines;
    };
    const QList<Case> cases = {
        {"fits", QStringLiteral("słowo słowo"), Qt::TextWordWrap, 10 * word, 1},
        {"no wrap", QStringLiteral("słowo słowo słowo"), 0, word, 1},
        {"one word a line", QStringLiteral("słowo słowo słowo"), Qt::TextWordWrap, word + 2, 3},
        {"two words a line", QStringLiteral("słowo słowo słowo słowo"), Qt::TextWordWrap, 2 * word + word / 2,
         2},
        {"a long word breaks anywhere", QStringLiteral("12102055580000123456789012"), Qt::TextWordWrap,
         metrics.horizontalAdvance(QStringLiteral("1210205558")) + 1, 3},
        {"line breaks", QStringLiteral("a\nb\nc"), 0, 100, 3},
        {"a blank", QStringLiteral(" "), Qt::TextWordWrap, 100, 1},
    };
    for (const Case &c : cases) {
        const QSize size = canvas.textSize(font, c.text, c.flags, c.width);
        EXPECT_EQ(size.height(), c.lines * line) << c.what;
        if (c.flags & Qt::TextWordWrap) {
            EXPECT_LE(size.width(), c.width) << c.what;
        }
        EXPECT_GT(size.width(), 0) << c.what;
    }
    // Without kerning the width is close to the shaped one.
    const QString text = QStringLiteral("Kiedy wartość konta Konto jest większa niż 500,00 PLN");
    EXPECT_NEAR(canvas.textSize(font, text, 0, 0).width(), metrics.horizontalAdvance(text), 4);
}

TEST(AlReportTest, PictureIsDrawnScaledIntoItsRectangle)
{
    QPicture chart;
    {
        QPainter p(&chart);
        p.fillRect(QRect(0, 0, 10, 10), Qt::red);
    }
    TAlReport report;
    tAlBand *band = report.addBand(QStringLiteral("bndTitle"), alr_Title, 300);
    TAlPicture *picture = band->addPicture(QStringLiteral("imgChart"), {100, 100, 200, 100});
    picture->Picture = chart;
    QList<QPicture> pages;
    ASSERT_EQ(report.RenderPages(pages), TAlRunResult::Done);
    ASSERT_EQ(pages.size(), 1);
    QImage image(794, 1123, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.drawPicture(0, 0, pages[0]);
    }
    EXPECT_EQ(image.pixelColor(110, 110), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(290, 190), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(310, 150), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(90, 150), QColor(Qt::white));
}
