#pragma once
// TfrmCalculateInterface: the calculator pop-up of the amount fields. Borderless, placed with its
// top-left corner at given screen coordinates, preloaded with the field's value, dragged by any
// point of its surface. The keyboard is read before any button. Only its close button confirms;
// Esc or any other way of closing does not.

#include "core/credit/calculator.h"

#include <QDialog>
#include <QPoint>

class QLabel;
class QPushButton;
class QToolButton;

class TfrmCalculateInterface : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCalculateInterface(QWidget *parent = nullptr);

    void setDisplay(const QString &text);
    QString display() const { return m_calculator.display(); }
    TCalculator &calculator() { return m_calculator; }
    // Presses a key as the keyboard or a button would ("0".."9", ".", "+", "-", "x", ":", "=", "C").
    void pressKey(QChar key);
    // The close button: the pop-up closes as confirmed.
    void btnCloseClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPushButton *addKey(const QString &caption, const char *name, QChar key);
    void showDisplay();

    TCalculator m_calculator;
    QLabel *m_lblDisplay = nullptr;
    QToolButton *m_btnClose = nullptr;
    QPoint m_dragOffset;
    bool m_dragging = false;
};
