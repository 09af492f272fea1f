#pragma once
// The about window "Informacje": the program's name, the installed version and the one the last
// update check found, a short legal notice. A double click on the installed version tells the
// program file and its version; the pop-up entry "Testuj integrację z raportowaniem" raises an
// error for the program's handler of uncaught errors. Enter and Esc close.

#include <QDialog>

class QLineEdit;

class TfrmAboutInterface : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAboutInterface(QWidget *parent = nullptr);

    // "Testuj integrację z raportowaniem": throws std::out_of_range.
    [[noreturn]] void popTestReportClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void done(int result) override;

private:
    QLineEdit *m_installed = nullptr;
};
