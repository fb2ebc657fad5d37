/*
 * Turns documents into nodes from YAML, and to and from a compact binary form. YamlReader copies
 * the parsed YAML tree recursively, while Writer and Reader walk a tree in the same order, parent
 * before children. Both binary sides carry a current file and line from node to node, and the
 * bytes mention these only where they change. Any change to what Writer puts out therefore needs
 * the same change, at the same step, in Reader. Bad input of either form ends in a SourceError.
 */
#include <yaml-cpp/yaml.h>

#include <cstring>
#include <mutex>
#include <set>
#include <unordered_map>

#include "engine/core/Node.h"

namespace {

// Written first and compared first, so other data is refused before a node is read.
constexpr std::string_view Signature = "CVN1";
// The root has depth 0. Both readers recurse, so the limit makes deep input throw before it can
// exhaust the stack.
constexpr int MaxDepth = 128;
/// Anchors let a short YAML text stand for a huge or endless tree.
constexpr int MaxYamlNodes = 2'000'000;

/// File names are few and every node carries one, so each is kept once.
const std::string* Interned(std::string_view name) {
    // The lock lets several threads parse at once.
    static std::mutex mutex;
    // Nodes keep bare pointers into this set. A std::set does not move its elements when it grows,
    // and the set is not destroyed at exit, so those pointers stay valid.
    static auto& names = *new std::set<std::string, std::less<>>;
    const std::lock_guard lock(mutex);
    const auto found = names.find(name);
    return found != names.end() ? &*found : &*names.emplace(name).first;
}

// Seven bits to a byte, lowest first, with the high bit set while more follow. 300 becomes 0xAC
// 0x02: its low bits 44 with the flag, then 300 >> 7 = 2.
void PutCount(std::string& bytes, size_t count) {
    for (; count >= 0x80; count >>= 7) bytes += static_cast<char>(count | 0x80);
    bytes += static_cast<char>(count);
}

void PutText(std::string& bytes, std::string_view text) {
    PutCount(bytes, text.size());
    bytes += text;
}

}  // namespace

/// The two forms of a document on disk.
struct NodeIo {
    /// A binary node starts with one byte: its kind, and these flags.
    enum Flag : uint8_t { KindBits = 0x07, NewFile = 0x08, NewLine = 0x10, Single = 0x20 };

    struct YamlReader {
        const std::string* file;
        int budget = MaxYamlNodes;

        Node Read(const YAML::Node& yaml, int line, int depth) {
            Node node;
            node.file = file;
            node.line = line;
            // The budget is shared by the whole read. An alias is read again wherever it stands,
            // so its nodes are charged each time.
            if (depth > MaxDepth || --budget < 0) node.Fail("the document is too deep or too large");
            if (yaml.IsScalar()) {
                node.kind = Node::Kind::Text;
                node.text = yaml.Scalar();
            } else if (yaml.IsSequence()) {
                node.kind = Node::Kind::List;
                // The YAML library counts lines from 0.
                for (const auto& item : yaml) node.items.push_back(Read(item, item.Mark().line + 1, depth + 1));
            } else if (yaml.IsMap()) {
                node.kind = Node::Kind::Map;
                ReadEntries(yaml, node, depth);
            }
            return node;
        }

        void ReadEntries(const YAML::Node& yaml, Node& map, int depth) {
            std::set<std::string> keys;
            for (const auto& entry : yaml) {
                const std::string key = entry.first.Scalar();
                // The value is read before the key is checked, so that a fault in the key has a
                // node to fail on. The value takes the line of its key.
                Node value = Read(entry.second, entry.first.Mark().line + 1, depth + 1);
                if (!entry.first.IsScalar()) value.Fail("a name must be a plain text");
                if (!keys.insert(key).second) value.Fail("'" + key + "' is given twice");
                map.entries.push_back({key, std::move(value)});
            }
        }
    };

    struct Writer {
        std::string bytes{Signature};
        // Numbers are given in order of first use, which lets Reader rebuild the same list without
        // being told them.
        std::unordered_map<const std::string*, size_t> fileNumbers;
        const std::string* file = nullptr;
        int line = 0;

        void Write(const Node& node) {
            // A number that survives the trip through a float takes four bytes and loses nothing:
            // 0.5 does, while 0.1 needs the full eight.
            const bool single = node.kind == Node::Kind::Number && static_cast<float>(node.number) == node.number;
            // The flags are worked out before the file and line are updated below. A text on a new
            // line of the same file starts with 0x01 | 0x10 = 0x11.
            bytes += static_cast<char>(static_cast<int>(node.kind) | (node.file != file ? NewFile : 0) |
                                       (node.line != line ? NewLine : 0) | (single ? Single : 0));
            if (node.file != file) WriteFile(node);
            if (node.line != line) PutCount(bytes, line = node.line);

            switch (node.kind) {
                case Node::Kind::Null: break;
                case Node::Kind::Text: PutText(bytes, node.text); break;
                case Node::Kind::Number: single ? Put(static_cast<float>(node.number)) : Put(node.number); break;
                case Node::Kind::List:
                    PutCount(bytes, node.items.size());
                    for (const Node& item : node.items) Write(item);
                    break;
                case Node::Kind::Map:
                    PutCount(bytes, node.entries.size());
                    for (const auto& [key, value] : node.entries) {
                        PutText(bytes, key);
                        Write(value);
                    }
            }
        }

        void WriteFile(const Node& node) {
            // The size is taken before the insertion, so a new file gets the next free number. Its
            // name follows that number the first time only.
            const auto [known, isNew] = fileNumbers.try_emplace(file = node.file, fileNumbers.size());
            PutCount(bytes, known->second);
            if (isNew) PutText(bytes, node.File());
        }

        // Copies the bytes in the machine's own order, as the reader's Take expects.
        template <class Number>
        void Put(Number number) {
            bytes.append(reinterpret_cast<const char*>(&number), sizeof number);
        }
    };

    // Consumes its view from the front as it reads. The current file and line start as the
    // writer's do, or the first node would be misplaced.
    struct Reader {
        std::string_view bytes;
        std::string_view shownAs;
        std::vector<const std::string*> files;
        const std::string* file = nullptr;
        int line = 0;

        [[noreturn]] void Damaged() const { throw SourceError(shownAs, 1, "the baked document is damaged"); }

        // Each read passes through this check, so none can run past the end. The result points
        // into the input and must be copied to outlive it.
        std::string_view Take(size_t count) {
            if (count > bytes.size()) Damaged();
            const std::string_view taken = bytes.substr(0, count);
            bytes.remove_prefix(count);
            return taken;
        }

        template <class Number>
        Number Take() {
            Number number;
            std::memcpy(&number, Take(sizeof number).data(), sizeof number);
            return number;
        }

        // Undoes PutCount: 0xAC 0x02 gives 44 + (2 << 7) = 300. Shifts run from 0 to 28, so a
        // count still unfinished after five bytes is damage.
        size_t TakeCount() {
            size_t count = 0;
            for (int shift = 0; shift < 32; shift += 7) {
                const auto byte = Take<uint8_t>();
                count |= size_t{byte & 0x7fu} << shift;
                if (byte < 0x80) return count;
            }
            Damaged();
        }

        void ReadFile() {
            const size_t number = TakeCount();
            // A number equal to the list's size announces a new file whose name comes next. A
            // larger one refers to a file not yet named.
            if (number == files.size()) files.push_back(Interned(Take(TakeCount())));
            if (number >= files.size()) Damaged();
            file = files[number];
        }

        Node Read(int depth) {
            const auto head = Take<uint8_t>();
            // Three bits can hold 5 to 7, which are no kinds. Nodes need no budget here, since
            // each uses up at least one byte of input.
            if (depth > MaxDepth || (head & KindBits) > static_cast<int>(Node::Kind::Map)) Damaged();
            if (head & NewFile) ReadFile();
            if (head & NewLine) line = static_cast<int>(TakeCount());

            Node node;
            node.kind = static_cast<Node::Kind>(head & KindBits);
            node.file = file;
            node.line = line;
            if (node.kind == Node::Kind::Text) node.text = Take(TakeCount());
            if (node.kind == Node::Kind::Number) node.number = head & Single ? Take<float>() : Take<double>();
            if (node.IsList() || node.IsMap()) ReadChildren(node, depth + 1);
            return node;
        }

        void ReadChildren(Node& node, int depth) {
            constexpr size_t MaxTrustedCount = 64;
            size_t count = TakeCount();
            // The count is not yet proven by the data. A damaged one in the billions reserves 64
            // places at most, then fails when the bytes run out.
            if (node.IsList()) node.items.reserve(std::min(count, MaxTrustedCount));
            for (; count > 0; --count) {
                if (node.IsList()) {
                    node.items.push_back(Read(depth));
                } else {
                    // Braces evaluate from left to right, so the key is taken before its value, as
                    // it was written.
                    node.entries.push_back({std::string(Take(TakeCount())), Read(depth)});
                }
            }
        }
    };
};

Node Node::ParseYaml(const std::string& text, std::string_view file) {
    try {
        // A SourceError thrown by Read is no YAML exception and passes through unchanged.
        return NodeIo::YamlReader{Interned(file)}.Read(YAML::Load(text), 1, 0);
    } catch (const YAML::Exception& error) {
        throw SourceError(file, error.mark.line + 1, error.msg);
    }
}

std::string Node::ToBinary() const {
    NodeIo::Writer writer;
    writer.Write(*this);
    // A member is not moved by a plain return, so without the move the bytes would be copied.
    return std::move(writer.bytes);
}

Node Node::FromBinary(std::string_view bytes, std::string_view file) {
    NodeIo::Reader reader{bytes, file};
    if (reader.Take(Signature.size()) != Signature) reader.Damaged();
    Node root = reader.Read(0);
    // Bytes left over after the root mean damage as well.
    if (!reader.bytes.empty()) reader.Damaged();
    return root;
}
