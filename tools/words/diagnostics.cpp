#include "tools/words/diagnostics.h"

#include "tools/i18n/messages.h"
#include "tools/words/diagnosis_composer.h"

#include <algorithm>
#include <string>

namespace scenario::tool {

// The names are nouns filled into sentences; the context keeps "line" (a
// line of text here) apart from the railway line.
std::string element_name(line_item e, i18n::language l) {
    using el = line_item;
    switch (e) {
        case el::none:
            return std::string(i18n::translate_in_context(l, "element", "line"));
        case el::route_length:
            return std::string(i18n::translate_in_context(l, "element", "route length"));
        case el::progressive:
            return std::string(i18n::translate_in_context(l, "element", "kilometric progressive"));
        case el::scenery:
            return std::string(i18n::translate_in_context(l, "element", "scenery value"));
        case el::signal_repetition:
            return std::string(i18n::translate_in_context(l, "element", "signal repetition"));
        case el::gradient:
            return std::string(i18n::translate_in_context(l, "element", "gradient"));
        case el::curve:
            return std::string(i18n::translate_in_context(l, "element", "curve"));
        case el::tunnel:
            return std::string(i18n::translate_in_context(l, "element", "tunnel"));
        case el::speed_board:
            return std::string(i18n::translate_in_context(l, "element", "maximum-speed board"));
        case el::tunnel_board:
            return std::string(i18n::translate_in_context(l, "element", "tunnel-name board"));
        case el::braked_mass:
            return std::string(i18n::translate_in_context(l, "element", "braked mass"));
        case el::coaches:
            return std::string(i18n::translate_in_context(l, "element", "number of coaches"));
        case el::speed_limit:
            return std::string(i18n::translate_in_context(l, "element", "speed limit"));
        case el::adhesion:
            return std::string(i18n::translate_in_context(l, "element", "adhesion"));
        case el::clock:
            return std::string(i18n::translate_in_context(l, "element", "clock"));
        case el::sand:
            return std::string(i18n::translate_in_context(l, "element", "sand"));
        case el::signal:
            return std::string(i18n::translate_in_context(l, "element", "signal"));
        case el::slowdown:
            return std::string(i18n::translate_in_context(l, "element", "slowdown"));
        case el::abbattimento:
            return std::string(i18n::translate_in_context(l, "element", "abbattimento point"));
        case el::station:
            return std::string(i18n::translate_in_context(l, "element", "station"));
    }
    return std::string(i18n::translate_in_context(l, "element", "line"));
}

const char* severity_name(error_severity g) {
    switch (g) {
        case error_severity::reader_stop:
            return "reader";
        case error_severity::sweep:
            return "sweep";
        case error_severity::fatal:
            return "fatal";
    }
    return "reader";
}

std::string severity_effect(error_severity g, i18n::language l) {
    switch (g) {
        case error_severity::reader_stop:
            return std::string(i18n::translate(l, "reading stopped there"));
        case error_severity::sweep:
            return std::string(i18n::translate(l, "the compile went on"));
        case error_severity::fatal:
            return std::string(i18n::translate(l, "the compile stopped, no file written"));
    }
    return "";
}

std::vector<diagnosis> diagnose(const stato_scenario& s, const compile_log& log,
                                const std::optional<error_code>& stamp, i18n::language l) {
    composing::composer c(s, log, l);
    std::vector<diagnosis> list;
    list.reserve(log.errors.size() + 1);
    for (std::size_t i = 0; i < log.errors.size(); ++i)
        list.push_back(c.compose(log.errors[i], i));
    if (stamp) {
        // The compile logs its stamp errors; a log that did not still gets one.
        logged_error fatal;
        fatal.code = *stamp;
        if (list.empty() || list.back().code != fatal.code)
            list.push_back(c.compose(fatal, log.errors.size()));
    }
    return list;
}

}  // namespace scenario::tool
