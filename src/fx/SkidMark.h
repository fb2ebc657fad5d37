#pragma once

#include "engine/scene/Component.h"

/// The ribbon that one drifting wheel leaves.
class SkidMark : public Component {
public:
    void AddMark(int idxTrk, float meterAbout, Vector3 contactPoint);
};

/// The pool of skid marks.
class SkidMarkMgr : public Component {
public:
    Ref<SkidMark> Get(const std::string& nameOwner);
    void Release(Ref<SkidMark> sm);

    static inline Ref<SkidMarkMgr> single;
};
