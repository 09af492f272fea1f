#pragma once
// The title line at the top of a properties dialog: lblHeaderTitle, bold, two points larger.

#include <QString>

class QLabel;

QLabel *DialogHeaderTitle(const QString &text);
