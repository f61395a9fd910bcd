// The command line in Italian: the help of the tool and of each command, the
// parser's labels and its complaints, each a whole Italian sentence; and
// English exactly as without --lang.
#include "tests/support/tool_run.h"
#include "tools/command_line.h"
#include "tools/parse_error_words.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace scenario::tool {
namespace {

using test_support::command_output;
using test_support::run_tool;

// English words that would show an Italian text left half translated.
const char* const english_words[] = {"the ", " is ", "Options", "required", "Usage", "Positionals"};

void expect_no_english(const std::string& text, const std::string& where) {
    for (const char* word : english_words)
        EXPECT_EQ(text.find(word), std::string::npos) << where << ": '" << word << "' in\n" << text;
}

TEST(HelpWords, HelpAndUsageErrorsInItalian) {
    const struct {
        std::vector<std::string> words;
        int status;
        bool on_error;  // the words are on standard error, else on standard output
        std::vector<const char*> expected;
    } cases[] = {
        {{"--help", "--lang", "it"},
         0,
         false,
         {"Uso: scenario [OPZIONI] COMANDO\n",
          "\nOpzioni:\n  -h,--help                   Stampa questo aiuto ed esce\n", "\nComandi:\n  sources ",
          "'scenario COMANDO --help' (o 'scenario help COMANDO') descrive ogni comando.",
          "Codice di uscita: 0"}},
        {{"check", "--help", "--lang", "it"},
         0,
         false,
         {"Compila due sorgenti di testo e riferisce, senza scrivere nulla.\n\nCompila una descrizione",
          "Uso: scenario check [OPZIONI] [SOURCES(1x)]", "\nArgomenti:\n  SOURCES FILE|DIR ",
          "\nOpzioni:\n  -h,--help                   Stampa questo aiuto ed esce\n  --line FILE ",
          "--braking M/S2:POSITIVO", "--train-length M:NON_NEGATIVO"}},
        {{"help", "new", "--lang", "it"},
         0,
         false,
         {"Scrive in DIR i due sorgenti di testo di un piccolo scenario nuovo.",
          "  NAME OBBLIGATORIO           Il nome dello scenario\n"}},
        // --lang before the command is the command's too.
        {{"--lang", "it", "plan", "--help"}, 0, false, {"Disegna come immagine SVG", "Uso: scenario plan"}},
        {{"--lang=it", "help"}, 0, false, {"Uso: scenario [OPZIONI] COMANDO\n"}},
        {{"new", "Nuova", "1", "--lang", "it"},
         2,
         true,
         {"scenario new: occorre indicare DIR\nPer l'aiuto: 'scenario new --help'.\n"}},
        {{"--lang", "it", "compile", "--line", "a"}, 2, true, {"scenario compile: occorre indicare --run\n"}},
        {{"check", "--lang", "it"},
         2,
         true,
         {"scenario check: indicare i due sorgenti di testo: la cartella di uno scenario, i file stessi "
          "oppure "
          "--line FILE e --run FILE\n"}},
        {{"check", "a", "--line", "b", "--lang", "it"},
         2,
         true,
         {"scenario check: indicare i sorgenti o per posizione (a) o con --line e --run, non in entrambi i "
          "modi\n"}},
        {{"sources", "a", "b", "--lang", "it"}, 2, true, {"scenario sources: argomento non previsto: b\n"}},
        {{"lsp", "x", "y", "--lang", "it"}, 2, true, {"scenario lsp: argomenti non previsti: "}},
        {{"check", "--max-gradient", "2000", "a", "--lang", "it"},
         2,
         true,
         {"scenario check: --max-gradient: il valore 2000 non è compreso tra 0 e 1000\n"}},
        {{"check", "a", "b", "c", "--lang", "it"},
         2,
         true,
         {"scenario check: SOURCES: troppi valori (indicati: 3; al massimo: 2)\n"}},
        {{"check", "--lang", "it", "--line"},
         2,
         true,
         {"scenario check: --line: manca il valore FILE (richiesti: 1)\n"}},
        {{"new", "N", "1", "d", "--start-km", "x", "--lang", "it"},
         2,
         true,
         {"scenario new: valore non valido: --start-km = x\n"}},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const std::string& w : c.words)
            shown += w + " ";
        SCOPED_TRACE(shown);
        const command_output u = run_tool(c.words);
        EXPECT_EQ(u.status, c.status);
        const std::string& said = c.on_error ? u.err : u.out;
        EXPECT_EQ(c.on_error ? u.out : u.err, "");
        for (const char* sentence : c.expected)
            EXPECT_NE(said.find(sentence), std::string::npos) << "'" << sentence << "' not in\n" << said;
        expect_no_english(said, shown);
    }
}

// --lang before the command, after `help`, or given twice: the first one
// speaks, and a trailing --lang without its value is a usage error, never a
// crash.
TEST(HelpWords, LangWhereverItStands) {
    const struct {
        std::vector<std::string> words;
        int status;
        const char* expected;  // on standard output for 0, else on standard error
    } cases[] = {
        {{"help", "--lang", "it"}, 0, "Uso: scenario [OPZIONI] COMANDO\n"},
        {{"help", "--lang", "it", "new"}, 0, "Uso: scenario new [OPZIONI] NAME NUMBER DIR\n"},
        {{"help", "--lang=it", "new"}, 0, "Uso: scenario new [OPZIONI] NAME NUMBER DIR\n"},
        {{"--lang", "it", "--lang", "en", "help", "new"}, 0, "Uso: scenario new [OPZIONI] NAME NUMBER DIR\n"},
        {{"--lang", "it", "--lang"}, 2, "scenario: indicare un comando: "},
        {{"help", "--lang", "it", "--lang"}, 2, "scenario: indicare un comando: "},
    };
    for (const auto& c : cases) {
        const command_output u = run_tool(c.words);
        EXPECT_EQ(u.status, c.status) << c.words.size();
        EXPECT_NE((c.status == 0 ? u.out : u.err).find(c.expected), std::string::npos) << u.out << u.err;
    }
}

// Every command's help in Italian, none left with an English label or text.
TEST(HelpWords, EveryCommandsHelpIsItalian) {
    for (const char* command : {"sources", "new", "compile", "check", "package", "dump", "plan", "format",
                                "view", "lsp", "import", "export"}) {
        const command_output u = run_tool({command, "--help", "--lang", "it"});
        EXPECT_EQ(u.status, 0) << command;
        EXPECT_NE(u.out.find(std::string("Uso: scenario ") + command), std::string::npos) << u.out;
        expect_no_english(u.out, command);
    }
}

// The variables the tool reads its language from, set for one test and put
// back after it (the tests run one at a time).
class language_environment {
public:
    explicit language_environment(const char* lc_all) : saved_(read("LC_ALL")) { set("LC_ALL", lc_all); }
    ~language_environment() { set("LC_ALL", saved_ ? saved_->c_str() : nullptr); }
    language_environment(const language_environment&) = delete;
    language_environment& operator=(const language_environment&) = delete;

private:
    static std::optional<std::string> read(const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    }
    static void set(const char* name, const char* value) {
#ifdef _WIN32
        _putenv_s(name, value ? value : "");
#else
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
#endif
    }
    std::optional<std::string> saved_;
};

#ifndef _WIN32
// Without --lang the locale decides; a wrong --lang is a usage error in it.
TEST(HelpWords, TheLocaleChoosesWithoutLang) {
    const language_environment italian("it_IT.UTF-8");
    EXPECT_NE(run_tool({"--help"}).out.find("Uso: scenario [OPZIONI] COMANDO"), std::string::npos);
    const command_output u = run_tool({"--lang", "fr", "--help"});
    EXPECT_EQ(u.status, 2);
    EXPECT_EQ(u.out, "");
    EXPECT_EQ(u.err, "scenario: --lang vuole it o en, non 'fr'\nPer l'aiuto: 'scenario --help'.\n");
    // --lang en is English whatever the locale says.
    EXPECT_NE(run_tool({"check", "--help", "--lang", "en"}).out.find("Usage: scenario check [OPTIONS]"),
              std::string::npos);
}
#endif

// --lang en prints exactly what the tool prints in the C locale.
TEST(HelpWords, EnglishIsTheSameWithOrWithoutLang) {
    const language_environment c_locale("C");
    for (const std::vector<std::string>& words : {std::vector<std::string>{"--help"},
                                                  {"check", "--help"},
                                                  {"help", "dump"},
                                                  {"new", "N", "1"},
                                                  {"sources", "a", "b"},
                                                  {"check", "--braking", "-1", "a"}}) {
        std::vector<std::string> english = words;
        english.insert(english.end(), {"--lang", "en"});
        const command_output plain = run_tool(words);
        const command_output told = run_tool(english);
        EXPECT_EQ(told.status, plain.status) << words[0];
        EXPECT_EQ(told.out, plain.out) << words[0];
        EXPECT_EQ(told.err, plain.err) << words[0];
    }
}

// The parser's message shapes, read back and put in Italian; English and any
// message of another shape pass through unchanged.
TEST(HelpWords, ParserMessagesReadBackIntoItalian) {
    using code = CLI::ExitCodes;
    const auto it = i18n::language::italian;
    const struct {
        code kind;
        const char* english;
        const char* italian;
    } cases[] = {
        {code::RequiredError, "--line is required", "occorre indicare --line"},
        {code::ExtrasError, "The following arguments were not expected: c b", "argomenti non previsti: c b"},
        {code::ArgumentMismatch, "--origin: At least 2 required but received 1",
         "--origin: troppo pochi valori (indicati: 1; almeno: 2)"},
        {code::ArgumentMismatch, "Expected exactly 2 arguments to --origin, got 3",
         "--origin: numero di valori errato (indicati: 3; richiesti: esattamente 2)"},
        {code::ConversionError, "Could not convert: --ways = 1,a", "valore non valido: --ways = 1,a"},
        {code::ConversionError, "--json: Should be true/false or a number",
         "--json: il valore deve essere true/false o un numero"},
        {code::ValidationError, "--port: Value x not in range 0 to 65535",
         "--port: il valore x non è compreso tra 0 e 65535"},
        {code::RequiresError, "--cells requires --line", "--cells richiede --line"},
        {code::ExcludesError, "--json excludes --times", "--json esclude --times"},
        // A shape must match whole, and for its own kind.
        {code::RequiredError, "--line is required twice", "--line is required twice"},
        {code::ValidationError, "--line is required", "--line is required"},
        {code::ValidationError, "indicare i due sorgenti di testo", "indicare i due sorgenti di testo"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parse_error_words(it, static_cast<int>(c.kind), c.english), c.italian);
        EXPECT_EQ(parse_error_words(i18n::language::english, static_cast<int>(c.kind), c.english), c.english);
    }
}

}  // namespace
}  // namespace scenario::tool
