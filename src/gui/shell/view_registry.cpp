#include "view_registry.h"

#include "datastore/app_context.h"
#include "gui/shell/shell_pictures.h"

#include <QCommandLinkButton>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

ViewRegistry &ViewRegistry::instance()
{
    static ViewRegistry registry;
    return registry;
}

void ViewRegistry::set(const QString &frameName, Factory factory) { m_factories.insert(frameName, std::move(factory)); }

void ViewRegistry::remove(const QString &frameName) { m_factories.remove(frameName); }

ViewRegistry::Factory ViewRegistry::factory(const QString &frameName) const { return m_factories.value(frameName); }

namespace {

// The picture strip at the left of the views.
class TLeftBar : public QWidget {
public:
    explicit TLeftBar(QWidget *parent) : QWidget(parent), m_picture(ShellPicture(QStringLiteral("leftbar")))
    {
        setObjectName(QStringLiteral("imgLeftBar"));
        setFixedWidth(28);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.drawPixmap(rect(), m_picture);
    }

private:
    QPixmap m_picture;
};

QLabel *TitleLabel(const QString &title, QWidget *parent)
{
    auto *label = new QLabel(title, parent);
    label->setObjectName(QStringLiteral("lblTitle"));
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 1.6);
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: #1F3F6E;"));
    return label;
}

// The page of a placeholder view: a white frame with the left bar, then a column with the title and
// a rule under it; the caller fills the rest of the column.
QVBoxLayout *placeholderColumn(QWidget *frame, const QString &title, int hMargin, int vMargin, int spacing)
{
    frame->setAutoFillBackground(true);
    QPalette pal = frame->palette();
    pal.setColor(QPalette::Window, Qt::white);
    frame->setPalette(pal);
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(new TLeftBar(frame));
    auto *column = new QVBoxLayout;
    column->setContentsMargins(hMargin, vMargin, hMargin, vMargin);
    column->setSpacing(spacing);
    column->addWidget(TitleLabel(title, frame));
    auto *line = new QFrame(frame);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: #A9C4E3;"));
    column->addWidget(line);
    row->addLayout(column, 1);
    return column;
}

} // namespace

TfraPlaceholder::TfraPlaceholder(const QString &title, const QString &text, QWidget *parent)
    : TViewFrame(parent), m_title(title)
{
    QVBoxLayout *column = placeholderColumn(this, title, 24, 20, 10);
    auto *body = new QLabel(text, this);
    body->setObjectName(QStringLiteral("lblPlaceholder"));
    body->setWordWrap(true);
    body->setStyleSheet(QStringLiteral("color: #505A66;"));
    column->addWidget(body);
    column->addStretch(1);
}

TfraStartupPlaceholder::TfraStartupPlaceholder(QWidget *parent) : TViewFrame(parent)
{
    QVBoxLayout *column = placeholderColumn(this, QStringLiteral("Finanse na dziś"), 32, 28, 12);
    m_profile = new QLabel(this);
    m_profile->setObjectName(QStringLiteral("lblStartupProfile"));
    m_profile->setWordWrap(true);
    column->addWidget(m_profile);
    auto *text = new QLabel(QStringLiteral("Kasomir pomaga prowadzić finanse domu i małej firmy: płatności, "
                                           "konta, budżet, kredyty i lokaty w jednym miejscu."),
                            this);
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("color: #505A66;"));
    column->addWidget(text);
    auto *enter = new QCommandLinkButton(QStringLiteral("Wejdź do programu"),
                                         QStringLiteral("Przejdź do płatności bieżącego miesiąca"), this);
    enter->setObjectName(QStringLiteral("btnEnter"));
    enter->setIcon(ShellIcon(QStringLiteral("document")));
    enter->setIconSize(QSize(32, 32));
    enter->setMinimumWidth(420);
    enter->setMaximumWidth(520);
    connect(enter, &QCommandLinkButton::clicked, this, [this] { Q_EMIT commandRequested(QStringLiteral("program-enter")); });
    column->addSpacing(8);
    column->addWidget(enter, 0, Qt::AlignLeft);
    column->addStretch(1);
}

void TfraStartupPlaceholder::RefreshView()
{
    const QDate today = QDate::currentDate();
    m_profile->setText(QStringLiteral("Witaj, <b>%1</b>. Dzisiaj jest %2.")
                           .arg(App().profile.toHtmlEscaped(), today.toString(Qt::ISODate)));
}
