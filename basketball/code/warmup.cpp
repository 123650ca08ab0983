/*
 * Puts both teams, the officials and the balls on the court for the warm-up and starts each
 * player's behaviour. Warmup_Setup clears the shared block g_warmup and splits the balls into two
 * racks; then, side by side, it sorts the players, picks one by weighted chance, orders the slots
 * and places them. Each step reads what the earlier ones stored, so their order matters. A slot's
 * index fixes its role, and the role its spot and behaviour. The remaining functions mostly read
 * or update the same block: directions to restore, picks, a list of actors and the drill choice.
 */
#include "basketball/code/warmup.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "basketball/code/ai/expressions.h"
#include "common/code/content/fade.h"
#include "common/code/animation/actor.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/shootaround.h"
#include "basketball/code/ai/warmupbhv.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/stations.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamemodehooks.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/teamgame.h"
#include "common/code/animation/anmactor.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/menus/loadinganimation.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/random.h"
#include "basketball/code/gamedata.h"
#include "common/code/roster/ratingslots.h"

namespace {

enum : int32_t {
    FIXED_RADIUS_ID = 72,
    PLAYER_ID_SHIFT = 16,
    PLAYER_ID_MASK = 0x1FF,
    ON_COURT_SLOTS = 5,
    CONTROL_WARMUP_FLAG = 0x800,
};
enum : uint32_t { FULL_BALL_MASK = 0x1FFFFFFu };

constexpr float kPi = 3.14159265f;
// Distance of each basket from the middle of the court along z; the side's direction, -1 or 1,
// gives the sign.
constexpr float kBasketZ = 1272.54f;
constexpr float kArcClampX = 729.68f;
constexpr float kFixedRadius = 441.96f;
// Edges of three distance bands for shooters: band b runs from entry b to entry b + 1, so the
// middle one is 609.6 to 670.56.
constexpr float kBands[4] = {548.64f, 609.6f, 670.56f, 731.52f};
constexpr float kPasserX = 620.32f;
constexpr float kPasserZ = 1253.49f;
constexpr float kDrillX = 620.32f;
constexpr float kDrillZ = 286.512f;
constexpr float kStanderStep = 310.16f;
constexpr float kStanderBase = -775.4f;
// Offsets of the four standers, indexed by side and by slot - 8. They break up an otherwise evenly
// spaced row.
constexpr float kStanderDx[WARMUP_SIDES][4] = {{441.96f, -30.48f, -91.44f, -60.96f}, {426.72f, -182.88f, -45.72f, -91.44f}};
constexpr float kStanderDz[WARMUP_SIDES][4] = {{91.44f, 243.84f, 320.04f, 167.64f}, {182.88f, 198.12f, 304.8f, 167.64f}};
constexpr float kOfficialsRadius = 91.44f;
constexpr float kOfficialsX = 714.44f;

// The index is the slot. PlaceSide also uses slot numbers directly (5 and 6 for the drill pair, 7
// for the passer, 8 to 11 for standers, and the ball tables), so a change of order here must be
// made there too.
constexpr WARMUP_ROLE kRoles[WARMUP_SLOTS] = {
    WARMUP_ROLE_SHOOTER, WARMUP_ROLE_SHOOTER, WARMUP_ROLE_SHOOTER, WARMUP_ROLE_REBOUNDER,
    WARMUP_ROLE_REBOUNDER, WARMUP_ROLE_DRILL, WARMUP_ROLE_DRILL, WARMUP_ROLE_PASSER,
    WARMUP_ROLE_STANDER, WARMUP_ROLE_STANDER, WARMUP_ROLE_STANDER, WARMUP_ROLE_STANDER,
};
static_assert(sizeof(kRoles) / sizeof(kRoles[0]) == WARMUP_SLOTS);

WARMUP_BLOCK g_warmup = {};

// A half turn is 32768, so pi / 2 gives 16384. The step through a 32-bit integer lets angles past
// the 16-bit range wrap round; converting such a float straight to 16 bits would be undefined.
ANGLE16 AngleOf(float radians) { return static_cast<ANGLE16>(static_cast<int32_t>(radians * 32768.0f / kPi)); }

// Facing from a spot toward a point (0 along +z, 16384 along +x).
ANGLE16 FacingTo(float x, float z, float tx, float tz) { return AngleOf(std::atan2(tx - x, tz - z)); }

PLAYER_RECORD* Game_RosterAt(int32_t side, int32_t index)
{
    // A slot order of -1 means nobody, and callers treat the null as an empty slot.
    if (index < 0) return nullptr;
    return side == 0 ? Game_GetHomePlayerAt(index) : Game_GetAwayPlayerAt(index);
}

// The search includes the actor it starts from, so a walk over all of a kind must go on from
// nextActor or it would find the same one again.
COURT_ACTOR* NextOfKind(COURT_ACTOR* from, int32_t kind)
{
    for (COURT_ACTOR* a = from; a != nullptr; a = a->nextActor) {
        if (a->kind == kind) return a;
    }
    return nullptr;
}

TEAM_AI_RECORD* SideRecord(int32_t side) { return side == 0 ? TeamAI_GetHomeRecord() : TeamAI_GetAwayRecord(); }

// Players and weights run in parallel, and the first count entries are valid. After SortPlayers
// the weights of a side with players add up to 1.
struct SORTED {
    PLAYER_RECORD* players[WARMUP_SLOTS];
    float weights[WARMUP_SLOTS];
    int32_t count;
};

int32_t SidePlayers(const TEAM_AI_RECORD* side, PLAYER_RECORD** out)
{
    int32_t n = 0;
    if (side == nullptr || side->firstPlayer == nullptr) return 0;
    // The list is cut off at WARMUP_SLOTS, the size of the arrays callers pass in.
    for (PLAYER_RECORD* p = side->firstPlayer(); p != nullptr && n < WARMUP_SLOTS; p = side->nextPlayer(p)) out[n++] = p;
    return n;
}

SORTED SortPlayers(int32_t side)
{
    SORTED s = {};
    s.count = SidePlayers(SideRecord(side), s.players);
    // A featured player is looked up in game type 0; in other types ratings alone decide.
    PLAYER_RECORD* featured = GameSettings_GetGameType() == 0 ? LoadingScreen_GetFeatured(side) : nullptr;
    float rating[WARMUP_SLOTS];
    float mean = 0.0f;
    for (int32_t i = 0; i < s.count; ++i) {
        rating[i] = RosterRating_GetOverallRaw(s.players[i]);
        mean += rating[i];
    }
    // An empty side leaves here, before the divisions by the count.
    if (s.count == 0) return s;
    mean /= static_cast<float>(s.count);
    float var = 0.0f;
    for (int32_t i = 0; i < s.count; ++i) var += (rating[i] - mean) * (rating[i] - mean);
    float sd = std::sqrt(var / static_cast<float>(s.count));
    auto isFeatured = [&](const PLAYER_RECORD* p) {
        const GAME_PLAYER* g = reinterpret_cast<const GAME_PLAYER*>(p);
        // The featured player may be the list's own record or the roster player behind it, so both
        // are compared.
        return featured != nullptr && (p == featured || g->rosterPlayer == featured);
    };
    // Passes repeat until one makes no swap. The featured player moves to the front whatever the
    // rating, and the others go from high to low. The strict comparison leaves equal ratings in
    // place; swapping them would keep the loop running for ever.
    for (int32_t changed = 1; changed;) {
        changed = 0;
        for (int32_t i = 0; i + 1 < s.count; ++i) {
            int32_t swap = isFeatured(s.players[i + 1]) ? !isFeatured(s.players[i])
                                                         : (!isFeatured(s.players[i]) && rating[i + 1] > rating[i]);
            if (!swap) continue;
            std::swap(s.players[i], s.players[i + 1]);
            // The ratings must move with their players, since the weights below are worked out by
            // position.
            std::swap(rating[i], rating[i + 1]);
            changed = 1;
        }
    }
    float sum = 0.0f;
    for (int32_t i = 0; i < s.count; ++i) {
        if (featured != nullptr) {
            // With a featured player the first entry gets all the weight, so the pick is certain.
            // If no entry matched, that is the highest rated player.
            s.weights[i] = i == 0 ? 1.0f : 0.0f;
        } else {
            // Equal ratings give equal weights (no spread to divide by).
            s.weights[i] = sd > 0.0f ? std::exp((rating[i] - mean) / (0.75f * sd)) : 1.0f;
        }
        sum += s.weights[i];
    }
    if (sum > 0.0f) {
        for (int32_t i = 0; i < s.count; ++i) s.weights[i] /= sum;
    }
    return s;
}

// Takes weights off a number from 0 to 1 until it falls inside one. With weights 0.5, 0.3 and 0.2,
// a draw of 0.6 leaves 0.1 after the first and picks the second player.
PLAYER_RECORD* PickWeighted(const SORTED& s)
{
    if (s.count == 0) return nullptr;
    float u = Rand_GlobalNextFloat();
    for (int32_t i = 0; i < s.count; ++i) {
        if (u < s.weights[i]) return s.players[i];
        u -= s.weights[i];
    }
    // Rounding can leave the weights adding up to slightly less than 1; a draw above their sum
    // then goes to the last player.
    return s.players[s.count - 1];
}

// OrderSlots stores this index and Game_RosterAt later turns it back into a player, so the side's
// list and the roster lookup must number the players alike.
int32_t IndexInSide(int32_t side, const PLAYER_RECORD* p)
{
    PLAYER_RECORD* all[WARMUP_SLOTS];
    int32_t n = SidePlayers(SideRecord(side), all);
    for (int32_t i = 0; i < n; ++i) {
        if (all[i] == p) return i;
    }
    return -1;
}

void OrderSlots(int32_t side, const SORTED& s)
{
    int32_t* order = g_warmup.slotOrders[side];
    int32_t used[WARMUP_SLOTS] = {};
    int32_t n = 0;
    for (int32_t i = 0; i < s.count; ++i) {
        int32_t k = IndexInSide(side, s.players[i]);
        // The used marks stop an index from taking two slots.
        if (k >= 0 && !used[k]) {
            order[n++] = k;
            used[k] = 1;
        }
    }
    // Indices without a sorted player fill the remaining slots, so each of 0 to 11 appears once.
    // With ten players at 0 to 9, indices 10 and 11 land in the last two slots, where the lookup
    // may find nobody.
    for (int32_t k = 0; k < WARMUP_SLOTS && n < WARMUP_SLOTS; ++k) {
        if (!used[k]) order[n++] = k;
    }
    // The first five slots must hold players.
    for (int32_t i = 0; i < ON_COURT_SLOTS; ++i) {
        if (Player_FindActor(Game_RosterAt(side, order[i])).actor != nullptr &&
            Player_FindActor(Game_RosterAt(side, order[i])).actor->kind == ACTOR_KIND_PLAYER) {
            continue;
        }
        // The first later slot with a player on court is swapped in, which keeps each index in the
        // order once. If there is none, the slot stays as it is and PlaceSide skips it when it has
        // no actor.
        for (int32_t j = i + 1; j < WARMUP_SLOTS; ++j) {
            COURT_ACTOR* a = Player_FindActor(Game_RosterAt(side, order[j])).actor;
            if (a != nullptr && a->kind == ACTOR_KIND_PLAYER) {
                std::swap(order[i], order[j]);
                break;
            }
        }
    }
}

float ArcX(float a, float r)
{
    float x = std::cos(a) * r;
    // Callers work out z from the same angle and radius on their own, so z doesn't follow when x
    // is clamped here.
    return x < -kArcClampX ? -kArcClampX : (x > kArcClampX ? kArcClampX : x);
}

void Place(COURT_ACTOR* actor, float x, float z, ANGLE16 facing)
{
    Motion_PlaceActor(actor, 1, x, z);
    Anm_SetActorFacing(actor, facing);
    Expr_ToIdle(actor);
}

void PlaceSide(int32_t side)
{
    // Side 0 warms up at the negative z end and side 1 at the positive one, matching the attack
    // directions Warmup_Setup assigns.
    const int32_t direction = side == 0 ? -1 : 1;
    const float basketZ = kBasketZ * static_cast<float>(direction);
    WARMUP_RACK_NODE* rack = g_warmup.racks[side];
    COURT_ACTOR* slotActors[WARMUP_SLOTS] = {};
    int32_t drillKind = -1;
    VECTOR4 drillSpots[2] = {};
    for (int32_t i = 0; i < WARMUP_SLOTS; ++i) {
        PLAYER_RECORD* p = Game_RosterAt(side, g_warmup.slotOrders[side][i]);
        COURT_ACTOR* a = p != nullptr ? Player_FindActor(p).actor : nullptr;
        slotActors[i] = a;
        // An empty slot is passed over, and its null entry in slotActors keeps a ball from being
        // given to it further down.
        if (a == nullptr) continue;
        float x = 0.0f, z = 0.0f;
        ANGLE16 facing = 0;
        WARMUP_ROLE role = kRoles[i];
        int32_t arg = 0;
        switch (role) {
        case WARMUP_ROLE_SHOOTER: {
            PLAYER_GAME_RECORD* r = Actor_GetGamePlayer(a);
            // Without a game record the three weights are equal, so each distance band is equally
            // likely.
            float l = r != nullptr ? static_cast<float>(AI_GetRatingShotClose(r)) : 1.0f;
            float m = r != nullptr ? static_cast<float>(AI_GetRatingShotMedium(r)) : 1.0f;
            float h = r != nullptr ? static_cast<float>(AI_GetRatingShotThree(r)) : 1.0f;
            float radius = Warmup_PickShooterRadius(p, l, m, h);
            // Slots 0, 1 and 2 stand at 45, 90 and 135 degrees round the basket. Slot 1 at radius
            // 640 gets x near 0 and z = 1272.54 - 640 = 632.54, negated for side 0.
            float angle = static_cast<float>(i + 1) * 45.0f * kPi / 180.0f;
            x = ArcX(angle, radius);
            z = (kBasketZ - radius * std::sin(angle)) * static_cast<float>(direction);
            facing = FacingTo(x, z, 0.0f, basketZ);
            // Tells the shooter behaviour whether this is the side's picked player: 1 for the
            // pick, 0 for others.
            arg = p == g_warmup.picks[side];
            break;
        }
        case WARMUP_ROLE_REBOUNDER: {
            // Rebounders get a random spot on the court side of the basket, 60.96 to 304.8 from
            // it.
            float radius = 60.96f + Rand_GlobalNextFloat() * 243.84f;
            float angle = Rand_GlobalNextFloat() * kPi;
            x = ArcX(angle, radius);
            z = (kBasketZ - radius * std::sin(angle)) * static_cast<float>(direction);
            facing = FacingTo(x, z, 0.0f, basketZ);
            break;
        }
        case WARMUP_ROLE_DRILL:
            // The kind is chosen once, at slot 5, and slot 6 shares it. If slot 5 has no actor, no
            // kind is chosen and slot 6 becomes a stander.
            if (i == 5) {
                drillKind = Warmup_PickDrillKind();
                if (drillKind >= 0) Drill_GetWarmupSpots(drillKind, drillSpots);
            }
            if (drillKind >= 0) {
                const VECTOR4& s = drillSpots[i - 5];
                x = static_cast<float>(direction) * s.x + kDrillX;
                z = static_cast<float>(direction) * (s.z + kDrillZ);
                // Drill spots are given for side 1. Side 0 gets them turned by half: x and z
                // offsets change sign and 32768 is added to the facing, while the base x stays the
                // same.
                facing = static_cast<ANGLE16>(static_cast<int32_t>(s.w) + (side == 0 ? 32768 : 0));
                arg = i - 5;
            } else {
                // No drill to run: the pair stands beside the baseline passer.
                role = WARMUP_ROLE_STANDER;
                // Slot 5 stands 91.44 from the passer and slot 6 twice that. The changed role also
                // makes the second switch give them the stander behaviour.
                x = kPasserX - static_cast<float>(i - 4) * 91.44f;
                z = static_cast<float>(direction) * kPasserZ;
                facing = direction > 0 ? 32768 : 0;
            }
            break;
        case WARMUP_ROLE_PASSER:
            x = kPasserX;
            z = static_cast<float>(direction) * kPasserZ;
            // Facing 0 looks along +z and 32768 along -z, so the passer looks from the baseline
            // into the court at either end.
            facing = direction > 0 ? 32768 : 0;
            break;
        case WARMUP_ROLE_STANDER: {
            int32_t k = i - 8;
            // Before the offsets the row is centred on x = 0, at -465.24, -155.08, 155.08 and
            // 465.24. Slot 8 of side 0 ends at -465.24 + 441.96 = -23.28.
            x = static_cast<float>(i - 7) * kStanderStep + kStanderBase + kStanderDx[side][k];
            z = side == 0 ? -kStanderDz[side][k] : kStanderDz[side][k] * static_cast<float>(direction);
            facing = 0;
            break;
        }
        }
        Place(a, x, z, facing);
        a->ballMask = 0;
        // An assignment, not an OR: other state bits left from before are dropped.
        if (a->control != nullptr) a->control->stateBits = CONTROL_WARMUP_FLAG;
        // Old behaviours are cleared before the role's own is pushed; cleared afterwards, the new
        // one would go too.
        Bhv_ClearAll(a);
        switch (role) {
        case WARMUP_ROLE_SHOOTER: {
            const VECTOR4 spot{x, 0.0f, z, 1.0f};
            Bhv_PushShootAroundShooter(a, &spot, arg);
            break;
        }
        case WARMUP_ROLE_REBOUNDER: Bhv_PushPracticeRebounder(a); break;
        case WARMUP_ROLE_DRILL: Warmup_BhvDrill(a, drillKind, arg, side == 0 ? 1 : 0); break;
        case WARMUP_ROLE_PASSER: Warmup_BhvPasser(a); break;
        case WARMUP_ROLE_STANDER: Bhv_PushPracticeEmotionA(a); break;
        }
        // Shooters, rebounders and the passer may hold any ball of their side's rack, not just the
        // one they start with. Drill players and standers keep an empty mask.
        int32_t mayHold = i <= 4 || i == 7;
        int32_t b = 0;
        for (WARMUP_RACK_NODE* n = rack; n != nullptr; n = n->next, ++b) {
            int32_t bit = n->ball != nullptr ? Ball_GetIndex(n->ball) : -1;
            // Each ball sets the bit of its index: ball 3 adds 0x8. The range test keeps out a
            // missing ball (-1) and indices of 25 or more.
            if (mayHold && bit >= 0 && bit < 25) a->ballMask |= 1u << bit;
        }
    }
    // Ball j to the actor of slot j: 0, 1, 2 and 5 to 11; the rebounders get none.
    static constexpr int32_t kBallSlots[] = {0, 1, 2, 5, 6, 7, 8, 9, 10, 11};
    int32_t j = 0;
    // Ball and slot advance together, so the ball of an empty slot isn't passed on to the next
    // one. A short rack leaves the later slots without a ball.
    for (WARMUP_RACK_NODE* n = rack; n != nullptr && j < static_cast<int32_t>(sizeof(kBallSlots) / sizeof(kBallSlots[0])); n = n->next, ++j) {
        COURT_ACTOR* a = slotActors[kBallSlots[j]];
        if (a != nullptr && n->ball != nullptr) Ball_GiveTo(n->ball, a);
    }
}

void PlaceOfficials()
{
    int32_t n = 0;
    // The officials are counted first because the spacing depends on their number. With none, the
    // second loop doesn't run and nothing is divided by zero.
    for (COURT_ACTOR* r = NextOfKind(Actor_GetAllActors(), ACTOR_KIND_REFEREE); r != nullptr; r = NextOfKind(r->nextActor, ACTOR_KIND_REFEREE)) ++n;
    int32_t j = 0;
    for (COURT_ACTOR* r = NextOfKind(Actor_GetAllActors(), ACTOR_KIND_REFEREE); r != nullptr;
         r = NextOfKind(r->nextActor, ACTOR_KIND_REFEREE), ++j) {
        float degrees = static_cast<float>(j) * (360.0f / static_cast<float>(n));
        // The spot is half a turn away from the facing, so each official looks at the centre of
        // the circle. The first stands at z = -91.44 and faces +z; with three, the others follow
        // at 120 degrees each.
        float a = degrees * kPi / 180.0f + kPi;  // turned half round
        float x = std::sin(a) * kOfficialsRadius + kOfficialsX;
        float z = std::cos(a) * kOfficialsRadius;
        Place(r, x, z, AngleOf(degrees * kPi / 180.0f));
    }
}

}  // namespace

// The flags leave parts out: 0x2 drops the full timeouts and 0x1 the twenty-second ones. Flags 0
// add both, and 3 gives 0.
int32_t Stat_SumParts(const TEAM_GAME_STATE* team, uint32_t flags)
{
    if (team == nullptr) return 0;
    int32_t n = 0;
    if ((flags & 0x2u) == 0) n += team->fullTimeouts;
    if ((flags & 0x1u) == 0) n += team->twentyTimeouts;
    return n;
}

WARMUP_ROLE Warmup_GetSlotRole(int32_t slot) { return slot >= 0 && slot < WARMUP_SLOTS ? kRoles[slot] : WARMUP_ROLE_STANDER; }

float Warmup_PickShooterRadius(const PLAYER_RECORD* player, float l, float m, float h)
{
    // One player id, held in nine bits of the word from bit 16 up, gets a fixed distance and uses
    // no random draw.
    if (player != nullptr && ((player->word32 >> PLAYER_ID_SHIFT) & PLAYER_ID_MASK) == FIXED_RADIUS_ID) return kFixedRadius;
    // The draw stays below the sum, so a band of weight 0 is never drawn.
    const int32_t li = static_cast<int32_t>(l), mi = static_cast<int32_t>(m), hi = static_cast<int32_t>(h);
    // Weights are cut to whole numbers first, so one below 1 counts as none, and negative ones add
    // nothing to the sum.
    const int32_t sum = (li > 0 ? li : 0) + (mi > 0 ? mi : 0) + (hi > 0 ? hi : 0);
    int32_t band = 1;  // the middle band when every weight is 0
    if (sum > 0) {
        int32_t d = static_cast<int32_t>(static_cast<uint32_t>(Rand_GlobalNext64()) % static_cast<uint32_t>(sum));
        // With weights 2, 1 and 1 the draw runs from 0 to 3: 0 and 1 give the near band, 2 the
        // middle and 3 the far one.
        band = d < li ? 0 : (d < li + mi ? 1 : 2);
    }
    return kBands[band] + Rand_GlobalNextFloat() * (kBands[band + 1] - kBands[band]);
}

void Warmup_Setup()
{
    if (!Game_IsWarmupAllowed()) return;
    std::memset(&g_warmup, 0, sizeof(g_warmup));
    TEAM_GAME_STATE* home = TeamGame_GetHome();
    TEAM_GAME_STATE* away = TeamGame_GetAway();
    // The home direction must be saved before the loop below overwrites it;
    // Warmup_RestoreDirections depends on this value.
    g_warmup.homeDirection = home->attackDirection;
    // Kind 0 is a valid drill, so "none yet" has to be -1 and the cleared block isn't enough. The
    // slot orders are set to -1 for the same reason.
    g_warmup.lastDrillKind = -1;
    for (auto& order : g_warmup.slotOrders) {
        for (int32_t& k : order) k = -1;
    }

    int32_t n = 0;
    BALL_RECORD* balls[WARMUP_BALLS];
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr && n < WARMUP_BALLS; b = Ball_GetNext(b)) balls[n++] = b;
    // With an odd number the extra ball goes to the away side: five balls split into two and
    // three.
    const int32_t homeBalls = n / 2;
    for (int32_t i = 0; i < n; ++i) {
        g_warmup.nodes[i].ball = balls[i];
        // The lists of both sides lie in one array, so the last node of each half must end its
        // list or the home rack would run on into the away balls. A single ball goes to the away
        // rack and the home rack is null.
        int32_t last = i == homeBalls - 1 || i == n - 1;
        g_warmup.nodes[i].next = last ? nullptr : &g_warmup.nodes[i + 1];
    }
    g_warmup.racks[0] = homeBalls > 0 ? &g_warmup.nodes[0] : nullptr;
    g_warmup.racks[1] = n > homeBalls ? &g_warmup.nodes[homeBalls] : nullptr;

    for (int32_t side = 0; side < WARMUP_SIDES; ++side) {
        (side == 0 ? home : away)->attackDirection = side == 0 ? -1 : 1;
        SORTED s = SortPlayers(side);
        // The pick and the slot order must both be stored before PlaceSide, which reads them to
        // place the players and mark the picked shooter.
        g_warmup.picks[side] = PickWeighted(s);
        OrderSlots(side, s);
        PlaceSide(side);
    }
    PlaceOfficials();
    ScreenFade_FromBlack(1.0f);
    Presentation_SetFadeTime(0.25f);
}

void Warmup_RestoreDirections()
{
    if (!Game_IsWarmupAllowed()) return;
    TeamGame_GetHome()->attackDirection = g_warmup.homeDirection;
    // The away side gets the opposite of the saved home direction, so this must follow a
    // Warmup_Setup that stored it.
    TeamGame_GetAway()->attackDirection = -g_warmup.homeDirection;
}

const WARMUP_BLOCK* Warmup_GetBlock() { return &g_warmup; }
WARMUP_RACK_NODE* Warmup_GetHomeRack() { return g_warmup.racks[0]; }
WARMUP_RACK_NODE* Warmup_GetAwayRack() { return g_warmup.racks[1]; }
PLAYER_RECORD* Warmup_GetHomePick() { return g_warmup.picks[0]; }
PLAYER_RECORD* Warmup_GetAwayPick() { return g_warmup.picks[1]; }

int32_t Warmup_FindPickSlot(int32_t side)
{
    if (side < 0 || side >= WARMUP_SIDES || g_warmup.picks[side] == nullptr) return -1;
    for (int32_t i = 0; i < WARMUP_SLOTS; ++i) {
        // Slots are compared through the roster lookup, as they hold indices and the pick is a
        // player. A pick found in no slot gives -1, like a missing pick.
        if (Game_RosterAt(side, g_warmup.slotOrders[side][i]) == g_warmup.picks[side]) return i;
    }
    return -1;
}

int32_t Warmup_FindHomePickSlot() { return Warmup_FindPickSlot(0); }
int32_t Warmup_FindAwayPickSlot() { return Warmup_FindPickSlot(1); }

// Adding an actor twice returns its existing index, so the list holds no duplicates. A null actor
// or a full list gives -1 and changes nothing.
int32_t Warmup_AddActor(COURT_ACTOR* actor)
{
    for (int32_t i = 0; i < g_warmup.actorCount; ++i) {
        if (g_warmup.actors[i] == actor) return i;
    }
    if (actor == nullptr || g_warmup.actorCount >= WARMUP_ACTORS) return -1;
    g_warmup.actors[g_warmup.actorCount] = actor;
    return g_warmup.actorCount++;
}

int32_t Warmup_HasActor(COURT_ACTOR* actor)
{
    for (int32_t i = 0; i < g_warmup.actorCount; ++i) {
        if (g_warmup.actors[i] == actor) return 1;
    }
    return 0;
}

void Warmup_RemoveFinished()
{
    // Going from the end down means the entries moved by a removal have been looked at already, so
    // none is skipped.
    for (int32_t i = g_warmup.actorCount - 1; i >= 0; --i) {
        const COURT_ACTOR* a = g_warmup.actors[i];
        if (a == nullptr || a->heldProps == nullptr) continue;  // the first word: still busy
        // Later entries move down one place, which keeps their order but changes their indices; an
        // index returned by Warmup_AddActor may no longer fit after a removal.
        for (int32_t k = i; k + 1 < g_warmup.actorCount; ++k) g_warmup.actors[k] = g_warmup.actors[k + 1];
        g_warmup.actors[--g_warmup.actorCount] = nullptr;
    }
}

int32_t Warmup_PickDrillKind()
{
    int32_t k = Drill_GetWarmupKindCount();
    // No kinds at all gives -1, which PlaceSide takes as a sign to turn the drill pair into
    // standers.
    if (k <= 0) return -1;
    if (g_warmup.lastDrillKind < 0) {
        g_warmup.lastDrillKind = static_cast<int32_t>(static_cast<uint32_t>(Rand_GlobalNext64()) % static_cast<uint32_t>(k));
        return g_warmup.lastDrillKind;
    }
    int32_t n = k < WARMUP_MAX_DRILL_KINDS ? k : WARMUP_MAX_DRILL_KINDS;
    // The last kind is taken out of the choice when it lies within the range, leaving one kind
    // fewer to draw from.
    int32_t others = g_warmup.lastDrillKind < n ? n - 1 : n;
    // One kind only: it runs again.
    if (others <= 0) return g_warmup.lastDrillKind;
    int32_t r = static_cast<int32_t>(static_cast<uint32_t>(Rand_GlobalNext64()) % static_cast<uint32_t>(others));
    // Draws at or above the last kind move up by one to step over it. With four kinds and last
    // kind 1, the draws 0, 1 and 2 give kinds 0, 2 and 3.
    return r >= g_warmup.lastDrillKind && g_warmup.lastDrillKind < n ? r + 1 : r;
}

int32_t Warmup_IsActive() { return 1; }

VECTOR4 Warmup_GetPasserSpot(int32_t direction)
{
    // The same spot PlaceSide gives the passer's slot; x is equal at both ends and z alone changes
    // sign.
    return VECTOR4{kPasserX, 0.0f, static_cast<float>(direction) * kPasserZ, 1.0f};
}
