/*
 * Holds one cache of skeleton assets, keyed by bare name, and builds a row of portraits when a
 * component is created. `UISkeletonGraphic::SetImage` fills the cache on demand and reads it back,
 * so two graphics asking for one name share one asset. The map is static and outlives each
 * component; the hook given to SceneChanger empties it, while a component drops only its own
 * lists.
 */
#include "story/UIPortraitSkeletonCreator.h"

#include "engine/scene/Reflection.h"
#include "startup/AssetMgr.h"
#include "startup/SceneChanger.h"
#include "story/UIPortrait.h"
#include "story/UISkeletonGraphic.h"
#include "ui/Page.h"
#include "ui/SkeletonData.h"

REGISTER_COMPONENT(UIPortraitSkeletonCreator, Component);

namespace {

// Turns "Npc12_SkeletonData" into "Npc12"; a name without the suffix comes back unchanged.
std::string Bare(std::string name) {
    const auto suffix = UISkeletonGraphic::DataSuffix;
    if (name.ends_with(suffix)) name.resize(name.size() - suffix.size());
    return name;
}

// A scene change lets go of the skeletons that the old scene's portraits made.
const bool releasedOnSceneChange =
    (SceneChanger::releasePortraits = [] { UIPortraitSkeletonCreator::RemoveAllCreated(); }, true);

}  // namespace

void UIPortraitSkeletonCreator::Describe(Type<UIPortraitSkeletonCreator>& type) {
    type.Field("countSkeletonChildren", &UIPortraitSkeletonCreator::countSkeletonChildren)
        .Field("listInitSkeleton", &UIPortraitSkeletonCreator::listInitSkeleton)
        .Field("owner", &UIPortraitSkeletonCreator::owner)
        .Field("isEntered", &UIPortraitSkeletonCreator::isEntered)
        .Field("additivePos", &UIPortraitSkeletonCreator::additivePos);
}

void UIPortraitSkeletonCreator::AddCreatedSkeleton(const std::string& name) {
    if (name.empty() || ContainsSkeleton(name)) return;
    std::shared_ptr<SkeletonData> data =
        AssetMgr::obj->InstantiateSkeleton(name + std::string(UISkeletonGraphic::DataSuffix));
    if (!data) return Log::Error("Cannot find the skeleton of the portrait '{}'", name);
    // The key is the asset's own name less the suffix, not the name asked for. `std::move` only
    // casts here, so `data->name` can still be read in the same call.
    dicCreatedSkeletons.emplace(Bare(data->name), std::move(data));
}

// An entry already under this name stays, and the name is used as given, with no suffix cut off.
void UIPortraitSkeletonCreator::AddCreatedSkeleton(const std::string& name, std::shared_ptr<SkeletonData> data) {
    if (data && !ContainsSkeleton(name)) dicCreatedSkeletons.emplace(name, std::move(data));
}

std::shared_ptr<SkeletonData> UIPortraitSkeletonCreator::GetCreatedSkeleton(const std::string& name) {
    const auto found = dicCreatedSkeletons.find(name);
    return found == dicCreatedSkeletons.end() ? nullptr : found->second;
}

Ref<UIPortraitAnim> UIPortraitSkeletonCreator::GetCreatedUIPortraitAnim(int idx) const {
    return idx >= 0 && static_cast<size_t>(idx) < listPortraitAnim.size() ? listPortraitAnim[idx] : nullptr;
}

void UIPortraitSkeletonCreator::OnCreate() {
    listPortraitAnim.clear();
    for (int i = 0; i < countSkeletonChildren; ++i) {
        const Ref<UIPortraitAnim> portrait =
            UIPortraitAnim::CreatePortraitAnim(GetRect(), fmt::format("{}{}", PortraitPrefix, i + 1), i > 0);
        // A portrait that could not be made leaves no gap in the list: if the second of three
        // fails, index 1 gives "Portrait3".
        if (!portrait) continue;
        portrait->SetOwner(owner);
        portrait->SetEntered(isEntered);
        portrait->SetAdditivePos(additivePos);
        portrait->SetHeight(GetRect()->Height());
        // With three portraits and one listed name, only the first is given an image here.
        if (static_cast<size_t>(i) < listInitSkeleton.size()) portrait->SetImage(Bare(listInitSkeleton[i]));
        listPortraitAnim.push_back(portrait);
    }
}
