// The lit surfaces. Defines: ALPHA, CUTOUT, GLOSSY, REFLECTIVE.

#include "lighting.glsl"

#ifdef HAS_MainTex
VARYING vec2 uv;
#endif
#if defined(ALPHA) || defined(CUTOUT)
VARYING float opacity;
#endif
#ifdef CUTOUT
flat VARYING float cutoff;
#endif
#ifdef GLOSSY
VARYING vec3 mirrored;
flat VARYING vec4 specular;  // _SpecColor, and _Shininess
flat VARYING vec3 sunColor;
flat VARYING vec3 toSun;
#endif
#if defined(REFLECTIVE) && defined(HAS_Cube)
flat VARYING vec3 reflectColor;
#endif

#ifdef VERTEX

void main() {
    vec3 world = WorldPosition();
    vec3 normal = WorldNormal();
    vec4 albedo = _Color * aColor;
    Illuminate(world, normal, albedo.rgb);
    litColor += _Emission.rgb * albedo.rgb;
#ifdef HAS_MainTex
    uv = aUv0 * _MainTex_ST.xy + _MainTex_ST.zw;
#endif
#if defined(ALPHA) || defined(CUTOUT)
    opacity = albedo.a;
#endif
#ifdef CUTOUT
    cutoff = _Cutoff;
#endif
#ifdef GLOSSY
    mirrored = reflect(world - uCameraPosition, normal);
    specular = vec4(_SpecColor.rgb, _Shininess);
    sunColor = uSunColor;
    toSun = uToSun;
#endif
#if defined(REFLECTIVE) && defined(HAS_Cube)
    reflectColor = _ReflectColor.rgb;
#endif
    gl_Position = uModelViewProjection * aPosition;
}

#else

void main() {
    vec4 color = vec4(Lit(), 1.0);
#ifdef HAS_MainTex
    color *= texture(_MainTex, uv);
#endif
#ifdef ALPHA
    color.a *= opacity;
#else
#ifdef CUTOUT
    if (color.a * opacity < cutoff) discard;
#endif
    color.a = 1.0;
#endif
#ifdef GLOSSY
    // A cheap stand-in for a power of the cosine.
    float facing = max(dot(normalize(mirrored), toSun), 0.0);
    float highlight = facing / (facing + (1.0 - facing) * (1.0 + 128.0 * specular.w));
    color.rgb += specular.rgb * sunColor * (0.5 * highlight * highlight * (1.0 - Shade()));
#endif
#if defined(REFLECTIVE) && defined(HAS_Cube)
    color.rgb += 0.5 * reflectColor * texture(_Cube, mirrored).rgb;
#endif
    outColor = vec4(Hazed(color.rgb), color.a);
}

#endif
