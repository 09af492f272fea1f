#include "document_print.h"

#include "common/money.h"
#include "common/pln_currency_routines.h"
#include "common/string_routines.h"

#include <QSqlError>
#include <QSqlQuery>

namespace
{

const QColor kFramePen(255, 117, 117);
const QColor kTickFill(255, 176, 176);
const QColor kCaptionColour(200, 40, 40);
const QString kFontFamily = QStringLiteral("DejaVu Sans");

QFont formFont(int pixels, bool bold = false)
{
    QFont f(kFontFamily);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// Lefts of the eleven amount boxes.
constexpr int kValueLefts[11] = {532, 552, 571, 591, 610, 628, 647, 666, 686, 704, 723};

class CopyBuilder
{
public:
    CopyBuilder(tAlBand *band, int copy, QStringList *fillable)
        : m_band(band), m_copy(copy), m_fillable(fillable)
    {
    }

    TAlLabel *data(const QString &base, QRect rect, bool wrap = false, Qt::Alignment align = Qt::AlignLeft)
    {
        TAlLabel *l = m_band->addLabel(base + QString::number(m_copy), rect);
        l->AutoSize = false;
        l->WordWrap = wrap;
        l->Alignment = align;
        l->Font = formFont(12);
        if (m_copy == 1)
            m_fillable->append(base);
        return l;
    }
    TAlLabel *boxChar(const QString &base, int left, int top)
    {
        return data(base, {left, top, 10, 15}, false, Qt::AlignHCenter);
    }

    TAlLabel *caption(const QString &text, int left, int top, int pixels = 8,
                      Qt::Alignment align = Qt::AlignLeft, int width = 0)
    {
        TAlLabel *l = m_band->addLabel(
            QStringLiteral("lblCaption%1%2").arg(++m_captions, 2, 10, QChar(u'0')).arg(m_copy),
            {left, top, width, pixels + 2}, text);
        l->Font = formFont(pixels);
        l->FontColor = pixels == 9 ? Qt::black : kCaptionColour;
        l->Alignment = align;
        return l;
    }
    // A fixed letter printed in a character box.
    void letter(const QString &text, int left, int top)
    {
        TAlLabel *l = caption(text, left, top, 12, Qt::AlignHCenter, 10);
        l->AutoSize = false;
        l->design.setHeight(15);
        l->FontColor = kCaptionColour;
    }
    TAlShape *shape(QRect rect, TAlShapeType type = TAlShapeType::stRectangle)
    {
        return m_band->addShape(QStringLiteral("shpArt%1%2").arg(++m_shapes, 2, 10, QChar(u'0')).arg(m_copy),
                                rect, type);
    }
    void frame(QRect rect) { shape(rect)->Pen = QPen(kFramePen, 1); }
    void tick(int x, int bottom)
    {
        TAlShape *s = shape({x - 2, bottom - 4, 4, 4}, TAlShapeType::stSquare);
        s->Pen = QPen(Qt::NoPen);
        s->Brush = QBrush(kTickFill);
    }
    // A frame around a row of character boxes with ticks between boxes starting at the lefts.
    void boxRow(QRect rect, const QList<int> &lefts)
    {
        frame(rect);
        for (int i = 1; i < lefts.size(); ++i)
            tick((lefts[i - 1] + 10 + lefts[i]) / 2, rect.bottom() + 1);
    }
    void cutLine(QRect rect)
    {
        TAlShape *s = shape(rect);
        s->Pen = QPen(Qt::black, 1, Qt::DashLine);
    }
    void stamp(QRect rect)
    {
        TAlShape *s = shape(rect, TAlShapeType::stCircle);
        s->Pen = QPen(kFramePen, 1, Qt::DotLine);
    }

private:
    tAlBand *m_band;
    int m_copy;
    QStringList *m_fillable;
    int m_captions = 0;
    int m_shapes = 0;
};

QList<int> steps(int first, int count, int step)
{
    QList<int> lefts;
    for (int i = 0; i < count; ++i)
        lefts << first + i * step;
    return lefts;
}

} // namespace

QString DocumentPrintJobTitle()
{
    return QStringLiteral("Polecenie przelewu programu Kasomir");
}

TfrmDocumentPrint::TfrmDocumentPrint(DocumentForm form)
    : TAlReport(QStringLiteral("rptDefault")), m_form(form)
{
    Papersize = alr_A4;
    Orientation = alr_Portrait;
    LeftMarginMM = 7;
    RightMarginMM = 0;
    ReportTitle = DocumentPrintJobTitle();
    bndDefault1 = addBand(QStringLiteral("bndDefault1"), alr_Title, 473);
    bndDefault2 = addBand(QStringLiteral("bndDefault2"), alr_Title, 473);
    buildCopy(bndDefault1, 1);
    buildCopy(bndDefault2, 2);
}

void TfrmDocumentPrint::buildCopy(tAlBand *band, int copy)
{
    band->ClipMode = cm_Clip;
    const bool transfer = m_form == DocumentForm::Transfer;
    CopyBuilder b(band, copy, &m_fillable);

    // Artwork first, so the texts print over it.
    b.cutLine({196, 0, 0, 470}); // between the receipt stub and the form
    b.cutLine({0, 470, 760, 0}); // between the two copies
    // Receipt stub.
    b.frame({8, 82, 180, 50});
    b.frame({8, 134, 180, 68});
    b.frame({8, 204, 180, 24});
    b.frame({8, 230, 180, 140});
    b.stamp({50, 392, 70, 70});
    // The form.
    b.frame({205, 22, 555, 440});
    b.frame({228, 87, 510, 19});
    b.frame({228, 118, 510, 19});
    b.boxRow({226, 151, 510, 19}, transfer ? steps(231, 10, 20) : steps(271, 8, 20));
    b.boxRow({226, 183, 60, 19}, steps(231, 3, 20));
    b.boxRow({326, 183, 40, 19}, steps(331, 2, 20));
    b.boxRow({527, 183, 211, 19}, QList<int>(std::begin(kValueLefts), std::end(kValueLefts)));
    if (transfer)
        b.boxRow({226, 214, 510, 19}, steps(231, 10, 20));
    else
        b.frame({226, 214, 510, 19});
    b.frame({228, 246, 510, 19});
    b.frame({228, 278, 510, 19});
    b.frame({228, 309, 510, 19});
    b.frame({228, 341, 510, 19});
    b.stamp({245, 384, 70, 70});
    b.stamp({470, 378, 80, 80});

    // Captions.
    b.caption(copy == 1 ? QStringLiteral("dowód / pokwitowanie dla odbiorcy")
                        : QStringLiteral("dowód / pokwitowanie dla zleceniodawcy"),
              8, 6, 9);
    b.caption(copy == 1 ? QStringLiteral(" odcinek dla banku odbiorcy")
                        : QStringLiteral(" odcinek dla banku zleceniodawcy"),
              210, 6, 9);
    b.caption(QStringLiteral("nr rachunku odbiorcy:"), 10, 71);
    b.caption(QStringLiteral("nr rachunku odbiorcy cd."), 86, 121, 8, Qt::AlignRight, 100);
    b.caption(QStringLiteral("odbiorca:"), 10, 135);
    b.caption(QStringLiteral("kwota:"), 136, 206, 8, Qt::AlignRight, 50);
    b.caption(QStringLiteral("zleceniodawca:"), 10, 268);
    b.caption(QStringLiteral("Opłata:"), 10, 378);
    b.caption(QStringLiteral("Nazwa odbiorcy"), 230, 76);
    b.caption(QStringLiteral("Nazwa odbiorcy cd."), 230, 107);
    b.caption(QStringLiteral("L.k."), 231, 140);
    b.caption(QStringLiteral("Nr rachunku odbiorcy:"), 271, 140);
    b.caption(QStringLiteral("Waluta:"), 228, 172);
    b.letter(QStringLiteral("P"), 231, 185);
    b.letter(QStringLiteral("L"), 251, 185);
    b.letter(QStringLiteral("N"), 271, 185);
    b.letter(QStringLiteral("W"), 331, 185);
    b.letter(QStringLiteral("P"), 351, 185);
    b.caption(QStringLiteral("Kwota:"), 529, 172);
    b.caption(QStringLiteral("Nr rachunku zleceniodawcy (przelew) / kwota słownie (wpłata):"), 228, 203);
    b.caption(QStringLiteral("Nazwa zleceniodawcy:"), 228, 235);
    b.caption(QStringLiteral("Nazwa zleceniodawcy cd.:"), 228, 267);
    b.caption(QStringLiteral("Tytułem:"), 228, 298);
    b.caption(QStringLiteral("Tytułem cd.:"), 228, 330);
    b.caption(QStringLiteral("Opłata:"), 228, 370);
    b.caption(QStringLiteral("PrPN-F-01101"), 650, 438, 8, Qt::AlignRight, 105);
    b.caption(QStringLiteral("Kasomir"), 650, 450, 8, Qt::AlignRight, 105);

    // The fillable labels.
    b.data(QStringLiteral("lblRCAccount"), {10, 84, 175, 45}, true);
    b.data(QStringLiteral("lblCRName"), {12, 145, 166, 54}, true);
    b.data(QStringLiteral("lblCValue"), {11, 208, 174, 17});
    if (transfer)
        b.data(QStringLiteral("lblSCAccount"), {12, 232, 165, 33}, true);
    b.data(QStringLiteral("lblSCName"), {12, 280, 165, 85}, true);
    b.data(QStringLiteral("lblRName1"), {233, 89, 500, 15});
    b.data(QStringLiteral("lblRName2"), {233, 120, 500, 15});
    if (transfer) {
        b.boxChar(QStringLiteral("lblRAccountY"), 231, 153);
        b.boxChar(QStringLiteral("lblRAccountZ"), 251, 153);
    }
    for (int i = 0; i < 8; ++i)
        b.boxChar(QStringLiteral("lblRAccount%1").arg(i + 1), 271 + 20 * i, 153);
    b.data(QStringLiteral("lblRAccountX"), {434, 153, 300, 15});
    for (int i = 0; i < 11; ++i)
        b.boxChar(QStringLiteral("lblValue%1").arg(i + 1, 2, 10, QChar(u'0')), kValueLefts[i], 185);
    if (transfer) {
        for (int i = 0; i < 10; ++i)
            b.boxChar(QStringLiteral("lblSAccount%1").arg(i + 1, 2, 10, QChar(u'0')), 231 + 20 * i, 216);
        b.data(QStringLiteral("lblSAccountX"), {433, 216, 301, 15});
    } else {
        b.data(QStringLiteral("lblSAccountX"), {233, 216, 502, 15});
    }
    b.data(QStringLiteral("lblSName1"), {233, 248, 500, 15});
    b.data(QStringLiteral("lblSName2"), {233, 280, 500, 15});
    b.data(QStringLiteral("lblName1"), {233, 311, 500, 15});
    b.data(QStringLiteral("lblName2"), {233, 343, 500, 15});
}

std::unique_ptr<TfrmDocumentPrint> CreateDocumentPrintForm(DocumentForm form)
{
    if (form == DocumentForm::Payment)
        return std::make_unique<TfrmDocumentPrint2>();
    return std::make_unique<TfrmDocumentPrint1>();
}

namespace
{

DocumentPrintFill refused(const QString &text)
{
    DocumentPrintFill fill;
    fill.title = QStringLiteral("Drukowanie dokumentu");
    fill.message = text;
    return fill;
}

QString notFound(const QString &what)
{
    return QStringLiteral("Wydrukowanie dokumentu jest niemożliwe, ponieważ nie odnaleziono rekordu ") + what;
}

// The first row of a statement, or false.
bool readRow(QSqlQuery &q, const QString &sql, const QVariantList &values)
{
    if (!q.prepare(sql))
        return false;
    for (const QVariant &v : values)
        q.addBindValue(v);
    return q.exec() && q.next();
}

QString col(const QSqlQuery &q, const char *name)
{
    return q.value(QString::fromLatin1(name)).toString();
}

} // namespace

DocumentPrintFill FillDocumentPrint(const QSqlDatabase &db, const QString &profile, int documentId,
                                    DocumentForm form)
{
    const bool transfer = form == DocumentForm::Transfer;
    DocumentPrintFill fill;
    auto &labels = fill.labels;
    const auto set = [&labels](const QString &name, const QString &text) { labels.append({name, text}); };

    QSqlQuery q(db);
    // 1. The document.
    if (!readRow(q, QStringLiteral("SELECT DNM, DVL, DCN, DAI FROM Documents WHERE (ID = ?) AND (DWN = ?)"),
                 {documentId, profile}))
        return refused(notFound(QStringLiteral("dokumentu: Document.ID=%1").arg(documentId)));
    const Money amount = Money::fromRaw(q.value(1).toLongLong()).abs().roundedToCents();
    const QString amountText = amount.toDecimalText(2).replace(u'.', u',');
    const int contactId = q.value(2).toInt();
    const int accountId = q.value(3).toInt();
    // Eleven boxes hold the amount; a longer one would lose its digits.
    if (amountText.size() > 11)
        return refused(
            QStringLiteral("Wydrukowanie dokumentu jest niemożliwe, ponieważ kwota płatności nie mieści się "
                           "w polach formularza."));
    set(QStringLiteral("lblName1"), col(q, "DNM"));
    set(QStringLiteral("lblCValue"), QStringLiteral("PLN ") + amountText);
    if (!transfer)
        set(QStringLiteral("lblSAccountX"), AmountInWords(amount.toDouble()));
    for (int i = 0; i < 11; ++i)
        set(QStringLiteral("lblValue%1").arg(i + 1, 2, 10, QChar(u'0')), amountText.mid(i, 1));

    // 2. The profile.
    if (!readRow(q, QStringLiteral("SELECT MFI, MLA, MCI, MAD, MPC FROM Managers WHERE (MSN = ?)"),
                 {profile}))
        return refused(notFound(QStringLiteral("użytkownika: Managers.MSN=%1").arg(profile)));
    const QString name = QString(col(q, "MFI") + u' ' + col(q, "MLA")).trimmed();
    set(QStringLiteral("lblSCName"), name + u' ' + col(q, "MCI"));
    set(QStringLiteral("lblSName1"), name);
    set(QStringLiteral("lblSName2"), QString(col(q, "MAD") + QStringLiteral(", ") +
                                             QString(col(q, "MPC") + u' ' + col(q, "MCI")).trimmed())
                                         .trimmed());

    // 3. The account (transfer form).
    if (transfer) {
        if (!readRow(q, QStringLiteral("SELECT ID, ABN, ABC FROM Accounts WHERE (ID = ?) AND (AWN = ?)"),
                     {accountId, profile}))
            return refused(notFound(QStringLiteral("konta: Accounts.ID=%1").arg(accountId)));
        const QString number = col(q, "ABC");
        set(QStringLiteral("lblSCAccount"), SpaceAfterHyphens(number));
        for (int i = 0; i < 10; ++i)
            set(QStringLiteral("lblSAccount%1").arg(i + 1, 2, 10, QChar(u'0')), number.mid(i, 1));
        set(QStringLiteral("lblSAccountX"), number.mid(10));
    }

    // 4. The contact.
    if (!readRow(q,
                 QStringLiteral(
                     "SELECT ID, CSN, CAS, CCN, CPC, CBN, CBA FROM Contacts WHERE (ID = ?) AND (CWN = ?)"),
                 {contactId, profile}))
        return refused(notFound(QStringLiteral("kontrahenta: Contacts.ID=%1").arg(contactId)));
    set(QStringLiteral("lblCRName"), QString(col(q, "CSN") + u' ' + col(q, "CCN")).trimmed());
    set(QStringLiteral("lblRName1"), col(q, "CSN"));
    set(QStringLiteral("lblRName2"),
        col(q, "CAS") + QStringLiteral(", ") + QString(col(q, "CPC") + u' ' + col(q, "CCN")).trimmed());
    const QString payee = col(q, "CBA");
    set(QStringLiteral("lblRCAccount"), SpaceAfterHyphens(payee));
    const QString trimmed = payee.trimmed();
    if (transfer && trimmed.size() == 26) {
        set(QStringLiteral("lblRAccountY"), trimmed.mid(0, 1));
        set(QStringLiteral("lblRAccountZ"), trimmed.mid(1, 1));
        for (int i = 0; i < 8; ++i)
            set(QStringLiteral("lblRAccount%1").arg(i + 1), trimmed.mid(2 + i, 1));
        set(QStringLiteral("lblRAccountX"), trimmed.mid(10));
    } else {
        for (int i = 0; i < 8; ++i)
            set(QStringLiteral("lblRAccount%1").arg(i + 1), payee.mid(i, 1));
        set(QStringLiteral("lblRAccountX"), payee.mid(8));
    }
    fill.ok = true;
    return fill;
}

void ApplyDocumentPrint(TAlReport &report, const DocumentPrintFill &fill)
{
    for (const auto &[name, text] : fill.labels)
        SetFormLabel(report, name, text);
}
