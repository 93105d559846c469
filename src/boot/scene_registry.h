#pragma once

#include <functional>
#include <string>
#include <vector>

namespace KIVO::Boot {

/// A scene that the program can start with: a function that builds it into the running engine.
struct SceneEntry {
    std::string name;
    std::string description;
    std::function<void()> build;
};

/// The scenes by name, in the order added.
class SceneRegistry {
public:
    void Add(SceneEntry entry) { _entries.push_back(std::move(entry)); }
    /// Null for an unknown name.
    const SceneEntry* Find(const std::string& name) const;
    const std::vector<SceneEntry>& All() const { return _entries; }

private:
    std::vector<SceneEntry> _entries;
};

/// Every scene of the program.
SceneRegistry ProgramScenes();

}  // namespace KIVO::Boot
