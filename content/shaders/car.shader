shader "Legacy Shaders/Diffuse"
    color _Color 1 1 1 1
    keywords SHADOWS SPOT
    include car.glsl

shader "Legacy Shaders/Specular" from "Legacy Shaders/Diffuse"
    color _SpecColor 1 1 1 1
    float _Shininess 0.2
    define GLOSSY

shader "Legacy Shaders/Reflective/Specular" from "Legacy Shaders/Specular"
    color _ReflectColor 0.5 0.5 0.5 1
    cube _Cube
    keywords _Cube
    define REFLECTIVE

shader "Car/Window" from "Legacy Shaders/Reflective/Specular"

# Our cars carry their relief in the mesh, so these two are the plain ones.
shader "Legacy Shaders/Bumped Specular" from "Legacy Shaders/Specular"
shader "Legacy Shaders/Reflective/Bumped Specular" from "Legacy Shaders/Reflective/Specular"

shader "Car/Lamp" from "Legacy Shaders/Diffuse"
    define GLOWING

shader "Car/BackLightMesh" from "Car/Lamp"
    define LIT_UP

# The garage's repaint: what lies behind _Offset metres has the new colour.
shader "Legacy Shaders/Diffuse (Painting)" from "Legacy Shaders/Diffuse"
    color _ColorOld 1 1 1 1
    float _Offset 0
    texture _PaintTex
    define PAINTING

shader "Legacy Shaders/Reflective/Specular (Painting)" from "Legacy Shaders/Reflective/Specular"
    color _ColorOld 1 1 1 1
    color _ReflectColorOld 0.5 0.5 0.5 1
    float _Offset 0
    texture _PaintTex
    define PAINTING

# A see-through car. The ghost fills the depth buffer first, so that only the nearest surface is blended.
shader "Car/Ghost" from "Unlit"
    queue 3001
    color-write off

shader "Legacy Shaders/Diffuse (Alpha)" from "Legacy Shaders/Diffuse"
    queue 3002
    blend alpha
    depth-write off
    depth-offset -1
    define ALPHA

shader "Legacy Shaders/Specular (Alpha)" from "Legacy Shaders/Specular"
    queue 3002
    blend alpha
    depth-write off
    depth-offset -1
    define ALPHA

shader "Legacy Shaders/Bumped Specular (Alpha)" from "Legacy Shaders/Bumped Specular"
    queue 3002
    blend alpha
    depth-write off
    depth-offset -1
    define ALPHA

shader "Legacy Shaders/Reflective/Specular (Alpha)" from "Legacy Shaders/Reflective/Specular"
    queue 3002
    blend alpha
    depth-write off
    depth-offset -1
    define ALPHA

shader "Legacy Shaders/Reflective/Bumped Specular (Alpha)" from "Legacy Shaders/Reflective/Bumped Specular"
    queue 3002
    blend alpha
    depth-write off
    depth-offset -1
    define ALPHA

shader "Car/Window (Alpha)" from "Car/Window"
    queue 3002
    blend alpha
    depth-write off
    depth-offset -1
    define ALPHA

# Darkens the road by _Color under a flat square from -1 to 1.
shader "Car/Shadow"
    color _Color 1 1 1 1
    queue 2600
    blend multiply
    depth-write off
    depth-offset -2
    glsl
        VARYING vec2 place;
        flat VARYING vec3 darkness;
        #ifdef VERTEX
        void main() {
            place = aPosition.xz;
            darkness = _Color.rgb;
            gl_Position = uModelViewProjection * aPosition;
        }
        #else
        void main() {
            vec2 inside = 1.0 - smoothstep(vec2(0.45, 0.66), vec2(1.0), abs(place));
            outColor = vec4(1.0 - 0.85 * inside.x * inside.y * darkness, 1.0);
        }
        #endif
    end

# The paint layer of a car's icon, which the image's colour tints.
shader "UI/Car" from "UI/Default"
