#pragma once
// Painting a rich-text list item the way the style paints items: the item's panel (background,
// selection, focus) without its text, then the laid-out document over the item's rectangle, its
// text in the highlighted-text colour while the item is selected.

class QPainter;
class QStyleOptionViewItem;
class QTextDocument;

// `styled`: the option as the delegate's initStyleOption filled it; its text is not drawn.
void PaintItemPanel(QPainter *painter, const QStyleOptionViewItem &styled);
// Draws `document` (laid out for the item's width) clipped to the item's rectangle.
void PaintItemDocument(QPainter *painter, const QStyleOptionViewItem &option, const QTextDocument &document);
