#version 100
// Pressed: the picture darkened to two thirds.
precision mediump float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    vec4 c = v_fragmentColor * texture2D(u_texture, v_texCoord);
    gl_FragColor = vec4(c.rgb * 0.66, c.a);
}
