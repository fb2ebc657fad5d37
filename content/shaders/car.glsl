// The surfaces of a car. A vertex's alpha is its gloss.
// Defines: GLOSSY, REFLECTIVE, ALPHA, PAINTING (a new colour sweeps forward), GLOWING (a lamp), LIT_UP (at night).

#include "lighting.glsl"

#ifdef GLOSSY
VARYING vec3 mirrored;
VARYING vec2 sheen;  // the gloss, and how much more a grazing look reflects
flat VARYING vec4 specular;  // _SpecColor, and _Shininess
flat VARYING vec3 sunColor;
flat VARYING vec3 toSun;
#endif
#ifdef REFLECTIVE
flat VARYING vec3 reflectColor;
#endif
#ifdef ALPHA
flat VARYING float opacity;
#endif
#ifdef PAINTING
VARYING vec3 onBody;
#endif

#ifdef VERTEX

void main() {
    vec3 world = WorldPosition();
    vec3 normal = WorldNormal();
#ifdef PAINTING
    Illuminate(world, normal, aColor.rgb);
    onBody = aPosition.xyz;
#else
    Illuminate(world, normal, _Color.rgb * aColor.rgb);
#endif
#if defined(LIT_UP)
    litColor = 1.25 * _Color.rgb * aColor.rgb + vec3(0.1, 0.03, 0.0);
#elif defined(GLOWING)
    litColor = 0.3 * litColor + 0.75 * _Color.rgb * aColor.rgb;
#endif
#ifdef GLOSSY
    vec3 sight = normalize(world - uCameraPosition);
    float grazing = 1.0 - abs(dot(sight, normal));
    mirrored = reflect(sight, normal);
    sheen = vec2(aColor.a, grazing * grazing * grazing);
    specular = vec4(_SpecColor.rgb, _Shininess);
    sunColor = uSunColor;
    toSun = uToSun;
#endif
#ifdef REFLECTIVE
    reflectColor = _ReflectColor.rgb;
#endif
#ifdef ALPHA
    opacity = _Color.a;
#endif
    gl_Position = uModelViewProjection * aPosition;
}

#else

void main() {
    vec3 color = Lit();
#ifdef REFLECTIVE
    vec3 tint = reflectColor;
#endif
#ifdef PAINTING
    float ragged = texture(_PaintTex, vec2(onBody.x + onBody.y, onBody.z) * 0.6).r;
    float behind = _Offset - onBody.z - 0.5 * ragged;
    float wet = smoothstep(0.0, 0.06, behind);
    color = color * mix(_ColorOld.rgb, _Color.rgb, wet) + 0.5 * wet * max(1.0 - 3.0 * behind, 0.0);
#ifdef REFLECTIVE
    tint = mix(_ReflectColorOld.rgb, tint, wet);
#endif
#endif
#if defined(REFLECTIVE) && defined(HAS_Cube)
    vec3 around = texture(_Cube, mirrored).rgb;
    color = color * (1.0 - 0.25 * sheen.y) + around * around * tint * (0.45 + 1.1 * sheen.y);
#endif
#ifdef GLOSSY
    // A cheap stand-in for a power of the cosine.
    float facing = max(dot(normalize(mirrored), toSun), 0.0);
    float highlight = facing / (facing + (1.0 - facing) * (1.0 + 128.0 * specular.w));
    color += specular.rgb * sunColor * (0.9 * sheen.x * highlight * highlight * (1.0 - Shade()));
#endif
#ifdef ALPHA
    outColor = vec4(Hazed(color), opacity);
#else
    outColor = vec4(Hazed(color), 1.0);
#endif
}

#endif
