#include "tools/documents/author_details.h"

#include "tools/core/file_io.h"
#include "tools/i18n/messages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>

namespace scenario::tool {

using nlohmann::json;

namespace {

// A failure while reading one key: its path in the file and what was expected
// (English, translated when worded; {keys} filled from `keys`).
struct bad_value {
    std::string where;
    std::string_view expected;
    std::string keys;
};

void only_keys(const json& object, const std::set<std::string>& known, const std::string& where) {
    if (!object.is_object())
        throw bad_value{where, i18n::to_translate("an object"), {}};
    for (const auto& item : object.items()) {
        if (known.count(item.key()))
            continue;
        std::string list;
        for (const std::string& k : known)
            list += (list.empty() ? "" : ", ") + k;
        throw bad_value{where + "." + item.key(),
                        i18n::to_translate("none of this name: the keys here are {keys}"), list};
    }
}

std::string text(const json& v, const std::string& where) {
    if (!v.is_string())
        throw bad_value{where, i18n::to_translate("a text in quotes"), {}};
    return v.get<std::string>();
}

std::vector<std::string> texts(const json& v, const std::string& where) {
    if (!v.is_array())
        throw bad_value{where, i18n::to_translate("a list of texts"), {}};
    std::vector<std::string> list;
    for (std::size_t i = 0; i < v.size(); ++i)
        list.push_back(text(v[i], where + "[" + std::to_string(i) + "]"));
    return list;
}

int32_t whole(const json& v, const std::string& where) {
    if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 1000000)
        throw bad_value{where, i18n::to_translate("a whole number from 0 to 1000000"), {}};
    return v.get<int32_t>();
}

// Kilometres with up to three decimals, kept as metres.
int32_t kilometres(const json& v, const std::string& where) {
    if (!v.is_number() || v.get<double>() < -10000 || v.get<double>() > 10000)
        throw bad_value{where, i18n::to_translate("kilometres as a number, e.g. 35.330"), {}};
    return static_cast<int32_t>(std::lround(v.get<double>() * 1000));
}

// "16:22" or "16:22:30"; hours up to 47 for a run past midnight.
int32_t clock_time(const json& v, const std::string& where) {
    const std::string t = v.is_string() ? v.get<std::string>() : "";
    int h = 0, m = 0, s = 0;
    char tail = 0;
    const int n = std::sscanf(t.c_str(), "%d:%d:%d%c", &h, &m, &s, &tail);
    if ((n != 2 && n != 3) || h < 0 || h > 47 || m < 0 || m > 59 || s < 0 || s > 59 ||
        t.find_first_not_of("0123456789:") != std::string::npos)
        throw bad_value{where, i18n::to_translate("a time \"HH:MM\" or \"HH:MM:SS\""), {}};
    return h * 3600 + m * 60 + s;
}

station_details station(const json& v, const std::string& where) {
    only_keys(v, {"card_name", "order_name", "km", "passing"}, where);
    station_details d;
    if (v.contains("card_name"))
        d.card_name = text(v["card_name"], where + ".card_name");
    if (v.contains("order_name"))
        d.order_name = text(v["order_name"], where + ".order_name");
    if (v.contains("km"))
        d.km_metres = kilometres(v["km"], where + ".km");
    if (v.contains("passing"))
        d.passing_time = clock_time(v["passing"], where + ".passing");
    return d;
}

slowdown_details slowdown(const json& v, const std::string& where) {
    only_keys(v, {"km_post", "prescriptions"}, where);
    slowdown_details d;
    if (v.contains("km_post"))
        d.km_post = whole(v["km_post"], where + ".km_post");
    if (v.contains("prescriptions"))
        d.prescriptions = text(v["prescriptions"], where + ".prescriptions");
    return d;
}

author_details details(const json& v) {
    only_keys(v,
              {"speed_category", "classification", "braked_mass_tonnes", "line_name", "route", "card_origin",
               "card_destination", "stations", "slowdowns", "notes", "notes_closing"},
              "");
    author_details d;
    for (auto [key, field] : {std::pair{"speed_category", &d.speed_category},
                              {"classification", &d.classification},
                              {"line_name", &d.line_name},
                              {"route", &d.route},
                              {"card_origin", &d.card_origin},
                              {"card_destination", &d.card_destination}})
        if (v.contains(key))
            *field = text(v[key], std::string(".") + key);
    if (v.contains("braked_mass_tonnes"))
        d.braked_mass_tonnes = whole(v["braked_mass_tonnes"], ".braked_mass_tonnes");
    if (v.contains("stations")) {
        if (!v["stations"].is_object())
            throw bad_value{".stations", i18n::to_translate("an object with one key per station name"), {}};
        for (const auto& item : v["stations"].items())
            d.stations[item.key()] = station(item.value(), ".stations[\"" + item.key() + "\"]");
    }
    if (v.contains("slowdowns")) {
        if (!v["slowdowns"].is_array())
            throw bad_value{
                ".slowdowns", i18n::to_translate("a list, one object per slowdown in running order"), {}};
        for (std::size_t i = 0; i < v["slowdowns"].size(); ++i)
            d.slowdowns.push_back(slowdown(v["slowdowns"][i], ".slowdowns[" + std::to_string(i) + "]"));
    }
    if (v.contains("notes"))
        d.notes = texts(v["notes"], ".notes");
    if (v.contains("notes_closing")) {
        if (!v["notes_closing"].is_array())
            throw bad_value{
                ".notes_closing", i18n::to_translate("a list of paragraphs, each a list of lines"), {}};
        for (std::size_t i = 0; i < v["notes_closing"].size(); ++i)
            d.notes_closing.push_back(
                texts(v["notes_closing"][i], ".notes_closing[" + std::to_string(i) + "]"));
    }
    return d;
}

}  // namespace

result<author_details> parse_author_details(i18n::language l, const std::string& text_in,
                                            const std::string& file) {
    json v;
    try {
        v = json::parse(text_in);
    } catch (const json::parse_error& e) {
        return failure{i18n::say(l, "{file}: not JSON: {reason}", {{"file", file}, {"reason", e.what()}})};
    }
    try {
        return details(v);
    } catch (const bad_value& b) {
        const std::string expected = i18n::fill(i18n::translate(l, b.expected), {{"keys", b.keys}});
        if (b.where.empty())
            return failure{i18n::say(l, "{file}: the file: expected {expected}",
                                     {{"file", file}, {"expected", expected}})};
        return failure{i18n::say(l, "{file}: {where}: expected {expected}",
                                 {{"file", file}, {"where", b.where}, {"expected", expected}})};
    }
}

result<author_details> read_author_details(i18n::language l, const std::filesystem::path& path) {
    result<std::string> bytes = read_file(path, l);
    if (!bytes)
        return failure{bytes.error()};
    return parse_author_details(l, *bytes, display_path(path));
}

std::string author_details_name(const std::string& scenario, const std::string& train) {
    return details_file_name(scenario_names{scenario, train, false});
}

details_source find_details_file(const std::filesystem::path& directory, const scenario_names& names,
                                 const std::optional<std::filesystem::path>& given) {
    details_source d;
    if (given) {
        d.file = *given;
        return d;
    }
    d.expected = details_file_name(names);
    std::error_code ec;
    if (std::filesystem::exists(directory / path_from_utf8(d.expected), ec)) {
        d.file = directory / path_from_utf8(d.expected);
        return d;
    }
    const std::filesystem::path from = directory.empty() ? std::filesystem::path(".") : directory;
    for (std::filesystem::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        const std::u8string u = it->path().filename().u8string();
        const std::optional<std::string> train =
            train_of_details_file(std::string(u.begin(), u.end()), names.name);
        if (train && *train != names.train)
            d.other_trains.push_back(directory / it->path().filename());
    }
    std::sort(d.other_trains.begin(), d.other_trains.end());
    return d;
}

std::string details_used(i18n::language l, const details_source& d) {
    if (d.file)
        return display_path(*d.file);
    return i18n::say(l, "none (no {file} beside the sources)", {{"file", d.expected}});
}

std::string other_train_warning(i18n::language l, const details_source& d, const scenario_names& names) {
    if (d.other_trains.empty())
        return {};
    std::string list;
    for (std::size_t i = 0; i < d.other_trains.size(); ++i) {
        const std::u8string u = d.other_trains[i].filename().u8string();
        const std::string file(u.begin(), u.end());
        if (i == 0)
            list = file;
        else if (i + 1 == d.other_trains.size())
            list = i18n::say(l, "{list} and {last}", {{"list", list}, {"last", file}});
        else
            list = i18n::say(l, "{list}, {next}", {{"list", list}, {"next", file}});
    }
    return i18n::fill(
        i18n::translate_count(l,
                              "the details file {files} is for another train than {train}, so the "
                              "documents get no details from it; the details of train {train} are "
                              "read from {expected} (rename the file, or give --details)",
                              "the details files {files} are for another train than {train}, so the "
                              "documents get no details from them; the details of train {train} are "
                              "read from {expected} (rename the file, or give --details)",
                              d.other_trains.size()),
        {{"files", list}, {"train", names.train}, {"expected", d.expected}});
}

}  // namespace scenario::tool
