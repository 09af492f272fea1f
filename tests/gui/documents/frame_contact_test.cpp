// The contacts view as a user works it: creating through the dialog, changing by a double click on
// a card, deleting, switching layouts, paging the cards; the dialog's questions; the history window.
#include "document_modify_fixture.h"

#include "gui/documents/company_modify.h"
#include "gui/documents/frame_contact.h"

#include <QListWidget>
#include <QTreeWidget>

using namespace ContactRoutines;

namespace
{

class ContactViewTest : public DocumentDialogTest
{
protected:
    int contactCount(const QString &name)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM Contacts WHERE CWN='Test' AND CSN=?"), {name})
            .toInt();
    }
    // Fills the dialog's fields and confirms it.
    std::function<int(QDialog &)> fill(const QString &name, const QString &address = QString())
    {
        return [name, address](QDialog &dialog) {
            type(child<QLineEdit>(&dialog, "txtCSN"), name);
            if (!address.isNull())
                child<QLineEdit>(&dialog, "txtCAS")->setText(address); // not ASCII: no key events
            QTest::mouseClick(child<QPushButton>(&dialog, "btnConfirm"), Qt::LeftButton);
            return dialog.result();
        };
    }
};

TEST_F(ContactViewTest, CreateChangeByDoubleClickDeleteAndSwitchLayouts)
{
    TfraContact view;
    view.resize(900, 600);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_TRUE(view.RefreshContactsView());
    ASSERT_EQ(view.cards()->cardCount(), 1);

    script = fill(QStringLiteral("Firma #1/A"), QStringLiteral("ul. Długa 5/7"));
    view.btnCreateClick();
    EXPECT_EQ(contactCount(QStringLiteral("Firma 1A")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT CAS FROM Contacts WHERE CSN='Firma 1A'")).toString(),
              QStringLiteral("ul. Długa 5/7"));
    ASSERT_EQ(view.cards()->cardCount(), 2);

    // The same name again: refused, nothing stored.
    script = fill(QStringLiteral("Firma 1A"));
    view.btnCreateClick();
    EXPECT_EQ(contactCount(QStringLiteral("Firma 1A")), 1);
    ASSERT_FALSE(prompt.calls().isEmpty());
    EXPECT_EQ(prompt.calls().last().title, QStringLiteral("Tworzenie podmiotu"));

    // Nothing selected yet.
    prompt.clear();
    view.btnModifyClick();
    ASSERT_EQ(prompt.calls().size(), 1);
    EXPECT_EQ(prompt.calls().at(0).text, QStringLiteral("Nie zaznaczono żadnego kontaktu do modyfikowania."));

    TContactData *card = view.cards()->cards().at(0);
    ASSERT_EQ(card->contactName(), QStringLiteral("Firma 1A"));
    script = [](QDialog &dialog) {
        EXPECT_EQ(child<QLineEdit>(&dialog, "txtCAS")->text(), QStringLiteral("ul. Długa 5/7"));
        type(child<QLineEdit>(&dialog, "txtCPN"), QStringLiteral("42 111 22 33"));
        QTest::mouseClick(child<QPushButton>(&dialog, "btnConfirm"), Qt::LeftButton);
        return dialog.result();
    };
    QTest::mouseDClick(card, Qt::LeftButton);
    EXPECT_EQ(scalar(QStringLiteral("SELECT CPN FROM Contacts WHERE CSN='Firma 1A'")).toString(),
              QStringLiteral("42 111 22 33"));

    view.popContactViewListClick();
    EXPECT_FALSE(view.cardLayout());
    EXPECT_TRUE(view.cards()->cards().isEmpty());
    QTreeWidget *list = view.list();
    ASSERT_EQ(list->topLevelItemCount(), 1); // both without a city
    ASSERT_EQ(list->topLevelItem(0)->childCount(), 2);
    list->setCurrentItem(list->topLevelItem(0)->child(0));
    EXPECT_EQ(view.GetSelectedContact(), QStringLiteral("Firma 1A"));

    addDocument(QStringLiteral("Zakupy"), -5, -5);
    prompt.clear();
    prompt.answer({mrYes});
    list->setCurrentItem(list->topLevelItem(0)->child(1));
    view.btnDeleteClick();
    EXPECT_EQ(contactCount(QStringLiteral("Sklep")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Documents")).toInt(), 0);
    EXPECT_EQ(prompt.calls().at(0).title, QStringLiteral("Usuwanie podmiotu"));

    view.popContactViewCardClick();
    EXPECT_TRUE(view.cardLayout());
    EXPECT_EQ(view.cards()->cardCount(), 1);
    // A single contact fills the whole panel.
    EXPECT_GT(view.cards()->cards().at(0)->width(), TContactView::kCardWidth);
}

TEST_F(ContactViewTest, CardsArePagedWithWidgetsOnlyForThePageShown)
{
    for (int i = 0; i < 60; ++i)
        run(QStringLiteral("INSERT INTO Contacts (CWN,CSN) VALUES ('Test',?)"),
            {QStringLiteral("K%1").arg(i, 2, 10, QLatin1Char('0'))});
    TfraContact view;
    view.resize(700, 500);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.RefreshContactsView();
    TContactView *cards = view.cards();
    const int perPage = cards->cardsPerPage();
    ASSERT_LT(perPage, 61);
    EXPECT_EQ(cards->cards().size(), perPage);
    EXPECT_EQ(child<QLabel>(cards, "lblPage")->text(), QStringLiteral("Strona 1"));
    EXPECT_FALSE(child<QPushButton>(cards, "btnPrior")->isEnabled());
    const int pages = cards->pageCount();
    for (int p = 1; p < pages; ++p)
        QTest::mouseClick(child<QPushButton>(cards, "btnNext"), Qt::LeftButton);
    EXPECT_EQ(cards->page(), pages - 1);
    EXPECT_FALSE(child<QPushButton>(cards, "btnNext")->isEnabled());
    // The last card of the last page is the last contact ("Sklep" sorts after "K59").
    EXPECT_EQ(cards->cards().size(), 61 - (pages - 1) * perPage);
    EXPECT_EQ(cards->cards().last()->contactName(), QStringLiteral("Sklep"));
}

TEST_F(ContactViewTest, TheDialogAsksAboutNipAndMailAndNoKeepsItOpen)
{
    TfrmCompanyModify dialog;
    dialog.show();
    EXPECT_FALSE(child<QPushButton>(&dialog, "btnConfirm")->isEnabled());
    child<QLineEdit>(&dialog, "txtCSN")->setText(QStringLiteral(" Sklep "));
    child<QLineEdit>(&dialog, "txtCTC")->setText(QStringLiteral("123"));
    child<QLineEdit>(&dialog, "txtCEA")->setText(QStringLiteral("sklep.pl"));
    prompt.answer({mrNo});
    dialog.btnConfirmClick();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(child<QLineEdit>(&dialog, "txtCSN")->text(), QStringLiteral("Sklep"));
    prompt.answer({mrYes, mrNo});
    dialog.btnConfirmClick();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(prompt.calls().size(), 3);
    prompt.answer({mrYes, mrYes});
    dialog.btnConfirmClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.form().taxNumber, QStringLiteral("123"));
}

TEST_F(ContactViewTest, CreateContactFromAnotherDialogAndTheHistoryWindow)
{
    script = fill(QStringLiteral("Hurtownia"), QStringLiteral("ul. Krótka 1/2"));
    EXPECT_TRUE(CreateContact(nullptr));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CAS FROM Contacts WHERE CSN='Hurtownia'")).toString(),
              QStringLiteral("ul. Krótka 1/2"));
    EXPECT_FALSE(CreateContact(nullptr)); // a duplicate

    addDocument(QStringLiteral("Zakupy"), -5, -5);
    addDocument(QStringLiteral("Plan"), -7, 0);
    TfrmContactBrowse browse(QStringLiteral("Sklep"), QDate(2024, 3, 1), QDate(2024, 3, 31));
    ASSERT_EQ(browse.history().items.size(), 1);
    EXPECT_EQ(browse.items()->count(), 1);
    prompt.clear();
    browse.btnDeleteClick();
    ASSERT_EQ(prompt.calls().size(), 1);
    EXPECT_EQ(prompt.calls().at(0).title, QStringLiteral("Nieprawidłowa płatność"));
    browse.items()->setCurrentRow(0);
    prompt.answer({mrYes});
    browse.btnDeleteClick();
    EXPECT_TRUE(browse.history().items.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Documents")).toInt(), 1);
}

} // namespace

namespace
{

// Renaming onto another contact's name is allowed; deleting that name then asks about both.
TEST_F(ContactViewTest, DeletingANameTwoContactsShareAsksTwiceAndNoKeepsBoth)
{
    run(QStringLiteral("INSERT INTO Contacts (CWN,CSN) VALUES ('Test','Piekarnia')"));
    TfraContact view;
    view.resize(900, 600);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.RefreshContactsView();
    ASSERT_EQ(view.cards()->cards().size(), 2);
    TContactData *bakery = view.cards()->cards().at(0);
    ASSERT_EQ(bakery->contactName(), QStringLiteral("Piekarnia"));
    bakery->setFocus();
    script = [](QDialog &dialog) {
        child<QLineEdit>(&dialog, "txtCSN")->setText(QStringLiteral("Sklep"));
        QTest::mouseClick(child<QPushButton>(&dialog, "btnConfirm"), Qt::LeftButton);
        return dialog.result();
    };
    view.btnModifyClick();
    EXPECT_EQ(contactCount(QStringLiteral("Sklep")), 2);

    view.cards()->cards().at(0)->setFocus();
    ASSERT_EQ(view.GetSelectedContact(), QStringLiteral("Sklep"));
    prompt.clear();
    prompt.answer({mrYes, mrNo});
    view.btnDeleteClick();
    ASSERT_EQ(prompt.calls().size(), 2);
    EXPECT_TRUE(prompt.calls().at(1).text.startsWith(QStringLiteral("Znaleziono więcej niż jeden kontakt")));
    EXPECT_EQ(contactCount(QStringLiteral("Sklep")), 2);
    prompt.answer({mrYes, mrYes});
    view.btnDeleteClick();
    EXPECT_EQ(contactCount(QStringLiteral("Sklep")), 0);
    EXPECT_TRUE(view.cards()->cards().isEmpty());
}

} // namespace
