#pragma once
// The investments and currencies commands of the main window.

// Binds "settings-currencies" ("Ustawienia → Kartoteka walut") to the rate register.
void InstallInvestmentsArea();
