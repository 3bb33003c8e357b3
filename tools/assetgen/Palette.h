// The one palette of the game. Every picture picks its colours from here, so that the
// Tovrin, the slimes, the ground and the interface belong to one world.
#pragma once

#include "Image.h"

namespace AssetGen::Pal
{

// Outlines and the darkest shadows.
constexpr Rgba Ink = Hex(0x1a1026);
constexpr Rgba InkSoft = Hex(0x2e1f3d);

// Neutrals, dark to light.
constexpr Rgba Grey0 = Hex(0x3b3a4a);
constexpr Rgba Grey1 = Hex(0x5d5b6e);
constexpr Rgba Grey2 = Hex(0x8b8aa0);
constexpr Rgba Grey3 = Hex(0xbcbccc);
constexpr Rgba Grey4 = Hex(0xe4e4ee);
constexpr Rgba White = Hex(0xffffff);

// Warm reds and oranges (the Tovrin's hood, hearts, fire).
constexpr Rgba Red0 = Hex(0x6e1a2a);
constexpr Rgba Red1 = Hex(0xa4263a);
constexpr Rgba Red2 = Hex(0xdc3f3a);
constexpr Rgba Orange = Hex(0xf27a38);
constexpr Rgba Amber = Hex(0xf9a93f);
constexpr Rgba Gold = Hex(0xf8d25c);
constexpr Rgba Cream = Hex(0xfff2c2);

// Skin.
constexpr Rgba Skin = Hex(0xffd7b0);
constexpr Rgba SkinShade = Hex(0xe3a57f);
constexpr Rgba Blush = Hex(0xf58f86);

// Browns (leather, earth).
constexpr Rgba Brown0 = Hex(0x3d2a22);
constexpr Rgba Brown1 = Hex(0x5e3e2c);
constexpr Rgba Brown2 = Hex(0x8a5a3b);
constexpr Rgba Brown3 = Hex(0xb58456);

// Blues (the Tovrin's tunic, the normal slime, the timer).
constexpr Rgba Navy0 = Hex(0x1d2450);
constexpr Rgba Navy1 = Hex(0x2c3c7c);
constexpr Rgba Navy2 = Hex(0x3f5bb0);
constexpr Rgba Blue0 = Hex(0x1f4f9a);
constexpr Rgba Blue1 = Hex(0x2f7ad6);
constexpr Rgba Blue2 = Hex(0x55a8f5);
constexpr Rgba Blue3 = Hex(0x9ad6ff);
constexpr Rgba Cyan = Hex(0x7ef0ff);

// Yellows (lightning, trims).
constexpr Rgba Yellow0 = Hex(0x9a5a12);
constexpr Rgba Yellow1 = Hex(0xd88a1c);
constexpr Rgba Yellow2 = Hex(0xf6c232);
constexpr Rgba Yellow3 = Hex(0xfff07a);

// Purples (the strong slime).
constexpr Rgba Purple0 = Hex(0x2e1448);
constexpr Rgba Purple1 = Hex(0x4f2478);
constexpr Rgba Purple2 = Hex(0x7a3cae);
constexpr Rgba Purple3 = Hex(0xa96ad8);
constexpr Rgba Lilac = Hex(0xd9b0f2);

// Pinks (the fast slime: no Velm, no ground and no other slime comes near it, in any of
// the three kinds of colour blindness).
constexpr Rgba Pink0 = Hex(0x9c2f5e);
constexpr Rgba Pink1 = Hex(0xf06292);
constexpr Rgba Pink2 = Hex(0xff9cc4);

// Greens (the ground).
constexpr Rgba Green0 = Hex(0x203a2c);
constexpr Rgba Green1 = Hex(0x2e4f35);
constexpr Rgba Green2 = Hex(0x3c633c);
constexpr Rgba Green3 = Hex(0x507a45);
constexpr Rgba Green4 = Hex(0x6f9a52);
constexpr Rgba Green5 = Hex(0x9cc46a);
constexpr Rgba Mint = Hex(0xb8f0c8);

// What the game multiplies each element's sprites by: the Velm, its aura and the attacks.
struct ElementTint
{
    float r, g, b;
};
constexpr ElementTint FireTint{1.0f, 0.2f, 0.1f};
constexpr ElementTint IceTint{0.1f, 0.83f, 1.0f};
constexpr ElementTint ElectricTint{1.0f, 0.8f, 0.2f};
constexpr ElementTint AirTint{0.85f, 1.0f, 0.8f};
// In the game's order of the elements.
constexpr ElementTint ElementTints[4] = {FireTint, IceTint, ElectricTint, AirTint};

} // namespace AssetGen::Pal
