/*
 * Makes a type's readable name from the compiler's mangled one.
 */
#include "app_support/singleton.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace KIVO::App {

std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates with malloc, so free releases the buffer; on failure the raw name is
    // returned.
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                      std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace KIVO::App
