#include "kasomir_application.h"

#include "common/log_routines.h"
#include "common/message_routines.h"

#include <exception>

TKasomirApplication::TKasomirApplication(int &argc, char **argv) : QApplication(argc, argv) {}

void ReportGeneralProblem(const QString &error)
{
    WriteLog(QStringLiteral("Generalny problem programu: ") + error);
    ShowInfoDialog(QStringLiteral("Generalny problem programu"),
                   QStringLiteral("Aplikacja wykonała nieprawidłową operację. Skontaktuj się ze sprzedawcą programu w "
                                  "celu usunięcia usterki"),
                   error, QStringLiteral("Kontynuowanie pracy może być niemożliwe."));
}

bool TKasomirApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        ReportGeneralProblem(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ReportGeneralProblem(QStringLiteral("Nieznany błąd"));
    }
    return false;
}
