#include "tools/core/format_reference.h"

#include "common/line_list.h"
#include "compiler/text_case.h"
#include "sources/identity.h"
#include "sources/writers.h"
#include "tools/core/memory_compile.h"
#include "tools/i18n/messages.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace scenario::tool {

namespace {

constexpr std::string_view rules[] = {
    i18n::to_translate(
        "A source is read field by field, not line by line: a comma or a line end ends a field."),
    i18n::to_translate(
        "A line is a keyword field and then exactly the value fields its keyword takes; surplus fields are "
        "read as keyword fields of their own, missing ones are taken from the next line."),
    i18n::to_translate(
        "A number also ends at a blank (\"16  19  30\" are three numbers); an empty field or one that is not "
        "a number reads as 0; a number beyond its width is a read failure (error 25)."),
    i18n::to_translate("A text value (a board caption, a station name) runs to the next comma or line end; a "
                       "field that begins with a double quote runs to the closing one and may hold commas."),
    i18n::to_translate("A keyword is recognised by substrings: the field need only contain the test's words. "
                       "Every test of a section is tried on the same field, in the order below, so a field "
                       "that passes two tests runs both."),
    i18n::to_translate(
        "Nothing is read before the first field that contains \"[generale]\" (either case). In the line "
        "description the general section ends at the first field with \"[\" and \"]\" that does not begin "
        "with \"-\" (the writer uses \"[curve]\"); other headings are ignored."),
    i18n::to_translate(
        "A keyword field that contains \"-\" is skipped and the next field takes its place: up to ten in a "
        "row in the general section, two in the body and in the run description."),
    i18n::to_translate(
        "The last field of a file is never interpreted: end the file with a line such as \"[fine]\"."),
    i18n::to_translate("Lines end with CR LF; the text is Windows-1252, one byte per character."),
    i18n::to_translate("Positions and lengths are whole metres from the start of the route, which is cut "
                       "into cells of 50 m and runs 7000 m beyond the route length; a position p stands for "
                       "the cell p / 50, rounded to the nearest whole number (halves to even), or p / 50 + 1 "
                       "for boards, signals and slowdowns (the cell after)."),
    i18n::to_translate(
        "Each value field below gives its meaning, unit, width (how it is read) and range (the values "
        "accepted and what happens outside them), what the compiled files keep of it, what the compiler does "
        "with particular values of a code, and, where the compiler only passes a value on to the simulator, "
        "the values the program's own sources give it and on which lines."),
};

// What the program's own sources show of each row: the first line whose
// handler read exactly the row's values (as the compile's field records show
// it), and every value each field was given.
struct program_use {
    std::map<keyword, std::string> examples;
    std::map<keyword, std::vector<std::vector<program_value>>> values;
};

void add_value(std::vector<program_value>& values, std::string value, int32_t line) {
    for (program_value& v : values) {
        if (v.value == value) {
            if (v.lines.empty() || v.lines.back() != line)
                v.lines.push_back(line);
            return;
        }
    }
    values.push_back({std::move(value), {line}});
}

program_use program_sources() {
    const lista_righe line = sorgenti::righe_linea();
    const lista_righe run = sorgenti::righe_treno();
    const compiled_sources c =
        compile_texts(testo_lista(line), testo_lista(run),
                      scenario_names{sorgenti::nome_scenario, sorgenti::numero_treno, false}, true);
    const compile_log& log = c.log;

    program_use use;
    for (std::size_t i = 0; i < log.fields.size(); ++i) {
        const field_record& f = log.fields[i];
        if (f.role != field_role::keyword || f.section == source_section::before_header)
            continue;
        const std::string lowered = lower_ascii(f.text);
        const std::span<const keyword_row> rows =
            f.section == source_section::line_general ? line_general_keywords()
            : f.section == source_section::line_body  ? line_body_keywords()
                                                      : run_keywords();
        const std::span<const field_record> read = fields_of_line(log, static_cast<int32_t>(i));
        const lista_righe& lines = f.source == sorgente_testo::linea ? line : run;
        for (const keyword_row& row : rows) {
            if (!row.matches(f.text, lowered, true) || read.size() != row.values.size() + 1)
                continue;
            if (f.line >= 1 && static_cast<std::size_t>(f.line) <= lines.size())
                use.examples.emplace(row.id, lines[static_cast<std::size_t>(f.line - 1)]);
            auto& values = use.values[row.id];
            values.resize(row.values.size());
            for (std::size_t n = 0; n < row.values.size(); ++n) {
                const field_record& v = read[n + 1];
                add_value(values[n], v.width == field_width::text ? v.text : std::to_string(v.value), v.line);
            }
        }
    }
    return use;
}

// "lines 33-38, 41" for the lines, or how many and where when they are many.
std::string lines_text(const std::vector<int32_t>& lines, i18n::language l) {
    std::vector<std::pair<int32_t, int32_t>> runs;
    for (int32_t n : lines) {
        if (!runs.empty() && runs.back().second + 1 == n)
            runs.back().second = n;
        else
            runs.emplace_back(n, n);
    }
    constexpr std::size_t most_runs = 4;
    if (runs.size() > most_runs)
        return i18n::say(l, "{count} lines from {first} to {last}",
                         {{"count", lines.size()}, {"first", lines.front()}, {"last", lines.back()}});
    std::string list;
    for (std::size_t k = 0; k < runs.size(); ++k) {
        list += (k == 0 ? "" : ", ") + std::to_string(runs[k].first);
        if (runs[k].second != runs[k].first)
            list.append("-").append(std::to_string(runs[k].second));
    }
    return i18n::fill(i18n::translate_count(l, "line {lines}", "lines {lines}", lines.size()),
                      {{"lines", list}});
}

std::string test_words(const keyword_row& row) {
    std::string t(row.part1);
    if (!row.part2.empty())
        t.append(" ").append(row.part2);
    return t;
}

// A line from the row alone: its word and each value's sample.
std::string built_example(const keyword_row& row, const std::string& word) {
    std::string line = word;
    for (const value_field& v : row.values)
        line += ", " + std::string(v.sample.empty() ? std::string_view("0") : v.sample);
    return line;
}

// What each keyword describes, in one line of English, and the English words
// an author may look it up by. A title matches the first row it starts with.
struct keyword_gloss {
    std::string_view title;
    std::string_view gloss;
    std::initializer_list<std::string_view> words;
};

const keyword_gloss glosses[] = {
    {"lunghezza percorso",
     i18n::to_translate("the route's length in metres"),
     {"route length", "length", "route"}},
    {"progressiva chilometrica",
     i18n::to_translate("a kilometric progressive: how the kilometre count runs from a position on"),
     {"kilometre", "kilometer", "km", "kilometre post", "progressive", "chainage", "milepost"}},
    {"sfondo",
     i18n::to_translate("a scenery value: the landscape the simulator shows"),
     {"scenery", "background", "landscape"}},
    {"ripetizione segnali",
     i18n::to_translate("cab signalling: the distances of the signal repetition"),
     {"signal repetition", "repetition", "cab signalling", "cab signal", "codes"}},
    {"pendenza",
     i18n::to_translate("a gradient in per mille from a position on"),
     {"gradient", "slope", "grade", "incline", "height", "climb"}},
    {"curva",
     i18n::to_translate("a curve: its start, length, curvature class (radius) and direction"),
     {"curve", "bend", "radius", "curvature", "raggio"}},
    {"montagna",
     i18n::to_translate("a tunnel: where it starts and ends, and its class"),
     {"tunnel", "galleria"}},
    {"indicatori_vmax",
     i18n::to_translate("a maximum-speed board beside the track"),
     {"speed board", "speed sign", "board", "sign", "maximum speed"}},
    {"cartello_indicatore",
     i18n::to_translate("a board with a caption beside the track (a tunnel's name, a distance)"),
     {"caption", "board", "sign", "name board", "tunnel name"}},
    {"percentuale massa frenata",
     i18n::to_translate("the train's braked-mass percentage"),
     {"braked mass", "brake", "braking"}},
    {"numero vetture",
     i18n::to_translate("how many coaches the train has"),
     {"coaches", "coach", "cars", "carriages"}},
    {"velocita",
     i18n::to_translate("the speed limit from a position on"),
     {"speed limit", "speed", "limit", "permitted speed", "line speed"}},
    {"aderenza", i18n::to_translate("the rails' adhesion from a position on"), {"adhesion", "grip", "slip"}},
    {"orologio",
     i18n::to_translate("the clock time at which the run begins"),
     {"clock", "time", "start time"}},
    {"sabbia", i18n::to_translate("the train's sand supply"), {"sand"}},
    {"segnale", i18n::to_translate("a signal beside the track, its codes and its data"), {"signal", "light"}},
    {"rallentamento",
     i18n::to_translate("a slowdown: a lower speed over a length of the line"),
     {"slowdown", "slow order", "speed restriction", "restriction"}},
    {"abbattimento",
     i18n::to_translate("a marked cell with a value, of the kind the sweep puts in front of signals"),
     {"mark", "marked cell", "point"}},
    {"stazione",
     i18n::to_translate("a station: where it is, its area, its stop and its timetable"),
     {"station", "stop", "timetable", "platform"}},
};

const keyword_gloss* gloss_row(const reference_entry& e) {
    for (const keyword_gloss& g : glosses)
        if (e.title.rfind(g.title, 0) == 0)
            return &g;
    return nullptr;
}

// Whether `word` (in lower case) is one of the words of a translated gloss,
// or the same word in the other number: Italian nouns change their last
// vowel ("galleria", "gallerie"). Short words ("di", "una", "per") name
// nothing.
bool gloss_names(std::string_view gloss, std::string_view word) {
    constexpr std::size_t shortest = 4;
    if (word.size() < shortest)
        return false;
    const auto is_vowel = [](char c) { return std::string_view("aeiou").find(c) != std::string_view::npos; };
    const auto same_stem = [&](std::string_view a, std::string_view b) {
        return a.size() == b.size() && a.size() > shortest && is_vowel(a.back()) && is_vowel(b.back()) &&
               a.substr(0, a.size() - 1) == b.substr(0, b.size() - 1);
    };
    const std::string lowered = lower_ascii(gloss);
    std::size_t at = 0;
    while (at < lowered.size()) {
        // A word: letters, and the bytes of UTF-8 letters with accents.
        const auto in_word = [](char c) {
            return (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80;
        };
        while (at < lowered.size() && !in_word(lowered[at]))
            ++at;
        std::size_t end = at;
        while (end < lowered.size() && in_word(lowered[end]))
            ++end;
        const std::string_view w = std::string_view(lowered).substr(at, end - at);
        if (w.size() >= shortest && (w == word || same_stem(w, word)))
            return true;
        at = end;
    }
    return false;
}

}  // namespace

std::string_view keyword_gloss_of(const reference_entry& e) {
    const keyword_gloss* g = gloss_row(e);
    return g != nullptr ? g->gloss : std::string_view();
}

std::vector<reference_entry> format_reference() {
    program_use use = program_sources();
    std::vector<reference_entry> reference;
    for (auto rows : {line_general_keywords(), line_body_keywords(), run_keywords()}) {
        for (const keyword_row& row : rows) {
            reference_entry e;
            e.row = &row;
            e.title =
                row.writer_spellings.size() == 1 ? std::string(row.writer_spellings[0]) : test_words(row);
            if (auto it = use.values.find(row.id); it != use.values.end())
                e.program_values = std::move(it->second);
            if (auto it = use.examples.find(row.id); it != use.examples.end()) {
                e.example = it->second;
                e.example_from_writer = true;
            } else {
                e.example = built_example(
                    row, row.writer_spellings.empty() ? e.title : std::string(row.writer_spellings[0]));
            }
            reference.push_back(std::move(e));
        }
    }
    return reference;
}

std::vector<const reference_entry*> find_keyword(const std::vector<reference_entry>& reference,
                                                 std::string_view word, i18n::language l) {
    const std::string lowered = lower_ascii(word);
    std::vector<const reference_entry*> found;
    const auto collect = [&](auto&& accepts) {
        for (const reference_entry& e : reference)
            if (accepts(e))
                found.push_back(&e);
        return !found.empty();
    };
    const auto spellings_of = [](const reference_entry& e) {
        std::vector<std::string> all{lower_ascii(e.title)};
        for (std::string_view s : e.row->writer_spellings)
            all.push_back(lower_ascii(s));
        return all;
    };
    if (lowered.empty())
        return found;
    if (collect([&](const reference_entry& e) {
            const auto all = spellings_of(e);
            return std::find(all.begin(), all.end(), lowered) != all.end();
        }))
        return found;
    if (collect([&](const reference_entry& e) { return e.row->matches(word, lowered, true); }))
        return found;
    if (lowered.size() >= 3 && collect([&](const reference_entry& e) {
            for (const std::string& s : spellings_of(e))
                if (s.find(lowered) != std::string::npos)
                    return true;
            return false;
        }))
        return found;
    // Last, an English word of the keyword's meaning ("tunnel", "radius"),
    // a plural read as its singular.
    const std::string singular =
        lowered.size() > 3 && lowered.back() == 's' ? lowered.substr(0, lowered.size() - 1) : lowered;
    if (collect([&](const reference_entry& e) {
            const keyword_gloss* g = gloss_row(e);
            if (g == nullptr)
                return false;
            return std::any_of(g->words.begin(), g->words.end(),
                               [&](std::string_view w) { return w == lowered || w == singular; });
        }))
        return found;
    // In Italian, also a word of the keyword's meaning as the author reads it
    // ("galleria", "frenata", "vetture").
    if (l != i18n::language::english)
        collect([&](const reference_entry& e) {
            const keyword_gloss* g = gloss_row(e);
            return g != nullptr && gloss_names(i18n::translate(l, g->gloss), lowered);
        });
    return found;
}

std::string program_values_text(const std::vector<program_value>& values, std::size_t most,
                                i18n::language l) {
    std::string t;
    for (std::size_t k = 0; k < values.size() && k < most; ++k)
        t += (k == 0 ? "" : ", ") + values[k].value + " (" + lines_text(values[k].lines, l) + ")";
    if (values.size() > most) {
        const std::size_t others = values.size() - most;
        t = i18n::fill(i18n::translate_count(l, "{values} and {n} other values",
                                             "{values} and {n} other values", others),
                       {{"values", t}, {"n", others}});
    }
    return t;
}

std::span<const std::string_view> format_rules() {
    return rules;
}

std::string_view section_name(keyword_section s, i18n::language l) {
    switch (s) {
        case keyword_section::general:
            return i18n::translate(l, "line description, general section");
        case keyword_section::body:
            return i18n::translate(l, "line description, body");
        case keyword_section::run:
            break;
    }
    return i18n::translate(l, "run description");
}

std::string_view width_name(field_width w, i18n::language l) {
    switch (w) {
        case field_width::bits32:
            return i18n::translate(l, "32-bit signed");
        case field_width::bits16:
            return i18n::translate(l, "16-bit signed");
        case field_width::bits8:
            return i18n::translate(l, "8-bit unsigned (0 to 255)");
        case field_width::text:
            break;
    }
    return i18n::translate(l, "text");
}

std::string recognition(const keyword_row& row, i18n::language l) {
    const std::string part1(row.part1);
    const std::string part2(row.part2);
    std::string t;
    if (row.part2.empty())
        t = row.ignore_case
                ? i18n::say(l, "the keyword field contains \"{part}\" (either case)", {{"part", part1}})
                : i18n::say(l, "the keyword field contains \"{part}\" (exactly this case)",
                            {{"part", part1}});
    else
        t = row.ignore_case
                ? i18n::say(l, "the keyword field contains \"{part1}\" and \"{part2}\" (either case)",
                            {{"part1", part1}, {"part2", part2}})
                : i18n::say(l,
                            "the keyword field contains \"{part1}\" and \"{part2}\" (exactly this "
                            "case)",
                            {{"part1", part1}, {"part2", part2}});
    if (row.condition == keyword_condition::track_plan_built)
        t = i18n::say(l, "{test}, only while the track plan is built (not with --no-plan)", {{"test", t}});
    return t;
}

}  // namespace scenario::tool
