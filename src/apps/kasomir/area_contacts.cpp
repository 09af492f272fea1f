// The contacts view.
#include "gui/documents/frame_contact.h"
#include "gui/shell/shell_area.h"

KASOMIR_SHELL_AREA(InstallContactsArea);
