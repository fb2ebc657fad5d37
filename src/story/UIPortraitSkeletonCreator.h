#pragma once

#include <map>
#include <memory>

#include "engine/scene/Component.h"

class Page;
class SkeletonData;
class UIPortraitAnim;

/// Keeps the portraits' skeletons by name for the scene, and makes portraits ahead for the pages that show
/// characters outside talks.
class UIPortraitSkeletonCreator : public Component {
public:
    static void Describe(Type<UIPortraitSkeletonCreator>& type);

    /// Loads "<name>_SkeletonData" once; an empty name or a cached one changes nothing.
    static void AddCreatedSkeleton(const std::string& name);
    static void AddCreatedSkeleton(const std::string& name, std::shared_ptr<SkeletonData> data);
    static std::shared_ptr<SkeletonData> GetCreatedSkeleton(const std::string& name);
    static bool ContainsSkeleton(const std::string& name) { return dicCreatedSkeletons.contains(name); }
    /// On every scene change. Graphics that still show a skeleton share it, so they keep it.
    static void RemoveAllCreated() { dicCreatedSkeletons.clear(); }

    /// Null past the end.
    Ref<UIPortraitAnim> GetCreatedUIPortraitAnim(int idx) const;

    int countSkeletonChildren = 0;
    /// What the first portraits show: skeleton names, with or without their "_SkeletonData".
    std::vector<std::string> listInitSkeleton;
    Ref<Page> owner;
    bool isEntered = false;
    Vector2 additivePos;

private:
    static constexpr std::string_view PortraitPrefix = "Portrait";

    void OnCreate() override;
    void OnDispose() override {
        listInitSkeleton.clear();
        listPortraitAnim.clear();
    }

    static inline std::map<std::string, std::shared_ptr<SkeletonData>, std::less<>> dicCreatedSkeletons;
    std::vector<Ref<UIPortraitAnim>> listPortraitAnim;
};
