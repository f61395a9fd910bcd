// A station's area along the route and the cells it marks: the one rule the
// run reader places stations by and the tools draft them by.
#pragma once

#include "compiler/cell_rules.h"

#include <cstdint>

namespace scenario::route {

// Kinds 5 and 6: an area from L before the station to 150 m after it, with a
// stop cell but no approach markers.
inline bool short_area(uint8_t kind) {
    return kind == 5 || kind == 6;
}
// Kinds 7 and 8: an area from L before the station to L after it.
inline bool double_area(uint8_t kind) {
    return kind == 7 || kind == 8;
}
// Kinds from 25 up get neither a stop cell nor markers.
inline constexpr uint8_t first_kind_without_stop = 25;

// Least open line between one station's area end and the next one's start.
inline constexpr int64_t least_open_line = 350;

// The area of a station at `position` with area length `length` (a multiple
// of 100, so half of it is whole); `extra_cell`, the record's field that ends
// the area a cell further on (other kinds than the short and double areas).
inline span station_area(int64_t position, int64_t length, uint8_t kind, bool extra_cell) {
    if (short_area(kind))
        return {position - length, position + 150};
    if (double_area(kind))
        return {position - length, position + length};
    return {position - length / 2, position + length / 2 + (extra_cell ? cell_length : 0)};
}

// The stop cell: the cell that ends 50 m before the area's end.
inline int64_t stop_cell(int64_t area_end) {
    return area_end / cell_length - 1;
}

// Approach marker n (1 to 4): the cell n cells before the stop cell.
inline int64_t marker_cell(int64_t area_end, int n) {
    return stop_cell(area_end) - n;
}

}  // namespace scenario::route
