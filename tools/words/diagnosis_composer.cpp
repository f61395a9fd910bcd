// The composer's frame: quoting the line behind an error, the choice of the
// family that words it, and the messages of no family.
#include "tools/words/diagnosis_composer.h"

#include "compiler/line_positions.h"
#include "compiler/provenance.h"
#include "compiler/route_facts.h"
#include "tools/i18n/messages.h"

#include <string>

namespace scenario::tool::composing {

std::string metres(int64_t p) {
    return std::to_string(p) + " m";
}

// Cells c..last as the stretch of route they cover.
std::string stretch(i18n::language l, int64_t c, int64_t last) {
    const route::span s = route::cells_span(c, last);
    return i18n::say(l, "{from} to {to} m", {{"from", s.from}, {"to", s.to}});
}
std::string stretch(i18n::language l, int64_t c) {
    return stretch(l, c, c);
}

// What stands in a cell, as a sentence names it ("a signal"); the phrases are
// the compiler's, translated here.
std::string what_stands(uint8_t tipo, i18n::language l) {
    const std::optional<route::cell_kind_words> k = route::cell_kind(tipo);
    return std::string(k ? i18n::translate(l, k->phrase) : i18n::translate(l, "an item"));
}

std::string source_name(sorgente_testo s, i18n::language l) {
    return std::string(s == sorgente_testo::linea ? i18n::translate(l, "the line description")
                                                  : i18n::translate(l, "the run description"));
}

std::string line_of(sorgente_testo s, int32_t line, i18n::language l) {
    return s == sorgente_testo::linea ? i18n::say(l, "line {line} of the line description", {{"line", line}})
                                      : i18n::say(l, "line {line} of the run description", {{"line", line}});
}

diagnosis composer::compose(const logged_error& e, std::size_t index) {
    e_ = &e;
    index_ = index;
    d_ = {};
    d_.code = e.code;
    d_.number = error_number(e.code);
    d_.severity = error_severity_of(e.code);
    if (e.has_position)
        d_.position = e.position;
    if (e.place.known) {
        d_.source = e.place.source;
        d_.line = e.place.line;
        if (const field_record* k = field_read(e.place, 0))
            d_.column = k->first_column;
    }
    d_.description = std::string(i18n::translate(l_, error_description(e.code)));
    d_.message = message_text();
    return d_;
}

const field_record* composer::field_read(const source_place& l, std::size_t i) const {
    if (!l.known)
        return nullptr;
    const std::span<const field_record> line = fields_of_line(log_, l.keyword_field);
    return i < line.size() ? &line[i] : nullptr;
}

std::string composer::field_text(const source_place& l, std::size_t i) const {
    const field_record* f = field_read(l, i);
    if (f == nullptr)
        return {};
    return f->width == field_width::text ? f->text : f->raw;
}

std::optional<int32_t> composer::number_field(const source_place& l, std::size_t i) const {
    const field_record* f = field_read(l, i);
    if (f == nullptr || f->reading != field_reading::number)
        return std::nullopt;
    return f->value;
}

std::string composer::describe(const source_place& l, std::optional<int64_t> position) const {
    std::string t = element_name(l.item, l_);
    if (l.item == line_item::station) {
        // The station name is the 17th value.
        const field_record* name = field_read(l, 17);
        if (name != nullptr && name->width == field_width::text && !name->text.empty())
            t = i18n::say(l_, "{element} {name}", {{"element", t}, {"name", name->text}});
    }
    if (!route::has_position_value(l.item))
        return t;
    if (!position)
        position = number_field(l, 1);
    if (position)
        t = i18n::say(l_, "{element} at {position}", {{"element", t}, {"position", metres(*position)}});
    return t;
}

std::string composer::who(line_item fallback) const {
    return who(element_name(fallback, l_));
}

std::string composer::who(std::string_view fallback) const {
    const source_place& l = e_->place;
    if (!l.known || l.item == line_item::none)
        return std::string(fallback);
    const bool own_position = e_->has_position && d_.severity == error_severity::reader_stop;
    return describe(l, own_position ? std::optional<int64_t>(e_->position) : std::nullopt);
}

void composer::add_related(const source_place& l, std::string message) {
    if (!l.known || (d_.source == l.source && d_.line == l.line))
        return;
    const field_record* keyword = field_read(l, 0);
    d_.related.push_back(
        {l.source, l.line, keyword != nullptr ? keyword->first_column : 0, std::move(message)});
}

std::string composer::message_text() {
    if (std::optional<std::string> t = general_part_message())
        return *t;
    if (std::optional<std::string> t = taken_cell_message())
        return *t;
    if (std::optional<std::string> t = station_message())
        return *t;
    if (std::optional<std::string> t = sweep_message())
        return *t;
    return other_message();
}

std::string composer::other_message() {
    const logged_error& e = *e_;
    switch (e.code) {
        case error_code::beyond_route_end:
            return e.inherited_stop ? inherited_stop_message() : beyond_route_message();
        case error_code::read_failure:
            return read_failure_message();
        case error_code::line_description_missing:
            return std::string(i18n::translate(l_, "the line description does not exist"));
        case error_code::general_section_missing:
            return no_general_section();
        case error_code::curve_invalid:
            return curve_message();
        case error_code::identity_stamp_in_use:
        case error_code::competition_code_stamp_in_use:
            return stamp_message();
        default:
            if (e.has_position)
                return i18n::say(l_, "{description} (at {position})",
                                 {{"description", d_.description}, {"position", metres(e.position)}});
            return d_.description;
    }
}

}  // namespace scenario::tool::composing
