#pragma once
// Lets a borderless window be dragged by its surface: installed on the window, it moves the
// window while the left button is held, and leaves every event to the window.

#include <QObject>
#include <QPoint>

class QWidget;

class TSurfaceDrag : public QObject
{
public:
    explicit TSurfaceDrag(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    QPoint m_offset;
};
