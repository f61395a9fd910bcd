// The commands' own messages under --lang it: each case runs the tool
// in-process on small inputs in a folder of its own and looks for the Italian
// sentence in what it prints, and for the English one nowhere.
#include "tests/support/files.h"
#include "tests/support/tool_run.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace scenario::tool {
namespace {

namespace fs = std::filesystem;
using test_support::command_output;
using test_support::read_file;
using test_support::run_tool;
using test_support::temporary_directory;
using test_support::write_file;

const std::string fixture = std::string(SCENARIO_TEST_DATA) + "/warnings/";

// A scenario folder: the warnings fixture (clean, or edited by the case).
struct scenario_folder {
    fs::path dir, line, run;
};

scenario_folder copy_fixture(const fs::path& dir, const std::function<void(std::string&)>& edit_run = {}) {
    fs::create_directories(dir);
    scenario_folder s{dir, dir / "Prova_linea.txt", dir / "Prova_101-.txt"};
    write_file(s.line, read_file(fixture + "Prova_linea.txt"));
    std::string run = read_file(fixture + "Prova_101-.txt");
    if (edit_run)
        edit_run(run);
    write_file(s.run, run);
    return s;
}

void replace(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

struct italian_case {
    const char* name;
    // Prepares the inputs in `root` and gives the command's words after "--lang it".
    std::function<std::vector<std::string>(const fs::path& root)> words;
    int status;
    std::vector<std::string> out;      // Italian sentences standard output holds
    std::vector<std::string> err;      // and standard error
    std::vector<std::string> english;  // sentences found in neither
};

const std::vector<italian_case> cases = {
    {"check on a clean scenario, the names from the file names",
     [](const fs::path& root) {
         const scenario_folder s = copy_fixture(root / "src");
         return std::vector<std::string>{"check", s.dir.string()};
     },
     0,
     {"nessun errore, 0 avvisi; nulla è stato scritto"},
     {"scenario check: nome dello scenario \"Prova\", numero del treno \"101\" (ricavati dai nomi dei file)"},
     {"no errors", "nothing written", "taken from the file names"}},
    {"check with an error and a warning",
     [](const fs::path& root) {
         const scenario_folder s = copy_fixture(root / "src", [](std::string& run) {
             replace(run, "sabbia,    300", "sabbia,    tre");
             replace(run, "segnale,    6500", "segnale,    3000");
         });
         return std::vector<std::string>{"check", s.dir.string()};
     },
     1,
     {"trovati errori, 1 avviso; nulla è stato scritto"},
     {"Prova_101-.txt:", "errore di lettura 16 a 3000 m: ", "[la lettura si è fermata lì]",
      "nota: ", "avviso [not-a-number]: ", "registro degli errori: codice_errore 16, posizione_errore"},
     {"reader error", "reading stopped there", "warning [", "note: ", "error record", "errors found"}},
    {"compile --strict with a warning",
     [](const fs::path& root) {
         const scenario_folder s = copy_fixture(
             root / "src", [](std::string& run) { replace(run, "sabbia,    300", "sabbia,    tre"); });
         return std::vector<std::string>{"compile", s.dir.string(), "--strict", "--out",
                                         (root / "out").string()};
     },
     1,
     {"scritto ", (fs::path("out") / "Prova_101.sim").string(),
      "compilato senza errori, ma 1 avviso non supera --strict"},
     {},
     {"wrote ", "compiled without errors", "fails --strict"}},
    {"check of a source that cannot be read",
     [](const fs::path& root) {
         return std::vector<std::string>{"check", "--line", (root / "Assente_linea.txt").string(), "--run",
                                         (root / "Assente_1-.txt").string()};
     },
     2,
     {},
     {"Assente_linea.txt: file inesistente"},
     {"no such file"}},
    {"check of a folder without a scenario",
     [](const fs::path& root) {
         fs::create_directories(root / "empty");
         return std::vector<std::string>{"check", (root / "empty").string()};
     },
     2,
     {},
     {"non contiene alcuno scenario (una descrizione della linea si chiama NAME_linea.txt",
      "non contiene alcun sorgente di testo con un nome simile"},
     {"holds no scenario", "is named"}},
    {"check --ignore with an unknown code",
     [](const fs::path& root) {
         const scenario_folder s = copy_fixture(root / "src");
         return std::vector<std::string>{"check", s.dir.string(), "--ignore", "no-such-code"};
     },
     2,
     {},
     {"scenario check: --ignore: nessun avviso si chiama 'no-such-code'",
      "I codici sono elencati in 'scenario check --help'."},
     {"no warning is called", "The codes are listed"}},
    {"package with no details file",
     [](const fs::path& root) {
         const scenario_folder s = copy_fixture(root / "src");
         return std::vector<std::string>{"package", s.dir.string(), "--out", (root / "pkg").string()};
     },
     0,
     {"dettagli: nessuno (manca Prova_101_documenti.json accanto ai sorgenti)", "Prova_101_scheda_treno.txt",
      "scritto "},
     {},
     {"details: ", "none (no", "wrote "}},
    {"package of sources with errors",
     [](const fs::path& root) {
         const scenario_folder s = copy_fixture(
             root / "src", [](std::string& run) { replace(run, "segnale,    6500", "segnale,    3000"); });
         return std::vector<std::string>{"package", s.dir.string(), "--out", (root / "pkg").string()};
     },
     1,
     {},
     {"scenario package: i sorgenti contengono errori ('scenario check' li elenca); nulla è stato scritto"},
     {"the sources hold errors"}},
    {"new into a folder",
     [](const fs::path& root) {
         return std::vector<std::string>{"new", "Valle", "7", (root / "nuovo").string()};
     },
     0,
     {"scritto ", (fs::path("nuovo") / "Valle_linea.txt").string(), "Valle_7-.txt"},
     {},
     {"wrote "}},
    {"new over files that exist",
     [](const fs::path& root) {
         run_tool({"new", "Valle", "7", (root / "nuovo").string()});
         return std::vector<std::string>{"new", "Valle", "7", (root / "nuovo").string()};
     },
     2,
     {},
     {"scenario new: questi file esistono già e sono stati lasciati intatti (usare --force per "
      "sostituirli):"},
     {"exist already", "wrote "}},
    {"new with a name that cannot name a file",
     [](const fs::path& root) {
         return std::vector<std::string>{"new", "Va/lle", "7", (root / "nuovo").string()};
     },
     2,
     {},
     {"scenario new: il nome dello scenario \"Va/lle\" contiene '/', che non può stare in un nome di file"},
     {"scenario name", "cannot stand"}},
    {"new with a km post off the 50 m grid",
     [](const fs::path& root) {
         return std::vector<std::string>{"new",        "Valle", "7", (root / "nuovo").string(),
                                         "--start-km", "1.234"};
     },
     2,
     {},
     {"--start-km: il primo cippo chilometrico del percorso deve essere un multiplo di 0.050 km da 0 a "
      "9999.950"},
     {"must be a multiple"}},
    {"sources into a folder",
     [](const fs::path& root) {
         return std::vector<std::string>{"sources", (root / "programma").string()};
     },
     0,
     {"scritto ", "_scheda_treno.txt"},
     {},
     {"wrote "}},
    {"dump with a malformed range",
     [](const fs::path&) {
         return std::vector<std::string>{"dump", "--cells", "9:1", "x.dat"};
     },
     2,
     {},
     {"scenario dump: --cells vuole FROM:TO, due numeri interi con FROM <= TO (\"9:1\" non lo è)"},
     {"two whole numbers", "Try '"}},
    {"plan of a folder without compiled files",
     [](const fs::path& root) {
         fs::create_directories(root / "vuota");
         return std::vector<std::string>{"plan", (root / "vuota").string(), "--svg",
                                         (root / "p.svg").string()};
     },
     2,
     {},
     {"non contiene alcun file della corsa compilato (NAME_NUMBER.sim): compilare prima lo scenario"},
     {"holds no compiled run file"}},
};

TEST(ItalianMessages, EachCommandSpeaksItalianUnderLangIt) {
    for (const italian_case& c : cases) {
        SCOPED_TRACE(c.name);
        temporary_directory root("scenario_italian_");
        std::vector<std::string> words = {"--lang", "it"};
        for (std::string& w : c.words(root.path()))
            words.push_back(std::move(w));
        const command_output r = run_tool(words);
        EXPECT_EQ(r.status, c.status) << r.out << r.err;
        for (const std::string& s : c.out)
            EXPECT_NE(r.out.find(s), std::string::npos) << s << "\nstdout:\n" << r.out;
        for (const std::string& s : c.err)
            EXPECT_NE(r.err.find(s), std::string::npos) << s << "\nstderr:\n" << r.err;
        for (const std::string& s : c.english)
            EXPECT_EQ((r.out + r.err).find(s), std::string::npos) << s << "\n" << r.out << r.err;
    }
}

// The same runs in English keep today's sentences: the Italian is only a
// choice, never a change of the English.
TEST(ItalianMessages, EnglishIsUnchangedWithoutLangIt) {
    temporary_directory root("scenario_english_");
    const scenario_folder s = copy_fixture(root / "src");
    const command_output check = run_tool({"--lang", "en", "check", s.dir.string()});
    EXPECT_NE(check.out.find("no errors, 0 warnings; nothing written"), std::string::npos) << check.out;
    EXPECT_NE(check.err.find("scenario name \"Prova\", train number \"101\" (taken from the file names)"),
              std::string::npos)
        << check.err;
    const command_output package =
        run_tool({"--lang", "en", "package", s.dir.string(), "--out", (root / "pkg").string()});
    EXPECT_NE(package.out.find("details: none (no Prova_101_documenti.json beside the sources)"),
              std::string::npos)
        << package.out;
    EXPECT_NE(package.out.find("wrote "), std::string::npos) << package.out;
}

}  // namespace
}  // namespace scenario::tool
