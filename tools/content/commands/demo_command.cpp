/*
 * Ties the `demo` sub-command to `WriteDemoSource`. Shared pointers hold the paths, because CLI11
 * fills them while parsing, after `AddDemoCommand` has returned.
 */
#include <CLI/CLI.hpp>

#include "content/commands/commands.h"
#include "content/demo/demo_source.h"

namespace KIVO::Content {

void AddDemoCommand(CLI::App& app) {
    auto* command = app.add_subcommand("demo", "Draws the demo catalogue's source folder, for `pack`.");
    auto out = std::make_shared<std::filesystem::path>();
    auto screens = std::make_shared<std::filesystem::path>();
    command->add_option("OUT", *out, "The folder to write")->required();
    // Left out, `screens` stays empty and nothing extra is written.
    command->add_option("--screens", *screens, "Also writes a contact sheet of the models and a spread here");
    command->callback([out, screens] { WriteDemoSource(*out, *screens, PrintProgress); });
}

}  // namespace KIVO::Content
