#version 450 core

noperspective in vec2 vTexCoord;
flat in vec3 vColor;
flat in vec4 vPlace; // whole texels, as in sprite_batch.vert

uniform sampler2D uTexture;

out vec4 fColor;

void main()
{
    // The texel nearest sampling of the image by itself would pick, found in the image's
    // rectangle of the atlas: clamped to its edge, or wrapped for an image that repeats.
    ivec4 place = ivec4(vPlace);
    ivec2 size = abs(place.zw);
    ivec2 texel = ivec2(floor(vTexCoord * vec2(size)));
    if (place.z < 0)
        texel -= size * ivec2(floor(vec2(texel) / vec2(size)));
    else
        texel = clamp(texel, ivec2(0), size - 1);
    vec4 colour = texelFetch(uTexture, place.xy + texel, 0);
    fColor = vec4(colour.rgb * vColor, colour.a);
}
