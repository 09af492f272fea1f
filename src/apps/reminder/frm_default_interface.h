#pragma once
// Reminder's one window: the restrictions of the profile and the expenses due, with the offer to
// start Kasomir and the autorun check box. It builds its list once, when it is created.

#include "core/reminder/reminder_routines.h"

#include <QDate>
#include <QWidget>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace reminder {

class TReminderListDelegate;

class TfrmDefaultInterface : public QWidget {
    Q_OBJECT
public:
    explicit TfrmDefaultInterface(QWidget *parent = nullptr);

    // Profile, pictures, connection and the three groups of items. False when the connection
    // failed (the message was shown): the program ends without its window.
    bool FormCreate(const QDate &today = QDate::currentDate());
    // Sets chkAutorun from the autorun entry (which rewrites an existing entry for this program).
    void FormShow();

    QString profile() const { return m_profile; }
    // The items of lsvDocument, in list order.
    QStringList items() const;
    const ReminderList &list() const { return m_list; }

public Q_SLOTS:
    void chkAutorunClick(bool checked);
    void btnOpenClick();
    void btnCloseClick();
    void lsvDocumentAnchorClick(const QString &href);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // The pointing hand over a link of the list.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ReadProfileName();
    void LoadPictures();
    void ShowItems(const QDate &today);

    QLabel *m_imgHeader = nullptr;
    QLabel *m_lblHeader1 = nullptr;
    QLabel *m_lblHeader2 = nullptr;
    QListWidget *m_lsvDocument = nullptr;
    QLabel *m_imgFooter = nullptr;
    QCheckBox *m_chkAutorun = nullptr;
    QPushButton *m_btnOpen = nullptr;
    QPushButton *m_btnClose = nullptr;
    TReminderListDelegate *m_delegate = nullptr;
    QString m_profile;
    ReminderList m_list;
};

} // namespace reminder
