/*
 * Turns an animation's injury token into an injury and carries that injury through the stoppage
 * until the game resumes. A token passes the gate in Injury_CanOccur, then one random roll against
 * a chance built from the move, the weight difference, the player's rating, the frequency slider
 * and the trainer. Injury_Start picks the type, writes it to the records and starts the injury
 * move. Injury_EnterStoppage, Injury_Update and Injury_Resume then run the pause in that order.
 * They share g_injury, which holds a single injury. Separately, Injury_PlanScene works out which
 * teammates walk beside the injured player and where.
 */
#include "basketball/code/ai/drivefinish.h"

#include <cfloat>

#include "basketball/code/ai/injury.h"
#include "basketball/code/ai/contact.h"

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/getup.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/ai/injurystop.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/fouls.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/sliders.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/teamrec.h"
#include "common/code/shell/demo.h"
#include "basketball/code/director/gamedirector.h"
#include "basketball/code/director/gametimers.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "basketball/code/ai/usercontrol.h"
#include "core/random.h"
#include "basketball/code/ai/eventpost.h"
#include "basketball/code/ai/substitutions.h"
#include "common/code/roster/seasonqueries.h"

namespace {

enum : int32_t {
    PRACTICE = 4,
    SPECIAL_EVENT = 7,
    STREET = 8,
    MAX_INJURED = 2,       // a side with more injured players gets no further injury
    RETURN_MIN = 60,       // seconds of game time out of the game
    RETURN_SPREAD = 121,
    TRAINER_LEVELS = 5,
    TRAINER_LEVEL_DEFAULT = 1,
    WEIGHT_MARGIN = 30,    // pounds
};
constexpr float kLastSeconds = 25.0f;  // no injury with this little on the game clock

// The index is the injury type number used in the records and in kTokens. Both day bounds are
// inclusive. Type 0 must keep weight 0, because that is what stops the weighted draws from ever
// choosing "healthy". The continues column decides in Injury_Resume whether the player is
// substituted.
constexpr INJURY_TYPE_ROW kTypes[INJURY_TYPE_COUNT] = {
    // min  max  continues weight linked
    {0, 0, 1, 0, 0},        {1, 5, 1, 150, 0},     {7, 14, 1, 50, 0},     {280, 315, 0, 2, 1},
    {3, 7, 1, 150, 0},      {21, 28, 0, 25, 4},    {35, 49, 0, 5, 0},     {2, 5, 1, 15, 0},
    {14, 28, 0, 20, 0},     {280, 315, 0, 1, 8},   {14, 21, 1, 30, 0},    {7, 14, 1, 50, 0},
    {14, 21, 1, 10, 0},     {2, 5, 1, 50, 0},      {5, 10, 1, 3, 0},      {28, 35, 1, 17, 0},
    {14, 21, 1, 8, 0},      {7, 14, 1, 40, 0},     {14, 21, 0, 10, 0},    {14, 21, 1, 65, 0},
    {7, 21, 0, 35, 13},     {7, 14, 1, 20, 0},     {2, 5, 1, 10, 0},      {5, 10, 1, 50, 0},
    {28, 42, 0, 1, 0},      {28, 42, 0, 3, 22},    {21, 28, 1, 35, 0},    {28, 35, 0, 10, 0},
    {1, 3, 1, 65, 0},       {14, 21, 1, 12, 0},    {7, 14, 1, 3, 0},      {1, 5, 1, 30, 0},
    {5, 10, 1, 3, 0},       {280, 315, 0, 1, 1},   {2, 7, 1, 2, 0},       {14, 21, 0, 3, 0},
    {7, 14, 1, 7, 0},       {28, 35, 0, 7, 0},     {7, 14, 1, 3, 0},
};
static_assert(sizeof(kTypes) / sizeof(kTypes[0]) == INJURY_TYPE_COUNT);

// Evaluated at compile time, so a changed weight without a matching INJURY_WEIGHT_TOTAL stops the
// build.
constexpr int32_t TotalWeight()
{
    int32_t sum = 0;
    for (const INJURY_TYPE_ROW& r : kTypes) sum += r.weight;
    return sum;
}
static_assert(TotalWeight() == INJURY_WEIGHT_TOTAL);

// The injury move's two animations of a row are numbered 2 x row (normal) and 2 x row + 1
// (mirrored) in the move system's injury set.
#define ROW(n, a, b, arg) {{2 * (n), 2 * (n) + 1}, a, b, arg}
// Row 0 is a placeholder, so that a token's row number, which starts at 1, can index the table
// directly. ROW(3, 6, 5, 1) gives animations 6 and 7, candidate types 6 and 5, and argument 1. The
// type columns index kTypes, so they must stay below INJURY_TYPE_COUNT.
constexpr INJURY_TOKEN_ROW kTokens[INJURY_TOKEN_ROWS] = {
    {{0, 0}, 0, 0, 0},
    ROW(1, 6, 5, 1),   ROW(2, 4, 0, 0),   ROW(3, 6, 5, 1),   ROW(4, 4, 0, 0),   ROW(5, 4, 0, 0),
    ROW(6, 8, 9, 1),   ROW(7, 8, 9, 1),   ROW(8, 4, 0, 0),   ROW(9, 6, 5, 1),   ROW(10, 20, 0, 2),
    ROW(11, 30, 13, 2), ROW(12, 13, 0, 0), ROW(13, 30, 0, 2), ROW(14, 38, 16, 0), ROW(15, 14, 0, 0),
    ROW(16, 1, 2, 0),  ROW(17, 1, 0, 0),  ROW(18, 1, 0, 0),  ROW(19, 35, 0, 3), ROW(20, 35, 0, 3),
    ROW(21, 35, 0, 0), ROW(22, 18, 0, 0), ROW(23, 18, 0, 0), ROW(24, 25, 0, 0), ROW(25, 22, 16, 0),
};
#undef ROW
static_assert(sizeof(kTokens) / sizeof(kTokens[0]) == INJURY_TOKEN_ROWS);

// The chance falls as the rating rises. At each key kMid is twice kLow and kHigh three times kLow.
// Ratings must rise strictly from key to key, because Injury_EvalChance divides by the gap between
// neighbours.
constexpr INJURY_CHANCE_CURVE kLow = {{{0, 0.16f}, {60, 0.11f}, {75, 0.07f}, {90, 0.04f}, {100, 0.02f}}};
constexpr INJURY_CHANCE_CURVE kMid = {{{0, 0.32f}, {60, 0.22f}, {75, 0.14f}, {90, 0.08f}, {100, 0.04f}}};
constexpr INJURY_CHANCE_CURVE kHigh = {{{0, 0.48f}, {60, 0.33f}, {75, 0.21f}, {90, 0.12f}, {100, 0.06f}}};

// Rows: move category; columns: more than 30 lb heavier, within 30 lb, 30 lb or more lighter.
constexpr const INJURY_CHANCE_CURVE* kChanceTable[INJURY_MOVE_CATEGORIES][INJURY_WEIGHT_COLUMNS] = {
    {&kLow, &kMid, &kHigh},   // other moves
    {&kLow, &kLow, &kMid},    // 0x20, 0x29, 0x2E
    {&kLow, &kMid, &kHigh},   // 0x09, the kind-0x4F moves
    {&kMid, &kMid, &kHigh},   // 0x10, 0x11, 0x21
    {&kMid, &kHigh, &kHigh},  // 0x35, 0x36
    {&kLow, &kMid, &kMid},    // 0x2F
};

constexpr RESPONSE_CURVE kFrequency = {-1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 100.0f};

constexpr float kTrainerFactor[TRAINER_LEVELS] = {1.1f, 1.0f, 0.9f, 0.75f, 0.5f};
static_assert(sizeof(kTrainerFactor) / sizeof(kTrainerFactor[0]) == TRAINER_LEVELS);

// Injuries start only after the whistle: never in the warm-up, nor in live play, where a fall
// would have to stop the play itself.
constexpr int32_t kBlockedPhases[] = {PHASE_WARMUP, PHASE_LIVE};

// The one injury in progress. Injury_Start fills all but savedPhase, which Injury_EnterStoppage
// sets. Injury_Resume clears everything except savedPhase, so that value stays readable
// afterwards. While pending is set, Injury_CanOccur refuses another injury.
struct INJURY_MODULE {
    int32_t pending;
    COURT_ACTOR* actor;
    PLAYER_RECORD* player;
    int32_t tokenRow;
    int32_t savedPhase;
};
INJURY_MODULE g_injury = {};

int32_t IsExcludedGameType(int32_t type) { return type == PRACTICE || type == SPECIAL_EVENT || type == STREET; }

// Gives 0 to n - 1. The low 32 bits of the random value are taken as unsigned, so the remainder
// cannot be negative. n must be positive, since 0 would divide by zero.
int32_t RandomBelow(int32_t n)
{
    return static_cast<int32_t>(static_cast<uint32_t>(Rand_GlobalNext64()) % static_cast<uint32_t>(n));
}

// Looks for one player of the side who is off the court and may play. A player without a game
// record cannot be recognised as on court, so he is judged by Player_MayPlay alone.
int32_t HasBenchPlayer(const TEAM_AI_RECORD* side)
{
    for (PLAYER_RECORD* p = TeamAI_GetFirstPlayer(side); p != nullptr; p = TeamAI_GetNextPlayer(side, p)) {
        const PLAYER_GAME_RECORD* r = static_cast<const PLAYER_GAME_RECORD*>(p->gameRecord);
        if (r != nullptr && GamePlayer_IsOnCourt(r)) continue;
        if (Player_MayPlay(p)) return 1;
    }
    return 0;
}

}  // namespace

// The scene plan is not reset here, since Injury_PlanScene empties it at the start of every call.
void Injury_Init() { g_injury = {}; }
void Injury_Shutdown() { g_injury = {}; }

int32_t Injury_IsBlockedPhase(int32_t phase)
{
    for (int32_t p : kBlockedPhases) {
        if (p == phase) return 1;
    }
    return 0;
}

// The gate before any roll; every condition must hold. The roster walk for a substitute comes
// last, after the cheaper tests.
int32_t Injury_CanOccur(COURT_ACTOR* actor)
{
    if (!GameSettings_GetInjuries()) return 0;
    if (IsExcludedGameType(GameSettings_GetGameType())) return 0;
    if (Demo_IsRunning()) return 0;
    if (Injury_IsBlockedPhase(Game_GetPhase())) return 0;
    // Exactly 25 seconds left already counts as too late.
    if (!(Game_GetGameClock() > kLastSeconds)) return 0;
    if (g_injury.pending) return 0;
    if (actor == nullptr || actor->team == nullptr) return 0;
    const TEAM_RECORD* team = TeamAI_GetGameTeam(actor->team);
    // The test is "more than", so with two injured players counted a third injury is still
    // possible, and with three it is not. A side without a team record skips the count.
    if (team != nullptr && RosterTeam_CountInjuredInOrder(team) > MAX_INJURED) return 0;
    return HasBenchPlayer(actor->team);
}

// Picks the row of kChanceTable from the move being played. The tests run in order and the first
// match wins, so a move that satisfies the category 2 helpers is never looked at for categories 3
// to 5. An actor without a move state gets kind -1, which matches none of the listed kinds.
int32_t Injury_GetMoveCategory(const COURT_ACTOR* actor)
{
    int32_t kind = actor != nullptr && actor->moveState != nullptr ? MoveState_GetKind(actor->moveState) : -1;
    if (kind == 0x20 || kind == 0x29 || kind == 0x2E) return 1;
    if (Mvs_IsInShotMove4F(actor) || Mvs_IsInContactPartnerMove(actor) || kind == 0x09) return 2;
    if (kind == 0x10 || kind == 0x11 || kind == 0x21) return 3;
    if (kind == 0x35 || kind == 0x36) return 4;
    if (kind == 0x2F) return 5;
    return 0;
}

// Picks the column of kChanceTable from the weight difference to the most contacted player.
// Without such a player the middle column is used. The limits are not symmetric: 31 pounds heavier
// gives column 0, 30 heavier gives 1, 29 lighter gives 1 and 30 lighter gives 2.
int32_t Injury_GetWeightColumn(const COURT_ACTOR* actor)
{
    const COURT_ACTOR* other = Contact_FindMostContactedPlayer(actor);
    if (other == nullptr || other->kind != ACTOR_KIND_PLAYER) return 1;
    int32_t d = Actor_GetWeight(actor) - Actor_GetWeight(other);
    if (d > WEIGHT_MARGIN) return 0;
    if (d > -WEIGHT_MARGIN) return 1;
    return 2;
}

const INJURY_CHANCE_CURVE* Injury_GetChanceCurve(const COURT_ACTOR* actor)
{
    return kChanceTable[Injury_GetMoveCategory(actor)][Injury_GetWeightColumn(actor)];
}

// Interpolates linearly between neighbouring keys and holds the end values outside them. For kMid
// and rating 70 the keys are 60 and 75, so the result is 0.22 + (0.14 - 0.22) x 10 / 15, about
// 0.167. A rating of 0 or less gives 0.32, one above 100 gives 0.04.
float Injury_EvalChance(const INJURY_CHANCE_CURVE* curve, float rating)
{
    const INJURY_CHANCE_KEY* k = curve->keys;
    const int32_t n = 5;
    if (!(rating > k[0].rating)) return k[0].chance;
    for (int32_t i = 1; i < n; ++i) {
        if (rating <= k[i].rating) {
            return k[i - 1].chance + (k[i].chance - k[i - 1].chance) * (rating - k[i - 1].rating) / (k[i].rating - k[i - 1].rating);
        }
    }
    return k[n - 1].chance;
}

float Injury_GetFrequencyFactor(float slider) { return AI_EvalCurve(&kFrequency, slider); }

float Injury_GetTrainerFactor(const TEAM_AI_RECORD* side)
{
    const TEAM_RECORD* team = side != nullptr ? TeamAI_GetGameTeam(side) : nullptr;
    const STAFF_RECORD* trainer = team != nullptr ? RosterTeam_FindStaff(team, INJURY_TRAINER_ROLE, 0) : nullptr;
    int32_t level = trainer != nullptr ? Staff_GetField(trainer, STAFF_FIELD_BYTE28) : TRAINER_LEVEL_DEFAULT;
    if (level < 0 || level >= TRAINER_LEVELS) level = TRAINER_LEVEL_DEFAULT;
    return kTrainerFactor[level];
}

// Multiplies the curve's chance by the slider and trainer factors. For example 0.48 from kHigh at
// rating 0, with a trainer factor of 1.1 and a frequency factor of 1, gives 0.528. The product is
// clamped to 0..1 so that it can be compared with one random number. An actor without a game
// record cannot be hurt.
float Injury_GetChance(COURT_ACTOR* actor)
{
    PLAYER_GAME_RECORD* record = Actor_GetGamePlayer(actor);
    if (record == nullptr) return 0.0f;
    float c = Injury_EvalChance(Injury_GetChanceCurve(actor), static_cast<float>(AI_GetRating25(record)));
    if (!(c > 0.0f)) return 0.0f;
    int32_t cpu = actor->team != nullptr ? TeamAI_IsCpuSide(actor->team) : 0;
    float f = Injury_GetFrequencyFactor(Sliders_GetValue(INJURY_SLIDER_FREQUENCY, cpu));
    float t = Injury_GetTrainerFactor(actor->team);
    float p = t * f * c;
    return p < 0.0f ? 0.0f : (p > 1.0f ? 1.0f : p);
}

// Entry point for the animation system. Returns 1 only when an injury really started; a won roll
// can still give 0 if Injury_Start finds no type.
int32_t Injury_OnAnimToken(COURT_ACTOR* actor, uint32_t animationFlags, const INJURY_TOKEN* token)
{
    // Animation data: a row outside the table or a variant other than 0 and 1 starts nothing.
    if (token == nullptr || token->row < 1 || token->row >= INJURY_TOKEN_ROWS) return 0;
    if (token->variant != 0 && token->variant != 1) return 0;
    if (!Injury_CanOccur(actor)) return 0;
    // Mirrored play swaps the two variants, so variant 0 in a mirrored animation becomes index 1,
    // and 1 becomes 0. The index later selects the injury animation.
    int32_t index = (animationFlags & INJURY_ANIM_MIRRORED) != 0 ? 1 - token->variant : token->variant;
    float p = Injury_GetChance(actor);
    if (!(p > 0.0f)) return 0;
    if (Rand_GlobalNextFloat() < p) return Injury_Start(token->row, actor, index);
    return 0;
}

// ---- The injury scene ----

namespace {

constexpr int32_t kSceneAttendants = 2;
constexpr float kSceneBeside = 91.44f;  // cm to either side of the injured player

// The current plan. The actors fill from slot 0, nearest first, and only the first count entries
// have a target. Each new plan overwrites it, so a caller that needs a target for longer must copy
// it.
struct INJURY_SCENE {
    int32_t count;
    COURT_ACTOR* actors[kSceneAttendants];
    VECTOR4 targets[kSceneAttendants];
};
INJURY_SCENE g_scene = {};

}  // namespace

// Rebuilds the plan from current positions. Because the slots go by distance, a later call can
// choose other teammates or swap their sides. Returns 0 to 2, and 0 when there is no injured actor
// or he has no team.
int32_t Injury_PlanScene(COURT_ACTOR* injured)
{
    g_scene = INJURY_SCENE{};
    if (injured == nullptr || injured->team == nullptr) return 0;
    VECTOR4 at{};
    Actor_GetPosition(injured, &at);
    // His two nearest teammates on the court come to his sides and walk off with him.
    float best[kSceneAttendants] = {FLT_MAX, FLT_MAX};
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        if (a == injured || a->team != injured->team || a->kind != ACTOR_KIND_PLAYER || Actor_IsNotTeamPlayer(a)) continue;
        VECTOR4 p{};
        Actor_GetPosition(a, &p);
        // Squared distance on the floor plane is enough, as the values are only compared with each
        // other.
        const float d = (p.x - at.x) * (p.x - at.x) + (p.z - at.z) * (p.z - at.z);
        // Keeps a short list sorted by distance. With squared distances 900, 400 and 600 in that
        // order, 900 takes slot 0, then 400 pushes it to slot 1, then 600 replaces 900, leaving
        // 400 and 600. On a tie the player found first keeps his slot.
        for (int32_t i = 0; i < kSceneAttendants; ++i) {
            if (!(d < best[i])) continue;
            for (int32_t j = kSceneAttendants - 1; j > i; --j) {
                best[j] = best[j - 1];
                g_scene.actors[j] = g_scene.actors[j - 1];
            }
            best[i] = d;
            g_scene.actors[i] = a;
            break;
        }
    }
    const int32_t facing = Anm_GetActorFacing(injured);
    // The unit vector across his facing. At facing 0 it is (1, 0), so slot 0 gets a place 91.44 cm
    // along +x from him and slot 1 the same distance along -x.
    const float sx = Math_CosAngle16(static_cast<ANGLE16>(facing)), sz = -Math_SinAngle16(static_cast<ANGLE16>(facing));
    for (int32_t i = 0; i < kSceneAttendants && g_scene.actors[i] != nullptr; ++i) {
        const float side = i == 0 ? 1.0f : -1.0f;
        g_scene.targets[i] = VECTOR4{at.x + side * kSceneBeside * sx, 0.0f, at.z + side * kSceneBeside * sz, 1.0f};
        g_scene.count = i + 1;
    }
    return g_scene.count;
}

// Reads the last plan, so Injury_PlanScene has to run first. Either output may be null, and both
// are left untouched when the result is null.
COURT_ACTOR* Injury_GetSceneActor(int32_t i, VECTOR4* target, int32_t* word)
{
    if (i < 0 || i >= g_scene.count) return nullptr;
    if (target != nullptr) *target = g_scene.targets[i];
    if (word != nullptr) *word = i;  // his side of the injured: 0 right, 1 left
    return g_scene.actors[i];
}

// Does not look at pending itself; the token path relies on Injury_CanOccur for that, and a direct
// call replaces the stored injury. Nothing is changed until a type has been chosen, so a return of
// 0 leaves no trace apart from the random numbers drawn.
int32_t Injury_Start(int32_t row, COURT_ACTOR* actor, int32_t index)
{
    const INJURY_TOKEN_ROW* token = Injury_GetTokenTableRow(row);
    if (token == nullptr || actor == nullptr || (index != 0 && index != 1)) return 0;
    int32_t chosen = 0;
    int32_t sum = 0;
    // Weighted choice in one pass: each candidate replaces the earlier one with probability weight
    // / sum so far. For token row 1, type 6 (weight 5) is taken first, then type 5 (weight 25)
    // replaces it with 25 / 30, which leaves 1 in 6 and 5 in 6. An empty second candidate is type
    // 0 with weight 0 and never wins.
    for (int32_t candidate : {token->typeA, token->typeB}) {
        int32_t w = kTypes[candidate].weight;
        sum += w;
        float r = Rand_GlobalNextFloat();
        if (w > 0 && r < static_cast<float>(w) / static_cast<float>(sum)) chosen = candidate;
    }
    if (chosen == 0) return 0;

    PLAYER_RECORD* player = Actor_GetRosterPlayer(actor);
    g_injury.pending = 1;
    g_injury.actor = actor;
    g_injury.player = player;
    g_injury.tokenRow = row;

    const INJURY_TYPE_ROW& type = kTypes[chosen];
    // The + 1 makes maxDays reachable: type 5 gives 21 + 0..7, so 21 to 28 days.
    int32_t days = type.minDays + RandomBelow(type.maxDays - type.minDays + 1);
    // The type in the game record is what later decides whether he is substituted and whether he
    // stays down during the stoppage.
    if (PLAYER_GAME_RECORD* record = Actor_GetGamePlayer(actor)) GamePlayer_SetInjury(record, chosen);
    if (player != nullptr) {
        SeasonQuery_SetInjury(player, chosen, days, 0);
        SeasonQuery_SetLastInjury(player, chosen, days);
    }
    // Tokens never get this far in practice, because Injury_CanOccur refuses that game type. The
    // test matters for direct calls.
    if (GameSettings_GetGameType() != PRACTICE || GameType_Is4Sub1()) EventLog_PostInjury(actor, chosen);
    Mvs_StartInjuryMove(actor, token->animations[index], token->argument, index);
    // Clears the "already set up" mark of the last stoppage. Without this Bhv_StartInjuryStoppage
    // would return at once for the second injury.
    Bhv_ResetInjuryStoppage();
    return 1;
}

// The same one-pass weighted choice over the whole table. Type 0 is skipped because the sum is
// still 0, type 1 is then taken with 150 / 150, type 2 replaces it with 50 / 200, and so on. In
// the end each type has weight / 1001.
int32_t Injury_PickType()
{
    int32_t result = 0;
    int32_t sum = 0;
    for (int32_t i = 0; i < INJURY_TYPE_COUNT; ++i) {
        int32_t w = kTypes[i].weight;
        sum += w;
        float r = Rand_GlobalNextFloat();
        if (sum > 0 && r < static_cast<float>(w) / static_cast<float>(sum)) result = i;
    }
    return result;
}

// Timer 79 is zeroed before the phase changes, because Injury_Update ends the stoppage on any
// non-zero reading. The old phase must be saved before it is overwritten, as Injury_Resume chooses
// the way back from it.
void Injury_EnterStoppage()
{
    GameTimer_Set(79, 0);
    GameHold_Clear();
    g_injury.savedPhase = Game_GetPhase();
    Game_SetPhase(PHASE_INJURY);
    EventLog_PostInjuryStoppage(g_injury.actor);
}

void Injury_Update(float)
{
    if (Game_GetPhase() == PHASE_INJURY && GameTimer_Get(79) != 0.0f) Injury_Resume();
}

// Ends the stoppage: first settles whether the player leaves, then forgets the injury, then
// returns to play by the saved phase. The hold cleared by Injury_EnterStoppage is set again here.
void Injury_Resume()
{
    GameHold_Set();
    COURT_ACTOR* actor = g_injury.actor;
    PLAYER_GAME_RECORD* record = actor != nullptr ? Actor_GetGamePlayer(actor) : nullptr;
    if (record != nullptr) {
        const INJURY_TYPE_ROW* type = Injury_GetTypeRow(record->injuryType);
        // A player whose type lets him continue stays in the game, and his injury state is not
        // touched here.
        if (type != nullptr && type->continues == 0) {
            Subs_ExecuteForInjury(actor);
            record->injuryState = INJURY_STATE_OUT;
            // 60 plus 0 to 120 seconds. Hurt at elapsed time 300, he can return between 360 and
            // 480.
            record->injuryReturnTime = Game_GetElapsedTime() + static_cast<float>(RETURN_MIN + RandomBelow(RETURN_SPREAD));
        }
    }
    // Cleared only after the substitution has used the actor, and before the phase change or
    // whistle action, so that those run with no injury pending.
    g_injury.pending = 0;
    g_injury.actor = nullptr;
    g_injury.player = nullptr;
    g_injury.tokenRow = 0;

    if (g_injury.savedPhase == PHASE_TIMEOUT) {
        Game_SetPhase(PHASE_TIMEOUT);
        return;
    }
    // The interrupted whistle's own action takes over, and no phase is set here. Without an action
    // the code falls through to the dead ball.
    if (g_injury.savedPhase == PHASE_WHISTLE) {
        const PENDING_WHISTLE& whistle = Game_GetState()->whistle;
        if (whistle.action != nullptr) {
            whistle.action();
            return;
        }
    }
    // A restart that was already prepared is kept. Otherwise the offence gets one, so that the
    // dead ball phase always begins with a restart.
    if (!Control_IsRestartPrepared()) {
        TEAM_AI_RECORD* offence = Game_GetState()->offence;
        Game_SetRestartForKind(offence, 0, 0);
        Control_PrepareRestart(offence, 0);
    }
    Game_SetPhase(PHASE_DEAD_BALL);
}

// Moves each player whose time out is over from "out" to a carried state. Leaving the "out" state
// also makes the return event post only once. It does not put him back on the court.
void Injury_UpdateReturns()
{
    const float now = Game_GetElapsedTime();
    for (int32_t i = 0; i < GAME_PLAYER_RECORDS; ++i) {
        PLAYER_GAME_RECORD* r = GamePlayer_GetRecord(i);
        if (r == nullptr || r->injuryState != INJURY_STATE_OUT || now < r->injuryReturnTime) continue;
        const INJURY_TYPE_ROW* type = Injury_GetTypeRow(r->injuryType);
        r->injuryState = type != nullptr && type->continues != 0 ? INJURY_STATE_CARRIED : INJURY_STATE_CARRIED_MILD;
        EventLog_PostInjuryReturn(r->rosterPlayer);
    }
}

const INJURY_TYPE_ROW* Injury_GetTypeRow(int32_t type)
{
    return type >= 0 && type < INJURY_TYPE_COUNT ? &kTypes[type] : nullptr;
}

const INJURY_TOKEN_ROW* Injury_GetTokenTableRow(int32_t row)
{
    return row >= 1 && row < INJURY_TOKEN_ROWS ? &kTokens[row] : nullptr;
}

int32_t Injury_IsPending() { return g_injury.pending; }
COURT_ACTOR* Injury_GetInjuredActor() { return g_injury.actor; }
PLAYER_RECORD* Injury_GetInjuredPlayer() { return g_injury.player; }
int32_t Injury_GetTokenRow() { return g_injury.tokenRow; }
int32_t Injury_GetSavedPhase() { return g_injury.savedPhase; }

// A null side or a missing iterator gives null, so a loop over the players simply ends without a
// turn.
PLAYER_RECORD* TeamAI_GetFirstPlayer(const TEAM_AI_RECORD* side)
{
    return side != nullptr && side->firstPlayer != nullptr ? side->firstPlayer() : nullptr;
}

PLAYER_RECORD* TeamAI_GetNextPlayer(const TEAM_AI_RECORD* side, PLAYER_RECORD* player)
{
    return side != nullptr && side->nextPlayer != nullptr && player != nullptr ? side->nextPlayer(player) : nullptr;
}
