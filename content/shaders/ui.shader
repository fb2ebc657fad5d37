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
            #ifdef TONES
            // Grey levels run from the tint through _Medium to _Color; the picture's alpha stays.
            vec4 picture = texture(_MainTex, uv);
            float level = picture.r * 2.0;
            vec3 tone = level < 1.0 ? mix(tint.rgb, _Medium.rgb, level) : mix(_Medium.rgb, _Color.rgb, level - 1.0);
            outColor = vec4(tone, tint.a * picture.a);
            #else
            outColor = tint;
            #ifdef HAS_MainTex
            outColor *= texture(_MainTex, uv);
            #endif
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

# A clan's emblem in its three colours: the tint is the dark one.
shader "UI/ClanMark" from "UI/Default"
    color _Medium 0.5 0.5 0.5 1
    color _Color 1 1 1 1
    define TONES

# Wraps a map of the world around a ball, and turns it by _Scroll.
shader "UI/Globe"
    texture _MainTex
    float _Scroll 0
    queue 3000
    blend alpha
    depth-write off
    cull off
    glsl
        VARYING mediump vec4 tint;
        VARYING vec2 place;
        #ifdef VERTEX
        void main() {
            tint = aColor;
            place = aUv0 * 2.0 - 1.0;
            gl_Position = uModelViewProjection * aPosition;
        }
        #else
        void main() {
            vec3 normal = vec3(place, sqrt(max(0.0, 1.0 - dot(place, place))));
            vec2 map = vec2(fract(atan(normal.x, normal.z) / 6.2832 + _Scroll), asin(normal.y) / 3.1416 + 0.5);
            float light = 0.6 + 0.5 * dot(normal, vec3(-0.4, 0.5, 0.77));
            outColor = tint * vec4(textureLod(_MainTex, map, 0.0).rgb * light, 1.0 - smoothstep(0.95, 1.0, length(place)));
        }
        #endif
    end
