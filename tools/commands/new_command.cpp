#include "tools/commands/new_command.h"

#include "common/file_replace.h"
#include "common/line_list.h"
#include "compiler/cell_rules.h"
#include "compiler/source_store.h"
#include "tools/commands/command.h"
#include "tools/commands/exit_status.h"
#include "tools/core/file_io.h"
#include "tools/core/scenario_names.h"
#include "tools/fit/line_entries.h"
#include "tools/i18n/messages.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <memory>
#include <system_error>

namespace scenario::tool {

namespace fs = std::filesystem;

const std::string_view new_description = i18n::to_translate(
    "Writes the two text sources of a new scenario into DIR (created when\n"
    "missing): NAME_linea.txt, the line description, and NAME_NUMBER-.txt, the\n"
    "run description. They describe a 6 km line with two curves, a gradient and\n"
    "a tunnel with its name board, and a train that leaves the first station at\n"
    "08:00:00, passes one signal and reaches the second at 08:06:00 under a\n"
    "speed limit of 80 km/h, then 60 km/h. Every value is plain and round, and\n"
    "the pair compiles without an error or a warning, with or without the track\n"
    "plan; 'scenario format KEYWORD' explains each line.\n"
    "\n"
    "Its kilometric progressive puts km 0.000 at the route's start, or the km\n"
    "given by --start-km (a multiple of 0.050): the driver's documents give every\n"
    "position as that km plus the position.\n"
    "\n"
    "Files that already exist are left alone and the command fails, so an edited\n"
    "copy is never lost; --force replaces them.");

namespace {

// The line description: 6000 m, the first progressive putting the route's
// start at the km --start-km gives; after the general section, these lines.
const char* const line_description[] = {
    "curvad5,  1000,  400",
    "curvas5,  4000,  400",
    "[pendenze]",
    "pendenza,  0,  0",
    "pendenza,  1000,  10",
    "pendenza,  4000,  0",
    "[montagne]",
    "montagna,  3000,  3500,  12",
    "[indicazioni]",
    "cartello_indicatore,  2950,  (GALLERIA)(500 m.)",
    "[fine]",
};

// The run description, the clock at 08:00:00: two stations, a signal before
// the second, the limit lowered from 4000 m on.
const char* const run_description[] = {
    "velocita,    0,    80",
    "velocita,    4000,    60",
    "[stazioni]",
    "stazione,    0,  4,  600,  0, 0, 0,  1,1,0,  4,1,1,    1,   8, 0, 0, PARTENZA",
    "stazione,    5800, 12,  400,  0, 0, 0,  1,1,0,  2,1,1,    0,   8, 6, 0, ARRIVO",
    "[rallentamenti]",
    "[segnali]",
    "segnale,    5000,   1, 4, 1,  0, 0,    0,  0,0,0, 0",
    "[fine]",
};

// The general section, then the lines.
template <std::size_t N>
std::string text_of(lista_righe general, const char* const (&lines)[N]) {
    general.insert(general.end(), std::begin(lines), std::end(lines));
    return testo_lista(general);
}

// The largest km post --start-km takes, in metres: far beyond any real line's.
constexpr int32_t most_start_km_m = 9999950;

bool ascii(const std::string& t) {
    return std::all_of(t.begin(), t.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The names must name files and, going into the compiled files byte for
// byte, stay plain ASCII.
result<void> check_new_names(i18n::language l, const scenario_names& n) {
    if (result<void> r = check_names(l, n); !r)
        return r;
    if (!ascii(n.name))
        return failure{i18n::say(l, "the scenario name '{name}' is not plain ASCII", {{"name", n.name}})};
    if (!ascii(n.train))
        return failure{i18n::say(l, "the train number '{train}' is not plain ASCII", {{"train", n.train}})};
    return {};
}

}  // namespace

std::vector<new_source> new_scenario_sources(const std::string& name, const std::string& train,
                                             int32_t start_km_m) {
    // The progressive's second value is the km of the route's start, in
    // metres: the documents give a position p as that km plus p.
    return {
        {nome_file_linea_testo(name), text_of(fit::line_general(6000, start_km_m), line_description)},
        {nome_file_corsa_testo(name, train), text_of(fit::run_general(8 * 3600), run_description)},
    };
}

result<int32_t> start_km_metres(i18n::language l, double km) {
    const double metres = km * 1000.0;
    const double whole = std::nearbyint(metres);
    if (!std::isfinite(km) || km < 0 || whole > most_start_km_m || std::fabs(metres - whole) > 1e-6 ||
        std::fmod(whole, static_cast<double>(route::cell_length)) != 0)
        return failure{i18n::say(
            l, "--start-km: the route's first km post must be a multiple of 0.050 km from 0 to {most}",
            {{"most", std::to_string(most_start_km_m / 1000) + ".950"}})};
    return static_cast<int32_t>(whole);
}

int run_new(const new_arguments& a, std::ostream& out, std::ostream& err) {
    const i18n::language l = a.language;
    if (result<void> r = check_new_names(l, {a.name, a.train}); !r) {
        err << "scenario new: " << r.error() << "\n";
        return exit_status::usage;
    }
    const result<int32_t> start_km = start_km_metres(l, a.start_km);
    if (!start_km) {
        err << "scenario new: " << start_km.error() << "\n";
        return exit_status::usage;
    }
    std::vector<fs::path> written;
    const fs::path directory = path_from_utf8(a.directory);
    if (result<void> r =
            write_files(directory, new_scenario_sources(a.name, a.train, *start_km), a.force, l, &written);
        !r) {
        err << "scenario new: " << r.error() << "\n";
        return exit_status::usage;
    }
    for (const fs::path& p : written)
        out << i18n::say(l, "wrote {file}", {{"file", display_path(p)}}) << "\n";
    return exit_status::success;
}

namespace {
command_run declare_new(CLI::App& c, i18n::language l) {
    auto a = std::make_shared<new_arguments>();
    a->language = l;
    add_required(c, "NAME", a->name, i18n::say(l, "The scenario name"), "");
    add_required(c, "NUMBER", a->train, i18n::say(l, "The train number"), "");
    add_required(c, "DIR", a->directory, i18n::say(l, "The directory to write into"), "");
    c.add_flag("--force", a->force, i18n::say(l, "Replace files that exist already"));
    c.add_option("--start-km", a->start_km, i18n::say(l, "The km post at the route's start (default 0)"))
        ->type_name("KM");
    return [a](std::ostream& out, std::ostream& err) { return run_new(*a, out, err); };
}
}  // namespace

const command new_command{"new",
                          i18n::to_translate("Write the two text sources of a small new scenario into DIR."),
                          new_description, declare_new};

}  // namespace scenario::tool
