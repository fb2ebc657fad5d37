# The glowing copies that cover the garage's car while it is over-limited or evolved. Each colour's alpha is how strong
# the glow is at that moment: the effect fades it in and out.

# The car's own skin lit from within: the cycled texture flickers over it, and _Bright lights its outline.
shader "Garage/Glow"
    color _Color 1 1 1 1
    color _Bright 1 1 1 1
    texture _MainTex
    queue 3000
    blend additive
    depth-write off
    depth-offset -1
    glsl
        VARYING vec2 uv;
        VARYING float outline;
        #ifdef VERTEX
        uniform mat4 uNormalMatrix;

        void main() {
            vec3 sight = normalize((uModel * aPosition).xyz - uCameraPosition);
            float grazing = 1.0 - abs(dot(sight, normalize(mat3(uNormalMatrix) * aNormal)));
            outline = grazing * grazing;
            uv = vec2(aPosition.x + aPosition.z, aPosition.y + 0.5 * aPosition.z) * 0.6;
            gl_Position = uModelViewProjection * aPosition;
        }
        #else
        void main() {
            float spark = texture(_MainTex, uv).r;
            vec3 light = _Color.rgb * _Color.a * (0.2 + 0.8 * spark) + 0.3 * _Bright.rgb * _Bright.a * outline;
            outColor = vec4(light, 0.0);
        }
        #endif
    end

# A larger copy of the car, grown by _Width from its foot, whose light fades towards its rim.
shader "Garage/Glow Shell"
    color _Color 1 1 1 1
    float _Width 0.05
    queue 3001
    blend additive
    depth-write off
    cull back
    glsl
        VARYING float facing;
        #ifdef VERTEX
        uniform mat4 uNormalMatrix;

        void main() {
            vec4 grown = vec4(aPosition.xyz * (1.0 + _Width), 1.0);
            vec3 sight = normalize((uModel * grown).xyz - uCameraPosition);
            facing = abs(dot(sight, normalize(mat3(uNormalMatrix) * aNormal)));
            gl_Position = uModelViewProjection * grown;
        }
        #else
        void main() { outColor = vec4(_Color.rgb * (_Color.a * 0.5 * facing * facing), 0.0); }
        #endif
    end
