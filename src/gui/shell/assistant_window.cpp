#include "assistant_window.h"

#include "gui/shell/surface_drag.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QtMath>

namespace
{

constexpr int kCharacterWidth = 120;
constexpr int kCharacterHeight = 150;
constexpr int kBalloonWidth = 220;
constexpr int kBalloonHeight = 110;

// Frames of each animation; an unknown name plays one resting frame.
int FrameCount(const QString &animation)
{
    const QString a = animation.toLower();
    if (a == QLatin1String("blink"))
        return 3;
    if (a == QLatin1String("domagic1") || a == QLatin1String("domagic2") || a == QLatin1String("announce"))
        return 12;
    if (a == QLatin1String("greet") || a == QLatin1String("wave") || a == QLatin1String("getattention"))
        return 10;
    if (a == QLatin1String("pleased") || a == QLatin1String("surprised") || a == QLatin1String("suggest"))
        return 8;
    if (a == QLatin1String("read") || a == QLatin1String("write") || a == QLatin1String("search"))
        return 10;
    return 1;
}

} // namespace

TAssistantWindow::TAssistantWindow(QWidget *parent)
    // Never takes the focus: the main window hides the assistant when it is deactivated.
    : QWidget(parent,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      m_font(QStringLiteral("Tahoma"), 8)
{
    setObjectName(QStringLiteral("Wizard"));
    setWindowTitle(QStringLiteral("Czarodziej"));
    setToolTip(QStringLiteral("Czarodziej Veltaro"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setContextMenuPolicy(Qt::NoContextMenu); // no automatic pop-up menu
    setFixedSize(kBalloonWidth + 10, kBalloonHeight + kCharacterHeight);
    new TSurfaceDrag(this);
    m_frames.setInterval(110);
    connect(&m_frames, &QTimer::timeout, this, &TAssistantWindow::nextFrame);
    m_balloonTimer.setSingleShot(true);
    connect(&m_balloonTimer, &QTimer::timeout, this, [this] { stop(m_balloonRequest); });
}

int TAssistantWindow::play(const QString &animation)
{
    m_animation = animation;
    m_frame = 0;
    m_frameCount = FrameCount(animation);
    m_animationRequest = m_nextRequest++;
    m_frames.start();
    update();
    return m_animationRequest;
}

int TAssistantWindow::think(const QString &text)
{
    m_balloon = text;
    m_balloonRequest = m_nextRequest++;
    layoutBalloon();
    // Long enough to read: three seconds and a little per character.
    m_balloonTimer.start(3000 + 50 * int(text.size()));
    update();
    return m_balloonRequest;
}

void TAssistantWindow::stop(int request)
{
    if (request < 0)
        return;
    if (request == m_animationRequest) {
        m_frames.stop();
        m_animation.clear();
        m_frame = 0;
        m_animationRequest = -1;
    }
    if (request == m_balloonRequest) {
        m_balloonTimer.stop();
        m_balloon.clear();
        m_balloonRequest = -1;
    }
    update();
}

void TAssistantWindow::nextFrame()
{
    if (++m_frame >= m_frameCount)
        stop(m_animationRequest);
    else
        update();
}

void TAssistantWindow::layoutBalloon()
{
    const QFontMetrics fm(m_font);
    const QRect bounds = fm.boundingRect(QRect(0, 0, kBalloonWidth - 20, 1000), Qt::TextWordWrap, m_balloon);
    const int h = qMin(bounds.height() + 16, kBalloonHeight - 14);
    m_balloonRect = QRect(2, kBalloonHeight - 14 - h, kBalloonWidth, h);
}

void TAssistantWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QString a = m_animation.toLower();
    const double phase = m_frameCount > 1 ? double(m_frame) / (m_frameCount - 1) : 0.0;
    const double swing = qSin(phase * M_PI * 2);

    // The balloon.
    if (!m_balloon.isEmpty()) {
        QPainterPath path;
        path.addRoundedRect(m_balloonRect, 8, 8);
        const int tipX = kBalloonWidth / 2 + 10;
        QPolygonF tip;
        tip << QPointF(tipX - 8, m_balloonRect.bottom()) << QPointF(tipX + 8, m_balloonRect.bottom())
            << QPointF(tipX + 2, m_balloonRect.bottom() + 14);
        path.addPolygon(tip);
        path.setFillRule(Qt::WindingFill);
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
        p.setBrush(QColor(0xFF, 0xFF, 0xE1));
        p.drawPath(path.simplified());
        p.setFont(m_font);
        p.setPen(Qt::black);
        p.drawText(m_balloonRect.adjusted(10, 8, -10, -8), Qt::TextWordWrap, m_balloon);
    }

    // The wizard, below the balloon.
    p.translate((width() - kCharacterWidth) / 2 + 10, kBalloonHeight);
    const double bob = (a == QLatin1String("pleased") || a == QLatin1String("greet")) ? -4 * qAbs(swing) : 0;
    p.translate(0, bob);
    // Robe.
    QPolygonF robe;
    robe << QPointF(60, 55) << QPointF(20, 148) << QPointF(100, 148);
    p.setPen(QPen(QColor(0x1F, 0x2F, 0x6E), 2));
    p.setBrush(QColor(0x3A, 0x4F, 0xB0));
    p.drawPolygon(robe);
    // Beard and face.
    p.setBrush(QColor(0xF3, 0xD2, 0xB0));
    p.setPen(QPen(QColor(0x8A, 0x6A, 0x50), 1));
    p.drawEllipse(QPointF(60, 52), 16, 16);
    p.setBrush(Qt::white);
    QPolygonF beard;
    beard << QPointF(46, 58) << QPointF(74, 58) << QPointF(60, 96);
    p.drawPolygon(beard);
    // Eyes: closed in the middle of a blink.
    p.setPen(QPen(Qt::black, 2));
    const bool closed = a == QLatin1String("blink") && m_frame == 1;
    const double eyeOpen = a == QLatin1String("surprised") ? 3.5 : 2;
    if (closed) {
        p.drawLine(QPointF(52, 49), QPointF(57, 49));
        p.drawLine(QPointF(63, 49), QPointF(68, 49));
    } else {
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(54.5, 49), eyeOpen / 2, eyeOpen / 2);
        p.drawEllipse(QPointF(65.5, 49), eyeOpen / 2, eyeOpen / 2);
    }
    // Hat, tilted by some animations.
    p.save();
    p.translate(60, 40);
    if (a == QLatin1String("getattention") || a == QLatin1String("suggest"))
        p.rotate(8 * swing);
    QPolygonF hat;
    hat << QPointF(-26, 0) << QPointF(26, 0) << QPointF(4, -48);
    p.setPen(QPen(QColor(0x1F, 0x2F, 0x6E), 2));
    p.setBrush(QColor(0x2B, 0x3C, 0x90));
    p.drawPolygon(hat);
    p.setPen(QPen(QColor(0xF5, 0xD0, 0x30), 2));
    p.drawPoint(QPointF(-2, -16));
    p.drawPoint(QPointF(8, -28));
    p.restore();
    // The arm with the wand: waves, reads or writes.
    p.save();
    p.translate(82, 80);
    double angle = -20;
    if (a == QLatin1String("wave") || a == QLatin1String("greet") || a == QLatin1String("getattention"))
        angle = -60 + 40 * swing;
    else if (a.startsWith(QLatin1String("domagic")) || a == QLatin1String("announce"))
        angle = -80 + 60 * phase;
    else if (a == QLatin1String("write") || a == QLatin1String("read") || a == QLatin1String("search"))
        angle = 10 + 10 * swing;
    p.rotate(angle);
    p.setPen(QPen(QColor(0x3A, 0x4F, 0xB0), 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, 0), QPointF(22, 0));
    p.setPen(QPen(QColor(0x5A, 0x3A, 0x1A), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(22, 0), QPointF(44, 0));
    if (a.startsWith(QLatin1String("domagic")) || a == QLatin1String("announce")) {
        p.setPen(QPen(QColor(0xF5, 0xD0, 0x30), 2));
        for (int i = 0; i < 5; ++i) {
            const double r = 6 + 10 * phase;
            p.drawPoint(QPointF(44 + r * qCos(i * 1.25), r * qSin(i * 1.25)));
        }
    }
    p.restore();
    // A book for reading and writing.
    if (a == QLatin1String("read") || a == QLatin1String("write") || a == QLatin1String("search")) {
        p.setPen(QPen(QColor(0x60, 0x20, 0x20), 1));
        p.setBrush(QColor(0xB0, 0x40, 0x40));
        p.drawRect(QRectF(34, 88, 26, 18));
    }
}

TAssistantCharacter::TAssistantCharacter(std::function<QPoint()> anchor) : m_anchor(std::move(anchor)) {}

TAssistantCharacter::~TAssistantCharacter()
{
    delete m_window.data();
}

bool TAssistantCharacter::load()
{
    if (m_window)
        return true;
    // Without a screen there is nothing to draw on: the load fails, silently.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()) || !QGuiApplication::primaryScreen())
        return false;
    m_window = new TAssistantWindow;
    const QPoint origin = m_anchor ? m_anchor() : QPoint();
    m_window->move(origin + QPoint(50, 50));
    return true;
}

bool TAssistantCharacter::show()
{
    if (!m_window)
        return false;
    m_window->show();
    return true;
}

bool TAssistantCharacter::hide()
{
    if (!m_window)
        return false;
    m_window->hide();
    return true;
}

int TAssistantCharacter::play(const QString &animation)
{
    return m_window ? m_window->play(animation) : -1;
}
int TAssistantCharacter::think(const QString &text)
{
    return m_window ? m_window->think(text) : -1;
}

void TAssistantCharacter::stop(int request)
{
    if (m_window)
        m_window->stop(request);
}
