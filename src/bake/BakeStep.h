#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"

/// A fault in the content. Any exception fails a job; this one says where.
using BakeError = SourceError;

/// One asset that a job has made.
struct BakedAsset {
    std::string kind;
    std::string name;
    std::string bytes;
    /// The registry list that offers it by name, when that does not follow from its kind and folder: "minimaps".
    std::string list;
};

/// A running job's only door to the world. It runs in a process of its own, and is run again only when something
/// that it read through here, a baked asset that it loaded, or its step's code has changed.
/// Paths are relative to the project's root: "content/cars/Ember.yaml".
class BakeJob {
public:
    virtual ~BakeJob() = default;

    /// The file or folder that the job was planned for. It decides the pack of all that the job makes.
    virtual const std::string& Source() const = 0;
    virtual std::string ReadFile(const std::string& path) = 0;
    /// Every file below the folder whose name ends with `suffix`, sorted.
    virtual std::vector<std::string> Files(const std::string& folder, const std::string& suffix) = 0;
    /// The names of the earlier stages' assets of a kind. `FindAsset` loads them.
    virtual std::vector<std::string> AssetNames(const std::string& kind) = 0;
    /// What "$accent" or "$ink@0.5" stands for; empty when the theme has no such value.
    virtual std::string ThemeText(const std::string& reference) = 0;

    virtual void Emit(BakedAsset asset) = 0;
    /// Fails the bake but lets the job go on to find more.
    virtual void Error(std::string_view file, int line, std::string_view message) = 0;

    /// A YAML file with the theme's `$names` filled in.
    Node ReadYaml(const std::string& path);
    Node ReadTheme();
    std::string SourceStem() const;
    void EmitText(std::string name, std::string text);
    void EmitNode(std::string kind, std::string name, const Node& node);
};

/// Where a step lists its jobs. Planning runs on every bake, so it reads no file.
class BakePlan {
public:
    using Work = std::function<void(BakeJob&)>;

    virtual ~BakePlan() = default;

    virtual std::vector<std::string> Files(const std::string& folder, const std::string& suffix) = 0;
    /// `variant` tells apart several jobs of one source, such as a track by day and by night.
    virtual void Add(std::string source, std::string variant, Work work) = 0;

    void Add(std::string source, Work work) { Add(std::move(source), "", std::move(work)); }
    /// One job a file. Files whose names start with '_' are only there to be used by others.
    void AddForEach(const std::string& folder, const std::string& suffix, const Work& work);
};

/// Jobs can load every asset of the stages before their own.
enum class BakeStage {
    Sources,  ///< tables, texts, pictures, templates and the like
    Models,   ///< cars
    Worlds,   ///< tracks
    Views,    ///< what looks at finished tracks
};

/// One kind of content. A step registers itself in its own file:
///
///     const RegisterBakeStep step({.name = "tables", .code = {"src/bake/TableStep.cpp"}, .plan = [](BakePlan& plan) {
///         plan.AddForEach("content/tables", ".tsv", BakeTable);
///     }});
struct BakeStep {
    std::string name;
    BakeStage stage = BakeStage::Sources;
    /// The files and folders whose code decides the output. Results are shared between clones under a hash of
    /// these, so name all that matters and little else.
    std::vector<std::string> code;
    std::function<void(BakePlan&)> plan;
    /// Optional. Runs with all content mounted, whenever the content or the program has changed, and reports
    /// faults by throwing or by logging errors.
    std::function<void()> check;

    /// By name.
    static const std::vector<BakeStep>& All();
};

struct RegisterBakeStep {
    explicit RegisterBakeStep(BakeStep step);
};

/// A step for YAML that needs no conversion: each top-level entry of each file below `folder` becomes an asset of
/// `kind`, in the binary form of its `Node`.
BakeStep NodeStep(std::string folder, std::string kind);
