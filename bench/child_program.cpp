/*
 * Starts another program with its output sent to a file, then follows it by polling that file and
 * the process. The methods share _pid: it is positive while the child has still to be waited for
 * and -1 once it has been, which keeps a later call from signalling or waiting for a process
 * number that may belong to another.
 */
#include "child_program.h"

#include <csignal>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "base/files.h"

extern char** environ;  // NOLINT: the process's environment, which the child inherits

namespace KIVO::Bench {

ChildProgram::ChildProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                           const std::filesystem::path& output, const std::vector<std::string>& environment)
    : _output(output) {
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // These pointers borrow the strings' storage, so words is complete before the first is taken
    // and must outlive the spawn.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables = environment;
    std::vector<char*> envp;
    // The extra entries come before the inherited ones, so a lookup that takes the first match, as
    // glibc's getenv does, finds them when a name occurs twice.
    for (std::string& variable : variables) envp.push_back(variable.data());
    for (char** inherited = environ; *inherited; ++inherited) envp.push_back(*inherited);
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must follow the open: errors then go to the file, not to this process's own output.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    _started = Clock::now();
    const int failed = posix_spawn(&_pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns an error number, not -1, so any value but zero is a failure.
    if (failed) throw std::runtime_error("Cannot start " + program.string());
}

ChildProgram::~ChildProgram() {
    Stop();
}

std::string ChildProgram::Output() const {
    return TryReadFile(_output).value_or("");
}

ChildProgram::Clock::time_point ChildProgram::WaitForOutput(const std::string& text, std::chrono::seconds patience) {
    const auto deadline = Clock::now() + patience;
    size_t searched = 0;  // the output before this was searched already
    while (true) {
        // Taken before the read, so that the time returned does not include reading and searching
        // the file.
        const auto now = Clock::now();
        const std::string output = Output();
        // Steps back by the text's length to catch a text cut in two by the last read: with 100
        // bytes searched and a text of 10, the search starts at 90.
        if (output.find(text, searched > text.size() ? searched - text.size() : 0) != std::string::npos) return now;
        searched = output.size();
        int status = 0;
        const bool ended = _pid > 0 && waitpid(_pid, &status, WNOHANG) == _pid;
        if (ended) _pid = -1;
        if (ended || now > deadline) {
            const size_t tail = output.size() > 3000 ? output.size() - 3000 : 0;
            throw std::runtime_error(std::string(ended ? "The program ended" : "Nothing came") + " before \"" + text +
                                     "\":\n" + output.substr(tail));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

double ChildProgram::PeakResidentMegabytes() const {
    const std::string status = TryReadFile("/proc/" + std::to_string(_pid) + "/status").value_or("");
    const size_t at = status.find("VmHWM:");
    // The kernel gives kilobytes: 204800 becomes 200. The result is 0 once the child has been
    // waited for, as its record is gone.
    return at == std::string::npos ? 0 : std::stod(status.substr(at + 6)) / 1024;
}

int ChildProgram::Wait() {
    int status = 0;
    // Returns -1 at once when an earlier call has already collected the child.
    if (_pid <= 0 || waitpid(_pid, &status, 0) != _pid) return -1;
    _pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ChildProgram::Stop() {
    if (_pid <= 0) return;
    kill(_pid, SIGTERM);
    // Allows about three seconds, 300 tries 10 ms apart, for an orderly end. SIGKILL cannot be
    // caught, so the wait after it needs no limit.
    for (int i = 0; i < 300; ++i) {
        if (waitpid(_pid, nullptr, WNOHANG) == _pid) {
            _pid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(_pid, SIGKILL);
    waitpid(_pid, nullptr, 0);
    _pid = -1;
}

std::filesystem::path ProgramBeside(const std::string& name) {
    // Resolves this program's own file, so the result does not depend on the working directory.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

}  // namespace KIVO::Bench
