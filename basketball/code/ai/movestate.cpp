/*
 * Keeps the pool of per-actor move states, sets it up for a game and switches actors from one move
 * to the next. Mvs_Init clears the pool, gives each actor a record while they last, installs the
 * table from action codes to moves, runs the other move inits and binds the clips last. From then
 * on a change of move ends the old one, swaps the descriptors and starts the new one, and is
 * refused while the state is locked. The stand functions unlock an actor and bring him back to the
 * stand move from whatever he was doing. The angle helpers at the end count 65536 units to a full
 * turn and keep an actor's separate copies of his heading in step.
 */
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/anklebreaker.h"
#include "basketball/code/ai/doubleteam.h"
#include "basketball/code/ai/pairedsteal.h"
#include "basketball/code/ai/standmove.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/airmove.h"
#include "basketball/code/ai/alleyoop.h"
#include "basketball/code/ai/ambientidle.h"
#include "basketball/code/ai/ambientmove.h"
#include "basketball/code/ai/ballgrab.h"
#include "basketball/code/ai/saveball.h"
#include "basketball/code/ai/blockmove.h"
#include "basketball/code/ai/divemove.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/anmpose.h"
#include "basketball/code/ai/baselinemove.h"
#include "basketball/code/ai/cameraman.h"
#include "basketball/code/ai/bumpreaction.h"
#include "basketball/code/ai/bodybump.h"
#include "basketball/code/ai/catchstrip.h"
#include "basketball/code/ai/contactgraph.h"
#include "basketball/code/ai/stumble.h"
#include "basketball/code/ai/emotionpick.h"
#include "basketball/code/ai/walkoff.h"
#include "basketball/code/ai/ftmove.h"
#include "basketball/code/ai/idlestance.h"
#include "basketball/code/ai/lockon.h"
#include "basketball/code/ai/postmove.h"
#include "basketball/code/ai/reach.h"
#include "basketball/code/ai/stealdispatch.h"
#include "basketball/code/ai/bump.h"
#include "basketball/code/ai/takecharge.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/jumpballmove.h"
#include "basketball/code/ai/moveclips.h"
#include "basketball/code/ai/catchmove.h"
#include "basketball/code/ai/passmove.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/boxout.h"
#include "basketball/code/ai/screenmove.h"
#include "basketball/code/ai/sideactor.h"
#include "basketball/code/ai/shotmove.h"
#include "basketball/code/ai/drivefinish.h"
#include "basketball/code/ai/shotbranch.h"
#include "basketball/code/ai/waitmove.h"
#include "basketball/code/ai/courtcollide.h"
#include "basketball/code/ai/stealexposure.h"
#include "basketball/code/ai/stealpair.h"
#include "basketball/code/ai/syncmove.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/locomotion.h"
#include "common/code/animation/motion.h"
#include "basketball/code/motiontable.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"
#include "basketball/code/ai/intro.h"
#include "basketball/code/ai/streetspecial.h"

namespace {

// Action code -> move. Codes that ask for no move of their own hold the stand move.
#define STAND &MoveDesc_Stand
#define PASS &MOVE_PASS
#define SHOT &MoveDesc_ShotStart
#define REACT &MoveDesc_BaselineReaction
#define GROUP &MoveDesc_BaselineGroupLeader
// The position is the action code: 41 gives MoveDesc_IsoHop and 99 gives MoveDesc_Block. An entry
// inserted in the middle shifts every code after it. Because the size is written in the
// declaration, an extra entry does not compile, but a missing one leaves a null at the end.
constexpr const MOVE_DESCRIPTOR* kModeMoves[MOVE_ACTION_CODES] = {
    // 0-9
    STAND, PASS, PASS, PASS, PASS, PASS, PASS, PASS, &MOVE_ALLEY_OOP, &MOVE_ALLEY_OOP,
    // 10-19
    PASS, PASS, PASS, PASS, PASS, PASS, PASS, SHOT, SHOT, STAND,
    // 20-29
    SHOT, SHOT, SHOT, SHOT, SHOT, SHOT, SHOT, SHOT, SHOT, SHOT,
    // 30-39
    SHOT, SHOT, SHOT, SHOT, SHOT, SHOT, SHOT, SHOT, SHOT, SHOT,
    // 40-49
    STAND, &MoveDesc_IsoHop, STAND, STAND, STAND, STAND, STAND, STAND, STAND, STAND,
    // 50-59
    STAND, STAND, STAND, STAND, STAND, STAND, STAND, STAND, STAND, STAND,
    // 60-69
    STAND, STAND, STAND, STAND, STAND, STAND, STAND, STAND, STAND, STAND,
    // 70-79
    STAND, SHOT, SHOT, SHOT, SHOT, SHOT, SHOT, SHOT, SHOT, STAND,
    // 80-89
    STAND, &MoveDesc_ScriptedContact, &MoveDesc_ScriptedContact, &MoveDesc_ScreenDispatch, STAND, &MoveDesc_Tip, STAND, STAND, STAND, STAND,
    // 90-99
    STAND, STAND, STAND, STAND, STAND, STAND, &MoveDesc_StealDispatch, STAND, &MoveDesc_StealRequest, &MoveDesc_Block,
    // 100-109
    &MoveDesc_TakeCharge, STAND, STAND, STAND, STAND, STAND, &MoveDesc_JumpBall, &MOVE_BEHAVIOUR_PASS, STAND, STAND,
    // 110-119
    STAND, &MoveDesc_AmbientIdle, &MoveDesc_AmbientIdle, &MoveDesc_AmbientIdle, &MoveDesc_AmbientIdle,
    &MoveDesc_AmbientIdle, &MoveDesc_AmbientIdle, &MoveDesc_AmbientIdle, &MoveDesc_AmbientIdle, &MoveDesc_AmbientIdle,
    // 120-129
    &MoveDesc_AmbientIdle, &MoveDesc_SitDown, &MoveDesc_StandUp, &MoveDesc_StandUp, &MoveDesc_TurnAndCrouch,
    &MoveDesc_BaselineIdle, &MoveDesc_CameramanReact, &MoveDesc_CameramanReact, &MoveDesc_CameramanStandUp,
    &MoveDesc_CameramanSitDown,
    // 130-139
    REACT, REACT, &MoveDesc_Mode132Idle, REACT, REACT, GROUP, GROUP, REACT, &MoveDesc_Mode138Idle,
    &STREET_SPECIAL_ISO_MOVE,
    // 140-143
    &STREET_SPECIAL_ISO_MOVE, &STREET_SPECIAL_ISO_MOVE, &STREET_SPECIAL_ISO_MOVE, &STREET_SPECIAL_COUNTER_MOVE,
};
#undef STAND
#undef PASS
#undef SHOT
#undef REACT
#undef GROUP
static_assert(sizeof(kModeMoves) / sizeof(kModeMoves[0]) == MOVE_ACTION_CODES);

constexpr MODE_MOVE_TABLE kModeTable = {kModeMoves, MOVE_ACTION_CODES};

// Indexed by the difference b - a in steps of 45 degrees, so each quadrant joins two neighbouring
// steps and is centred on its axis. Quadrant 2 lies around a's own heading and 0 opposite to it. A
// difference of 20000 falls in step 2 and gives quadrant 1.
constexpr int32_t kQuadrants[8] = {2, 1, 1, 0, 0, 3, 3, 2};
// The same scheme in steps of 22.5 degrees: 4 lies around a's own heading and 0 opposite to it. A
// difference of 16384 falls in step 4 and gives octant 2.
constexpr int32_t kOctants[16] = {4, 3, 3, 2, 2, 1, 1, 0, 0, 7, 7, 6, 6, 5, 5, 4};
static_assert(sizeof(kQuadrants) / sizeof(kQuadrants[0]) == 8);
static_assert(sizeof(kOctants) / sizeof(kOctants[0]) == 16);

constexpr uint64_t kResetFlagsA = MOVE_FLAG_JUMP_BALL | MOVE_FLAG_INBOUNDER;
constexpr uint64_t kResetFlagsB = MOVE_FLAG_STARTED_800 | MOVE_FLAG_ACTION_8000 | MOVE_FLAG_PASS_FAKE;
constexpr uint64_t kActionFlags = MOVE_FLAG_JUMP_BALL | MOVE_FLAG_TOKEN_400 | MOVE_FLAG_STARTED_800 |
                                  MOVE_FLAG_ACTION_2000 | MOVE_FLAG_PASS_FAKE | MOVE_FLAG_ACTION_8000;

enum : int32_t {
    // Values for the player motion slot's state, written by Mvs_ForceActorStand.
    MOTION_MODE_DRIBBLE_ENDED = 40,
    MOTION_MODE_HOLDING = 30,
    MOTION_MODE_DEFENCE = 0,
    MOTION_MODE_OFF_BALL = 60,
};

struct MOVE_STATE_POOL {
    MOVE_STATE states[MOVE_STATE_CAPACITY];
    int32_t count;
};

// Actors hold plain pointers into this pool, so it is cleared in place and its records never move.
MOVE_STATE_POOL g_moveStates;

// Wraps to -32768..32767, so 40000 becomes -25536.
inline int32_t Signed16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }
inline uint32_t Unsigned16(int32_t v) { return static_cast<uint32_t>(v) & 0xFFFFu; }

ANGLE16 HeadingBetween(const VECTOR4* p, const VECTOR4* q) { return Math_Atan2ToAngle(q->x - p->x, q->z - p->z); }

// Adds a turn to the root heading (its sine and cosine follow), the facing and the last turn.
void ApplyTurn(COURT_ACTOR* actor, int32_t turn)
{
    // The applied-facing word turns with the body: the animation layer's turn toward the stick
    // measures from it, and a stale one left a referee walking on in the facing of an old turn.
    if (MOVE_STATE* ms = actor->moveState) ms->desiredFacing = static_cast<int32_t>(Unsigned16(ms->desiredFacing + turn));
    // The instance and the motion record are each optional. Those present get the same turn, so
    // the heading, the facing and the applied facing keep their offsets from one another.
    if (actor->instance != nullptr)
        Anm_SetInstanceHeading(actor->instance, static_cast<int32_t>(actor->instance->heading) + turn);
    if (MOTION_RECORD* m = actor->motion) {
        m->current.facing = static_cast<ANGLE16>(Unsigned16(m->current.facing + turn));
        m->lastTurn = turn;
    }
}

VECTOR4 BonePosition(const COURT_ACTOR* actor, int32_t bone)
{
    // The joint's position is the matrix's fourth row. The caller must have checked that the actor
    // has joint matrices.
    const MATRIX4& m = actor->jointMatrices[bone];
    return VECTOR4{m.m[3][0], m.m[3][1], m.m[3][2], 1.0f};
}

// Heading from the midpoint of the feet (4, 8) to the head (15).
ANGLE16 BodyLineHeading(const VECTOR4& a, const VECTOR4& b, const VECTOR4& head)
{
    const VECTOR4 mid = {(a.x + b.x) * 0.5f, 0.0f, (a.z + b.z) * 0.5f, 1.0f};
    return HeadingBetween(&mid, &head);
}

}  // namespace

const MODE_MOVE_TABLE* Mvs_GetModeTable() { return &kModeTable; }

namespace {

// The move files' inits in the order the move system runs them.
typedef void (*MOVE_INIT_HOOK)();
constexpr MOVE_INIT_HOOK kInitHooks[] = {
    Mvs_DoubleTeamResetAll, Mvs_InitAlleyOop, Mvs_ResetAnkleBreakerState, Reaction_PrepareAllTables,
    AirMove_ResetSlots, Bump_PrepareTables, Mvs_FtInit, Mvs_InitPassTables, Mvs_InitCatchTables, Mvs_ReachInit,
    Mvs_StealPairInit, Mvs_InitCollisionPairs, Mvs_InitSwipes, Mvs_SaveInit, Mvs_DiveInit, Mvs_BoxOutInit,
    Mvs_BumpInit, Mvs_CutsInit, Mvs_InitBumps, StealExposure_AssignAll, Mvs_ClearBlockCooldown,
    Mvs_InitCollisionTables, Mvs_InitPostStrips, ContactGraph_Init, SyncMove_Init, LockOn_ResetAllOnInit, Mvs_InitShotHands,
    Mvs_WalkOffInit, PlayerMotion_Init, Mvs_InitPostPairs, Mvs_InitGrabTable, Mvs_JumpBallInit,
    Mvs_PairedStealInit, Mvs_ScreenInit, StreetSpecial_InitTimes,
};
// The list sets the array's size, so this number has to change along with any hook added or
// removed.
static_assert(sizeof(kInitHooks) / sizeof(kInitHooks[0]) == 35);

// An exclusive bound: kinds 1 to 11 can have a motion table.
constexpr int32_t kKinds = 12;

// Cheerleaders and cameramen start crouched.
int32_t FirstIdlePhase(int32_t kind)
{
    return kind == ACTOR_KIND_CHEERLEADER || kind == ACTOR_KIND_CAMERAMAN ? IDLE_PHASE_CROUCH_HOLD : IDLE_PHASE_UP;
}

}  // namespace

// Hands out records from index first onward in actor-list order and returns the next free index;
// with first 0 and 14 actors it returns 14. Fields not set here, such as timeInMove and params,
// keep what the record held, which is why Mvs_Init clears the pool beforehand.
int32_t Mvs_SetupActorMoveStates(int32_t first)
{
    int32_t n = first < 0 ? 0 : first;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (n >= MOVE_STATE_CAPACITY) {
            // Code that reaches the state through an actor therefore has to allow for null, as
            // Mvs_StandActor does.
            a->moveState = nullptr;  // more actors than records: none rather than a shared one
            continue;
        }
        MOVE_STATE* ms = &g_moveStates.states[n++];
        ms->actionCode = MOVE_ACTION_DIRECT;
        // Set directly, so neither an end nor a start callback runs during setup.
        ms->current = &MoveDesc_Stand;
        ms->desiredFacing = 0;
        ms->heldFacing = 0;
        ms->lock = 0;
        ms->moveFlags = 2;  // the second ball hand
        ms->footDown[0] = ms->footDown[1] = 1;
        ms->recentMark = 0;
        ms->recentMarkTime = std::numeric_limits<float>::max();
        ms->animStateEntryTime = -1.0f;
        ms->timeOutsideAnimStates = ms->holdUntilTime = ms->timedFlagExpiry = 0.0f;
        ms->inputTimers[0] = ms->inputTimers[1] = ms->inputTimers[2] = 0.0f;
        ms->setupClearedWord = 0;
        ms->streetMoveWord = 0;
        ms->kindTimer = 0.0f;
        ms->kindRow = 0;
        for (MOVE_LIMB_REQUEST& r : ms->limbRequests) r = MOVE_LIMB_REQUEST{};
        Motion_InitSpring(ms);
        // The calls below are given the actor rather than the record, so the link has to be in
        // place first.
        a->moveState = ms;
        ms->idlePhase = FirstIdlePhase(a->kind);
        // Kinds without a table skip both the selection and the locomotion reset.
        if (const MOTION_TABLE* table = Mvs_GetKindMotionTable(a->kind)) {
            Anm_SelectMotionTableEntry(a, table);
            Locomotion_Reset(a);
        }
        Mvs_SetActorKind(a, a->kind);
    }
    return n;
}

int32_t Mvs_Init()
{
    // Clears the records no actor will receive as well, so nothing of an earlier game remains in
    // the pool.
    g_moveStates = MOVE_STATE_POOL{};
    const int32_t n = Mvs_SetupActorMoveStates(0);
    g_moveStates.count = n;
    Mvs_SetMoveTable(&kModeTable);
    Mvs_ResetFrameState();
    // The tables still hold the clips of the last game's package, which went with that game: the
    // init hooks measure none of them, as in the program's first game.
    Mvs_UnbindMoveClips();
    for (MOVE_INIT_HOOK hook : kInitHooks) hook();
    Mvs_InitShotMoves();
    // Every table takes its clips from the package the game loaded with its data.
    Mvs_BindMoveClips(MOVES_CLIP_PACKAGE);
    return n;
}

void Mvs_Shutdown() { Mvs_FtShutdown(); }

const MOTION_TABLE* Mvs_GetKindMotionTable(int32_t kind)
{
    // Null is a normal answer, for kinds out of range and for those the switch does not list;
    // callers must test for it.
    if (kind <= 0 || kind >= kKinds) return nullptr;
    // The bench stands on its normal table. A player's table comes with his locomotion moves (the
    // stand move hands him to them at once); the other kinds' tables come with their files.
    switch (kind) {
    case ACTOR_KIND_BENCH:
    case ACTOR_KIND_ASSISTANT_COACH: return Mvs_GetStandMotionTable(IDLE_TABLE_NORMAL);
    case ACTOR_KIND_REFEREE: return Wait_GetMotionTable(WAIT_TABLE_DEAD_BALL);
    case ACTOR_KIND_HEAD_COACH: return SideActor_GetMotionTable(SIDE_TABLE_UPRIGHT);
    case ACTOR_KIND_CHEERLEADER: return Baseline_GetMotionTable(BASELINE_TABLE_DEFAULT);
    case ACTOR_KIND_MASCOT: return Ambient_GetMotionTable(AMBIENT_TABLE_KIND7_WALK);
    case ACTOR_KIND_CAMERAMAN: return Cameraman_GetMotionTable(CAM_TABLE_SEATED);
    case ACTOR_KIND_MOP_BOY: return Ambient_GetMotionTable(AMBIENT_TABLE_KIND9);
    default: return nullptr;
    }
}

MOVE_STATE* Mvs_GetStateRecord(int32_t index)
{
    if (index < 0 || index >= MOVE_STATE_CAPACITY) return nullptr;
    return &g_moveStates.states[index];
}

// Returns 0 with nothing changed while the state is locked, so a locked move is not even ended. A
// params pointer must cover the whole parameter array, since all of it is copied.
int32_t Mvs_StartMoveWithParams(COURT_ACTOR* actor, const MOVE_DESCRIPTOR* next, const uint32_t* params)
{
    MOVE_STATE* ms = actor->moveState;
    if ((ms->lock & MOVE_LOCK_LOCKED) != 0) return 0;
    // The ending move still finds itself as current with its own time, and learns from the
    // argument which move follows.
    if (ms->current != nullptr && ms->current->end != nullptr) ms->current->end(actor, reinterpret_cast<intptr_t>(next));
    // Saved before the clock is zeroed below; otherwise the old move's duration would be lost.
    ms->previousTime = ms->timeInMove;
    ms->previous = ms->current;
    ms->timeInMove = 0.0f;
    ms->current = next;
    ms->actionCode = MOVE_ACTION_DIRECT;
    // Without parameters the array is filled with a fixed byte, so the new move does not read
    // those of the move before.
    if (params != nullptr)
        std::memcpy(ms->params, params, sizeof(ms->params));
    else
        std::memset(ms->params, MOVE_PARAM_FILL, sizeof(ms->params));
    // Runs last, so the start callback finds the new move current, its clock at zero and its
    // parameters in place.
    if (next != nullptr && next->start != nullptr) next->start(actor);
    return 1;
}

void Mvs_DefaultAnimOver(COURT_ACTOR* actor)
{
    if (actor->kind == ACTOR_KIND_PLAYER) actor->moveState->modeWords[0] = actor->moveState->modeWords[1] = 0;
    // An actor without a control record asks for code 0, which is a stand entry in the table.
    const int32_t code = actor->control != nullptr ? actor->control->requestedMove : 0;
    Mvs_StartDefaultMove(actor, code);
}

// The unnamed argument is the following move, passed as an integer by Mvs_StartMoveWithParams;
// this ending is the same whatever follows. It runs before the swap, so the state still describes
// the old move.
void Mvs_DefaultEndMove(COURT_ACTOR* actor, intptr_t)
{
    Locomotion_Reset(actor);
    Mvs_ApplyPendingFacing(actor);
    Anm_ResetActorMotion(actor->motion);
    if (Intro_HasState(actor)) Intro_CapSpeed(actor);
}

// Needs a move state; both callers here test for one first.
void MVS_ResetActor(COURT_ACTOR* actor)
{
    MOVE_STATE* ms = actor->moveState;
    ms->moveFlags &= ~kResetFlagsA;
    // Unlocking is what lets the callers' following stand move start, since a locked state refuses
    // any change of move.
    ms->lock &= ~MOVE_LOCK_LOCKED;
    ms->moveFlags &= ~static_cast<uint64_t>(MOVE_FLAG_TOKEN_10000);
    Mvs_ResetDribbleFlags(actor, "MVS_ResetActor", 77);
    Mvs_ClearRecentMark(actor);
    ms->moveFlags &= ~kResetFlagsB;
}

void Mvs_StandActor(COURT_ACTOR* actor)
{
    MOVE_STATE* ms = actor->moveState;
    if (ms == nullptr) return;  // an actor past the move states has nothing to stand
    // The flag stays up for the whole reset, so callbacks run inside it can tell a reset from an
    // ordinary change of move. Both branches come back to the line that clears it.
    Mvs_SetStandResetFlag(ms);
    if (actor->control != nullptr) actor->control->desiredSpeed = 0.0f;
    // Movement class 1 needs its channel and motion slot reset too, which Mvs_ForceActorStand
    // does. The 0 means that a dribble already used is not marked as ended.
    if (ms->movementClass == 1) {
        Mvs_ForceActorStand(actor, 0);
    } else {
        MVS_ResetActor(actor);
        Anm_ResetActorMotion(actor->motion);
        Mvs_StartMove(actor, &MoveDesc_Stand);
    }
    Mvs_ClearStandResetFlag(ms);
}

void Mvs_ForceActorStand(COURT_ACTOR* actor, int32_t endDribble)
{
    MOVE_STATE* ms = actor->moveState;
    if (ms == nullptr || ms->movementClass != 1) return;
    // Read before MVS_ResetActor, which resets the dribble flags.
    const bool usedDribble = (ms->moveFlags & MOVE_FLAG_DRIBBLE_USED) != 0;
    MVS_ResetActor(actor);
    Anm_ResetActorMotion(actor->motion);
    // The channel would otherwise carry the interrupted clip's root sample and playback rate into
    // the stand.
    if (ANIM_CHANNEL* ch = Anm_GetPlayerChannel(actor, 0)) {
        if (ANIM_ROOT_RECORD* r = ch->rootRecord) r->rootSampleX = r->rootSampleHeight = r->rootSampleZ = 0.0f;
        ch->rate = ch->baseRate = 1.0f;
    }
    // Both headings are set to the present facing, so no turn toward an older wanted heading is
    // left over.
    const ANGLE16 facing = Anm_GetActorFacing(actor);
    PlayerMotion_SetWantedHeading(actor, facing);
    PlayerMotion_SetFacingHeading(actor, facing);
    ms->actionCode = 0;
    // At the tip-off only the reset above takes place: no stand script, motion state or stand move
    // is started.
    if (Game_GetPhase() == PHASE_TIPOFF) return;
    if (Actor_GetHeldBall(actor) == nullptr) Anm_StartScript(actor, STAND_ANIMATION, 0);
    int32_t mode;
    if (Actor_GetHeldBall(actor) != nullptr) {
        // A holder gets mode 40 when he had used his dribble and the caller wants it ended, else
        // 30. Without a ball the defending team's players get 0 and everyone else, including an
        // actor without a team, gets 60.
        if (usedDribble && endDribble) {
            // The reset has already wiped the dribble flags, so the used dribble must be marked
            // again here.
            Mvs_EndDribble(actor, "Mvs_ForceActorStand", 129);
            mode = MOTION_MODE_DRIBBLE_ENDED;
        } else {
            mode = MOTION_MODE_HOLDING;
        }
    } else {
        mode = actor->team != nullptr && actor->team == Game_GetState()->defence ? MOTION_MODE_DEFENCE : MOTION_MODE_OFF_BALL;
    }
    if (PLAYER_MOTION_STATE* pm = PlayerMotion_GetSlot(actor)) {
        // Both states get the same value, so the slot shows no change from the interrupted one.
        pm->state = pm->previousState = mode;
        pm->stateTime = 0.0f;
    }
    Mvs_StartMove(actor, &MoveDesc_Stand);
}

void Mvs_ClearActionFlags(MOVE_STATE* state) { state->moveFlags &= ~kActionFlags; }

void Mvs_SetStandResetFlag(MOVE_STATE* state) { state->moveFlags |= MOVE_FLAG_STAND_RESET; }

void Mvs_ClearStandResetFlag(MOVE_STATE* state) { state->moveFlags &= ~static_cast<uint64_t>(MOVE_FLAG_STAND_RESET); }

int32_t Mvs_GetRelativeQuadrant(ANGLE16 a, ANGLE16 b) { return kQuadrants[Unsigned16(b - a) / 8192u]; }

int32_t Mvs_GetQuadrantToPoint(ANGLE16 a, const VECTOR4* p, const VECTOR4* q)
{
    return Mvs_GetRelativeQuadrant(a, HeadingBetween(p, q));
}

int32_t Mvs_GetRelativeOctant(ANGLE16 a, ANGLE16 b) { return kOctants[Unsigned16(b - a) / 4096u]; }

int32_t Mvs_GetOctantToPoint(ANGLE16 a, const VECTOR4* p, const VECTOR4* q)
{
    return Mvs_GetRelativeOctant(a, HeadingBetween(p, q));
}

int32_t Mvs_GetAngleToPoint(ANGLE16 a, const VECTOR4* p, const VECTOR4* q, int32_t* out)
{
    // The sign is that of a minus the heading, the reverse of the quadrant and octant helpers.
    // With a at 0 and the point at 16384 the result is -16384, and out receives 16384.
    const int32_t d = Signed16(a - HeadingBetween(p, q));
    if (out != nullptr) *out = d < 0 ? -d : d;
    return d;
}

// Bits named in up move one place up, bits named in down move one place down, and the others stay.
// Mask 0x9 with up 0x1 and down 0x8 gives 0x2 and 0x4, so 0x6. A bit that lands on one already set
// merges with it.
uint32_t Mvs_ShiftMaskBits(uint32_t mask, uint32_t up, uint32_t down)
{
    return (mask & ~(up | down)) | ((mask & up) << 1) | ((mask >> 1) & (down >> 1));
}

// Finds the turn that lines the clip's feet-to-head line, at the given time and with its root
// angle taken off, up with the actor's present one. With an actor line of 20000, a root angle of
// 0, a clip line of 4000 and a facing of 10000 the turn is 6000. The result is not wrapped, so it
// can pass half a turn; wrap it before comparing sizes.
int32_t Mvs_GetClipAlignTurn(COURT_ACTOR* actor, const ANM_CLIP* clip, float time)
{
    int32_t ha = 0;
    // Without joint matrices the actor's line counts as heading 0.
    if (actor->jointMatrices != nullptr)
        ha = BodyLineHeading(BonePosition(actor, 4), BonePosition(actor, 8), BonePosition(actor, 15));
    VECTOR4 a, b, head;
    Anm_GetClipBonePosition(&a, clip, 4, time);
    Anm_GetClipBonePosition(&b, clip, 8, time);
    Anm_GetClipBonePosition(&head, clip, 15, time);
    const int32_t hb = BodyLineHeading(a, b, head);
    const int32_t root = clip != nullptr ? Anm_GetClipRootAngle(clip, time) : 0;
    return ha - root - hb - Anm_GetActorFacing(actor);
}

int32_t Mvs_IsMovingAlongBody(COURT_ACTOR* actor, int32_t tolerance)
{
    // The wrapped difference keeps headings on either side of zero close: 65000 and 500 are 1036
    // apart. The tolerance itself no longer counts as along the body.
    const int32_t d = Signed16(Motion_GetVelocityHeading(actor) - Actor_GetBodyHeading(actor));
    return (d < 0 ? -d : d) < tolerance;
}

// Turns the short way by at most rate times the last frame's time and returns the turn made. With
// a frame of 0.02 s and a rate of 32768 the limit is 655, so a target 16384 away is approached by
// 655 this frame. A target within the limit is reached exactly, without overshoot.
int32_t Mvs_TurnTowardAtRate(COURT_ACTOR* actor, ANGLE16 target, float rate)
{
    const int32_t step = Math_RoundToInt(TimerRoot_LastFrameTime() * rate);
    const int32_t limit = step < 0 ? 0 : step;  // a negative or undefined rate turns nothing
    const ANGLE16 facing = actor->motion != nullptr ? actor->motion->current.facing : 0;
    int32_t turn = Signed16(target - facing);
    if (turn > limit) turn = limit;
    if (turn < -limit) turn = -limit;
    ApplyTurn(actor, turn);
    return turn;
}

// Turns both actors by the same amount and swings the first one round the centre, so their
// distance and relative facing stay the same while the centre keeps its place. Both must have
// motion records.
void Mvs_PivotActorAround(COURT_ACTOR* actor, COURT_ACTOR* centre, int32_t turn)
{
    ApplyTurn(actor, turn);
    ApplyTurn(centre, turn);
    const VECTOR4& p = actor->motion->current.position;
    const VECTOR4& c = centre->motion->current.position;
    // ApplyTurn changes headings but not positions, so this offset is still the one from before
    // the turn.
    const VECTOR4 r = {p.x - c.x, 0.0f, p.z - c.z, 0.0f};
    VECTOR4 turned;
    Math_RotateAboutY(&turned, &r, turn);
    // Moves by the difference between the turned and the old offset, which puts the actor at the
    // centre plus the turned offset; height is left as it was.
    Actor_TranslateXZ(actor, turned.x - r.x, turned.z - r.z);
}
