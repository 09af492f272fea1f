#pragma once
// The printed lists of the views: a page heading ("Kasomir" over the list's name, today's date
// at the right), one detail line per list entry whose fields receive the entry's texts, and the
// view's header in the page footer.

#include "al_report.h"

#include <QDate>
#include <QList>
#include <QStringList>

// A list report form: the heading, the detail band `bndDetail` (cm_Expand) and the footer.
class TListReportForm : public TAlReport
{
public:
    TListReportForm(const QString &formName, const QString &title, const QString &heading,
                    const QString &footer, const QDate &today);
    tAlBand *bndHeader = nullptr;
    tAlBand *bndDetail = nullptr;
    tAlBand *bndFooter = nullptr;

protected:
    // A field of the detail band; `bold` for the line's name.
    TAlField *addDetailField(const QString &name, QRect design, bool bold = false,
                             Qt::Alignment align = Qt::AlignLeft);
};

// "Konta - Kasomir": per entry lblName, lblType, lblBalance and lblLimit receive lines 1 to 4.
class TfrmAccountOutput : public TListReportForm
{
public:
    TfrmAccountOutput(const QList<QStringList> &entryLines, const QString &header,
                      const QDate &today = QDate::currentDate());
};

// "Ograniczenia - Kasomir": per list item lblName1, lblName2, lblName3 and lblValue receive the
// item's parts <1> to <4> without markup.
class TfrmRestrictOutput : public TListReportForm
{
public:
    TfrmRestrictOutput(const QStringList &items, const QString &header,
                       const QDate &today = QDate::currentDate());
};

// "Płatności - Kasomir", the printed list of the browse windows: per row lblName (the title),
// lblType ("?", or the line under the title: method, contact and date) and lblValue (the value
// text); the window's header and summary in the footer.
class TfrmDocumentOutput : public TListReportForm
{
public:
    struct Line {
        QString name;
        QString value;
        QString type = QStringLiteral("?"); // the contact history gives its method line
    };
    TfrmDocumentOutput(const QList<Line> &lines, const QString &header, const QString &summary,
                       const QDate &today = QDate::currentDate());
};

// "Kontakty - Kasomir": per contact the named values of ContactPrintValues (lblName, lblAddress1,
// lblAddress2, lblPhoneNumber, lblFaxNumber, lblEMailbox), in the order given.
class TfrmContactOutput : public TListReportForm
{
public:
    TfrmContactOutput(const QList<QList<std::pair<QString, QString>>> &contacts, const QString &header,
                      const QDate &today = QDate::currentDate());
};
