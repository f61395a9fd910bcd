// The route's summary line, from the route facts.
#include "tools/words/route_summary.h"

#include "compiler/route_facts.h"
#include "compiler/running_times.h"
#include "tools/words/km_words.h"

#include <cstddef>
#include <vector>

namespace scenario::tool {

namespace {

std::string counted(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string route_summary(const stato_scenario& s, const compile_log* log) {
    const std::vector<route::station> stations = route::stations(s.celle, s.voci, log);
    std::size_t stops = 0, passing = 0, untimed = 0;
    for (std::size_t i = 1; i + 1 < stations.size(); ++i) {
        const route::timing_kind k = route::timing_of(stations[i], false, false);
        if (k == route::timing_kind::stop)
            ++stops;
        else if (k == route::timing_kind::passing)
            ++passing;
        else
            ++untimed;
    }
    std::string t = counted(stations.size(), "station", "stations");
    if (!stations.empty()) {
        std::string kinds = "origin";
        if (stops > 0)
            kinds += ", " + counted(stops, "stop", "stops");
        if (passing > 0)
            kinds += ", " + std::to_string(passing) + " passing";
        if (untimed > 0)
            kinds += ", " + std::to_string(untimed) + " passed untimed";
        if (stations.size() > 1)
            kinds += ", terminus";
        t += ": " + kinds;
    }
    const int64_t length = route::route_length(s.celle, s.voci);
    t += "; " + counted(route::slowdowns(s.celle).size(), "slowdown", "slowdowns");
    t += "; " + counted(route::signals(s.celle).size(), "signal", "signals");
    return t + "; " + km_words(length, km_style::tenth);
}

}  // namespace scenario::tool
