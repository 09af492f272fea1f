// The hint of the day, the report window, the about window, the assistant's window and the
// update label, shown offscreen.
#include "core/shell/assistant.h"
#include "core/shell/shell_context.h"
#include "core/shell/shell_seams.h"
#include "core/shell/update_routines.h"
#include "gui/shell/about_dialog.h"
#include "gui/shell/assistant_window.h"
#include "gui/shell/hint_interface.h"
#include "gui/shell/suggest_interface.h"
#include "gui/shell/support_area.h"
#include "support/scripted_prompt.h"
#include "support/temp_home.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include <stdexcept>

namespace
{

class SupportWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.ok());
        Shell() = ShellContext();
        Seams() = ShellSeams();
        Seams().playAnimation = [this](const QString &name) {
            m_said << QStringLiteral("play ") + name;
            return true;
        };
        Seams().assistantThink = [this](const QString &) { return true; };
        Seams().loadAssistant = [this] {
            m_said << QStringLiteral("load");
            return true;
        };
        Seams().showAssistant = [this] {
            m_said << QStringLiteral("show");
            return true;
        };
        Seams().hideAssistant = [this] {
            m_said << QStringLiteral("hide");
            return true;
        };
        Seams().unloadAssistant = [this] {
            m_said << QStringLiteral("unload");
            return true;
        };
    }
    void TearDown() override { Seams() = ShellSeams(); }

    TempHome m_home;
    QStringList m_said;
};

QList<HintRow> ThreeRows()
{
    return {{QStringLiteral("Pierwsza"), QStringLiteral("a")},
            {QStringLiteral("Druga"), QStringLiteral("<a href=\"http://example.pl/\">b</a>")},
            {QStringLiteral("Trzecia"), QStringLiteral("c")}};
}

TEST_F(SupportWindows, HintWindowShowsADrawAndLeavesThePreferences)
{
    Shell().preferences.prgmShowHint = 0;
    Shell().preferences.prgmAssistantVisible = false;
    TfrmHintInterface window(ThreeRows());
    EXPECT_EQ(window.size(), QSize(492, 332));
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Porada dnia"));
    auto *showHint = window.findChild<QCheckBox *>(QStringLiteral("chkShowHint"));
    auto *showAssistant = window.findChild<QCheckBox *>(QStringLiteral("chkShowAssistant"));
    ASSERT_TRUE(showHint && showAssistant);
    EXPECT_EQ(showHint->text(), QStringLiteral("Pokazuj &porady przy uruchomieniu"));
    EXPECT_TRUE(showHint->isChecked());
    EXPECT_FALSE(showAssistant->isChecked());
    ASSERT_GE(window.hint().number, 1); // the first of several rows never comes
    EXPECT_EQ(Shell().preferences.prgmShowHint, window.hint().number);
    EXPECT_EQ(window.findChild<QLabel *>(QStringLiteral("lblHeader"))->text(), window.hint().title);
    EXPECT_TRUE(m_said.contains(QStringLiteral("play Suggest")));

    showHint->setChecked(false);
    showAssistant->setChecked(true);
    window.show();
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(Shell().preferences.prgmShowHint, -1);
    EXPECT_TRUE(Shell().preferences.prgmAssistantVisible);
    EXPECT_EQ(m_said.mid(m_said.size() - 3),
              (QStringList{QStringLiteral("load"), QStringLiteral("show"), QStringLiteral("play Blink")}));
}

TEST_F(SupportWindows, HintWindowIsDraggedByItsSurface)
{
    TfrmHintInterface window(ThreeRows());
    window.move(100, 100);
    window.show();
    const QPoint start = window.pos();
    const QPointF inside(200, 150);
    const QPointF global = window.mapToGlobal(inside);
    QMouseEvent press(QEvent::MouseButtonPress, inside, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &press);
    QMouseEvent move(QEvent::MouseMove, inside + QPointF(30, 20), global + QPointF(30, 20), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &move);
    EXPECT_EQ(window.pos(), start + QPoint(30, 20));
    window.reject();
}

TEST_F(SupportWindows, HintWindowWithoutRowsAndItsPicture)
{
    Shell().preferences.prgmShowHint = -1;
    Shell().preferences.prgmAssistantVisible = true;
    TfrmHintInterface window({});
    EXPECT_EQ(window.hint().number, -1);
    EXPECT_EQ(window.findChild<QLabel *>(QStringLiteral("lblHeader"))->text(),
              QStringLiteral("Porady użytkowe"));
    EXPECT_FALSE(window.findChild<QCheckBox *>(QStringLiteral("chkShowHint"))->isChecked());
    window.findChild<QCheckBox *>(QStringLiteral("chkShowAssistant"))->setChecked(false);
    window.show();
    QTest::mouseClick(window.findChild<QLabel *>(QStringLiteral("imgHint")), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(Shell().preferences.prgmShowHint, -1);
    EXPECT_FALSE(Shell().preferences.prgmAssistantVisible);
    EXPECT_TRUE(m_said.contains(QStringLiteral("unload")));
}

// A transport that answers as told and keeps what it was given.
struct FakeTransport : IMailTransport {
    bool ok = true;
    QByteArray *sent;
    explicit FakeTransport(QByteArray *s) : sent(s) {}
    bool available() const override { return true; }
    MailResult send(const QString &, const QString &, const QByteArray &message) override
    {
        *sent = message;
        return {ok, ok ? QString() : QStringLiteral("Connection refused")};
    }
};

void FillReport(TfrmSuggestInterface &w, const QString &comment)
{
    w.findChild<QLineEdit *>(QStringLiteral("txtName"))->setText(QStringLiteral("Jan Kowalski"));
    w.findChild<QLineEdit *>(QStringLiteral("txtEmail"))->setText(QStringLiteral("jan@example.pl"));
    w.findChild<QComboBox *>(QStringLiteral("cboType"))->setCurrentIndex(1);
    w.findChild<QPlainTextEdit *>(QStringLiteral("txtComment"))->setPlainText(comment);
}

MailSettings CompleteSettings()
{
    MailSettings s;
    s.server = QStringLiteral("127.0.0.1");
    s.sender = QStringLiteral("kasomir@example.pl");
    s.recipient = QStringLiteral("pomoc@example.pl");
    return s;
}

TEST_F(SupportWindows, ReportWindowChecksSendsAndKeepsItselfOnFailure)
{
    ScriptedPrompt prompt;
    QByteArray sent;
    bool succeed = false;
    TfrmSuggestInterface window(nullptr, [&](const MailSettings &) {
        auto t = std::make_unique<FakeTransport>(&sent);
        t->ok = succeed;
        return t;
    });
    window.setMailSettings(CompleteSettings());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Zgłaszanie poprawki"));
    EXPECT_TRUE(window.findChild<QPushButton *>(QStringLiteral("btnSend"))->isDefault());
    EXPECT_FALSE(window.findChild<QLineEdit *>(QStringLiteral("txtPicture"))->isEnabled());
    EXPECT_EQ(window.findChild<QComboBox *>(QStringLiteral("cboType"))->count(), 4);
    window.show();

    FillReport(window, QStringLiteral("123456789"));
    window.btnSendClick();
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Nieprawidłowe dane"));
    EXPECT_EQ(prompt.lastText(), QStringLiteral("Wprowadzony komentarz jest zbyt krótki."));
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(window.isVisible());

    FillReport(window, QStringLiteral("1234567890"));
    window.btnSendClick();
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Problem wysyłania"));
    EXPECT_EQ(prompt.lastSecondDetail(), QStringLiteral("Connection refused"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isEnabled());

    succeed = true;
    sent.clear();
    window.btnSendClick();
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Wysyłanie zakończone"));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_TRUE(sent.contains("COMMENT_TYPE=3DSugestia")); // quoted-printable
    EXPECT_TRUE(m_said.contains(QStringLiteral("play Announce")));
}

TEST_F(SupportWindows, AboutWindowVersionsDetailsAndTheTestError)
{
    ScriptedPrompt prompt;
    SetAvailableUpdateVersion(QStringLiteral("9.4.0.0"));
    TfrmAboutInterface about;
    SetAvailableUpdateVersion(QString());
    auto *installed = about.findChild<QLineEdit *>(QStringLiteral("txtVersion"));
    ASSERT_TRUE(installed);
    EXPECT_EQ(installed->text().count(u'.'), 3);
    EXPECT_EQ(about.findChild<QLineEdit *>(QStringLiteral("txtUpdate"))->text(), QStringLiteral("9.4.0.0"));
    about.show();
    QTest::mouseDClick(installed, Qt::LeftButton);
    EXPECT_EQ(prompt.lastTitle(), QStringLiteral("Szczegolowe informacje"));
    EXPECT_TRUE(prompt.lastText().endsWith(u':' + installed->text()));

    QAction *test = about.findChild<QAction *>(QStringLiteral("popTestReport"));
    ASSERT_TRUE(test);
    EXPECT_EQ(test->text(), QStringLiteral("Testuj integrację z raportowaniem"));
    try {
        about.popTestReportClick();
        FAIL() << "no error raised";
    } catch (const std::out_of_range &e) {
        EXPECT_STREQ(e.what(), "This is a beta test error message");
    }
    QTest::keyClick(&about, Qt::Key_Return);
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(m_said.last(), QStringLiteral("play blink"));
}

TEST_F(SupportWindows, AssistantWindowBesideTheMainWindow)
{
    TAssistantCharacter character([] { return QPoint(100, 200); });
    ASSERT_TRUE(character.load());
    TAssistantWindow *w = character.window();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Czarodziej"));
    EXPECT_EQ(w->pos(), QPoint(150, 250));
    EXPECT_EQ(w->balloonFont().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(w->balloonFont().pointSize(), 8);
    EXPECT_TRUE(character.show());
    const int first = character.play(QStringLiteral("Greet"));
    EXPECT_EQ(w->animation(), QStringLiteral("Greet"));
    const int said = character.think(QStringLiteral("Witam"));
    EXPECT_EQ(w->balloonText(), QStringLiteral("Witam"));
    character.stop(first);
    EXPECT_TRUE(w->animation().isEmpty());
    EXPECT_EQ(w->balloonText(), QStringLiteral("Witam"));
    character.stop(said);
    EXPECT_TRUE(w->balloonText().isEmpty());
    // A frame of every animation the program uses can be drawn.
    for (const char *name : {"Announce", "Blink", "DoMagic1", "DoMagic2", "GetAttention", "Greet", "Pleased",
                             "Read", "Search", "Suggest", "Surprised", "Wave", "Write", "blink"}) {
        character.play(QString::fromLatin1(name));
        EXPECT_FALSE(w->grab().isNull()) << name;
    }
    // Played to the end, an animation stops by itself.
    character.play(QStringLiteral("Blink"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->animation().isEmpty(); }, 5000));
}

TEST_F(SupportWindows, UpdateLabelTakesThePlaceOfTheStatus)
{
    QWidget window;
    auto *status = new QLabel(&window);
    status->setObjectName(QStringLiteral("lblStatus"));
    auto *update = new QLabel(&window);
    update->setObjectName(QStringLiteral("lblUpdate"));
    update->hide();
    window.show();
    ApplyUpdateNotice(&window, UpdateLabel(QStringLiteral("9.3.8.0"), QStringLiteral("9.4.0.0")));
    EXPECT_TRUE(update->isVisible());
    EXPECT_FALSE(status->isVisible());
    EXPECT_EQ(update->text(), QStringLiteral("Aktualizacja produktu gotowa do pobrania"));
    ApplyUpdateNotice(&window, UpdateLabel(QStringLiteral("9.4.0.0"), QStringLiteral("9.4.0.0")));
    EXPECT_FALSE(update->isVisible());
    EXPECT_TRUE(status->isVisible());
}

} // namespace
