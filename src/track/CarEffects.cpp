/*
 * Passes the cars' requests for effects on to carEffectHooks, and drops a request whose hook is
 * not set.
 */
#include "track/CarEffects.h"

// Spark on car 3 with option 999 gets 1000000 + 3 * 1000 + 999 = 1003999.
int CarEffect::Key(int carUid, int option) const { return CarEffects::Key(particleId, carUid, option); }

void CarEffect::Show(int carUid, int option, Vector3 position, Quaternion rotation) const {
    if (carEffectHooks.show) carEffectHooks.show(name, Key(carUid, option), position, rotation);
}

void CarEffects::ShowSideMessage(const char* upper, const char* lower, bool isRight) {
    if (carEffectHooks.sideMessage) carEffectHooks.sideMessage(upper, lower, isRight);
}

void CarEffects::SetAlpha(int key, float alpha) {
    if (carEffectHooks.setAlpha) carEffectHooks.setAlpha(key, alpha);
}

void CarEffects::SetColor(int key, Color color) {
    if (carEffectHooks.setColor) carEffectHooks.setColor(key, color);
}
