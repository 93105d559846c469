#pragma once

// The parts of the binary glTF reader that its two files share. Not for use elsewhere: it includes tinygltf.

#include <cstring>
#include <initializer_list>
#include <string>

#include <tiny_gltf.h>

#include "engine/assets/gltf_model.h"

namespace KIVO::GltfReading {

[[noreturn]] inline void Fail(const std::string& what) {
    throw FormatException(what);
}

/// "mesh 2" or "mesh 2 (wheel)", as a publisher finds it in a modelling program.
inline std::string Named(const char* kind, size_t index, const std::string& name) {
    std::string text = std::string(kind) + " " + std::to_string(index);
    return name.empty() ? text : text + " (" + name + ")";
}

/// The elements of an accessor, checked against its buffer view and buffer before any is read.
class AccessorReader {
public:
    /// `componentTypes` are those allowed; `normalizedToo` also takes normalized integers of them.
    AccessorReader(const tinygltf::Model& model, int index, int type, std::initializer_list<int> componentTypes);

    size_t Count() const { return _count; }
    bool Normalized() const { return _normalized; }
    int ComponentType() const { return _componentType; }

    template <class T>
    T Element(size_t i) const {
        T value;
        std::memcpy(&value, _start + i * _stride, sizeof(T));
        return value;
    }
    /// An index, or one component of an element as a float: a normalized integer is scaled to 0..1 or -1..1.
    uint32_t Index(size_t i) const;
    float Component(size_t i, int component) const;

private:
    const unsigned char* _start = nullptr;
    size_t _count = 0, _stride = 0;
    int _componentType = 0;
    bool _normalized = false;
};

/// Reads every primitive of every mesh into `result`; `parts[m]` holds the indices in `result.meshes` of glTF mesh m's
/// primitives that are shown, which may be none.
void ReadMeshes(const tinygltf::Model& model, GltfModel& result, std::vector<std::vector<int>>& parts);

}  // namespace KIVO::GltfReading
