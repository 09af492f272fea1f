#pragma once
// The heading of the document and category dialogs: lblHeader, bold, a fifth larger.

#include <QString>

class QLabel;
class QWidget;

QLabel *DialogHeaderLabel(const QString &text, QWidget *parent);
