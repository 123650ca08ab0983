/*
 * Spreads the attacking side over numbered floor spots and answers what the ball handler does.
 * Everything works on one shared record, g_spacing, which serves a single team at a time and is
 * reset when Spacing_Update finds the ball with a player of another team. Each update lets
 * Spacing_WatchHandler sort the handler into spaced, close or driving and then moves the others to
 * suit; the catch, command and motion-offence entry points start moves from the same spots. Who
 * holds which spot is kept twice, by spot and by player, so changes go through Spacing_TakeSpot
 * and Spacing_FreeSpot. Most floor tables are written for one half and mirrored for the other.
 */
#include "basketball/code/ai/spacing.h"
#include "basketball/code/gametimer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/holderstates.h"
#include "basketball/code/ai/motionact.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/floorspot.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/violations.h"
#include "basketball/code/ai/strategy.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/movespot.h"
#include "basketball/code/ai/offdefault.h"
#include "basketball/code/ai/playrun.h"
#include "core/random.h"
#include "common/code/roster/ratingslots.h"

namespace {

// The largest float. It starts the nearest-player searches, and negated it stands for a time so
// long ago that the first fill and regroup need not wait.
constexpr float kInfinity = 3.40282347e38f;
constexpr float kBasketZ = 1272.54f;
// In these masks bit n stands for spot n. The perimeter is 3 and 5 to 12, the right side the odd
// spots 5 to 19, the left side the even spots 6 to 20, and the inside 17 to 20. Spots 3 and 4
// belong to neither side, and no mask here has bit 0, which stands for having no spot.
constexpr uint32_t kPerimeter = 0x1FE8u;
constexpr uint32_t kRightSide = 0xAAAA0u;
constexpr uint32_t kLeftSide = 0x155540u;
constexpr uint32_t kInside = 0x1E0000u;
constexpr uint32_t kLow = 0x180000u;
constexpr uint32_t kAllSpots = 0xFFFFFFF8u;
constexpr uint32_t kPerimeterAndMiddle = 0x1FFE8u;
constexpr uint32_t kCatchSpots = 0x1FFF8u;
constexpr uint32_t kAttackSpots = 0x19E010u;
// Least time between two attempts, whether or not the attempt moved anyone.
constexpr float kFillInterval = 3.0f, kRegroupInterval = 4.0f;
constexpr float kCatchRange = 853.44f;
constexpr float kScreenRange = 609.6f;
constexpr float kRingNear = 426.72f;

// The perimeter ring, clockwise, and its mirror; the post spots tried in order.
constexpr int32_t kRing[9] = {5, 7, 9, 11, 3, 12, 10, 8, 6};
// Walking this ring visits the same spots in the opposite order. Spot 3 is in the middle of both,
// at index 4.
constexpr int32_t kMirroredRing[9] = {6, 8, 10, 12, 3, 11, 9, 7, 5};
constexpr int32_t kPostSpots[4] = {5, 9, 13, 15};

// Blocked spots of the odd spots (the even ones are their mirrors, built at the first init).
struct BLOCKED_ROW {
    int32_t spot;
    uint32_t first, second;
};
// The masks use the same bits as above: for spot 5 the first mask 0x20A0 names spots 5, 7 and 13.
// BuildBlocked writes the mirrored spots from these rows.
constexpr BLOCKED_ROW kBlocked[] = {{2, 0x4, 0}, {3, 0x1818, 0x181818}, {4, 0x1818, 0}, {5, 0x20A0, 0x220A0}, {7, 0x20A0, 0x280A0},
                                    {9, 0x8A80, 0x88A90}, {11, 0xA08, 0x88A18}, {13, 0x2020, 0}, {15, 0x88200, 0}, {19, 0x88A00, 0}};

//                                 dest screen kind chance  player spots  handler spots
constexpr SPACING_MOVE kFirstMoves[12] = {
    {2, 0, 1, 0.15f, 0x1FE8, 0x1FE8},  {19, 17, 0, 1.0f, 0x1008, kAllSpots}, {15, 17, 0, 1.0f, 0x1008, kAllSpots},
    {4, 19, 0, 1.0f, 0x1500, 0xAA0},   {3, 20, 0, 1.0f, 0x280, 0x1540},      {11, 19, 0, 1.0f, 0x1400, 0xAA0},
    {9, 19, 0, 1.0f, 0x1008, 0xAA0},   {5, 17, 0, 1.0f, 0x1808, 0x1508},     {9, 17, 0, 1.0f, 0x1008, 0x15548},
    {9, 4, 1, 1.0f, 0x20, 0x15548},    {11, 4, 1, 1.0f, 0x80, 0x15540},      {19, 4, 1, 1.0f, 0xA0, 0x1408},
};
// The screen column is 0 throughout, so these cuts never ask a team-mate to screen.
constexpr SPACING_MOVE kScorerMoves[4] = {
    {9, 0, 4, 1.0f, 0x1028, 0xFFEAA8B8}, {11, 0, 4, 1.0f, 0x10A0, 0xFFEAA2B8},
    {3, 0, 4, 1.0f, 0x280, 0xFFFFFFF0},  {15, 0, 4, 1.0f, 0x828, 0xFFFF7FF8},
};
// The handler masks have every bit set, bit 0 included, so as stored these rows also fit a handler
// without a spot or no handler at all. The two tables above need a handler on a spot.
constexpr SPACING_MOVE kBehaviourMoves[6] = {
    {19, 17, 0, 1.0f, 0x10A8, 0xFFFFFFFF}, {15, 17, 0, 1.0f, 0x1808, 0xFFFFFFFF}, {13, 17, 3, 1.0f, 0xA08, 0xFFFFFFFF},
    {4, 19, 0, 1.0f, 0x1400, 0xFFFFFFFF},  {9, 17, 0, 1.0f, 0x1008, 0xFFFFFFFF},  {15, 19, 2, 1.0f, 0x1028, 0xFFFFFFFF},
};

// Drive tables: {from, to, alternative}; six rows of two by the inside pattern, and a fixed four.
struct DRIVE_ENTRY {
    // From 0 marks an empty entry and alternative 0 means there is no second choice. Where from
    // and to are equal, staying put is the first choice: {18, 18, 1} keeps the holder of 18 there
    // or sends him to 1.
    int32_t from, to, alternative;
};
struct DRIVE_TABLE {
    DRIVE_ENTRY rows[6][2];
    DRIVE_ENTRY fixed[4];
};
constexpr DRIVE_TABLE kDriveTables[3] = {
    // A: the handler's target spot 3, 11 or 12
    {{{{18, 18, 1}, {0, 0, 0}}, {{19, 17, 0}, {20, 18, 0}}, {{17, 18, 0}, {19, 17, 0}}, {{18, 17, 0}, {20, 20, 19}},
      {{18, 18, 1}, {19, 17, 0}}, {{17, 17, 0}, {20, 18, 0}}},
     {{17, 18, 0}, {18, 17, 0}, {19, 17, 0}, {20, 18, 0}}},
    // B: the others
    {{{{18, 18, 1}, {0, 0, 0}}, {{19, 17, 0}, {20, 19, 0}}, {{17, 18, 0}, {19, 17, 0}}, {{18, 17, 0}, {20, 20, 18}},
      {{18, 18, 1}, {19, 17, 0}}, {{0, 0, 0}, {0, 0, 0}}},
     {{17, 17, 0}, {18, 14, 0}, {19, 17, 0}, {20, 18, 0}}},
    // C: 5 or 6
    {{{{17, 1, 0}, {18, 18, 20}}, {{19, 17, 0}, {0, 0, 0}}, {{17, 1, 0}, {19, 20, 0}}, {{20, 17, 0}, {18, 18, 20}},
      {{18, 18, 20}, {19, 17, 0}}, {{17, 1, 0}, {0, 0, 0}}},
     {{17, 1, 0}, {18, 20, 0}, {19, 17, 0}, {20, 20, 18}}},
};
static_assert(sizeof(kDriveTables) / sizeof(kDriveTables[0]) == 3, "tables A, B and C");

// Perimeter patterns: ring index rows for three and four players and their placement lists.
constexpr int32_t kThreeRows[3][3] = {{0, 2, 4}, {2, 4, 6}, {4, 6, 8}};
// The rows hold indexes into kRing, not spot numbers: {0, 2, 4, 6} means spots 5, 9, 3 and 10.
constexpr int32_t kFourRows[3][4] = {{0, 2, 4, 6}, {1, 3, 5, 7}, {2, 4, 6, 8}};
struct PLACEMENT {
    int32_t spot, alternative;
};
// Grouped by the handler's place among the sorted players, with one entry for each other player:
// three groups of two for three players, and in the longer lists four groups of three for four
// players.
constexpr PLACEMENT kPlaceRow1[6] = {{11, 0}, {6, 10}, {5, 9}, {12, 0}, {5, 9}, {12, 0}};
constexpr PLACEMENT kPlaceRow02[6] = {{3, 0}, {6, 10}, {5, 9}, {12, 0}, {5, 9}, {12, 0}};
constexpr PLACEMENT kPlaceRow4[12] = {{9, 0}, {12, 0}, {6, 0}, {11, 0}, {10, 0}, {6, 0}, {5, 0}, {9, 0}, {12, 0}, {5, 0}, {11, 0}, {10, 0}};
constexpr PLACEMENT kPlaceRow35[12] = {{9, 0}, {12, 0}, {6, 0}, {5, 0}, {12, 0}, {6, 0}, {5, 0}, {11, 0}, {10, 0}, {5, 0}, {11, 0}, {10, 0}};

// Post spacing: the holder of the first spot goes to the second.
constexpr PLACEMENT kPostSpacing[5] = {{17, 14}, {18, 14}, {19, 20}, {13, 14}, {15, 20}};
// Inside fill by the handler's spot.
struct FILL_ROW {
    int32_t handlerSpot;
    int32_t spots[3];
};
// Written for a handler in the middle or on the right; Spacing_FillInside mirrors both the key and
// the spots for the left.
constexpr FILL_ROW kInsideFill[3] = {{17, {7, 5, 9}}, {19, {11, 9, 3}}, {4, {3, 11, 12}}};

// Each holders entry and the spot in that player's record must name each other; a player's spot of
// 0 means he has none. The blocked masks outlive the reset in Spacing_Init because they do not
// depend on the team.
struct SPACING_SYSTEM {
    TEAM_AI_RECORD* team;
    SPACING_PLAYER players[SPACING_SLOTS];
    COURT_ACTOR* holders[FLOOR_SPOT_COUNT];
    SPACING_WATCH watch;
    uint32_t blocked[FLOOR_SPOT_COUNT][2];
    int32_t blockedBuilt;
};
SPACING_SYSTEM g_spacing;

float Rand() { return Rand_GlobalNextFloat(); }
bool IsPlayer(const COURT_ACTOR* a) { return a != nullptr && a->kind == ACTOR_KIND_PLAYER; }
bool IsSpot(int32_t s) { return s >= 0 && s < FLOOR_SPOT_COUNT; }
// The range test comes first because a shift by a negative or too large number would be undefined.
bool InMask(uint32_t mask, int32_t s) { return IsSpot(s) && (mask & (1u << s)) != 0; }
bool IsComputer(const COURT_ACTOR* a) { return a != nullptr && (a->control == nullptr || a->control->controllerIndex == -1); }
// One a special mode steers keeps his place: the spacing never moves him.
bool SpecialModeHolds(const COURT_ACTOR* a) { return a != nullptr && a->control != nullptr && (a->control->flags & CONTROL_SPECIAL_MODE) != 0; }
bool Busy(COURT_ACTOR* a) { return SpecialModeHolds(a) || Bhv_IsBusy(a) != 0; }

int32_t SlotOf(const COURT_ACTOR* a)
{
    // Players of another team get 0, so Rec gives null for them and the spot functions leave them
    // alone.
    if (!IsPlayer(a) || a->team == nullptr || a->team != g_spacing.team) return 0;
    const int32_t id = Actor_GetTeamNumber(const_cast<COURT_ACTOR*>(a));
    return id >= 1 && id <= SPACING_SLOTS ? id : 0;
}

SPACING_PLAYER* Rec(const COURT_ACTOR* a)
{
    const int32_t slot = SlotOf(a);
    return slot > 0 ? &g_spacing.players[slot - 1] : nullptr;
}

bool IsPost(const COURT_ACTOR* a)
{
    const SPACING_PLAYER* r = Rec(a);
    return r != nullptr && r->postPlayer != 0;
}

// The sign that turns a position into the attacking side's view: z times it is positive in the
// attacked half. It is 1 when no team or game state is set.
int32_t Direction() { return g_spacing.team != nullptr && g_spacing.team->gameState != nullptr && g_spacing.team->gameState->attackDirection < 0 ? -1 : 1; }

VECTOR4 Pos(const COURT_ACTOR* a)
{
    // A null actor reads as the middle of the floor.
    VECTOR4 p{0.0f, 0.0f, 0.0f, 1.0f};
    if (a != nullptr) Actor_GetPosition(a, &p);
    return p;
}

// The direction from the point to the attacked basket.
int32_t AngleToBasket(const VECTOR4& p) { return Math_Atan2ToAngle(-p.x, static_cast<float>(Direction()) * kBasketZ - p.z); }

VECTOR4 SpotPoint(int32_t spot)
{
    VECTOR4 p;
    Court_GetSpot(&p, spot);
    return p;
}

float DistanceSq(const VECTOR4& a, const VECTOR4& b) { return (a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z); }

uint32_t Occupied()
{
    uint32_t m = 0;
    for (int32_t s = 0; s < FLOOR_SPOT_COUNT; ++s) {
        if (g_spacing.holders[s] != nullptr) m |= 1u << s;
    }
    return m;
}

int32_t NearestSpot(const COURT_ACTOR* a, uint32_t mask) { return FloorSpot_FindNearestToPoint(&(const VECTOR4&)Pos(a), mask); }

uint32_t MoveTop(const COURT_ACTOR* a)
{
    const MOVE_STATE* m = a != nullptr ? a->moveState : nullptr;
    // The value with all bits set stands for no current move and equals none of the kinds compared
    // in this code.
    return m != nullptr && m->current != nullptr ? Move_KindOf(m->current->kind) : 0xFFFFFFFFu;
}

void MoveTo(COURT_ACTOR* a, int32_t spot)
{
    const VECTOR4 p = SpotPoint(spot);
    Bhv_StartMoveToSpot(a, &p, 1, 0, 0.0f, 0);
}

// Takes the spot and moves there when it is new to him.
void TakeAndMove(COURT_ACTOR* a, int32_t spot)
{
    // Lets callers repeat the same placement on each update without restarting a walk already
    // under way.
    if (Spacing_GetSpot(a) == spot) return;
    if (Spacing_TakeSpot(a, spot)) MoveTo(a, spot);
}

void BuildBlocked()
{
    for (const BLOCKED_ROW& row : kBlocked) {
        g_spacing.blocked[row.spot][0] = row.first;
        g_spacing.blocked[row.spot][1] = row.second;
        const int32_t m = FloorSpot_Mirror(row.spot);
        // A spot that is its own mirror keeps the masks just written.
        if (m != row.spot) {
            g_spacing.blocked[m][0] = FloorSpot_MirrorMask(row.first);
            g_spacing.blocked[m][1] = FloorSpot_MirrorMask(row.second);
        }
    }
    g_spacing.blockedBuilt = 1;
}

bool InBackcourt(const COURT_ACTOR* a) { return Pos(a).z * static_cast<float>(Direction()) < 0.0f; }

int32_t PlayersPerSide()
{
    int32_t n = 0;
    if (g_spacing.team == nullptr) return 0;
    // The cap bounds the walk along the linked players.
    for (COURT_ACTOR* a = g_spacing.team->onCourt; a != nullptr && n < 16; a = Actor_NextSameSide(a)) ++n;
    return n;
}

bool Freelance(COURT_ACTOR* handler)
{
    // The spacing needs a full side of five and a handler past midcourt.
    if (PlayersPerSide() != SPACING_SLOTS || InBackcourt(handler)) return false;
    const int32_t play = TeamPlay_GetPlayState(g_spacing.team);
    // Once a set play is over (or a motion side has brought the ball up) the motion offence plays
    // from the spacing's spots too.
    if (IsComputer(handler) && TeamPlay_GetOffenceType(g_spacing.team) != SPACING_OFFENCE_FREELANCE && play != TEAM_STATE_HOLD) return false;
    // In play states 3 to 5 the spacing holds back until 4 seconds after the play started.
    if (play >= 3 && play <= 5) return PlayRun_TimeSinceStart(g_spacing.team) >= 4.0f;
    return true;
}

int32_t RingIndex(int32_t spot, const int32_t* ring)
{
    // Gives -1 for a spot off the ring. An overload further down takes the ring first, so the
    // order of the arguments decides which one is called.
    for (int32_t i = 0; i < 9; ++i) {
        if (ring[i] == spot) return i;
    }
    return -1;
}

// A row qualifies as stored or mirrored; the chosen one is carried out.
bool RowQualifies(const SPACING_MOVE& row, bool mirror, int32_t playerSpot, int32_t handlerSpot, int32_t mode)
{
    const int32_t dest = mirror ? FloorSpot_Mirror(row.destination) : row.destination;
    const uint32_t pm = mirror ? FloorSpot_MirrorMask(row.playerSpots) : row.playerSpots;
    const uint32_t hm = mirror ? FloorSpot_MirrorMask(row.handlerSpots) : row.handlerSpots;
    if (!InMask(pm, playerSpot) || !InMask(hm, handlerSpot)) return false;
    // Offense mode 4 admits destinations on the perimeter and no others.
    if (mode == 4 && !InMask(kPerimeter, dest)) return false;
    if (g_spacing.holders[dest] != nullptr) return false;
    // Drawn last, so a row that fails the other tests uses up no random number.
    return Rand() < row.chance;
}

// A screen for the ball handler on the side his spot calls for.
void StartScreenFor(COURT_ACTOR* screener, COURT_ACTOR* handler)
{
    if (handler == nullptr) return;
    Bhv_StartHandlerScreen(screener, handler, Spacing_ScreenSide(handler), 0, 0);
}

template <size_t N> bool RunTable(COURT_ACTOR* player, COURT_ACTOR* handler, const SPACING_MOVE (&table)[N])
{
    const int32_t mode = Strategy_GetOffenseMode(g_spacing.team);
    const int32_t ps = Spacing_GetSpot(player);
    const int32_t hs = handler != nullptr ? Spacing_GetSpot(handler) : 0;
    int32_t picks[2 * N];
    int32_t count = 0;
    // Each table row is tried as stored and mirrored, and the fitting ones are collected as row
    // times two plus the mirror bit: 7 is row 3 mirrored. A row that fits both ways is listed
    // twice and so is twice as likely to be drawn.
    for (size_t i = 0; i < N; ++i) {
        for (int32_t m = 0; m < 2; ++m) {
            if (RowQualifies(table[i], m != 0, ps, hs, mode)) picks[count++] = static_cast<int32_t>(i) * 2 + m;
        }
    }
    if (count == 0) return false;
    // The remainder keeps the index inside the list even if the draw should come out as exactly 1.
    const int32_t pick = picks[static_cast<int32_t>(Rand() * static_cast<float>(count)) % count];
    const SPACING_MOVE& row = table[pick / 2];
    const bool mirror = (pick & 1) != 0;
    const int32_t dest = mirror ? FloorSpot_Mirror(row.destination) : row.destination;
    const VECTOR4 p = SpotPoint(dest);
    // The spot is claimed before the cut starts, so the screener lookup below and later searches
    // already see it as held.
    Spacing_TakeSpot(player, dest);
    Bhv_StartCurlCut(player, &p);
    if (row.screen != 0) {
        const int32_t screen = mirror ? FloorSpot_Mirror(row.screen) : row.screen;
        // The screen is optional: with nobody on that spot, or a busy player there, the cut still
        // goes ahead.
        if (COURT_ACTOR* screener = g_spacing.holders[screen]; screener != nullptr && screener != player && !Busy(screener)) StartScreenFor(screener, handler);
    }
    return true;
}

}  // namespace

// ---- Possession and frame ----

void Spacing_Init(TEAM_AI_RECORD* team)
{
    // The blocked masks are carried across the reset, so they are built from the rows just once.
    const int32_t built = g_spacing.blockedBuilt;
    uint32_t blocked[FLOOR_SPOT_COUNT][2];
    std::copy(&g_spacing.blocked[0][0], &g_spacing.blocked[0][0] + 2 * FLOOR_SPOT_COUNT, &blocked[0][0]);
    g_spacing = SPACING_SYSTEM{};
    if (built) std::copy(&blocked[0][0], &blocked[0][0] + 2 * FLOOR_SPOT_COUNT, &g_spacing.blocked[0][0]);
    else BuildBlocked();
    // Must be set before the loop below, because SlotOf answers 0 for anyone who is not on the
    // stored team.
    g_spacing.team = team;
    g_spacing.watch.shooters = 3;
    g_spacing.watch.lastFill = -kInfinity;
    g_spacing.watch.lastRegroup = -kInfinity;
    if (team == nullptr) return;
    COURT_ACTOR* bySlot[SPACING_SLOTS] = {};
    for (COURT_ACTOR* a = team->onCourt; a != nullptr; a = Actor_NextSameSide(a)) {
        const int32_t slot = SlotOf(a);
        if (slot > 0) bySlot[slot - 1] = a;
    }
    // The three best three-point shooters are the shooters; the best perimeter potential the scorer.
    int32_t rating[SPACING_SLOTS];
    for (int32_t i = 0; i < SPACING_SLOTS; ++i) {
        // Team numbers 4 and 5 are the post players.
        g_spacing.players[i].postPlayer = i + 1 > 3 ? 1 : 0;
        PLAYER_GAME_RECORD* r = bySlot[i] != nullptr ? Actor_GetGamePlayer(bySlot[i]) : nullptr;
        // An empty slot gets -1, which the selection below skips, so fewer than three shooters may
        // be marked.
        rating[i] = r != nullptr ? AI_GetRatingShotThree(r) : -1;
    }
    for (int32_t n = 0; n < g_spacing.watch.shooters; ++n) {
        int32_t best = -1;
        for (int32_t i = 0; i < SPACING_SLOTS; ++i) {
            // The strict comparison leaves a tie with the lower slot.
            if (rating[i] >= 0 && !g_spacing.players[i].shooter && (best < 0 || rating[i] > rating[best])) best = i;
        }
        if (best >= 0) g_spacing.players[best].shooter = 1;
    }
    int32_t scorer = -1;
    // Also the bar to clear: when none of the first three slots exceeds 0.9, the side has no
    // scorer.
    float potential = 0.9f;
    for (int32_t i = 0; i < 3; ++i) {
        if (bySlot[i] == nullptr) continue;
        const float p = RosterRating_GetOffense(Actor_GetRosterPlayer(bySlot[i]));
        if (p > potential) {
            potential = p;
            scorer = i;
        }
    }
    if (scorer >= 0) g_spacing.players[scorer].scorer = 1;
}

TEAM_AI_RECORD* Spacing_GetTeam() { return g_spacing.team; }
const SPACING_WATCH* Spacing_GetWatch() { return &g_spacing.watch; }
const SPACING_PLAYER* Spacing_GetPlayer(int32_t slot) { return slot >= 1 && slot <= SPACING_SLOTS ? &g_spacing.players[slot - 1] : nullptr; }
COURT_ACTOR* Spacing_GetSpotHolder(int32_t spot) { return IsSpot(spot) ? g_spacing.holders[spot] : nullptr; }

void Spacing_Update()
{
    BALL_RECORD* ball = Ball_GetGameBall();
    COURT_ACTOR* handler = ball != nullptr && IsPlayer(ball->holder) ? ball->holder : nullptr;
    // A loose ball does not reset anything; the stored team stays until a player of another team
    // holds the ball.
    if (handler != nullptr && handler->team != g_spacing.team) Spacing_Init(handler->team);
    // Runs before the checks below, so the state is followed even while the spacing itself does
    // not move anyone.
    Spacing_WatchHandler(handler);
    if (handler == nullptr) return;
    // A freelance side still in its own half is given a play call and no spacing for this update.
    if (TeamPlay_GetOffenceType(g_spacing.team) == SPACING_OFFENCE_FREELANCE && InBackcourt(handler)) {
        Team_RunPlay(0, 0);
        return;
    }
    if (!Freelance(handler)) return;
    for (COURT_ACTOR* a = g_spacing.team->onCourt; a != nullptr; a = Actor_NextSameSide(a)) {
        // Covers team-mates under a person's control. They are not walked anywhere: each is booked
        // on the spot nearest to where he stands, so the others space around him. That may take
        // the spot from a team-mate, who then has none.
        if (a == handler || IsComputer(a) || a->control == nullptr || (a->control->flags & 0x2u) != 0 || SpecialModeHolds(a)) continue;
        Bhv_StopCpuControl(a);
        Spacing_TakeSpot(a, NearestSpot(a, kAllSpots));
    }
    if (g_spacing.watch.state == SPACING_SPACED) {
        // Spread comes first because Fill looks up the handler's ring spot, which Spread has just
        // assigned.
        Spacing_Spread(handler);
        Spacing_Fill(handler, SPACING_SPACED);
        Spacing_Regroup(handler);
    } else {
        Spacing_Fill(handler, g_spacing.watch.state);
    }
}

// ---- The handler ----

int32_t Spacing_IsDriving(COURT_ACTOR* player)
{
    // With two or fewer players a side there is no spacing to collapse, and a post player's run
    // does not count as a drive.
    if (!IsPlayer(player) || player->motion == nullptr || PlayersPerSide() <= 2 || IsPost(player)) return 0;
    // A person's handler is judged by his movement alone; a computer handler must also be in a
    // driving behaviour on a freelance side.
    if (IsComputer(player) && (TeamPlay_GetOffenceType(g_spacing.team) != SPACING_OFFENCE_FREELANCE || !Bhv_IsDriving(player))) return 0;
    if (player->moveState == nullptr || (player->moveState->moveFlags & 0x10u) == 0 || (player->flags & 0x10u) != 0) return 0;
    const uint32_t kind = MoveTop(player);
    if (kind == 2 || kind == 30) return 0;
    const VECTOR4 v = player->motion->current.velocity;
    const float speed = std::sqrt(v.x * v.x + v.z * v.z);
    const VECTOR4 at = Pos(player);
    // Where he will be in 0.3 s at his present speed. This point, not his position, must come
    // within reach of the basket.
    const VECTOR4 ahead{at.x + v.x * 0.3f, 0.0f, at.z + v.z * 0.3f, 1.0f};
    const VECTOR4 basket{0.0f, 0.0f, static_cast<float>(Direction()) * kBasketZ, 1.0f};
    if (DistanceSq(ahead, basket) > SPACING_DRIVE_REACH * SPACING_DRIVE_REACH || speed < SPACING_DRIVE_SPEED) return 0;
    const int32_t heading = Math_Atan2ToAngle(v.x, v.z);
    const int32_t toBasket = Math_Atan2ToAngle(basket.x - at.x, basket.z - at.z);
    // Angles wrap at 16 bits, and the cast takes the short way round: heading 0xF000 against
    // 0x1000 differs by 57344, which becomes -8192.
    const int32_t off = static_cast<int16_t>(static_cast<uint16_t>(heading - toBasket));
    return (off < 0 ? -off : off) <= SPACING_DRIVE_ANGLE ? 1 : 0;
}

void Spacing_WatchHandler(COURT_ACTOR* player)
{
    SPACING_WATCH& w = g_spacing.watch;
    // A new handler, or none, drops the state to SPACING_NONE, so the default case below
    // classifies him afresh.
    if (player != w.handler) {
        w.handler = player;
        w.state = SPACING_NONE;
    }
    if (player == nullptr) return;
    const VECTOR4 basket{0.0f, 0.0f, static_cast<float>(Direction()) * kBasketZ, 1.0f};
    const float d = DistanceSq(Pos(player), basket);
    // Separate limits for entering and leaving the close state, so a handler hovering around one
    // distance does not flip between the two on each update.
    const float in = SPACING_CLOSE_IN * SPACING_CLOSE_IN, out = SPACING_CLOSE_OUT * SPACING_CLOSE_OUT;
    switch (w.state) {
    case SPACING_SPACED:
        if (Spacing_IsDriving(player)) {
            w.driveTime = Gameplay_GetTime();
            // Uses the target spot stored by an earlier update, since the line at the end of this
            // function refreshes it only while spaced. During a drive it thus keeps naming the
            // spot he set out from.
            Spacing_CollapseToDrive(player);
            w.state = SPACING_DRIVING;
        } else if (d < in) {
            w.state = SPACING_CLOSE;
            Spacing_SpaceForPost(player);
        }
        break;
    case SPACING_CLOSE:
        if (d > out) w.state = SPACING_SPACED;
        break;
    case SPACING_DRIVING:
        // The drive is held for a minimum time, so a short drop in speed does not end it at once.
        if (Gameplay_GetTime() - w.driveTime >= SPACING_DRIVE_HOLD && !Spacing_IsDriving(player)) {
            if (d >= in) {
                w.state = SPACING_SPACED;
            } else {
                if (MoveTop(player) == 0x1E) Spacing_SpaceForPost(player);
                w.state = SPACING_CLOSE;
            }
        }
        break;
    // First look at a handler. Between the two limits he counts as close, because this case
    // compares with the outer one.
    default:
        if (d >= out) {
            w.state = SPACING_SPACED;
        } else {
            // Checked here because Spacing_Update calls this function before its own Freelance
            // test.
            if (Freelance(player)) Spacing_SpaceForPost(player);
            w.state = SPACING_CLOSE;
        }
        break;
    }
    if (w.state == SPACING_SPACED) w.targetSpot = NearestSpot(player, kPerimeter);
}

// ---- Spots ----

int32_t Spacing_TakeSpot(COURT_ACTOR* player, int32_t spot)
{
    SPACING_PLAYER* r = Rec(player);
    if (r == nullptr || !IsSpot(spot)) return 0;
    // The old entry is cleared only if it still names him.
    if (r->spot > 0 && g_spacing.holders[r->spot] == player) g_spacing.holders[r->spot] = nullptr;
    // The previous holder loses his booking but is not moved. He shows up without a spot and can
    // be placed again, as Spacing_Spread does for players off the perimeter.
    if (COURT_ACTOR* old = g_spacing.holders[spot]; old != nullptr && old != player) {
        if (SPACING_PLAYER* o = Rec(old)) o->spot = 0;
    }
    g_spacing.holders[spot] = player;
    r->spot = spot;
    return 1;
}

void Spacing_FreeSpot(COURT_ACTOR* player)
{
    SPACING_PLAYER* r = Rec(player);
    if (r == nullptr) return;
    // Both directions are cleared together, which keeps the spot table and the player records in
    // step.
    if (r->spot > 0 && g_spacing.holders[r->spot] == player) g_spacing.holders[r->spot] = nullptr;
    r->spot = 0;
}

int32_t Spacing_GetSpot(const COURT_ACTOR* player)
{
    const SPACING_PLAYER* r = Rec(player);
    return r != nullptr ? r->spot : 0;
}

int32_t Spacing_GetSpotPoint(VECTOR4* out, const COURT_ACTOR* player)
{
    const int32_t spot = Spacing_GetSpot(player);
    // The output is left untouched when he has no spot.
    if (spot <= 0 || out == nullptr) return 0;
    Court_GetSpot(out, spot);
    return 1;
}

void Spacing_SetTarget(COURT_ACTOR* player, const VECTOR4* point)
{
    SPACING_PLAYER* r = Rec(player);
    if (r == nullptr || point == nullptr) return;
    // The point is copied, so the caller's vector need not outlive the call.
    r->savedTarget = *point;
    r->targetValid = 1;
}

void Spacing_ClearTarget(COURT_ACTOR* player)
{
    if (SPACING_PLAYER* r = Rec(player)) r->targetValid = 0;
}

int32_t Spacing_GetTarget(VECTOR4* out, const COURT_ACTOR* player)
{
    const SPACING_PLAYER* r = Rec(player);
    // A stored target counts while the side plays freelance; in another offence it is kept but
    // reported as absent.
    if (r == nullptr || !r->targetValid || TeamPlay_GetOffenceType(g_spacing.team) != SPACING_OFFENCE_FREELANCE) return 0;
    // A null output simply asks whether a target is set.
    if (out != nullptr) *out = r->savedTarget;
    return 1;
}

float Spacing_GetWaitTime(COURT_ACTOR* player)
{
    const SPACING_PLAYER* r = Rec(player);
    // The wait depends on the offense mode. In modes 0 and 1 it is spread by chance, a draw of 0.5
    // giving 3.25, while a scorer in mode 0 hurries once under 12 seconds are left.
    switch (Strategy_GetOffenseMode(g_spacing.team)) {
    case 0:
        if (r != nullptr && r->scorer && Ctrl_GetPossessionTimeLeft() < 12.0f) return Rand();
        return 0.5f + 5.5f * Rand();
    case 1: return 0.5f + 5.5f * Rand();
    case 4:
        if (IsPost(player)) {
            // A post player in mode 4 acts at once until all are in the zone. After that he waits
            // 1, or 99 when 6 seconds or less remain, which outlasts the possession.
            if (!Court_AreAllInZone(player)) return 0.0f;
            return Ctrl_GetPossessionTimeLeft() > 6.0f ? 1.0f : 99.0f;
        }
        return 5.0f;
    default: return player != nullptr && player == TeamPlay_GetDesignatedPlayer(g_spacing.team) ? 0.0f : 5.0f;
    }
}

// ---- Moves ----

void Spacing_Spread(COURT_ACTOR* handler)
{
    if (handler == nullptr || g_spacing.team == nullptr) return;
    // The handler is booked where he stands and is not sent walking. Anyone already booked there
    // loses the spot and, if he is free to move, is placed again further down.
    const int32_t own = NearestSpot(handler, kPerimeter);
    Spacing_TakeSpot(handler, own);
    // Neighbours of the handler's spot are left out as well, so nobody is sent right next to him.
    uint32_t free = kPerimeter & ~(1u << own) & ~FloorSpot_GetNeighbourMask(own);
    // A handler coming up on the next ring spot takes it; whoever stood there moves on round the ring.
    Spacing_FillRing(own, handler, &free, kRing);
    Spacing_FillRing(own, handler, &free, kMirroredRing);
    // The others off the perimeter, nearest to the handler first, each to the nearest free spot.
    COURT_ACTOR* order[SPACING_SLOTS];
    int32_t n = 0;
    for (COURT_ACTOR* a = g_spacing.team->onCourt; a != nullptr && n < SPACING_SLOTS; a = Actor_NextSameSide(a)) {
        // Players already on the perimeter keep their spots, which are taken out of the free set.
        // Post players, busy ones and those under a person's control are not sent anywhere either.
        if (a == handler || !IsComputer(a) || Busy(a) || IsPost(a) || InMask(kPerimeter, Spacing_GetSpot(a))) {
            if (InMask(kPerimeter, Spacing_GetSpot(a))) free &= ~(1u << Spacing_GetSpot(a));
            continue;
        }
        order[n++] = a;
    }
    const VECTOR4 hp = Pos(handler);
    std::sort(order, order + n, [&](COURT_ACTOR* x, COURT_ACTOR* y) { return DistanceSq(Pos(x), hp) < DistanceSq(Pos(y), hp); });
    for (int32_t i = 0; i < n && free != 0; ++i) {
        const int32_t spot = NearestSpot(order[i], free);
        // Nothing suitable is left, so the remaining players stay where they are.
        if (spot <= 0) break;
        TakeAndMove(order[i], spot);
        // Taking out the neighbours too keeps two newly placed players from ending up side by
        // side.
        free &= ~((1u << spot) | FloorSpot_GetNeighbourMask(spot));
    }
    // Comes last, after the perimeter is settled.
    Spacing_PostsToCorners(g_spacing.team);
}

namespace {

constexpr int32_t kRingSpots = 9;

int32_t RingIndex(const int32_t* ring, int32_t spot)
{
    for (int32_t i = 0; i < kRingSpots; ++i) {
        if (ring[i] == spot) return i;
    }
    return -1;
}

// A player the ring may lift: computer-controlled, not busy, no post player, not posting up.
bool Liftable(COURT_ACTOR* a, const COURT_ACTOR* handler)
{
    return a != nullptr && a != handler && IsComputer(a) && !Busy(a) && !IsPost(a) && MoveTop(a) != 0x41;
}

}  // namespace

void Spacing_FillRing(int32_t spot, COURT_ACTOR* handler, uint32_t* freeMask, const int32_t* ring)
{
    if (handler == nullptr || freeMask == nullptr || ring == nullptr || g_spacing.team == nullptr) return;
    const int32_t at = RingIndex(ring, spot);
    // A handler whose spot is not on the ring gives nothing to walk from.
    if (at < 0) return;
    int32_t walk = at + 1;
    // A handler already at the next spot takes it: whoever stands there makes room along the ring.
    COURT_ACTOR* lifted[SPACING_SLOTS];
    int32_t nLifted = 0;
    // Near enough to the next ring spot, the handler is treated as about to occupy it. With his
    // spot at 9 on kRing that is 11, and its holder is then offered 3, 12, 10, 8 and 6 in that
    // order.
    if (walk < kRingSpots && DistanceSq(Pos(handler), SpotPoint(ring[walk])) < kRingNear * kRingNear) {
        const int32_t s = ring[walk];
        *freeMask &= ~(1u << s);
        // A holder who may not be lifted stays, but the spot is closed to others all the same.
        if (COURT_ACTOR* holder = g_spacing.holders[s]; Liftable(holder, handler)) lifted[nLifted++] = holder;
        ++walk;
    }
    int32_t i = 0;
    for (int32_t k = walk; k < kRingSpots && i < nLifted; ++k) {
        const int32_t s = ring[k];
        // Both tests are needed: the mask rules out spots near the handler, the table those
        // already held.
        if (!InMask(*freeMask, s) || g_spacing.holders[s] != nullptr) continue;
        TakeAndMove(lifted[i++], s);
        *freeMask &= ~(1u << s);
    }
    // No room was left further along the ring, so the lifted player clears out with a cut.
    for (; i < nLifted; ++i) Spacing_CutToBasket(lifted[i]);
}

int32_t Spacing_PickPattern(COURT_ACTOR* handler)
{
    // Places the perimeter players around the handler by the pattern closest to where they already
    // are. Returns the row, 0 to 2 for three players and 3 to 5 for four, or -1 when no pattern
    // applies.
    if (handler == nullptr || g_spacing.team == nullptr) return -1;
    struct ENTRY {
        COURT_ACTOR* player;
        int32_t ring;
    };
    ENTRY e[SPACING_SLOTS];
    int32_t n = 0;
    for (COURT_ACTOR* a = g_spacing.team->onCourt; a != nullptr && n < SPACING_SLOTS; a = Actor_NextSameSide(a)) {
        if (IsPost(a)) continue;
        int32_t spot = Spacing_GetSpot(a);
        // The handler counts from the spot he was last spaced at, not from where a drive has taken
        // him.
        if (a == handler) spot = g_spacing.watch.targetSpot;
        else if (Busy(a) || !InMask(kPerimeter, spot)) spot = NearestSpot(a, kPerimeter);
        const int32_t r = RingIndex(kRing, spot);
        if (r < 0 && a != handler) continue;  // off the perimeter altogether
        e[n++] = ENTRY{a, r < 0 ? RingIndex(kRing, NearestSpot(a, kPerimeter)) : r};
    }
    if (n != 3 && n != 4) return -1;
    // Sorting by ring place lets the i-th player be compared with the i-th entry of a pattern row.
    std::stable_sort(e, e + n, [](const ENTRY& x, const ENTRY& y) { return x.ring < y.ring; });
    int32_t handlerAt = 0;
    for (int32_t i = 0; i < n; ++i) {
        if (e[i].player == handler) handlerAt = i;
    }
    int32_t best = 0, bestSum = 0;
    for (int32_t row = 0; row < 3; ++row) {
        int32_t sum = 0;
        for (int32_t i = 0; i < n; ++i) {
            const int32_t want = n == 3 ? kThreeRows[row][i] : kFourRows[row][i];
            const int32_t d = std::abs(e[i].ring - want);
            // The handler's distance counts three times. With players at ring places 1, 4 and 6
            // and the handler at 4, the rows score 9, 1 and 11, so the middle row wins; a tie
            // keeps the earlier row.
            sum += e[i].player == handler ? 3 * d : d;
        }
        if (row == 0 || sum < bestSum) {
            best = row;
            bestSum = sum;
        }
    }
    const int32_t row = n == 3 ? best : best + 3;
    const PLACEMENT* list = nullptr;
    bool mirror = false;
    // Rows 0 and 3 have no list of their own and use the mirrored lists of rows 2 and 5.
    switch (row) {
    case 1: list = kPlaceRow1; break;
    case 0: mirror = true; [[fallthrough]];
    case 2: list = kPlaceRow02; break;
    case 4: list = kPlaceRow4; break;
    case 3: mirror = true; [[fallthrough]];
    default: list = kPlaceRow35; break;
    }
    const int32_t per = n - 1;  // entries for the others at each position of the handler
    // In the example above the handler is second of three, so reading starts at entry 2: the first
    // player goes to spot 5 and the last to 12.
    int32_t k = handlerAt * per;
    for (int32_t i = 0; i < n; ++i) {
        COURT_ACTOR* a = e[i].player;
        if (a == handler) continue;
        // The entry is used up before the checks below, so a player who is skipped does not shift
        // the others onto the wrong entries.
        const PLACEMENT& p = list[k++];
        const int32_t spot = mirror ? FloorSpot_Mirror(p.spot) : p.spot;
        const int32_t alt = p.alternative != 0 ? (mirror ? FloorSpot_Mirror(p.alternative) : p.alternative) : 0;
        if (Busy(a) || !IsComputer(a)) continue;
        // A spot more than two ring places away is swapped for its alternative where there is one:
        // a player at 3 meant for 5 is four places off and goes to 9.
        const int32_t far = std::abs(RingIndex(kRing, spot) - e[i].ring);
        TakeAndMove(a, far > 2 && alt != 0 ? alt : spot);
    }
    return row;
}

void Spacing_PostsToCorners(TEAM_AI_RECORD* team)
{
    if (team == nullptr) return;
    BALL_RECORD* ball = Ball_GetGameBall();
    for (COURT_ACTOR* a = team->onCourt; a != nullptr; a = Actor_NextSameSide(a)) {
        // The ball holder, busy players and those in move kind 65 are left as they are.
        if (!IsPost(a) || !IsComputer(a) || Busy(a) || MoveTop(a) == 65 || (ball != nullptr && ball->holder == a)) continue;
        uint32_t inside = kInside;
        for (COURT_ACTOR* b = team->onCourt; b != nullptr; b = Actor_NextSameSide(b)) {
            if (b == a || !IsPost(b)) continue;
            const int32_t s = Spacing_GetSpot(b);
            // The two post players are kept on opposite sides and not both low. If the other one
            // is on 19, the right side leaves 18 and 20, and the low test then leaves 18.
            if (InMask(kRightSide, s)) inside &= (1u << 18) | (1u << 20);
            else if (InMask(kLeftSide, s)) inside &= (1u << 17) | (1u << 19);
            if (InMask(kLow, s)) inside &= ~kLow;
        }
        // Held spots drop out except his own, so a well-placed post player finds his own spot
        // again and does not move.
        inside &= ~Occupied() | (1u << Spacing_GetSpot(a));
        const int32_t spot = NearestSpot(a, inside);
        if (spot > 0) TakeAndMove(a, spot);
    }
}

void Spacing_Fill(COURT_ACTOR* handler, int32_t state)
{
    SPACING_WATCH& w = g_spacing.watch;
    if (handler == nullptr || Gameplay_GetTime() - w.lastFill < kFillInterval) return;
    if (handler->moveState == nullptr || (handler->moveState->moveFlags & 0x20u) == 0) return;
    // Stamped before the search, so an attempt that finds nobody also waits out the full interval.
    w.lastFill = Gameplay_GetTime();
    if (state == SPACING_SPACED) {
        // The ring is chosen so that the walk starts on the handler's side and leads across the
        // top to the other.
        const int32_t* ring = Pos(handler).x * static_cast<float>(Direction()) >= 0.0f ? kRing : kMirroredRing;
        const int32_t at = RingIndex(Spacing_GetSpot(handler), ring);
        if (at < 0 || at + 2 >= 9) return;
        const int32_t target = ring[at + 2];
        // Both of the next two ring spots must be empty. A handler on 7 needs 9 and 11 free, and
        // 11 is then filled, which leaves a gap beside him.
        if (g_spacing.holders[ring[at + 1]] != nullptr || g_spacing.holders[target] != nullptr) return;
        COURT_ACTOR* best = nullptr;
        float bestD = kInfinity;
        const VECTOR4 tp = SpotPoint(target);
        for (COURT_ACTOR* a = g_spacing.team->onCourt; a != nullptr; a = Actor_NextSameSide(a)) {
            if (a == handler || !IsComputer(a) || Busy(a)) continue;
            // A perimeter player nearer to midcourt than the handler is passed over; post players
            // are exempt.
            if (!IsPost(a) && std::fabs(Pos(a).z) < std::fabs(Pos(handler).z)) continue;
            const float d = DistanceSq(Pos(a), tp);
            if (d < bestD) {
                bestD = d;
                best = a;
            }
        }
        if (best != nullptr) TakeAndMove(best, target);
    } else if (state == SPACING_CLOSE) {
        Spacing_FillInside(handler);
    }
}

void Spacing_FillInside(COURT_ACTOR* handler)
{
    // The handler is matched to the middle spot 4 or an inside spot, then mirrored to the right
    // for the table. On 18 he reads the row of 17, and its spots 7, 5 and 9 are mirrored back to
    // 8, 6 and 10.
    int32_t spot = NearestSpot(handler, (1u << 4) | kInside);
    const bool left = InMask(kLeftSide, spot);
    if (left) spot = FloorSpot_Mirror(spot);
    for (const FILL_ROW& row : kInsideFill) {
        if (row.handlerSpot != spot) continue;
        for (int32_t s : row.spots) {
            const int32_t target = left ? FloorSpot_Mirror(s) : s;
            // Spots already held are skipped; for each empty one the nearest free computer player
            // is sent.
            if (g_spacing.holders[target] != nullptr) continue;
            COURT_ACTOR* best = nullptr;
            float bestD = kInfinity;
            for (COURT_ACTOR* a = g_spacing.team->onCourt; a != nullptr; a = Actor_NextSameSide(a)) {
                if (a == handler || !IsComputer(a) || Busy(a) || Spacing_GetSpot(a) == target) continue;
                const float d = DistanceSq(Pos(a), SpotPoint(target));
                if (d < bestD) {
                    bestD = d;
                    best = a;
                }
            }
            if (best != nullptr) TakeAndMove(best, target);
        }
    }
}

namespace {

// Of two open spots, the one whose direction from the attacked basket turns further from the
// handler's drive (the basket to his point 0.3 s ahead).
int32_t AwayFromDrive(COURT_ACTOR* handler, int32_t a, int32_t b)
{
    // Measured from the basket, so the angle tells how far a spot lies from the lane the drive
    // will use.
    const float bz = static_cast<float>(Direction()) * 1272.54f;
    VECTOR4 ahead{};
    Motion_PredictPosition(&ahead, handler, 0.3f);
    const int32_t drive = Math_Atan2ToAngle(ahead.x, ahead.z - bz);
    auto off = [&](int32_t spot) {
        const VECTOR4 p = SpotPoint(spot);
        return std::abs(static_cast<int32_t>(static_cast<int16_t>(Math_Atan2ToAngle(p.x, p.z - bz) - drive)));
    };
    // On a tie the first spot wins, which the caller passes as the entry's main destination.
    return off(b) > off(a) ? b : a;
}

}  // namespace

void Spacing_CollapseToDrive(COURT_ACTOR* handler)
{
    if (g_spacing.team == nullptr) return;
    const int32_t target = g_spacing.watch.targetSpot;
    // The table follows the spot the drive started from: the top spots 3, 11 and 12, the corner
    // pair 5 and 6, or the rest.
    const int32_t t = (target == 3 || target == 11 || target == 12) ? 0 : (target == 5 || target == 6) ? 2 : 1;
    const bool mirror = Pos(handler).x * static_cast<float>(Direction()) < 0.0f;
    // The post players' inside spots choose the pattern row.
    int32_t posts[2] = {0, 0}, n = 0;
    for (COURT_ACTOR* a = g_spacing.team->onCourt; a != nullptr && n < 2; a = Actor_NextSameSide(a)) {
        // Post spots are turned into the tables' own half before they are compared.
        if (IsPost(a) && InMask(kInside, Spacing_GetSpot(a))) posts[n++] = mirror ? FloorSpot_Mirror(Spacing_GetSpot(a)) : Spacing_GetSpot(a);
    }
    // Used when fewer than two post players hold inside spots; all four entries are then tried,
    // each naming a different inside spot.
    const DRIVE_ENTRY* entries = kDriveTables[t].fixed;
    int32_t count = 4;
    if (n == 2) {
        const int32_t lo = std::min(posts[0], posts[1]), hi = std::max(posts[0], posts[1]);
        // Row 0 remains for pairs not listed below, such as 17 and 18.
        int32_t row = 0;
        if (lo == 17 && hi == 19) row = mirror ? 3 : 2;
        else if (lo == 18 && hi == 19) row = mirror ? 5 : 4;
        else if (lo == 17 && hi == 20) row = mirror ? 4 : 5;
        else if (lo == 18 && hi == 20) row = mirror ? 2 : 3;
        else if (lo == 19 && hi == 20) row = 1;
        entries = kDriveTables[t].rows[row];
        count = 2;
    }
    // The second limit comes to 2 for two post players and to 4 otherwise, the same as count.
    for (int32_t i = 0; i < count && i < std::max(n, 1) + (n == 2 ? 0 : 3); ++i) {
        const DRIVE_ENTRY& e = entries[i];
        if (e.from == 0) continue;
        const int32_t from = mirror ? FloorSpot_Mirror(e.from) : e.from;
        COURT_ACTOR* who = g_spacing.holders[from];
        if (who == nullptr || who == handler || Busy(who)) continue;
        const int32_t to = mirror ? FloorSpot_Mirror(e.to) : e.to;
        const int32_t alt = e.alternative != 0 ? (mirror ? FloorSpot_Mirror(e.alternative) : e.alternative) : 0;
        if (alt == 0) {
            // Without an alternative he goes only if the destination is empty.
            if (g_spacing.holders[to] == nullptr) TakeAndMove(who, to);
        } else if (to != from && g_spacing.holders[to] != nullptr && g_spacing.holders[to] != who) {
            // The destination is held by someone else, so the alternative is used if it is empty
            // or is the spot he already has.
            if (g_spacing.holders[alt] == nullptr || alt == from) TakeAndMove(who, alt);
        } else if (g_spacing.holders[alt] != nullptr && g_spacing.holders[alt] != who) {
            // Here the destination is empty or his own and the alternative is taken, which settles
            // it.
            TakeAndMove(who, to);
        } else {
            // Both are open to him. If the choice is his present spot, TakeAndMove does nothing
            // and he stays.
            TakeAndMove(who, AwayFromDrive(handler, to, alt));
        }
    }
    // The inside moves come first; the perimeter is then rearranged around the drive.
    Spacing_PickPattern(handler);
}

void Spacing_SpaceForPost(COURT_ACTOR* handler)
{
    if (g_spacing.team == nullptr) return;
    // Three perimeter players two ring spots apart, then the inside moves.
    const int32_t* ring = Pos(handler).x * static_cast<float>(Direction()) >= 0.0f ? kRing : kMirroredRing;
    // The middle pattern: indexes 2, 4 and 6 give spots 9, 3 and 10 on kRing, or 10, 3 and 9 on
    // its mirror.
    const int32_t (&row)[3] = kThreeRows[1];
    int32_t placed = 0;
    uint32_t blocked = 0;
    for (COURT_ACTOR* a = g_spacing.team->onCourt; a != nullptr && placed < 3; a = Actor_NextSameSide(a)) {
        if (a == handler || IsPost(a) || !IsComputer(a) || Busy(a)) continue;
        const int32_t spot = ring[row[placed++]];
        TakeAndMove(a, spot);
        // Gathers the spots that the new perimeter places rule out for the post moves below.
        blocked |= g_spacing.blocked[spot][0];
    }
    const uint32_t free = kAllSpots & ~blocked & ~Occupied();
    for (const PLACEMENT& p : kPostSpacing) {
        COURT_ACTOR* who = g_spacing.holders[p.spot];
        if (who == nullptr || who == handler || Busy(who)) continue;
        // The listed destination is tried first, then the nearest spot neither held nor ruled out.
        if (g_spacing.holders[p.alternative] == nullptr) TakeAndMove(who, p.alternative);
        else if (const int32_t s = NearestSpot(who, free); s > 0) TakeAndMove(who, s);
    }
}

void Spacing_Regroup(COURT_ACTOR* handler)
{
    SPACING_WATCH& w = g_spacing.watch;
    // Sets one team-mate in motion at a time, on a freelance side and no sooner than the regroup
    // interval allows.
    if (TeamPlay_GetOffenceType(g_spacing.team) != SPACING_OFFENCE_FREELANCE || Gameplay_GetTime() - w.lastRegroup < kRegroupInterval) return;
    // The handler must have been in his present move for more than 2 seconds.
    if (handler->moveState == nullptr || handler->moveState->timeInMove <= 2.0f) return;
    w.lastRegroup = Gameplay_GetTime();
    COURT_ACTOR* pool[SPACING_SLOTS];
    float weights[SPACING_SLOTS];
    float total = 0.0f;
    int32_t n = 0;
    for (COURT_ACTOR* a = g_spacing.team->onCourt; a != nullptr && n < SPACING_SLOTS; a = Actor_NextSameSide(a)) {
        if (a == handler || !IsComputer(a)) continue;
        // One busy team-mate calls off the whole attempt. The time is already stamped, so the next
        // try comes a full interval later.
        if (Busy(a)) return;
        const float p = RosterRating_GetOffense(Actor_GetRosterPlayer(a));
        // Better attackers are chosen more often. The weight runs in joined straight pieces: 0.5
        // up to a potential of 0.5, then 1 at 0.8, 2 at 0.9 and 3 at 1.0, so 0.65 gives 0.75.
        const float wgt = p <= 0.5f ? 0.5f : p <= 0.8f ? 0.5f + (p - 0.5f) / 0.3f * 0.5f : p <= 0.9f ? 1.0f + (p - 0.8f) * 10.0f : 2.0f + (p - 0.9f) * 10.0f;
        pool[n] = a;
        weights[n++] = wgt;
        total += wgt;
    }
    if (n == 0) return;
    float draw = Rand() * total;
    for (int32_t i = 0; i < n; ++i) {
        draw -= weights[i];
        // The last player also catches a draw that rounding leaves slightly above 0.
        if (draw <= 0.0f || i == n - 1) {
            Spacing_ChooseMove(pool[i]);
            return;
        }
    }
}

void Spacing_PostUp(COURT_ACTOR* player, int32_t side)
{
    if (Rec(player) == nullptr || TeamPlay_GetOffenceType(g_spacing.team) != SPACING_OFFENCE_FREELANCE) return;
    for (int32_t s : kPostSpots) {
        // A non-zero side uses the spots as listed, 5, 9, 13 and 15; zero uses their mirrors. The
        // first empty one is taken.
        const int32_t spot = side ? s : FloorSpot_Mirror(s);
        if (g_spacing.holders[spot] != nullptr) continue;
        TakeAndMove(player, spot);
        // The neighbouring spot is given up by its holder to make room. He loses the booking but
        // is not moved here.
        if (spot == 5 && g_spacing.holders[7] != nullptr) Spacing_FreeSpot(g_spacing.holders[7]);
        if (spot == 6 && g_spacing.holders[8] != nullptr) Spacing_FreeSpot(g_spacing.holders[8]);
        return;
    }
}

void Spacing_CutToBasket(COURT_ACTOR* player)
{
    // Spot 2 is the cut's destination; an actor the spacing does not track is left alone.
    if (!Spacing_TakeSpot(player, 2)) return;
    Bhv_StopCpuControl(player);
    const VECTOR4 p = SpotPoint(2);
    Bhv_StartCurlCut(player, &p);
}

int32_t Spacing_TryMoves(COURT_ACTOR* player, COURT_ACTOR* handler, float a, float b)
{
    const SPACING_PLAYER* r = Rec(player);
    if (r == nullptr) return 0;
    // Chance a sends a scorer to his own table. That choice is final: if no row fits, the result
    // is 0 and the other moves are not tried.
    if (r->scorer && Rand() < a) return RunTable(player, handler, kScorerMoves) ? 1 : 0;
    // Chance b picks the back door cut while the floor is spaced, again without falling back to
    // the table.
    if (g_spacing.watch.state == SPACING_SPACED && Rand() < b) return Spacing_BackDoor(player);
    return RunTable(player, handler, kFirstMoves) ? 1 : 0;
}

int32_t Spacing_ChooseMove(COURT_ACTOR* player)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    COURT_ACTOR* handler = ball != nullptr && IsPlayer(ball->holder) ? ball->holder : nullptr;
    const SPACING_PLAYER* r = Rec(player);
    if (r == nullptr || handler == nullptr) return 0;
    const int32_t mode = Strategy_GetOffenseMode(g_spacing.team);
    // Post players mostly screen: not at all in mode 1, while in mode 4 they only look for an open
    // ring spot, and only if marked as shooters.
    if (r->postPlayer) {
        if (mode == 1) return 0;
        if (mode == 4) return r->shooter ? Spacing_FindOpenRing(player) : 0;
        if (Spacing_Screen(player, handler)) return 1;
        return Spacing_DriveScreen(player);
    }
    if (mode == 4 && r->shooter) return Rand() < 0.5f ? (RunTable(player, handler, kFirstMoves) ? 1 : 0) : Spacing_FindOpenRing(player);
    if (mode == 0 || mode == 1 || mode == 4) return Spacing_TryMoves(player, handler, 0.5f, 0.15f);
    // In the remaining modes the designated player is the one who moves; the others hold their
    // spots.
    if (player != TeamPlay_GetDesignatedPlayer(g_spacing.team)) return 0;
    // The last argument rules out the back door cut here. A scorer uses his own table half the
    // time in mode 3 and practically always in the other modes.
    return Spacing_TryMoves(player, handler, mode == 3 ? 0.5f : 1.0f, 0.0f);
}

int32_t Spacing_ChooseBehaviourMove(COURT_ACTOR* player)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    // The holder is passed on unchecked because the behaviour rows accept a missing handler.
    return RunTable(player, ball != nullptr ? ball->holder : nullptr, kBehaviourMoves) ? 1 : 0;
}

int32_t Spacing_BackDoor(COURT_ACTOR* player)
{
    const int32_t spot = Spacing_GetSpot(player);
    // No back door from the three top spots, nor while someone is already booked on spot 2.
    if (spot == 3 || spot == 11 || spot == 12 || g_spacing.holders[2] != nullptr) return 0;
    const int32_t low = Pos(player).x * static_cast<float>(Direction()) >= 0.0f ? 17 : 18;
    // A busy player on the inside spot of the cutter's side would be in the way; an idle one does
    // not stop the cut.
    if (COURT_ACTOR* h = g_spacing.holders[low]; h != nullptr && Busy(h)) return 0;
    Spacing_TakeSpot(player, 2);
    Bhv_StartCutToBasket(player, nullptr, 0);
    return 1;
}

int32_t Spacing_Screen(COURT_ACTOR* screener, COURT_ACTOR* handler)
{
    if (screener == nullptr || handler == nullptr || Game_GetGameType() == GAME_TYPE_PRACTICE) return 0;
    const int32_t spot = NearestSpot(handler, kPerimeter);
    // The spots listed as blocked for the handler's place must be empty, apart from that place
    // itself. With the handler at 5, anyone booked on 7 or 13 prevents the screen.
    if (!InMask(kPerimeter, spot) || (g_spacing.blocked[spot][0] & Occupied() & ~(1u << spot)) != 0) return 0;
    if (DistanceSq(Pos(screener), Pos(handler)) > kScreenRange * kScreenRange) return 0;
    // The screener leaves his spot for good, so it is opened to the others.
    Spacing_FreeSpot(screener);
    StartScreenFor(screener, handler);
    return 1;
}

int32_t Spacing_ScreenSide(COURT_ACTOR* player)
{
    const int32_t spot = NearestSpot(player, kPerimeter);
    // At the two ends of the ring the side is fixed. Elsewhere a single held neighbour decides it,
    // and if both or neither are held, the way he faces relative to the basket does.
    if (spot == 6 || spot == 8) return 1;
    if (spot == 5 || spot == 7) return 0;
    const int32_t at = RingIndex(spot, kRing);
    // Both neighbours exist only away from the ends, so the index stays inside the ring.
    if (at > 0 && at < 8) {
        const bool after = g_spacing.holders[kRing[at + 1]] != nullptr, before = g_spacing.holders[kRing[at - 1]] != nullptr;
        if (after && !before) return 1;
        if (before && !after) return 0;
    }
    const int32_t toBasket = AngleToBasket(Pos(player));
    const int32_t facing = player != nullptr && player->motion != nullptr ? player->motion->current.facing : 0;
    return static_cast<int16_t>(static_cast<uint16_t>(facing - toBasket)) > 0 ? 1 : 0;
}

int32_t Spacing_FollowUp(COURT_ACTOR* player, int32_t option, int32_t facing)
{
    // Option 1 is a plain cut. Options 2 and 3 walk him to spot 5 or 9 or its mirror and let him
    // wait there.
    if (option == 1) return Bhv_StartCutToBasket(player, nullptr, 0) != 0 ? 1 : 0;
    if ((option != 2 && option != 3) || Rec(player) == nullptr) return 0;
    const int32_t spot = option == 2 ? 5 : 9;
    const VECTOR4 p = Pos(player);
    const int32_t toBasket = AngleToBasket(p);
    const auto side = [&](int32_t angle) { return static_cast<int16_t>(static_cast<uint16_t>(angle - toBasket)) > 0; };
    const bool looks = side(facing);
    // The spot on the side he faces; when both or neither lie there, the nearer one.
    const int32_t candidates[2] = {spot, FloorSpot_Mirror(spot)};
    int32_t best = 0;
    float bestDistance = 0.0f;
    bool bestOnSide = false;
    for (int32_t c : candidates) {
        const VECTOR4 q = SpotPoint(c);
        const bool onSide = side(Math_Atan2ToAngle(q.x - p.x, q.z - p.z)) == looks;
        const float distance = DistanceSq(p, q);
        // The first candidate is accepted as it is. The second replaces it if it alone lies on the
        // side he faces, or if both agree on that and it is nearer.
        if (best == 0 || (onSide && !bestOnSide) || (onSide == bestOnSide && distance < bestDistance)) {
            best = c;
            bestDistance = distance;
            bestOnSide = onSide;
        }
    }
    if (!Spacing_TakeSpot(player, best)) return 0;
    const VECTOR4 q = SpotPoint(best);
    Bhv_StartWalkAndWait(player, &q);
    return 1;
}

int32_t Spacing_FindOpenRing(COURT_ACTOR* player)
{
    const uint32_t occupied = Occupied();
    uint32_t open = 0;
    for (int32_t s : kRing) {
        // Open means that neither the spot nor a neighbour is held. The player's own spot counts
        // as held, so he is not sent to the place next to him.
        if ((occupied & (1u << s)) == 0 && (FloorSpot_GetNeighbourMask(s) & occupied) == 0) open |= 1u << s;
    }
    const int32_t spot = open != 0 ? NearestSpot(player, open) : 0;
    if (spot <= 0) return 0;
    TakeAndMove(player, spot);
    return 1;
}

int32_t Spacing_DriveScreen(COURT_ACTOR* player)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    COURT_ACTOR* handler = ball != nullptr && IsPlayer(ball->holder) ? ball->holder : nullptr;
    if (handler == nullptr || g_spacing.team == nullptr) return 0;
    const bool left = Pos(handler).x * static_cast<float>(Direction()) < 0.0f;
    // The right-hand masks name handler spots 3, 4, 5, 7, 9, 11 and 15 and inside spots 2, 13 and
    // 17. The inside ones must all be empty; for the left half both masks are mirrored.
    const uint32_t handlerSpots = left ? FloorSpot_MirrorMask(0x8AB8u) : 0x8AB8u;
    const uint32_t inside = left ? FloorSpot_MirrorMask(0x22004u) : 0x22004u;
    if (!InMask(handlerSpots, NearestSpot(handler, kAllSpots)) || (Occupied() & inside) != 0) return 0;
    const int32_t spot = left ? 18 : 17;
    Spacing_TakeSpot(player, spot);
    VECTOR4 p = SpotPoint(spot);
    const float r = std::sqrt(p.x * p.x);
    // Keeps the meeting point at least 304.8 to the side of the middle line: an x of 200 becomes
    // 304.8 and -200 becomes -304.8. An x of exactly 0 goes to the handler's side.
    if (r < 304.8f) p.x = (p.x < 0.0f || (p.x == 0.0f && left) ? -304.8f : 304.8f);
    Bhv_StartMoveToSpot(player, &p, 2, 0, 0.0f, 0);
    StartScreenFor(player, handler);
    return 1;
}

void Spacing_PassAndCut(COURT_ACTOR* passer, COURT_ACTOR* catcher)
{
    // Between two perimeter players the passer first tries an ordinary move, and if he gets one
    // nothing more happens.
    if (InMask(kPerimeter, NearestSpot(passer, kAllSpots)) && InMask(kPerimeter, NearestSpot(catcher, kAllSpots)) && Spacing_ChooseMove(passer))
        return;
    const int32_t cs = Spacing_GetSpot(catcher), ps = Spacing_GetSpot(passer);
    // Spots 3 and 4 are on neither side, so a pass from the top never counts as the same side.
    const bool sameSide = (InMask(kRightSide, cs) && InMask(kRightSide, ps)) || (InMask(kLeftSide, cs) && InMask(kLeftSide, ps));
    // After a pass inside from the same half, the passer cuts three times in ten.
    if (IsPost(catcher) && !IsPost(passer) && InMask(kInside, cs) && InMask(kPerimeterAndMiddle, ps) && sameSide && Rand() < 0.3f)
        Spacing_CutToBasket(passer);
}

// ---- Callers' hooks ----

void Spacing_OnCatch(COURT_ACTOR* catcher, BALL_RECORD* ball)
{
    // Applies to a live catch from a team-mate, on the tracked freelance side and near enough to
    // the basket; other catches change nothing here.
    if (catcher == nullptr || ball == nullptr || Game_GetPhase() != PHASE_LIVE) return;
    if (catcher->team != g_spacing.team || TeamPlay_GetOffenceType(g_spacing.team) != SPACING_OFFENCE_FREELANCE) return;
    COURT_ACTOR* passer = ball->lastHolder;
    if (!IsPlayer(passer) || passer->team != catcher->team) return;
    const VECTOR4 basket{0.0f, 0.0f, static_cast<float>(Direction()) * kBasketZ, 1.0f};
    if (DistanceSq(Pos(catcher), basket) > kCatchRange * kCatchRange) return;
    const int32_t near = NearestSpot(catcher, kAllSpots);
    // One catch in five on the perimeter in mode 0 calls a screen from the first post player who
    // is not busy. The search ends with him even if Spacing_Screen refuses.
    if (Strategy_GetOffenseMode(g_spacing.team) == 0 && InMask(kPerimeter, near) && Rand() < 0.2f) {
        for (COURT_ACTOR* a = g_spacing.team->onCourt; a != nullptr; a = Actor_NextSameSide(a)) {
            if (a != catcher && IsPost(a) && !Busy(a)) {
                Bhv_StopCpuControl(a);
                Spacing_Screen(a, catcher);
                break;
            }
        }
    }
    if (IsComputer(catcher)) {
        if (Bhv_CatchDecisionActs(catcher)) return;
        PLAYER_GAME_RECORD* r = Actor_GetGamePlayer(catcher);
        const float rating = r != nullptr ? static_cast<float>(AI_GetRating05(r)) : 50.0f;
        // Attack chance by the same rating: 30 -> 0.1, 50 -> 0.2, 75 -> 0.35, 99 -> 0.5.
        const float attack = rating <= 30.0f ? 0.1f : rating <= 50.0f ? 0.1f + (rating - 30.0f) * 0.005f : rating <= 75.0f ? 0.2f + (rating - 50.0f) * 0.006f
                                                                                                                 : 0.35f + (std::min(rating, 99.0f) - 75.0f) * 0.00625f;
        // A rating of 60 gives 0.2 + 10 x 0.006 = 0.26. The attack comes from spot 4, 13 to 16, 19
        // or 20.
        if (InMask(kAttackSpots, near) && Rand() < attack) {
            Bhv_StopCpuControl(catcher);
            Bhv_StartOffenceDefault(catcher);
            return;
        }
        // Isolation chance by rating: 30 -> 0, 50 -> 0.2, 75 -> 0.4, 99 -> 0.7.
        const float iso = rating <= 30.0f ? 0.0f : rating <= 50.0f ? (rating - 30.0f) * 0.01f : rating <= 75.0f ? 0.2f + (rating - 50.0f) * 0.008f
                                                                                                                : 0.4f + (std::min(rating, 99.0f) - 75.0f) * 0.0125f;
        // Drawn separately after a failed attack. Returning here skips the passer's cut, so the
        // catcher is left to himself.
        if (InMask(kCatchSpots, near) && Rand() < iso) {
            Bhv_StopCpuControl(catcher);
            return;
        }
    }
    // Reached by a person's catcher, and by a computer one who neither attacks nor isolates.
    Spacing_PassAndCut(passer, catcher);
}

void Spacing_OnUserTakeOver(COURT_ACTOR* user, COURT_ACTOR* player)
{
    if (Game_GetPhase() != PHASE_LIVE || user == nullptr || player == nullptr || IsComputer(user) || !IsComputer(player)) return;
    BALL_RECORD* ball = Ball_GetGameBall();
    // The pass to this player is still due for release, so he keeps moving with a cut; otherwise
    // only a freelance side's player has his behaviour stopped.
    if (ball != nullptr && ball->passReceiver == player && ball->releaseTime >= Gameplay_GetTime()) {
        Bhv_StopCpuControl(player);
        Spacing_CutToBasket(player);
    } else if (TeamPlay_GetOffenceType(player->team) == SPACING_OFFENCE_FREELANCE) {
        Bhv_StopCpuControl(player);
    }
}

void Spacing_OnCommand(int32_t a, int32_t b, COURT_ACTOR* player)
{
    (void)a;
    (void)b;
    if (Game_GetPhase() != PHASE_LIVE || player == nullptr || player->team == nullptr) return;
    const int32_t own = Actor_GetTeamNumber(player);
    // Numbers 1 to 3 call on 4 or 5. A caller who is himself 4 or 5 may also get number 3, since
    // just one other post player is left.
    const int32_t first = own >= 4 ? 3 : 4;
    COURT_ACTOR* best = nullptr;
    float bestD = kInfinity;
    for (COURT_ACTOR* m = player->team->onCourt; m != nullptr; m = Actor_NextSameSide(m)) {
        const int32_t id = Actor_GetTeamNumber(m);
        if (m == player || id < first || id > SPACING_SLOTS) continue;
        const float d = DistanceSq(Pos(m), Pos(player));
        if (d < bestD) {
            bestD = d;
            best = m;
        }
    }
    if (best == nullptr) return;
    // His spot is given up before he leaves to screen, as in Spacing_Screen.
    Spacing_FreeSpot(best);
    Bhv_StopCpuControl(best);
    StartScreenFor(best, player);
}

// ---- The motion offence ----
// The motion offence plays from the spacing's spots: its slot is the player's spot, its action the
// spacing's move for him (a screen away from the ball or for the handler, a cut), timed by the
// side's late-game strategy.

float Motion_GetActionDelay(COURT_ACTOR* player)
{
    TEAM_AI_RECORD* team = player != nullptr ? player->team : nullptr;
    // A player of a side the spacing is not tracking has no record and is treated as having no
    // target.
    const SPACING_PLAYER* r = team == g_spacing.team ? Rec(player) : nullptr;
    const bool flagged = r != nullptr && r->targetValid != 0;
    const float left = Ctrl_GetPossessionTimeLeft();
    // Shaped like Spacing_GetWaitTime, but a stored target takes the place of the scorer mark and
    // the post role. In mode 4 a player without one waits 99, and one with a target goes at once
    // when 6 seconds or less remain.
    switch (Strategy_GetOffenseMode(team)) {
    case 0:
        if (flagged && left < 12.0f) return Rand();
        return 0.5f + 5.5f * Rand();
    case 1: return 0.5f + 5.5f * Rand();
    case 4:
        if (!flagged) return 99.0f;
        return left > 6.0f ? 1.0f : 0.0f;
    default: return player == TeamPlay_GetDesignatedPlayer(team) ? 0.0f : 5.0f;
    }
}

int32_t Motion_TryAction(COURT_ACTOR* player)
{
    if (!IsPlayer(player) || player->team != g_spacing.team) return 0;
    BALL_RECORD* ball = Ball_GetGameBall();
    // Moves are for players off the ball, while a player holds it and this one is not already
    // busy.
    if (ball == nullptr || !IsPlayer(ball->holder) || ball->holder == player || Busy(player)) return 0;
    return Spacing_ChooseMove(player);
}

int32_t Motion_GetPlayerSpot(COURT_ACTOR* player, VECTOR4* out)
{
    // The spot table covers the tracked team alone, so other players report no spot.
    if (!IsPlayer(player) || player->team != g_spacing.team) return 0;
    return Spacing_GetSpotPoint(out, player);
}

int32_t Motion_GetModeWord() { return Strategy_GetOffenseMode(g_spacing.team); }

int32_t TeamAI_GetMotionLock(COURT_ACTOR* player)
{
    // Anything but a computer-controlled player is locked, which keeps the motion offence from
    // steering a person's player.
    if (!IsPlayer(player) || !IsComputer(player)) return 1;
    // Off the ball the freelance spacing moves a freelance side's players itself.
    BALL_RECORD* ball = Ball_GetGameBall();
    const bool holder = ball != nullptr && ball->holder == player;
    // The ball holder is not locked, and neither are players of a side in another offence.
    return !holder && TeamPlay_GetOffenceType(player->team) == SPACING_OFFENCE_FREELANCE ? 1 : 0;
}
