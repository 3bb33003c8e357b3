// The pause of a match: what stands still, what the keys do across it, the panel's volume rows
// and the mute, and the picture.
#include "support/GameSupport.h"
#include "support/TestSupport.h"

#include "audio/SoundManager.h"
#include "game/Attack.h"
#include "game/Enemy.h"
#include "game/EnemySpawner.h"
#include "game/GameMode.h"
#include "game/PausePanel.h"
#include "game/Timer.h"
#include "game/Tovrin.h"
#include "game/Velm.h"
#include "game/VelmSpawner.h"
#include "objects/ShowCollision.h"
#include "sprites/Sprite.h"

#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace
{
using namespace VelmTest;
using Orvane::Engine;
using Keys = Orvane::Input::Keys;

// A key released between two frames, acted on by the second.
void TapKey(Keys key)
{
    Press(key);
    Frame(frame60);
    Release(key);
    Frame(frame60);
}

// Everything of a match that moves with time.
struct Snapshot
{
    float timeLeft;
    float velmTimer;
    float enemyTimer;
    std::vector<Orvane::vec2> positions; // every object, in list order
    std::vector<float> velmLives;
    float dashCooldown, hurtCooldown, chargeTime, attackDelay;
    Orvane::vec2 velocity;
    std::string state;

    static Snapshot Take()
    {
        Snapshot s;
        s.timeLeft = Orvane::GetGSComponent<Timer>()->GetTimeLeft();
        s.velmTimer = Orvane::GetGSComponent<VelmSpawner>()->spawnTimer;
        s.enemyTimer = Orvane::GetGSComponent<EnemySpawner>()->spawnTimer;
        for (Orvane::GameObject* object : Orvane::GetGSComponent<Orvane::GameObjectManager>()->GetObjects())
            s.positions.push_back(object->GetPosition());
        for (Velm* velm : ObjectsOf<Velm>())
            s.velmLives.push_back(velm->lifeTime);
        const Tovrin& t = Player();
        s.dashCooldown = t.dashCooldown;
        s.hurtCooldown = t.hurtCooldown;
        s.chargeTime = t.chargeTime;
        s.attackDelay = t.attackDelay;
        s.velocity = t.GetVelocity();
        s.state = t.GetCurrentState()->GetName();
        return s;
    }
};

void ExpectSame(const Snapshot& a, const Snapshot& b)
{
    EXPECT_EQ(a.timeLeft, b.timeLeft);
    EXPECT_EQ(a.velmTimer, b.velmTimer);
    EXPECT_EQ(a.enemyTimer, b.enemyTimer);
    EXPECT_EQ(a.positions, b.positions);
    EXPECT_EQ(a.velmLives, b.velmLives);
    EXPECT_EQ(a.dashCooldown, b.dashCooldown);
    EXPECT_EQ(a.hurtCooldown, b.hurtCooldown);
    EXPECT_EQ(a.chargeTime, b.chargeTime);
    EXPECT_EQ(a.attackDelay, b.attackDelay);
    EXPECT_EQ(a.velocity, b.velocity);
    EXPECT_EQ(a.state, b.state);
}

// Frames until the count back into the match is over; the match then moves from the next.
void CountBackIn(const GameMode& mode)
{
    for (int i = 0; i < 1000 && mode.CountInLeft() > 0.0f; ++i)
        Frame(frame60);
}

class Pause : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mode = &FreshMatch();
        Player().health = 1e9f;
    }
    void TearDown() override
    {
        ReleaseAllKeys();
        Orvane::SoundManager& sound = Engine::GetSoundManager();
        sound.SetMusicVolume(100);
        sound.SetEffectsVolume(100);
        sound.SetMuted(false);
    }

    GameMode* mode = nullptr;
};

TEST_F(Pause, NothingOfTheMatchMovesUntilItResumes)
{
    // A busy match: slimes and Velms about, a dash just taken, a hit still cooling down, and
    // an attack charging.
    VelmTest::Run(3.1f);
    ASSERT_FALSE(ObjectsOf<Enemy>().empty());
    ASSERT_FALSE(ObjectsOf<Velm>().empty());
    Player().hurtCooldown = 0.4f;
    Press(Keys::Right);
    VelmTest::Run(0.2f);
    ASSERT_EQ(Player().GetCurrentState()->GetName(), "Attacking");

    TraceTail trace;
    TapKey(Keys::Space);
    ASSERT_TRUE(mode->IsPaused());
    EXPECT_TRUE(Contains(trace.Take(), "Event\tPaused: key"));
    const Snapshot paused = Snapshot::Take();
    const int frame = Player().GetSpriteManager()->GetCurrentSprite()->GetAnimation(0).GetDisplayFrame();
    VelmTest::Run(1.5f);
    ExpectSame(paused, Snapshot::Take());
    EXPECT_EQ(Player().GetSpriteManager()->GetCurrentSprite()->GetAnimation(0).GetDisplayFrame(), frame);
    for (const std::string& line : trace.Take())
        EXPECT_EQ(line.rfind("Event\tFPS:", 0), 0u)
            << "nothing but the frame rate is logged while paused: " << line;

    // Space ends the pause into the count, through which the match still stands.
    TapKey(Keys::Space);
    EXPECT_FALSE(mode->IsPaused());
    EXPECT_GT(mode->CountInLeft(), 0.0f);
    EXPECT_TRUE(Contains(trace.Take(), "Event\tCounting in: key"));
    CountBackIn(*mode);
    ExpectSame(paused, Snapshot::Take());
    EXPECT_TRUE(Contains(trace.Take(), "Event\tResumed: key"));
    // The frame after the count is the match's first again: the clock goes on from where it
    // stood, and the charge with the key still held.
    Frame(frame60);
    EXPECT_FLOAT_EQ(Orvane::GetGSComponent<Timer>()->GetTimeLeft(), paused.timeLeft - frame60);
    EXPECT_FLOAT_EQ(Player().chargeTime, paused.chargeTime + frame60);
    Release(Keys::Right);
    Frame(frame60);
    EXPECT_EQ(ObjectsOf<Attack>().size(), 1u) << "the charge held across the pause strikes";
}

// What a key does across a pause: held through it, it acts as held; let go during it, its
// release does nothing; pressed during it, it does nothing in the match.
TEST_F(Pause, KeysAcrossAPause)
{
    struct Case
    {
        const char* name;
        Keys key;
        bool heldBefore;
        bool heldAfter;
        const char* stateAfter; // the Tovrin's, a few frames after the resume
        bool moving;
    };
    const Case cases[] = {
        {"a walk held through the pause goes on", Keys::D, true, true, "Moving", true},
        {"a walk let go during the pause stops", Keys::D, true, false, "Idle", false},
        {"a charge let go during the pause is dropped", Keys::Right, true, false, "Idle", false},
        {"a walk pressed during the pause does nothing", Keys::D, false, true, "Idle", false},
        {"a charge pressed during the pause does nothing", Keys::Right, false, true, "Idle", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        Player().element = Element::Fire;
        if (c.heldBefore)
            Press(c.key);
        VelmTest::Run(0.3f);
        TapKey(Keys::Space);
        ASSERT_TRUE(mode->IsPaused());
        if (c.heldBefore != c.heldAfter)
        {
            if (c.heldAfter)
                Press(c.key);
            else
                Release(c.key);
        }
        VelmTest::Run(0.5f);
        TapKey(Keys::Space);
        ASSERT_FALSE(mode->IsPaused());
        CountBackIn(*mode);
        VelmTest::Run(0.5f);
        EXPECT_EQ(Player().GetCurrentState()->GetName(), c.stateAfter);
        EXPECT_EQ(Player().GetVelocity().x > 0.0f, c.moving);
        EXPECT_TRUE(ObjectsOf<Attack>().empty()) << "nothing struck";
        EXPECT_EQ(Player().element, Element::Fire) << "the element is kept";
        // A key pressed during the pause is the game's again once it has been let go.
        Release(c.key);
        Frame(frame60);
        EXPECT_TRUE(ObjectsOf<Attack>().empty());
        ReleaseAllKeys();
    }
}

TEST_F(Pause, PlayAgainWorksWhilePausedAndTheNewMatchRuns)
{
    for (Keys key : {Keys::P, Keys::Replay})
    {
        SetUp();
        VelmTest::Run(1.0f);
        TapKey(Keys::Space);
        ASSERT_TRUE(mode->IsPaused());
        TraceTail trace;
        TapKey(key);
        ASSERT_TRUE(RunUntilState("GameMode"));
        EXPECT_TRUE(Contains(trace.Take(), "Event\tLoad GameMode"));
        EXPECT_FALSE(mode->IsPaused());
        EXPECT_FLOAT_EQ(Orvane::GetGSComponent<Timer>()->GetTimeLeft(), GameMode::matchLength);
        EXPECT_FALSE(Engine::GetInput().IsSuspended());
        VelmTest::Run(0.1f);
        EXPECT_LT(Orvane::GetGSComponent<Timer>()->GetTimeLeft(), GameMode::matchLength);
    }
    // The pad's play-again button only acts from the pause: in play it is an attack.
    VelmTest::Run(0.1f);
    TapKey(Keys::Replay);
    EXPECT_EQ(RunningState(), "GameMode");
    EXPECT_LT(Orvane::GetGSComponent<Timer>()->GetTimeLeft(), GameMode::matchLength - 0.1f);
}

// The window losing the focus pauses the match, in the frame after; getting it back resumes
// nothing: the player resumes with the key.
TEST_F(Pause, LosingTheFocusPausesAndRegainingItDoesNotResume)
{
    Orvane::Engine& engine = Engine::Instance();
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    engine.FollowFocus(true);
    engine.HandleEvent(event);
    engine.FollowFocus(false);
    Frame(frame60);
    EXPECT_TRUE(mode->IsPaused());
    event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    engine.HandleEvent(event);
    Frame(frame60);
    EXPECT_TRUE(mode->IsPaused());
    TapKey(Keys::Space);
    EXPECT_FALSE(mode->IsPaused());
}

TEST_F(Pause, OtherKeysDoNothingWhilePaused)
{
    TapKey(Keys::Space);
    ASSERT_TRUE(mode->IsPaused());
    TapKey(Keys::Tilde);
    TapKey(Keys::LShift);
    TapKey(Keys::Enter);
    EXPECT_FALSE(Orvane::GetGSComponent<ShowCollision>()->IsEnabled());
    EXPECT_EQ(Player().dashCooldown, 0.0f);
    EXPECT_TRUE(mode->IsPaused());
}

// The panel's rows and the mute go to the sound manager, which tells the audio library at
// once, on the music that is held by the pause.
TEST_F(Pause, VolumeRowsAndMuteReachTheAudioLibrary)
{
    Orvane::SoundManager& sound = Engine::GetSoundManager();
    ASSERT_TRUE(sound.HasDevice());
    TapKey(Keys::Space);
    ASSERT_TRUE(mode->IsPaused());
    const PausePanel& panel = *Orvane::GetGSComponent<PausePanel>();
    EXPECT_EQ(panel.GetRow(), PausePanel::Row::Music);

    struct Step
    {
        Keys key;
        PausePanel::Row row;
        int music;
        int effects;
    };
    const Step steps[] = {
        {Keys::Left, PausePanel::Row::Music, 90, 100},    {Keys::A, PausePanel::Row::Music, 80, 100},
        {Keys::Right, PausePanel::Row::Music, 90, 100},   {Keys::Down, PausePanel::Row::Effects, 90, 100},
        {Keys::Left, PausePanel::Row::Effects, 90, 90},   {Keys::Right, PausePanel::Row::Effects, 90, 100},
        {Keys::Right, PausePanel::Row::Effects, 90, 100}, // already at the top
        {Keys::W, PausePanel::Row::Music, 90, 100},
    };
    for (const Step& step : steps)
    {
        Press(step.key);
        Frame(frame60);
        EXPECT_EQ(panel.GetRow(), step.row);
        EXPECT_EQ(sound.GetMusicVolume(), step.music);
        EXPECT_EQ(sound.GetEffectsVolume(), step.effects);
        EXPECT_FLOAT_EQ(sound.GetMusic().getVolume(), sound.bgmVolume * step.music / 100.0f);
        Release(step.key);
        Frame(frame60);
        EXPECT_EQ(sound.GetMusicVolume(), step.music) << "a held key changes it once";
    }
    for (int i = 0; i < 12; ++i)
        TapKey(Keys::Left);
    EXPECT_EQ(sound.GetMusicVolume(), 0);
    EXPECT_EQ(sound.GetMusic().getVolume(), 0.0f);

    // M mutes everything, paused or playing, and gives the volumes back.
    TapKey(Keys::M);
    EXPECT_TRUE(sound.IsMuted());
    EXPECT_EQ(sound.GetVoice().getVolume(), 0.0f);
    TapKey(Keys::Space);
    ASSERT_FALSE(mode->IsPaused());
    TapKey(Keys::M);
    EXPECT_FALSE(sound.IsMuted());
    EXPECT_FLOAT_EQ(sound.GetVoice().getVolume(), sound.sfxVolume);
    EXPECT_EQ(sound.GetMusicVolume(), 0);
}

// The music holds where it was and goes on from there; played again, it starts afresh.
TEST_F(Pause, TheMusicHoldsAndGoesOnWhereItStopped)
{
    Orvane::SoundManager& sound = Engine::GetSoundManager();
    ASSERT_TRUE(sound.HasDevice());
    const sf::Music& music = sound.GetMusic();
    ASSERT_EQ(music.getStatus(), sf::SoundSource::Playing);
    // Wait on the music's own clock until it has played a little.
    for (int i = 0; i < 200 && music.getPlayingOffset() < sf::milliseconds(100); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    TapKey(Keys::Space);
    EXPECT_EQ(music.getStatus(), sf::SoundSource::Paused);
    const sf::Time held = music.getPlayingOffset();
    EXPECT_GE(held, sf::milliseconds(100));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    VelmTest::Run(0.2f);
    EXPECT_EQ(music.getPlayingOffset(), held);

    TapKey(Keys::Space);
    EXPECT_EQ(music.getStatus(), sf::SoundSource::Paused) << "the music waits for the count";
    CountBackIn(*mode);
    EXPECT_EQ(music.getStatus(), sf::SoundSource::Playing);
    EXPECT_GE(music.getPlayingOffset(), held) << "goes on, not from the start";
}

TEST_F(Pause, ThePictureStaysDimmedUnderThePanel)
{
    VelmTest::Run(0.5f);
    // Read before any swap: the match's picture, then the paused one.
    mode->Draw();
    const Pixel corner = ReadPixel(60, 450);
    const Pixel middle = ReadPixel(720, 450);
    TapKey(Keys::Space);
    mode->Draw();
    const Pixel dimCorner = ReadPixel(60, 450);
    EXPECT_LT(dimCorner.r + dimCorner.g + dimCorner.b, corner.r + corner.g + corner.b) << "dimmed";
    EXPECT_GT(dimCorner.r + dimCorner.g + dimCorner.b, 0) << "but still there";
    const Pixel panel = ReadPixel(720, 450);
    EXPECT_NE(panel.b, middle.b);
    EXPECT_GT(panel.b, panel.g) << "the panel's blue ground";
}

// Space during the count pauses again, with the panel; the next Space counts from the
// start. The count moves on frame time alone.
TEST_F(Pause, PausingDuringTheCountPausesAgain)
{
    TapKey(Keys::Space);
    ASSERT_TRUE(mode->IsPaused());
    TapKey(Keys::Space);
    ASSERT_GT(mode->CountInLeft(), 0.0f);
    const float timeLeft = Orvane::GetGSComponent<Timer>()->GetTimeLeft();
    VelmTest::Run(GameMode::countInLength * 0.5f);
    EXPECT_GT(mode->CountInLeft(), 0.0f);
    EXPECT_LT(mode->CountInLeft(), GameMode::countInLength * 0.6f);
    TraceTail trace;
    TapKey(Keys::Space);
    EXPECT_TRUE(mode->IsPaused());
    EXPECT_EQ(mode->CountInLeft(), 0.0f);
    EXPECT_TRUE(Contains(trace.Take(), "Event\tPaused: key"));
    EXPECT_TRUE(Engine::GetInput().IsSuspended());
    VelmTest::Run(GameMode::countInLength * 2.0f);
    EXPECT_TRUE(mode->IsPaused()) << "a pause waits for the player";

    TapKey(Keys::Space);
    EXPECT_GT(mode->CountInLeft(), GameMode::countInLength - 2.5f * frame60) << "a whole count again";
    Frame(frame60);
    EXPECT_FLOAT_EQ(Orvane::GetGSComponent<Timer>()->GetTimeLeft(), timeLeft);
    CountBackIn(*mode);
    Frame(frame60);
    EXPECT_LT(Orvane::GetGSComponent<Timer>()->GetTimeLeft(), timeLeft);
}

// A row shows its volume as lit steps, one per 10 %: at 50 % the fifth is lit and the sixth
// is not. Each step is compared with the first (lit) and the last (dark) of its row.
TEST_F(Pause, TheRowsLightOneStepPerTenthOfTheirVolume)
{
    Orvane::SoundManager& sound = Engine::GetSoundManager();
    sound.SetMusicVolume(50);
    sound.SetEffectsVolume(0);
    TapKey(Keys::Space);
    ASSERT_TRUE(mode->IsPaused());
    mode->Draw();
    // The panel's texels, three pixels each, centred in the 1440 x 900 window; a step's centre
    // lies 4 texels right of its left edge and 4.5 below its top.
    const auto stepPixel = [](int row, int step)
    {
        const int x = 720 + (100 + 10 * step - 108) * 3;
        const int fromTop = 450 + static_cast<int>((row == 0 ? 39.5f : 53.5f) - 98.0f) * 3;
        return ReadPixel(x, 900 - fromTop);
    };
    const auto same = [](Pixel a, Pixel b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    const Pixel lit = stepPixel(0, 0);
    const Pixel dark = stepPixel(0, 9);
    ASSERT_FALSE(same(lit, dark));
    for (int step = 0; step < 10; ++step)
    {
        SCOPED_TRACE(step);
        EXPECT_TRUE(same(stepPixel(0, step), step < 5 ? lit : dark)) << "music at 50 %";
        EXPECT_TRUE(same(stepPixel(1, step), dark)) << "effects at 0 %";
    }
}

// Escape quits from the pause as from play. Quitting ends the engine for good, so the test
// runs in a process of its own: the program starts itself again with only this test.
TEST(PauseQuit, EscapeWhilePausedEndsTheGame)
{
    if (std::getenv("VELM_QUIT_CHILD") == nullptr)
    {
        ExpectToPassInAProcessOfItsOwn("VELM_QUIT_CHILD=1");
        return;
    }
    GameMode& mode = FreshMatch();
    TapKey(Keys::Space);
    ASSERT_TRUE(mode.IsPaused());
    TraceTail trace;
    TapKey(Keys::Escape);
    Orvane::GameStateManager& states = Engine::GetGameStateManager();
    for (int i = 0; i < 6 && !states.HasGameEnded(); ++i)
        Frame(frame60);
    EXPECT_TRUE(states.HasGameEnded());
    EXPECT_TRUE(Contains(trace.Take(), "Event\tUnload GameMode"));
}

} // namespace
