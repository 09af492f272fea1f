#include "core/accounts/account_rows.h"
#include "core/investments/currency_register.h"
#include "support/scripted_prompt.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

using rows::M;

namespace {

class Register : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.ok()) << home.error().toStdString();
        rows::rate(QStringLiteral("USD"), M("3"), M("3.1"));
        rows::rate(QStringLiteral("EUR"), M("4"), M("4.1"));
        ASSERT_TRUE(reg.reload());
    }
    QStringList symbols() const
    {
        QStringList s;
        for (const auto &r : reg.rates())
            s << r.symbol;
        return s;
    }
    TempHome home;
    ScriptedPrompt prompt;
    CurrencyRegister reg;
};

TEST_F(Register, ListInSymbolOrder)
{
    EXPECT_EQ(symbols(), (QStringList{QStringLiteral("EUR"), QStringLiteral("USD")}));
    const QStringList row = CurrencyRegister::rowTexts(reg.rates().first());
    ASSERT_EQ(row.size(), 3);
    EXPECT_EQ(row[0], QStringLiteral("EUR"));
    EXPECT_TRUE(row[1].startsWith(QStringLiteral("4,00")));
    EXPECT_TRUE(row[1].endsWith(QStringLiteral("PLN")));
}

TEST_F(Register, FieldChecks)
{
    struct Case {
        QString symbol, buy, sell, message;
    };
    const Case cases[] = {
        {QStringLiteral("US"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("Nieprawidłowa nazwa waluty.")},
        {QStringLiteral("USDX"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("Nieprawidłowa nazwa waluty.")},
        {QStringLiteral(""), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("Nieprawidłowa nazwa waluty.")},
        {QStringLiteral("GBP"), QStringLiteral("0,00"), QStringLiteral("1"), QStringLiteral("Nieprawidłowa wartość ceny zakupu.")},
        {QStringLiteral("GBP"), QStringLiteral("abc"), QStringLiteral("1"), QStringLiteral("Nieprawidłowa wartość ceny zakupu.")},
        {QStringLiteral("GBP"), QStringLiteral("-1"), QStringLiteral("1"), QStringLiteral("Nieprawidłowa wartość ceny zakupu.")},
        {QStringLiteral("GBP"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("Nieprawidłowa wartość ceny sprzedaży.")},
    };
    for (const Case &c : cases) {
        prompt.clear();
        reg.beginCreate();
        EXPECT_FALSE(reg.confirm(c.symbol, c.buy, c.sell)) << c.symbol.toStdString();
        EXPECT_EQ(reg.mode(), CurrencyRegister::Create); // the panel stays
        EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowe informacje"));
        EXPECT_EQ(prompt.lastText(), c.message) << c.symbol.toStdString();
    }
    EXPECT_EQ(rows::count(QStringLiteral("SELECT COUNT(*) FROM CurrencyRates")), 2);
}

TEST_F(Register, CreateUpperCasesAndOverwrites)
{
    reg.beginCreate();
    EXPECT_TRUE(reg.symbol().isEmpty());
    EXPECT_EQ(reg.buy(), Money());
    ASSERT_TRUE(reg.confirm(QStringLiteral("gbp"), QStringLiteral("6,1234"), QStringLiteral("6.2")));
    EXPECT_EQ(reg.mode(), CurrencyRegister::Closed);
    EXPECT_EQ(symbols(), (QStringList{QStringLiteral("EUR"), QStringLiteral("GBP"), QStringLiteral("USD")}));
    EXPECT_EQ(reg.rates()[1].buy, M("6.1234"));

    // A create for a symbol that has a row overwrites it.
    reg.beginCreate();
    ASSERT_TRUE(reg.confirm(QStringLiteral("USD"), QStringLiteral("3,5"), QStringLiteral("3,6")));
    EXPECT_EQ(rows::count(QStringLiteral("SELECT COUNT(*) FROM CurrencyRates WHERE CNM = 'USD'")), 1);
    EXPECT_EQ(reg.rates()[2].sell, M("3.6"));
}

TEST_F(Register, ChangeAndRename)
{
    ASSERT_TRUE(reg.beginChange(QStringLiteral("USD")));
    EXPECT_EQ(reg.mode(), CurrencyRegister::Change);
    EXPECT_EQ(reg.buy(), M("3"));
    EXPECT_EQ(reg.sell(), M("3.1"));
    ASSERT_TRUE(reg.confirm(QStringLiteral("USD"), QStringLiteral("3,2"), QStringLiteral("3,3")));
    EXPECT_EQ(reg.rates()[1].buy, M("3.2"));

    // Renaming to a free symbol moves the row.
    ASSERT_TRUE(reg.beginChange(QStringLiteral("USD")));
    ASSERT_TRUE(reg.confirm(QStringLiteral("cad"), QStringLiteral("3,2"), QStringLiteral("3,3")));
    EXPECT_EQ(symbols(), (QStringList{QStringLiteral("CAD"), QStringLiteral("EUR")}));
}

TEST_F(Register, RenameOntoAnExistingSymbolIsRefused)
{
    ASSERT_TRUE(reg.beginChange(QStringLiteral("USD")));
    EXPECT_FALSE(reg.confirm(QStringLiteral("eur"), QStringLiteral("1"), QStringLiteral("1")));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowe informacje"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Nieprawidłowa nazwa waluty."));
    EXPECT_EQ(reg.mode(), CurrencyRegister::Change);
    EXPECT_EQ(rows::count(QStringLiteral("SELECT COUNT(*) FROM CurrencyRates WHERE CNM = 'EUR' AND CBV = 40000")), 1);
    EXPECT_EQ(rows::count(QStringLiteral("SELECT COUNT(*) FROM CurrencyRates")), 2);
}

TEST_F(Register, ChangeWithoutSelection)
{
    EXPECT_FALSE(reg.beginChange(QString()));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Zmienienie zmiany"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Nie zaznaczono waluty przeznaczonej do zmiany."));
    EXPECT_EQ(reg.mode(), CurrencyRegister::Closed);
    EXPECT_FALSE(reg.beginChange(QStringLiteral("JPY"))); // gone: nothing opens
    EXPECT_EQ(reg.mode(), CurrencyRegister::Closed);
}

TEST_F(Register, DeleteAsksFirst)
{
    EXPECT_FALSE(reg.remove(QString()));
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Usuwanie kursu"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Nie zaznaczono kursu waluty przeznaczonej do usunięcia."));

    prompt.answer(mrNo);
    EXPECT_FALSE(reg.remove(QStringLiteral("USD")));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Usunąć kurs waluty USD?"));
    EXPECT_EQ(prompt.lastKind(), int(mkQuestion));
    EXPECT_EQ(symbols().size(), 2);

    prompt.answer(mrYes);
    EXPECT_TRUE(reg.remove(QStringLiteral("USD")));
    EXPECT_EQ(symbols(), QStringList{QStringLiteral("EUR")});
}

TEST_F(Register, OtherProfilesAreUntouched)
{
    rows::rate(QStringLiteral("USD"), M("9"), M("9"), QStringLiteral("Inny"));
    prompt.answer(mrYes);
    ASSERT_TRUE(reg.remove(QStringLiteral("USD")));
    EXPECT_EQ(rows::count(QStringLiteral("SELECT COUNT(*) FROM CurrencyRates WHERE CWN = 'Inny'")), 1);
    reg.beginCreate();
    ASSERT_TRUE(reg.confirm(QStringLiteral("USD"), QStringLiteral("1"), QStringLiteral("1")));
    EXPECT_EQ(rows::count(QStringLiteral("SELECT CBV FROM CurrencyRates WHERE CWN = 'Inny'")), 90000);
}

} // namespace
