#pragma once
// The statistics windows: one modal window for the seven kinds (period, sign and selection
// controls as the kind has them), bars and towers and a pie in Qt Charts, printing of the visible
// chart through the report engine and the chart's data saved as XML.

#include "core/statistics/statistic_routines.h"

#include <QDialog>
#include <QPicture>

class QButtonGroup;
class QChartView;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

class TfrmStatistic : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmStatistic(Statistics::StatisticKind kind, QWidget *parent = nullptr);

    Statistics::StatisticKind kind() const { return m_kind; }
    // The month-by-dimension windows: sign (1 incomes, 2 expenses) and the month label "%d %s".
    void setSign(Statistics::StatisticSign sign);
    void setMonthText(const QString &text);
    // The by-month windows: preselect an entry of the list (ignored when it is none).
    void selectEntry(const QString &name);

    // Recomputes and redraws. False when an input is invalid (that field has the focus) or a
    // statement failed ("Problem kwerendy" shown); the charts then stay as they were.
    bool RecalculateStatistic();
    // What showing does: the assistant's text, then the refresh.
    bool PrepareShow();
    // Whether the last refresh stopped at a failed statement (not at an invalid input).
    bool statementFailed() const { return m_statementFailed; }

    // The points drawn by the last successful refresh.
    const QList<Statistics::StatisticPoint> &points() const { return m_points; }
    bool pieVisible() const;
    void showPie(bool pie);
    // The visible chart drawn into a picture (what "Drukuj wykres" prints).
    QPicture chartPicture() const;
    // Writes the chart's data; false with the reason.
    bool SaveChartData(const QString &fileName, QString *error) const;

public slots:
    void btnPrintClick();
    void btnSaveClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildPeriod(class QVBoxLayout *layout);
    void buildSelection(class QVBoxLayout *layout);
    void fillLists();
    void redraw(const Statistics::StatisticResult &result);
    void refreshWithCursor();
    void pickDate(QLineEdit *field);
    QString selectionCaption(bool all) const;

    Statistics::StatisticKind m_kind;
    QList<Statistics::StatisticPoint> m_points;
    QList<QDate> m_months;
    QStackedWidget *m_charts = nullptr;
    QChartView *m_chtBar = nullptr;
    QChartView *m_chtPie = nullptr;
    QRadioButton *m_chkRange1 = nullptr;
    QRadioButton *m_chkRange2 = nullptr;
    QRadioButton *m_chkRange3 = nullptr;
    QComboBox *m_cboIDT = nullptr;
    QLineEdit *m_txtISDT = nullptr;
    QLineEdit *m_txtIEDT = nullptr;
    QRadioButton *m_chkIncome = nullptr;
    QRadioButton *m_chkOutcome = nullptr;
    QRadioButton *m_chkSelection1 = nullptr;
    QRadioButton *m_chkSelection2 = nullptr;
    QComboBox *m_cboSelection = nullptr;
    QLabel *m_lblSummary = nullptr;
    bool m_statementFailed = false;
};

// One class name per window, as the program names them.
#define KASOMIR_STATISTIC_WINDOW(Name, Kind)                                                                 \
    class Name : public TfrmStatistic                                                                        \
    {                                                                                                        \
    public:                                                                                                  \
        explicit Name(QWidget *parent = nullptr) : TfrmStatistic(Statistics::StatisticKind::Kind, parent) {} \
    };
KASOMIR_STATISTIC_WINDOW(TfrmStatisticCategory, Category)
KASOMIR_STATISTIC_WINDOW(TfrmStatisticCompany, Company)
KASOMIR_STATISTIC_WINDOW(TfrmStatisticLocation, Location)
KASOMIR_STATISTIC_WINDOW(TfrmStatisticMonth, Month)
KASOMIR_STATISTIC_WINDOW(TfrmStatisticContact, Contact)
KASOMIR_STATISTIC_WINDOW(TfrmStatisticEvent, Event)
KASOMIR_STATISTIC_WINDOW(TfrmStatisticSummary, Summary)
#undef KASOMIR_STATISTIC_WINDOW
