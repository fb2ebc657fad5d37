# For lens flares: light in the lens, which neither haze nor scenery dims.
shader "Effects/Glare"
    texture _MainTex
    queue 4000
    blend screen
    depth-write off
    depth-test always
    cull off
    glsl
        VARYING vec2 uv;
        VARYING vec4 tint;
        #ifdef VERTEX
        void main() { uv = aUv0; tint = aColor; gl_Position = uModelViewProjection * aPosition; }
        #else
        void main() {
            vec4 color = tint * texture(_MainTex, uv);
            outColor = vec4(color.rgb * color.a, 0.0);
        }
        #endif
    end

shader "Effects/Glare (Behind Scenery)" from "Effects/Glare"
    depth-test less-equal
