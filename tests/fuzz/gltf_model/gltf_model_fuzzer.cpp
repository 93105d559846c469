// Feeds binary glTF files to the reader, and writes back each one it accepts: what the writer makes of an accepted
// model must read again, since the packer publishes it.
//
// Its corpus is the demo's models, hand-made faults, and the foreign files that tests/content converts; run it as
//   gltf_model-fuzzer -max_total_time=600 tests/fuzz/gltf_model/corpus
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "content/model/glb_writer.h"
#include "engine/assets/gltf_model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KIVO::GltfModel model;
    try {
        model = KIVO::GltfModel::ReadBinary(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const KIVO::FormatException&) {
        return 0;
    }
    std::string written;
    try {
        written = KIVO::Content::WriteGlb(model);
    } catch (const KIVO::FormatException&) {
        return 0;  // refused by name, as the packer reports it
    }
    try {
        KIVO::GltfModel::ReadBinary(written);
    } catch (const KIVO::FormatException& error) {
        std::fprintf(stderr, "The written model does not read again: %s\n", error.what());
        __builtin_trap();
    }
    return 0;
}
