shader "Effects/Radial Blur"
    texture _MainTex
    float _Distance 0.3
    float _Strength 2
    vector _Center 0.5 0.5 0 0
    pass
        glsl
            VARYING vec2 uv;
            flat VARYING vec4 streaks;  // _Center, _Distance and _Strength, as the pixels read them (see haze.glsl)
            #ifdef VERTEX
            void main() {
                uv = aUv0;
                streaks = vec4(_Center.xy, _Distance, _Strength);
                gl_Position = aPosition;
            }
            #else
            const int taps = 8;
            const float shareOfWayToCenter = 0.4;  // at a distance of 1
            const float distanceOfFullEffect = 0.1;  // shorter streaks would not hide their low resolution

            void main() {
                vec2 toCenter = streaks.xy - uv;
                vec2 stride = toCenter * (streaks.z * shareOfWayToCenter / float(taps));
                vec3 sum = vec3(0.0);
                for (int i = 0; i < taps; ++i) sum += texture(_MainTex, uv + stride * float(i)).rgb;
                float cover = smoothstep(0.2, 1.0, length(toCenter) * streaks.w);
                outColor = vec4(sum / float(taps), cover * min(streaks.z / distanceOfFullEffect, 1.0));
            }
            #endif
        end
    pass
        blend alpha
        include effect.glsl
        glsl
            #ifndef VERTEX
            void main() { outColor = texture(_MainTex, uv); }
            #endif
        end
