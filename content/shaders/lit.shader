shader "Lit"
    color _Color 1 1 1 1
    color _Emission 0 0 0 1
    texture _MainTex
    keywords SHADOWS SPOT _MainTex
    include lit.glsl

shader "Lit (Cutout)" from "Lit"
    float _Cutoff 0.5
    queue 2450
    cull off
    define CUTOUT

shader "Lit (Alpha)" from "Lit"
    queue 3000
    blend alpha
    depth-write off
    define ALPHA

shader "Lit Glossy" from "Lit"
    color _SpecColor 0.5 0.5 0.5 1
    float _Shininess 0.2
    define GLOSSY

shader "Lit Reflective" from "Lit Glossy"
    color _ReflectColor 0.5 0.5 0.5 1
    cube _Cube
    keywords _Cube
    define REFLECTIVE
