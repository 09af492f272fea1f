// In the main window with the keyboard only: create a planned payment (Ctrl+N), open it from the
// list and settle it (Ctrl+O), delete it (Ctrl+D).
#include "gui/shell/shell_fixture.h"

#include "core/documents/document_routines.h"
#include "gui/documents/document_commands.h"
#include "gui/documents/document_modify_commands.h"
#include "gui/documents/document_list_routines.h"
#include "gui/documents/document_modify_seams.h"
#include "gui/documents/frame_document.h"
#include "gui/shell/shortcuts.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {

class DocumentWindowTest : public ShellTest {
protected:
    std::function<int(QDialog &)> script;

    void SetUp() override
    {
        ShellTest::SetUp();
        RegisterDocumentCommands();
        RegisterDocumentModifyCommands();
        DocumentModifyHooks() = DocumentModifySeams();
        DocumentModifyHooks().runDialog = [this](QDialog &dialog) {
            dialog.show();
            // The offscreen platform leaves a child dialog inactive; a window manager would not.
            QApplication::setActiveWindow(&dialog);
            const int result = script ? script(dialog) : int(QDialog::Rejected);
            QApplication::setActiveWindow(&window());
            return result;
        };
    }
    void TearDown() override
    {
        DocumentModifyHooks() = DocumentModifySeams();
        ShellTest::TearDown();
    }
    static void key(Qt::Key k)
    {
        QTest::keyClick(QApplication::focusWidget(), k);
    }
    static void typeText(const QString &text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    QListWidget *list() { return window().view(QStringLiteral("fraDocument"))->findChild<QListWidget *>(QStringLiteral("lsvDocument")); }
    QVariant scalar(const QString &sql)
    {
        QSqlQuery q(App().db());
        q.exec(sql);
        return q.next() ? q.value(0) : QVariant();
    }
};

TEST_F(DocumentWindowTest, CreateSettleAndDeleteWithTheKeyboard)
{
    AddManager(QStringLiteral("Dom"));
    AddAccount(QStringLiteral("Dom"));
    {
        QSqlQuery q(App().db());
        q.exec(QStringLiteral("UPDATE Accounts SET ATI=6, ACR='PLN'"));
    }
    ASSERT_EQ(Start(), TfrmDefaultInterface::StartResult::Running);
    window().EnterProgram();
    ASSERT_EQ(window().currentViewName(), QStringLiteral("fraDocument"));
    window().show();
    QApplication::setActiveWindow(&window());
    list()->setFocus();

    // Ctrl+N: name, Tab, contact, Tab, Tab past the date, value, Tab, Tab to the paid part, 0, Enter.
    script = [](QDialog &d) {
        typeText(QStringLiteral("Prad"));
        key(Qt::Key_Tab);
        typeText(QStringLiteral("Elektrownia"));
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        typeText(QStringLiteral("120"));
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("txtDPD"));
        static_cast<QLineEdit *>(QApplication::focusWidget())->selectAll();
        typeText(QStringLiteral("0"));
        key(Qt::Key_Return);
        return d.result();
    };
    QTest::keySequence(&window(), CreateShortcut());
    EXPECT_TRUE(m_prompt.empty()) << m_prompt.lastTitle().toStdString() << ": " << m_prompt.lastText().toStdString();
    const int id = scalar(QStringLiteral("SELECT ID FROM Documents WHERE DNM='Prad'")).toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DVL FROM Documents WHERE ID=%1").arg(id)).toLongLong(), -1200000);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DPD FROM Documents WHERE ID=%1").arg(id)).toLongLong(), 0);
    // The list shows it (in the category the view had selected).
    const QString category = qobject_cast<TfraDocument *>(window().view(QStringLiteral("fraDocument")))->selectedCategory();
    EXPECT_EQ(scalar(QStringLiteral("SELECT CNM FROM Categories, Documents WHERE Categories.ID=Documents.DCT")).toString(),
              category);
    ASSERT_GE(list()->count(), 2);
    EXPECT_EQ(DocumentRoutines::ItemDocumentID(list()->item(0)->text()), id);

    // Select it with the keyboard, Ctrl+O, Tab to the paid part, type the amount, Enter.
    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_Home);
    ASSERT_EQ(GetSelectedDocumentID(list()), id);
    script = [](QDialog &d) {
        EXPECT_EQ(qobject_cast<QComboBox *>(d.findChild<QComboBox *>(QStringLiteral("cboDNM")))->currentText(),
                  QStringLiteral("Prad"));
        for (int i = 0; i < 5; ++i)
            key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("txtDPD"));
        static_cast<QLineEdit *>(QApplication::focusWidget())->selectAll();
        typeText(QStringLiteral("120"));
        key(Qt::Key_Enter);
        return d.result();
    };
    QTest::keySequence(&window(), ModifyShortcut());
    EXPECT_EQ(scalar(QStringLiteral("SELECT DPD FROM Documents WHERE ID=%1").arg(id)).toLongLong(), -1200000);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DVL FROM Documents WHERE ID=%1").arg(id)).toLongLong(), -1200000);

    // Escape leaves the dialog without a change.
    QTest::keyClick(list(), Qt::Key_Home);
    script = [](QDialog &d) {
        typeText(QStringLiteral("Inna nazwa"));
        key(Qt::Key_Escape);
        return d.result();
    };
    QTest::keySequence(&window(), ModifyShortcut());
    EXPECT_EQ(scalar(QStringLiteral("SELECT DNM FROM Documents WHERE ID=%1").arg(id)).toString(), QStringLiteral("Prad"));

    // Ctrl+D and "Tak".
    QTest::keyClick(list(), Qt::Key_Home);
    m_prompt.clear();
    m_prompt.answer(mrYes);
    QTest::keySequence(&window(), DeleteShortcut());
    EXPECT_EQ(m_prompt.lastTitle(), QStringLiteral("Usuwanie płatności"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Documents")).toInt(), 0);
}

TEST_F(DocumentWindowTest, TemplateRegisterFromTheMenu)
{
    AddManager(QStringLiteral("Dom"));
    AddAccount(QStringLiteral("Dom"));
    ASSERT_EQ(Start(), TfrmDefaultInterface::StartResult::Running);
    window().EnterProgram();
    QString title;
    script = [&](QDialog &d) {
        title = d.windowTitle();
        return int(QDialog::Accepted);
    };
    action("mnuSettingsElements")->trigger();
    EXPECT_EQ(title, QStringLiteral("Kartoteka szablonów"));
    EXPECT_TRUE(m_prompt.empty());
}

} // namespace
