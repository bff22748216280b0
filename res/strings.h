// The program's string resources.
#pragma once

#include "res/resource.h"

// The string with this ID, or "" when there is none.
const char* LoadResString(int nID);
