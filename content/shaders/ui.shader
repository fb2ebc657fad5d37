# What canvases draw with. Large plates come without a texture and sample nothing.

shader "UI/Default"
    texture _MainTex
    queue 3000
    blend alpha
    depth-write off
    cull off
    keywords _MainTex
    glsl
        VARYING mediump vec4 tint;
        VARYING vec2 uv;
        #ifdef VERTEX
        void main() {
            tint = aColor;
            uv = aUv0;
            gl_Position = uModelViewProjection * aPosition;
        }
        #else
        void main() {
            outColor = tint;
            #ifdef HAS_MainTex
            outColor *= texture(_MainTex, uv);
            #endif
            #ifdef GREY
            outColor.rgb = vec3(dot(outColor.rgb, vec3(0.3, 0.59, 0.11)));
            #endif
        }
        #endif
    end

shader "UI/Grey" from "UI/Default"
    define GREY

shader "UI/Additive" from "UI/Default"
    blend alpha-additive
