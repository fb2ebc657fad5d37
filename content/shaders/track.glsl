// Everything a track is made of. Defines: ROAD, WATER, GROUND, DOUBLE, TRIPLE, REVEAL, ALPHA, CUTOUT, REFLECTIVE,
// LUMINOUS, GLOW. The second texture coordinates hold what the bake worked out: lamplight, and shade from the sun.

#include "lighting.glsl"

#if defined(HAS_MainTex) || defined(GLOW)
VARYING vec2 uv;
#endif
#ifdef ALPHA
VARYING float opacity;
#endif
#ifdef CUTOUT
flat VARYING float cutoff;
#endif
#ifdef ROAD
VARYING vec2 metres;  // across from the middle, and along
flat VARYING vec4 paint;
flat VARYING float wear;
#endif
#ifdef WATER
flat VARYING vec4 eyeAndTime;  // uCameraPosition, and uTime
#endif
#if defined(WATER) || defined(HAS_BumpMap) || defined(REFLECTIVE)
VARYING vec3 sight;
#endif
#if defined(HAS_BumpMap)
VARYING vec3 wetShine;
#endif

#ifdef VERTEX

const vec3 lampColor = vec3(1.22, 1.0, 0.58);

#ifdef GROUND
// Read once a vertex: the ground covers many pixels, and none of them samples anything.
vec4 Albedo() {
#if defined(REVEAL)
    return aColor;
#else
    vec3 color = textureLod(_MainTexA, aUv0 * _MainTexA_ST.xy, 0.0).rgb;
#ifdef DOUBLE
    color = color * aColor.r + textureLod(_MainTexB, aUv0 * _MainTexB_ST.xy, 0.0).rgb * aColor.g;
#endif
#ifdef TRIPLE
    color += textureLod(_MainTexC, aUv0 * _MainTexC_ST.xy, 0.0).rgb * aColor.b;
#endif
    return vec4(color, aColor.a);
#endif
}
#else
vec4 Albedo() { return _Color * aColor; }
#endif

void main() {
    vec3 world = WorldPosition();
    vec3 normal = WorldNormal();
    vec4 albedo = Albedo();
    Illuminate(world, normal, albedo.rgb);

    float shade = aUv1.y;
    float facing = dot(normal, uToSun);
    // A tunnel's lamps burn by day too. At night the sun's light leaves the scenery out, and the moon shows its facets.
    vec3 lamp = lampColor * (aUv1.x * max(_Night, step(0.9, shade)));
    litColor += albedo.rgb * (lamp + uAmbient * (0.55 * _Night * facing) - uSunColor * (shade * max(facing, 0.0)));
#ifdef SHADOWS
    sunShare *= 1.0 - shade;
#endif
#ifdef LUMINOUS
    litColor = albedo.rgb * 1.1;
    hazeShare *= 0.4;
#endif

#if defined(HAS_MainTex) || defined(GLOW)
    uv = aUv0 * _MainTex_ST.xy + _MainTex_ST.zw;
#endif
#ifdef ALPHA
    opacity = albedo.a;
#endif
#ifdef CUTOUT
    cutoff = _Cutoff;
#endif
#ifdef ROAD
    metres = vec2((aUv2.x - 0.5) * 18.0, aUv2.y * 90.0);
    paint = _Paint;
    wear = _Wear;
#endif
#ifdef WATER
    eyeAndTime = vec4(uCameraPosition, uTime);
#endif
#ifdef REFLECTIVE
    sight = reflect(world - uCameraPosition, normal);
#elif defined(WATER) || defined(HAS_BumpMap)
    sight = world - uCameraPosition;
#endif
#ifdef HAS_BumpMap
    wetShine = 0.22 * lamp + 0.5 * uFogColor * (1.0 - shade);
#endif
    gl_Position = uModelViewProjection * aPosition;
}

#else

#ifdef ROAD
// Lines are drawn here, with soft edges: as a texture they would blur, and as triangles flicker.
vec3 Marked(vec3 surface) {
    float across = abs(metres.x);
    float fromLane = abs(fract(across / 4.5 + 0.5) - 0.5) * 4.5;
    bool isEdge = across > 7.0;
    float halfWidth = isEdge ? 0.13 : 0.09;
    float pixel = fwidth(metres.x);
    float line = clamp((halfWidth - (isEdge ? abs(across - 8.74) : fromLane)) / pixel + 0.5, 0.0, min(1.0, 2.0 * halfWidth / pixel));
    float dash = isEdge || fract(metres.y / 10.0) < 0.4 ? 1.0 : 0.0;
    float worn = 1.0 - wear * (1.0 - min(abs(fromLane - 1.4), 1.0));
    return mix(surface * worn, paint.rgb, line * dash * paint.a);
}
#endif

void main() {
    vec4 surface = vec4(1.0);
#ifdef HAS_MainTex
    surface = texture(_MainTex, uv);
#endif
#ifdef CUTOUT
    if (surface.a < cutoff) discard;
#endif
#ifdef ROAD
    surface.rgb = Marked(surface.rgb);
#endif
    vec3 color = Lit() * surface.rgb;

#if defined(HAS_BumpMap) && defined(HAS_MainTex)
    // Rain: the flatter the view, the more the road mirrors.
    float ripple = texture(_BumpMap, uv * 2.0).r - 0.5;
    vec3 view = normalize(sight);
    float flatness = clamp(1.0 + 1.6 * view.y, 0.1, 1.0);
    vec3 mirrored = wetShine;
#ifdef HAS_Cube
    mirrored *= 1.4 * texture(_Cube, vec3(view.x + ripple, -view.y, view.z)).rgb;
#endif
    color += mirrored * (flatness * flatness + ripple);
#endif
#ifdef WATER
    vec2 place = (sight + eyeAndTime.xyz).xz;
    vec2 waves = abs(fract(place * vec2(0.045, 0.11) + eyeAndTime.w * 0.06 + abs(fract(place.yx * 0.023) - 0.5) * 3.0) - 0.5);
    color += fogColor * (0.16 * smoothstep(0.62, 0.8, waves.x + waves.y));
#endif
#if defined(REFLECTIVE) && defined(HAS_Cube)
    color += 0.25 * texture(_Cube, sight).rgb;
#endif
    color = Hazed(color);
#if defined(GLOW) && defined(HAS_GlowTex)
    color += texture(_GlowTex, uv).rgb * (1.0 - 0.7 * clamp(hazeShare, 0.0, 1.0));
#endif
#ifdef ALPHA
    outColor = vec4(color, opacity * surface.a);
#else
    outColor = vec4(color, 1.0);
#endif
}

#endif
