#include "import_summary.h"

QString ImportSummaryText(int posted, int skippedStored, int skippedBad)
{
    const QString head = QStringLiteral("Zaimportowano %1 transakcji").arg(posted);
    if (skippedStored > 0 && skippedBad > 0)
        return head + QStringLiteral(", pominięto %1 już zapisanych i %2 błędnych wierszy.")
                          .arg(skippedStored)
                          .arg(skippedBad);
    if (skippedStored > 0)
        return head + QStringLiteral(", pominięto %1 już zapisanych.").arg(skippedStored);
    if (skippedBad > 0)
        return head + QStringLiteral(", pominięto %1 błędnych wierszy.").arg(skippedBad);
    return head;
}
