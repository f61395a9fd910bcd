// The language the server speaks: the editor's locale from initialize when
// the tool speaks it, else the language `scenario lsp` was started in; every
// hover, quick fix, completion and outline detail of the session uses it.
#include "tests/lsp/lsp_support.h"
#include "tests/lsp/program_pair.h"

#include <gtest/gtest.h>
#include <optional>

namespace scenario::tool::lsp::testing {
namespace {

using test_support::place_of;

// A server started in `tool` language, initialized with `locale` (none: no
// locale in the params), the program's sources open with one keyword typo.
struct language_session {
    std::vector<json> sent;
    server s;
    std::string run;

    language_session(i18n::language tool, const std::optional<std::string>& locale)
        : s([this](const json& m) { sent.push_back(m); }, {}, tool) {
        json params = {{"capabilities", json::object()}};
        if (locale)
            params["locale"] = *locale;
        s.handle(request(0, "initialize", params));
        s.handle(note("initialized", json::object()));
        run = program_run();
        run.replace(run.find("segnale,    3650"), 7, "segnalle");
        s.handle(did_open(line_uri, program_line()));
        s.handle(did_open(run_uri, run));
        s.publish_pending();
    }
    json result(int id, const std::string& method, const json& params) {
        s.handle(request(id, method, params));
        for (auto i = sent.rbegin(); i != sent.rend(); ++i)
            if (i->contains("id") && (*i)["id"] == id)
                return (*i)["result"];
        return nullptr;
    }
    std::string hover(const std::string& line_start, const std::string& word) {
        const auto [line, column] = place_of(run, line_start, word);
        const json h = result(
            1, "textDocument/hover",
            {{"textDocument", {{"uri", run_uri}}}, {"position", {{"line", line}, {"character", column}}}});
        return h.is_null() ? "" : h["contents"]["value"].get<std::string>();
    }
    std::string fix_title() {
        const auto [line, column] = place_of(run, "segnalle", "segnalle");
        const json range = {{"start", {{"line", line}, {"character", column}}},
                            {"end", {{"line", line}, {"character", column + 8}}}};
        const json actions = result(2, "textDocument/codeAction",
                                    {{"textDocument", {{"uri", run_uri}}},
                                     {"range", range},
                                     {"context", {{"diagnostics", json::array()}}}});
        return actions.size() == 1 ? actions[0]["title"].get<std::string>() : actions.dump();
    }
};

struct language_case {
    const char* name;
    i18n::language tool;
    std::optional<std::string> locale;
    bool italian;
};

TEST(LspLanguage, TheEditorsLocaleElseTheToolsLanguageWordsEveryAnswer) {
    using enum i18n::language;
    const std::vector<language_case> cases = {
        {"no locale, English tool", english, std::nullopt, false},
        {"Italian editor", english, "it", true},
        {"Italian editor with a region", english, "it-IT", true},
        {"English editor, Italian tool", italian, "en-US", false},
        {"no locale, Italian tool", italian, std::nullopt, true},
        {"a language the tool does not speak, Italian tool", italian, "fr", true},
        {"a language the tool does not speak, English tool", english, "de-DE", false},
    };
    for (const language_case& c : cases) {
        SCOPED_TRACE(c.name);
        language_session t(c.tool, c.locale);
        EXPECT_EQ(t.s.language(), c.italian ? italian : english);

        const std::string keyword = t.hover("stazione,    1800", "stazione");
        const std::string value = t.hover("stazione,    1800", "1800");
        const std::string title = t.fix_title();
        if (c.italian) {
            EXPECT_NE(keyword.find("Riconosciuta quando il campo della parola chiave contiene \"stazione\""),
                      std::string::npos)
                << keyword;
            EXPECT_NE(value.find("**posizione**: posizione della stazione, valore 1 di 17"),
                      std::string::npos)
                << value;
            EXPECT_NE(value.find("\n- unità: m\n- ampiezza: a 32 bit con segno\n- letto come 1800\n"),
                      std::string::npos)
                << value;
            EXPECT_NE(value.find("\n\nPosizione: km 1.800 dall'inizio del percorso, cella "),
                      std::string::npos)
                << value;
            EXPECT_EQ(title, "Sostituire con 'segnale'");
        } else {
            EXPECT_NE(keyword.find("Recognised when the keyword field contains \"stazione\""),
                      std::string::npos)
                << keyword;
            EXPECT_NE(value.find("**posizione**: position of the station, value 1 of 17"), std::string::npos)
                << value;
            EXPECT_NE(value.find("\n- unit: m\n- width: 32-bit signed\n- read as 1800\n"), std::string::npos)
                << value;
            EXPECT_NE(value.find("\n\nAt km 1.800 from the route's start, cell "), std::string::npos)
                << value;
            EXPECT_EQ(title, "Replace with 'segnale'");
        }
    }
}

TEST(LspLanguage, CompletionAndOutlineSpeakTheSessionsLanguage) {
    for (const bool italian : {false, true}) {
        SCOPED_TRACE(italian ? "it" : "no locale");
        language_session t(i18n::language::english,
                           italian ? std::optional<std::string>("it") : std::nullopt);
        // A new line at the end of the run description: every keyword of the run.
        const int last_line = static_cast<int>(std::count(t.run.begin(), t.run.end(), '\n'));
        const json items = t.result(
            3, "textDocument/completion",
            {{"textDocument", {{"uri", run_uri}}}, {"position", {{"line", last_line}, {"character", 0}}}});
        const auto station =
            std::find_if(items.begin(), items.end(), [](const json& i) { return i["label"] == "stazione"; });
        ASSERT_NE(station, items.end()) << items.dump(1);
        const std::string doc = (*station)["documentation"]["value"];
        EXPECT_NE(doc.find(italian ? "(descrizione della corsa)." : "(run description)."), std::string::npos)
            << doc;
        EXPECT_NE(doc.find(italian ? "\n1. `posizione`: posizione della stazione (m)"
                                   : "\n1. `posizione`: position of the station (m)"),
                  std::string::npos)
            << doc;

        const json outline =
            t.result(4, "textDocument/documentSymbol", {{"textDocument", {{"uri", run_uri}}}});
        std::string details;
        for (const json& section : outline)
            for (const json& s : section["children"])
                details += s["detail"].get<std::string>() + "\n";
        EXPECT_NE(details.find(italian ? "\ncella " : "\ncell "), std::string::npos) << details;
        EXPECT_NE(details.find(italian ? " km/h su " : " km/h over "), std::string::npos) << details;
    }
}

TEST(LspLanguage, ARunDescriptionAloneIsToldSoInTheSessionsLanguage) {
    for (const bool italian : {false, true}) {
        std::vector<json> sent;
        server s([&](const json& m) { sent.push_back(m); }, {},
                 italian ? i18n::language::italian : i18n::language::english);
        s.handle(request(0, "initialize", {{"capabilities", json::object()}}));
        s.handle(did_open(run_uri, program_run()));
        s.publish_pending();
        ASSERT_FALSE(sent.empty());
        const std::string message = sent.back()["params"]["diagnostics"][0]["message"];
        EXPECT_TRUE(message.starts_with(italian ? "nessuna descrizione della linea accanto"
                                                : "no line description beside"))
            << message;
    }
}

}  // namespace
}  // namespace scenario::tool::lsp::testing
