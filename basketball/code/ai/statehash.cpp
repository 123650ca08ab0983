/*
 * Folds the simulation state into one 64-bit number, so that two runs can be checked by comparing
 * two integers. The state hash takes the global values first, then walks the actor, event and ball
 * lists in linked order, passing each value through the same byte mixer. The sequence of calls is
 * therefore part of the result: adding, dropping or moving one changes the hash, and both runs
 * must use the same sequence. The box score hash puts one side's statistics through the same
 * mixer.
 */
#include "basketball/code/ai/statehash.h"

#include <cstring>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gamestats.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/actor.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "common/code/menus/eventstore.h"
#include "common/code/roster/rosterrecords.h"
#include "core/random.h"

namespace {
// Null becomes -1, so a ball with no holder still feeds a value and differs from one held by the
// actor with id 0.
int32_t IdOf(const COURT_ACTOR* a) { return a != nullptr ? a->id : -1; }
// Takes the bytes in memory order: an int32_t 1 feeds 01 00 00 00 on a little-endian machine.
// Padding or pointers inside T would be hashed too, and 0.0f differs from -0.0f, so pass only
// values whose bytes must match in both runs.
template <typename T> void Mix(uint64_t& h, const T& value)
{
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
}
}  // namespace

// FNV-1a over the simulation state. Records are hashed by value; references by the id or
// index of what they point at, so the hash does not depend on where memory lies.
uint64_t GameState_Hash()
{
    uint64_t h = 1469598103934665603ull;
    GAME_TIMER* root = TimerRoot_Get();
    Mix(h, root->time);
    Mix(h, root->rate);
    Mix(h, TimerRoot_FrameCount());
    Mix(h, TimerRoot_LastFrameTime());
    const RANDOM_GENERATOR* rng = Rand_GetGlobal();
    Mix(h, rng->first);
    Mix(h, rng->second);
    for (uint64_t word : rng->words) Mix(h, word);
    const GAME_STATE* g = Game_GetState();
    Mix(h, g->phase);
    Mix(h, g->previousPhase);
    Mix(h, g->phaseTime);
    Mix(h, g->period);
    Mix(h, g->periodEnded);
    for (const GAME_TIMER* clock : {&g->gameClock, &g->shotClock, &g->backcourtCount, &g->readyCount}) {
        Mix(h, clock->time);
        Mix(h, clock->flags);
    }
    Mix(h, g->offence != nullptr ? g->offence->sideIndex : -1);
    Mix(h, IdOf(g->gameBallOwner));
    Mix(h, g->restartSpot);
    Mix(h, g->gameOver);
    Mix(h, Game_IsFrozen());
    Mix(h, Game_IsPresentationHeld());
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        Mix(h, a->id);
        Mix(h, a->kind);
        Mix(h, a->flags);
        Mix(h, a->ballMask);
        Mix(h, a->scale);
        Mix(h, a->baseScale);
        // An actor without a motion record adds nothing here, not a placeholder; the move state
        // and joint matrices below work the same way.
        if (a->motion != nullptr) {
            Mix(h, a->motion->current.position);
            Mix(h, a->motion->current.facing);
            Mix(h, a->motion->current.velocity);
            Mix(h, a->motion->velocityRing.averageX);
            Mix(h, a->motion->velocityRing.averageZ);
        }
        if (a->moveState != nullptr) {
            Mix(h, a->moveState->actionCode);
            Mix(h, a->moveState->timeInMove);
            Mix(h, a->moveState->moveFlags);
            Mix(h, a->moveState->steering.speedFraction);
            Mix(h, a->moveState->steering.heading);
        }
        // Just the first joint matrix counts, so a difference confined to the other joints does
        // not show in the hash.
        if (a->jointMatrices != nullptr) Mix(h, a->jointMatrices[0]);
    }
    // The event log: its possession and every stored record with its event.
    Mix(h, EventLog_GetPossession());
    for (const EVENT_NODE* r = EventStore_GetOldest(); r != nullptr; r = r->newer) {
        Mix(h, r->type);
        Mix(h, r->cappedTime);
        Mix(h, r->uncappedTime);
        // A record without an event adds only its type and two times.
        if (const GAME_EVENT* e = GameEvent_OfRecord(const_cast<EVENT_NODE*>(r))) {
            Mix(h, e->x);
            Mix(h, e->z);
            Mix(h, e->value);
            Mix(h, e->player1 != nullptr ? static_cast<int32_t>(e->player1->playerId) : -1);
            Mix(h, e->player2 != nullptr ? static_cast<int32_t>(e->player2->playerId) : -1);
        }
    }
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b)) {
        Mix(h, b->index);
        Mix(h, b->state);
        Mix(h, b->releaseKind);
        Mix(h, b->releaseTime);
        Mix(h, b->attachTime);
        Mix(h, IdOf(b->holder));
        Mix(h, IdOf(b->lastHolder));
        Mix(h, b->flags);
        Mix(h, b->countdown);
        Mix(h, b->pickupBlockedUntil);
        Mix(h, b->reboundSpotState);
        Mix(h, b->reboundSpot);
        if (b->physics != nullptr) {
            Mix(h, b->physics->position);
            Mix(h, b->physics->velocity);
        }
    }
    return h;
}


uint64_t GameState_BoxScoreHash(int32_t side)
{
    const TEAM_AI_RECORD* team = TeamAI_GetRecord(side);
    const GAME_TEAM_STAT_RECORD* t = team != nullptr ? GameStats_GetTeamRecord(team) : nullptr;
    uint64_t h = 1469598103934665603ull;
    // Without a team or statistics record the result is the bare starting value, whichever side
    // was asked for.
    if (t == nullptr) return h;
    Mix(h, *t);
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        // Lines go in by actor-list order, so the same statistics on a reordered list give another
        // hash.
        const PLAYER_RECORD* p = a->kind == ACTOR_KIND_PLAYER && a->team == team ? Actor_GetRosterPlayer(a) : nullptr;
        if (p != nullptr && p->gameRecord != nullptr) Mix(h, static_cast<const PLAYER_GAME_RECORD*>(p->gameRecord)->stats);
    }
    return h;
}
