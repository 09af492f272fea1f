#include "account_browse.h"

#include "common/date_routines.h"
#include "common/message_routines.h"
#include "core/documents/document_routines.h"
#include "gui/common/named_controls.h"
#include "gui/documents/document_modify.h"
#include "gui/pickers/date_button.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>

using namespace AccountViewRoutines;

TfrmAccountBrowse::TfrmAccountBrowse(const QString &holderKind, int holderId, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmAccountBrowse"));
    setWindowTitle(QStringLiteral("Historia płatności"));
    resize(820, 480);
    m_options.holderKind = holderKind;
    m_options.holderId = holderId;
    const MonthRange month = SelectedMonth();
    m_options.first = month.first;
    m_options.last = month.last;

    auto *menuBar = new QMenuBar(this);
    QMenu *payments = menuBar->addMenu(QStringLiteral("Płatności"));
    QAction *modify = NamedMenuEntry(payments, QStringLiteral("Zmień płatność"), QStringLiteral("mnuModify"));
    QAction *remove = NamedMenuEntry(payments, QStringLiteral("Usuń płatność"), QStringLiteral("mnuDelete"));
    payments->addSeparator();
    QAction *print = NamedMenuEntry(payments, QStringLiteral("Drukuj płatności"), QStringLiteral("mnuPrint"));
    connect(modify, &QAction::triggered, this, &TfrmAccountBrowse::btnModifyClick);
    connect(remove, &QAction::triggered, this, &TfrmAccountBrowse::btnDeleteClick);
    connect(print, &QAction::triggered, this, &TfrmAccountBrowse::btnPrintClick);

    QMenu *view = menuBar->addMenu(QStringLiteral("Widok"));
    auto group = [this, view](const QList<QPair<QString, QString>> &items, int initial,
                              const std::function<void(int)> &choose) {
        auto *g = new QActionGroup(this);
        for (int i = 0; i < items.size(); ++i) {
            QAction *a = NamedMenuEntry(view, items.at(i).first, items.at(i).second);
            a->setCheckable(true);
            a->setChecked(i == initial);
            g->addAction(a);
            connect(a, &QAction::triggered, this, [this, choose, i] {
                choose(i);
                RefreshDocuments();
            });
        }
        view->addSeparator();
    };
    group({{QStringLiteral("Przeglądaj wszystkie"), QStringLiteral("mnuViewAll")},
           {QStringLiteral("Przeglądaj dochody"), QStringLiteral("mnuViewIncomes")},
           {QStringLiteral("Przeglądaj wydatki"), QStringLiteral("mnuViewExpenses")}},
          0, [this](int i) { m_options.mode = BrowseMode(i); });
    group({{QStringLiteral("Filtrowanie wyłączone"), QStringLiteral("mnuFilterNone")},
           {QStringLiteral("Pokaż niesklasyfikowane"), QStringLiteral("mnuFilterUnclassified")}},
          0, [this](int i) { m_options.filter = BrowseFilter(i); });
    group({{QStringLiteral("Sortuj według nazwy"), QStringLiteral("mnuOrderByName")},
           {QStringLiteral("Sortuj według daty"), QStringLiteral("mnuOrderByDate")},
           {QStringLiteral("Sortuj według wartości"), QStringLiteral("mnuOrderByValue")}},
          1, [this](int i) { m_options.order = BrowseOrder(i); });

    lblAccount = new QLabel(this);
    lblAccount->setObjectName(QStringLiteral("lblAccount"));
    QFont bold = lblAccount->font();
    bold.setBold(true);
    lblAccount->setFont(bold);
    m_lblHeader = new QLabel(this);
    m_lblHeader->setObjectName(QStringLiteral("lblHeader"));
    m_lblSummary = new QLabel(this);
    m_lblSummary->setObjectName(QStringLiteral("lblSummary"));

    m_btnFirst = new TDateButton(m_options.first, this);
    m_btnFirst->setObjectName(QStringLiteral("btnFirstDate"));
    m_btnLast = new TDateButton(m_options.last, this);
    m_btnLast->setObjectName(QStringLiteral("btnLastDate"));
    for (TDateButton *e : {m_btnFirst, m_btnLast}) {
        connect(e, &TDateButton::dateChanged, this, [this] {
            m_options.first = m_btnFirst->date();
            m_options.last = m_btnLast->date();
            RefreshDocuments();
        });
    }

    m_grdPayments = new QTableWidget(0, 6, this);
    m_grdPayments->setObjectName(QStringLiteral("grdPayments"));
    m_grdPayments->setHorizontalHeaderLabels({QStringLiteral("Data"), QStringLiteral("Kategoria"),
                                              QStringLiteral("Tytuł"), QStringLiteral("Kontrahent"),
                                              QStringLiteral("Wartość"), QStringLiteral("Zapłacono")});
    m_grdPayments->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_grdPayments->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grdPayments->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grdPayments->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grdPayments->verticalHeader()->hide();
    connect(m_grdPayments, &QTableWidget::cellDoubleClicked, this, &TfrmAccountBrowse::btnModifyClick);
    connect(m_grdPayments->horizontalHeader(), &QHeaderView::sectionClicked, this, [] {
        ShowMessageDialog(
            QStringLiteral("Sortowanie kolumn"),
            QStringLiteral("Kliknij na strzałce na ciemnym tle w górnej części okna aby dostosować "
                           "opcje sortowania."),
            mkMessage);
    });

    auto *btnClose = new QPushButton(QStringLiteral("Zamknij"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setDefault(true);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);

    auto *dates = new QHBoxLayout;
    dates->addWidget(new QLabel(QStringLiteral("Od:"), this));
    dates->addWidget(m_btnFirst);
    dates->addWidget(new QLabel(QStringLiteral("Do:"), this));
    dates->addWidget(m_btnLast);
    dates->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(lblAccount);
    layout->addWidget(m_lblHeader);
    layout->addLayout(dates);
    layout->addWidget(m_grdPayments, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_lblSummary, 1);
    bottom->addWidget(btnClose);
    layout->addLayout(bottom);
    RefreshDocuments();
}

void TfrmAccountBrowse::RefreshDocuments()
{
    m_result = BrowseHolderPayments(m_options);
    lblAccount->setText(m_result.holderName);
    m_grdPayments->setRowCount(int(m_result.rows.size()));
    for (int i = 0; i < m_result.rows.size(); ++i) {
        const BrowseRow &r = m_result.rows.at(i);
        const QStringList cells = {r.Date, r.Category, r.Title, r.Company, r.Value, r.Paid};
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells.at(c));
            if (c >= 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c == 0)
                item->setData(Qt::UserRole, r.ID);
            m_grdPayments->setItem(i, c, item);
        }
    }
    if (!m_result.ok)
        return;
    m_lblHeader->setText(m_result.header);
    m_lblSummary->setText(m_result.summary);
}

int TfrmAccountBrowse::selectedID() const
{
    const int row = m_grdPayments->currentRow();
    if (row < 0 || row >= m_result.rows.size() || m_grdPayments->selectedItems().isEmpty())
        return -1;
    return m_result.rows.at(row).ID;
}

void TfrmAccountBrowse::btnModifyClick()
{
    const int id = selectedID();
    if (id <= 0) {
        ShowMessageDialog(QStringLiteral("Nie zaznaczono płatności"),
                          QStringLiteral("Nie wybrano żadnej płatności do otworzenia."), mkMessage);
        return;
    }
    if (ModifyDocument(id, this))
        RefreshDocuments();
}

void TfrmAccountBrowse::btnDeleteClick()
{
    const int id = selectedID();
    if (id < 0) {
        ShowMessageDialog(QStringLiteral("Nieprawidłowa płatność"),
                          QStringLiteral("Aby usunąć istniejącą płatność, musisz zaznaczyć płatność."),
                          mkMessage);
        return;
    }
    if (ShowMessageDialog(QStringLiteral("Usuwanie płatności"), QStringLiteral("Usunąć zaznaczoną płatność?"),
                          mkQuestion) != mrYes)
        return;
    DocumentRoutines::DeleteDocument(id);
    RefreshDocuments();
}

void TfrmAccountBrowse::btnPrintClick()
{
    QString html =
        QStringLiteral("<h2>Płatności - Kasomir</h2><p>%1</p><table width=\"100%\" cellspacing=\"2\">")
            .arg(DateToSQL(QDate::currentDate()));
    for (const BrowseRow &r : m_result.rows)
        html += QStringLiteral("<tr><td>%1</td><td>?</td><td align=\"right\">%2</td></tr>")
                    .arg(r.Title.toHtmlEscaped(), r.Value.toHtmlEscaped());
    html += QStringLiteral("</table><p>%1</p><p>%2</p>")
                .arg(m_result.header.toHtmlEscaped(), m_result.summary.toHtmlEscaped());
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(QStringLiteral("Płatności - Kasomir"));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [html](QPrinter *p) {
        QTextDocument document;
        document.setHtml(html);
        document.print(p);
        if (p->printerState() == QPrinter::Error)
            ShowInfoDialog(QStringLiteral("Problem wydruku"),
                           QStringLiteral("Wydrukowanie dokumentu jest niemożliwe."),
                           QStringLiteral("Upewnij się że drukarka jest prawidłowo zainstalowana."));
    });
    preview.exec();
}

void ShowAccountBrowse(const QString &holderKind, int holderId, QWidget *parent)
{
    TfrmAccountBrowse dialog(holderKind, holderId, parent);
    dialog.exec();
}
