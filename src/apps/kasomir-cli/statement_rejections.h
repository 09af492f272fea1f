#pragma once
// Rows a statement reader left out, told on stderr ("Pominięty wiersz: ..."), one a line.

#include <QStringList>

void ReportRejections(const QStringList &messages, int count);
