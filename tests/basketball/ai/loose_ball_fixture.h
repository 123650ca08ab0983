// Three players about a loose ball for the save and dive moves: player 0 and his teammate 1 on one
// side, an opponent 2 on the other, each with a contact record, a roster and game record rated 80,
// one game ball with its own physics block in contact state, live play at game time 10.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/saveball.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/anmactor.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/support/game_settings.h"
#include "tests/basketball/ai/ball_body_fixture.h"
#include "tests/basketball/actor_fixture.h"
#include "tests/common/animation/clip_fixture.h"
#include "tests/support/gameplay_clock.h"

// Wires three test actors into the global actor list, the team records and the ball pool. The
// fixture owns the actors, records and physics block, and the globals only point into them, so the
// links must be undone in TearDown before these members are destroyed.
class LOOSE_BALL_TRIO : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        GameSettingsTest_BlankGame();
        Anm_InitChannels();
        SetFrameTime(1.0f / 30.0f);
        for (int32_t i = 0; i < 3; ++i) {
            a[i].moveState.current = &MoveDesc_Stand;
            a[i].actor.contact = &contacts[i];
            a[i].actor.index = i;
            a[i].actor.ballMask = ~0u;
            // The owner field holds the roster record's address as an integer. Roster and game
            // record point at each other, so a rating can be reached from either one.
            a[i].actor.owner = reinterpret_cast<intptr_t>(&roster[i]);
            a[i].actor.team = &teams[i < 2 ? 0 : 1];
            roster[i].gameRecord = &records[i];
            records[i].rosterPlayer = &roster[i];
            for (int32_t& r : records[i].ratingCache) r = 80;
            contacts[i].radius = 30.0f;
        }
        // Two separate lists are built: the side list goes from onCourt through listLinkB, again
        // an address kept as an integer, and the list of all actors runs 0, 1, 2 through
        // nextActor.
        teams[0].onCourt = &a[0].actor;
        a[0].actor.listLinkB = reinterpret_cast<intptr_t>(&a[1].actor);
        teams[1].onCourt = &a[2].actor;
        teams[0].opponent = &teams[1];
        teams[1].opponent = &teams[0];
        Actor_SetAllActors(&a[0].actor);
        a[0].actor.nextActor = &a[1].actor;
        a[1].actor.nextActor = &a[2].actor;
        // The pool has to exist before the game ball can be fetched from it.
        Ball_CreatePool(1);
        ball = Ball_GetGameBall();
        ball->physics = &physics;
        ball->state = BALL_STATE_CONTACT;
        ball->releaseTime = 0.0f;
        // Kept so that TearDown can give the shared game state its old value back.
        keptEventTime = Game_GetState()->lastContactTime;
        Game_GetState()->lastContactTime = 0.0f;
        Game_SetPhase(PHASE_LIVE);
        SetNow(10.0f);
    }
    void TearDown() override
    {
        // Unlocks each player and returns him to standing while actors, teams and ball are still
        // linked, so that a move left running by a test ends with its data in place.
        for (TEST_ACTOR& t : a) {
            t.moveState.lock = 0;
            Mvs_StartMoveWithParams(&t.actor, &MoveDesc_Stand, nullptr);
        }
        Anm_InitChannels();
        // The physics block is a member of this fixture and not of the pool, so the ball drops it
        // before the pool is released.
        ball->holder = nullptr;
        ball->physics = nullptr;
        Ball_ReleasePool();
        Actor_ClearAllActors();
        Game_GetState()->lastContactTime = keptEventTime;
        Game_SetPhase(PHASE_NONE);
        TimerRoot_Clear();
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    void SetNow(float t) { GameplayClock_Set(t); }
    // The ball at a point, rolling along the floor with the velocity (cm/s); above the floor it
    // flies free from there.
    void PlaceBall(float x, float y, float z, float vx = 0.0f, float vz = 0.0f)
    {
        BallBodyFixture_Place(&physics, VECTOR4{x, y, z, 1.0f}, VECTOR4{vx, 0.0f, vz, 0.0f});
        // A centre exactly at the ball's radius still counts as touching the floor; only a greater
        // height makes the ball loose.
        ball->state = y > BALL_BASE_RADIUS ? BALL_STATE_LOOSE : BALL_STATE_CONTACT;
    }
    const ANM_CLIP* Clip(const CLIP_WRITER_CLIP& c)
    {
        // Each clip is held through its own pointer, so growing the vector does not move earlier
        // clips, and they last as long as the fixture.
        clips.push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_Write(c)));
        return clips.back()->Loaded();
    }
    // Reads player 0's raw parameter block as save parameters, which is meaningful only while his
    // current move is one that stores them there.
    SAVE_BALL_PARAMS* Params() { return reinterpret_cast<SAVE_BALL_PARAMS*>(a[0].moveState.params); }
    TEST_ACTOR a[3];
    CONTACT_RECORD contacts[3]{};
    PLAYER_RECORD roster[3]{};
    PLAYER_GAME_RECORD records[3]{};
    TEAM_AI_RECORD teams[2]{};
    BALL_BODY physics{};
    BALL_RECORD* ball = nullptr;
    float h = 0.0f;
    float keptEventTime = 0.0f;
    std::vector<std::unique_ptr<CLIP_MEMORY>> clips;
};
