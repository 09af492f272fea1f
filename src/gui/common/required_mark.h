#pragma once
// The red bold "*" beside a required field, with the hint "Wymagane".

#include <QString>

class QLabel;
class QWidget;

QLabel *RequiredMark(const QString &objectName, QWidget *parent = nullptr);
