/*
 * Drives the glTF command line tools through node and unpacks packed models for them. Validate
 * turns the validator's output into reports by file name, and ExtractGlbs supplies it with the
 * models inside a packed tree. The two converters produce binary glTF files that can be validated
 * or packed in turn.
 */
#include "content/gltf_validator.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "base/files.h"
#include "base/json.h"
#include "base/zip.h"

namespace KIVO::Testing {
namespace {

std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// Returns what the command printed on standard output. The exit status is not passed on, and a
// null pipe means only that no process could be started, so callers judge success by the output or
// by the files written.
std::string Run(const std::string& command) {
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) throw std::runtime_error("cannot run " + command);
    std::string output;
    char buffer[4096];
    while (const size_t read = fread(buffer, 1, sizeof buffer, pipe.get())) output.append(buffer, read);
    return output;
}

}  // namespace

std::map<std::string, ValidatorReport> Validate(const std::filesystem::path& folder) {
    const std::string output = Run("node " + Quoted(std::filesystem::path(GLTF_SCRIPTS) / "validate.js") + " " +
                                   Quoted(GLTF_VALIDATOR_MODULES) + " " + Quoted(folder));
    std::map<std::string, ValidatorReport> reports;
    size_t start = 0;
    while (start < output.size()) {
        const size_t end = output.find('\n', start);
        // Each line is one JSON object. Without a final newline, end is npos and substr stops at
        // the end of the text; the break below then keeps end + 1 from wrapping to 0 and starting
        // over.
        const Json line = Json::Parse(output.substr(start, end - start));
        ValidatorReport& report = reports[line["file"].AsString()];
        report.errors = line["errors"].AsInt();
        report.warnings = line["warnings"].AsInt();
        for (const Json& message : line["messages"].Items()) report.messages.push_back(message.AsString());
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return reports;
}

void ExtractGlbs(const std::filesystem::path& tree, const std::filesystem::path& folder) {
    for (const auto& file : std::filesystem::recursive_directory_iterator(tree)) {
        if (!file.is_regular_file() || file.path().has_extension()) continue;  // archives have no extension
        for (const ZipEntry& entry : ReadZip(ReadFile(file.path()))) {
            if (!entry.name.ends_with(".glb")) continue;
            // The archive's name goes in front so that entries of the same name in different
            // archives stay apart: 1.glb in a1 becomes a1_1.glb.
            WriteFileAtomically(folder / (file.path().filename().string() + "_" + entry.name), entry.bytes);
        }
    }
}

void ConvertToGlb(const std::filesystem::path& source, const std::filesystem::path& folder) {
    Run("node " + Quoted(std::filesystem::path(GLTF_SCRIPTS) / "to_glb.js") + " " + Quoted(source) + " " +
        Quoted(folder));
}

void UpgradeToGlb(const std::filesystem::path& gltf, const std::filesystem::path& glb) {
    // Standard error is merged into the output so that the exception below can carry the
    // converter's own message.
    const std::string output =
        Run("node " + Quoted(std::filesystem::path(GLTF_VALIDATOR_MODULES) / "gltf-pipeline/bin/gltf-pipeline.js") +
            " -i " + Quoted(gltf) + " -o " + Quoted(glb) + " 2>&1");
    if (!std::filesystem::exists(glb)) throw std::runtime_error("the converter wrote nothing: " + output);
}

}  // namespace KIVO::Testing
