// Spreadsheet: the first sheet of a workbook, first row a header, columns A-D date, title,
// contact and value. Read with FreeXL.
#include "column_file.h"
#include "import_processor.h"
#include "statement_reader.h"

#include <QFile>
#include <QFileInfo>
#include <array>
#include <vector>
#include <cmath>
#include <freexl.h>

namespace {

QString errorText(int code)
{
    switch (code) {
    case FREEXL_FILE_NOT_FOUND:
        return QStringLiteral("nie znaleziono pliku albo brak do niego dostępu");
    case FREEXL_INSUFFICIENT_MEMORY:
        return QStringLiteral("za mało pamięci");
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_INVALID_SIGNATURE:
        return QStringLiteral("plik nie jest skoroszytem w formacie XLS");
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return QStringLiteral("plik nie zawiera skoroszytu");
    case FREEXL_BIFF_ILLEGAL_SHEET_INDEX:
        return QStringLiteral("skoroszyt nie zawiera arkusza");
    case FREEXL_UNSUPPORTED_CHARSET:
    case FREEXL_INVALID_CHARACTER:
        return QStringLiteral("nieobsługiwane kodowanie znaków w skoroszycie");
    case FREEXL_CRAFTED_FILE:
        return QStringLiteral("plik jest uszkodzony");
    default:
        return QStringLiteral("plik jest uszkodzony albo nie jest skoroszytem XLS");
    }
}

QString numberText(double v)
{
    if (!std::isfinite(v))
        return QString();
    if (std::fabs(v) < 1e15) {
        QString t = QString::number(v, 'f', 4);
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
        return t;
    }
    return QString::number(v, 'g', 15);
}

QString cellText(FreeXL_CellValue &cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return numberText(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return cell.value.text_value ? QString::fromUtf8(cell.value.text_value) : QString();
    default:
        return QString();
    }
}

struct Workbook {
    const void *handle = nullptr;
    ~Workbook()
    {
        if (handle)
            freexl_close(handle);
    }
};

class XlsReader : public StatementReader {
public:
    void read(TImportProcessor &p) override
    {
        const QString prefix = QStringLiteral("ProcessXLSStatement");
        const QString path = p.spreadsheetPath();
        if (!QFileInfo(path).isFile())
            throw ImportError(QStringLiteral("Nie znaleziono pliku skoroszytu: ") + path);
        Workbook book;
        int rc = freexl_open(QFile::encodeName(path).constData(), &book.handle);
        if (rc != FREEXL_OK)
            throw ImportError(QStringLiteral("Odczytanie skoroszytu jest niemożliwe: ") + errorText(rc));
        rc = freexl_select_active_worksheet(book.handle, 0);
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (rc == FREEXL_OK)
            rc = freexl_worksheet_dimensions(book.handle, &rows, &columns);
        if (rc != FREEXL_OK)
            throw ImportError(QStringLiteral("Odczytanie arkusza jest niemożliwe: ") + errorText(rc));

        p.writeDebug(prefix + QStringLiteral(": before Execute"));
        static constexpr int kWidths[4] = {10, 64, 64, 16};
        std::vector<std::array<QString, 4>> table;
        if (rows > 1)
            table.reserve(rows - 1);
        for (unsigned int r = 1; r < rows; ++r) {
            std::array<QString, 4> values;
            for (unsigned short c = 0; c < 4 && c < columns; ++c) {
                FreeXL_CellValue cell;
                if (freexl_get_cell_value(book.handle, r, c, &cell) != FREEXL_OK)
                    continue;
                QString v = cellText(cell);
                if (v.size() > kWidths[c])
                    v.truncate(kWidths[c]);
                values[c] = std::move(v);
            }
            table.push_back(std::move(values));
        }
        p.writeDebug(prefix + QStringLiteral(": after Execute"));

        const QString dateFormat = QStringLiteral("yyyy-mm-dd");
        int number = 0;
        for (const auto &v : table)
            AppendCheckedPayment(p, prefix, ++number, v[0].trimmed(), dateFormat, v[1].trimmed(), v[2].trimmed(),
                                 v[3].trimmed());
    }
};

} // namespace

std::unique_ptr<StatementReader> CreateXlsReader() { return std::make_unique<XlsReader>(); }
