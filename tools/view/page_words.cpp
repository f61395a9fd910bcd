// The page's own texts, written here in English as the script writes them,
// so that the catalogue holds them and the page gets them in its language.
#include "tools/view/page_words.h"

#include "tools/i18n/messages.h"

namespace scenario::view {

namespace {

using i18n::to_translate;

// Every text the page's script and index.html write, by its English; the
// script looks them up by the same English. Sentences keep their named
// placeholders ("{name}"), which the script fills.
constexpr std::string_view page_texts[] = {
    // The frame: title, status, the drawing's hints and the legend.
    to_translate("Scenario view"),
    to_translate("Scenario"),
    to_translate("{name}, train {train}"),
    to_translate("{name} {train} – scenario view"),
    to_translate("connecting…"),
    to_translate("connection to the viewer lost; trying again…"),
    to_translate("Language of the page"),
    to_translate("Show the page in Italian"),
    to_translate("Show the page in English"),
    to_translate("Track plan: drag to pan, wheel or + and - to zoom, 0 to fit"),
    to_translate("drag: pan · wheel, + −: zoom · arrows: pan · 0: fit"),
    to_translate("Gradient profile"),
    to_translate("Permitted speed"),
    to_translate(
        "{permitted}: the line's limits, lowered by {slowdowns} (▲ advance cell, | approach cells) · "
        "{boards} with their speeds as written; they do not change the permitted speed, because the "
        "sources do not say which of a board's speeds applies to this train · {stations}"),
    to_translate("permitted speed"),
    to_translate("slowdowns"),
    to_translate("◆ boards"),
    to_translate("timed stations"),
    to_translate("compiled at {time} in {ms} ms"),
    to_translate("The run description was not read: reading the line description stopped at line {line} "
                 "(error {number}: {message}). The line is drawn as far as it was read, to {read_to} of "
                 "{length}; no station, signal or slowdown is known."),
    // The side panel's headings and notes.
    to_translate("Errors and warnings"),
    to_translate("Cell"),
    to_translate("Click the plan or the profile to see the cell there."),
    to_translate("Source"),
    to_translate("The source line behind a cell or an error shows here."),
    to_translate("Timetable"),
    to_translate("Documents"),
    to_translate("The driver's documents as scenario package writes them."),
    // The errors and warnings: an entry's badge by its severity.
    to_translate("none"),
    to_translate("reader {code}"),
    to_translate("sweep {code}"),
    to_translate("fatal {code}"),
    to_translate("warning {code}"),
    // The timetable and the running times.
    to_translate("the kilometre post, as the train card gives it"),
    to_translate("metres from the route's start"),
    to_translate("Station"),
    to_translate("Arrives"),
    to_translate("the time the train passes without stopping"),
    to_translate("Passes"),
    to_translate("Leaves"),
    to_translate("Between"),
    to_translate("Sched."),
    to_translate("Bound"),
    to_translate("Estim."),
    to_translate("Margin"),
    to_translate("{from} → {to} ({dwell} s stop)"),
    to_translate("scheduled below the time at the permitted speed all the way"),
    to_translate(
        "Running times (m:ss). Bound: at the permitted speed all the way, with the stop; no train is "
        "faster. Estimate: a train of {length} m accelerating at {acceleration} m/s² and braking at "
        "{braking} m/s² (the tool's assumptions). Margin: scheduled against the estimate."),
    // The speed band's hover.
    to_translate("maximum-speed board at {km} km: {speeds} km/h (a {a}, b {b}, c {c})"),
    to_translate(
        "maximum-speed board at {km} km: {speeds} km/h (a {a}, b {b}, c {c}, read back from the cell)"),
    to_translate("{km} km: permitted {speed} km/h"),
    to_translate("{km} km: permitted {speed} km/h (slowdown; the line allows {line})"),
    // The cell and the source line.
    to_translate("no cell at {metre} m"),
    to_translate("no cell {index}"),
    to_translate("cell {index} ({from} to {to} m):"),
    to_translate("station {name}"),
    to_translate("board “{text}”"),
    to_translate("gradient {value} ‰"),
    to_translate("what stands in it: the {element} on {place}"),
    to_translate(
        "the compile stamps the scenario's identity here (dato1 and dato2); no item may stand in it"),
    to_translate("the compile recorded no source line for what stands in it"),
    to_translate("nothing stands in it"),
    to_translate(
        "speed, adhesion and gradient: the compile records no source line for a cell's profile values"),
    to_translate("{file}, line {line} of {total}"),
    to_translate("this line placed no item in a cell"),
    // The driver's documents.
    to_translate("Details: {file}"),
    to_translate("Train card"),
    to_translate("Slow order"),
    to_translate("Notes"),
    // An imported draft's figures.
    to_translate("Imported draft (the blue line is the source's)"),
    to_translate("line / route"),
    to_translate("{line} m / {route} m, {bends} bends"),
    to_translate("heading error"),
    to_translate("max {value}°"),
    to_translate("lateral deviation"),
    to_translate("max {lateral} m, RMS {rms} m"),
    to_translate("heights"),
    to_translate("RMS {rms} m, max {max} m"),
    to_translate("compiler's stretch"),
    to_translate("dropped"),
};

}  // namespace

i18n::language request_language(const page_language& p, std::string_view accept_language,
                                std::string_view asked) {
    if (const std::optional<i18n::language> l = i18n::language_option(asked))
        return *l;
    if (p.told)
        return p.tool;
    return i18n::language_of_accept_language(accept_language).value_or(p.tool);
}

nlohmann::ordered_json page_words_json(i18n::language l) {
    nlohmann::ordered_json words = nlohmann::ordered_json::object();
    for (std::string_view english : page_texts)
        words[std::string(english)] = std::string(i18n::translate(l, english));
    // Counted texts: the singular for one, as in both languages.
    const auto counted = [&words](std::string_view one, std::string_view many, std::string_view one_here,
                                  std::string_view many_here) {
        words[std::string(one)] = std::string(one_here);
        words[std::string(many)] = std::string(many_here);
    };
    counted("{n} error", "{n} errors", i18n::translate_count(l, "{n} error", "{n} errors", 1),
            i18n::translate_count(l, "{n} error", "{n} errors", 2));
    counted("{n} warning", "{n} warnings", i18n::translate_count(l, "{n} warning", "{n} warnings", 1),
            i18n::translate_count(l, "{n} warning", "{n} warnings", 2));
    counted("and {n} consequence", "and {n} consequences",
            i18n::translate_count(l, "and {n} consequence", "and {n} consequences", 1),
            i18n::translate_count(l, "and {n} consequence", "and {n} consequences", 2));
    return {{"lang", i18n::language_code(l)}, {"words", std::move(words)}};
}

}  // namespace scenario::view
