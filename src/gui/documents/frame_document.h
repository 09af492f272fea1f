#pragma once
// The documents view: the category tree on the left, the selected category's documents of the
// current month on the right, above them the header with the subtree's balance, below them the
// comparison of the month with the month before.

#include "core/documents/category_routines.h"
#include "core/documents/document_routines.h"
#include "core/documents/document_view_routines.h"
#include "gui/shell/view_frame.h"

#include <functional>

class QAction;
class QChart;
class QChartView;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TDocumentItemDelegate;

class TfraDocument : public TViewFrame {
    Q_OBJECT
public:
    explicit TfraDocument(QWidget *parent = nullptr);

    // The list's colours and font from the scheme, then RefreshView.
    void PrepareView() override;
    // The tree, the remembered category selected, its documents listed.
    void RefreshView() override;
    bool ExecuteCommand(const QString &command) override;

    // Rebuilds the tree from the profile's rows, every node expanded; keeps the selected category.
    bool RefreshCategoryTree();
    // Lists the selected category's documents; exportFile not empty: also writes them to that file.
    // False when no category is selected or the query failed.
    bool RefreshDocuments(const QString &exportFile = QString());
    // Selects the node of that name (compared without regard to letter case, the last match wins);
    // false when there is none.
    bool SelectCategory(const QString &name);

    // The selected node's text, empty when none (or "<pusta>").
    QString selectedCategory() const;
    CategoryRoutines::CategorySelection categorySelection() const;
    int selectedDocumentID() const;
    const DocumentRoutines::DocumentListing &listing() const { return m_listing; }
    QString statisticCurrency() const;

    // The search panel: shown with the date preset to today and "Znalezione:" over the list; hidden,
    // the tree's selection lists its category again.
    void setSearchVisible(bool visible);
    bool isSearchVisible() const;
    // Runs the search of the panel's fields into the list; false when refused or failed (told).
    bool btnSearchStartClick();
    DocumentViewRoutines::SearchCriteria searchCriteria() const;
    // The navigation bar's commands ("hvrQuickIncome" ...), compared without regard to letter case;
    // false for a name the bar does not send.
    bool NavigationCommand(const QString &name);
    // "Zapłacone" of the list menu: the selected document paid or unpaid, then the list again.
    void popDocumentPaidClick();
    // Before the list menu opens: entries for a selected document only, the paid check.
    void popDocumentPopup();
    QMenu *documentMenu() const { return m_popDocument; }
    // The analysis panel and its header hidden ("Zamknij", "Ukryj").
    void hideStatistics();
    // The "changecurrency" link: the currency chosen at lblStatistic1, then the list again.
    void changeStatisticCurrency();

    // How the view opens its dialogs (modal exec by default); tests replace it.
    using DialogRunner = std::function<int(QDialog *dialog)>;
    void setDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }

public Q_SLOTS:
    void popCategoryCreateClick();
    void popCategoryModifyClick();
    void popCategoryDeleteClick();

Q_SIGNALS:
    // The selected category changed (the create command is enabled only while one is selected).
    void categorySelected(const QString &name);
    // A document item was selected or the selection went away.
    void documentSelectionChanged(int documentId);

private:
    void trvCategoryChange();
    void showStatistics();
    void updateCategoryCommands();
    void applyScheme();
    void buildSearchPanel(QWidget *parent);
    void buildNavigationBar(QWidget *parent);
    void buildDocumentMenu();
    void statisticLink(const QString &link);
    QStringList descendantsOf(QTreeWidgetItem *item) const;

    QTreeWidget *m_trvCategory = nullptr;
    QListWidget *m_lsvDocument = nullptr;
    TDocumentItemDelegate *m_delegate = nullptr;
    QLabel *m_lblCategoryName = nullptr;
    QWidget *m_panStatistic = nullptr;
    QChartView *m_chtUsage = nullptr;
    QLabel *m_lblStatistic1 = nullptr;
    QLabel *m_lblStatistic2 = nullptr;
    QLabel *m_lblStatisticCurrency = nullptr;
    QToolButton *m_btnCategoryCreate = nullptr;
    QToolButton *m_btnCategoryModify = nullptr;
    QToolButton *m_btnCategoryDelete = nullptr;
    QMenu *m_popCategory = nullptr;
    QMenu *m_popDocument = nullptr;
    QAction *m_popDocumentModify = nullptr;
    QAction *m_popDocumentDelete = nullptr;
    QAction *m_popDocumentSeparator = nullptr;
    QAction *m_popDocumentPaid = nullptr;
    QWidget *m_panSearch = nullptr;
    QComboBox *m_cboSDNM = nullptr;
    QLineEdit *m_txtSDNM = nullptr;
    QComboBox *m_cboSDNMCase = nullptr;
    QComboBox *m_cboSDDT = nullptr;
    QLineEdit *m_txtSDDT = nullptr;
    QComboBox *m_cboSDVL = nullptr;
    QLineEdit *m_txtSDVL = nullptr;
    bool m_searched = false; // a search filled the list while the panel is open
    CategoryRoutines::CategoryTree m_tree;
    DocumentRoutines::DocumentListing m_listing;
    DialogRunner m_runDialog;
    bool m_rebuilding = false;
};

// The currency pop-up of the investments area (SelectCurrency), linked in by the program: the
// symbol chosen at the label, or the current one when none was chosen.
using SelectCurrencyHook = std::function<QString(QWidget *label, const QString &current)>;
SelectCurrencyHook &DocumentViewSelectCurrency();
