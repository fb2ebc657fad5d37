// Vertex colours times a tint times a picture. Defines: HAZED, PARTICLE.

#ifdef HAZED
#include "haze.glsl"
#endif

VARYING vec4 tint;
#ifdef HAS_MainTex
VARYING vec2 uv;
#endif

#ifdef VERTEX

void main() {
#ifdef PARTICLE
    tint = 2.0 * _TintColor * aColor;  // doubled, so that a tint can brighten as well
#else
    tint = _Color * aColor;
#endif
#ifdef HAS_MainTex
    uv = aUv0 * _MainTex_ST.xy + _MainTex_ST.zw;
#endif
#ifdef HAZED
    MeasureHaze((uModel * aPosition).xyz);
#endif
    gl_Position = uModelViewProjection * aPosition;
}

#else

void main() {
    outColor = tint;
#ifdef HAS_MainTex
    outColor *= texture(_MainTex, uv);
#endif
#ifdef HAZED
    outColor.rgb = Hazed(outColor.rgb);
#endif
}

#endif
