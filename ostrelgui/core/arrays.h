// Reading the client's array records.
#pragma once

#include <cstdint>

#include "ostrelgui.h"

namespace osg {

// Upper bound of dimension d (from 1); -1 without storage or without that dimension.
intptr_t array_upper(const osg_array *a, int d);

// Element count of dimension d (from 1); 0 when the dimension is absent.
intptr_t array_count(const osg_array *a, int d);

// Highest index of dimension d that lies inside the array: the upper bound,
// but never at or past the element count; -1 when there is none.
intptr_t array_last(const osg_array *a, int d);

}  // namespace osg
