// The two text sources a command was given by place rather than as --line and
// --run: the two files in either order, one of them (the other found beside
// it), or a folder holding one scenario, paired by the file-name rules.
#pragma once

#include "common/result.h"
#include "tools/core/scenario_names.h"
#include "tools/i18n/language.h"

#include <filesystem>
#include <string>
#include <vector>

namespace scenario::tool {

struct source_files {
    std::filesystem::path line_file;
    std::filesystem::path run_file;
};

// The sources `given` (UTF-8, as typed; one or two) name: a folder alone, a
// line or run description alone, or both files. Two files are told apart by
// their names, or by their order where the names do not tell. Fails in words
// for a folder with no scenario or more than one, and for a file with no
// partner beside it or more than one, in language `l`.
result<source_files> sources_from_paths(const std::vector<std::string>& given, i18n::language l);

// name_sources for a command that takes the sources either way: by place
// (`given`, when not empty) or as --line and --run.
result<named_sources> name_given_sources(i18n::language l, const std::vector<std::string>& given,
                                         const std::string& line, const std::string& run,
                                         const std::string& name, const std::string& train);

}  // namespace scenario::tool
