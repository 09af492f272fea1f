#include "statement_generator.h"

#include "common/codepage.h"
#include "core/importexport/statement_formats.h"

#include <QDate>
#include <QHash>
#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace {

struct Random {
    quint64 state;
    unsigned next(unsigned bound)
    {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return unsigned((state >> 33) % bound);
    }
};

const char *const kWords[] = {"Zakupy",  "spożywcze", "czynsz",  "marzec", "faktura",  "opłata",
                              "za",      "gaz",       "prąd",    "Żabka",  "wypłata",  "kartą",
                              "przelew", "zwrot",     "składka", "Łódź",   "gotówka",  "abonament"};
const char *const kNames[] = {"Jan Kowalski", "Sklep Żabka", "Firma Łódź Sp. z o.o.", "PGNiG", "Orange Polska",
                              "Anna Nowak",   "Biedronka",   "Urząd Skarbowy"};

struct Sample {
    QDate date;
    QString title;
    QString contact;
    qint64 cents; // signed
};

Sample sample(Random &r, int i)
{
    Sample s;
    s.date = QDate(2008, 1, 1).addDays(i % 365);
    const int words = 2 + int(r.next(3));
    for (int w = 0; w < words; ++w) {
        if (w)
            s.title += u' ';
        s.title += QString::fromUtf8(kWords[r.next(std::size(kWords))]);
    }
    s.title += u' ' + QString::number(i + 1);
    s.contact = QString::fromUtf8(kNames[r.next(std::size(kNames))]);
    s.cents = qint64(r.next(500000)) + 1;
    if (r.next(4) != 0)
        s.cents = -s.cents;
    return s;
}

QString amount(qint64 cents, QChar decimal, bool plus = false)
{
    const qint64 a = cents < 0 ? -cents : cents;
    QString t = QString::number(a / 100) + decimal + QString::number(a % 100).rightJustified(2, u'0');
    if (cents < 0)
        return u'-' + t;
    return plus ? u'+' + t : t;
}

QString unsignedAmount(qint64 cents, QChar decimal) { return amount(cents < 0 ? -cents : cents, decimal); }

QString quoted(const QString &t)
{
    QString q = t;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

QString text(int format, int rows, unsigned seed)
{
    Random r{seed};
    QString out;
    out.reserve(qsizetype(rows) * 120);
    const QString nl = QStringLiteral("\r\n");
    switch (format) {
    case sfOFX:
        out += QStringLiteral("OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\n\r\n<OFX>\r\n<BANKMSGSRSV1>\r\n"
                              "<STMTTRNRS>\r\n<STMTRS>\r\n<CURDEF>PLN\r\n<BANKTRANLIST>\r\n<DTSTART>20080101\r\n");
        for (int i = 0; i < rows; ++i) {
            const Sample s = sample(r, i);
            out += QStringLiteral("<STMTTRN>\r\n<TRNTYPE>") % (s.cents < 0 ? QStringLiteral("DEBIT") : QStringLiteral("CREDIT"))
                   % QStringLiteral("\r\n<DTPOSTED>") % s.date.toString(QStringLiteral("yyyyMMdd"))
                   % QStringLiteral("120000\r\n<TRNAMT>") % amount(s.cents, u'.') % QStringLiteral("\r\n<FITID>")
                   % QString::number(i + 1) % QStringLiteral("\r\n<NAME>") % s.contact % QStringLiteral("\r\n<MEMO>")
                   % s.title % QStringLiteral("\r\n</STMTTRN>\r\n");
        }
        out += QStringLiteral("</BANKTRANLIST>\r\n</STMTRS>\r\n</STMTTRNRS>\r\n</BANKMSGSRSV1>\r\n</OFX>\r\n");
        break;
    case sfQIF:
        out += QStringLiteral("!Type:Oth L\r\n");
        for (int i = 0; i < rows; ++i) {
            const Sample s = sample(r, i);
            out += u'D' % s.date.toString(QStringLiteral("dd/MM/yyyy")) % QStringLiteral("\r\nT")
                   % amount(s.cents, u',') % QStringLiteral("\r\nP") % s.title % QStringLiteral("\r\n^\r\n");
        }
        break;
    case sfKB24:
        for (int i = 0; i < rows; ++i) {
            const Sample s = sample(r, i);
            const QString d = s.date.toString(QStringLiteral("yyyy-MM-dd"));
            out += d % u',' % d % QStringLiteral(",PRZELEW,") % s.contact % u',' % s.title % u','
                   % (s.cents > 0 ? unsignedAmount(s.cents, u'.') : QString()) % u','
                   % (s.cents < 0 ? unsignedAmount(s.cents, u'.') : QString()) % QStringLiteral(",1000.00") % nl;
        }
        break;
    case sfMT940:
        out += QStringLiteral(":20:MT940\r\n:25:PL61109010140000071219812874\r\n:28C:00001\r\n:60F:C080101PLN1000,00\r\n");
        for (int i = 0; i < rows; ++i) {
            const Sample s = sample(r, i);
            const QString d = s.date.toString(QStringLiteral("yyMMdd"));
            out += QStringLiteral(":61:") % d % d.mid(2) % (s.cents < 0 ? u'D' : u'C') % u'N'
                   % unsignedAmount(s.cents, u',') % QStringLiteral("NTRFNONREF\r\n:86:020~00TRF~20") % s.title
                   % QStringLiteral("\r\n~32") % s.contact % nl;
        }
        out += QStringLiteral(":62F:C081231PLN1000,00\r\n");
        break;
    case sfMBank:
        out += QStringLiteral("mBank S.A. Bankowość Detaliczna;\r\n#Klient;\r\nJAN KOWALSKI;\r\n\r\n"
                              "#Data operacji;#Data księgowania;#Opis operacji;#Kwota;\r\n");
        for (int i = 0; i < rows; ++i) {
            const Sample s = sample(r, i);
            const QString d = s.date.toString(QStringLiteral("yyyy-MM-dd"));
            out += d % u';' % d % u';' % quoted(s.title) % u';' % quoted(amount(s.cents, u',')) % u';' % nl;
        }
        out += QStringLiteral("\r\n#Saldo końcowe;1000,00 PLN;\r\n");
        break;
    case sfMultiBank:
        out += QStringLiteral("Historia rachunku\r\nData operacji;Data księgowania;Opis operacji;Dane odbiorcy;Kwota\r\n");
        for (int i = 0; i < rows; ++i) {
            const Sample s = sample(r, i);
            const QString d = s.date.toString(QStringLiteral("yyyy-MM-dd"));
            out += d % u';' % d % u';' % quoted(s.title) % u';' % quoted(s.contact) % u';'
                   % quoted(amount(s.cents, u',')) % nl;
        }
        out += QStringLiteral("Saldo końcowe;1000,00\r\n");
        break;
    case sfBPH:
        out += QStringLiteral("Unikalny identyfikator|Data księgowania|Data efektywnej operacji|Rachunek nadawcy-odbiorcy|"
                              "Nazwa nadawcy/odbiorcy|Tytułem|Opis operacji|Kwota|Typ|Notatka|Saldo\r\n");
        for (int i = 0; i < rows; ++i) {
            const Sample s = sample(r, i);
            const QString d = s.date.toString(QStringLiteral("dd-MM-yyyy"));
            out += QString::number(i + 1) % u'|' % d % u'|' % d % QStringLiteral("|12 3456|") % s.contact % u'|'
                   % s.title % QStringLiteral("|PRZELEW|") % amount(s.cents, u',') % QStringLiteral("|OBC||1000,00") % nl;
        }
        break;
    case sfInteligo:
        out += QStringLiteral("\"Id\",\"Data księgowania\",\"Data zlecona\",\"Typ transakcji\",\"Kwota\",\"Waluta\","
                              "\"Saldo po transakcji\",\"Rachunek nadawcy/odbiorcy\",\"Nazwa nadawcy/odbiorcy\","
                              "\"Tytuł(1)\",\"Tytuł(2)\",\"Tytuł(3)\",\"Tytuł(4)\"\r\n");
        for (int i = 0; i < rows; ++i) {
            const Sample s = sample(r, i);
            const QString d = s.date.toString(QStringLiteral("yyyy-MM-dd"));
            out += quoted(QString::number(i + 1)) % u',' % quoted(d) % u',' % quoted(d)
                   % QStringLiteral(",\"Przelew z rachunku\",") % quoted(amount(s.cents, u'.'))
                   % QStringLiteral(",\"PLN\",\"1000.00\",\"12 3456\",") % quoted(s.contact) % u',' % quoted(s.title)
                   % QStringLiteral(",\"\",\"\",\"\"") % nl;
        }
        break;
    case sfPekao:
        out += QStringLiteral("Data księgowania\tData waluty\tNadawca / Odbiorca\tRachunek\tTytułem\tKwota operacji\t"
                              "Waluta\tNumer referencyjny\tTyp operacji\r\n");
        for (int i = 0; i < rows; ++i) {
            const Sample s = sample(r, i);
            const QString d = s.date.toString(QStringLiteral("yyyyMMdd"));
            out += d % u'\t' % d % u'\t' % s.contact % QStringLiteral("\t12 3456\t") % s.title % u'\t'
                   % amount(s.cents, u',') % QStringLiteral("\tPLN\tREF") % QString::number(i + 1)
                   % QStringLiteral("\tPRZELEW") % nl;
        }
        break;
    case sfIPKO:
        out += QStringLiteral("<?xml version=\"1.0\" encoding=\"iso-8859-2\"?>\r\n<account-history>\r\n<operations>\r\n");
        for (int i = 0; i < rows; ++i) {
            const Sample s = sample(r, i);
            const QString d = s.date.toString(QStringLiteral("yyyy-MM-dd"));
            QString title = s.title;
            title.replace(u'&', QStringLiteral("&amp;"));
            out += QStringLiteral("<operation>\r\n<exec-date>") % d % QStringLiteral("</exec-date>\r\n<order-date>") % d
                   % QStringLiteral("</order-date>\r\n<type>Przelew</type>\r\n<description>") % title
                   % QStringLiteral("</description>\r\n<amount curr=\"PLN\">") % amount(s.cents, u'.', true)
                   % QStringLiteral("</amount>\r\n<ending-balance curr=\"PLN\">+1000.00</ending-balance>\r\n</operation>\r\n");
        }
        out += QStringLiteral("</operations>\r\n</account-history>\r\n");
        break;
    case sfBZWBK:
        out += QStringLiteral("Historia operacji\r\nRachunek: 12 3456\r\n");
        for (int i = 0; i < rows; ++i) {
            const Sample s = sample(r, i);
            const QString d = s.date.toString(QStringLiteral("dd-MM-yyyy"));
            out += QString::number(i + 1) % u',' % d % u',' % d % u',' % quoted(s.title) % u',' % quoted(s.contact)
                   % QStringLiteral(",Konto,,,Przelew,")
                   % (s.cents < 0 ? quoted(unsignedAmount(s.cents, u',')) : QString()) % u','
                   % (s.cents > 0 ? quoted(unsignedAmount(s.cents, u',')) : QString())
                   % QStringLiteral(",\"1000,00\",,") % nl;
        }
        break;
    case sfCAMT053:
        out +=
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Document xmlns=\"urn:iso:std:iso:"
                           "20022:tech:xsd:camt.053.001.02\">\r\n<BkToCstmrStmt>\r\n<GrpHdr><MsgId>1</MsgId>"
                           "</GrpHdr>\r\n<Stmt>\r\n<Id>1</Id>\r\n<Acct><Id><IBAN>PL61109010140000071219812874"
                           "</IBAN></Id></Acct>\r\n");
        for (int i = 0; i < rows; ++i) {
            const Sample s = sample(r, i);
            const QString d = s.date.toString(QStringLiteral("yyyy-MM-dd"));
            QString title = s.title;
            title.replace(u'&', QStringLiteral("&amp;"));
            const bool debit = s.cents < 0;
            const QString indicator = debit ? QStringLiteral("DBIT") : QStringLiteral("CRDT");
            const QString party = debit ? QStringLiteral("Cdtr") : QStringLiteral("Dbtr");
            out += QStringLiteral("<Ntry>\r\n  <Amt Ccy=\"PLN\">") % unsignedAmount(s.cents, u'.') %
                   QStringLiteral("</Amt>\r\n  <CdtDbtInd>") % indicator %
                   QStringLiteral("</CdtDbtInd>\r\n  <Sts>BOOK</Sts>\r\n  <BookgDt><Dt>") % d %
                   QStringLiteral("</Dt></BookgDt>\r\n  <ValDt><Dt>") % d %
                   QStringLiteral("</Dt></ValDt>\r\n  <NtryDtls><TxDtls>\r\n    <RltdPties><") % party %
                   QStringLiteral("><Nm>") % s.contact % QStringLiteral("</Nm></") % party %
                   QStringLiteral("></RltdPties>\r\n    <RmtInf><Ustrd>") % title %
                   QStringLiteral("</Ustrd></RmtInf>\r\n  </TxDtls></NtryDtls>\r\n</Ntry>\r\n");
        }
        out += QStringLiteral("</Stmt>\r\n</BkToCstmrStmt>\r\n</Document>\r\n");
        break;
    case sfMappedCSV:
        out += QStringLiteral("Data operacji;Opis;Kontrahent;Kwota;Saldo\r\n");
        for (int i = 0; i < rows; ++i) {
            const Sample s = sample(r, i);
            out += s.date.toString(QStringLiteral("dd.MM.yyyy")) % u';' % quoted(s.title) % u';' %
                   quoted(s.contact) % u';' % amount(s.cents, u',') % QStringLiteral(";1000,00") % nl;
        }
        break;
    default:
        break;
    }
    return out;
}

// --- workbook writer -------------------------------------------------------------------------

void put16(QByteArray &b, quint16 v)
{
    char c[2];
    qToLittleEndian(v, c);
    b.append(c, 2);
}

void put32(QByteArray &b, quint32 v)
{
    char c[4];
    qToLittleEndian(v, c);
    b.append(c, 4);
}

void record(QByteArray &out, quint16 type, const QByteArray &body)
{
    put16(out, type);
    put16(out, quint16(body.size()));
    out += body;
}

QByteArray unicodeString(const QString &s, bool withLength16)
{
    QByteArray b;
    if (withLength16)
        put16(b, quint16(s.size()));
    else
        b.append(char(s.size()));
    b.append(char(1)); // UTF-16LE, no rich text
    for (QChar c : s)
        put16(b, c.unicode());
    return b;
}

QByteArray workbookStream(const std::vector<std::vector<XlsCell>> &rows)
{
    // Shared strings.
    QHash<QString, quint32> index;
    QStringList strings;
    quint32 total = 0;
    std::size_t columns = 0;
    for (const auto &row : rows) {
        columns = std::max(columns, row.size());
        for (const auto &c : row) {
            if (c.kind != XlsCell::Text)
                continue;
            ++total;
            const QString t = c.text.left(8000);
            if (!index.contains(t)) {
                index.insert(t, quint32(strings.size()));
                strings << t;
            }
        }
    }

    QByteArray bof;
    put16(bof, 0x0600);
    put16(bof, 0x0005); // workbook globals
    put16(bof, 0x0DBB);
    put16(bof, 0x07CC);
    put32(bof, 0);
    put32(bof, 0x06);

    QByteArray globals;
    record(globals, 0x0809, bof);
    QByteArray cp;
    put16(cp, 1200);
    record(globals, 0x0042, cp); // CODEPAGE: UTF-16
    QByteArray dm;
    put16(dm, 0);
    record(globals, 0x0022, dm); // DATEMODE 1900
    // SST split into CONTINUE records at string boundaries.
    {
        QByteArray body;
        put32(body, total);
        put32(body, quint32(strings.size()));
        quint16 type = 0x00FC;
        for (const QString &s : strings) {
            const QByteArray str = unicodeString(s, true);
            if (body.size() + str.size() > 8224) {
                record(globals, type, body);
                body.clear();
                type = 0x003C;
            }
            body += str;
        }
        record(globals, type, body);
    }
    const qsizetype boundsheetAt = globals.size();
    QByteArray bs;
    put32(bs, 0); // patched below
    put16(bs, 0);
    bs += unicodeString(QStringLiteral("Arkusz1"), false);
    record(globals, 0x0085, bs);
    // Padding: a stream under 4096 bytes would belong to the mini stream.
    while (globals.size() < 4096)
        record(globals, 0x00E1, QByteArray(2, '\0')); // INTERFACEHDR (ignored by readers)
    record(globals, 0x000A, QByteArray());

    QByteArray sheet;
    QByteArray sbof = bof;
    qToLittleEndian<quint16>(0x0010, sbof.data() + 2);
    record(sheet, 0x0809, sbof);
    QByteArray dim;
    put32(dim, 0);
    put32(dim, quint32(rows.size()));
    put16(dim, 0);
    put16(dim, quint16(columns));
    put16(dim, 0);
    record(sheet, 0x0200, dim);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const XlsCell &cell = rows[r][c];
            QByteArray b;
            put16(b, quint16(r));
            put16(b, quint16(c));
            put16(b, 0); // XF
            if (cell.kind == XlsCell::Text) {
                put32(b, index.value(cell.text.left(8000)));
                record(sheet, 0x00FD, b);
            } else if (cell.kind == XlsCell::Number) {
                char d[8];
                std::memcpy(d, &cell.number, 8);
                b.append(d, 8);
                record(sheet, 0x0203, b);
            }
        }
    }
    record(sheet, 0x000A, QByteArray());

    // BOUNDSHEET: offset of the sheet's BOF from the stream's start (record header 4 bytes).
    qToLittleEndian<quint32>(quint32(globals.size()), globals.data() + boundsheetAt + 4);
    return globals + sheet;
}

QByteArray compoundFile(const QByteArray &stream)
{
    constexpr quint32 kFree = 0xFFFFFFFF, kEnd = 0xFFFFFFFE, kFatSect = 0xFFFFFFFD;
    QByteArray data = stream;
    if (data.size() % 512)
        data.append(QByteArray(512 - data.size() % 512, '\0'));
    const quint32 streamSectors = quint32(data.size() / 512);
    quint32 fatSectors = 1;
    while (fatSectors * 128 < streamSectors + fatSectors + 1)
        ++fatSectors;
    const quint32 dirSector = streamSectors + fatSectors;

    QByteArray header;
    header.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    header.append(QByteArray(16, '\0'));
    put16(header, 0x003E);
    put16(header, 0x0003);
    put16(header, 0xFFFE);
    put16(header, 9);
    put16(header, 6);
    header.append(QByteArray(6, '\0'));
    put32(header, 0);
    put32(header, fatSectors);
    put32(header, dirSector);
    put32(header, 0);
    put32(header, 4096);
    put32(header, kEnd);
    put32(header, 0);
    put32(header, kEnd);
    put32(header, 0);
    for (quint32 i = 0; i < 109; ++i)
        put32(header, i < fatSectors ? streamSectors + i : kFree);

    QByteArray fat;
    for (quint32 i = 0; i < streamSectors; ++i)
        put32(fat, i + 1 < streamSectors ? i + 1 : kEnd);
    for (quint32 i = 0; i < fatSectors; ++i)
        put32(fat, kFatSect);
    put32(fat, kEnd); // directory
    while (fat.size() < qsizetype(fatSectors) * 512)
        put32(fat, kFree);

    auto entry = [](const QString &name, quint8 type, quint32 child, quint32 start, quint32 size) {
        QByteArray e;
        QByteArray n;
        for (QChar c : name)
            put16(n, c.unicode());
        put16(n, 0);
        e += n;
        e.append(QByteArray(64 - n.size(), '\0'));
        put16(e, quint16(n.size()));
        e.append(char(type));
        e.append(char(1)); // black
        put32(e, 0xFFFFFFFF);
        put32(e, 0xFFFFFFFF);
        put32(e, child);
        e.append(QByteArray(16 + 4 + 16, '\0'));
        put32(e, start);
        put32(e, size);
        put32(e, 0);
        return e;
    };
    QByteArray dir;
    dir += entry(QStringLiteral("Root Entry"), 5, 1, kEnd, 0);
    dir += entry(QStringLiteral("Workbook"), 2, 0xFFFFFFFF, 0, quint32(stream.size()));
    while (dir.size() < 512) {
        QByteArray e(128, '\0');
        qToLittleEndian<quint32>(0xFFFFFFFF, e.data() + 68);
        qToLittleEndian<quint32>(0xFFFFFFFF, e.data() + 72);
        qToLittleEndian<quint32>(0xFFFFFFFF, e.data() + 76);
        dir += e;
    }
    return header + data + fat + dir;
}

} // namespace

QByteArray WriteXlsWorkbook(const std::vector<std::vector<XlsCell>> &rows)
{
    return compoundFile(workbookStream(rows));
}

QByteArray GenerateStatement(int format, int rows, unsigned seed)
{
    if (format == sfXLS) {
        Random r{seed};
        std::vector<std::vector<XlsCell>> sheet;
        sheet.push_back({XlsCell::fromText(QStringLiteral("Date")), XlsCell::fromText(QStringLiteral("Title")),
                         XlsCell::fromText(QStringLiteral("Contact")), XlsCell::fromText(QStringLiteral("Value"))});
        rows = std::min(rows, 65535);
        for (int i = 0; i < rows; ++i) {
            const Sample s = sample(r, i);
            // Titles repeat in a bank's sheet; keep the shared strings to a realistic number.
            QString title = s.title.section(u' ', 0, -2) + u' ' + QString::number(i % 500);
            sheet.push_back({XlsCell::fromText(s.date.toString(QStringLiteral("yyyy-MM-dd"))), XlsCell::fromText(title),
                             XlsCell::fromText(s.contact), XlsCell::fromNumber(double(s.cents) / 100.0)});
        }
        return WriteXlsWorkbook(sheet);
    }
    const StatementFormat *f = StatementFormatByNumber(format);
    if (!f)
        return QByteArray();
    return EncodeText(text(format, rows, seed), f->mapped ? GeneratedCsvMapping().codePage : f->codePage);
}

CsvMapping GeneratedCsvMapping()
{
    CsvMapping m;
    m.name = QStringLiteral("Wygenerowany");
    m.delimiter = u';';
    m.quote = u'"';
    m.codePage = CodePage::Windows1250;
    m.headerRows = 1;
    m.dateColumn = 1;
    m.datePattern = QStringLiteral("dd.MM.yyyy");
    m.titleColumns = {2};
    m.contactColumn = 3;
    m.amountColumn = 4;
    m.decimalMark = u',';
    return m;
}
