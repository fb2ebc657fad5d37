# Tracks. The bake sets _Night in a night scene's materials.

shader "Track/Scenery"
    color _Color 1 1 1 1
    float _Night 0
    texture _MainTex
    keywords SHADOWS SPOT _MainTex
    include track.glsl

shader "Track/Decal" from "Track/Scenery"
    queue 2600
    blend alpha
    depth-write off
    depth-offset -2
    define ALPHA

shader "Track/Water" from "Track/Scenery"
    define WATER

# In rain the race gives it a darker picture, ripples and, by day, a sky to mirror.
shader "Track/Road" from "Track/Scenery"
    color _Paint 0.93 0.93 0.9 1
    float _Wear 0.07    # how much darker the wheel ruts are
    texture _BumpMap
    cube _Cube
    keywords _BumpMap _Cube
    define ROAD

# Scenery that fades with distance takes its opacity from _Color.
shader "Legacy Shaders/Bumped Specular (Fading)" from "Track/Scenery"
    queue 3000
    blend alpha
    depth-write off
    define ALPHA

# The ground, by the number of textures that it blends.

shader "Track/GroundSingle"
    define GROUND
    float _Night 0
    texture _MainTexA
    texture _MainTexB
    texture _MainTexC
    keywords SHADOWS SPOT
    include track.glsl

shader "Track/GroundSingle(Alpha)" from "Track/GroundSingle"
    queue 3000
    blend alpha
    depth-write off
    define ALPHA

shader "Track/GroundDouble" from "Track/GroundSingle"
    define DOUBLE

shader "Track/GroundDouble(Alpha)" from "Track/GroundDouble"
    queue 3000
    blend alpha
    depth-write off
    define ALPHA

shader "Track/GroundTriple" from "Track/GroundDouble"
    define TRIPLE

shader "Track/GroundTriple(Alpha)" from "Track/GroundTriple"
    queue 3000
    blend alpha
    depth-write off
    define ALPHA

shader "Track/GroundTriple(Reveal)" from "Track/GroundTriple"
    define REVEAL

# At night a luminous surface shines by itself, and a glowing one adds _GlowTex to the light that it gets.

shader "Track/Night" from "Track/Scenery"
    float _Night 1
    texture _GlowTex
    keywords _GlowTex

shader "Track/NightCutout" from "Track/Night"
    float _Cutoff 0.5
    queue 2450
    cull off
    define CUTOUT

shader "Track/NightReflective" from "Track/Night"
    cube _Cube
    keywords _Cube
    define REFLECTIVE

shader "Track/Night (Glow)" from "Track/Night"
    define GLOW

shader "Track/Night (Luminous)" from "Track/Night"
    define LUMINOUS

shader "Track/Night (LuminousGlow)" from "Track/Night (Glow)"
    define LUMINOUS

shader "Track/NightCutout (Glow)" from "Track/NightCutout"
    define GLOW

shader "Track/NightCutout (Luminous)" from "Track/NightCutout"
    define LUMINOUS

shader "Track/NightCutout (LuminousGlow)" from "Track/NightCutout (Glow)"
    define LUMINOUS

shader "Track/NightReflective (Glow)" from "Track/NightReflective"
    define GLOW

shader "Track/NightReflective (Luminous)" from "Track/NightReflective"
    define LUMINOUS

shader "Track/NightReflective (LuminousGlow)" from "Track/NightReflective (Glow)"
    define LUMINOUS

shader "Track/Night (GlowAlpha)" from "Track/Night (Glow)"
    queue 3000
    blend alpha
    depth-write off
    define ALPHA

# Directions round the camera, behind all else. A vertex's alpha is how much of its colour shows through the haze.
shader "Track/Horizon"
    float _Night 0
    color _NightTint 0.13 0.16 0.3 1
    queue 2550    # after the sky, and each shape over the last
    depth-write off
    cull off
    glsl
        VARYING vec3 tint;
        #ifdef VERTEX
        uniform vec3 uFogColor;
        uniform vec3 uSunColor;
        void main() {
            float clear = max(_Night, clamp(uSunColor.g * 1.7, 0.3, 1.0));  // rain, which dims the sun, hides most
            tint = mix(uFogColor, aColor.rgb * mix(vec3(1.0), _NightTint.rgb, _Night), aColor.a * clear);
            gl_Position = uViewProjection * vec4(aPosition.xyz, 0.0);
            gl_Position.z = gl_Position.w * 0.999995;
        }
        #else
        void main() { outColor = vec4(tint, 1.0); }
        #endif
    end

shader "Track/Stars" from "Track/Horizon"
    color _NightTint 1 1 1 1
    queue 2560
