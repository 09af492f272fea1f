#pragma once
// The message after a posting: how many transactions were imported and how many rows were left
// out because the account already held them or because they could not be read.

#include <QString>

QString ImportSummaryText(int posted, int skippedStored, int skippedBad);
