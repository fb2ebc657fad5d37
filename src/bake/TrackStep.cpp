#include "bake/core/BakeStore.h"
#include "bake/track/TrackFile.h"
#include "bake/track/TrackPictures.h"
#include "bake/track/TrackScene.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/scene/Templates.h"

namespace {

const std::string trackFolder = "content/tracks";
const std::string trackTable = "content/tables/Track.tsv";
/// The table shows one decimal.
constexpr float lengthToleranceKm = 0.05f;

float LapKmOf(const Document& scene) {
    return scene.root.At("/_Track").At("+Track").At("total_distance").AsFloat() / 1000;
}

void CheckTableRows(BakeJob& job) {
    const std::vector<std::string> lines = SplitAt('\n', job.ReadFile(trackTable));
    const std::vector<std::string> header = SplitAt('\t', lines.at(0));
    for (size_t line = 1; line < lines.size(); ++line) {
        const std::vector<std::string> cells = SplitAt('\t', lines[line]);
        const auto cell = [&](const char* column) {
            return cells.at(std::ranges::find(header, column) - header.begin());
        };
        if (cells.empty() || cell("Icon") == "RandomTrack") continue;
        const auto scene =
            std::dynamic_pointer_cast<Document>(AssetLibrary::Load("scene", TrackSceneName(cell("Icon"), false)));
        if (!scene)
            job.Error(trackTable, line + 1, fmt::format("there is no {}/{}.yaml", trackFolder, cell("Icon")));
        else if (std::abs(LapKmOf(*scene) - std::stof(cell("Distance"))) > lengthToleranceKm)
            job.Error(trackTable, line + 1,
                      fmt::format("a lap of {} is {:.2f} km long", cell("Icon"), LapKmOf(*scene)));
    }
}

const RegisterBakeStep scenes({.name = "tracks",
                               .stage = BakeStage::Worlds,
                               .code = {"src/authoring", "src/bake/track", "src/bake/mesh", "src/track/TrackBuild.cpp",
                                        "src/engine/render/BakedForms.cpp", "src/engine/scene/TreeWriter.cpp"},
                               .plan = [](BakePlan& plan) { plan.AddForEach(trackFolder, ".yaml", BakeTrackScenes); }});

const RegisterBakeStep photos({.name = "track photos",
                               .stage = BakeStage::Views,
                               .code = {"src/bake/track/TrackPictures.cpp"},
                               .plan = [](BakePlan& plan) { plan.AddForEach(trackFolder, ".yaml", EmitTrackPhoto); }});

const RegisterBakeStep lengths({.name = "track lengths",
                                .stage = BakeStage::Views,
                                .code = {"src/bake/TrackStep.cpp"},
                                .plan = [](BakePlan& plan) {
                                    if (!plan.Files(trackFolder, ".yaml").empty()) plan.Add(trackTable, CheckTableRows);
                                }});

}  // namespace
