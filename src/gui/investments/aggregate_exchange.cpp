#include "aggregate_exchange.h"

#include "core/net/http_client.h"
#include "datastore/app_context.h"

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TfrmAggregateExchange::TfrmAggregateExchange(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmAggregateExchange"));
    setWindowTitle(QStringLiteral("Synchronizacja notowań"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *layout = new QVBoxLayout(this);
    auto *header = new QLabel(
        QStringLiteral("<b>Automatyczne synchronizowanie notowań giełdowych i notowań funduszy</b>"), this);
    header->setObjectName(QStringLiteral("lblHeader"));
    layout->addWidget(header);
    auto *text = new QLabel(QStringLiteral("Program połączy się z serwisem internetowym programu Kasomir \n"
                                           "i zapisze notowania akcji giełdowych oraz jednostek funduszy \n"
                                           "z ostatniego tygodnia."),
                            this);
    text->setObjectName(QStringLiteral("lblDescription"));
    layout->addWidget(text);
    m_lines = new QProgressBar(this);
    m_lines->setObjectName(QStringLiteral("prgLines"));
    m_lines->setRange(0, 1);
    m_lines->setValue(0);
    layout->addWidget(m_lines);
    m_days = new QProgressBar(this);
    m_days->setObjectName(QStringLiteral("prgDays"));
    m_days->setRange(0, 7);
    m_days->setValue(0);
    layout->addWidget(m_days);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    layout->addWidget(m_status);
    m_failures = new QListWidget(this);
    m_failures->setObjectName(QStringLiteral("lsvFailures"));
    m_failures->setMinimumHeight(80);
    layout->addWidget(m_failures);
    auto *note =
        new QLabel(QStringLiteral("Możesz anulować proces w dowolnym momencie jeżeli \r\nnie potrzebujesz "
                                  "notowań z wcześniejszych dni tygodnia."),
                   this);
    note->setObjectName(QStringLiteral("lblNote"));
    layout->addWidget(note);
    m_cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    layout->addWidget(m_cancel, 0, Qt::AlignRight);
    connect(m_cancel, &QPushButton::clicked, this, &TfrmAggregateExchange::btnCancelClick);
}

void TfrmAggregateExchange::btnCancelClick()
{
    m_cancelled = true;
    m_cancel->setEnabled(false);
    if (m_client)
        m_client->cancel();
}

QuoteRoutines::DownloadHooks TfrmAggregateExchange::hooks()
{
    QuoteRoutines::DownloadHooks h;
    h.cancelled = [this] {
        QCoreApplication::processEvents();
        return m_cancelled;
    };
    h.dayProgress = [this](int day) { m_days->setValue(day); };
    h.status = [this](const QString &text) {
        m_status->setText(text);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    h.failure = [this](const QString &line) { m_failures->addItem(line); };
    h.lineProgress = [this](int line, int count) {
        m_lines->setRange(0, std::max(1, count));
        m_lines->setValue(line);
    };
    return h;
}

QuoteRoutines::DownloadResult TfrmAggregateExchange::RefreshExchangeContents(HttpClient &client,
                                                                             const QDate &today)
{
    m_client = &client;
    const QuoteRoutines::DownloadResult result =
        QuoteRoutines::RefreshExchangeContents(client, App().db(), App().profile, today, hooks());
    m_client = nullptr;
    return result;
}
