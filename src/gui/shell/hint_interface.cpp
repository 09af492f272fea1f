#include "hint_interface.h"

#include "ui_hint_interface.h"

#include "common/shell_routines.h"
#include "core/shell/colour_scheme.h"
#include "core/shell/shell_context.h"
#include "core/shell/shell_seams.h"
#include "datastore/app_context.h"
#include "gui/shell/default_interface.h"
#include "gui/shell/shell_pictures.h"
#include "gui/shell/surface_drag.h"

#include <QAction>
#include <QKeyEvent>
#include <QRandomGenerator>
#include <QUrl>

TfrmHintInterface::TfrmHintInterface(const QList<HintRow> &rows, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ui(std::make_unique<Ui::TfrmHintInterface>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmHintInterface"));
    setFixedSize(492, 332);
    new TSurfaceDrag(this);
    setStyleSheet(QStringLiteral("#frmHintInterface { background: white; border: 1px solid %1; }")
                      .arg(Colours().colourBorder.name()));
    ui->imgHint->setPixmap(DrawShellIcon(QStringLiteral("kasomir"), 48));
    ui->imgHint->installEventFilter(this);
    // Links in the scheme's colour; they open in the user's browser (http and https only).
    ui->txtHint->document()->setDefaultStyleSheet(
        QStringLiteral("a { color: %1; }").arg(Colours().linkText.name()));
    connect(ui->txtHint, &QTextBrowser::anchorClicked, this, [](const QUrl &url) {
        const QString scheme = url.scheme().toLower();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
            OpenLocation(url.toString());
    });
    connect(ui->btnClose, &QToolButton::clicked, this, &QDialog::accept);

    // 1. The check boxes from the preferences.
    const Preferences &p = Shell().preferences;
    ui->chkShowAssistant->setChecked(p.prgmAssistantVisible);
    ui->chkShowHint->setChecked(p.prgmShowHint >= 0);
    // 2. The assistant.
    AssistantAnimate(QStringLiteral("Suggest"));
    AssistantThink(
        QStringLiteral("Tutaj możesz przeglądać krótkie porady dotyczące usprawniania pracy z programem. "
                       "Możesz zobaczyć kolejną informację klikając na przycisku Następny."));
    // 3.-4. One hint per opening.
    QRandomGenerator random(QRandomGenerator::global()->generate());
    m_hint = DrawHint(rows, random);
    ui->lblHeader->setText(m_hint.title);
    ui->txtHint->setHtml(m_hint.text);
    if (m_hint.number >= 0)
        Shell().preferences.prgmShowHint = m_hint.number;
}

TfrmHintInterface::~TfrmHintInterface() = default;

void TfrmHintInterface::done(int result)
{
    if (!m_closed) {
        m_closed = true;
        // 5. What the window leaves in the preferences.
        Preferences &p = Shell().preferences;
        const HintClosing closing =
            CloseHintWindow(p.prgmShowHint, ui->chkShowHint->isChecked(), ui->chkShowAssistant->isChecked());
        p.prgmShowHint = closing.prgmShowHint;
        p.prgmAssistantVisible = closing.assistantVisible;
        if (closing.assistantVisible) {
            AssistantLoad();
            AssistantShow();
        } else {
            AssistantHide();
            AssistantUnload();
        }
        AssistantAnimate(QStringLiteral("Blink"));
    }
    QDialog::done(result);
}

void TfrmHintInterface::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool TfrmHintInterface::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->imgHint && event->type() == QEvent::MouseButtonRelease) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ShowHintOfTheDay(QWidget *parent)
{
    const HintRows rows = LoadHints(App().db());
    TfrmHintInterface window(rows.rows, parent);
    window.exec();
    // The menu's "Pokazuj asystenta" shows what the window left.
    if (TfrmDefaultInterface *main = MainWindow())
        if (QAction *visible = main->action(QStringLiteral("mnuAssistantVisible")))
            visible->setChecked(Shell().preferences.prgmAssistantVisible);
}
