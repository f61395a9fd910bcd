#include "tools/command_line.h"

#include "common/version.h"
#include "tools/commands/command.h"
#include "tools/commands/compile_command.h"
#include "tools/commands/dump_command.h"
#include "tools/commands/exit_status.h"
#include "tools/commands/export_command.h"
#include "tools/commands/format_command.h"
#include "tools/commands/import_command.h"
#include "tools/commands/lsp_command.h"
#include "tools/commands/new_command.h"
#include "tools/commands/package_command.h"
#include "tools/commands/plan_command.h"
#include "tools/commands/sources_command.h"
#include "tools/commands/view_command.h"
#include "tools/i18n/messages.h"
#include "tools/i18n/system_language.h"
#include "tools/parse_error_words.h"
#include "tools/usage_words.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <sstream>

namespace scenario::tool {

namespace {

using i18n::say;

constexpr std::string_view tool_description = i18n::to_translate(
    "A tool for scenario authors: compiles a line description and a run\n"
    "description with the program's own compiler, explains every error in words\n"
    "with its file and line, and shows what the compiled files hold.\n");

// The table of commands: a new command is its own file in tools/commands/ and
// one row here. The order is the order of the tool's help.
const command* const commands[] = {&sources_command,    &new_command,  &compile_command, &check_command,
                                   &package_command,    &dump_command, &plan_command,    &format_command,
                                   &view::view_command, &lsp_command,  &import_command,  &export_command};

bool is_command(const std::string& word) {
    return std::any_of(std::begin(commands), std::end(commands),
                       [&](const command* c) { return word == c->name; });
}

std::vector<std::string> command_names() {
    std::vector<std::string> names;
    for (const command* c : commands)
        names.emplace_back(c->name);
    return names;
}

// --lang among the words ("--lang it" or "--lang=it"), read before the parser
// so that the help and every message are in it: its value, or none when the
// option is not given.
std::optional<std::string> language_word(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--")
            break;
        if (args[i] == "--lang")
            return i + 1 < args.size() ? args[i + 1] : std::string();
        if (args[i].rfind("--lang=", 0) == 0)
            return args[i].substr(7);
    }
    return std::nullopt;
}

// --lang on a command or on the tool, for its help: the value was read before
// parsing.
void add_language_option(CLI::App& app, i18n::language l) {
    app.add_option("--lang")
        ->description(std::string(i18n::translate(
            l, "The language of the messages: it or en (default: the system's, else English)")))
        ->type_name("it|en");
}

// The labels the parser's help shows, by their English words.
constexpr std::string_view help_words[] = {i18n::to_translate("Usage"),    i18n::to_translate("OPTIONS"),
                                           i18n::to_translate("REQUIRED"), i18n::to_translate("Positionals"),
                                           i18n::to_translate("Needs"),    i18n::to_translate("Excludes")};

// The list of commands in the tool's help shows the first line of each
// command's description; the command's own help shows all of it.
class command_list_formatter : public CLI::Formatter {
public:
    std::string make_subcommand(const CLI::App* sub) const override {
        std::stringstream out;
        const std::string& d = sub->get_description();
        CLI::detail::format_help(out, sub->get_display_name(true), d.substr(0, d.find('\n')), column_width_);
        return out.str();
    }
};

// Every command of the table on the parser, its help made of its summary and
// description with the exit statuses after its options; gives the runs, in
// the table's order.
std::vector<command_run> describe(CLI::App& app, i18n::language l) {
    auto formatter = std::make_shared<command_list_formatter>();
    const std::string command_word(i18n::translate(l, "COMMAND"));
    formatter->label("SUBCOMMAND", command_word);
    // The parser's own words in help; the commands inherit them with the
    // formatter, the options' group and the help flag.
    for (const std::string_view word : help_words)
        formatter->label(std::string(word), std::string(i18n::translate(l, word)));
    app.formatter(formatter);
    app.option_defaults()->group(std::string(i18n::translate(l, "Options")));
    app.set_help_flag("-h,--help", std::string(i18n::translate(l, "Print this help message and exit")));
    app.description(std::string(i18n::translate(l, tool_description)));
    app.footer(say(l, "'{command} --help' (or '{help}') describes each command.",
                   {{"command", "scenario " + command_word}, {"help", "scenario help " + command_word}}) +
               "\n\n" + exit_status_words(l));
    app.set_version_flag("--version", std::string("scenario ") + program_version,
                         std::string(i18n::translate(l, "Print the version and exit")));
    add_language_option(app, l);
    app.require_subcommand(1);

    std::vector<command_run> runs;
    for (const command* c : commands) {
        CLI::App* sub = app.add_subcommand(
            c->name, std::string(i18n::translate(l, c->summary)) + "\n\n" + say(l, c->description) + "\n");
        // A command makes its help flag before it inherits the options'
        // group: made again, it is in that group.
        sub->set_help_flag("-h,--help", std::string(i18n::translate(l, "Print this help message and exit")));
        sub->group(std::string(i18n::translate(l, "Commands")));
        sub->footer(exit_status_words(l));
        runs.push_back(c->declare(*sub, l));
        add_language_option(*sub, l);
    }
    return runs;
}

}  // namespace

int run(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    std::vector<std::string> args = words;
    const std::optional<std::string> asked = language_word(args);
    const std::optional<i18n::language> asked_language = asked ? i18n::language_option(*asked) : std::nullopt;
    const i18n::language l = i18n::choose_language(asked_language);
    if (asked && !asked_language) {
        err << say(l, "scenario: --lang takes it or en, not '{word}'", {{"word", *asked}}) << "\n"
            << try_help_words(l, "scenario") << "\n";
        return exit_status::usage;
    }
    // --lang may come before the command too (or between `help` and it): it is
    // moved after the command, where the command sees it was told. A --lang
    // left without its value at the end goes with it.
    bool moved = false;
    const auto take_leading_language = [&] {
        while (!args.empty() && (args[0] == "--lang" || args[0].rfind("--lang=", 0) == 0)) {
            const std::size_t taken = std::min<std::size_t>(args[0] == "--lang" ? 2 : 1, args.size());
            args.erase(args.begin(), args.begin() + static_cast<std::ptrdiff_t>(taken));
            moved = true;
        }
    };
    take_leading_language();
    // `scenario help [COMMAND]` is `scenario [COMMAND] --help`.
    if (!args.empty() && args[0] == "help") {
        args.erase(args.begin());
        args.push_back("--help");
        take_leading_language();
    }
    const std::string named = !args.empty() && is_command(args[0]) ? args[0] : std::string();
    if (moved && !named.empty())
        args.insert(args.begin() + 1, "--lang=" + *asked);
    const std::string who = named.empty() ? "scenario" : "scenario " + named;
    if (args.empty()) {
        err << no_command_words(l, command_names()) << "\n" << try_help_words(l, "scenario") << "\n";
        return exit_status::usage;
    }
    if (named.empty() && args[0] != "--help" && args[0] != "-h" && args[0] != "--version") {
        err << unknown_word_words(l, "scenario", args[0]) << "\n" << try_help_words(l, "scenario") << "\n";
        return exit_status::usage;
    }

    CLI::App app("", "scenario");
    std::vector<command_run> runs;
    try {
        runs = describe(app, l);
        std::reverse(args.begin(), args.end());  // the parser takes the words last first
        app.parse(args);
    } catch (const CLI::CallForHelp&) {
        // The help of the command that was asked about, or of the tool.
        out << app.help();
        return exit_status::success;
    } catch (const CLI::CallForVersion& e) {
        out << e.what() << "\n";
        return exit_status::success;
    } catch (const CLI::ParseError& e) {
        err << who << ": " << parse_error_words(l, e.get_exit_code(), e.what()) << "\n"
            << try_help_words(l, who) << "\n";
        return exit_status::usage;
    }

    try {
        for (std::size_t i = 0; i < runs.size(); ++i)
            if (app.got_subcommand(commands[i]->name))
                return runs[i](out, err);
    } catch (const std::bad_alloc&) {
        err << say(l, "{who}: out of memory", {{"who", who}}) << "\n";
    } catch (const std::exception& e) {
        err << who << ": " << e.what() << "\n";
    }
    return exit_status::usage;
}

}  // namespace scenario::tool
