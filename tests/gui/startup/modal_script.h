#pragma once
// Answers modal dialogs of a test as they open: each step waits for the active modal window of
// its object name and then runs its action on it (e.g. fills fields and clicks a button).

#include <QApplication>
#include <QQueue>
#include <QTimer>
#include <QWidget>
#include <functional>

class ModalScript
{
public:
    using Action = std::function<void(QWidget *dialog)>;

    ModalScript()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
    }
    void expect(const QString &objectName, Action action)
    {
        m_steps.enqueue({objectName, std::move(action)});
        m_timer.start();
    }
    bool done() const { return m_steps.isEmpty(); }
    QStringList seen() const { return m_seen; }

private:
    void poll()
    {
        if (m_steps.isEmpty()) {
            m_timer.stop();
            return;
        }
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal->objectName() != m_steps.head().first)
            return;
        const auto step = m_steps.dequeue();
        m_seen << modal->objectName();
        step.second(modal);
    }

    QTimer m_timer;
    QQueue<QPair<QString, Action>> m_steps;
    QStringList m_seen;
};
