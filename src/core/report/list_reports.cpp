#include "list_reports.h"

#include "common/date_routines.h"
#include "core/planning/restriction_routines.h"

#include <algorithm>

namespace
{

constexpr int kWidth = 680; // A4 less 15 mm on each side, in design pixels

QFont listFont(int pixels, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

TAlShape *rule(tAlBand *band, const QString &name, int top)
{
    TAlShape *s = band->addShape(name, {0, top, kWidth, 0});
    s->Pen = QPen(Qt::black, 1);
    return s;
}

} // namespace

TListReportForm::TListReportForm(const QString &formName, const QString &title, const QString &heading,
                                 const QString &footer, const QDate &today)
    : TAlReport(formName)
{
    ReportTitle = title;
    LeftMarginMM = 15;
    RightMarginMM = 15;

    bndHeader = addBand(QStringLiteral("bndHeader"), alr_PageHeader, 62);
    bndHeader->ClipMode = cm_Expand;
    TAlLabel *program =
        bndHeader->addLabel(QStringLiteral("lblProgram"), {0, 8, 0, 0}, QStringLiteral("Kasomir"));
    program->Font = listFont(20, true);
    TAlLabel *name = bndHeader->addLabel(QStringLiteral("lblTitle"), {0, 36, 0, 0}, heading);
    name->Font = listFont(13);
    TAlLabel *date =
        bndHeader->addLabel(QStringLiteral("lblDate"), {kWidth - 200, 36, 200, 0}, DateToSQL(today));
    date->Font = listFont(12);
    date->Alignment = Qt::AlignRight;
    rule(bndHeader, QStringLiteral("shpHeaderRule"), 58);

    bndDetail = addBand(QStringLiteral("bndDetail"), alr_Detail, 20);
    bndDetail->ClipMode = cm_Expand;

    bndFooter = addBand(QStringLiteral("bndFooter"), alr_PageFooter, 30);
    bndFooter->ClipMode = cm_Expand;
    rule(bndFooter, QStringLiteral("shpFooterRule"), 4);
    TAlLabel *foot = bndFooter->addLabel(QStringLiteral("lblFooter"), {0, 10, kWidth, 0}, footer);
    foot->Font = listFont(11);
    foot->FontColor = QColor(80, 80, 80);
}

TAlField *TListReportForm::addDetailField(const QString &name, QRect design, bool bold, Qt::Alignment align)
{
    TAlField *f = bndDetail->addField(name, design);
    f->Font = listFont(12, bold);
    f->Alignment = align;
    f->WordWrap = align == Qt::AlignLeft;
    return f;
}

TfrmAccountOutput::TfrmAccountOutput(const QList<QStringList> &entryLines, const QString &header,
                                     const QDate &today)
    : TListReportForm(QStringLiteral("TfrmAccountOutput"), QStringLiteral("Konta - Kasomir"),
                      QStringLiteral("Konta"), header, today)
{
    bndDetail->Height = 46;
    addDetailField(QStringLiteral("lblName"), {0, 6, 460, 0}, true);
    addDetailField(QStringLiteral("lblType"), {0, 24, 460, 0});
    addDetailField(QStringLiteral("lblBalance"), {kWidth - 210, 6, 210, 0}, false, Qt::AlignRight);
    addDetailField(QStringLiteral("lblLimit"), {kWidth - 210, 24, 210, 0}, false, Qt::AlignRight);
    for (const QStringList &lines : entryLines) {
        AddNamedValue(QStringLiteral("lblName"), lines.value(0));
        AddNamedValue(QStringLiteral("lblType"), lines.value(1));
        AddNamedValue(QStringLiteral("lblBalance"), lines.value(2));
        AddNamedValue(QStringLiteral("lblLimit"), lines.value(3));
    }
}

TfrmRestrictOutput::TfrmRestrictOutput(const QStringList &items, const QString &header, const QDate &today)
    : TListReportForm(QStringLiteral("TfrmRestrictOutput"), RestrictionReportTitle(),
                      QStringLiteral("Ograniczenia"), header, today)
{
    bndDetail->Height = 66;
    addDetailField(QStringLiteral("lblName1"), {0, 6, 500, 0});
    addDetailField(QStringLiteral("lblName2"), {0, 24, 500, 0});
    addDetailField(QStringLiteral("lblName3"), {0, 42, 500, 0}, true);
    addDetailField(QStringLiteral("lblValue"), {kWidth - 170, 42, 170, 0}, false, Qt::AlignRight);
    for (const QString &item : items) {
        const RestrictionPrintLine line = RestrictionItemPrintLine(item);
        AddNamedValue(QStringLiteral("lblName1"), line.name1.trimmed());
        AddNamedValue(QStringLiteral("lblName2"), line.name2.trimmed());
        AddNamedValue(QStringLiteral("lblName3"), line.name3.trimmed());
        AddNamedValue(QStringLiteral("lblValue"), line.value.trimmed());
    }
}

TfrmDocumentOutput::TfrmDocumentOutput(const QList<Line> &lines, const QString &header, const QString &summary,
                                       const QDate &today)
    : TListReportForm(QStringLiteral("TfrmDocumentOutput"), QStringLiteral("Płatności - Kasomir"),
                      QStringLiteral("Płatności"), header + QStringLiteral("   ") + summary, today)
{
    // Lines that describe their payment get the description under the title.
    const bool described =
        std::any_of(lines.begin(), lines.end(), [](const Line &l) { return l.type != QLatin1String("?"); });
    bndDetail->Height = described ? 44 : 26;
    addDetailField(QStringLiteral("lblName"), {0, 4, 460, 0}, described);
    addDetailField(QStringLiteral("lblType"), described ? QRect(0, 22, 460, 0) : QRect(470, 4, 40, 0));
    addDetailField(QStringLiteral("lblValue"), {kWidth - 210, 4, 210, 0}, false, Qt::AlignRight);
    for (const Line &line : lines) {
        AddNamedValue(QStringLiteral("lblName"), line.name);
        AddNamedValue(QStringLiteral("lblType"), line.type);
        AddNamedValue(QStringLiteral("lblValue"), line.value);
    }
}

TfrmContactOutput::TfrmContactOutput(const QList<QList<std::pair<QString, QString>>> &contacts,
                                     const QString &header, const QDate &today)
    : TListReportForm(QStringLiteral("TfrmContactOutput"), QStringLiteral("Kontakty - Kasomir"),
                      QStringLiteral("Kontakty"), header, today)
{
    bndDetail->Height = 66;
    addDetailField(QStringLiteral("lblName"), {0, 4, 460, 0}, true);
    addDetailField(QStringLiteral("lblAddress1"), {0, 22, 460, 0});
    addDetailField(QStringLiteral("lblAddress2"), {0, 40, 460, 0});
    addDetailField(QStringLiteral("lblPhoneNumber"), {kWidth - 260, 4, 260, 0}, false, Qt::AlignRight);
    addDetailField(QStringLiteral("lblFaxNumber"), {kWidth - 260, 22, 260, 0}, false, Qt::AlignRight);
    addDetailField(QStringLiteral("lblEMailbox"), {kWidth - 260, 40, 260, 0}, false, Qt::AlignRight);
    for (const auto &values : contacts)
        for (const auto &[name, value] : values)
            AddNamedValue(name, value);
}
