#pragma once
// What the payment history windows (the planner's and a contact's) share: the kind and order
// choices of their menu, and the deletion of the selected document with its question.

#include "core/planning/planner_routines.h"

#include <QDate>
#include <functional>

class QDialog;
class QLabel;
class QMenu;
class QMenuBar;
class QObject;
class QPushButton;
class QWidget;
class TDateButton;

struct HistoryWindowParts {
    QLabel *header = nullptr;     // lblHeader, bold
    TDateButton *first = nullptr; // btnFirstDate
    TDateButton *last = nullptr;  // btnLastDate
    QLabel *summary = nullptr;    // lblSummary
    QPushButton *close = nullptr; // btnClose
};
// Lays out a history window: the menu bar; the header with the range "Od:" / "Do:" at its right (a
// new date runs `refresh`); the list with its actions "Zmień płatność" (popModify) and "Usuń
// płatność" (popDelete); the summary line; "Zamknij".
HistoryWindowParts LayOutHistoryWindow(QDialog *window, QMenuBar *menuBar, QWidget *list, const QDate &first,
                                       const QDate &last, const std::function<void()> &refresh,
                                       const std::function<void()> &modify,
                                       const std::function<void()> &remove);

// "Przeglądaj wszystkie" (checked), "Przeglądaj dochody", "Przeglądaj wydatki", then "Sortuj według
// nazwy", "Sortuj według daty" (checked), "Sortuj według wartości": two exclusive groups that set
// *kind or *order and run `refresh` under the busy cursor.
void AddHistoryChoices(QMenu *menu, QObject *owner, PlannerRoutines::HistoryKind *kind,
                       PlannerRoutines::HistoryOrder *order, const std::function<void()> &refresh);

// No document (id below 1): "Nieprawidłowa płatność" with `noSelection`. Otherwise the question
// "Usuwanie płatności" / "Usunąć zaznaczoną płatność?" and, on "Tak", DeleteDocument (which reports
// its own failure). True when it ran: the caller refreshes its list.
bool DeleteHistoryDocument(int id, const QString &noSelection);
