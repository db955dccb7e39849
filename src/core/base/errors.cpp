#include "base/errors.h"
// The hierarchy is header-only; this unit keeps the library non-empty of vtables' homes.
namespace dw {}
