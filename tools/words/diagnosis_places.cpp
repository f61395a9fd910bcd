// The errors about a place on the route: a cell already taken, a mark with no
// free cell, a position beyond the route, a stop inherited from the line
// description, a stamp slot in use.
#include "compiler/provenance.h"
#include "compiler/route_facts.h"
#include "compiler/run_cells.h"
#include "compiler/warnings.h"
#include "tools/i18n/messages.h"
#include "tools/words/diagnosis_composer.h"

#include <algorithm>
#include <string>

namespace scenario::tool::composing {

std::string composer::taken_cell(std::string_view fallback, std::string_view which) {
    const int64_t c = e_->cell.value_or(-1);
    const std::string who_ = who(fallback);
    const std::string cell = stretch(l_, c);
    if (c < 0 || c >= static_cast<int64_t>(s_.celle.size()))
        return i18n::say(l_, "{who}: {which} ({cell}) is outside the route",
                         {{"who", who_}, {"which", which}, {"cell", cell}});
    const std::string what = what_stands(s_.celle[static_cast<std::size_t>(c)].tipo, l_);
    const source_place origin = cell_origin(&log_, c);
    if (!origin.known)
        return i18n::say(l_, "{who}: {which} ({cell}) is already taken by {what}",
                         {{"who", who_}, {"which", which}, {"cell", cell}, {"what", what}});
    const std::string item = describe(origin);
    add_related(origin, i18n::say(l_, "the cell is taken by the {item} placed here", {{"item", item}}));
    if (!e_->place.known || origin.source != e_->place.source)
        return i18n::say(l_, "{who}: {which} ({cell}) is already taken by {what} (the {item} on {line})",
                         {{"who", who_},
                          {"which", which},
                          {"cell", cell},
                          {"what", what},
                          {"item", item},
                          {"line", line_of(origin.source, origin.line, l_)}});
    return i18n::say(l_, "{who}: {which} ({cell}) is already taken by {what} (the {item} on line {line})",
                     {{"who", who_},
                      {"which", which},
                      {"cell", cell},
                      {"what", what},
                      {"item", item},
                      {"line", origin.line}});
}

std::optional<std::string> composer::taken_cell_message() {
    // The cell in question is a noun the sentences fill in ("its start cell").
    switch (e_->code) {
        case error_code::tunnel_board_cell_taken:
        case error_code::speed_board_cell_taken:
        case error_code::signal_cell_taken:
            return taken_cell(i18n::translate_in_context(l_, "element", "board"),
                              i18n::translate(l_, "its cell"));
        case error_code::abbattimento_cell_taken:
            return taken_cell(element_name(line_item::abbattimento, l_), i18n::translate(l_, "its cell"));
        case error_code::slowdown_advance_cell_taken:
            return taken_cell(element_name(line_item::slowdown, l_),
                              i18n::translate(l_, "its advance cell, 1200 m before its start"));
        case error_code::slowdown_start_cell_taken:
            return taken_cell(element_name(line_item::slowdown, l_), i18n::translate(l_, "its start cell"));
        case error_code::slowdown_end_cell_taken:
            return taken_cell(element_name(line_item::slowdown, l_), i18n::translate(l_, "its end cell"));
        case error_code::slowdown_approach_cell_taken:
            return taken_cell(element_name(line_item::slowdown, l_),
                              i18n::translate(l_, "an approach cell before its advance point"));
        default:
            return std::nullopt;
    }
}

std::optional<std::string> composer::sweep_message() const {
    const int64_t position_cell = route::cell_at_metre(e_->position);
    switch (e_->code) {
        case error_code::signal_mark_no_free_cell:
            return i18n::say(
                l_,
                "{who}: both cells in front of it ({cells}) are taken, so it gets no mark for the "
                "slowdown whose advance point lies up to 1000 m after it",
                {{"who", who(line_item::signal)},
                 {"cells", stretch(l_, position_cell - 2, position_cell - 1)}});
        case error_code::approach_mark_no_free_cell:
            return i18n::say(
                l_,
                "{who}: no free cell for one of its approach marks (250 to 350, 550 to 650 or 900 "
                "to 1000 m before its start cell)",
                {{"who", who(line_item::slowdown)}});
        case error_code::repeat_mark_no_free_cell:
            return i18n::say(
                l_,
                "{who}: no free cell at {cell} for a repeat mark inside the slowdown, or for the "
                "mark in front of the first signal after its end",
                {{"who", who(line_item::slowdown)}, {"cell", stretch(l_, position_cell)}});
        default:
            return std::nullopt;
    }
}

std::string composer::beyond_route_message() const {
    const logged_error& e = *e_;
    const bool station = e.place.item == line_item::station;
    const int32_t margin = station ? margine_stazione : margine_riga;
    const std::string who_ = who(line_item::none);
    if (e.position < 0)
        return i18n::say(l_, "{who}: lies before the start of the route", {{"who", who_}});
    if (oltre_fine_percorso(s_, e.position, margin)) {
        const int64_t length = route::length_read(s_.voci);
        const std::initializer_list<i18n::argument> figures = {
            {"who", who_},
            {"last", metres(ultima_posizione_accettata(s_, margin))},
            {"length", metres(length)},
            {"run_off", metres(int64_t{s_.lunghezza_estesa} - length)}};
        if (station)
            return i18n::say(
                l_,
                "{who}: too close to or beyond the end of the route; a station may lie at most at "
                "{last} (the route is {length} long, plus {run_off} of run-off)",
                figures);
        return i18n::say(l_,
                         "{who}: too close to or beyond the end of the route; a position may lie at most at "
                         "{last} (the route is {length} long, plus {run_off} of run-off)",
                         figures);
    }
    if (e.place.item == line_item::slowdown) {
        const std::optional<int32_t> length = number_field(e.place, 3);
        if (length)
            return i18n::say(l_, "{who}: its end, at {end}, lies beyond the end of the route",
                             {{"who", who_}, {"end", metres(int64_t{e.position} + *length)}});
        return i18n::say(l_, "{who}: its end lies beyond the end of the route", {{"who", who_}});
    }
    if (station)
        return i18n::say(
            l_, "{who}: its station area or stop lies beyond the end of the route, or outside 32 bits",
            {{"who", who_}});
    return i18n::say(l_, "{who}: lies outside the route", {{"who", who_}});
}

std::string composer::inherited_stop_message() {
    const int32_t number = error_number(e_->code);
    const logged_error* previous = nullptr;
    for (std::size_t i = index_; i-- > 0;)
        if (log_.errors[i].code == e_->code && !log_.errors[i].inherited_stop) {
            previous = &log_.errors[i];
            break;
        }
    if (previous)
        add_related(previous->place, i18n::say(l_, "the error {number} left here", {{"number", number}}));
    const std::string place = previous && previous->place.known
                                  ? line_of(previous->place.source, previous->place.line, l_)
                                  : std::string(i18n::translate(l_, "an earlier line"));
    return i18n::say(
        l_,
        "{who}: the run description was read up to this line, its first signal or slowdown, and "
        "stopped here for the error {number} left by {place}; the error record took this position",
        {{"who", who(line_item::none)}, {"number", number}, {"place", place}});
}

std::string composer::stamp_message() const {
    const bool identity = e_->code == error_code::identity_stamp_in_use;
    const std::string name(identity ? i18n::translate(l_, "identity stamp")
                                    : i18n::translate(l_, "competition code stamp"));
    // The stamped cell, as the compile logged it.
    const int64_t n = e_->cell.value_or(-1);
    if (n >= 0 && n < static_cast<int64_t>(s_.celle.size())) {
        const cella& c = s_.celle[static_cast<std::size_t>(n)];
        const int16_t value = identity ? c.dato1 : c.dato2;
        if (value != 0 && e_->place.known) {
            // A warning on the item's own line (a missing comma, a misread
            // line) is what put the item in the stamped cell: say so in the
            // author's terms, the cause first.
            const logged_warning* cause = nullptr;
            for (const logged_warning& w : log_.warnings)
                if (w.place.known && w.place.source == e_->place.source && w.place.line == e_->place.line &&
                    (cause == nullptr || w.code == warning_code::missing_comma))
                    cause = &w;
            if (cause != nullptr) {
                const std::string stamps(identity ? i18n::translate(l_, "identity stamps")
                                                  : i18n::translate(l_, "competition codes"));
                const std::initializer_list<i18n::argument> facts = {{"item", describe(e_->place)},
                                                                     {"warning", warning_name(cause->code)},
                                                                     {"cell", n},
                                                                     {"stretch", stretch(l_, n)},
                                                                     {"stamps", stamps}};
                if (cause->code == warning_code::missing_comma)
                    return i18n::say(
                        l_,
                        "the {item} that the missing comma created lands in cell {cell} ({stretch}), "
                        "which holds the scenario's {stamps}: nothing may stand there, so the "
                        "compile stopped and no file was written; put the comma back first",
                        facts);
                return i18n::say(
                    l_,
                    "the {item}, as the warning [{warning}] on this line says it was read, lands in "
                    "cell {cell} ({stretch}), which holds the scenario's {stamps}: nothing may stand "
                    "there, so the compile stopped and no file was written; correct this line first",
                    facts);
            }
        }
        if (value != 0) {
            const std::initializer_list<i18n::argument> facts = {
                {"stamp", name},
                {"cell", n},
                {"stretch", stretch(l_, n)},
                {"what", what_stands(c.tipo, l_)},
                {"field", identity ? "dato1" : "dato2"},
                {"value", value},
                {"item", e_->place.known ? describe(e_->place) : std::string()}};
            if (identity && e_->place.known)
                return i18n::say(
                    l_,
                    "{stamp}: cell {cell} ({stretch}) already holds {what} with {field} = {value} "
                    "(the {item}); the compiler stamps the scenario identity there, so nothing may "
                    "stand in cell {cell}; no file was written",
                    facts);
            if (identity)
                return i18n::say(
                    l_,
                    "{stamp}: cell {cell} ({stretch}) already holds {what} with {field} = {value}; "
                    "the compiler stamps the scenario identity there, so nothing may stand in cell "
                    "{cell}; no file was written",
                    facts);
            if (e_->place.known)
                return i18n::say(
                    l_,
                    "{stamp}: cell {cell} ({stretch}) already holds {what} with {field} = {value} "
                    "(the {item}); the compiler stamps the scenario competition code there, so "
                    "nothing may stand in cell {cell}; no file was written",
                    facts);
            return i18n::say(
                l_,
                "{stamp}: cell {cell} ({stretch}) already holds {what} with {field} = {value}; the "
                "compiler stamps the scenario competition code there, so nothing may stand in cell "
                "{cell}; no file was written",
                facts);
        }
    }
    return i18n::say(l_, "{stamp}: the stamp slot of record 85 is already in use; no file was written",
                     {{"stamp", name}});
}

}  // namespace scenario::tool::composing
