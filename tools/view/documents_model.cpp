#include "tools/view/documents_model.h"

#include "common/line_list.h"
#include "tools/core/file_io.h"
#include "tools/documents/package_documents.h"
#include "tools/i18n/messages.h"
#include "tools/words/km_words.h"
#include "tools/words/text_encoding.h"

#include <optional>
#include <system_error>

namespace scenario::view {

namespace {

std::string text_of(const lista_righe& lines) {
    std::string t;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        t += tool::from_windows1252(lines[i]) + "\n";
    return t;
}

// Which details file the documents come from: its path, or none and why.
std::string details_words(i18n::language l, const tool::details_source& source) {
    if (source.file)
        return tool::valid_utf8(tool::details_used(source));
    return i18n::say(l, "none (no {file} beside the sources)", {{"file", tool::valid_utf8(source.expected)}});
}

// Details files beside the sources for other train numbers: a number typed
// wrong would otherwise lose the details silently. Empty when there are none.
std::string other_train_words(i18n::language l, const tool::details_source& source,
                              const tool::scenario_names& names) {
    const std::size_t n = source.other_trains.size();
    if (n == 0)
        return {};
    const auto name = [&](std::size_t i) {
        const std::u8string u = source.other_trains[i].filename().u8string();
        return tool::valid_utf8(std::string(u.begin(), u.end()));
    };
    std::string files = name(0);
    for (std::size_t i = 1; i + 1 < n; ++i)
        files += ", " + name(i);
    if (n > 1)
        files = i18n::say(l, "{list} and {last}", {{"list", files}, {"last", name(n - 1)}});
    return i18n::fill(i18n::translate_count(
                          l,
                          "the details file {files} is for another train than {train}, so the documents get "
                          "no details from it; the details of train {train} are read from {expected} "
                          "(rename the file, or give --details)",
                          "the details files {files} are for another train than {train}, so the documents "
                          "get no details from them; the details of train {train} are read from {expected} "
                          "(rename the file, or give --details)",
                          n),
                      {{"files", files}, {"train", names.train}, {"expected", source.expected}});
}

}  // namespace

json documents_json(const compiled_view& v, const std::filesystem::path& directory, i18n::language l) {
    const tool::compiled_sources& c = v.compiled;
    if (!c.errors.empty() || c.state->codice_errore != 0 || c.stamp)
        return {{"error", i18n::translate(l, "the sources hold errors: no documents")}};
    const tool::details_source source = tool::find_details_file(directory, c.names, std::nullopt);
    // Which details file the documents come from, or why none, above them.
    json said{{"details", details_words(l, source)}};
    if (const std::string w = other_train_words(l, source, c.names); !w.empty())
        said["details_warning"] = w;
    tool::author_details details;
    if (source.file) {
        result<tool::author_details> read = tool::read_author_details(*source.file);
        if (!read) {
            said["error"] = read.error();
            return said;
        }
        details = std::move(*read);
    }
    result<tool::package_documents> d = tool::derive_documents(*c.state, &c.log, c.names, details);
    if (!d) {
        said["error"] = d.error();
        return said;
    }
    // The card's rows for the page's timetable, one a station in route
    // order: the kilometre posts and passing times the details may give.
    const auto time_text = [](const std::optional<int32_t>& t) { return t ? clock_text(*t) : std::string(); };
    json timetable = json::array();
    for (const sorgenti::card_row& r : d->card.rows)
        timetable.push_back(
            {{"post_km", r.km_metres ? tool::km_words(*r.km_metres, tool::km_style::figure) : std::string()},
             {"arrival", time_text(r.arrival)},
             {"passing", time_text(r.passing)},
             {"departure", time_text(r.departure)}});
    said["card"] = text_of(sorgenti::card_lines(d->card));
    said["order"] = text_of(sorgenti::slow_order_lines(d->order));
    said["notes"] = text_of(sorgenti::notes_lines(d->notes));
    said["timetable"] = std::move(timetable);
    return said;
}

}  // namespace scenario::view
