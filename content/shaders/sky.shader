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

        #ifdef VERTEX
        uniform mat4 uInverseViewProjection;

        vec3 Unproject(float depth) {
            vec4 point = uInverseViewProjection * vec4(aPosition.xy, depth, 1.0);
            return point.xyz / point.w;
        }

        void main() {
            sight = Unproject(0.99) - Unproject(-1.0);
            gl_Position = vec4(aPosition.xy, 1.0, 1.0);
        }
        #else
        uniform vec3 uToSun;

        void main() {
            vec3 direction = normalize(sight);
            float height = clamp(direction.y / _ZenithHeight, 0.0, 1.0);
            vec3 sky = mix(_FogColor.rgb, _ZenithColor.rgb, height * (1.35 - 0.35 * height));

            float near = max(1.0 - distance(direction, uToSun) / radians(_SunSize), 0.0);
            float glow = min(near * near * (1.5 - 0.15 * near), 1.0) * _SunGlow.a;
            outColor = vec4(mix(sky, _SunGlow.rgb, glow) * _Color.rgb, 1.0);
        }
        #endif
    end
