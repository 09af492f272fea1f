// Spreadsheet: the first sheet of a workbook, first row a header, columns A-D date, title,
// contact and value. Read with FreeXL.
#include "column_file.h"
#include "import_processor.h"
#include "statement_reader.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <string>
#include <QFileInfo>
#include <array>
#include <vector>
#include <cmath>
#include <freexl.h>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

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

// A cell as the library gave it, in plain types (what crosses from the reading process).
struct RawCell {
    unsigned char type = FREEXL_CELL_NULL;
    int integer = 0;
    double number = 0.0;
    std::string text;
};
using RawRow = std::array<RawCell, 4>;

struct RawSheet {
    int openRc = FREEXL_OK;  // opening the workbook
    int sheetRc = FREEXL_OK; // selecting the first sheet and its size
    std::vector<RawRow> rows; // below the header row
};

QString cellText(const RawCell &cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return QString::number(cell.integer);
    case FREEXL_CELL_DOUBLE:
        return numberText(cell.number);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return QString::fromUtf8(cell.text.data(), qsizetype(cell.text.size()));
    default:
        return QString();
    }
}

// Columns A-D of the first sheet, header row left out.
RawSheet loadSheet(const char *path)
{
    RawSheet sheet;
    const void *handle = nullptr;
    sheet.openRc = freexl_open(path, &handle);
    if (sheet.openRc != FREEXL_OK) {
        if (handle)
            freexl_close(handle);
        return sheet;
    }
    unsigned int rows = 0;
    unsigned short columns = 0;
    sheet.sheetRc = freexl_select_active_worksheet(handle, 0);
    if (sheet.sheetRc == FREEXL_OK)
        sheet.sheetRc = freexl_worksheet_dimensions(handle, &rows, &columns);
    if (sheet.sheetRc == FREEXL_OK) {
        for (unsigned int r = 1; r < rows; ++r) {
            RawRow row;
            for (unsigned short c = 0; c < 4 && c < columns; ++c) {
                FreeXL_CellValue cell;
                if (freexl_get_cell_value(handle, r, c, &cell) != FREEXL_OK)
                    continue;
                row[c].type = cell.type;
                if (cell.type == FREEXL_CELL_INT)
                    row[c].integer = cell.value.int_value;
                else if (cell.type == FREEXL_CELL_DOUBLE)
                    row[c].number = cell.value.double_value;
                else if (cell.type != FREEXL_CELL_NULL && cell.value.text_value)
                    row[c].text.assign(cell.value.text_value, std::min<std::size_t>(std::strlen(cell.value.text_value), 65536));
            }
            sheet.rows.push_back(std::move(row));
        }
    }
    freexl_close(handle);
    return sheet;
}

#ifdef Q_OS_UNIX
// The workbook library reads outside its buffers on some damaged files, so it runs in a child
// process: whatever a file does to it, this process only sees the rows it sends back (or none).
void putBytes(std::string &out, const void *data, std::size_t size)
{
    out.append(static_cast<const char *>(data), size);
}

std::string serialise(const RawSheet &sheet)
{
    std::string out;
    const quint32 count = quint32(sheet.rows.size());
    putBytes(out, &sheet.openRc, sizeof sheet.openRc);
    putBytes(out, &sheet.sheetRc, sizeof sheet.sheetRc);
    putBytes(out, &count, sizeof count);
    for (const RawRow &row : sheet.rows)
        for (const RawCell &c : row) {
            out.push_back(char(c.type));
            if (c.type == FREEXL_CELL_INT) {
                putBytes(out, &c.integer, sizeof c.integer);
            } else if (c.type == FREEXL_CELL_DOUBLE) {
                putBytes(out, &c.number, sizeof c.number);
            } else if (c.type != FREEXL_CELL_NULL) {
                const quint32 n = quint32(c.text.size());
                putBytes(out, &n, sizeof n);
                out += c.text;
            }
        }
    return out;
}

class Cursor {
public:
    explicit Cursor(const QByteArray &b) : m_b(b) {}
    bool take(void *to, std::size_t n)
    {
        if (n > std::size_t(m_b.size() - m_at))
            return false;
        std::memcpy(to, m_b.constData() + m_at, n);
        m_at += qsizetype(n);
        return true;
    }

private:
    const QByteArray &m_b;
    qsizetype m_at = 0;
};

bool deserialise(const QByteArray &bytes, RawSheet &sheet)
{
    Cursor in(bytes);
    quint32 count = 0;
    if (!in.take(&sheet.openRc, sizeof sheet.openRc) || !in.take(&sheet.sheetRc, sizeof sheet.sheetRc)
        || !in.take(&count, sizeof count))
        return false;
    for (quint32 r = 0; r < count; ++r) {
        RawRow row;
        for (RawCell &c : row) {
            if (!in.take(&c.type, 1))
                return false;
            if (c.type == FREEXL_CELL_INT) {
                if (!in.take(&c.integer, sizeof c.integer))
                    return false;
            } else if (c.type == FREEXL_CELL_DOUBLE) {
                if (!in.take(&c.number, sizeof c.number))
                    return false;
            } else if (c.type != FREEXL_CELL_NULL) {
                quint32 n = 0;
                if (!in.take(&n, sizeof n) || n > 65536)
                    return false;
                c.text.resize(n);
                if (!in.take(c.text.data(), n))
                    return false;
            }
        }
        sheet.rows.push_back(std::move(row));
    }
    return true;
}

bool writeAll(int fd, const char *data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

} // namespace

// A test build may define this to quiet its own checks in the reading process, whose faults are
// contained there anyway.
extern "C" void kasomir_xls_child_started() __attribute__((weak));

namespace {

// false when the child failed (crashed, timed out, sent something unreadable).
bool loadSheetIsolated(const char *path, RawSheet &sheet)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return false;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    if (pid == 0) {
        ::close(fds[0]);
        if (kasomir_xls_child_started)
            kasomir_xls_child_started();
        const std::string out = serialise(loadSheet(path));
        ::_exit(writeAll(fds[1], out.data(), out.size()) ? 0 : 1);
    }
    ::close(fds[1]);
    QByteArray received;
    constexpr qsizetype kLimit = qsizetype(1) << 30;
    constexpr int kTimeoutMs = 120000;
    bool ok = true;
    char buffer[65536];
    while (true) {
        pollfd pfd{fds[0], POLLIN, 0};
        const int ready = ::poll(&pfd, 1, kTimeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            ok = false; // hangs
            break;
        }
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        received.append(buffer, n);
        if (received.size() > kLimit) {
            ok = false;
            break;
        }
    }
    ::close(fds[0]);
    if (!ok)
        ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return ok && WIFEXITED(status) && WEXITSTATUS(status) == 0 && deserialise(received, sheet);
}
#endif

class XlsReader : public StatementReader {
public:
    void read(TImportProcessor &p) override
    {
        const QString prefix = QStringLiteral("ProcessXLSStatement");
        const QString path = p.spreadsheetPath();
        if (!QFileInfo(path).isFile())
            throw ImportError(QStringLiteral("Nie znaleziono pliku skoroszytu: ") + path);
        const QByteArray name = QFile::encodeName(path);
        RawSheet sheet;
#ifdef Q_OS_UNIX
        if (!loadSheetIsolated(name.constData(), sheet))
            throw ImportError(QStringLiteral("Odczytanie skoroszytu jest niemożliwe: ")
                              + errorText(FREEXL_CRAFTED_FILE));
#else
        sheet = loadSheet(name.constData());
#endif
        if (sheet.openRc != FREEXL_OK)
            throw ImportError(QStringLiteral("Odczytanie skoroszytu jest niemożliwe: ") + errorText(sheet.openRc));
        if (sheet.sheetRc != FREEXL_OK)
            throw ImportError(QStringLiteral("Odczytanie arkusza jest niemożliwe: ") + errorText(sheet.sheetRc));

        p.writeDebug(prefix + QStringLiteral(": before Execute"));
        static constexpr int kWidths[4] = {10, 64, 64, 16};
        std::vector<std::array<QString, 4>> table;
        table.reserve(sheet.rows.size());
        for (const RawRow &raw : sheet.rows) {
            std::array<QString, 4> values;
            for (std::size_t c = 0; c < 4; ++c) {
                QString v = cellText(raw[c]);
                if (v.size() > kWidths[c])
                    v.truncate(kWidths[c]);
                values[c] = std::move(v);
            }
            table.push_back(std::move(values));
        }
        sheet.rows.clear();
        p.writeDebug(prefix + QStringLiteral(": after Execute"));

        const QString dateFormat = QStringLiteral("yyyy-mm-dd");
        int number = 0;
        for (const auto &v : table) {
            ++number;
            AppendCheckedPayment(p, prefix, number, number + 1, v[0].trimmed(), dateFormat, v[1].trimmed(),
                                 v[2].trimmed(), v[3].trimmed());
        }
    }
};

} // namespace

std::unique_ptr<StatementReader> CreateXlsReader() { return std::make_unique<XlsReader>(); }
