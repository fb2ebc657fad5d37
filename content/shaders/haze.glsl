// The vertex stage calls MeasureHaze, the fragment stage Hazed.
// What the pixels need of the uniforms, the vertex stage hands on unchanged in flat varyings: software GL fetches a
// uniform anew for every pixel, and gives a flat varying for nothing. The pixels come out the same.

uniform vec3 uCameraForward;
uniform vec3 uFogColor;
uniform vec2 uFogRamp;

// Clamped only for the pixel, so that it is right across triangles of any size.
VARYING float hazeShare;
flat VARYING vec3 fogColor;

#ifdef VERTEX

float ViewDepth(vec3 world) { return dot(world - uCameraPosition, uCameraForward); }

void MeasureHaze(vec3 world) {
    hazeShare = ViewDepth(world) * uFogRamp.x + uFogRamp.y;
    fogColor = uFogColor;
}

#else

vec3 Hazed(vec3 color) {
    float clear = 1.0 - clamp(hazeShare, 0.0, 1.0);
    return mix(fogColor, color, clear * clear);
}

#endif
