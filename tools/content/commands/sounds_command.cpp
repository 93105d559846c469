/*
 * Encodes each entry of `AppSounds` as a WAV file in the folder named on the command line.
 */
#include <CLI/CLI.hpp>

#include "base/files.h"
#include "content/commands/commands.h"
#include "content/demo/synth.h"

namespace KIVO::Content {

void AddSoundsCommand(CLI::App& app) {
    auto* command =
        app.add_subcommand("sounds", "Writes the app's own sounds as the app packages them: FOLDER/<name>.wav.");
    // Held by the callback as well, so it outlives this function until parsing fills it.
    auto folder = std::make_shared<std::filesystem::path>();
    command->add_option("FOLDER", *folder, "The folder to write, such as assets/app/sounds")->required();
    command->callback([folder] {
        for (const auto& [name, samples] : AppSounds())
            WriteFileAtomically(*folder / (name + ".wav"), EncodeWav(samples));
    });
}

}  // namespace KIVO::Content
