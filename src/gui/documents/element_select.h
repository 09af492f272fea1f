#pragma once
// TfrmElementSelect ("Kartoteka szablonów"): the register of the profile's document templates with
// a filter (all, incomes, expenses) and a sort key (name, contact, value; kept in the settings file),
// and the commands to create, change and delete a template.

#include "core/documents/element_routines.h"

#include <QDialog>

class QAction;
class QLabel;
class QListWidget;
class QPushButton;
class TDocumentItemDelegate;

class TfrmElementSelect : public QDialog {
    Q_OBJECT
public:
    explicit TfrmElementSelect(QWidget *parent = nullptr);

    void RefreshElements();
    void setFilter(ElementRoutines::ElementFilter filter);
    void setOrder(ElementRoutines::ElementOrder order);
    ElementRoutines::ElementFilter filter() const { return m_filter; }
    ElementRoutines::ElementOrder order() const { return m_order; }
    // The selected template's name, empty when none is selected.
    QString selectedElement() const;
    // Selects the item of that name; false when there is none.
    bool selectElement(const QString &name);

public Q_SLOTS:
    void mnuElementCreateClick();
    void mnuElementModifyClick();
    void mnuElementDeleteClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void updateCommands();

    ElementRoutines::ElementFilter m_filter = ElementRoutines::ElementFilter::All;
    ElementRoutines::ElementOrder m_order = ElementRoutines::ElementOrder::Name;
    QLabel *m_lblHeader = nullptr;
    QListWidget *m_lsvElement = nullptr;
    TDocumentItemDelegate *m_delegate = nullptr;
    QAction *m_mnuCreate = nullptr;
    QAction *m_mnuModify = nullptr;
    QAction *m_mnuDelete = nullptr;
    QAction *m_mnuAll = nullptr;
    QAction *m_mnuIncomes = nullptr;
    QAction *m_mnuExpenses = nullptr;
    QAction *m_mnuByName = nullptr;
    QAction *m_mnuByContact = nullptr;
    QAction *m_mnuByValue = nullptr;
    QPushButton *m_btnCreate = nullptr;
    QPushButton *m_btnModify = nullptr;
    QPushButton *m_btnDelete = nullptr;
    QPushButton *m_btnClose = nullptr;
};

// "Kartoteka szablonów" of the main window.
void ShowElementSelect(QWidget *parent = nullptr);
