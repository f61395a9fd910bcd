// A source that is empty, blank or nearly so is blamed on itself, by its
// name: in check (text and JSON), on the page and in the editor, and never on
// the other source beside it.
#include "tests/support/files.h"
#include "tests/support/tool_run.h"
#include "tools/commands/new_command.h"
#include "tools/core/memory_compile.h"
#include "tools/lsp/diagnostics.h"
#include "tools/view/view_model.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace scenario::tool {
namespace {

using json = nlohmann::ordered_json;

struct faulty_source {
    const char* what;
    bool line;          // the line description is at fault, else the run description
    std::string bytes;  // its content; the other source is new's own
    const char* said;   // part of what check says about it
};

void PrintTo(const faulty_source& f, std::ostream* os) {
    *os << f.what;
}

const faulty_source cases[] = {
    {"an empty line description", true, "", "the line description: cannot be read: the file is empty"},
    {"a line description of blanks", true, "  \r\n\t\r\n", "no field holding \"[generale]\""},
    {"a line description of one line", true, "[generale]\r\n", "only \"[generale]\""},
    {"a line description without [generale]", true, "lunghezza percorso, 6000\r\n[fine]\r\n",
     "no field holding \"[generale]\""},
    {"an empty run description", false, "", "the run description: cannot be read: the file is empty"},
    {"a run description of blanks", false, "  \r\n\t\r\n", "no field holding \"[generale]\""},
    {"a run description of one line", false, "[generale]\r\n", "stores no station"},
    {"a run description without [generale]", false, "numero vetture, 3\r\n[fine]\r\n",
     "no field holding \"[generale]\""},
};

class FaultySource : public ::testing::TestWithParam<faulty_source> {};

TEST_P(FaultySource, IsBlamedOnItselfByName) {
    const faulty_source& c = GetParam();
    const std::vector<new_source> sources = new_scenario_sources("Valle", "1");
    const std::string line = c.line ? c.bytes : sources[0].bytes;
    const std::string run = c.line ? sources[1].bytes : c.bytes;

    test_support::temporary_directory dir("scenario_faulty_source_");
    const std::string line_file = (dir / "Valle_linea.txt").string();
    const std::string run_file = (dir / "Valle_1-.txt").string();
    test_support::write_file(line_file, line);
    test_support::write_file(run_file, run);
    const std::string& faulty = c.line ? line_file : run_file;
    const std::string& other = c.line ? run_file : line_file;

    // check: the first report line names the faulty file, none the other.
    const auto text = test_support::run_tool({"check", "--strict", "--line", line_file, "--run", run_file});
    EXPECT_NE(text.status, 0);
    const std::string said = text.out + text.err;
    EXPECT_NE(said.find(faulty + ":1:"), std::string::npos) << said;
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_EQ(said.find(other + ":"), std::string::npos) << said;

    // check --json, whose entries the page lists: every entry on the faulty file.
    const auto as_json = test_support::run_tool({"check", "--line", line_file, "--run", run_file, "--json"});
    const json report = json::parse(as_json.out);
    std::size_t entries = 0;
    for (const char* key : {"errors", "warnings", "not_read"}) {
        for (const json& e : report[key]) {
            EXPECT_EQ(e["file"], faulty) << key << ": " << e.dump();
            ++entries;
        }
    }
    EXPECT_GT(entries, 0u) << as_json.out;

    // The page: its entries and its status line.
    const auto v = view::compile_view(line, run, "Valle", "1", {line_file, run_file});
    const json model = view::model_json(*v, i18n::language::english);
    for (const json* list : {&model["errors"], &model["warnings"]})
        for (const json& e : *list)
            EXPECT_EQ(e["file"], faulty) << e.dump();
    const view::view_status status = view::status_of(*v, i18n::language::english);
    if (status.kind == "stopped") {
        EXPECT_NE(status.text.find(faulty), std::string::npos) << status.text;
        EXPECT_EQ(status.text.find(other), std::string::npos) << status.text;
    }

    // The editor: diagnostics on the faulty document only.
    const compiled_sources compiled = compile_texts(line, run, {"Valle", "1"}, true);
    const lsp::pair_diagnostics d =
        lsp::diagnose_pair(compiled, {"file:///l", "file:///r"}, i18n::language::english);
    EXPECT_FALSE((c.line ? d.line : d.run).empty());
    EXPECT_TRUE((c.line ? d.run : d.line).empty()) << (c.line ? d.run : d.line).dump();
    for (const auto& e : c.line ? d.line : d.run)
        EXPECT_EQ(e["range"]["start"]["line"], 0) << e.dump();
}

INSTANTIATE_TEST_SUITE_P(EachSource, FaultySource, ::testing::ValuesIn(cases));

}  // namespace
}  // namespace scenario::tool
