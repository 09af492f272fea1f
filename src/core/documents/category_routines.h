#pragma once
// CategoryRoutines: the category tree of a profile (rows of Categories naming their parent by name),
// the repair of duplicated names, the lookup by name, the copy of the demonstration tree into a new
// profile, and the logic of the tree's commands (create a subcategory, rename, delete).

#include <QList>
#include <QString>
#include <QStringList>

namespace CategoryRoutines {

// The deepest level under which a subcategory may still be created is 3 (levels 0..4 in all).
constexpr int kMaxCategoryDepth = 4;
// A node with this text stands for no selection.
inline const QString kEmptyCategoryNode = QStringLiteral("<pusta>");

struct CategoryNode {
    QString text;        // the row's trimmed name
    int depth = 0;       // depth in the tree, 0 at the top level
    int level = 0;       // CLV as stored
    int parent = -1;     // index of the parent node, -1 at the top level
    QList<int> children; // indexes of the children in the order added
};

// The tree as the tree control shows it: nodes in the order added (by CLV, then name), each under the
// first earlier node whose text equals its parent's name without regard to letter case.
struct CategoryTree {
    QList<CategoryNode> nodes;
    QList<int> roots;

    void clear();
    // Appends a node; parentName empty or unmatched gives a top-level node. Returns its index.
    int add(const QString &name, const QString &parentName, int level);
    // Node indexes in tree order (each node followed by its subtree).
    QList<int> treeOrder() const;
    // The first node whose text equals name without regard to letter case; -1 when none.
    int find(const QString &name) const;
    // The texts of all nodes below the node, in tree order.
    QStringList descendantNames(int index) const;
};

// Reads the profile's rows ("SELECT CWN,CCN,CNM,CLV FROM Categories WHERE (CWN=?) ORDER BY CLV,CNM")
// into the tree. False after a reported failure.
bool ReadCategoryTree(const QString &profile, CategoryTree &tree);

// Gives duplicated names (compared without regard to letter case and surrounding blanks) a "_" until
// all differ, telling "Found duplicate name: " for each. The subcategories stored under the renamed
// row follow it. Stops and reports at a failed write (false).
bool MakeCategoryNamesUnique(const QString &profile);

// The ID of the run's profile's category of that name, compared without regard to letter case; 0 when
// none, -1 when the statement fails.
int GetCategoryByName(const QString &name);

// Copies the categories of "Demonstracja" into a profile that has none. False when the profile's
// categories could not be read or a row could not be copied (reported; copying goes on).
bool CopyDemonstrationCategories(const QString &profile);

// Whether a name is taken in the profile: compared without regard to letter case and surrounding
// blanks. except: a name that does not count (the category being renamed). False also on a failure.
bool CategoryNameExists(const QString &profile, const QString &name, const QString &except = QString());

// ---- Commands of the tree -----------------------------------------------------------------------

// What the commands know of the selected node.
struct CategorySelection {
    QString name;        // the node's text
    int depth = -1;      // -1: nothing selected
    bool hasChildren = false;

    bool isSelected() const { return depth >= 0 && !name.isEmpty() && name != kEmptyCategoryNode; }
};
CategorySelection SelectionOfNode(const CategoryTree &tree, int index);

// "Utwórz kategorię": a node must be selected and lie above the fourth level (messages otherwise).
bool CanCreateSubcategory(const CategorySelection &selection);
// The create dialog's confirmation: cleans and trims both texts, checks that the parent exists and
// lies above the fourth level and that a name is given. parentDepth receives the parent's CLV.
bool ConfirmCategoryCreate(const QString &profile, QString &parentText, QString &nameText, int &parentDepth);
// Appends the subcategory under the parent (CLV = parent's depth + 1) unless the name is taken.
bool CreateSubcategory(const QString &profile, const QString &parentName, int parentDepth, const QString &name);

// "Zmień kategorię": a node must be selected and not at the top level.
bool CanRenameCategory(const CategorySelection &selection);
// The rename dialog's confirmation: cleans and trims the name, refuses an empty or taken one.
bool ConfirmCategoryRename(const QString &profile, QString &nameText, const QString &oldName);
// Renames the category and moves its subcategories along, in one transaction.
bool RenameCategory(const QString &profile, const QString &oldName, const QString &newName);

// "Usuń kategorię": refuses no selection, a node with subcategories and the top level; asks, with the
// warning that the category's payments are deleted too; deletes the category and its documents in
// one transaction. True when the category was deleted (the node is then removed).
bool DeleteCategoryCommand(const QString &profile, const CategorySelection &selection);
// The deletion itself, without questions.
bool DeleteCategory(const QString &profile, const QString &name);

// The profile's category names in name order (for the parent drop-down of the create dialog).
QStringList CategoryNames(const QString &profile);

} // namespace CategoryRoutines
