#pragma once
// Reminder's pictures, drawn by the program: the header band (imgHeader), the footer band
// (imgFooter) and the two list pictures of imlDocument (0 a restriction, 1 an overdue payment).
// A file of the same name in the program folder's "pictures/" (PNG or BMP) replaces a drawn one,
// so an installation can bring its own.

#include <QPixmap>
#include <QSize>

namespace reminder {

inline constexpr QSize kHeaderSize(382, 55);
inline constexpr QSize kFooterSize(382, 44);
inline constexpr QSize kListPictureSize(16, 17);

// "ReminderHeader" and "DialogFooter".
QPixmap HeaderPicture();
QPixmap FooterPicture();
// imlDocument: 0 restriction, 1 overdue payment; an empty pixmap for any other index.
QPixmap ListPicture(int index);

} // namespace reminder
