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

#ifdef GLOW
// Of a copy at half the size: the 2 x 2 texels whose middles the taps below would sample, read as they are.
vec3 Texel(ivec2 at) { return texelFetch(_MainTex, ivec2(gl_FragCoord.xy) * 2 + at, 0).rgb; }
vec3 Shrunk() { return 0.25 * (Texel(ivec2(1, 1)) + Texel(ivec2(1, 0)) + Texel(ivec2(0, 1)) + Texel(ivec2(0, 0))); }
#else
// The mean of 4 x 4 texels, _Step being one texel.
vec3 Shrunk() { return 0.25 * (Tap(vec2(1, 1)) + Tap(vec2(1, -1)) + Tap(vec2(-1, 1)) + Tap(vec2(-1, -1))); }
#endif

#ifdef BLUR_PASS
void main() {
    vec3 color = 0.3 * Tap(vec2(0)) + 0.24 * (Tap(vec2(0.45)) + Tap(vec2(-0.45))) + 0.11 * (Tap(vec2(1)) + Tap(vec2(-1)));
    outColor = vec4(color, 1.0);
}
#endif

#endif
