#pragma once
// ScheduleRegister: the logic of the register window "Płatności powtarzane" — the sort order kept
// in the settings file, the list items, and what change and delete do with the selected schedule.
// The window shows the items and asks the properties dialog for the fields.

#include "core/planning/schedule_routines.h"

#include <QString>
#include <QStringList>

class ScheduleRegister {
public:
    // Reads the order from the settings file (when the register is created).
    void loadOrder();
    // Writes both keys (when the register closes).
    bool saveOrder() const;
    ScheduleOrder order() const { return m_order; }
    // Checks the sort entry and reloads.
    bool setOrder(ScheduleOrder order);
    QString header() const { return ScheduleListHeader(m_order); }

    // Loads the list: one item per schedule, or the single empty-list item. On a failed query
    // the items stay as they were and the result is false (reported).
    bool reload();
    const QStringList &items() const { return m_items; }
    const QList<ScheduleRecord> &schedules() const { return m_schedules; }

    // Change and delete are enabled for items of a real schedule.
    static bool canModify(int id) { return id > 0; }

    // btnModifyClick, first half: the selected row. False with the message when nothing is
    // selected ("Nieprawidłowa płatność") or the row is gone ("Nieprawidłowe informacje").
    bool beginChange(int selectedId, ScheduleRecord &schedule);
    // Second half, after the dialog said Yes: the row updated in place, the list reloaded. A start
    // date that cannot be decoded: "Nieprawidłowa data" box, nothing changed.
    bool saveChange(int id, const ScheduleRecord &fields);
    // btnDeleteClick: asks, deletes on Yes and reloads. False when nothing was deleted.
    bool remove(int selectedId);

private:
    ScheduleOrder m_order = ScheduleOrder::Name;
    QStringList m_items;
    QList<ScheduleRecord> m_schedules;
};
