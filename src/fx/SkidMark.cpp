#include "fx/SkidMark.h"

void SkidMark::AddMark(int, float, Vector3) { Unbuilt("SkidMark::AddMark"); }

Ref<SkidMark> SkidMarkMgr::Get(const std::string&) {
    Unbuilt("SkidMarkMgr::Get");
    return nullptr;
}

void SkidMarkMgr::Release(Ref<SkidMark>) { Unbuilt("SkidMarkMgr::Release"); }
