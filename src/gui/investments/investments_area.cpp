#include "investments_area.h"

#include "currency_select.h"

#include "gui/shell/command_map.h"
#include "gui/shell/default_interface.h"

void InstallInvestmentsArea()
{
    CommandMap::instance().set(QStringLiteral("settings-currencies"), [](QObject *) {
        TfrmCurrencySelect dialog(MainWindow());
        dialog.exec();
    });
}
