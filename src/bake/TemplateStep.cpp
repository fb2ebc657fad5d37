/*
 * Plans one bake job for each template and scene file that stands on its own, and expands its YAML
 * into a finished document. PlanTemplates goes through the folders, and each planned job parses
 * its file and hands the tree to ExpandTemplate. Names that the tree uses are looked up by
 * FindUsed, through the same job, when the expander asks for them.
 */
#include "bake/TemplateStep.h"

#include <fmt/format.h>

#include "bake/core/BakeInputs.h"
#include "engine/scene/Templates.h"

namespace {

const std::string templateFolders[] = {"content/ui", "content/templates"};

/// A name is the end of a path, so "kit/Dialog" and a bare file name both work from anywhere.
Node FindUsed(BakeJob& job, const std::string& name) {
    std::vector<std::string> matches;
    for (const std::string& folder : {templateFolders[0], templateFolders[1], std::string("content/scenes")})
        std::ranges::copy(job.Files(folder, "/" + name + ".yaml"), std::back_inserter(matches));
    if (matches.size() > 1)
        throw std::runtime_error(fmt::format("'{}' could mean {}", name, fmt::join(matches, " or ")));
    // An empty node stands for a name that no file has.
    return matches.empty() ? Node() : Node::ParseYaml(job.ReadFile(matches[0]), matches[0]);
}

void PlanFolder(BakePlan& plan, const std::string& folder, const char* kind) {
    for (const std::string& file : plan.Files(folder, ".yaml")) {
        // These files get no document of their own, but FindUsed can still find them.
        if (file == themeFile || file.find("/kit/") != std::string::npos || file.find("/_") != std::string::npos)
            continue;
        plan.Add(file, [file, kind](BakeJob& job) {
            job.EmitNode(kind, job.SourceStem(), ExpandTemplate(job, Node::ParseYaml(job.ReadFile(file), file)));
        });
    }
}

void PlanTemplates(BakePlan& plan) {
    for (const std::string& folder : templateFolders) PlanFolder(plan, folder, "template");
    PlanFolder(plan, "content/scenes", "scene");
}

const RegisterBakeStep step({.name = "templates",
                             .code = {"src/bake/TemplateStep.cpp", "src/engine/core", "src/engine/scene"},
                             .plan = PlanTemplates});

}  // namespace

Node ExpandTemplate(BakeJob& job, const Node& source) {
    std::map<std::string, Node> parsed;
    // Keeps empty results too, so a name is searched for and parsed once in each expansion.
    const auto findSource = [&](const std::string& name) {
        if (!parsed.contains(name)) parsed[name] = FindUsed(job, name);
        return parsed[name];
    };
    return TemplateExpander(job.ReadTheme(), findSource).Expand(source);
}
