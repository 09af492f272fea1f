#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kasomir"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Veltaro Kasomir"));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
