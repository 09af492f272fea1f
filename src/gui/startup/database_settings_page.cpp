#include "database_settings_page.h"

#include "ui_database_settings_page.h"

#include "common/message_routines.h"
#include "datastore/database_routines.h"
#include "gui/common/wait_cursor.h"

namespace
{

bool sameLocation(const DatabaseLocation &a, const DatabaseLocation &b)
{
    return a.engine == b.engine && (!a.isServer() || DatabaseUrl(a) == DatabaseUrl(b));
}

} // namespace

TfrmDatabaseSettings::TfrmDatabaseSettings(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::TfrmDatabaseSettings>())
{
    ui->setupUi(this);
    // Room for the longest report from the start: a window does not grow by itself for wrapped text.
    const int line = fontMetrics().lineSpacing();
    ui->lblPassword->setMinimumHeight(3 * line);
    ui->lblCheckResult->setMinimumHeight(4 * line);
    ui->lblCheckResult->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(ui->cboEngine, &QComboBox::currentIndexChanged, this, [this] { showServerFields(); });
    connect(ui->btnCheck, &QPushButton::clicked, this, &TfrmDatabaseSettings::btnCheckClick);
    showServerFields();
}

TfrmDatabaseSettings::~TfrmDatabaseSettings() = default;

void TfrmDatabaseSettings::setLocation(const DatabaseLocation &location)
{
    m_original = location;
    ui->cboEngine->setCurrentIndex(location.isServer() ? 1 : 0);
    ui->txtHost->setText(location.host);
    ui->spnPort->setValue(location.port);
    ui->txtName->setText(location.name);
    ui->txtUser->setText(location.user);
    const int mode =
        ui->cboSslMode->findText(location.sslMode.isEmpty() ? QStringLiteral("prefer") : location.sslMode);
    ui->cboSslMode->setCurrentIndex(mode >= 0 ? mode : 0);
    ui->lblCheckResult->clear();
    showServerFields();
}

DatabaseLocation TfrmDatabaseSettings::location() const
{
    DatabaseLocation l = m_original; // what the tab does not show (the service, the file) stays
    l.password.clear();
    l.engine = ui->cboEngine->currentIndex() == 1 ? DatabaseEngine::PostgreSql : DatabaseEngine::Sqlite;
    l.host = ui->txtHost->text().trimmed();
    l.port = ui->spnPort->value();
    l.name = ui->txtName->text().trimmed();
    l.user = ui->txtUser->text().trimmed();
    l.sslMode = ui->cboSslMode->currentText();
    // libpq's own default needs no setting.
    if (l.sslMode == QLatin1String("prefer") && m_original.sslMode.isEmpty())
        l.sslMode.clear();
    return l;
}

bool TfrmDatabaseSettings::changed() const
{
    return !sameLocation(location(), m_original);
}

bool TfrmDatabaseSettings::save()
{
    if (!changed())
        return true;
    QString error;
    if (!SaveDatabaseLocation(location(), &error)) {
        ShowMessageDialog(QStringLiteral("Baza danych"), error, mkWarning);
        return false;
    }
    m_original = location();
    return true;
}

void TfrmDatabaseSettings::btnCheckClick()
{
    QString report;
    bool usable = false;
    {
        const WaitCursor wait;
        DatabaseLocation tried = location();
        tried.connectTimeout = 5; // an answer while the person waits
        usable = CheckServerDatabase(tried, &report);
    }
    // The Polish sentence in the tab, the engine's own words for the administrator under the mouse.
    const qsizetype split = report.indexOf(QStringLiteral("\n\n"));
    ui->lblCheckResult->setText(split < 0 ? report : report.left(split));
    ui->lblCheckResult->setToolTip(split < 0 ? QString() : report.mid(split + 2));
    ui->lblCheckResult->setStyleSheet(usable ? QStringLiteral("color: #1b5e20;")
                                             : QStringLiteral("color: #b71c1c;"));
}

void TfrmDatabaseSettings::showServerFields()
{
    ui->grpServer->setEnabled(ui->cboEngine->currentIndex() == 1);
}
