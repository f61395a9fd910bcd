#include "tools/core/source_paths.h"

#include "compiler/source_store.h"
#include "tools/core/file_io.h"
#include "tools/i18n/messages.h"

#include <algorithm>
#include <optional>
#include <system_error>

namespace scenario::tool {

namespace fs = std::filesystem;

namespace {

enum class named_as { line, run, neither };

named_as kind_of(const fs::path& p) {
    const std::string f = display_path(p.filename());
    if (name_of_line_file(f))
        return named_as::line;
    const std::optional<std::string> stem = stem_of_run_file(f);
    if (stem && !name_splits(*stem).empty())
        return named_as::run;
    return named_as::neither;
}

bool is_file(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// The files directly in `folder`, in name order.
result<std::vector<fs::path>> files_in(const fs::path& folder, i18n::language l) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (is_file(it->path()))
            files.push_back(it->path());
    if (ec)
        return failure{i18n::say(l, "{folder}: cannot list the folder: {reason}",
                                 {{"folder", display_path(folder)}, {"reason", ec.message()}})};
    std::sort(files.begin(), files.end());
    return files;
}

// Every scenario in `folder`: each run description with the line description
// it pairs with, in name order.
std::vector<source_files> scenarios_in(const std::vector<fs::path>& files) {
    std::vector<source_files> found;
    for (const fs::path& f : files)
        if (kind_of(f) == named_as::run)
            if (const std::optional<fs::path> line = line_beside_run(f, is_file))
                found.push_back({*line, f});
    return found;
}

std::string name_of(const fs::path& p) {
    return display_path(p.filename());
}

std::string naming_rule(i18n::language l) {
    return std::string(i18n::translate(
        l, "a line description is named NAME_linea.txt, its run descriptions NAME_NUMBER-.txt beside it"));
}

result<source_files> from_folder(const fs::path& folder, i18n::language l) {
    result<std::vector<fs::path>> files = files_in(folder, l);
    if (!files)
        return failure{files.error()};
    const std::vector<source_files> found = scenarios_in(*files);
    if (found.size() == 1)
        return found.front();
    if (found.size() > 1) {
        std::string list;
        for (const source_files& s : found)
            list +=
                "\n  " + i18n::say(l, "{line_file} with {run_file}",
                                   {{"line_file", name_of(s.line_file)}, {"run_file", name_of(s.run_file)}});
        return failure{i18n::say(l, "{folder} holds {count} scenarios; give the two files of one:",
                                 {{"folder", display_path(folder)}, {"count", found.size()}}) +
                       list};
    }
    std::string unpaired;
    for (const fs::path& f : *files)
        if (kind_of(f) == named_as::line)
            unpaired += "\n  " + i18n::say(l, "{file} has no run description beside it ({name}_NUMBER-.txt)",
                                           {{"file", name_of(f)}, {"name", *name_of_line_file(name_of(f))}});
        else if (kind_of(f) == named_as::run)
            unpaired +=
                "\n  " + i18n::say(l, "{file} has no line description beside it", {{"file", name_of(f)}});
    if (unpaired.empty())
        return failure{i18n::say(l, "{folder} holds no scenario ({rule}): it holds no text source so named",
                                 {{"folder", display_path(folder)}, {"rule", naming_rule(l)}})};
    return failure{i18n::say(l, "{folder} holds no scenario ({rule}):",
                             {{"folder", display_path(folder)}, {"rule", naming_rule(l)}}) +
                   unpaired};
}

result<source_files> from_line(const fs::path& line, i18n::language l) {
    result<std::vector<fs::path>> files =
        files_in(line.parent_path().empty() ? fs::path(".") : line.parent_path(), l);
    if (!files)
        return failure{files.error()};
    std::vector<source_files> found;
    for (const source_files& s : scenarios_in(*files))
        if (s.line_file.filename() == line.filename())
            found.push_back({line, s.run_file});
    if (found.size() == 1)
        return found.front();
    const std::string name = *name_of_line_file(name_of(line));
    if (found.empty())
        return failure{i18n::say(
            l, "{file} has no run description beside it ({name}_NUMBER-.txt): give it too, or with --run",
            {{"file", display_path(line)}, {"name", name}})};
    std::string list;
    for (const source_files& s : found)
        list += "\n  " + name_of(s.run_file);
    return failure{i18n::say(l, "{file} has {count} run descriptions beside it; give the one to use too:",
                             {{"file", display_path(line)}, {"count", found.size()}}) +
                   list};
}

result<source_files> from_run(const fs::path& run, i18n::language l) {
    if (const std::optional<fs::path> line = line_beside_run(run, is_file))
        return source_files{*line, run};
    const std::string stem = *stem_of_run_file(name_of(run));
    return failure{
        i18n::say(l, "{file} has no line description beside it ({line_file}): give it too, or with --line",
                  {{"file", display_path(run)},
                   {"line_file", nome_file_linea_testo(stem.substr(0, stem.rfind('_')))}})};
}

}  // namespace

result<source_files> sources_from_paths(const std::vector<std::string>& given, i18n::language l) {
    std::vector<fs::path> paths;
    for (const std::string& g : given)
        paths.push_back(path_from_utf8(g));
    if (paths.empty() || paths.size() > 2)
        return failure{i18n::say(l, "give one folder, or one or two text sources, not {count}",
                                 {{"count", paths.size()}})};
    std::error_code ec;
    if (paths.size() == 1) {
        const fs::path& p = paths.front();
        if (fs::is_directory(p, ec))
            return from_folder(p, l);
        if (!fs::exists(p, ec))
            return failure{i18n::say(l, "{path}: no such file or folder", {{"path", display_path(p)}})};
        switch (kind_of(p)) {
            case named_as::line:
                return from_line(p, l);
            case named_as::run:
                return from_run(p, l);
            case named_as::neither:
                break;
        }
        return failure{
            i18n::say(l, "cannot tell which source {path} is ({rule}): give both files, or --line and --run",
                      {{"path", display_path(p)}, {"rule", naming_rule(l)}})};
    }
    for (const fs::path& p : paths)
        if (fs::is_directory(p, ec))
            return failure{i18n::say(l, "{path} is a folder: give one folder alone, or two files",
                                     {{"path", display_path(p)}})};
    const named_as first = kind_of(paths[0]);
    const named_as second = kind_of(paths[1]);
    if (first != named_as::neither && first == second)
        return failure{i18n::fill(first == named_as::line
                                      ? i18n::translate(l, "{first} and {second} are both line descriptions")
                                      : i18n::translate(l, "{first} and {second} are both run descriptions"),
                                  {{"first", display_path(paths[0])}, {"second", display_path(paths[1])}})};
    // The names decide where they tell; otherwise the line description comes first.
    if (first == named_as::run || second == named_as::line)
        return source_files{paths[1], paths[0]};
    return source_files{paths[0], paths[1]};
}

result<named_sources> name_given_sources(i18n::language l, const std::vector<std::string>& given,
                                         const std::string& line, const std::string& run,
                                         const std::string& name, const std::string& train) {
    if (given.empty())
        return name_sources(l, line, run, name, train);
    result<source_files> files = sources_from_paths(given, l);
    if (!files)
        return failure{files.error()};
    return name_sources(l, display_path(files->line_file), display_path(files->run_file), name, train);
}

}  // namespace scenario::tool
