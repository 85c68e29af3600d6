// An XML document parsed from memory, read through engine types so game code never sees the
// parser library. Nodes are views into their document: valid while it lives (moving the
// document keeps them valid), empty (isValid false) where a lookup finds nothing.
// No DTD is processed and no external entity is ever fetched.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
struct xml_node_struct;
class xml_document;
} // namespace pugi

namespace engine {

/// An element of a document, or empty.
class XmlElement {
public:
    XmlElement() = default;

    bool isValid() const { return node != nullptr; }
    /// The element's name; "" when empty.
    std::string_view name() const;
    /// The text of the element's first text or CDATA child; "" when none.
    std::string_view text() const;
    /// The attribute's value, or none when the element has no such attribute.
    std::optional<std::string_view> attribute(std::string_view attributeName) const;
    /// The first child element with that name (any name when empty), or an empty element.
    XmlElement child(std::string_view childName = {}) const;
    /// Child elements in document order, all of them or those with that name.
    std::vector<XmlElement> children(std::string_view childName = {}) const;
    /// The parent element; empty at the document element.
    XmlElement parent() const;

    friend bool operator==(const XmlElement&, const XmlElement&) = default;

private:
    friend class XmlDocument;
    explicit XmlElement(pugi::xml_node_struct* n) : node(n) {}
    pugi::xml_node_struct* node = nullptr;
};

/// One step of reading a document in order, as a forward-only reader meets it.
enum class XmlEventKind : std::uint8_t { ElementStart, ElementEnd, Text };

struct XmlEvent {
    XmlEventKind kind = XmlEventKind::Text;
    std::string_view name;  ///< the element's name (starts and ends)
    std::string_view value; ///< the text (Text; CDATA included); "" otherwise
};

class XmlDocument {
public:
    /// Inputs past this size are refused rather than parsed. [Units: bytes]
    static constexpr std::size_t MAX_INPUT_BYTES = 64u * 1024u * 1024u;

    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    /// Parses UTF-8 text (a leading byte-order mark is allowed), replacing any earlier content.
    /// Malformed input: logs the reason with its byte offset and line, leaves the document empty
    /// and returns false.
    bool load(std::string_view text);
    bool load(std::span<const std::uint8_t> bytes);

    bool isLoaded() const { return bLoaded; }
    /// Why the last load failed; "" after a successful one.
    const std::string& error() const { return lastError; }
    /// Byte offset of the last load's error in its input; 0 after success.
    std::size_t errorOffset() const { return lastErrorOffset; }

    /// The top element; empty when nothing is loaded.
    XmlElement documentElement() const;
    /// Every element with that name, at any depth, in document order.
    std::vector<XmlElement> findAll(std::string_view elementName) const;
    /// The whole document as a reader walks it: each element's start, its content, its end (an
    /// empty element gives a start and an end); text and CDATA nodes as Text. Comments, processing
    /// instructions and whitespace-only text are left out. Views point into this document.
    std::vector<XmlEvent> events() const;

private:
    std::unique_ptr<pugi::xml_document> document;
    std::string lastError;
    std::size_t lastErrorOffset = 0;
    bool bLoaded = false;
};

} // namespace engine
