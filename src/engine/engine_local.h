#pragma once

#include <cstddef>
#include <memory>

namespace KIVO {

namespace Detail {
size_t NextEngineLocalSlot();
void* FindEngineLocal(size_t slot);
void* AddEngineLocal(size_t slot, std::shared_ptr<void> value);
}  // namespace Detail

/// The running engine's one `T`, default-constructed on first use. This is how every service, static instance, static
/// event and static flag is kept, so that all of them start afresh with the next engine. They end after the scene, the
/// last made first: a `T` whose destructor needs another must use that one in its constructor. Main thread only.
template <class T>
T& EngineLocal() {
    static const size_t slot = Detail::NextEngineLocalSlot();
    void* value = Detail::FindEngineLocal(slot);
    if (!value) value = Detail::AddEngineLocal(slot, std::make_shared<T>());
    return *static_cast<T*>(value);
}

}  // namespace KIVO
