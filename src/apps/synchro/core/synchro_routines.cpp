#include "synchro_routines.h"

#include "device_folder.h"

#include "common/date_routines.h"
#include "common/log_routines.h"
#include "common/message_routines.h"
#include "common/string_routines.h"
#include "datastore/app_context.h"
#include "datastore/database_routines.h"
#include "datastore/ledger/document_store.h"
#include "datastore/settings_file.h"
#include "datastore/sql_dialect.h"
#include "datastore/transaction_guard.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>

namespace synchro
{

namespace
{

const QString kPaymentsFile = QStringLiteral("Payments.csv");
const QString kPaymentsData = QStringLiteral("Payments.xml");
const QString kBreak = QStringLiteral("\r\n");
const QString kNoDeviceTitle = QStringLiteral("Podłączenie niemożliwe");
const QString kNoDeviceText =
    QStringLiteral("Nie udało się wykryć żadnego urządzenia podłączonego do systemu.");
const QString kCopyTitle = QStringLiteral("Kopiowanie nieudane");
const QString kDeleteText = QStringLiteral("Nie udało się usunąć zbędnych danych z urządzenia przenośnego.");
const QString kDash = QStringLiteral("—");

// A message without a title of its own: the program's title is shown.
void plainMessage(const QString &text)
{
    ShowMessageDialog(ApplicationTitle(), text, mkMessage);
}

void notice(const QString &title, const QString &text)
{
    ShowMessageDialog(title, text, mkMessage);
}

QString errorText(const QSqlQuery &query)
{
    return query.lastError().text();
}

// SQL text + two line breaks + error text, as the posting messages show them.
QString statementAndError(const QSqlQuery &query, const QString &sql)
{
    return sql + kBreak + kBreak + errorText(query);
}

QString cleanedName(const QString &text, int width)
{
    return CleanName(text.trimmed()).left(width).trimmed();
}

bool isPaymentsFile(const QString &name)
{
    return name.compare(kPaymentsFile, Qt::CaseInsensitive) == 0;
}

QString withSlash(const QString &folder)
{
    return folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

QString ApplicationTitle()
{
    return QStringLiteral("Kasomir - Synchronizacja");
}

QString ProfileFromArguments(const QStringList &arguments)
{
    QString profile = arguments.size() > 1 ? arguments.at(1).trimmed() : QString();
    if (profile.size() >= 2 && profile.startsWith(u'"') && profile.endsWith(u'"'))
        profile = profile.mid(1, profile.size() - 2).trimmed();
    return profile.isEmpty() ? QStringLiteral("Administrator") : profile;
}

int DefaultAccountID(QString *error)
{
    QSqlQuery query(App().db());
    const QString sql = QStringLiteral("SELECT ID FROM Accounts WHERE (AWN=?) AND (ADF=?) ORDER BY ID");
    if (!query.prepare(sql)) {
        if (error)
            *error = errorText(query);
        return -1;
    }
    query.addBindValue(App().profile);
    query.addBindValue(1);
    if (!query.exec()) {
        if (error)
            *error = errorText(query);
        return -1;
    }
    return query.next() ? query.value(0).toInt() : 0;
}

bool CheckPostingPossible(int *account)
{
    *account = -1;
    if (!App().db().isOpen()) {
        notice(QStringLiteral("Synchronizacja niemożliwa"),
               QStringLiteral("Brak połączenia z bazą danych programu. Płatności nie mogą zostać zapisane, "
                              "dlatego synchronizacja nie zostanie rozpoczęta."));
        return false;
    }
    QString error;
    *account = DefaultAccountID(&error);
    if (*account < 0) {
        notice(QStringLiteral("Synchronizacja niemożliwa"),
               QStringLiteral("Odczytanie rachunku domyślnego jest niemożliwe. Płatności nie mogą zostać "
                              "zapisane, dlatego synchronizacja nie zostanie rozpoczęta.") +
                   kBreak + kBreak + u'(' + error + u')');
        return false;
    }
    if (*account == 0) {
        notice(
            QStringLiteral("Brak rachunku domyślnego"),
            QStringLiteral("Nie wybrano rachunku domyślnego, w którym zapisywane są płatności z urządzenia "
                           "przenośnego. Wybierz w programie Kasomir rachunek lub budżet domyślny i spróbuj "
                           "ponownie."));
        return false;
    }
    return true;
}

PostResult AppendDevicePayment(int account, const QDate &date, const QString &title, const QString &contact,
                               const QString &category, const Money &amount, const QString &method,
                               const QString &reference, int occurrence)
{
    QSqlDatabase db = App().db();
    const QString profile = App().profile;
    if (!date.isValid()) {
        WriteLog(QStringLiteral("AppendDevicePayment,skipped without a date,") + reference);
        return PostResult::Skipped;
    }

    // Contact: found, or added and taken by the key of the added row.
    Ledger::DocumentStore store(db);
    const Ledger::StoreResult found =
        store.findOrCreateContact(profile, contact, QStringLiteral("Nieustalony podmiot"));
    if (!found.ok()) {
        if (found.statement.startsWith(QLatin1String("INSERT"))) {
            plainMessage(
                QStringLiteral("Error creating contact reference record (%1)").arg(found.engineError));
            return PostResult::Failed;
        }
        if (found.engineError.isEmpty()) {
            plainMessage(QStringLiteral("Found invalid contact reference record"));
            return PostResult::Skipped;
        }
        plainMessage(QStringLiteral("Wyszukanie podmiotu dla importowanej płatności jest niemożliwe.") +
                     kBreak + kBreak + found.statement + kBreak + kBreak + found.engineError);
        return PostResult::Failed;
    }
    const qint64 contactId = found.id;

    // Category: the device's one, else "Wydatki" / "Dochody"; never created here.
    qint64 categoryId = -1;
    {
        const QString sql = QStringLiteral("SELECT ID FROM Categories WHERE (CWN=?) AND (CNM=?) ORDER BY ID");
        const QString fallback = amount.raw() <= 0 ? QStringLiteral("Wydatki") : QStringLiteral("Dochody");
        QString name = cleanedName(category, kCategoryColumnWidth);
        for (int attempt = 0; attempt < 2 && categoryId < 0; ++attempt) {
            QSqlQuery query(db);
            if (!query.prepare(sql) ||
                (query.addBindValue(profile), query.addBindValue(name), !query.exec())) {
                plainMessage(
                    QStringLiteral("Wyszukanie kategorii dla importowanej płatności jest niemożliwe.") +
                    kBreak + kBreak + statementAndError(query, sql));
                return PostResult::Failed;
            }
            if (query.next()) {
                categoryId = query.value(0).toLongLong();
                if (categoryId == 0) {
                    plainMessage(QStringLiteral("Found invalid category reference record"));
                    return PostResult::Skipped;
                }
            } else if (name == fallback) {
                break;
            } else {
                name = fallback;
            }
        }
        if (categoryId < 0) {
            WriteLog(QStringLiteral("AppendDevicePayment,skipped without category ") + fallback + u',' +
                     reference);
            return PostResult::Skipped;
        }
    }

    QString methodText = method.left(kMethodColumnWidth);
    if (methodText.isEmpty())
        methodText = QStringLiteral("Płatność gotówką");
    const QString titleText = title.left(kTitleColumnWidth);
    const QString day = DateToSQL(date);

    // The same device payment posted before is found by its reference and overwritten.
    qint64 documentId = -1;
    {
        const QString sql = QStringLiteral(
            "SELECT ID FROM Documents WHERE (DWN=?) AND (DNB=?) AND (DDT=?) AND (DVL=?) ORDER BY ID");
        QSqlQuery query(db);
        if (!query.prepare(sql) ||
            (query.addBindValue(profile), query.addBindValue(reference), query.addBindValue(day),
             query.addBindValue(amount.raw()), !query.exec())) {
            plainMessage(QStringLiteral("Zapisanie importowanej płatności jest niemożliwe.") + kBreak +
                         kBreak + statementAndError(query, sql));
            return PostResult::Failed;
        }
        if (query.next())
            documentId = query.value(0).toLongLong();
    }
    QString storedReference = reference;
    if (documentId < 0 && occurrence > 0) {
        // Posted under the earlier reference, which changed with the file: the same fields say
        // it is this row. ORDER BY ID and the occurrence keep identical rows apart.
        const QString sql = QStringLiteral(
            "SELECT ID, DNB FROM Documents WHERE (DWN=?) AND (DDT=?) AND (DVL=?) AND (DNM=?) AND (DCN=?) AND "
            "(DCT=?) AND (DPT=?) AND (DNB LIKE 'PPC:%') ORDER BY ID");
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!query.prepare(sql) ||
            (query.addBindValue(profile), query.addBindValue(day), query.addBindValue(amount.raw()),
             query.addBindValue(titleText), query.addBindValue(contactId), query.addBindValue(categoryId),
             query.addBindValue(methodText), !query.exec())) {
            plainMessage(QStringLiteral("Zapisanie importowanej płatności jest niemożliwe.") + kBreak +
                         kBreak + statementAndError(query, sql));
            return PostResult::Failed;
        }
        int earlier = 0;
        while (query.next()) {
            const QString dnb = query.value(1).toString();
            if (IsEarlierDeviceReference(dnb) && ++earlier == occurrence) {
                documentId = query.value(0).toLongLong();
                storedReference = dnb;
                break;
            }
        }
    }
    Ledger::DocumentRow row;
    row.id = documentId;
    row.profile = profile;
    row.account = account;
    row.category = int(categoryId);
    row.name = titleText;
    row.reference = storedReference;
    row.contact = int(contactId);
    row.date = date;
    row.value = amount;
    row.paid = amount;
    row.method = methodText;
    row.origin = Ledger::DocumentOrigin::Device;
    const Ledger::StoreResult written =
        documentId > 0 ? store.update(row, Ledger::UpdateColumns::AllButComment) : store.insert(row);
    if (!written.ok()) {
        plainMessage(QStringLiteral("Zapisanie importowanej płatności jest niemożliwe.") + kBreak + kBreak +
                     written.statement + kBreak + kBreak + written.engineError);
        return PostResult::Failed;
    }
    return PostResult::Posted;
}

QString FinalReportText(int posted, int skipped)
{
    return QStringLiteral("Synchronizacja płatności została zakończona.") + kBreak + kBreak +
           QStringLiteral("Pobrano %1 płatności i zapisano na komputerze.").arg(posted) + kBreak +
           QStringLiteral("Pominięto %1 płatności i usunięto z urządzenia.").arg(skipped) + kBreak +
           QStringLiteral("Płatności zostały zapisane w rachunku wybranym jako domyślny.");
}

PostingOutcome PostPaymentsFile(const QString &path, int account, bool showReport)
{
    PostingOutcome outcome;
    if (!QFileInfo(path).isFile()) {
        notice(QStringLiteral("Brak pliku źródłowego"),
               QStringLiteral(
                   "Program nie może odnaleźć oczekiwanego pliku zawierającego dane do zaimportowania:") +
                   kBreak + u'(' + path + u')');
        return outcome;
    }
    const QString formatTitle = QStringLiteral("Importowanie transakcji");
    const QString formatText =
        QStringLiteral("Importowanie transakcji nie powiodło się z powodu niespodziewanego "
                       "formatu danych źródłowych.");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        notice(formatTitle, formatText + kBreak + u'(' + file.errorString() + u')');
        return outcome;
    }
    const PaymentsData data = ReadPaymentsData(file.readAll());
    file.close();
    if (!data.ok) {
        notice(formatTitle, formatText + kBreak + u'(' + data.error + u')');
        return outcome;
    }
    outcome.read = true;
    WriteLog(QStringLiteral("Synchro,read ") + path + QStringLiteral(",rows=") +
             QString::number(data.payments.size()) + QStringLiteral(",attempt=") +
             QString::number(data.attempt));

    const QString rollbackText =
        QStringLiteral(
            "Zapisywanie płatności zostało przerwane i wycofane; z pliku nie zapisano żadnej płatności:") +
        kBreak + u'(' + path + u')';
    TransactionGuard tx(App().db());
    if (!tx.ok()) {
        notice(formatTitle, rollbackText + kBreak + kBreak + tx.error());
        return outcome;
    }
    for (const ReferencedPayment &r : ReferencePayments(data.payments)) {
        const DevicePayment &p = r.payment;
        const PostResult result =
            AppendDevicePayment(account, p.date, p.title, p.contact, p.category, p.value,
                                PaymentMethodText(p.method), r.reference, r.occurrence);
        if (result == PostResult::Failed) {
            tx.rollback();
            notice(formatTitle, rollbackText);
            outcome.posted = 0;
            outcome.skipped = 0;
            return outcome;
        }
        (result == PostResult::Posted ? outcome.posted : outcome.skipped) += 1;
    }
    if (!tx.commit()) {
        notice(formatTitle, rollbackText + kBreak + kBreak + tx.error());
        outcome.posted = 0;
        outcome.skipped = 0;
        return outcome;
    }
    outcome.committed = true;
    WriteLog(QStringLiteral("Synchro,posted=") + QString::number(outcome.posted) +
             QStringLiteral(",skipped=") + QString::number(outcome.skipped));
    if (showReport)
        notice(QStringLiteral("Synchronizacja"), FinalReportText(outcome.posted, outcome.skipped));
    return outcome;
}

PostingOutcome ReadChosenFile(const QString &path, bool showReport)
{
    int account = -1;
    if (!CheckPostingPossible(&account))
        return PostingOutcome();
    return PostPaymentsFile(path, account, showReport);
}

QString LocalPaymentsFile(const QString &localFolder)
{
    return withSlash(localFolder) + kPaymentsFile;
}

bool KeepUnderDatedName(const QString &path, QString *keptAs)
{
    if (!QFileInfo::exists(path))
        return true;
    const QFileInfo info(path);
    const QString stem = info.absolutePath() + u'/' + info.completeBaseName() + u'-' +
                         DateToStamp(QDateTime::currentDateTime());
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    QString target = stem + suffix;
    for (int n = 1; QFileInfo::exists(target); ++n)
        target = stem + u'-' + QString::number(n) + suffix;
    if (!QFile::rename(path, target))
        return false;
    if (keptAs)
        *keptAs = target;
    WriteLog(QStringLiteral("Synchro,kept ") + path + QStringLiteral(" as ") + target);
    return true;
}

SyncOutcome Synchronize(Device &device, const QString &localFolder, const SyncOptions &options)
{
    SyncOutcome outcome;
    int account = -1;
    if (!CheckPostingPossible(&account))
        return outcome;
    if (options.confirm)
        notice(
            QStringLiteral("Synchronizacja"),
            QStringLiteral("Upewnij się że Kasomir nie jest uruchomiony na urządzeniu przenośnym. Urządzenie "
                           "przenośne musi być podłączone do komputera w tym momencie. Kliknij OK żeby "
                           "kontynuować."));

    const QString folder = kDeviceProgramFolder;
    const QString local = withSlash(localFolder);
    QString payments; // device name of the payments file copied in this run
    try {
        if (!device.connect(kConnectTimeout)) {
            notice(kNoDeviceTitle, kNoDeviceText);
            return outcome;
        }
        device.properties();
        device.disconnect();
        if (!device.listFiles(folder, QStringLiteral("*.lck"), kListTimeout).isEmpty()) {
            notice(
                QStringLiteral("Synchronizacja niemożliwa"),
                QStringLiteral(
                    "Wykryto że program Kasomir jest wciąż uruchomiony na podłączonym urządzeniu.") +
                    kBreak + kBreak +
                    QStringLiteral("Przywołaj program na urządzeniu przez ikonę programu i poprawnie zamknij "
                                   "klikając na Zakończ."));
            return outcome;
        }
        if (device.listFiles(folder, QStringLiteral("*.csv"), kListTimeout).isEmpty()) {
            notice(
                QStringLiteral("Brak danych"),
                QStringLiteral("Nie znaleziono żadnych danych do pobrania z podłączonego urządzenia.") +
                    kBreak + kBreak +
                    QStringLiteral("Upewnij się że wprowadzono płatności do urządzenia i spróbuj ponownie."));
            return outcome;
        }
    } catch (const DeviceError &e) {
        notice(kNoDeviceTitle, kNoDeviceText + kBreak + kBreak + u'(' + e.text() + u')');
        return outcome;
    }

    try {
        const QStringList files = device.listFiles(folder, QStringLiteral("*.csv"), kListTimeout);
        QStringList localNames;
        for (const QString &name : files) {
            // The payments file always lands under its own name; a name that would leave the
            // folder, or a second file of the same name in another letter case, is not copied.
            const QString localName = isPaymentsFile(name) ? kPaymentsFile : name;
            if (!IsPlainFileName(name) || localNames.contains(localName, Qt::CaseInsensitive))
                continue;
            localNames << localName;
            const QString target = local + localName;
            if (!KeepUnderDatedName(target)) {
                notice(kCopyTitle,
                       QStringLiteral("Nie udało się skopiować danych z urządzenia przenośnego.") + kBreak +
                           kBreak + u'(' + QStringLiteral("Nie można zachować istniejącego pliku ") + target +
                           u')');
                return outcome;
            }
            if (device.copyToDesktop(folder + name, target, kCopyTimeout)) {
                outcome.copied << name;
                if (localName == kPaymentsFile)
                    payments = name;
            } else {
                notice(QStringLiteral("Synchronizacja zakończona"),
                       QStringLiteral("Nie skopiowano pliku płatności z urządzenia przenośnego."));
            }
        }
    } catch (const DeviceError &e) {
        notice(kCopyTitle, QStringLiteral("Nie udało się skopiować danych z urządzenia przenośnego.") +
                               kBreak + kBreak + u'(' + e.text() + u')');
        return outcome;
    }

    // Read and post before anything leaves the device: without a readable local copy the
    // payments stay on the device for the next synchronisation.
    const QString localPayments = LocalPaymentsFile(local);
    if (payments.isEmpty()) {
        notice(QStringLiteral("Brak pliku źródłowego"),
               QStringLiteral(
                   "Program nie może odnaleźć oczekiwanego pliku zawierającego dane do zaimportowania:") +
                   kBreak + u'(' + localPayments + u')');
        return outcome;
    }
    outcome.posting = PostPaymentsFile(localPayments, account, false);
    if (!outcome.posting.read || !outcome.posting.committed)
        return outcome;
    outcome.finished = true;

    try {
        bool deleted = true;
        for (const QString &name : {payments, kPaymentsData}) {
            if (device.deleteFile(folder + name))
                outcome.deleted << name;
            else
                deleted = false;
        }
        if (!deleted)
            notice(kCopyTitle, kDeleteText);
    } catch (const DeviceError &e) {
        notice(kCopyTitle, kDeleteText + kBreak + kBreak + u'(' + e.text() + u')');
    }
    if (options.showReport)
        notice(QStringLiteral("Synchronizacja"),
               FinalReportText(outcome.posting.posted, outcome.posting.skipped));
    return outcome;
}

QString LoadDeviceFolder()
{
    return ReadSetting(QStringLiteral("Synchro"), QStringLiteral("prgmDeviceFolder"));
}

bool SaveDeviceFolder(const QString &folder)
{
    return WriteSetting(QStringLiteral("Synchro"), QStringLiteral("prgmDeviceFolder"), folder);
}

QList<SystemInfoRow> SystemInformationRows(const DeviceProperties &p)
{
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    auto percent = [](const std::optional<int> &v) { return v ? QString::number(*v) + u'%' : kDash; };
    auto yesNo = [](const std::optional<bool> &v) { return v ? BoolToYesNo(*v) : kDash; };
    auto number = [](const std::optional<int> &v) { return v ? QString::number(*v) : kDash; };
    auto bytes = [&polish](const std::optional<qint64> &v) {
        return v ? polish.formattedDataSize(*v, 2, QLocale::DataSizeTraditionalFormat) : kDash;
    };
    const QString battery = QStringLiteral("Bateria");
    const QString memory = QStringLiteral("Pamięć");
    const QString system = QStringLiteral("System");
    const QString display = QStringLiteral("Wyświetlacz");
    return {
        {battery, QStringLiteral("Naładowanie baterii podstawowej"), percent(p.mainBatteryPercent)},
        {battery, QStringLiteral("Naładowanie baterii zapasowej"), percent(p.backupBatteryPercent)},
        {battery, QStringLiteral("Podłączony do prądu"), yesNo(p.externalPower)},
        {memory, QStringLiteral("Pamięć całkowita"), bytes(p.totalMemory)},
        {memory, QStringLiteral("Pamięć dostępna"), bytes(p.availableMemory)},
        {memory, QStringLiteral("Załadowanie pamięci"), percent(p.memoryLoadPercent)},
        {memory, QStringLiteral("Liczba plików"), number(p.fileCount)},
        {system, QStringLiteral("Wersja systemu"), p.systemVersion ? *p.systemVersion : kDash},
        {system, QStringLiteral("Rodzaj systemu"), number(p.platform)},
        {system, QStringLiteral("Smartphone"), yesNo(p.smartphone)},
        {display, QStringLiteral("Rozdz. pionowa"), number(p.verticalResolution)},
        {display, QStringLiteral("Rozdz. pozioma"), number(p.horizontalResolution)},
        {display, QStringLiteral("Głębia koloru"), number(p.bitsPerPixel)},
    };
}

bool ReadSystemInformation(Device &device, QList<SystemInfoRow> &rows)
{
    rows.clear();
    try {
        if (device.connect(kConnectTimeout)) {
            rows = SystemInformationRows(device.properties());
            device.disconnect();
            return true;
        }
    } catch (const DeviceError &e) {
        WriteLog(QStringLiteral("Synchro,system information: ") + e.text());
    }
    notice(
        kNoDeviceTitle,
        QStringLiteral("Nie udało się wykryć właściwości urządzenia przenośnego podłączonego do systemu."));
    return false;
}

} // namespace synchro
