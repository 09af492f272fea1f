#include "history_menu.h"

#include "common/message_routines.h"
#include "core/documents/document_routines.h"
#include "core/shell/shell_seams.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>

using namespace PlannerRoutines;

void AddHistoryChoices(QMenu *menu, QObject *owner, HistoryKind *kind, HistoryOrder *order,
                       const std::function<void()> &refresh)
{
    auto *kinds = new QActionGroup(owner);
    auto *orders = new QActionGroup(owner);
    const auto radio = [&](QActionGroup *group, const char *name, const QString &text, bool checked,
                           std::function<void()> apply) {
        QAction *a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(true);
        a->setChecked(checked);
        group->addAction(a);
        QObject::connect(a, &QAction::triggered, owner, [apply, refresh] {
            apply();
            QApplication::setOverrideCursor(Qt::WaitCursor);
            refresh();
            QApplication::restoreOverrideCursor();
        });
    };
    radio(kinds, "mnuViewAll", QStringLiteral("Przeglądaj wszystkie"), true,
          [kind] { *kind = HistoryKind::All; });
    radio(kinds, "mnuViewIncomes", QStringLiteral("Przeglądaj dochody"), false,
          [kind] { *kind = HistoryKind::Incomes; });
    radio(kinds, "mnuViewExpenses", QStringLiteral("Przeglądaj wydatki"), false,
          [kind] { *kind = HistoryKind::Expenses; });
    menu->addSeparator();
    radio(orders, "mnuOrderName", QStringLiteral("Sortuj według nazwy"), false,
          [order] { *order = HistoryOrder::ByName; });
    radio(orders, "mnuOrderDate", QStringLiteral("Sortuj według daty"), true,
          [order] { *order = HistoryOrder::ByDate; });
    radio(orders, "mnuOrderValue", QStringLiteral("Sortuj według wartości"), false,
          [order] { *order = HistoryOrder::ByValue; });
}

bool DeleteHistoryDocument(int id, const QString &noSelection)
{
    if (id <= 0) {
        ShowMessageDialog(QStringLiteral("Nieprawidłowa płatność"), noSelection, mkMessage);
        return false;
    }
    AssistantAnimate(QStringLiteral("GetAttention"));
    if (ShowMessageDialog(QStringLiteral("Usuwanie płatności"), QStringLiteral("Usunąć zaznaczoną płatność?"),
                          mkQuestion) != mrYes)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DocumentRoutines::DeleteDocument(id);
    QApplication::restoreOverrideCursor();
    return true;
}
