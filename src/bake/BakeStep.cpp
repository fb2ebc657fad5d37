/*
 * Holds the sorted list of bake steps, and the helpers that jobs and plans share. RegisterBakeStep
 * objects insert their steps as they are constructed, and BakeStep::All hands out the result.
 * NodeStep builds a whole step out of AddForEach, ReadYaml and EmitNode.
 */
#include "bake/BakeStep.h"

#include "bake/core/BakeInputs.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/scene/Templates.h"

namespace {

std::vector<BakeStep>& Registered() {
    // Made on first use, so steps can register from other files' static objects in whatever order
    // those are initialised.
    static std::vector<BakeStep> steps;
    return steps;
}

}  // namespace

Node BakeJob::ReadTheme() {
    if (Files("content", themeFile).empty()) return Node::Map();
    return Node::ParseYaml(ReadFile(themeFile), themeFile);
}

Node BakeJob::ReadYaml(const std::string& path) {
    const std::string text = ReadFile(path);
    Node source = Node::ParseYaml(text, path);
    // Without a '$' the theme is never read, so the job does not depend on it and a change of
    // theme does not run it again.
    if (text.find('$') == std::string::npos) return source;
    return TemplateExpander(ReadTheme(), {}).WithThemeValues(std::move(source));
}

std::string BakeJob::SourceStem() const { return std::filesystem::path(Source()).stem(); }

void BakeJob::EmitText(std::string name, std::string text) {
    Emit({std::string(TextAsset::Kind), std::move(name), std::move(text)});
}

void BakeJob::EmitNode(std::string kind, std::string name, const Node& node) {
    Emit({std::move(kind), std::move(name), node.ToBinary()});
}

void BakePlan::AddForEach(const std::string& folder, const std::string& suffix, const Work& work) {
    for (const std::string& file : Files(folder, suffix))
        if (!std::filesystem::path(file).filename().string().starts_with('_')) Add(file, work);
}

const std::vector<BakeStep>& BakeStep::All() { return Registered(); }

RegisterBakeStep::RegisterBakeStep(BakeStep step) {
    // Keeps the list sorted; steps of equal name stay in the order they registered.
    const auto place = std::ranges::upper_bound(Registered(), step.name, {}, &BakeStep::name);
    Registered().insert(place, std::move(step));
}

BakeStep NodeStep(std::string folder, std::string kind) {
    // Captures by value, because the plan runs long after this function's arguments are gone.
    const auto bakeFile = [kind](BakeJob& job) {
        const Node file = job.ReadYaml(job.Source());
        for (const auto& [name, entry] : file.Entries()) job.EmitNode(kind, name, entry);
    };
    return {.name = folder,
            .code = {"src/bake/BakeStep.cpp", "src/engine/core", "src/engine/scene"},
            .plan = [folder, bakeFile](BakePlan& plan) { plan.AddForEach(folder, ".yaml", bakeFile); }};
}
