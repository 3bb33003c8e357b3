#version 450 core

in vec2 vTexCoord;
flat in vec3 vColor;
flat in ivec4 vPlace; // the image's bottom-left texel and size in the atlas; width < 0: it repeats

uniform sampler2D uTexture;

out vec4 fColor;

void main()
{
    // The texel nearest sampling of the image by itself would pick, found in the image's
    // rectangle of the atlas: wrapped for an image that repeats, clamped to its edge for one
    // that does not. Both are worked out and one kept, in whole numbers held exactly as
    // floats: the rasteriser runs either branch of a test anyway, and turning numbers from
    // floats to integers and back costs it more than the arithmetic.
    vec2 size = vec2(abs(vPlace.zw));
    vec2 texel = floor(vTexCoord * size);
    vec2 wrapped = texel - size * floor(texel / size);
    vec2 clamped = clamp(texel, vec2(0.0), size - 1.0);
    vec4 colour = texelFetch(uTexture, vPlace.xy + ivec2(vPlace.z < 0 ? wrapped : clamped), 0);
    fColor = vec4(colour.rgb * vColor, colour.a);
}
