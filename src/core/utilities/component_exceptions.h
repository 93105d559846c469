#pragma once

#include <stdexcept>

namespace KIVO::Core {

/// A component that an object must carry is missing.
class NoComponentException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// An object template is not among the packaged resources.
class PrefabNotFoundException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace KIVO::Core
