#version 100
// Vertices already transformed into the scene's space: projection only. Each
// carries the slot of its picture, so that greyed pictures of several
// textures are drawn together.
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
attribute float a_texIndex;
uniform mat4 u_PMatrix;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
varying mediump float v_texIndex;
void main() {
    gl_Position = u_PMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
    v_texIndex = a_texIndex;
}
