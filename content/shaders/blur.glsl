// For effects that work on a small, blurred copy. With BLUR_PASS it is a whole pass that blurs as far as _Step.

#include "effect.glsl"

#ifndef VERTEX

vec3 Tap(vec2 steps) { return texture(_MainTex, uv + _Step.xy * steps).rgb; }

// The mean of 4 x 4 texels, _Step being one texel.
vec3 Shrunk() { return 0.25 * (Tap(vec2(1, 1)) + Tap(vec2(1, -1)) + Tap(vec2(-1, 1)) + Tap(vec2(-1, -1))); }

#ifdef BLUR_PASS
void main() {
    vec3 color = 0.3 * Tap(vec2(0)) + 0.24 * (Tap(vec2(0.45)) + Tap(vec2(-0.45))) + 0.11 * (Tap(vec2(1)) + Tap(vec2(-1)));
    outColor = vec4(color, 1.0);
}
#endif

#endif
