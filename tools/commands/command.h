// One row of the tool's command table: a command's name, its summary in the
// command list, its help, and how it declares its options and runs.
#pragma once

#include "tools/i18n/language.h"
#include "tools/words/running_estimate.h"

#include <functional>
#include <ostream>
#include <string>

namespace CLI {
class App;
}

namespace scenario::tool {

// What runs a command once its options are parsed; gives the exit status.
using command_run = std::function<int(std::ostream& out, std::ostream& err)>;

struct command {
    const char* name;
    const char* summary;      // one line, in the tool's list of commands (English; translated when shown)
    const char* description;  // the command's own help, before its options (likewise)
    // Declares the command's options on `app`, their help in language `l`,
    // bound to values the returned run keeps, and gives that run, which
    // speaks `l` too.
    command_run (*declare)(CLI::App& app, i18n::language l);
};

// An option or positional that must be given, shown in help with `type`
// ("" for none).
void add_required(CLI::App& command, const char* name, std::string& value, const char* help,
                  const char* type);

// The two text sources of the commands that compile: --line and --run, or in
// their place one folder or one or two files (paired by the file-name rules,
// tools/core/source_paths.h). Once parsed, `line` and `run` hold the files
// either way; a folder or file with no partner is a usage error in words of
// language `l`.
void add_source_files(CLI::App& command, std::string& line, std::string& run, i18n::language l);

// The sources as add_source_files takes them, and --name and --train, taken
// from the file names when left out.
void add_source_options(CLI::App& command, std::string& line, std::string& run, std::string& name,
                        std::string& train, i18n::language l);

// The running-time estimate's train: every figure the author may set.
void add_train_model_options(CLI::App& command, train_model& m);

}  // namespace scenario::tool
