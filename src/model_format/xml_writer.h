#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

namespace KIVO::PIXOM {

/// Bytes in memory that a writer fills; they stay readable after it is closed.
class MemoryStream {
public:
    /// Throws `IOException` once the stream is closed.
    void Write(std::string_view bytes);
    void Close() { _open = false; }
    bool IsOpen() const { return _open; }

    /// All bytes, from the start, wherever the position stands.
    const std::string& Bytes() const { return _bytes; }
    size_t Position() const { return _position; }
    void Seek(size_t position) { _position = std::min(position, _bytes.size()); }

private:
    std::string _bytes;
    size_t _position = 0;
    bool _open = true;
};

/// Writes an XML document element by element: an XML declaration, one element to a line, each level indented by a
/// tab, UTF-8 without a byte-order mark, "\n" at the ends of lines. The text reaches the output when the writer is
/// closed, which also closes the output; a writer that is destroyed unclosed is closed then.
class XmlWriter {
public:
    /// The output must outlive the writer.
    explicit XmlWriter(MemoryStream& output);
    explicit XmlWriter(std::string& output);
    ~XmlWriter();
    XmlWriter(const XmlWriter&) = delete;
    XmlWriter& operator=(const XmlWriter&) = delete;

    void WriteStartElement(std::string_view name);
    /// On the element that is open; throws `std::logic_error` when none is.
    void WriteAttributeString(std::string_view name, std::string_view value);
    void WriteEndElement();
    /// Closes the elements that are still open and writes the text out.
    void Close();

private:
    std::unique_ptr<pugi::xml_document> _document;
    std::unique_ptr<pugi::xml_node> _open;  ///< the element that takes attributes and children
    MemoryStream* _stream = nullptr;
    std::string* _text = nullptr;
    bool _closed = false;
};

}  // namespace KIVO::PIXOM
