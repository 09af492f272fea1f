#include "frame_exchange.h"

#include "aggregate_exchange.h"

#include "common/currency_routines.h"
#include "common/message_routines.h"
#include "core/accounts/account_view_routines.h"
#include "core/net/http_client.h"
#include "datastore/app_context.h"
#include "gui/accounts/account_create.h"
#include "gui/pickers/date_button.h"
#include "gui/shell/chart_axis.h"

#include <QAction>
#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace QuoteRoutines;

namespace
{
const QStringList kDesignedCaptions{QStringLiteral("Dzisiaj"),    QStringLiteral("Wczoraj"),
                                    QStringLiteral("2 dni temu"), QStringLiteral("3 dni temu"),
                                    QStringLiteral("4 dni temu"), QStringLiteral("5 dni temu"),
                                    QStringLiteral("6 dni temu"), QStringLiteral("7 dni temu")};
}

TfraExchange::TfraExchange(QWidget *parent) : TViewFrame(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Notowania na dzień:"), this));
    m_btnViewDate = new TDateButton(QDate::currentDate(), this);
    m_btnViewDate->setObjectName(QStringLiteral("btnViewDate"));
    m_btnViewDate->setToolTip(QStringLiteral("Wybierz dzień za który pokazać notowania"));
    top->addWidget(m_btnViewDate);
    top->addStretch(1);
    auto *update = new QPushButton(QStringLiteral("Odśwież notowania"), this);
    update->setObjectName(QStringLiteral("btnUpdate"));
    auto *create = new QPushButton(QStringLiteral("Utwórz rachunek"), this);
    create->setObjectName(QStringLiteral("btnCreateAccount"));
    top->addWidget(update);
    top->addWidget(create);
    layout->addLayout(top);

    m_hint = new QFrame(this);
    m_hint->setObjectName(QStringLiteral("panHint"));
    auto *hintLayout = new QVBoxLayout(m_hint);
    auto *hint =
        new QLabel(QStringLiteral("Nie ma danych na wybrany dzień. Kliknij <a href=\"exchange-refresh\">"
                                  "odśwież notowania</a> aby pobrać notowania z ostatniego tygodnia."),
                   m_hint);
    hint->setObjectName(QStringLiteral("lblHint"));
    hint->setWordWrap(true);
    hintLayout->addWidget(hint);
    connect(hint, &QLabel::linkActivated, this, [this](const QString &link) {
        if (link == QLatin1String("exchange-refresh"))
            btnUpdateClick();
    });
    layout->addWidget(m_hint);

    m_grid = new QTableWidget(0, 3 + kQuoteColumns, this);
    m_grid->setObjectName(QStringLiteral("grdExchange"));
    m_grid->setHorizontalHeaderLabels(QStringList{QStringLiteral("Rodzaj waloru"),
                                                  QStringLiteral("Nazwa waloru"),
                                                  QStringLiteral("Liczba udziałów")} +
                                      kDesignedCaptions);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    layout->addWidget(m_grid, 2);

    layout->addWidget(new QLabel(QStringLiteral("Bieżący miesiąc zaznaczonego waloru:"), this));
    const AreaChart chart = NewAreaChart(this);
    m_line = chart.line;
    m_area = chart.area;
    m_axisX = chart.axisX;
    m_axisY = chart.axisY;
    m_chart = chart.view;
    m_chart->setObjectName(QStringLiteral("chtExchange"));
    layout->addWidget(m_chart, 1);

    auto *mnuUpdate = new QAction(QStringLiteral("Odśwież notowania"), m_grid);
    mnuUpdate->setObjectName(QStringLiteral("mnuUpdate"));
    m_grid->addAction(mnuUpdate);
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(mnuUpdate, &QAction::triggered, this, &TfraExchange::btnUpdateClick);
    connect(update, &QPushButton::clicked, this, &TfraExchange::btnUpdateClick);
    connect(create, &QPushButton::clicked, this, &TfraExchange::btnCreateAccountClick);
    connect(m_btnViewDate, &TDateButton::dateChanged, this, &TfraExchange::btnViewDateClick);
    connect(m_grid, &QTableWidget::itemSelectionChanged, this, [this] {
        if (!m_rebuilding)
            RefreshStatistic();
    });
}

void TfraExchange::RefreshView()
{
    RefreshExchanges();
}

bool TfraExchange::ExecuteCommand(const QString &command)
{
    if (command == QLatin1String("exchange-refresh")) {
        btnUpdateClick();
        return true;
    }
    return false;
}

bool TfraExchange::RefreshExchanges()
{
    const QDate viewDate = m_btnViewDate->date().isValid() ? m_btnViewDate->date() : QDate::currentDate();
    const ExchangeView view = QuoteRoutines::RefreshExchanges(App().db(), App().profile, viewDate);
    if (!view.ok()) {
        ShowInfoDialog(view.failure.title, view.failure.message, view.failure.details);
        return false;
    }
    const QString selected = m_grid->currentRow() >= 0 && m_grid->item(m_grid->currentRow(), 1)
                                 ? m_grid->item(m_grid->currentRow(), 1)->text()
                                 : QString();
    m_rebuilding = true;
    for (int n = 0; n < kQuoteColumns; ++n)
        m_grid->setHorizontalHeaderItem(3 + n, new QTableWidgetItem(view.captions.value(n)));
    m_grid->setRowCount(int(view.rows.size()));
    int current = view.rows.isEmpty() ? -1 : 0;
    for (int r = 0; r < view.rows.size(); ++r) {
        const ExchangeRow &row = view.rows.at(r);
        m_grid->setItem(r, 0, new QTableWidgetItem(row.type));
        m_grid->setItem(r, 1, new QTableWidgetItem(row.name));
        auto *count = new QTableWidgetItem(QString::number(row.count));
        count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_grid->setItem(r, 2, count);
        for (int n = 0; n < kQuoteColumns; ++n) {
            const auto &v = row.values[size_t(n)];
            auto *cell = new QTableWidgetItem(v ? CurrencyToText(*v) : QString());
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(r, 3 + n, cell);
        }
        if (row.name == selected)
            current = r;
    }
    if (current >= 0)
        m_grid->selectRow(current);
    m_rebuilding = false;
    m_hint->setVisible(view.showHint);
    RefreshStatistic();
    return true;
}

void TfraExchange::RefreshStatistic()
{
    m_points.clear();
    m_line->clear();
    for (const QString &l : m_axisX->categoriesLabels())
        m_axisX->remove(l);
    const int r = m_grid->currentRow();
    const QString name = r >= 0 && m_grid->item(r, 1) ? m_grid->item(r, 1)->text() : QString();
    if (name.isEmpty()) {
        m_axisX->setRange(0, 1);
        SetRoundTicks(m_axisY, 0, 0);
        return;
    }
    const AccountViewRoutines::MonthRange month = AccountViewRoutines::SelectedMonth();
    m_points = QuoteRoutines::RefreshStatistic(App().db(), App().profile, name, month.first, month.last);
    double low = 0, high = 0;
    for (int i = 0; i < m_points.size(); ++i) {
        const double v = m_points.at(i).quote.toDouble();
        const int x = m_points.at(i).day - 1;
        m_line->append(x, v);
        high = std::max(high, v);
        if (i % 5 == 0)
            m_axisX->append(m_points.at(i).label, x);
    }
    m_axisX->setRange(0, std::max<qint64>(1, month.first.daysTo(month.last)));
    SetRoundTicks(m_axisY, low, high);
}

void TfraExchange::DownloadQuotes(QWidget *parent, HttpClient &client)
{
    TfrmAggregateExchange window(parent);
    window.show();
    window.RefreshExchangeContents(client);
    window.close();
}

void TfraExchange::btnUpdateClick()
{
    HttpClient client;
    DownloadQuotes(this, client);
    RefreshExchanges();
}

void TfraExchange::btnCreateAccountClick()
{
    if (CreateExchangeAccount(this))
        RefreshExchanges();
}

void TfraExchange::btnViewDateClick()
{
    RefreshExchanges();
}
