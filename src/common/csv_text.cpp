#include "csv_text.h"

#include <QHash>

void AppendCsvQuoted(QString &out, const QString &text)
{
    out += u'"';
    if (text.contains(u'"')) {
        QString t = text;
        t.replace(u'"', QStringLiteral("\"\""));
        out += t;
    } else {
        out += text;
    }
    out += u'"';
}

std::vector<QStringList> ParseCsv(const QString &text)
{
    std::vector<QStringList> records;
    QStringList fields;
    QString field;
    bool inQuotes = false;
    bool wasQuoted = false;
    bool any = false;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (inQuotes) {
            if (c == u'"') {
                if (i + 1 < n && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        if (c == u'"' && !wasQuoted && field.trimmed().isEmpty()) {
            field.clear();
            inQuotes = wasQuoted = any = true;
        } else if (c == u',') {
            fields.append(field);
            field.clear();
            wasQuoted = false;
            any = true;
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            if (any || !field.isEmpty()) {
                fields.append(field);
                records.push_back(fields);
            }
            fields.clear();
            field.clear();
            wasQuoted = any = false;
        } else {
            field += c;
            any = true;
        }
    }
    if (any || !field.isEmpty()) {
        fields.append(field);
        records.push_back(fields);
    }
    return records;
}

bool CsvColumns(const QStringList &header, const QStringList &names, std::vector<int> *at, QString *error)
{
    QHash<QString, int> index;
    for (int i = 0; i < header.size(); ++i)
        index.insert(header[i].trimmed().toLower(), i);
    at->clear();
    for (const QString &name : names) {
        const auto it = index.constFind(name.toLower());
        if (it == index.constEnd()) {
            if (error)
                *error = QStringLiteral("Brak kolumny \"%1\".").arg(name);
            return false;
        }
        at->push_back(it.value());
    }
    return true;
}

bool ReadCsvTable(const QByteArray &csv, const QStringList &names, std::vector<QStringList> *records,
                  std::vector<int> *at, QString *error)
{
    *records = ParseCsv(QString::fromUtf8(csv));
    if (records->empty()) {
        if (error)
            *error = QStringLiteral("Brak wiersza nagłówka.");
        return false;
    }
    return CsvColumns(records->front(), names, at, error);
}
