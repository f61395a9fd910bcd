#include "tools/core/compile_report.h"

#include "compiler/warnings.h"
#include "tools/core/file_io.h"
#include "tools/i18n/messages.h"
#include "tools/words/report_json.h"
#include "tools/words/report_order.h"
#include "tools/words/text_encoding.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace scenario::tool {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

std::size_t compile_result::warning_count() const {
    std::size_t n = count_with_consequences(warnings.list);
    for (const auto& item : warnings.not_shown)
        n += item.second;
    return n + documents.size();
}

namespace {

// The fatal stamp error with the words the diagnostics gave it.
json fatal_json(const compile_result& e) {
    if (!e.fatal)
        return nullptr;
    std::string message = " Errore n. " + std::to_string(*e.fatal);
    for (const diagnosis& d : e.errors)
        if (d.severity == error_severity::fatal && d.number == *e.fatal)
            message = d.message;
    return json{{"number", *e.fatal}, {"message", message}};
}

// "FILE:LINE: " or "FILE:LINE:COLUMN: " before a message; `fallback` when
// the entry is tied to no file.
void print_place(std::ostream& err, const std::optional<std::string>& file, int32_t line, int32_t column,
                 const std::string& fallback) {
    if (!file) {
        err << fallback;
        return;
    }
    err << valid_utf8(*file);
    if (line > 0)
        err << ":" << line;
    if (column > 0)
        err << ":" << column;
    err << ": ";
}

// An error's line after its place: its kind, number, position and effect in
// one sentence per kind.
std::string error_line(i18n::language l, const diagnosis& d) {
    std::string_view pattern;
    switch (d.severity) {
        case error_severity::reader_stop:
            pattern = d.position
                          ? i18n::to_translate(
                                "reader error {number} at {position} m: {message} [reading stopped there]")
                          : i18n::to_translate("reader error {number}: {message} [reading stopped there]");
            break;
        case error_severity::sweep:
            pattern = d.position
                          ? i18n::to_translate(
                                "sweep error {number} at {position} m: {message} [the compile went on]")
                          : i18n::to_translate("sweep error {number}: {message} [the compile went on]");
            break;
        case error_severity::fatal:
            pattern = d.position
                          ? i18n::to_translate(
                                "fatal error {number} at {position} m: {message} [the compile stopped, no "
                                "file written]")
                          : i18n::to_translate(
                                "fatal error {number}: {message} [the compile stopped, no file written]");
            break;
    }
    return i18n::fill(i18n::translate(l, pattern),
                      {{"number", d.number}, {"position", d.position.value_or(0)}, {"message", d.message}});
}

void print_notes(i18n::language l, const std::vector<related_place>& related, const report_files& f,
                 std::ostream& err) {
    for (const related_place& r : related) {
        print_place(err, file_named(r.source, f.line, f.run), r.line, 0, "");
        err << i18n::say(l, "note: {message}", {{"message", valid_utf8(r.message)}}) << "\n";
    }
}

void print_error(i18n::language l, const diagnosis& d, const report_files& f, const std::string& who,
                 std::ostream& err) {
    print_place(err, file_named(d.source, f.line, f.run), d.line, 0, who + ": ");
    err << error_line(l, d) << "\n";
    print_notes(l, d.related, f, err);
}

void print_warning(i18n::language l, const worded_warning& w, const report_files& f, bool verbose,
                   std::ostream& err) {
    print_place(err, file_named(w.source, f.line, f.run), w.line, w.first_column, "scenario: ");
    const std::size_t n = count_with_consequences(w.consequences);
    const i18n::argument code{"code", warning_name(w.code)};
    const i18n::argument message{"message", valid_utf8(w.message)};
    if (n > 0 && !verbose)
        err << i18n::fill(i18n::translate_count(
                              l, "warning [{code}]: {message} (and {n} consequence, listed with --verbose)",
                              "warning [{code}]: {message} (and {n} consequences, listed with --verbose)", n),
                          {code, message, {"n", n}});
    else
        err << i18n::fill(i18n::translate(l, "warning [{code}]: {message}"), {code, message});
    err << "\n";
    print_notes(l, w.related, f, err);
    // The first consequence stands on its own line even when the rest are
    // folded: it is often the author's own slip ("'8.7' is not a whole
    // number") that the warning above only counts.
    const std::size_t shown =
        verbose ? w.consequences.size() : std::min<std::size_t>(1, w.consequences.size());
    for (std::size_t i = 0; i < shown; ++i) {
        const worded_warning& c = w.consequences[i];
        print_place(err, file_named(c.source, f.line, f.run), c.line, c.first_column, "scenario: ");
        err << i18n::say(l, "consequence [{code}]: {message}",
                         {{"code", warning_name(c.code)}, {"message", valid_utf8(c.message)}})
            << "\n";
    }
}

// The parts as a list: "a", "a and b", "a, b and c".
std::string joined_parts(i18n::language l, const std::vector<unread_part>& parts) {
    std::string t;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string part = unread_part_name(l, parts[i]);
        if (i == 0)
            t = part;
        else if (i + 1 == parts.size())
            t = i18n::say(l, "{list} and {last}", {{"list", t}, {"last", part}});
        else
            t = i18n::say(l, "{list}, {next}", {{"list", t}, {"next", part}});
    }
    return t;
}

std::string counted_warnings(i18n::language l, std::size_t n) {
    return i18n::fill(i18n::translate_count(l, "{n} warning", "{n} warnings", n), {{"n", n}});
}

}  // namespace

const char* unread_cause_name(unread_cause c) {
    switch (c) {
        case unread_cause::utf16_source:
            return "utf16-file";
        case unread_cause::run_general_missing:
            return "run-general-missing";
        case unread_cause::general_unended:
            return "general-section-unended";
        case unread_cause::empty_route:
            break;
    }
    return "empty-route";
}

std::string unread_part_name(i18n::language l, const unread_part& u) {
    switch (u.cause) {
        case unread_cause::utf16_source:
        case unread_cause::run_general_missing:
            return std::string(u.source == sorgente_testo::linea ? i18n::translate(l, "the line description")
                                                                 : i18n::translate(l, "the run description"));
        case unread_cause::general_unended:
            return std::string(i18n::translate(l, "the line description's body"));
        case unread_cause::empty_route:
            break;
    }
    return std::string(i18n::translate(l, "the route (its length is 0)"));
}

std::string unread_message(i18n::language l, const unread_part& u) {
    switch (u.cause) {
        case unread_cause::utf16_source:
            return std::string(
                u.source == sorgente_testo::linea
                    ? i18n::translate(
                          l,
                          "the line description is written as UTF-16, where no keyword can match: "
                          "save it as Windows-1252 (ANSI)")
                    : i18n::translate(
                          l,
                          "the run description is written as UTF-16, where no keyword can match: save "
                          "it as Windows-1252 (ANSI)"));
        case unread_cause::run_general_missing:
            return std::string(i18n::translate(
                l,
                "the run description has no field holding \"[generale]\", so nothing in it was read: its "
                "train, profiles, signals, slowdowns and stations are all missing"));
        case unread_cause::general_unended:
            return std::string(i18n::translate(
                l,
                "the line description's general section never ends (no heading such as '[curve]' follows "
                "it), so its body was read as general keywords and none of it was stored"));
        case unread_cause::empty_route:
            break;
    }
    return std::string(
        i18n::translate(l,
                        "the route length is 0: the line has no metre of its own and every position lies in "
                        "the run-off after it"));
}

std::string outcome_line(i18n::language l, const compile_result& e, bool wrote, bool strict) {
    const std::size_t n = e.warning_count();
    const i18n::argument warnings{"warnings", counted_warnings(l, n)};
    const i18n::argument parts{"parts", e.unread.empty() ? std::string() : joined_parts(l, e.unread)};
    std::string t;
    if (e.errors_found())
        t = e.unread.empty() ? i18n::say(l, "errors found, {warnings}", {warnings})
                             : i18n::say(l, "errors found, not read: {parts}, {warnings}", {parts, warnings});
    else if (!e.unread.empty())
        t = wrote ? i18n::say(l, "compiled, but not read: {parts}; {warnings}", {parts, warnings})
                  : i18n::say(l, "not read: {parts}; {warnings}", {parts, warnings});
    else if (strict && n > 0)
        t = i18n::fill(
            wrote ? i18n::translate_count(l, "compiled without errors, but {n} warning fails --strict",
                                          "compiled without errors, but {n} warnings fail --strict", n)
                  : i18n::translate_count(l, "no errors, but {n} warning fails --strict",
                                          "no errors, but {n} warnings fail --strict", n),
            {{"n", n}});
    else if (wrote)
        t = std::string(i18n::translate(l, "compiled without errors"));
    else
        t = i18n::say(l, "no errors, {warnings}", {warnings});
    return wrote ? t : i18n::say(l, "{outcome}; nothing written", {{"outcome", t}});
}

void print_report_text(i18n::language l, const compile_result& e, const report_files& files,
                       const std::string& who, bool verbose, std::ostream& out, std::ostream& err) {
    // A part not read at all comes first: everything after may follow from it.
    for (const unread_part& u : e.unread) {
        print_place(err, file_named(u.source, files.line, files.run), u.place.known ? u.place.line : 0, 0,
                    who + ": ");
        err << i18n::say(l, "not read: {message}", {{"message", unread_message(l, u)}}) << "\n";
    }
    // Errors and warnings as one list in file and line order; at one place
    // the error comes first.
    const std::vector<diagnosis> errors = in_report_order(e.errors);
    const std::vector<worded_warning> warnings = in_report_order(e.warnings.list);
    for (const report_item& item : merged_report(errors, warnings)) {
        if (item.error)
            print_error(l, errors[item.index], files, who, err);
        else
            print_warning(l, warnings[item.index], files, verbose, err);
    }
    if (e.details)
        out << i18n::say(l, "details: {file}", {{"file", valid_utf8(*e.details)}}) << "\n";
    for (const document_warning& d : e.documents) {
        print_place(err, d.file, d.line, 0, "");
        err << i18n::say(l, "warning [{code}]: {message}",
                         {{"code", d.code}, {"message", valid_utf8(d.message)}})
            << "\n";
    }
    for (const auto& [code, n] : e.warnings.not_shown)
        err << "scenario: "
            << i18n::fill(i18n::translate_count(l, "{n} more warning [{code}] not shown",
                                                "{n} more warnings [{code}] not shown", n),
                          {{"n", n}, {"code", warning_name(code)}})
            << "\n";
    if (e.codice_errore != 0) {
        const i18n::argument code{"codice_errore", e.codice_errore};
        const i18n::argument position{"posizione_errore", e.posizione_errore};
        if (e.errors.size() > 1)
            err << i18n::say(
                l,
                "error record: codice_errore {codice_errore}, posizione_errore {posizione_errore} "
                "(the last of {count} errors)",
                {code, position, {"count", e.errors.size()}});
        else
            err << i18n::say(
                l, "error record: codice_errore {codice_errore}, posizione_errore {posizione_errore}",
                {code, position});
        err << "\n";
    }
    for (const fs::path& p : e.written)
        out << i18n::say(l, "wrote {file}", {{"file", display_path(p)}}) << "\n";
}

void print_report_json(i18n::language l, const compile_result& e, const report_files& files,
                       std::ostream& out) {
    json errors = json::array();
    for (const diagnosis& d : in_report_order(e.errors))
        errors.push_back(diagnosis_json(d, files.line, files.run));
    json warnings = json::array();
    for (const worded_warning& w : in_report_order(e.warnings.list))
        warnings.push_back(warning_json(w, files.line, files.run));
    // A document's warnings take the shape of the sources' ones.
    for (const document_warning& d : e.documents)
        warnings.push_back(json{{"severity", "warning"},
                                {"code", d.code},
                                {"message", d.message},
                                {"file", d.file},
                                {"line", d.line > 0 ? json(d.line) : json(nullptr)},
                                {"column", nullptr},
                                {"last_column", nullptr},
                                {"related", json::array()},
                                {"consequences", json::array()}});
    json omitted = json::object();
    for (const auto& [code, n] : e.warnings.not_shown)
        omitted[std::string(warning_name(code))] = n;
    json not_read = json::array();
    for (const unread_part& u : e.unread) {
        const std::optional<std::string> file = file_named(u.source, files.line, files.run);
        not_read.push_back(
            json{{"cause", unread_cause_name(u.cause)},
                 {"part", unread_part_name(l, u)},
                 {"file", file ? json(*file) : json(nullptr)},
                 {"line", u.place.known && u.place.line > 0 ? json(u.place.line) : json(nullptr)},
                 {"message", unread_message(l, u)}});
    }
    json written = json::array();
    for (const fs::path& p : e.written)
        written.push_back(display_path(p));
    json report{
        // Exactly the error record the compile left, whatever else happened.
        {"codice_errore", e.codice_errore},
        {"posizione_errore", e.posizione_errore},
        {"fatal", fatal_json(e)},
        // The last error recorded, as the error record keeps it.
        {"last_error",
         e.errors.empty() ? json(nullptr) : diagnosis_json(e.errors.back(), files.line, files.run)},
        {"errors", errors},
        {"warnings", warnings},
        {"warnings_not_shown", omitted},
        {"not_read", not_read},
        {"written", written},
        {"running_times", e.running_times},
        {"failure", e.status ? json(nullptr) : json(e.status.error())},
    };
    if (e.details)
        report["details"] = *e.details;
    if (e.compiled)
        report["summary"] = e.summary;
    out << report.dump(2, ' ', false, json::error_handler_t::replace) << "\n";
}

}  // namespace scenario::tool
