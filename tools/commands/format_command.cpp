#include "tools/commands/format_command.h"

#include "compiler/keywords.h"
#include "compiler/nearest_keyword.h"
#include "tools/commands/command.h"
#include "tools/commands/exit_status.h"
#include "tools/core/format_reference.h"
#include "tools/i18n/messages.h"
#include "tools/words/document_reference.h"
#include "tools/words/text_encoding.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace scenario::tool {

using json = nlohmann::ordered_json;

const std::string_view format_description = i18n::to_translate(
    "Describes the two text sources as the compiler reads them: the general\n"
    "rules, then every keyword of the line description (general section and\n"
    "body) and of the run description, in the order the reader tests them: how\n"
    "the keyword field is recognised, the writer's own spelling, an example line\n"
    "(the program's own line, or one built from the keyword's fields when the\n"
    "program writes none) and the value fields in order, each with its meaning,\n"
    "unit, width and range, what the compiled files keep of it, what the\n"
    "compiler does with the values of a code, and, for a value the compiler\n"
    "only passes on to the simulator, the values the program's own sources\n"
    "give it and on which lines.\n"
    "With KEYWORD only the keywords it names: a writer's spelling, a word the\n"
    "reader accepts as that keyword, a part of a writer's spelling, or an English\n"
    "word of its meaning (\"tunnel\", \"gradient\", \"radius\", \"speed limit\";\n"
    "several words are joined with blanks). An unknown KEYWORD is a usage error\n"
    "and the keywords are listed, each with its meaning in one line.");

namespace {

// Where the program's own values of a field are listed: a code, or a value
// the compiler only passes on.
bool lists_program_values(const value_field& v) {
    return v.passed_on || !v.codes.empty();
}

// The compiler's English text (a field's meaning, a code's effect) in `l`.
std::string_view words(i18n::language l, std::string_view english) {
    return i18n::translate(l, english);
}

void write_codes(std::span<const code_value> codes, std::string_view indent, i18n::language l,
                 std::ostream& out) {
    for (const code_value& c : codes)
        out << indent << words(l, c.values) << ": " << words(l, c.effect) << "\n";
}

void write_field_text(const reference_entry& e, std::size_t n, i18n::language l, std::ostream& out) {
    const value_field& v = e.row->values[n];
    out << "    " << n + 1 << ". " << v.name << ": " << words(l, v.meaning) << "\n";
    out << "       "
        << i18n::say(l, "unit: {unit}; width: {width}",
                     {{"unit", words(l, v.unit)}, {"width", width_name(v.width, l)}})
        << "\n";
    out << "       " << i18n::say(l, "range: {range}", {{"range", words(l, v.range)}}) << "\n";
    out << "       " << i18n::say(l, "kept: {kept}", {{"kept", words(l, v.kept)}}) << "\n";
    if (!v.documents.empty())
        out << "       "
            << i18n::say(l, "in the driver's documents: {documents}", {{"documents", words(l, v.documents)}})
            << "\n";
    if (!v.codes.empty()) {
        out << "       " << i18n::translate(l, "what the compiler does with its values:") << "\n";
        write_codes(v.codes, "         ", l, out);
    }
    if (v.passed_on)
        out << "       " << i18n::translate(l, "beyond that the compiler only passes it on to the simulator")
            << "\n";
    if (!lists_program_values(v))
        return;
    if (n < e.program_values.size() && !e.program_values[n].empty()) {
        const std::size_t most = v.width == field_width::text ? 3 : 8;
        const std::string values = from_windows1252(program_values_text(e.program_values[n], most, l));
        out << "       "
            << (e.row->section == keyword_section::run
                    ? i18n::say(l, "the program's own run description: {values}", {{"values", values}})
                    : i18n::say(l, "the program's own line description: {values}", {{"values", values}}))
            << "\n";
    } else {
        out << "       " << i18n::translate(l, "the program's own sources never write it") << "\n";
    }
}

void write_entry_text(const reference_entry& e, i18n::language l, std::ostream& out) {
    const keyword_row& row = *e.row;
    out << e.title << "  (" << section_name(row.section, l) << ")\n";
    if (const std::string_view gloss = keyword_gloss_of(e); !gloss.empty())
        out << "  " << words(l, gloss) << "\n";
    out << "  " << i18n::say(l, "recognised when {test}", {{"test", recognition(row, l)}}) << "\n";
    if (row.writer_spellings.empty()) {
        out << "  " << i18n::translate(l, "the program's writers never write it") << "\n";
    } else {
        std::string spellings;
        for (std::size_t i = 0; i < row.writer_spellings.size(); ++i)
            spellings.append(i == 0 ? "" : ", ").append("\"").append(row.writer_spellings[i]).append("\"");
        out << "  " << i18n::say(l, "written by the program as {spellings}", {{"spellings", spellings}})
            << "\n";
    }
    if (!row.note.empty())
        out << "  " << i18n::say(l, "note: {note}", {{"note", words(l, row.note)}}) << "\n";
    if (!row.keyword_codes.empty()) {
        out << "  " << i18n::translate(l, "what the keyword field decides:") << "\n";
        write_codes(row.keyword_codes, "    ", l, out);
    }
    const std::string example = from_windows1252(e.example);
    out << "  "
        << (e.example_from_writer
                ? i18n::say(l, "example (the program's own line): {example}", {{"example", example}})
                : i18n::say(l, "example: {example}", {{"example", example}}))
        << "\n";
    out << "  " << i18n::translate(l, "value fields, in order:") << "\n";
    for (std::size_t n = 0; n < row.values.size(); ++n)
        write_field_text(e, n, l, out);
}

// The driver's documents `scenario package` writes: its rules and the keys
// of the details file.
void write_documents_text(i18n::language l, std::ostream& out) {
    out << "\n" << i18n::translate(l, "The driver's documents (scenario package, check --documents)") << "\n";
    for (std::string_view r : document_rules())
        out << "  - " << i18n::translate(l, r) << "\n";
    out << "\n"
        << i18n::translate(l, "The details file NAME_NUMBER_documenti.json (JSON, optional), its keys")
        << "\n";
    for (std::string_view k : details_keys())
        out << "  - " << i18n::translate(l, k) << "\n";
}

void write_text(const std::vector<const reference_entry*>& entries, bool with_rules, i18n::language l,
                std::ostream& out) {
    if (with_rules) {
        out << i18n::translate(l,
                               "The two text sources: the line description NAME_linea.txt and the run\n"
                               "description NAME_NUMBER-.txt.\n")
            << "\n"
            << i18n::translate(l, "General rules") << "\n";
        for (std::string_view r : format_rules())
            out << "  - " << words(l, r) << "\n";
    }
    const keyword_row* previous = nullptr;
    for (const reference_entry* e : entries) {
        if (with_rules && (previous == nullptr || previous->section != e->row->section))
            out << "\n"
                << i18n::say(l, "Keywords of the {section}, in the order they are tested",
                             {{"section", section_name(e->row->section, l)}})
                << "\n";
        out << "\n";
        write_entry_text(*e, l, out);
        previous = e->row;
    }
    if (with_rules)
        write_documents_text(l, out);
}

const char* section_key(keyword_section s) {
    switch (s) {
        case keyword_section::general:
            return "general";
        case keyword_section::body:
            return "body";
        case keyword_section::run:
            return "run";
    }
    return "run";
}

json codes_json(std::span<const code_value> codes, i18n::language l) {
    json all = json::array();
    for (const code_value& c : codes)
        all.push_back(json{{"values", words(l, c.values)}, {"effect", words(l, c.effect)}});
    return all;
}

json field_json(const reference_entry& e, std::size_t n, i18n::language l) {
    const value_field& v = e.row->values[n];
    json uses = nullptr;
    if (lists_program_values(v)) {
        uses = json::array();
        if (n < e.program_values.size())
            for (const program_value& p : e.program_values[n])
                uses.push_back(json{{"value", from_windows1252(p.value)}, {"lines", p.lines}});
    }
    return json{{"name", v.name},
                {"meaning", words(l, v.meaning)},
                {"unit", words(l, v.unit)},
                {"width", width_name(v.width, l)},
                {"range", words(l, v.range)},
                {"kept", words(l, v.kept)},
                {"codes", codes_json(v.codes, l)},
                {"passed_on", v.passed_on},
                {"program_values", uses},
                {"documents", v.documents.empty() ? json(nullptr) : json(words(l, v.documents))}};
}

json entry_json(const reference_entry& e, i18n::language l) {
    const keyword_row& row = *e.row;
    json contains = json::array({row.part1});
    if (!row.part2.empty())
        contains.push_back(row.part2);
    json spellings = json::array();
    for (std::string_view s : row.writer_spellings)
        spellings.push_back(s);
    json fields = json::array();
    for (std::size_t n = 0; n < row.values.size(); ++n)
        fields.push_back(field_json(e, n, l));
    return json{
        {"keyword", e.title},
        {"gloss", words(l, keyword_gloss_of(e))},
        {"file", row.section == keyword_section::run ? "run" : "line"},
        {"section", section_key(row.section)},
        {"test", json{{"contains", contains},
                      {"ignore_case", row.ignore_case},
                      {"only_with_track_plan", row.condition == keyword_condition::track_plan_built},
                      {"words", recognition(row, l)}}},
        {"writer_spellings", spellings},
        {"note", row.note.empty() ? json(nullptr) : json(words(l, row.note))},
        {"keyword_codes", codes_json(row.keyword_codes, l)},
        {"example", from_windows1252(e.example)},
        {"example_from", e.example_from_writer ? "writer" : "built"},
        {"fields", fields},
    };
}

// The nearest spelling of any keyword of either source, when one is close.
std::optional<std::string_view> nearest_of_all(std::string_view word) {
    std::vector<keyword_row> rows;
    for (auto part : {line_general_keywords(), line_body_keywords(), run_keywords()})
        rows.insert(rows.end(), part.begin(), part.end());
    return nearest_keyword(word, rows);
}

// The usage error of a word that names no keyword, with every keyword and its meaning.
void write_unknown_word(const std::vector<reference_entry>& reference, const std::string& word,
                        i18n::language l, std::ostream& err) {
    const std::string shown = valid_utf8(word);
    if (const auto nearest = nearest_of_all(word))
        err << i18n::say(
            l, "scenario format: no keyword of either source is \"{word}\"; did you mean '{nearest}'?",
            {{"word", shown}, {"nearest", *nearest}});
    else
        err << i18n::say(l, "scenario format: no keyword of either source is \"{word}\"", {{"word", shown}});
    err << "\n"
        << i18n::translate(l, "The keywords are (a keyword is also found by an English word of its meaning):")
        << "\n";
    for (const reference_entry& e : reference) {
        const std::size_t pad = e.title.size() < 30 ? 30 - e.title.size() : 1;
        err << "  " << e.title << std::string(pad, ' ') << words(l, keyword_gloss_of(e)) << "  ("
            << section_name(e.row->section, l) << ")\n";
    }
}

}  // namespace

int run_format(const format_arguments& a, i18n::language l, std::ostream& out, std::ostream& err) {
    const std::vector<reference_entry> reference = format_reference();
    std::vector<const reference_entry*> entries;
    std::string word;
    for (const std::string& w : a.words)
        word += (word.empty() ? "" : " ") + w;
    if (a.words.empty()) {
        for (const reference_entry& e : reference)
            entries.push_back(&e);
    } else {
        entries = find_keyword(reference, word, l);
        if (entries.empty()) {
            write_unknown_word(reference, word, l, err);
            return exit_status::usage;
        }
    }

    if (a.json) {
        json rules = json::array();
        for (std::string_view r : format_rules())
            rules.push_back(words(l, r));
        json keywords = json::array();
        for (const reference_entry* e : entries)
            keywords.push_back(entry_json(*e, l));
        json documents = json::array();
        for (std::string_view r : document_rules())
            documents.push_back(i18n::translate(l, r));
        json details = json::array();
        for (std::string_view k : details_keys())
            details.push_back(i18n::translate(l, k));
        out << json{{"rules", rules},
                    {"keywords", keywords},
                    {"document_rules", documents},
                    {"details_keys", details}}
                   .dump(2, ' ', false, json::error_handler_t::replace)
            << "\n";
        return exit_status::success;
    }
    write_text(entries, a.words.empty(), l, out);
    if (!a.words.empty() && entries.size() > 1)
        out << "\n"
            << i18n::say(l, "\"{word}\" names {count} keywords.",
                         {{"word", valid_utf8(word)}, {"count", entries.size()}})
            << "\n";
    return exit_status::success;
}

namespace {
command_run declare_format(CLI::App& c, i18n::language l) {
    auto a = std::make_shared<format_arguments>();
    c.add_option("KEYWORD", a->words, i18n::say(l, "The keyword to describe (default: every keyword)"))
        ->type_name("");
    c.add_flag("--json", a->json, i18n::say(l, "Print one JSON object instead of text"));
    return [a, l](std::ostream& out, std::ostream& err) { return run_format(*a, l, out, err); };
}
}  // namespace

const command format_command{"format",
                             i18n::to_translate("Describe the text sources' format, keyword by keyword."),
                             format_description, declare_format};

}  // namespace scenario::tool
