# A shell of light over a car: bands that run out from _Offset, and a bright outline.
shader "Car/Inchant"
    color _Color 1 1 1 1
    texture _MainTex
    float _Tiling 0.6
    vector _Offset 0 0 0 0
    queue 3000
    blend additive
    depth-write off
    depth-offset -1
    glsl
        VARYING vec3 fromCentre;
        VARYING float outline;
        flat VARYING vec3 tint;
        #ifdef VERTEX
        uniform mat4 uNormalMatrix;

        void main() {
            vec3 sight = normalize((uModel * aPosition).xyz - uCameraPosition);
            float grazing = 1.0 - abs(dot(sight, normalize(mat3(uNormalMatrix) * aNormal)));
            outline = 0.16 + 0.65 * grazing * grazing;
            fromCentre = (aPosition.xyz - _Offset.xyz) * _Tiling;
            tint = _Color.rgb;
            gl_Position = uModelViewProjection * aPosition;
        }
        #else
        void main() {
            float band = texture(_MainTex, vec2(fromCentre.x, 1.5 * length(fromCentre))).r;
            outColor = vec4(tint * (outline + 0.45 * band), 0.0);
        }
        #endif
    end

# Fire that streams back over a boosting car. _Color's alpha is how far from the nose it has spread, _Dark's how strong
# it is.
shader "Car/MagmaFlow"
    color _Color 1 0.7 0.25 0
    color _Dark 1 0.36 0 0
    texture _MainTex
    float _Scroll 0
    queue 3000
    blend premultiplied
    depth-write off
    depth-offset -1
    glsl
        VARYING vec2 uv;  // round the body, and from tail (0) to nose (1)
        flat VARYING vec4 hot;  // _Color
        flat VARYING vec4 dark;  // _Dark
        flat VARYING float scroll;
        #ifdef VERTEX
        void main() {
            uv = vec2(aPosition.x * (1.3 - 0.5 * aPosition.y), aPosition.z) * _MainTex_ST.xy + _MainTex_ST.zw;
            hot = _Color;
            dark = _Dark;
            scroll = _Scroll;
            gl_Position = uModelViewProjection * aPosition;
        }
        #else
        void main() {
            float flow = texture(_MainTex, vec2(uv.x, 0.7 * uv.y + 22.0 * scroll)).r;
            float heat = 0.8 * (uv.y - 1.0 + hot.a) + 2.2 * (flow - 0.45);
            float cover = smoothstep(0.0, 0.45, heat) * dark.a;
            outColor = vec4(mix(dark.rgb, 1.25 * hot.rgb, smoothstep(0.3, 0.9, heat)), 0.8) * cover;
        }
        #endif
    end

# The cone of a head light, which thins out towards its outline.
shader "Car/Beam"
    color _Color 1 1 1 1
    queue 3000
    blend additive
    depth-write off
    glsl
        VARYING vec2 density;
        flat VARYING vec3 tint;
        #ifdef VERTEX
        uniform mat4 uNormalMatrix;

        void main() {
            vec3 sight = normalize((uModel * aPosition).xyz - uCameraPosition);
            density = vec2(aColor.a, abs(dot(sight, normalize(mat3(uNormalMatrix) * aNormal))));
            tint = _Color.rgb;
            gl_Position = uModelViewProjection * aPosition;
        }
        #else
        void main() { outColor = vec4(tint * density.x * density.x * density.y, 0.0); }
        #endif
    end

shader "Car/Lamp Glow" from "Particles/Additive"
    cull back

shader "Car/Light Trail" from "Particles/Additive"
    depth-test always

shader "Car/Skid Mark" from "Particles/Alpha Blended"
    queue 2550

# Mixes each of red, green and blue anew from all three.
shader "Effects/Color Matrix"
    texture _MainTex
    color _ColorR 1 0 0 1
    color _ColorG 0 1 0 1
    color _ColorB 0 0 1 1
    depth-test always
    depth-write off
    cull off
    include effect.glsl
    glsl
        #ifndef VERTEX
        void main() { outColor = vec4(texture(_MainTex, uv).rgb * mat3(_ColorR.rgb, _ColorG.rgb, _ColorB.rgb), 1.0); }
        #endif
    end
