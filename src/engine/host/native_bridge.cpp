/*
 * Wraps a function as a NativeObject, so that a callback can cross the bridge like any other
 * handle.
 */
#include "engine/host/native_bridge.h"

namespace KIVO {
namespace {

class FunctionObject final : public NativeObject {
public:
    using Answer = std::function<NativeValue(const std::string&, const NativeArguments&)>;

    explicit FunctionObject(Answer answer) : _answer(std::move(answer)) {}

    NativeValue Call(const std::string& method, const NativeArguments& arguments) override {
        return _answer(method, arguments);
    }

private:
    Answer _answer;
};

}  // namespace

// An empty answer is accepted here and throws std::bad_function_call at the first Call.
NativeHandle MakeNativeObject(FunctionObject::Answer answer) {
    return std::make_shared<FunctionObject>(std::move(answer));
}

}  // namespace KIVO
