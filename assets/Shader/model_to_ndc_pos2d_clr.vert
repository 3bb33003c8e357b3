#version 450 core

layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec3 aColor;

uniform mat3 uModelToNDC;

out vec3 vColor;

void main()
{
    gl_Position = vec4((uModelToNDC * vec3(aPosition, 1.0)).xy, 0.0, 1.0);
    vColor = aColor;
}
