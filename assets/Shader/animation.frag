#version 450 core

in vec2 vTexCoord;

uniform sampler2D uTexture;
uniform vec3 uColor;

out vec4 fColor;

void main()
{
    vec4 texel = texture(uTexture, vTexCoord);
    fColor = vec4(texel.rgb * uColor, texel.a);
}
