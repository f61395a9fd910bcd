// The parser's complaints about a command line (a missing option, a word it
// did not expect, a value out of range) in the author's language.
#pragma once

#include "tools/i18n/language.h"

#include <string>
#include <string_view>

namespace scenario::tool {

// The parser's message `english`, of the error kind `kind` (the parser's exit
// code for it, CLI::ExitCodes: a required option, extra words ...), as one
// sentence in `l`. English
// is the message itself; so is a message of no known shape, which is either
// already in `l` (the commands' own checks speak it) or one the tool never
// expects.
std::string parse_error_words(i18n::language l, int kind, std::string_view english);

}  // namespace scenario::tool
