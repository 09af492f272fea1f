#pragma once
// TfrmHintInterface: the hint of the day "Porada dnia", a borderless 492 × 332 window dragged by
// its surface. It shows one drawn hint (core/shell/hint_routines.h) and, when it closes, writes
// "prgmShowHint" and "Pokazuj asystenta" into the preferences of the run.

#include "core/shell/hint_routines.h"

#include <QDialog>
#include <memory>

namespace Ui
{
class TfrmHintInterface;
}

class TfrmHintInterface : public QDialog
{
    Q_OBJECT
public:
    // rows: the hint set's rows (LoadHints); the window draws one of them at once.
    explicit TfrmHintInterface(const QList<HintRow> &rows, QWidget *parent = nullptr);
    ~TfrmHintInterface() override;

    const HintOfTheDay &hint() const { return m_hint; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    std::unique_ptr<Ui::TfrmHintInterface> ui;
    HintOfTheDay m_hint;
    bool m_closed = false;
};

// "Dzisiejsza porada" and EnterProgram's hint: the rows of the program's set, the window, modal.
void ShowHintOfTheDay(QWidget *parent = nullptr);
