#include "category_routines.h"

#include "common/log_routines.h"
#include "common/message_routines.h"
#include "common/string_routines.h"
#include "datastore/app_context.h"
#include "datastore/database_routines.h"
#include "datastore/transaction_guard.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

namespace CategoryRoutines
{

namespace
{

const QString kQueryTitle = QStringLiteral("Problem kwerendy");
const QString kCreateTitle = QStringLiteral("Tworzenie nowej kategorii");

// The quoting of the SQL writers drops apostrophes; copies keep that form.
QString withoutApostrophes(const QString &text)
{
    QString t = text;
    t.remove(u'\'');
    return t;
}

// Names compare without regard to letter case (Polish letters too) and surrounding blanks.
QString nameKey(const QString &name)
{
    return name.trimmed().toUpper();
}

void queryProblem(const QString &message, const QSqlQuery &query, const QString &sql)
{
    ShowInfoDialog(kQueryTitle, message, query.lastError().text(), sql);
}

struct Row {
    int id = 0;
    QString name;
    QString parent;
    int level = 0;
};

bool readRows(const QString &profile, QList<Row> &rows, QString &error)
{
    QSqlQuery q(App().db());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT ID,CNM,CCN,CLV FROM Categories WHERE (CWN=?)"));
    q.addBindValue(profile);
    if (!q.exec()) {
        error = q.lastError().text();
        return false;
    }
    rows.clear();
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt()});
    return true;
}

} // namespace

// ---- Tree ---------------------------------------------------------------------------------------

void CategoryTree::clear()
{
    nodes.clear();
    roots.clear();
}

int CategoryTree::add(const QString &name, const QString &parentName, int level)
{
    CategoryNode node;
    node.text = name.trimmed();
    node.level = level;
    const QString parentText = parentName.trimmed();
    const int parentIndex = parentText.isEmpty() ? -1 : find(parentText);
    node.parent = parentIndex;
    node.depth = parentIndex < 0 ? 0 : nodes[parentIndex].depth + 1;
    const int index = int(nodes.size());
    nodes.append(node);
    if (parentIndex < 0)
        roots.append(index);
    else
        nodes[parentIndex].children.append(index);
    return index;
}

QList<int> CategoryTree::treeOrder() const
{
    QList<int> order;
    order.reserve(nodes.size());
    QList<int> stack;
    for (auto it = roots.crbegin(); it != roots.crend(); ++it)
        stack.append(*it);
    while (!stack.isEmpty()) {
        const int i = stack.takeLast();
        order.append(i);
        const QList<int> &children = nodes[i].children;
        for (auto it = children.crbegin(); it != children.crend(); ++it)
            stack.append(*it);
    }
    return order;
}

int CategoryTree::find(const QString &name) const
{
    const QString key = name.toUpper();
    for (int i = 0; i < nodes.size(); ++i)
        if (nodes[i].text.toUpper() == key)
            return i;
    return -1;
}

QStringList CategoryTree::descendantNames(int index) const
{
    QStringList names;
    if (index < 0 || index >= nodes.size())
        return names;
    QList<int> stack;
    const QList<int> &top = nodes[index].children;
    for (auto it = top.crbegin(); it != top.crend(); ++it)
        stack.append(*it);
    while (!stack.isEmpty()) {
        const int i = stack.takeLast();
        names.append(nodes[i].text);
        const QList<int> &children = nodes[i].children;
        for (auto it = children.crbegin(); it != children.crend(); ++it)
            stack.append(*it);
    }
    return names;
}

bool ReadCategoryTree(const QString &profile, CategoryTree &tree)
{
    tree.clear();
    QSqlQuery q(App().db());
    q.setForwardOnly(true);
    const QString sql =
        QStringLiteral("SELECT CWN,CCN,CNM,CLV FROM Categories WHERE (CWN=?) ORDER BY CLV,CNM ASC;");
    q.prepare(sql);
    q.addBindValue(profile);
    if (!q.exec()) {
        ShowInfoDialog(kQueryTitle, QStringLiteral("Wystąpił problem wykonywania kwerendy"),
                       q.lastError().text(), sql);
        return false;
    }
    while (q.next())
        tree.add(q.value(2).toString(), q.value(1).toString(), q.value(3).toInt());
    return true;
}

CategorySelection SelectionOfNode(const CategoryTree &tree, int index)
{
    CategorySelection s;
    if (index < 0 || index >= tree.nodes.size())
        return s;
    s.name = tree.nodes[index].text;
    s.depth = tree.nodes[index].depth;
    s.hasChildren = !tree.nodes[index].children.isEmpty();
    return s;
}

// ---- Repair, lookup, copy -----------------------------------------------------------------------

bool MakeCategoryNamesUnique(const QString &profile)
{
    QSqlDatabase db = App().db();
    // Each pass renames one row, so as many passes as rows always end the repair.
    for (int pass = 0;; ++pass) {
        QList<Row> rows;
        QString error;
        if (!readRows(profile, rows, error)) {
            ShowInfoDialog(
                kQueryTitle, QStringLiteral("Wystąpił problem wykonywania kwerendy"), error,
                QStringLiteral("SELECT CWN,CNM,CCN,CLV FROM Categories WHERE (CWN=?) ORDER BY CNM ASC;"));
            return false;
        }
        if (pass > rows.size())
            return true;
        // Name order without regard to letter case, so that equal names meet; of equal names the
        // older row keeps its name.
        std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
            const QString ka = nameKey(a.name), kb = nameKey(b.name);
            if (ka != kb)
                return ka < kb;
            return a.id < b.id;
        });
        int current = -1;
        for (int i = 1; i < rows.size(); ++i) {
            if (nameKey(rows[i].name) == nameKey(rows[i - 1].name)) {
                current = i;
                break;
            }
        }
        if (current < 0)
            return true;

        const Row &previous = rows[current - 1];
        const Row &row = rows[current];
        ShowMessageDialog(QString(), QStringLiteral("Found duplicate name: ") + previous.name, mkMessage);
        const QString newName = row.name + u'_';
        WriteLog(QStringLiteral("MakeCategoryNamesUnique: ") + row.name + QStringLiteral(" -> ") + newName);

        TransactionGuard transaction(db);
        if (!transaction.ok()) {
            ShowInfoDialog(kQueryTitle, transaction.message(), transaction.details());
            return false;
        }
        if (!transaction.ok()) {
            ShowInfoDialog(kQueryTitle, transaction.message(), transaction.details());
            return false;
        }
        QSqlQuery rename(db);
        const QString renameSql = QStringLiteral("UPDATE Categories SET CNM=? WHERE (ID=?)");
        rename.prepare(renameSql);
        rename.addBindValue(newName);
        rename.addBindValue(row.id);
        if (!rename.exec()) {
            queryProblem(QStringLiteral("Zapisanie kategorii jest niemożliwe."), rename, renameSql);
            return false;
        }
        // The subcategories stored under the renamed row's own name follow it.
        QSqlQuery children(db);
        const QString childrenSql =
            QStringLiteral("UPDATE Categories SET CCN=? WHERE (CWN=?) AND (CLV=?) AND (CCN=?)");
        children.prepare(childrenSql);
        children.addBindValue(newName);
        children.addBindValue(profile);
        children.addBindValue(row.level + 1);
        children.addBindValue(row.name);
        if (!children.exec()) {
            queryProblem(QStringLiteral("Zapisanie kategorii jest niemożliwe."), children, childrenSql);
            return false;
        }
        if (!transaction.commit()) {
            ShowInfoDialog(kQueryTitle, QStringLiteral("Zapisanie kategorii jest niemożliwe."),
                           db.lastError().text(), renameSql);
            return false;
        }
    }
}

int GetCategoryByName(const QString &name)
{
    QSqlQuery q(App().db());
    const QString sql =
        QStringLiteral("SELECT ID, CWN, CNM FROM Categories WHERE (UPPER(CWN)=?) AND (UPPER(CNM)=?)");
    WriteLog(QStringLiteral("GetCategoryByName: SQL: ") + sql);
    q.prepare(sql);
    q.addBindValue(App().profile.toUpper());
    q.addBindValue(name.toUpper());
    if (!q.exec()) {
        WriteLog(QStringLiteral("GetCategoryByName: Exception:") + q.lastError().text());
        return -1;
    }
    return q.next() ? q.value(0).toInt() : 0;
}

bool CopyDemonstrationCategories(const QString &profile)
{
    QSqlDatabase db = App().db();
    // The check and the copy under one write lock: two first starts of a new profile (two windows,
    // two machines on one server) copy the tree once.
    TransactionGuard transaction(db);
    if (!transaction.ok()) {
        ShowInfoDialog(kQueryTitle, transaction.message(), transaction.details());
        return false;
    }
    const QString selectSql = QStringLiteral("SELECT * FROM Categories WHERE (CWN=?)");
    {
        QSqlQuery q(db);
        q.prepare(selectSql);
        q.addBindValue(profile);
        if (!q.exec()) {
            queryProblem(QStringLiteral("Wystąpił problem wykonywania kwerendy"), q, selectSql);
            return false;
        }
        if (q.next())
            return true;
    }
    QSqlQuery demo(db);
    demo.setForwardOnly(true);
    demo.prepare(QStringLiteral("SELECT CNM,CCN,CLV FROM Categories WHERE (CWN=?) ORDER BY ID"));
    demo.addBindValue(QString::fromLatin1(kDemonstrationProfile));
    if (!demo.exec()) {
        queryProblem(QStringLiteral("Wystąpił problem wykonywania kwerendy"), demo, selectSql);
        return false;
    }
    struct Copy {
        QString name, parent;
        int level;
    };
    QList<Copy> copies;
    while (demo.next())
        copies.append({demo.value(0).toString(), demo.value(1).toString(), demo.value(2).toInt()});
    demo.finish();

    const QString insertSql = QStringLiteral("INSERT INTO Categories (CWN,CNM,CCN,CLV) VALUES (?,?,?,?)");
    QSqlQuery ins(db);
    ins.prepare(insertSql);
    for (const Copy &c : copies) {
        ins.addBindValue(profile);
        ins.addBindValue(withoutApostrophes(c.name));
        ins.addBindValue(withoutApostrophes(c.parent));
        ins.addBindValue(c.level);
        // The whole tree or none of it: half a tree would never be completed later, since a
        // profile with categories is not copied again.
        if (!ins.exec()) {
            queryProblem(QStringLiteral("Utworzenie zestawu domyślnych kategorii jest niemożliwe."), ins,
                         insertSql);
            transaction.rollback();
            return false;
        }
    }
    if (!transaction.commit()) {
        ShowInfoDialog(kQueryTitle,
                       QStringLiteral("Utworzenie zestawu domyślnych kategorii jest niemożliwe."),
                       transaction.details(), insertSql);
        return false;
    }
    return true;
}

bool CategoryNameExists(const QString &profile, const QString &name, const QString &except)
{
    QList<Row> rows;
    QString error;
    if (!readRows(profile, rows, error)) {
        ShowInfoDialog(kQueryTitle, QStringLiteral("Wystąpił problem wykonywania kwerendy"), error,
                       QStringLiteral("SELECT CWN,CNM FROM Categories WHERE (CWN=?) AND (CNM=?)"));
        return false;
    }
    const QString key = nameKey(name);
    const QString exceptKey = except.isNull() ? QString() : nameKey(except);
    for (const Row &r : rows) {
        const QString k = nameKey(r.name);
        if (k == key && !(k == exceptKey && !except.isNull()))
            return true;
    }
    return false;
}

QStringList CategoryNames(const QString &profile)
{
    QStringList names;
    QSqlQuery q(App().db());
    q.setForwardOnly(true);
    const QString sql = QStringLiteral("SELECT CWN, CNM FROM Categories WHERE (CWN=?) ORDER BY CNM ASC;");
    q.prepare(sql);
    q.addBindValue(profile);
    if (!q.exec()) {
        queryProblem(QStringLiteral("Wystąpił problem wykonywania kwerendy"), q, sql);
        return names;
    }
    while (q.next())
        names << q.value(1).toString();
    return names;
}

// ---- Create -------------------------------------------------------------------------------------

bool CanCreateSubcategory(const CategorySelection &selection)
{
    if (!selection.isSelected()) {
        ShowMessageDialog(
            kCreateTitle,
            QStringLiteral("Nie można utworzyć podkategorii. Kliknij najpierw na kategorii, dla "
                           "której utworzyć podkategorię."),
            mkMessage);
        return false;
    }
    if (selection.depth >= kMaxCategoryDepth) {
        ShowMessageDialog(kCreateTitle,
                          QStringLiteral("Nie można utworzyć podkategorii, ponieważ możesz dodać maksymalnie "
                                         "cztery poziomy podkategorii."),
                          mkMessage);
        return false;
    }
    return true;
}

bool ConfirmCategoryCreate(const QString &profile, QString &parentText, QString &nameText, int &parentDepth)
{
    parentText = CleanName(parentText).trimmed();
    if (parentText.isEmpty()) {
        ShowMessageDialog(
            kCreateTitle,
            QStringLiteral("Nie można utworzyć nowej kategorii. Powinieneś wybrać kategorię nadrzędną."),
            mkMessage);
        return false;
    }
    QSqlQuery q(App().db());
    const QString sql = QStringLiteral("SELECT CWN,CNM,CLV FROM Categories WHERE (CWN=?) AND (CNM=?)");
    q.prepare(sql);
    q.addBindValue(profile);
    q.addBindValue(parentText);
    if (!q.exec()) {
        queryProblem(QStringLiteral("Wystąpił problem wykonywania kwerendy"), q, sql);
        return false;
    }
    if (!q.next()) {
        ShowMessageDialog(kCreateTitle,
                          QStringLiteral("Nie można utworzyć nowej kategorii. Powinieneś wybrać istniejącą "
                                         "kategorię nadrzędną."),
                          mkMessage);
        return false;
    }
    parentDepth = q.value(2).toInt();
    // A parent chosen from the drop-down obeys the same four-level limit as the selected node.
    if (parentDepth >= kMaxCategoryDepth) {
        ShowMessageDialog(kCreateTitle,
                          QStringLiteral("Nie można utworzyć podkategorii, ponieważ możesz dodać maksymalnie "
                                         "cztery poziomy podkategorii."),
                          mkMessage);
        return false;
    }
    nameText = CleanName(nameText).trimmed();
    if (nameText.isEmpty()) {
        ShowMessageDialog(QStringLiteral("Nieprawidłowa kategoria"),
                          QStringLiteral("Należy podać nazwę tworzonej podkategorii."), mkMessage);
        return false;
    }
    return true;
}

bool CreateSubcategory(const QString &profile, const QString &parentName, int parentDepth,
                       const QString &name)
{
    const QString cleanName = CleanName(name).trimmed();
    if (cleanName.isEmpty()) {
        ShowMessageDialog(QStringLiteral("Nieprawidłowa kategoria"),
                          QStringLiteral("Należy podać nazwę tworzonej podkategorii."), mkMessage);
        return false;
    }
    if (parentDepth >= kMaxCategoryDepth) {
        ShowMessageDialog(kCreateTitle,
                          QStringLiteral("Nie można utworzyć podkategorii, ponieważ możesz dodać maksymalnie "
                                         "cztery poziomy podkategorii."),
                          mkMessage);
        return false;
    }
    if (CategoryNameExists(profile, cleanName)) {
        ShowMessageDialog(
            kCreateTitle,
            QStringLiteral("Nie można utworzyć podkategorii, ponieważ wprowadzona nazwa została już "
                           "wykorzystana."),
            mkMessage);
        return false;
    }
    QSqlQuery ins(App().db());
    const QString sql = QStringLiteral("INSERT INTO Categories (CWN,CNM,CCN,CLV) VALUES (?,?,?,?)");
    ins.prepare(sql);
    ins.addBindValue(profile);
    ins.addBindValue(cleanName);
    ins.addBindValue(parentName);
    ins.addBindValue(parentDepth + 1);
    if (!ins.exec()) {
        queryProblem(
            QStringLiteral("Dodanie lub zmiana kategorii jest niemożliwe. Upewnij się że podana nazwa jest "
                           "unikalna."),
            ins, sql);
        return false;
    }
    return true;
}

// ---- Rename -------------------------------------------------------------------------------------

bool CanRenameCategory(const CategorySelection &selection)
{
    if (!selection.isSelected()) {
        ShowMessageDialog(
            QStringLiteral("Zmienianie kategorii"),
            QStringLiteral("Kliknij najpierw na kategorii którą chcesz zmienić lewym przyciskiem "
                           "myszy i wybierz polecenie zmiany nazwy ponownie."),
            mkMessage);
        return false;
    }
    if (selection.depth == 0) {
        ShowMessageDialog(
            QStringLiteral("Modyfikacja kategorii"),
            QStringLiteral("Nie możesz zmieniać nazw kategorii na najwyższym poziomie w hierarchii."),
            mkMessage);
        return false;
    }
    return true;
}

bool ConfirmCategoryRename(const QString &profile, QString &nameText, const QString &oldName)
{
    nameText = CleanName(nameText).trimmed();
    if (nameText.isEmpty()) {
        ShowMessageDialog(QStringLiteral("Nieprawidłowa nazwa"),
                          QStringLiteral("Należy wprowadzić nazwę kategorii przed jej zaakceptowaniem."),
                          mkMessage);
        return false;
    }
    // A change of letter case only renames the category itself.
    if (CategoryNameExists(profile, nameText, oldName)) {
        ShowMessageDialog(
            QStringLiteral("Nieprawidłowa nazwa"),
            QStringLiteral("Wprowadzona nazwa kategorii nie jest unikatowa. Spróbuj nazwać kategorię "
                           "inaczej tak aby nazwa była unikatowa."),
            mkMessage);
        return false;
    }
    return true;
}

bool RenameCategory(const QString &profile, const QString &oldName, const QString &newName)
{
    const QString name = newName.trimmed();
    QList<Row> rows;
    QString error;
    const QString findSql = QStringLiteral("SELECT CWN, CNM FROM Categories WHERE (CWN=?) AND (CNM=?)");
    if (!readRows(profile, rows, error)) {
        ShowInfoDialog(
            kQueryTitle,
            QStringLiteral("Dodanie lub zmiana kategorii jest niemożliwe. Upewnij się że podana nazwa jest "
                           "unikalna."),
            error, findSql);
        return false;
    }
    // The node shows the trimmed name; the row is the one whose name matches it.
    int id = -1;
    QString storedOld;
    for (const Row &r : rows) {
        if (r.name == oldName || (id < 0 && r.name.trimmed() == oldName.trimmed())) {
            id = r.id;
            storedOld = r.name;
            if (r.name == oldName)
                break;
        }
    }
    if (id < 0) {
        ShowInfoDialog(QStringLiteral("Modyfikacja kategorii"),
                       QStringLiteral("Znalezienie zmienianej kategorii jest niemożliwe"), oldName);
        return false;
    }
    const QString key = nameKey(name);
    for (const Row &r : rows) {
        if (r.id != id && nameKey(r.name) == key) {
            ShowMessageDialog(
                QStringLiteral("Modyfikacja kategorii"),
                QStringLiteral("Nie można utworzyć podkategorii, ponieważ wprowadzona nazwa została już "
                               "wykorzystana."),
                mkMessage);
            return false;
        }
    }

    QSqlDatabase db = App().db();
    TransactionGuard transaction(db);
    if (!transaction.ok()) {
        ShowInfoDialog(kQueryTitle, transaction.message(), transaction.details());
        return false;
    }
    const QString failure = QStringLiteral(
        "Dodanie lub zmiana kategorii jest niemożliwe. Upewnij się że podana nazwa jest unikalna.");
    QSqlQuery rename(db);
    const QString renameSql = QStringLiteral("UPDATE Categories SET CNM=? WHERE CWN=? AND ID=?");
    rename.prepare(renameSql);
    rename.addBindValue(name);
    rename.addBindValue(profile);
    rename.addBindValue(id);
    if (!rename.exec()) {
        queryProblem(failure, rename, renameSql);
        return false;
    }
    // The children follow: every row whose parent name is the old name (as the tree matches it).
    QSqlQuery children(db);
    const QString childrenSql = QStringLiteral("UPDATE Categories SET CCN=? WHERE CWN=? AND ID=?");
    children.prepare(childrenSql);
    const QString oldKey = nameKey(storedOld);
    for (const Row &r : rows) {
        if (r.id == id || r.parent.trimmed().isEmpty() || nameKey(r.parent) != oldKey)
            continue;
        children.addBindValue(name);
        children.addBindValue(profile);
        children.addBindValue(r.id);
        if (!children.exec()) {
            queryProblem(failure, children, childrenSql);
            return false;
        }
    }
    if (!transaction.commit()) {
        ShowInfoDialog(kQueryTitle, failure, transaction.details(), renameSql);
        return false;
    }
    return true;
}

// ---- Delete -------------------------------------------------------------------------------------

bool DeleteCategoryCommand(const QString &profile, const CategorySelection &selection)
{
    const QString title = QStringLiteral("Usuwanie kategorii");
    if (!selection.isSelected()) {
        ShowMessageDialog(
            title,
            QStringLiteral("Kliknij najpierw na kategorii którą chcesz usunąć lewym przyciskiem myszy "
                           "i wybierz polecenie usuwania ponownie."),
            mkMessage);
        return false;
    }
    if (selection.hasChildren) {
        ShowMessageDialog(
            title,
            QStringLiteral("Wybrana kategoria zawiera podkategorie.\n\nNajpierw należy usunąć wszystkie "
                           "podkategorie. Możesz jedynie usuwać kategorie które nie zawierają żadnych "
                           "podkategorii."),
            mkMessage);
        return false;
    }
    if (selection.depth == 0) {
        ShowMessageDialog(title, QStringLiteral("Nie możesz usunąć najwyższych poziomów drzewa kategorii."),
                          mkMessage);
        return false;
    }
    const int answer = ShowMessageDialog(
        title,
        QStringLiteral("Usunąć kategorię \"") + selection.name +
            QStringLiteral(
                "\"?\n\nUsunięcie kategorii spowoduje usunięcie wszystkich płatności powiązanych z "
                "usuwaną kategorią."),
        mkQuestion);
    if (answer != mrYes)
        return false;
    return DeleteCategory(profile, selection.name);
}

bool DeleteCategory(const QString &profile, const QString &name)
{
    const QString failure =
        QStringLiteral("Usunięcie kategorii nie jest możliwe. Upewnij się że kategoria nie jest "
                       "powiązana z wprowadzonymi płatnościami.");
    QSqlDatabase db = App().db();
    QSqlQuery find(db);
    const QString findSql = QStringLiteral("SELECT ID, CNM FROM Categories WHERE (CWN=?) AND (CNM=?)");
    find.prepare(findSql);
    find.addBindValue(profile);
    find.addBindValue(name);
    if (!find.exec()) {
        queryProblem(failure, find, findSql);
        return false;
    }
    int id = -1;
    if (find.next()) {
        id = find.value(0).toInt();
    } else {
        // The node shows the trimmed name of its row.
        QList<Row> rows;
        QString error;
        if (!readRows(profile, rows, error)) {
            ShowInfoDialog(kQueryTitle, failure, error, findSql);
            return false;
        }
        for (const Row &r : rows)
            if (r.name.trimmed() == name.trimmed()) {
                id = r.id;
                break;
            }
    }
    find.finish();
    if (id < 0)
        return false;

    TransactionGuard transaction(db);
    QSqlQuery del(db);
    const QString deleteSql = QStringLiteral("DELETE FROM Categories WHERE (ID=?)");
    del.prepare(deleteSql);
    del.addBindValue(id);
    if (!del.exec()) {
        queryProblem(failure, del, deleteSql);
        return false;
    }
    QSqlQuery docs(db);
    const QString docsSql = QStringLiteral("DELETE FROM Documents WHERE (DWN=?) AND (DCT=?)");
    docs.prepare(docsSql);
    docs.addBindValue(profile);
    docs.addBindValue(id);
    if (!docs.exec()) {
        queryProblem(failure, docs, docsSql);
        return false;
    }
    if (!transaction.commit()) {
        ShowInfoDialog(kQueryTitle, failure, transaction.details(), deleteSql);
        return false;
    }
    WriteLog(QStringLiteral("DeleteCategory: ") + name);
    return true;
}

} // namespace CategoryRoutines
