// For effects that work on a small, blurred copy. With BLUR_PASS it is a whole pass that blurs as far as _Step.
// What the pixels need of the uniforms, the vertex stage hands on unchanged in flat varyings (see haze.glsl); with
// GLOW that is also _Threshold and _Intensity.

VARYING vec2 uv;
flat VARYING vec2 steps;
#ifdef GLOW
flat VARYING vec2 glow;
#endif

#ifdef VERTEX

void main() {
    uv = aUv0;
    steps = _Step.xy;
#ifdef GLOW
    glow = vec2(_Threshold, _Intensity);
#endif
    gl_Position = aPosition;
}

#else

vec3 Tap(vec2 at) { return texture(_MainTex, uv + steps * at).rgb; }

// The mean of 4 x 4 texels, _Step being one texel.
vec3 Shrunk() { return 0.25 * (Tap(vec2(1, 1)) + Tap(vec2(1, -1)) + Tap(vec2(-1, 1)) + Tap(vec2(-1, -1))); }

#ifdef BLUR_PASS
void main() {
    vec3 color = 0.3 * Tap(vec2(0)) + 0.24 * (Tap(vec2(0.45)) + Tap(vec2(-0.45))) + 0.11 * (Tap(vec2(1)) + Tap(vec2(-1)));
    outColor = vec4(color, 1.0);
}
#endif

#endif
