// What the sources do not say about the driver's documents, from the author's
// optional JSON file: speed category, classification, braked mass, the line's
// name, station spellings, passing times, kilometre posts, prescriptions and
// the notes' own text.
#pragma once

#include "common/result.h"
#include "tools/core/scenario_names.h"
#include "tools/i18n/language.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace scenario::tool {

// Texts are UTF-8 as written in the file.
struct station_details {
    std::string card_name;                // the card's spelling
    std::string order_name;               // the slow order's spelling
    std::optional<int32_t> km_metres;     // the kilometre post, metres
    std::optional<int32_t> passing_time;  // seconds after midnight
};

struct slowdown_details {
    std::optional<int32_t> km_post;  // whole kilometres
    std::string prescriptions;       // empty: "---"
};

struct author_details {
    std::string speed_category;
    std::string classification;
    std::optional<int32_t> braked_mass_tonnes;
    std::string line_name;  // the slow order's "Linea"
    std::string route;      // the notes' title
    std::string card_origin, card_destination;
    std::map<std::string, station_details> stations;  // by the run description's name
    std::vector<slowdown_details> slowdowns;          // in running order
    std::vector<std::string> notes;                   // the notes' points
    std::vector<std::vector<std::string>> notes_closing;
};

// Reads the details from JSON text; `file` names it in the errors. Unknown
// keys, values of the wrong type and malformed times are errors that say what
// was expected, worded in `l`.
result<author_details> parse_author_details(i18n::language l, const std::string& text,
                                            const std::string& file);

// Reads and parses the file.
result<author_details> read_author_details(i18n::language l, const std::filesystem::path& path);

// The file the details are looked for beside the run description when none is
// given: NAME_NUMBER_documenti.json.
std::string author_details_name(const std::string& scenario, const std::string& train);

// Where a run's details come from: the file given, else its own
// NAME_NUMBER_documenti.json in the sources' directory when it exists.
struct details_source {
    std::optional<std::filesystem::path> file;  // the file to read; none: no details at all
    std::string expected;                       // the file name looked for, when none was given
    // Details files beside the sources for other train numbers of the same
    // scenario: a number typed wrong would otherwise lose the details silently.
    std::vector<std::filesystem::path> other_trains;
};
details_source find_details_file(const std::filesystem::path& directory, const scenario_names& names,
                                 const std::optional<std::filesystem::path>& given);

// What the documents were made from: the file's path, or "none (no
// NAME_NUMBER_documenti.json beside the sources)", in language `l`.
std::string details_used(i18n::language l, const details_source& d);

// The warning for a details file of another train number, naming both, in
// language `l`; empty when there is none.
std::string other_train_warning(i18n::language l, const details_source& d, const scenario_names& names);

}  // namespace scenario::tool
