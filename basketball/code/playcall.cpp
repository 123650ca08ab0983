/*
 * Turns a play kind into a pair of attackers, a spot for each player and the behaviours that carry
 * the play out. Play_ChooseAndPlace picks the pair, stores it in g_play and places the players,
 * either by filling a formation record or by sending them off at once. Play_Call then starts the
 * behaviours of the stored pair, marks the offence's control record and sets the expiry that
 * Play_Update checks. A formation filled beforehand leaves a placed flag, which makes the next
 * Play_Call use that pair instead of choosing again.
 */
#include "basketball/code/playcall.h"

#include <cmath>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/floorspot.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "basketball/code/ai/motionact.h"
#include "basketball/code/ai/movespot.h"
#include "basketball/code/ai/postup.h"
#include "basketball/code/ai/offdefault.h"
#include "basketball/code/ai/bhvqueries.h"
#include "basketball/code/ai/playsteps.h"
#include "basketball/code/director/gamedirector.h"
#include "core/hash.h"
#include "core/random.h"
#include "common/code/roster/ratingslots.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/strategy.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/ai/teamplayactor.h"

namespace {

// There is one play at a time, for whichever side is on offence; the actor pointers are borrowed
// and stay until the next choice or Play_Reset.
PLAY_STATE g_play;
// The offence's call as the presentation reads it: the kind its control record holds.
TEAM_CALL_RECORD g_offenceCall;

// Rows of the play-name table: name, short name, third and fourth texts.
constexpr uint32_t kNames[PLAY_NAMED_KINDS][4] = {
    {Hash_NarrowConst("PLAY_SPREAD_NAME"), Hash_NarrowConst("PLAY_SPREAD_SHORT"),
     Hash_NarrowConst("PLAY_SPREAD_CALL"), Hash_NarrowConst("PLAY_SPREAD_HINT")},
    {Hash_NarrowConst("PLAY_POST_NAME"), Hash_NarrowConst("PLAY_POST_SHORT"), Hash_NarrowConst("PLAY_POST_CALL"),
     Hash_NarrowConst("PLAY_POST_HINT")},
    {Hash_NarrowConst("PLAY_ISO_NAME"), Hash_NarrowConst("PLAY_ISO_SHORT"), Hash_NarrowConst("PLAY_ISO_CALL"),
     Hash_NarrowConst("PLAY_ISO_HINT")},
    {Hash_NarrowConst("PLAY_CUT_NAME"), Hash_NarrowConst("PLAY_CUT_SHORT"), Hash_NarrowConst("PLAY_CUT_CALL"),
     Hash_NarrowConst("PLAY_CUT_HINT")},
    {Hash_NarrowConst("PLAY_PARTNER_NAME"), Hash_NarrowConst("PLAY_PARTNER_SHORT"),
     Hash_NarrowConst("PLAY_PARTNER_CALL"), Hash_NarrowConst("PLAY_PARTNER_HINT")},
};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == PLAY_NAMED_KINDS);

// Director codes of the reported kinds (kinds 0 and 5 are not reported).
constexpr int32_t kDirectorCodes[PLAY_KIND_COUNT] = {0, 231, 232, 233, 234, 0};
static_assert(sizeof(kDirectorCodes) / sizeof(kDirectorCodes[0]) == PLAY_KIND_COUNT);

// Team control record words the play calls use.
enum : int32_t {
    CONTROL_WORD_PLAY_KIND = 1,  // the fourth word of the record
    CONTROL_WORD_FIFTH = 2,
    CONTROL_WORD_SIXTH = 3,
    CONTROL_MODE_PLAY_CALLED = 5,
    CONTROL_MODE_PLAY_RUNNING = 6,
};

constexpr float kMirrorMiddle = 121.92f;      // nearer the middle than this counts on no side
constexpr float kSpotReached = 45.72f;        // nearer than this: stay
constexpr float kSpotNear = 91.44f;           // speed class 4
constexpr float kSpotMedium = 213.36f;        // speed class 2, beyond it class 1
constexpr float kPartnerNearBasket = 853.44f; // kind 4: a partner this near the basket
constexpr float kPartnerFromPrimary = 426.72f;
constexpr int32_t kPartnerRatingId = 40;
constexpr float kLowestFloat = -3.4028235e38f;

TEAM_AI_RECORD* Offence() { return Game_GetState()->offence; }

TEAM_CONTROL_RECORD* ControlOf(TEAM_AI_RECORD* side) { return side != nullptr ? side->control : nullptr; }

COURT_ACTOR* ById(int32_t id) { return TeamAI_FindPlayerById(Offence(), id); }

int32_t IdOf(COURT_ACTOR* player) { return player != nullptr ? Actor_GetTeamNumber(player) : 0; }

// The player who holds the game ball, or null.
COURT_ACTOR* BallHolder()
{
    BALL_RECORD* ball = Ball_GetGameBall();
    COURT_ACTOR* holder = ball != nullptr ? ball->holder : nullptr;
    return holder != nullptr && holder->kind == ACTOR_KIND_PLAYER ? holder : nullptr;
}

int32_t IsComputerControlled(const COURT_ACTOR* player)
{
    return player->control == nullptr || player->control->controllerIndex == -1 ? 1 : 0;
}

// A player of the offence driven by a pad, else player id 1.
COURT_ACTOR* ControlledOrFirst()
{
    TEAM_AI_RECORD* o = Offence();
    for (COURT_ACTOR* a = o != nullptr ? o->onCourt : nullptr; a != nullptr; a = Actor_NextSameSide(a)) {
        if (!IsComputerControlled(a)) return a;
    }
    return ById(1);
}

float OffenseRating(COURT_ACTOR* player)
{
    PLAYER_RECORD* roster = Actor_GetRosterPlayer(player);
    return roster != nullptr ? RosterRating_GetOffense(roster) : 0.0f;
}

// The primary of kinds 1 and 4: the ball holder, or the control code's current player.
COURT_ACTOR* HolderOrCurrent(int32_t useHolder) { return useHolder ? BallHolder() : Ctrl_GetCurrentPlayer(); }

// The primary of a given partner: id 2 beside a partner of id 1, else id 1.
COURT_ACTOR* PrimaryBeside(COURT_ACTOR* partner) { return ById(IdOf(partner) == 1 ? 2 : 1); }

void SpotOfId(const FLOOR_SPOT_SET* set, COURT_ACTOR* player, VECTOR4* out)
{
    // Ids count from 1 and spots from 0. A null player has id 0 and gets the origin, which is how
    // a play without a partner fills the partner's spot.
    const int32_t id = IdOf(player);
    *out = id >= 1 && id <= FLOOR_SPOT_PLAYERS ? set->points[id - 1] : VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
}

// Stores the pair and their spots of the formation.
void StorePair(const FLOOR_SPOT_SET* set, COURT_ACTOR* primary, COURT_ACTOR* partner)
{
    g_play.primary = primary;
    g_play.partner = partner;
    SpotOfId(set, primary, &g_play.primarySpot);
    SpotOfId(set, partner, &g_play.partnerSpot);
}

bool IsBallStopped(const BALL_RECORD* ball)
{
    const int32_t s = ball != nullptr ? ball->state : 0;
    return s == 3 || s == 4 || s == 7;
}

void SetName(TEXT_HANDLE* out, int32_t kind, int32_t column)
{
    if (kind < 0 || kind >= PLAY_NAMED_KINDS) {
        TextHandle_Release(out);
        *out = 0;
        return;
    }
    TextHandle_SetStaticId(out, kNames[kind][column]);
}

}  // namespace

PLAY_STATE* Play_GetState() { return &g_play; }

void Play_Reset() { g_play = PLAY_STATE{}; }

int32_t Game_IsInbounderInDeadBall(const COURT_ACTOR* player)
{
    return player != nullptr && Game_GetPhase() == PHASE_DEAD_BALL && Ctrl_GetInbounder() == player ? 1 : 0;
}

// Returns 1 when the player may be taken over, with any running behaviour cleared. Only computer
// players are asked whether they refuse; a user's player is held back only as the inbounder of a
// dead ball.
int32_t Play_ReleasePlayer(COURT_ACTOR* player)
{
    if (player == nullptr) return 0;
    if (IsComputerControlled(player) && Bhv_RefusesPlayCall(player)) return 0;
    if (Game_IsInbounderInDeadBall(player)) return 0;
    if (Bhv_GetTop(Bhv_GetStack(player)) != nullptr) Bhv_ClearAll(player);
    return 1;
}

int32_t Play_CallIfTeam(int32_t kind, COURT_ACTOR* scorer)
{
    return Game_GetPlayersPerSide() > 1 ? Play_Call(kind, nullptr, scorer) : 0;
}

int32_t Play_CallWithPartner(int32_t kind, COURT_ACTOR* partner, COURT_ACTOR* scorer)
{
    return Game_GetPlayersPerSide() > 1 ? Play_Call(kind, partner, scorer) : 0;
}

// Needs a ball holder and more than one player per side, but works without a control record, then
// marking nothing. The last argument is not read, and the partner counts only if no formation was
// placed beforehand.
int32_t Play_Call(int32_t kind, COURT_ACTOR* partner, COURT_ACTOR*)
{
    TEAM_AI_RECORD* o = Offence();
    TEAM_CONTROL_RECORD* r = ControlOf(o);
    if (o == nullptr || BallHolder() == nullptr || Game_GetPlayersPerSide() <= 1) return 0;
    // Taken before the record is rewritten below, because the partner play hands the earlier mode
    // to Play_SetPartnerMode.
    const int32_t c = r != nullptr ? r->mode : 0;

    bool ready = true;
    if (!g_play.placed) {
        // Every player the call may take over lets go of what he does.
        for (COURT_ACTOR* a = o->onCourt; a != nullptr; a = Actor_NextSameSide(a)) {
            // One refusal ends the loop, so players earlier in the list have already been cleared.
            // The choice and placing below still happen, and the call then returns 0 without
            // starting the play's behaviours or touching the record.
            if ((IsComputerControlled(a) && Bhv_RefusesPlayCall(a)) || Game_IsInbounderInDeadBall(a)) {
                ready = false;
                break;
            }
            if (Bhv_GetTop(Bhv_GetStack(a)) != nullptr) Bhv_ClearAll(a);
        }
        if (!Play_ChooseAndPlace(nullptr, kind, partner)) return 0;
    }
    // A prepared formation serves one call; without this, the next call would reuse the same pair
    // and skip both the release and the choice.
    g_play.placed = 0;
    if (!ready) return 0;

    switch (kind) {
    // The spread has no behaviour of its own to start: its players are only placed. It goes
    // straight to the running mode, sets no expiry and posts no director event.
    case PLAY_KIND_HANDLER_SPREAD:
        if (r != nullptr) {
            r->words[CONTROL_WORD_PLAY_KIND] = kind;
            r->mode = CONTROL_MODE_PLAY_RUNNING;
        }
        return 1;
    case PLAY_KIND_ISOLATION: Play_StartHandler(); break;
    case PLAY_KIND_CUT: Play_StartPartnerCut(); break;
    case PLAY_KIND_PARTNER: Play_SetPartnerMode(c); break;
    case PLAY_KIND_SCREEN: Play_StartScreen(); break;
    default: Play_StartPost(); break;
    }
    if (r != nullptr) {
        r->words[CONTROL_WORD_FIFTH] = 0;
        r->words[CONTROL_WORD_PLAY_KIND] = kind;
        r->mode = CONTROL_MODE_PLAY_CALLED;
    }
    g_play.expiry = TimerRoot_Get()->time + PLAY_DURATION;
    if (kind != PLAY_KIND_HANDLER_SPREAD && kind != PLAY_KIND_SCREEN) {
        GameDirector_PostEvent(Play_GetDirectorCode(kind));
    }
    return 1;
}

// Returns 0 when the players a kind needs cannot be found, before g_play or the formation is
// changed. Kinds without a case, the cut among them, take the default choice.
int32_t Play_ChooseAndPlace(PLAY_FORMATION* formation, int32_t kind, COURT_ACTOR* partner)
{
    switch (kind) {
    case PLAY_KIND_HANDLER_SPREAD: {
        COURT_ACTOR* primary = ControlledOrFirst();
        if (primary == nullptr) return 0;
        FLOOR_SPOT_SET set;
        FloorSpot_BuildForHandler(&set, Offence(), primary);
        StorePair(&set, primary, nullptr);
        Play_ApplyFormation(formation, &set, primary, 1, 1);
        return 1;
    }
    case PLAY_KIND_POST: return Play_ChooseKind1(partner, formation, 1);
    case PLAY_KIND_ISOLATION: return Play_ChooseKind2(partner, formation);
    case PLAY_KIND_PARTNER: return Play_ChooseKind4(partner, formation, 1);
    case PLAY_KIND_SCREEN: return Play_ChooseKind5(partner, formation);
    default: return Play_ChooseDefault(partner, formation);
    }
}

// One player fills both roles: the given partner, or the ball holder without one, is stored as
// primary and partner alike, so Play_StartHandler acts on him.
int32_t Play_ChooseKind2(COURT_ACTOR* partner, PLAY_FORMATION* formation)
{
    if (partner == nullptr) partner = BallHolder();
    if (partner == nullptr) return 0;
    FLOOR_SPOT_SET set;
    FloorSpot_BuildAroundHolder(&set, Offence(), partner, 1);
    StorePair(&set, partner, partner);
    Play_ApplyFormation(formation, &set, partner, 0, 1);
    return 1;
}

int32_t Play_ChooseKind5(COURT_ACTOR* partner, PLAY_FORMATION* formation)
{
    // With no partner given, player 2 screens for player 1; naming player 1 as partner makes
    // player 2 the handler.
    if (partner == nullptr) partner = ById(2);
    COURT_ACTOR* primary = PrimaryBeside(partner);
    if (partner == nullptr || primary == nullptr) return 0;
    // The screener at the high post, the handler at the top above him.
    FLOOR_SPOT_SET set;
    FloorSpot_Reset(&set);
    FloorSpot_Assign(&set, partner, 19, 1);
    FloorSpot_Assign(&set, primary, 3, 1);
    FloorSpot_FillRest(&set, Offence());
    StorePair(&set, primary, partner);
    Play_ApplyFormation(formation, &set, primary, 1, 1);
    return 1;
}

int32_t Play_ChooseDefault(COURT_ACTOR* partner, PLAY_FORMATION* formation)
{
    COURT_ACTOR* primary = nullptr;
    if (partner != nullptr) {
        primary = PrimaryBeside(partner);
    } else {
        primary = BallHolder();
        int32_t best = 0;
        TEAM_AI_RECORD* o = Offence();
        for (COURT_ACTOR* a = o != nullptr ? o->onCourt : nullptr; a != nullptr; a = Actor_NextSameSide(a)) {
            if (a == primary) continue;
            const int32_t r = RosterRating_GetRaw(Actor_GetRosterPlayer(a), kPartnerRatingId);
            // The highest rating wins and a tie goes to the later player: 70, 85, 85 picks the
            // third. The null test lets the first candidate in whatever his rating.
            if (partner == nullptr || r >= best) {
                partner = a;
                best = r;
            }
        }
    }
    if (partner == nullptr || primary == nullptr) return 0;
    FLOOR_SPOT_SET set;
    FloorSpot_BuildScreen(&set, Offence(), primary, partner);
    StorePair(&set, primary, partner);
    Play_ApplyFormation(formation, &set, primary, 0, 1);
    return 1;
}

int32_t Play_ChooseKind1(COURT_ACTOR* partner, PLAY_FORMATION* formation, int32_t useHolder)
{
    COURT_ACTOR* primary = HolderOrCurrent(useHolder);
    if (partner == nullptr) {
        // The choice is between the two highest ids, 5 and 4 with five a side. If the primary is
        // one of them the other is taken; otherwise the better offense rating decides, and equal
        // ratings give the lower id.
        const int32_t n = Game_GetPlayersPerSide();
        COURT_ACTOR* s = ById(n);
        COURT_ACTOR* t = ById(n - 1);
        if (primary == s)
            partner = t;
        else if (primary == t)
            partner = s;
        else if (s != nullptr && t != nullptr)
            partner = OffenseRating(s) > OffenseRating(t) ? s : t;
    }
    if (primary == nullptr || partner == nullptr) return 0;
    FLOOR_SPOT_SET set;
    FloorSpot_BuildOutlet(&set, Offence(), primary, partner);
    StorePair(&set, primary, partner);
    Play_ApplyFormation(formation, &set, primary, 0, 1);
    return 1;
}

int32_t Play_ChooseKind4(COURT_ACTOR* partner, PLAY_FORMATION* formation, int32_t useHolder)
{
    COURT_ACTOR* primary = HolderOrCurrent(useHolder);
    if (partner == nullptr && primary != nullptr) {
        // Weighted choices by offense rating: a partner near the basket and away from the
        // handler wins, anyone else is the fallback.
        VECTOR4 basket;
        Ctrl_GetOffenseBasketPos(&basket);
        COURT_ACTOR* nearChoice = nullptr;
        COURT_ACTOR* fallback = nullptr;
        float nearSum = 0.0f, total = 0.0f;
        // Players 4 and up are not considered here; they become partners only when the caller
        // names them.
        for (int32_t id = 1; id <= 3; ++id) {
            COURT_ACTOR* a = ById(id);
            if (a == nullptr || a == primary) continue;
            const float b = OffenseRating(a);
            if (AI_GetDistActorToPoint(a, &basket) < kPartnerNearBasket &&
                AI_GetDistActorToActor(a, primary) > kPartnerFromPrimary) {
                // Replacing the earlier pick with chance b / nearSum makes each player's odds
                // match his share of the sum. With ratings 50, 30 and 20 the second replaces the
                // first with chance 0.375 and the third takes over with 0.2, which leaves odds of
                // 0.5, 0.3 and 0.2. The test on the sum keeps ratings of 0 from dividing by zero.
                nearSum += b;
                if (nearSum > 0.0f && Rand_GlobalNextFloat() < b / nearSum) nearChoice = a;
            }
            total += b;
            if (total > 0.0f && Rand_GlobalNextFloat() < b / total) fallback = a;
        }
        partner = nearChoice != nullptr ? nearChoice : fallback;
    }
    if (primary == nullptr || partner == nullptr) return 0;
    FLOOR_SPOT_SET set;
    FloorSpot_BuildForHandler(&set, Offence(), primary);
    StorePair(&set, primary, partner);
    Play_ApplyFormation(formation, &set, primary, 0, 1);
    return 1;
}

void Play_ApplyFormation(PLAY_FORMATION* formation, const FLOOR_SPOT_SET* spots, COURT_ACTOR* primary, int32_t mirror,
                         int32_t reset)
{
    TEAM_AI_RECORD* o = Offence();
    // Without a record to fill, the players are sent off directly; mirror and reset are ignored
    // and the placed flag stays as it was.
    if (formation == nullptr) {
        for (COURT_ACTOR* a = o != nullptr ? o->onCourt : nullptr; a != nullptr; a = Actor_NextSameSide(a)) {
            const int32_t id = IdOf(a);
            if (id >= 1 && id <= FLOOR_SPOT_PLAYERS) Play_SendToSpot(a, &spots->points[id - 1]);
        }
        return;
    }
    if (reset) {
        TeamPlay_ResetPlayRecord(o, primary);
        formation->reset = 0;
    }
    const float d = static_cast<float>(Game_GetOffenseDirection());
    int32_t players = 0, opposite = 0;
    for (int32_t slot = 0; slot < FLOOR_SPOT_PLAYERS; ++slot) {
        COURT_ACTOR* a = ById(slot + 1);
        // Spots go by player id, so the entry of a missing player is not written and he does not
        // count towards the majority below.
        if (a == nullptr) continue;
        formation->entries[slot].spot = spots->points[slot];
        ++players;
        VECTOR4 at;
        Actor_GetPosition(a, &at);
        // A player counts as opposite only when he and his spot both lie beyond the middle band on
        // different sides; standing at x 100 he does not count.
        const float x = at.x * d, sx = spots->points[slot].x * d;
        if ((x > kMirrorMiddle && sx < -kMirrorMiddle) || (x < -kMirrorMiddle && sx > kMirrorMiddle)) ++opposite;
    }
    // Flip the formation to the side where most attackers already stand.
    if (mirror && opposite * 2 > players) {
        // More than half is needed: 3 of 5 flips, 2 of 4 does not. The pair's spots must flip
        // along, because the start functions send the two players to the copies in g_play.
        for (PLAY_FORMATION_ENTRY& e : formation->entries) e.spot.x = -e.spot.x;
        g_play.primarySpot.x = -g_play.primarySpot.x;
        g_play.partnerSpot.x = -g_play.partnerSpot.x;
    }
    formation->reset = 0;
    formation->factors[0] = 1.0f;
    formation->factors[1] = 1.0f;
    g_play.placed = 1;
}

void Play_SendToSpot(COURT_ACTOR* player, const VECTOR4* spot)
{
    if (player == nullptr || Bhv_GetTop(Bhv_GetStack(player)) == nullptr || Game_IsInbounderInDeadBall(player)) return;
    const float d = AI_GetDistActorToPoint(player, spot);
    if (d < kSpotReached) return;
    // A distance of 60 gives class 4, 150 gives 2 and 300 gives 1; below 45.72 no move is started
    // at all.
    int32_t speedClass = d < kSpotNear ? 4 : d < kSpotMedium ? 2 : 1;
    if (Strategy_GetOffenseMode(Offence()) != 0) speedClass = 1;  // late in the game everyone hurries
    Bhv_StartMoveToSpot(player, spot, speedClass, 0, kLowestFloat, 0);
}

void Play_StartHandler()
{
    COURT_ACTOR* p = g_play.primary;
    if (p == nullptr || Bhv_GetTop(Bhv_GetStack(p)) == nullptr) return;
    Bhv_StartOffenceDefault(p);
    Bhv_SetTeamInboundState(p);
}

// Both stacks are emptied first, and for each player the move to his spot is started last, after
// the behaviours that carry on the play.
void Play_StartScreen()
{
    COURT_ACTOR* p = g_play.primary;
    COURT_ACTOR* q = g_play.partner;
    if (p == nullptr || q == nullptr) return;
    Bhv_ClearAll(p);
    Bhv_StartFollow(p, q);
    Bhv_StartMoveToSpot(p, &g_play.primarySpot, 1, 0, kLowestFloat, 0);
    Bhv_ClearAll(q);
    Bhv_StartOffenceDefault(q);
    // The side flag is 1 when the handler's x, multiplied by the attack direction, is negative; a
    // handler without motion data gives 0.
    Bhv_StartHandlerScreen(q, p, p->motion != nullptr && p->motion->current.position.x * static_cast<float>(Game_GetOffenseDirection()) < 0.0f ? 1 : 0, 0, 0);
    Bhv_StartMoveToSpot(q, &g_play.partnerSpot, 1, 0, kLowestFloat, 0);
}

void Play_StartPost()
{
    if (g_play.primary == nullptr || g_play.partner == nullptr) return;
    Bhv_StartPostUp(g_play.partner, &g_play.partnerSpot);
}

// The partner's cut does not depend on the primary, but the primary follows only if there is a
// partner. A player with an empty behaviour stack is passed over.
void Play_StartPartnerCut()
{
    COURT_ACTOR* p = g_play.primary;
    COURT_ACTOR* q = g_play.partner;
    if (q != nullptr && Bhv_GetTop(Bhv_GetStack(q)) != nullptr) Bhv_StartCurlCut(q, &g_play.partnerSpot);
    if (p != nullptr && q != nullptr && Bhv_GetTop(Bhv_GetStack(p)) != nullptr) {
        Bhv_StartFollow(p, q);
        Bhv_StartMoveToSpot(p, &g_play.primarySpot, 1, 0, kLowestFloat, 0);
    }
}

// While the ball is in a stopped state nothing happens, not even the drop of an inactive play.
// Otherwise an active play has its running mode written again on each update until the expiry;
// after that the record is left alone.
void Play_Update(int32_t active)
{
    if (IsBallStopped(Ball_GetGameBall())) return;
    if (!active) {
        Ctrl_DropPlay();
        return;
    }
    TEAM_CONTROL_RECORD* r = ControlOf(Offence());
    if (r != nullptr && TimerRoot_Get()->time < g_play.expiry) {
        r->mode = CONTROL_MODE_PLAY_RUNNING;
        r->words[CONTROL_WORD_SIXTH] = 1;
    }
}

// Gives up a prepared formation, so the next Play_Call chooses for itself; the pair and the expiry
// stay.
void Play_Clear() { g_play.placed = 0; }

// Returns null unless a play is called or running. The record is one shared object rewritten on
// each successful call, so a caller that keeps the pointer sees later kinds through it.
TEAM_CALL_RECORD* TeamControl_GetOffenseCall()
{
    const TEAM_CONTROL_RECORD* r = ControlOf(Offence());
    if (r == nullptr || (r->mode != CONTROL_MODE_PLAY_CALLED && r->mode != CONTROL_MODE_PLAY_RUNNING)) return nullptr;
    g_offenceCall.type = r->words[CONTROL_WORD_PLAY_KIND];
    return &g_offenceCall;
}

void Play_SetPartnerMode(int32_t mode) { TeamPlay_SetActorMode(g_play.partner, mode); }

TEXT_HANDLE* Play_GetName(TEXT_HANDLE* out, int32_t kind)
{
    SetName(out, kind, 0);
    return out;
}
TEXT_HANDLE* Play_GetShortName(TEXT_HANDLE* out, int32_t kind)
{
    SetName(out, kind, 1);
    return out;
}
TEXT_HANDLE* Play_GetNameWord3(TEXT_HANDLE* out, int32_t kind)
{
    SetName(out, kind, 2);
    return out;
}
TEXT_HANDLE* Play_GetNameWord4(TEXT_HANDLE* out, int32_t kind)
{
    SetName(out, kind, 3);
    return out;
}

// Kinds outside the table give 0, the same as the unreported ones.
int32_t Play_GetDirectorCode(int32_t kind) { return kind >= 0 && kind < PLAY_KIND_COUNT ? kDirectorCodes[kind] : 0; }
