#include "surface_drag.h"

#include <QMouseEvent>
#include <QWidget>

TSurfaceDrag::TSurfaceDrag(QWidget *window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
}

bool TSurfaceDrag::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto *e = static_cast<QMouseEvent *>(event);
            if (e->button() == Qt::LeftButton)
                m_offset = e->globalPosition().toPoint() - m_window->frameGeometry().topLeft();
        } else if (event->type() == QEvent::MouseMove) {
            auto *e = static_cast<QMouseEvent *>(event);
            if (e->buttons() & Qt::LeftButton)
                m_window->move(e->globalPosition().toPoint() - m_offset);
        }
    }
    return false;
}
