// Two players for the contact moves: an offensive player at slot 0 and his defender at slot 5 on
// their teams, the move table installed, the authored graphs bound to one paired clip set.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/contactgraph.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/syncmove.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "tests/support/game_settings.h"
#include "tests/support/defence_setup.h"
#include "tests/basketball/actor_fixture.h"
#include "tests/common/animation/clip_fixture.h"
#include "tests/support/gameplay_clock.h"

inline int32_t Degrees(float d) { return static_cast<int32_t>(std::lround(d * 65536.0f / 360.0f)); }
inline int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xFFFF)); }

inline const MOVE_DESCRIPTOR kBumpMove = {0x48u << MOVE_KIND_SHIFT, nullptr, nullptr, ContactGraph_AnimOver, ContactGraph_EndMove};
inline const MOVE_DESCRIPTOR kHoldMove = {0x49u << MOVE_KIND_SHIFT, nullptr, nullptr, ContactGraph_AnimOver, ContactGraph_EndMove};
inline const MOVE_DESCRIPTOR kCatchMove = {0x0Cu << MOVE_KIND_SHIFT, nullptr, nullptr, nullptr, nullptr};
inline const MOVE_DESCRIPTOR kCatchPassMove = {0x0Du << MOVE_KIND_SHIFT, nullptr, nullptr, nullptr, nullptr};

// A paired set in its loaded form: participant 1 stands `distance` ahead of participant 0, facing him.
struct TEST_SET {
    uint32_t count;
    ANM_CLIP_SET_ENTRY entries[2];
    const SYNC_ANIM_SET* Set() const { return reinterpret_cast<const SYNC_ANIM_SET*>(this); }
};

// Offensive player at slot 0 and his defender at slot 5, 600 cm out on the line to the +z basket.
class CONTACT_PAIR_FIXTURE : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        GameSettingsTest_BlankGame();  // an earlier test's street game type would stop every foul draw
        SetFrameTime(1.0f / 60.0f);
        Now(10.0f);
        Mvs_SetMoveTable(Mvs_GetModeTable());
        offence.actor.index = 0;
        defence.actor.index = 5;
        offence.player.slot = 0;
        defence.player.slot = 5;
        offence.actor.team = &offenceTeam;
        defence.actor.team = &defenceTeam;
        Game_GetState()->offence = &offenceTeam;
        Game_GetState()->defence = &defenceTeam;
        for (TEST_ACTOR* t : {&offence, &defence}) t->moveState.current = &MoveDesc_Stand;
        offence.actor.contact = &contacts[0];
        defence.actor.contact = &contacts[1];
        offence.actor.nextActor = &defence.actor;
        Actor_SetAllActors(&offence.actor);
        pair.count = 2;
        pair.entries[0] = {Address(Clip()), 0.0f, 0.0f, 0};
        pair.entries[1] = {Address(Clip()), 0.0f, 60.0f, 0x8000};
        single.count = 1;
        single.entries[0] = pair.entries[0];
        Bind(pair.Set());
        // The ball behind him and to the right: his pair turns toward the basket side of it.
        Place(offence, 0.0f, BASKET_Z - 600.0f, 0.0f);
        Place(defence, 60.0f * std::sin(Rad(40.0f)), BASKET_Z - 600.0f + 60.0f * std::cos(Rad(40.0f)), 220.0f);
    }
    void TearDown() override
    {
        Bind(nullptr);
        Anm_InitChannels();  // the stand moves the pairs end in leave scripts on slots 0 and 5
        Mvs_SetMoveTable(nullptr);
        Ball_SetGameBall(nullptr);
        Game_GetState()->offence = nullptr;
        Game_GetState()->defence = nullptr;
        Actor_ClearAllActors();
        DefenceSetup_Clear();
        TimerRoot_Clear();
        StandIn_Reset();
    }
    static float Rad(float d) { return d * 3.14159265358979f / 180.0f; }
    static uint32_t Address(const ANM_CLIP* c) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(c)); }
    const ANM_CLIP* Clip()
    {
        clips.push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_Write(ClipFixture_OneSecond())));
        return clips.back()->Loaded();
    }
    // Every option of the authored graphs plays the given set.
    static void Bind(const SYNC_ANIM_SET* set)
    {
        for (int32_t k = 0; k < CONTACT_SET_COUNT; ++k) {
            CONTACT_SET* s = ContactGraph_GetSet(k);
            for (int32_t n = 0; n < s->nodeCount; ++n)
                for (int32_t e = 0; e < s->nodes[n].entryCount; ++e) {
                    CONTACT_ENTRY& x = s->nodes[n].entries[e];
                    for (int32_t o = 0; o < x.optionCount; ++o) x.options[o].set = set;
                    for (int32_t o = 0; o < x.pairCount; ++o) x.pairs[o].a.set = x.pairs[o].b.set = set;
                }
        }
        ContactGraph_Init();
    }
    static void Now(float t) { GameplayClock_Set(t); }
    static void Place(TEST_ACTOR& t, float x, float z, float facing)
    {
        t.motion.current.position = {x, 0.0f, z, 1.0f};
        Anm_SetActorFacing(&t.actor, Degrees(facing));
    }
    static bool Locked(const TEST_ACTOR& t) { return (t.moveState.lock & MOVE_LOCK_LOCKED) != 0; }
    // In the stand move (a player's own stand move has its kind).
    static bool Standing(const TEST_ACTOR& t)
    {
        const MOVE_DESCRIPTOR* d = t.moveState.current;
        return d != nullptr && Move_KindOf(d->kind) == Move_KindOf(MoveDesc_Stand.kind);
    }
    void PutBall(float x, float z)
    {
        ballBody.position = {x, 0.0f, z, 1.0f};
        ball.physics = &ballBody;
        Ball_SetGameBall(&ball);
    }
    int32_t StartBump()
    {
        PutBall(300.0f, 0.0f);
        return ContactGraph_TryStart(&offence.actor, &defence.actor, ContactGraph_GetSet(CONTACT_SET_BUMP), &kBumpMove);
    }
    // Both players in the given entry of their node.
    void Enter(int32_t entry)
    {
        CONTACT_SLOT* f = ContactGraph_GetSlot(&offence.actor);
        CONTACT_SLOT* d = ContactGraph_GetSlot(&defence.actor);
        f->entry = d->entry = &f->node->entries[entry];
        f->option = d->option = &f->entry->options[0];
    }
    void EndBoth()
    {
        for (TEST_ACTOR* t : {&offence, &defence}) {
            t->moveState.lock = 0;
            Mvs_StartMove(&t->actor, &MoveDesc_Stand);
        }
    }
    static CONTACT_INPUT Input()
    {
        CONTACT_INPUT in{};
        in.eventId = -1;
        return in;
    }

    TEST_ACTOR offence, defence;
    TEAM_AI_RECORD offenceTeam{}, defenceTeam{};
    CONTACT_RECORD contacts[2]{};
    BALL_RECORD ball{};
    BALL_BODY ballBody{};
    TEST_SET pair{}, single{};
    std::vector<std::unique_ptr<CLIP_MEMORY>> clips;
};

