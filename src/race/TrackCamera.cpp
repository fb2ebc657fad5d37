#include "race/TrackCamera.h"

bool TrackCamera::IsBlending() const {
    Unbuilt("TrackCamera::IsBlending");
    return false;
}

bool TrackCamera::IsBlending(std::string_view) const {
    Unbuilt("TrackCamera::IsBlending");
    return false;
}

bool TrackCamera::IsEnableCinema() const {
    Unbuilt("TrackCamera::IsEnableCinema");
    return false;
}

bool TrackCamera::TryCinema(CinemaState, bool, Ref<SceneObject>) {
    Unbuilt("TrackCamera::TryCinema");
    return false;
}

void TrackCamera::Tag(Ref<CarDriving>) { Unbuilt("TrackCamera::Tag"); }

void TrackCamera::Quake(Vector3) { Unbuilt("TrackCamera::Quake"); }

void TrackCamera::StartMotionBlur(float) { Unbuilt("TrackCamera::StartMotionBlur"); }

void TrackCamera::SetBlurDistance(float) { Unbuilt("TrackCamera::SetBlurDistance"); }

void TrackCamera::EndMotionBlur() { Unbuilt("TrackCamera::EndMotionBlur"); }
