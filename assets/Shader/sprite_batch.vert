#version 450 core

// The sprite batch's quads: four vertices a quad, each carrying its quad's matrix, frame,
// tint and place in the atlas, so a whole picture goes out in one stream. The corner comes
// from the vertex's number; the arithmetic is that of animation.vert, so each quad lands
// on the same pixels. A whole image is the frame (0, 0) to (1, 1).
layout(location = 0) in vec3 aModelToNDC0;
layout(location = 1) in vec3 aModelToNDC1;
layout(location = 2) in vec3 aModelToNDC2;
layout(location = 3) in vec4 aFrame; // xy where texture coordinate (0, 0) samples, zw (1, 1)
layout(location = 4) in vec3 aColor;
layout(location = 5) in vec4 aPlace;  // the image's bottom-left texel and size; width < 0: it repeats

const vec2 corners[4] = vec2[4](vec2(-0.5, -0.5), vec2(0.5, -0.5), vec2(0.5, 0.5), vec2(-0.5, 0.5));
const vec2 texCoords[4] = vec2[4](vec2(0.0, 0.0), vec2(1.0, 0.0), vec2(1.0, 1.0), vec2(0.0, 1.0));

// Every vertex has w = 1: a flat picture, with nothing for perspective to correct, and the
// rasteriser spared a division a fragment (the same texels: the pictures are unchanged).
noperspective out vec2 vTexCoord;
flat out vec3 vColor;
flat out vec4 vPlace;

void main()
{
    int corner = gl_VertexID & 3;
    mat3 modelToNDC = mat3(aModelToNDC0, aModelToNDC1, aModelToNDC2);
    gl_Position = vec4((modelToNDC * vec3(corners[corner], 1.0)).xy, 0.0, 1.0);
    vTexCoord = mix(aFrame.xy, aFrame.zw, texCoords[corner]);
    vColor = aColor;
    vPlace = aPlace;
}
