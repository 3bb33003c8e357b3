// What a match makes and reads once it has loaded: nothing. Every quad, image, sprite and
// animation file it will need is made or read while it loads.

#include "MatchSupport.h"

#include "engine/DataFile.h"
#include "engine/Engine.h"
#include "game/Element.h"
#include "game/GameStates.h"
#include "game/Tovrin.h"
#include "game/Velm.h"
#include "tests/support/GLObjectCount.h"
#include "tests/support/GameSupport.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{

using VelmTest::FreshMatch;
using VelmTest::Player;

TEST(LoadedMatch, MakesNoGLObjectAndOpensNoFileWhilePlaying)
{
    FreshMatch();
    // Through the end screen, whose arrival empties the texture cache: the match after it
    // starts from nothing read, as the first match of a run does.
    Orvane::Engine::GetGameStateManager().SetNextGameState(GameStates::end);
    ASSERT_TRUE(VelmTest::RunUntilState("GameOver"));
    FreshMatch();
    Player().health = 1e30f; // slimes reach it; the match must go on

    VelmTest::StartCountingGLObjects();
    const std::uint64_t opened = Orvane::DataFile::OpenCount();
    // An attack of every element, then long enough for Velms and slime waves to come.
    for (Element element : {Element::None, Element::Fire, Element::Ice, Element::Electric, Element::Air})
    {
        Player().element = element;
        VelmTest::Tap(Orvane::Input::Keys::Right, VelmTest::frame60);
        VelmTest::Run(0.5f);
    }
    VelmTest::Run(12.0f);
    const long made = VelmTest::GLObjectsMade();
    VelmTest::StopCountingGLObjects();

    EXPECT_FALSE(VelmTest::ObjectsOf<Velm>().empty());
    EXPECT_FALSE(VelmTest::ObjectsOf<Enemy>().empty());
    EXPECT_EQ(made, 0);
    EXPECT_EQ(Orvane::DataFile::OpenCount() - opened, 0u)
        << "the last file opened: " << Orvane::DataFile::LastOpened();
}

} // namespace
