// Reading the client's array records.
#pragma once

#include <cstdint>

#include "ostrelgui.h"

namespace osg {

// Element count of dimension d (from 1); 0 when the dimension is absent.
intptr_t array_count(const osg_array *a, int d);

// Highest index of dimension d (from 1) that lies inside the array: its upper
// bound, but never at or past its element count; -1 without storage or
// without that dimension.
intptr_t array_last(const osg_array *a, int d);

}  // namespace osg
