// What the client's side of the interface reads and passes: the truth values
// of int answers, and callbacks given as one pointer type for several shapes.
#pragma once

#include "ostrelgui.h"

namespace osg {

// The int answers of yes/no exports.
constexpr int kTrue = -1;
constexpr int kFalse = 0;

// A client callback in the shape the widget calls it with; the detour
// through void (*)() is the documented way to change a function pointer's type.
template <class F>
F as_function(osg_callback f) {
  return reinterpret_cast<F>(reinterpret_cast<void (*)()>(f));
}

}  // namespace osg
