#pragma once
// "Ograniczenie dla konta": the rule of an account restriction.

#include "gui/planning/restrict_rule_dialog.h"

class TfrmRestrictAccount : public TfrmRestrictRule {
    Q_OBJECT
public:
    explicit TfrmRestrictAccount(QWidget *parent = nullptr);
};
