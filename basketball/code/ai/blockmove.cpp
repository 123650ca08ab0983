/*
 * Turns a defender's jump at a shot, or an attacker's tap at a falling one, into clip choice, hand
 * contact and ball outcome. Mvs_TryAutoBlock picks the man and starts a move; the start functions
 * choose a table row, arm his contact record and mark the block live. From then on the ball
 * sweep's touch callbacks decide between a swat, a catch and a tip-in, and the update hands him to
 * the landing move once he has touched the ball, is no longer rising and has a hand at the rim.
 * The tables and the cool-down are shared in g_block; each move's own state lives in its moveState
 * params, so those are read only after the current move has been checked.
 */
#include "basketball/code/ai/blockmove.h"
#include "basketball/code/ai/shotevents.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/rumble.h"
#include "basketball/code/ai/courtbounds.h"
#include "basketball/code/ai/anmcatalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballplace.h"
#include "basketball/code/ai/ballhand.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/screenmove.h"
#include "basketball/code/ai/shotrelease.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/syncmove.h"
#include "basketball/code/ai/takecharge.h"
#include "basketball/code/ai/whistles.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "basketball/code/motiontable.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/move.h"
#include "basketball/code/statcredit.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/hash.h"
#include "core/random.h"
#include "basketball/code/ai/ballevents.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/drill.h"

// The block and the tip share one update and one end function, so both must keep BLOCK_PARAMS in
// their params.
const MOVE_DESCRIPTOR MoveDesc_Block = {static_cast<uint32_t>(BLOCK_MOVE_KIND) << MOVE_KIND_SHIFT, Mvs_BlockStartFunction,
                                        Mvs_BlockUpdateFunction, Mvs_DefaultAnimOver, Mvs_BlockEndFunction};
// It has the block's kind but a different params layout and no start function: StartPartner
// supplies the params. Code here tells the moves apart by descriptor address, not by kind.
const MOVE_DESCRIPTOR MoveDesc_BlockedPartner = {static_cast<uint32_t>(BLOCK_MOVE_KIND) << MOVE_KIND_SHIFT, nullptr,
                                                 Mvs_BlockedPartnerUpdateFunction, Mvs_DefaultAnimOver,
                                                 Mvs_BlockedPartnerEndFunction};
const MOVE_DESCRIPTOR MoveDesc_Tip = {static_cast<uint32_t>(TIP_MOVE_KIND) << MOVE_KIND_SHIFT, Mvs_TipStartFunction,
                                      Mvs_BlockUpdateFunction, Mvs_DefaultAnimOver, Mvs_BlockEndFunction};
const MOVE_DESCRIPTOR MoveDesc_BlockLanding = {static_cast<uint32_t>(BLOCK_LANDING_KIND) << MOVE_KIND_SHIFT,
                                               Mvs_BlockLandingStartFunction, Mvs_BlockLandingUpdateFunction,
                                               Mvs_BlockLandingAnimationOverFunction, Mvs_BlockLandingEndFunction};

namespace {

// Values the rules leave to tuning.
constexpr BLOCK_TUNING kTuning = {
    304.8f,   // reach limit
    1.0f,     // cool-down between automatic blocks
    91.44f,   // swat limit
    152.4f,   // lowest blockable ball
    0.1f,     // shot grace
    0.5f,     // shooter delay
    0.3f,     // predict ahead
    152.4f,   // tip range
    762.0f,   // swat speed
    152.4f,   // swat drop
    {30.0f, 60.0f},
    {0.6f, 0.65f, 0.7f, 0.75f, 0.8f},
    0.8f,     // special-event factor
    10,       // row cool-down frames
    85.0f,    // the defence rating from which a block may catch the ball
};

// The block choosers' limits.
constexpr AIR_MOVE_LIMITS kBlockLimits = {0x4000, 0.92f, 1.15f, 100.0f, -22.86f, 12.192f, 106.68f, 0};

// Indexed by the clamped skill level. A user's tip accuracy falls from 0.95 to 0.75 as the level
// rises, while the computer's in kTuning climbs from 0.6 to 0.8.
constexpr float kUserTip[BLOCK_SKILL_LEVELS] = {0.95f, 0.9f, 0.85f, 0.8f, 0.75f};
// The full width of the lane in 16-bit angle units, 65536 to a turn. The test uses half of it,
// 13653, which is about 75 degrees to either side of his facing.
constexpr int32_t kSwatLane = 27307;
constexpr float kSwatChance = 0.09f;
// Already squared, to be compared with FlatDistSq: the distance itself is 152.4.
constexpr float kNearOpponentSq = 23225.8f;
constexpr float kSwatNear = 121.92f;
constexpr float kSwatFar = 365.76f;
constexpr float kPartnerTiming = 0.5f;
constexpr float kMinImpulse = 100.0f;
constexpr float kMinApproach = 200.0f;
// About 65 degrees (11833 of 65536), measured to either side of the line to the other player.
constexpr int32_t kBodyFoulAngle = 11833;
constexpr float kLateClock = 60.0f;
constexpr float kLateFactor = 0.5f;
constexpr float kLowBall = 152.4f;
constexpr float kLowBallChance = 0.1f;
constexpr float kHighBallChance = 0.07f;
constexpr RESPONSE_RAMP kFoulDistance = {30.48f, 121.92f, 1.0f, 0.1f};
constexpr RESPONSE_RAMP kFoulRating = {-10.0f, 10.0f, 0.5f, 1.5f};
constexpr RESPONSE_CURVE kUserSkill = {0.0f, 0.5f, 1.0f, 0.0f, 0.25f, 1.0f};
constexpr RESPONSE_CURVE kUserContact = {0.0f, 0.5f, 1.0f, 0.0f, 1.0f, 3.0f};
constexpr RESPONSE_CURVE kComputerSkill = {0.0f, 0.5f, 1.0f, 0.0f, 0.125f, 1.0f};
constexpr RESPONSE_CURVE kComputerContact = {0.0f, 0.5f, 1.0f, 0.0f, 0.7f, 3.0f};
constexpr float kLandingRise = 60.96f;
constexpr float kLandingAccel = -1219.2f;
constexpr float kHolderTurn = 16384.0f;
// One bit for each joint number: 1 << 14 is 0x4000 and 1 << 20 is 0x100000, together both hands.
constexpr uint32_t kHandProbes = 0x104000;
constexpr float kReach = 600.0f;
constexpr uint64_t kMoveFlagBoxedOut = 0x1000000;
constexpr uint32_t kContactDisarmed = CONTACT_FLAG_BALL;

// Laid over the landing move's params. Height follows startHeight + rise * t + accel * t * t, so
// accel is half the physical acceleration. Once landed is set he is held at the row's height,
// whatever the curve says.
struct LANDING_PARAMS {
    int32_t row;
    float startHeight;
    float rise;
    float accel;
    float descent;
    VECTOR4 velocity;
    int32_t landed;
};

// Built by StartPartner and copied into the partner's params, so it has to fit in MOVE_PARAM_WORDS
// words.
struct PARTNER_PARAMS {
    SYNC_PAIR_ALIGNMENT align;
    COURT_ACTOR* blocker;
};

// The one shared instance holds the clip tables and the time before which no automatic block may
// start. Actors keep pointers to rows of these arrays in their choices, so the arrays must stay
// where they are.
struct BLOCK_MODULE {
    AIR_MOVE_ROW block[BLOCK_TABLE_ROWS];
    AIR_MOVE_ROW tip[TIP_TABLE_ROWS];
    BLOCK_LANDING_ROW landing[BLOCK_LANDING_ROWS];
    float cooldownUntil;
    float stampTime;
};

// Authored selection bits: 24 plain rows (the last two play a clip set with the shooter as the
// blocked partner), four swats, four contact blocks, four of the plain fallback table and four
// that catch the ball; the tip table has ten main rows and two of each angle class.
constexpr int32_t kFirstPairRow = 22;
// The flags decide which selection pass may use a row and what kind of pointer it holds. Rows 22
// and 23 are indirect, 24 to 27 swats, 28 to 31 contact blocks, 32 to 35 plain fallbacks, and
// those from 36 on catches.
constexpr uint32_t BlockRowFlags(int32_t i)
{
    if (i >= kFirstPairRow && i < 24) return AIR_ROW_INDIRECT;
    if (i < 24) return 0;
    if (i < 28) return BLOCK_ROW_SWAT;
    if (i < 32) return BLOCK_ROW_CONTACT;
    if (i < 36) return BLOCK_ROW_PLAIN;
    return BLOCK_ROW_GRAB;
}
// Rows 0 to 9 carry no class bit, for the main selection; 10 and 11 are flat, 12 and 13 medium,
// and the rest steep, for the choice by angle.
constexpr uint32_t TipRowFlags(int32_t i)
{
    if (i < 10) return 0;
    if (i < 12) return TIP_ROW_FLAT;
    if (i < 14) return TIP_ROW_MEDIUM;
    return TIP_ROW_STEEP;
}

// Flags and minimum values are set before any clip is bound. The catch rows carry the 85 rating as
// their minimum and the others 0. The landing rows start with no clip, height 0 and fall times of
// 0.35 and 0.45; until clips are bound a landing ends as soon as it starts.
BLOCK_MODULE g_block = [] {
    BLOCK_MODULE m{};
    for (int32_t i = 0; i < BLOCK_TABLE_ROWS; ++i) m.block[i].flags = BlockRowFlags(i);
    for (int32_t i = 0; i < TIP_TABLE_ROWS; ++i) m.tip[i].flags = TipRowFlags(i);
    for (int32_t i = 0; i < BLOCK_TABLE_ROWS; ++i)
        m.block[i].minimumValue = (m.block[i].flags & BLOCK_ROW_GRAB) ? kTuning.grabRating : 0.0f;
    m.landing[0] = {nullptr, 0.0f, 0.35f};
    m.landing[1] = {nullptr, 0.0f, 0.45f};
    return m;
}();

// Wraps an angle difference to the short way round. For example 1000 - 65000 is -64000, whose low
// 16 bits are 1536, so the two headings are 1536 units apart and not 64000.
int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xFFFF)); }
// A zero or negative scale counts as 1, so landing heights are not squashed or turned over.
float ScaleOf(const COURT_ACTOR* a) { return a->scale > 0.0f ? a->scale : 1.0f; }

// An actor without motion is placed at the origin, which is a real spot on the floor plan. Callers
// for whom that would give a wrong distance test motion first.
VECTOR4 Position(const COURT_ACTOR* actor)
{
    return actor->motion != nullptr ? actor->motion->current.position : VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
}

float FlatDistSq(const VECTOR4& a, const VECTOR4& b)
{
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

// Only x and z come from the offence's basket; the height is replaced by the rim's. Defender and
// attacker are therefore both measured against the basket being attacked.
VECTOR4 BasketCentre()
{
    VECTOR4 b{};
    Ctrl_GetOffenseBasketPos(&b);
    b.y = BLOCK_RIM_HEIGHT;
    return b;
}

// Out of a move that found nothing to play: the controller's move, else standing.
void EndNow(COURT_ACTOR* actor)
{
    if (actor->control != nullptr) {
        Mvs_DefaultAnimOver(actor);
    } else {
        Mvs_StartMove(actor, &MoveDesc_Stand);
    }
}

// Having a control is not enough: a computer player's control has a negative controller index.
bool IsUser(const COURT_ACTOR* a) { return a->control != nullptr && a->control->controllerIndex >= 0; }

// Compares addresses, so the blocked partner, whose kind is the same, is not taken for a blocker.
bool IsBlockMove(const COURT_ACTOR* a)
{
    const MOVE_DESCRIPTOR* d = a->moveState != nullptr ? a->moveState->current : nullptr;
    return d == &MoveDesc_Block || d == &MoveDesc_Tip;
}

// The gate to the params: they are reused by whatever move runs, so reading them as BLOCK_PARAMS
// during another move would give nonsense. Null means he is in neither a block nor a tip, and
// callers must expect it.
BLOCK_PARAMS* ParamsOf(COURT_ACTOR* a)
{
    return a != nullptr && IsBlockMove(a) ? reinterpret_cast<BLOCK_PARAMS*>(a->moveState->params) : nullptr;
}


// The translation is in the matrix's fourth row. Without matrices both hands fall back to the
// actor's own position.
VECTOR4 JointPosition(const COURT_ACTOR* a, int32_t joint)
{
    if (a->jointMatrices == nullptr) return Position(a);
    const MATRIX4& m = a->jointMatrices[joint];
    return {m.m[3][0], m.m[3][1], m.m[3][2], 1.0f};
}

// The hand (14 or 20) nearer the ball.
int32_t NearerHand(const COURT_ACTOR* a, const BALL_RECORD* ball)
{
    VECTOR4 b{};
    Ball_GetPosition(ball, &b);
    const VECTOR4 h1 = JointPosition(a, BALL_HAND_ONE_JOINT), h2 = JointPosition(a, BALL_HAND_TWO_JOINT);
    auto d = [&](const VECTOR4& h) {
        const float dx = h.x - b.x, dy = h.y - b.y, dz = h.z - b.z;
        return dx * dx + dy * dy + dz * dz;
    };
    // A tie goes to hand one, which is also the answer when there are no joint matrices and both
    // hands share one position.
    return d(h2) < d(h1) ? BALL_HAND_TWO_JOINT : BALL_HAND_ONE_JOINT;
}

// Any slot other than 14 reads rating 13. A player without a game record rates 50, below the 85
// that the catching rows ask for.
int32_t Rating(COURT_ACTOR* a, int32_t slot)
{
    PLAYER_GAME_RECORD* g = Actor_GetGamePlayer(a);
    if (g == nullptr) return 50;
    return slot == 14 ? AI_GetRating14(g) : AI_GetRating13(g);
}

bool SpecialGameType()
{
    const int32_t type = GameSettings_GetRecord()->gameType;
    return type == 7 || type == 8;
}

bool OnSide(const COURT_ACTOR* a, const TEAM_AI_RECORD* side) { return side != nullptr && a->team == side; }

// Makes the actor's contact record listen for the ball with the given joints and for bodies
// through Mvs_AirContactHandler. Disarm takes all of it back, so a field added here needs clearing
// there too.
void Arm(COURT_ACTOR* actor, BALL_TOUCH_CALLBACK touch, uint32_t mask, float reach)
{
    CONTACT_RECORD* c = actor->contact;
    if (c == nullptr) return;
    // The ball sweep must still test him: his hand probes are what meets the ball.
    c->flags |= CONTACT_FLAG_ANCHORED;
    c->touchCallback = touch;
    c->jointMask = mask;
    c->callback = Mvs_AirContactHandler;
    c->reach = reach;
}

// Besides undoing Arm it sets kContactDisarmed, which Arm itself does not clear. Calling it twice
// does no harm: the landing event and the move's end may both reach it.
void Disarm(COURT_ACTOR* actor)
{
    CONTACT_RECORD* c = actor->contact;
    if (c == nullptr) return;
    c->reach = 0.0f;
    c->touchCallback = nullptr;
    c->callback = nullptr;
    c->jointMask = 0;
    c->flags &= ~CONTACT_FLAG_ANCHORED;
    c->flags |= kContactDisarmed;
}

// The tip table's class by the ball's descent (degrees below the horizontal).
uint32_t AngleClass(const BALL_RECORD* ball)
{
    VECTOR4 v{};
    Ball_GetVelocity(ball, &v);
    const float flat = std::sqrt(v.x * v.x + v.z * v.z);
    // A rising ball is treated as level by the max, so it falls in the flat class. A ball moving
    // 300 across and 300 down descends at 45 degrees and is medium; one dropping straight down
    // gives 90 and is steep.
    const float descent = std::atan2(std::max(-v.y, 0.0f), flat) * (180.0f / 3.14159265f);
    if (descent < kTuning.tipBounds[0]) return TIP_ROW_FLAT;
    if (descent < kTuning.tipBounds[1]) return TIP_ROW_MEDIUM;
    return TIP_ROW_STEEP;
}

// The fallbacks when the main selection finds nothing: a swat of the ball in flight (rarely, and
// only within reach, facing it and with an opponent at the point), a contact block on the target
// when its foul chance is drawn, then the plain table.
void ChooseBlockFallback(COURT_ACTOR* actor, BALL_RECORD* ball, AIR_MOVE_CHOICE* choice)
{
    VECTOR4 b{};
    Ball_GetPosition(ball, &b);
    const VECTOR4 at = Position(actor);
    const float d = std::sqrt(FlatDistSq(at, b));
    // The draw comes first and is used up even when the distance rules the swat out, so reordering
    // the tests changes the sequence of global random numbers. The distance is across the floor
    // and both ends count.
    if (Rand_GlobalNextFloat() < kSwatChance && d >= kSwatNear && d <= kSwatFar) {
        const int32_t off = std::abs(Signed16(Math_Atan2ToAngle(b.x - at.x, b.z - at.z) - Anm_GetActorFacing(actor)));
        bool opponent = false;
        // Stops at the first opponent within range of the ball; his distance from the swatter does
        // not matter.
        for (COURT_ACTOR* o = Actor_GetOnCourtPlayers(); o != nullptr && !opponent; o = Actor_NextInKindList(o)) {
            if (o != actor && o->team != actor->team && o->motion != nullptr && FlatDistSq(Position(o), b) < kNearOpponentSq)
                opponent = true;
        }
        if (off <= kSwatLane / 2 && opponent) {
            AirMove_SelectForBall(choice, g_block.block, BLOCK_TABLE_ROWS, 0, actor, ball, 0.0f, 1.0f, &kBlockLimits,
                                  BLOCK_ROW_KINDS, BLOCK_ROW_SWAT, kTuning.rowCooldown, 0);
            if (choice->row != nullptr) return;
        }
    }
    COURT_ACTOR* target = ball->shooter;
    // The shooter must be someone else, and the drawn chance is the same one that decides a body
    // foul: contact blocks are likelier when he is close to the shooter.
    if (target != nullptr && target != actor && Rand_GlobalNextFloat() < Mvs_GetBlockFoulChance(actor, target, ball)) {
        AirMove_SelectForBall(choice, g_block.block, BLOCK_TABLE_ROWS, 0, actor, ball, 0.0f, 1.0f, &kBlockLimits,
                              BLOCK_ROW_KINDS, BLOCK_ROW_CONTACT, kTuning.rowCooldown, 0);
        if (choice->row != nullptr) return;
    }
    // The last resort, with no draw before it. If nothing fits here either, choice->row stays null
    // and the start function ends the move.
    AirMove_SelectForBall(choice, g_block.block, BLOCK_TABLE_ROWS, 0, actor, ball, 0.0f, 1.0f, &kBlockLimits,
                          BLOCK_ROW_KINDS, BLOCK_ROW_PLAIN, kTuning.rowCooldown, 0);
}

// A row's partner plays the blocked side of the set, drawn to his place over the partner timing.
void StartPartner(COURT_ACTOR* blocker, COURT_ACTOR* partner, const AIR_MOVE_CHOICE& choice)
{
    if (partner == nullptr || partner->moveState == nullptr) return;
    // The lock is lifted for the start and put back only when the start succeeds, so a refused
    // partner is left free instead of stuck in his old move.
    partner->moveState->lock &= ~MOVE_LOCK_LOCKED;
    PARTNER_PARAMS p{};
    p.align.offset[0] = choice.paired[0];
    p.align.offset[2] = choice.paired[1];
    p.align.duration = kPartnerTiming;
    p.blocker = blocker;
    uint32_t words[MOVE_PARAM_WORDS];
    // The whole block is filled first, so the words past PARTNER_PARAMS hold the fill pattern and
    // not stray stack contents.
    std::memset(words, MOVE_PARAM_FILL, sizeof(words));
    std::memcpy(words, &p, sizeof(p));
    if (!Mvs_StartMoveWithParams(partner, &MoveDesc_BlockedPartner, words)) return;
    partner->moveState->lock |= MOVE_LOCK_LOCKED;
    if (partner->contact != nullptr) partner->contact->flags &= ~kContactDisarmed;
}

// Makes the block live. It needs the chosen row for the hand mask, so it may run only with a row
// in hand and after AirMove_Start has succeeded; until then the touch functions see active at 0.
void Report(BLOCK_PARAMS* p, COURT_ACTOR* actor)
{
    p->active = 1;
    p->done = 0;
    p->handMask = AirMove_HandMaskA(p->choice.row, p->choice.mirrored);
    VECTOR4 b{};
    if (BALL_RECORD* ball = Ball_GetGameBall()) Ball_GetPosition(ball, &b);
    const VECTOR4 at = Position(actor);
    p->lane = Math_Atan2ToAngle(b.x - at.x, b.z - at.z);
}

// Off every other block's and tip's probe, and every block done.
void ResetBlockContacts(COURT_ACTOR* except)
{
    // Each current blocker or tipper is closed, the exception included; what the exception keeps
    // is only his touch callback. Passing null takes the callback from everyone.
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        BLOCK_PARAMS* p = ParamsOf(a);
        if (p == nullptr) continue;
        p->done = 1;
        p->active = 0;
        if (a != except && a->contact != nullptr) a->contact->touchCallback = nullptr;
    }
}

}  // namespace

const BLOCK_TUNING* Mvs_GetBlockTuning() { return &kTuning; }
AIR_MOVE_ROW* Mvs_GetBlockTable() { return g_block.block; }
AIR_MOVE_ROW* Mvs_GetTipTable() { return g_block.tip; }
BLOCK_LANDING_ROW* Mvs_GetBlockLandingRows() { return g_block.landing; }
// The const is cast away only to share ParamsOf; nothing is written, and the caller gets a const
// pointer back.
const BLOCK_PARAMS* Mvs_GetBlockParams(const COURT_ACTOR* actor)
{
    return ParamsOf(const_cast<COURT_ACTOR*>(actor));
}
int32_t Mvs_IsInBlock(const COURT_ACTOR* actor) { return actor != nullptr && IsBlockMove(actor) ? 1 : 0; }

// Has to follow any change of a row's clips. The single-row setters do it for their own row,
// Mvs_BindBlockClips for both tables at the end.
void Mvs_PrepareBlockTables()
{
    for (AIR_MOVE_ROW& r : g_block.block) AirMove_PrepareRow(&r, 19);
    for (AIR_MOVE_ROW& r : g_block.tip) AirMove_PrepareRow(&r, 19);
}

// The same pointer field holds a clip or a clip set, and only AIR_ROW_INDIRECT tells which. An
// indirect row is refused here because its flag would have the clip read as a set; a row out of
// range is ignored.
void Mvs_SetBlockRow(int32_t row, const ANM_CLIP* normal, const ANM_CLIP* mirror)
{
    if (row < 0 || row >= BLOCK_TABLE_ROWS || (g_block.block[row].flags & AIR_ROW_INDIRECT) != 0) return;
    g_block.block[row].normal = normal;
    g_block.block[row].mirrored = mirror;
    AirMove_PrepareRow(&g_block.block[row], 19);
}

// The counterpart of Mvs_SetBlockRow: it takes only the indirect rows, so the pointer type and the
// flag stay in step.
void Mvs_SetBlockRowSet(int32_t row, const ANM_CLIP_SET* normal, const ANM_CLIP_SET* mirror)
{
    if (row < 0 || row >= BLOCK_TABLE_ROWS || (g_block.block[row].flags & AIR_ROW_INDIRECT) == 0) return;
    g_block.block[row].normal = normal;
    g_block.block[row].mirrored = mirror;
    AirMove_PrepareRow(&g_block.block[row], 19);
}

void Mvs_SetTipRow(int32_t row, const ANM_CLIP* normal, const ANM_CLIP* mirror)
{
    if (row < 0 || row >= TIP_TABLE_ROWS) return;
    g_block.tip[row].normal = normal;
    g_block.tip[row].mirrored = mirror;
    AirMove_PrepareRow(&g_block.tip[row], 19);
}

void Mvs_BindBlockClips(uint32_t package)
{
    // "block_07", "block_07_m", "tip_03", "block_pair_22", "block_land_1".
    auto hashOf = [](const char* stem, int32_t i, int32_t digits, bool mirrored) {
        return Anm_HashRowName(stem, i, digits, mirrored ? 1 : 0);
    };
    // The row's flag picks both the name stem and the lookup, so the stored pointer agrees with
    // how the row is later read. Row 22 is looked up as block_pair_22, row 7 as block_07.
    for (int32_t i = 0; i < BLOCK_TABLE_ROWS; ++i) {
        AIR_MOVE_ROW& r = g_block.block[i];
        if ((r.flags & AIR_ROW_INDIRECT) != 0) {
            // A set: participant 0 is the blocker, 1 the shooter.
            r.normal = Anm_FindClipSet(package, hashOf("block_pair_", i, 2, false));
            r.mirrored = Anm_FindClipSet(package, hashOf("block_pair_", i, 2, true));
        } else {
            r.normal = Anm_FindClip(package, hashOf("block_", i, 2, false));
            r.mirrored = Anm_FindClip(package, hashOf("block_", i, 2, true));
        }
    }
    for (int32_t i = 0; i < TIP_TABLE_ROWS; ++i) {
        g_block.tip[i].normal = Anm_FindClip(package, hashOf("tip_", i, 2, false));
        g_block.tip[i].mirrored = Anm_FindClip(package, hashOf("tip_", i, 2, true));
    }
    for (int32_t i = 0; i < BLOCK_LANDING_ROWS; ++i)
        g_block.landing[i].clip = Anm_FindClip(package, hashOf("block_land_", i, 1, false));
    Mvs_PrepareBlockTables();
}

// Names are spelled as Mvs_BindBlockClips looks them up; the visitor's third argument is 0 for the
// block table and 1 for the tips. One buffer is reused for every name, so a visitor that keeps a
// name must copy it. The paired rows and the landings are not visited.
void Mvs_ForEachBlockClip(BLOCK_CLIP_VISITOR visit, void* user)
{
    char name[32];
    for (int32_t row = 0; row < BLOCK_TABLE_ROWS; ++row) {
        if ((g_block.block[row].flags & AIR_ROW_INDIRECT) != 0) continue;
        for (int32_t mirrored = 0; mirrored < 2; ++mirrored) {
            std::snprintf(name, sizeof name, mirrored ? "block_%02d_m" : "block_%02d", static_cast<int>(row));
            visit(user, name, 0, row, mirrored);
        }
    }
    for (int32_t row = 0; row < TIP_TABLE_ROWS; ++row)
        for (int32_t mirrored = 0; mirrored < 2; ++mirrored) {
            std::snprintf(name, sizeof name, mirrored ? "tip_%02d_m" : "tip_%02d", static_cast<int>(row));
            visit(user, name, 1, row, mirrored);
        }
}

// A block started at 12.0 bars the next automatic one until 13.0; at 13.0 exactly it is allowed
// again, as the test is a strict less-than.
void Mvs_StartBlockCooldown() { g_block.cooldownUntil = Gameplay_GetTime() + kTuning.cooldown; }

void Mvs_ClearBlockCooldown()
{
    g_block.cooldownUntil = 0.0f;
    g_block.stampTime = 0.0f;
    Mvs_PrepareBlockTables();  // measured once a game; every row's last use cleared with it
}

// Works on users only; computer blockers stay live. The move and its clip run on, but with active
// cleared his hands no longer affect the ball.
void Mvs_EndAllBlocks()
{
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        BLOCK_PARAMS* p = ParamsOf(a);
        if (p != nullptr && IsUser(a)) {
            p->done = 1;
            p->active = 0;
        }
    }
}

// Whether an automatic block may start now. It asks for the game ball, live play, no holder by
// either record, and the cool-down to be over.
int32_t Mvs_IsBlockAllowed(BALL_RECORD* ball)
{
    if (ball == nullptr || ball != Ball_GetGameBall()) return 0;
    if (Game_GetPhase() != PHASE_LIVE || SpecialGameType() || Drill_HasFlags(0x10)) return 0;
    if (ball->holder != nullptr || Ball_GetHolderPlayer() != nullptr) return 0;
    if (Gameplay_GetTime() < g_block.cooldownUntil) return 0;
    VECTOR4 p{};
    Ball_GetPosition(ball, &p);
    const int32_t state = Ball_GetState(ball);
    // A loose ball has a ceiling as well as the floor tested at the end, so it counts only in the
    // band between them. A shot has just the floor of 152.4.
    if (state == BALL_STATE_LOOSE) {
        if (p.y > BLOCK_LOOSE_HEIGHT) return 0;
    } else if (state != BALL_STATE_SHOT) {
        return 0;
    }
    return p.y >= kTuning.minimumHeight ? 1 : 0;
}

// An upright cylinder round the basket, open at the top: the height must be the rim's or more and
// the flat distance within the goaltending radius, both limits included. The point must not be
// null.
int32_t Mvs_IsPointAtRim(const VECTOR4* point)
{
    const VECTOR4 c = BasketCentre();
    return point->y >= BLOCK_RIM_HEIGHT && FlatDistSq(*point, c) <= BLOCK_GOALTEND_RADIUS * BLOCK_GOALTEND_RADIUS ? 1 : 0;
}

// Only joints in the mask are looked at, so a free hand near the rim does not count. One hand is
// enough.
int32_t Mvs_IsHandAtRim(COURT_ACTOR* actor, uint32_t handMask)
{
    if (actor == nullptr) return 0;
    for (const int32_t joint : {BALL_HAND_ONE_JOINT, BALL_HAND_TWO_JOINT}) {
        if ((handMask & (1u << joint)) == 0) continue;
        const VECTOR4 h = JointPosition(actor, joint);
        if (Mvs_IsPointAtRim(&h)) return 1;
    }
    return 0;
}

// Below or level with the rim any place is clear. Above it, the ball's centre must lie farther out
// than the rim's and the ball's radii together, so no part of the ball is over the ring.
int32_t Mvs_IsBallClearOfRim(const VECTOR4* point)
{
    if (point->y <= BLOCK_RIM_HEIGHT) return 1;
    const float clear = BLOCK_RIM_RADIUS + BLOCK_BALL_RADIUS;
    return FlatDistSq(*point, BasketCentre()) > clear * clear ? 1 : 0;
}

// Maps the blocking slider through one of four curves, by user or computer and by flag: nonzero
// asks for contact, zero for skill. A slider that is not finite counts as 0, and a null actor as a
// computer player. The contact curves go up to 3, so that result is a factor and not a chance.
float Mvs_GetBlockSkill(int32_t flag, COURT_ACTOR* actor)
{
    float slider = GameSettings_GetBlockingSlider();
    slider = std::isfinite(slider) ? std::clamp(slider, 0.0f, 1.0f) : 0.0f;
    const bool user = actor != nullptr && IsUser(actor);
    const RESPONSE_CURVE* curve = flag != 0 ? (user ? &kUserContact : &kComputerContact) : (user ? &kUserSkill : &kComputerSkill);
    return AI_EvalCurve(curve, slider);
}

float Mvs_GetBlockFoulChance(COURT_ACTOR* blocker, COURT_ACTOR* target, const BALL_RECORD* ball)
{
    if (blocker == nullptr || target == nullptr || blocker->motion == nullptr || target->motion == nullptr) return 0.0f;
    const float d = std::sqrt(FlatDistSq(Position(blocker), Position(target)));
    // Distance and rating difference are clamped to their ramps' ends, so going beyond them
    // changes nothing: from 121.92 outwards the distance factor stays the same.
    float chance = AI_EvalRamp(&kFoulDistance, std::clamp(d, kFoulDistance.x0, kFoulDistance.x1));
    const float diff = static_cast<float>(Rating(target, 13) - Rating(blocker, 14));
    chance *= AI_EvalRamp(&kFoulRating, std::clamp(diff, kFoulRating.x0, kFoulRating.x1));
    int32_t period = 0;
    float clock = 0.0f;
    Game_GetPeriodAndClock(&period, &clock);
    if (period > 3 && clock < kLateClock) chance *= kLateFactor;
    VECTOR4 b{};
    if (ball != nullptr) Ball_GetPosition(ball, &b);
    // Without a ball the height stays 0, so the low-ball factor applies.
    chance *= b.y <= kLowBall ? kLowBallChance : kHighBallChance;
    chance *= Mvs_GetBlockSkill(1, blocker);
    // The slider factor may exceed 1, so the product is clamped before anyone draws against it; a
    // result that is not finite means no foul.
    return std::isfinite(chance) ? std::clamp(chance, 0.0f, 1.0f) : 0.0f;
}

// Returns 1 only when a foul was drawn and called. A block at a teammate's shot, or with no
// shooter on record, ends before the draw. Both start functions call it before their clip starts.
int32_t Mvs_CheckBodyBlockFoul(COURT_ACTOR* blocker)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    COURT_ACTOR* target = ball != nullptr ? ball->shooter : nullptr;
    if (blocker == nullptr || target == nullptr || target == blocker || target->team == blocker->team) return 0;
    if (!Game_RollChance(blocker, BLOCK_BODY_FOUL_KIND, Mvs_GetBlockFoulChance(blocker, target, ball))) return 0;
    Mvs_StartSideHit(target, blocker, Actor_GetAngleToActor(target, blocker));
    // Hit on his shot, the shooter goes to the line.
    EVT_BlockingFoul(blocker, target, Mvs_IsShooting(target) != 0 ? 1 : 0);
    return 1;
}

void Mvs_CheckAirCollision(COURT_ACTOR* lhs, COURT_ACTOR* rhs, float impulse)
{
    if (lhs == nullptr || rhs == nullptr || lhs->motion == nullptr || rhs->motion == nullptr) return;
    const VECTOR4 a = Position(lhs), b = Position(rhs);
    float dx = b.x - a.x, dz = b.z - a.z;
    const float len = std::sqrt(dx * dx + dz * dz);
    // Two players on the same spot have no direction between them, and the division below would
    // fail. The negated form turns away a length that is not a number as well.
    if (!(len > 1e-3f)) return;
    dx /= len;
    dz /= len;
    const VECTOR4& va = lhs->motion->current.velocity;
    const VECTOR4& vb = rhs->motion->current.velocity;
    // The speed at which the gap closes, positive when they approach. If lhs moves at 250 towards
    // rhs and rhs backs away at 20, it is 230, just over the 200 needed.
    const float approach = (va.x - vb.x) * dx + (va.z - vb.z) * dz;
    if (!(impulse >= kMinImpulse) || !(approach > kMinApproach)) return;
    Mvs_StartSideHit(rhs, lhs, Actor_GetAngleToActor(rhs, lhs));
    BALL_RECORD* ball = Ball_GetGameBall();
    // The side hit has already been started, so a hard bump shows even when someone holds the
    // ball; only the foul needs a ball nobody holds.
    if (ball == nullptr || Ball_GetHolderPlayer() != nullptr) return;
    VECTOR4 p{};
    Ball_GetPosition(ball, &p);
    // Compares the heading to the ball with the heading to the player he hit. Only when the ball
    // lies within the angle of that player, so that he went through him to reach it, can a foul be
    // drawn.
    const int32_t off = std::abs(Signed16(Math_Atan2ToAngle(p.x - a.x, p.z - a.z) - Math_Atan2ToAngle(dx, dz)));
    if (off > kBodyFoulAngle) return;
    if (Game_RollChance(lhs, BLOCK_BODY_FOUL_KIND, Mvs_GetBlockSkill(0, lhs))) EVT_BlockingFoul(lhs, rhs, 0);
}

// The body contact callback that Arm installs. It works through Mvs_CheckAirCollision alone and
// returns 0 whatever happened; contacts with anything but a player are left alone.
int32_t Mvs_AirContactHandler(COURT_ACTOR* self, COURT_ACTOR* other, const VECTOR4* selfPush, const VECTOR4* otherPush)
{
    if (self == nullptr || other == nullptr || other->kind != ACTOR_KIND_PLAYER) return 0;
    const float impulse = Contact_GetImpulse(selfPush, otherPush);
    Mvs_CheckAirCollision(self, other, impulse);
    return 0;
}

// Sends the ball off where the swatter faces, ends a shot in flight and closes every live block,
// so one swing gives one swat. Both the block touch and a tip away from the basket come here.
void Mvs_SwatBall(COURT_ACTOR* swatter, BALL_RECORD* ball)
{
    if (swatter == nullptr || ball == nullptr) return;
    // The swatter touched it last, so a swat out of bounds goes to the other side; the block is
    // counted when the shot he swatted ends as a miss.
    ball->lastHolder = swatter;
    ball->flags |= BALL_FLAG_TOUCHED;
    EVT_ShotBlocked(swatter, ball);
    VECTOR4 b{};
    Ball_GetPosition(ball, &b);
    if (Game_GetPhase() == PHASE_WHISTLE) ball->flags &= ~BALL_FLAG_SCORING;
    // Angle 0 points along +z, as in the headings made with Math_Atan2ToAngle(dx, dz). Facing 0
    // gives the velocity (0, -152.4, 762); a quarter turn of 16384 gives (762, -152.4, 0).
    const float r = static_cast<float>(Anm_GetActorFacing(swatter)) * MATH_ANGLE_TO_RADIANS;
    const VECTOR4 v = {std::sin(r) * kTuning.swatSpeed, -kTuning.swatDrop, std::cos(r) * kTuning.swatSpeed, 0.0f};
    if (ball->physics != nullptr) Ball_SetVelocity(ball->physics, &v);
    // A shot swatted in flight ends here, as the miss (and block) that leaving the shot state
    // reports: a ball that still drops through the net afterwards would count the release again,
    // as made, and a second touch on it would be a second block.
    const bool endsShot = ball->state == BALL_STATE_SHOT;
    // The old state has to be read before this call, since afterwards the ball is loose and a
    // swatted shot could not be told from a swatted loose ball.
    Ball_SetState(ball, BALL_STATE_LOOSE);
    if (endsShot) ball->flags &= ~BALL_FLAG_SCORING;
    Ball_DeflectAtHand(ball, &b, &v);
    // Null spares nobody: the swatter's own callback goes too, so his hand cannot meet the same
    // ball again on the next sweep.
    ResetBlockContacts(nullptr);
}

// Decides what a hand on the ball does. It returns 2 when the touch does not count, 1 when his
// block is over or he already holds the ball, and 0 once the ball has been caught or swatted.
int32_t Mvs_BlockTouch(COURT_ACTOR* blocker, BALL_RECORD* ball, int32_t joint)
{
    BLOCK_PARAMS* p = ParamsOf(blocker);
    if (p == nullptr || ball == nullptr) return 2;
    const int32_t state = Ball_GetState(ball);
    if (state == BALL_STATE_HELD || state == BALL_STATE_DROPPED || state == BALL_STATE_MADE) return 2;
    // For the first 0.1 after release the shot cannot be touched: one released at 20.00 ignores a
    // hand at 20.05 and can be blocked from about 20.10.
    if (state == BALL_STATE_SHOT && Gameplay_GetTime() - ball->releaseTime < kTuning.shotGrace) return 2;
    // The range test comes before the shift, which is undefined for a negative or too large joint.
    // Only the hands the chosen clip reaches with may touch.
    if (joint < 0 || joint > 31 || (p->handMask & (1u << joint)) == 0) return 2;
    VECTOR4 at{};
    Ball_GetPosition(ball, &at);
    if (state == BALL_STATE_LOOSE && (at.y > BLOCK_LOOSE_HEIGHT || !Play_IsOnCourt(&at, 0.0f))) return 2;
    if (!p->active || ball->holder == blocker) return 1;
    if (state == BALL_STATE_SHOT || Ball_IsScoring(ball)) {
        if (Game_IsBlockingOff()) return 2;
        EVT_ShotBlocked(blocker, ball);
    }
    // A catching row gives him the ball in place of a swat. All blocks are closed first, his
    // included, but his touch callback stays.
    if (p->choice.row != nullptr && (p->choice.row->flags & BLOCK_ROW_GRAB) != 0) {
        ResetBlockContacts(blocker);
        EVT_BallGiven(blocker, ball);
    } else {
        Mvs_SwatBall(blocker, ball);
    }
    // The mark is what Mvs_BlockUpdateFunction waits for before it looks for a landing.
    Mvs_SetRecentMark(blocker->moveState);
    Rumble_PlayPreset(blocker, 10);
    return 0;
}

// The sweep's hit data is not used: the touching hand is taken to be the one nearer the ball. If
// that hand is not in the row's mask, Mvs_BlockTouch refuses the touch.
int32_t Mvs_BlockTouchCallback(COURT_ACTOR* blocker, BALL_RECORD* ball, const VECTOR4*, const VECTOR4*, BALL_SPHERE_HIT*)
{
    if (blocker == nullptr || ball == nullptr) return 2;
    return Mvs_BlockTouch(blocker, ball, NearerHand(blocker, ball));
}

// The tip's answer to a touch: far from the basket a swat, near it a tip-in where the rules allow
// one, else possession. Returns 2 for a refused touch and 0 for a played one.
int32_t Mvs_TipTouch(COURT_ACTOR* tipper, BALL_RECORD* ball, int32_t joint)
{
    BLOCK_PARAMS* p = ParamsOf(tipper);
    if (p == nullptr || ball == nullptr) return 2;
    const int32_t state = Ball_GetState(ball);
    if (state == BALL_STATE_DROPPED || state == BALL_STATE_MADE || !p->active) return 2;
    if (joint < 0 || joint > 31 || (p->handMask & (1u << joint)) == 0) return 2;
    VECTOR4 at{};
    Ball_GetPosition(ball, &at);
    // Measured across the floor: beyond 91.44 from the basket's centre the ball is knocked away.
    // Mvs_SwatBall closes his tip too, so this early return leaves nothing live.
    if (FlatDistSq(at, BasketCentre()) > kTuning.swatLimit * kTuning.swatLimit) {
        Mvs_SwatBall(tipper, ball);
        Mvs_SetRecentMark(tipper->moveState);
        return 0;
    }
    const int32_t level = std::clamp(Game_GetSkillLevel(), 0, BLOCK_SKILL_LEVELS - 1);
    // At level 2 a user tips with 0.85 and a computer player with 0.7; in the special game types
    // these become 0.68 and 0.56.
    float chance = IsUser(tipper) ? kUserTip[level] : kTuning.tipComputer[level];
    if (SpecialGameType()) chance *= kTuning.specialFactor;
    const float accuracy = std::clamp(chance, 0.0f, 1.0f);
    if (state == BALL_STATE_SHOT && Evt_IsTipInAllowed(tipper, ball)) {
        ball->lastHolder = tipper;
        ball->flags |= BALL_FLAG_TOUCHED;
        Shot_ReleaseTip(tipper, ball, Actor_GetAttackDirection(tipper), accuracy);
        EVT_Tip(tipper, nullptr);
        EVT_TipIn(tipper);
        Rumble_PlayPreset(tipper, 10);
    } else {
        // Where the tip-in is refused the tipper keeps the ball: no shot goes up that the rules
        // did not allow, and his reception of the missed shot records his rebound.
        ResetBlockContacts(tipper);
        EVT_BallGiven(tipper, ball);
        Rumble_PlayPreset(tipper, 10);
    }
    // One touch for each tip: the release path does not reset the contacts, so without this the
    // hand could play the ball again on the next sweep.
    p->active = 0;
    p->done = 1;
    Mvs_SetRecentMark(tipper->moveState);
    return 0;
}

int32_t Mvs_TipTouchCallback(COURT_ACTOR* tipper, BALL_RECORD* ball, const VECTOR4*, const VECTOR4*, BALL_SPHERE_HIT*)
{
    if (tipper == nullptr || ball == nullptr) return 2;
    return Mvs_TipTouch(tipper, ball, NearerHand(tipper, ball));
}

// Finds the player of one side nearest to the point across the floor, or null. No distance limit
// is applied, so the caller has to test his reach; on a tie the first in the list stays.
COURT_ACTOR* Mvs_FindNearestBlocker(BALL_RECORD* ball, const VECTOR4* point, int32_t defence)
{
    const GAME_STATE* g = Game_GetState();
    if (ball == nullptr || point == nullptr || g == nullptr) return nullptr;
    const TEAM_AI_RECORD* side = defence ? g->defence : g->offence;
    COURT_ACTOR* best = nullptr;
    float bestD = 0.0f;
    const float now = Gameplay_GetTime();
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        if (!OnSide(a, side) || a->motion == nullptr || a->moveState == nullptr || Actor_IsBench(a)) continue;
        if (!Actor_MayHoldBall(a, ball->index) || ball->holder == a) continue;
        const BLOCK_PARAMS* p = ParamsOf(a);
        if (p != nullptr && p->done) continue;
        // A player in a block or tip, or in a move of kind 0 or 1, stays a candidate even when his
        // move is locked. Any other locked move rules him out.
        const bool capable = p != nullptr || (Move_KindOf(a->moveState->current != nullptr ? a->moveState->current->kind : 0) <= 1);
        if ((a->moveState->lock & MOVE_LOCK_LOCKED) != 0 && !capable) continue;
        // The shooter may not go after his own shot until 0.5 after its release.
        if (a == ball->shooter && now - ball->releaseTime < kTuning.shooterDelay) continue;
        const float d = FlatDistSq(Position(a), *point);
        if (best == nullptr || d < bestD) {
            best = a;
            bestD = d;
        }
    }
    return best;
}

int32_t Mvs_TryStartTip(COURT_ACTOR* actor, BALL_RECORD* ball)
{
    if (actor == nullptr || ball == nullptr || actor->moveState == nullptr || IsBlockMove(actor)) return 0;
    const VECTOR4 point = Ball_GetPointAhead(ball, kTuning.predictAhead);
    VECTOR4 v{};
    Ball_GetVelocity(ball, &v);
    // The ball must have stopped rising now, while the height is tested where it will be 0.3
    // later: no more than 30.48 below the rim.
    if (v.y > 0.0f || point.y < BLOCK_RIM_HEIGHT - 30.48f) return 0;
    if (FlatDistSq(point, BasketCentre()) > kTuning.tipRange * kTuning.tipRange) return 0;
    actor->moveState->lock &= ~MOVE_LOCK_LOCKED;
    if (!Mvs_StartMoveWithParams(actor, &MoveDesc_Tip, nullptr)) return 0;
    // A successful start call is not enough: the start function may have found no row and already
    // gone on to another move. Checking the descriptor reports that as 0, and the caller then
    // tries a block.
    return actor->moveState->current == &MoveDesc_Tip ? 1 : 0;
}

// Starts at most one computer player on a shot. The nearest defender comes first; the attacker
// gets his turn only if the defender fails a test, and goes for the tip before the block. Users
// are not started from here, though a user who is nearest keeps his side's next man from being
// tried.
void Mvs_TryAutoBlock(BALL_RECORD* ball)
{
    if (ball == nullptr || Ball_GetState(ball) != BALL_STATE_SHOT || !Mvs_IsBlockAllowed(ball)) return;
    const VECTOR4 point = Ball_GetPointAhead(ball, kTuning.predictAhead);
    const float reachSq = kTuning.reachLimit * kTuning.reachLimit;
    COURT_ACTOR* defender = Mvs_FindNearestBlocker(ball, &point, 1);
    COURT_ACTOR* attacker = Mvs_FindNearestBlocker(ball, &point, 0);
    COURT_ACTOR* starter = nullptr;
    bool tip = false;
    // Only the defender needs the ball clear of the rim. The attacker's branch leaves that test
    // out, since a tip is played close to the basket.
    if (defender != nullptr && !IsUser(defender) && !IsBlockMove(defender) &&
        FlatDistSq(Position(defender), point) <= reachSq && Mvs_IsBallClearOfRim(&point)) {
        starter = defender;
    } else if (attacker != nullptr && !IsUser(attacker) && !IsBlockMove(attacker) &&
               FlatDistSq(Position(attacker), point) <= reachSq) {
        if (Mvs_TryStartTip(attacker, ball)) {
            tip = true;
        } else {
            starter = attacker;
        }
    }
    if (starter != nullptr) {
        starter->moveState->lock &= ~MOVE_LOCK_LOCKED;
        Mvs_StartMoveWithParams(starter, &MoveDesc_Block, nullptr);
    }
    // The cool-down starts once a block has been attempted, even if its start function finds no
    // row, so the search is not repeated on every call.
    if (starter != nullptr || tip) Mvs_StartBlockCooldown();
    g_block.stampTime = Gameplay_GetTime();
}

// Chooses a row, arms the hands, starts the air move, then reports the block live and brings in
// the partner. Each step relies on the one before; a failure leaves through EndNow, with the
// shooter's own move still untouched.
void Mvs_BlockStartFunction(COURT_ACTOR* actor)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    BLOCK_PARAMS* p = reinterpret_cast<BLOCK_PARAMS*>(actor->moveState->params);
    // The params still hold what the last move or the fill pattern left there, so they are cleared
    // before any field is trusted.
    std::memset(p, 0, sizeof(*p));
    AirMove_ClearChoice(&p->choice);
    if (ball != nullptr) {
        // The plain rows and, for a good enough defender, the rows that catch the ball.
        AirMove_SelectForBallPath(&p->choice, actor, ball, &kBlockLimits, g_block.block, BLOCK_TABLE_ROWS,
                                  BLOCK_ROW_SWAT | BLOCK_ROW_CONTACT | BLOCK_ROW_PLAIN, 0,
                                  static_cast<float>(Rating(actor, 14)), kTuning.rowCooldown, 0);
        if (p->choice.row == nullptr) ChooseBlockFallback(actor, ball, &p->choice);
    }
    const AIR_MOVE_ROW* row = p->choice.row;
    // This also covers a missing ball: no ball means no selection and no row, which is why ball
    // may be read freely below.
    if (row == nullptr) {
        EndNow(actor);
        return;
    }
    if ((row->flags & AIR_ROW_WINDOW) != 0) Mvs_CheckBodyBlockFoul(actor);
    COURT_ACTOR* target = ball->shooter;
    // A set has a part for the shooter, but it is given out only when there is one and he is not
    // the blocker himself.
    const bool partner = (row->flags & AIR_ROW_INDIRECT) != 0 && target != nullptr && target != actor;
    p->choice.partner = partner ? target : nullptr;
    const bool boxed = (actor->moveState->moveFlags & kMoveFlagBoxedOut) != 0;
    // Both hands are armed whatever the row; Mvs_BlockTouch narrows them by the mask. A boxed-out
    // blocker with a partner gets a reach of 601 in place of 600.
    Arm(actor, Mvs_BlockTouchCallback, kHandProbes, partner && boxed ? kReach + 1.0f : kReach);
    actor->moveState->lock &= ~MOVE_LOCK_LOCKED;
    if (!AirMove_Start(&p->hands, actor, &p->choice, &kBlockLimits)) {
        EndNow(actor);
        return;
    }
    Report(p, actor);
    EVT_DefenderAction(actor);
    // Last on purpose: the shooter is pulled out of his own move only after the blocker's has
    // really started.
    if (p->choice.partner != nullptr) StartPartner(actor, p->choice.partner, p->choice);
}

// Three tries for a row: along the ball's path, then the rebound lunge, then the class for the
// ball's descent. The rest follows the block's start, without a partner and with only the row's
// own hands armed.
void Mvs_TipStartFunction(COURT_ACTOR* actor)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    BLOCK_PARAMS* p = reinterpret_cast<BLOCK_PARAMS*>(actor->moveState->params);
    std::memset(p, 0, sizeof(*p));
    AirMove_ClearChoice(&p->choice);
    // Must follow the row: a lunge row is started with the lunge's limits, so AirMove_Start gets
    // the limits that belong to the chosen row.
    const AIR_MOVE_LIMITS* limits = &kBlockLimits;
    if (ball != nullptr) {
        AirMove_SelectForBallPath(&p->choice, actor, ball, &kBlockLimits, g_block.tip, TIP_TABLE_ROWS, TIP_ROW_CLASSES,
                                  0, 1.0f, kTuning.rowCooldown, 0);
        // Else the rebound lunge's rows, played with their own limits; else the class table.
        if (p->choice.row == nullptr && Mvs_ChooseLunge(actor, &p->choice) >= 0) limits = Mvs_GetLungeLimits();
        if (p->choice.row == nullptr) {
            AirMove_SelectForBall(&p->choice, g_block.tip, TIP_TABLE_ROWS, 0, actor, ball, 0.0f, 1.0f, &kBlockLimits,
                                  TIP_ROW_CLASSES, AngleClass(ball), kTuning.rowCooldown, 0);
        }
    }
    if (p->choice.row == nullptr) {
        EndNow(actor);
        return;
    }
    Mvs_CheckBodyBlockFoul(actor);
    actor->moveState->lock &= ~MOVE_LOCK_LOCKED;
    Arm(actor, Mvs_TipTouchCallback, AirMove_HandMaskA(p->choice.row, p->choice.mirrored), kReach);
    if (!AirMove_Start(&p->hands, actor, &p->choice, limits)) {
        EndNow(actor);
        return;
    }
    // A tip is live from its start, as a block is: a probe that is never active never touches.
    Report(p, actor);
}

// Serves blocks and tips. After a touch it waits until he no longer rises, does not hold the ball
// and has a hand at the rim, then starts the landing move. Before the mark is set, a holder is
// turned to his target instead.
void Mvs_BlockUpdateFunction(COURT_ACTOR* actor)
{
    BLOCK_PARAMS* p = ParamsOf(actor);
    if (p == nullptr) return;
    AirMove_UpdateHands(actor, &p->hands, 0);
    BALL_RECORD* ball = Ball_GetGameBall();
    const bool holds = ball != nullptr && ball->holder == actor;
    if (Mvs_GetRecentMark(actor->moveState) != 0) {
        const bool rising = actor->motion != nullptr && actor->motion->current.velocity.y > 0.0f;
        if (!holds && !rising && Mvs_IsHandAtRim(actor, p->handMask)) {
            actor->moveState->lock &= ~MOVE_LOCK_LOCKED;
            // The new move takes over the params, so p must not be used after this call.
            Mvs_StartMoveWithParams(actor, &MoveDesc_BlockLanding, nullptr);
        }
    } else if (holds) {
        Anm_TurnActorToTarget(actor, kHolderTurn);
    }
}

// Runs however the move ends, so it has to undo everything the start did: contact, partner link,
// hold time, lock and motion.
void Mvs_BlockEndFunction(COURT_ACTOR* actor, intptr_t incoming)
{
    Disarm(actor);
    BLOCK_PARAMS* p = ParamsOf(actor);
    COURT_ACTOR* partner = p != nullptr ? p->choice.partner : nullptr;
    // The synchronised play is ended only while the partner is still in the blocked move; if he
    // has gone on to something else, it is not touched from here.
    if (partner != nullptr && partner->moveState != nullptr && partner->moveState->current == &MoveDesc_BlockedPartner) {
        SyncAnim_EndActor(actor);
    }
    actor->moveState->holdUntilTime = 0.0f;
    actor->moveState->lock &= ~MOVE_LOCK_LOCKED;  // the air move's lock goes with it
    if (actor->motion != nullptr) Anm_ResetActorMotion(actor->motion);
    if (actor->control != nullptr) actor->control->requestedMove = 0;
    Mvs_DefaultEndMove(actor, incoming);
}

// Draws him to the offset that StartPartner took from the choice, over the 0.5 partner timing.
void Mvs_BlockedPartnerUpdateFunction(COURT_ACTOR* actor)
{
    PARTNER_PARAMS* p = reinterpret_cast<PARTNER_PARAMS*>(actor->moveState->params);
    SyncAnim_ApplyPairAlignment(actor, &p->align);
}

// Gives back what StartPartner took: the lock is lifted and the contact flag it cleared is set
// again.
void Mvs_BlockedPartnerEndFunction(COURT_ACTOR* actor, intptr_t incoming)
{
    SyncAnim_EndActor(actor);
    actor->moveState->lock &= ~MOVE_LOCK_LOCKED;
    if (actor->contact != nullptr) actor->contact->flags |= kContactDisarmed;
    Mvs_DefaultEndMove(actor, incoming);
}

// Fits a curve from his present height and upward speed to the landing height at the row's descent
// time. The params are zeroed first, so if it gives up early, descent stays 0 and the end function
// does not move him.
void Mvs_BlockLandingStartFunction(COURT_ACTOR* actor)
{
    LANDING_PARAMS* p = reinterpret_cast<LANDING_PARAMS*>(actor->moveState->params);
    std::memset(p, 0, sizeof(*p));
    p->row = (Rand_GlobalNext64() & 1u) != 0 ? 1 : 0;
    const BLOCK_LANDING_ROW& row = g_block.landing[p->row];
    // The fall time is squared and divided by below, so zero, negative and not-a-number are all
    // turned away here.
    if (actor->motion == nullptr || row.clip == nullptr || !(row.descent > 0.0f)) {
        EndNow(actor);
        return;
    }
    p->velocity = actor->motion->current.velocity;
    // Caps the upward speed at 60.96 so that he does not climb much further; a downward speed is
    // kept as it is.
    p->rise = std::min(p->velocity.y, kLandingRise);
    p->startHeight = actor->motion->current.position.y;
    p->descent = row.descent;
    // From 100 up with no speed, a fall of 0.35 to height 0 needs -100 / 0.1225, about -816,
    // within the limits. From 200 it would need about -1633 and is held to -1219.2, so the floor
    // is reached at about 0.405.
    const float t = row.descent;
    const float target = row.height * ScaleOf(actor);
    // A fall already under way near the floor would fit an upward pull that brakes him short of
    // the floor and then carries him up for good: the fitted fall never pulls upward.
    p->accel = std::clamp((target - p->startHeight - p->rise * t) / (t * t), kLandingAccel, 0.0f);
    actor->moveState->lock |= MOVE_LOCK_LOCKED;
    Anm_StopPlayerChannels(actor);
    Anm_PlayActorAnim(actor, row.clip, 0.0f, AIR_CLIP_BLEND, 1.0f, 0, 1, 0);
}

// Works the height out from the time in the move and not from the last frame, so the path does not
// depend on the frame rate.
void Mvs_BlockLandingUpdateFunction(COURT_ACTOR* actor)
{
    LANDING_PARAMS* p = reinterpret_cast<LANDING_PARAMS*>(actor->moveState->params);
    if (actor->motion == nullptr || !(p->descent > 0.0f)) return;
    const float t = actor->moveState->timeInMove;
    const float target = g_block.landing[p->row].height * ScaleOf(actor);
    float y = p->startHeight + p->rise * t + p->accel * t * t;
    // The fall goes on until the landing height (the fitted fall reaches it at the descent time,
    // one held to the gentlest acceleration a little later, one that began fast sooner); then he
    // stays there.
    if (p->landed || y <= target) {
        // Latched, so a later value of the curve cannot lift him off again. The root motion is
        // zeroed with it, which keeps the clip from sliding him across the floor.
        p->landed = 1;
        y = target;
        actor->motion->rootMotion.scaleX = actor->motion->rootMotion.scaleZ = 0.0f;
        actor->motion->rootMotion.offsetX = actor->motion->rootMotion.offsetZ = 0.0f;
    }
    actor->motion->current.position.y = y;
    // Goes with every direct write of his position here; the end function does the same.
    Actor_NotePlaceWritten();
}

// Switches a running tip's touch on or off. ParamsOf lets blocks through as well, so the
// descriptor is tested again and a block is left as it was.
void Mvs_SetTipFlag(COURT_ACTOR* actor, int32_t value)
{
    BLOCK_PARAMS* p = ParamsOf(actor);
    if (p != nullptr && actor->moveState->current == &MoveDesc_Tip) p->active = value != 0 ? 1 : 0;
}

// Means two things by the current move: in the landing it fixes him at the landing height, in a
// block or tip it closes the touch. In any other move it does nothing.
void Mvs_TipLanding(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr) return;
    if (actor->moveState->current == &MoveDesc_BlockLanding) {
        // The clip's feet are down: he stays at the landing height from here on.
        reinterpret_cast<LANDING_PARAMS*>(actor->moveState->params)->landed = 1;
        return;
    }
    // Back on the floor the hands can no longer touch the ball: the block or tip is done.
    BLOCK_PARAMS* p = ParamsOf(actor);
    if (p == nullptr) return;
    p->done = 1;
    p->active = 0;
    Disarm(actor);
}

void Mvs_BlockLandingAnimationOverFunction(COURT_ACTOR* actor)
{
    actor->moveState->lock &= ~MOVE_LOCK_LOCKED;
    Mvs_DefaultAnimOver(actor);
}

// The fall is finished for him only if it had truly begun (descent above 0) and had not landed
// yet; a landing that gave up at its start keeps its height.
void Mvs_BlockLandingEndFunction(COURT_ACTOR* actor, intptr_t incoming)
{
    actor->moveState->lock &= ~MOVE_LOCK_LOCKED;
    // A landing cut short leaves him where its fall had got to, and the moves on foot after it
    // keep that height: he is put down.
    LANDING_PARAMS* p = reinterpret_cast<LANDING_PARAMS*>(actor->moveState->params);
    if (actor->motion != nullptr && p->descent > 0.0f && !p->landed) {
        actor->motion->current.position.y = g_block.landing[p->row].height * ScaleOf(actor);
        Actor_NotePlaceWritten();
    }
    if (actor->motion != nullptr) Anm_ResetActorMotion(actor->motion);
    Mvs_DefaultEndMove(actor, incoming);
}
