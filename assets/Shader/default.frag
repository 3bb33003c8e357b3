#version 450 core

in vec2 vTexCoord;

uniform sampler2D uTex2d;

out vec4 fColor;

void main()
{
    fColor = texture(uTex2d, vTexCoord);
}
