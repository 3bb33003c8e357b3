// velm_assetgen OUTPUT_ROOT
// Writes every picture, sound, sprite info file and animation file of the game below
// OUTPUT_ROOT (the repository root to refresh the committed files). Two runs write the
// same bytes.
#include <exception>
#include <iostream>

#include "Art.h"

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: velm_assetgen OUTPUT_ROOT\n";
        return 2;
    }
    try
    {
        AssetGen::Output out(argv[1]);
        // The animation every sprite without its own plays: frame 0, which every sprite has.
        AssetGen::AnimSpec none;
        none.path = "assets/Animation/none.anm";
        none.steps = {{0, 1.0}};
        out.Animation(none);
        AssetGen::MakeTovrin(out);
        AssetGen::MakeSlimes(out);
        AssetGen::MakeAttacks(out);
        AssetGen::MakeVelmAndAura(out);
        AssetGen::MakeEffects(out);
        AssetGen::MakeInterface(out);
        AssetGen::MakeReadout(out);
        AssetGen::MakePausePanel(out);
        AssetGen::MakeFont(out);
        AssetGen::MakeBackground(out);
        AssetGen::MakeEndPictures(out);
        AssetGen::MakeSoundEffects(out);
        AssetGen::MakeMusic(out);
        AssetGen::MakeContactSheet(out);
        AssetGen::MakeIcons(out);
    }
    catch (const std::exception& e)
    {
        std::cerr << "velm_assetgen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
