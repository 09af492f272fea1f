#include "gui/common/message_dialog.h"
#include "gui/common/qt_prompt.h"

#include "common/message_routines.h"
#include "common/shell_routines.h"
#include "dialog_driver.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

// The real dialogs answer ShowMessageDialog while a test runs.
class MessageDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = CurrentPrompt();
        SetPrompt(&prompt);
    }
    void TearDown() override
    {
        SetPrompt(m_previous);
        SetSupportAddress(QString());
        SetUrlOpenerForTests(nullptr);
    }
    QtPrompt prompt;

private:
    Prompt *m_previous = nullptr;
};

QStringList VisibleButtons(QWidget *dialog)
{
    QList<QPushButton *> buttons;
    for (QPushButton *b : dialog->findChildren<QPushButton *>())
        if (b->isVisible())
            buttons.append(b);
    std::sort(buttons.begin(), buttons.end(), [](QPushButton *a, QPushButton *b) {
        return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
    });
    QStringList captions;
    for (QPushButton *b : buttons)
        captions << b->text();
    return captions;
}

} // namespace

TEST_F(MessageDialog, KeysGiveTheResultsOfTheKind)
{
    struct Case {
        int kind;
        Qt::Key key;
        int result;
    };
    const Case cases[] = {
        {mkMessage, Qt::Key_Return, mrOk},    {mkMessage, Qt::Key_Escape, mrOk},
        {mkInformation, Qt::Key_Enter, mrOk}, {mkInformation, Qt::Key_Escape, mrOk},
        {mkQuestion, Qt::Key_Return, mrYes},  {mkQuestion, Qt::Key_Escape, mrNo},
        {mkWarning, Qt::Key_Return, mrYes},   {mkWarning, Qt::Key_Escape, mrCancel},
        {0, Qt::Key_Escape, mrCancel},        {9, Qt::Key_Escape, mrCancel},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " key " << int(c.key));
        WhenModalShown([&](QWidget *d) { TypeKey(d, c.key); });
        EXPECT_EQ(ShowMessageDialog(QStringLiteral("Pytanie"), QStringLiteral("Czy usunąć?"), c.kind),
                  c.result);
    }
}

TEST_F(MessageDialog, HeaderPictureAndButtonsByKind)
{
    struct Case {
        int kind;
        const char *header;
        QStringList buttons;
    };
    const Case cases[] = {
        {mkMessage, "zwróć uwagę, komunikat", {QStringLiteral("OK")}},
        {mkInformation, "zwróć uwagę, potwierdzenie", {QStringLiteral("OK")}},
        {mkQuestion, "zwróć uwagę, zapytanie", {QStringLiteral("Nie"), QStringLiteral("Tak")}},
        {mkWarning, "zwróć uwagę, ostrzeżenie",
         {QStringLiteral("Anuluj"), QStringLiteral("Nie"), QStringLiteral("Tak")}},
        {7, "", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        TfrmMessageDialog dialog(QStringLiteral("Tytuł"), QStringLiteral("Treść\ndruga linia"), c.kind);
        dialog.show();
        auto *header = dialog.findChild<QLabel *>(QStringLiteral("lblHeader"));
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->isVisible() ? header->text() : QString(), QString::fromUtf8(c.header));
        auto *picture = dialog.findChild<QLabel *>(QStringLiteral("imgPicture"));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->isVisible(), c.header[0] != 0);
        EXPECT_EQ(VisibleButtons(&dialog), c.buttons);
        auto *text = dialog.findChild<QPlainTextEdit *>(QStringLiteral("txtMessage"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->toPlainText(), QStringLiteral("Treść\ndruga linia"));
        EXPECT_TRUE(text->isReadOnly());
        EXPECT_EQ(text->font().family(), QStringLiteral("Tahoma"));
        EXPECT_EQ(text->font().pointSize(), 10);
        EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("lblTitle"))->text(), QStringLiteral("Tytuł"));
        EXPECT_EQ(dialog.findChild<QToolButton *>(QStringLiteral("btnClose"))->toolTip(),
                  QStringLiteral("Zamknij"));
    }
}

TEST_F(MessageDialog, ButtonsByName)
{
    struct Case {
        int kind;
        const char *button;
        int result;
    };
    const Case cases[] = {
        {mkMessage, "btnOK", mrOk},      {mkQuestion, "btnNo", mrNo},
        {mkQuestion, "btnYes", mrYes},   {mkWarning, "btnCancel", mrCancel},
        {mkWarning, "btnNo", mrNo},      {mkWarning, "btnYes", mrYes},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        WhenModalShown([&](QWidget *d) {
            auto *b = d->findChild<QPushButton *>(QString::fromLatin1(c.button));
            ASSERT_NE(b, nullptr);
            QTest::mouseClick(b, Qt::LeftButton);
        });
        EXPECT_EQ(ShowMessageDialog(QStringLiteral("T"), QStringLiteral("x"), c.kind), c.result);
    }
}

TEST_F(MessageDialog, ClosingTheWindowGivesCancel)
{
    // The window's close, the title line's close button and the menu's "Zamknij" all cancel.
    const std::function<void(QWidget *)> closers[] = {
        [](QWidget *d) { d->close(); },
        [](QWidget *d) { QTest::mouseClick(d->findChild<QToolButton *>(QStringLiteral("btnClose")), Qt::LeftButton); },
        [](QWidget *d) { d->findChild<QAction *>(QStringLiteral("popClose"))->trigger(); },
    };
    for (int kind : {int(mkWarning), int(mkMessage)}) {
        for (const auto &closer : closers) {
            WhenModalShown(closer);
            EXPECT_EQ(ShowMessageDialog(QStringLiteral("Ostrzeżenie"), QStringLiteral("Zapisać?"), kind),
                      mrCancel)
                << kind;
        }
    }
}

TEST_F(MessageDialog, CaptionsCompareWithoutLetterCase)
{
    EXPECT_EQ(TfrmMessageDialog::resultForCaption(QStringLiteral("tak")), mrYes);
    EXPECT_EQ(TfrmMessageDialog::resultForCaption(QStringLiteral("NIE")), mrNo);
    EXPECT_EQ(TfrmMessageDialog::resultForCaption(QStringLiteral("ok")), mrOk);
    EXPECT_EQ(TfrmMessageDialog::resultForCaption(QStringLiteral("Anuluj")), mrCancel);
    EXPECT_EQ(TfrmMessageDialog::resultForCaption(QStringLiteral("cokolwiek")), mrCancel);
}

TEST_F(MessageDialog, MenuCopiesTheText)
{
    TfrmMessageDialog dialog(QStringLiteral("Tytuł"), QStringLiteral("Cały tekst\nkomunikatu"), mkMessage);
    QGuiApplication::clipboard()->clear();
    dialog.findChild<QAction *>(QStringLiteral("popCopy"))->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Cały tekst\nkomunikatu"));
    auto *menu = dialog.findChild<QToolButton *>(QStringLiteral("btnMenu"));
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->menu(), nullptr);
    QStringList entries;
    for (QAction *a : menu->menu()->actions())
        if (!a->isSeparator())
            entries << a->text();
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Kopiuj"), QStringLiteral("Wyślij"), QStringLiteral("Zamknij")}));
}

TEST_F(MessageDialog, SendIsDisabledWithoutAnAddress)
{
    SetSupportAddress(QString());
    TfrmMessageDialog dialog(QStringLiteral("T"), QStringLiteral("x"), mkMessage);
    EXPECT_FALSE(dialog.findChild<QAction *>(QStringLiteral("popSend"))->isEnabled());
}

TEST_F(MessageDialog, SendOpensANewMailWithTitleAndText)
{
    QList<QUrl> opened;
    SetUrlOpenerForTests([&](const QUrl &u) {
        opened << u;
        return true;
    });
    SetSupportAddress(QStringLiteral("pomoc@example.pl"));
    const QString text = QStringLiteral("Błąd & kłopot?\nlinia=2 #3 +4");
    TfrmMessageDialog dialog(QStringLiteral("Problem zapisywania"), text, mkMessage);
    QAction *send = dialog.findChild<QAction *>(QStringLiteral("popSend"));
    ASSERT_TRUE(send->isEnabled());
    send->trigger();
    ASSERT_EQ(opened.size(), 1);
    const QUrl url = opened[0];
    EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(url.path(), QStringLiteral("pomoc@example.pl"));
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QStringLiteral("Problem zapisywania"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
              QStringLiteral("Błąd & kłopot?\r\nlinia=2 #3 +4"));
    EXPECT_EQ(query.queryItems().size(), 2) << "the text cannot add fields of its own";
}

TEST_F(MessageDialog, DraggedByItsSurface)
{
    TfrmMessageDialog dialog(QStringLiteral("T"), QStringLiteral("x"), mkMessage);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QPoint before = dialog.pos();
    QWidget *header = dialog.findChild<QLabel *>(QStringLiteral("lblHeader"));
    const QPoint start = header->rect().center();
    QTest::mousePress(header, Qt::LeftButton, {}, start);
    QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(40, 25)),
                     QPointF(header->mapToGlobal(start + QPoint(40, 25))), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(header, &move);
    QTest::mouseRelease(header, Qt::LeftButton, {}, start + QPoint(40, 25));
    EXPECT_EQ(dialog.pos(), before + QPoint(40, 25));
}

namespace
{

// A long message makes the window grow, up to the screen, rather than scroll a small box.
TEST(MessageDialogSize, GrowsWithItsTextUpToTheScreen)
{
    const QString shortText = QStringLiteral("Krótko.");
    QStringList lines;
    for (int i = 1; i <= 18; ++i)
        lines << QStringLiteral("Wiersz %1 dłuższego komunikatu, który opisuje kilka spraw naraz.").arg(i);
    const QString longText = lines.join(u'\n');
    TfrmMessageDialog small(QStringLiteral("Tytuł"), shortText, mkMessage);
    TfrmMessageDialog large(QStringLiteral("Tytuł"), longText, mkMessage);
    small.show();
    large.show();
    auto *box = large.findChild<QPlainTextEdit *>(QStringLiteral("txtMessage"));
    ASSERT_NE(box, nullptr);
    EXPECT_GT(large.height(), small.height());
    EXPECT_EQ(box->verticalScrollBar()->maximum(), 0); // the whole text in sight
    const QRect screen = large.screen()->availableGeometry();
    EXPECT_LE(large.height(), screen.height());
    EXPECT_LE(large.width(), screen.width());

    // Longer than any screen: as high as the screen, and the box scrolls.
    const QString endless = QStringList(200, longText).join(u'\n');
    TfrmMessageDialog huge(QStringLiteral("Tytuł"), endless, mkMessage);
    huge.show();
    EXPECT_LE(huge.height(), screen.height());
    EXPECT_GE(huge.height(), large.height());
    EXPECT_GT(huge.findChild<QPlainTextEdit *>(QStringLiteral("txtMessage"))->verticalScrollBar()->maximum(),
              0);
}

} // namespace
