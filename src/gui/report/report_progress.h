#pragma once
// Progress of a long report run: a dialog "Przygotowywanie wydruku" with a bar and "Anuluj" that
// appears when the run takes longer than a moment. The engine calls step() after each line; once
// the (modal) dialog is up the window's events run every few lines, so the program answers and
// Anuluj stops the run.

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

class QProgressDialog;
class QWidget;

class TReportProgress
{
public:
    explicit TReportProgress(QWidget *parent, const QString &title);
    ~TReportProgress();
    TReportProgress(const TReportProgress &) = delete;
    TReportProgress &operator=(const TReportProgress &) = delete;

    // The engine's progress callback: false once the user cancelled.
    bool step(int done, int total);
    bool cancelled() const { return m_cancelled; }

    // The dialog shows after `showAfter` milliseconds of work, and the window's events run every
    // `eventsEvery` milliseconds (400 and 50; tests: 0 and 0).
    static void setTimings(int showAfter, int eventsEvery);

private:
    QWidget *m_parent;
    QString m_title;
    QPointer<QProgressDialog> m_dialog;
    QElapsedTimer m_started;
    QElapsedTimer m_lastEvents;
    bool m_cancelled = false;
};
