// Ambient light, the sun with its shadow, one spot light and haze, for a shader with "keywords SHADOWS SPOT".
// The vertex stage calls Illuminate; the fragment stage gets the lit colour from Lit, and ends with Hazed.
// All that can be is worked out for the vertex: flat faces look the same, and pixels are what costs. What the pixels
// need of the uniforms reaches them through flat varyings (see haze.glsl).

#include "haze.glsl"

uniform vec3 uAmbient;
uniform vec3 uSunColor;
uniform vec3 uToSun;
uniform vec3 uToFill;  // as long as the fill light is strong

VARYING vec3 litColor;

#ifdef SHADOWS
uniform mat4 uShadowMatrix;
uniform vec4 uShadowRamp;  // the fade with distance (xy), the strength, and how far surfaces are lifted
uniform sampler2DShadow uShadowMap;
VARYING vec3 sunShare;
VARYING vec4 shadowPlace;  // in the map (xyz), and the fade
#endif

#ifdef SPOT
uniform vec4 uSpotPlace;  // w is 1 / range
uniform vec3 uSpotAxis;
uniform vec3 uSpotColor;
uniform vec2 uSpotRamp;
VARYING vec4 fromSpot;  // in ranges (xyz), and how much of that is along the surface's normal
VARYING vec3 spotShare;
flat VARYING vec3 spotAxis;
flat VARYING vec2 spotRamp;
#endif

#ifdef VERTEX

uniform mat4 uNormalMatrix;

vec3 WorldPosition() { return (uModel * aPosition).xyz; }

vec3 WorldNormal() { return normalize(mat3(uNormalMatrix) * aNormal); }

void Illuminate(vec3 world, vec3 normal, vec3 albedo) {
    // The sky adds light from above, and sunlight comes back level from the far side: what is driven toward the
    // sun keeps its colour and its facets.
    vec3 ambient = uAmbient * (1.0 + 0.25 * normal.y) + uSunColor * max(dot(normal, uToFill), 0.0);
    vec3 sun = albedo * uSunColor * max(dot(normal, uToSun), 0.0);
    litColor = albedo * ambient + sun;
    MeasureHaze(world);
#ifdef SHADOWS
    sunShare = sun * uShadowRamp.z;
    shadowPlace.xyz = (uShadowMatrix * vec4(world + normal * uShadowRamp.w, 1.0)).xyz;
    shadowPlace.w = ViewDepth(world) * uShadowRamp.x + uShadowRamp.y;
#endif
#ifdef SPOT
    fromSpot.xyz = (world - uSpotPlace.xyz) * uSpotPlace.w;
    fromSpot.w = -dot(normal, fromSpot.xyz);
    spotShare = albedo * uSpotColor;
    spotAxis = uSpotAxis;
    spotRamp = uSpotRamp;
#endif
}

#else

// 0 in the sun, 1 in full shadow.
float Shade() {
#ifdef SHADOWS
    vec2 toRim = 0.5 - abs(shadowPlace.xy - 0.5);
    float fade = clamp(min(shadowPlace.w, 20.0 * min(toRim.x, toRim.y)), 0.0, 1.0);
    return (1.0 - textureLod(uShadowMap, shadowPlace.xyz, 0.0)) * fade;
#else
    return 0.0;
#endif
}

vec3 Lit() {
    vec3 color = litColor;
#ifdef SHADOWS
    color -= sunShare * Shade();
#endif
#ifdef SPOT
    float squared = dot(fromSpot.xyz, fromSpot.xyz);
    float perLength = inversesqrt(squared);
    float cone = clamp(dot(fromSpot.xyz, spotAxis) * perLength * spotRamp.x + spotRamp.y, 0.0, 1.0);
    float reach = max(1.0 - squared, 0.0) / (1.0 + 25.0 * squared);
    color += spotShare * (cone * reach * max(fromSpot.w * perLength, 0.0));
#endif
    return color;
}

#endif
