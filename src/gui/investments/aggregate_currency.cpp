#include "aggregate_currency.h"

#include "core/net/http_client.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TfrmAggregateCurrency::TfrmAggregateCurrency(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmAggregateCurrency"));
    setWindowTitle(QStringLiteral("Synchronizacja walut"));
    auto *layout = new QVBoxLayout(this);
    auto *header = new QLabel(QStringLiteral("<b>Wprowadź szczegóły synchronizacji walut</b>"), this);
    header->setObjectName(QStringLiteral("lblHeader"));
    layout->addWidget(header);
    auto *text = new QLabel(QStringLiteral("Program dokona połączenia z systemem \n"
                                           "Narodowego Banku Polskiego i zscynchronizuje \n"
                                           "bieżące kursy walut stosowane w programie \n"
                                           "Kasomir z aktualną tabelą kursów walut"),
                            this);
    text->setObjectName(QStringLiteral("lblDescription"));
    layout->addWidget(text);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("prgSynchronize"));
    m_progress->setRange(0, 0);
    layout->addWidget(m_progress);
    m_cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    layout->addWidget(m_cancel, 0, Qt::AlignRight);
    connect(m_cancel, &QPushButton::clicked, this, &TfrmAggregateCurrency::btnCancelClick);
}

void TfrmAggregateCurrency::setLineProgress(int line, int lineCount)
{
    m_progress->setRange(0, lineCount);
    m_progress->setValue(line);
    m_progress->repaint();
}

void TfrmAggregateCurrency::btnCancelClick()
{
    m_cancel->setEnabled(false);
    if (m_client)
        m_client->cancel();
}
