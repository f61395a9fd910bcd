// The names the cell panel shows (a cell's kind, the item that stands in it)
// in the page's language.
#pragma once

#include "tools/i18n/language.h"

#include <string_view>

namespace scenario::view {

// `english`, a cell kind's name (route::cell_kind) or a line item's
// (tool::element_name), in `l`; any other text as it is.
std::string_view cell_panel_name(i18n::language l, std::string_view english);

}  // namespace scenario::view
