# The blurred picture behind dialogs.

shader "Hidden/UIBackdropBlur/Blur"
    texture _MainTex
    vector _Parameter 0 0 0 0
    depth-test always
    depth-write off
    cull off
    include effect.glsl
    pass    # blur along _Parameter
    glsl
        #ifndef VERTEX
        void main() {
            vec3 near = texture(_MainTex, uv + _Parameter.xy).rgb + texture(_MainTex, uv + _Parameter.zw).rgb;
            vec3 middle = texture(_MainTex, uv + 2.0 * _Parameter.xy).rgb + texture(_MainTex, uv + 2.0 * _Parameter.zw).rgb;
            vec3 far = texture(_MainTex, uv + 3.0 * _Parameter.xy).rgb + texture(_MainTex, uv + 3.0 * _Parameter.zw).rgb;
            outColor = vec4(0.22 * texture(_MainTex, uv).rgb + 0.19 * near + 0.13 * middle + 0.07 * far, 1.0);
        }
        #endif
    end
    pass    # shrink to a quarter: four bilinear taps cover sixteen texels
    glsl
        #ifndef VERTEX
        void main() {
            outColor = 0.25 * (texture(_MainTex, uv + _Parameter.xy) + texture(_MainTex, uv + _Parameter.zy) +
                               texture(_MainTex, uv + _Parameter.xw) + texture(_MainTex, uv + _Parameter.zw));
        }
        #endif
    end
    pass    # copy the rectangle _Parameter
    glsl
        #ifndef VERTEX
        void main() { outColor = texture(_MainTex, _Parameter.xy + uv * _Parameter.zw); }
        #endif
    end

shader "UI/Backdrop"
    queue 3000
    blend alpha
    depth-write off
    cull off
    keywords UIBACKDROPBLUR_SET
    glsl
        VARYING mediump vec4 tint;
        VARYING vec2 uv;
        #ifdef VERTEX
        uniform vec4 _UIBackdropBlurRect;
        void main() {
            tint = aColor;
            gl_Position = uModelViewProjection * aPosition;
            uv = (gl_Position.xy / gl_Position.w * 0.5 + 0.5 - _UIBackdropBlurRect.xy) / _UIBackdropBlurRect.zw;
        }
        #else
        uniform sampler2D _UIBackdropBlurTex;
        void main() {
            #ifdef UIBACKDROPBLUR_SET
            outColor = tint * texture(_UIBackdropBlurTex, uv);
            #else
            outColor = vec4(0.0);
            #endif
        }
        #endif
    end
