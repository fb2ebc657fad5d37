# Solid letters that fade as one body: they write depth, so their far sides do not show through.
shader "Unlit (Solid Alpha)" from "Unlit (Alpha)"
    depth-write on
