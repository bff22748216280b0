// Tables 5.4.5, 5.3.26 and 5.3.27 of GB 50189-2005.
#pragma once

#include "hesklor/tables/standard_table.h"

namespace hesklor {

extern const StandardTable kTable545;
extern const StandardTable kTable5326;
extern const StandardTable kTable5327;

} // namespace hesklor
