#include "basketball/code/ai/dribbletable.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmpose.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/dribblecontext.h"
#include "basketball/code/ai/dribblelaunch.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/moveclips.h"
#include "basketball/code/ai/playermotion.h"
#include "common/code/animation/control.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/locomotion.h"
#include "common/code/animation/move.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anmsample.h"
#include "core/random.h"
#include "core/maths.h"

namespace {

// ---- The tables' keys: {key, rows carrying it} ----
struct KEY_RUN {
    int32_t key;
    int32_t count;
};

template <size_t N> constexpr int32_t RowsOf(const KEY_RUN (&runs)[N])
{
    int32_t n = 0;
    for (const KEY_RUN& r : runs) n += r.count;
    return n;
}

constexpr KEY_RUN kSelector2Keys[] = {
    {1, 1},  {2, 1},  {3, 1},  {4, 1},  {5, 1},  {6, 1},  {7, 1},  {8, 1},  {9, 3},  {10, 3}, {11, 1}, {12, 1},
    {13, 4}, {14, 4}, {15, 1}, {16, 1}, {18, 2}, {20, 2}, {23, 2}, {24, 2}, {25, 2}, {26, 2}, {27, 1}, {28, 1},
    {29, 1}, {30, 1}, {31, 1}, {32, 1}, {33, 2}, {34, 1}, {35, 1}, {36, 1}, {37, 1}, {38, 1}, {40, 2}, {41, 1},
    {42, 1}, {43, 1}, {44, 1}, {45, 1}, {47, 1}, {48, 1}, {49, 1}, {50, 1}, {51, 1}, {52, 1}, {53, 1}, {54, 1},
    {55, 1}, {56, 1}, {57, 1}, {58, 1}};
constexpr KEY_RUN kSelector6Keys[] = {{59, 15}, {60, 15}, {61, 3}, {62, 3}, {63, 1}, {64, 1},
                                      {65, 1},  {66, 1},  {69, 1}, {70, 1}};
constexpr KEY_RUN kSelector3Keys[] = {{21, 7}, {22, 7}};
constexpr KEY_RUN kSelector01Keys[] = {{17, 5}, {18, 1}, {19, 5}, {20, 1}};
constexpr KEY_RUN kSelector5Keys[] = {{17, 1}, {18, 1}, {19, 1}, {20, 1}};
constexpr KEY_RUN kStandKeys[] = {{3, 1},  {4, 1},  {25, 1}, {26, 1}, {25, 1}, {26, 1}, {27, 1}, {28, 1}, {31, 1},
                                  {32, 1}, {33, 1}, {34, 1}, {29, 1}, {30, 1}, {1, 1},  {2, 1},  {1, 1},  {2, 1},
                                  {14, 1}, {15, 1}, {16, 1}, {17, 1}, {18, 1}, {19, 1}, {20, 1}, {21, 1}, {22, 1},
                                  {23, 1}, {24, 1}, {12, 1}, {13, 1}, {10, 1}, {11, 1}};
static_assert(RowsOf(kSelector2Keys) == 70);
static_assert(RowsOf(kSelector6Keys) == 42);
static_assert(RowsOf(kSelector3Keys) == 14);
static_assert(RowsOf(kSelector01Keys) == 12);
static_assert(RowsOf(kSelector5Keys) == 4);
static_assert(RowsOf(kStandKeys) == 33);

// The turn a placeholder row's clip makes, by its key (degrees).
constexpr int32_t TurnOfKey(int32_t key, bool stand)
{
    if (stand) return 0;
    switch (key) {
    case 43: return 180;
    case 44: return -180;
    case 45: return 135;
    case 46: return -135;
    case 73: return 150;
    case 74: return -150;
    case 71: return -90;
    case 72: return 90;
    default: return key % 4 == 2 ? 45 : (key % 4 == 3 ? -45 : 0);
    }
}

// Placeholder rows: the clip named after the table and row, runs to its end, commits at a fifth of
// a second, hands the ball by the key's parity (the stand table by geometry), steers at the middle
// rate with a 45-degree window either side. `turn` is how far the clip's root turns.
struct ROW_SOURCE {
    int32_t key;
    int32_t turn;
    int32_t handMode;
    uint32_t flags;
};
// The row's own turn, the angle its move ends short of the target by. A move played toward the
// stick ends facing it, a computer's as a user's: with its clip's slight turn kept there, a
// computer handler's every move ended 45 degrees off the way his behaviour steered him and near a
// line took him out of bounds. A turn-round (135 degrees or more) ends facing the stick too, or
// the steering took the handler straight back round away from it; the other rows keep a slight
// turn of their clip's.
constexpr int32_t EndOffsetOf(int32_t turn, bool toStick) { return toStick || turn >= 135 || turn <= -135 ? 0 : turn; }

template <int32_t COUNT, size_t N> constexpr std::array<ROW_SOURCE, COUNT> Expand(const KEY_RUN (&runs)[N], bool stand)
{
    std::array<ROW_SOURCE, COUNT> out{};
    int32_t i = 0;
    for (const KEY_RUN& r : runs)
        for (int32_t k = 0; k < r.count; ++k, ++i)
            out[i] = {r.key, TurnOfKey(r.key, stand), stand ? 3 : (r.key % 2 == 1 ? 1 : 2),
                      stand ? (DRIBBLE_ROW_KEEP_RUNNING | DRIBBLE_ROW_MAY_END_EARLY)
                            : (r.key <= 40 ? DRIBBLE_ROW_RELEASE_CANCELS : 0u)};
    return out;
}

constexpr std::array<ROW_SOURCE, DRIBBLE_MAIN_ROWS> MainSources()
{
    std::array<ROW_SOURCE, DRIBBLE_MAIN_ROWS> out{};
    int32_t i = 0;
    for (int32_t key = 1; key <= 106; ++key) {
        const int32_t copies = key == 29 || key == 30 || key == 79 || key == 80 ? 2 : 1;
        for (int32_t c = 0; c < copies; ++c, ++i)
            out[i] = {key, TurnOfKey(key, false), key % 2 == 1 ? 1 : 2, key <= 40 ? DRIBBLE_ROW_RELEASE_CANCELS : 0u};
    }
    return out;
}

struct TABLE_SOURCE {
    const char* tag;
    const ROW_SOURCE* rows;
    int32_t count;
    bool stand;
};

constexpr auto kMainSources = MainSources();
constexpr auto kSel0 = Expand<RowsOf(kSelector01Keys)>(kSelector01Keys, false);
constexpr auto kSel1 = Expand<RowsOf(kSelector01Keys)>(kSelector01Keys, false);
constexpr auto kSel2 = Expand<RowsOf(kSelector2Keys)>(kSelector2Keys, false);
constexpr auto kSel3 = Expand<RowsOf(kSelector3Keys)>(kSelector3Keys, false);
constexpr auto kSel4 = Expand<RowsOf(kStandKeys)>(kStandKeys, true);
constexpr auto kSel5 = Expand<RowsOf(kSelector5Keys)>(kSelector5Keys, false);
constexpr auto kSel6 = Expand<RowsOf(kSelector6Keys)>(kSelector6Keys, false);

// Main first, then selectors 0 to 6.
const TABLE_SOURCE kSources[1 + DRIBBLE_SELECTORS] = {
    {"main", kMainSources.data(), DRIBBLE_MAIN_ROWS, false}, {"s0", kSel0.data(), 12, false},
    {"s1", kSel1.data(), 12, false},  {"s2", kSel2.data(), 70, false}, {"s3", kSel3.data(), 14, false},
    {"s4", kSel4.data(), 33, true},   {"s5", kSel5.data(), 4, false},  {"s6", kSel6.data(), 42, false},
};
constexpr int32_t kAllRows = DRIBBLE_MAIN_ROWS + 12 + 12 + 70 + 14 + 33 + 4 + 42;
constexpr float kDribbleTravel = 250.0f;  // cm/s of a placeholder move's root
constexpr float kStopTravel = 60.0f;      // cm/s of a stop's root: a step or two to a stand
constexpr int32_t kLaunchTable = 3;       // "s2", which holds the launches and the stops

// The stops the release move plays from the launch table when the stick is let go.
constexpr bool IsStopKey(int32_t key)
{
    return (key >= 13 && key <= 16) || (key >= 27 && key <= 30) || key == 53 || key == 54;
}
bool IsStopRow(int32_t table, int32_t key) { return table == kLaunchTable && IsStopKey(key); }
// A move a user's stick starts goes where the stick points from its first step: a slight turn is
// played turned to face the stick (and ends facing it), a turn-round from the facing, its clip
// carrying the handler toward where he turns to. A stop keeps his facing. Such a row is marked; the
// fill plays it so only for a user-driven handler (a computer handler has no stick to face and
// plays the row's own turn).
bool PlayedToStick(int32_t table, const ROW_SOURCE& s, bool stand)
{
    return !stand && !IsStopRow(table, s.key) && s.turn > -135 && s.turn < 135;
}

// The hand a crossover leaves the ball in (1 hand B, 2 hand A), 0 for a row that keeps it in the
// hand it starts from. The main table's stick flicks and protective crossovers (every key the
// flick chooser and the protective dribble ask for) fire with the ball in the hand away from the
// stick or the defender, and the launch table's launches toward the side away from the ball (hand
// B to octants 1 to 3, hand A to 5 to 7) cross over on the first step: a clip that left the ball
// where it was fired the flick again at once on a steady stick. The pairs are (hand B's key, hand
// A's key) as the choosers ask for them, which is not always by the key's parity.
struct CROSSOVER_PAIR {
    int32_t fromB, fromA;
};
constexpr CROSSOVER_PAIR kMainCrossovers[] = {{20, 23}, {27, 28}, {29, 30}, {31, 32}, {33, 34}, {43, 44}, {72, 71}};
constexpr CROSSOVER_PAIR kLaunchCrossovers[] = {{9, 10}, {11, 12}, {51, 52}, {58, 57}};
template <size_t N> int32_t CrossedHand(const CROSSOVER_PAIR (&pairs)[N], int32_t key)
{
    for (const CROSSOVER_PAIR& p : pairs) {
        if (key == p.fromB) return 2;
        if (key == p.fromA) return 1;
    }
    return 0;
}
// The hand a row's clip leaves the ball in: a crossover's other hand, else the row's own.
int32_t EndHandOf(int32_t table, const DRIBBLE_MOVE_ROW& r)
{
    const int32_t crossed = table == 0 ? CrossedHand(kMainCrossovers, r.key)
                          : table == kLaunchTable ? CrossedHand(kLaunchCrossovers, r.key) : 0;
    return crossed != 0 ? crossed : r.handMode;
}

constexpr int32_t kOctants[16] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 0};
constexpr float kOctantHysteresis = 8.0f;  // degrees
constexpr float kFlickTime = 1.0f / 12.0f;
constexpr float kReferenceFromStick = 0.625f;
constexpr float kFlickStick = 0.51f;
constexpr float kFlickSpeed = 170.0f;
constexpr int32_t kBehindBasket = 21846;  // 120 degrees
constexpr uint32_t kStartToken = 13;

struct DRIBBLE_TABLE_MODULE {
    char names[kAllRows][24];
    DRIBBLE_MOVE_ROW rows[kAllRows];
    DRIBBLE_MOVE_TABLE tables[1 + DRIBBLE_SELECTORS];
    int32_t built;
    STICK_GESTURE_STATE gestures[10];
    BALL_HAND_STATE hands[10];
};
DRIBBLE_TABLE_MODULE g_table;

int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a)); }
int32_t Abs16(int32_t a) { return std::abs(Signed16(a)); }
int32_t DegreesToAngle(float d) { return Math_DegreesToAngle(d); }

void Build()
{
    if (g_table.built) return;
    g_table.built = 1;
    int32_t at = 0;
    for (int32_t t = 0; t < 1 + DRIBBLE_SELECTORS; ++t) {
        const TABLE_SOURCE& src = kSources[t];
        g_table.tables[t] = {&g_table.rows[at], src.count};
        for (int32_t i = 0; i < src.count; ++i, ++at) {
            std::snprintf(g_table.names[at], sizeof g_table.names[at], "drb_%s_%03d", src.tag, i);
            const ROW_SOURCE& s = src.rows[i];
            const bool toStick = PlayedToStick(t, s, src.stand);
            g_table.rows[at] = DRIBBLE_MOVE_ROW{s.key,  {g_table.names[at], nullptr}, 0,    0.0f,
                                                0.0f,   0.2f,                         1.0f, EndOffsetOf(s.turn, toStick),
                                                0,      0,                            s.handMode,
                                                1,      45.0f,                        45.0f,
                                                s.flags | (toStick ? DRIBBLE_ROW_FROM_STICK : 0u), 0};
        }
    }
}

float ClipLength(const ANM_CLIP* clip) { return clip != nullptr ? clip->duration : 0.0f; }

float TokenTime(const ANM_CLIP* clip, int32_t type, float fallback)
{
    if (clip == nullptr || Anm_ClipIsAlias(clip)) return fallback;
    for (const ANM_TOKEN* t = Anm_ClipTokens(clip); t != nullptr && t->type != ANM_TOKEN_END; ++t)
        if (t->type == type) return t->time;
    return fallback;
}

int32_t StickAngle(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->desiredHeading : 0; }
float StickMagnitude(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->desiredSpeed : 0.0f; }

// The fill both choosers share; `main` allows the body-heading play heading.
void Fill(COURT_ACTOR* actor, DRIBBLE_MOVE_REQUEST* q, const DRIBBLE_MOVE_ROW& row, bool main)
{
    const ANM_CLIP* clip = row.clip.clip;
    const float length = ClipLength(clip);
    q->clip = clip;
    q->variantGroup = nullptr;
    q->variantList = 0;
    q->startAtToken = row.startAtToken;
    q->turnToBasket = row.turnToBasket;
    q->speed = row.speed;
    float start = row.startTime;
    if (row.startAtToken) start = TokenTime(clip, kStartToken, start);
    q->startTime = Math_ClampFloat(start, 0.0f, length);
    q->endTime = row.endTime <= 0.0f ? length : Math_ClampFloat(row.endTime, 0.0f, length);
    q->commitTime = row.commitTime < 0.0f ? 0.0f : Math_ClampFloat(row.commitTime, 0.0f, length);
    const bool toStick = (row.flags & DRIBBLE_ROW_FROM_STICK) != 0;
    q->turnDegrees = row.turnDegrees;
    q->rootTurn = clip != nullptr ? Signed16(Anm_GetClipRootAngle(clip, q->endTime) - Anm_GetClipRootAngle(clip, q->startTime)) : 0;
    const int32_t facing = Anm_GetActorFacing(actor);
    const int32_t turn = DegreesToAngle(static_cast<float>(q->turnDegrees));
    if (!row.turnToBasket && (row.flags & DRIBBLE_ROW_FROM_BASKET) == 0) {
        if (toStick) q->playHeading = Signed16(turn + (StickAngle(actor) - facing));
        else if (main && (row.flags & DRIBBLE_ROW_FROM_BODY) != 0) q->playHeading = Signed16(Actor_GetBodyHeading(actor) + (turn - facing));
        else q->playHeading = 0;
    } else {
        q->playHeading = Signed16(Actor_GetAngleToTargetBasket(actor) + (turn - facing));
    }
    q->referenceAngle = StickMagnitude(actor) >= kReferenceFromStick ? StickAngle(actor) : Actor_GetAngleToTargetBasket(actor);
    q->windowLeft = row.windowLeft;
    q->windowRight = row.windowRight;
    q->handMode = q->keepHand ? 0 : row.handMode;
    q->turnRateIndex = row.turnRateIndex;
    q->flags = row.flags;
    q->rowWord = row.rowWord;
    q->pending = 1;
    q->running = 0;
    q->keepHand = 0;
}

int32_t OctantOf(int32_t angle, int32_t reference)
{
    return kOctants[(static_cast<uint32_t>(angle - reference) & 0xFFFFu) / 4096u];
}

// Flick permits and keys by gesture kind (1 to 4) and octant: {hand B permit, hand A permit,
// hand B key, hand A key}.
struct FLICK_PERMIT {
    bool handB, handA;
    int32_t keyB, keyA;
};
FLICK_PERMIT Permit(int32_t kind, int32_t octant)
{
    FLICK_PERMIT p{false, false, 0, 0};
    const bool wide = kind == 1 || kind == 4;
    if (kind >= 1 && kind <= 4) {
        p.handB = wide ? (octant >= 1 && octant <= 3) : (octant == 1 || octant == 3);
        p.handA = wide ? (octant >= 5 && octant <= 7) : (octant == 5 || octant == 7);
    }
    if (kind == 3 || kind == 4) {
        if (octant == 3) p.keyB = 72;
        if (octant == 5) p.keyA = 71;
    }
    return p;
}

}  // namespace

const DRIBBLE_MOVE_TABLE* PlayerMotionDribble_GetMainTable()
{
    Build();
    return &g_table.tables[0];
}

const DRIBBLE_MOVE_TABLE* PlayerMotionDribble_GetSelectorTable(int32_t selector)
{
    Build();
    return selector >= 0 && selector < DRIBBLE_SELECTORS ? &g_table.tables[1 + selector] : nullptr;
}

int32_t PlayerMotionDribble_PickRow(const DRIBBLE_MOVE_ROW* rows, int32_t count, int32_t key)
{
    int32_t pick = -1;
    int32_t n = 1;
    for (int32_t i = 0; rows != nullptr && i < count; ++i) {
        if (rows[i].key != key) continue;
        if (Rand_GlobalNextFloat() < 1.0f / static_cast<float>(n)) {
            pick = i;
            ++n;
        }
    }
    return pick;
}

int32_t PlayerMotionDribble_ChooseDribbleMove(COURT_ACTOR* actor, int32_t key)
{
    DRIBBLE_MOVE_REQUEST* q = PlayerMotionDribble_GetRequest(actor);
    const DRIBBLE_MOVE_TABLE* t = PlayerMotionDribble_GetMainTable();
    if (q == nullptr) return 0;
    const int32_t i = PlayerMotionDribble_PickRow(t->rows, t->count, key);
    if (i < 0) return 0;
    Fill(actor, q, t->rows[i], true);
    return 1;
}

int32_t PlayerMotionDribble_ChooseTableMove(int32_t selector, COURT_ACTOR* actor, int32_t key)
{
    DRIBBLE_MOVE_REQUEST* q = PlayerMotionDribble_GetRequest(actor);
    if (q == nullptr) return 0;
    const DRIBBLE_MOVE_TABLE* t = PlayerMotionDribble_GetSelectorTable(selector);
    const int32_t i = t != nullptr ? PlayerMotionDribble_PickRow(t->rows, t->count, key) : -1;
    if (i < 0) {
        std::memset(q, 0, sizeof *q);
        return 0;
    }
    Fill(actor, q, t->rows[i], false);
    return q->clip != nullptr ? 1 : 0;
}

int32_t PlayerMotionDribble_ChooseFlickMove(DRIBBLE_CONTEXT* context, COURT_ACTOR* actor, int32_t octant)
{
    PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    STICK_GESTURE_STATE* g = PlayerMotionDribble_GetGesture(actor);
    DRIBBLE_MOVE_REQUEST* q = PlayerMotionDribble_GetRequest(actor);
    const DRIBBLE_MODEL_STATE* model = PlayerMotionDribble_GetModelState(actor);
    if (context == nullptr || r == nullptr || g == nullptr || q == nullptr || model == nullptr) return 0;
    const int32_t kind = PlayerMotionDribble_GetMoveSet(model->situation)->gestureKind;
    if (r->holdFlag != 0 || g->state == 1 || kind <= 0 || kind > 4) return 0;
    if (context->handA && context->handB) return 0;
    if (!context->inFrontCourt && Abs16(context->bodyToBasket) < kBehindBasket) return 0;
    if (r->stickMagnitude < kFlickStick || q->pending || q->running) return 0;
    const bool turbo0 = actor->control != nullptr && (actor->control->stateBits & 0x1u) != 0;
    if (context->speed < kFlickSpeed && !turbo0) return 0;
    if (octant < 0 || octant > 7) return 0;
    const FLICK_PERMIT p = Permit(kind, octant);
    if (!((context->handB && p.handB) || (context->handA && p.handA))) return 0;
    g->flickTimer = 0.0f;
    const bool b = context->handB != 0;
    const int32_t v = Math_Atan2ToAngle(context->velocity.x, context->velocity.z);
    int32_t key;
    if (Abs16(v - context->basketAngle) > 21845) {
        key = b ? 43 : 44;
    } else if (kind == 3 && (b ? p.keyB : p.keyA) != 0) {
        key = b ? p.keyB : p.keyA;
    } else if (Abs16(v - context->facing) <= 10923) {
        if (context->sprint) {
            if (context->distToBasket >= 1219.2f) {
                PLAYER_GAME_RECORD* record = Actor_GetGamePlayer(actor);
                const int32_t handling = record != nullptr ? AI_GetRating10(record) : 50;
                key = handling < 70 ? (b ? 29 : 30) : handling < 85 ? (b ? 33 : 34) : (b ? 31 : 32);
            } else {
                key = b ? 29 : 30;
            }
        } else if (context->speed <= 150.0f) {
            key = b ? 27 : 28;
        } else if (Abs16(r->stickAngle - context->facing) >= 16384) {
            key = b ? 20 : 23;
        } else {
            key = b ? 29 : 30;
        }
    } else {
        key = b ? 72 : 71;
    }
    PlayerMotionDribble_ChooseDribbleMove(actor, key);
    if (q->clip == nullptr) return 0;
    g->flickStarted = 1;
    PlayerMotion_SetState(actor, DRIBBLE_MODE_FLICK, 1);
    return 1;
}

int32_t PlayerMotionDribble_GetStickOctant(COURT_ACTOR* actor, int32_t reference, int32_t kind, int32_t previous)
{
    const PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    int32_t angle;
    switch (kind) {
    case 0: angle = r != nullptr ? r->stickAngle : 0; break;
    case 2: angle = Anm_GetActorFacing(actor); break;
    case 3: angle = Actor_GetBodyHeading(actor); break;
    default: angle = r != nullptr ? r->driveDirection : 0; break;
    }
    const int32_t octant = OctantOf(angle, reference);
    if (previous < 0 || previous > 7 || previous == octant) return octant;
    // The previous octant holds up to 8 degrees past its border.
    const int32_t raw = r != nullptr ? r->stickAngle : angle;
    const int32_t centre = reference + previous * 8192;
    const int32_t reach = DegreesToAngle(22.5f + kOctantHysteresis);
    return Abs16(raw - centre) <= reach ? previous : octant;
}

STICK_GESTURE_STATE* PlayerMotionDribble_GetGesture(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->kind != ACTOR_KIND_PLAYER) return nullptr;
    const int32_t slot = Actor_GetSlot(actor);
    return slot >= 0 && slot < 10 ? &g_table.gestures[slot] : nullptr;
}

BALL_HAND_STATE* PlayerMotionDribble_GetBallHand(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->kind != ACTOR_KIND_PLAYER) return nullptr;
    const int32_t slot = Actor_GetSlot(actor);
    return slot >= 0 && slot < 10 ? &g_table.hands[slot] : nullptr;
}

void PlayerMotionDribble_ResetGestures()
{
    std::memset(g_table.gestures, 0, sizeof g_table.gestures);
    std::memset(g_table.hands, 0, sizeof g_table.hands);
}

void PlayerMotionDribble_UpdateStickGesture(COURT_ACTOR* actor)
{
    STICK_GESTURE_STATE* g = PlayerMotionDribble_GetGesture(actor);
    const DRIBBLE_CONTEXT* c = PlayerMotionDribble_GetContext(actor);
    if (g == nullptr || c == nullptr) return;
    g->previousRawOctant = g->rawOctant;
    g->rawOctant = PlayerMotionDribble_GetStickOctant(actor, c->basketAngle, 0, g->previousRawOctant);
    g->previousOctant = g->octant;
    g->octant = PlayerMotionDribble_GetStickOctant(actor, c->basketAngle, 1, g->previousOctant);
    g->state = PlayerMotionDribble_StepStickGesture(g->rawOctant, g->octant, actor);
}

int32_t PlayerMotionDribble_StepStickGesture(int32_t rawOctant, int32_t octant, COURT_ACTOR* actor)
{
    STICK_GESTURE_STATE* g = PlayerMotionDribble_GetGesture(actor);
    PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    if (g == nullptr || r == nullptr || actor->moveState == nullptr) return 0;
    const float magnitude = StickMagnitude(actor);
    const float speed = actor->moveState->steering.speedFraction;
    const int32_t oldOctant = g->seenOctant;
    g->previousSeenRawOctant = g->seenRawOctant;
    g->previousSeenMagnitude = g->seenMagnitude;
    g->previousSeenOctant = g->seenOctant;
    g->previousSeenSpeed = g->seenSpeed;
    g->seenRawOctant = rawOctant;
    g->seenMagnitude = magnitude;
    g->seenOctant = octant;
    g->seenSpeed = speed;
    if (actor->moveState->timeInMove == 0.0f) return 0;
    const float dt = TimerRoot_LastFrameTime();
    if (g->state != 1) {
        if (rawOctant != octant || magnitude - speed <= -0.15f) {
            g->state = 1;
            g->zeroCount = 0;
            g->startOctant = octant;
            g->startRawOctant = rawOctant;
            g->startMagnitude = magnitude;
            g->startSpeed = speed;
            g->heldHeading = actor->moveState->steering.heading;
            g->heldSpeed = speed;
            g->timer = dt;
            return 1;
        }
        if (octant != oldOctant) {
            g->startOctant = oldOctant;
            g->flickAngle = Signed16((octant - oldOctant) * 8192);
            g->flickOctant = OctantOf(g->flickAngle, 0);
            g->timer = 0.0f;
            g->zeroCount = 0;
            g->state = 0;
            return 2;
        }
        return 0;
    }
    g->timer += dt;
    if (magnitude == 0.0f && ++g->zeroCount >= 2) {
        g->state = g->zeroCount = 0;
        g->timer = 0.0f;
        return 0;
    }
    if (rawOctant == octant && rawOctant == g->startOctant && magnitude >= 0.1f) {
        g->state = g->zeroCount = 0;
        g->timer = 0.0f;
        return 0;
    }
    if (g->timer < kFlickTime || magnitude <= 0.4f) {
        PlayerMotionDribble_SetStickInUse(actor, g->heldHeading, g->heldSpeed);
        return 1;
    }
    g->flickAngle = Signed16((rawOctant - g->startOctant) * 8192);
    g->flickOctant = OctantOf(g->flickAngle, 0);
    r->stickAngle = r->driveDirection = StickAngle(actor);
    r->stickMagnitude = r->driveMagnitude = magnitude;
    g->previousOctant = g->octant;
    g->previousRawOctant = g->rawOctant;
    g->seenOctant = g->previousSeenOctant;
    g->seenSpeed = g->previousSeenSpeed;
    g->state = g->zeroCount = 0;
    g->timer = 0.0f;
    PlayerMotionDribble_SetStickInUse(actor, StickAngle(actor), magnitude);
    return 2;
}

void PlayerMotionDribble_SetStickInUse(COURT_ACTOR* actor, int32_t heading, float magnitude)
{
    if (PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor)) r->driveMagnitude = magnitude;
    if (actor->moveState != nullptr) Motion_Set(actor->moveState, static_cast<ANGLE16>(heading), magnitude);
}

void PlayerMotionDribble_SetBallHand(int32_t hand, COURT_ACTOR* actor)
{
    BALL_HAND_STATE* h = PlayerMotionDribble_GetBallHand(actor);
    if (h == nullptr || actor->moveState == nullptr) return;
    const bool two = hand == 2;
    h->handBone = two ? 8 : 4;
    const uint64_t mine = two ? 0x80000u : 0x100000u;
    const uint64_t other = two ? 0x100000u : 0x80000u;
    if ((actor->moveState->moveFlags & 0x10u) == 0) actor->moveState->moveFlags = (actor->moveState->moveFlags & ~other) | mine;
    // Where the ball sits in that hand: a point a little below and ahead of the bone.
    const VECTOR4 local = {0.0f, -6.0f, 14.0f, 1.0f};
    VECTOR4 p{};
    if (actor->jointMatrices != nullptr) {
        const MATRIX4& m = actor->jointMatrices[h->handBone];
        p.x = local.x * m.m[0][0] + local.y * m.m[1][0] + local.z * m.m[2][0] + m.m[3][0];
        p.y = local.x * m.m[0][1] + local.y * m.m[1][1] + local.z * m.m[2][1] + m.m[3][1];
        p.z = local.x * m.m[0][2] + local.y * m.m[1][2] + local.z * m.m[2][2] + m.m[3][2];
    } else {
        Actor_GetPosition(actor, &p);
    }
    h->ballPoint[0] = p.x;
    h->ballPoint[1] = p.y;
    h->ballPoint[2] = p.z;
    h->ballPoint[3] = 1.0f;
    h->active = 1;
}

int32_t PlayerMotionDribble_ScriptSetHand(COURT_ACTOR* actor, int32_t kind, int32_t, int32_t)
{
    if (actor == nullptr || actor->moveState == nullptr) return 0;
    uint64_t& f = actor->moveState->moveFlags;
    f &= ~static_cast<uint64_t>(0x80000u | 0x100000u);
    if (kind == 1) f |= 0x80000u;
    if (kind == 2) f |= 0x100000u;
    return 1;
}

int32_t PlayerMotionDribble_ScriptIsHand2(COURT_ACTOR* actor, int32_t, int32_t, int32_t)
{
    return actor != nullptr && actor->moveState != nullptr && (actor->moveState->moveFlags & 0x80000u) != 0 ? 1 : 0;
}

int32_t PlayerMotionDribble_ScriptIsHand1(COURT_ACTOR* actor, int32_t, int32_t, int32_t)
{
    return actor != nullptr && actor->moveState != nullptr && (actor->moveState->moveFlags & 0x100000u) != 0 ? 1 : 0;
}

void PlayerMotionDribble_ForEachTableClip(MOTION_CLIP_VISITOR visit, void* user)
{
    if (visit == nullptr) return;
    Build();
    int32_t at = 0;
    for (int32_t t = 0; t < 1 + DRIBBLE_SELECTORS; ++t) {
        const bool stand = kSources[t].stand;
        for (int32_t i = 0; i < kSources[t].count; ++i, ++at) {
            const DRIBBLE_MOVE_ROW& r = g_table.rows[at];
            const int32_t role = EndHandOf(t, r) == 2 ? MOTION_ROLE_DRIBBLE_HAND_A : MOTION_ROLE_DRIBBLE_HAND_B;
            const float travel = stand ? 0.0f : (IsStopRow(t, r.key) ? kStopTravel : kDribbleTravel);
            visit(user, r.clip.name, role, travel, DegreesToAngle(static_cast<float>(kSources[t].rows[i].turn)));
        }
    }
}

int32_t PlayerMotionDribble_BindTableClips(uint32_t package)
{
    Build();
    int32_t found = 0;
    for (DRIBBLE_MOVE_ROW& r : g_table.rows) {
        r.clip.clip = Mvs_FindMoveClip(package, r.clip.name);
        found += r.clip.clip != nullptr;
    }
    return found;
}
