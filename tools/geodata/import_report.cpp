// The import report as data and as words, and the geo record.
#include "tools/geodata/import_report.h"

#include "compiler/route_facts.h"
#include "tools/i18n/messages.h"
#include "tools/words/text_encoding.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace scenario::geodata {

namespace {

// Figures to a tenth (metres) or hundredth (degrees): enough for a person.
double round_to(double v, double step) {
    return std::isfinite(v) ? std::nearbyint(v / step) * step : 0.0;
}

std::string clock(int32_t s) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
    return text;
}

std::string fixed(double v, int decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

}  // namespace

nlohmann::ordered_json report_json(i18n::language l, const report_inputs& in) {
    const fit::fit_report& r = in.draft.line.report;
    nlohmann::ordered_json j;
    j["draft"] = true;
    j["note"] = i18n::say(l,
                          "a draft scenario: the timetable is the running-time estimate plus {margin}% and "
                          "is for the author to set",
                          {{"margin", fixed(in.options.margin_percent, 0)}});
    j["source"] = {{"file", in.options.geometry.filename().string()},
                   {"driver", in.source.driver},
                   {"pieces", in.source.pieces.size()},
                   {"points", in.source_line.size()}};
    j["start"] = in.notes.start;
    j["heights"] = in.notes.heights;
    j["line_length"] = round_to(r.line_length, 0.1);
    j["route_length"] = in.draft.line.length;
    j["start_km_m"] = in.draft.start_km_m;
    nlohmann::ordered_json bends = nlohmann::ordered_json::array();
    for (const fit::bend_report& b : r.bends) {
        nlohmann::ordered_json pieces = nlohmann::ordered_json::array();
        for (const fit::curve_line& c : b.pieces)
            pieces.push_back({{"start", c.start},
                              {"length", c.length},
                              {"class", c.curve_class},
                              {"side", c.left ? "left" : "right"}});
        bends.push_back({{"from", round_to(b.from, 0.1)},
                         {"to", round_to(b.to, 0.1)},
                         {"line_radius", round_to(b.line_radius, 1)},
                         {"line_angle_deg", round_to(b.line_angle_deg, 0.01)},
                         {"fitted_angle_deg", round_to(b.fitted_angle_deg, 0.01)},
                         {"angle_error_deg", round_to(b.fitted_angle_deg - b.line_angle_deg, 0.01)},
                         {"sharper_than_class6", b.sharper_than_class6},
                         {"pieces", pieces}});
    }
    j["bends"] = bends;
    j["heading_error"] = {{"max_deg", round_to(r.heading_error_max_deg, 0.01)},
                          {"at", round_to(r.heading_error_at, 1)},
                          {"outside_bends_max_deg", round_to(r.heading_error_straight_max_deg, 0.01)}};
    j["lateral"] = {{"max", round_to(r.lateral_max, 0.1)},
                    {"rms", round_to(r.lateral_rms, 0.1)},
                    {"at", round_to(r.lateral_at, 1)}};
    j["height_error"] = {{"rms", round_to(r.height_rms, 0.01)},
                         {"max", round_to(r.height_max, 0.01)},
                         {"at", round_to(r.height_at, 1)}};
    j["compiler_stretch"] = round_to(r.compiler_stretch, 0.0001);
    j["taken"] = in.features.taken;
    nlohmann::ordered_json dropped = nlohmann::ordered_json::array();
    for (const fit::dropped& d : in.features.dropped)
        dropped.push_back({{"what", d.what}, {"why", d.why}});
    for (const fit::dropped& d : in.written.dropped)
        dropped.push_back({{"what", d.what}, {"why", d.why}});
    j["dropped"] = dropped;
    j["added"] = in.written.added;
    j["warnings"] = in.notes.warnings;
    nlohmann::ordered_json timetable = nlohmann::ordered_json::array();
    const stato_scenario& s = *in.compiled.state;
    for (const route::station& st : route::stations(s.celle, s.voci, &in.compiled.log)) {
        nlohmann::ordered_json e{{"name", tool::from_windows1252(st.name)}, {"position", st.position}};
        if (st.arrival)
            e["arrival"] = clock(*st.arrival);
        if (st.departure)
            e["departure"] = clock(*st.departure);
        timetable.push_back(e);
    }
    j["timetable"] = timetable;
    j["placing"] = placing_json(in.place);
    return j;
}

std::string report_text(i18n::language l, const nlohmann::ordered_json& j) {
    // Numbers as the JSON holds them, or fixed to the report's decimals.
    const auto number = [](const nlohmann::ordered_json& v) { return v.dump(); };
    const auto fixed_of = [](const nlohmann::ordered_json& v, int decimals) {
        return fixed(v.get<double>(), decimals);
    };
    std::ostringstream o;
    o << i18n::say(l, "Import of {file} ({driver}, {pieces} piece(s), {points} points)",
                   {{"file", j["source"]["file"].get<std::string>()},
                    {"driver", j["source"]["driver"].get<std::string>()},
                    {"pieces", number(j["source"]["pieces"])},
                    {"points", number(j["source"]["points"])}})
      << "\n";
    o << i18n::say(l, "DRAFT: {note}", {{"note", j["note"].get<std::string>()}}) << "\n";
    o << i18n::say(l, "route start: {start}", {{"start", j["start"].get<std::string>()}}) << "\n";
    o << i18n::say(l, "heights: {heights}", {{"heights", j["heights"].get<std::string>()}}) << "\n";
    o << i18n::say(l, "line length {line} m, route length {route} m, first km post {km} m",
                   {{"line", fixed_of(j["line_length"], 1)},
                    {"route", number(j["route_length"])},
                    {"km", number(j["start_km_m"])}})
      << "\n";
    o << i18n::say(l, "bends: {count}", {{"count", j["bends"].size()}}) << "\n";
    for (const auto& b : j["bends"]) {
        o << "  "
          << i18n::say(l,
                       "{from}-{to} m: line radius {radius} m, angle {angle} deg; fitted {fitted} deg (error "
                       "{error}) with",
                       {{"from", fixed_of(b["from"], 0)},
                        {"to", fixed_of(b["to"], 0)},
                        {"radius", fixed_of(b["line_radius"], 0)},
                        {"angle", fixed_of(b["line_angle_deg"], 2)},
                        {"fitted", fixed_of(b["fitted_angle_deg"], 2)},
                        {"error", fixed_of(b["angle_error_deg"], 2)}});
        for (const auto& p : b["pieces"]) {
            const bool left = p["side"].get<std::string>() == "left";
            const std::string_view piece =
                left ? i18n::to_translate("class {class} left {length} m from {start}")
                     : i18n::to_translate("class {class} right {length} m from {start}");
            o << " "
              << i18n::fill(i18n::translate(l, piece), {{"class", number(p["class"])},
                                                        {"length", number(p["length"])},
                                                        {"start", number(p["start"])}});
        }
        if (b["sharper_than_class6"].get<bool>())
            o << i18n::translate(l, "; sharper than class 6: its angle kept over a longer stretch");
        o << "\n";
    }
    o << i18n::say(l, "heading error: max {max} deg at {at} m; outside the bends max {outside} deg",
                   {{"max", fixed_of(j["heading_error"]["max_deg"], 2)},
                    {"at", fixed_of(j["heading_error"]["at"], 0)},
                    {"outside", fixed_of(j["heading_error"]["outside_bends_max_deg"], 2)}})
      << "\n";
    o << i18n::say(l, "lateral deviation (route drawn 1 m per metre): max {max} m at {at} m, RMS {rms} m",
                   {{"max", fixed_of(j["lateral"]["max"], 1)},
                    {"at", fixed_of(j["lateral"]["at"], 0)},
                    {"rms", fixed_of(j["lateral"]["rms"], 1)}})
      << "\n";
    o << i18n::say(l, "height error: RMS {rms} m, max {max} m at {at} m",
                   {{"rms", fixed_of(j["height_error"]["rms"], 2)},
                    {"max", fixed_of(j["height_error"]["max"], 2)},
                    {"at", fixed_of(j["height_error"]["at"], 0)}})
      << "\n";
    o << i18n::say(
             l,
             "compiler's stretch: the compiled plan is {stretch} times the route's length (the compiler's "
             "own, kept)",
             {{"stretch", fixed_of(j["compiler_stretch"], 4)}})
      << "\n";
    o << (j["taken"].empty() ? i18n::translate(l, "from tags: nothing") : i18n::translate(l, "from tags:"))
      << "\n";
    for (const auto& t : j["taken"])
        o << "  " << t.get<std::string>() << "\n";
    if (!j["dropped"].empty()) {
        o << i18n::translate(l, "dropped:") << "\n";
        for (const auto& d : j["dropped"])
            o << "  " << d["what"].get<std::string>() << ": " << d["why"].get<std::string>() << "\n";
    }
    for (const auto& a : j["added"])
        o << i18n::say(l, "added: {item}", {{"item", a.get<std::string>()}}) << "\n";
    for (const auto& w : j["warnings"])
        o << i18n::say(l, "warning: {message}", {{"message", w.get<std::string>()}}) << "\n";
    o << i18n::translate(l, "draft timetable:") << "\n";
    for (const auto& t : j["timetable"]) {
        const i18n::argument name{"name", t["name"].get<std::string>()};
        const i18n::argument position{"position", number(t["position"])};
        const i18n::argument arrival{"arrival", t.contains("arrival") ? t["arrival"].get<std::string>() : ""};
        const i18n::argument departure{"departure",
                                       t.contains("departure") ? t["departure"].get<std::string>() : ""};
        std::string_view row = i18n::to_translate("{name} at {position} m");
        if (t.contains("arrival") && t.contains("departure"))
            row = i18n::to_translate("{name} at {position} m, arrives {arrival}, leaves {departure}");
        else if (t.contains("arrival"))
            row = i18n::to_translate("{name} at {position} m, arrives {arrival}");
        else if (t.contains("departure"))
            row = i18n::to_translate("{name} at {position} m, leaves {departure}");
        o << "  " << i18n::fill(i18n::translate(l, row), {name, position, arrival, departure}) << "\n";
    }
    o << i18n::say(l, "placed at {place}, heading {heading} deg",
                   {{"place", describe(lon_lat{j["placing"]["origin"]["lon"].get<double>(),
                                               j["placing"]["origin"]["lat"].get<double>()})},
                    {"heading", fixed_of(j["placing"]["heading_deg"], 3)}})
      << "\n";
    return o.str();
}

nlohmann::ordered_json geo_record_json(const report_inputs& in) {
    nlohmann::ordered_json j;
    j["format"] = "scenario geo record 1";
    j["name"] = in.options.name;
    j["train"] = in.options.train;
    j["placing"] = placing_json(in.place);
    nlohmann::ordered_json line = nlohmann::ordered_json::array();
    for (const lon_lat& p : in.source_line)
        line.push_back({p.lon, p.lat});
    j["source_line"] = line;
    // The same line in the plan's frame (metres: +y the route's first
    // heading, +x to its right), for the page that draws the plan.
    const double a = in.place.heading_deg * M_PI / 180, c = std::cos(a), s = std::sin(a);
    nlohmann::ordered_json plan = nlohmann::ordered_json::array();
    for (const xy& p : in.source_plane) {
        const double dx = p.x - in.place.origin_plane.x, dy = p.y - in.place.origin_plane.y;
        plan.push_back({round_to(dx * c - dy * s, 0.01), round_to(dx * s + dy * c, 0.01)});
    }
    j["source_plan"] = plan;
    const fit::fit_report& r = in.draft.line.report;
    j["figures"] = {{"line_length", round_to(r.line_length, 0.1)},
                    {"route_length", in.draft.line.length},
                    {"bends", r.bends.size()},
                    {"heading_error_max_deg", round_to(r.heading_error_max_deg, 0.01)},
                    {"lateral_max", round_to(r.lateral_max, 0.1)},
                    {"lateral_rms", round_to(r.lateral_rms, 0.1)},
                    {"height_rms", round_to(r.height_rms, 0.01)},
                    {"height_max", round_to(r.height_max, 0.01)},
                    {"compiler_stretch", round_to(r.compiler_stretch, 0.0001)},
                    {"dropped", in.features.dropped.size() + in.written.dropped.size()}};
    return j;
}

}  // namespace scenario::geodata
