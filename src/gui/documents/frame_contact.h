#pragma once
// The contacts view TfraContact ("Kartoteka kontaktów") in its two layouts: the cards (TContactView,
// paged, with TContactData widgets only for the page shown) and the list grouped by city; and the
// payment history of one contact, TfrmContactBrowse ("Historia płatności").

#include "core/documents/contact_routines.h"
#include "gui/shell/view_frame.h"

#include <QDialog>
#include <QFrame>
#include <QList>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class TDateButton;

// One card: the name in its title bar, below it the contact's lines.
class TContactData : public QFrame
{
    Q_OBJECT
public:
    TContactData(const ContactRoutines::ContactRow &row, QWidget *parent = nullptr);
    QString contactName() const { return m_row.name; }

signals:
    void focused(const QString &name);
    void activated(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    ContactRoutines::ContactRow m_row;
};

// The card panel: cards of 200 x 130 pixels, 3 pixels apart, column by column, one page at a time.
class TContactView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCardWidth = 200;
    static constexpr int kCardHeight = 130;
    static constexpr int kSpacing = 3;

    explicit TContactView(QWidget *parent = nullptr);
    void setRows(const QList<ContactRoutines::ContactRow> &rows);
    int cardCount() const { return int(m_rows.size()); }
    int page() const { return m_page; }
    int pageCount() const;
    int cardsPerPage() const;
    void setPage(int page);
    QList<TContactData *> cards() const { return m_cards; }

signals:
    void cardFocused(const QString &name);
    void cardActivated(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutPage();
    QList<ContactRoutines::ContactRow> m_rows;
    QList<TContactData *> m_cards;
    QWidget *m_area = nullptr;
    QLabel *m_lblPage = nullptr;
    QPushButton *m_btnPrior = nullptr;
    QPushButton *m_btnNext = nullptr;
    int m_page = 0;
    int m_shownPerPage = 0;
};

class TfraContact : public TViewFrame
{
    Q_OBJECT
public:
    explicit TfraContact(QWidget *parent = nullptr);
    void RefreshView() override { RefreshContactsView(); }
    bool ExecuteCommand(const QString &command) override;
    bool RefreshContactsView();
    QString GetSelectedContact() const;
    bool cardLayout() const { return m_cardLayout; }

    void btnCreateClick();
    void btnModifyClick();
    void btnDeleteClick();
    void btnAnalyzeClick();
    void popContactPrintClick();
    void popContactViewCardClick();
    void popContactViewListClick();
    void popContactOrderByNameClick();
    void popContactOrderByCityClick();

    TContactView *cards() const { return m_cards; }
    QTreeWidget *list() const { return m_trvContacts; }
    QMenu *menu() const { return m_popContact; }
    const ContactRoutines::ContactsView &rows() const { return m_view; }

private:
    void fillList();
    void selectionChanged();
    TContactView *m_cards = nullptr;
    QTreeWidget *m_trvContacts = nullptr;
    QStackedWidget *m_stack = nullptr;
    QLabel *m_lblHeader = nullptr;
    QMenu *m_popContact = nullptr;
    QAction *m_popViewCard = nullptr;
    QAction *m_popViewList = nullptr;
    QAction *m_popOrderName = nullptr;
    QAction *m_popOrderCity = nullptr;
    QPushButton *m_btnModify = nullptr;
    QPushButton *m_btnDelete = nullptr;
    bool m_cardLayout = true;
    QString m_selectedCard;
    ContactRoutines::ContactOrder m_order = ContactRoutines::ContactOrder::ByName;
    ContactRoutines::ContactsView m_view;
};

class TfrmContactBrowse : public QDialog
{
    Q_OBJECT
public:
    TfrmContactBrowse(const QString &contact, const QDate &first, const QDate &last,
                      QWidget *parent = nullptr);
    void RefreshHistory();
    void btnModifyClick();
    void btnDeleteClick();
    void btnPrintClick();
    const ContactRoutines::ContactHistoryResult &history() const { return m_history; }
    QListWidget *items() const { return m_lsvBrowse; }
    TDateButton *firstButton() const { return m_btnFirst; }

protected:
    void done(int result) override;

private:
    int currentId() const;
    QString m_contact;
    TDateButton *m_btnFirst = nullptr;
    TDateButton *m_btnLast = nullptr;
    QLabel *m_lblHeader = nullptr;
    QLabel *m_lblSummary = nullptr;
    QListWidget *m_lsvBrowse = nullptr;
    ContactRoutines::HistoryKind m_kind = ContactRoutines::HistoryKind::All;
    ContactRoutines::HistoryOrder m_order = ContactRoutines::HistoryOrder::ByDate;
    ContactRoutines::ContactHistoryResult m_history;
};

// Binds "fraContact".
void InstallContactsArea();
