#include "view_frame.h"
