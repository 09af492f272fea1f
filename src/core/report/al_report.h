#pragma once
// The banded report engine. A report form (`TAlReport`) holds bands (`tAlBand`) placed one under
// the other; each band holds controls at design positions in screen pixels (96 per inch). A run
// lays the bands out page by page on a canvas (report_canvas.h), scaling design pixels to the
// device's. List reports fill their `TAlField` controls with AddNamedValue; a detail band prints
// once per value of its longest field.

#include "report_canvas.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPen>
#include <QPicture>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

enum TAlBandType {
    alr_Title,
    alr_PageHeader,
    alr_DetailHeader,
    alr_Detail,
    alr_DetailFooter,
    alr_PageFooter,
    alr_ReportFooter,
    alr_NewPage,
    alr_GroupHeader,
    alr_GroupFooter
};
enum TAlClipMode { cm_Clip, cm_Expand, cm_Overwrite };
enum TAlPapersize { alr_A4, alr_A5, alr_Legal, alr_Letter };
enum TAlOrientation { alr_Portrait, alr_Landscape };

// The screen resolution of the design positions.
constexpr int kAlDesignDpi = 96;

// Paper size in millimetres (portrait).
QSize AlPaperSizeMM(TAlPapersize size);
// value × ratio + 0.5, rounded to the nearest whole number, halves to even.
int AlScale(int value, double ratio);

class tAlBand;

class tAlControl
{
public:
    enum class Kind { Label, Field, Shape, Picture };
    tAlControl(Kind kind, const QString &name, QRect rect) : design(rect), m_kind(kind), m_name(name) {}
    virtual ~tAlControl() = default;

    Kind kind() const { return m_kind; }
    const QString &name() const { return m_name; }
    tAlBand *band() const { return m_band; }

    QRect design; // left, top, width, height in design pixels within the band
    bool visible = true;
    bool VisibleInPreview = true; // drawn in preview even when not visible

    // Moves to the next value; true while there is one.
    virtual bool advance() { return false; }
    virtual void reset() {}

private:
    friend class tAlBand;
    friend class TAlReport;
    Kind m_kind;
    QString m_name;
    tAlBand *m_band = nullptr;
};

class TAlLabel : public tAlControl
{
public:
    TAlLabel(const QString &name, QRect design, const QString &caption = QString())
        : tAlControl(Kind::Label, name, design), Caption(caption)
    {
    }

    QString Caption;
    Qt::Alignment Alignment = Qt::AlignLeft;
    bool AutoSize = true;
    bool WordWrap = false;
    bool Transparent = true;
    QColor Color = Qt::white;
    // The font's pixel size is its character height in design pixels.
    QFont Font;
    QColor FontColor = Qt::black;

    // The text printed now: the caption, or a field's current value.
    virtual QString currentText() const { return Caption; }

protected:
    TAlLabel(Kind kind, const QString &name, QRect design) : tAlControl(kind, name, design) {}
};

class TAlField : public TAlLabel
{
public:
    TAlField(const QString &name, QRect design) : TAlLabel(Kind::Field, name, design) {}

    QStringList values;
    int index = 0;

    QString currentText() const override;
    bool advance() override;
    void reset() override { index = 0; }
    int valueCount() const { return int(values.size()); }

private:
    friend class TAlReport;
    const TAlField *m_source = nullptr; // the field a "_" field repeats
};

class TAlShape : public tAlControl
{
public:
    TAlShape(const QString &name, QRect design, TAlShapeType shape = TAlShapeType::stRectangle)
        : tAlControl(Kind::Shape, name, design), Shape(shape)
    {
    }
    TAlShapeType Shape;
    QPen Pen{Qt::black, 1};
    QBrush Brush{Qt::NoBrush}; // transparent by default
};

// A picture (a chart, say) drawn scaled into its rectangle.
class TAlPicture : public tAlControl
{
public:
    TAlPicture(const QString &name, QRect design) : tAlControl(Kind::Picture, name, design) {}
    QPicture Picture;
};

class tAlBand
{
public:
    tAlBand(const QString &name, TAlBandType type, int top, int height)
        : BandType(type), Top(top), Height(height), m_name(name)
    {
    }

    const QString &name() const { return m_name; }
    TAlBandType BandType;
    int Top;    // design position on the form: bands run in this order
    int Height; // design pixels
    QColor Color = Qt::white;
    bool Enabled = true;
    TAlClipMode ClipMode = cm_Clip;

    bool FirstPageHeaderOnly() const { return m_firstOnly; }
    bool NotFirstPageHeader() const { return m_notFirst; }
    // Turning one on turns the other off.
    void setFirstPageHeaderOnly(bool on);
    void setNotFirstPageHeader(bool on);

    const std::vector<std::unique_ptr<tAlControl>> &controls() const { return m_controls; }

    TAlLabel *addLabel(const QString &name, QRect design, const QString &caption = QString());
    TAlField *addField(const QString &name, QRect design);
    TAlShape *addShape(const QString &name, QRect design, TAlShapeType shape = TAlShapeType::stRectangle);
    TAlPicture *addPicture(const QString &name, QRect design);

private:
    friend class TAlReport;
    template <typename T> T *add(std::unique_ptr<T> control);
    bool m_firstOnly = false;
    bool m_notFirst = false;
    QString m_name;
    class TAlReport *m_report = nullptr;
    std::vector<std::unique_ptr<tAlControl>> m_controls;
};

// How a run ended.
enum class TAlRunResult { Done, Cancelled, Failed };

class TAlReport
{
public:
    explicit TAlReport(const QString &name = QStringLiteral("rptDefault"));
    virtual ~TAlReport() = default;
    TAlReport(const TAlReport &) = delete;
    TAlReport &operator=(const TAlReport &) = delete;

    const QString &objectName() const { return m_name; }

    TAlOrientation Orientation = alr_Portrait;
    TAlPapersize Papersize = alr_A4;
    int LeftMarginMM = 0;
    int RightMarginMM = 0;
    QString ReportTitle;

    tAlBand *addBand(const QString &name, TAlBandType type, int height);
    const std::vector<std::unique_ptr<tAlBand>> &bands() const { return m_bands; }
    tAlBand *band(const QString &name) const;
    tAlControl *control(const QString &name) const;
    TAlLabel *label(const QString &name) const;
    TAlField *field(const QString &name) const;

    // Appends value to the field whose name equals name without regard to case; ignored when
    // there is none.
    void AddNamedValue(const QString &name, const QString &value);

    // Called after each detail line (lines done, lines in all); false cancels the run.
    using Progress = std::function<bool(int done, int total)>;

    // Lays the report out on the canvas, page after page. `preview`: controls that are not
    // visible but VisibleInPreview are drawn too.
    TAlRunResult Run(TReportCanvas &canvas, bool preview = false, const Progress &progress = {},
                     QString *error = nullptr);
    // Preview mode: clears the list and draws each page into a new picture at the screen's
    // resolution (96 per inch unless given).
    TAlRunResult RenderPages(QList<QPicture> &pages, const Progress &progress = {}, int dpi = kAlDesignDpi);
    // The report as a PDF file (fonts embedded, 600 dpi). False with the reason in *error.
    TAlRunResult WritePdf(const QString &fileName, const Progress &progress = {}, QString *error = nullptr);

    // The paper in device pixels at the given resolution, with the orientation.
    QSize paperSize(int dpiX, int dpiY) const;
    // The number of detail lines a run prints (its progress total).
    int detailLineCount() const;

private:
    friend class tAlBand;
    friend class TAlRunner;
    QString uniqueFieldName(const QString &name) const;
    void linkRepeatFields();
    QString m_name;
    std::vector<std::unique_ptr<tAlBand>> m_bands;
};

// In each of the form's two copies (bands), sets the text of the first label, in the band's
// control order, whose name contains baseName (case-sensitive).
void SetFormLabel(TAlReport &form, const QString &baseName, const QString &text);
