#pragma once
// "Ograniczenie dla kategorii": the rule of a category restriction; its comparison and period are
// chosen from their lists only.

#include "gui/planning/restrict_rule_dialog.h"

class TfrmRestrictCategory : public TfrmRestrictRule {
    Q_OBJECT
public:
    explicit TfrmRestrictCategory(QWidget *parent = nullptr);
};
