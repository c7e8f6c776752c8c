#version 100
// Frozen: an icy blue from the picture's luminance, lifted a little so that
// dark parts read as ice too. Premultiplied: kept at or below alpha.
precision mediump float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    vec4 c = v_fragmentColor * texture2D(u_texture, v_texCoord);
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    vec3 ice = vec3(0.45, 0.75, 1.0) * (0.35 * c.a + 0.8 * grey);
    gl_FragColor = vec4(min(ice, vec3(c.a)), c.a);
}
