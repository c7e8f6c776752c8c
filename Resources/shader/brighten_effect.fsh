#version 100
// Brightened: colour times brightVar (1 leaves the picture as it is). The
// colours are premultiplied, so they are kept at or below alpha: edges
// brighten without a halo.
precision mediump float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float brightVar;
void main() {
    vec4 c = v_fragmentColor * texture2D(u_texture, v_texCoord);
    gl_FragColor = vec4(min(c.rgb * brightVar, vec3(c.a)), c.a);
}
