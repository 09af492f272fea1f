#pragma once
// TfrmAggregateCurrency, "Synchronizacja walut": the progress of the rate download.

#include <QDialog>

class QProgressBar;
class QPushButton;
class HttpClient;

class TfrmAggregateCurrency : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAggregateCurrency(QWidget *parent = nullptr);

    // "Anuluj" stops the client's request while it runs.
    void setClient(HttpClient *client) { m_client = client; }
    // Lines of the received file: the bar runs from 0 to the number of lines.
    void setLineProgress(int line, int lineCount);
    QProgressBar *progressBar() const { return m_progress; }

public slots:
    void btnCancelClick();

private:
    QProgressBar *m_progress;
    QPushButton *m_cancel;
    HttpClient *m_client = nullptr;
};
