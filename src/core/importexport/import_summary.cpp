#include "import_summary.h"

QString ImportSummaryText(int posted, int skippedStored, int skippedBad)
{
    if (skippedStored > 0 && skippedBad > 0)
        return QStringLiteral(
                   "Zaimportowano %1 transakcji, pominięto %2 już zapisanych i %3 błędnych wierszy.")
            .arg(posted)
            .arg(skippedStored)
            .arg(skippedBad);
    if (skippedStored > 0)
        return QStringLiteral("Zaimportowano %1 transakcji, pominięto %2 już zapisanych.")
            .arg(posted)
            .arg(skippedStored);
    if (skippedBad > 0)
        return QStringLiteral("Zaimportowano %1 transakcji, pominięto %2 błędnych wierszy.")
            .arg(posted)
            .arg(skippedBad);
    return QStringLiteral("Zaimportowano %1 transakcji").arg(posted);
}
