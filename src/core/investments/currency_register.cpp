#include "currency_register.h"

#include "common/currency_routines.h"
#include "common/message_routines.h"
#include "datastore/app_context.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <stdexcept>

using namespace ExchangeRoutines;

namespace {
const QString kWrongInput = QStringLiteral("Nieprawidłowe informacje");
const QString kWrongSymbol = QStringLiteral("Nieprawidłowa nazwa waluty.");
} // namespace

bool CurrencyRegister::reload()
{
    bool ok = false;
    m_rates = LoadCurrencyRates(&ok);
    return ok;
}

QStringList CurrencyRegister::rowTexts(const CurrencyRate &rate)
{
    return {rate.symbol, CurrencyToText(rate.buy, kBaseCurrency), CurrencyToText(rate.sell, kBaseCurrency)};
}

void CurrencyRegister::beginCreate()
{
    m_mode = Create;
    m_symbol.clear();
    m_original.clear();
    m_buy = Money();
    m_sell = Money();
}

bool CurrencyRegister::beginChange(const QString &selectedSymbol)
{
    if (selectedSymbol.trimmed().isEmpty()) {
        ShowMessageDialog(QStringLiteral("Zmienienie zmiany"),
                          QStringLiteral("Nie zaznaczono waluty przeznaczonej do zmiany."), mkInformation);
        return false;
    }
    QSqlQuery q(App().db());
    q.prepare(QStringLiteral("SELECT CWN, CNM, CBV, CSV FROM CurrencyRates WHERE (CWN = ?) AND (CNM = ?)"));
    q.addBindValue(App().profile);
    q.addBindValue(selectedSymbol);
    if (!q.exec()) {
        ShowInfoDialog(QStringLiteral("Problem kwerendy"),
                       QStringLiteral("Odczytanie kursu [%1] jest niemożliwe.").arg(selectedSymbol),
                       q.lastError().text(), q.lastQuery());
        return false;
    }
    if (!q.next())
        return false;
    m_mode = Change;
    m_original = q.value(1).toString();
    m_symbol = m_original;
    m_buy = Money::fromRaw(q.value(2).toLongLong());
    m_sell = Money::fromRaw(q.value(3).toLongLong());
    return true;
}

bool CurrencyRegister::confirm(const QString &typedSymbol, const QString &buyText, const QString &sellText)
{
    auto read = [](const QString &text) {
        try {
            return TextToCurrency(text.trimmed());
        } catch (const std::exception &) {
            return Money();
        }
    };
    return confirm(typedSymbol, read(buyText), read(sellText));
}

bool CurrencyRegister::confirm(const QString &typedSymbol, const Money &buy, const Money &sell)
{
    if (m_mode == Closed)
        return false;
    // Symbols are kept in capitals, as the accounts and the downloaded rates write them.
    const QString symbol = typedSymbol.trimmed().toUpper();
    if (!IsValidRateSymbol(symbol)) {
        ShowMessageDialog(kWrongInput, kWrongSymbol, mkInformation);
        return false;
    }
    if (buy <= Money()) {
        ShowMessageDialog(kWrongInput, QStringLiteral("Nieprawidłowa wartość ceny zakupu."), mkInformation);
        return false;
    }
    if (sell <= Money()) {
        ShowMessageDialog(kWrongInput, QStringLiteral("Nieprawidłowa wartość ceny sprzedaży."), mkInformation);
        return false;
    }
    const QString key = m_mode == Create ? symbol : m_original;

    QSqlDatabase db = App().db();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT ID, CNM FROM CurrencyRates WHERE (CWN = ?) AND (UPPER(CNM) = ?) ORDER BY ID"));
    auto find = [&](const QString &s, int &id) {
        q.addBindValue(App().profile);
        q.addBindValue(s.toUpper());
        if (!q.exec()) {
            ShowInfoDialog(QStringLiteral("Problem kwerendy"),
                           QStringLiteral("Wyszukanie kursu [%1] jest niemożliwe.").arg(s), q.lastError().text(),
                           q.lastQuery());
            return false;
        }
        id = q.next() ? q.value(0).toInt() : 0;
        return true;
    };
    int keyId = 0;
    if (!find(key, keyId))
        return false;
    if (m_mode == Change && symbol.compare(m_original, Qt::CaseInsensitive) != 0) {
        // A rename must not make two rows of one symbol.
        int otherId = 0;
        if (!find(symbol, otherId))
            return false;
        if (otherId > 0 && otherId != keyId) {
            ShowMessageDialog(kWrongInput, kWrongSymbol, mkInformation);
            return false;
        }
    }
    QSqlQuery w(db);
    if (keyId > 0)
        w.prepare(QStringLiteral("UPDATE CurrencyRates SET CWN = ?, CNM = ?, CBV = ?, CSV = ? WHERE (ID = ?)"));
    else
        w.prepare(QStringLiteral("INSERT INTO CurrencyRates (CWN, CNM, CBV, CSV) VALUES (?, ?, ?, ?)"));
    w.addBindValue(App().profile);
    w.addBindValue(symbol);
    w.addBindValue(buy.raw());
    w.addBindValue(sell.raw());
    if (keyId > 0)
        w.addBindValue(keyId);
    if (!w.exec()) {
        ShowInfoDialog(QStringLiteral("Problem kwerendy"),
                       QStringLiteral("Zapisanie kursu [%1] jest niemożliwe.").arg(symbol), w.lastError().text(),
                       w.lastQuery());
        return false;
    }
    m_mode = Closed;
    m_symbol = symbol;
    m_buy = buy;
    m_sell = sell;
    reload();
    return true;
}

bool CurrencyRegister::remove(const QString &selectedSymbol)
{
    if (selectedSymbol.trimmed().isEmpty()) {
        ShowMessageDialog(QStringLiteral("Usuwanie kursu"),
                          QStringLiteral("Nie zaznaczono kursu waluty przeznaczonej do usunięcia."), mkInformation);
        return false;
    }
    if (ShowMessageDialog(QStringLiteral("Usuwanie kursu"),
                          QStringLiteral("Usunąć kurs waluty %1?").arg(selectedSymbol), mkQuestion) != mrYes)
        return false;
    const bool deleted = DeleteCurrencyRate(selectedSymbol);
    reload();
    return deleted;
}
