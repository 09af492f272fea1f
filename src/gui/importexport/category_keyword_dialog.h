#pragma once
// TfrmCategoryKeyword "Właściwości kategorii": the keywords of one category, which the statement
// import's classifier matches against payment titles. Words are added, changed and removed in the
// list; "Wprowadź" replaces the category's keywords by the list (CategoryKeyword in core).

#include <QDialog>
#include <QStringList>
#include <functional>

class QAction;
class QListWidget;
class QListWidgetItem;
class QMenu;

class TfrmCategoryKeyword : public QDialog {
    Q_OBJECT
public:
    TfrmCategoryKeyword(int categoryId, const QString &categoryName, const QStringList &keywords,
                        QWidget *parent = nullptr);

    // The category properties command of the tree: a category must be selected (warning
    // otherwise); its keywords are shown and, when confirmed, stored. True when stored.
    using DialogRunner = std::function<int(QDialog *dialog)>;
    static bool popCategoryPropertiesClick(const QString &categoryName, QWidget *parent = nullptr,
                                           const DialogRunner &run = {});

    QStringList items() const;
    QListWidget *list() const { return m_lsvKeywords; }

    void popKeywordCreateClick();
    void popKeywordModifyClick();
    void popKeywordDeleteClick();
    // "Wprowadź": ends an edit in progress and stores the list. False after a failure (stays open).
    bool btnConfirmClick();

private:
    void updateCommands();

    int m_categoryId;
    QListWidget *m_lsvKeywords = nullptr;
    QMenu *m_popKeyword = nullptr;
    QAction *m_modify = nullptr;
    QAction *m_delete = nullptr;
};
