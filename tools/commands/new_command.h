// `scenario new NAME NUMBER DIR`: a small, valid pair of text sources for a
// new scenario, with plain round values, to start from instead of the
// program's own 40 km route.
#pragma once

#include "common/result.h"
#include "tools/commands/command.h"
#include "tools/core/file_io.h"

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace scenario::tool {

// NAME_linea.txt and NAME_NUMBER-.txt: Windows-1252 (plain ASCII), CR LF
// after every line.
using new_source = file_to_write;

// The line description and the run description of a new scenario: a 6 km
// line with two curves, a gradient, a tunnel with its name board, and a train
// that runs between two stations past one signal under two speed limits.
// Its kilometric progressive puts the route's start at `start_km_m` metres.
std::vector<new_source> new_scenario_sources(const std::string& name, const std::string& train,
                                             int32_t start_km_m = 0);

// --start-km in metres: a multiple of 50 m, not negative (the progressive's
// ordering drops a negative one). A failure is worded in `l`.
result<int32_t> start_km_metres(i18n::language l, double km);

struct new_arguments {
    std::string name;       // UTF-8
    std::string train;      // UTF-8
    std::string directory;  // UTF-8
    bool force = false;
    double start_km = 0;                                // the km post at the route's start
    i18n::language language = i18n::language::english;  // of the messages
};
extern const std::string_view new_description;
int run_new(const new_arguments& a, std::ostream& out, std::ostream& err);

extern const command new_command;

}  // namespace scenario::tool
