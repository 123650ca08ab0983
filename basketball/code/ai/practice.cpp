/*
 * Runs practice kinds 0 to 3, with an init, an update and an end function for each. Every init
 * goes through StartKind, which wipes the shared g_state and arms the kind's flags, so it has to
 * run before the updates that read them. The updates of kinds 0 and 3 sort the players on court
 * into active and idle, hide the idle ones far away and take the ball from them, while kinds 1 and
 * 2 act on whoever already carries the hidden flag. Two on two also steers the offence's pair by
 * pushing behaviours onto their stacks. The hidden counts live in the game settings, not in
 * g_state, so they have to be zeroed separately.
 */
#include "basketball/code/ai/drillroles.h"
#include "basketball/code/ai/practice.h"
#include "basketball/code/fouls.h"

#include <algorithm>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/playpractice.h"
#include "basketball/code/ai/shootaround.h"
#include "basketball/code/ai/substitutions.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/usercontrol.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/arena/arenalight.h"
#include "basketball/code/gamestarts.h"
#include "core/random.h"
#include "common/code/roster/ratingslots.h"

namespace {

enum : int32_t {
    kControllerSlots = 14,
    kStarters = 5,
    kRosterMax = 32,
    kBallReleased = 7,
    kBallDropped = 8,
    kPositionPointGuard = 0,
    kPositionPowerForward = 3,
    kPositionCentre = 4,
    kBigRatingA = 450,  // roster rating bytes the two-on-two big man is chosen by
    kBigRatingB = 451,
};

// Replaced as a whole by Practice_SetKind and Practice_Clear, so a field added here starts from
// zero for every kind without further code.
PRACTICE_STATE g_state;

// The behaviours of the practice set-ups: a player running one of them is active.
const BHV_STATE* const kPracticeStates[] = {&Bhv_PracticeFetchBall, &Bhv_PracticeRebounder, &Bhv_PracticeWalkTo,
                                            &Bhv_PracticeWalkThenAct, &Bhv_PracticePassTo, &Bhv_PracticeHold,
                                            &Bhv_PracticeFaceBasket, &Bhv_PracticePath, &Bhv_ShootAroundShooter};

// The two-on-two second player's spots near the top of the key.
constexpr float kSpotX = 228.6f;
// Combined with either sign of kSpotX these give four possible spots, all on the +z half of the
// court.
constexpr float kSpotsZ[2] = {1158.24f, 1051.56f};

TEAM_AI_RECORD* Side(int32_t side) { return TeamAI_GetRecord(side); }

bool IsUser(const COURT_ACTOR* a) { return a->control != nullptr && Ctrl_IsUserControlled(a->control); }

// A player without a behaviour stack counts as not practising, and the challenge query is then
// never reached. With a stack, one listed state anywhere on it is enough, not just the one on top.
bool RunsPractice(const COURT_ACTOR* a)
{
    BHV_STACK* stack = Bhv_GetStack(a);
    if (stack == nullptr) return false;
    for (const BHV_STATE* s : kPracticeStates)
        if (Bhv_Find(stack, s) != nullptr) return true;
    return ChallengeBhv_GetPractice(a) != 0;
}

bool Parked(const COURT_ACTOR* a) { return (a->flags & ACTOR_HIDDEN) != 0; }

// The ball does not have to be the game ball: every ball in the list is checked, as practice can
// have several in use.
bool HoldsBall(const COURT_ACTOR* a)
{
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b))
        if (Ball_GetHolder(b) == a) return true;
    return false;
}

// The spot is worked out afresh at each call, so a player parked again after the attack direction
// changes moves to the other end.
void Park(COURT_ACTOR* a)
{
    const VECTOR4 spot = Practice_GetParkingSpot();
    Motion_PlaceActor(a, 1, spot.x, spot.z);
}

// The side's roster, at most kRosterMax players.
int32_t Roster(const TEAM_AI_RECORD* team, PLAYER_RECORD** out)
{
    // The list stops at kRosterMax, so the caller's array must have room for that many. A side
    // without its roster callbacks yields 0, and the callers then queue nobody.
    int32_t n = 0;
    if (team == nullptr || team->firstPlayer == nullptr || team->nextPlayer == nullptr) return 0;
    for (PLAYER_RECORD* p = team->firstPlayer(); p != nullptr && n < kRosterMax; p = team->nextPlayer(p)) out[n++] = p;
    return n;
}

int32_t Position(const PLAYER_RECORD* p) { return PlayerRec_GetField(p, PLAYER_FIELD_POSITION); }

// Reads two raw bytes at fixed offsets into the record, so a change to the layout of PLAYER_RECORD
// silently changes who is picked. The sum runs from 0 to 510.
int32_t BigRating(const PLAYER_RECORD* p)
{
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(p);
    return bytes[kBigRatingA] + bytes[kBigRatingB];
}

bool IsBig(const PLAYER_RECORD* p) { return Position(p) == kPositionPowerForward || Position(p) == kPositionCentre; }

// A null player is skipped, which lets the two-on-two pick pass on a missing big man without a
// test of its own.
void Queue(TEAM_AI_RECORD* team, int32_t slot, PLAYER_RECORD* p)
{
    if (p != nullptr) Ctrl_QueueSubstitution(TeamPlay_GetBlock(team), slot, p);
}

// Every ball held by a player the test picks goes with that state.
template <typename PICK>
void ReleaseBallsHeldBy(int32_t state, PICK pick)
{
    // The next ball is fetched after the release, so the walk relies on Ball_Release leaving the
    // list links alone.
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b)) {
        COURT_ACTOR* holder = Ball_GetHolder(b);
        if (holder != nullptr && holder->kind == ACTOR_KIND_PLAYER && pick(holder)) Ball_Release(b, state);
    }
}

void ReleaseParkedBalls(int32_t state)
{
    ReleaseBallsHeldBy(state, [](const COURT_ACTOR* a) { return Parked(a); });
}

// Both sides parked; the counts the frame's hiding reads follow when they change.
void ParkBothSides()
{
    GAME_SETTINGS_WORDS* w = GameSettings_GetWords();
    for (int32_t side = 0; side < 2; ++side) {
        // ParkIdle does the moving and returns the number of idle players; the setting is written
        // just when that number differs from the stored one.
        const int32_t n = Practice_ParkIdle(Side(side));
        if (w->hiddenCounts[side] != n) w->hiddenCounts[side] = n;
    }
}

void SetParkedCounts(int32_t n)
{
    GAME_SETTINGS_WORDS* w = GameSettings_GetWords();
    w->hiddenCounts[0] = w->hiddenCounts[1] = n;
}

// The game screen opens the practice's page menu over the game when it next runs its frame.
int32_t g_menuRequest = 0;

void OpenMenuOnce(int32_t kind)
{
    // The flag is dropped before the request is raised, so later frames of the same practice
    // return here and the menu is asked for once per start.
    if (!g_state.flags[kind][0]) return;
    g_state.flags[kind][0] = 0;
    g_menuRequest = 1;
}

void StartKind(int32_t kind)
{
    // SetKind has to come first: it zeroes the whole state and would wipe the two flags set below
    // it.
    Practice_SetKind(kind);
    g_state.flags[kind][0] = 1;
    g_state.flags[kind][1] = 1;
}

void End()
{
    SetParkedCounts(0);
    Practice_Clear();
}

// Two on two: the offence's second player feeds the first or walks to a spot; the first attacks
// with the ball and waits without it.
void RunTwoOnTwoOffence()
{
    GAME_STATE* g = Game_GetState();
    // Nothing is pushed outside live play. With fewer than two unparked players on the offence
    // there is no pair to steer, so the function leaves as well.
    if (g == nullptr || g->offence == nullptr || Game_GetPhase() != PHASE_LIVE) return;
    COURT_ACTOR* pair[2] = {};
    if (Practice_CollectActive(g->offence, pair, 2) < 2) return;
    BALL_RECORD* ball = Ball_GetGameBall();
    COURT_ACTOR* first = pair[0];
    COURT_ACTOR* second = pair[1];
    if (!IsUser(second) && Bhv_GetStack(second) != nullptr) {
        BHV_STACK* stack = Bhv_GetStack(second);
        // The second player passes only when he holds the ball and it must be taken back first. In
        // the other cases he walks to a spot, and the stack is searched beforehand so that a walk
        // or pass in progress is not pushed again.
        if (ball != nullptr && Ball_IsHeldBy(ball, second) && Game_NeedsTakeBack(second, ball)) {
            if (Bhv_Find(stack, &Bhv_PracticeWalkTo) == nullptr && Bhv_Find(stack, &Bhv_PracticePassTo) == nullptr)
                Bhv_PushPracticePassTo(second, first, ball);
        } else if (Bhv_Find(stack, &Bhv_PracticeWalkTo) == nullptr) {
            // One draw picks both coordinates: bit 0 the sign of x, bit 1 the depth. A draw of 1
            // gives (-228.6, 1158.24) and a draw of 2 gives (228.6, 1051.56).
            const uint32_t draw = static_cast<uint32_t>(Rand_GlobalNext64());
            const VECTOR4 spot = {(draw & 1u) ? -kSpotX : kSpotX, 0.0f, kSpotsZ[(draw >> 1) & 1u], 1.0f};
            Bhv_PushPracticeWalkTo(second, &spot, 0.0f, 0);
        }
    }
    if (!IsUser(first) && Bhv_GetStack(first) != nullptr) {
        BHV_STACK* stack = Bhv_GetStack(first);
        if (ball != nullptr && Ball_IsHeldBy(ball, first)) {
            // The move waits until the ball no longer needs taking back, and a move already on the
            // stack is left to finish.
            if (!Game_NeedsTakeBack(first, ball) && Bhv_Find(stack, &Bhv_PracticeWalkThenAct) == nullptr)
                Bhv_PushPracticeMove(first);
        } else if (Bhv_Find(stack, &Bhv_PracticeHold) == nullptr) {
            Bhv_PushPracticeHold(first, 0.5f);
        }
    }
}

}  // namespace

void Practice_SetKind(int32_t kind)
{
    g_state = PRACTICE_STATE{};
    g_state.kind = kind;
    g_state.active = 1;
}

int32_t Practice_GetKind() { return g_state.kind; }
int32_t Practice_IsActive() { return g_state.active; }
// Has to be called before Practice_Clear, which resets the active mark tested here. Outside
// practice the counts are left as they are.
void Practice_ClearHiddenCounts()
{
    if (g_state.active) SetParkedCounts(0);
}
void Practice_Clear() { g_state = PRACTICE_STATE{}; }
void Practice_SetSelection(int32_t value) { g_state.selection = value; }
int32_t Practice_GetSelection() { return g_state.selection; }
void Practice_SetSecond(int32_t value) { g_state.second = value; }
int32_t Practice_GetSecond() { return g_state.second; }

// ---- Line-ups and parking ----

void Practice_PickStarters(TEAM_AI_RECORD* team)
{
    PLAYER_RECORD* roster[kRosterMax];
    const int32_t n = Roster(team, roster);
    // The stable sort keeps players of equal rating in roster order, so the same roster gives the
    // same line-up each time.
    std::stable_sort(roster, roster + n, [](const PLAYER_RECORD* a, const PLAYER_RECORD* b) {
        return RosterRating_GetOverall(a) > RosterRating_GetOverall(b);
    });
    // Line-up slots count from 1, hence i + 1. A roster shorter than five fills just the first
    // slots.
    for (int32_t i = 0; i < std::min<int32_t>(n, kStarters); ++i) Queue(team, i + 1, roster[i]);
}

void Practice_PickTwoOnTwo(TEAM_AI_RECORD* team)
{
    PLAYER_RECORD* roster[kRosterMax];
    const int32_t n = Roster(team, roster);
    if (n == 0) return;
    // The 200-point gap puts point guards ahead of the rest: one rated 60 scores 160, while
    // another position rated 95 scores -5. With no point guard on the roster the best overall
    // player wins.
    auto guardKey = [](const PLAYER_RECORD* p) { return RosterRating_GetOverall(p) + (Position(p) == kPositionPointGuard ? 100 : -100); };
    PLAYER_RECORD* guard = *std::max_element(roster, roster + n, [&](const PLAYER_RECORD* a, const PLAYER_RECORD* b) { return guardKey(a) < guardKey(b); });
    // The array is reordered here, but guard stays valid because it holds the record pointer
    // itself and not a place in the array.
    std::stable_sort(roster, roster + n, [](const PLAYER_RECORD* a, const PLAYER_RECORD* b) {
        if (IsBig(a) != IsBig(b)) return IsBig(a);
        return BigRating(a) > BigRating(b);
    });
    // The guard can head this order too when the roster has no point guard, so the next player is
    // taken to keep one man out of both slots. A roster of one leaves the big man null.
    PLAYER_RECORD* big = roster[0] != guard ? roster[0] : (n > 1 ? roster[1] : nullptr);
    Queue(team, 1, guard);
    Queue(team, 2, big);
}

int32_t Practice_ParkIdle(TEAM_AI_RECORD* team)
{
    int32_t parked = 0;
    for (COURT_ACTOR* a = team != nullptr ? team->onCourt : nullptr; a != nullptr; a = Actor_NextSameSide(a)) {
        // A parked player who becomes a user or starts a practice behaviour is unhidden, set down
        // at the centre of the court and allowed to pick up balls again. One who is already active
        // is not moved.
        if (IsUser(a) || RunsPractice(a)) {
            if (Parked(a)) {
                a->flags &= ~ACTOR_HIDDEN;
                Actor_NotePlaceWritten();
                Motion_PlaceActor(a, 1, 0.0f, 0.0f);
                if (a->behaviours != nullptr) Bhv_SetPickupArmed(a->behaviours, 1);
            }
            continue;
        }
        ++parked;
        // The flag, the move and the pickup switch change just on the way into parking, while the
        // count above includes those parked in earlier frames.
        if (!Parked(a)) {
            a->flags |= ACTOR_HIDDEN;
            Actor_NotePlaceWritten();
            Park(a);
            if (a->behaviours != nullptr) Bhv_SetPickupArmed(a->behaviours, 0);
        }
    }
    return parked;
}

int32_t Practice_CollectActive(TEAM_AI_RECORD* team, COURT_ACTOR** out, int32_t max)
{
    int32_t n = 0;
    for (COURT_ACTOR* a = team != nullptr ? team->onCourt : nullptr; a != nullptr && n < max; a = Actor_NextSameSide(a))
        if (!Parked(a)) out[n++] = a;
    return n;
}

VECTOR4 Practice_GetParkingSpot()
{
    // The z sign is opposite to the attack: direction 1 parks at z = -13000, direction -1 at z =
    // +13000.
    const float d = static_cast<float>(Game_GetOffenseDirection());
    return VECTOR4{PRACTICE_PARKING_DISTANCE, 0.0f, -d * PRACTICE_PARKING_DISTANCE, 1.0f};
}

// ---- Kind 0: free practice ----

void Practice_InitFree()
{
    StartKind(PRACTICE_FREE);
    Practice_PickStarters(Side(0));
    Practice_PickStarters(Side(1));
    // Balls are taken from computer players first, so that they are free for the hand-out below.
    ReleaseBallsHeldBy(kBallReleased, [](const COURT_ACTOR* a) { return !IsUser(a); });
    // One free ball to each user on the court; the user's team becomes the offence.
    BALL_RECORD* ball = Ball_GetList();
    // The ball cursor carries on across both sides. A ball just attached counts as held and is
    // skipped for the next user; when none is left the hand-out stops. The first user given a ball
    // decides which team is paired with the offence.
    bool first = true;
    for (int32_t side = 0; side < 2; ++side) {
        TEAM_AI_RECORD* team = Side(side);
        for (COURT_ACTOR* a = team != nullptr ? team->onCourt : nullptr; a != nullptr; a = Actor_NextSameSide(a)) {
            if (!IsUser(a) || HoldsBall(a)) continue;
            while (ball != nullptr && Ball_IsHeld(ball)) ball = Ball_GetNext(ball);
            if (ball == nullptr) return;
            Ball_AttachToPlayer(ball, a);
            if (first) PlayPractice_PairWithOffence(team);
            first = false;
        }
    }
}

void Practice_UpdateFree()
{
    OpenMenuOnce(PRACTICE_FREE);
    // Parking comes before the release, so a player parked in this frame loses his ball in the
    // same frame.
    ParkBothSides();
    ReleaseParkedBalls(kBallDropped);
    for (int32_t side = 0; side < 2; ++side) {
        TEAM_AI_RECORD* team = Side(side);
        for (COURT_ACTOR* a = team != nullptr ? team->onCourt : nullptr; a != nullptr; a = Actor_NextSameSide(a))
            if (IsUser(a)) a->control->cancelMask |= PRACTICE_USER_CANCEL;
    }
}

void Practice_EndFree() { End(); }

// ---- Kind 1 ----

void Practice_InitKind1() { StartKind(PRACTICE_KIND1); }

void Practice_UpdateKind1()
{
    OpenMenuOnce(PRACTICE_KIND1);
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor)
        if (Parked(a)) Park(a);
    ReleaseParkedBalls(kBallReleased);
    // SetKind zeroes this mark, so the hold is released once for each start of the kind.
    if (!g_state.kind1Once) {
        g_state.kind1Once = 1;
        ArenaFx_ReleaseHold();
    }
}

// Leaves the hidden counts alone, since neither the init nor the update of this kind writes them.
void Practice_EndKind1() { Practice_Clear(); }

// ---- Kind 2: two on two ----

void Practice_InitTwoOnTwo()
{
    StartKind(PRACTICE_TWO_ON_TWO);
    Practice_PickTwoOnTwo(Side(0));
    Practice_PickTwoOnTwo(Side(1));
    // The counts are fixed here rather than measured each frame: with five on court, three parked
    // leaves the pair.
    SetParkedCounts(PRACTICE_TWO_ON_TWO_PARKED);
}

void Practice_UpdateTwoOnTwo()
{
    OpenMenuOnce(PRACTICE_TWO_ON_TWO);
    ReleaseParkedBalls(kBallReleased);
    // Parked and bench players are placed again every frame, which also carries them over when the
    // attack direction changes.
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor)
        if (Parked(a) || a->kind == ACTOR_KIND_BENCH) Park(a);
    RunTwoOnTwoOffence();
}

void Practice_EndTwoOnTwo() { End(); }

// ---- Kind 3: the home side only ----

void Practice_InitHomeOnly()
{
    StartKind(PRACTICE_HOME_ONLY);
    Practice_PickStarters(Side(0));
    Game_StartPracticeHomeBall();
}

void Practice_UpdateHomeOnly()
{
    ParkBothSides();
    ReleaseParkedBalls(kBallReleased);
}

void Practice_EndHomeOnly() { End(); }

// ---- Control records ----

COURT_ACTOR* Ctrl_GetOffenceUserPlayer()
{
    const GAME_STATE* g = Game_GetState();
    if (g == nullptr || g->offence == nullptr) return nullptr;
    // Controller sides are numbered one above the side index: index 0 is looked up as 1, and the
    // other side as 2.
    const int32_t side = g->offence->sideIndex == 0 ? 1 : 2;
    for (int32_t slot = 0; slot < kControllerSlots; ++slot)
        if (GameSettings_GetControllerSide(slot) == side) return Ctrl_FindPlayerByController(slot);
    return nullptr;
}

void Ctrl_SetStateBit80(CONTROL_RECORD* record)
{
    if (record != nullptr) record->stateBits |= PRACTICE_STATE_BIT80;
}

void Ctrl_ClearStateBit80(CONTROL_RECORD* record)
{
    if (record != nullptr) record->stateBits &= ~PRACTICE_STATE_BIT80;
}

void TeamPlay_GetPracticeSpots(VECTOR4* offence, VECTOR4* defence)
{
    // 16 ft and 19 ft from the centre line: the arc's top is at 18 ft.
    constexpr float kOffenceZ = 487.68f;
    // The defender stands 91.44 cm, or 3 ft, nearer the basket than the attacker.
    constexpr float kDefenceZ = 579.12f;
    if (offence != nullptr) *offence = VECTOR4{0.0f, 0.0f, kOffenceZ, 1.0f};
    if (defence != nullptr) *defence = VECTOR4{0.0f, 0.0f, kDefenceZ, 1.0f};
}

int32_t Practice_TakeMenuRequest()
{
    // Reading clears the request, so one caller should own it. Practice_Clear does not touch it,
    // and a request raised before the practice ends can still be collected.
    const int32_t requested = g_menuRequest;
    g_menuRequest = 0;
    return requested;
}
