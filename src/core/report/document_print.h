#pragma once
// The two payment forms a document prints on, "Polecenie przelewu" (TfrmDocumentPrint1) and
// "Polecenie wpłaty" (TfrmDocumentPrint2): one A4 page with two copies of the form, filled from
// the document, the profile's personal data, the document's account and its contact.

#include "al_report.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>

#include <memory>

enum class DocumentForm { Transfer = 1, Payment = 2 };

// The print job's title of both forms.
QString DocumentPrintJobTitle();

class TfrmDocumentPrint : public TAlReport
{
public:
    DocumentForm form() const { return m_form; }
    tAlBand *bndDefault1 = nullptr; // upper copy, for the payee
    tAlBand *bndDefault2 = nullptr; // lower copy, for the payer
    // The fillable labels' base names, in layout order (without the copy number).
    const QStringList &fillableNames() const { return m_fillable; }

protected:
    explicit TfrmDocumentPrint(DocumentForm form);

private:
    void buildCopy(tAlBand *band, int copy);
    DocumentForm m_form;
    QStringList m_fillable;
};

class TfrmDocumentPrint1 : public TfrmDocumentPrint
{
public:
    TfrmDocumentPrint1() : TfrmDocumentPrint(DocumentForm::Transfer) {}
};
class TfrmDocumentPrint2 : public TfrmDocumentPrint
{
public:
    TfrmDocumentPrint2() : TfrmDocumentPrint(DocumentForm::Payment) {}
};

std::unique_ptr<TfrmDocumentPrint> CreateDocumentPrintForm(DocumentForm form);

// What filling a template gives: the label texts by base name, or the message that refuses.
struct DocumentPrintFill {
    bool ok = false;
    QString title;   // "Drukowanie dokumentu" when refused
    QString message; // one of the not-found texts, or the amount that does not fit
    QList<QPair<QString, QString>> labels;
};

// Reads the document of the profile, the profile's row, the account (transfer form) and the
// contact, and gives every label's text. Nothing is shown: the caller shows the refusal.
DocumentPrintFill FillDocumentPrint(const QSqlDatabase &db, const QString &profile, int documentId,
                                    DocumentForm form);
// SetFormLabel for every filled label.
void ApplyDocumentPrint(TAlReport &report, const DocumentPrintFill &fill);
