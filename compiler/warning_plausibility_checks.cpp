// Warnings about values the compiler takes as they are but no real line has:
// a slowdown that slows nothing, a gradient no adhesion train climbs, a curve
// of a few metres, a station whose time a misread field made 0.
#include "compiler/cell_rules.h"
#include "compiler/low_bits.h"
#include "compiler/track_plan.h"
#include "compiler/warning_walk.h"
#include "compiler/warnings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace scenario::warning_walk {

namespace {

// A curve shorter than this is taken for a slip: the tightest class turns
// only about 3.4 degrees over it.
constexpr int64_t shortest_curve = 20;

// Station time fields: hours, minutes, seconds (0-based among its values).
constexpr std::size_t station_hours = 13;

bool misread(const field_record& f) {
    return f.reading == field_reading::not_a_number || f.reading == field_reading::empty_as_zero;
}

}  // namespace

const route::gradient_profile& source_walk::gradients() {
    if (!gradients_)
        gradients_ = route::profile_of(s_.celle, route_length());
    return *gradients_;
}

const std::vector<route::speed_stretch>& source_walk::speeds() {
    if (!speeds_)
        speeds_ = route::permitted_speed(s_.celle, route_length());
    return *speeds_;
}

const std::vector<route::slowdown>& source_walk::slowdown_list() {
    if (!slowdowns_)
        slowdowns_ = route::slowdowns(s_.celle);
    return *slowdowns_;
}

void source_walk::check_plausible(const keyword_row& row, std::span<const field_record> values,
                                  const std::array<std::optional<int64_t>, 17>& v, std::size_t first_index) {
    const auto value = [&](std::size_t j) { return v[j].value_or(0); };
    switch (row.id) {
        case keyword::gradient:
            check_gradient(row, value(0), value(1), first_index);
            break;
        case keyword::slowdown:
            check_slowdown_speed(row, value(0), first_index);
            break;
        case keyword::curve:
            check_short_curve(row, value(0), value(1), first_index);
            break;
        case keyword::station:
            check_station_time(row, values, first_index);
            break;
        default:
            break;
    }
}

// The route's gradient where this line's value begins, as the profile holds
// it: steeper than the limit either way. The value begins where the reader's
// fill stood after the line: its cell, or one cell past the cells already
// filled (a line out of order, or at the cell of the line before).
void source_walk::check_gradient(const keyword_row& row, int64_t position, int64_t gradient,
                                 std::size_t first_index) {
    const int64_t cell = route::item_cell(line_item::gradient, position);
    if (cell > 0)
        gradient_fill_ = std::max(gradient_fill_ + 1, cell);
    const int64_t from = gradient_fill_ * route::cell_length;
    if (from >= route_length())
        return;
    const int stored = basso8(gradient + 100) - 100;
    for (const route::gradient_stretch& g : gradients().gradients) {
        if (from < g.from || from >= g.to)
            continue;
        if (g.per_mille != stored || std::abs(g.per_mille) <= options_.max_gradient_per_mille)
            return;
        logged_warning w = at_field(warning_code::gradient_too_steep, first_index + 1);
        w.row = &row;
        w.value_index = 1;
        w.value = g.per_mille;
        w.stored = options_.max_gradient_per_mille;
        w.other_value = g.to - from;  // metres of route at that gradient from here
        note_warning(&log_, w);
        return;
    }
}

// The slowdown this line placed, against the line's limit over its cells: at
// or above it everywhere, it lowers the permitted speed nowhere, yet the slow
// order prescribes its speed.
void source_walk::check_slowdown_speed(const keyword_row& row, int64_t position, std::size_t first_index) {
    const int64_t start_cell = route::item_cell(line_item::slowdown, position);
    const std::vector<route::slowdown>& list = slowdown_list();
    const auto d = std::find_if(list.begin(), list.end(), [&](const route::slowdown& x) {
        return static_cast<int64_t>(x.start_cell) == start_cell;
    });
    if (d == list.end() || d->to <= d->from)
        return;
    const int64_t from = std::max<int64_t>(0, d->from / route::cell_length) * route::cell_length;
    int highest = 0;
    for (const route::speed_stretch& st : speeds()) {
        if (st.to <= from || st.from >= d->to)
            continue;
        if (d->speed < st.line_kmh)
            return;  // it slows the train somewhere
        highest = std::max(highest, st.line_kmh);
    }
    if (highest == 0)
        return;  // no limit there to compare with (the run-off, or no speed line)
    logged_warning w = at_field(warning_code::slowdown_above_limit, first_index + 1);
    w.row = &row;
    w.value_index = 1;
    w.value = d->speed;
    w.stored = highest;
    note_warning(&log_, w);
}

// A curve of a few metres bends the plan by a fraction of a degree: its
// length is most likely a radius or a class typed in the wrong field.
void source_walk::check_short_curve(const keyword_row& row, int64_t start, int64_t length,
                                    std::size_t first_index) {
    if (length <= 0 || length >= shortest_curve ||
        static_cast<double>(start + 100) / static_cast<double>(route::cell_length) > s_.n_celle)
        return;
    const std::optional<double> curvature = curvatura_parola(f(keyword_).text);
    if (!curvature || *curvature == 0)
        return;
    logged_warning w = at_field(warning_code::curve_too_short, first_index + 1);
    w.row = &row;
    w.value_index = 1;
    w.value = length;
    w.stored = static_cast<int64_t>(std::nearbyint(1.0 / std::fabs(*curvature)));  // its radius, m
    note_warning(&log_, w);
}

// A station stored with time 0 because a time field was no number or empty:
// it is passed untimed, out of the timetable and the running times.
void source_walk::check_station_time(const keyword_row& row, std::span<const field_record> values,
                                     std::size_t first_index) {
    if (values.size() < station_hours + 3 ||
        std::none_of(values.begin() + station_hours, values.begin() + station_hours + 3, misread))
        return;
    for (int slot = 1; slot <= prima_voce_cartelli; ++slot) {
        const source_place& o = log_.record_origins[static_cast<std::size_t>(slot)];
        if (!o.known || o.item != line_item::station || o.source != source_ ||
            o.keyword_field != static_cast<int32_t>(keyword_))
            continue;
        if (s_.voci[static_cast<std::size_t>(slot)].valore4 != 0)
            return;
        logged_warning w = at_field(warning_code::station_time_lost, first_index + station_hours, 3);
        w.row = &row;
        w.value_index = static_cast<int32_t>(station_hours);
        w.value = slot;
        note_warning(&log_, w);
        return;
    }
}

}  // namespace scenario::warning_walk
