#pragma once

namespace CLI {
class App;
}

/// Each function adds one sub-command and has a file of its own. A sub-command reports a fault by throwing.
namespace KIVO::Content {

void AddPackCommand(CLI::App& app);
void AddDemoCommand(CLI::App& app);
void AddTargetsCommand(CLI::App& app);
void AddSecondaryCommand(CLI::App& app);
void AddSoundsCommand(CLI::App& app);

}  // namespace KIVO::Content
