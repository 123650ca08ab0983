// The contact graphs' frame: the off-ball trigger scans with ten players, three free defenders each
// pushing his stick at an opponent in range (their starts refused by the sets' distance windows),
// and two bump pairs walking their graphs in a pushing band. Target: under 0.05 ms a frame.
#include <benchmark/benchmark.h>
#include "basketball/code/ai/pad.h"
#include "basketball/code/ai/paduser.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/contactgraph.h"
#include "basketball/code/ai/offballcontact.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/standins/standin.h"
#include "tests/basketball/actor_fixture.h"
#include "tools/anim/clipwriter.h"

namespace {

// Builds a small live game by hand from ten linked actors, two teams, a held ball and two copies
// of a still clip, then times the contact graphs' update together with the bump updates of two
// pairs. The clips must be bound into the contact sets before a pair can be started, and the pairs
// are started before the timed loop. The graphs, the game state and the actor list all hold
// pointers to this benchmark's locals, so the end of the run takes them out again.
struct PAIR_SET {
    uint32_t count;
    ANM_CLIP_SET_ENTRY entries[2];
};

// Points every option, and both sides of every pair, in all contact sets at one clip set, then
// runs the graphs' initialisation over the new bindings. The sets outlive the caller, so a caller
// that passes a local set calls again with null before it goes.
void BindAll(const SYNC_ANIM_SET* set)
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

void BM_ContactGraphFrame(benchmark::State& state)
{
    // 31 frames at 30 a second span 30 intervals, which gives the duration of 1.0 s. The single
    // entry has one rotation and one translation, so the pose stays still.
    CLIP_WRITER_CLIP still;
    still.rate = 30;
    still.frames = 31;
    still.duration = 1.0f;
    still.entries.resize(1);
    still.entries[0].rotations = {{1.0f, 0.0f, 0.0f, 0.0f}};
    still.entries[0].translations = {{0.0f, 0.0f, 0.0f}};
    still.root.resize(still.frames);
    const std::vector<uint8_t> bytes = ClipWriter_Write(still);
    std::vector<uint64_t> memory[2];
    ANM_CLIP* clips[2];
    for (int32_t k = 0; k < 2; ++k) {
        // 64-bit words give the clip 8-byte alignment, and the two extra words cover the
        // division's remainder: 100 bytes take 100 / 8 + 2 = 14 words, or 112 bytes.
        memory[k].assign(bytes.size() / 8 + 2, 0);
        std::memcpy(memory[k].data(), bytes.data(), bytes.size());
        const char* error = nullptr;
        // The clip is checked in its written form, before the fix-up is run on the same memory.
        if (!Anm_CheckClip(reinterpret_cast<uint8_t*>(memory[k].data()), static_cast<uint32_t>(bytes.size()), false, &error)) {
            state.SkipWithError("clip");
            return;
        }
        clips[k] = reinterpret_cast<ANM_CLIP*>(memory[k].data());
        Anm_FixUpClip(clips[k]);
    }
    // One clip set of two entries, one for each side of a pair. It is passed on as a SYNC_ANIM_SET
    // by cast, so the count followed directly by the entries has to match that layout.
    PAIR_SET pair{2, {{static_cast<uint32_t>(reinterpret_cast<uintptr_t>(clips[0])), 0.0f, 0.0f, 0},
                      {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(clips[1])), 0.0f, 60.0f, 0x8000}}};
    BindAll(reinterpret_cast<const SYNC_ANIM_SET*>(&pair));
    Mvs_SetMoveTable(Mvs_GetModeTable());
    StandIn_Reset();
    SetFrameTime(1.0f / 60.0f);

    // Both vectors get their full size here and must not grow later, because the teams, the lists
    // and the actors keep addresses of their elements.
    std::vector<TEST_ACTOR> actors(10);
    std::vector<CONTACT_RECORD> contacts(10);
    TEAM_AI_RECORD offence{}, defence{};
    offence.onCourt = &actors[0].actor;
    defence.onCourt = &actors[5].actor;
    Game_GetState()->offence = &offence;
    Game_GetState()->defence = &defence;
    Game_GetState()->phase = PHASE_LIVE;
    BALL_BODY body{};
    body.position = {300.0f, 0.0f, 0.0f, 1.0f};
    BALL_RECORD ball{};
    ball.physics = &body;
    ball.state = BALL_STATE_HELD;
    Ball_SetGameBall(&ball);
    for (int32_t i = 0; i < 10; ++i) {
        TEST_ACTOR& t = actors[i];
        t.actor.index = i;
        t.actor.team = i < 5 ? &offence : &defence;
        t.actor.contact = &contacts[i];
        t.moveState.current = &MoveDesc_Stand;
        // Two chains run through the same actors. listLinkB joins a team's five and stops at
        // actors 4 and 9, while nextActor joins all ten and stops at the last.
        if (i != 4 && i != 9) t.actor.listLinkB = reinterpret_cast<intptr_t>(&actors[i + 1].actor);
        t.actor.nextActor = i < 9 ? &actors[i + 1].actor : nullptr;
        t.instance.flags |= 0x10u;  // moving
    }
    Actor_SetAllActors(&actors[0].actor);
    // Offensive player i at x = 300 (i - 2), 600 cm out: two pairs bump; the other three stand
    // 300 cm out, their defenders 80 cm behind them pushing up the court at them.
    for (int32_t i = 0; i < 5; ++i) {
        const float x = 300.0f * static_cast<float>(i - 2);
        const float out = i < 2 ? 600.0f : 300.0f;
        actors[i].motion.current.position = {x, 0.0f, BASKET_Z - out, 1.0f};
        Anm_SetActorFacing(&actors[i].actor, 0);
        // 40 degrees in radians, for the bumping defenders' place on a 60 cm circle around their
        // man: about 38.6 cm to the side and 46.0 cm up the court.
        const float a = 40.0f * 3.14159265f / 180.0f;
        actors[i + 5].motion.current.position =
            i < 2 ? VECTOR4{x + 60.0f * std::sin(a), 0.0f, BASKET_Z - out + 60.0f * std::cos(a), 1.0f}
                  : VECTOR4{x, 0.0f, BASKET_Z - out - 80.0f, 1.0f};
        // Facings count 65,536 to the full turn, so 0x8000 is half a turn and 7282 is 40 degrees.
        // The sum of 220 degrees turns the defender back along the line to his man.
        Anm_SetActorFacing(&actors[i + 5].actor, i < 2 ? 0x8000 + 7282 : 0);
        actors[i + 5].control.controllerIndex = i;
    }
    for (int32_t i = 0; i < 2; ++i) {
        if (!ContactGraph_TryStart(&actors[i].actor, &actors[i + 5].actor, ContactGraph_GetSet(CONTACT_SET_BUMP), &MoveDesc_Bump)) {
            state.SkipWithError("pair");
            return;
        }
        CONTACT_SLOT* f = ContactGraph_GetSlot(&actors[i].actor);
        CONTACT_SLOT* d = ContactGraph_GetSlot(&actors[i + 5].actor);
        // Both slots are put on the same entry and option, taken from the first player's node, so
        // the two sides of a pair walk the graph from a matching place.
        f->entry = d->entry = &f->node->entries[2];
        f->option = d->option = &f->entry->options[0];
    }
    StandIn_SetAnswer("Defense_IsSideFlagSet", 1);
    // Every user's stick pushed straight ahead.
    PadInput_InitModule();
    for (int32_t c = 0; c < PAD_CONTROLLERS; ++c) {
        Pad_GetRecord(c)->sticks[1].magnitude = 1.0f;
        Pad_GetRecord(c)->sticks[1].angle = 0;
    }
    int32_t walking = 0;
    for (auto _ : state) {
        ContactGraph_UpdateAll();
        // Counted afresh each frame, so the reported value is that of the last frame: 2 when both
        // pairs were still bumping at the end.
        walking = 0;
        for (int32_t i = 0; i < 2; ++i) {
            CONTACT_SLOT* d = ContactGraph_GetSlot(&actors[i + 5].actor);
            d->meter = 0.0f;  // keeps pushing without breaking off
            Mvs_BumpUpdate(&actors[i].actor);
            Mvs_BumpUpdate(&actors[i + 5].actor);
            walking += actors[i].moveState.current == &MoveDesc_Bump;
        }
        StandIn_ClearLog();
    }
    state.counters["pairs"] = walking;
    // The globals let go of the ball, the teams, the actors and the clip set before those locals
    // are destroyed, so a later benchmark in the process does not meet them.
    Ball_SetGameBall(nullptr);
    Game_GetState()->offence = Game_GetState()->defence = nullptr;
    Game_GetState()->phase = PHASE_NONE;
    Actor_ClearAllActors();
    BindAll(nullptr);
    Mvs_SetMoveTable(nullptr);
    StandIn_Reset();
}
BENCHMARK(BM_ContactGraphFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
