#include "tools/lsp/hover.h"

#include "tools/core/format_reference.h"
#include "tools/i18n/messages.h"
#include "tools/lsp/curve_words.h"
#include "tools/lsp/field_lookup.h"
#include "tools/lsp/place_words.h"
#include "tools/words/diagnostics.h"
#include "tools/words/text_encoding.h"
#include "tools/words/warning_words.h"

#include <string>

namespace scenario::tool::lsp {

namespace {

std::string utf8(std::string_view source_text) {
    return valid_utf8(from_windows1252(source_text));
}

// The keyword as the line writes it: one row reads many spellings ("curvas5",
// "curvad4" ...), and the author hovers over their own.
std::string spelling(const field_record& keyword) {
    return utf8(keyword.text);
}

// The warnings whose columns take in the field, with their consequences.
void add_warnings(std::string& md, const std::vector<worded_warning>& list, const field_record& f,
                  i18n::language l) {
    for (const worded_warning& w : list) {
        if (w.source == f.source && w.line == f.line && w.first_column <= f.first_column &&
            w.last_column >= f.last_column)
            md += "\n\n" + i18n::say(l, "**Warning:** {message}", {{"message", w.message}});
        add_warnings(md, w.consequences, f, l);
    }
}

std::string reading_words(const field_record& f, i18n::language l) {
    switch (f.reading) {
        case field_reading::number:
            return i18n::say(l, "read as {value}", {{"value", f.value}});
        case field_reading::empty_as_zero:
            return std::string(i18n::translate(l, "read as 0: empty"));
        case field_reading::not_a_number:
            return std::string(i18n::translate(l, "read as 0: not a number"));
        case field_reading::beyond_width:
            return i18n::say(l, "not read: {raw} does not fit a {width} field (a read failure, error 25)",
                             {{"raw", f.raw}, {"width", width_name(f.width, l)}});
        case field_reading::text:
            return i18n::say(l, "read as the text \"{text}\"", {{"text", utf8(f.text)}});
    }
    return {};
}

std::string heading_words(const field_record& f, i18n::language l) {
    const std::string heading = utf8(f.text);
    if (f.opens == source_section::line_general || f.opens == source_section::run)
        return f.source == sorgente_testo::linea
                   ? i18n::say(l,
                               "**{heading}**: a heading. Nothing before it is read; the general section "
                               "starts here.",
                               {{"heading", heading}})
                   : i18n::say(l,
                               "**{heading}**: a heading. Nothing before it is read; the run description "
                               "starts here.",
                               {{"heading", heading}});
    if (f.opens == source_section::line_body)
        return i18n::say(l, "**{heading}**: a heading. It ends the general section: the body's lines follow.",
                         {{"heading", heading}});
    return i18n::say(
        l, "**{heading}**: a heading. The readers pass over it: it only names the lines that follow.",
        {{"heading", heading}});
}

std::string keyword_words(const compiled_sources& pair, const field_record& f, int32_t index,
                          i18n::language l) {
    const keyword_row* row = row_read(pair.log, index);
    if (row == nullptr)
        return is_heading(f.text) ? heading_words(f, l) : "";
    std::string md = i18n::say(l, "**{keyword}**: a {element} line ({section}). Recognised when {test}.",
                               {{"keyword", spelling(f)},
                                {"element", element_name(row->item, l)},
                                {"section", section_name(row->section, l)},
                                {"test", recognition(*row, l)}});
    if (!row->note.empty())
        md.append(" ").append(i18n::translate(l, row->note));
    if (!row->values.empty())
        md.append("\n\n").append(i18n::translate(l, "Its fields:")).append(value_fields_list(*row, l));
    const std::span<const field_record> line = fields_of_line(pair.log, index);
    if (line.size() > 1 && line[1].width != field_width::text && is_position(*row, 0))
        md += "\n\n" + i18n::say(l, "This line: {place}.",
                                 {{"place", place_words(pair, index, *row, 0, line[1].value, l)}});
    if (row->item == line_item::curve)
        if (const std::string turn = curve_words(pair, index, l); !turn.empty())
            md += "\n\n" + turn;
    return md;
}

std::string value_words(const compiled_sources& pair, const field_record& f, int32_t index,
                        i18n::language l) {
    const int32_t keyword_field = keyword_field_of(pair.log, index);
    const keyword_row* row = keyword_field >= 0 ? row_read(pair.log, keyword_field) : nullptr;
    const std::size_t k = static_cast<std::size_t>(index - keyword_field - 1);
    if (row == nullptr || k >= row->values.size())
        return i18n::say(l, "A value field: {reading}.", {{"reading", reading_words(f, l)}});
    const value_field& v = row->values[k];
    std::string md =
        i18n::say(l, "**{name}**: {meaning}, value {n} of {count} of the {element} line `{keyword}`.",
                  {{"name", v.name},
                   {"meaning", i18n::translate(l, v.meaning)},
                   {"n", k + 1},
                   {"count", row->values.size()},
                   {"element", element_name(row->item, l)},
                   {"keyword", spelling(pair.log.fields[static_cast<std::size_t>(keyword_field)])}});
    md += "\n\n- " + i18n::say(l, "unit: {unit}", {{"unit", i18n::translate(l, v.unit)}});
    md += "\n- " + i18n::say(l, "width: {width}", {{"width", width_name(v.width, l)}});
    md += "\n- " + reading_words(f, l);
    md += "\n- " + i18n::say(l, "accepted: {range}", {{"range", i18n::translate(l, v.range)}});
    md += "\n- " + i18n::say(l, "kept: {kept}", {{"kept", i18n::translate(l, v.kept)}});
    for (const code_value& c : v.codes)
        md.append("\n- ")
            .append(i18n::translate(l, c.values))
            .append(": ")
            .append(i18n::translate(l, c.effect));
    if (!v.documents.empty())
        md += "\n- " + i18n::say(l, "in the driver's documents: {documents}",
                                 {{"documents", i18n::translate(l, v.documents)}});
    if (f.width != field_width::text && f.reading != field_reading::beyond_width && is_position(*row, k))
        md += "\n\n" +
              i18n::say(l, "At {place}.", {{"place", place_words(pair, keyword_field, *row, k, f.value, l)}});
    return md;
}

}  // namespace

nlohmann::json hover_at(const compiled_sources& pair, sorgente_testo file, int line, int byte_column,
                        i18n::language l) {
    const int32_t index = field_at(pair.log, file, line, byte_column);
    if (index < 0)
        return nullptr;
    const field_record& f = pair.log.fields[static_cast<std::size_t>(index)];
    std::string md =
        f.role == field_role::keyword ? keyword_words(pair, f, index, l) : value_words(pair, f, index, l);
    add_warnings(md, word_warnings(*pair.state, pair.log, {}, l).list, f, l);
    if (md.empty())
        return nullptr;
    if (md.starts_with("\n\n"))
        md.erase(0, 2);
    return {{"contents", {{"kind", "markdown"}, {"value", md}}}, {"range", field_range(f)}};
}

nlohmann::json answer_hover(const document_request& r) {
    const int line = position_number(r.params, "line");
    const int column = position_number(r.params, "character");
    return r.view == nullptr ? nlohmann::json(nullptr)
                             : hover_at(*r.view->pair, r.view->source, line, column, r.language);
}

}  // namespace scenario::tool::lsp
