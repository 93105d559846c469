/*
 * Runs a program in a child process and reports how it ended. The constructor prepares arguments
 * and environment, forks, and points the child's output at a file. Wait polls until the exit code
 * is known and keeps it in _exitCode, which Signal and the destructor consult before using the
 * process id. Output strings these steps together for commands that run to their end.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace KIVO::Testing {

ChildProcess::ChildProcess(std::vector<std::string> command, const std::filesystem::path& output,
                           const std::vector<std::string>& environment) {
    // All is made ready before the fork, since the child may only make plain system calls.
    std::vector<char*> arguments;
    for (std::string& part : command) arguments.push_back(part.data());
    arguments.push_back(nullptr);
    std::vector<std::string> entries = environment;
    const auto overridden = [&](std::string_view entry) {
        // The name keeps its '=', so a given "DISPLAY=:5" replaces "DISPLAY=:0" but leaves
        // "DISPLAY_X=1" alone.
        const std::string_view name = entry.substr(0, entry.find('=') + 1);
        return std::ranges::any_of(environment, [&](const std::string& given) { return given.starts_with(name); });
    };
    for (char** entry = environ; *entry; ++entry) {
        if (!overridden(*entry)) entries.emplace_back(*entry);
    }
    // The pointers are taken once entries is complete, since a growing vector moves its strings
    // and would leave them dangling.
    std::vector<char*> variables;
    for (std::string& entry : entries) variables.push_back(entry.data());
    variables.push_back(nullptr);
    const std::string outputPath = output.string();
    _pid = fork();
    if (_pid < 0) throw std::runtime_error("fork failed");
    if (_pid == 0) {
        const int file = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(file, STDOUT_FILENO);
        dup2(file, STDERR_FILENO);
        const int nothing = open("/dev/null", O_RDONLY);
        dup2(nothing, STDIN_FILENO);
        execvpe(arguments[0], arguments.data(), variables.data());
        // Reached when execvpe could not start the program; Wait then returns 127.
        _exit(127);
    }
}

ChildProcess::~ChildProcess() {
    // Once the child has been reaped, the system may give its number to another process, which
    // must not be killed.
    if (_exitCode || _pid <= 0) return;
    kill(_pid, SIGKILL);
    waitpid(_pid, nullptr, 0);
}

void ChildProcess::Signal(int signal) const {
    if (!_exitCode) kill(_pid, signal);
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!_exitCode) {
        int status = 0;
        // With WNOHANG the call returns 0 while the child runs, so even a patience of zero looks
        // once.
        if (waitpid(_pid, &status, WNOHANG) == _pid) {
            _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return _exitCode;
}

bool ChildProcess::Exists(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (access((std::filesystem::path(folder) / program).c_str(), X_OK) == 0) return true;
    }
    return false;
}

std::optional<std::string> ChildProcess::Output(const std::vector<std::string>& command,
                                                std::chrono::milliseconds patience,
                                                const std::vector<std::string>& environment) {
    const std::filesystem::path output =
        std::filesystem::temp_directory_path() / ("kivo-output-" + std::to_string(getpid()));
    std::optional<int> exit;
    {
        // The block ends the child, by force if need be, before its file is read and removed.
        ChildProcess child(command, output, environment);
        exit = child.Wait(patience);
    }
    std::ifstream file(output);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::filesystem::remove(output);
    // An empty exit also differs from 0, so a timeout gives nothing, as -1 and 127 do.
    if (exit != 0) return std::nullopt;
    return text;
}

}  // namespace KIVO::Testing
