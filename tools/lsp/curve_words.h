// A curve line's turn in words, from what the line reader traced: its
// direction, its class's radius and the angle it turns the plan through.
#pragma once

#include "tools/core/memory_compile.h"
#include "tools/i18n/language.h"

#include <cstdint>
#include <string>

namespace scenario::tool::lsp {

// "It turns right, radius 500 m, through 63.0° over 550 m.", or, when the
// line traced no curve (refused, or read without a log), empty.
std::string curve_words(const compiled_sources& pair, int32_t keyword_field, i18n::language l);

}  // namespace scenario::tool::lsp
