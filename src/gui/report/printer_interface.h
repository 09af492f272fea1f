#pragma once
// TfrmPrinterInterface: "Drukowanie płatności". Its tag holds the document's ID; the list
// lsvElements offers the two templates, "Polecenie przelewu" and "Polecenie wpłaty", which
// "&Podgląd" previews (the dialog stays open) and "&Drukuj" prints on the default printer (the
// dialog then closes). Esc and "Anuluj" close it.

#include "core/report/document_print.h"

#include <QDialog>

#include <memory>

namespace Ui
{
class TfrmPrinterInterface;
}
class THtmlListBox;

class TfrmPrinterInterface : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmPrinterInterface(QWidget *parent = nullptr);
    ~TfrmPrinterInterface() override;

    int tag() const { return m_tag; }
    void setTag(int documentId) { m_tag = documentId; }
    THtmlListBox *lsvElements() const;

    // The two entries of the list, in order.
    static QStringList ElementItems();

public slots:
    void lsvElementsClick();
    void btnPreviewClick();
    void btnConfirmClick();
    void btnCancelClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormCreate();
    void FormKeyDown(QKeyEvent *event);
    // The chosen template filled from the document; nothing (after the message) when a record is
    // missing or the amount does not fit.
    std::unique_ptr<TfrmDocumentPrint> FillTemplate();

    std::unique_ptr<Ui::TfrmPrinterInterface> ui;
    int m_tag = -1;
};

// The main window's "Drukuj": the print dialog for the documents view's selected document, or
// the message "Nieprawidłowa płatność" when none is selected.
void mnuDocumentPrintClick(int selectedDocumentId, QWidget *parent);
