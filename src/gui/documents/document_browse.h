#pragma once
// TfrmDocumentBrowse "Płatności": today's, upcoming or overdue unpaid documents of the profile, the
// kind (all, incomes, expenses: the menu and the left bar) and the order as two independent radio
// groups, the change and the deletion of a payment, and the printout of the list.

#include "core/documents/document_view_routines.h"

#include <QDialog>
#include <memory>

class QAction;
class QListWidget;

namespace Ui
{
class TfrmDocumentBrowse;
}

class TfrmDocumentBrowse : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmDocumentBrowse(DocumentViewRoutines::BrowseMode mode, QWidget *parent = nullptr,
                                const QDate &today = QDate::currentDate());
    ~TfrmDocumentBrowse() override;

    void RefreshDocuments();
    void setKind(DocumentViewRoutines::BrowseKind kind);
    void setOrder(DocumentViewRoutines::BrowseOrder order);
    const DocumentViewRoutines::BrowseResult &result() const { return m_result; }
    DocumentViewRoutines::BrowseKind kind() const { return m_kind; }
    DocumentViewRoutines::BrowseOrder order() const { return m_order; }
    int selectedDocumentID() const;
    QListWidget *list() const;

    void btnModifyClick();
    void btnDeleteClick();
    void btnPrintClick();

protected:
    void done(int result) override;

private:
    std::unique_ptr<Ui::TfrmDocumentBrowse> ui;
    DocumentViewRoutines::BrowseMode m_mode;
    DocumentViewRoutines::BrowseKind m_kind = DocumentViewRoutines::BrowseKind::All;
    DocumentViewRoutines::BrowseOrder m_order = DocumentViewRoutines::BrowseOrder::None;
    DocumentViewRoutines::BrowseResult m_result;
    QDate m_today;
    QList<QAction *> m_kindActions;
    QList<QAction *> m_orderActions;
};

// Opens the browser modally for the mode ("document-browse-future/-current/-overdue").
void ShowDocumentBrowse(DocumentViewRoutines::BrowseMode mode, QWidget *parent = nullptr);
