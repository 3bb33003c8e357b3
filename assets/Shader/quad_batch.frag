#version 450 core

in vec2 vTexCoord;
flat in vec3 vColor;

uniform sampler2D uTexture;

out vec4 fColor;

void main()
{
    vec4 texel = texture(uTexture, vTexCoord);
    fColor = vec4(texel.rgb * vColor, texel.a);
}
