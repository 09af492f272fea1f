#pragma once
// TfrmCsvMapping: the user's own CSV format (delimiter, quote, code page, rows to skip, the columns
// of date, amount or debit and credit, title and contact, date pattern, decimal mark) with a live
// preview of the first 20 records of a file. The mapping is saved per profile by name.

#include "core/importexport/csv_mapping.h"

#include <QDialog>
#include <QSqlDatabase>
#include <functional>
#include <memory>

namespace Ui
{
class TfrmCsvMapping;
}

class TfrmCsvMapping : public QDialog
{
    Q_OBJECT
public:
    TfrmCsvMapping(QSqlDatabase db, const QString &profile, QWidget *parent = nullptr);
    ~TfrmCsvMapping() override;

    // The file the preview shows (its first bytes are read once).
    void setPreviewFile(const QString &path);
    // Shows the stored mapping of that name (or a new one under that name).
    void selectMapping(const QString &name);

    // The mapping as the fields hold it, and the name it was saved under after "Zapisz".
    CsvMapping mapping() const;
    void setMapping(const CsvMapping &mapping);
    QString savedName() const { return m_savedName; }

    // Tests answer the file chooser.
    std::function<QString(QWidget *)> chooseFile;

private:
    void refreshNames();
    void refreshPreview();
    void updateModes();
    void btnConfirmClick();
    void btnDeleteClick();
    void btnFileClick();

    std::unique_ptr<Ui::TfrmCsvMapping> ui;
    QSqlDatabase m_db;
    QString m_profile;
    QByteArray m_previewBytes;
    QString m_savedName;
    bool m_loading = false;
};
