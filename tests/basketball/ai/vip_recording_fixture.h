// A live headless game whose home side records: one profile, one controller on the home side, the
// home side on offence with its first on-court player holding the ball.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/vip.h"
#include "common/code/shell/profile.h"
#include "common/code/shell/vipblock.h"
#include "common/code/standins/standin.h"
#include "tests/support/headless_game.h"

class VipRecordingGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        Profile_ResetModuleForTest();
        ASSERT_EQ(Profile_Create(0, u"Ann", 0, 0), 1);
        HEADLESS_GAME_OPTIONS o;
        o.controllerSides[0] = 1;
        o.seed = 7;
        ASSERT_TRUE(game.StartLive(o));
        home = TeamAI_GetHomeRecord();
        ASSERT_TRUE(Vip_IsRecordingSide(home));
        record = Profile_GetVipBlock(0);
        first = home->onCourt;
        ASSERT_NE(first, nullptr);
        mate = Actor_NextSameSide(first);
        ASSERT_NE(mate, nullptr);
        defender = TeamAI_GetAwayRecord()->onCourt;
        ASSERT_NE(defender, nullptr);
    }
    void TearDown() override
    {
        game.Stop();
        Profile_ResetModuleForTest();
        StandIn_Reset();
    }
    // A rating edge as its signed 5-bit field (bits 4-8) reads back.
    static int32_t Edge(uint32_t bits)
    {
        const int32_t e = static_cast<int32_t>((bits >> 4) & 0x1Fu);
        return e & 0x10 ? e - 32 : e;
    }
    HEADLESS_GAME game;
    TEAM_AI_RECORD* home = nullptr;
    VIP_BLOCK* record = nullptr;
    COURT_ACTOR* first = nullptr;  // the home side's first on-court player
    COURT_ACTOR* mate = nullptr;
    COURT_ACTOR* defender = nullptr;
};
