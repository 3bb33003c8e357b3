// The parts of the game's data, one function each; all write through Output.
#pragma once

#include "Output.h"

namespace AssetGen
{

void MakeTovrin(Output& out);
void MakeSlimes(Output& out);
void MakeAttacks(Output& out);
void MakeVelmAndAura(Output& out);
void MakeInterface(Output& out);
// The pause's shade, panel, volume steps, row marker and muted badge.
void MakePausePanel(Output& out);
// The pixel font the game writes its figures in: one atlas of ASCII 32 to 127.
void MakeFont(Output& out);
void MakeBackground(Output& out);
void MakeEndPictures(Output& out);
void MakeSoundEffects(Output& out);
void MakeMusic(Output& out);
// The Tovrin's silhouettes, the puff, the sparkle and the spawn mark; after MakeTovrin.
void MakeEffects(Output& out);
// The HUD's digits, element icons and mute mark, and faded copies of every HUD piece; after
// MakeInterface.
void MakeReadout(Output& out);
void MakeContactSheet(Output& out);
// The desktop icons (packaging/icons/N.png), kept off the contact sheet.
void MakeIcons(Output& out);

// Single Tovrin frames for the portrait and the end pictures: facing 0 down, 1 right, 2 up.
Image TovrinStanding(int facing);
Image TovrinSwing(int facing, int frame);
// One Velm frame in its light, untinted tones.
Image VelmFrame(int frame);
// The same with element's emblem (0 fire, 1 ice, 2 electric, 3 air) on its belly.
Image VelmFrame(int frame, int emblem);
// The slime kinds the generator draws; each has a row of its looks in Slimes.cpp.
enum class SlimeKind
{
    Normal,
    Fast,
    Strong
};
// A slime frame: 0 rest, 1 squash, 2 jump, 3 land.
Image SlimeFrame(SlimeKind kind, int frame);

// The ground tile the background is made of, also used behind previews.
Image GroundPatch(int width, int height, uint64_t seed);

} // namespace AssetGen
