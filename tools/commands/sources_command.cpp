#include "tools/commands/sources_command.h"

#include "common/line_list.h"
#include "compiler/source_store.h"
#include "sources/document_names.h"
#include "sources/identity.h"
#include "sources/writers.h"
#include "tools/commands/command.h"
#include "tools/commands/exit_status.h"
#include "tools/core/file_io.h"
#include "tools/i18n/messages.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <system_error>

namespace scenario::tool {

namespace fs = std::filesystem;

const std::string_view sources_description = i18n::to_translate(
    "Writes the program's five text files into DIR (created when missing), exactly\n"
    "as the program writes them, without compiling anything:\n"
    "  Calvena_Roccalba_linea.txt                 line description (a source)\n"
    "  Calvena_Roccalba_4127-.txt                 run description (a source)\n"
    "  Calvena_Roccalba_4127_note.txt             scenario notes\n"
    "  Calvena_Roccalba_4127_rallentamenti.txt    slow order\n"
    "  Calvena_Roccalba_4127_scheda_treno.txt     train card\n"
    "\n"
    "Files that already exist are left alone and the command fails, so an edited\n"
    "copy is never lost; --force replaces them.");

std::vector<source_file> program_sources() {
    const std::string name = sorgenti::nome_scenario;
    const std::string train = sorgenti::numero_treno;
    return {
        {nome_file_linea_testo(name), testo_lista(sorgenti::righe_linea())},
        {nome_file_corsa_testo(name, train), testo_lista(sorgenti::righe_treno())},
        {sorgenti::notes_document_name(name, train), testo_lista(sorgenti::righe_note())},
        {sorgenti::slow_order_document_name(name, train), testo_lista(sorgenti::righe_rallentamenti())},
        {sorgenti::train_card_document_name(name, train), testo_lista(sorgenti::righe_scheda())},
    };
}

result<void> write_sources(const fs::path& directory, bool overwrite, i18n::language l,
                           std::vector<fs::path>* written) {
    return write_files(directory, program_sources(), overwrite, l, written);
}

int run_sources(const sources_arguments& a, std::ostream& out, std::ostream& err) {
    std::vector<fs::path> written;
    if (result<void> r = write_sources(path_from_utf8(a.directory), a.force, a.language, &written); !r) {
        err << "scenario sources: " << r.error() << "\n";
        return exit_status::usage;
    }
    for (const fs::path& p : written)
        out << i18n::say(a.language, "wrote {file}", {{"file", display_path(p)}}) << "\n";
    return exit_status::success;
}

namespace {
command_run declare_sources(CLI::App& c, i18n::language l) {
    auto a = std::make_shared<sources_arguments>();
    a->language = l;
    add_required(c, "DIR", a->directory, i18n::say(l, "The directory to write into"), "");
    c.add_flag("--force", a->force, i18n::say(l, "Replace files that exist already"));
    return [a](std::ostream& out, std::ostream& err) { return run_sources(*a, out, err); };
}
}  // namespace

const command sources_command{"sources", i18n::to_translate("Write the program's five text files into DIR."),
                              sources_description, declare_sources};

}  // namespace scenario::tool
