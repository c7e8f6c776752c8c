#version 100
// Greyed: the luminance of the colour in every channel.
precision mediump float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    vec4 c = v_fragmentColor * texture2D(u_texture, v_texCoord);
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(vec3(grey), c.a);
}
