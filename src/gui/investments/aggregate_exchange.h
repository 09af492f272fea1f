#pragma once
// TfrmAggregateExchange, "Synchronizacja notowań": the progress of the quote download of the last
// eight days, its failure lines and "Anuluj".

#include "core/investments/quote_routines.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class HttpClient;

class TfrmAggregateExchange : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAggregateExchange(QWidget *parent = nullptr);

    // Runs RefreshExchangeContents on the program's connection with this window's bars and list.
    QuoteRoutines::DownloadResult RefreshExchangeContents(HttpClient &client,
                                                          const QDate &today = QDate::currentDate());
    QuoteRoutines::DownloadHooks hooks();

    QProgressBar *lineBar() const { return m_lines; }
    QProgressBar *dayBar() const { return m_days; }
    QListWidget *failures() const { return m_failures; }
    QLabel *status() const { return m_status; }
    bool cancelRequested() const { return m_cancelled; }

public slots:
    void btnCancelClick();

private:
    QProgressBar *m_lines;
    QProgressBar *m_days;
    QLabel *m_status;
    QListWidget *m_failures;
    QPushButton *m_cancel;
    HttpClient *m_client = nullptr;
    bool m_cancelled = false;
};
