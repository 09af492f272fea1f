#pragma once
// What the report engine draws on. One interface, three kinds of surface: a QPainter on any paint
// device (printer, PDF writer), page pictures for the preview, and a recording canvas that keeps
// what was drawn where (tests, kasomir-cli --layout).

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QList>
#include <QPen>
#include <QPicture>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;

enum class TAlShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

// One control as it is to be drawn: its rectangle in device pixels, the part of it that may be
// painted (the whole rectangle unless the band clips it) and its content.
struct TReportItem {
    enum class Kind { Text, Shape, Picture };
    Kind kind = Kind::Text;
    QString control; // the control's name
    QRect rect;
    QRect clip;
    // Text
    QString text;
    QFont font;
    QColor textColor = Qt::black;
    int flags = 0; // Qt alignment and word-wrap flags
    bool filled = false;
    QColor fill;
    // Shape
    TAlShapeType shape = TAlShapeType::stRectangle;
    QPen pen;
    QBrush brush;
    // Picture (the control's own, valid while it is drawn)
    const QPicture *picture = nullptr;
};

class TReportCanvas
{
public:
    virtual ~TReportCanvas() = default;
    // Device pixels per inch.
    virtual int dpiX() const = 0;
    virtual int dpiY() const = 0;
    // The page in device pixels from the printable area's top-left corner, and how far that corner
    // lies from the paper's (0 for PDF, pictures and the recording).
    virtual QSize pageSize() const = 0;
    virtual QPoint offset() const { return {}; }
    // The first page is open from the start; this ends the current page and opens the next one.
    // False when the device refuses.
    virtual bool newPage() = 0;
    virtual void draw(const TReportItem &item) = 0;
    // The size a text needs in a font; wrapped at `width` with Qt::TextWordWrap in flags (at word
    // boundaries, a word longer than the width anywhere). This one adds up the characters'
    // advances (kerning left out); the painter canvas measures on its device.
    virtual QSize textSize(const QFont &font, const QString &text, int flags, int width) const;
    // Called once after the last page; false when the device failed.
    virtual bool finish() { return true; }

private:
    // Advances of single characters per font: the canvas measures without shaping every text.
    struct Advances {
        QFont font;
        QFontMetricsF metrics;
        QList<qreal> latin; // U+0000 to U+024F, -1 until measured
        QHash<char16_t, qreal> other;
        qreal of(QChar c);
    };
    Advances &advances(const QFont &font) const;
    mutable std::vector<std::shared_ptr<Advances>> m_advances;
};

// Draws on an open QPainter. Paints every item with the system's rules: labels fill and align,
// shapes keep their pen inside their rectangle, a rectangle at most one pixel thin is a line.
class TPainterCanvas : public TReportCanvas
{
public:
    // `newPageHandler` opens the next page of the device (QPagedPaintDevice::newPage for printers
    // and PDF writers); without it pages are not divided.
    TPainterCanvas(QPainter *painter, QSize page, int dpiX, int dpiY, QPoint offset = {});
    void setNewPageHandler(std::function<bool()> handler) { m_newPage = std::move(handler); }

    int dpiX() const override { return m_dpiX; }
    int dpiY() const override { return m_dpiY; }
    QSize pageSize() const override { return m_page; }
    QPoint offset() const override { return m_offset; }
    bool newPage() override;
    void draw(const TReportItem &item) override;
    QSize textSize(const QFont &font, const QString &text, int flags, int width) const override;

    static void paintItem(QPainter *painter, const TReportItem &item);

private:
    QPainter *m_painter;
    QSize m_page;
    int m_dpiX;
    int m_dpiY;
    QPoint m_offset;
    std::function<bool()> m_newPage;
    mutable QFont m_deviceFont;
    mutable std::shared_ptr<QFontMetrics> m_deviceMetrics;
};

// Each page becomes a QPicture at the screen's resolution, the page covering the paper.
class TPictureCanvas : public TReportCanvas
{
public:
    TPictureCanvas(QSize page, int dpi, QList<QPicture> *pages);
    ~TPictureCanvas() override;
    int dpiX() const override { return m_dpi; }
    int dpiY() const override { return m_dpi; }
    QSize pageSize() const override { return m_page; }
    bool newPage() override;
    void draw(const TReportItem &item) override;
    bool finish() override;

private:
    void begin();
    void end();
    QSize m_page;
    int m_dpi;
    QList<QPicture> *m_pages;
    QPicture m_current;
    std::unique_ptr<QPainter> m_painter;
};

// Keeps what was drawn: page (from 1), control, the painted rectangle and the text.
struct TRecordedItem {
    int page = 1;
    QString control;
    QRect rect;
    QString text;
    TReportItem::Kind kind = TReportItem::Kind::Text;
};

class TRecordingCanvas : public TReportCanvas
{
public:
    explicit TRecordingCanvas(QSize page = {794, 1123}, int dpiX = 96, int dpiY = 96);
    int dpiX() const override { return m_dpiX; }
    int dpiY() const override { return m_dpiY; }
    QSize pageSize() const override { return m_page; }
    bool newPage() override;
    void draw(const TReportItem &item) override;

    const QList<TRecordedItem> &items() const { return m_items; }
    int pageCount() const { return m_pages; }
    // The items of one control, in drawing order.
    QList<TRecordedItem> itemsOf(const QString &control) const;

private:
    QSize m_page;
    int m_dpiX;
    int m_dpiY;
    int m_pages = 1;
    QList<TRecordedItem> m_items;
};
