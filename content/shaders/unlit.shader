shader "Unlit"
    color _Color 1 1 1 1
    texture _MainTex
    keywords _MainTex
    include unlit.glsl

shader "Unlit (Hazed)" from "Unlit"
    define HAZED

shader "Unlit (Alpha)" from "Unlit"
    queue 3000
    blend alpha
    depth-write off

shader "Particles/Alpha Blended"
    color _TintColor 0.5 0.5 0.5 0.5
    texture _MainTex
    keywords _MainTex
    queue 3000
    blend alpha
    depth-write off
    cull off
    define PARTICLE
    include unlit.glsl

shader "Particles/Additive" from "Particles/Alpha Blended"
    blend alpha-additive
