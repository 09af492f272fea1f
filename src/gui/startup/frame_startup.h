#pragma once
// TfraStartup, the start page "Finanse na dziś": the password page (when the profile has a
// password) and the page view that shows the page composed from the templates of the "internet"
// folder. Its links are the program's commands: "kasomir:default" enters the program,
// "kasomir:update" downloads the rates (and quotes), "kasomir:estimate=NAME" edits a category's
// estimate; http and https links open in the user's browser. The page logic is
// core/shell/start_page_routines.h.

#include "core/shell/start_page_routines.h"
#include "gui/shell/view_frame.h"

#include <QUrl>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTextBrowser;

class TfraStartup : public TViewFrame
{
    Q_OBJECT
public:
    explicit TfraStartup(QWidget *parent = nullptr);

    // The first showing prepares the page (ShowStartPage); later ones rebuild its panels.
    void PrepareView() override;
    void RefreshView() override;

    // Reads the password once and shows the password page or the start page.
    void ShowStartPage();
    // Builds the panels and shows the page (only after the password, or without one).
    void LoadStartPage();
    // Shows the page file again (after its panels changed).
    void ReloadPage();
    void HandleLink(const QUrl &url);
    // "Pobieranie informacji (%d%)" in the main window's month label; maximum 0 puts the label back.
    void ShowProgress(qint64 progress, qint64 maximum);

    bool passwordPassed() const { return m_passed; }
    StartPasswordState passwordState() const { return m_password.state; }
    bool passwordPageShown() const;
    QTextBrowser *browser() const { return msiBrowser; }

    // How "Anuluj" ends the program (default: the main window's Terminate). Tests count it.
    void setTerminate(std::function<void()> terminate) { m_terminate = std::move(terminate); }

public slots:
    void btnCreateClick();
    void FlatNormalButton1Click();

private:
    void RunUpdate();
    void EditEstimate(const QString &category);
    QWidget *BuildPasswordPage();

    QStackedWidget *pgcStartup = nullptr;
    QWidget *tshPassword = nullptr;
    QWidget *tshBrowser = nullptr;
    QTextBrowser *msiBrowser = nullptr;
    QLineEdit *txtPassword = nullptr;
    QPushButton *btnCreate = nullptr;
    QPushButton *FlatNormalButton1 = nullptr;
    QLabel *lblPasswordProblem = nullptr;
    StartPagePassword m_password;
    bool m_prepared = false;
    bool m_passed = false;
    bool m_progressShown = false;
    QString m_savedPeriodText;
    bool m_savedPeriodVisible = false;
    std::function<void()> m_terminate;
};
