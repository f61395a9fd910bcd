// Hovers over the program's own sources and over copies with one fault: what
// a keyword's line does, and a value's meaning, reading and place.
#include "tools/lsp/hover.h"

#include "tests/lsp/program_pair.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace scenario::tool::lsp {
namespace {

using test_support::place_of;
using test_support::program_pair;
using test_support::program_text;

struct hover_case {
    sorgente_testo file;
    const char* line_start;  // the first line that starts so
    const char* word;        // the hover stands on its first byte
    std::vector<std::string> says;
};

std::string hover_text(const compiled_sources& pair, const hover_case& c) {
    const auto [line, column] = place_of(program_text(c.file), c.line_start, c.word);
    const nlohmann::json h = hover_at(pair, c.file, line, column, i18n::language::english);
    if (h.is_null())
        return "(null)";
    EXPECT_EQ(h["contents"]["kind"], "markdown");
    EXPECT_EQ(h["range"]["start"]["line"], line);
    EXPECT_LE(h["range"]["start"]["character"].get<int>(), column);
    EXPECT_GE(h["range"]["end"]["character"].get<int>(), column);
    return h["contents"]["value"].get<std::string>();
}

TEST(Hover, TheProgramsSources) {
    const auto L = sorgente_testo::linea;
    const auto R = sorgente_testo::corsa;
    const hover_case cases[] = {
        {L,
         "lunghezza percorso",
         "lunghezza",
         {"**lunghezza percorso**: a route length line", "1. `L`: route length (m)"}},
        {L,
         "lunghezza percorso",
         "40000",
         {"**L**: route length", "unit: m", "32-bit signed", "read as 40000"}},
        {L,
         "progressiva chilometrica uno",
         "33550",
         {"the kilometre post at the route's start",
          "in the driver's documents: ", "It is not the route's length"}},
        {L, "[curve]", "[curve]", {"ends the general section"}},
        {L, "[pendenze]", "[pendenze]", {"pass over it"}},
        {L, "[generale]", "[generale]", {"Nothing before it is read"}},
        {L,
         "montagna,   5800",
         "5800",
         {"start of the tunnel",
          "At km 5.800 from the route's start, cell 116: a tunnel-name board ((VAIONI)(535 m.))",
          "in a tunnel of class"}},
        {L, "montagna,   5800", "12", {"tunnel class", "11 and above: a long tunnel"}},
        {L,
         "cartello_indicatore,  5750",
         "(VAIONI)",
         {"board caption", "read as the text \"(VAIONI)(535 m.)\""}},
        {R,
         "segnale,    3650",
         "segnale",
         {"a signal line (run description)",
          "This line: km 3.650 from the route's start, cell 74: a signal"}},
        {R,
         "segnale,    3650",
         "3650",
         {"**posizione**: position of the signal, value 1 of 11", "cell 74: a signal"}},
        {R, "stazione,    5250", "5250", {"km 5.250", "a station stop (VALDIBRANA)"}},
        {R, "stazione,    1800", "CALVENA OVEST", {"read as the text \"CALVENA OVEST\""}},
        {R, "orologio", "19", {"minutes", "16-bit signed", "read as 19"}},
        {R, "rallentamento,   18650", "18650", {"km 18.650", "the start of a slowdown"}},
        {R, "segnale,   10750", "245", {"101 to 255: stored as it is", "read as 245"}},
    };
    const compiled_sources pair = program_pair();
    for (const hover_case& c : cases) {
        const std::string text = hover_text(pair, c);
        for (const std::string& s : c.says)
            EXPECT_NE(text.find(s), std::string::npos)
                << c.line_start << " / " << c.word << ": " << s << "\nin:\n"
                << text;
        EXPECT_EQ(text.find("Warning"), std::string::npos) << text;
    }
}

// One row reads every curve keyword: the hover names the line's own and its
// turn as the plan traced it (550 steps of atan 0.002 make 63.0 degrees).
TEST(Hover, ACurveLineNamesItsOwnKeywordAndItsTurn) {
    struct curve_case {
        const char* from;  // a line of the program's line description, and what it becomes
        const char* to;
        std::vector<std::string> says;
        std::vector<std::string> never;
    };
    const curve_case cases[] = {
        {"curvad5,  400,  550",
         "curvad5,  400,  550",
         {"**curvad5**: a curve line", "It turns right, radius 500 m, through 63.0° over 550 m."},
         {"curvad4", "left"}},
        {"curvas6,  2000,  50",
         "curvas6,  2000,  50",
         {"**curvas6**", "turns left, radius 333 m, through 8.6° over 50 m"},
         {"curvad4", "right"}},
        {"curvas4,  8850,  600", "curvas4,  8850,  600", {"**curvas4**", "radius 1000 m, through 34.4°"}, {}},
        {"curvad4,  3000,  200", "Curva1,  3000,  200", {"**Curva1**", "turns right, radius 10000 m"}, {}},
        {"curvad4,  3000,  200",
         "curva 2 s,  3000,  200",
         {"**curva 2 s**", "turns left, radius 5000 m"},
         {}},
        // Wholly inside the curve before it: the plan had already passed its end.
        {"curvad4,  3000,  200",
         "curvad4,  2010,  20",
         {"**curvad4**", "it turns through nothing"},
         {"over 20 m"}},
    };
    for (const curve_case& c : cases) {
        const compiled_sources pair = program_pair(sorgente_testo::linea, c.from, c.to);
        const std::string line_start = std::string(c.to).substr(0, std::string(c.to).find(','));
        const auto [line, column] = place_of(pair.line_text, c.to, line_start);
        const nlohmann::json h = hover_at(pair, sorgente_testo::linea, line, column, i18n::language::english);
        ASSERT_FALSE(h.is_null()) << c.to;
        const std::string text = h["contents"]["value"];
        for (const std::string& s : c.says)
            EXPECT_NE(text.find(s), std::string::npos) << c.to << ": " << s << "\nin:\n" << text;
        for (const std::string& s : c.never)
            EXPECT_EQ(text.find(s), std::string::npos) << c.to << ": " << s << "\nin:\n" << text;
    }
    // A value of a curve line names the line's keyword too.
    const compiled_sources pair = program_pair();
    const auto [line, column] = place_of(pair.line_text, "curvas5,  4200", "100");
    const std::string text =
        hover_at(pair, sorgente_testo::linea, line, column, i18n::language::english)["contents"]["value"];
    EXPECT_NE(text.find("of the curve line `curvas5`"), std::string::npos) << text;
}

TEST(Hover, NothingWhereNoFieldStands) {
    const compiled_sources pair = program_pair();
    EXPECT_TRUE(hover_at(pair, sorgente_testo::linea, 0, 0, i18n::language::english).is_null())
        << "an empty line before the heading";
    EXPECT_TRUE(hover_at(pair, sorgente_testo::corsa, 1, 200, i18n::language::english).is_null())
        << "beyond the line's end";
    EXPECT_TRUE(hover_at(pair, sorgente_testo::corsa, 5000, 0, i18n::language::english).is_null())
        << "beyond the file's end";
}

// A copy with one fault: how the value was taken, in the warnings' words.
TEST(Hover, HowAFaultyValueWasTaken) {
    struct fault {
        const char* from;
        const char* to;
        const char* line_start;  // the hover stands `offset` bytes after `word` on that line
        const char* word;
        int offset;
        std::vector<std::string> says;
    };
    const fault faults[] = {
        {"sabbia,    300",
         "sabbia,    ",
         "sabbia",
         ",",
         5,
         {"read as 0: empty", "**Warning:**", "empty and read as 0"}},
        {"frenata,    120",
         "frenata,    12x",
         "percentuale massa",
         "12x",
         0,
         {"read as 0: not a number", "**Warning:**", "is not a whole number"}},
        {"aderenza,   0,    100",
         "aderenza,   0,    300",
         "aderenza,   0,",
         "300",
         0,
         {"read as 300", "**Warning:**", "it is stored as 44"}},
        {"segnale,    3650", "segnal,    3650", "segnal,", "segnal", 0, {"**Warning:**", "did you mean"}},
    };
    for (const fault& f : faults) {
        const compiled_sources pair = program_pair(sorgente_testo::corsa, f.from, f.to);
        const auto [line, column] = place_of(pair.run_text, f.line_start, f.word);
        const nlohmann::json h =
            hover_at(pair, sorgente_testo::corsa, line, column + f.offset, i18n::language::english);
        ASSERT_FALSE(h.is_null()) << f.to;
        const std::string text = h["contents"]["value"];
        for (const std::string& s : f.says)
            EXPECT_NE(text.find(s), std::string::npos) << f.to << ": " << s << "\nin:\n" << text;
    }
}

}  // namespace
}  // namespace scenario::tool::lsp
