// How the file names of a scenario end after its name (and "_" and the train
// number): what the compiler names its files with and the tools read the
// names back by.
#pragma once

#include <string_view>

namespace scenario {

inline constexpr std::string_view suffisso_linea_testo = "_linea.txt";
inline constexpr std::string_view suffisso_corsa_testo = "-.txt";
inline constexpr std::string_view suffisso_linea_compilato = "_linea.dat";
inline constexpr std::string_view suffisso_corsa_compilato = ".sim";
inline constexpr std::string_view suffisso_celle_compilato = ".dat";

}  // namespace scenario
