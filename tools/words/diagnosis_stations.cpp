// The errors about stations: position and area, how many, how close.
#include "compiler/route_facts.h"
#include "compiler/station_area.h"
#include "tools/i18n/messages.h"
#include "tools/words/diagnosis_composer.h"

#include <algorithm>
#include <string>

namespace scenario::tool::composing {

std::optional<std::string> composer::station_message() {
    switch (e_->code) {
        case error_code::station_position_not_on_50:
            return i18n::say(l_, "{who}: its position is not a multiple of 50",
                             {{"who", who(line_item::station)}});
        case error_code::station_area_not_on_100: {
            const std::optional<int32_t> l = number_field(e_->place, 3);
            if (l)
                return i18n::say(l_, "{who}: its area length, {length}, is not a multiple of 100",
                                 {{"who", who(line_item::station)}, {"length", metres(*l)}});
            return i18n::say(l_, "{who}: its area length is not a multiple of 100",
                             {{"who", who(line_item::station)}});
        }
        case error_code::too_many_stations:
            return too_many_stations();
        case error_code::stations_too_close:
            return stations_too_close();
        case error_code::stop_cell_too_early:
            if (e_->cell)
                return i18n::say(
                    l_,
                    "{who}: its stop cell would lie at or before cell 1 (cell {cell}); the station "
                    "area must end beyond 100 m",
                    {{"who", who(line_item::station)}, {"cell", *e_->cell}});
            return i18n::say(l_,
                             "{who}: its stop cell would lie at or before cell 1; the station area must end "
                             "beyond 100 m",
                             {{"who", who(line_item::station)}});
        default:
            return std::nullopt;
    }
}

std::string composer::too_many_stations() const {
    // The boards' records are the ones read from a tunnel-name board line.
    int32_t boards = 0;
    for (const source_place& o : log_.record_origins)
        if (o.known && o.item == line_item::tunnel_board)
            ++boards;
    return i18n::say(l_,
                     "{who}: one station too many: stations and the {boards} tunnel-name boards share the "
                     "records 1 to 80, so at most {most} stations fit",
                     {{"who", who(line_item::station)}, {"boards", boards}, {"most", 78 - boards}});
}

std::string composer::stations_too_close() {
    for (int i = prima_voce_cartelli - 1; i >= 2; --i) {
        const source_place& o = log_.record_origins[static_cast<std::size_t>(i)];
        if (!o.known || !e_->place.known || o.source != e_->place.source || o.line != e_->place.line)
            continue;
        const voce& v = s_.voci[static_cast<std::size_t>(i)];
        const voce& previous = s_.voci[static_cast<std::size_t>(i - 1)];
        const int64_t gap = int64_t{route::area_start(v)} - route::area_end(previous);
        const bool named = !previous.testo.empty();
        const std::initializer_list<i18n::argument> facts = {{"who", who(line_item::station)},
                                                             {"start", metres(route::area_start(v))},
                                                             {"gap", metres(gap)},
                                                             {"name", previous.testo},
                                                             {"end", metres(route::area_end(previous))},
                                                             {"needed", metres(route::least_open_line)}};
        add_related(log_.record_origins[static_cast<std::size_t>(i - 1)],
                    named ? i18n::say(l_, "the previous station, {name}, whose area ends at {end}", facts)
                          : i18n::say(l_, "the previous station whose area ends at {end}", facts));
        if (gap >= 0 && named)
            return i18n::say(l_,
                             "{who}: its area starts at {start}, only {gap} after the area of the previous "
                             "station, {name}, ends ({end}); {needed} are needed between them",
                             facts);
        if (gap >= 0)
            return i18n::say(l_,
                             "{who}: its area starts at {start}, only {gap} after the area of the previous "
                             "station ends ({end}); {needed} are needed between them",
                             facts);
        if (named)
            return i18n::say(l_,
                             "{who}: its area starts at {start}, before the area of the previous station, "
                             "{name}, ends ({end}); {needed} are needed between them",
                             facts);
        return i18n::say(l_,
                         "{who}: its area starts at {start}, before the area of the previous station ends "
                         "({end}); {needed} are needed between them",
                         facts);
    }
    return i18n::say(l_, "{who}: its area starts less than {needed} after the previous station's area ends",
                     {{"who", who(line_item::station)}, {"needed", metres(route::least_open_line)}});
}

}  // namespace scenario::tool::composing
