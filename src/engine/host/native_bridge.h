#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace KIVO {

class NativeObject;
using NativeHandle = std::shared_ptr<NativeObject>;

/// An argument or a result of a call across the bridge; `std::monostate` is null and void.
using NativeValue = std::variant<std::monostate, bool, int, std::string, std::vector<std::string>, NativeHandle>;
using NativeArguments = std::vector<NativeValue>;

/// What the device's side threw, or an unknown class or method.
class NativeException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// An object that is called by method name: one of the device's, or a callback of ours that the device may call on
/// any thread. It is released with its last handle.
class NativeObject {
public:
    virtual ~NativeObject() = default;
    virtual NativeValue Call(const std::string& method, const NativeArguments& arguments = {}) = 0;
};

/// A `NativeObject` whose calls are answered by one function.
NativeHandle MakeNativeObject(std::function<NativeValue(const std::string& method, const NativeArguments&)> answer);

/// The device's classes, by their full names.
class NativeBridge {
public:
    virtual ~NativeBridge() = default;
    virtual NativeHandle CurrentActivity() = 0;
    virtual NativeHandle New(const std::string& className, const NativeArguments& arguments = {}) = 0;
    virtual NativeValue CallStatic(const std::string& className, const std::string& method,
                                   const NativeArguments& arguments = {}) = 0;
};

}  // namespace KIVO
