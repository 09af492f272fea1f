#include "document_browse.h"

#include "ui_document_browse.h"

#include "document_item_delegate.h"
#include "document_list_routines.h"
#include "document_modify.h"

#include "common/log_routines.h"
#include "common/message_routines.h"
#include "common/sound_routines.h"
#include "core/documents/document_routines.h"
#include "core/report/list_reports.h"
#include "core/shell/shell_seams.h"
#include "datastore/app_context.h"
#include "gui/common/named_controls.h"
#include "gui/report/report_output.h"

#include <QActionGroup>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>

using namespace DocumentViewRoutines;

TfrmDocumentBrowse::TfrmDocumentBrowse(BrowseMode mode, QWidget *parent, const QDate &today)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmDocumentBrowse>()), m_mode(mode), m_today(today)
{
    ui->setupUi(this);
    QFont bold = ui->lblHeader->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    ui->lblHeader->setFont(bold);
    ui->btnViewAll->setChecked(true);

    auto *menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("mnuMain"));
    QMenu *payments = menuBar->addMenu(QStringLiteral("&Płatności"));
    QAction *modify = NamedMenuEntry(payments, QStringLiteral("Zmień płatność"), QStringLiteral("mnuModify"));
    QAction *remove = NamedMenuEntry(payments, QStringLiteral("Usuń płatność"), QStringLiteral("mnuDelete"));
    payments->addSeparator();
    QAction *print = NamedMenuEntry(payments, QStringLiteral("Drukuj płatności"), QStringLiteral("mnuPrint"));
    connect(modify, &QAction::triggered, this, &TfrmDocumentBrowse::btnModifyClick);
    connect(remove, &QAction::triggered, this, &TfrmDocumentBrowse::btnDeleteClick);
    connect(print, &QAction::triggered, this, &TfrmDocumentBrowse::btnPrintClick);

    QMenu *view = menuBar->addMenu(QStringLiteral("&Widok"));
    auto *kinds = new QActionGroup(this);
    const QList<QPair<QString, QString>> kindEntries = {
        {QStringLiteral("Przeglądaj wszystkie"), QStringLiteral("mnuViewAll")},
        {QStringLiteral("Przeglądaj dochody"), QStringLiteral("mnuViewIncomes")},
        {QStringLiteral("Przeglądaj wydatki"), QStringLiteral("mnuViewExpenses")}};
    for (int i = 0; i < kindEntries.size(); ++i) {
        QAction *a = NamedMenuEntry(view, kindEntries.at(i).first, kindEntries.at(i).second);
        a->setCheckable(true);
        a->setChecked(i == 0);
        kinds->addAction(a);
        m_kindActions << a;
        connect(a, &QAction::triggered, this, [this, i] { setKind(BrowseKind(i)); });
    }
    view->addSeparator();
    auto *orders = new QActionGroup(this);
    const QList<QPair<QString, QString>> orderEntries = {
        {QStringLiteral("Sortuj według nazwy"), QStringLiteral("mnuOrderByName")},
        {QStringLiteral("Sortuj według daty"), QStringLiteral("mnuOrderByDate")},
        {QStringLiteral("Sortuj według wartości"), QStringLiteral("mnuOrderByValue")}};
    for (int i = 0; i < orderEntries.size(); ++i) {
        QAction *a = NamedMenuEntry(view, orderEntries.at(i).first, orderEntries.at(i).second);
        a->setCheckable(true);
        orders->addAction(a);
        m_orderActions << a;
        connect(a, &QAction::triggered, this, [this, i] { setOrder(BrowseOrder(i + 1)); });
    }
    layout()->setMenuBar(menuBar);

    connect(ui->btnViewAll, &QPushButton::clicked, this, [this] { setKind(BrowseKind::All); });
    connect(ui->btnViewIncomes, &QPushButton::clicked, this, [this] { setKind(BrowseKind::Incomes); });
    connect(ui->btnViewExpenses, &QPushButton::clicked, this, [this] { setKind(BrowseKind::Expenses); });
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::accept);
    ui->btnClose->setDefault(true);

    QListWidget *list = ui->lsvDocument;
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Long lists (every overdue payment of years) are laid out in batches, the window answering.
    list->setLayoutMode(QListView::Batched);
    list->setBatchSize(200);
    list->setItemDelegate(new TDocumentItemDelegate(list));
    list->setFont(QFont(QStringLiteral("Tahoma"), 10));
    connect(list, &QListWidget::itemDoubleClicked, this, [this] { btnModifyClick(); });
    connect(list, &QListWidget::itemSelectionChanged, this, [this] {
        if (selectedDocumentID() >= 0)
            PlaySoundFile(QStringLiteral("Select"));
    });
    RefreshDocuments();
}

TfrmDocumentBrowse::~TfrmDocumentBrowse() = default;

QListWidget *TfrmDocumentBrowse::list() const
{
    return ui->lsvDocument;
}

void TfrmDocumentBrowse::setKind(BrowseKind kind)
{
    m_kind = kind;
    m_kindActions.at(int(kind))->setChecked(true);
    QPushButton *buttons[] = {ui->btnViewAll, ui->btnViewIncomes, ui->btnViewExpenses};
    buttons[int(kind)]->setChecked(true);
    RefreshDocuments();
}

void TfrmDocumentBrowse::setOrder(BrowseOrder order)
{
    m_order = order;
    if (order != BrowseOrder::None)
        m_orderActions.at(int(order) - 1)->setChecked(true);
    RefreshDocuments();
}

void TfrmDocumentBrowse::RefreshDocuments()
{
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_result = BrowseDocuments(App().db(), App().profile, m_mode, m_kind, m_order, m_today);
        QGuiApplication::restoreOverrideCursor();
    }
    WriteLog(m_result.logLine);
    QListWidget *list = ui->lsvDocument;
    list->setUpdatesEnabled(false);
    list->clear();
    if (!m_result.ok) {
        list->setUpdatesEnabled(true);
        ShowInfoDialog(m_result.title, m_result.message, m_result.statement, m_result.detail);
        return;
    }
    list->addItems(m_result.items);
    list->setUpdatesEnabled(true);
    setWindowTitle(m_result.caption);
    ui->lblCaption->setText(m_result.caption);
    ui->lblSummary->setText(m_result.summary);
    if (!m_result.assistantText.isEmpty())
        AssistantThink(m_result.assistantText);
}

int TfrmDocumentBrowse::selectedDocumentID() const
{
    return GetSelectedDocumentID(ui->lsvDocument);
}

void TfrmDocumentBrowse::btnModifyClick()
{
    const int id = selectedDocumentID();
    if (id < 0) {
        ShowMessageDialog(QStringLiteral("Nieprawidłowa płatność"),
                          QStringLiteral("Aby zmienić istniejącą płatność, musisz zaznaczyć płatność."),
                          mkMessage);
        return;
    }
    if (ModifyDocument(id, this))
        RefreshDocuments();
}

void TfrmDocumentBrowse::btnDeleteClick()
{
    const int id = selectedDocumentID();
    if (id < 0) {
        ShowMessageDialog(QStringLiteral("Nieprawidłowa płatność"),
                          QStringLiteral("Aby usunąć istniejącą płatność, musisz zaznaczyć płatność."),
                          mkMessage);
        return;
    }
    AssistantAnimate(QStringLiteral("GetAttention"));
    if (ShowMessageDialog(QStringLiteral("Usuwanie płatności"), QStringLiteral("Usunąć zaznaczoną płatność?"),
                          mkQuestion) != mrYes)
        return;
    DocumentRoutines::DeleteDocument(id);
    RefreshDocuments();
}

void TfrmDocumentBrowse::btnPrintClick()
{
    QList<TfrmDocumentOutput::Line> lines;
    lines.reserve(m_result.items.size());
    for (const QString &item : m_result.items) {
        const QStringList parts = BrowseItemParts(item);
        lines.append({parts.at(0), parts.at(2), parts.at(1)});
    }
    TfrmDocumentOutput report(lines, ui->lblHeader->text(), m_result.summary, m_today);
    PreviewReport(report, this, ListPrintFailure(), true);
}

void TfrmDocumentBrowse::done(int result)
{
    PlaySoundFile(QStringLiteral("Blink"));
    QDialog::done(result);
}

void ShowDocumentBrowse(BrowseMode mode, QWidget *parent)
{
    TfrmDocumentBrowse browse(mode, parent);
    browse.exec();
}
