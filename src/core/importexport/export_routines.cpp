#include "export_routines.h"

#include "common/codepage.h"
#include "common/date_routines.h"
#include "common/string_routines.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace ExportRoutines
{

namespace
{

constexpr int kTextLimit = 35;
constexpr int kAmountDigits = 15;

const QString kInvalid = QStringLiteral("Nieprawidłowe informacje");

QString quoted(const QString &text)
{
    return u'"' + text + u'"';
}

// "%s||%s|%s": name, an empty line, address, city.
QString partyBlock(const QString &name, const QString &address, const QString &city)
{
    return name + QStringLiteral("||") + address + u'|' + city;
}

QString sortCode(const QString &account)
{
    return account.mid(2, 8);
}

// The value a lookup compares with: stored names lost their apostrophes when they were written.
QString lookupText(const QString &text)
{
    return QString(text).remove(u'\'');
}

GatherResult lookupFailed(const QString &what, const QSqlQuery &q)
{
    GatherResult r;
    r.title = kSaveProblem;
    r.message = what + QStringLiteral("\r\n\r\n") + q.lastError().text();
    return r;
}

} // namespace

QString TransferAmountText(Money amount)
{
    qint64 raw = amount.raw();
    if (raw < 0)
        raw = -raw;
    // Ten-thousandths to hundredths: one hundredth is 100 raw units.
    qint64 grosze = raw / 100;
    const qint64 rest = raw % 100;
    if (rest > 50 || (rest == 50 && (grosze % 2) != 0))
        ++grosze;
    return QString::number(grosze);
}

QString TransferFieldText(const QString &text)
{
    QString result = text;
    result.remove(u'"');
    result.replace(u'\r', u' ');
    result.replace(u'\n', u' ');
    return result;
}

TransferOrder CleanTransferOrder(const TransferOrder &order)
{
    TransferOrder o = order;
    for (QString *text : {&o.payerAccount, &o.payeeAccount, &o.payerName, &o.payerAddress, &o.payerCity,
                          &o.payeeName, &o.payeeAddress, &o.payeeCity, &o.title})
        *text = TransferFieldText(*text);
    return o;
}

QString BuildTransferLine(const TransferOrder &o)
{
    const QStringList fields = {
        QStringLiteral("110"),
        o.date.toString(QStringLiteral("yyyyMMdd")),
        TransferAmountText(o.amount),
        sortCode(o.payerAccount),
        QStringLiteral("0"),
        quoted(o.payerAccount),
        quoted(o.payeeAccount),
        quoted(partyBlock(o.payerName, o.payerAddress, o.payerCity)),
        quoted(partyBlock(o.payeeName, o.payeeAddress, o.payeeCity)),
        QStringLiteral("0"),
        sortCode(o.payeeAccount),
        quoted(o.title),
        quoted(QString()),
        quoted(QString()),
        quoted(QStringLiteral("51")),
    };
    return fields.join(u',');
}

QByteArray EncodeTransferLine(const QString &line)
{
    // The eighteen letters by the program's own table; whatever else the code page has by its code.
    const QString mapped = PolishToCP852(line);
    QByteArray bytes;
    bytes.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (mapped.at(i) != c)
            bytes.append(char(mapped.at(i).unicode()));
        else if (c.unicode() < 128)
            bytes.append(char(c.unicode()));
        else
            bytes.append(EncodeText(QString(c), CodePage::IBM852));
    }
    return bytes;
}

ExportResult ExportTransfer(const QString &file, const TransferOrder &order)
{
    ExportResult result;
    const TransferOrder o = CleanTransferOrder(order);
    const QString amount = TransferAmountText(o.amount);
    struct Limit {
        bool exceeded;
        const char *message;
    };
    const Limit limits[] = {
        {amount.size() > kAmountDigits,
         "Kwota płatności została zapisana nieprawidłowo, przekroczono dopuszczalny "
         "limit znaków dla pola tekstowego."},
        {o.payerName.size() > kTextLimit, "Nazwa zleceniodawcy została zapisana nieprawidłowo, przekroczono "
                                          "dopuszczalny limit znaków dla pola tekstowego."},
        {o.payerAddress.size() > kTextLimit,
         "Adres zleceniodawcy został zapisany nieprawidłowo, przekroczono "
         "dopuszczalny limit znaków dla pola tekstowego."},
        {o.payerCity.size() > kTextLimit, "Miasto zleceniodawcy zostało zapisane nieprawidłowo, przekroczono "
                                          "dopuszczalny limit znaków dla pola tekstowego."},
        {o.payeeName.size() > kTextLimit, "Nazwa zleceniobiorcy została zapisana nieprawidłowo, przekroczono "
                                          "dopuszczalny limit znaków dla pola tekstowego."},
        {o.payeeAddress.size() > kTextLimit,
         "Adres zleceniobiorcy został zapisany nieprawidłowo, przekroczono "
         "dopuszczalny limit znaków dla pola tekstowego."},
        {o.payeeCity.size() > kTextLimit,
         "Miasto zleceniobiorcy zostało zapisane nieprawidłowo, przekroczono "
         "dopuszczalny limit znaków dla pola tekstowego."},
        {o.title.size() > kTextLimit,
         "Tytuł zlecenia został zapisany nieprawidłowo, przekroczono dopuszczalny "
         "limit znaków dla pola tekstowego."},
    };
    for (const Limit &l : limits)
        if (l.exceeded)
            result.error = QString::fromUtf8(l.message);
    if (!result.error.isEmpty())
        return result;

    result.line = BuildTransferLine(o);
    const QByteArray bytes = EncodeTransferLine(result.line) + "\r\n";
    QFile f(file);
    // A new file holds bank account numbers: only its owner reads it.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        result.error = f.errorString();
        return result;
    }
    const qint64 sizeBefore = f.size();
    const qint64 written = f.write(bytes);
    const bool flushed = f.flush();
    if (written != bytes.size() || !flushed) {
        result.error =
            f.errorString().isEmpty() ? QStringLiteral("Zapis pliku został przerwany.") : f.errorString();
        // What a short write left behind goes again.
        f.resize(sizeBefore);
        f.close();
        return result;
    }
    f.close();
    if (f.error() != QFileDevice::NoError) {
        result.error = f.errorString();
        return result;
    }
    result.ok = true;
    return result;
}

GatherResult GatherTransfer(const QSqlDatabase &db, const QString &profile, const TransferSource &source)
{
    GatherResult r;
    TransferOrder &o = r.order;
    o.title = source.title;
    o.date = SQLToDate(source.date);
    o.amount = source.amount.isNegative() ? Money() - source.amount : source.amount;

    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT MFI, MLA, MAD, MCI FROM Managers WHERE (MSN = ?)"));
    q.addBindValue(lookupText(profile));
    if (!q.exec())
        return lookupFailed(QStringLiteral("Odnalezienie właściwości nadawcy płatności jest niemożliwe."), q);
    QString first, last;
    if (q.next()) {
        first = q.value(0).toString();
        last = q.value(1).toString();
        o.payerAddress = q.value(2).toString();
        o.payerCity = q.value(3).toString();
    }
    o.payerName = first + u' ' + last;

    QString currency;
    q.prepare(QStringLiteral("SELECT ABC, ACR FROM Accounts WHERE (AWN = ?) AND (ANS = ?)"));
    q.addBindValue(lookupText(profile));
    q.addBindValue(lookupText(source.account));
    if (!q.exec())
        return lookupFailed(
            QStringLiteral("Odnalezienie właściwości konta nadawcy płatności jest niemożliwe."), q);
    if (q.next()) {
        o.payerAccount = q.value(0).toString();
        currency = q.value(1).toString();
    }

    q.prepare(QStringLiteral("SELECT CSN, CAS, CCN, CBA FROM Contacts WHERE (CWN = ?) AND (CSN = ?)"));
    q.addBindValue(lookupText(profile));
    q.addBindValue(lookupText(source.contact));
    if (!q.exec())
        return lookupFailed(QStringLiteral("Odnalezienie właściwości odbiorcy płatności jest niemożliwe."),
                            q);
    if (q.next()) {
        o.payeeName = q.value(0).toString();
        o.payeeAddress = q.value(1).toString();
        o.payeeCity = q.value(2).toString();
        o.payeeAccount = q.value(3).toString();
    }

    struct Check {
        bool passes;
        const char *text;
    };
    const Check checks[] = {
        {source.method.compare(QStringLiteral("płatność przelewem"), Qt::CaseInsensitive) == 0,
         "Zapisywanie płatności możliwe jest jedynie dla płatności typu przelew bankowy."},
        {o.date.isValid(),
         "Wprowadź datę płatności. Zapisanie płatności jest możliwe jeżeli płatność posiada określoną datę."},
        {!o.amount.isZero(), "Wprowadź wartość płatności. Zapisanie płatności jest możliwe jeżeli płatność "
                             "posiada określoną wartość."},
        {!o.payerAccount.isEmpty(),
         "Wprowadź konto nadawcy. Zapisanie płatności jest możliwe jeżeli wprowadzono numer konta nadawcy."},
        {o.payerAccount.size() == 26,
         "Nieprawidłowy format konta nadawcy. Standard formatu zapisu płatności wymaga aby "
         "numer konta nadawcy podano w stanardzie NRB (26 cyfr)."},
        {currency.isEmpty() || currency.compare(QStringLiteral("PLN"), Qt::CaseInsensitive) == 0,
         "Nieprawidłowa waluta konta nadawcy. Zapisywanie płatności możliwe jest jeżeli konto nadawcy "
         "prowadzone "
         "jest w polskich złotych."},
        {!o.payeeAccount.isEmpty(), "Wprowadź konto odbiorcy. Zapisanie płatności możliwe jest jeżeli "
                                    "odbiorca posiada wprowadzony numer konta."},
        {o.payeeAccount.size() == 26,
         "Nieprawidłowy format konta odbiorcy. Standard formatu zapisu płatności wymaga "
         "aby numer konta odbiorcy podano w stanardzie NRB (26 cyfr)."},
        {o.payerName.size() > 1, "Wprowadź nazwę użytkownika. Format zapisu płatności wymaga aby nadawca "
                                 "posiadał wprowadzoną nazwę."},
        {!o.payerAddress.isEmpty() && !o.payerCity.isEmpty(),
         "Wprowadź adres użytkownika. Format zapisu płatności wymaga aby nadawca posiadał wprowadzony "
         "adres."},
        {!o.payeeName.isEmpty(),
         "Wprowadź nazwę odbiorcy. Format zapisu płatności wymaga aby odbiorca posiadał wprowadzoną nazwę."},
        {!o.payeeAddress.isEmpty() && !o.payeeCity.isEmpty(),
         "Wprowadź adres odbiorcy. Format zapisu płatności wymaga aby odbiorca posiadał wprowadzony adres."},
    };
    for (const Check &c : checks)
        if (!c.passes) {
            r.title = kInvalid;
            r.message = QString::fromUtf8(c.text);
            return r;
        }
    r.ok = true;
    return r;
}

QString ExportFailureText(const QString &error)
{
    if (error.isEmpty())
        return QStringLiteral(
            "Zapisanie płatności jest niemożliwe. Upewnij się że wprowadzone dane płatności są "
            "poprawne oraz że posiadasz prawa zapisu na wybranym dysku i w wybranym folderze.");
    return QStringLiteral("Zapisywanie płatności nie powiodło się z powodu następujących błędów:\r\n\r\n") +
           error;
}

} // namespace ExportRoutines
