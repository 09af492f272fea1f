#include "shell_seams.h"

#include "core/planning/schedule_routines.h"
#include "core/shell/startup_routines.h"
#include "datastore/app_context.h"

#include <QDate>

ShellSeams &Seams()
{
    static ShellSeams seams;
    return seams;
}

bool SeamSelectMonth()
{
    if (Seams().selectMonth)
        return Seams().selectMonth();
    const QDate today = QDate::currentDate();
    App().intervalFirst = QDate(today.year(), today.month(), 1);
    App().intervalLast = QDate(today.year(), today.month(), today.daysInMonth());
    return true;
}

void SeamMonthChanged()
{
    if (Seams().monthChanged)
        Seams().monthChanged();
}

void SeamLoadKeywords()
{
    if (Seams().loadKeywords)
        Seams().loadKeywords();
}

void SeamCopyDefaultCategories(const QString &profile)
{
    if (Seams().copyDefaultCategories)
        Seams().copyDefaultCategories(profile);
    else
        CopyDemonstrationCategories(App().db(), profile);
}

void SeamCreateFirstAccount()
{
    if (Seams().createFirstAccount)
        Seams().createFirstAccount();
}

void SeamShowHintOfTheDay()
{
    if (Seams().showHintOfTheDay)
        Seams().showHintOfTheDay();
}

bool SeamGenerateScheduledDocuments(const QDate &firstDayOfMonth)
{
    if (Seams().generateScheduledDocuments)
        return Seams().generateScheduledDocuments(firstDayOfMonth);
    return CreateScheduleDocuments(firstDayOfMonth);
}

bool AssistantAnimate(const QString &animation)
{
    return Seams().playAnimation ? Seams().playAnimation(animation) : true;
}

bool AssistantThink(const QString &text) { return Seams().assistantThink ? Seams().assistantThink(text) : true; }
bool AssistantLoad() { return Seams().loadAssistant ? Seams().loadAssistant() : true; }
bool AssistantShow() { return Seams().showAssistant ? Seams().showAssistant() : true; }
bool AssistantHide() { return Seams().hideAssistant ? Seams().hideAssistant() : true; }
bool AssistantUnload() { return Seams().unloadAssistant ? Seams().unloadAssistant() : true; }
