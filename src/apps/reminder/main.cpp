#include "gui/common/qt_prompt.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("reminder"));
    InstallQtPrompt();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Reminder"));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
