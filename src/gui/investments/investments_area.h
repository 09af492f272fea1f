#pragma once
// The investments and currencies commands of the main window.

// Binds "settings-currencies" ("Ustawienia → Kartoteka walut") to the rate register, the view
// "fraExchange", the portfolio of the accounts view, the start page's quotes and the valuation of
// the investment accounts.
void InstallInvestmentsArea();
