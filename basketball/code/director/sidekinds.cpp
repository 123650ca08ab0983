/*
 * Supplies the director with tables of column functions, one table per kind, each function turning
 * the object it is given into one typed value. A column returns 0 when it has no value to give,
 * and otherwise passes on the result of the setter that filled out. Values tagged with another
 * kind let a lookup go on into that kind's table, as when an actor of kind 180 hands itself on as
 * 179 and a group mate comes back as 180. Nothing is cached here: answers are read at call time
 * from the event log, the ball, the teams and the actors. SideKinds_GetKindTables hands the whole
 * set out.
 */
#include "basketball/code/director/sidekinds.h"

#include <cfloat>
#include <cmath>

#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "common/code/animation/motion.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/courtbounds.h"
#include "basketball/code/ai/emotionmove.h"
#include "basketball/code/ai/groupwalk.h"
#include "common/code/animation/control.h"
#include "common/code/animation/move.h"
#include "common/code/animation/anminstance.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/passmove.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/commentary/commentary.h"
#include "basketball/code/director/gametimers.h"
#include "basketball/code/director/kindcolumns.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gamedata.h"

using namespace dirkinds;

namespace {

// World units in one foot, so dividing a length or a speed by it gives feet: 914.4 / 30.48 = 30.
constexpr float kFeet = 30.48f;
constexpr float kRecent = 3.0f;        // s: a related event the latest follows this closely
constexpr float kRecentScore = 3.5f;   // s: the same for a qualifying type-58 event
// Two feet in world units (2 * 30.48), passed as the margin of the on-court test in
// LooseBallCatch.
constexpr float kOnCourtMargin = 60.96f;

// Fails whatever it is given, which keeps a column's place in its table without a value behind it.
int32_t NoValue(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE*) { return 0; }
// A constant tagged as kind 12, whatever the object; V is the number the column stands for.
template <int32_t V> int32_t Level(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetKindInt(out, 12, V); }

// Bits of the value word; fails without an event.
template <int32_t Shift, int32_t Width> int32_t Bits(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    // With Shift 1 and Width 3, a value word of 22 (binary 10110) gives bits 1 to 3, which is 3.
    const GAME_EVENT* e = EventOf(o);
    return e != nullptr ? DirValue_SetInt(out, Field(e->value, Shift, Width)) : 0;
}
// The same, -1 without an event.
template <int32_t Shift, int32_t Width> int32_t BitsOrMinus(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    // Here a missing event is an answer, not a failure, so a reader must tell -1 from a real field
    // value, which starts at 0.
    const GAME_EVENT* e = EventOf(o);
    return DirValue_SetInt(out, e != nullptr ? Field(e->value, Shift, Width) : -1);
}

// Measures from the event to the newest one in the log, not to the present clock, so the answer
// changes only when something is logged. The limit is inclusive, and an event that is itself the
// newest passes with a difference of 0.
bool LatestWithin(const GAME_EVENT* e, float seconds)
{
    const GAME_EVENT* latest = EventLog_FindLatest();
    return e != nullptr && latest != nullptr && latest->gameTime - e->gameTime <= seconds;
}
// A missing event gives 0 as a value; the column itself does not fail.
int32_t RecentlyBefore(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, LatestWithin(EventOf(o), kRecent) ? 1 : 0); }

// Uses all three velocity components, so a ball falling straight down has speed too. Without a
// game ball the answer is 0 feet per second and not a failure.
int32_t BallSpeedFeet(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    const BALL_RECORD* ball = Ball_GetGameBall();
    if (ball == nullptr) return DirValue_SetFloat(out, 0.0f);
    VECTOR4 v{};
    Ball_GetVelocity(ball, &v);
    return DirValue_SetFloat(out, std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z) / kFeet);
}

// Kind tags the result and Type is what the log is searched for; they are separate numberings, so
// PreviousOf<122, 4> looks for an event of type 4 and returns it as kind 122.
template <uint32_t Kind, int32_t Type> int32_t PreviousOf(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* e = EventOf(o);
    return e != nullptr ? DirValue_SetKindRef(out, Kind, EventLog_FindPreviousOfType(Type, e)) : 0;
}

// The newest of the possession's holding-move events (as the director's global 11 searches).
int32_t HoldingMove(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* e = EventOf(o);
    const int32_t p = PossessionOf(e);
    // An event outside any possession has no set of moves to search, so the column fails before
    // the log is asked.
    if (p == -1) return 0;
    const GAME_EVENT* best = nullptr;
    // One lookup per type, then the latest game time wins. The comparison is strict, so of two
    // events with equal times the type that stands earlier in this list is kept.
    for (int32_t type : {75, 25, 47, 65, 78, 79, 11}) {
        const GAME_EVENT* c = EventLog_FindInPossession(p, type);
        if (c != nullptr && (best == nullptr || c->gameTime > best->gameTime)) best = c;
    }
    return DirValue_SetKindRef(out, 163, best);
}

// Falls back to the newest event in the log when the object carries none, so a lookup can start
// from an empty reference.
int32_t ThisOrLatest(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* e = EventOf(o);
    return DirValue_SetKindRef(out, 154, e != nullptr ? e : EventLog_FindLatest());
}

// A catch on the court right after a loose ball (the loose ball newer than the catch before).
int32_t LooseBallCatch(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* e = EventOf(o);
    // Bit 0 of the value must be set before the log is searched; a missing event or a clear bit
    // answers 0 and does not fail.
    if (e == nullptr || (e->value & 1) == 0) return DirValue_SetInt(out, 0);
    const VECTOR4 at{e->x, e->y, e->z, e->w};
    const GAME_EVENT* loose = BeforeInPossession(e, 52);
    const GAME_EVENT* catchBefore = BeforeInPossession(e, 30);
    // Both earlier events must exist in the same possession. With no earlier type-30 event there
    // is nothing to compare the type-52 event with, and the answer is 0.
    const bool yes = Play_IsOnCourt(&at, kOnCourtMargin) && loose != nullptr && catchBefore != nullptr &&
                     GameEvent_IsNewer(loose, catchBefore);
    return DirValue_SetInt(out, yes ? 1 : 0);
}

// A type-58 event qualifies when a (bits 0-2) is set and b (bits 3-5) is below it and at most 2.
bool Qualifies(const GAME_EVENT* e)
{
    // Callers pass search results straight in and rely on null being refused here.
    if (e == nullptr) return false;
    // A value of 19 (binary 010011) gives a = 3 and b = 2 and qualifies; a = 3 with b = 3 fails
    // because b is not below a, and a = 6 with b = 4 fails because b is above 2.
    const int32_t a = Field(e->value, 0, 3), b = Field(e->value, 3, 3);
    return a != 0 && b < a && b <= 2;
}
int32_t QualifiesColumn(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, Qualifies(EventOf(o)) ? 1 : 0); }

int32_t LatestFollowsQualified(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* latest = EventLog_FindLatest();
    const GAME_EVENT* e = latest != nullptr ? EventLog_FindPreviousOfType(58, latest) : nullptr;
    // Qualifies must stand first: it refuses a null e, and e is non-null only when latest is, so
    // the subtraction is reached with both present. The limit is exclusive here, unlike the one in
    // LatestWithin.
    return DirValue_SetInt(out, Qualifies(e) && latest->gameTime - e->gameTime < kRecentScore ? 1 : 0);
}

// Walks back over the type-58 events until one qualifies and gives the time from it to the newest
// event of the log. Each step searches from the event just rejected, so the loop ends only because
// every search moves to an older one.
int32_t SinceQualified(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* latest = EventLog_FindLatest();
    for (const GAME_EVENT* e = latest != nullptr ? EventLog_FindPreviousOfType(58, latest) : nullptr; e != nullptr;
         e = EventLog_FindPreviousOfType(58, e))
        if (Qualifies(e)) return DirValue_SetFloat(out, latest->gameTime - e->gameTime);
    // With no qualifying event the time is the largest float, so a test for "less than so many
    // seconds" comes out false without a special case.
    return DirValue_SetFloat(out, FLT_MAX);
}

// ---- Sides ----

template <int32_t Side> int32_t SideTeam(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    return DirValue_SetSide(out, Side == 0 ? Game_GetHomeTeam() : Game_GetAwayTeam());
}

// The away side when the reference is the away team's, else the home side.
int32_t SideOf(const DIRECTOR_VALUE* o)
{
    const TEAM_RECORD* away = Game_GetAwayTeam();
    // References are held as a 32-bit word, so the pointer is cut to that width before the
    // comparison. The null test keeps an empty reference, whose word is 0, from matching an absent
    // away team. Whatever does not match counts as the home side.
    return away != nullptr && o->value.word == static_cast<uint32_t>(reinterpret_cast<uintptr_t>(away)) ? 1 : 0;
}

// Turns a side reference into its index, reads that side's change in one measure and reduces it to
// a level from 0 to 4. The kind is checked first because SideOf would take any other object for
// the home side. Measure is not the column number: the table puts measure 1 in the first column
// and measure 0 in the second.
template <int32_t Measure> int32_t ChangeLevel(const DIRECTOR_VALUE* o, DIRECTOR_VALUE* out)
{
    if (o->kind != 237) return 0;
    return DirValue_SetInt(out, SideKinds_ChangeLevel(TeamTendency_GetChange(TeamAI_GetRecord(SideOf(o)), Measure)));
}

// ---- Hand counters, the dead ball, distances, the tip outcome ----

template <int32_t N> int32_t HandCounter(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, HandCounters_Get(N)); }

int32_t InboundFlag(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE*) { return 0; }  // its owner is not in the game yet

int32_t HolderFakesPass(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    const COURT_ACTOR* h = Ball_GetHolderPlayer();
    // The move is recognised by the address of its descriptor, so only MOVE_PASS_FAKE itself
    // counts. No holder, or a holder without a move state, gives 0 as a value.
    return DirValue_SetInt(out, h != nullptr && h->moveState != nullptr && h->moveState->current == &MOVE_PASS_FAKE ? 1 : 0);
}

// Wraps another column so that it fails outside the dead-ball phase. Fn is not called then, so out
// stays untouched.
template <int32_t (*Fn)(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE*)> int32_t InDeadBall(const DIRECTOR_VALUE* o, uint32_t a, DIRECTOR_VALUE* out)
{
    return Game_GetPhase() == PHASE_DEAD_BALL ? Fn(o, a, out) : 0;
}

int32_t BallPosition(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    VECTOR4 at{};
    Ball_GetGameBallPosition(&at);
    DirValue_SetVector(out, &at);
    // Must come after DirValue_SetVector, so that the value goes on as kind 175 and the next
    // lookup uses that table.
    out->kind = 175;  // a court position
    return 1;
}
// Passes the position on unchanged under kind 174, whose columns measure distances from it.
int32_t SamePosition(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out) { return DirValue_CopyAs(out, o, 174); }

// Straight-line distance in feet, height included, from the position in the object to the actor.
// Offsets of 91.44 in x and 121.92 in z give 152.4 units, which is 5 feet. A missing actor, or one
// without motion, makes the column fail, so callers need not check what they pass.
int32_t FeetTo(const DIRECTOR_VALUE* o, const COURT_ACTOR* a, DIRECTOR_VALUE* out)
{
    if (a == nullptr || a->motion == nullptr) return 0;
    const VECTOR4 at{o->value.vector[0], o->value.vector[1], o->value.vector[2], o->value.vector[3]};
    const VECTOR4& p = a->motion->current.position;
    const float dx = p.x - at.x, dy = p.y - at.y, dz = p.z - at.z;
    return DirValue_SetFloat(out, std::sqrt(dx * dx + dy * dy + dz * dz) / kFeet);
}
template <int32_t N> int32_t ToInboundPlayer(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out) { return FeetTo(o, Ctrl_GetInboundPlayer(N), out); }
template <int32_t N> int32_t ToReferee(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const COURT_ACTOR* r = Actor_GetRefereeList();
    // Takes N steps along the referee list. If the list is shorter, r ends as null and FeetTo
    // fails, so the third distance has no value with two referees.
    for (int32_t i = 0; i < N && r != nullptr; ++i) r = Actor_NextInKindList(r);
    return FeetTo(o, r, out);
}

template <int32_t N> int32_t Participant(const DIRECTOR_VALUE* o, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* e = EventOf(o);
    // N of 0 reads the first player and any other N the second.
    PLAYER_RECORD* p = e == nullptr ? nullptr : N == 0 ? e->player1 : e->player2;
    return p != nullptr ? DirValue_SetPlayer(out, p) : 0;
}
int32_t PositionOnly(const DIRECTOR_VALUE* o, DIRECTOR_VALUE* out) { return SetEventPosition(EventOf(o), out); }
// Reads the same three bits as Bits<0, 3>, in the two-argument form that the Only columns take.
int32_t OutcomeBits(const DIRECTOR_VALUE* o, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* e = EventOf(o);
    return e != nullptr ? DirValue_SetInt(out, Field(e->value, 0, 3)) : 0;
}

// ---- Court actors (kinds 180 and 179) ----

COURT_ACTOR* ActorOf(const DIRECTOR_VALUE* o) { return Ref<COURT_ACTOR>(o); }
// Guards the columns that make sense for players only; other actor kinds make those columns fail.
bool IsPlayer(const COURT_ACTOR* a) { return a != nullptr && a->kind == ACTOR_KIND_PLAYER; }

// Two move classes matter to the chain columns. An actor asks as a member only in the first class,
// but a walk along the links also accepts partners in the second.
constexpr uint32_t kClassChained = '>';
constexpr uint32_t kClassChainEnd = 'D';
// Limit on the links counted. A loop that does not lead back to the starting actor, such as a to b
// to c to b, would otherwise keep ChainLength running.
constexpr int32_t kMaxChain = 16;

uint32_t MoveClass(const COURT_ACTOR* a)
{
    // An actor without a current move gets class 0, which matches neither chain class.
    return a != nullptr && a->moveState != nullptr && a->moveState->current != nullptr ? Move_KindOf(a->moveState->current->kind) : 0;
}
bool InChainedMove(const COURT_ACTOR* a) { return MoveClass(a) == kClassChained; }
bool OnChain(const COURT_ACTOR* a) { return MoveClass(a) == kClassChained || MoveClass(a) == kClassChainEnd; }
// The link is the actor's contact partner. It can be null, and it can lead back to the actor the
// walk began with.
COURT_ACTOR* NextOnChain(const COURT_ACTOR* a) { return a != nullptr && a->contact != nullptr ? a->contact->partner : nullptr; }

int32_t ActorPlayer(const DIRECTOR_VALUE* o, DIRECTOR_VALUE* out)
{
    const COURT_ACTOR* a = ActorOf(o);
    return IsPlayer(a) ? DirValue_SetPlayer(out, Actor_GetRosterPlayer(a)) : 0;
}
int32_t ActorPosition(const DIRECTOR_VALUE* o, DIRECTOR_VALUE* out)
{
    const COURT_ACTOR* a = ActorOf(o);
    return a != nullptr && a->motion != nullptr ? DirValue_SetVector(out, &a->motion->current.position) : 0;
}
int32_t ActorSpeed(const DIRECTOR_VALUE* o, DIRECTOR_VALUE* out)
{
    const COURT_ACTOR* a = ActorOf(o);
    if (a == nullptr || a->motion == nullptr) return 0;
    const VECTOR4& v = a->motion->current.velocity;
    // Ground speed only: the vertical part is left out, so a jump straight up reads as 0. Unlike
    // the ball's speed it stays in world units per second.
    return DirValue_SetFloat(out, std::sqrt(v.x * v.x + v.z * v.z));
}
int32_t ActorKind(const DIRECTOR_VALUE* o, DIRECTOR_VALUE* out)
{
    const COURT_ACTOR* a = ActorOf(o);
    return a != nullptr ? DirValue_SetInt(out, a->kind) : 0;
}
int32_t ActorReacting(const DIRECTOR_VALUE* o, DIRECTOR_VALUE* out)
{
    COURT_ACTOR* a = ActorOf(o);
    if (!IsPlayer(a)) return 0;
    // A player in a chained move counts as reacting even when the emotion test says no.
    return DirValue_SetInt(out, Emotion_IsInReactionMove(a) || InChainedMove(a) ? 1 : 0);
}
// Time left in the clip of the player's first slot: a clip of 2.5 with the slot at 1.0 gives 1.5.
// A player with no clip running answers 0, while an actor that is not a player makes the column
// fail.
int32_t ClipLeft(const DIRECTOR_VALUE* o, DIRECTOR_VALUE* out)
{
    const COURT_ACTOR* a = ActorOf(o);
    if (!IsPlayer(a)) return 0;
    const ANM_CLIP_SLOT* slot = a->instance != nullptr ? a->instance->slotA : nullptr;
    if (slot == nullptr || slot->clip == nullptr) return DirValue_SetFloat(out, 0.0f);
    return DirValue_SetFloat(out, slot->clip->duration - slot->time);
}
int32_t SameActor179(const DIRECTOR_VALUE* o, DIRECTOR_VALUE* out) { return DirValue_CopyAs(out, o, 179); }

int32_t InGroupWalk(const DIRECTOR_VALUE* o, DIRECTOR_VALUE* out)
{
    COURT_ACTOR* a = ActorOf(o);
    return a != nullptr ? DirValue_SetInt(out, AI_IsInGroupWalkState(a) ? 1 : 0) : 0;
}
int32_t InChain(const DIRECTOR_VALUE* o, DIRECTOR_VALUE* out)
{
    const COURT_ACTOR* a = ActorOf(o);
    return a != nullptr ? DirValue_SetInt(out, InChainedMove(a) ? 1 : 0) : 0;
}
int32_t Grouped(const DIRECTOR_VALUE* o, DIRECTOR_VALUE* out)
{
    COURT_ACTOR* a = ActorOf(o);
    return a != nullptr ? DirValue_SetInt(out, AI_IsInGroupWalkState(a) || InChainedMove(a) ? 1 : 0) : 0;
}
// The links from the actor along its chain until it comes back or leaves the chained moves.
int32_t ChainLength(const COURT_ACTOR* a)
{
    int32_t n = 0;
    // The starting actor is not counted, so a ring of three gives 2. Each partner is tested before
    // it is counted, so the walk stops at the first one outside both classes.
    for (const COURT_ACTOR* b = NextOnChain(a); b != nullptr && b != a && OnChain(b) && n < kMaxChain; b = NextOnChain(b)) ++n;
    return n;
}
int32_t GroupCount(const DIRECTOR_VALUE* o, DIRECTOR_VALUE* out)
{
    COURT_ACTOR* a = ActorOf(o);
    if (a == nullptr) return 0;
    // The group walk is tested before the chain, as in GroupMate, so an actor in both states is
    // described by its walk group in both columns.
    if (AI_IsInGroupWalkState(a)) return DirValue_SetInt(out, Mvs_GetGroupSize(a));
    if (InChainedMove(a)) return DirValue_SetInt(out, ChainLength(a));
    return 0;
}
// The K-th other member of the actor's walk group or chain, returned as kind 180 so that its own
// columns can be asked next.
template <int32_t K> int32_t GroupMate(const DIRECTOR_VALUE* o, DIRECTOR_VALUE* out)
{
    COURT_ACTOR* a = ActorOf(o);
    if (a == nullptr) return 0;
    if (AI_IsInGroupWalkState(a)) {
        // The size is checked first because the actor is one of the group: a group of two has a
        // mate 1 but no mate 2.
        COURT_ACTOR* m = Mvs_GetGroupSize(a) > K ? Mvs_GetGroupMateAfter(a, K) : nullptr;
        return m != nullptr ? DirValue_SetKindRef(out, 180, m) : 0;
    }
    if (!InChainedMove(a)) return 0;
    COURT_ACTOR* b = a;
    for (int32_t i = 0; i < K; ++i) {
        b = NextOnChain(b);
        // Coming back to the starting actor means the ring has fewer than K others. In a ring of
        // three, K of 1 and 2 give the two partners; in a ring of two, K of 2 returns to the start
        // and fails.
        if (b == nullptr || b == a || !OnChain(b)) return 0;
    }
    return DirValue_SetKindRef(out, 180, b);
}

// ---- Tables ----

const std::array<DIRECTOR_COLUMN, 5> k10 = {Object(12, &Level<0>), Object(12, &Level<1>), Object(12, &Level<3>), Object(12, &Level<5>), kEnd};
const std::array<DIRECTOR_COLUMN, 2> k11 = {Object(1, &NoValue), kEnd};
const std::array<DIRECTOR_COLUMN, 4> k12 = {Object(180, &NoValue), Object(180, &NoValue), Object(180, &NoValue), kEnd};
// A column's place in its array is its number for the director, so entries must not be reordered.
// Without an event the first column answers -1, while the next two fail.
const std::array<DIRECTOR_COLUMN, 6> k106 = {Object(1, &BitsOrMinus<0, 2>), Object(1, &Bits<2, 1>), Object(1, &Bits<3, 1>),
                                             Object(0, &BallSpeedFeet), Object(1, &RecentlyBefore), kEnd};
const std::array<DIRECTOR_COLUMN, 2> k107 = {Object(1, &RecentlyBefore), kEnd};
const std::array<DIRECTOR_COLUMN, 3> k108 = {Object(1, &BitsOrMinus<2, 1>), Object(1, &Bits<0, 2>), kEnd};
// The first column leads back to kind 153, so a lookup can step from one type-31 event to the one
// before it.
const std::array<DIRECTOR_COLUMN, 3> k153 = {Object(153, &PreviousOf<153, 31>), Object(1, &Bits<1, 3>), kEnd};
const std::array<DIRECTOR_COLUMN, 3> k154 = {Object(163, &HoldingMove), Object(122, &PreviousOf<122, 4>), kEnd};
const std::array<DIRECTOR_COLUMN, 4> k155 = {Object(DIRECTOR_KIND_VECTOR, &EventPosition), Object(153, &PreviousOf<153, 31>),
                                             Object(154, &ThisOrLatest), kEnd};
const std::array<DIRECTOR_COLUMN, 4> k156 = {Object(1, &LooseBallCatch), Object(1, &Bits<0, 1>), Object(DIRECTOR_KIND_VECTOR, &EventPosition), kEnd};
const std::array<DIRECTOR_COLUMN, 6> k157 = {Object(1, &QualifiesColumn), Object(1, &Bits<0, 3>), Object(1, &Bits<3, 3>),
                                             Object(1, &LatestFollowsQualified), Object(0, &SinceQualified), kEnd};
const std::array<DIRECTOR_COLUMN, 3> k168 = {Object(237, &SideTeam<0>), Object(237, &SideTeam<1>), kEnd};
// Columns 4 and 5 (the side's commentary line) wait for the line id a side's reference keeps.
const std::array<DIRECTOR_COLUMN, 7> k237 = {Only(1, &ChangeLevel<1>), Only(1, &ChangeLevel<0>), Only(1, &ChangeLevel<2>),
                                             Only(1, &ChangeLevel<3>), Only(1, nullptr),          Only(1, nullptr), kEnd};
const std::array<DIRECTOR_COLUMN, 3> k171 = {Object(1, &HandCounter<0>), Object(1, &HandCounter<1>), kEnd};
// Hands its object on as kind 171, where the two counters are read.
const std::array<DIRECTOR_COLUMN, 2> k172 = {Object(171, &Same<171>), kEnd};
const std::array<DIRECTOR_COLUMN, 4> k173 = {Object(1, &InDeadBall<&InboundFlag>), Object(1, &InDeadBall<&HolderFakesPass>),
                                             Object(1, &InDeadBall<&HolderFakesPass>), kEnd};
const std::array<DIRECTOR_COLUMN, 2> k177 = {Object(176, &Level<0>), kEnd};
const std::array<DIRECTOR_COLUMN, 2> k176 = {Object(175, &BallPosition), kEnd};
const std::array<DIRECTOR_COLUMN, 2> k175 = {Object(174, &SamePosition), kEnd};
const std::array<DIRECTOR_COLUMN, 6> k174 = {Object(0, &ToInboundPlayer<0>), Object(0, &ToInboundPlayer<1>), Object(0, &ToReferee<0>),
                                             Object(0, &ToReferee<1>), Object(0, &ToReferee<2>), kEnd};
const std::array<DIRECTOR_COLUMN, 5> k185 = {Only(151, &Participant<0>), Only(151, &Participant<1>), Only(DIRECTOR_KIND_VECTOR, &PositionOnly),
                                             Only(1, &OutcomeBits), kEnd};
// The closing kEnd is left out of these counts. Adding or dropping a column must change the number
// here as well.
static_assert(k10.size() - 1 == 4 && k11.size() - 1 == 1 && k12.size() - 1 == 3 && k106.size() - 1 == 5);
static_assert(k107.size() - 1 == 1 && k108.size() - 1 == 2 && k153.size() - 1 == 2 && k154.size() - 1 == 2);
static_assert(k155.size() - 1 == 3 && k156.size() - 1 == 3 && k157.size() - 1 == 5 && k168.size() - 1 == 2);
static_assert(k237.size() - 1 == 6 && k171.size() - 1 == 2 && k172.size() - 1 == 1 && k173.size() - 1 == 3);
static_assert(k174.size() - 1 == 5 && k185.size() - 1 == 4);

// The fourth column hands the same actor on as kind 179, and that kind's last two columns return
// actors of kind 180, so a lookup can go from an actor to a mate and on to the mate's player or
// position.
const std::array<DIRECTOR_COLUMN, 8> k180 = {Only(151, &ActorPlayer), Only(DIRECTOR_KIND_VECTOR, &ActorPosition), Only(0, &ActorSpeed),
                                             Only(179, &SameActor179), Only(1, &ActorKind), Only(1, &ActorReacting), Only(0, &ClipLeft), kEnd};
const std::array<DIRECTOR_COLUMN, 7> k179 = {Only(1, &InGroupWalk), Only(1, &InChain), Only(1, &Grouped), Only(1, &GroupCount),
                                             Only(180, &GroupMate<1>), Only(180, &GroupMate<2>), kEnd};
static_assert(k180.size() - 1 == 7 && k179.size() - 1 == 6);

// The entries are not in numeric order, so a search over them cannot assume sorted kinds.
const DIRVALUE_KIND_ENTRY kKinds[] = {
    Entry(10, k10),   Entry(11, k11),   Entry(12, k12),   Entry(106, k106), Entry(107, k107), Entry(108, k108),
    Entry(153, k153), Entry(154, k154), Entry(155, k155), Entry(156, k156), Entry(157, k157), Entry(168, k168),
    Entry(237, k237), Entry(171, k171), Entry(172, k172), Entry(173, k173), Entry(177, k177), Entry(176, k176),
    Entry(175, k175), Entry(174, k174), Entry(185, k185), Entry(180, k180), Entry(179, k179),
};

}  // namespace

int32_t SideKinds_ChangeLevel(float change)
{
    // The tests run upward and each relies on the ones before it. Exactly -0.15f gives 1 and
    // exactly 0.15f gives 4; negative zero equals zero and gives 2.
    if (change < -0.15f) return 0;
    if (change < 0.0f) return 1;
    if (change == 0.0f) return 2;
    if (change < 0.15f) return 3;
    return 4;
}

// Returns a pointer to the constant table itself, which the caller must not free. It writes
// through count without a test, so count must not be null.
const DIRVALUE_KIND_ENTRY* SideKinds_GetKindTables(uint32_t* count)
{
    *count = static_cast<uint32_t>(sizeof kKinds / sizeof kKinds[0]);
    return kKinds;
}
