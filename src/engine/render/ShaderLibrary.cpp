/*
 * Parses shader descriptions and turns each into a Shader when it is first asked for. Adding a
 * file only splits it into declarations and keeps its text; bases, includes and values are worked
 * out by ShaderBuilder when Shader::Find needs them. Everything lives in one Library, whose mutex
 * is held by the public functions that touch it, so the helpers here take no lock and count on
 * their caller for it. Finished shaders are kept until a known file changes.
 */
#include <charconv>
#include <mutex>
#include <set>

#include "engine/core/Files.h"
#include "engine/core/Node.h"
#include "engine/core/Trimmed.h"
#include "engine/render/Shader.h"

namespace {

constexpr size_t mostKeywords = 8;
// Stops a chain of 'from' that leads back to itself, which would otherwise recurse without end.
constexpr int deepestInheritance = 16;

template <class V>
using Choices = std::initializer_list<std::pair<std::string_view, V>>;

const Choices<bool> switches = {{"on", true}, {"off", false}};
const Choices<CullMode> cullModes = {{"off", CullMode::Off}, {"back", CullMode::Back}, {"front", CullMode::Front}};
const Choices<BlendMode> blendModes = {{"off", BlendMode::Off},
                                       {"alpha", BlendMode::Alpha},
                                       {"premultiplied", BlendMode::Premultiplied},
                                       {"additive", BlendMode::Additive},
                                       {"alpha-additive", BlendMode::AlphaAdditive},
                                       {"screen", BlendMode::Screen},
                                       {"multiply", BlendMode::Multiply}};
const Choices<Comparison> comparisons = {{"always", Comparison::Always},
                                         {"less", Comparison::Less},
                                         {"less-equal", Comparison::LessOrEqual},
                                         {"equal", Comparison::Equal},
                                         {"greater", Comparison::Greater}};
const Choices<PropertyType> propertyTypes = {{"float", PropertyType::Float},
                                             {"vector", PropertyType::Vector},
                                             {"color", PropertyType::Color},
                                             {"texture", PropertyType::Texture},
                                             {"cube", PropertyType::Cube}};

// An empty result is an error for Choice, but tells ApplyToShader only that the verb is no
// property type.
template <class V>
std::optional<V> Lookup(Choices<V> choices, std::string_view word) {
    for (const auto& [name, value] : choices)
        if (name == word) return value;
    return {};
}

/// One line of a shader file; for `glsl`, with the lines up to its `end`.
struct Statement {
    [[noreturn]] void Fail(std::string_view reason) const { throw SourceError(file, line, reason); }

    // Counts on words[0] being there, as ParseFile drops lines without words.
    const std::string& Word(size_t index) const {
        if (index >= words.size()) Fail(fmt::format("'{}' lacks a value", words[0]));
        return words[index];
    }

    float Number(size_t index) const {
        const std::string& word = Word(index);
        float number = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
        // The whole word must be used up: for '0.5f' the reading stops at the 'f', so the word is
        // refused instead of passing as 0.5.
        if (error != std::errc() || end != word.data() + word.size()) Fail(fmt::format("'{}' is no number", word));
        return number;
    }

    template <class V>
    V Choice(Choices<V> choices) const {
        const auto value = Lookup(choices, Word(1));
        if (!value) Fail(fmt::format("'{}' cannot be '{}'", words[0], words[1]));
        return *value;
    }

    std::string file;
    int line = 0;
    std::vector<std::string> words;
    std::string code;
};

// The heading is the 'shader' line: word 1 is the name and, for a shader that inherits, words 2
// and 3 are 'from' and the base.
struct Declaration {
    Statement heading;
    std::vector<Statement> body;
};

struct Library {
    std::mutex mutex;
    std::map<std::string, std::string, std::less<>> files;
    std::map<std::string, Declaration, std::less<>> declarations;
    std::map<std::string, ShaderPtr, std::less<>> built;
};

Library& TheLibrary() {
    static Library library;
    return library;
}

std::string_view TakeLine(std::string_view& text) {
    const std::string_view line = text.substr(0, text.find('\n'));
    // Takes the newline along, which a last line may lack, hence the minimum. A text that ends in
    // a newline gives no extra empty line.
    text.remove_prefix(std::min(text.size(), line.size() + 1));
    return line;
}

/// Splits at blanks, keeps what is in double quotes together, and stops at a comment.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    // The line 'shader "Cut out" from Base # note' gives shader, Cut out, from and Base. Only a
    // '#' at the start of a word begins a comment, so one inside a word or in quotes is kept.
    for (line = Trimmed(line); !line.empty() && line[0] != '#'; line = Trimmed(line)) {
        const bool quoted = line[0] == '"';
        line.remove_prefix(quoted);
        words.emplace_back(line.substr(0, line.find_first_of(quoted ? "\"" : " \t")));
        line.remove_prefix(std::min(line.size(), words.back().size() + 1));
    }
    return words;
}

// Moves the caller's text and line number past the block, so that later statements still report
// their own lines.
void TakeCode(Statement& statement, std::string_view& text, int& lineNumber) {
    while (!text.empty()) {
        const std::string_view line = TakeLine(text);
        ++lineNumber;
        if (Trimmed(line) == "end") return;
        statement.code.append(line).push_back('\n');
    }
    statement.Fail("this 'glsl' has no 'end'");
}

std::vector<Declaration> ParseFile(std::string_view path, std::string_view text) {
    std::vector<Declaration> declarations;
    for (int line = 0; !text.empty();) {
        Statement statement{std::string(path), ++line, Words(TakeLine(text))};
        if (statement.words.empty()) continue;
        if (statement.words[0] == "glsl") TakeCode(statement, text, line);
        if (statement.words[0] == "shader") {
            declarations.push_back({std::move(statement)});
        } else if (declarations.empty()) {
            statement.Fail("expected 'shader \"NAME\"'");
        } else {
            // A statement belongs to the latest 'shader' line above it, so one file can hold
            // several shaders.
            declarations.back().body.push_back(std::move(statement));
        }
    }
    return declarations;
}

/// Carries out the statements of a declaration, after those of the one it starts from.
class ShaderBuilder {
public:
    explicit ShaderBuilder(const Library& library) : library(library) {}

    // The shader and the drafts fill up as statements are followed, so a builder serves for one
    // Build.
    ShaderPtr Build(const Declaration& declaration) {
        Follow(declaration, 0);
        // Without any 'pass' line, the common statements make up the only pass.
        if (drafts.empty()) drafts.push_back(common);
        for (const Draft& draft : drafts) {
            if (draft.pass.code.empty()) declaration.heading.Fail("a pass has no code");
            shader->passes.push_back(draft.pass);
        }
        shader->name = declaration.heading.Word(1);
        return shader;
    }

private:
    struct Draft {
        ShaderPass pass;
        // Kept per pass, because each pass carries its own code and needs its own copy of an
        // included file.
        std::set<std::string> included;
    };

    // The base goes first, so that the declaration can override it. Say the base has 'cull off'
    // and two passes, and the declaration says 'blend alpha' and then 'pass': the blending goes
    // into the common draft and both inherited passes, and the third pass starts as a copy of the
    // common draft, with culling off and alpha blending.
    void Follow(const Declaration& declaration, int depth) {
        if (declaration.heading.words.size() > 2) FollowBase(declaration.heading, depth);
        bool inPass = false;
        for (const Statement& statement : declaration.body) {
            if (statement.words[0] == "pass") {
                drafts.push_back(common);
                inPass = true;
            } else if (ApplyToShader(statement)) {
                // Properties, queue and keywords belong to the whole shader, even when they stand
                // below a 'pass' line.
                continue;
            } else if (inPass) {
                ApplyToPass(statement, drafts.back());
            } else {
                ApplyToPass(statement, common);
                // These drafts all come from the base, as this declaration has not opened a pass
                // of its own yet.
                for (Draft& draft : drafts) ApplyToPass(statement, draft);
            }
        }
    }

    void FollowBase(const Statement& heading, int depth) {
        if (heading.Word(2) != "from") heading.Fail("expected 'from'");
        const auto base = library.declarations.find(heading.Word(3));
        if (base == library.declarations.end()) heading.Fail(fmt::format("there is no shader '{}'", heading.Word(3)));
        if (depth > deepestInheritance) heading.Fail("this shader starts from itself");
        Follow(base->second, depth + 1);
    }

    bool ApplyToShader(const Statement& statement) {
        const std::string& verb = statement.words[0];
        if (const auto type = Lookup(propertyTypes, verb)) {
            Declare({statement.Word(1), *type, InitialValue(statement, *type)});
        } else if (verb == "queue") {
            shader->queue = Math::RoundToInt(statement.Number(1));
        } else if (verb == "keywords") {
            // Word 0 is the verb itself. A keyword that is already there, perhaps from the base,
            // does not count twice toward the limit.
            for (const PropertyId keyword : std::span(statement.words).subspan(1))
                if (std::ranges::count(shader->keywords, keyword) == 0) shader->keywords.push_back(keyword);
            if (shader->keywords.size() > mostKeywords) statement.Fail("too many keywords");
        } else {
            return false;
        }
        return true;
    }

    // Values start at word 2, after the type and the name. A float fills the first component and
    // leaves the others zero; a texture needs no value in its line.
    static PropertyValue InitialValue(const Statement& statement, PropertyType type) {
        if (type == PropertyType::Texture || type == PropertyType::Cube) return PropertyValue::NoTexture();
        if (type == PropertyType::Float) return {.vector = {statement.Number(2), 0, 0, 0}};
        return {.vector = {statement.Number(2), statement.Number(3), statement.Number(4), statement.Number(5)}};
    }

    void Declare(const PropertyDeclaration& property) {
        // The later declaration of a property wins, so a shader can change a default of its base.
        // It also moves to the end of the list.
        std::erase_if(shader->properties, [&](const PropertyDeclaration& old) { return old.id == property.id; });
        shader->properties.push_back(property);
    }

    // State settings overwrite, while defines, includes and code add up: a shader can change the
    // blending of its base but cannot take away its code.
    void ApplyToPass(const Statement& statement, Draft& draft) const {
        const std::string& verb = statement.words[0];
        PassState& state = draft.pass.state;
        if (verb == "blend")
            state.blend = statement.Choice(blendModes);
        else if (verb == "cull")
            state.cull = statement.Choice(cullModes);
        else if (verb == "depth-test")
            state.depthTest = statement.Choice(comparisons);
        else if (verb == "depth-write")
            state.depthWrite = statement.Choice(switches);
        else if (verb == "depth-offset")
            state.depthOffset = statement.Number(1);
        else if (verb == "color-write")
            state.colorWrite = statement.Choice(switches);
        else if (verb == "define")
            draft.pass.defines += fmt::format("#define {}\n", statement.Word(1));
        else if (verb == "include")
            Include(statement.Word(1), statement, draft);
        else if (verb == "glsl")
            AppendCode(statement.code, statement, draft);
        else
            statement.Fail(fmt::format("'{}' means nothing in a shader", verb));
    }

    void Include(const std::string& fileName, const Statement& from, Draft& draft) const {
        const auto file = library.files.find(fileName);
        if (file == library.files.end()) from.Fail(fmt::format("there is no file '{}' to include", fileName));
        // The name is noted before the file is read, so files that include each other come to an
        // end and a file wanted twice is added once.
        if (draft.included.insert(fileName).second) AppendCode(file->second, from, draft);
    }

    void AppendCode(std::string_view code, const Statement& from, Draft& draft) const {
        while (!code.empty()) {
            const std::string_view line = Trimmed(TakeLine(code));
            if (line.starts_with("#include")) {
                // The '#' is cut off first, as Words would take it for a comment. Errors point at
                // the statement that started the including, not into the included file.
                Include(Statement{from.file, from.line, Words(line.substr(1))}.Word(1), from, draft);
            } else {
                draft.pass.code.append(line).push_back('\n');
            }
        }
    }

    const Library& library;
    ShaderPtr shader = std::make_shared<Shader>();
    Draft common;
    std::vector<Draft> drafts;
};

std::string FileName(std::string_view path) { return std::filesystem::path(path).filename().string(); }

// Parses first, so a syntax error throws while the file's earlier declarations are still in place.
// Those go before the new ones are added, or a name that stayed the same would clash with itself.
void AddDeclarations(Library& library, std::string_view path, std::string_view text) {
    const std::vector<Declaration> declarations = ParseFile(path, text);
    std::erase_if(library.declarations,
                  [&](const auto& entry) { return FileName(entry.second.heading.file) == FileName(path); });
    for (const Declaration& declaration : declarations) {
        const auto [entry, isNew] = library.declarations.emplace(declaration.heading.Word(1), declaration);
        if (!isNew)
            declaration.heading.Fail(fmt::format("'{}' is also in {}", entry->first, entry->second.heading.file));
    }
}

}  // namespace

void ShaderLibrary::Add(std::string_view path, std::string_view text) {
    Library& library = TheLibrary();
    const std::lock_guard lock(library.mutex);
    // Files are known by their bare name, so one from another folder with the same name takes the
    // place of the first.
    const auto known = library.files.find(FileName(path));
    if (known != library.files.end() && known->second == text) return;
    // A changed file may reach any built shader through an include or a base. A new file cannot: a
    // build that lacked it has failed, and failed builds are not kept.
    if (known != library.files.end()) library.built.clear();
    if (path.ends_with(".shader")) AddDeclarations(library, path, text);
    library.files[FileName(path)] = text;
}

void ShaderLibrary::AddFolder(const std::filesystem::path& folder) {
    // The order of the files does not matter to bases and includes, which are looked up when a
    // shader is built. Each Add takes the lock by itself; holding it here too would lock a
    // std::mutex twice.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) Add(entry.path().string(), Files::Read(entry.path()).value());
}

std::vector<std::string> ShaderLibrary::Names() {
    const std::lock_guard lock(TheLibrary().mutex);
    std::vector<std::string> names;
    for (const auto& [name, declaration] : TheLibrary().declarations) names.push_back(name);
    return names;
}

// Gives null for an unknown name, but throws for a mistake in a known shader. Nothing is kept
// then, so the next call builds again.
ShaderPtr Shader::Find(std::string_view name) {
    Library& library = TheLibrary();
    const std::lock_guard lock(library.mutex);
    if (const auto built = library.built.find(name); built != library.built.end()) return built->second;
    const auto declaration = library.declarations.find(name);
    if (declaration == library.declarations.end()) return nullptr;
    return library.built.emplace(name, ShaderBuilder(library).Build(declaration->second)).first->second;
}
