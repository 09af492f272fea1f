#include "list_completion.h"

#include <QComboBox>
#include <QLineEdit>

#include <memory>

void CompleteFromList(QComboBox *combo, int from)
{
    QLineEdit *edit = combo->lineEdit();
    if (!edit)
        return;
    combo->setCompleter(nullptr);
    auto previous = std::make_shared<qsizetype>(0);
    QObject::connect(edit, &QLineEdit::textEdited, combo,
                     [combo, edit, from, previous](const QString &typed) {
                         const qsizetype before = *previous;
                         *previous = typed.size();
                         if (typed.size() < from || typed.size() <= before)
                             return;
                         // Only a key typed at the end completes; an insertion inside the text stays as
                         // typed.
                         if (edit->cursorPosition() != typed.size())
                             return;
                         for (int i = 0; i < combo->count(); ++i) {
                             const QString item = combo->itemText(i);
                             if (item.size() > typed.size() && item.startsWith(typed, Qt::CaseInsensitive)) {
                                 edit->setText(item);
                                 edit->setSelection(int(typed.size()), int(item.size() - typed.size()));
                                 return;
                             }
                         }
                     });
}
