#include "credit_commands.h"

#include "core/credit/credit_routines.h"
#include "datastore/app_context.h"
#include "gui/credit/deposit_create.h"
#include "gui/credit/deposit_select.h"
#include "gui/credit/leasing_create.h"
#include "gui/credit/leasing_select.h"
#include "gui/credit/loan_direct_modify.h"
#include "gui/shell/command_map.h"
#include "gui/shell/default_interface.h"

#include <QApplication>
#include <QWidget>

namespace
{

QWidget *ParentOf(QObject *sender)
{
    if (auto *w = qobject_cast<QWidget *>(sender))
        return w->window();
    return QApplication::activeWindow();
}

void refreshDocuments()
{
    if (TfrmDefaultInterface *window = MainWindow())
        window->RefreshView(QStringLiteral("fraDocument"));
}

} // namespace

void RegisterCreditCommands()
{
    CommandMap::instance().set(QStringLiteral("document-loan-create"), [](QObject *sender) {
        const QDate start = Credit::LoanStartDate(App().intervalFirst, QDate::currentDate());
        if (CreateLoanDirect(ParentOf(sender), Credit::LoanReturnDate(start), start))
            refreshDocuments();
    });
    CommandMap::instance().set(QStringLiteral("settings-leasing"), [](QObject *sender) {
        TfrmLeasingSelect::Run(ParentOf(sender));
        refreshDocuments();
    });
    CommandMap::instance().set(QStringLiteral("leasing-create"), [](QObject *sender) {
        if (TfrmLeasingCreate::Run(ParentOf(sender)))
            refreshDocuments();
    });
    CommandMap::instance().set(QStringLiteral("settings-deposits"), [](QObject *sender) {
        TfrmDepositSelect::Run(ParentOf(sender));
        refreshDocuments();
    });
    CommandMap::instance().set(QStringLiteral("deposit-create"), [](QObject *sender) {
        if (TfrmDepositCreate::Run(ParentOf(sender)))
            refreshDocuments();
    });
}
