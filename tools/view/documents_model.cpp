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

}  // namespace

json documents_json(const compiled_view& v, const std::filesystem::path& directory, i18n::language l) {
    const tool::compiled_sources& c = v.compiled;
    if (!c.errors.empty() || c.state->codice_errore != 0 || c.stamp)
        return {{"error", i18n::translate(l, "the sources hold errors: no documents")}};
    const tool::details_source source = tool::find_details_file(directory, c.names, std::nullopt);
    // Which details file the documents come from, or why none, above them.
    json said{{"details", tool::valid_utf8(tool::details_used(l, source))}};
    if (const std::string w = tool::other_train_warning(l, source, c.names); !w.empty())
        said["details_warning"] = w;
    tool::author_details details;
    if (source.file) {
        result<tool::author_details> read = tool::read_author_details(l, *source.file);
        if (!read) {
            said["error"] = read.error();
            return said;
        }
        details = std::move(*read);
    }
    result<tool::package_documents> d = tool::derive_documents(l, *c.state, &c.log, c.names, details);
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
