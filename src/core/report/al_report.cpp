#include "al_report.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

QSize AlPaperSizeMM(TAlPapersize size)
{
    switch (size) {
    case alr_A5:
        return {148, 210};
    case alr_Legal:
        return {215, 355};
    case alr_Letter:
        return {215, 279};
    case alr_A4:
        break;
    }
    return {210, 297};
}

int AlScale(int value, double ratio)
{
    return int(std::nearbyint(value * ratio + 0.5)); // the default rounding mode: halves to even
}

// --- Controls -------------------------------------------------------------------------------

QString TAlField::currentText() const
{
    if (values.isEmpty())
        return m_source ? m_source->currentText() : QStringLiteral("~");
    if (index < values.size())
        return values.at(index);
    return values.size() == 1 ? values.first() : QStringLiteral("~");
}

bool TAlField::advance()
{
    if (values.size() < 2)
        return false;
    if (index < values.size())
        ++index;
    return index < values.size();
}

void tAlBand::setFirstPageHeaderOnly(bool on)
{
    m_firstOnly = on;
    if (on)
        m_notFirst = false;
}

void tAlBand::setNotFirstPageHeader(bool on)
{
    m_notFirst = on;
    if (on)
        m_firstOnly = false;
}

template <typename T> T *tAlBand::add(std::unique_ptr<T> control)
{
    control->m_band = this;
    T *raw = control.get();
    m_controls.push_back(std::move(control));
    return raw;
}

TAlLabel *tAlBand::addLabel(const QString &name, QRect design, const QString &caption)
{
    return add(std::make_unique<TAlLabel>(name, design, caption));
}

TAlField *tAlBand::addField(const QString &name, QRect design)
{
    const QString unique = m_report ? m_report->uniqueFieldName(name) : name;
    return add(std::make_unique<TAlField>(unique, design));
}

TAlShape *tAlBand::addShape(const QString &name, QRect design, TAlShapeType shape)
{
    return add(std::make_unique<TAlShape>(name, design, shape));
}

TAlPicture *tAlBand::addPicture(const QString &name, QRect design)
{
    return add(std::make_unique<TAlPicture>(name, design));
}

// --- The report form ------------------------------------------------------------------------

TAlReport::TAlReport(const QString &name) : m_name(name) {}

tAlBand *TAlReport::addBand(const QString &name, TAlBandType type, int height)
{
    int top = 0;
    for (const auto &b : m_bands)
        top = std::max(top, b->Top + b->Height);
    auto band = std::make_unique<tAlBand>(name, type, top, height);
    band->m_report = this;
    m_bands.push_back(std::move(band));
    return m_bands.back().get();
}

tAlBand *TAlReport::band(const QString &name) const
{
    for (const auto &b : m_bands)
        if (b->name() == name)
            return b.get();
    return nullptr;
}

tAlControl *TAlReport::control(const QString &name) const
{
    for (const auto &b : m_bands)
        for (const auto &c : b->controls())
            if (c->name() == name)
                return c.get();
    return nullptr;
}

TAlLabel *TAlReport::label(const QString &name) const
{
    tAlControl *c = control(name);
    return c && (c->kind() == tAlControl::Kind::Label || c->kind() == tAlControl::Kind::Field)
               ? static_cast<TAlLabel *>(c)
               : nullptr;
}

TAlField *TAlReport::field(const QString &name) const
{
    tAlControl *c = control(name);
    return c && c->kind() == tAlControl::Kind::Field ? static_cast<TAlField *>(c) : nullptr;
}

QString TAlReport::uniqueFieldName(const QString &name) const
{
    QString unique = name;
    while (field(unique))
        unique += u'_';
    return unique;
}

void TAlReport::AddNamedValue(const QString &name, const QString &value)
{
    for (const auto &b : m_bands)
        for (const auto &c : b->controls())
            if (c->kind() == tAlControl::Kind::Field && c->name().compare(name, Qt::CaseInsensitive) == 0) {
                static_cast<TAlField *>(c.get())->values << value;
                return;
            }
}

void TAlReport::linkRepeatFields()
{
    for (const auto &b : m_bands)
        for (const auto &c : b->controls()) {
            if (c->kind() != tAlControl::Kind::Field)
                continue;
            auto *f = static_cast<TAlField *>(c.get());
            f->m_source = nullptr;
            if (!f->name().endsWith(u'_'))
                continue;
            QString base = f->name();
            while (base.endsWith(u'_'))
                base.chop(1);
            if (TAlField *source = field(base); source && source != f)
                f->m_source = source;
        }
}

QSize TAlReport::paperSize(int dpiX, int dpiY) const
{
    QSize mm = AlPaperSizeMM(Papersize);
    if (Orientation == alr_Landscape)
        mm.transpose();
    return {int(std::lround(mm.width() * dpiX / 25.4)), int(std::lround(mm.height() * dpiY / 25.4))};
}

namespace
{

int valueLines(const tAlBand &band)
{
    int lines = 1;
    for (const auto &c : band.controls())
        if (c->kind() == tAlControl::Kind::Field)
            lines = std::max(lines, static_cast<const TAlField *>(c.get())->valueCount());
    return lines;
}

} // namespace

int TAlReport::detailLineCount() const
{
    int total = 0;
    for (const auto &b : m_bands)
        if (b->Enabled && b->BandType == alr_Detail)
            total += valueLines(*b);
    return total;
}

// --- Running --------------------------------------------------------------------------------

class TAlRunner
{
public:
    TAlRunner(TAlReport &report, TReportCanvas &canvas, bool preview, const TAlReport::Progress &progress)
        : m_report(report), m_canvas(canvas), m_preview(preview), m_progress(progress)
    {
        m_ratioX = double(canvas.dpiX()) / kAlDesignDpi;
        m_ratioY = double(canvas.dpiY()) / kAlDesignDpi;
        const QSize paper = report.paperSize(canvas.dpiX(), canvas.dpiY());
        const auto margin = [&](int mm) {
            // A margin below 0 or not below the paper's width counts as none.
            if (mm < 0 || mm >= AlPaperSizeMM(report.Papersize).width())
                return 0;
            return int(std::lround(mm * canvas.dpiX() / 25.4));
        };
        m_bandLeft = margin(report.LeftMarginMM) - canvas.offset().x();
        m_bandRight = paper.width() - margin(report.RightMarginMM) - canvas.offset().x();
    }

    TAlRunResult run(QString *error);

private:
    struct Sequence {
        tAlBand *band;
        std::vector<tAlBand *> headers;
        std::vector<tAlBand *> footers;
    };

    bool printBand(tAlBand *band, const std::vector<tAlBand *> *detailHeaders);
    bool openPage();
    void printPageFooters();
    void placeBand(tAlBand *band);
    void printControl(tAlControl *control, const QRect &rect, const QRect &clip);
    int scaledHeight(const tAlBand *band) const { return AlScale(band->Height, m_ratioY); }

    TAlReport &m_report;
    TReportCanvas &m_canvas;
    bool m_preview;
    const TAlReport::Progress &m_progress;
    double m_ratioX = 1;
    double m_ratioY = 1;
    int m_bandLeft = 0;
    int m_bandRight = 0;
    int m_current = 0;
    int m_usableBottom = 0;
    bool m_firstPage = true;
    bool m_pageOpen = false;
    bool m_cancelled = false;
    bool m_failed = false;
    int m_done = 0;
    int m_total = 0;
    std::vector<tAlBand *> m_pageHeaders;
    std::vector<tAlBand *> m_pageFooters;
};

TAlRunResult TAlRunner::run(QString *error)
{
    for (const auto &b : m_report.bands())
        for (const auto &c : b->controls())
            c->reset();
    m_report.linkRepeatFields();

    // Bands by their top position; equal positions keep their order on the form.
    std::vector<tAlBand *> ordered;
    for (const auto &b : m_report.bands())
        ordered.push_back(b.get());
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const tAlBand *a, const tAlBand *b) { return a->Top < b->Top; });

    std::vector<tAlBand *> titles, reportFooters, pendingHeaders;
    std::vector<Sequence> sequence;
    for (tAlBand *b : ordered) {
        switch (b->BandType) {
        case alr_Title:
            titles.push_back(b);
            break;
        case alr_PageHeader:
            m_pageHeaders.push_back(b);
            break;
        case alr_DetailHeader:
            pendingHeaders.push_back(b);
            break;
        case alr_Detail:
        case alr_NewPage:
            sequence.push_back({b, std::move(pendingHeaders), {}});
            pendingHeaders.clear();
            break;
        case alr_DetailFooter:
            if (!sequence.empty() && sequence.back().band->BandType == alr_Detail)
                sequence.back().footers.push_back(b);
            break;
        case alr_PageFooter:
            m_pageFooters.push_back(b);
            break;
        case alr_ReportFooter:
            reportFooters.push_back(b);
            break;
        case alr_GroupHeader:
        case alr_GroupFooter:
            break; // no report of the system groups
        }
    }

    int footers = 0;
    for (tAlBand *f : m_pageFooters)
        footers += scaledHeight(f);
    m_usableBottom = m_canvas.pageSize().height() - 1 - footers;
    m_current = m_usableBottom + 1; // the first band opens page 1
    m_total = m_report.detailLineCount();

    const auto ok = [this] { return !m_cancelled && !m_failed; };
    for (tAlBand *b : titles)
        if (ok() && b->Enabled)
            printBand(b, nullptr);
    for (Sequence &s : sequence) {
        if (!ok() || !s.band->Enabled)
            continue;
        for (tAlBand *h : s.headers)
            if (ok() && h->Enabled)
                printBand(h, nullptr);
        if (ok())
            printBand(s.band, &s.headers);
        for (tAlBand *f : s.footers)
            if (ok() && f->Enabled)
                printBand(f, nullptr);
    }
    for (tAlBand *b : reportFooters)
        if (ok() && b->Enabled)
            printBand(b, nullptr);
    if (ok()) {
        if (!m_pageOpen)
            openPage();
        printPageFooters();
    }
    if (!m_canvas.finish() && !m_cancelled)
        m_failed = true;
    if (m_failed) {
        if (error && error->isEmpty())
            *error = QStringLiteral("Błąd urządzenia wydruku.");
        return TAlRunResult::Failed;
    }
    return m_cancelled ? TAlRunResult::Cancelled : TAlRunResult::Done;
}

bool TAlRunner::openPage()
{
    // Page footers close every page but the last, which run() closes.
    if (m_pageOpen) {
        printPageFooters();
        if (!m_canvas.newPage()) {
            m_failed = true;
            return false;
        }
    }
    m_pageOpen = true;
    m_current = 0;
    for (tAlBand *h : m_pageHeaders) {
        if (!h->Enabled)
            continue;
        const bool print =
            h->NotFirstPageHeader() ? !m_firstPage : (!h->FirstPageHeaderOnly() || m_firstPage);
        if (print)
            placeBand(h);
    }
    m_firstPage = false;
    return true;
}

void TAlRunner::printPageFooters()
{
    m_current = m_usableBottom;
    for (tAlBand *f : m_pageFooters)
        if (f->Enabled)
            placeBand(f);
}

bool TAlRunner::printBand(tAlBand *band, const std::vector<tAlBand *> *detailHeaders)
{
    if (band->BandType == alr_NewPage) {
        // The next band opens a new page.
        m_current = m_usableBottom + 1;
        return true;
    }
    for (;;) {
        if (m_current + scaledHeight(band) > m_usableBottom) {
            if (!openPage())
                return false;
            if (detailHeaders)
                for (tAlBand *h : *detailHeaders)
                    if (h->Enabled)
                        placeBand(h);
        }
        placeBand(band);
        if (band->BandType != alr_Detail)
            return true;
        ++m_done;
        if (m_progress && !m_progress(m_done, m_total)) {
            m_cancelled = true;
            return false;
        }
        bool further = false;
        for (const auto &c : band->controls())
            further = c->advance() || further;
        if (!further)
            return true;
    }
}

void TAlRunner::placeBand(tAlBand *band)
{
    QRect bandRect(QPoint(m_bandLeft, m_current),
                   QPoint(m_bandRight - 1, m_current + scaledHeight(band) - 1));
    if (band->Color != Qt::white && band->Color.isValid()) {
        TReportItem fill;
        fill.control = band->name();
        fill.rect = fill.clip = bandRect;
        fill.filled = true;
        fill.fill = band->Color;
        m_canvas.draw(fill);
    }
    struct Placed {
        tAlControl *control;
        QRect rect;
    };
    std::vector<Placed> placed;
    for (const auto &c : band->controls()) {
        const QRect &d = c->design;
        QRect r(AlScale(d.left(), m_ratioX) + bandRect.left(), AlScale(d.top(), m_ratioY) + bandRect.top(),
                AlScale(d.width(), m_ratioX), AlScale(d.height(), m_ratioY));
        if (c->kind() == tAlControl::Kind::Label || c->kind() == tAlControl::Kind::Field) {
            auto *l = static_cast<TAlLabel *>(c.get());
            if (l->AutoSize) {
                QFont font = l->Font;
                font.setPixelSize(std::max(1, int(std::lround(l->Font.pixelSize() * m_ratioY))));
                const QString text = l->currentText().isEmpty() ? QStringLiteral(" ") : l->currentText();
                const int flags = l->WordWrap ? int(Qt::TextWordWrap) : 0;
                const QSize need = m_canvas.textSize(font, text, flags, r.width());
                const int right = r.right();
                r.setSize(QSize(l->WordWrap ? r.width() : need.width(), need.height()));
                if (l->Alignment & Qt::AlignRight)
                    r.moveRight(right);
            }
        }
        placed.push_back({c.get(), r});
    }
    if (band->ClipMode == cm_Expand)
        for (const Placed &p : placed)
            bandRect = bandRect.united(p.rect);
    for (const Placed &p : placed) {
        if (!p.control->visible && !(m_preview && p.control->VisibleInPreview))
            continue;
        if (band->ClipMode == cm_Clip) {
            // A line has no area: it counts as one pixel thick.
            const QRect hit(p.rect.topLeft(),
                            QSize(std::max(1, p.rect.width()), std::max(1, p.rect.height())));
            if (!hit.intersects(bandRect))
                continue;
            printControl(p.control, p.rect, bandRect.contains(hit) ? p.rect : p.rect.intersected(bandRect));
        } else {
            printControl(p.control, p.rect, p.rect);
        }
    }
    // Rectangles here are inclusive; the next band starts one pixel below the band's end
    // (bottom + 1 of the exclusive rectangle).
    m_current = bandRect.bottom() + 2;
}

void TAlRunner::printControl(tAlControl *control, const QRect &rect, const QRect &clip)
{
    TReportItem item;
    item.control = control->name();
    item.rect = rect;
    item.clip = clip;
    switch (control->kind()) {
    case tAlControl::Kind::Label:
    case tAlControl::Kind::Field: {
        auto *l = static_cast<TAlLabel *>(control);
        item.kind = TReportItem::Kind::Text;
        item.text = l->currentText();
        item.font = l->Font;
        item.font.setPixelSize(std::max(1, int(std::lround(l->Font.pixelSize() * m_ratioY))));
        item.textColor = l->FontColor;
        item.flags = int(l->Alignment) | (l->WordWrap ? int(Qt::TextWordWrap) : 0);
        item.filled = !l->Transparent;
        item.fill = l->Color;
        break;
    }
    case tAlControl::Kind::Shape: {
        auto *s = static_cast<TAlShape *>(control);
        item.kind = TReportItem::Kind::Shape;
        item.shape = s->Shape;
        item.pen = s->Pen;
        // At least one device pixel, and as thick on the page as on the screen.
        item.pen.setWidth(std::max(1, int(std::lround(s->Pen.width() * m_ratioX))));
        item.brush = s->Brush;
        break;
    }
    case tAlControl::Kind::Picture:
        item.kind = TReportItem::Kind::Picture;
        item.picture = &static_cast<TAlPicture *>(control)->Picture;
        break;
    }
    m_canvas.draw(item);
}

TAlRunResult TAlReport::Run(TReportCanvas &canvas, bool preview, const Progress &progress, QString *error)
{
    TAlRunner runner(*this, canvas, preview, progress);
    return runner.run(error);
}

TAlRunResult TAlReport::RenderPages(QList<QPicture> &pages, const Progress &progress, int dpi)
{
    pages.clear();
    TPictureCanvas canvas(paperSize(dpi, dpi), dpi, &pages);
    const TAlRunResult result = Run(canvas, true, progress);
    if (result == TAlRunResult::Cancelled)
        pages.clear();
    return result;
}

TAlRunResult TAlReport::WritePdf(const QString &fileName, const Progress &progress, QString *error)
{
    const auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return TAlRunResult::Failed;
    };
    TAlRunResult result;
    {
        QPdfWriter writer(fileName);
        writer.setTitle(ReportTitle);
        writer.setCreator(QStringLiteral("Kasomir"));
        writer.setResolution(600);
        QSizeF mm = AlPaperSizeMM(Papersize);
        writer.setPageSize(QPageSize(mm, QPageSize::Millimeter));
        writer.setPageOrientation(Orientation == alr_Landscape ? QPageLayout::Landscape
                                                               : QPageLayout::Portrait);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        if (!painter.begin(&writer))
            return fail(QStringLiteral("Nie można zapisać pliku ") + fileName);
        TPainterCanvas canvas(&painter, paperSize(writer.resolution(), writer.resolution()),
                              writer.resolution(), writer.resolution());
        canvas.setNewPageHandler([&writer] { return writer.newPage(); });
        result = Run(canvas, false, progress, error);
        painter.end();
    }
    if (result == TAlRunResult::Cancelled)
        QFile::remove(fileName);
    else if (result == TAlRunResult::Done &&
             (!QFileInfo(fileName).isFile() || QFileInfo(fileName).size() == 0))
        return fail(QStringLiteral("Nie można zapisać pliku ") + fileName);
    return result;
}

void SetFormLabel(TAlReport &form, const QString &baseName, const QString &text)
{
    for (const auto &b : form.bands())
        for (const auto &c : b->controls())
            if (c->kind() == tAlControl::Kind::Label && c->name().contains(baseName, Qt::CaseSensitive)) {
                static_cast<TAlLabel *>(c.get())->Caption = text;
                break;
            }
}
