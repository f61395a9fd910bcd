// The route's summary line, from the route facts.
#include "tools/words/route_summary.h"

#include "compiler/route_facts.h"
#include "compiler/running_times.h"
#include "tools/i18n/messages.h"
#include "tools/words/km_words.h"

#include <cstddef>
#include <vector>

namespace scenario::tool {

// A list of counts rather than a sentence: each entry is a count with its
// noun, joined by commas and semicolons.
std::string route_summary(const stato_scenario& s, const compile_log* log, i18n::language l) {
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
    std::string t = i18n::fill(i18n::translate_count(l, "{n} station", "{n} stations", stations.size()),
                               {{"n", stations.size()}});
    if (!stations.empty()) {
        std::string kinds(i18n::translate(l, "origin"));
        if (stops > 0)
            kinds +=
                ", " + i18n::fill(i18n::translate_count(l, "{n} stop", "{n} stops", stops), {{"n", stops}});
        if (passing > 0)
            kinds += ", " + i18n::say(l, "{n} passing", {{"n", passing}});
        if (untimed > 0)
            kinds += ", " + i18n::say(l, "{n} passed untimed", {{"n", untimed}});
        if (stations.size() > 1)
            kinds += ", " + std::string(i18n::translate(l, "terminus"));
        t += ": " + kinds;
    }
    const int64_t length = route::route_length(s.celle, s.voci);
    const std::size_t slowdowns = route::slowdowns(s.celle).size();
    const std::size_t signals = route::signals(s.celle).size();
    t += "; " +
         i18n::fill(i18n::translate_count(l, "{n} slowdown", "{n} slowdowns", slowdowns), {{"n", slowdowns}});
    t += "; " + i18n::fill(i18n::translate_count(l, "{n} signal", "{n} signals", signals), {{"n", signals}});
    return t + "; " + km_words(length, km_style::tenth);
}

}  // namespace scenario::tool
