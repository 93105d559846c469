#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

namespace KIVO::Bench {

/// Another program of the build, started with extra environment variables, its output and errors going to one file.
/// Ended with SIGTERM (then SIGKILL) when the object goes.
class ChildProgram {
public:
    using Clock = std::chrono::steady_clock;

    /// Throws when the program cannot be started. `environment` holds "NAME=value" entries added to ours.
    ChildProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                 const std::filesystem::path& output, const std::vector<std::string>& environment = {});
    ~ChildProgram();
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    /// When the program was started, just before the spawn.
    Clock::time_point Started() const { return _started; }
    /// Waits until its output holds `text`, polling every millisecond, and returns when it was first seen. Throws
    /// when the program ends first or `patience` runs out, with the output's last lines.
    Clock::time_point WaitForOutput(const std::string& text, std::chrono::seconds patience);
    /// The output so far.
    std::string Output() const;
    /// Its peak resident memory so far in megabytes, from the kernel's record of the process.
    double PeakResidentMegabytes() const;
    /// Waits for it to end by itself and returns its exit status (-1 when a signal ended it).
    int Wait();
    /// Ends it and waits for it.
    void Stop();

private:
    std::filesystem::path _output;
    pid_t _pid = -1;
    Clock::time_point _started;
};

/// The programs that stand beside this one in the build's bin folder.
std::filesystem::path ProgramBeside(const std::string& name);

}  // namespace KIVO::Bench
