#pragma once
// The update check: the product web site's version page is read as plain text (never shown in a
// browser, nothing of it is run) and tells whether a newer version exists. The status bar then
// shows lblUpdate, whose click opens the upgrade page in the user's browser.

#include "core/shell/support_notice.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class HttpClient;
struct HttpResult;

// The version a page announces: on the last line that contains "{kasomir.exe", the text between
// the first "=" after that mark and the next "}", trimmed. Empty when no line names one.
QString AvailableVersion(const QString &page);

struct UpdateNotice {
    bool visible = false; // lblUpdate shown (and lblStatus hidden)
    QString text;         // lblUpdate's text when visible
};
// The label for an installed version against the available one (three numbers are compared).
UpdateNotice UpdateLabel(const QString &installed, const QString &available);

// The version the last update check read (empty until one did); the about window shows it.
QString AvailableUpdateVersion();
void SetAvailableUpdateVersion(const QString &version);

struct UpdateCheckResult {
    bool ok = false;
    QString address;   // the version page
    QString errorText; // when !ok
    QString available; // the version found (may be empty)
    UpdateNotice notice;
};

// ReadVersionPage: the notice of a loaded page; keeps the version for the about window.
UpdateCheckResult ReadVersionPage(const QString &page, const QString &installed);

// The hidden update window of the run: one request at a time through the HTTP layer, never
// blocking the caller. done runs on this thread when the page came or failed.
class TUpdateCheck : public QObject
{
public:
    explicit TUpdateCheck(QObject *parent = nullptr);
    ~TUpdateCheck() override;
    // Starts loading address (VersionPageAddress() when empty); false when a check still runs.
    bool CheckForUpdate(const QString &installed, std::function<void(const UpdateCheckResult &)> done,
                        const QString &address = QString());
    bool running() const { return m_running; }

private:
    std::unique_ptr<HttpClient> m_client;
    bool m_running = false;
};

// What a version page that could not be loaded shows ("Problem przeglądarki").
SupportNotice VersionPageFailureNotice(const UpdateCheckResult &result);
