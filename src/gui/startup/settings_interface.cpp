#include "settings_interface.h"

#include "core/shell/shell_context.h"
#include "core/shell/shell_seams.h"
#include "gui/shell/command_table.h"
#include "gui/shell/default_interface.h"
#include "gui/startup/database_settings_page.h"
#include "gui/startup/dialog_header.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

namespace
{

// Letters typed into a shortcut list choose nothing; the arrows and the list still do.
class TypingFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const QString text = key->text();
            if (!text.isEmpty() && text.at(0).isPrint() && text != QLatin1String(" "))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

void selectText(QComboBox *box, const QString &text)
{
    const int index = box->findText(text, Qt::MatchFixedString);
    box->setCurrentIndex(index >= 0 ? index : 0);
}

} // namespace

TfrmSettingsInterface::TfrmSettingsInterface(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSettingsInterface"));
    setWindowTitle(QStringLiteral("Preferencje"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(
        new TDialogHeader(QStringLiteral("Ustawienia i preferencje"),
                          QStringLiteral("Dostosuj zaawansowane ustawienia programu i preferencje "
                                         "użytkownika"),
                          QStringLiteral("SettingsHeader"), this));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 12);
    body->setSpacing(10);
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabPreferences"));
    auto *general = new QWidget(tabs);
    general->setObjectName(QStringLiteral("tabGeneral"));
    auto *page = new QVBoxLayout(general);
    page->setSpacing(10);

    // The shortcuts: a choice from the lists only, nothing typed.
    auto *keys = new QGroupBox(QStringLiteral("Klawiatura"), this);
    keys->setObjectName(QStringLiteral("grpKeyboard"));
    auto *grid = new QGridLayout(keys);
    const QStringList modifiers = ShortcutModifierChoices();
    const QStringList letters = ShortcutKeyChoices();
    const struct {
        const char *label;
        QComboBox **first;
        const char *firstName;
        QComboBox **second;
        const char *secondName;
    } rows[] = {
        {"Skrót klawiaturowy tworzenia wpisu:", &cboCreate1, "cboCreate1", &cboCreate2, "cboCreate2"},
        {"Skrót klawiaturowy otwierania wpisu:", &cboModify1, "cboModify1", &cboModify2, "cboModify2"},
        {"Skrót klawiaturowy usuwania wpisu:", &cboDelete1, "cboDelete1", &cboDelete2, "cboDelete2"},
    };
    int r = 0;
    for (const auto &row : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(row.label), keys), r, 0);
        *row.first = addShortcutList(row.firstName, modifiers);
        grid->addWidget(*row.first, r, 1);
        grid->addWidget(new QLabel(QStringLiteral("+"), keys), r, 2);
        *row.second = addShortcutList(row.secondName, letters);
        grid->addWidget(*row.second, r, 3);
        ++r;
    }
    grid->setColumnStretch(0, 1);
    page->addWidget(keys);

    auto *options = new QGroupBox(QStringLiteral("Program"), this);
    options->setObjectName(QStringLiteral("grpOptions"));
    auto *column = new QVBoxLayout(options);
    const struct {
        QCheckBox **box;
        const char *name;
        const char *caption;
    } checks[] = {
        {&chkShowBackup, "chkShowBackup", "Pytaj o wykonanie kopii zapasowej przy zamknięciu"},
        {&chkShowAssistant, "chkShowAssistant", "Pokazuj animowaną postać asystenta programu"},
        {&chkPlayWave, "chkPlayWave", "Używaj sygnałów dźwiękowych przy nawigacji"},
        {&chkPlayVideo, "chkPlayVideo", "Używaj dodatkowych animacji w programie"},
        {&chkUpdateCheck, "chkUpdateCheck", "Automatycznie sprawdzaj dostępność nowych wersji"},
    };
    for (const auto &check : checks) {
        *check.box = new QCheckBox(QString::fromUtf8(check.caption), options);
        (*check.box)->setObjectName(QLatin1String(check.name));
        column->addWidget(*check.box);
    }
    page->addWidget(options);

    auto *network = new QGroupBox(QStringLiteral("Sieć"), this);
    network->setObjectName(QStringLiteral("grpNetwork"));
    auto *proxy = new QHBoxLayout(network);
    proxy->addWidget(new QLabel(QStringLiteral("Serwer PROXY:"), network));
    txtProxyHost = new QLineEdit(network);
    txtProxyHost->setObjectName(QStringLiteral("txtProxyHost"));
    txtProxyHost->setMaxLength(kProxyHostMaxLength);
    proxy->addWidget(txtProxyHost, 1);
    proxy->addWidget(new QLabel(QStringLiteral("Port:"), network));
    txtProxyPort = new QLineEdit(network);
    txtProxyPort->setObjectName(QStringLiteral("txtProxyPort"));
    txtProxyPort->setMaxLength(kProxyPortMaxLength);
    // Digits with at most one decimal part; the range is checked when confirming.
    txtProxyPort->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,4}([.,]\\d{0,3})?")), txtProxyPort));
    txtProxyPort->setMaximumWidth(80);
    proxy->addWidget(txtProxyPort);
    page->addWidget(network);
    page->addStretch(1);
    tabs->addTab(general, QStringLiteral("&Ogólne"));
    m_database = new TfrmDatabaseSettings(tabs);
    m_database->setObjectName(QStringLiteral("frmDatabaseSettings"));
    tabs->addTab(m_database, QStringLiteral("&Baza danych"));
    body->addWidget(tabs);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *confirm = new QPushButton(QStringLiteral("&Wprowadź"), this);
    confirm->setObjectName(QStringLiteral("btnConfirm"));
    confirm->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("&Anuluj"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setAutoDefault(false);
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    body->addLayout(buttons);
    layout->addLayout(body);
    layout->addWidget(new TDialogFooter(this));
    connect(confirm, &QPushButton::clicked, this, &TfrmSettingsInterface::btnConfirmClick);
    connect(cancel, &QPushButton::clicked, this, &TfrmSettingsInterface::btnCancelClick);
    resize(560, sizeHint().height());
}

QComboBox *TfrmSettingsInterface::addShortcutList(const char *name, const QStringList &items)
{
    auto *box = new QComboBox(this);
    box->setObjectName(QLatin1String(name));
    box->setEditable(false); // typing chooses nothing
    box->addItems(items);
    if (!m_typingFilter)
        m_typingFilter = new TypingFilter(this);
    box->installEventFilter(m_typingFilter);
    return box;
}

void TfrmSettingsInterface::setForm(const SettingsForm &form)
{
    selectText(cboCreate1, form.create1);
    selectText(cboCreate2, form.create2);
    selectText(cboModify1, form.modify1);
    selectText(cboModify2, form.modify2);
    selectText(cboDelete1, form.delete1);
    selectText(cboDelete2, form.delete2);
    chkShowBackup->setChecked(form.showBackup);
    chkShowAssistant->setChecked(form.showAssistant);
    chkPlayWave->setChecked(form.playWave);
    chkPlayVideo->setChecked(form.playVideo);
    chkUpdateCheck->setChecked(form.updateCheck);
    txtProxyHost->setText(form.proxyHost);
    txtProxyPort->setText(form.proxyPort);
}

SettingsForm TfrmSettingsInterface::form() const
{
    SettingsForm f;
    f.create1 = cboCreate1->currentText();
    f.create2 = cboCreate2->currentText();
    f.modify1 = cboModify1->currentText();
    f.modify2 = cboModify2->currentText();
    f.delete1 = cboDelete1->currentText();
    f.delete2 = cboDelete2->currentText();
    f.showBackup = chkShowBackup->isChecked();
    f.showAssistant = chkShowAssistant->isChecked();
    f.playWave = chkPlayWave->isChecked();
    f.playVideo = chkPlayVideo->isChecked();
    f.updateCheck = chkUpdateCheck->isChecked();
    f.proxyHost = txtProxyHost->text();
    f.proxyPort = txtProxyPort->text();
    return f;
}

QList<ShortcutInUse> TfrmSettingsInterface::FixedShortcuts()
{
    QList<ShortcutInUse> taken;
    for (const MenuEntry &entry : MainMenuEntries())
        if (entry.shortcut == ShortcutSlot::Fixed && !entry.fixedShortcut.isEmpty())
            taken.append({entry.fixedShortcut, QString(entry.caption).remove(u'&')});
    return taken;
}

void TfrmSettingsInterface::btnConfirmClick()
{
    if (ConfirmSettingsForm(form(), FixedShortcuts()) && m_database->save())
        accept();
}

void TfrmSettingsInterface::btnCancelClick()
{
    reject();
}

void TfrmSettingsInterface::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (TfrmDefaultInterface *window = MainWindow())
        window->ApplyDetailsImage(this);
}

bool EditPreferences(QWidget *parent)
{
    TfrmSettingsInterface dialog(parent ? parent : MainWindow());
    dialog.setForm(SettingsFormFromPreferences(Shell().preferences));
    dialog.databasePage()->setLocation(DatabaseLocationFromSettings());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    Preferences &p = Shell().preferences;
    const bool wasVisible = p.prgmAssistantVisible;
    StoreSettingsForm(dialog.form(), p);
    // The assistant follows the dialog as its menu entries do.
    if (TfrmDefaultInterface *window = MainWindow()) {
        if (QAction *visible = window->action(QStringLiteral("mnuAssistantVisible")))
            visible->setChecked(p.prgmAssistantVisible);
        if (QAction *animate = window->action(QStringLiteral("mnuAssistantAnimate")))
            animate->setChecked(p.prgmAssistantAnimate);
    }
    if (p.prgmAssistantVisible && !wasVisible) {
        AssistantLoad();
        AssistantShow();
    } else if (!p.prgmAssistantVisible && wasVisible) {
        AssistantHide();
        AssistantUnload();
    }
    return true;
}
