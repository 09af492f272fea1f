#pragma once
// What the payment history windows (the planner's and a contact's) share: the kind and order
// choices of their menu, and the deletion of the selected document with its question.

#include "core/planning/planner_routines.h"

#include <functional>

class QMenu;
class QObject;

// "Przeglądaj wszystkie" (checked), "Przeglądaj dochody", "Przeglądaj wydatki", then "Sortuj według
// nazwy", "Sortuj według daty" (checked), "Sortuj według wartości": two exclusive groups that set
// *kind or *order and run `refresh` under the busy cursor.
void AddHistoryChoices(QMenu *menu, QObject *owner, PlannerRoutines::HistoryKind *kind,
                       PlannerRoutines::HistoryOrder *order, const std::function<void()> &refresh);

// No document (id below 1): "Nieprawidłowa płatność" with `noSelection`. Otherwise the question
// "Usuwanie płatności" / "Usunąć zaznaczoną płatność?" and, on "Tak", DeleteDocument (which reports
// its own failure). True when it ran: the caller refreshes its list.
bool DeleteHistoryDocument(int id, const QString &noSelection);
