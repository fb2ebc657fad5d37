/*
 * Turns picture sources into complete SVG texts for `EmitSvg`. An .svg file is one picture, while
 * a .yaml sheet holds many, each either a stencil file filled with the entry's values or elements
 * written in the sheet and wrapped in a root element here.
 */
#include "bake/picture/Svg.h"

namespace {

const std::string pictureFolder = "content/pictures";

std::string FromStencil(BakeJob& job, const Node& entry) {
    const Node& name = entry.At("use");
    const std::vector<std::string> files = job.Files(pictureFolder, "/_" + name.AsText() + ".svg");
    // The stencil may lie in any folder the search covers, so its name must be found exactly once.
    if (files.size() != 1) name.Fail(fmt::format("{} files are called _{}.svg", files.size(), name.AsText()));
    return FillSvgValues(job, job.ReadFile(files[0]), files[0], 1, entry);
}

std::string FromElements(BakeJob& job, const Node& entry) {
    entry.AllowOnly({"size", "svg", "slice", "scale", "wrap", "filter", "mipmaps", "cube", "list"});
    const Node& size = entry.At("size");
    if (size.IsList() && size.Items().size() != 2) size.Fail("expected a side, or a width and a height");
    std::string attributes;
    // The settings travel as `data-` attributes, which `EmitSvg` reads back from the root element,
    // just as from a drawn file.
    for (const auto& [key, value] : entry.Entries())
        if (key != "size" && key != "svg") attributes += fmt::format(" data-{}=\"{}\"", key, value.AsText());
    const Node& elements = entry.At("svg");
    return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}"{}>{}</svg>)",
                       (size.IsList() ? size.Items()[0] : size).AsInt(),
                       (size.IsList() ? size.Items()[1] : size).AsInt(), attributes,
                       FillSvgValues(job, elements.AsText(), elements.File(), elements.Line()));
}

/// Parameters may be theme values too. They are looked up one by one, so that other changes to the theme cost nothing.
Node WithThemeParameters(BakeJob& job, Node entry) {
    // Works on its own copy of the entry. `PlaceAt` gives the new value the old one's place in the
    // sheet, so later errors still point there.
    for (auto& [key, value] : entry.Entries())
        value = Node(FillSvgValues(job, value.AsText(), value.File(), value.Line())).PlaceAt(value);
    return entry;
}

void BakeSheet(BakeJob& job) {
    const Node sheet = Node::ParseYaml(job.ReadFile(job.Source()), job.Source());
    for (const auto& [name, entry] : sheet.Entries()) {
        const std::string svg =
            entry.Find("use") ? FromStencil(job, WithThemeParameters(job, entry)) : FromElements(job, entry);
        // A failed conversion knows no file or line, so it is reported at the sheet's entry.
        try {
            EmitSvg(job, name, svg);
        } catch (const std::exception& error) {
            job.Error(entry.File(), entry.Line(), error.what());
        }
    }
}

void BakePicture(BakeJob& job) {
    EmitSvg(job, job.SourceStem(), FillSvgValues(job, job.ReadFile(job.Source()), job.Source()));
}

void PlanPictures(BakePlan& plan) {
    plan.AddForEach(pictureFolder, ".svg", BakePicture);
    plan.AddForEach(pictureFolder, ".yaml", BakeSheet);
}

const RegisterBakeStep step({.name = "pictures",
                             .code = {"src/bake/picture", "src/engine/core/NodeIo.cpp",
                                      "src/engine/render/BakedForms.cpp"},
                             .plan = PlanPictures});

}  // namespace
