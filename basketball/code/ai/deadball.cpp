/*
 * Sends players to their places while the ball is dead, for free throws, jump balls and free-throw
 * practice. DeadBall_LineUpAll resets the players on the floor and passes each to
 * DeadBall_PlacePlayer, which reads the situation words, picks a spot, turns it to the offence's
 * direction and starts the walk. Placement also fills g_pairs, which LaneSpot_GetBoxOutPartner
 * reads later, so the pairs must be cleared before a line-up and not after it. Practice takes its
 * own path: Practice_SetUpFreeThrows picks shooter and returner, then
 * Practice_PlaceFreeThrowShooter places everybody and gets the ball to the shooter.
 */
#include "basketball/code/ai/deadball.h"
#include "basketball/code/ai/timeout.h"
#include "common/code/content/fade.h"

#include <cfloat>
#include <cstring>

#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/ftlineup.h"
#include "basketball/code/ai/gameflow.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/ai/intent.h"
#include "basketball/code/ai/jumpwait.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/stoppage.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/teamplay_local.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/ai/handoff.h"
#include "basketball/code/ai/subscoach.h"
#include "basketball/code/ai/substitutions.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/drillchal.h"
#include "basketball/code/fouls.h"

using namespace teamplay;

namespace {

// Compared with the second situation word, which SituationKind returns.
enum : int32_t {
    SITUATION_FREE_THROW = 5,
    SITUATION_JUMP_BALL = 7,
};

// The practice waiting files: five a side of the lane, 20 ft out, from 6 ft past half court on
// in steps of 4 ft, so the last of each file stands 22 ft out, short of the free-throw line.
constexpr int32_t kPracticeWaitFile = 5;
// Lengths are in centimetres, 30.48 to the foot: the last row is at 182.88 + 4 * 121.92 = 670.56,
// which is 22 ft.
constexpr float kPracticeWaitX = 609.6f;
constexpr float kPracticeWaitZ = 182.88f;
constexpr float kPracticeWaitStep = 121.92f;

// Indexed by LANE_PAIR_*. A slot keeps the last player noted for it until DeadBall_ClearTimers or
// DeadBall_LineUpAll wipes the array.
COURT_ACTOR* g_pairs[4];

GAME_STATE& G() { return *Game_GetState(); }

// The first situation word carries an actor pointer as an integer, the form in which
// Practice_PlaceFreeThrowShooter stores its shooter.
COURT_ACTOR* SituationPlayer() { return reinterpret_cast<COURT_ACTOR*>(static_cast<intptr_t>(G().teamPlayWords[0])); }
int32_t SituationKind() { return G().teamPlayWords[1]; }

// Chooses between the two ways of giving out spots: by order in the team list when true, by player
// id when false.
bool SmallSided() { return Game_GetPlayersPerSide() < 5 || GameSettings_GetWords()->oneOnOneWord != 0; }

// The attacker spot of a five-a-side offence player: id 5 A, 3 B, 2 C, 1 D; the shooter's spot
// goes to id 4.
int32_t FiveAttackerSpot(int32_t id, int32_t shooterId)
{
    const int32_t spotOfId[6] = {LANE_SPOT_NONE, LANE_SPOT_D, LANE_SPOT_C, LANE_SPOT_B, LANE_SPOT_NONE, LANE_SPOT_A};
    if (id < 1 || id > 5) return LANE_SPOT_NONE;
    // With id 5 shooting, his spot A would stand empty, so id 4 takes it while 3, 2 and 1 keep B,
    // C and D. When id 4 shoots himself, nobody has to move up.
    if (id == 4) return shooterId >= 1 && shooterId <= 5 && shooterId != 4 ? spotOfId[shooterId] : LANE_SPOT_NONE;
    return spotOfId[id];
}

int32_t FiveDefenderSpot(int32_t id)
{
    // The defence has no shooter to replace, so each id maps straight to its spot.
    const int32_t spotOfId[6] = {LANE_SPOT_NONE, LANE_SPOT_H, LANE_SPOT_I, LANE_SPOT_E, LANE_SPOT_F, LANE_SPOT_G};
    return id >= 1 && id <= 5 ? spotOfId[id] : LANE_SPOT_NONE;
}

float JumpValue(COURT_ACTOR* a) { return static_cast<float>(Rating(a, 15)); }

// The spot a small-sided game gives the player (lane pairs written as it goes).
int32_t SmallSidedSpot(COURT_ACTOR* actor, COURT_ACTOR* special, TEAM_AI_RECORD* offence)
{
    if (actor->team == offence) {
        const int32_t spots[4] = {LANE_SPOT_A, LANE_SPOT_B, LANE_SPOT_C, LANE_SPOT_D};
        int32_t k = 0;
        // Counts the attackers listed ahead of this one and leaves out the shooter, so the spots
        // fill without a gap. In a list of shooter, P, Q, player P gets A and Q gets B.
        for (COURT_ACTOR* a = offence->onCourt; a != nullptr; a = NextOnTeam(a)) {
            if (a == special) continue;
            if (a == actor) return k < 4 ? spots[k] : LANE_SPOT_NONE;
            ++k;
        }
        return LANE_SPOT_NONE;
    }
    COURT_ACTOR* best = nullptr;
    COURT_ACTOR* second = nullptr;
    float bv = -FLT_MAX;
    float sv = -FLT_MAX;
    for (COURT_ACTOR* a = actor->team->onCourt; a != nullptr; a = NextOnTeam(a)) {
        const float v = JumpValue(a);
        // One pass keeps the two highest values. With 60, 80, 70 the 80 pushes 60 down to second,
        // then 70 replaces it, so 80 takes G and 70 takes F. On a tie the player earlier in the
        // list stays ahead.
        if (v > bv) {
            second = best;
            sv = bv;
            best = a;
            bv = v;
        } else if (v > sv) {
            second = a;
            sv = v;
        }
    }
    if (actor == best) return LANE_SPOT_G;
    if (actor == second) return LANE_SPOT_F;
    int32_t k = 0;
    for (COURT_ACTOR* a = actor->team->onCourt; a != nullptr; a = NextOnTeam(a)) {
        if (a == best || a == second) continue;
        // Of the defenders left over, the first in list order takes E and those after him I.
        if (a == actor) return k == 0 ? LANE_SPOT_E : LANE_SPOT_I;
        ++k;
    }
    return LANE_SPOT_NONE;
}

// Spots outside the four paired ones leave g_pairs as it was.
void NotePair(COURT_ACTOR* actor, int32_t spot)
{
    switch (spot) {
    case LANE_SPOT_A: g_pairs[LANE_PAIR_A] = actor; break;
    case LANE_SPOT_B: g_pairs[LANE_PAIR_B] = actor; break;
    case LANE_SPOT_F: g_pairs[LANE_PAIR_F] = actor; break;
    case LANE_SPOT_G: g_pairs[LANE_PAIR_G] = actor; break;
    default: break;
    }
}

}  // namespace

COURT_ACTOR* LaneSpot_GetBoxOutPartner(const COURT_ACTOR* actor)
{
    // An empty pair slot is null too, so without this test a null actor would match it and be
    // given the player opposite.
    if (actor == nullptr) return nullptr;
    if (actor == g_pairs[LANE_PAIR_A]) return g_pairs[LANE_PAIR_G];
    if (actor == g_pairs[LANE_PAIR_G]) return g_pairs[LANE_PAIR_A];
    if (actor == g_pairs[LANE_PAIR_B]) return g_pairs[LANE_PAIR_F];
    if (actor == g_pairs[LANE_PAIR_F]) return g_pairs[LANE_PAIR_B];
    return nullptr;
}

COURT_ACTOR* LaneSpot_GetPair(int32_t index) { return index >= 0 && index < 4 ? g_pairs[index] : nullptr; }

// Forgets the box-out pairs as well, so LaneSpot_GetBoxOutPartner returns null for everybody until
// players are placed again.
void DeadBall_ClearTimers()
{
    Timeout_ClearLiveTimer();
    std::memset(g_pairs, 0, sizeof(g_pairs));
    TeamPlay_MarkStrategyPending();
    Inbound_Reset();
}

// The caller must supply room for four words.
void DeadBall_CopySituation(int32_t* out)
{
    for (int32_t i = 0; i < 4; ++i) out[i] = G().teamPlayWords[i];
}

int32_t DeadBall_PlacePlayer(COURT_ACTOR* actor, int32_t previewOnly, VECTOR4* spot)
{
    if (actor == nullptr || actor->team == nullptr) return LANE_SPOT_NONE;
    COURT_ACTOR* special = SituationPlayer();
    TEAM_AI_RECORD* offence = G().offence;
    // Either the phase or the situation kind is enough to make it a free throw.
    const bool freeThrow = Game_GetPhase() == PHASE_FREE_THROWS || Game_GetPhase() == PHASE_FREE_THROW || SituationKind() == SITUATION_FREE_THROW;
    if (freeThrow) {
        // When only the phase says free throw, the shooter comes from the foul call. If that names
        // nobody, the situation's player and the current offence stay in use.
        COURT_ACTOR* shooter = SituationKind() == SITUATION_FREE_THROW ? special : G().call.player;
        if (shooter != nullptr) {
            special = shooter;
            // The shooter's team counts as the offence here, whatever the game state says, because
            // both the spots and the direction follow from it.
            offence = shooter->team;
        }
    }
    if (offence == nullptr) return LANE_SPOT_NONE;
    const float direction = static_cast<float>(Direction(offence));
    int32_t lane;
    int32_t facing = 0;
    VECTOR4 at{};
    if (actor == special) {
        lane = LANE_SPOT_LINE;
        Bhv_GetLaneSpot(lane, &at);
    } else if (SituationKind() == SITUATION_JUMP_BALL) {
        lane = LANE_SPOT_NONE;
        Bhv_GetJumpBallSpot(actor, &at, &facing);
        // Spots are kept for one direction of play, so the facing changes sign along with the
        // position below.
        facing = static_cast<int32_t>(static_cast<float>(facing) * direction);
    } else {
        if (SmallSided()) {
            lane = SmallSidedSpot(actor, special, offence);
        } else if (actor->team == offence) {
            lane = FiveAttackerSpot(Id(actor), Id(special));
        } else {
            lane = FiveDefenderSpot(Id(actor));
        }
        // Pairs are noted during a preview as well; previewOnly holds back only the walk.
        NotePair(actor, lane);
        if (lane != LANE_SPOT_NONE) Bhv_GetLaneSpot(lane, &at);
    }
    // A direction of -1 flips both signs, which is a half turn about the origin and not a mirror
    // image, so left and right stay correct for the players.
    at.x *= direction;
    at.z *= direction;
    if (spot != nullptr) *spot = at;
    if (!previewOnly) Bhv_StartAmbientWalk(actor, &at, facing, 1.0f, 0);
    return lane;
}

void DeadBall_LineUpAll(int32_t fade)
{
    EVT_SubstitutionCall();
    TeamPlay_RestartBehaviours();
    if (fade) ScreenFade_FromBlack(0.5f);
    // Wiped before placing, so a player who gets no paired spot this time does not linger as
    // somebody's partner.
    std::memset(g_pairs, 0, sizeof(g_pairs));
    const bool challenge = DrillChal_IsActive() != 0;
    // A running challenge in a state other than 0 or 2 leaves the players where they are, though
    // the fade and the cleared pairs above have already taken effect.
    if (challenge && DrillChal_GetState() != 0 && DrillChal_GetState() != 2) return;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        if (challenge && Excluded(a)) continue;
        if (a->behaviours != nullptr) Ctrl_ClearSavedInput(a->behaviours->output);
        Intent_ClearActor(Intent_GetTable(a));
        Mvs_StandActor(a);
        // Has to come before DeadBall_PlacePlayer, since clearing afterwards would throw away the
        // walk it starts.
        Bhv_ClearAll(a);
        VECTOR4 spot{};
        DeadBall_PlacePlayer(a, 0, &spot);
    }
}

void DeadBall_LineUpAfterInjury()
{
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        PLAYER_GAME_RECORD* r = Actor_GetGamePlayer(a);
        if (r == nullptr || GamePlayer_GetInjuryType(r) == 0) continue;
        SpecialMode_OnInjury(a->team);
        Subs_ExecuteNow(a->team);
        // Stops at the first injured player found, so the list is not walked further once the
        // substitution call has run.
        break;
    }
    // Runs with a fade even when the loop found nobody injured.
    DeadBall_LineUpAll(1);
}

void Practice_SetUpFreeThrows(int32_t slot)
{
    COURT_ACTOR* shooter = Ctrl_FindPlayerByController(slot);
    if (shooter == nullptr) {
        // Without a player on the given slot, the first one on the floor with a controller shoots,
        // and failing that simply the first on the floor.
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr && shooter == nullptr; a = Actor_NextInKindList(a))
            if (HasController(a)) shooter = a;
    }
    if (shooter == nullptr) shooter = Actor_GetOnCourtPlayers();
    if (shooter == nullptr) return;
    COURT_ACTOR* returner = nullptr;
    if (DrillChal_IsActive()) {
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
            if (a == shooter) continue;
            // In a challenge the first other player returns the ball, and the rest get flag bit
            // 0x1.
            if (returner == nullptr) {
                returner = a;
            } else {
                a->flags |= 0x1u;
                Actor_NotePlaceWritten();
            }
        }
    } else {
        float tallest = 0.0f;
        for (COURT_ACTOR* a = shooter->team != nullptr ? shooter->team->onCourt : nullptr; a != nullptr; a = NextOnTeam(a)) {
            // The shooter counts as height 0 and so can never be picked. With no teammate the
            // returner stays null, which the placing function accepts.
            const float h = a != shooter ? Actor_GetHeightCm(a) : 0.0f;
            if (h > tallest) {
                tallest = h;
                returner = a;
            }
        }
    }
    Practice_PlaceFreeThrowShooter(shooter, returner);
}

void Bhv_GetPracticeWaitSpot(COURT_ACTOR* player, VECTOR4* out, int32_t* facing)
{
    // By his place among the players on the floor: the first five wait in a file along the left of
    // the lane's far side, the others along the right, each facing across to the shooter's lane.
    int32_t n = 0;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr && a != player; a = Actor_NextInKindList(a)) ++n;
    // Wraps after ten, so an eleventh player shares the first place. For n = 7 the side is right
    // and the row 2, giving x 609.6 and z 182.88 + 243.84 = 426.72.
    n %= 2 * kPracticeWaitFile;
    const float side = n < kPracticeWaitFile ? -1.0f : 1.0f;
    const float row = static_cast<float>(n % kPracticeWaitFile);
    if (out != nullptr) *out = VECTOR4{side * kPracticeWaitX, 0.0f, kPracticeWaitZ + row * kPracticeWaitStep, 1.0f};
    if (facing != nullptr) *facing = Math_Atan2ToAngle(-side, 0.0f);
}

void Practice_PlaceFreeThrowShooter(COURT_ACTOR* shooter, COURT_ACTOR* returner)
{
    if (shooter == nullptr) return;
    Game_HoldAllActors(0x8u);  // everybody waits while the shooter is placed
    Bhv_ClearAll(shooter);
    G().offence = shooter->team;
    if (shooter->team != nullptr) G().defence = shooter->team->opponent;
    const float direction = static_cast<float>(Direction(shooter->team));
    VECTOR4 spot{};
    Bhv_GetLaneSpot(0, &spot);
    // The shooter is put on the line at once, while the others walk to their places.
    Motion_PlaceActor(shooter, 1, spot.x * direction, spot.z * direction);
    const int32_t words[4] = {static_cast<int32_t>(reinterpret_cast<intptr_t>(shooter)), 1, 2, 2};
    TeamPlay_SetSituation(words);
    // A returner already fetching the ball is left alone, so his behaviour is not cut off and
    // begun again.
    if (returner != nullptr && !Bhv_IsBallRetriever(returner)) {
        Bhv_ClearAll(returner);
        Bhv_StartBallRetriever(returner);
    }
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        if (a == shooter || a == returner) continue;
        Bhv_ClearAll(a);
        VECTOR4 wait{};
        int32_t facing = 0;
        Bhv_GetPracticeWaitSpot(a, &wait, &facing);
        wait.x *= direction;
        wait.z *= direction;
        Bhv_StartAmbientWalk(a, &wait, static_cast<int32_t>(static_cast<float>(facing) * direction), 1.0f, 0);
    }
    BALL_RECORD* ball = GameBall();
    // The hand-over comes after the loop because Bhv_ClearAll on a waiting holder would wipe it. A
    // held ball is passed on by its holder; a loose one is attached directly.
    if (ball == nullptr || ball->holder == shooter) return;
    if (ball->holder != nullptr) {
        Bhv_PushHandGameBallTo(ball->holder, shooter);
    } else {
        Ball_AttachToPlayer(ball, shooter);
    }
}
