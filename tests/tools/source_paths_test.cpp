// The text sources given by place: a folder, one file with its partner beside
// it, or both files in either order, and what is said when they do not pair.
#include "common/line_list.h"
#include "sources/writers.h"
#include "tests/support/files.h"
#include "tests/support/tool_run.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace scenario::tool {
namespace {

namespace fs = std::filesystem;
using test_support::command_output;
using test_support::write_file;

class SourcesByPlace : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string line = testo_lista(sorgenti::righe_linea());
        const std::string run = testo_lista(sorgenti::righe_treno());
        // folder -> its files, line descriptions holding the line text
        const std::pair<const char*, std::vector<const char*>> folders[] = {
            {"one", {"Calvena_Roccalba_linea.txt", "Calvena_Roccalba_4127-.txt", "notes.txt"}},
            {"two", {"A_linea.txt", "A_1-.txt", "B_linea.txt", "B_2-.txt"}},
            {"lonely", {"A_linea.txt"}},
            {"run_only", {"A_1-.txt"}},
            {"two_runs", {"A_linea.txt", "A_1-.txt", "A_2-.txt"}},
            {"odd", {"l.txt", "r.txt"}},
            {"split", {"Valle_linea.txt", "Valle_Nuova_linea.txt", "Valle_Nuova_2201-.txt"}},
            {"empty", {}},
        };
        for (const auto& [folder, files] : folders) {
            fs::create_directories(root_ / folder);
            for (const std::string f : files)
                write_file(root_ / folder / f, f.ends_with("_linea.txt") || f == "l.txt" ? line : run);
        }
    }

    std::string at(const std::string& p) const { return (root_ / p).string(); }

    test_support::temporary_directory root_{"scenario_sources_by_place_"};
};

TEST_F(SourcesByPlace, AFolderOrEitherFileFindsItsPartnerByTheNamesRule) {
    struct paired {
        std::vector<std::string> words;
        const char* names;  // the names the command says it took
    };
    const paired cases[] = {
        {{"check", at("one")}, "scenario name \"Calvena_Roccalba\", train number \"4127\""},
        {{"check", at("one/Calvena_Roccalba_linea.txt")}, "\"Calvena_Roccalba\", train number \"4127\""},
        {{"check", at("one/Calvena_Roccalba_4127-.txt")}, "\"Calvena_Roccalba\", train number \"4127\""},
        {{"check", at("one/Calvena_Roccalba_4127-.txt"), at("one/Calvena_Roccalba_linea.txt")},
         "\"Calvena_Roccalba\", train number \"4127\""},
        // The longest name with a line description beside the run wins.
        {{"check", at("split/Valle_Nuova_2201-.txt")},
         "scenario name \"Valle_Nuova\", train number \"2201\""},
        {{"check", at("split")}, "scenario name \"Valle_Nuova\""},
        // Names that do not tell: line first, then run.
        {{"check", at("odd/l.txt"), at("odd/r.txt"), "--name", "N", "--train", "1"}, ""},
    };
    for (const paired& c : cases) {
        SCOPED_TRACE(c.words[1]);
        const command_output u = test_support::run_tool(c.words);
        EXPECT_EQ(u.status, 0) << u.err;
        EXPECT_NE(u.err.find(c.names), std::string::npos) << u.err;
        EXPECT_NE(u.out.find("no errors"), std::string::npos) << u.out;
    }
    // compile and package take them so too, and write where they are told.
    command_output u = test_support::run_tool({"compile", at("one"), "--out", at("compiled")});
    EXPECT_EQ(u.status, 0) << u.err;
    EXPECT_TRUE(fs::exists(root_ / "compiled" / "Calvena_Roccalba_4127.sim"));
    u = test_support::run_tool({"package", at("one/Calvena_Roccalba_linea.txt"), "--out", at("package")});
    EXPECT_EQ(u.status, 0) << u.err;
    EXPECT_TRUE(fs::exists(root_ / "package" / "Calvena_Roccalba_4127.sim"));
}

TEST_F(SourcesByPlace, SourcesThatDoNotPairAreUsageErrorsInWords) {
    struct unpaired {
        std::vector<std::string> words;
        std::vector<std::string> says;
    };
    const unpaired cases[] = {
        {{"check", at("two")},
         {"holds 2 scenarios", "A_linea.txt with A_1-.txt", "B_linea.txt with B_2-.txt"}},
        {{"check", at("empty")}, {"holds no scenario", "NAME_linea.txt"}},
        {{"check", at("lonely")}, {"holds no scenario", "A_linea.txt has no run description beside it"}},
        {{"check", at("run_only")}, {"A_1-.txt has no line description beside it"}},
        {{"check", at("lonely/A_linea.txt")}, {"has no run description beside it (A_NUMBER-.txt)"}},
        {{"check", at("two_runs/A_linea.txt")}, {"has 2 run descriptions beside it", "A_1-.txt", "A_2-.txt"}},
        {{"check", at("run_only/A_1-.txt")}, {"has no line description beside it (A_linea.txt)"}},
        {{"check", at("odd/l.txt")}, {"cannot tell which source", "l.txt"}},
        {{"check", at("missing")}, {"missing: no such file or folder"}},
        {{"check", at("two/A_linea.txt"), at("two/B_linea.txt")}, {"are both line descriptions"}},
        {{"check", at("two"), at("one")}, {"is a folder: give one folder alone, or two files"}},
        {{"check", at("one"), "--line", at("one/Calvena_Roccalba_linea.txt")}, {"not both"}},
        {{"check"}, {"give the two text sources"}},
        {{"check", "--run", at("one/Calvena_Roccalba_4127-.txt")}, {"--line is required"}},
        {{"compile", at("two")}, {"scenario compile: ", "holds 2 scenarios"}},
        {{"package", at("empty")}, {"scenario package: ", "holds no scenario"}},
        {{"view", at("lonely")}, {"scenario view: ", "holds no scenario"}},
    };
    for (const unpaired& c : cases) {
        SCOPED_TRACE(c.words.size() > 1 ? c.words[1] : c.words[0]);
        const command_output u = test_support::run_tool(c.words);
        EXPECT_EQ(u.status, 2);
        for (const std::string& s : c.says)
            EXPECT_NE(u.err.find(s), std::string::npos) << s << " in:\n" << u.err;
        EXPECT_EQ(u.out, "");
    }
    EXPECT_FALSE(fs::exists(root_ / "two" / "A_1.sim"));
}

}  // namespace
}  // namespace scenario::tool
