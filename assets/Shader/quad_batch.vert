#version 450 core

// The textured and sprite quads of a picture, many in one draw: one instance a quad, with
// the matrix, frame and tint its own program would have taken as uniforms. The arithmetic
// is that of animation.vert, so each quad lands on the same pixels; a whole image is the
// frame (0, 0) to (1, 1).
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec2 aTexCoord;
layout(location = 3) in vec3 aModelToNDC0;
layout(location = 4) in vec3 aModelToNDC1;
layout(location = 5) in vec3 aModelToNDC2;
layout(location = 6) in vec4 aFrame; // xy where texture coordinate (0, 0) samples, zw (1, 1)
layout(location = 7) in vec3 aColor;

out vec2 vTexCoord;
flat out vec3 vColor;

void main()
{
    mat3 modelToNDC = mat3(aModelToNDC0, aModelToNDC1, aModelToNDC2);
    gl_Position = vec4((modelToNDC * vec3(aPosition, 1.0)).xy, 0.0, 1.0);
    vTexCoord = mix(aFrame.xy, aFrame.zw, aTexCoord);
    vColor = aColor;
}
