// What the first number of a line is to the route, by the line's kind: built
// on the cell rule's kinds, for the warnings and the diagnostics alike.
#pragma once

#include "compiler/cell_rules.h"

namespace scenario::route {

// Whether a line of this kind is a profile: a value that starts at its
// position and holds on to the next line's (gradient, limit, adhesion).
inline bool is_profile(line_item kind) {
    return kind == line_item::gradient || kind == line_item::speed_limit || kind == line_item::adhesion;
}

// Whether the first number of a line of this kind is a position along the
// route: every line that stands for a cell, and a curve (which shapes the plan
// only).
inline bool has_position_value(line_item kind) {
    return kind == line_item::curve || has_item_cell(kind);
}

// Whether a line of this kind stands at one place (a profile runs on to the
// end of the route by design).
inline bool stands_at_one_place(line_item kind) {
    return has_position_value(kind) && !is_profile(kind);
}

}  // namespace scenario::route
