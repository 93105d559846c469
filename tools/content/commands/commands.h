#pragma once

namespace CLI {
class App;
}

/// Each function adds one sub-command and has a file of its own. A sub-command reports a fault by throwing.
namespace KIVO::Content {

void AddTargetsCommand(CLI::App& app);

}  // namespace KIVO::Content
