// The lines of the two text sources as the program's own writers lay them
// out (a keyword, a comma, values padded after their commas), and the bytes
// of a file from its lines.
#pragma once

#include "tools/fit/fit_line.h"

#include <cstdint>
#include <string>
#include <vector>

namespace scenario::fit {

// "curvad5,  400,  550": the class digit; "s" turns left.
std::string curve_entry(const curve_line& c);
// "pendenza,  550,   12"
std::string gradient_entry(const gradient_line& g);
// "lunghezza percorso,    40000"
std::string length_entry(int64_t length);

// The line description's [generale] for a route `length` m long whose first
// kilometre post reads `first_km` m, the other settings plain, and the
// [curve] heading after it.
std::vector<std::string> line_general(int64_t length, int64_t first_km);
// The run description's [generale] with the clock at `clock` seconds after
// midnight, one adhesion of 100 from the start, and the [vel_limite] heading.
std::vector<std::string> run_general(int32_t clock);

// The lines each followed by CR LF.
std::string file_bytes(const std::vector<std::string>& lines);

}  // namespace scenario::fit
