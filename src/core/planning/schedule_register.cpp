#include "schedule_register.h"

#include "common/message_routines.h"

namespace {
const QString kWrongSchedule = QStringLiteral("Nieprawidłowa płatność");
} // namespace

void ScheduleRegister::loadOrder()
{
    m_order = ReadScheduleOrder();
}

bool ScheduleRegister::saveOrder() const
{
    return WriteScheduleOrder(m_order);
}

bool ScheduleRegister::setOrder(ScheduleOrder order)
{
    m_order = order;
    return reload();
}

bool ScheduleRegister::reload()
{
    bool ok = false;
    QList<ScheduleRecord> list = LoadSchedules(m_order, &ok);
    if (!ok)
        return false;
    m_schedules = list;
    m_items.clear();
    for (const ScheduleRecord &s : std::as_const(m_schedules))
        m_items << ScheduleItemText(s);
    if (m_items.isEmpty())
        m_items << EmptyScheduleListItem();
    return true;
}

bool ScheduleRegister::beginChange(int selectedId, ScheduleRecord &schedule)
{
    if (!canModify(selectedId)) {
        ShowMessageDialog(kWrongSchedule, QStringLiteral("Zaznacz płatność powtarzaną do zmienienia."), mkInformation);
        return false;
    }
    bool found = false;
    if (!ReadSchedule(selectedId, schedule, &found))
        return false;
    if (!found) {
        ShowMessageDialog(QStringLiteral("Nieprawidłowe informacje"),
                          QStringLiteral("Odnalezienie zaznaczonej płatności jest niemożliwe."), mkInformation);
        return false;
    }
    return true;
}

bool ScheduleRegister::saveChange(int id, const ScheduleRecord &fields)
{
    if (!fields.startDate.isValid()) {
        ShowInfoDialog(QStringLiteral("Nieprawidłowa data"),
                       QStringLiteral("Ustalenie początkowej daty płatności powtarzanej jest niemożliwe."));
        return false;
    }
    ScheduleRecord s = fields;
    s.id = id;
    if (!UpdateSchedule(s))
        return false;
    reload();
    return true;
}

bool ScheduleRegister::remove(int selectedId)
{
    if (!canModify(selectedId)) {
        ShowMessageDialog(kWrongSchedule, QStringLiteral("Nie zaznaczono żadnej płatności powtarzanej do usunięcia."),
                          mkInformation);
        return false;
    }
    if (ShowMessageDialog(QStringLiteral("Usuwanie płatności"),
                          QStringLiteral("Usunąć zaznaczoną płatność z listy powtarzanych?"), mkQuestion)
        != mrYes)
        return false;
    if (!DeleteSchedule(selectedId))
        return false;
    reload();
    return true;
}
