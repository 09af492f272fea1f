#include "statement_formats.h"

#include "text_buffers.h"

#include <QStringDecoder>

#include <algorithm>

namespace
{

QString bankMessage(const QString &lead, const QString &filter)
{
    return lead + filter
           + QStringLiteral(" jest niemożliwe. Upewnij się że importujesz właściwy plik transakcji we "
                            "właściwym formacie, z właściwego banku.");
}

std::vector<StatementFormat> buildFormats()
{
    const QString zeZ = QStringLiteral("Importowanie płatności ze z pliku za pomocą filtra ");
    const QString zZ = QStringLiteral("Importowanie płatności z z pliku za pomocą filtra ");
    const QString z = QStringLiteral("Importowanie płatności z pliku za pomocą filtra ");
    const CodePage cp = CodePage::Windows1250;
    std::vector<StatementFormat> f;
    f.push_back({sfOFX, QStringLiteral("ofx"), QStringLiteral("OFX"), QStringLiteral("OFX Microsoft Money 98"),
                 QStringLiteral("Format OFX"), cp, bankMessage(zZ, QStringLiteral("OFX")), CreateOfxReader});
    f.push_back({sfQIF, QStringLiteral("qif"), QStringLiteral("QIF"), QStringLiteral("QIF Microsoft Money"),
                 QStringLiteral("Format QIF"), cp, bankMessage(zZ, QStringLiteral("QIF")), CreateQifReader});
    f.push_back({sfKB24, QStringLiteral("kb24"), QStringLiteral("KB24"), QStringLiteral("Kredyt Bank 24"),
                 QStringLiteral("Kredyt Bank 24"), cp, bankMessage(zeZ, QStringLiteral("KredytBank24")),
                 CreateKb24Reader});
    f.push_back({sfMT940, QStringLiteral("mt940"), QStringLiteral("MT940"), QStringLiteral("MTA 940"),
                 QStringLiteral("Format MT940"), cp, bankMessage(z, QStringLiteral("MT940")), CreateMt940Reader});
    f.push_back({sfMBank, QStringLiteral("mbank"), QStringLiteral("MBANK2"), QStringLiteral("mBank"),
                 QStringLiteral("mBank (CSV)"), cp, bankMessage(zeZ, QStringLiteral("mBank")), CreateMbankReader});
    // The three messages below were a bare "err"; they follow the others now.
    f.push_back({sfMultiBank, QStringLiteral("multibank"), QStringLiteral("MULTIBANK1"),
                 QStringLiteral("Multi Bank"), QStringLiteral("MultiBank (CSV)"), cp,
                 bankMessage(z, QStringLiteral("MultiBank")), CreateMultibankReader});
    f.push_back({sfBPH, QStringLiteral("bph"), QStringLiteral("BPH1"),
                 QStringLiteral("Bank Przemyslowo-Handlowy (CSV)"), QStringLiteral("Bank BPH (CSV)"), cp,
                 bankMessage(zeZ, QStringLiteral("BPH")), CreateBphReader});
    f.push_back({sfInteligo, QStringLiteral("inteligo"), QStringLiteral("INTELIGO1"), QStringLiteral("Inteligo"),
                 QStringLiteral("Bank Inteligo (CSV)"), cp, bankMessage(zeZ, QStringLiteral("Inteligo")),
                 CreateInteligoReader});
    f.push_back({sfPekao, QStringLiteral("pekao"), QStringLiteral("PEKAO1"), QStringLiteral("Peako S.A."),
                 QStringLiteral("Bank Pekao S.A. (CSV)"), cp, bankMessage(z, QStringLiteral("Pekao S.A.")),
                 CreatePekaoReader});
    f.push_back({sfIPKO, QStringLiteral("ipko"), QStringLiteral("PKO1"), QStringLiteral("iPKO (XML)"),
                 QStringLiteral("iPKO (XML)"), CodePage::ISO8859_2, bankMessage(z, QStringLiteral("iPKO")),
                 CreateIpkoXmlReader});
    f.push_back({sfBZWBK, QStringLiteral("bzwbk"), QStringLiteral("BZWBK"),
                 QStringLiteral("Bank Zachodni WBK (CSV)"), QStringLiteral("Bank Zachodni WBK (CSV)"), cp,
                 bankMessage(z, QStringLiteral("BZ-WBK")), CreateBzwbkReader});
    f.push_back({sfXLS, QStringLiteral("xls"), QStringLiteral("XLS"), QStringLiteral("XLS"),
                 QStringLiteral("Microsoft Excel (XLS)"), cp,
                 QStringLiteral("Importowanie płatności ze z pliku za pomocą filtra Excel jest niemożliwe. "
                                "Sprawdź instrukcje dotyczące importowania transakcji z plików Excel."),
                 CreateXlsReader, true});
    f.push_back({sfCAMT053, QStringLiteral("camt053"), QStringLiteral("CAMT053"),
                 QStringLiteral("ISO 20022 CAMT.053"), QStringLiteral("ISO 20022 CAMT.053 (XML)"),
                 CodePage::Utf8, bankMessage(z, QStringLiteral("CAMT.053")), CreateCamt053Reader});
    f.push_back({sfMappedCSV, QStringLiteral("csv"), QStringLiteral("CSV"),
                 QStringLiteral("Własny format CSV"), QStringLiteral("Własny format CSV"), cp,
                 QStringLiteral(
                     "Importowanie płatności z pliku za pomocą własnego formatu CSV jest niemożliwe. Sprawdź "
                     "ustawienia formatu: separator, kodowanie i numery kolumn."),
                 CreateMappedCsvReader, false, true});
    return f;
}

// The encoding named by an XML declaration at the start of the bytes; empty when there is none.
QByteArray declaredEncoding(const QByteArray &bytes)
{
    const QByteArray head = bytes.left(256);
    if (!head.startsWith("<?xml"))
        return QByteArray();
    const qsizetype end = head.indexOf("?>");
    const QByteArray decl = end < 0 ? head : head.left(end);
    qsizetype p = decl.indexOf("encoding");
    if (p < 0)
        return QByteArray();
    p += 8;
    while (p < decl.size() && (decl[p] == ' ' || decl[p] == '='))
        ++p;
    if (p >= decl.size() || (decl[p] != '"' && decl[p] != '\''))
        return QByteArray();
    const char quote = decl[p];
    const qsizetype close = decl.indexOf(quote, p + 1);
    if (close < 0)
        return QByteArray();
    return decl.mid(p + 1, close - p - 1).trimmed().toLower();
}

} // namespace

const std::vector<StatementFormat> &StatementFormats()
{
    static const std::vector<StatementFormat> formats = buildFormats();
    return formats;
}

const StatementFormat *StatementFormatByNumber(int number)
{
    for (const auto &f : StatementFormats())
        if (f.number == number)
            return &f;
    return nullptr;
}

const StatementFormat *FindStatementFormat(const QString &key)
{
    const QString k = key.trimmed();
    for (const auto &f : StatementFormats())
        if (k.compare(f.key, Qt::CaseInsensitive) == 0 || k.compare(f.dialogKey, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

QStringList SplitStatementLines(const QString &text)
{
    return SplitSharedLines(text); // copied: the lines' breaks are overwritten
}

QStringList DecodeStatementLines(const QByteArray &bytes, CodePage page)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return SplitSharedLines(QString::fromUtf8(QByteArrayView(bytes).sliced(3)));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                            : QStringConverter::Utf16BE);
        return SplitSharedLines(decoder(QByteArrayView(bytes).sliced(2)));
    }
    // Text written in two-byte units without a byte-order mark: every other byte of the start is 0.
    const qsizetype head = std::min<qsizetype>(bytes.size(), 256) & ~qsizetype(1);
    if (head >= 4) {
        qsizetype zeroEven = 0, zeroOdd = 0;
        for (qsizetype i = 0; i < head; ++i)
            if (bytes[i] == 0)
                ++(i % 2 ? zeroOdd : zeroEven);
        // Mostly ASCII text: at least three of four high bytes are 0, and hardly any low byte.
        const qsizetype units = head / 2;
        const bool little = zeroOdd * 4 >= units * 3 && zeroEven * 20 <= units;
        const bool big = zeroEven * 4 >= units * 3 && zeroOdd * 20 <= units;
        if (little || big) {
            QStringDecoder decoder(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
            return SplitSharedLines(decoder(bytes));
        }
    }
    return SplitSharedLines(DecodeText(bytes, page));
}

QStringList DecodeStatementLines(const QByteArray &bytes, const StatementFormat &format)
{
    CodePage page = format.codePage;
    if (format.number == sfIPKO || format.number == sfCAMT053) {
        // Without a declaration an XML document is UTF-8.
        const QByteArray enc = declaredEncoding(bytes);
        if (enc.isEmpty() || enc == "utf-8" || enc == "utf8")
            page = CodePage::Utf8;
        else if (enc == "windows-1250" || enc == "cp1250")
            page = CodePage::Windows1250;
        else
            page = CodePage::ISO8859_2; // what the bank declares (also when it calls it Latin-1)
    }
    return DecodeStatementLines(bytes, page);
}
