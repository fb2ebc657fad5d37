# What the engine itself draws with.

shader "Engine/Copy"
    texture _MainTex
    include effect.glsl
    glsl
        #ifndef VERTEX
        void main() { outColor = texture(_MainTex, uv); }
        #endif
    end

shader "Engine/Lines" from "Unlit (Alpha)"
    depth-test always
    cull off

shader "Engine/Shadow Caster"
    depth-offset 1
    glsl
        #ifdef CUTOUT
        VARYING vec2 uv;
        flat VARYING float cutoff;  // as the pixels read it (see haze.glsl)
        #endif

        void main() {
        #ifdef VERTEX
            gl_Position = uModelViewProjection * aPosition;
        #endif
        #if defined(CUTOUT) && defined(VERTEX)
            uv = aUv0 * _MainTex_ST.xy + _MainTex_ST.zw;
            cutoff = _Cutoff;
        #elif defined(CUTOUT)
            if (texture(_MainTex, uv).a < cutoff) discard;
        #endif
        }
    end

shader "Engine/Shadow Caster (Cutout)" from "Engine/Shadow Caster"
    texture _MainTex
    float _Cutoff 0.5
    cull off
    define CUTOUT

shader "Engine/Bloom"
    texture _MainTex
    vector _Step 0 0 0 0
    float _Threshold 0.8
    float _Intensity 1
    include blur.glsl
    pass
        define GLOW
        glsl
            #ifndef VERTEX
            void main() {
                vec3 color = Shrunk();
                float brightness = dot(color, vec3(0.3, 0.59, 0.11));
                outColor = vec4(color * (max(brightness - glow.x, 0.0) / max(1.0 - glow.x, 0.01) * glow.y), 0.0);
            }
            #endif
        end
    pass
        define BLUR_PASS
    pass
        blend screen
        glsl
            #ifndef VERTEX
            void main() { outColor = vec4(texture(_MainTex, uv).rgb, 0.0); }
            #endif
        end

shader "Engine/Depth of Field"
    texture _MainTex
    texture _CameraDepth
    vector _Step 0 0 0 0
    vector _Focus 0 0 0 0    # the focal distance over the near and over the far plane's, and the aperture
    include blur.glsl
    pass
        glsl
            #ifndef VERTEX
            void main() { outColor = vec4(Shrunk(), 1.0); }
            #endif
        end
    pass
        define BLUR_PASS
    pass
        blend alpha
        glsl
            #ifndef VERTEX
            void main() {
                // Stored depth is linear in 1 / distance.
                float depth = texture(_CameraDepth, uv * _CameraDepth_ST.xy + _CameraDepth_ST.zw).r;
                float blur = abs(1.0 - mix(_Focus.x, _Focus.y, depth)) * _Focus.z;
                outColor = vec4(texture(_MainTex, uv).rgb, min(blur, 1.0));
            }
            #endif
        end
