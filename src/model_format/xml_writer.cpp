/*
 * Builds the document as a pugixml tree and turns it into text in one go on Close. The cursor
 * _open moves down with each started element and up with each ended one.
 */
#include "model_format/xml_writer.h"

#include <sstream>
#include <stdexcept>

#include <pugixml.hpp>

#include "base/errors.h"
#include "base/log.h"

namespace KIVO::PIXOM {

void MemoryStream::Write(std::string_view bytes) {
    if (!_open) throw IOException("The stream is closed");
    // Overwrites up to the end and appends the rest: writing "XYZ" at position 4 of "abcdef" gives
    // "abcdXYZ". Seek keeps the position within the size, so the subtraction cannot wrap.
    _bytes.replace(_position, std::min(bytes.size(), _bytes.size() - _position), bytes);
    _position += bytes.size();
}

XmlWriter::XmlWriter(MemoryStream& output)
    : _document(std::make_unique<pugi::xml_document>()),
      _open(std::make_unique<pugi::xml_node>(*_document)),
      _stream(&output) {
    if (!output.IsOpen()) throw IOException("The stream is closed");
}

XmlWriter::XmlWriter(std::string& output)
    : _document(std::make_unique<pugi::xml_document>()),
      _open(std::make_unique<pugi::xml_node>(*_document)),
      _text(&output) {}

XmlWriter::~XmlWriter() {
    // Close can throw, and an exception that leaves a destructor ends the program.
    Guarded([this] { Close(); });
}

void XmlWriter::WriteStartElement(std::string_view name) {
    if (_closed) throw std::logic_error("The XML writer is closed");
    *_open = _open->append_child(std::string(name).c_str());
}

void XmlWriter::WriteAttributeString(std::string_view name, std::string_view value) {
    if (_closed || _open->type() != pugi::node_element) throw std::logic_error("No element is open");
    _open->append_attribute(std::string(name).c_str()).set_value(std::string(value).c_str());
}

// Ending the root moves the cursor to the document node, where a further end or attribute throws.
void XmlWriter::WriteEndElement() {
    if (_closed || _open->type() != pugi::node_element) throw std::logic_error("No element is open");
    *_open = _open->parent();
}

void XmlWriter::Close() {
    if (_closed) return;
    // Set before the output is written, so a failed Close is not repeated by the destructor.
    _closed = true;
    std::ostringstream text;
    _document->save(text, "\t", pugi::format_indent, pugi::encoding_utf8);
    if (_stream) {
        _stream->Write(text.view());
        _stream->Close();
    } else {
        // Text already in the string is kept in front of the document.
        _text->append(text.view());
    }
}

}  // namespace KIVO::PIXOM
