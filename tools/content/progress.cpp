/*
 * Prints a step and flushes at once, so piped output shows it immediately.
 */
#include "content/progress.h"

namespace KIVO::Content {

void PrintProgress(std::string_view step) {
    fmt::print("{}\n", step);
    std::fflush(stdout);
}

}  // namespace KIVO::Content
