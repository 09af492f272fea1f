#pragma once
// The assistant's own window "Czarodziej": a small frameless window beside the main window with
// a drawn wizard that plays short animations (frames drawn per animation name) and says texts in
// a balloon. TAssistantCharacter puts it behind IAssistantCharacter (core/shell/assistant.h).

#include "core/shell/assistant.h"

#include <QFont>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

class TAssistantWindow : public QWidget
{
    Q_OBJECT
public:
    explicit TAssistantWindow(QWidget *parent = nullptr);

    // Starts an animation (unknown names play the resting frame once); returns its request.
    int play(const QString &animation);
    int think(const QString &text);
    void stop(int request);

    QString animation() const { return m_animation; } // empty when none runs
    QString balloonText() const { return m_balloon; } // empty when no balloon shows
    int frame() const { return m_frame; }
    QFont balloonFont() const { return m_font; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void nextFrame();
    void layoutBalloon();

    QTimer m_frames;
    QTimer m_balloonTimer;
    QFont m_font;
    QString m_animation;
    QString m_balloon;
    QRect m_balloonRect;
    int m_frame = 0;
    int m_frameCount = 0;
    int m_animationRequest = -1;
    int m_balloonRequest = -1;
    int m_nextRequest = 0;
};

class TAssistantCharacter : public IAssistantCharacter
{
public:
    // anchor: the top left corner the window is placed from (the main window's), + (50, 50).
    explicit TAssistantCharacter(std::function<QPoint()> anchor = {});
    ~TAssistantCharacter() override;
    bool load() override;
    bool show() override;
    bool hide() override;
    int play(const QString &animation) override;
    int think(const QString &text) override;
    void stop(int request) override;

    TAssistantWindow *window() const { return m_window; }

private:
    std::function<QPoint()> m_anchor;
    QPointer<TAssistantWindow> m_window;
};
