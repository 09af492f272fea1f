#pragma once
// The places where the loan and credit windows open dialogs of other areas. The areas that own
// them set the hooks once (area_links.cpp); an empty hook opens nothing, and the list is reloaded
// all the same.

#include <functional>

class QWidget;

struct CreditDialogHooks {
    // The new-contact dialog.
    std::function<void(QWidget *parent)> createContact;
};

CreditDialogHooks &CreditDialogs();
