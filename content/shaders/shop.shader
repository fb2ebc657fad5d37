# The cover over a car that the shop reveals. Its colour's channels drive the reveal: red is the whole cloth, green the
# part that is still there while it burns away from its hottest flecks, whose edges glow.
shader "Shop/Cover"
    color _Color 1 0 0 1
    color _Cloth 0.15 0.16 0.2 1
    color _Edge 1 0.45 0.1 1
    cull off
    glsl
        VARYING vec2 uv;
        VARYING vec3 normal;
        #ifdef VERTEX
        void main() {
            uv = aUv0;
            normal = mat3(uModel) * aNormal;
            gl_Position = uModelViewProjection * aPosition;
        }
        #else
        void main() {
            float keep = clamp(_Color.r + _Color.g, 0.0, 1.0);
            float fleck = fract(sin(dot(floor(uv * 40.0), vec2(12.9898, 78.233))) * 43758.5453);
            if (fleck > keep) discard;
            float edge = smoothstep(keep - 0.15, keep, fleck) * _Color.g;
            float shade = 0.5 + 0.5 * abs(normalize(normal).y);
            outColor = vec4(mix(_Cloth.rgb * shade, 1.6 * _Edge.rgb, edge), 1.0);
        }
        #endif
    end
