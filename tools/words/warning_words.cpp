#include "tools/words/warning_words.h"

#include "compiler/keywords.h"
#include "compiler/warning_causes.h"
#include "compiler/warnings.h"
#include "tools/i18n/messages.h"
#include "tools/words/diagnostics.h"
#include "tools/words/report_order.h"
#include "tools/words/text_encoding.h"

#include <algorithm>
#include <cstdio>
#include <span>

namespace scenario::tool {

namespace {

std::string metres(int64_t v) {
    return std::to_string(v) + " m";
}

// A field as written, shortened, in quotes.
std::string quoted(std::string_view t) {
    std::string q = t.size() > 60 ? std::string(t.substr(0, 60)) + "..." : std::string(t);
    return "'" + q + "'";
}

// "1 value", "3 values": a count filled into a sentence.
std::string values_count(i18n::language l, int64_t n) {
    return i18n::fill(i18n::translate_count(l, "{n} value", "{n} values", static_cast<std::uint64_t>(n)),
                      {{"n", n}});
}

std::string two_digits(int64_t v) {
    return std::string(v < 10 ? "0" : "").append(std::to_string(v));
}

// Seconds after midnight as "08:35:00"; a value outside one day says so.
std::string time_of_day(i18n::language l, int64_t seconds) {
    if (seconds < 0 || seconds >= 24 * 3600)
        return i18n::say(l, "{seconds} s after midnight, outside one day", {{"seconds", seconds}});
    return two_digits(seconds / 3600) + ":" + two_digits(seconds / 60 % 60) + ":" + two_digits(seconds % 60);
}

// A length of time as "3 min 48 s": the same in both languages.
std::string duration(int64_t seconds) {
    if (seconds < 60)
        return std::to_string(seconds) + " s";
    return std::to_string(seconds / 60) + " min " + two_digits(seconds % 60) + " s";
}

// The unit of a clock or station time field, by its place among hours,
// minutes, seconds: the name of the field, filled into sentences.
std::string time_unit(i18n::language l, int32_t k) {
    return std::string(k == 0   ? i18n::translate_in_context(l, "time field", "hours")
                       : k == 1 ? i18n::translate_in_context(l, "time field", "minutes")
                                : i18n::translate_in_context(l, "time field", "seconds"));
}

class wording {
public:
    wording(const stato_scenario& s, const compile_log& log, i18n::language l) : s_(s), log_(log), l_(l) {}

    std::string message(const logged_warning& w) const;
    related_place related(const logged_warning& w) const;

private:
    const field_record* field(const logged_warning& w, int32_t k = 0) const {
        const int64_t i = int64_t{w.field} + k;
        return w.field >= 0 && i < static_cast<int64_t>(log_.fields.size())
                   ? &log_.fields[static_cast<std::size_t>(i)]
                   : nullptr;
    }
    std::string text(const logged_warning& w, int32_t k = 0) const {
        const field_record* f = field(w, k);
        return f == nullptr ? std::string("?") : quoted(f->width == field_width::text ? f->text : f->raw);
    }
    // The fields after the first one of the warning, quoted.
    std::string following(const logged_warning& w) const {
        std::string t;
        for (int32_t k = 1; k < w.count && k <= 5; ++k)
            t += (k > 1 ? ", " : "") + text(w, k);
        if (w.count > 6)
            t += ", ...";
        return t;
    }
    // "the speed limit (velocita, value 2)", or "a value": a noun the
    // sentences fill in.
    std::string value_name(const logged_warning& w) const {
        if (w.row == nullptr || w.value_index < 0 ||
            static_cast<std::size_t>(w.value_index) >= w.row->values.size())
            return std::string(i18n::translate(l_, "a value"));
        const value_field& v = w.row->values[static_cast<std::size_t>(w.value_index)];
        // The meaning without its explanation in brackets, which would stand beside the name's.
        const std::string_view whole = i18n::translate(l_, v.meaning);
        const std::string_view meaning = whole.substr(0, whole.find(" ("));
        return i18n::say(l_, "the {meaning} ({name}, value {index})",
                         {{"meaning", meaning}, {"name", v.name}, {"index", w.value_index + 1}});
    }
    std::string item(const logged_warning& w) const {
        return element_name(w.row == nullptr ? line_item::none : w.row->item, l_);
    }
    std::string values_swallowed(int32_t n) const {
        if (n <= 0)
            return std::string(i18n::translate(l_, "the line is ignored"));
        return i18n::fill(
            i18n::translate_count(l_, "its {n} value is read as keyword fields and nothing is stored",
                                  "its {n} values are read as keyword fields and nothing is stored",
                                  static_cast<std::uint64_t>(n)),
            {{"n", n}});
    }

    // The values of the line at `p` (its keyword field first); empty when not recorded.
    std::span<const field_record> line_at(const source_place& p) const {
        return fields_of_line(log_, p.keyword_field);
    }
    int64_t value_of(const source_place& p, std::size_t k) const {
        const std::span<const field_record> line = line_at(p);
        return k + 1 < line.size() ? line[k + 1].value : 0;
    }

    // The keyword as the writers spell it (the first of their spellings).
    static std::string spelling(const keyword_row& row) {
        return std::string(row.writer_spellings.empty() ? row.part1 : row.writer_spellings[0]);
    }
    // True when the warning's field is exactly one of its keyword's spellings.
    bool written_as_keyword(const logged_warning& w) const {
        const field_record* f = field(w);
        if (f == nullptr || w.row == nullptr)
            return false;
        std::string t = f->text;
        if (w.row->ignore_case)
            std::transform(t.begin(), t.end(), t.begin(), [](char c) {
                return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
            });
        if (t == w.row->part1)
            return true;
        return std::find(w.row->writer_spellings.begin(), w.row->writer_spellings.end(), t) !=
               w.row->writer_spellings.end();
    }

    // Why the compiler replaced or left out a value (value-ignored).
    std::string ignored_because(const logged_warning& w) const {
        const keyword id = w.row != nullptr ? w.row->id : keyword::signal;
        std::string_view why;
        if (id == keyword::signal)
            why = w.stored == 0 ? i18n::translate(l_, "a signal's time is kept only when its sx is 2")
                                : i18n::translate(l_, "a signal time from 1 to 100 is kept as 101");
        else if (id == keyword::tunnel)
            why = i18n::translate(
                l_,
                "class 0 is what the cells outside tunnels hold: the tunnel leaves no class in its cells");
        else if (id == keyword::slowdown)
            why = i18n::translate(
                l_, "a slowdown at 1500 m or less has no advance cell, so no approach cells either");
        else if (w.value_index == 4)
            why = i18n::translate(
                l_,
                "byte5 is kept only for a station area of 600 m or more, and never for the first station");
        else
            why = i18n::translate(
                l_,
                "byte4 is kept neither for station kinds 5 to 8 nor for the first station (the "
                "first station's area still ends 50 m later)");
        return std::string(why);
    }

    std::string misplaced(const logged_warning& w) const;
    std::string utf8(const logged_warning& w) const;
    std::string surplus(const logged_warning& w) const;
    std::string tunnel(const logged_warning& w) const;
    std::string curve(const logged_warning& w) const;
    std::string time_range(const logged_warning& w) const;
    std::string station_time_lost(const logged_warning& w) const;
    std::string curve_too_short(const logged_warning& w) const;

    const stato_scenario& s_;
    const compile_log& log_;
    const i18n::language l_;
};

std::string wording::misplaced(const logged_warning& w) const {
    const std::string k = text(w);
    const std::string rest = values_swallowed(w.count - 1);
    if (w.row == nullptr)
        return i18n::say(l_, "{field} matches no keyword: {rest}", {{"field", k}, {"rest", rest}});
    // The keyword named apart only when the field is more than one of its spellings.
    const bool is = written_as_keyword(w);
    const std::initializer_list<i18n::argument> facts = {
        {"field", k}, {"keyword", quoted(spelling(*w.row))}, {"rest", rest}};
    switch (w.row->section) {
        case keyword_section::general:
        case keyword_section::body:
            if (w.place.source == sorgente_testo::corsa)
                return is ? i18n::say(l_,
                                      "{field} is a keyword of the line description, not of the run "
                                      "description: {rest}",
                                      facts)
                          : i18n::say(
                                l_,
                                "{field} holds {keyword}, a keyword of the line description, not of the "
                                "run description: {rest}",
                                facts);
            if (w.row->section == keyword_section::general)
                return is ? i18n::say(
                                l_,
                                "{field} is a general-section keyword, but the general section ended at "
                                "the first heading with '[' and ']': {rest}",
                                facts)
                          : i18n::say(l_,
                                      "{field} holds {keyword}, a general-section keyword, but the general "
                                      "section ended at the first heading with '[' and ']': {rest}",
                                      facts);
            return is ? i18n::say(
                            l_,
                            "{field} is a keyword of the line's body, but the general section has not "
                            "ended yet (the first heading with '[' and ']', such as '[curve]', ends it): "
                            "{rest}",
                            facts)
                      : i18n::say(l_,
                                  "{field} holds {keyword}, a keyword of the line's body, but the general "
                                  "section has not ended yet (the first heading with '[' and ']', such as "
                                  "'[curve]', ends it): {rest}",
                                  facts);
        case keyword_section::run:
            return is ? i18n::say(l_,
                                  "{field} is a keyword of the run description, not of the line description: "
                                  "{rest}",
                                  facts)
                      : i18n::say(
                            l_,
                            "{field} holds {keyword}, a keyword of the run description, not of the line "
                            "description: {rest}",
                            facts);
    }
    return i18n::say(l_, "{field}: {rest}", {{"field", k}, {"rest", rest}});
}

std::string wording::surplus(const logged_warning& w) const {
    const std::string list = "(" + text(w) + (w.count > 1 ? ", " + following(w) : std::string()) + ")";
    const auto n = static_cast<std::uint64_t>(w.count);
    const std::initializer_list<i18n::argument> facts = {
        {"n", w.count},
        {"list", list},
        {"element", item(w)},
        {"values", values_count(l_, w.row == nullptr ? 0 : static_cast<int64_t>(w.row->values.size()))},
        {"line", w.other.line}};
    if (w.row == nullptr)
        return i18n::fill(i18n::translate_count(
                              l_,
                              "{n} field left after a line's values {list}: it is read as a keyword field "
                              "and ignored; an extra comma shifts the values before it",
                              "{n} fields left after a line's values {list}: they are read as keyword "
                              "fields and ignored; an extra comma shifts the values before them",
                              n),
                          facts);
    if (w.other.line == w.place.line)
        return i18n::fill(i18n::translate_count(
                              l_,
                              "{n} field left after the {values} of this {element} line {list}: it is read "
                              "as a keyword field and ignored; an extra comma shifts the values before it",
                              "{n} fields left after the {values} of this {element} line {list}: they are "
                              "read as keyword fields and ignored; an extra comma shifts the values before "
                              "them",
                              n),
                          facts);
    return i18n::fill(i18n::translate_count(
                          l_,
                          "{n} field left after the values of the {element} line that starts on line {line} "
                          "{list}: it is read as a keyword field and ignored; an extra comma shifts the "
                          "values before it",
                          "{n} fields left after the values of the {element} line that starts on line "
                          "{line} {list}: they are read as keyword fields and ignored; an extra comma "
                          "shifts the values before them",
                          n),
                      facts);
}

std::string wording::tunnel(const logged_warning& w) const {
    const std::string other = i18n::say(l_, "the tunnel of line {line} ({from} to {to})",
                                        {{"line", w.other.line},
                                         {"from", metres(value_of(w.other, 0))},
                                         {"to", metres(value_of(w.other, 1))}});
    const std::initializer_list<i18n::argument> facts = {
        {"from", metres(w.value)}, {"to", metres(w.stored)}, {"other", other}};
    std::string t =
        w.code == warning_code::tunnel_overlap
            ? i18n::say(
                  l_,
                  "the tunnel from {from} to {to} shares cells with {other}: a cell holds one tunnel class, "
                  "so in the cells they share this later line's class replaces the earlier one",
                  facts)
            : i18n::say(l_,
                        "the tunnel from {from} to {to} lies before {other}, the tunnel line before it: the "
                        "tunnel lines must ascend",
                        facts);
    if (w.other_value == 1)
        t += "; " +
             std::string(i18n::translate(l_,
                                         "it also starts 150 m or less after the end of the tunnel line "
                                         "before it, so its class is stored as 3"));
    return t;
}

std::string wording::curve(const logged_warning& w) const {
    const int64_t end = w.other_value;
    const std::initializer_list<i18n::argument> facts = {{"start", metres(w.value)},
                                                         {"line", w.other.line},
                                                         {"laid", metres(w.stored)},
                                                         {"end", metres(end)},
                                                         {"less", metres(w.stored - w.value)}};
    if (end <= w.stored)
        return i18n::say(
            l_,
            "the curve starts at {start}, but the curve of line {line} has already laid the track "
            "plan up to {laid}: the plan goes on from there, so this curve bends nowhere (it would "
            "end at {end})",
            facts);
    return i18n::say(
        l_,
        "the curve starts at {start}, but the curve of line {line} has already laid the track plan up "
        "to {laid}: the plan goes on from there, so this curve bends from {laid} to {end}, {less} "
        "less than written",
        facts);
}

std::string wording::time_range(const logged_warning& w) const {
    const bool station = w.row != nullptr && w.row->id == keyword::station;
    const int32_t k = w.value_index - (station ? 13 : 0);
    const std::initializer_list<i18n::argument> facts = {{"unit", time_unit(l_, k)},
                                                         {"value", w.value},
                                                         {"last", k == 0 ? 23 : 59},
                                                         {"stored", w.stored},
                                                         {"time", time_of_day(l_, w.stored)}};
    if (station)
        return i18n::say(
            l_,
            "the station's {unit} {value} lie outside 0 to {last}: the time is stored as {stored} s "
            "after midnight ({time})",
            facts);
    return i18n::say(
        l_,
        "the clock's {unit} {value} lie outside 0 to {last}: the clock keeps the three values as "
        "written, which name no time of day ({time} if counted through)",
        facts);
}

std::string wording::utf8(const logged_warning& w) const {
    const field_record* f = field(w);
    if (f == nullptr)
        return std::string(i18n::translate(l_, "a text is written as UTF-8"));
    std::string bytes;
    for (unsigned char c : f->text) {
        if (c < 0x80)
            continue;
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", c);
        bytes += (bytes.empty() ? "" : " ") + std::string(hex);
    }
    return i18n::say(l_,
                     "{value} {text} is written as UTF-8 (bytes {bytes}): the simulator reads Windows-1252 "
                     "and shows {shown}",
                     {{"value", value_name(w)},
                      {"text", quoted(f->text)},
                      {"bytes", bytes},
                      {"shown", quoted(from_windows1252(f->text))}});
}

std::string wording::curve_too_short(const logged_warning& w) const {
    const double degrees = w.stored > 0 ? static_cast<double>(w.value) / static_cast<double>(w.stored) *
                                              180.0 / 3.14159265358979323846
                                        : 0.0;
    char turn[32];
    std::snprintf(turn, sizeof turn, "%.1f", degrees);
    return i18n::say(
        l_,
        "the curve is only {length} long and turns {degrees} degrees: the second value is the "
        "curve's length in metres, its radius ({radius}) comes from the keyword's digit; did you "
        "mean a length, not a radius?",
        {{"length", metres(w.value)}, {"degrees", turn}, {"radius", metres(w.stored)}});
}

std::string wording::station_time_lost(const logged_warning& w) const {
    std::string read_as_0(i18n::translate(l_, "a time field"));
    for (int32_t k = 0; k < 3; ++k) {
        const field_record* t = field(w, k);
        if (t != nullptr && t->reading == field_reading::not_a_number) {
            read_as_0 =
                i18n::say(l_, "the {unit} {field}", {{"unit", time_unit(l_, k)}, {"field", text(w, k)}});
            break;
        }
        if (t != nullptr && t->reading == field_reading::empty_as_zero) {
            read_as_0 = i18n::say(l_, "the empty {unit}", {{"unit", time_unit(l_, k)}});
            break;
        }
    }
    const field_record* name = field(w, 3);
    const std::string station =
        name != nullptr ? from_windows1252(name->text) : std::string(i18n::translate(l_, "the station"));
    return i18n::say(l_,
                     "{field} read as 0 leaves the time 0: {station} has no time now; it drops out of the "
                     "timetable and the running times",
                     {{"field", read_as_0}, {"station", station}});
}

std::string wording::message(const logged_warning& w) const {
    switch (w.code) {
        case warning_code::unknown_keyword:
        case warning_code::misplaced_keyword:
            if (!w.nearest_keyword.empty())
                return misplaced(w) + "; " +
                       i18n::say(l_, "did you mean {keyword}?", {{"keyword", quoted(w.nearest_keyword)}});
            return misplaced(w);
        case warning_code::keyword_case:
            return i18n::say(
                l_, "{field} is not read as {keyword}: that keyword must be written in lower case; {rest}",
                {{"field", text(w)},
                 {"keyword",
                  quoted(w.row != nullptr && !w.row->writer_spellings.empty() ? w.row->writer_spellings[0]
                                                                              : "")},
                 {"rest", values_swallowed(w.count - 1)}});
        case warning_code::missing_comma: {
            const field_record* f = field(w);
            const std::string_view t = f != nullptr ? std::string_view(f->text) : std::string_view{};
            const std::string number(t.substr(std::min(t.size(), t.find_last_of(" \t") + 1)));
            return i18n::say(
                l_,
                "{field} is read as the keyword {keyword} with '{number}' as part of it, not as a "
                "value (a comma is probably missing): the {element} takes its values from the fields "
                "after it",
                {{"field", text(w)},
                 {"keyword", quoted(spelling(*w.row))},
                 {"number", number},
                 {"element", item(w)}});
        }
        case warning_code::keyword_in_text: {
            const std::string takes = values_count(l_, static_cast<int64_t>(w.row->values.size()));
            if (w.other_value > 1) {
                const keyword_row& second = keyword_info(static_cast<keyword>(w.stored));
                return i18n::say(
                    l_,
                    "{field} holds the keywords {keyword} and {second}, so it is read as a {element} "
                    "line ({values}) and then as a {second_element} line ({second_values}), each "
                    "taking its values from the fields after it",
                    {{"field", text(w)},
                     {"keyword", quoted(w.row->part1)},
                     {"second", quoted(second.part1)},
                     {"element", item(w)},
                     {"values", takes},
                     {"second_element", element_name(second.item, l_)},
                     {"second_values", values_count(l_, static_cast<int64_t>(second.values.size()))}});
            }
            return i18n::say(
                l_,
                "{field} holds the keyword {keyword}, so it is read as a {element} line and takes "
                "{values} from the fields after it",
                {{"field", text(w)},
                 {"keyword", quoted(w.row->part1)},
                 {"element", item(w)},
                 {"values", takes}});
        }
        case warning_code::not_a_number:
            return i18n::say(l_, "{field} is not a whole number: {value} of this {element} line is read as 0",
                             {{"field", text(w)}, {"value", value_name(w)}, {"element", item(w)}});
        case warning_code::empty_value:
            return i18n::say(l_, "{value} of this {element} line is empty and read as 0",
                             {{"value", value_name(w)}, {"element", item(w)}});
        case warning_code::too_many_fields:
            return surplus(w);
        case warning_code::too_few_fields: {
            const field_record* f = field(w);
            return i18n::say(
                l_,
                "this {element} line takes {values} but holds only {held}: the rest are read from "
                "line {line}, starting with {field}",
                {{"element", item(w)},
                 {"values", values_count(l_, w.value)},
                 {"held", w.stored},
                 {"line", f != nullptr ? f->line : 0},
                 {"field", text(w)}});
        }
        case warning_code::value_wrapped:
            if (w.other_value != 0)
                return i18n::say(
                    l_,
                    "{value} {number} is packed with other values ({kept}) into {packed}, which does "
                    "not fit the compiled field's 16 bits: it is stored as {stored}",
                    {{"value", value_name(w)},
                     {"number", w.value},
                     {"kept", w.row->values[static_cast<std::size_t>(w.value_index)].kept},
                     {"packed", w.other_value},
                     {"stored", w.stored}});
            return i18n::say(
                l_, "{value} {number} does not fit its field in the compiled file: it is stored as {stored}",
                {{"value", value_name(w)}, {"number", w.value}, {"stored", w.stored}});
        case warning_code::profile_order: {
            const std::initializer_list<i18n::argument> facts = {{"element", element_name(w.place.item, l_)},
                                                                 {"position", metres(w.value)},
                                                                 {"line", w.other.line},
                                                                 {"other", metres(w.other_value)},
                                                                 {"from", metres(w.stored)}};
            if (w.value == w.other_value)
                return i18n::say(
                    l_,
                    "{element} line at {position} repeats the position of line {line} at {other}: the "
                    "lines must ascend and cells already filled are not filled again, so this value "
                    "applies only from {from}",
                    facts);
            return i18n::say(
                l_,
                "{element} line at {position} lies before the previous {element} line, line {line} at "
                "{other}: the lines must ascend and cells already filled are not filled again, so "
                "this value applies only from {from}",
                facts);
        }
        case warning_code::tunnel_end:
            return i18n::say(
                l_,
                "the tunnel ends at {end}, not after its start at {start}: it covers no cell, but "
                "counts among the 80 tunnels",
                {{"end", metres(w.stored)}, {"start", metres(w.value)}});
        case warning_code::slowdown_length:
            return i18n::say(l_,
                             "the slowdown's length is {length}: its end does not lie after its start, so it "
                             "slows nothing",
                             {{"length", metres(w.value)}});
        case warning_code::speed_rounded:
            return i18n::say(
                l_,
                "{value} {speed} km/h is not a multiple of 5: the compiled field keeps speeds in steps "
                "of 5 km/h, so it is stored as {stored} km/h",
                {{"value", value_name(w)}, {"speed", w.value}, {"stored", w.stored}});
        case warning_code::tunnel_overlap:
        case warning_code::tunnel_order:
            return tunnel(w);
        case warning_code::curve_overlap:
            return curve(w);
        case warning_code::curve_length:
            return i18n::say(
                l_, "the curve's length is {length}: it bends nowhere, and the plan runs straight on",
                {{"length", metres(w.value)}});
        case warning_code::time_backwards:
            return i18n::say(
                l_,
                "the station's time {time} is earlier than {previous}, the time of the previous station "
                "with a time (line {line}): the times must not go back along the run (a step back of "
                "more than 12 hours is taken as passing midnight)",
                {{"time", time_of_day(l_, w.value)},
                 {"previous", time_of_day(l_, w.other_value)},
                 {"line", w.other.line}});
        case warning_code::time_out_of_range:
            return time_range(w);
        case warning_code::repeated_setting:
            return i18n::say(
                l_,
                "{field} is given again: this line replaces what line {line} set (only the last one counts)",
                {{"field", text(w)}, {"line", w.other.line}});
        case warning_code::position_rounded: {
            const std::initializer_list<i18n::argument> facts = {{"value", value_name(w)},
                                                                 {"position", metres(w.value)},
                                                                 {"element", item(w)},
                                                                 {"placed", metres(w.stored)}};
            if (w.row != nullptr && w.row->id == keyword::slowdown && w.value_index == 2)
                return i18n::say(
                    l_,
                    "the slowdown's end (its start plus its length) {position} is not a multiple of "
                    "50: the route is kept in 50 m cells, so the {element} is placed as if at {placed}",
                    facts);
            return i18n::say(
                l_,
                "{value} {position} is not a multiple of 50: the route is kept in 50 m cells, so the "
                "{element} is placed as if at {placed}",
                facts);
        }
        case warning_code::progressives_dropped:
            if (w.value != 0)
                return i18n::say(
                    l_,
                    "the three kilometric progressives are all stored as 0, the values of this line "
                    "among them: no start (valore1) is larger than both others: the largest, "
                    "{largest}, is shared",
                    {{"largest", metres(w.stored)}});
            return std::string(i18n::translate(
                l_,
                "the three kilometric progressives are all stored as 0, the values of this line among them: "
                "the starts (valore1) add up to 0 and no end (valore2) is above 0"));
        case warning_code::value_ignored: {
            const std::initializer_list<i18n::argument> facts = {{"value", value_name(w)},
                                                                 {"number", w.value},
                                                                 {"stored", w.stored},
                                                                 {"why", ignored_because(w)}};
            if (w.stored == 0)
                return i18n::say(
                    l_, "{value} {number} is not stored: the compiled field holds 0, because {why}", facts);
            return i18n::say(l_, "{value} {number} is stored as {stored}, because {why}", facts);
        }
        case warning_code::in_run_off:
            return i18n::say(
                l_,
                "{element} at {position} lies beyond the route length ({length}), in the run-off after "
                "the line: the compile accepts it, but no plan is drawn there",
                {{"element", item(w)}, {"position", metres(w.value)}, {"length", metres(w.stored)}});
        case warning_code::not_windows_1252:
            return utf8(w);
        case warning_code::utf16_file:
            return std::string(
                i18n::translate(l_,
                                "the file is written as UTF-16: the compiler reads 8-bit text, so "
                                "no field reads as it looks; save it as 8-bit text (Windows-1252)"));
        case warning_code::byte_order_mark:
            return std::string(
                i18n::translate(l_,
                                "the file starts with a UTF-8 byte-order mark (EF BB BF): those bytes "
                                "become part of the first field; save it without one"));
        case warning_code::name_not_ascii:
            if (w.value == 1)
                return i18n::say(
                    l_,
                    "the train number {name} is not plain ASCII: it goes into the competition codes "
                    "and the file names byte for byte",
                    {{"name", quoted(valid_utf8(s_.numero_treno))}});
            return i18n::say(
                l_,
                "the scenario name {name} is not plain ASCII: it goes into the competition codes and "
                "the file names byte for byte",
                {{"name", quoted(valid_utf8(s_.nome_scenario))}});
        case warning_code::run_general_missing:
            return std::string(i18n::translate(
                l_, "the run description has no field holding \"[generale]\": nothing in it was read"));
        case warning_code::no_station:
            return std::string(i18n::translate(l_, "the run description stores no station"));
        case warning_code::running_time: {
            const std::initializer_list<i18n::argument> facts = {{"scheduled", duration(w.value)},
                                                                 {"line", w.other.line},
                                                                 {"least", duration(w.stored)},
                                                                 {"stop", w.other_value}};
            if (w.other_value > 0)
                return i18n::say(
                    l_,
                    "the timetable gives {scheduled} from the previous station with a time (line "
                    "{line}) to this one, less than the {least} it takes at the permitted speed all "
                    "the way with the {stop} s stop here: no train can keep this time",
                    facts);
            return i18n::say(
                l_,
                "the timetable gives {scheduled} from the previous station with a time (line {line}) "
                "to this one, less than the {least} it takes at the permitted speed all the way: no "
                "train can keep this time",
                facts);
        }
        case warning_code::slowdown_above_limit:
            return i18n::say(
                l_,
                "the slowdown's speed, {speed} km/h, is not below the line's limit anywhere over its "
                "length (at most {limit} km/h): it slows nothing, yet the slow order prescribes "
                "{speed} km/h; a slowdown's speed must lie below the line's limit",
                {{"speed", w.value}, {"limit", w.stored}});
        case warning_code::gradient_too_steep:
            return i18n::say(
                l_,
                "a gradient of {gradient} per mille over {length} is steeper than any adhesion "
                "railway (the steepest climb about 70 to 80 per mille); gradients are per mille, + "
                "uphill (warned beyond {limit}, --max-gradient sets it)",
                {{"gradient", w.value}, {"length", metres(w.other_value)}, {"limit", w.stored}});
        case warning_code::curve_too_short:
            return curve_too_short(w);
        case warning_code::station_time_lost:
            return station_time_lost(w);
    }
    return std::string(warning_name(w.code));
}

// The other line a warning names, with what it is to this one.
related_place wording::related(const logged_warning& w) const {
    related_place r;
    r.source = w.other.source;
    r.line = w.other.line;
    const std::span<const field_record> line = line_at(w.other);
    r.column = line.empty() ? 0 : line.front().first_column;
    switch (w.code) {
        case warning_code::profile_order:
            r.message = i18n::translate(l_, "the line before it in the same profile");
            break;
        case warning_code::tunnel_overlap:
        case warning_code::tunnel_order:
            r.message = i18n::translate(l_, "the other tunnel");
            break;
        case warning_code::curve_overlap:
            r.message = i18n::translate(l_, "the curve before it");
            break;
        case warning_code::time_backwards:
            r.message = i18n::translate(l_, "the previous station with a time");
            break;
        case warning_code::repeated_setting:
            r.message = i18n::translate(l_, "the line it replaces");
            break;
        case warning_code::running_time:
            r.message = i18n::translate(l_, "the previous station with a time");
            break;
        default:
            r.message = i18n::translate(l_, "the line whose values these fields follow");
            break;
    }
    return r;
}

}  // namespace

worded_warnings word_warnings(const stato_scenario& s, const compile_log& log,
                              const std::vector<warning_code>& ignorati, i18n::language l) {
    const auto ignored = [&](warning_code c) {
        return std::find(ignorati.begin(), ignorati.end(), c) != ignorati.end();
    };
    worded_warnings a;
    const wording words(s, log, l);
    std::array<uint32_t, warning_code_count> shown{};
    const std::vector<int32_t> causes = warning_causes(log);
    std::vector<std::optional<worded_warning>> worded(log.warnings.size());
    for (std::size_t i = 0; i < log.warnings.size(); ++i) {
        const logged_warning& w = log.warnings[i];
        if (ignored(w.code))
            continue;
        ++shown[static_cast<std::size_t>(w.code)];  // a restated one is not "not shown" either
        if (causes[i] == restated)
            continue;
        worded_warning v;
        v.code = w.code;
        if (w.place.known) {
            v.source = w.place.source;
            v.line = w.place.line;
        }
        v.first_column = w.first_column;
        v.last_column = std::max(w.first_column, w.last_column);
        v.message = words.message(w);
        if (w.other.known && w.other.line != v.line)
            v.related.push_back(words.related(w));
        worded[i] = std::move(v);
    }
    // Consequences go under their cause when it is reported; on their own
    // when it is ignored.
    for (std::size_t i = 0; i < worded.size(); ++i) {
        const int32_t c = causes[i];
        if (worded[i] && c >= 0 && worded[static_cast<std::size_t>(c)])
            worded[static_cast<std::size_t>(c)]->consequences.push_back(std::move(*worded[i]));
    }
    for (std::size_t i = 0; i < worded.size(); ++i) {
        const int32_t c = causes[i];
        if (!worded[i] || (c >= 0 && worded[static_cast<std::size_t>(c)]))
            continue;
        worded[i]->consequences = in_report_order(std::move(worded[i]->consequences));
        a.list.push_back(std::move(*worded[i]));
    }
    for (std::size_t c = 0; c < warning_code_count; ++c) {
        const auto code = static_cast<warning_code>(c);
        if (!ignored(code) && log.warnings_found[c] > shown[c])
            a.not_shown.emplace_back(code, log.warnings_found[c] - shown[c]);
    }
    return a;
}

std::size_t count_with_consequences(const std::vector<worded_warning>& list) {
    std::size_t n = 0;
    for (const worded_warning& w : list)
        n += 1 + count_with_consequences(w.consequences);
    return n;
}

}  // namespace scenario::tool
