#include "frame_startup.h"

#include "common/folder_routines.h"
#include "common/log_routines.h"
#include "common/shell_routines.h"
#include "core/investments/exchange_routines.h"
#include "core/net/http_client.h"
#include "core/shell/shell_context.h"
#include "core/shell/shell_seams.h"
#include "datastore/app_context.h"
#include "gui/common/wait_cursor.h"
#include "gui/investments/aggregate_currency.h"
#include "gui/shell/command_map.h"
#include "gui/shell/default_interface.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace
{

// A picture of the password page: the program folder's "internet/" name + ".bmp" or ".png",
// else the one built in; a missing one leaves its place empty.
QPixmap PasswordPagePicture(const QString &name)
{
    const QString folder = ProgramFolder() + QStringLiteral("internet/");
    for (const QString &suffix : {QStringLiteral(".bmp"), QStringLiteral(".png")}) {
        const QString path = folder + name + suffix;
        if (QFileInfo(path).isFile()) {
            QPixmap picture(path);
            if (!picture.isNull())
                return picture;
        }
    }
    return QPixmap(QStringLiteral(":/internet/") + name + QStringLiteral(".png"));
}

// The background of the password page: the banner colour of the start page at the top.
class TPasswordBackground : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xF4, 0xF8, 0xFC));
        p.fillRect(QRect(0, 0, width(), 88), QColor(0x1F, 0x3F, 0x6E));
    }
};

} // namespace

TfraStartup::TfraStartup(QWidget *parent) : TViewFrame(parent)
{
    setObjectName(QStringLiteral("fraStartup"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pgcStartup = new QStackedWidget(this);
    pgcStartup->setObjectName(QStringLiteral("pgcStartup"));
    layout->addWidget(pgcStartup);

    tshPassword = BuildPasswordPage();
    pgcStartup->addWidget(tshPassword);

    tshBrowser = new QWidget(pgcStartup);
    tshBrowser->setObjectName(QStringLiteral("tshBrowser"));
    auto *browserLayout = new QVBoxLayout(tshBrowser);
    browserLayout->setContentsMargins(0, 0, 0, 0);
    msiBrowser = new QTextBrowser(tshBrowser);
    msiBrowser->setObjectName(QStringLiteral("msiBrowser"));
    // Every link comes to the program first; nothing is followed on its own.
    msiBrowser->setOpenLinks(false);
    msiBrowser->setOpenExternalLinks(false);
    msiBrowser->setContextMenuPolicy(Qt::NoContextMenu);
    msiBrowser->setAcceptDrops(false);
    msiBrowser->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    msiBrowser->setFrameShape(QFrame::NoFrame);
    connect(msiBrowser, &QTextBrowser::anchorClicked, this, &TfraStartup::HandleLink);
    connect(msiBrowser, QOverload<const QUrl &>::of(&QTextBrowser::highlighted), this, [](const QUrl &url) {
        if (TfrmDefaultInterface *window = MainWindow())
            window->SetStatusText(url.isEmpty() ? QString() : StartLinkAddress(url));
    });
    browserLayout->addWidget(msiBrowser);
    pgcStartup->addWidget(tshBrowser);
    pgcStartup->setCurrentWidget(tshBrowser);

    m_terminate = [] {
        if (TfrmDefaultInterface *window = MainWindow())
            window->Terminate();
        else
            QCoreApplication::quit();
    };
}

QWidget *TfraStartup::BuildPasswordPage()
{
    auto *page = new TPasswordBackground(pgcStartup);
    page->setObjectName(QStringLiteral("tshPassword"));
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(24, 12, 24, 24);

    auto *banner = new QHBoxLayout;
    auto *imgHeader = new QLabel(page);
    imgHeader->setObjectName(QStringLiteral("imgHeader"));
    imgHeader->setPixmap(PasswordPagePicture(QStringLiteral("header")));
    banner->addWidget(imgHeader);
    auto *title = new QLabel(QStringLiteral("Finanse na dziś"), page);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    title->setFont(big);
    title->setStyleSheet(QStringLiteral("color: white;"));
    banner->addWidget(title, 1);
    outer->addLayout(banner);
    outer->addSpacing(40);

    auto *card = new QFrame(page);
    card->setObjectName(QStringLiteral("pnlPassword"));
    card->setStyleSheet(QStringLiteral("#pnlPassword { background: white; border: 1px solid #C9DAEE; }"));
    card->setMaximumWidth(560);
    auto *cardRow = new QHBoxLayout(card);
    cardRow->setContentsMargins(20, 20, 20, 20);
    cardRow->setSpacing(20);
    auto *imgPassword = new QLabel(card);
    imgPassword->setObjectName(QStringLiteral("imgPassword"));
    imgPassword->setPixmap(PasswordPagePicture(QStringLiteral("payments-password")));
    cardRow->addWidget(imgPassword, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(10);
    auto *text = new QLabel(
        QStringLiteral("Wprowadź hasło dostępu dla aktualnie zalogowanego użytkownika programu."), card);
    text->setObjectName(QStringLiteral("lblPassword"));
    text->setWordWrap(true);
    column->addWidget(text);
    txtPassword = new QLineEdit(card);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    txtPassword->setMaxLength(255);
    column->addWidget(txtPassword);
    lblPasswordProblem =
        new QLabel(QStringLiteral("Hasła dostępu nie można teraz sprawdzić, dlatego program nie zostanie "
                                  "otwarty. Zakończ pracę przyciskiem Anuluj i spróbuj ponownie."),
                   card);
    lblPasswordProblem->setObjectName(QStringLiteral("lblPasswordProblem"));
    lblPasswordProblem->setWordWrap(true);
    lblPasswordProblem->setStyleSheet(QStringLiteral("color: #A33A2A;"));
    lblPasswordProblem->hide();
    column->addWidget(lblPasswordProblem);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnCreate = new QPushButton(QStringLiteral("OK"), card);
    btnCreate->setObjectName(QStringLiteral("btnCreate"));
    btnCreate->setMinimumWidth(90);
    FlatNormalButton1 = new QPushButton(QStringLiteral("Anuluj"), card);
    FlatNormalButton1->setObjectName(QStringLiteral("FlatNormalButton1"));
    FlatNormalButton1->setMinimumWidth(90);
    buttons->addWidget(btnCreate);
    buttons->addWidget(FlatNormalButton1);
    column->addLayout(buttons);
    cardRow->addLayout(column, 1);
    outer->addWidget(card, 0, Qt::AlignHCenter);
    outer->addStretch(1);

    connect(btnCreate, &QPushButton::clicked, this, &TfraStartup::btnCreateClick);
    connect(txtPassword, &QLineEdit::returnPressed, this, &TfraStartup::btnCreateClick);
    connect(FlatNormalButton1, &QPushButton::clicked, this, &TfraStartup::FlatNormalButton1Click);
    return page;
}

bool TfraStartup::passwordPageShown() const
{
    return pgcStartup->currentWidget() == tshPassword;
}

void TfraStartup::PrepareView()
{
    if (!m_prepared) {
        ShowStartPage();
        return;
    }
    RefreshView();
}

void TfraStartup::RefreshView()
{
    if (m_passed)
        LoadStartPage();
}

void TfraStartup::ShowStartPage()
{
    m_prepared = true;
    m_password = ReadStartPagePassword(App().profile);
    if (m_password.state == StartPasswordState::None) {
        m_passed = true;
        pgcStartup->setCurrentWidget(tshBrowser);
        LoadStartPage();
        return;
    }
    // The payments stay out of the page until the password is accepted; the panels of an earlier
    // run go too.
    msiBrowser->clear();
    RemoveStartPagePanels();
    const bool unreadable = m_password.state == StartPasswordState::Unreadable;
    txtPassword->setEnabled(!unreadable);
    btnCreate->setEnabled(!unreadable);
    lblPasswordProblem->setVisible(unreadable);
    pgcStartup->setCurrentWidget(tshPassword);
    if (unreadable)
        FlatNormalButton1->setFocus();
    else
        txtPassword->setFocus();
}

void TfraStartup::btnCreateClick()
{
    if (m_passed || !CheckStartPagePassword(m_password, txtPassword->text())) {
        txtPassword->selectAll();
        txtPassword->setFocus();
        return;
    }
    WriteLog(QStringLiteral("TfraStartup: password accepted"));
    m_passed = true;
    m_password.stored.clear();
    txtPassword->clear();
    pgcStartup->setCurrentWidget(tshBrowser);
    LoadStartPage();
}

void TfraStartup::FlatNormalButton1Click()
{
    WriteLog(QStringLiteral("TfraStartup: cancelled on the password page"));
    if (m_terminate)
        m_terminate();
}

void TfraStartup::LoadStartPage()
{
    if (!m_passed)
        return;
    WaitCursor wait;
    const QDate today = QDate::currentDate();
    ShowProgress(0, 3);
    ShowTodayPayments(today);
    ShowProgress(1, 3);
    RefreshEstimatesPanel(today);
    ShowProgress(2, 3);
    ComposeStartPage(today);
    ShowProgress(3, 3);
    ReloadPage();
    ShowProgress(0, 0);
}

void TfraStartup::ReloadPage()
{
    const QString path = StartPagePath();
    if (!QFileInfo(path).isFile()) {
        ReportStartPageFailure(QStringLiteral("Nie odnaleziono pliku ") + path);
        return;
    }
    const QUrl url = QUrl::fromLocalFile(path);
    if (msiBrowser->source() == url)
        msiBrowser->reload();
    else
        msiBrowser->setSource(url, QTextDocument::HtmlResource);
    if (msiBrowser->document()->isEmpty())
        ReportStartPageFailure(QStringLiteral("Odczytanie pliku ") + path +
                               QStringLiteral(" jest niemożliwe"));
}

void TfraStartup::HandleLink(const QUrl &url)
{
    if (!m_passed)
        return;
    const StartLink link = ReadStartLink(url);
    WriteLog(QStringLiteral("TfraStartup.BeforeNavigate: ") + link.address);
    switch (link.action) {
    case StartLinkAction::DnsError:
        ReportConnectionProblem();
        break;
    case StartLinkAction::Update:
        RunUpdate();
        break;
    case StartLinkAction::Enter:
        Q_EMIT commandRequested(QStringLiteral("program-enter"));
        break;
    case StartLinkAction::Overdue:
        Q_EMIT commandRequested(QStringLiteral("overdue-payments"));
        break;
    case StartLinkAction::Documents:
        Q_EMIT commandRequested(QStringLiteral("start-documents"));
        break;
    case StartLinkAction::Estimate:
        EditEstimate(link.category);
        break;
    case StartLinkAction::External:
        OpenLocation(link.url.toString(QUrl::FullyEncoded));
        break;
    case StartLinkAction::Follow:
        msiBrowser->scrollToAnchor(link.url.fragment());
        break;
    case StartLinkAction::Refused:
        break;
    }
}

void TfraStartup::RunUpdate()
{
    {
        WaitCursor wait(Qt::WaitCursor);
        // The proxy of the preferences in force (the settings file is written when the program closes).
        HttpSettings settings = LoadHttpSettings();
        settings.proxyHost = Shell().preferences.prgmProxyHost.trimmed();
        settings.proxyPort = Shell().preferences.prgmProxyPort;
        HttpClient client(settings);
        TfrmAggregateCurrency progress(this);
        progress.setClient(&client);
        ExchangeRoutines::UpdateHooks hooks;
        hooks.status = [](const QString &text) {
            if (TfrmDefaultInterface *window = MainWindow())
                window->SetStatusText(text);
        };
        hooks.showRatesProgress = [&progress] {
            progress.show();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
        hooks.hideRatesProgress = [&progress] { progress.hide(); };
        hooks.ratesProgress = [this, &progress](int line, int count) {
            progress.setLineProgress(line, count);
            ShowProgress(line, count);
        };
        hooks.quotes = [&client] {
            if (Seams().downloadQuotes)
                Seams().downloadQuotes(client);
        };
        ExchangeRoutines::UpdateRatesAndQuotes(client, hooks);
        ShowProgress(0, 0);
    }
    LoadStartPage();
}

void TfraStartup::EditEstimate(const QString &category)
{
    if (!Seams().modifyCategoryEstimate) {
        ShowNotYetAvailable();
        return;
    }
    if (!Seams().modifyCategoryEstimate(category))
        return;
    WaitCursor wait;
    RefreshEstimatesPanel();
    ComposeStartPage();
    ReloadPage();
}

void TfraStartup::ShowProgress(qint64 progress, qint64 maximum)
{
    TfrmDefaultInterface *window = MainWindow();
    QLabel *label = window ? window->findChild<QLabel *>(QStringLiteral("lblPeroid")) : nullptr;
    if (!label)
        return;
    const QString text = ProgressText(progress, maximum);
    if (text.isEmpty()) {
        if (m_progressShown) {
            label->setText(m_savedPeriodText);
            label->setVisible(m_savedPeriodVisible);
            m_progressShown = false;
        }
        return;
    }
    if (!m_progressShown) {
        m_savedPeriodText = label->text();
        m_savedPeriodVisible = label->isVisibleTo(window);
        m_progressShown = true;
    }
    label->setText(text);
    label->show();
    label->repaint();
}
