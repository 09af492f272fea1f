#include "history_menu.h"

#include "common/message_routines.h"
#include "core/documents/document_routines.h"
#include "core/shell/shell_seams.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "gui/pickers/date_button.h"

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

HistoryWindowParts LayOutHistoryWindow(QDialog *window, QMenuBar *menuBar, QWidget *list, const QDate &first,
                                       const QDate &last, const std::function<void()> &refresh,
                                       const std::function<void()> &modify,
                                       const std::function<void()> &remove)
{
    HistoryWindowParts parts;
    parts.header = new QLabel(window);
    parts.header->setObjectName(QStringLiteral("lblHeader"));
    QFont bold = parts.header->font();
    bold.setBold(true);
    parts.header->setFont(bold);
    parts.first = new TDateButton(first, window);
    parts.first->setObjectName(QStringLiteral("btnFirstDate"));
    parts.last = new TDateButton(last, window);
    parts.last->setObjectName(QStringLiteral("btnLastDate"));
    for (TDateButton *b : {parts.first, parts.last})
        QObject::connect(b, &TDateButton::dateChanged, window, [refresh] { refresh(); });

    list->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *change = new QAction(QStringLiteral("Zmień płatność"), list);
    change->setObjectName(QStringLiteral("popModify"));
    QObject::connect(change, &QAction::triggered, window, [modify] { modify(); });
    auto *erase = new QAction(QStringLiteral("Usuń płatność"), list);
    erase->setObjectName(QStringLiteral("popDelete"));
    QObject::connect(erase, &QAction::triggered, window, [remove] { remove(); });
    list->addActions({change, erase});

    parts.summary = new QLabel(window);
    parts.summary->setObjectName(QStringLiteral("lblSummary"));
    parts.summary->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    parts.close = new QPushButton(QStringLiteral("Zamknij"), window);
    parts.close->setObjectName(QStringLiteral("btnClose"));
    QObject::connect(parts.close, &QPushButton::clicked, window, &QDialog::accept);

    auto *dates = new QHBoxLayout;
    dates->addWidget(parts.header, 1);
    dates->addWidget(new QLabel(QStringLiteral("Od:"), window));
    dates->addWidget(parts.first);
    dates->addWidget(new QLabel(QStringLiteral("Do:"), window));
    dates->addWidget(parts.last);
    auto *layout = new QVBoxLayout(window);
    layout->setMenuBar(menuBar);
    layout->addLayout(dates);
    layout->addWidget(list, 1);
    layout->addWidget(parts.summary);
    layout->addWidget(parts.close, 0, Qt::AlignRight);
    return parts;
}
