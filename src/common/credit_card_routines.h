#pragma once
#include <QString>

// Checks a payment-card number; writes the one-line verdict into message. An empty number is valid
// and leaves message as it was.
bool CheckCardNumber(const QString &number, QString &message);
