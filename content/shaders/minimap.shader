# The race's map, which is drawn in clockwise from the top as the alpha of _Color falls from 1 to 0.

shader "UI/Minimap"
    color _Color 1 1 1 0
    texture _MainTex
    queue 3000
    blend alpha
    depth-write off
    cull off
    keywords _MainTex
    glsl
        VARYING mediump vec4 tint;
        VARYING vec2 uv;
        flat VARYING vec4 drawn;  // _Color, as the pixels read it (see haze.glsl)
        #ifdef VERTEX
        void main() {
            tint = aColor;
            uv = aUv0;
            drawn = _Color;
            gl_Position = uModelViewProjection * aPosition;
        }
        #else
        const float softEdge = 0.08;
        void main() {
            outColor = vec4(0.0);
            #ifdef HAS_MainTex
            float turn = atan(0.5 - uv.x, 0.5 - uv.y) / 6.2831853 + 0.5;
            float shown = clamp(((1.0 - drawn.a) * (1.0 + softEdge) - turn) / softEdge, 0.0, 1.0);
            outColor = tint * texture(_MainTex, uv) * vec4(drawn.rgb, shown);
            #endif
        }
        #endif
    end
