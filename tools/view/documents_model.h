// The page's Documents panel: the three driver's documents as `scenario
// package` would write them from the compiled sources and the details file.
#pragma once

#include "tools/view/view_model.h"

#include <filesystem>

namespace scenario::view {

// {"card", "order", "notes"} as UTF-8 text, one line per "\n", or {"error"}
// when the sources hold errors or the details file is wrong. The details
// file is NAME_NUMBER_documenti.json in `directory`, when it exists; "details"
// names it, or says "none (...)", and "details_warning" names a details file
// there for another train number. The page's own words are in `l`.
json documents_json(const compiled_view& v, const std::filesystem::path& directory, i18n::language l);

}  // namespace scenario::view
