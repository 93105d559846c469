/*
 * Ties the `pack` sub-command to `Pack`; the callback shares ownership of both paths, which are
 * filled only when the app parses.
 */
#include <CLI/CLI.hpp>

#include "content/commands/commands.h"
#include "content/pack/packer.h"

namespace KIVO::Content {

void AddPackCommand(CLI::App& app) {
    auto* command = app.add_subcommand("pack", "Packs a source folder into the tree that the asset service serves.");
    auto source = std::make_shared<std::filesystem::path>();
    auto out = std::make_shared<std::filesystem::path>();
    // A missing folder fails as a parse error, so `Pack` never starts on it.
    command->add_option("SOURCE", *source, "The folder with catalogue.json")->required()->check(CLI::ExistingDirectory);
    command->add_option("OUT", *out, "The folder to write")->required();
    command->callback([source, out] { Pack(*source, *out, PrintProgress); });
}

}  // namespace KIVO::Content
