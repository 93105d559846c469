/*
 * Registers the sub-commands on one app and parses, which also runs the chosen command's callback,
 * so faults thrown there reach the handlers here.
 */
#include <CLI/CLI.hpp>

#include "content/commands/commands.h"

int main(int argc, char** argv) {
    CLI::App app("Makes the content that Kivo Catalog downloads.");
    app.require_subcommand(1);
    KIVO::Content::AddPackCommand(app);
    KIVO::Content::AddDemoCommand(app);
    KIVO::Content::AddTargetsCommand(app);
    KIVO::Content::AddSecondaryCommand(app);
    KIVO::Content::AddSoundsCommand(app);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Help requests arrive here too; `exit` prints and picks the code.
        return app.exit(error);
    } catch (const std::exception& error) {
        fmt::print(stderr, "kivo-content: {}\n", error.what());
        return 1;
    }
}
