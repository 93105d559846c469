/*
 * Builds small binary glTF files in memory. `TriangleGltf` writes the JSON and `TriangleBuffer`
 * the 72 bytes it describes; `Glb` pads both and joins them behind their headers. The JSON points
 * into the buffer by fixed offsets and counts, so a change of the buffer's layout has to be made
 * in both places.
 */
#include "engine/assets/glb_files.h"

#include <cstring>

namespace KIVO::Testing {
namespace {

// Copies the value's bytes in the machine's own order. glTF is little-endian, so the files come
// out right on a little-endian machine.
void Put32(std::string& out, uint32_t value) {
    out.append(reinterpret_cast<const char*>(&value), 4);
}

template <class T>
void PutAll(std::string& out, std::initializer_list<T> values) {
    for (T value : values) out.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

}  // namespace

std::string Glb(std::string_view json, std::string_view bin) {
    // Chunks have to end on a multiple of 4 bytes: JSON is filled up with spaces, which a parser
    // skips, the buffer with zeros.
    std::string text(json);
    while (text.size() % 4 != 0) text += ' ';
    std::string buffer(bin);
    while (buffer.size() % 4 != 0) buffer += '\0';
    std::string out = "glTF";
    Put32(out, 2);
    // Counts the headers too: 400 bytes of JSON and 72 of buffer give 12 + 8 + 400 + 8 + 72 = 500.
    Put32(out, uint32_t(12 + 8 + text.size() + (buffer.empty() ? 0 : 8 + buffer.size())));
    Put32(out, uint32_t(text.size()));
    out += "JSON";
    out += text;
    if (!buffer.empty()) {
        Put32(out, uint32_t(buffer.size()));
        // The length is given because the fourth byte is a zero, where a plain C string would end.
        out.append("BIN\0", 4);
        out += buffer;
    }
    return out;
}

std::string TriangleBuffer() {
    std::string bin;
    PutAll<float>(bin, {0, 0, 0, 1, 0, 0, 0, 1, 0});  // 36 bytes of positions
    PutAll<uint8_t>(bin, {0, 1, 2, 0});               // 3 indices and padding, at 36
    PutAll<float>(bin, {0, 2});                       // times, at 40
    PutAll<float>(bin, {0, 0, 0, 3, 0, 0});           // translations, at 48
    return bin;
}

std::string TriangleGltf(std::string_view nodes, std::string_view extra) {
    const std::string nodeList = nodes.empty() ? R"([
        {"name": "body", "children": [1], "extras": {"components": [{"type": "Spinner", "speed": 2}]}},
        {"name": "wheel", "mesh": 0, "translation": [1, 2, 3], "rotation": [0, 0.7071068, 0, 0.7071068],
         "extras": {"meshId": "3001", "variant": 2, "color": [1, 0, 0, 0.5]}}])"
                                               : std::string(nodes);
    std::string json = R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
        "nodes": )" + nodeList +
                       R"(,
        "meshes": [{"name": "tri", "primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}],
        "buffers": [{"byteLength": 72}],
        "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 3},
                        {"buffer": 0, "byteOffset": 40, "byteLength": 8}, {"buffer": 0, "byteOffset": 48, "byteLength": 24}],
        "accessors": [
            {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]},
            {"bufferView": 1, "componentType": 5121, "count": 3, "type": "SCALAR"},
            {"bufferView": 2, "componentType": 5126, "count": 2, "type": "SCALAR", "min": [0], "max": [2]},
            {"bufferView": 3, "componentType": 5126, "count": 2, "type": "VEC3"}],
        "animations": [{"name": "build", "samplers": [{"input": 2, "output": 3}],
                        "channels": [{"sampler": 0, "target": {"node": 1, "path": "translation"}}],
                        "extras": {"sounds": [{"time": 0.5, "sound": "clack"}]}}]})";
    // The last character is the closing brace, so `extra` goes in just before it, as members
    // without braces of their own.
    if (!extra.empty()) json.insert(json.size() - 1, ", " + std::string(extra));  // a repeated member wins
    return Glb(json, TriangleBuffer());
}

}  // namespace KIVO::Testing
