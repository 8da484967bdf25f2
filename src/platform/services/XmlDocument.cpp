/*
 * Parses XML text with pugixml and copies what an XPath selects into plain value trees. A document
 * comes from parse() and can then be queried repeatedly through select(), which leaves it
 * unchanged. The results hold no pointers into the tree, so they may outlive it.
 */
#include "platform/services/XmlDocument.h"

#include <pugixml.hpp>

#include "platform/core/Log.h"

namespace plat {

struct XmlDocument::Impl {
    pugi::xml_document doc;
};

XmlDocument::XmlDocument() : impl_(std::make_unique<Impl>()) {}
XmlDocument::~XmlDocument() = default;
// Moving leaves the source's impl_ null, so select() must not be called on it afterwards.
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

std::optional<XmlDocument> XmlDocument::parse(std::string_view text, std::string& why) {
    XmlDocument d;
    const pugi::xml_parse_result r = d.impl_->doc.load_buffer(text.data(), text.size(), pugi::parse_default);
    if (!r) {
        why = std::string("not well-formed XML (") + r.description() + " at byte " + std::to_string(r.offset) + ")";
        return std::nullopt;
    }
    if (!d.impl_->doc.document_element()) {
        why = "the document has no element";
        return std::nullopt;
    }
    return d;
}

namespace {

XmlElement toValue(const pugi::xml_node& node, int depth) {
    XmlElement e{node.name(), node.text().get(), {}};
    // The selected element is depth 0, so one at depth 8 keeps its name and text but loses its
    // children.
    if (depth >= XmlDocument::kMaxDepth) return e;
    for (const pugi::xml_node& child : node.children())
        if (child.type() == pugi::node_element) e.children.push_back(toValue(child, depth + 1));
    return e;
}

}  // namespace

std::vector<XmlElement> XmlDocument::select(const std::string& path) const {
    std::vector<XmlElement> found;
    try {
        // An attribute match has a null node(), so it is skipped like text and comments.
        for (const pugi::xpath_node& n : impl_->doc.select_nodes(path.c_str()))
            if (n.node() && n.node().type() == pugi::node_element) found.push_back(toValue(n.node(), 0));
    } catch (const pugi::xpath_exception& e) {
        log::error(std::string("XmlDocument: bad XPath ") + path + ": " + e.what());
    }
    return found;
}

}  // namespace plat
