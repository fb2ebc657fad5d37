#include "fx/TrackEvent.h"

#include "engine/scene/Reflection.h"
#include "track/Track.h"

REGISTER_COMPONENT(TrackEvent, Component);
REGISTER_COMPONENT(TrackEventMgr, Component);

void TrackEvent::Describe(Type<TrackEvent>& type) {
    type.Field("distance", &TrackEvent::distance).Field("animations", &TrackEvent::animations);
    type.Field("idxTrk", &TrackEvent::idxTrk).Field("rateTrk", &TrackEvent::rateTrk).Field("meter", &TrackEvent::meter);
}

void TrackEvent::SnapToTrack(const Track& track) {
    const Vector3 place = Owner()->Position();
    const auto sqrDistance = [place](Vector3 sample) { return (sample - place).SqrLength(); };
    idxTrk = std::ranges::min_element(track.center, {}, sqrDistance) - track.center.begin();
    track.TRK_BY_POS_EDITOR(idxTrk, rateTrk, place);
    Owner()->SetPosition(track.C(idxTrk, rateTrk));
    meter = track.TD(idxTrk, rateTrk);
}

void TrackEventMgr::Describe(Type<TrackEventMgr>& type) { type.Field("events", &TrackEventMgr::events); }

void TrackEventMgr::Prepare() {
    events = Owner()->GetComponentsInChildren<TrackEvent>();
    Sort();
}

void TrackEventMgr::Sort() {
    std::ranges::stable_sort(events, {}, [](Ref<TrackEvent> event) { return event->meter; });
    for (const Ref<TrackEvent> event : events) event->Owner()->SetAsFirstSibling();
}
