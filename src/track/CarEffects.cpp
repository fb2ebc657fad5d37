#include "track/CarEffects.h"

#include "fx/Particles.h"
#include "fx/TrackMsg.h"

int CarEffect::Key(int carUid, int option) const { return Particles::KEY(particleId, carUid, option); }

void CarEffect::Show(int carUid, int option, Vector3 position, Quaternion rotation) const {
    if (Particles::single) Particles::single->Create(name, Key(carUid, option), position, rotation);
}

void CarEffects::ShowSideMessage(const char* upper, const char* lower, bool isRight) {
    SceneObject::Create("MsgTest")->AddComponent<TrackMsg>()->StartSide(upper, lower, isRight);
}
