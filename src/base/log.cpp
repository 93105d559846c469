/*
 * Hands each line to the live captures and then, if its level is high enough, to standard error.
 * One mutex guards the list of captures, their lines and the printed level. A capture joins the
 * list when constructed and leaves it when destroyed, which keeps the raw pointers there valid.
 */
#include "base/log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include <fmt/format.h>

namespace KIVO {
namespace {

std::mutex logMutex;
std::vector<LogCapture*> captures;
LogLevel printedLevel = LogLevel::Information;

// Indexed by the number of a `LogLevel`, so the order must match the enumeration.
constexpr const char* LEVEL_NAMES[] = {"info", "warning", "error"};

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    const std::scoped_lock lock(logMutex);
    for (LogCapture* capture : captures) capture->_lines.push_back({level, std::string(text)});
    if (level < printedLevel) return;
    const std::string line = fmt::format("[{}] {}\n", LEVEL_NAMES[static_cast<int>(level)], text);
    // Still under the lock, so lines from different threads do not mix.
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void Log::Exception(const std::exception_ptr& error) {
    Error(std::string(EXCEPTION_PREFIX) + MessageOf(error));
}

void Log::SetPrintedLevel(LogLevel level) {
    const std::scoped_lock lock(logMutex);
    printedLevel = level;
}

std::string MessageOf(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        // An `exception_ptr` cannot be inspected directly; throwing it again gives access to
        // `what()`.
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "an exception of unknown type";
    }
}

LogCapture::LogCapture() {
    const std::scoped_lock lock(logMutex);
    captures.push_back(this);
}

LogCapture::~LogCapture() {
    const std::scoped_lock lock(logMutex);
    std::erase(captures, this);
}

std::vector<LogLine> LogCapture::Lines() const {
    const std::scoped_lock lock(logMutex);
    return _lines;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> texts;
    // `Lines` returns a copy made under the lock, so moving texts out leaves the capture intact.
    for (LogLine& line : Lines()) {
        if (line.level == level) texts.push_back(std::move(line.text));
    }
    return texts;
}

int LogCapture::Count(std::string_view fragment) const {
    // The mutex is not recursive: calling `Lines` while holding it would deadlock.
    const std::scoped_lock lock(logMutex);
    return static_cast<int>(std::ranges::count_if(
        _lines, [&](const LogLine& line) { return line.text.find(fragment) != std::string::npos; }));
}

void LogCapture::Clear() {
    const std::scoped_lock lock(logMutex);
    _lines.clear();
}

}  // namespace KIVO
