// The vertex stage calls MeasureHaze, the fragment stage Hazed.

uniform vec3 uCameraForward;
uniform vec3 uFogColor;
uniform vec2 uFogRamp;

// Clamped only for the pixel, so that it is right across triangles of any size.
VARYING float hazeShare;

#ifdef VERTEX

float ViewDepth(vec3 world) { return dot(world - uCameraPosition, uCameraForward); }

void MeasureHaze(vec3 world) { hazeShare = ViewDepth(world) * uFogRamp.x + uFogRamp.y; }

#else

vec3 Hazed(vec3 color) {
    float clear = 1.0 - clamp(hazeShare, 0.0, 1.0);
    return mix(uFogColor, color, clear * clear);
}

#endif
