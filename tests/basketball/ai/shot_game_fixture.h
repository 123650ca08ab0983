// The shooting move on the headless game: a shooter of the home side with the game ball, 22 ft
// out in live play, and the script bank that plays a given jump-shot clip on channel 0 to its
// end, firing its tokens.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmcatalogue.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/shotmove.h"
#include "basketball/code/ai/shotplan.h"
#include "basketball/code/ai/shottests.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "tests/support/game_settings.h"
#include "basketball/code/ai/shotstyle.h"
#include "common/code/standins/standin.h"
#include "tests/common/animation/clip_fixture.h"
#include "tests/support/headless_game.h"
#include "tools/anim/scriptasm.h"

inline constexpr float kBasketZ = 1272.54f;

// A jump-shot clip of one second: takeoff, release and landing tokens as given (a negative time
// leaves the token out).
inline CLIP_WRITER_CLIP JumperClip(float t36 = 0.3f, float t17 = 0.5f, float t37 = 0.8f, uint32_t attribute = 0x1000u)
{
    CLIP_WRITER_CLIP c = ClipFixture_OneSecond();
    c.attribute = attribute;
    if (t36 >= 0.0f) c.tokens.push_back({36, t36, {}});
    if (t17 >= 0.0f) c.tokens.push_back({17, t17, {}});
    if (t37 >= 0.0f) c.tokens.push_back({37, t37, {}});
    return c;
}

// A release overwrites the shot plan's try count; -1 marks a plan no release has made.
inline void MarkNoRelease() { Shot_GetPlan()->tries = -1; }
inline bool Released() { return Shot_GetPlan()->tries >= 0 && !Shot_GetPlan()->searching; }

inline std::string Ascii(const char16_t* text)
{
    std::string s;
    for (; text != nullptr && *text != 0; ++text) s.push_back(static_cast<char>(*text));
    return s;
}

class ShotGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.Start());
        Game_GetState()->phase = PHASE_LIVE;
        shooter = Actor_GetOnCourtPlayers();
        ASSERT_NE(shooter, nullptr);
        control.controllerIndex = -1;
        shooter->control = &control;  // the headless game's actors come without one
        ball = Ball_GetGameBall();
        ASSERT_NE(ball, nullptr);
        Ball_AttachToPlayer(ball, shooter);
        const float dir = static_cast<float>(Actor_GetAttackDirection(shooter));
        Place(0.0f, dir * (kBasketZ - 670.56f));  // 22 ft out
    }
    void TearDown() override
    {
        if (shooter != nullptr) shooter->control = nullptr;
        game.Stop();
        Anm_InitChannels();  // no channel runs a script of the bank that goes now
        Anm_UseScriptBank(nullptr, 0);
        Mvs_InitShotMoves();
        ShotStyle_SetTables(nullptr);
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    void Place(float x, float z)
    {
        shooter->motion->current.position.x = x;
        shooter->motion->current.position.z = z;
    }
    // Scripts for the shooting rows (every jump shot of the list, the debug, styled, scripted and
    // quick-release jumpers) that play channel 0's direct clip to its end, firing its tokens.
    void UseShotScripts(const ANM_CLIP* clip)
    {
        std::string text;
        for (int32_t row = 507; row <= 521; ++row) {
            if (row == 511) continue;  // the shot over a blocker is a clip of its own
            const std::string name = Ascii(Anm_GetScriptNameText(row));
            ASSERT_FALSE(name.empty()) << "row " << row << " has a name";
            text += "script " + name + "\n";
        }
        text += " SET_CLIP -2\n SET_MODE_BITS 0x80000\n PLAY_TO +end +realtime\n END\n";
        ASSERT_TRUE(ScriptAsm_Assemble(text, &bank)) << bank.error;
        ASSERT_TRUE(Anm_UseScriptBank(bank.bank.data(), static_cast<uint32_t>(bank.bank.size())));
        Anm_GetPlayerChannel(shooter, 0)->directClip = const_cast<ANM_CLIP*>(clip);
    }
    void Request(int32_t code)
    {
        shooter->control->requestedMove = code;
        Mvs_UpdateActor(shooter);
    }
    int32_t CallsOf(const char* name) { return static_cast<int32_t>(StandIn_CountOf(name)); }
    HEADLESS_GAME game;
    CONTROL_RECORD control{};
    COURT_ACTOR* shooter = nullptr;
    BALL_RECORD* ball = nullptr;
    SCRIPT_ASM_RESULT bank;
};

