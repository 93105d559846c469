#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace KIVO::Testing {

/// A program started by a test, with its output in a file. It is killed with this object if it still runs.
class ChildProcess {
public:
    /// `environment` entries such as "DISPLAY=:5" stand in for the test's own of those names.
    ChildProcess(std::vector<std::string> command, const std::filesystem::path& output,
                 const std::vector<std::string>& environment = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// Sends the signal, as a window manager or a terminal would.
    void Signal(int signal) const;
    /// Its exit code, or nothing if it still runs after `patience`; -1 when a signal ended it.
    std::optional<int> Wait(std::chrono::milliseconds patience);

    /// Whether `program` is on the PATH.
    static bool Exists(const std::string& program);
    /// Runs a command to its end and returns what it printed, or nothing when it failed.
    static std::optional<std::string> Output(const std::vector<std::string>& command,
                                             std::chrono::milliseconds patience,
                                             const std::vector<std::string>& environment = {});

private:
    pid_t _pid = -1;
    std::optional<int> _exitCode;
};

}  // namespace KIVO::Testing
