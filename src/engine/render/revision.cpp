/*
 * Draws revision numbers from one atomic counter, so threads share no number.
 */
#include "engine/render/revision.h"

#include <atomic>

namespace KIVO {

uint64_t Revision::Next() {
    static std::atomic<uint64_t> last;
    return ++last;
}

}  // namespace KIVO
