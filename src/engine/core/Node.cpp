/*
 * Holds a document as a tree of tagged values, where the kind says which of the text, number,
 * items and entries counts. Scalars read from YAML are texts, so the typed accessors parse at the
 * time of reading. Find, At, AllowOnly and Set reach the children through Entries, which checks
 * the kind first. A mismatch ends in Fail, which throws with the node's own file and line.
 */
#include "engine/core/Node.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

SourceError::SourceError(std::string_view file, int line, std::string_view reason)
    : std::runtime_error(fmt::format("{}:{}: {}", file, line, reason)) {}

// Defaulted here and not in the class, because Entry holds a Node and is complete only after it.
Node::Node() = default;
Node::Node(const Node&) = default;
Node::Node(Node&&) noexcept = default;
Node& Node::operator=(const Node&) = default;
Node& Node::operator=(Node&&) noexcept = default;
Node::~Node() = default;

Node::Node(std::string text) : kind(Kind::Text), text(std::move(text)) {}
Node::Node(const char* text) : Node(std::string(text)) {}
Node::Node(double number) : kind(Kind::Number), number(number) {}

Node Node::List() { return List({}); }

Node Node::List(std::vector<Node> items) {
    Node node;
    node.kind = Kind::List;
    node.items = std::move(items);
    return node;
}

Node Node::Map() {
    Node node;
    node.kind = Kind::Map;
    return node;
}

std::string Node::AsText() const {
    if (!IsScalar()) Fail("expected a text");
    return IsText() ? text : fmt::format("{}", number);
}

double Node::AsDouble() const {
    if (kind == Kind::Number) return number;
    if (!IsText()) Fail("expected a number");
    double value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes no leading plus, so the bool adds 1 to step over it. It stops at the first
    // odd character: "1.5x" leaves the end unreached and fails.
    const auto result = std::from_chars(text.data() + text.starts_with('+'), end, value);
    if (result.ec != std::errc() || result.ptr != end || std::isnan(value))
        Fail("expected a number, not '" + text + "'");
    return value;
}

int64_t Node::AsInteger() const {
    // A list, map or null gives no digits, so the parse below fails for it too.
    const std::string digits = IsScalar() ? AsText() : "";
    const bool isHex = digits.starts_with("0x");
    int64_t value = 0;
    const char* end = digits.data() + digits.size();
    // from_chars does not know the prefix: "0x1F" is read from its third character in base 16,
    // giving 31.
    const auto result = std::from_chars(digits.data() + (isHex ? 2 : 0), end, value, isHex ? 16 : 10);
    if (result.ec != std::errc() || result.ptr != end) Fail("expected a whole number, not '" + digits + "'");
    return value;
}

int Node::AsInt() const {
    const int64_t value = AsInteger();
    // The cast drops high bits: 3000000000 becomes -1294967296, which differs and fails.
    if (value != static_cast<int>(value)) Fail("the number is out of range");
    return static_cast<int>(value);
}

bool Node::AsBool() const {
    if (text != "true" && text != "false") Fail("expected true or false");
    return text == "true";
}

const std::vector<Node>& Node::Items() const {
    if (!IsNull() && !IsList()) Fail("expected a list");
    return items;
}

const std::vector<Node::Entry>& Node::Entries() const {
    if (!IsNull() && !IsMap()) Fail("expected names with values");
    return entries;
}

std::vector<Node>& Node::Items() {
    // A null node becomes a list as soon as it is opened for writing, even if nothing is added.
    if (IsNull()) kind = Kind::List;
    if (!IsList()) Fail("expected a list");
    return items;
}

std::vector<Node::Entry>& Node::Entries() {
    if (IsNull()) kind = Kind::Map;
    if (!IsMap()) Fail("expected names with values");
    return entries;
}

const Node* Node::Find(std::string_view key) const {
    for (const Entry& entry : Entries())
        if (entry.key == key) return entry.value.IsNull() ? nullptr : &entry.value;
    return nullptr;
}

const Node& Node::At(std::string_view key) const {
    const Node* value = Find(key);
    if (!value) Fail(fmt::format("'{}' is missing", key));
    return *value;
}

void Node::AllowOnly(std::initializer_list<std::string_view> keys) const {
    // The fault is placed at the unknown name's value, not at the map.
    for (const auto& [key, value] : Entries())
        if (std::ranges::find(keys, key) == keys.end())
            value.Fail(fmt::format("unknown name '{}'; expected one of: {}", key, fmt::join(keys, ", ")));
}

// An existing key keeps its place in the order, and a new one goes last. The returned reference
// holds until the entries grow or move.
Node& Node::Set(std::string_view key, Node value) {
    for (Entry& entry : Entries())
        if (entry.key == key) return entry.value = std::move(value);
    entries.push_back({std::string(key), std::move(value)});
    return entries.back().value;
}

void Node::Erase(std::string_view key) {
    std::erase_if(entries, [key](const Entry& entry) { return entry.key == key; });
}

// Copies a pointer, not the name, so the name must outlive the node.
Node& Node::PlaceAt(const Node& other) {
    file = other.file;
    line = other.line;
    return *this;
}

void Node::Fail(std::string_view reason) const { throw SourceError(File(), line, reason); }
