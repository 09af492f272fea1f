// The category tree, its commands, the repair of duplicated names and the demonstration copy.
#include "documents_fixture.h"

namespace {

class CategoryTest : public DocumentsTest {
protected:
    CategoryTree tree()
    {
        CategoryTree t;
        EXPECT_TRUE(ReadCategoryTree(QStringLiteral("Test"), t));
        return t;
    }
    CategorySelection select(const QString &name)
    {
        const CategoryTree t = tree();
        return SelectionOfNode(t, t.find(name));
    }
    int count(const QString &name)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM Categories WHERE CWN='Test' AND CNM=?"), {name}).toInt();
    }
    // Wydatki > Mieszkanie > Czynsz > Poziom3 > Poziom4
    void addDeepBranch()
    {
        addCategory(QStringLiteral("Poziom3"), QStringLiteral("Czynsz"), 3);
        addCategory(QStringLiteral("Poziom4"), QStringLiteral("Poziom3"), 4);
    }
};

TEST_F(CategoryTest, TreeFollowsParentNamesWithoutRegardToLetterCase)
{
    addCategory(QStringLiteral("  Wspólnota  "), QStringLiteral("mieszkanie"), 2);
    addCategory(QStringLiteral("Sierota"), QStringLiteral("Nie ma takiej"), 3);
    addCategory(QStringLiteral("Z importu"), QStringLiteral("0"), 0);
    const CategoryTree t = tree();
    const int flat = t.find(QStringLiteral("Mieszkanie"));
    ASSERT_GE(flat, 0);
    EXPECT_EQ(t.nodes[flat].depth, 1);
    const int joined = t.find(QStringLiteral("wspólnota"));
    ASSERT_GE(joined, 0);
    EXPECT_EQ(t.nodes[joined].text, QStringLiteral("Wspólnota")); // trimmed
    EXPECT_EQ(t.nodes[joined].parent, flat);
    EXPECT_EQ(t.nodes[t.find(QStringLiteral("Sierota"))].parent, -1);
    EXPECT_EQ(t.nodes[t.find(QStringLiteral("Z importu"))].depth, 0);
    const QStringList below = t.descendantNames(flat);
    EXPECT_EQ(below.size(), 9);
    EXPECT_TRUE(below.contains(QStringLiteral("Czynsz")));
    EXPECT_TRUE(below.contains(QStringLiteral("Wspólnota")));
    EXPECT_FALSE(below.contains(QStringLiteral("Żywność")));
    // Tree order: every node comes before its subtree.
    const QList<int> order = t.treeOrder();
    EXPECT_EQ(order.size(), t.nodes.size());
    EXPECT_LT(order.indexOf(flat), order.indexOf(joined));
}

TEST_F(CategoryTest, CreateUnderDepthOneStoresParentAndLevelTwo)
{
    ASSERT_TRUE(CanCreateSubcategory(select(QStringLiteral("Mieszkanie"))));
    QString parent = QStringLiteral("Mieszkanie"), name = QStringLiteral("  Garaż/ ");
    int depth = -1;
    ASSERT_TRUE(ConfirmCategoryCreate(QStringLiteral("Test"), parent, name, depth));
    EXPECT_EQ(name, QStringLiteral("Garaż"));
    EXPECT_EQ(depth, 1);
    ASSERT_TRUE(CreateSubcategory(QStringLiteral("Test"), parent, depth, name));
    QSqlQuery q = run(QStringLiteral("SELECT CCN, CLV FROM Categories WHERE CWN='Test' AND CNM='Garaż'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Mieszkanie"));
    EXPECT_EQ(q.value(1).toInt(), 2);
    // Another parent than the selected node may be chosen in the dialog.
    parent = QStringLiteral("Paliwo");
    name = QStringLiteral("Diesel");
    ASSERT_TRUE(ConfirmCategoryCreate(QStringLiteral("Test"), parent, name, depth));
    ASSERT_TRUE(CreateSubcategory(QStringLiteral("Test"), parent, depth, name));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CLV FROM Categories WHERE CWN='Test' AND CNM='Diesel'")).toInt(), 3);
}

TEST_F(CategoryTest, FourLevelLimitInTheTreeAndInTheDialog)
{
    addDeepBranch();
    EXPECT_TRUE(CanCreateSubcategory(select(QStringLiteral("Poziom3"))));
    EXPECT_TRUE(prompt.empty());
    EXPECT_FALSE(CanCreateSubcategory(select(QStringLiteral("Poziom4"))));
    const QString limit = QStringLiteral("Nie można utworzyć podkategorii, ponieważ możesz dodać maksymalnie cztery "
                                         "poziomy podkategorii.");
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Tworzenie nowej kategorii"));
    EXPECT_EQ(prompt.lastText(), limit);
    // A level-4 parent chosen in the drop-down is refused as well.
    prompt.clear();
    QString parent = QStringLiteral("Poziom4"), name = QStringLiteral("Poziom5");
    int depth = -1;
    EXPECT_FALSE(ConfirmCategoryCreate(QStringLiteral("Test"), parent, name, depth));
    EXPECT_EQ(prompt.lastText(), limit);
    EXPECT_FALSE(CreateSubcategory(QStringLiteral("Test"), QStringLiteral("Poziom4"), 4, QStringLiteral("Poziom5")));
    EXPECT_EQ(count(QStringLiteral("Poziom5")), 0);
}

TEST_F(CategoryTest, CreateDialogRefusals)
{
    struct Case {
        QString parent, name, title, text;
    };
    const QList<Case> cases{
        {QStringLiteral(" / "), QStringLiteral("X"), QStringLiteral("Tworzenie nowej kategorii"),
         QStringLiteral("Nie można utworzyć nowej kategorii. Powinieneś wybrać kategorię nadrzędną.")},
        {QStringLiteral("Nieznana"), QStringLiteral("X"), QStringLiteral("Tworzenie nowej kategorii"),
         QStringLiteral("Nie można utworzyć nowej kategorii. Powinieneś wybrać istniejącą kategorię nadrzędną.")},
        {QStringLiteral("Mieszkanie"), QStringLiteral(" ** "), QStringLiteral("Nieprawidłowa kategoria"),
         QStringLiteral("Należy podać nazwę tworzonej podkategorii.")},
    };
    for (const Case &c : cases) {
        prompt.clear();
        QString parent = c.parent, name = c.name;
        int depth = -1;
        EXPECT_FALSE(ConfirmCategoryCreate(QStringLiteral("Test"), parent, name, depth)) << c.text.toStdString();
        EXPECT_EQ(prompt.lastTitle(), c.title);
        EXPECT_EQ(prompt.lastText(), c.text);
    }
    prompt.clear();
    EXPECT_FALSE(CanCreateSubcategory(CategorySelection{}));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Nie można utworzyć podkategorii. Kliknij najpierw na kategorii, dla "
                                                "której utworzyć podkategorię."));
    EXPECT_FALSE(CanCreateSubcategory(CategorySelection{kEmptyCategoryNode, 0, false}));
}

TEST_F(CategoryTest, UniquenessIgnoresLetterCaseAndBlanks)
{
    for (const QString &name : {QStringLiteral("czynsz"), QStringLiteral("CZYNSZ"), QStringLiteral(" Czynsz "),
                                QStringLiteral("ŻYWNOŚĆ"), QStringLiteral("łączność")}) {
        prompt.clear();
        EXPECT_FALSE(CreateSubcategory(QStringLiteral("Test"), QStringLiteral("Mieszkanie"), 1, name)) << name.toStdString();
        EXPECT_EQ(prompt.lastText(), QStringLiteral("Nie można utworzyć podkategorii, ponieważ wprowadzona nazwa została "
                                                    "już wykorzystana."));
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Categories WHERE CWN='Test' AND CCN='Mieszkanie'")).toInt(), 8);
    // Another profile's names do not count.
    EXPECT_TRUE(CategoryNameExists(QStringLiteral("Test"), QStringLiteral("żywność")));
    EXPECT_FALSE(CategoryNameExists(QStringLiteral("Inny"), QStringLiteral("Żywność")));
}

TEST_F(CategoryTest, RenameMovesTheChildrenAndKeepsTheDocuments)
{
    Doc d;
    d.category = categoryId(QStringLiteral("Mieszkanie"));
    const int doc = addDocument(d);
    const int id = categoryId(QStringLiteral("Mieszkanie"));
    ASSERT_TRUE(CanRenameCategory(select(QStringLiteral("Mieszkanie"))));
    QString name = QStringLiteral(" Dom ");
    ASSERT_TRUE(ConfirmCategoryRename(QStringLiteral("Test"), name, QStringLiteral("Mieszkanie")));
    ASSERT_TRUE(RenameCategory(QStringLiteral("Test"), QStringLiteral("Mieszkanie"), name));
    EXPECT_EQ(categoryId(QStringLiteral("Dom")), id);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Categories WHERE CWN='Test' AND CCN='Dom'")).toInt(), 8);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Categories WHERE CWN='Test' AND CCN='Mieszkanie'")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DCT FROM Documents WHERE ID=?"), {doc}).toInt(), id);
    const CategoryTree t = tree();
    EXPECT_EQ(t.nodes[t.find(QStringLiteral("Czynsz"))].parent, t.find(QStringLiteral("Dom")));
    // The demonstration profile's tree is untouched.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Categories WHERE CWN='Demonstracja' AND CNM='Mieszkanie'"))
                  .toInt(),
              1);
}

TEST_F(CategoryTest, RenameRefusals)
{
    QString blank = QStringLiteral("   ");
    EXPECT_FALSE(ConfirmCategoryRename(QStringLiteral("Test"), blank, QStringLiteral("Czynsz")));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowa nazwa"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Należy wprowadzić nazwę kategorii przed jej zaakceptowaniem."));
    QString taken = QStringLiteral("GAZ");
    EXPECT_FALSE(ConfirmCategoryRename(QStringLiteral("Test"), taken, QStringLiteral("Czynsz")));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Wprowadzona nazwa kategorii nie jest unikatowa. Spróbuj nazwać "
                                                "kategorię inaczej tak aby nazwa była unikatowa."));
    EXPECT_FALSE(RenameCategory(QStringLiteral("Test"), QStringLiteral("Czynsz"), QStringLiteral("gaz")));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Modyfikacja kategorii"));
    EXPECT_EQ(count(QStringLiteral("Czynsz")), 1);
    EXPECT_FALSE(RenameCategory(QStringLiteral("Test"), QStringLiteral("Nieznana"), QStringLiteral("Nowa")));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Znalezienie zmienianej kategorii jest niemożliwe"));
    EXPECT_EQ(prompt.lastDetail(), QStringLiteral("Nieznana"));
    // Changing only the letter case renames the category itself.
    QString lower = QStringLiteral("czynsz");
    EXPECT_TRUE(ConfirmCategoryRename(QStringLiteral("Test"), lower, QStringLiteral("Czynsz")));
    EXPECT_TRUE(RenameCategory(QStringLiteral("Test"), QStringLiteral("Czynsz"), lower));
    EXPECT_EQ(count(QStringLiteral("czynsz")), 1);
    prompt.clear();
    EXPECT_FALSE(CanRenameCategory(select(QStringLiteral("Wydatki"))));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Nie możesz zmieniać nazw kategorii na najwyższym poziomie w hierarchii."));
    EXPECT_FALSE(CanRenameCategory(CategorySelection{}));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Zmienianie kategorii"));
}

TEST_F(CategoryTest, DeleteAsksWithTheWarningAndTakesTheDocumentsInOneGo)
{
    Doc d;
    d.category = categoryId(QStringLiteral("Gaz"));
    const int doc = addDocument(d);
    d.profile = QStringLiteral("Inny");
    d.accountId = addAccount(QStringLiteral("K"), QStringLiteral("PLN"), QStringLiteral("Inny"));
    const int foreign = addDocument(d); // another profile's row with the same category key stays
    const int kept = addDocument(Doc{});

    prompt.answer(mrNo);
    EXPECT_FALSE(DeleteCategoryCommand(QStringLiteral("Test"), select(QStringLiteral("Gaz"))));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Usuwanie kategorii"));
    EXPECT_EQ(prompt.lastKind(), int(mkQuestion));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Usunąć kategorię \"Gaz\"?\n\nUsunięcie kategorii spowoduje usunięcie "
                                                "wszystkich płatności powiązanych z usuwaną kategorią."));
    EXPECT_EQ(count(QStringLiteral("Gaz")), 1);
    EXPECT_TRUE(documentExists(doc));

    prompt.answer(mrYes);
    ASSERT_TRUE(DeleteCategoryCommand(QStringLiteral("Test"), select(QStringLiteral("Gaz"))));
    EXPECT_EQ(count(QStringLiteral("Gaz")), 0);
    EXPECT_FALSE(documentExists(doc));
    EXPECT_TRUE(documentExists(foreign));
    EXPECT_TRUE(documentExists(kept));
}

TEST_F(CategoryTest, DeleteRefusals)
{
    EXPECT_FALSE(DeleteCategoryCommand(QStringLiteral("Test"), select(QStringLiteral("Mieszkanie"))));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Wybrana kategoria zawiera podkategorie.\n\nNajpierw należy usunąć "
                                                "wszystkie podkategorie. Możesz jedynie usuwać kategorie które nie "
                                                "zawierają żadnych podkategorii."));
    run(QStringLiteral("INSERT INTO Categories (CWN,CNM,CCN,CLV) VALUES ('Test','Pusta','',0)"));
    EXPECT_FALSE(DeleteCategoryCommand(QStringLiteral("Test"), select(QStringLiteral("Pusta"))));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Nie możesz usunąć najwyższych poziomów drzewa kategorii."));
    EXPECT_FALSE(DeleteCategoryCommand(QStringLiteral("Test"), CategorySelection{}));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Kliknij najpierw na kategorii którą chcesz usunąć lewym przyciskiem "
                                                "myszy i wybierz polecenie usuwania ponownie."));
    EXPECT_EQ(prompt.messageCount(), 3); // no question was asked
    EXPECT_EQ(count(QStringLiteral("Mieszkanie")), 1);
}

TEST_F(CategoryTest, DuplicateNamesGetAnUnderscoreAndTheirOwnChildrenFollow)
{
    const int second = addCategory(QStringLiteral(" CZYNSZ"), QStringLiteral("Finanse"), 2);
    addCategory(QStringLiteral("Zaliczka"), QStringLiteral(" CZYNSZ"), 3);
    addCategory(QStringLiteral("Opłata stała"), QStringLiteral("Czynsz"), 3);
    ASSERT_TRUE(MakeCategoryNamesUnique(QStringLiteral("Test")));
    ASSERT_EQ(prompt.messageCount(), 1);
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Found duplicate name: Czynsz"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CNM FROM Categories WHERE ID=?"), {second}).toString(),
              QStringLiteral(" CZYNSZ_"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CCN FROM Categories WHERE CWN='Test' AND CNM='Zaliczka'")).toString(),
              QStringLiteral(" CZYNSZ_"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CCN FROM Categories WHERE CWN='Test' AND CNM='Opłata stała'")).toString(),
              QStringLiteral("Czynsz"));
    prompt.clear();
    ASSERT_TRUE(MakeCategoryNamesUnique(QStringLiteral("Test")));
    EXPECT_TRUE(prompt.empty());
}

TEST_F(CategoryTest, ThreeEqualNamesGetUnderscoresUntilAllDiffer)
{
    addCategory(QStringLiteral("gaz"), QStringLiteral("Finanse"), 2);
    addCategory(QStringLiteral("GAZ"), QStringLiteral("Zdrowie"), 2);
    ASSERT_TRUE(MakeCategoryNamesUnique(QStringLiteral("Test")));
    // Gaz/gaz -> gaz_, Gaz/GAZ -> GAZ_, gaz_/GAZ_ -> GAZ__
    EXPECT_EQ(prompt.messageCount(), 3);
    EXPECT_EQ(count(QStringLiteral("Gaz")), 1);
    EXPECT_EQ(count(QStringLiteral("gaz_")), 1);
    EXPECT_EQ(count(QStringLiteral("GAZ__")), 1);
    QStringList keys;
    QSqlQuery q = run(QStringLiteral("SELECT CNM FROM Categories WHERE CWN='Test' AND UPPER(CNM) LIKE 'GAZ%'"));
    while (q.next())
        keys << q.value(0).toString().toUpper();
    keys.sort();
    EXPECT_EQ(keys.removeDuplicates(), 0);
    EXPECT_EQ(keys.size(), 3);
}

TEST_F(CategoryTest, RepairStopsAndReportsWhenItCannotWrite)
{
    addCategory(QStringLiteral("gaz"), QStringLiteral("Finanse"), 2);
    QSqlDatabase readOnly = home.openSecondConnection(QStringLiteral("readOnly"), true);
    ASSERT_TRUE(readOnly.isValid()) << home.error().toStdString();
    const QString previous = App().connectionName;
    App().connectionName = QStringLiteral("readOnly");
    const bool result = MakeCategoryNamesUnique(QStringLiteral("Test"));
    App().connectionName = previous;
    EXPECT_FALSE(result);
    EXPECT_EQ(prompt.messageCount(), 1);
    EXPECT_EQ(prompt.infoCount(), 1);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Problem kwerendy"));
    EXPECT_EQ(count(QStringLiteral("gaz")), 1);
}

TEST_F(CategoryTest, GetCategoryByNameIgnoresLetterCase)
{
    EXPECT_EQ(GetCategoryByName(QStringLiteral("żywność")), categoryId(QStringLiteral("Żywność")));
    EXPECT_EQ(GetCategoryByName(QStringLiteral("ŁĄCZNOŚĆ")), categoryId(QStringLiteral("Łączność")));
    EXPECT_EQ(GetCategoryByName(QStringLiteral("Nieznana")), 0);
}

TEST_F(CategoryTest, DemonstrationTreeIsCopiedIntoAnEmptyProfileOnly)
{
    const int demo = scalar(QStringLiteral("SELECT COUNT(*) FROM Categories WHERE CWN='Demonstracja'")).toInt();
    ASSERT_GT(demo, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Categories WHERE CWN='Test'")).toInt(), demo);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Categories a JOIN Categories b ON a.CNM=b.CNM AND "
                                    "a.CCN=b.CCN AND a.CLV=b.CLV WHERE a.CWN='Test' AND b.CWN='Demonstracja'"))
                  .toInt(),
              demo);
    // A profile that has categories keeps its own.
    addCategory(QStringLiteral("Własna"), QString(), 0, QStringLiteral("Nowy"));
    ASSERT_TRUE(CopyDemonstrationCategories(QStringLiteral("Nowy")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Categories WHERE CWN='Nowy'")).toInt(), 1);
    // Copying twice gives no second copy.
    ASSERT_TRUE(CopyDemonstrationCategories(QStringLiteral("Test")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Categories WHERE CWN='Test'")).toInt(), demo);
    // Without demonstration categories a new profile stays without any.
    run(QStringLiteral("DELETE FROM Categories WHERE CWN='Demonstracja'"));
    ASSERT_TRUE(CopyDemonstrationCategories(QStringLiteral("Pusty")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Categories WHERE CWN='Pusty'")).toInt(), 0);
    EXPECT_TRUE(prompt.empty());
}

TEST_F(CategoryTest, NamesForTheParentDropDown)
{
    const QStringList names = CategoryNames(QStringLiteral("Test"));
    EXPECT_EQ(names.size(), scalar(QStringLiteral("SELECT COUNT(*) FROM Categories WHERE CWN='Test'")).toInt());
    EXPECT_TRUE(names.contains(QStringLiteral("Wydatki")));
}

} // namespace
