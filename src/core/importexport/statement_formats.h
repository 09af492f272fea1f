#pragma once
// The statement formats: number (what the processor is created with), keys, names, the code
// page of the file and the message the import dialog shows when the reader fails.

#include "common/codepage.h"
#include "statement_reader.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

struct StatementFormat {
    int number;
    QString key;          // short lowercase key: "ofx", "mbank", "ipko", ...
    QString dialogKey;    // the value the import dialog stores: "OFX", "MBANK2", "PKO1", ...
    QString name;         // importer name used in the diagnostic lines
    QString description;  // the import dialog's list entry
    CodePage codePage;    // how the file's bytes become text
    QString failureMessage;
    std::unique_ptr<StatementReader> (*createReader)();
    bool spreadsheet = false; // read from the file's path instead of lines
    bool mapped = false;      // read by a mapping of the user's (chosen by name)
};

enum StatementFormatNumber : int {
    sfOFX = 0,
    sfQIF = 1,
    sfKB24 = 2,
    sfMT940 = 3,
    sfMBank = 4,
    sfMultiBank = 5,
    sfBPH = 6,
    sfInteligo = 7,
    sfPekao = 8,
    sfIPKO = 9,
    sfBZWBK = 10,
    sfXLS = 11,
    sfCAMT053 = 12,
    sfMappedCSV = 13,
};

const std::vector<StatementFormat> &StatementFormats();
const StatementFormat *StatementFormatByNumber(int number);
// By the short key or the dialog key, without regard to case; nullptr when none matches.
const StatementFormat *FindStatementFormat(const QString &key);

// The statement's text split into lines (CR LF, LF or CR; no empty last line for a final break).
// Bytes are decoded in the format's code page; a byte-order mark (UTF-8, UTF-16) wins over it, and
// the XML format is decoded in the encoding its declaration names.
QStringList DecodeStatementLines(const QByteArray &bytes, const StatementFormat &format);
QStringList SplitStatementLines(const QString &text);
// The same in a given code page (a byte-order mark still wins).
QStringList DecodeStatementLines(const QByteArray &bytes, CodePage page);
