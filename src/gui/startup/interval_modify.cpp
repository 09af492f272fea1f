#include "interval_modify.h"
#include "gui/common/list_completion.h"

#include "common/date_routines.h"
#include "core/shell/interval_routines.h"
#include "core/shell/shell_seams.h"
#include "gui/startup/dialog_header.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmIntervalModify::TfrmIntervalModify(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmIntervalModify"));
    setWindowTitle(QStringLiteral("Tworzenie miesiąca"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new TDialogHeader(QStringLiteral("Wprowadź nowy miesiąc budżetowy"), QString(),
                                        QStringLiteral("IntervalCreate"), this));

    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 12);
    body->setSpacing(10);
    auto *explanation =
        new QLabel(QStringLiteral("Wprowadź wymagane parametry tworzonego miesiąca. Rok miesiąca powinien "
                                  "zostać zapisany czterocyfrowo, a nazwę miesiąca należy wybrać z listy "
                                  "zdefiniowanych miesięcy."),
                   this);
    explanation->setObjectName(QStringLiteral("lblExplanation"));
    explanation->setWordWrap(true);
    body->addWidget(explanation);

    auto *row = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("Rok i miesiąc:"), this);
    label->setObjectName(QStringLiteral("lblInterval"));
    row->addWidget(label);
    txtYear = new QLineEdit(this);
    txtYear->setObjectName(QStringLiteral("txtYear"));
    // Four digits; an unfilled place stays a blank, which the check refuses with the year message.
    txtYear->setInputMask(QStringLiteral("0000"));
    txtYear->setMaximumWidth(70);
    row->addWidget(txtYear);
    cboMonth = new QComboBox(this);
    cboMonth->setObjectName(QStringLiteral("cboMonth"));
    cboMonth->setEditable(true);
    cboMonth->setInsertPolicy(QComboBox::NoInsert);
    for (int m = 1; m <= 12; ++m)
        cboMonth->addItem(MonthName(m));
    cboMonth->setMinimumWidth(160);
    CompleteFromList(cboMonth);
    row->addWidget(cboMonth, 1);
    body->addLayout(row);

    const QDate today = QDate::currentDate();
    txtYear->setText(QString::number(today.year()));
    cboMonth->setCurrentIndex(today.month() - 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *confirm = new QPushButton(QStringLiteral("Wprowadź"), this);
    confirm->setObjectName(QStringLiteral("btnConfirm"));
    confirm->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    body->addLayout(buttons);
    layout->addLayout(body);
    layout->addWidget(new TDialogFooter(this));

    connect(confirm, &QPushButton::clicked, this, &TfrmIntervalModify::btnConfirmClick);
    connect(cancel, &QPushButton::clicked, this, &TfrmIntervalModify::btnCancelClick);
    txtYear->installEventFilter(this);
    cboMonth->installEventFilter(this);
    resize(440, sizeHint().height());
}

void TfrmIntervalModify::btnConfirmClick()
{
    QDate first;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool added = ConfirmIntervalModify(txtYear->text(), cboMonth->currentText(), &first);
    QGuiApplication::restoreOverrideCursor();
    if (!added)
        return;
    m_created = first;
    accept();
}

void TfrmIntervalModify::btnCancelClick()
{
    reject();
}

void TfrmIntervalModify::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    txtYear->setFocus();
    txtYear->setCursorPosition(0);
    AssistantThink(
        QStringLiteral("Tutaj możesz utworzyć nowy miesiąc budżetowy, jeżeli nie został on wcześniej "
                       "utworzony. Wprowadź rok i miesiąc okresu budżetowego."));
}

bool TfrmIntervalModify::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == txtYear)
            AssistantThink(
                QStringLiteral("Wprowadź w to pole cztery cyfry roku dla nowego miesiąca budżetowego."));
        else
            AssistantThink(
                QStringLiteral("Wprowadź w to pole pełną nazwę miesiąca budżetowego lub wybierz nazwę z "
                               "listy."));
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmIntervalModify::done(int result)
{
    AssistantAnimate(QStringLiteral("Blink"));
    QDialog::done(result);
}
