#pragma once
// The one completion of the editable lists: typed text is completed from the list's items, the
// completed part selected so that the next key replaces it. Replaces the list's own completer, so
// that no second completion doubles the typed text.

class QComboBox;

// Completes once `from` characters stand in the field, only while characters are added (deleting
// the completed part stays possible). The field then holds the item as the list writes it.
void CompleteFromList(QComboBox *combo, int from = 1);
