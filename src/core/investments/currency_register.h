#pragma once
// The logic of the rate register window "Kartoteka walut": the list, the checks of its edit panel and
// what "OK" and "Usuń kurs" store. The window only gathers the fields and shows the results.

#include "core/investments/exchange_routines.h"

#include <QString>

class CurrencyRegister {
public:
    enum Mode { Closed, Create, Change };

    // Loads the list (the profile's rates in symbol order).
    bool reload();
    const QList<ExchangeRoutines::CurrencyRate> &rates() const { return m_rates; }
    // "Nazwa", "Kupno", "Sprzedaż" of one row: symbol and both prices through CurrencyToText with "PLN".
    static QStringList rowTexts(const ExchangeRoutines::CurrencyRate &rate);

    // "Dodaj kurs": the panel in create mode, empty symbol, both prices 0.
    void beginCreate();
    // "Zmień kurs": false with the message when nothing is selected or the row is gone.
    bool beginChange(const QString &selectedSymbol);
    Mode mode() const { return m_mode; }
    QString symbol() const { return m_symbol; }
    Money buy() const { return m_buy; }
    Money sell() const { return m_sell; }
    QString originalSymbol() const { return m_original; }

    // "OK": checks the fields (symbol of three letters, both prices above zero; the symbol upper-cased),
    // refuses renaming onto another existing symbol, stores, closes the panel and reloads. False with
    // the message shown when refused; the panel stays open.
    bool confirm(const QString &typedSymbol, const QString &buyText, const QString &sellText);
    bool confirm(const QString &typedSymbol, const Money &buy, const Money &sell);
    void cancel() { m_mode = Closed; }

    // "Usuń kurs": asks, deletes on Yes and reloads. False when nothing was deleted.
    bool remove(const QString &selectedSymbol);

private:
    QList<ExchangeRoutines::CurrencyRate> m_rates;
    Mode m_mode = Closed;
    QString m_symbol;
    QString m_original;
    Money m_buy;
    Money m_sell;
};
