#include "investments_area.h"

#include "currency_select.h"
#include "exchange_browse.h"
#include "frame_exchange.h"

#include "core/investments/quote_routines.h"
#include "core/shell/shell_seams.h"
#include "gui/accounts/frame_account.h"
#include "gui/shell/command_map.h"
#include "gui/shell/default_interface.h"
#include "gui/shell/view_registry.h"

void InstallInvestmentsArea()
{
    CommandMap::instance().set(QStringLiteral("settings-currencies"), [](QObject *) {
        TfrmCurrencySelect dialog(MainWindow());
        dialog.exec();
    });
    ViewRegistry::instance().set(QStringLiteral("fraExchange"),
                                 [](QWidget *parent) -> TViewFrame * { return new TfraExchange(parent); });
    AccountViewDialogs().showHoldings = [](int exchangeId) {
        TfrmExchangeBrowse browse(exchangeId, MainWindow());
        browse.exec();
    };
    Seams().downloadQuotes = [](HttpClient &client) { TfraExchange::DownloadQuotes(MainWindow(), client); };
    QuoteRoutines::InstallExchangeValuation();
}
