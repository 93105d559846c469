/*
 * Ties the `secondary` sub-command to `WriteSecondaryModels`.
 */
#include <CLI/CLI.hpp>

#include "content/commands/commands.h"
#include "content/demo/secondary_models.h"

namespace KIVO::Content {

void AddSecondaryCommand(CLI::App& app) {
    auto* command = app.add_subcommand(
        "secondary",
        "Writes the demo's secondary models as the app packages them: FOLDER/<product>_Phone/<product>_Phone.");
    // Shared with the callback, since the option writes to it during parsing, when this function's
    // locals are gone.
    auto folder = std::make_shared<std::filesystem::path>();
    command->add_option("FOLDER", *folder, "The folder to write, such as assets/OfflineAnimationsPrefabs")->required();
    command->callback([folder] { WriteSecondaryModels(*folder, PrintProgress); });
}

}  // namespace KIVO::Content
