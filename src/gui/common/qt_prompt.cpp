#include "qt_prompt.h"

#include "info_dialog.h"
#include "message_dialog.h"

#include <QApplication>
#include <QCursor>

namespace {

// A question must not show the hourglass of the long step that asked it.
class ArrowWhileAsking {
public:
    ArrowWhileAsking() : m_active(QGuiApplication::overrideCursor() != nullptr)
    {
        if (m_active)
            QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~ArrowWhileAsking()
    {
        if (m_active)
            QGuiApplication::restoreOverrideCursor();
    }
    ArrowWhileAsking(const ArrowWhileAsking &) = delete;
    ArrowWhileAsking &operator=(const ArrowWhileAsking &) = delete;

private:
    bool m_active;
};

QWidget *DialogParent() { return QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                                   : QApplication::activeWindow(); }

} // namespace

int QtPrompt::message(const QString &title, const QString &text, int kind)
{
    ArrowWhileAsking arrow;
    return TfrmMessageDialog::execute(title, text, kind, DialogParent());
}

void QtPrompt::info(const QString &title, const QString &text, const QString &detail,
                    const QString &secondDetail)
{
    ArrowWhileAsking arrow;
    TfrmInfoDialog::execute(title, text, detail, secondDetail, DialogParent());
}

void InstallQtPrompt()
{
    static QtPrompt prompt;
    SetPrompt(&prompt);
}
