/*
 * Picks the model for a numbered piece by a draw whose seed depends only on that number and the
 * summed probabilities.
 */
#include "authoring/TrackFence.h"

#include "engine/core/Random.h"

Ref<SceneObject> TrackFence::GetMiddleMesh(int cnt) const {
    if (unusuals.empty()) return middleMesh;
    constexpr float seedsPerProbability = 1000;
    float sum = 0;
    for (const UnusualFence& unusual : unusuals) sum += unusual.probability;
    Random::Seed(cnt + Math::TruncateToInt(sum * seedsPerProbability));
    const float draw = Random::Value();

    float total = 0;
    for (const UnusualFence& unusual : unusuals) {
        total += unusual.probability;
        // With probabilities 0.1 and 0.2, a draw of 0.25 takes the second and 0.4 the usual piece.
        if (draw < total) return unusual.middleMesh;
    }
    return middleMesh;
}
