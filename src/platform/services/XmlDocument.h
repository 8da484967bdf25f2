// A small reader of XML documents from outside (the more-games list): parse the text, select
// elements by an XPath, and read each selected element's name, text and child elements as plain
// values. Game code never sees the XML library. The reader resolves no external entities and
// fetches nothing.
//
//   std::string why;
//   auto doc = plat::XmlDocument::parse(text, why);
//   if (doc) for (const plat::XmlElement& game : doc->select("//root/game")) use(game.children);
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

/// An element as plain values: its name, its text (the first text or CDATA inside it, "" when
/// none) and its child elements in document order.
struct XmlElement {
    std::string name;
    std::string text;
    std::vector<XmlElement> children;
};

class XmlDocument {
public:
    /// Child elements deeper than this under a selected element are left out.
    static constexpr int kMaxDepth = 8;

    /// The document in `text`, or nothing with `why` filled when it is not well-formed XML.
    static std::optional<XmlDocument> parse(std::string_view text, std::string& why);
    /// The elements the XPath `path` selects, in document order (empty when it selects none or
    /// is not a valid XPath).
    std::vector<XmlElement> select(const std::string& path) const;

    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;

private:
    struct Impl;
    XmlDocument();
    std::unique_ptr<Impl> impl_;
};

}  // namespace plat
