#include "tools/commands/export_command.h"

#include "common/file_replace.h"
#include "tools/commands/command.h"
#include "tools/commands/exit_status.h"
#include "tools/core/file_io.h"
#include "tools/core/scenario_names.h"
#include "tools/geodata/route_export.h"
#include "tools/i18n/messages.h"

#include <CLI/CLI.hpp>
#include <memory>

namespace scenario::tool {

const std::string_view export_description = i18n::to_translate(
    "Writes the compiled scenario in DIR as GeoJSON in longitude and latitude:\n"
    "the route as a LineString with heights from its gradients, laid metre by\n"
    "metre along the plan's heading (km k of the route lies k km along the\n"
    "line), and features for its stations, signals, slowdowns and tunnels with\n"
    "their names and km. The route is placed by NAME_geo.json in DIR (written by\n"
    "'import'), or by --origin LAT,LON and --heading DEG (clockwise from north).");

int run_export(const export_arguments& a, std::ostream& out, std::ostream& err) {
    const i18n::language l = a.language;
    if (const std::string missing = geodata::geodata_missing(l); !missing.empty()) {
        err << "scenario export: " << missing << "\n";
        return exit_status::usage;
    }
    const std::filesystem::path directory = path_from_utf8(a.directory);
    const result<scenario_names> names = compiled_names(l, directory, a.name, a.train);
    if (!names) {
        err << "scenario export: " << names.error() << "\n";
        return exit_status::usage;
    }
    geodata::export_options o;
    o.directory = directory;
    o.name = names->name;
    o.train = names->train;
    if (!a.origin.empty() || a.heading <= 360) {
        if (a.origin.size() != 2 || a.heading > 360) {
            err << "scenario export: " << i18n::translate(l, "give both --origin LAT,LON and --heading DEG")
                << "\n";
            return exit_status::usage;
        }
        o.origin_lat = a.origin[0];
        o.origin_lon = a.origin[1];
        o.heading_deg = a.heading;
    }
    auto done = geodata::export_geojson(l, o);
    if (!done) {
        err << "scenario export: " << done.error() << "\n";
        return exit_status::usage;
    }
    const std::filesystem::path file = path_from_utf8(a.geojson);
    if (auto w = sostituisci_file(file, done->geojson); !w) {
        err << "scenario export: " << w.error() << "\n";
        return exit_status::usage;
    }
    out << i18n::say(l, "wrote {file} (placed by {origin})",
                     {{"file", display_path(file)}, {"origin", done->placed_from}})
        << "\n";
    return exit_status::success;
}

namespace {
command_run declare_export(CLI::App& c, i18n::language l) {
    auto a = std::make_shared<export_arguments>();
    a->language = l;
    add_required(c, "DIR", a->directory, i18n::say(l, "The directory that holds the compiled files"), "");
    add_required(c, "--geojson", a->geojson, i18n::say(l, "The GeoJSON file to write"), "FILE");
    c.add_option("--name", a->name,
                 i18n::say(l, "The scenario name (default: from the compiled files in DIR)"))
        ->type_name("NAME");
    c.add_option("--train", a->train,
                 i18n::say(l, "The train number (default: from the compiled files in DIR)"))
        ->type_name("NUMBER");
    c.add_option("--origin", a->origin, i18n::say(l, "Where the route starts"))
        ->delimiter(',')
        ->expected(2)
        ->type_name("LAT,LON");
    c.add_option("--heading", a->heading,
                 i18n::say(l, "The route's first heading, degrees clockwise from north"))
        ->check(CLI::Range(-360.0, 360.0))
        ->type_name("DEG");
    return [a](std::ostream& out, std::ostream& err) { return run_export(*a, out, err); };
}
}  // namespace

const command export_command{"export", i18n::to_translate("Write a compiled scenario as GeoJSON (GDAL)."),
                             export_description, declare_export};

}  // namespace scenario::tool
