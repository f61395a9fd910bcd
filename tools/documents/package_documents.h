// The three driver documents of any scenario, derived from its compile (the
// route facts) and the author's details, ready for the layouts the program's
// own documents use.
#pragma once

#include "common/result.h"
#include "compiler/route_facts.h"
#include "compiler/state.h"
#include "sources/notes_layout.h"
#include "sources/slow_order_layout.h"
#include "sources/train_card_layout.h"
#include "tools/core/scenario_names.h"
#include "tools/documents/author_details.h"

#include <optional>
#include <string>
#include <vector>

namespace scenario {
struct compile_log;
}

namespace scenario::tool {

struct package_documents {
    sorgenti::train_card card;
    sorgenti::slow_order order;
    sorgenti::scenario_notes notes;
};

// The times a station's row shows, seconds after midnight: the departure at
// the first station, the arrival at the last; between them the arrival and
// departure where the train stops, else a passing time: the run's own (a time
// without a stop) or, when the run gives none, the author's `passing`.
struct station_times {
    std::optional<int32_t> arrival, passing, departure;
};
station_times row_times(const route::station& f, bool first, bool last, std::optional<int32_t> passing);

// The documents of a compiled scenario. Fails when the details name a
// station the run does not have, give a passing time to a station that has
// its own time, or list more slowdowns than the run has (worded in `l`).
result<package_documents> derive_documents(i18n::language l, const stato_scenario& s, const compile_log* log,
                                           const scenario_names& names, const author_details& details);

// Each document as its file: name and bytes (Windows-1252, CR LF).
struct document_file {
    std::string name;
    std::string bytes;
};
std::vector<document_file> document_files(const package_documents& d, const scenario_names& names);

}  // namespace scenario::tool
