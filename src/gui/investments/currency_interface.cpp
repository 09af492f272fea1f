#include "currency_interface.h"
#include "gui/common/list_completion.h"

#include "core/investments/exchange_routines.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

TfrmCurrencyInterface::TfrmCurrencyInterface(const QString &current, const QStringList &symbols, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_current(current), m_symbols(symbols), m_choice(current)
{
    setObjectName(QStringLiteral("TfrmCurrencyInterface"));
    // Without a window frame the pop-up needs an edge of its own against the window below.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *edge = new QFrame(this);
    edge->setFrameShape(QFrame::Box);
    edge->setFrameShadow(QFrame::Plain);
    edge->setForegroundRole(QPalette::Dark);
    outer->addWidget(edge);
    auto *layout = new QGridLayout(edge);
    layout->addWidget(new QLabel(QStringLiteral("Bieżąca waluta to:"), this), 0, 0);
    auto *currentLabel = new QLabel(QStringLiteral("<b>") + current.toHtmlEscaped() + QStringLiteral("</b>"), this);
    currentLabel->setObjectName(QStringLiteral("lblCurrent"));
    layout->addWidget(currentLabel, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Nowa waluta to:"), this), 1, 0);
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("cboCurrency"));
    m_combo->setEditable(true);
    CompleteFromList(m_combo);
    m_combo->addItems(symbols);
    m_combo->setCurrentText(current);
    layout->addWidget(m_combo, 1, 1);
    auto *close = new QToolButton(this);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setText(QStringLiteral("×"));
    close->setToolTip(QStringLiteral("Zamknij"));
    layout->addWidget(close, 0, 2);
    connect(close, &QToolButton::clicked, this, &TfrmCurrencyInterface::btnCloseClick);
}

void TfrmCurrencyInterface::btnCloseClick()
{
    bool chosen = false;
    m_choice = ExchangeRoutines::ResolveCurrencyChoice(m_combo->currentText(), m_symbols, m_current, &chosen);
    done(chosen ? int(QDialog::Accepted) : int(QDialog::Rejected));
}

QString SelectCurrency(QWidget *label, const QString &current)
{
    TfrmCurrencyInterface popup(current, ExchangeRoutines::LoadCurrencySymbols(), label ? label->window() : nullptr);
    if (label)
        popup.move(label->mapToGlobal(QPoint(0, 0)));
    popup.exec();
    return popup.choice();
}
