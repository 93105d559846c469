#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace KIVO {

enum class LogLevel { Information, Warning, Error };

/// The program's log, written to standard error. Safe on any thread.
namespace Log {

void Write(LogLevel level, std::string_view text);
inline void Info(std::string_view text) {
    Write(LogLevel::Information, text);
}
inline void Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
inline void Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

/// Every line that `Exception` writes begins with this.
inline constexpr std::string_view EXCEPTION_PREFIX = "Unhandled exception: ";
void Exception(const std::exception_ptr& error);

/// Lines below this level are not printed. A `LogCapture` still gets them.
void SetPrintedLevel(LogLevel level);

}  // namespace Log

/// The `what()` of an exception.
std::string MessageOf(const std::exception_ptr& error);

/// Runs `action`, and logs what it throws in place of passing it on.
template <class Action>
void Guarded(const Action& action) {
    try {
        action();
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}

struct LogLine {
    LogLevel level;
    std::string text;
};

/// Collects the lines that are logged while it exists.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    std::vector<std::string> Texts(LogLevel level) const;
    /// The number of lines, of any level, that hold `fragment`.
    int Count(std::string_view fragment) const;
    bool Contains(std::string_view fragment) const { return Count(fragment) > 0; }
    void Clear();

private:
    friend void Log::Write(LogLevel, std::string_view);
    std::vector<LogLine> _lines;
};

}  // namespace KIVO
