#pragma once

#include <cstdint>

namespace KIVO {

/// What a renderer needs to keep its copy of a texture or a mesh up to date. A copy of the thing is a new thing.
class Revision {
public:
    Revision() = default;
    Revision(const Revision&) {}
    Revision& operator=(const Revision&) {
        Advance();
        return *this;
    }

    /// Unique within the process, so that a new thing at an old address is never taken for the old one.
    uint64_t Number() const { return _number; }
    void Advance() { _number = Next(); }

private:
    static uint64_t Next();

    uint64_t _number = Next();
};

}  // namespace KIVO
