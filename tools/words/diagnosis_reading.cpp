// The errors of reading the sources: the general part, read failures, a
// missing general section, progressives and curves.
#include "compiler/route_facts.h"
#include "compiler/text_case.h"
#include "compiler/track_plan.h"
#include "tools/i18n/messages.h"
#include "tools/words/diagnosis_composer.h"

#include <algorithm>
#include <string>

namespace scenario::tool::composing {

std::optional<std::string> composer::general_part_message() const {
    const voce& identity = s_.voci[voce_identita_treno];
    switch (e_->code) {
        case error_code::route_too_long:
            return i18n::say(l_, "route length {length}: longer than the 1000000 m a route may have",
                             {{"length", metres(route::length_read(s_.voci))}});
        case error_code::progressive_not_on_50:
            return progressive_message();
        case error_code::first_repetition_not_on_50:
            return i18n::say(l_, "signal repetition: the first distance, {distance}, is not a multiple of 50",
                             {{"distance", metres(identity.valore1)}});
        case error_code::second_repetition_not_on_50:
            return i18n::say(l_,
                             "signal repetition: the second distance, {distance}, is not a multiple of 50",
                             {{"distance", metres(identity.valore2)}});
        case error_code::repetition_codes_unnamed:
            return i18n::say(l_, "signal repetition \"{keyword}\": the keyword names neither 4 nor 9 codes",
                             {{"keyword", field_text(e_->place, 0)}});
        default:
            return std::nullopt;
    }
}

// The clauses of a read failure are whole sentences of their own, joined by
// semicolons: what cannot be read and why, the field, the value's line.
std::string composer::read_failure_message() {
    const source_place& l = e_->place;
    std::string where(i18n::translate(l_, "the sources"));
    if (l.known)
        where = l.item != line_item::none ? describe(l) : source_name(l.source, l_);
    // The reason is the compiler's own English, translated here.
    const std::string why(e_->detail.empty() ? i18n::translate(l_, "a read failure")
                                             : i18n::translate(l_, e_->detail));
    std::string t = i18n::say(l_, "{where}: cannot be read: {why}", {{"where", where}, {"why", why}});
    const auto i = static_cast<std::size_t>(e_->failed_field);
    if (e_->failed_field >= 0 && i < log_.fields.size() && (!l.known || log_.fields[i].source == l.source)) {
        const field_record& f = log_.fields[i];
        const bool past_end = e_->detail.starts_with("the file ends");
        const std::initializer_list<i18n::argument> field = {
            {"field", f.raw.size() > 60 ? f.raw.substr(0, 60) + "..." : f.raw},
            {"line", f.line},
            {"first", f.first_column},
            {"last", std::max(f.first_column, f.last_column)}};
        t += "; ";
        t += past_end
                 ? i18n::say(
                       l_,
                       "the file ends after the field \"{field}\" (line {line}, columns {first} to {last})",
                       field)
                 : i18n::say(l_, "the field \"{field}\" (line {line}, columns {first} to {last})", field);
        d_.source = f.source;
        d_.line = f.line;
        d_.column = f.first_column;
    } else if (e_->failed_source && !l.known) {
        // No field of it was read (an empty source): the source itself is at fault.
        t = i18n::say(l_, "{where}: cannot be read: {why}",
                      {{"where", source_name(*e_->failed_source, l_)}, {"why", why}});
        d_.source = *e_->failed_source;
        d_.line = 1;
        d_.column = 1;
    }
    const source_place& v = e_->value_line;
    if (v.known && (!l.known || v.line != l.line || v.source != l.source)) {
        const std::string item = describe(v);
        add_related(v, i18n::say(l_, "the value was written here ({item})", {{"item", item}}));
        t += "; " + i18n::say(l_, "the value was written on line {line} ({item})",
                              {{"line", v.line}, {"item", item}});
    }
    return t + "; " + std::string(i18n::translate(l_, "the compile stopped reading"));
}

std::string composer::no_general_section() {
    d_.source = sorgente_testo::linea;
    d_.line = 1;
    d_.column = 1;
    const field_record* first = nullptr;
    const field_record* last = nullptr;
    for (const field_record& f : log_.fields)
        if (f.source == sorgente_testo::linea) {
            if (first == nullptr)
                first = &f;
            last = &f;
        }
    std::string t(i18n::translate(
        l_,
        "the line description has no field holding \"[generale]\" before the end of the file: nothing in it "
        "was read"));
    if (last != nullptr && lower_ascii(last->text).find("[generale]") != std::string::npos)
        t = i18n::translate(
            l_,
            "the line description's only \"[generale]\" is the file's last field, which is never "
            "taken as the start of the general section: nothing in it was read");
    if (first != nullptr && (first->raw.starts_with("\xFF\xFE") || first->raw.starts_with("\xFE\xFF") ||
                             first->raw.find('\0') != std::string::npos))
        t += "; " + std::string(i18n::translate(
                        l_, "the file looks like UTF-16: save it as 8-bit text (Windows-1252)"));
    return t;
}

std::string composer::progressive_message() const {
    const source_place& l = e_->place;
    if (!l.known)
        return std::string(
            i18n::translate(l_, "a kilometric progressive's start or end is not a multiple of 50"));
    const std::optional<int32_t> start = number_field(l, 1);
    const std::optional<int32_t> end = number_field(l, 2);
    if (start && end)
        return i18n::say(l_,
                         "kilometric progressive \"{keyword}\" ({start}, {end}): its start and end must be "
                         "multiples of 50",
                         {{"keyword", field_text(l, 0)}, {"start", metres(*start)}, {"end", metres(*end)}});
    return i18n::say(l_, "kilometric progressive \"{keyword}\": its start and end must be multiples of 50",
                     {{"keyword", field_text(l, 0)}});
}

std::string composer::curve_message() const {
    const std::string word = field_text(e_->place, 0);
    const std::optional<int32_t> start = number_field(e_->place, 1);
    const std::string end = metres(ultimo_punto_curve);
    if (!curvatura_parola(word)) {
        if (start)
            return i18n::say(
                l_, "curve \"{keyword}\" at {start}: the keyword names no curve class (a digit 1 to 6)",
                {{"keyword", word}, {"start", metres(*start)}});
        return i18n::say(l_, "curve \"{keyword}\": the keyword names no curve class (a digit 1 to 6)",
                         {{"keyword", word}});
    }
    if (start)
        return i18n::say(l_, "curve \"{keyword}\" at {start}: the track plan would run beyond {end}",
                         {{"keyword", word}, {"start", metres(*start)}, {"end", end}});
    return i18n::say(l_, "curve \"{keyword}\": the track plan would run beyond {end}",
                     {{"keyword", word}, {"end", end}});
}

}  // namespace scenario::tool::composing
