#include "statistic_window.h"

#include "common/currency_routines.h"
#include "common/date_routines.h"
#include "common/file_routines.h"
#include "common/message_routines.h"
#include "core/report/al_report.h"
#include "core/shell/shell_seams.h"
#include "datastore/app_context.h"
#include "gui/pickers/pickers.h"
#include "gui/report/report_output.h"
#include "gui/shell/chart_axis.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QButtonGroup>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Statistics;

namespace
{

QString objectNameOf(StatisticKind kind)
{
    switch (kind) {
    case StatisticKind::Category:
        return QStringLiteral("frmStatisticCategory");
    case StatisticKind::Company:
        return QStringLiteral("frmStatisticCompany");
    case StatisticKind::Location:
        return QStringLiteral("frmStatisticLocation");
    case StatisticKind::Month:
        return QStringLiteral("frmStatisticMonth");
    case StatisticKind::Contact:
        return QStringLiteral("frmStatisticContact");
    case StatisticKind::Event:
        return QStringLiteral("frmStatisticEvent");
    case StatisticKind::Summary:
        return QStringLiteral("frmStatisticSummary");
    }
    return QString();
}

QString selectionObjectName(StatisticKind kind)
{
    switch (kind) {
    case StatisticKind::Month:
        return QStringLiteral("cboDCT");
    case StatisticKind::Contact:
        return QStringLiteral("cboCMP");
    case StatisticKind::Event:
        return QStringLiteral("cboDNM");
    default:
        return QString();
    }
}

QString percentText(double part, double whole)
{
    const double percent = whole == 0.0 ? 0.0 : 100.0 * part / whole;
    return QString::number(percent, 'f', 1).replace(u'.', DecimalSeparator()) + QStringLiteral("%");
}

} // namespace

TfrmStatistic::TfrmStatistic(StatisticKind kind, QWidget *parent) : QDialog(parent), m_kind(kind)
{
    setObjectName(objectNameOf(kind));
    setWindowTitle(StatisticCaption(kind) + QStringLiteral(" - Kasomir"));
    resize(820, 620);

    auto *layout = new QVBoxLayout(this);
    auto *header = new QLabel(
        QStringLiteral("<b>") + StatisticCaption(kind).toHtmlEscaped() + QStringLiteral("</b>"), this);
    header->setObjectName(QStringLiteral("lblHeader"));
    layout->addWidget(header);
    if (kind == StatisticKind::Summary) {
        auto *caption = new QLabel(QStringLiteral("Podsumowanie wszystkich typów rachunków"), this);
        caption->setObjectName(QStringLiteral("lblChartCaption"));
        layout->addWidget(caption);
    }

    m_charts = new QStackedWidget(this);
    m_chtBar = new QChartView(new QChart(), m_charts);
    m_chtBar->setObjectName(QStringLiteral("chtBar"));
    m_chtBar->setRenderHint(QPainter::Antialiasing);
    m_chtPie = new QChartView(new QChart(), m_charts);
    m_chtPie->setObjectName(QStringLiteral("chtPie"));
    m_chtPie->setRenderHint(QPainter::Antialiasing);
    m_charts->addWidget(m_chtBar);
    m_charts->addWidget(m_chtPie);
    layout->addWidget(m_charts, 1);

    if (StatisticHasPeriod(kind))
        buildPeriod(layout);
    else if (kind != StatisticKind::Summary)
        buildSelection(layout);
    if (kind == StatisticKind::Summary) {
        m_lblSummary = new QLabel(this);
        m_lblSummary->setObjectName(QStringLiteral("lblSummary"));
        layout->addWidget(m_lblSummary);
    }

    auto *buttons = new QHBoxLayout;
    auto *menuButton = new QToolButton(this);
    menuButton->setObjectName(QStringLiteral("btnMenu"));
    menuButton->setText(QStringLiteral("Menu"));
    menuButton->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(menuButton);
    menu->setObjectName(QStringLiteral("popStatistic"));
    QAction *print = menu->addAction(QStringLiteral("Drukuj wykres"), this, &TfrmStatistic::btnPrintClick);
    print->setObjectName(QStringLiteral("mnuPrint"));
    QAction *save =
        menu->addAction(QStringLiteral("Zapisz dane do pliku"), this, &TfrmStatistic::btnSaveClick);
    save->setObjectName(QStringLiteral("mnuSave"));
    menu->addSeparator();
    const bool barFirst = kind == StatisticKind::Contact || kind == StatisticKind::Summary ||
                          kind == StatisticKind::Month || kind == StatisticKind::Event;
    const auto addPie = [&] {
        QAction *a = menu->addAction(QStringLiteral("Wykres kołowy"), this, [this] { showPie(true); });
        a->setObjectName(QStringLiteral("mnuPie"));
    };
    const auto addBar = [&] {
        QAction *a = menu->addAction(QStringLiteral("Wykres słupkowy"), this, [this] { showPie(false); });
        a->setObjectName(QStringLiteral("mnuBar"));
    };
    if (barFirst) {
        addBar();
        addPie();
    } else {
        addPie();
        addBar();
    }
    menu->addSeparator();
    menu->addAction(QStringLiteral("Zamknij"), this, &QDialog::reject)
        ->setObjectName(QStringLiteral("mnuClose"));
    menuButton->setMenu(menu);
    buttons->addWidget(menuButton);
    buttons->addStretch(1);
    auto *btnPrint = new QPushButton(QStringLiteral("Drukuj wykres"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnPrint->setAutoDefault(false);
    connect(btnPrint, &QPushButton::clicked, this, &TfrmStatistic::btnPrintClick);
    auto *btnSave = new QPushButton(QStringLiteral("Zapisz dane do pliku"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnSave->setAutoDefault(false);
    connect(btnSave, &QPushButton::clicked, this, &TfrmStatistic::btnSaveClick);
    auto *btnClose = new QPushButton(QStringLiteral("Zamknij"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setDefault(true);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(btnPrint);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);

    auto *refresh = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(refresh, &QShortcut::activated, this, &TfrmStatistic::refreshWithCursor);
    connect(this, &QDialog::finished, this, [] { AssistantAnimate(QStringLiteral("Blink")); });

    fillLists();
}

void TfrmStatistic::buildPeriod(QVBoxLayout *layout)
{
    const bool shortCaption = m_kind == StatisticKind::Company || m_kind == StatisticKind::Location;
    auto *grid = new QHBoxLayout;
    auto *periods = new QVBoxLayout;
    auto *group = new QButtonGroup(this);
    m_chkRange1 = new QRadioButton(QStringLiteral("Pokazuj statystykę w obrębie miesiąca:"), this);
    m_chkRange1->setObjectName(QStringLiteral("chkRange1"));
    m_chkRange1->setChecked(true);
    m_cboIDT = new QComboBox(this);
    m_cboIDT->setObjectName(QStringLiteral("cboIDT"));
    m_cboIDT->setEditable(false);
    auto *row1 = new QHBoxLayout;
    row1->addWidget(m_chkRange1);
    row1->addWidget(m_cboIDT, 1);
    periods->addLayout(row1);

    m_chkRange2 = new QRadioButton(shortCaption ? QStringLiteral("Pokazu statystykę za okres:")
                                                : QStringLiteral("Pokazuj statystykę za okres:"),
                                   this);
    m_chkRange2->setObjectName(QStringLiteral("chkRange2"));
    auto *row2 = new QHBoxLayout;
    row2->addWidget(m_chkRange2);
    const QString today = DateToSQL(QDate::currentDate());
    for (QLineEdit **field : {&m_txtISDT, &m_txtIEDT}) {
        const bool start = field == &m_txtISDT;
        row2->addWidget(new QLabel(start ? QStringLiteral("od:") : QStringLiteral("do:"), this));
        *field = new QLineEdit(this);
        (*field)->setObjectName(start ? QStringLiteral("txtISDT") : QStringLiteral("txtIEDT"));
        (*field)->setInputMask(QStringLiteral("9999-99-99;_"));
        (*field)->setText(today);
        (*field)->installEventFilter(this);
        row2->addWidget(*field);
        auto *pick = new QToolButton(this);
        pick->setObjectName(start ? QStringLiteral("btnISDT") : QStringLiteral("btnIEDT"));
        pick->setText(QStringLiteral("..."));
        QLineEdit *target = *field;
        connect(pick, &QToolButton::clicked, this, [this, target] { pickDate(target); });
        row2->addWidget(pick);
    }
    periods->addLayout(row2);

    m_chkRange3 =
        new QRadioButton(QStringLiteral("Pokazuj statystykę w obrębie wszystkich dostępnych miesięcy"), this);
    m_chkRange3->setObjectName(QStringLiteral("chkRange3"));
    periods->addWidget(m_chkRange3);
    for (QRadioButton *b : {m_chkRange1, m_chkRange2, m_chkRange3}) {
        group->addButton(b);
        connect(b, &QRadioButton::clicked, this, &TfrmStatistic::refreshWithCursor);
    }
    connect(m_cboIDT, &QComboBox::activated, this, &TfrmStatistic::refreshWithCursor);
    grid->addLayout(periods, 1);

    auto *signs = new QVBoxLayout;
    auto *signGroup = new QButtonGroup(this);
    m_chkIncome = new QRadioButton(QStringLiteral("Pokaż dochody"), this);
    m_chkIncome->setObjectName(QStringLiteral("chkIncome"));
    m_chkIncome->setChecked(true);
    m_chkOutcome = new QRadioButton(QStringLiteral("Pokaż wydatki"), this);
    m_chkOutcome->setObjectName(QStringLiteral("chkOutcome"));
    for (QRadioButton *b : {m_chkIncome, m_chkOutcome}) {
        signGroup->addButton(b);
        signs->addWidget(b);
        connect(b, &QRadioButton::clicked, this, &TfrmStatistic::refreshWithCursor);
    }
    grid->addLayout(signs);
    layout->addLayout(grid);
}

QString TfrmStatistic::selectionCaption(bool all) const
{
    switch (m_kind) {
    case StatisticKind::Month:
        return all ? QStringLiteral("Pokazuj statystykę w obrębie wszystkich dostępnych kategorii")
                   : QStringLiteral("Pokazuj statystykę w obrębie kategorii:");
    case StatisticKind::Contact:
        return all ? QStringLiteral("Pokazuj statystykę w obrębie wszystkich dostępnych podmiotów")
                   : QStringLiteral("Pokazuj statystykę w obrębie podmiotu:");
    default:
        return all ? QStringLiteral("Pokazuj statystykę w obrębie wszystkich dostępnych płatności")
                   : QStringLiteral("Pokazuj statystykę w obrębie płatności:");
    }
}

void TfrmStatistic::buildSelection(QVBoxLayout *layout)
{
    auto *group = new QButtonGroup(this);
    m_chkSelection1 = new QRadioButton(selectionCaption(false), this);
    m_chkSelection1->setObjectName(QStringLiteral("chkSelection1"));
    m_chkSelection2 = new QRadioButton(selectionCaption(true), this);
    m_chkSelection2->setObjectName(QStringLiteral("chkSelection2"));
    m_chkSelection2->setChecked(true);
    m_cboSelection = new QComboBox(this);
    m_cboSelection->setObjectName(selectionObjectName(m_kind));
    m_cboSelection->setEditable(false);
    auto *row = new QHBoxLayout;
    row->addWidget(m_chkSelection1);
    row->addWidget(m_cboSelection, 1);
    layout->addLayout(row);
    layout->addWidget(m_chkSelection2);
    for (QRadioButton *b : {m_chkSelection1, m_chkSelection2}) {
        group->addButton(b);
        connect(b, &QRadioButton::clicked, this, &TfrmStatistic::refreshWithCursor);
    }
    connect(m_cboSelection, &QComboBox::activated, this, [this] {
        m_chkSelection1->setChecked(true);
        refreshWithCursor();
    });
}

void TfrmStatistic::fillLists()
{
    const QSqlDatabase db = App().db();
    if (m_cboIDT) {
        const StatisticList months = LoadStatisticMonths(db, App().profile);
        if (!months.ok)
            ShowInfoDialog(QStringLiteral("Problem kwerendy"), months.message, months.details,
                           months.statement);
        m_months = months.months;
        m_cboIDT->addItems(months.entries);
        const int current =
            m_months.indexOf(QDate(App().intervalFirst.year(), App().intervalFirst.month(), 1));
        m_cboIDT->setCurrentIndex(App().intervalFirst.isValid() ? current : m_cboIDT->count() - 1);
    }
    if (m_cboSelection) {
        const StatisticList list = LoadStatisticSelection(db, App().profile, m_kind);
        if (!list.ok)
            ShowInfoDialog(QStringLiteral("Problem kwerendy"), list.message, list.details, list.statement);
        m_cboSelection->addItems(list.entries);
    }
}

void TfrmStatistic::setSign(StatisticSign sign)
{
    if (!m_chkIncome)
        return;
    (sign == StatisticSign::Incomes ? m_chkIncome : m_chkOutcome)->setChecked(true);
}

void TfrmStatistic::setMonthText(const QString &text)
{
    if (m_cboIDT)
        m_cboIDT->setCurrentIndex(m_cboIDT->findText(text));
}

void TfrmStatistic::selectEntry(const QString &name)
{
    if (!m_cboSelection || name.isEmpty())
        return;
    const int index = m_cboSelection->findText(name, Qt::MatchFixedString);
    if (index < 0)
        return;
    m_cboSelection->setCurrentIndex(index);
    m_chkSelection1->setChecked(true);
}

bool TfrmStatistic::PrepareShow()
{
    AssistantThink(StatisticAssistantText(m_kind));
    return RecalculateStatistic();
}

void TfrmStatistic::refreshWithCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    RecalculateStatistic();
}

bool TfrmStatistic::RecalculateStatistic()
{
    AssistantAnimate(QStringLiteral("Search"));
    m_statementFailed = false;
    StatisticRequest request;
    request.kind = m_kind;
    request.today = QDate::currentDate();
    if (m_chkRange1) {
        if (m_chkRange1->isChecked()) {
            const int index = m_cboIDT->currentIndex();
            if (index < 0 || index >= m_months.size() ||
                m_cboIDT->currentText() != m_cboIDT->itemText(index)) {
                m_cboIDT->setFocus();
                return false;
            }
            request.period = StatisticPeriod::Month;
            request.first = m_months[index];
            request.last = request.first.addMonths(1).addDays(-1);
        } else if (m_chkRange2->isChecked()) {
            request.period = StatisticPeriod::Range;
            request.first = SQLToDate(m_txtISDT->text());
            request.last = SQLToDate(m_txtIEDT->text());
            if (!request.first.isValid()) {
                m_txtISDT->setFocus();
                return false;
            }
            if (!request.last.isValid()) {
                m_txtIEDT->setFocus();
                return false;
            }
        } else {
            request.period = StatisticPeriod::All;
        }
        request.sign = m_chkOutcome->isChecked() ? StatisticSign::Expenses : StatisticSign::Incomes;
    }
    if (m_cboSelection && m_chkSelection1->isChecked()) {
        if (m_cboSelection->currentIndex() < 0) {
            m_cboSelection->setFocus();
            return false;
        }
        request.selection = m_cboSelection->currentText();
    }
    const StatisticResult result = Statistics::RecalculateStatistic(App().db(), App().profile, request);
    if (!result.ok) {
        m_statementFailed = true;
        ShowInfoDialog(result.title, result.message, result.details, result.statement);
        return false;
    }
    redraw(result);
    return true;
}

void TfrmStatistic::redraw(const StatisticResult &result)
{
    m_points = result.points;
    if (m_lblSummary)
        m_lblSummary->setText(result.summaryText);

    // Bars: a hidden series with every point and the visible towers, one set per bucket so the
    // legend names each with its share.
    auto *bars = new QChart();
    bars->setAnimationOptions(QChart::NoAnimation);
    auto *hidden = new QBarSeries();
    hidden->setName(QStringLiteral("serBar"));
    auto *all = new QBarSet(QStringLiteral("serBar"));
    auto *towers = new QBarSeries();
    towers->setName(QStringLiteral("serTower"));
    double sum = 0.0;
    double low = 0.0;
    double high = 0.0;
    for (const StatisticPoint &p : m_points) {
        sum += std::abs(p.towerValue());
        low = std::min(low, p.towerValue());
        high = std::max(high, p.towerValue());
    }
    for (const StatisticPoint &p : m_points) {
        *all << p.towerValue();
        auto *set = new QBarSet(p.label + QStringLiteral(" ") + percentText(std::abs(p.towerValue()), sum));
        *set << p.towerValue();
        set->setLabel(p.towerLabel + QStringLiteral(" ") + percentText(std::abs(p.towerValue()), sum));
        towers->append(set);
    }
    hidden->append(all);
    bars->addSeries(hidden);
    bars->addSeries(towers);
    auto *axisX = new QBarCategoryAxis();
    axisX->append(QStringLiteral(" "));
    bars->addAxis(axisX, Qt::AlignBottom);
    QCategoryAxis *axisY = NewRoundValueAxis();
    bars->addAxis(axisY, Qt::AlignLeft);
    SetRoundTicks(axisY, low, high);
    for (QBarSeries *s : {hidden, towers}) {
        s->attachAxis(axisX);
        s->attachAxis(axisY);
    }
    hidden->setVisible(false);
    bars->legend()->setAlignment(Qt::AlignRight);
    for (QLegendMarker *marker : bars->legend()->markers(hidden))
        marker->setVisible(false);
    QChart *oldBars = m_chtBar->chart();
    m_chtBar->setChart(bars);
    delete oldBars;

    auto *pie = new QChart();
    pie->setAnimationOptions(QChart::NoAnimation);
    if (result.hasPie) {
        auto *series = new QPieSeries();
        series->setName(QStringLiteral("serPie"));
        for (const StatisticPoint &p : m_points) {
            QPieSlice *slice = series->append(p.label, std::abs(p.pieThousands()));
            slice->setLabelVisible(true);
        }
        for (QPieSlice *slice : series->slices())
            slice->setLabel(slice->label() + QStringLiteral(" ") +
                            percentText(slice->value(), series->sum()));
        pie->addSeries(series);
        const QList<QLegendMarker *> markers = pie->legend()->markers(series);
        for (int i = 0; i < markers.size() && i < m_points.size(); ++i)
            markers[i]->setLabel(m_points[i].pieLegend);
        pie->legend()->setAlignment(Qt::AlignRight);
    }
    QChart *oldPie = m_chtPie->chart();
    m_chtPie->setChart(pie);
    delete oldPie;
}

bool TfrmStatistic::pieVisible() const
{
    return m_charts->currentWidget() == m_chtPie;
}

void TfrmStatistic::showPie(bool pie)
{
    if (pie && !StatisticHasPie(m_kind))
        return;
    m_charts->setCurrentWidget(pie ? m_chtPie : m_chtBar);
}

QPicture TfrmStatistic::chartPicture() const
{
    QChartView *view = pieVisible() ? m_chtPie : m_chtBar;
    QPicture picture;
    QPainter painter(&picture);
    const QSize size = view->size().isEmpty() ? QSize(800, 500) : view->size();
    view->render(&painter, QRectF(QPointF(0, 0), size),
                 view->viewport()->rect().isEmpty() ? QRect(QPoint(0, 0), size) : view->viewport()->rect());
    painter.end();
    return picture;
}

void TfrmStatistic::btnPrintClick()
{
    TAlReport report(QStringLiteral("rptStatistic"));
    report.ReportTitle = StatisticCaption(m_kind);
    report.Orientation = alr_Landscape;
    tAlBand *band = report.addBand(QStringLiteral("bndChart"), alr_Title, 640);
    band->addLabel(QStringLiteral("lblTitle"), QRect(40, 10, 900, 30), StatisticCaption(m_kind));
    TAlPicture *picture = band->addPicture(QStringLiteral("imgChart"), QRect(40, 50, 960, 580));
    picture->Picture = chartPicture();
    const TPrintFailure failure{
        QStringLiteral("Problem drukarki"),
        QStringLiteral("Zainicjowanie drukarki jest niemożliwe. Upewnij się że drukarka jest "
                       "prawidłowo zainstalowana."),
        QStringLiteral("Drukowanie wykresu zostało anulowane")};
    PreviewReport(report, this, failure, true);
}

bool TfrmStatistic::SaveChartData(const QString &fileName, QString *error) const
{
    return WriteFileAtomically(fileName, StatisticXml(StatisticCaption(m_kind), m_points).toUtf8(), error);
}

void TfrmStatistic::btnSaveClick()
{
    const QString fileName = QFileDialog::getSaveFileName(this, QStringLiteral("Zapisz dane wykresu"),
                                                          QString(), QStringLiteral("Format XML (*.xml)"));
    if (fileName.isEmpty())
        return;
    QString error;
    if (!SaveChartData(fileName, &error))
        ShowInfoDialog(QStringLiteral("Problem zapisywania"),
                       QStringLiteral("Zapisanie danych wykresu do pliku %1 jest niemożliwe.").arg(fileName),
                       error);
}

void TfrmStatistic::pickDate(QLineEdit *field)
{
    const QDate date = PickDate(field, field->text());
    if (!date.isValid() || date == SQLToDate(field->text()))
        return;
    field->setText(DateToSQL(date));
    if (m_chkRange2->isChecked())
        refreshWithCursor();
}

bool TfrmStatistic::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_txtISDT || watched == m_txtIEDT) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (m_chkRange2->isChecked()) {
                refreshWithCursor();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
