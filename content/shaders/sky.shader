# A gradient from the haze at the horizon to the zenith, with a glow where the sun stands.
shader "Sky"
    color _Color 1 1 1 1
    color _ZenithColor 0.18 0.5 0.83 1
    color _FogColor 0.8 0.88 0.94 1
    color _SunGlow 1 0.98 0.9 1     # its alpha is the glow's strength
    float _SunSize 17               # the glow's radius in degrees
    float _ZenithHeight 0.65        # the sine of the elevation at which the zenith's colour is reached
    queue 1000
    depth-write off
    glsl
        VARYING vec3 sight;
        // The colours, as the pixels read them (see haze.glsl).
        flat VARYING vec4 zenith;  // _ZenithColor, and _ZenithHeight
        flat VARYING vec4 horizon;  // _FogColor, and _SunSize
        flat VARYING vec4 sunGlow;
        flat VARYING vec3 tint;
        flat VARYING vec3 toSun;

        #ifdef VERTEX
        uniform mat4 uInverseViewProjection;
        uniform vec3 uToSun;

        vec3 Unproject(float depth) {
            vec4 point = uInverseViewProjection * vec4(aPosition.xy, depth, 1.0);
            return point.xyz / point.w;
        }

        void main() {
            sight = Unproject(0.99) - Unproject(-1.0);
            zenith = vec4(_ZenithColor.rgb, _ZenithHeight);
            horizon = vec4(_FogColor.rgb, _SunSize);
            sunGlow = _SunGlow;
            tint = _Color.rgb;
            toSun = uToSun;
            gl_Position = vec4(aPosition.xy, 1.0, 1.0);
        }
        #else
        void main() {
            vec3 direction = normalize(sight);
            float height = clamp(direction.y / zenith.w, 0.0, 1.0);
            vec3 sky = mix(horizon.rgb, zenith.rgb, height * (1.35 - 0.35 * height));

            float near = max(1.0 - distance(direction, toSun) / radians(horizon.w), 0.0);
            float glow = min(near * near * (1.5 - 0.15 * near), 1.0) * sunGlow.a;
            outColor = vec4(mix(sky, sunGlow.rgb, glow) * tint, 1.0);
        }
        #endif
    end
