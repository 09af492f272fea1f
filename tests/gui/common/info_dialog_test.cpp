#include "gui/common/info_dialog.h"
#include "gui/common/qt_prompt.h"

#include "common/message_routines.h"
#include "dialog_driver.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

template <typename T>
T *Child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

} // namespace

TEST(InfoDialog, EmptyFirstDetailShowsNoDetails)
{
    TfrmInfoDialog dialog(QStringLiteral("Problem zapisywania"), QStringLiteral("Zapis jest niemożliwy."),
                          QString(), QStringLiteral("druga"));
    dialog.show();
    auto *details = Child<QPushButton>(&dialog, "btnDetails");
    EXPECT_FALSE(details->isEnabled());
    EXPECT_EQ(details->text(), QStringLiteral("&Details"));
    auto *list = Child<QListWidget>(&dialog, "lsvDetails");
    EXPECT_EQ(list->count(), 0);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(dialog.height(), TfrmInfoDialog::kShortHeight);
    QTest::mouseClick(details, Qt::LeftButton);
    EXPECT_FALSE(dialog.expanded());
}

TEST(InfoDialog, DetailsToggleBetweenTheHeights)
{
    TfrmInfoDialog dialog(QStringLiteral("Problem kwerendy"), QStringLiteral("Odczyt rejestru Documents nie powiódł się."),
                          QStringLiteral("no such column: DXX"), QStringLiteral("SELECT DXX FROM Documents"));
    dialog.show();
    auto *details = Child<QPushButton>(&dialog, "btnDetails");
    auto *list = Child<QListWidget>(&dialog, "lsvDetails");
    ASSERT_TRUE(details->isEnabled());
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("no such column: DXX"));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("SELECT DXX FROM Documents"));
    EXPECT_EQ(dialog.height(), 120);
    EXPECT_FALSE(list->isVisible());
    QTest::mouseClick(details, Qt::LeftButton);
    EXPECT_EQ(dialog.height(), 304);
    EXPECT_TRUE(list->isVisible());
    QTest::mouseClick(details, Qt::LeftButton);
    EXPECT_EQ(dialog.height(), 120);
}

TEST(InfoDialog, ButtonsAndTexts)
{
    TfrmInfoDialog dialog(QStringLiteral("  Problem rejestru  "), QStringLiteral("Tekst"), QStringLiteral("a"),
                          QStringLiteral("b"));
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Problem rejestru"));
    EXPECT_EQ(Child<QLabel>(&dialog, "lblMessage")->text(), QStringLiteral("Tekst"));
    EXPECT_EQ(Child<QPushButton>(&dialog, "btnClose")->text(), QStringLiteral("&Close"));
    auto *send = Child<QPushButton>(&dialog, "btnSend");
    EXPECT_EQ(send->text(), QStringLiteral("&Send"));
    EXPECT_EQ(send->toolTip(), QStringLiteral("Send this message"));
    EXPECT_FALSE(send->isVisible());
}

TEST(InfoDialog, EmptyTitleShowsTheApplicationTitle)
{
    for (const QString &title : {QString(), QStringLiteral("   ")}) {
        TfrmInfoDialog dialog(title, QStringLiteral("x"), QString(), QString());
        EXPECT_EQ(dialog.windowTitle(), QGuiApplication::applicationDisplayName());
        EXPECT_FALSE(dialog.windowTitle().isEmpty());
    }
}

TEST(InfoDialog, WrappedItemsAreAsHighAsTheirText)
{
    const QString longText = QStringLiteral("SELECT ") + QStringLiteral("kolumna, ").repeated(60) +
                             QStringLiteral("koniec FROM Documents");
    TfrmInfoDialog dialog(QStringLiteral("T"), QStringLiteral("x"), QStringLiteral("krótko"), longText);
    dialog.show();
    QTest::mouseClick(Child<QPushButton>(&dialog, "btnDetails"), Qt::LeftButton);
    auto *list = Child<QListWidget>(&dialog, "lsvDetails");
    const int shortRow = list->visualItemRect(list->item(0)).height();
    const int longRow = list->visualItemRect(list->item(1)).height();
    EXPECT_GE(shortRow, 26); // at least 20, plus 6
    EXPECT_GT(longRow, 3 * list->fontMetrics().height()) << "a long item wraps onto several lines";
}

// Through ShowInfoDialog with the real prompt: keys of the user.
class InfoPrompt : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = CurrentPrompt();
        SetPrompt(&prompt);
    }
    void TearDown() override { SetPrompt(m_previous); }
    QtPrompt prompt;

private:
    Prompt *m_previous = nullptr;
};

TEST_F(InfoPrompt, EnterTogglesAndEscapeCloses)
{
    int expandedHeight = 0;
    WhenModalShown([&](QWidget *d) {
        TypeKey(d, Qt::Key_Return);
        expandedHeight = d->height();
        TypeKey(d, Qt::Key_Escape);
    });
    EXPECT_EQ(ShowInfoDialog(QStringLiteral("Problem"), QStringLiteral("Tekst"), QStringLiteral("błąd"),
                             QStringLiteral("SELECT 1")),
              0);
    EXPECT_EQ(expandedHeight, 304);
}

TEST_F(InfoPrompt, CloseButtonCloses)
{
    QString caption;
    WhenModalShown([&](QWidget *d) {
        caption = d->windowTitle();
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btnClose")), Qt::LeftButton);
    });
    EXPECT_EQ(ShowInfoDialog(QString(), QStringLiteral("Tekst")), 0);
    EXPECT_EQ(caption, QGuiApplication::applicationDisplayName());
}

TEST_F(InfoPrompt, EnterClosesWhenThereAreNoDetails)
{
    WhenModalShown([](QWidget *d) { TypeKey(d, Qt::Key_Return); });
    EXPECT_EQ(ShowInfoDialog(QStringLiteral("T"), QStringLiteral("Tekst")), 0);
}
