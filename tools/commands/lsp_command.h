// `scenario lsp`: the language server an editor starts, on standard input
// and output, for diagnostics, hovers, completion, the outline and fixes as
// the author types.
#pragma once

#include "tools/commands/command.h"
#include "tools/i18n/language.h"

#include <ostream>

namespace scenario::tool {

struct lsp_arguments {};
extern const std::string_view lsp_description;
int run_lsp(const lsp_arguments& a, i18n::language l, std::ostream& out, std::ostream& err);

extern const command lsp_command;

}  // namespace scenario::tool
