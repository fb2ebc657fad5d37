/*
 * Decodes and builds the catalog's assets on trial in worker processes, and gathers both the
 * faults and the references between assets. Each worker mounts the whole catalog but tries just
 * its own share. While an asset loads, its look-ups pass through the Checker, which notes them as
 * references and loads the asset asked for. Workers share no memory with the parent, so the
 * findings travel back as one text of records, which CheckContent takes apart and merges into
 * sets.
 */
#include "bake/core/ContentCheck.h"

#include <unordered_set>

#include "bake/core/Workers.h"
#include "data/TextTools.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Pack.h"
#include "engine/core/Log.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"

namespace {

constexpr std::string_view textKeyKind = "textKey";
constexpr std::string_view textTableWithAllKeys = "text.English";
// A fault's text may span several lines, so a line break could not end a record.
constexpr char recordEnd = '\0';
constexpr char faultMark = '!';

/// Those kinds name nothing, and their steps have just made them.
bool NeedsTrial(const CatalogEntry& entry) {
    return AssetLibrary::CanDecode(entry.kind) && entry.kind != "texture" && entry.kind != "mesh" &&
           entry.kind != "sound" && entry.kind != "text";
}

/// Runs in a worker. Its findings go back as records: a fault, or the keys of two assets of which one needs the other.
class Checker : public AssetSource {
public:
    std::shared_ptr<Asset> Find(std::string_view kind, const std::string& name) override {
        // Noted before loading, so the reference is kept even if the load then throws. Outside Try
        // the key is empty, and look-ups made by a step's own check are not taken for references.
        if (!currentKey.empty()) findings += currentKey + '\t' + Pack::Key(Pack::EntryName(kind, name)) + recordEnd;
        return AssetLibrary::Load(kind, name);
    }

    void Attempt(const std::string& source, const std::function<void()>& work) {
        // Some errors are logged and not thrown. The tap turns those into faults too, and lasts as
        // long as this one attempt.
        const Log::Tap errors([&](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) AddFault(source, text);
        });
        try {
            work();
        } catch (const std::exception& error) {
            AddFault(source, error.what());
        }
    }

    void Try(const CatalogEntry& entry) {
        currentKey = Pack::Key(entry.EntryName());
        Attempt(entry.source, [&] {
            // Decoding alone finds faults in the asset's form. A document is also built, since
            // that is when its components and links are resolved, and the objects are then
            // destroyed at once.
            const auto asset = AssetLibrary::Decode(entry.kind, entry.name, entry.Read());
            if (const auto document = std::dynamic_pointer_cast<Document>(asset))
                for (const Ref<SceneObject> root : Templates::Build(document->root, entry.kind == "scene"))
                    DestroyImmediate(root);
        });
        currentKey.clear();
        World::Reset();  // a template that stayed built would not be asked for again
    }

    void CheckName(std::string_view kind, const Node& value) {
        const std::string name = value.AsText();
        if (name.empty()) return;
        // For example, the caption "UI_Start" must be a known text key, while "Start" passes as it
        // is.
        if (kind == "caption") {
            // A label may hold plain words; only what is spelt like a key must be one.
            if (name.starts_with("UI_") || name.starts_with("TEXT_") || name.starts_with("LAUNCHER_"))
                CheckName(textKeyKind, value);
            return;
        }
        if (kind == textKeyKind ? TextKeys().contains(name) : AssetLibrary::Has(kind, name)) return;
        const std::string reason = fmt::format("there is no {} '{}'", kind == textKeyKind ? "text key" : kind, name);
        // The source is left empty because the error's own text already tells the file and line.
        AddFault("", SourceError(value.File(), value.Line(), reason).what());
    }

    std::string findings;

private:
    /// A fault that reaches several assets is told once, at its own place.
    void AddFault(const std::string& source, std::string_view text) {
        // Whatever stands before the first "content/" is cut off, so "while loading
        // content/ui/a.txt:4: bad" becomes "content/ui/a.txt:4: bad". The same fault met through
        // two assets then gives equal records, which the set of faults keeps once. A text without
        // such a place gets the source in front.
        const size_t place = text.find("content/");
        findings += faultMark;
        findings += place == std::string_view::npos ? fmt::format("{}: {}", source, text) : text.substr(place);
        findings += recordEnd;
    }

    const std::unordered_set<std::string>& TextKeys() {
        // Read on first use, because many workers may never meet a text key. The key is the part
        // of a line before the tab, or the whole line if it has none.
        if (textKeys.empty()) {
            const std::string table = AssetLibrary::ReadBytes(TextAsset::Kind, textTableWithAllKeys).value_or("");
            for (const std::string_view line : TextTools::SplitEnded(table, "\n"))
                textKeys.emplace(line.substr(0, line.find('\t')));
        }
        return textKeys;
    }

    std::string currentKey;
    std::unordered_set<std::string> textKeys;
};

std::string CheckShare(const Catalog& catalog, const BakeOptions& options, size_t share) {
    const auto checker = std::make_shared<Checker>();
    AssetLibrary::UnmountAll();
    checker->Attempt("content", [&] { AssetLibrary::Mount(catalog.AsPack()); });
    size_t turn = 0;
    // With three workers, share 1 takes turns 1, 4, 7 and so on. Every worker must count the same
    // sequence, or work would be done twice or left out. Entries that need no trial and steps
    // without a check are skipped before the count, so they use up no turn.
    const auto isOurs = [&] { return turn++ % options.workers == share; };
    for (const auto& [key, entry] : catalog.Entries()) {
        if (!NeedsTrial(entry) || !isOurs()) continue;
        AssetSource::SetCurrent(checker);
        Templates::SetValueCheck([&](std::string_view kind, const Node& value) { checker->CheckName(kind, value); });
        checker->Try(entry);
    }
    for (const BakeStep& step : options.steps)
        if (step.check && isOurs()) checker->Attempt(step.name, step.check);
    return checker->findings;
}

}  // namespace

References CheckContent(const Catalog& catalog, const BakeOptions& options, BakeFaults& faults) {
    References references;
    const auto checkShare = [&](size_t share) { return CheckShare(catalog, options, share); };
    // One task for each share. A worker that crashes loses all findings of its share, so its
    // failure is itself a fault.
    for (const WorkerAnswer& answer : RunInWorkers(options.workers, options.workers, checkShare)) {
        if (!answer.failure.empty()) faults.insert("the trial load of the content " + answer.failure);
        for (const std::string_view record : TextTools::SplitEnded(answer.text, std::string_view(&recordEnd, 1))) {
            const size_t tab = record.find('\t');
            // The mark tells a fault from a pair of keys. "!content/a.txt:3: bad" is a fault,
            // while two keys with a tab between them mean that the first asset needs the second.
            if (record.starts_with(faultMark)) {
                faults.emplace(record.substr(1));
            } else {
                references[std::string(record.substr(0, tab))].emplace(record.substr(tab + 1));
            }
        }
    }
    return references;
}
