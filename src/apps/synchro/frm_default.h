#pragma once
// Synchro's main window: explanations, the device folder, "&Synchronizuj" and "&Zamknij"; a
// double-click on the picture reads a file chosen by hand; "Informacje o systemie" shows the
// device's properties. The work itself is done by the routines of core/.

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class TfrmDefault : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDefault(QWidget *parent = nullptr);

    QString deviceFolder() const { return m_deviceFolder; }
    // Takes the folder and remembers it in the settings file.
    void setDeviceFolder(const QString &folder);
    // The folder the payment files are copied into (the data home).
    QString localFolder() const;

public slots:
    void btnSynchronizeClick();
    void btnDeviceFolderClick();
    void imgPictureDblClick();
    void lblSystemInfoClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *imgPicture = nullptr;
    QLabel *lblHeader = nullptr;
    QLabel *lblSystemInfo = nullptr;
    QLineEdit *txtDeviceFolder = nullptr;
    QPushButton *btnDeviceFolder = nullptr;
    QPushButton *btnSynchronize = nullptr;
    QPushButton *btnClose = nullptr;
    QString m_deviceFolder;
};
