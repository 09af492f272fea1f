#pragma once
// The one sentence that sums up a statement import, shown by the import window and kasomir-cli.

#include <QString>

// "Zaimportowano %1 transakcji", with the rows left out added: those already stored (a statement
// imported again) and those that could not be read.
QString ImportSummaryText(int posted, int skippedStored, int skippedBad);
