/*
 * Turns rotations into matrices, creates XML writers, writes the metadata header and saves
 * finished streams to disk. An XmlWriter hands over its text only on closing, so close it before
 * passing its stream to a file function here.
 */
#include "base/files.h"
#include "engine/engine.h"
#include "model_format/utilities.h"

namespace KIVO::PIXOM {

// Expects a unit quaternion; m[i] is a column. A quarter turn about z, (0, 0, 0.7071, 0.7071),
// gives zz = wz = 1, so the first column is (0, 1, 0, 0): x turns to y.
Mat4 Utilities::RotationQuarternion(const Quat& q) {
    const float x2 = q.x * 2, y2 = q.y * 2, z2 = q.z * 2;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Mat4 m(0);
    m[0] = {1 - (yy + zz), xy + wz, xz - wy, 0};
    m[1] = {xy - wz, 1 - (xx + zz), yz + wx, 0};
    m[2] = {xz + wy, yz - wx, 1 - (xx + yy), 0};
    m[3] = {0, 0, 0, 1};
    return m;
}

// The stream wins if both outputs are given. Null comes back when neither is given or the stream
// is already closed, so test the result.
std::unique_ptr<XmlWriter> Utilities::CreateXmlWriter(MemoryStream* memoryStream, std::string* sb) {
    try {
        if (memoryStream) return std::make_unique<XmlWriter>(*memoryStream);
        if (sb) return std::make_unique<XmlWriter>(*sb);
    } catch (const IOException&) {
    }
    return nullptr;
}

// The caller must have an element open, which takes the first two attributes. Both elements
// started here are ended again, so that element is open afterwards too.
void Utilities::WritePixomMeta(XmlWriter& xmlWriter, const FormatVersion& version) {
    xmlWriter.WriteAttributeString("versionMajor", "5");
    xmlWriter.WriteAttributeString("versionMinor", "0");
    xmlWriter.WriteStartElement("Meta");
    xmlWriter.WriteStartElement("Application");
    xmlWriter.WriteAttributeString("name", "Kivo Figmaker");
    xmlWriter.WriteAttributeString("versionMajor", std::to_string(version.major));
    xmlWriter.WriteAttributeString("versionMinor", std::to_string(version.minor));
    xmlWriter.WriteEndElement();
    xmlWriter.WriteEndElement();
}

// Pass the name without its extension; a refused name throws before the file is touched.
void Utilities::WriteXmlToFile(const MemoryStream& ms, const std::string& fileName) {
    if (!IsSafeFileName(fileName + ".xml")) throw ArgumentException("Not a plain file name: " + fileName);
    WriteMemoryStreamToFile(ms, Engine::Current().DataFolder() / "Resources" / (fileName + ".xml"));
}

void Utilities::WriteMemoryStreamToFile(const MemoryStream& ms, const std::filesystem::path& path) {
    // The file is written beside the old one and renamed over it, so a failure leaves the old file whole.
    WriteFileAtomically(path, ms.Bytes());
}

}  // namespace KIVO::PIXOM
