#version 450 core

layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec2 aTexCoord;

uniform mat3 uModelToNDC;
// The frame's corners on the sheet: texture coordinate (0, 0) of the quad samples
// uTextureCoordinate, (1, 1) samples uTexSize. Swapping their x mirrors the frame.
uniform vec2 uTextureCoordinate;
uniform vec2 uTexSize;

out vec2 vTexCoord;

void main()
{
    gl_Position = vec4((uModelToNDC * vec3(aPosition, 1.0)).xy, 0.0, 1.0);
    vTexCoord = mix(uTextureCoordinate, uTexSize, aTexCoord);
}
