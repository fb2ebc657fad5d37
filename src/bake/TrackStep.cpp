/*
 * Plans the bake of each track's scenes and photo, and checks the track table against the scenes.
 * The check compares the distance in each row with the lap length stored in the track's scene, and
 * reports a mismatch at the row's line instead of stopping. It loads scenes as assets, so it
 * belongs to a different stage from the step that makes them.
 */
#include "bake/track/TrackFile.h"
#include "bake/track/TrackPictures.h"
#include "bake/track/TrackScene.h"
#include "data/Table.h"
#include "data/TextTools.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/scene/Templates.h"

namespace {

const std::string trackFolder = "content/tracks";
const std::string trackTable = "content/tables/Track.tsv";
/// The table shows one decimal.
constexpr float lengthToleranceKm = 0.05f;

// The scene holds metres, the table kilometres.
float LapKmOf(const Document& scene) {
    return scene.root.At("/_Track").At("+Track").At("total_distance").AsFloat() / 1000;
}

void CheckTableRows(BakeJob& job) {
    const Tolvenmark::Table table(trackTable, job.ReadFile(trackTable));
    const int iconColumn = table.Require("Icon"), distanceColumn = table.Require("Distance");
    for (size_t row = 0; row < table.RowCount(); ++row) {
        const int line = Tolvenmark::Table::LineOf(row);
        const std::string icon(table.Cell(row, iconColumn));
        // This row stands for no single track, so it has no scene to compare.
        if (icon == "RandomTrack") continue;
        const auto scene =
            std::dynamic_pointer_cast<Document>(AssetLibrary::Load("scene", TrackSceneName(icon, false)));
        // Both lookups may come back empty. The branches below test them before the last one reads
        // through them. With 4.2 in the table, a lap of 4230 m is 0.03 km off and passes, while
        // one of 4270 m is 0.07 km off and is reported.
        const auto distance = TextTools::ToNumber<float>(table.Cell(row, distanceColumn));
        if (!scene)
            job.Error(trackTable, line, fmt::format("there is no {}/{}.yaml", trackFolder, icon));
        else if (!distance)
            job.Error(trackTable, line,
                      fmt::format("the distance '{}' is not a number", table.Cell(row, distanceColumn)));
        else if (std::abs(LapKmOf(*scene) - *distance) > lengthToleranceKm)
            job.Error(trackTable, line, fmt::format("a lap of {} is {:.2f} km long", icon, LapKmOf(*scene)));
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
                                .code = {"src/bake/TrackStep.cpp", "src/data/Table.cpp"},
                                .plan = [](BakePlan& plan) {
                                    // With no track sources there would be no scenes, and every
                                    // row but RandomTrack would be reported.
                                    if (!plan.Files(trackFolder, ".yaml").empty()) plan.Add(trackTable, CheckTableRows);
                                }});

}  // namespace
