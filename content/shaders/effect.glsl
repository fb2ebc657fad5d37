// The vertex stage of a blit.

VARYING vec2 uv;

#ifdef VERTEX
void main() {
    uv = aUv0;
    gl_Position = aPosition;
}
#endif
