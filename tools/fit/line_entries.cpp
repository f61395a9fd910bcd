#include "tools/fit/line_entries.h"

namespace scenario::fit {

std::string curve_entry(const curve_line& c) {
    return std::string(c.left ? "curvas" : "curvad") + std::to_string(c.curve_class) + ",  " +
           std::to_string(c.start) + ",  " + std::to_string(c.length);
}

std::string gradient_entry(const gradient_line& g) {
    return "pendenza,  " + std::to_string(g.position) + ",   " + std::to_string(g.per_mille);
}

std::string length_entry(int64_t length) {
    return "lunghezza percorso,    " + std::to_string(length);
}

std::vector<std::string> line_general(int64_t length, int64_t first_km) {
    return {
        "[generale]",
        length_entry(length),
        "progressiva chilometrica uno,    0,    " + std::to_string(first_km) + ",    0",
        "progressiva chilometrica due,    0,    0,    0",
        "progressiva chilometrica tre,    0,    0,    0",
        "sfondo uno,    1",
        "sfondo due,    2000",
        "sfondo tre,    4000",
        "ripetizione segnali 4 codici,    0,    0",
        "[curve]",
    };
}

std::vector<std::string> run_general(int32_t clock) {
    return {
        "[generale]",
        "numero vetture,    3",
        "percentuale massa frenata,    120",
        "sabbia,    300",
        "orologio,    " + std::to_string(clock / 3600) + ",    " + std::to_string(clock / 60 % 60) + ",    " +
            std::to_string(clock % 60),
        "[aderenze]",
        "aderenza,    0,    100",
        "[vel_limite]",
    };
}

std::string file_bytes(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

}  // namespace scenario::fit
