/*
 * Builds a small but complete content source folder: two block models, two sounds, a page picture,
 * two target files and the catalogue.json that ties them together. Both models are assembled in
 * memory first, since the tower's landing times and clip length also shape its sound. The JSON
 * names files by path relative to the folder, so a path changed in one place must change in the
 * other.
 */
#include "content/small_source.h"

#include "base/files.h"
#include "base/json.h"
#include "content/demo/synth.h"
#include "content/model/glb_writer.h"
#include "content/model/model_maker.h"
#include "content/model/shapes.h"

namespace KIVO::Testing {

void WriteSmallSource(const std::filesystem::path& folder) {
    using namespace Content;
    ModelMaker tower("1");
    ModelMaker wall("2");
    // The step equals the block size of 0.02, so neighbours touch: tower centres lie at y = 0.01,
    // 0.03 and 0.05, wall centres at x = 0, 0.02 and 0.04.
    for (int i = 0; i < 3; ++i) {
        tower.Add("block", BevelledBlock({0.02f, 0.02f, 0.02f}, 0.002f), Color::Hex(0xd0312d),
                  {0, 0.01f + 0.02f * i, 0});
        wall.Add("block", BevelledBlock({0.02f, 0.02f, 0.02f}, 0.002f), Color::Hex(0x1e5aa8), {0.02f * i, 0.01f, 0});
    }
    wall.Add("cap", Cylinder(0.01f, 0.005f), Color::Hex(0xf2c80f), {0, 0.025f, 0});
    WriteFileAtomically(folder / "models/1.glb", WriteGlb(tower.Make(true)));
    WriteFileAtomically(folder / "models/2.glb", WriteGlb(wall.Make(false)));
    WriteFileAtomically(folder / "sounds/build_1.wav",
                        EncodeWav(BuildingSound(tower.LandingTimes(), tower.ClipLength())));
    WriteFileAtomically(folder / "sounds/chime.wav", EncodeWav(Chime()));
    WriteFileAtomically(folder / "pages/p1.png", "page picture");
    WriteFileAtomically(folder / "targets" / (SMALL_CATALOGUE + ".xml"), "<targets/>");
    // The length is given because the text starts with a zero byte, at which a plain literal would
    // end: 3 control bytes + 8 letters = 11.
    WriteFileAtomically(folder / "targets" / (SMALL_CATALOGUE + ".dat"), std::string("\0\1\2features", 11));
    // Year, period and locale make up SMALL_CATALOGUE, and the two version numbers recur in
    // SMALL_CATALOGS and SMALL_ANIMATIONS, so edit them together.
    WriteFileAtomically(folder / "catalogue.json", R"({
        "year": "2030", "period": "1hy", "catalogsVersion": 2, "animationsVersion": 3,
        "commonSounds": [{"name": "chime", "file": "sounds/chime.wav"}],
        "themes": [{"id": "bricks", "titles": {"xx-yy": "Bricks"}}],
        "products": [
            {"id": "1", "model": "models/1.glb", "theme": "bricks", "titles": {"xx-yy": " Tower "}, "sizeInCm": 6,
             "sounds": [{"file": "sounds/build_1.wav", "time": 0}], "components": [{"type": "Marker", "value": 4}]},
            {"id": "2", "model": "models/2.glb", "static": true, "theme": "bricks", "titles": {"xx-yy": "Wall"}}],
        "catalogues": [{"locale": "xx-yy", "pages": [{"number": 1, "picture": "pages/p1.png", "products": ["1", "2"]}]}]
    })");
}

}  // namespace KIVO::Testing
