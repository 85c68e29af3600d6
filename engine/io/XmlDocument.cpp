/*
 * Parses XML with pugixml and offers it as light element handles, a name search or a flat list of
 * events. XmlDocument owns the tree; an XmlElement holds only a node pointer into it, and the
 * strings it returns also point there, so both become invalid when the document is loaded again or
 * destroyed. Queries on a document whose load failed give empty results.
 */
#include "engine/io/XmlDocument.h"

#include "engine/core/Log.h"

#include <pugixml.hpp>

#include <algorithm>
#include <functional>

namespace engine {

namespace {

// A null pointer gives pugixml's empty node, which has an empty name and no children, so the
// XmlElement methods need no null checks.
pugi::xml_node wrap(pugi::xml_node_struct* node)
{
    return pugi::xml_node(node);
}

bool isText(const pugi::xml_node& node)
{
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

/// Visits every node below `root` in document order without recursion, so deeply nested
/// input cannot overflow the stack: `enter` on the way down, `leave` on the way back up.
void walk(const pugi::xml_node& root, const std::function<void(const pugi::xml_node&)>& enter,
          const std::function<void(const pugi::xml_node&)>& leave)
{
    // For <a><b/>x</a> the calls are enter a, enter b, leave b, enter x, leave x, leave a.
    pugi::xml_node current = root.first_child();
    while (current) {
        enter(current);
        if (current.first_child()) {
            current = current.first_child();
            continue;
        }
        leave(current);
        // Climbs until a node has a next sibling, leaving each finished parent on the way.
        while (current && !current.next_sibling()) {
            current = current.parent();
            // Tested before `leave`, so the root itself is never reported.
            if (current == root) {
                return;
            }
            leave(current);
        }
        current = current.next_sibling();
    }
}

std::size_t lineAt(std::string_view text, std::size_t offset)
{
    const std::size_t end = std::min(offset, text.size());
    return 1 +
           static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

} // namespace

std::string_view XmlElement::name() const
{
    return wrap(node).name();
}

// Only the first direct text or CDATA child counts: <a>x<b/>y</a> gives "x". Text inside child
// elements is not collected.
std::string_view XmlElement::text() const
{
    for (const pugi::xml_node& c : wrap(node).children()) {
        if (isText(c)) {
            return c.value();
        }
    }
    return {};
}

// An attribute that is present but empty gives an empty view, a missing one nullopt.
std::optional<std::string_view> XmlElement::attribute(std::string_view attributeName) const
{
    for (const pugi::xml_attribute& a : wrap(node).attributes()) {
        if (attributeName == a.name()) {
            return std::string_view(a.value());
        }
    }
    return std::nullopt;
}

// An empty name matches any element; children() follows the same rule. With no match the result is
// a null element.
XmlElement XmlElement::child(std::string_view childName) const
{
    for (const pugi::xml_node& c : wrap(node).children()) {
        if (c.type() == pugi::node_element && (childName.empty() || childName == c.name())) {
            return XmlElement(c.internal_object());
        }
    }
    return {};
}

std::vector<XmlElement> XmlElement::children(std::string_view childName) const
{
    std::vector<XmlElement> out;
    for (const pugi::xml_node& c : wrap(node).children()) {
        if (c.type() == pugi::node_element && (childName.empty() || childName == c.name())) {
            out.push_back(XmlElement(c.internal_object()));
        }
    }
    return out;
}

XmlElement XmlElement::parent() const
{
    const pugi::xml_node p = wrap(node).parent();
    // Above the top element stands pugixml's document node, which is not an element, so the result
    // there is null.
    return p.type() == pugi::node_element ? XmlElement(p.internal_object()) : XmlElement();
}

XmlDocument::XmlDocument() : document(std::make_unique<pugi::xml_document>()) {}
// Defaulted here, where pugixml.hpp makes xml_document a complete type, as deleting through
// unique_ptr requires.
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

bool XmlDocument::load(std::string_view text)
{
    // Moving from an XmlDocument leaves it without a tree; this lets it be loaded again.
    if (!document) {
        document = std::make_unique<pugi::xml_document>();
    }
    // Cleared first, so a failed load cannot leave the previous result looking current.
    bLoaded = false;
    lastError.clear();
    lastErrorOffset = 0;
    if (text.size() > MAX_INPUT_BYTES) {
        document->reset();
        lastError = "input of " + std::to_string(text.size()) + " bytes is over the limit";
        Log::error("XmlDocument::load: " + lastError);
        return false;
    }
    // load_buffer copies the input, so `text` need not outlive the call. parse_default drops
    // comments, declarations and whitespace-only text, which therefore never show up in events().
    const pugi::xml_parse_result result =
        document->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        // pugixml keeps what it parsed before the error; the reset discards that partial tree.
        document->reset();
        lastError = result.description();
        lastErrorOffset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(result.offset, 0));
        Log::error("XmlDocument::load: " + lastError + " at offset " + std::to_string(lastErrorOffset) + " (line " +
                   std::to_string(lineAt(text, lastErrorOffset)) + ")");
        return false;
    }
    bLoaded = true;
    return true;
}

bool XmlDocument::load(std::span<const std::uint8_t> bytes)
{
    return load(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

XmlElement XmlDocument::documentElement() const
{
    if (!bLoaded) {
        return {};
    }
    return XmlElement(document->document_element().internal_object());
}

// Searches the whole tree, the top element included, in document order. Unlike in child(), an
// empty name is not a wildcard.
std::vector<XmlElement> XmlDocument::findAll(std::string_view elementName) const
{
    std::vector<XmlElement> out;
    if (!bLoaded) {
        return out;
    }
    walk(
        *document,
        [&](const pugi::xml_node& n) {
            if (n.type() == pugi::node_element && elementName == n.name()) {
                out.push_back(XmlElement(n.internal_object()));
            }
        },
        [](const pugi::xml_node&) {});
    return out;
}

// <a>hi<b/></a> gives start a, text "hi", start b, end b, end a; an empty element still yields
// both its start and its end.
std::vector<XmlEvent> XmlDocument::events() const
{
    std::vector<XmlEvent> out;
    if (!bLoaded) {
        return out;
    }
    walk(
        *document,
        [&](const pugi::xml_node& n) {
            if (n.type() == pugi::node_element) {
                out.push_back({XmlEventKind::ElementStart, n.name(), {}});
            } else if (isText(n)) {
                out.push_back({XmlEventKind::Text, {}, n.value()});
            }
        },
        [&](const pugi::xml_node& n) {
            if (n.type() == pugi::node_element) {
                out.push_back({XmlEventKind::ElementEnd, n.name(), {}});
            }
        });
    return out;
}

} // namespace engine
