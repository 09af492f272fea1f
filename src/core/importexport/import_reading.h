#pragma once
// ImportReading: the reading half of the statement import dialog (btnOpenClick) without widgets:
// the format list, the file chooser's filter, the checks of the chosen format and file with their
// messages, loading the file's lines and running the statement processor.

#include <QList>
#include <QString>
#include <QStringList>

class PaymentsTable;
struct CsvMapping;

namespace ImportReading {

struct ImportFormatItem {
    QString description; // the list's text
    QString value;       // the format key, compared without regard to case
};
// The entries of txtFileFormat in the order of the list (the own CSV format last).
const QList<ImportFormatItem> &ImportFormatList();
// The index of the entry whose value equals the key without regard to case; -1 for none.
int ImportFormatIndex(const QString &value);

// The file chooser's filter in its stored form (descriptions and masks separated by "|").
QString ImportFileFilter();
// The same as a list of Qt name filters ("Wszystkie pliki (*.*)", "Pliki XML (*.xml)", ...).
QStringList ImportFileNameFilters();

// A blank format value gives "Nie wybrano żadnego formatu do importowania." and false.
bool CheckImportFormat(const QString &value);
// A blank path and a path that does not exist give their messages and false.
bool CheckImportFile(const QString &path);

// The lists of the grid's Category and Contact columns: the profile's names in name order. A
// failure gives a plain message ("TfrmImport.RefreshCategories query failed: ..." /
// "TfrmImport.RefreshContacts query failed: ...") and an empty list.
QStringList ImportCategoryNames();
QStringList ImportContactNames();

struct StatementRead {
    QStringList inputLines; // the file's lines as given to the processor ("Wejście importu")
    QStringList debugLines; // the processor's diagnostic lines ("Wyjście importu")
    bool opened = false;    // the file could be loaded (the instructions panel is hidden then)
    bool ok = false;        // the reader finished without failure
    int rejectedRows = 0;   // rows left out because a value could not be read
    QStringList rejections; // their messages (the first ones)
};

// Steps 3, 5, 6 and 7 of reading a file: loads the lines (the spreadsheet format is read from its
// path), clears the table, runs the processor of the format on it and writes its diagnostic lines
// to the program log. A file that cannot be opened gives "Problem otwierania pliku"; a reader's
// failure its format's message (the rows read so far stay). debug: collect the diagnostic lines.
// The own CSV format reads with mapping (the file decoded in its code page); without one it fails
// with the format's message.
StatementRead ReadStatementFile(const QString &formatValue, const QString &path, PaymentsTable &table,
                                bool debug = true, const CsvMapping *mapping = nullptr);

} // namespace ImportReading
