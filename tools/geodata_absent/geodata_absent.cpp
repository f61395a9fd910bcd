// The build without GDAL (the Windows tool, the release build): import and
// export say so in one line.
#include "tools/geodata/import_pipeline.h"
#include "tools/geodata/route_export.h"
#include "tools/i18n/messages.h"

namespace scenario::geodata {

namespace {
std::string no_gdal(i18n::language l) {
    return std::string(i18n::translate(
        l,
        "this build of the tool has no GDAL, so it reads and writes no geodata; use a Linux build with GDAL "
        "(libgdal-dev: the ci build, or the release build with -DSCENARIO_GDAL=AUTO)"));
}
}  // namespace

std::string geo_record_name(const std::string& name) {
    return name + "_geo.json";
}

std::string geodata_missing(i18n::language l) {
    return no_gdal(l);
}

result<import_result> import_line(i18n::language l, const import_options&) {
    return failure{no_gdal(l)};
}

result<export_result> export_geojson(i18n::language l, const export_options&) {
    return failure{no_gdal(l)};
}

}  // namespace scenario::geodata
