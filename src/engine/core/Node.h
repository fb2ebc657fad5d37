#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

/// A fault in a file that a person wrote. Its message starts with "file:line: ".
class SourceError : public std::runtime_error {
public:
    SourceError(std::string_view file, int line, std::string_view reason);
};

/// A parsed document: nothing, a text, a number, a list, or a map that keeps its order. Every node knows where it was
/// written, and every accessor that meets the wrong thing throws a `SourceError` that says so.
class Node {
public:
    enum class Kind : uint8_t { Null, Text, Number, List, Map };
    struct Entry;

    Node();
    Node(const Node&);
    Node(Node&&) noexcept;
    Node& operator=(const Node&);
    Node& operator=(Node&&) noexcept;
    ~Node();

    Node(std::string text);
    Node(const char* text);
    explicit Node(double number);
    static Node List();
    static Node List(std::vector<Node> items);
    static Node Map();

    /// Scalars stay texts until they are read as something else.
    static Node ParseYaml(const std::string& text, std::string_view file);

    /// The baked form. Reading checks every length, and throws `SourceError` on damage.
    std::string ToBinary() const;
    static Node FromBinary(std::string_view bytes, std::string_view file);

    bool IsNull() const { return kind == Kind::Null; }
    bool IsText() const { return kind == Kind::Text; }
    bool IsScalar() const { return kind == Kind::Text || kind == Kind::Number; }
    bool IsList() const { return kind == Kind::List; }
    bool IsMap() const { return kind == Kind::Map; }

    std::string AsText() const;
    double AsDouble() const;
    float AsFloat() const { return static_cast<float>(AsDouble()); }
    int64_t AsInteger() const;
    int AsInt() const;
    bool AsBool() const;

    /// A null node has no items and no entries.
    const std::vector<Node>& Items() const;
    const std::vector<Entry>& Entries() const;
    std::vector<Node>& Items();
    std::vector<Entry>& Entries();

    /// Null when the key is absent or its value is null.
    const Node* Find(std::string_view key) const;
    const Node& At(std::string_view key) const;
    /// Fails on any other key, so that a misspelt one is not silently ignored.
    void AllowOnly(std::initializer_list<std::string_view> keys) const;

    Node& Set(std::string_view key, Node value);
    void Erase(std::string_view key);

    std::string_view File() const { return file ? std::string_view(*file) : std::string_view(); }
    int Line() const { return line; }
    Node& PlaceAt(const Node& other);
    [[noreturn]] void Fail(std::string_view reason) const;

private:
    friend struct NodeIo;

    Kind kind = Kind::Null;
    int line = 0;
    const std::string* file = nullptr;
    double number = 0;
    std::string text;
    std::vector<Node> items;
    std::vector<Entry> entries;
};

struct Node::Entry {
    std::string key;
    Node value;
};
