// Document templates: statements, items, creating, changing, deleting, the sort choice.
#include "documents_fixture.h"

#include "core/documents/element_routines.h"
#include "datastore/settings_file.h"

using namespace ElementRoutines;

namespace {

const QString nbsp = QString(QChar(0x00A0));

class ElementsTest : public DocumentsTest {
protected:
    void addElement(const QString &name, const QString &contact, double value,
                    const QString &profile = QStringLiteral("Test"))
    {
        run(QStringLiteral("INSERT INTO Elements (EWN,ENM,ECM,EVL) VALUES (?,?,?,?)"),
            {profile, name, contact, Money::fromDouble(value).raw()});
    }
    QStringList names(ElementFilter filter, ElementOrder order)
    {
        QStringList list;
        for (const Element &e : LoadElements(QStringLiteral("Test"), filter, order))
            list << e.name;
        return list;
    }
    qint64 storedValue(const QString &name, const QString &profile = QStringLiteral("Test"))
    {
        return scalar(QStringLiteral("SELECT EVL FROM Elements WHERE EWN=? AND ENM=?"), {profile, name}).toLongLong();
    }
};

TEST_F(ElementsTest, StatementsOfTheFiltersAndOrders)
{
    EXPECT_EQ(ElementListStatement(ElementFilter::All, ElementOrder::Name),
              QStringLiteral("SELECT * FROM Elements WHERE (EWN=?) ORDER BY ENM ASC"));
    EXPECT_EQ(ElementListStatement(ElementFilter::Incomes, ElementOrder::Contact),
              QStringLiteral("SELECT * FROM Elements WHERE (EWN=?) AND (EVL>0) ORDER BY ECM ASC"));
    EXPECT_EQ(ElementListStatement(ElementFilter::Expenses, ElementOrder::Value),
              QStringLiteral("SELECT * FROM Elements WHERE (EWN=?) AND (EVL<0) ORDER BY EVL ASC"));
}

TEST_F(ElementsTest, Headers)
{
    EXPECT_EQ(ElementHeader(ElementFilter::All, ElementOrder::Name), QStringLiteral("Wszystkie szablony sortowane według nazwy"));
    EXPECT_EQ(ElementHeader(ElementFilter::Incomes, ElementOrder::Contact),
              QStringLiteral("Szablony dochodów sortowane według kontaktu"));
    EXPECT_EQ(ElementHeader(ElementFilter::Expenses, ElementOrder::Value),
              QStringLiteral("Szablony wydatków sortowane według wartości"));
}

TEST_F(ElementsTest, OrderAndFilter)
{
    addElement(QStringLiteral("Pensja"), QStringLiteral("Firma"), 5000);
    addElement(QStringLiteral("Chleb"), QStringLiteral("Piekarnia"), -4.5);
    addElement(QStringLiteral("Notatka"), QStringLiteral("Ala"), 0);
    addElement(QStringLiteral("Czynsz"), QStringLiteral("Spółdzielnia"), -900);
    addElement(QStringLiteral("Obcy"), QStringLiteral("X"), -1, QStringLiteral("Inny"));

    EXPECT_EQ(names(ElementFilter::All, ElementOrder::Name),
              (QStringList{"Chleb", "Czynsz", "Notatka", "Pensja"}));
    EXPECT_EQ(names(ElementFilter::All, ElementOrder::Contact),
              (QStringList{"Notatka", "Pensja", "Chleb", "Czynsz"}));
    EXPECT_EQ(names(ElementFilter::All, ElementOrder::Value),
              (QStringList{"Czynsz", "Chleb", "Notatka", "Pensja"}));
    // A template of value 0 is neither an income nor an expense.
    EXPECT_EQ(names(ElementFilter::Incomes, ElementOrder::Name), (QStringList{"Pensja"}));
    EXPECT_EQ(names(ElementFilter::Expenses, ElementOrder::Name), (QStringList{"Chleb", "Czynsz"}));
}

TEST_F(ElementsTest, ItemTexts)
{
    const QString expense = ElementItemText({QStringLiteral("Chleb"), QStringLiteral("Piekarnia"), Money::fromUnits(-80)});
    EXPECT_EQ(expense, QStringLiteral("<:Chleb:><img src=\"idx:0\" align=\"middle\"><p align=\"left\"> <b>Chleb</b></p>"
                                      "<p align=\"left\">Zwykle płacone do: Piekarnia</p>"
                                      "<p align=\"right\">Wartość: <b>-80,00 ;-</b>  </p>"));
    EXPECT_TRUE(ElementItemText({QStringLiteral("P"), QStringLiteral("Firma"), Money::fromUnits(5000)})
                    .contains(QStringLiteral("<p align=\"left\">Zwykle płacone od: Firma</p>")));
    EXPECT_TRUE(ElementItemText({QStringLiteral("P"), QStringLiteral("Firma"), Money::fromUnits(5000)})
                    .contains(QStringLiteral("5") + nbsp + QStringLiteral("000,00 ;-")));
    const QString zero = ElementItemText({QStringLiteral("N"), QStringLiteral("Ala"), Money()});
    EXPECT_TRUE(zero.contains(QStringLiteral("<p align=\"left\">Ala</p>")));
    EXPECT_FALSE(zero.contains(QStringLiteral("Zwykle")));
    EXPECT_EQ(ItemElementName(expense), QStringLiteral("Chleb"));
    EXPECT_EQ(ItemElementName(QStringLiteral("no key")), QString());
}

TEST_F(ElementsTest, CreateRoundsToCentsAndRefusesATakenName)
{
    EXPECT_TRUE(CreateElement(QStringLiteral("Test"), {QStringLiteral(" Prąd "), QStringLiteral(" Elektrownia "),
                                                       Money::fromRaw(-1234567)}));
    EXPECT_EQ(storedValue(QStringLiteral("Prąd")), -1234600);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ECM FROM Elements WHERE ENM='Prąd'")).toString(), QStringLiteral("Elektrownia"));
    EXPECT_TRUE(prompt.empty());

    EXPECT_FALSE(CreateElement(QStringLiteral("Test"), {QStringLiteral("Prąd"), QString(), Money()}));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Tworzenie szablonu"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Utworzenie szablonu jest niemożliwe. Szablon został utworzony uprzednio."));
    EXPECT_EQ(prompt.lastDetail(), QStringLiteral("Utworzenie szablonu jest niemożliwe."));
    EXPECT_EQ(prompt.lastSecondDetail(), QStringLiteral("Tworzenie szablonu zostało anulowane"));

    EXPECT_FALSE(CreateElement(QStringLiteral("Test"), {QStringLiteral("Prąd"), QString(), Money()},
                               ElementSource::DocumentDialog));
    EXPECT_EQ(prompt.lastDetail(), QStringLiteral("Utworzenie elmentu jest niemożliwe."));
    EXPECT_EQ(prompt.lastSecondDetail(), QStringLiteral("Tworzenie elementu zostało anulowane"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Elements")).toInt(), 1);

    // The same name in another profile is another template.
    EXPECT_TRUE(CreateElement(QStringLiteral("Inny"), {QStringLiteral("Prąd"), QString(), Money()}));
}

TEST_F(ElementsTest, ApostrophesAreDroppedAsTheQuotingRuleDoes)
{
    EXPECT_TRUE(CreateElement(QStringLiteral("Test"), {QStringLiteral("O'Neil"), QStringLiteral("D'Arc"), Money()}));
    Element e;
    ASSERT_TRUE(ReadElement(QStringLiteral("Test"), QStringLiteral("O'Neil"), e));
    EXPECT_EQ(e.name, QStringLiteral("ONeil"));
    EXPECT_EQ(e.contact, QStringLiteral("DArc"));
    EXPECT_TRUE(DeleteElement(QStringLiteral("Test"), QStringLiteral("O'Neil")));
    EXPECT_FALSE(ElementExists(QStringLiteral("Test"), QStringLiteral("ONeil")));
}

TEST_F(ElementsTest, ModifyKeepsFourDecimalsAndTouchesOnlyItsProfile)
{
    addElement(QStringLiteral("Prąd"), QStringLiteral("Elektrownia"), -100);
    addElement(QStringLiteral("Prąd"), QStringLiteral("Elektrownia"), -100, QStringLiteral("Inny"));
    EXPECT_TRUE(ModifyElement(QStringLiteral("Test"), QStringLiteral("Prąd"),
                              {QStringLiteral("Energia"), QStringLiteral("Tauron"), Money::fromRaw(-1234567)}));
    EXPECT_EQ(storedValue(QStringLiteral("Energia")), -1234567);
    EXPECT_FALSE(ElementExists(QStringLiteral("Test"), QStringLiteral("Prąd")));
    EXPECT_EQ(storedValue(QStringLiteral("Prąd"), QStringLiteral("Inny")), -1000000);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ECM FROM Elements WHERE EWN='Inny'")).toString(), QStringLiteral("Elektrownia"));
}

TEST_F(ElementsTest, RenamingOntoAnotherTemplateIsRefused)
{
    addElement(QStringLiteral("Prąd"), QStringLiteral("Elektrownia"), -100);
    addElement(QStringLiteral("Gaz"), QStringLiteral("Gazownia"), -50);
    EXPECT_FALSE(ModifyElement(QStringLiteral("Test"), QStringLiteral("Gaz"),
                               {QStringLiteral("Prąd"), QStringLiteral("Gazownia"), Money::fromUnits(-50)}));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Tworzenie szablonu"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Utworzenie szablonu jest niemożliwe. Szablon został utworzony uprzednio."));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Elements WHERE ENM='Prąd'")).toInt(), 1);
    EXPECT_TRUE(ElementExists(QStringLiteral("Test"), QStringLiteral("Gaz")));
    // Keeping its own name while changing the rest is no rename.
    prompt.clear();
    EXPECT_TRUE(ModifyElement(QStringLiteral("Test"), QStringLiteral("Gaz"),
                              {QStringLiteral("Gaz"), QStringLiteral("PGNiG"), Money::fromUnits(-60)}));
    EXPECT_TRUE(prompt.empty());
    EXPECT_EQ(storedValue(QStringLiteral("Gaz")), -600000);
}

TEST_F(ElementsTest, DeleteLeavesOtherProfilesAndDocuments)
{
    addElement(QStringLiteral("Prąd"), QStringLiteral("Elektrownia"), -100);
    addElement(QStringLiteral("Prąd"), QStringLiteral("Elektrownia"), -100, QStringLiteral("Inny"));
    Doc d;
    d.name = QStringLiteral("Prąd");
    const int id = addDocument(d);
    EXPECT_TRUE(DeleteElement(QStringLiteral("Test"), QStringLiteral("Prąd")));
    EXPECT_FALSE(ElementExists(QStringLiteral("Test"), QStringLiteral("Prąd")));
    EXPECT_TRUE(ElementExists(QStringLiteral("Inny"), QStringLiteral("Prąd")));
    EXPECT_TRUE(documentExists(id));
}

TEST_F(ElementsTest, NamesForTheDocumentDialog)
{
    addElement(QStringLiteral("Zakupy"), QString(), 0);
    addElement(QStringLiteral("Apteka"), QString(), 0);
    bool ok = false;
    EXPECT_EQ(LoadElementNames(QStringLiteral("Test"), &ok), (QStringList{"Apteka", "Zakupy"}));
    EXPECT_TRUE(ok);
}

TEST_F(ElementsTest, SortChoiceIsKeptInTheSettingsFile)
{
    EXPECT_EQ(ReadElementOrder(), ElementOrder::Name);
    ASSERT_TRUE(WriteElementOrder(ElementOrder::Value));
    EXPECT_EQ(ReadElementOrder(), ElementOrder::Value);
    EXPECT_FALSE(ReadSettingBool(QStringLiteral("Sorting"), QStringLiteral("prgmElementOrderName"), true));
    EXPECT_TRUE(ReadSettingBool(QStringLiteral("Sorting"), QStringLiteral("prgmElementOrderValue"), false));
    ASSERT_TRUE(WriteElementOrder(ElementOrder::Contact));
    EXPECT_EQ(ReadElementOrder(), ElementOrder::Contact);
    Preferences preferences;
    ASSERT_TRUE(LoadPreferences(preferences));
    EXPECT_TRUE(preferences.prgmElementOrderContact);
    EXPECT_FALSE(preferences.prgmElementOrderName);
}

TEST_F(ElementsTest, SignRulesOfTheTemplateDialog)
{
    EXPECT_EQ(IncomeValue(Money::fromUnits(-80)), Money::fromUnits(80));
    EXPECT_EQ(IncomeValue(Money::fromUnits(80)), Money::fromUnits(80));
    EXPECT_EQ(ExpenseValue(Money::fromUnits(80)), Money::fromUnits(-80));
    EXPECT_EQ(ExpenseValue(Money::fromUnits(-80)), Money::fromUnits(-80));
    EXPECT_EQ(ExpenseValue(Money()), Money());
}

} // namespace
