// Three-on-three to 21, the knockout line and the advantage rotation: drills that run a small game
// of their own through the drill hooks.
#include "basketball/code/ai/drillgames.h"

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/drill_local.h"
#include "basketball/code/ai/drillroles.h"
#include "basketball/code/ai/strategy.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/transition.h"
#include "common/code/animation/control.h"
#include "basketball/code/fouls.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "basketball/code/violations.h"
#include "common/code/camera/cameragameplay.h"
#include "common/code/content/contentutil.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/random.h"

namespace {

// The low 25 bits of ballMask, one per ball index, as BallBit builds them. Drill 0 clears or sets
// the whole group at once; the knockout line clears the group and then gives a player the bit of a
// single ball.
constexpr uint32_t kMarkerBits = 0x1ffffffu;
constexpr uint32_t kExcluded = 0x1u;
// Drill 0 puts this flag on players it walks to the sideline, while kExcluded marks those the
// rotation places off the court. Each write of either flag is followed by Actor_NotePlaceWritten;
// keep the two together when adding another.
constexpr uint32_t kHeldOut = 0x2u;
constexpr float kSideLineX = 822.96f;
constexpr float kBasketZ = 1272.54f;
constexpr int32_t kStreetDefenceSet = 21;
constexpr int32_t kGuardLimit = 16;

// One block of words shared by the drills, so each word means something different in each of them.
// Every setup that uses it must write its starting values first, and queries callable from outside
// go through Runs.
int32_t* Scratch() { return Drill_GetState()->scratch; }
// The scratch words mean a drill's own record only while that drill runs.
bool Runs(int32_t drill) { return Drill_IsActive() && Drill_GetIndex() == drill; }
GAME_STATE* G() { return Game_GetState(); }
TEAM_AI_RECORD* Offence() { return G() != nullptr ? G()->offence : nullptr; }
TEAM_AI_RECORD* Defence() { return G() != nullptr ? G()->defence : nullptr; }
bool Live() { return Game_GetPhase() == PHASE_LIVE; }
int32_t SideOf(const TEAM_AI_RECORD* t) { return t != nullptr && t->sideIndex == 1 ? 1 : 0; }
float DirectionOf(const TEAM_AI_RECORD* t)
{
    // A missing team, a missing game state and a direction of zero all count as +1, so the result
    // can be used as a factor without a test.
    return t != nullptr && t->gameState != nullptr && t->gameState->attackDirection < 0 ? -1.0f : 1.0f;
}
int32_t Word(const void* p) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(p)); }
TEAM_AI_RECORD* TeamWord(int32_t w) { return reinterpret_cast<TEAM_AI_RECORD*>(static_cast<intptr_t>(w)); }

// Only the settings word changes here. The callers follow their writes with
// TeamPlay_UpdateUserFlags, once after the last of them.
void SetTendency(int32_t side, int32_t which, float value) { GameSettings_GetWords()->tendencyBases[side][which] = value; }

// The side gains the ball: its ball handler starts the break.
void StartBreak(TEAM_AI_RECORD* team, COURT_ACTOR* owner)
{
    // Drill0_BallReleased puts this tendency back to zero for both sides as soon as the ball
    // leaves a hand, so it has to be raised again at each gain of possession.
    SetTendency(SideOf(team), 1, 1.0f);
    TeamPlay_UpdateUserFlags();
    if (owner != nullptr) TeamPlay_OnPossessionGained(owner);
    if (team != nullptr && team->teamPlay != nullptr) TeamPlay_EnterState(team->teamPlay, 2);
    Transition_Enter();
}

// ---- Drill 0: three on three to 21 ----
enum : int32_t { D0_STAGE = 0, D0_RELEASE_STAGE = 1, D0_EXPECTED = 2, D0_HALF_LINE = 4, D0_TRAILER_OUT = 5 };
constexpr int32_t kTrailerId = 3;
constexpr float kTrailerZ = 213.36f;
constexpr float kShotClock = 8.0f;
constexpr int32_t kStopAfterShot = 3;

// The scratch word holds the bit pattern of a float, not a converted number. Read and write it
// through this reference, never as an integer.
float& HalfLine() { return *reinterpret_cast<float*>(&Scratch()[D0_HALF_LINE]); }

int32_t Drill0_Setup()
{
    GAME_SETTINGS* s = GameSettings_GetRecord();
    s->shotClock = 1;
    s->outOfBounds = 1;
    s->streetGamePoint = 21;
    s->streetWinBy = 1;
    if (GAME_STATE* g = G()) g->fullShotClock = g->reboundShotClock = kShotClock;
    Game_ResetShotClock();
    for (int32_t side = 0; side < 2; ++side) {
        SetTendency(side, 0, 1.0f);
        SetTendency(side, 1, 0.0f);
        SetTendency(side, 2, 0.0f);
    }
    GAME_SETTINGS_WORDS* w = GameSettings_GetWords();
    w->drillStopRule[0] = w->drillStopRule[1] = 0;
    TeamPlay_UpdateUserFlags();

    TEAM_AI_RECORD* defence = Defence();
    // The defence begins one player short: the trailer waits at the sideline until Drill0_Update
    // lets him in. With direction -1 the spot is x -822.96, z -213.36, so it mirrors with the
    // direction of play.
    if (COURT_ACTOR* trailer = defence != nullptr ? TeamAI_FindPlayerById(defence, kTrailerId) : nullptr) {
        trailer->flags |= kHeldOut;
        Actor_NotePlaceWritten();
        trailer->ballMask &= ~kMarkerBits;
        const float d = DirectionOf(defence);
        const VECTOR4 spot{kSideLineX * d, 0.0f, kTrailerZ * d, 1.0f};
        DrillBhv_PushWalkToSpot(trailer, &spot);
    }
    int32_t* sc = Scratch();
    sc[D0_STAGE] = sc[D0_RELEASE_STAGE] = sc[D0_TRAILER_OUT] = 0;
    HalfLine() = 0.0f;
    BALL_RECORD* ball = Ball_GetGameBall();
    COURT_ACTOR* holder = ball != nullptr ? ball->holder : nullptr;
    // The side that is due to have the ball. Drill0_PossessionChanged compares the new offence
    // with it to tell a change after a release from a steal, so each release and each steal must
    // update it.
    sc[D0_EXPECTED] = Word(holder != nullptr ? holder->team : nullptr);
    if (defence != nullptr) Defense_SetSet(defence, kStreetDefenceSet, 0, 0);
    // An index of the defending side, 0 for home and 1 for away: a home ball holder gives 1.
    // Drill0_PossessionChanged derives the same number from the side that lost the ball.
    w->drillRestartDefence = holder != nullptr && holder->team == TeamAI_GetHomeRecord() ? 1 : 0;
    return 0;
}

void Drill0_Update(float)
{
    if (!Live()) return;
    int32_t* sc = Scratch();
    BALL_RECORD* ball = Ball_GetGameBall();
    // The trailer comes in once, and only during the first attack. After a release or steal has
    // moved the stage on, this block no longer runs, even if he is still waiting.
    if (sc[D0_STAGE] == 0 && sc[D0_TRAILER_OUT] == 0 && ball != nullptr) {
        TEAM_AI_RECORD* expected = TeamWord(sc[D0_EXPECTED]);
        VECTOR4 at{};
        Ball_GetPosition(ball, &at);
        // Multiplying by the direction makes progress positive at either end: with direction -1
        // and the ball at z -10 the product is 10, past the line at 0, and the trailer is let in.
        if (expected != nullptr && expected == Offence() && static_cast<float>(Game_GetOffenseDirection()) * at.z > HalfLine()) {
            sc[D0_TRAILER_OUT] = 1;
            if (COURT_ACTOR* trailer = TeamAI_FindPlayerById(expected->opponent, kTrailerId)) {
                trailer->flags &= ~kHeldOut;
                Actor_NotePlaceWritten();
                // Undoes what the setup did to him: the flag goes, the ball bits return, and the
                // waiting behaviours are cleared before the one that joins the defence is pushed.
                trailer->ballMask |= kMarkerBits;
                Bhv_ClearAll(trailer);
                DrillBhv_PushJoinDefence(trailer);
                if (trailer->control != nullptr) trailer->control->flags &= ~0x800u;
            }
        }
    }
    if (ball != nullptr && ball->state == BALL_STATE_DROPPED) Ball_SetState(ball, BALL_STATE_LOOSE);
    int32_t guard = 0;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr && guard < 512; a = a->nextActor, ++guard) {
        // Players in normal play are skipped. One who is out but has no walk behaviour left is
        // sent off again, which renews his walk to the sideline at his present depth.
        if (a->kind != ACTOR_KIND_PLAYER || (a->flags & (kExcluded | kHeldOut)) == 0) continue;
        if (!DrillBhv_IsWalkingToSpot(a)) Drill0_SendOff(a);
    }
}

int32_t Drill0_LivePlay(int32_t)
{
    if (COURT_ACTOR* owner = Ctrl_GetBallOwner()) StartBreak(owner->team, owner);
    return 0;
}

void Drill0_BallReleased(COURT_ACTOR* player, BALL_RECORD*, float, float)
{
    if (!Live() || player == nullptr || player->team == nullptr) return;
    Game_ResetShotClock();
    // Resetting first and pausing second leaves a full clock that stands still while the ball is
    // out of the shooter's hands.
    if (GAME_STATE* g = G()) Timer_Pause(&g->shotClock);
    SetTendency(0, 1, 0.0f);
    SetTendency(1, 1, 0.0f);
    TeamPlay_UpdateUserFlags();
    // The releasing side loses its ball bits here. It gets them back in Drill0_PossessionChanged,
    // when it is the side that has just lost the ball.
    Drill_EachPlayer(player->team, [](COURT_ACTOR* p) { p->ballMask &= ~kMarkerBits; });
    int32_t* sc = Scratch();
    sc[D0_EXPECTED] = Word(player->team->opponent);
    sc[D0_RELEASE_STAGE] = sc[D0_STAGE];
    // Each release shrinks the releasing side. After the first attack only the shooter leaves, so
    // three become two; after the second everyone but the shooter leaves, so three become one. The
    // attacks thus run three on three, three on two, two on one.
    if (sc[D0_STAGE] == 0) {
        Drill0_SendOff(player);
        sc[D0_STAGE] = 1;
    } else if (sc[D0_STAGE] == 1) {
        Drill_EachPlayer(player->team, [player](COURT_ACTOR* p) {
            if (p != player) Drill0_SendOff(p);
        });
        sc[D0_STAGE] = 2;
    }
}

// The sort callback receives nothing but the player, so the basket's z reaches it through this
// variable. It must be set before each sort that uses DistanceToOwnBasket.
float g_sortBasketZ;
float DistanceToOwnBasket(COURT_ACTOR* p)
{
    // The other return value is a squared distance, so this one is squared too. It exceeds
    // anything measured on the court and keeps players already out behind those still playing.
    if ((p->flags & (kExcluded | kHeldOut)) != 0) return 15240.0f * 15240.0f;
    VECTOR4 at{};
    Actor_GetPosition(p, &at);
    const float dz = at.z - g_sortBasketZ;
    return at.x * at.x + dz * dz;
}

void Drill0_PossessionChanged(TEAM_AI_RECORD* o, TEAM_AI_RECORD* d)
{
    if (!Live() || o == nullptr || d == nullptr) return;
    // Gives the side that lost the ball the bits a release took away. This comes before the stage
    // is looked at, so it applies to every change of possession in live play.
    Drill_EachPlayer(d, [](COURT_ACTOR* p) { p->ballMask |= kMarkerBits; });
    StartBreak(o, o->onCourt);
    const int32_t c = d == TeamAI_GetAwayRecord() ? 1 : 0;
    GAME_SETTINGS_WORDS* w = GameSettings_GetWords();
    int32_t* sc = Scratch();
    // The expected side has the ball, so Drill0_BallReleased has already sent players off and
    // moved the stage; nobody leaves here. At stage 2 the last attack begins and the stop rule is
    // set for the side that makes it.
    if (TeamWord(sc[D0_EXPECTED]) == o) {
        if (sc[D0_STAGE] == 2) {
            // The stop rule is set once. With either side's word filled, later changes of
            // possession leave both the rule and the restart side as they are.
            if (w->drillStopRule[0] != 0 || w->drillStopRule[1] != 0) return;
            w->drillStopRule[SideOf(o)] = kStopAfterShot;
        }
        w->drillRestartDefence = c;
        return;
    }
    // The ball changed hands without a release by d, a steal say: d's deepest players leave.
    sc[D0_EXPECTED] = Word(o);
    // With direction +1 this is z -1272.54, with direction -1 it is +1272.54. The entries taken
    // below depend on it, so it comes before the sort.
    g_sortBasketZ = -DirectionOf(d) * kBasketZ;
    SCORED_ACTOR order[kGuardLimit] = {};
    const int32_t n = AI_SortTeamPlayersBy(order, d, DistanceToOwnBasket);
    // The same reduction as after a release, but chosen by distance because there is no shooter to
    // go by: one player leaves at stage 0 and two at stage 1. The tests on n keep a short side
    // from reading unfilled places.
    if (sc[D0_STAGE] == 0) {
        if (n > 2) Drill0_SendOff(order[2].actor);
        sc[D0_STAGE] = 1;
        w->drillRestartDefence = c;
    } else if (sc[D0_STAGE] == 1) {
        if (n > 1) Drill0_SendOff(order[1].actor);
        if (n > 2) Drill0_SendOff(order[2].actor);
        sc[D0_STAGE] = 2;
        // A steal at stage 1 leads straight into the last attack, so the stop rule is set at once
        // rather than at the next change of possession.
        w->drillStopRule[SideOf(o)] = kStopAfterShot;
        w->drillRestartDefence = c;
    }
}

// ---- Drill 1: the knockout line ----
// Scratch: entries {next, previous, player, ball} at words 0-19 and the line head {next,
// previous} at 20-21; links are entry numbers, KO_HEAD for the head. The front of the line is
// the head's previous link, its back the head's next.
enum : int32_t { KO_HEAD = KNOCKOUT_ENTRIES, KO_HEAD_WORD = 20, KO_SLOT_A = 24, KO_SLOT_B = 25, KO_LEFT = 26, KO_NONE = -1 };
enum : int32_t { KO_NEXT = 0, KO_PREV = 1, KO_PLAYER = 2, KO_BALL = 3 };
constexpr float kKnockedOutX = 822.96f;
constexpr float kKnockedOutStep = 121.92f;
constexpr float kLineMargin = 53.34f;
// The square of 30.48, because Drill1_Update compares it with a squared step length and so needs
// no root.
constexpr float kStepBackSquared = 929.0304f;

// Finds a link word by node: the previous link of entry 2 is word 2 * 4 + 1 = 9, that of the head
// word 20 + 1 = 21. Entries and head can therefore be linked by the same code.
int32_t* Link(int32_t e, int32_t which) { return &Scratch()[e == KO_HEAD ? KO_HEAD_WORD + which : e * 4 + which]; }
// Both KO_HEAD and KO_NONE fail this test. That is why EntryPlayer(Front()) gives null for an
// empty line and EntryPlayer(SlotA()) gives null for a free slot.
bool ValidEntry(int32_t e) { return e >= 0 && e < KNOCKOUT_ENTRIES; }
COURT_ACTOR* EntryPlayer(int32_t e)
{
    return ValidEntry(e) ? reinterpret_cast<COURT_ACTOR*>(static_cast<intptr_t>(Scratch()[e * 4 + KO_PLAYER])) : nullptr;
}
BALL_RECORD* EntryBall(int32_t e)
{
    return ValidEntry(e) ? reinterpret_cast<BALL_RECORD*>(static_cast<intptr_t>(Scratch()[e * 4 + KO_BALL])) : nullptr;
}
// Has no range check of its own, unlike SetEntryBall, so the caller must pass a real entry number;
// the setup only passes numbers below its player count.
void SetEntryPlayer(int32_t e, COURT_ACTOR* p) { Scratch()[e * 4 + KO_PLAYER] = Word(p); }
void SetEntryBall(int32_t e, BALL_RECORD* b)
{
    if (ValidEntry(e)) Scratch()[e * 4 + KO_BALL] = Word(b);
}
// A link word read from the scratch stays inside the line's six nodes.
int32_t Follow(int32_t e, int32_t which)
{
    // Anything out of range becomes the head, and since each walk along the line stops at the
    // head, a bad word ends the walk instead of indexing outside the nodes.
    const int32_t n = *Link(e, which);
    return n >= 0 && n <= KO_HEAD ? n : KO_HEAD;
}
int32_t Front() { return Follow(KO_HEAD, KO_PREV); }
bool LineEmpty() { return Front() == KO_HEAD; }

void Unlink(int32_t e)
{
    // Both neighbours are read before any link changes. The entry is then linked to itself, so
    // unlinking it twice does no harm. Its player and ball words stay, which lets EntryOf still
    // find a shooter who has left the line.
    const int32_t n = Follow(e, KO_NEXT), p = Follow(e, KO_PREV);
    *Link(p, KO_NEXT) = n;
    *Link(n, KO_PREV) = p;
    *Link(e, KO_NEXT) = *Link(e, KO_PREV) = e;
}
void LinkAtBack(int32_t e)
{
    // The entry must be out of the line beforehand, or its old neighbours would go on pointing at
    // it. Adding 0 and then 1 to an empty line gives front 0, whose previous link is 1, whose
    // previous link is the head; walking from front to back therefore follows KO_PREV.
    const int32_t back = Follow(KO_HEAD, KO_NEXT);
    *Link(e, KO_NEXT) = back;
    *Link(e, KO_PREV) = KO_HEAD;
    *Link(back, KO_PREV) = e;
    *Link(KO_HEAD, KO_NEXT) = e;
}
int32_t EntryOf(const COURT_ACTOR* p)
{
    // Unfilled entries hold a null player, so without this test a null argument would match the
    // first of them.
    if (p == nullptr) return KO_NONE;
    for (int32_t e = 0; e < KNOCKOUT_ENTRIES; ++e)
        if (EntryPlayer(e) == p) return e;
    return KO_NONE;
}
// The two shooters of the current duel, both out of the line: slot A released first, slot B is
// chasing him. B is filled only while A is, and Drill1_ShotMade moves B up when A scores.
int32_t& SlotA() { return Scratch()[KO_SLOT_A]; }
int32_t& SlotB() { return Scratch()[KO_SLOT_B]; }
int32_t& PlayersLeft() { return Scratch()[KO_LEFT]; }
bool InLine(int32_t e)
{
    // The counter bounds the walk even if the links form a ring. A zero word, for instance, is a
    // valid link to entry 0, so a zeroed line would lead from entry 0 to itself for ever.
    int32_t guard = 0;
    for (int32_t i = Front(); i != KO_HEAD && guard < KNOCKOUT_ENTRIES; i = Follow(i, KO_PREV), ++guard)
        if (i == e) return true;
    return false;
}
uint32_t BallBit(const BALL_RECORD* b)
{
    const int32_t i = b != nullptr ? Ball_GetIndex(b) : -1;
    return i >= 0 && i < 25 ? 1u << i : 0u;
}

int32_t Drill1_Setup()
{
    int32_t* sc = Scratch();
    for (int32_t w = 0; w <= KO_LEFT; ++w) sc[w] = 0;
    int32_t n = 0;
    Drill_EachPlayer(Offence(), [&n](COURT_ACTOR* p) {
        if (n < KNOCKOUT_ENTRIES) SetEntryPlayer(n++, p);
    });
    // Mixes the players among the entries before any links or balls exist, so only the player
    // words need swapping. With no players the loop is skipped and the remainder by n is never
    // taken.
    for (int32_t e = 0; e < n; ++e) {
        const int32_t o = static_cast<int32_t>(static_cast<uint32_t>(Rand_GlobalNext64()) % static_cast<uint32_t>(n));
        COURT_ACTOR* swap = EntryPlayer(e);
        SetEntryPlayer(e, EntryPlayer(o));
        SetEntryPlayer(o, swap);
    }
    *Link(KO_HEAD, KO_NEXT) = *Link(KO_HEAD, KO_PREV) = KO_HEAD;
    // Entries join in rising order, so entry 0 is the front and each entry number equals its place
    // in line. That is what allows the number to be used directly for the line spot.
    for (int32_t e = 0; e < n; ++e) {
        LinkAtBack(e);
        COURT_ACTOR* p = EntryPlayer(e);
        p->ballMask &= ~kMarkerBits;
        if (p->control != nullptr) p->control->cancelMask |= 0x10u;
        Bhv_ClearAll(p);
        Knockout_StartWaiting(p);
        const VECTOR4 spot = Knockout_GetLineSpot(e);
        Motion_PlaceActor(p, 1, spot.x, spot.z);
    }
    int32_t e = 0;
    // The balls go to the front of the line, one each, until balls or players run out. With the
    // two balls asked for in Drill1_Start, entries 0 and 1 hold them and the others wait with a
    // null ball word.
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr && e < n; b = b->nextBall, ++e) {
        if (b->holder != nullptr) Ball_Release(b, BALL_STATE_DROPPED);
        b->flags &= ~(BALL_FLAG_HIDDEN | BALL_FLAG_FROZEN);
        COURT_ACTOR* p = EntryPlayer(e);
        p->ballMask |= BallBit(b);
        Ball_AttachToPlayer(b, p);
        SetEntryBall(e, b);
    }
    // Zero would name entry 0, so clearing the scratch is not enough to mark the slots free.
    SlotA() = SlotB() = KO_NONE;
    PlayersLeft() = n;
    return 0;
}

int32_t Drill1_LivePlay(int32_t)
{
    Knockout_NextShooter();
    return 0;
}

void Drill1_BallReleased(COURT_ACTOR* player, BALL_RECORD* ball, float, float)
{
    // Only the front player's release starts a turn. The slot holders are already out of the line,
    // so their follow-up shots end here.
    if (ball == nullptr || LineEmpty() || EntryPlayer(Front()) != player) return;
    const int32_t few = PlayersLeft() < 3 ? 1 : 0;
    if ((ball->flags & BALL_FLAG_BEYOND_ARC) == 0) {
        // The first shot must come from beyond the line: the horn, no basket, shoot again.
        const int32_t type = GameSettings_GetGameType();
        if (type != 7 && type != 8) Cue_PlayByName(u"Ambient:Horn-24sec");
        ball->flags &= ~BALL_FLAG_SCORING;
        // He has not been unlinked, so he stays at the front, and his next release comes through
        // the same test again.
        Knockout_StartShooter(player, ball, 1, 1);
        return;
    }
    // The third argument is now 0: the shot from distance is done, and Drill1_Update no longer
    // keeps him outside the line.
    Knockout_StartShooter(player, ball, 0, few);
    const int32_t e = Front();
    Unlink(e);
    // With slot A taken he becomes the chaser, and nobody else is called until a basket frees a
    // slot. Otherwise he takes A and the next player is called up to chase him.
    if (SlotA() != KO_NONE) {
        SlotB() = e;
    } else {
        SlotA() = e;
        Knockout_NextShooter();
    }
}

void PassTo(COURT_ACTOR* passer, int32_t entry, BALL_RECORD* ball)
{
    // The ball is entered before the pass starts, so Knockout_FindFreeEntry will not offer the
    // same receiver for a second ball while this one is on its way.
    SetEntryBall(entry, ball);
    COURT_ACTOR* receiver = EntryPlayer(entry);
    // Receiver and passer are the same when a scorer is himself the first in line without a ball.
    // He then keeps it and no pass is made.
    if (passer != nullptr && receiver != nullptr && receiver != passer) Knockout_StartRebound(passer, receiver, ball, 1);
}

void Drill1_ShotMade(COURT_ACTOR* shooter, BALL_RECORD* ball)
{
    const int32_t e = EntryOf(shooter);
    if (e == KO_NONE) return;
    // The earlier shooter has scored and is through. His chaser moves up to slot A and becomes the
    // one who can be knocked out.
    if (SlotA() == e) {
        SlotA() = SlotB();
        SlotB() = KO_NONE;
    } else if (SlotB() == e) {
        const int32_t out = SlotA();
        if (COURT_ACTOR* loser = EntryPlayer(out)) {
            // Taken before the count drops, so the places along the sideline start at 0. From five
            // players the first one out stands at z 0, the second at 121.92, the third at 243.84.
            const int32_t k = KNOCKOUT_ENTRIES - PlayersLeft();
            --PlayersLeft();
            Bhv_ClearAll(loser);
            const VECTOR4 spot{kKnockedOutX, 0.0f, kKnockedOutStep * static_cast<float>(k), 1.0f};
            DrillBhv_PushWalkToSpot(loser, &spot);
            const int32_t free = Knockout_FindFreeEntry();
            if (free != KO_NONE) PassTo(loser, free, EntryBall(out));
            SetEntryBall(out, nullptr);
        }
        SlotA() = SlotB() = KO_NONE;
    } else {
        return;  // the shooter is out of the game already
    }
    // The order matters: his ball word is emptied and he rejoins the back before the search, so
    // anyone ahead of him without a ball is served first and he himself comes last.
    SetEntryBall(e, nullptr);
    LinkAtBack(e);
    Bhv_ClearAll(shooter);
    Knockout_StartWaiting(shooter);
    const int32_t free = Knockout_FindFreeEntry();
    if (free != KO_NONE)
        PassTo(shooter, free, ball);
    else
        SetEntryBall(e, ball);
    Knockout_NextShooter();
}

int32_t Drill1_IsOver()
{
    if (PlayersLeft() != 1) return 0;
    // One player left is not enough: the drill also waits until no ball is in a shot, rebound or
    // made state.
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = b->nextBall)
        if (b->state == BALL_STATE_SHOT || b->state == BALL_STATE_REBOUND || b->state == BALL_STATE_MADE) return 0;
    // The last scorer was linked back into the line and the loser was not, so the only one left is
    // at the front.
    const COURT_ACTOR* winner = EntryPlayer(Front());
    Game_SetResult(0, reinterpret_cast<intptr_t>(winner != nullptr ? Actor_GetRosterPlayer(winner) : nullptr));
    return 1;
}

// Line and first-shot players never step inside the three-point line plus a margin.
void Drill1_Update(float)
{
    Drill_EachPlayer(Offence(), [](COURT_ACTOR* p) {
        if (p->motion == nullptr) return;
        bool keep = Knockout_IsWaiting(p) != 0;
        BALL_RECORD* ball = nullptr;
        int32_t first = 0;
        // A player on his first shot is held back while he has the ball or while someone is
        // fetching it for him. Once neither is true he may move freely.
        if (!keep && Knockout_GetShooterBall(p, &ball, &first) && first != 0 && ball != nullptr)
            keep = ball->holder == p || Knockout_FindRebounderOf(ball) != nullptr;
        if (!keep) return;
        const VECTOR4 before = p->motion->previous.position, now = p->motion->current.position;
        const float dx = before.x - now.x, dz = before.z - now.z;
        // Undoes a step that leaves the zone during this frame. A jump of 30.48 or more is left
        // alone, so a player who has been placed elsewhere is not pulled back.
        if (Court_IsPointInZone(&before, kLineMargin) && !Court_IsPointInZone(&now, kLineMargin) && dx * dx + dz * dz < kStepBackSquared)
            Motion_PlaceActor(p, 0, before.x, before.z);
    });
}

// ---- Drill 35: the advantage rotation ----
struct ROTATION {
    // The stage carries over from play to play and only Drill35_Start puts it back to 0. The stop
    // request lasts for one play: Drill35_Advance sets it and Drill35_Setup clears it.
    int32_t stage;
    int32_t stopRequested;
};
ROTATION g_rotation;

// Attackers and defenders for each stage. The counts must agree with the position tables picked by
// the same index in kAttackTables and kDefendTables.
constexpr int32_t kStagePlayers[ROTATION_STAGES][2] = {{3, 2}, {3, 1}, {2, 2}, {2, 1}, {1, 1}};
constexpr float kOffCourt = 10000.0f;
constexpr float kRotationStop = 3.0f;

constexpr VECTOR4 kAttackThree[] = {DRILL_SPOT(-457.2f, -609.6f), DRILL_SPOT(0.0f, -762.0f), DRILL_SPOT(457.2f, -609.6f)};
constexpr VECTOR4 kAttackTwo[] = {DRILL_SPOT(-457.2f, -609.6f), DRILL_SPOT(457.2f, -609.6f)};
constexpr VECTOR4 kAttackOne[] = {DRILL_SPOT(0.0f, -762.0f)};
constexpr VECTOR4 kDefendTwo[] = {DRILL_SPOT(0.0f, 853.44f), DRILL_SPOT(0.0f, 1005.84f)};
constexpr START_POSITIONS tAttackThree = {3, 1, {0, 0}, kAttackThree};
constexpr START_POSITIONS tAttackTwo = {2, 1, {0, 0}, kAttackTwo};
constexpr START_POSITIONS tAttackOne = {1, 1, {0, 0}, kAttackOne};
constexpr START_POSITIONS tDefendTwo = {2, 1, {0, 0}, kDefendTwo};
// Shares the two-defender spots but has a count of 1, so only the first of them is used.
constexpr START_POSITIONS tDefendOne = {1, 1, {0, 0}, kDefendTwo};
constexpr const START_POSITIONS* kAttackTables[ROTATION_STAGES] = {&tAttackThree, &tAttackThree, &tAttackTwo, &tAttackTwo, &tAttackOne};
constexpr const START_POSITIONS* kDefendTables[ROTATION_STAGES] = {&tDefendTwo, &tDefendOne, &tDefendTwo, &tDefendOne, &tDefendOne};

int32_t Stage() { return g_rotation.stage >= 0 && g_rotation.stage < ROTATION_STAGES ? g_rotation.stage : 0; }

void KeepFirst(TEAM_AI_RECORD* team, int32_t keep)
{
    const float d = static_cast<float>(Game_GetOffenseDirection() < 0 ? -1 : 1);
    int32_t i = 0;
    Drill_EachPlayer(team, [&i, keep, d](COURT_ACTOR* p) {
        // The flag is cleared for everyone first, so a player left out in the last stage can
        // return. With keep 2 the first two end here and the rest are flagged again and moved far
        // off the court.
        p->flags &= ~kExcluded;
        Actor_NotePlaceWritten();
        if (i++ < keep) return;
        p->flags |= kExcluded;
        Actor_NotePlaceWritten();
        Motion_PlaceActor(p, 1, kOffCourt, -d * kOffCourt);
    });
}

void Drill35_ResetPlay(int32_t stage)
{
    if (stage != 0) return;
    const int32_t h = kStagePlayers[Stage()][0], a = kStagePlayers[Stage()][1];
    GAME_SETTINGS_WORDS* w = GameSettings_GetWords();
    // These words hold how many of five are missing, not how many play: three on two gives 2 and
    // 3.
    w->drillLeftOut[0] = 5 - h;
    w->drillLeftOut[1] = 5 - a;
    KeepFirst(TeamAI_GetHomeRecord(), h);
    KeepFirst(TeamAI_GetAwayRecord(), a);
}

const START_POSITIONS* Drill35_Attackers() { return kAttackTables[Stage()]; }
const START_POSITIONS* Drill35_Defenders() { return kDefendTables[Stage()]; }

COURT_ACTOR* Drill35_BallGetter(TEAM_AI_RECORD*)
{
    const int32_t s = Stage();
    // Picks by position among the players not left out: the second of three, whose index is that
    // of the centre spot in kAttackThree, either of two at random, or the only one.
    const int32_t k = s <= 1 ? 1 : s <= 3 ? static_cast<int32_t>(Rand_GlobalNext64() & 1u) : 0;
    TEAM_AI_RECORD* first = Drill_GetFirstTeam();
    if (first != nullptr && G() != nullptr) {
        // Besides finding the player, this makes the first team the offence, so each play of the
        // rotation starts with the same side attacking.
        G()->offence = first;
        G()->defence = first->opponent;
    }
    COURT_ACTOR* found = nullptr;
    int32_t i = 0;
    Drill_EachPlayer(first, [&found, &i, k](COURT_ACTOR* p) {
        if (found == nullptr && (p->flags & kExcluded) == 0 && i++ == k) found = p;
    });
    return found;
}

int32_t Drill35_Setup()
{
    Game_SetPhase(PHASE_LIVE);
    TEAM_AI_RECORD* first = Drill_GetFirstTeam();
    if (first != nullptr && first->teamPlay != nullptr) {
        TeamPlay_InitRecord(first->teamPlay);
        first->teamPlay->flags |= 0x4u;  // enter state 2 once a player gets the ball
    }
    if (first != nullptr) Transition_Start(first);
    TEAM_AI_RECORD* other = first != nullptr ? first->opponent : nullptr;
    Drill_EachPlayer(other, [](COURT_ACTOR* p) {
        // Players left out stand far off the court, so they must not be given a role in the
        // defence.
        if ((p->flags & kExcluded) == 0) ShotRole_Start(p);
    });
    if (other != nullptr) Defense_SetSet(other, kStreetDefenceSet, 0, 0);
    g_rotation.stopRequested = 0;
    return 0;
}

void Drill35_AfterShot(COURT_ACTOR*, BALL_RECORD*) { Drill35_Advance(); }

void Drill35_Update(float)
{
    TEAM_AI_RECORD* first = Drill_GetFirstTeam();
    BALL_RECORD* ball = Ball_GetGameBall();
    const int32_t state = first != nullptr && first->teamPlay != nullptr ? first->teamPlay->state : 0;
    // The play also ends when the first team falls out of states 0 and 2. A ball in the air is
    // left to the made and missed hooks, which advance the rotation themselves.
    if (state != 0 && state != 2 && !Game_GetEndDelayFlag() && (ball == nullptr || ball->state != BALL_STATE_SHOT)) Drill35_Advance();
    // The defending side may not keep the ball: as soon as one of its players holds it, it is
    // dropped, so a play never turns into an attack the other way.
    if (ball != nullptr && ball->holder != nullptr && ball->holder->kind == ACTOR_KIND_PLAYER && first != nullptr &&
        ball->holder->team == first->opponent)
        Ball_Release(ball, BALL_STATE_DROPPED);
}

int32_t Drill35_Nothing() { return 0; }
void Drill35_NoRelease(COURT_ACTOR*, BALL_RECORD*, float, float) {}

}  // namespace

void Drill0_SendOff(COURT_ACTOR* player)
{
    if (player == nullptr) return;
    player->flags |= kHeldOut;
    Actor_NotePlaceWritten();
    player->ballMask &= ~kMarkerBits;
    VECTOR4 at{};
    Actor_GetPosition(player, &at);
    // He leaves by the sideline on his own half of the width, at his present depth. Exactly x 0
    // counts as the negative side.
    const VECTOR4 spot{at.x > 0.0f ? kSideLineX : -kSideLineX, at.y, at.z, 1.0f};
    DrillBhv_PushWalkToSpot(player, &spot);
}

int32_t Drill0_GetStage() { return Runs(0) ? Scratch()[D0_STAGE] : 0; }
int32_t Drill0_IsTrailerReleased() { return Runs(0) ? Scratch()[D0_TRAILER_OUT] : 0; }

int32_t Drill0_Start()
{
    Drill_SetSetup(Drill0_Setup);
    Drill_SetUpdate(Drill0_Update);
    Drill_SetLivePlay(Drill0_LivePlay);
    Drill_SetBallReleased(Drill0_BallReleased);
    Drill_SetPossessionChanged(Drill0_PossessionChanged);
    return 0;
}

void Knockout_NextShooter()
{
    if (!Runs(1)) return;
    // Both slots full means a duel is on. The front player called below stays in line until his
    // release, when Drill1_BallReleased moves him into a slot.
    if (SlotA() != KO_NONE && SlotB() != KO_NONE) return;
    if (PlayersLeft() <= 1 || LineEmpty()) return;
    const int32_t e = Front();
    COURT_ACTOR* p = EntryPlayer(e);
    if (p == nullptr) return;
    Bhv_ClearAll(p);
    Knockout_StartShooter(p, EntryBall(e), 1, PlayersLeft() < 3 ? 1 : 0);
}

int32_t Knockout_FindFreeEntry()
{
    if (!Runs(1)) return KO_NONE;
    int32_t guard = 0;
    // Free means in line without a ball, searched from the front, so the player due to shoot
    // soonest is supplied first. Players in the slots or knocked out are never found.
    for (int32_t e = Front(); e != KO_HEAD && guard < KNOCKOUT_ENTRIES; e = Follow(e, KO_PREV), ++guard)
        if (EntryBall(e) == nullptr) return e;
    return KO_NONE;
}

int32_t Knockout_GetLinePlace(COURT_ACTOR* player)
{
    const int32_t target = Runs(1) ? EntryOf(player) : KO_NONE;
    // Zero is the answer for the front player and also for anyone not in line, so it does not
    // prove that the player is next.
    if (target == KO_NONE || !InLine(target)) return 0;
    int32_t place = 0, guard = 0;
    for (int32_t e = Front(); e != KO_HEAD && e != target && guard < KNOCKOUT_ENTRIES; e = Follow(e, KO_PREV), ++guard) ++place;
    return place;
}

int32_t Knockout_GetOrder(COURT_ACTOR** out)
{
    // The array needs room for KNOCKOUT_ENTRIES pointers, since unused places are filled with
    // null. The order is the two shooters, the line from the front, then those knocked out; add
    // drops repeats. The return value is the number still in the game, not the number written.
    if (out == nullptr) return 0;
    if (!Runs(1)) {
        for (int32_t i = 0; i < KNOCKOUT_ENTRIES; ++i) out[i] = nullptr;
        return 0;
    }
    int32_t n = 0;
    auto add = [&n, out](COURT_ACTOR* p) {
        if (p == nullptr || n >= KNOCKOUT_ENTRIES) return;
        for (int32_t i = 0; i < n; ++i)
            if (out[i] == p) return;
        out[n++] = p;
    };
    add(EntryPlayer(SlotA()));
    add(EntryPlayer(SlotB()));
    int32_t guard = 0;
    for (int32_t e = Front(); e != KO_HEAD && guard < KNOCKOUT_ENTRIES; e = Follow(e, KO_PREV), ++guard) add(EntryPlayer(e));
    Drill_EachPlayer(Offence(), add);
    for (int32_t i = n; i < KNOCKOUT_ENTRIES; ++i) out[i] = nullptr;
    return PlayersLeft();
}

int32_t Knockout_GetPlayersLeft() { return Runs(1) ? PlayersLeft() : 0; }

int32_t Drill1_Start()
{
    // One ball for each of the two slots, so the chaser can shoot while the first shooter is still
    // after his own ball.
    Drill_SetBallCount(2);
    Drill_SetSetup(Drill1_Setup);
    Drill_SetLivePlay(Drill1_LivePlay);
    Drill_SetBallReleased(Drill1_BallReleased);
    Drill_SetShotMade(Drill1_ShotMade);
    Drill_SetIsOver(Drill1_IsOver);
    Drill_SetUpdate(Drill1_Update);
    Camera_SelectGameplayCamera(3);
    return 0;
}

int32_t Drill35_GetStage() { return Stage(); }
int32_t Drill35_IsStopRequested() { return g_rotation.stopRequested; }

void Drill35_Advance()
{
    // Several hooks can report the end of the same play, and this test makes only the first count;
    // otherwise a stage would be skipped. The stage wraps from 4 to 0, and the new player counts
    // take effect at the next Drill35_ResetPlay.
    if (g_rotation.stopRequested != 0) return;
    g_rotation.stage = (Stage() + 1) % ROTATION_STAGES;
    Game_RequestEndDelay(1, kRotationStop);
    g_rotation.stopRequested = 1;
}

int32_t Drill35_Start()
{
    g_rotation = ROTATION{};
    Drill_SetSetup(Drill35_Setup);
    Drill_SetResetPlay(Drill35_ResetPlay);
    Drill_SetStartPositions1(Drill35_Attackers);
    Drill_SetStartPositions2(Drill35_Defenders);
    Drill_SetBallGetter(Drill35_BallGetter);
    Drill_SetShotMade(Drill35_AfterShot);
    Drill_SetShotMissed(Drill35_AfterShot);
    Drill_SetUpdate(Drill35_Update);
    Drill_SetEnd(Drill35_Nothing);
    Drill_SetBallReleased(Drill35_NoRelease);
    return 0;
}
