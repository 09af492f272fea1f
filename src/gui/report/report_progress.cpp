#include "report_progress.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace
{

int g_showAfter = 400;
int g_eventsEvery = 50;

} // namespace

void TReportProgress::setTimings(int showAfter, int eventsEvery)
{
    g_showAfter = showAfter;
    g_eventsEvery = eventsEvery;
}

TReportProgress::TReportProgress(QWidget *parent, const QString &title) : m_parent(parent), m_title(title)
{
    m_started.start();
    m_lastEvents.start();
}

TReportProgress::~TReportProgress()
{
    delete m_dialog;
}

bool TReportProgress::step(int done, int total)
{
    if (m_cancelled)
        return false;
    // Let the window breathe about twenty times a second, not after every line.
    if (m_lastEvents.elapsed() < g_eventsEvery)
        return true;
    m_lastEvents.restart();
    if (!m_dialog && m_started.elapsed() >= g_showAfter) {
        m_dialog = new QProgressDialog(QStringLiteral("Przygotowywanie wydruku: ") + m_title,
                                       QStringLiteral("Anuluj"), 0, total, m_parent);
        m_dialog->setObjectName(QStringLiteral("frmReportProgress"));
        m_dialog->setWindowTitle(QStringLiteral("Przygotowywanie wydruku"));
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->setMinimumDuration(0);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->show();
    }
    // Until the modal progress is up, the run keeps the events waiting: nothing else may start
    // meanwhile (a second printout, a change of the listed rows).
    if (!m_dialog)
        return true;
    m_dialog->setMaximum(total);
    m_dialog->setValue(done);
    QCoreApplication::processEvents();
    if (!m_dialog || m_dialog->wasCanceled())
        m_cancelled = true;
    return !m_cancelled;
}
