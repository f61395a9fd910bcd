// Options that more than one command declares.
#include "tools/commands/command.h"

#include "tools/core/file_io.h"
#include "tools/core/source_paths.h"
#include "tools/i18n/messages.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <vector>

namespace scenario::tool {

using i18n::say;

void add_required(CLI::App& command, const char* name, std::string& value, const std::string& help,
                  const char* type) {
    command.add_option(name, value, help)->required()->type_name(type);
}

void add_source_files(CLI::App& command, std::string& line, std::string& run, i18n::language l) {
    auto given = std::make_shared<std::vector<std::string>>();
    command
        .add_option(
            "SOURCES", *given,
            say(l,
                "The two text sources in either order, one of them (the other is found beside it), or "
                "the folder of one scenario; in place of --line and --run"))
        ->expected(1, 2)
        ->type_name("FILE|DIR");
    command.add_option("--line", line, say(l, "The line description text source"))->type_name("FILE");
    command.add_option("--run", run, say(l, "The run description text source"))->type_name("FILE");
    // Resolved once parsed, before the command runs: every command then reads
    // `line` and `run` alike, whichever way they were given.
    command.callback([given, &line, &run, l] {
        if (!given->empty()) {
            if (!line.empty() || !run.empty())
                throw CLI::ValidationError(i18n::say(
                    l, "give the sources either by place ({sources}) or as --line and --run, not both",
                    {{"sources",
                      given->front() + (given->size() > 1 ? " " + given->back() : std::string())}}));
            result<source_files> files = sources_from_paths(*given, l);
            if (!files)
                throw CLI::ValidationError(files.error());
            line = display_path(files->line_file);
            run = display_path(files->run_file);
            return;
        }
        if (line.empty() && run.empty())
            throw CLI::ValidationError(std::string(i18n::translate(
                l,
                "give the two text sources: the folder of one scenario, the files themselves, or "
                "--line FILE and --run FILE")));
        if (line.empty())
            throw CLI::RequiredError("--line");
        if (run.empty())
            throw CLI::RequiredError("--run");
    });
}

void add_source_options(CLI::App& command, std::string& line, std::string& run, std::string& name,
                        std::string& train, i18n::language l) {
    add_source_files(command, line, run, l);
    command.add_option("--name", name, say(l, "The scenario name (default: from the file names)"))
        ->type_name("NAME");
    command.add_option("--train", train, say(l, "The train number (default: from the file names)"))
        ->type_name("NUMBER");
}

CLI::Validator positive_number(i18n::language l) {
    CLI::Validator v = CLI::PositiveNumber;
    v.description(say(l, "POSITIVE"));
    return v;
}

CLI::Validator non_negative_number(i18n::language l) {
    CLI::Validator v = CLI::NonNegativeNumber;
    v.description(say(l, "NONNEGATIVE"));
    return v;
}

void add_train_model_options(CLI::App& command, train_model& m, i18n::language l) {
    command
        .add_option("--acceleration", m.acceleration,
                    say(l, "The estimate's acceleration, m/s2 (default 0.5)"))
        ->check(positive_number(l))
        ->type_name("M/S2");
    command.add_option("--braking", m.braking, say(l, "The estimate's braking rate, m/s2 (default 0.5)"))
        ->check(positive_number(l))
        ->type_name("M/S2");
    command.add_option("--train-length", m.length, say(l, "The estimate's train length, m (default 100)"))
        ->check(non_negative_number(l))
        ->type_name("M");
}

}  // namespace scenario::tool
