// A compiled route in one line an author can check against what was meant:
// its stations by how the train meets them, its slowdowns, signals and length.
#pragma once

#include "compiler/compile_log.h"
#include "compiler/state.h"
#include "tools/i18n/language.h"

#include <string>

namespace scenario::tool {

// "10 stations: origin, 5 stops, 1 passing, 2 passed untimed, terminus;
// 3 slowdowns; 9 signals; 56.0 km".
std::string route_summary(const stato_scenario& s, const compile_log* log, i18n::language l);

}  // namespace scenario::tool
