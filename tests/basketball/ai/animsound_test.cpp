/*
 * Checks which cue the court sounds play, with what parameter, and when they stay silent. A
 * headless game supplies the ball and a player, and a bank of silent macros holds the cues of
 * interest; each test triggers sounds and reads the cue player's slots back through the fixture.
 * Footstep counts, grunt gaps and the random generators persist between calls, so the order and
 * timing of calls within a test matter.
 */
#include "basketball/code/ai/animsound.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/audio/audioevent.h"
#include "common/code/content/cue.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "core/hash.h"
#include "core/random.h"
#include "tests/support/headless_game.h"
#include "tests/support/macro_bank.h"

namespace {

// Serves twice: the bank is built from it, and Playing recognises cues by it. A cue that is not
// listed here would go unnoticed, so a new expectation needs its name added.
const char16_t* const kCues[] = {
    u"Player:Footstep-Walk", u"Player:Footstep-Run", u"Player:Grunt-Overtop", u"Ball:Bounce-Hard",
    u"Ball:Bounce-Soft",     u"Ball:Hit-Rim-Soft",   u"Ball:Hit-Rim-Hard",    u"Ball:In-Net-Soft",
    u"Ball:In-Net-Hard",     u"Player:Catch-Hard",   u"Player:Catch-Soft",    u"Ambient:Horn-24sec",
    u"Ambient:Shot-Clock",   u"Player:Clap",         u"Player:Dunk-Soft",     u"Player:Footstep-Jog",
};

std::vector<MACRO_DESC> Macros()
{
    std::vector<MACRO_DESC> m;
    // Long enough to be still playing when the test reads the slots.
    for (const char16_t* name : kCues) m.push_back(SilentMacro(name, 2, 5.0f));
    return m;
}

// The parameter is the intensity of the playing event, the value the sound function handed to the
// cue.
struct PLAYED {
    std::u16string name;
    float parameter;
};

// The court sounds over the headless game, with every cue they play in a loaded bank: what plays
// is read back from the cue player's slots.
class AnimSound : public ::testing::Test {
protected:
    HEADLESS_GAME game;
    LOADED_MACRO_BANK bank{Macros()};

    void SetUp() override
    {
        ASSERT_TRUE(bank.ok);
        HEADLESS_GAME_OPTIONS o;
        o.seed = 3;
        ASSERT_TRUE(game.Start(o));
        // Starting the game may already have set sounds going, so they are stopped and the cue
        // slots emptied before the counters are reset. The tests then begin with no cue playing.
        AudioEvent_StopAll();
        Cue_Init();
        AnimSound_Reset();
        // Fetched only after the start, since the ball and the teams belong to the running game.
        ball = Ball_GetGameBall();
        ASSERT_NE(ball, nullptr);
        ASSERT_NE(ball->physics, nullptr);
        player = TeamAI_GetHomeRecord()->onCourt;
    }
    void TearDown() override
    {
        // Sounds end while the game they refer to still exists; the game is stopped after that.
        AudioEvent_StopAll();
        Cue_Init();
        game.Stop();
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    // The cues playing now, in slot order.
    static std::vector<PLAYED> Playing()
    {
        std::vector<PLAYED> out;
        for (uint32_t i = 0; i < CUE_SLOT_COUNT; ++i) {
            const AUDIO_EVENT* e = Cue_GetSlot(i)->handle;
            // A slot without a handle is free and is skipped.
            if (e == nullptr) continue;
            // An event knows its macro but not its name, so each name is hashed and looked up in
            // the bank, and the macros are compared by address.
            for (const char16_t* name : kCues)
                if (AudioMacro_Find(Hash_WideNoCase(name)) == e->macro) out.push_back({name, e->intensity});
        }
        return out;
    }
    // Ends the events and then clears the slots, so that the next reading shows only what was
    // triggered after this call.
    static void Stop()
    {
        AudioEvent_StopAll();
        Cue_Init();
    }
    // All the speed lies along one axis, so the length of the velocity is exactly the given
    // number.
    void SetSpeed(float speed) { ball->physics->velocity = {speed, 0.0f, 0.0f, 0.0f}; }

    BALL_RECORD* ball = nullptr;
    COURT_ACTOR* player = nullptr;
};

TEST_F(AnimSound, AnEleventhFootstepIsDroppedAndOneThatEndsMakesRoom)
{
    // One more than the limit of ten: the eleventh is dropped, and neither the slots nor the
    // counter take it in.
    for (int32_t i = 0; i < 11; ++i) AnimSound_OnToken(player, 150);
    EXPECT_EQ(Playing().size(), 10u);
    EXPECT_EQ(AnimSound_GetState()->footsteps, 10);
    // The events are stopped without resetting the sound state, so the counter can reach 0 only by
    // counting down as each one ends.
    AudioEvent_StopAll();
    EXPECT_EQ(AnimSound_GetState()->footsteps, 0) << "each ending counts one down";
    AnimSound_OnToken(player, 151);
    EXPECT_EQ(AnimSound_GetState()->footsteps, 1);
}

TEST_F(AnimSound, GruntsHalfASecondApartPlayOnceAndTheSecondDoesNotRestartTheGap)
{
    // Moves the sound clock on by a second, so the first grunt is not held back by a gap counted
    // from zero.
    AnimSound_Update(1.0f);
    AnimSound_PlayGrunt(player, u"Player:Grunt-Overtop", 1.0f);
    AnimSound_Update(0.5f);
    AnimSound_PlayGrunt(player, u"Player:Grunt-Overtop", 1.0f);
    EXPECT_EQ(Playing().size(), 1u);
    // Brings the time since the first grunt to 0.61 s. Had the refused grunt restarted the gap,
    // only 0.11 s would have passed and this one would be refused too.
    AnimSound_Update(0.11f);
    AnimSound_PlayGrunt(player, u"Player:Grunt-Overtop", 1.0f);
    EXPECT_EQ(Playing().size(), 2u) << "0.61 s after the first";
}

TEST_F(AnimSound, BallContactsChooseTheirCueAndParameter)
{
    // Each row names one contact function, the state of the ball it sees and the cue expected.
    // Later bounces get quieter, from 0.9 at the first to 0.25 at the sixth, and the seventh rim
    // contact makes no sound. For the net the speed itself is the parameter, and 80 is the last
    // soft value.
    struct CASE {
        const char* what;
        void (*trigger)(BALL_RECORD*);
        int32_t count;  // bounces or rim contacts
        float speed;
        const char16_t* cue;  // null: silent
        float parameter;
    } cases[] = {
        {"first bounce", AnimSound_BallBounce, 1, 300.0f, u"Ball:Bounce-Hard", 0.9f},
        {"3rd bounce", AnimSound_BallBounce, 3, 300.0f, u"Ball:Bounce-Soft", 0.7f},
        {"6th bounce", AnimSound_BallBounce, 6, 300.0f, u"Ball:Bounce-Soft", 0.25f},
        {"2nd rim hit", AnimSound_HitRim, 2, 300.0f, u"Ball:Hit-Rim-Soft", 0.5f},
        {"a new shot's first rim hit", AnimSound_HitRim, 0, 900.0f, u"Ball:Hit-Rim-Hard", 1.0f},
        {"7th rim hit", AnimSound_HitRim, 7, 300.0f, nullptr, 0.0f},
        {"into the net at 80", AnimSound_InNet, 0, 80.0f, u"Ball:In-Net-Soft", 80.0f},
        {"into the net at 81", AnimSound_InNet, 0, 81.0f, u"Ball:In-Net-Hard", 81.0f},
        {"catch at 762", AnimSound_CatchBySpeed, 0, 762.0f, u"Player:Catch-Hard", 762.0f},
        {"catch at 763", AnimSound_CatchBySpeed, 0, 763.0f, u"Player:Catch-Soft", 763.0f},
    };
    Ball_Release(ball, BALL_STATE_LOOSE);
    for (const CASE& c : cases) {
        Stop();
        // The one count goes into both fields, so a row need not say which of them its function
        // reads.
        ball->floorBounces = c.count;
        ball->rimContacts = c.count;
        SetSpeed(c.speed);
        c.trigger(ball);
        const std::vector<PLAYED> p = Playing();
        if (c.cue == nullptr) {
            EXPECT_TRUE(p.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(p.size(), 1u) << c.what;
        EXPECT_EQ(p[0].name, c.cue) << c.what;
        EXPECT_NEAR(p[0].parameter, c.parameter, 1e-4f) << c.what;
    }
}

TEST_F(AnimSound, TheShotClockSoundsFollowTheGameType)
{
    struct CASE {
        int32_t type;
        void (*trigger)();
        size_t plays;
    } cases[] = {
        {0, AnimSound_ShotClockHorn, 1}, {7, AnimSound_ShotClockHorn, 0}, {8, AnimSound_ShotClockHorn, 0},
        {0, AnimSound_ShotClockTick, 1}, {4, AnimSound_ShotClockTick, 0}, {4, AnimSound_ShotClockTickAny, 1},
    };
    // At 3.5 s the clock lies below the tick's limit of 4 s, so in the loop the game type alone
    // decides. The 6 s case afterwards tests the limit itself, in type 0, where the tick is
    // otherwise allowed.
    Game_GetState()->shotClock.time = 3.5f;
    for (const CASE& c : cases) {
        Stop();
        GameSettings_GetRecord()->gameType = c.type;
        c.trigger();
        EXPECT_EQ(Playing().size(), c.plays) << "type " << c.type;
    }
    Stop();
    GameSettings_GetRecord()->gameType = 0;
    Game_GetState()->shotClock.time = 6.0f;
    AnimSound_ShotClockTick();
    EXPECT_TRUE(Playing().empty()) << "no tick above 4 s";
}

TEST_F(AnimSound, TokensPlayTheirCuesAndTheClapOnlyForTheCamerasSubject)
{
    AnimSound_OnToken(player, 145);
    AnimSound_OnToken(player, 153);
    AnimSound_OnToken(player, 162);
    AnimSound_OnToken(player, 158);
    // Four tokens give two cues, in slot order. The clap is in the bank and would be listed here,
    // so its absence means that it was not played.
    const std::vector<PLAYED> p = Playing();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].name, u"Player:Dunk-Soft");
    EXPECT_EQ(p[1].name, u"Player:Footstep-Jog");
    EXPECT_EQ(AnimSound_GetTokenCue(143), nullptr);
}

TEST_F(AnimSound, TheSoundsDrawFromTheAudiosGeneratorAndLeaveTheGamesWhereItWas)
{
    // Full copies of both generators, compared byte by byte later, so that even a single draw from
    // the wrong one is noticed. Sounds that drew from the game's generator would change the course
    // of a game with a fixed seed.
    const RANDOM_GENERATOR game = *Rand_GetGlobal();
    const RANDOM_GENERATOR audio = *AudioEvent_GetRandom();
    // Gives the ball to the player before the loop, which plays the sounds of both.
    Ball_AttachToPlayer(ball, player);
    for (int32_t i = 0; i < 20; ++i) {
        AnimSound_ShoeSqueak(player, 1.0f, 1.0f, 1.0f);
        AnimSound_BallBounce(ball);
        AnimSound_GruntEffortChance(player);
        // Clears the slots each round, so that twenty rounds do not fill them and keep later
        // sounds from playing.
        Stop();
    }
    EXPECT_EQ(std::memcmp(Rand_GetGlobal(), &game, sizeof game), 0) << "the game's sequence did not move";
    EXPECT_NE(std::memcmp(AudioEvent_GetRandom(), &audio, sizeof audio), 0)
        << "the draws and the cues' steps came from the audio's";
    // The game's start seeds the audio's generator from the game's seed.
    Rand_GlobalSeed(11);
    AnimSound_Reset();
    // Taken straight after the reset, before any sound has drawn from it. The same seed must give
    // this exact state again, and seed 12 a different one.
    const RANDOM_GENERATOR first = *AudioEvent_GetRandom();
    Rand_GlobalSeed(11);
    AnimSound_Reset();
    EXPECT_EQ(std::memcmp(AudioEvent_GetRandom(), &first, sizeof first), 0) << "one seed, one sequence of sounds";
    Rand_GlobalSeed(12);
    AnimSound_Reset();
    EXPECT_NE(std::memcmp(AudioEvent_GetRandom(), &first, sizeof first), 0);
}

}  // namespace
