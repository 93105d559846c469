// Feeds asset archives and binary glTF files to their readers, and builds every template that one accepts.
// The first byte chooses the reader, so that one corpus finds its way into both.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/assets/asset_archive.h"
#include "engine/assets/gltf_model.h"
#include "engine/engine.h"
#include "engine/host/test_host.h"

namespace {

KIVO::Engine& TheEngine() {
    static KIVO::TestHost host;
    static KIVO::Engine engine(host, {std::filesystem::temp_directory_path() / "kivo-asset-archive-fuzzer"});
    return engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        if (data[0] % 2 == 0) {
            KIVO::GltfModel::ReadBinary(bytes);
            return 0;
        }
        TheEngine();
        const auto archive = KIVO::AssetArchive::ReadOrThrow(bytes);
        for (const auto& name : archive->AssetNames("template")) {
            archive->GetTemplate(name)->Instantiate();
        }
        archive->Unload(true);
        TheEngine().Step(0.016f);
    } catch (const KIVO::FormatException&) {
    }
    return 0;
}
