#version 450 core

layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec2 aTexCoord;

uniform mat3 uModelToNDC;

out vec2 vTexCoord;

void main()
{
    gl_Position = vec4((uModelToNDC * vec3(aPosition, 1.0)).xy, 0.0, 1.0);
    vTexCoord = aTexCoord;
}
