#pragma once

#include "engine/GameState.h"
#include "engine/Input.h"
#include "game/MatchServices.h"
#include "game/StateHash.h"
#include "rendering/Math.h"

#include <string>

class Tovrin;

// Whether the last match ended in a win; written by the play state, read by the end screen.
extern bool gameWon;

// The play state: one 60-second match per Load ... Unload. Owns everything of the match
// through its component list.
class GameMode : public Orvane::GameState
{
public:
    // Sets the clear colour; the window must be open.
    GameMode();

    void Load() override;
    void Update(float dt) override;
    void Unload() override;
    void Draw() override;
    // The debug panel, while the debug view (Tilde) is on.
    void DrawImGui() override;
    std::string GetName() override { return "GameMode"; }
    // Paused or under the start card: only the player's keys change the picture.
    bool IsStill() const override { return paused || onCard; }

    // The Tovrin of the running match; null outside a loaded match.
    Tovrin* GetPlayer() const { return player; }
    // The services of the match being loaded or played, filled in as Load adds them; every
    // pointer is null outside a loaded match. The record stays at its place for as long as
    // the play state lives, so what the match creates is handed it and keeps it.
    const MatchServices& Services() const { return services; }
    // The camera's world-to-NDC as the camera stands now; only in a loaded match.
    Orvane::mat3 WorldToNDC() const;

    // A paused match stands still: its clock, spawners, objects, animations, cooldowns and
    // charge, and the music; the picture stays, dimmed, under the pause panel. The cause
    // ("key", "pad", "focus", also for the pad played with unplugged) goes into the log line.
    // Pausing a paused match or resuming a running one does nothing.
    void Pause(const std::string& cause);
    // Resume gives the keys back and goes on at once; Space and a pad's Start go on through
    // CountIn.
    void Resume(const std::string& cause);
    bool IsPaused() const { return paused; }
    // Ends the pause into a count of countInLength seconds, shown over the picture, during
    // which the match still stands but the keys are the player's again: what is held when
    // the count ends acts from its first frame. Pausing again during the count stops it.
    // The log says "Counting in: <cause>", and "Resumed: <cause>" as the match moves.
    void CountIn(const std::string& cause);
    // The first match of a game whose main asked for it waits on its first frame, dimmed
    // under the start card, until the player presses any key or button but Escape (which
    // still quits when let go); the key that starts it does nothing in the match until it is
    // let go. The log says "Start card shown" and "Started by the player".
    bool IsOnStartCard() const { return onCard; }
    // Seconds left of the count; 0 when none runs.
    float CountInLeft() const { return countInLeft; }

    // Where the Tovrin may stand in the running match, in world units: its position is held
    // inside after every step.
    const Orvane::Rect& GetField() const { return field; }

    // Where the Tovrin may stand, in world units: what the camera shows when it is held at
    // the edges of its extent, less half the Tovrin's size, so that all of the Tovrin is in
    // the picture wherever it goes. framebufferSize in pixels.
    static Orvane::Rect TovrinField(const Orvane::Rect& cameraExtent, Orvane::vec2 framebufferSize,
                                    float zoom, Orvane::vec2 tovrinSize);

    static constexpr float matchLength = 60.0f;  // seconds
    static constexpr float countInLength = 1.5f; // seconds
    static constexpr float backgroundScale = 6.0f;

private:
    // The end of a pause: the input is the player's again, and a charge whose keys went up
    // meanwhile is dropped.
    void GiveTheKeysBack();
    // A frame under the start card: the first key starts the match, Escape quits.
    void UpdateCard();
    // One frame of the match itself: spawners, objects, camera, clock and the outcome.
    void UpdateMatch(float dt);
    // Adds a component to the state and hands it back, for the record of services.
    template <typename T> T* Add(T* component)
    {
        AddGSComponent(component);
        return component;
    }

    Orvane::Input::Keys reloadKey = Orvane::Input::Keys::P;
    Orvane::Input::Keys quitKey = Orvane::Input::Keys::Escape;
    Orvane::Input::Keys pauseKey = Orvane::Input::Keys::Space;
    Orvane::Input::Keys padPauseKey = Orvane::Input::Keys::Start;
    Orvane::Input::Keys padReplayKey = Orvane::Input::Keys::Replay; // plays again while paused
    Orvane::Input::Keys muteKey = Orvane::Input::Keys::M;
    Tovrin* player = nullptr; // owned by the game object manager
    Orvane::Rect field;       // TovrinField of this match's camera, window and Tovrin
    bool paused = false;
    bool onCard = false;
    float countInLeft = 0.0f; // seconds; the match stands while it runs
    std::string countInCause; // what ended the pause, for the log line as the match moves
    // The match was won or lost: the state manager still runs one more update before the
    // end screen, which must not turn the outcome round.
    bool decided = false;
    MatchServices services;
    StateHash stateHash; // of this match, folded after every step while it is recorded or replayed
};
