#pragma once
// Kasomir's application object: an error that no handler caught is reported
// ("Generalny problem programu") and the program goes on.

#include <QApplication>

class TKasomirApplication : public QApplication {
    Q_OBJECT
public:
    TKasomirApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// Reports an error no handler caught.
void ReportGeneralProblem(const QString &error);
