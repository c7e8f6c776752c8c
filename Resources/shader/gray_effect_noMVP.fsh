#version 100
// Greyed: the luminance of the colour in every channel, the picture read
// from the slot its vertex names (eight slots: one draw for many pictures).
precision mediump float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
varying float v_texIndex;
uniform sampler2D u_textures[8];
vec4 texel() {
    if (v_texIndex < 0.5) return texture2D(u_textures[0], v_texCoord);
    if (v_texIndex < 1.5) return texture2D(u_textures[1], v_texCoord);
    if (v_texIndex < 2.5) return texture2D(u_textures[2], v_texCoord);
    if (v_texIndex < 3.5) return texture2D(u_textures[3], v_texCoord);
    if (v_texIndex < 4.5) return texture2D(u_textures[4], v_texCoord);
    if (v_texIndex < 5.5) return texture2D(u_textures[5], v_texCoord);
    if (v_texIndex < 6.5) return texture2D(u_textures[6], v_texCoord);
    return texture2D(u_textures[7], v_texCoord);
}
void main() {
    vec4 c = v_fragmentColor * texel();
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(vec3(grey), c.a);
}
