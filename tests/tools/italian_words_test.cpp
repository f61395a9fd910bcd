// Errors and warnings worded in Italian: the same compile gives the English
// sentence in English and an Italian one, with none of the English sentence
// left in it, in the message and in the second place an error names.
#include "compiler/warnings.h"
#include "tests/support/files.h"
#include "tools/core/memory_compile.h"
#include "tools/words/diagnostics.h"
#include "tools/words/route_summary.h"
#include "tools/words/warning_words.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace scenario::tool {
namespace {

std::string lines(const std::vector<std::string>& r) {
    std::string t;
    for (const std::string& x : r)
        t += x + "\r\n";
    return t;
}

// A 10 km line and a run over it with one station, then `extra`.
std::string short_line() {
    return lines({"[generale]", "lunghezza percorso, 10000", "[curve]", "[fine]"});
}
std::string short_run(const std::vector<std::string>& extra) {
    std::vector<std::string> r{"[generale]", "velocita, 0, 80", "aderenza, 0, 100",
                               "stazione, 0, 4, 600, 0,0,0, 1,1,0, 4,1,1, 1, 16,20,0, ALFA"};
    r.insert(r.end(), extra.begin(), extra.end());
    r.push_back("[fine]");
    return lines(r);
}

const std::string fixture = std::string(SCENARIO_TEST_DATA) + "/warnings/";

// The warnings fixture's run description with its 1-based line `n` replaced.
std::string fixture_run_with(int n, const std::string& replacement) {
    const std::string text = test_support::read_file(fixture + "Prova_101-.txt");
    std::size_t start = 0;
    for (int i = 1; i < n; ++i)
        start = text.find("\r\n", start) + 2;
    return text.substr(0, start) + replacement + text.substr(text.find("\r\n", start));
}

struct worded_case {
    const char* name;
    std::string line;
    std::string run;
    std::string code;     // "E16", or a warning's code
    std::string english;  // part of today's English message
    std::string italian;  // what the Italian message says instead
    std::string related;  // the Italian words of the second place; empty: none expected
};

// The message (and the first related place's) of `code` in language `l`.
struct worded {
    std::string message;
    std::string related;
    bool found = false;
};

worded word(const worded_case& c, i18n::language l) {
    const compiled_sources s = compile_texts(c.line, c.run, {"Prova", "101"}, true, {}, l);
    worded w;
    for (const diagnosis& d : s.errors)
        if ("E" + std::to_string(d.number) == c.code) {
            w = {d.message, d.related.empty() ? std::string() : d.related.front().message, true};
            return w;
        }
    for (const worded_warning& x : word_warnings(*s.state, s.log, {}, l).list)
        if (warning_name(x.code) == c.code) {
            w = {x.message, x.related.empty() ? std::string() : x.related.front().message, true};
            return w;
        }
    return w;
}

TEST(ItalianWords, ErrorsAndWarningsSpeakItalianWithNoEnglishSentenceLeft) {
    const std::string fixture_line = test_support::read_file(fixture + "Prova_linea.txt");
    const worded_case cases[] = {
        {"a signal on a signal's cell, and the line that holds it", short_line(),
         short_run(
             {"segnale, 3650, 1, 4, 1, 0, 0, 0, 0,0,0, 0", "segnale, 3650, 1, 4, 1, 0, 0, 0, 0,0,0, 0"}),
         "E16", "its cell (3700 to 3750 m) is already taken by a signal",
         "segnale a 3650 m: la sua cella (da 3700 a 3750 m) è già occupata, vi si trova un segnale",
         "la cella è occupata dall'elemento collocato qui: segnale a 3650 m"},
        {"the identity stamp's cell taken", short_line(),
         short_run({"segnale, 0, 1, 4, 1, 0, 0, 0, 0,0,0, 0"}), "E1250",
         "the compiler stamps the scenario identity there",
         "timbro di identità: la cella 1 (da 50 a 100 m) contiene già un segnale con dato1 = 40", ""},
        {"a number beyond 32 bits: the compiler's own reason, translated", short_line(),
         short_run({"segnale, 99999999999, 1, 4, 1, 0, 0, 0, 0,0,0, 0"}), "E25",
         "cannot be read: a number lies outside the 32-bit range",
         "impossibile leggere: un numero è fuori dall'intervallo a 32 bit", ""},
        {"a keyword without its comma", fixture_line, fixture_run_with(12, "velocita    6000,    100"),
         "missing-comma", "is read as the keyword 'velocita' with '6000' as part of it",
         "è letto come la parola chiave 'velocita' con '6000' come parte di essa, non come valore "
         "(probabilmente "
         "manca una virgola)",
         ""},
        {"a number in words", fixture_line, fixture_run_with(8, "aderenza,   4000,    ottantacinque"),
         "not-a-number", "'ottantacinque' is not a whole number",
         "'ottantacinque' non è un numero intero: il valore 2 (", ""},
        {"a slowdown at the line's limit", fixture_line,
         fixture_run_with(18, "rallentamento,   7000,    100,  300, 0,  1,  0"), "slowdown-above-limit",
         "is not below the line's limit anywhere over its length",
         "la velocità del rallentamento, 100 km/h, non è in nessun punto della sua lunghezza inferiore al "
         "limite "
         "della linea",
         ""},
    };
    for (const worded_case& c : cases) {
        SCOPED_TRACE(c.name);
        const worded english = word(c, i18n::language::english);
        ASSERT_TRUE(english.found);
        EXPECT_NE(english.message.find(c.english), std::string::npos) << english.message;
        const worded italian = word(c, i18n::language::italian);
        ASSERT_TRUE(italian.found);
        EXPECT_NE(italian.message.find(c.italian), std::string::npos) << italian.message;
        EXPECT_EQ(italian.message.find(c.english), std::string::npos) << italian.message;
        for (const char* english_word : {" the ", " is ", " of ", " at ", " and "})
            EXPECT_EQ(italian.message.find(english_word), std::string::npos) << italian.message;
        if (!c.related.empty()) {
            EXPECT_EQ(italian.related, c.related);
            EXPECT_NE(english.related, italian.related);
        }
    }
}

TEST(ItalianWords, TheSeverityAndTheDescriptionFollowTheLanguage) {
    const compiled_sources s =
        compile_texts(short_line(), short_run({"segnale, 0, 1, 4, 1, 0, 0, 0, 0,0,0, 0"}), {"Prova", "101"},
                      true, {}, i18n::language::italian);
    ASSERT_FALSE(s.errors.empty());
    const diagnosis& d = s.errors.back();
    EXPECT_EQ(d.severity, error_severity::fatal);
    EXPECT_EQ(d.description, "posto del timbro di identità già in uso");
    EXPECT_EQ(severity_effect(d.severity, i18n::language::italian),
              "la compilazione si è fermata, nessun file scritto");
    EXPECT_EQ(severity_effect(d.severity, i18n::language::english), "the compile stopped, no file written");
    EXPECT_EQ(element_name(line_item::speed_board, i18n::language::italian), "cartello di velocità massima");
    // "line" as an element is a line of text, not the railway line.
    EXPECT_EQ(element_name(line_item::none, i18n::language::italian), "riga");
}

// The counts take their plural in each language.
TEST(ItalianWords, TheRouteSummaryCountsInItalian) {
    const compiled_sources s =
        compile_texts(test_support::read_file(fixture + "Prova_linea.txt"),
                      test_support::read_file(fixture + "Prova_101-.txt"), {"Prova", "101"}, true);
    EXPECT_EQ(route_summary(*s.state, &s.log, i18n::language::english),
              "3 stations: origin, 1 stop, terminus; 1 slowdown; 3 signals; 12.0 km");
    EXPECT_EQ(route_summary(*s.state, &s.log, i18n::language::italian),
              "3 stazioni: origine, 1 fermata, destinazione; 1 rallentamento; 3 segnali; 12.0 km");
}

}  // namespace
}  // namespace scenario::tool
