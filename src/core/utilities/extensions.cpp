#include "core/utilities/extensions.h"

namespace KIVO::Core::Extensions::EnumExtensions {

SharedGenerator& Generator() {
    static SharedGenerator* const shared = new SharedGenerator;  // any thread may draw while the process ends
    return *shared;
}

}  // namespace KIVO::Core::Extensions::EnumExtensions
