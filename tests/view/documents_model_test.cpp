// The page's Documents panel: the documents package writes, from the details
// file beside the sources, or why there are none.
#include "tools/view/documents_model.h"

#include "common/line_list.h"
#include "sources/writers.h"
#include "tests/support/files.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace scenario::view {
namespace {

namespace fs = std::filesystem;

const fs::path details_file =
    fs::path(SCENARIO_TEST_DATA) / "package" / "Calvena_Roccalba_4127_documenti.json";

std::string text_of(const lista_righe& lines) {
    std::string t;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        t += lines[i] + "\n";
    return t;
}

std::shared_ptr<const compiled_view> program_view(std::string run = testo_lista(sorgenti::righe_treno())) {
    return compile_view(testo_lista(sorgenti::righe_linea()), std::move(run), "Calvena_Roccalba", "4127",
                        {"l.txt", "r.txt"});
}

TEST(DocumentsModel, ShowsWhatPackageWritesOrWhyNot) {
    test_support::temporary_directory dir("documents_model_");
    // Without details: the sources' own facts; the card has the times, no km of the author.
    json bare = documents_json(*program_view(), dir.path(), i18n::language::english);
    ASSERT_TRUE(bare.contains("card")) << bare.dump();
    EXPECT_NE(bare["card"].get<std::string>().find("| CORBEZZI                   | 16.36    16.37 |"),
              std::string::npos);

    EXPECT_EQ(bare["details"], "none (no Calvena_Roccalba_4127_documenti.json beside the sources)");
    EXPECT_FALSE(bare.contains("details_warning"));

    // A details file for another train number is named, and its details are not used.
    fs::copy_file(details_file, dir / "Calvena_Roccalba_4172_documenti.json");
    json other = documents_json(*program_view(), dir.path(), i18n::language::english);
    EXPECT_EQ(other["card"], bare["card"]);
    EXPECT_NE(other["details_warning"].get<std::string>().find("Calvena_Roccalba_4172_documenti.json is for "
                                                               "another train than 4127"),
              std::string::npos)
        << other.dump();
    fs::remove(dir / "Calvena_Roccalba_4172_documenti.json");

    fs::copy_file(details_file, dir / "Calvena_Roccalba_4127_documenti.json");
    json own = documents_json(*program_view(), dir.path(), i18n::language::english);
    EXPECT_NE(own["details"].get<std::string>().find("Calvena_Roccalba_4127_documenti.json"),
              std::string::npos);
    EXPECT_EQ(own["card"], text_of(sorgenti::righe_scheda()));
    EXPECT_EQ(own["order"], text_of(sorgenti::righe_rallentamenti()));
    EXPECT_EQ(own["notes"], text_of(sorgenti::righe_note()));

    // The timetable's rows as the card's: the details' kilometre posts and
    // passing times where they give them, else the route's own.
    struct row {
        std::size_t station;
        const char *bare_km, *own_km, *own_passing, *arrival, *departure;
    };
    for (const row& r :
         {row{0, "33.550", "33.570", "", "", "16:20:00"},
          row{4, "51.100", "51.080", "", "16:36:00", "16:37:00"},
          row{5, "53.450", "53.440", "16:40:00", "", ""}, row{11, "73.350", "73.370", "", "17:08:00", ""}}) {
        SCOPED_TRACE(r.station);
        const json& b = bare["timetable"][r.station];
        const json& o = own["timetable"][r.station];
        EXPECT_EQ(b["post_km"], r.bare_km);
        EXPECT_EQ(b["passing"], "");
        EXPECT_EQ(o["post_km"], r.own_km);
        EXPECT_EQ(o["passing"], r.own_passing);
        EXPECT_EQ(o["arrival"], r.arrival);
        EXPECT_EQ(o["departure"], r.departure);
    }
    EXPECT_EQ(own["timetable"].size(), 12u);

    test_support::write_file(dir / "Calvena_Roccalba_4127_documenti.json", R"({"speed": 80})");
    EXPECT_NE(
        documents_json(*program_view(), dir.path(), i18n::language::english)["error"].get<std::string>().find(
            ".speed"),
        std::string::npos);

    std::string broken = testo_lista(sorgenti::righe_treno());
    broken.replace(broken.find("stazione,    1800"), 17, "stazione,    1825");
    EXPECT_TRUE(documents_json(*program_view(broken), dir.path(), i18n::language::english).contains("error"));
}

}  // namespace
}  // namespace scenario::view
