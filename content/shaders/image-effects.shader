shader "Effects/Bloom"
    texture _MainTex
    texture _SmallTex
    float _Threshold 0.8
    float _Intensity 0.6
    vector _Reach 0 0 0 0
    include effect.glsl

    pass    # the bright parts; four bilinear taps cover all sixteen pixels, so that small lights do not flicker
    glsl
        #ifndef VERTEX
        vec3 Bright(vec2 at) {
            vec3 color = texture(_MainTex, at).rgb;
            return color * smoothstep(_Threshold, 1.0, max(color.r, max(color.g, color.b)));
        }
        void main() {
            vec2 across = vec2(_Reach.x, -_Reach.y);
            vec3 sum = Bright(uv + _Reach.xy) + Bright(uv - _Reach.xy) + Bright(uv + across) + Bright(uv - across);
            outColor = vec4(sum / 4.0, 1.0);
        }
        #endif
    end

    pass    # a Gaussian along _Reach
    glsl
        #ifndef VERTEX
        vec3 Pair(float share) {
            return texture(_MainTex, uv + _Reach.xy * share).rgb + texture(_MainTex, uv - _Reach.xy * share).rgb;
        }
        void main() {
            vec3 sum = texture(_MainTex, uv).rgb * 0.26 + Pair(0.33) * 0.21 + Pair(0.67) * 0.115 + Pair(1.0) * 0.045;
            outColor = vec4(sum, 1.0);
        }
        #endif
    end

    pass    # screened rather than added, so that a bright sky keeps its colour
    glsl
        #ifndef VERTEX
        void main() {
            vec4 picture = texture(_MainTex, uv);
            outColor = vec4(picture.rgb + (1.0 - picture.rgb) * texture(_SmallTex, uv).rgb * _Intensity, picture.a);
        }
        #endif
    end

shader "Effects/Radial Blur"
    texture _MainTex
    texture _SmallTex
    float _Distance 0.3
    float _Strength 2
    vector _Center 0.5 0.5 0 0
    include effect.glsl

    pass    # the streaks
    glsl
        #ifndef VERTEX
        const int taps = 8;
        const float shareOfWayToCenter = 0.4;  // at a distance of 1
        void main() {
            vec2 stride = (_Center.xy - uv) * (_Distance * shareOfWayToCenter / float(taps));
            vec3 sum = vec3(0.0);
            for (int i = 0; i < taps; ++i) sum += texture(_MainTex, uv + stride * float(i)).rgb;
            outColor = vec4(sum / float(taps), 1.0);
        }
        #endif
    end

    pass    # the middle stays sharp, and so does everything while the streaks are too short to hide their low resolution
    glsl
        #ifndef VERTEX
        const float distanceOfFullEffect = 0.1;
        void main() {
            float share = smoothstep(0.2, 1.0, length(uv - _Center.xy) * _Strength);
            share *= min(_Distance / distanceOfFullEffect, 1.0);
            vec4 picture = texture(_MainTex, uv);
            outColor = vec4(mix(picture.rgb, texture(_SmallTex, uv).rgb, share), picture.a);
        }
        #endif
    end
