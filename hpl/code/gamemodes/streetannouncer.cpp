#include "hpl/code/gamemodes/streetannouncer.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <utility>

#include "common/code/animation/actor.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/move.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/gameend.h"
#include "basketball/code/ai/groupscene.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/scenestage.h"
#include "basketball/code/ai/steering.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/commentary/commentary.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/arena/texanim.h"
#include "core/random.h"
#include "hpl/code/gamemodes/contestframe_local.h"
#include "hpl/code/gamemodes/dunkactors.h"
#include "hpl/code/gamemodes/dunkclips.h"
#include "hpl/code/gamemodes/dunkcontest.h"
#include "hpl/code/gamemodes/dunkscore.h"
#include "hpl/code/gamemodes/specialactors.h"

namespace {

constexpr uint32_t kClipMoveKind = 0x3E;  // the presentation's clip moves
constexpr float kNever = FLT_MAX;
constexpr float kGatherAge = 60.0f;  // s since the last gather of its kind before another
constexpr float kSlowWalk = 0.5f;
constexpr float kHomeRadius = 182.88f;
constexpr float kRoamRadius = 60.96f;
constexpr float kStop = 30.48f;
constexpr float kInsideEdge = 152.4f;    // that far inside the lines sends him back to the edge
constexpr int32_t kTurnLimit = 5462;     // 30 degrees off the basket turns him
constexpr float kNearBand = 60.96f;      // the band outside the court where he may not leave for the edge
constexpr float kFarBand = 304.8f;
constexpr float kApproachDelay = 0.5f;
constexpr float kReactionNow = 0.0f;
constexpr float kWalkPace = 300.0f;  // cm/s at full speed
constexpr float kGatherPlayerSpeed = 0.41f;
constexpr int32_t kPairWinner = 0;    // the paired clips' scene
constexpr float kGatherReach = 42.672f;  // cm from his gather spot he turns into its facing
constexpr int32_t kGatherFaced = 3641;   // 20 degrees
constexpr int32_t kGatherSettle = 8192;  // 45 degrees
constexpr uint64_t kGatherMoveFlag = 0x200;
constexpr float kApproachGap = 91.44f;    // cm short of the dunker his approach ends
constexpr float kApproachSlack = 60.96f;  // the walking clip may leave this much for the carry
constexpr int32_t kGestureKinds = 3;      // the gestures' speech categories and their variants
// What the gathers' formations are worth.
constexpr float kGroupStartCost = 50.0f;  // at most this, the designated member's arrival starts the scene
constexpr float kGatherCost = 200.0f;     // below this a gather is worth starting
constexpr float kChallengeCost = 1000.0f;  // the challenge's, whose people come from far
constexpr float kGatherSeconds = 5.0f;
constexpr float kChallengeSeconds = 20.0f;
constexpr int32_t kChallengerSteps = 18;  // the contest state in which the challenger steps out
constexpr float kOthersGatherSpeed = 0.8f;

// Frame words of the states.
enum : int32_t {
    W_X = 0,  // float bits: the walk's target
    W_Z = 1,
    W_CLIP_TIMER = 2,  // float bits
    W_SPEED = 3,       // float bits
    W_TALK = 4,
    W_NO_CLIPS = 5,
    W_RADIUS = 6,  // float bits
    W_NEXT = 0,    // the roam state's next decision time (float bits)
    W_DEADLINE = 2,  // the gather's (float bits)
    W_GATHER_FACING = 3,
};

struct STREET_ANNOUNCER_RECORD {
    int32_t setUp;
    int32_t mood;
    int32_t action;
    float lastSoloGather;
    float lastGroupGather;
    int32_t gathered;
    float approachAt;  // the scheduled dunker approach, kNever when none
    float gesturedAt;  // his last talking gesture
    int32_t approaching;  // the dunker approach has begun
    STREET_FORMATION formation;  // the last gather's
};
STREET_ANNOUNCER_RECORD g_sa;

using contest_frame::RandomIn;
using contest_frame::SetWord;
using contest_frame::Word;
int32_t Wrap16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xFFFF)); }

VECTOR4 Position(const COURT_ACTOR* a)
{
    VECTOR4 p{};
    Actor_GetPosition(a, &p);
    return p;
}

float Flat(const VECTOR4& a, const VECTOR4& b)
{
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

bool InClipMove(const COURT_ACTOR* a)
{
    return a->moveState != nullptr && a->moveState->current != nullptr && Move_KindOf(a->moveState->current->kind) == kClipMoveKind;
}

// Outside the court grown (or shrunk, for a negative margin) by the margin.
bool Outside(const VECTOR4& p, float margin)
{
    return std::fabs(p.x) > GAME_COURT_HALF_WIDTH + margin || std::fabs(p.z) > GAME_COURT_HALF_LENGTH + margin;
}

float ClipLength(const COURT_ACTOR* a)
{
    const ANM_CLIP_SLOT* slot = a->instance != nullptr ? a->instance->slotA : nullptr;
    return slot != nullptr && slot->clip != nullptr ? slot->clip->duration : 0.0f;
}

// Held by a move of his own or the presentation's.
bool Busy(const COURT_ACTOR* a)
{
    return InClipMove(a) || (a->moveState != nullptr && (a->moveState->lock & MOVE_LOCK_LOCKED) != 0);
}

void Unlock(COURT_ACTOR* a)
{
    if (a->moveState != nullptr && !InClipMove(a)) a->moveState->lock &= ~MOVE_LOCK_LOCKED;
}

void Stand(COURT_ACTOR* a)
{
    if (a->moveState != nullptr) a->moveState->lock &= ~MOVE_LOCK_LOCKED;
    Mvs_StandActor(a);
}

// One a gather may call on: on the court, in the contest and not on his way out, and free of the
// presentation's moves.
bool Callable(COURT_ACTOR* m)
{
    return m != nullptr && m->moveState != nullptr && !Actor_IsHidden(m) && !DunkContest_IsEliminated(m) &&
           Bhv_Find(Bhv_GetStack(m), &DUNK_WALK_OFF_STATE) == nullptr && !DunkCon_IsInPresentationMove(m);
}

// The formation of the kind's group clip for the cast, staged where they stand; count 0 when none
// fits them.
STREET_FORMATION Formation(int32_t kind, COURT_ACTOR* const* cast, int32_t n)
{
    STREET_FORMATION f{};
    if (!(DunkCon_ChooseGroupClip(kind, cast, n, 0, &f.clip) < SCENE_NONE)) return STREET_FORMATION{};
    f.count = f.clip.count;
    for (int32_t i = 0; i < f.count; ++i) {
        f.members[i] = f.clip.actors[i];
        DunkCon_GetGroupStart(&f.clip, i, &f.spots[i], &f.facings[i]);
    }
    f.designated = f.clip.leader;
    return f;
}

// The row round him: he comes before it, and up to three of those standing in the row turn to him
// where they stand. The dunker is busy from his set-up to his score. The clip's row is laid out
// from one end to the other as the row stands seen from him.
STREET_FORMATION RowFormation(COURT_ACTOR* a)
{
    const int32_t state = DunkContest_GetState();
    const COURT_ACTOR* busy = state >= DUNK_STATE_SETUP && state <= 13 ? DunkContest_GetDunker() : nullptr;
    COURT_ACTOR* cast[STREET_FORMATION_MEMBERS] = {a};
    int32_t n = 1, rowFacing = 0;
    for (int32_t slot = 0; slot < DunkContest_GetContestantCount() && n < STREET_FORMATION_MEMBERS; ++slot) {
        COURT_ACTOR* m = DunkContest_GetTeamPlayer(slot);
        if (m == busy || !Callable(m) || m->moveState->idlePhase != DUNK_ROW_PHASE) continue;
        DunkActor_GetGatherSpot(m, nullptr, &rowFacing);
        cast[n++] = m;
    }
    float ax = 0.0f, az = 0.0f;
    GroupScene_Turn(rowFacing + 0x8000, 1.0f, 0.0f, &ax, &az);
    auto along = [&](const COURT_ACTOR* m) {
        const VECTOR4 p = Position(m);
        return p.x * ax + p.z * az;
    };
    for (int32_t i = 2; i < n; ++i)
        for (int32_t j = i; j > 1 && along(cast[j]) > along(cast[j - 1]); --j) std::swap(cast[j], cast[j - 1]);
    return n >= 2 ? Formation(DUNK_GROUP_ROW, cast, n) : STREET_FORMATION{};
}

// Round the dunker where he stands: the announcer comes before him.
STREET_FORMATION DunkerFormation(COURT_ACTOR* a, COURT_ACTOR* dunker)
{
    if (!Callable(dunker)) return STREET_FORMATION{};
    COURT_ACTOR* const cast[2] = {a, dunker};
    return Formation(DUNK_GROUP_DUNKER, cast, 2);
}

// The challenge's: the challenger comes in from where he stepped out as far as the arena lets him,
// and the announcer and the champion stand before him side by side, facing him.
STREET_FORMATION ChallengeFormation(COURT_ACTOR* a, COURT_ACTOR* champion, COURT_ACTOR* challenger)
{
    if (champion == nullptr || challenger == nullptr || champion->moveState == nullptr) return STREET_FORMATION{};
    COURT_ACTOR* const cast[3] = {a, champion, challenger};
    return Formation(DUNK_GROUP_CHALLENGE, cast, 3);
}

// The first contestant still in the contest.
COURT_ACTOR* FirstRemaining()
{
    for (int32_t slot = 0; slot < DunkContest_GetContestantCount(); ++slot) {
        COURT_ACTOR* m = DunkContest_GetTeamPlayer(slot);
        if (m != nullptr && !DunkContest_IsEliminated(m)) return m;
    }
    return nullptr;
}

bool StillGathering(const COURT_ACTOR* m) { return Bhv_Find(Bhv_GetStack(m), &STREET_GATHER_STATE) != nullptr; }

int32_t MemberIndex(const COURT_ACTOR* a)
{
    for (int32_t i = 0; i < g_sa.formation.count; ++i)
        if (g_sa.formation.members[i] == a) return i;
    return -1;
}

// Every member takes up the gather toward his spot, the designated one among them.
void StartGather(const STREET_FORMATION& f, float seconds)
{
    g_sa.formation = f;
    for (int32_t i = 0; i < f.count; ++i) StreetGather_Push(f.members[i], &STREET_GATHER_STATE, f.spots[i], f.facings[i], seconds);
    g_sa.gathered = 1;
}

// A gather worth starting: people enough, standing near enough their spots.
bool Fits(const STREET_FORMATION& f, int32_t members, float below)
{
    return f.count >= members && StreetFormation_Cost(&f) < below;
}

void Roam(COURT_ACTOR* a, float next)
{
    Bhv_ClearAll(a);
    BHV_FRAME* f = Bhv_Push(a, &STREET_ANNOUNCER_ROAM_STATE);
    SetWord(f->data, W_NEXT, next);
}

void Walk(COURT_ACTOR* a, const VECTOR4& to, float speed, float radius, int32_t talk, int32_t noClips)
{
    BHV_FRAME* f = Bhv_Push(a, &STREET_ANNOUNCER_WALK_STATE);
    SetWord(f->data, W_X, to.x);
    SetWord(f->data, W_Z, to.z);
    SetWord(f->data, W_CLIP_TIMER, 0.0f);
    SetWord(f->data, W_SPEED, speed);
    f->data[W_TALK] = talk;
    f->data[W_NO_CLIPS] = noClips;
    SetWord(f->data, W_RADIUS, radius);
    Unlock(a);
}

void WalkToRoamingPoint(COURT_ACTOR* a, int32_t step)
{
    const int32_t nearest = StreetAnnouncer_NearestRoamingPoint(Position(a));
    const int32_t n = ((nearest + step) % STREET_ANNOUNCER_ROAM_POINTS + STREET_ANNOUNCER_ROAM_POINTS) % STREET_ANNOUNCER_ROAM_POINTS;
    StreetAnnouncer_RunAction(1);
    Walk(a, STREET_ANNOUNCER_ROAMING[n], kSlowWalk, kRoamRadius, 1, 0);
}

// Between the presentation's walking clips (and without them) he walks the way there himself, at a
// walking pace scaled by the speed asked for.
void StepToward(COURT_ACTOR* a, const VECTOR4& to, float speed)
{
    if (InClipMove(a)) return;
    const VECTOR4 at = Position(a);
    const float d = Flat(at, to);
    const float step = kWalkPace * speed * TimerRoot_LastFrameTime();
    if (!(d > kStop) || !(step > 0.0f)) return;
    const float k = step < d - kStop ? step / d : (d - kStop) / d;
    Motion_PlaceActor(a, 1, at.x + (to.x - at.x) * k, at.z + (to.z - at.z) * k);
    Anm_SetActorFacing(a, Math_Atan2ToAngle(to.x - at.x, to.z - at.z));
}

// The dunker approach scheduled by action 23, run from the announcer's frame once its time comes:
// he leaves the walk he was on and walks up to the dunker until one of his walking clips, turned to
// face him, would end near the spot just short of him; that clip plays and carries him the rest of
// the way. Close in already, he only turns to him. True when it changed his behaviours.
bool CheckApproach(COURT_ACTOR* a)
{
    if (g_sa.approachAt == kNever || Gameplay_GetTime() < g_sa.approachAt) return false;
    g_sa.approachAt = kNever;
    COURT_ACTOR* dunker = DunkContest_GetDunker();
    if (DunkContest_GetState() != 3 || dunker == nullptr) {
        g_sa.approaching = 0;
        return false;
    }
    BHV_STACK* stack = Bhv_GetStack(a);
    // From the first look on, a walk on top of him is the approach's own.
    if (!g_sa.approaching && Bhv_IsCurrent(stack, &STREET_ANNOUNCER_WALK_STATE)) Bhv_Pop(a);
    g_sa.approaching = 1;
    const VECTOR4 at = Position(a), d = Position(dunker);
    const float apart = Flat(at, d);
    const float k = apart > 0.0f ? kApproachGap / apart : 0.0f;
    const VECTOR4 spot = {d.x + (at.x - d.x) * k, 0.0f, d.z + (at.z - d.z) * k, 1.0f};
    const ANM_CLIP* clip = nullptr;
    const bool close = !(apart > kApproachGap) || Flat(at, spot) <= kRoamRadius;
    if (close || (DunkCon_AnnouncerWalkPath(a, spot, &clip) <= kApproachSlack && clip != nullptr)) {
        if (Bhv_IsCurrent(stack, &STREET_ANNOUNCER_WALK_STATE)) Bhv_Pop(a);
        Stand(a);
        const int32_t started = close ? DunkCon_AnnouncerTurnTo(a, d) : DunkCon_PlayActorClipAt(a, dunker, 1.0f, &spot, clip->duration, clip);
        if (started) Bhv_Push(a, &STREET_ANNOUNCER_CLIP_WAIT_STATE);
        if (started || close) {
            g_sa.approaching = 0;
            return true;
        }
    }
    // Too far for one clip yet: he walks on toward the spot and looks again next frame.
    g_sa.approachAt = Gameplay_GetTime();
    if (Bhv_IsCurrent(stack, &STREET_ANNOUNCER_WALK_STATE)) return false;
    Stand(a);
    Walk(a, spot, kSlowWalk, kRoamRadius, 0, 1);
    return true;
}

// The scenes in which he addresses the crowd, with the variant of his gestures there: the opening
// and the introductions' end, the end of a round, the closing. -1 outside them.
int32_t TalkingVariant(int32_t contestState)
{
    switch (contestState) {
    case 2:
    case 5: return 0;
    case 15:
    case 25: return 1;
    case 27: return 2;
    default: return -1;
    }
}

// Once a talking scene, when he stands free, he talks with his hands: the gesture of the speech's
// excitement and the scene.
bool Gesture(COURT_ACTOR* a)
{
    const int32_t variant = TalkingVariant(DunkContest_GetState());
    if (variant < 0 || Busy(a) || g_sa.gesturedAt >= Gameplay_GetTime() - DunkContest_GetStateTimer()) return false;
    int32_t category = Commentary_ExcitementCategory();
    category = category < 0 ? 0 : (category >= kGestureKinds ? kGestureKinds - 1 : category);
    if (!DunkCon_AnnouncerGesture(a, category, variant)) return false;
    g_sa.gesturedAt = Gameplay_GetTime();
    return true;
}

// ---- States ----

int32_t RoamUpdate(COURT_ACTOR* a, int32_t* d)
{
    if (CheckApproach(a)) return 0;
    if (a->control != nullptr) a->control->desiredSpeed = 0.0f;
    if (Gesture(a)) return 0;
    const VECTOR4 p = Position(a);
    if (p.z > 0.0f && !Outside(p, -kInsideEdge)) {
        StreetAnnouncer_RunAction(22);
        return 0;
    }
    VECTOR4 basket{};
    Actor_GetTargetBasketPosition(&basket, a);
    const int32_t off = Wrap16(Anm_GetActorFacing(a) - Actor_GetAngleToPoint(a, &basket));
    if (off >= kTurnLimit || off <= -kTurnLimit) {
        const ANGLE16 wanted = Actor_GetAngleToPoint(a, &basket);
        // Without a turn clip he turns where he stands.
        if (!Busy(a) && !DunkCon_AnnouncerTurn(a, wanted)) Anm_SetActorFacing(a, wanted);
        return 0;
    }
    if (Gameplay_GetTime() < Word(d, W_NEXT)) return 0;
    SetWord(d, W_NEXT, Gameplay_GetTime() + 0.5f + RandomIn(0.0f, 2.5f));
    if (StreetAnnouncer_RunAction(3)) return 0;
    if (Rand_GlobalNextFloat() < 0.2f && StreetAnnouncer_RunAction(2)) return 0;
    StreetAnnouncer_RunAction(Rand_GlobalNextFloat() < 0.8f ? 4 : 5);
    return 0;
}

int32_t WalkUpdate(COURT_ACTOR* a, int32_t* d)
{
    if (CheckApproach(a)) return 0;
    const VECTOR4 to = {Word(d, W_X), 0.0f, Word(d, W_Z), 1.0f};
    Bhv_SteerToPoint(a, &to, Word(d, W_SPEED), kStop, 0);
    // The clip timer is the earliest time of his next walking clip: a pause of 1 to 3 s after the
    // last one ends.
    if (!Busy(a) && !d[W_NO_CLIPS] && Gameplay_GetTime() >= Word(d, W_CLIP_TIMER) && Flat(Position(a), to) > kStop &&
        DunkCon_AnnouncerWalk(a, to)) {
        const float length = ClipLength(a);
        SetWord(d, W_CLIP_TIMER, Gameplay_GetTime() + length + RandomIn(1.0f, 3.0f));
    }
    StepToward(a, to, Word(d, W_SPEED));
    if (d[W_TALK] && StreetAnnouncer_RunAction(3)) return 0;
    return Flat(Position(a), to) < Word(d, W_RADIUS) ? BHV_RESULT_POP : 0;
}

int32_t HomeUpdate(COURT_ACTOR* a, int32_t*)
{
    if (CheckApproach(a)) return 0;
    if (a->control != nullptr) a->control->desiredSpeed = 0.0f;
    const VECTOR4 p = Position(a);
    const bool intro = DunkContest_GetState() == 3 && (Outside(p, -kNearBand) || p.z < 304.8f);
    if (intro) {
        if (InClipMove(a)) Stand(a);
        else Unlock(a);
        return 0;
    }
    if (Flat(p, STREET_ANNOUNCER_HOME) <= 609.6f) {
        if (!Busy(a)) DunkCon_AnnouncerIntro(a);
        return 0;
    }
    Walk(a, STREET_ANNOUNCER_HOME, kSlowWalk, kHomeRadius, 0, 0);
    return 0;
}

int32_t ClipWaitUpdate(COURT_ACTOR* a, int32_t*)
{
    if (CheckApproach(a)) return 0;
    return InClipMove(a) ? 0 : BHV_RESULT_POP;
}

// Every member walks to his spot and waits there turned to its facing; the gather is over for all
// once any member has left it, and the designated member ends it when everyone stands in place,
// starting the group clip the gather was for: for the challenger's, his car drives up too and the
// show goes on.
int32_t GatherUpdate(COURT_ACTOR* a, int32_t* d)
{
    const STREET_FORMATION& f = g_sa.formation;
    const int32_t me = MemberIndex(a);
    if (me < 0) return BHV_RESULT_POP;
    for (int32_t i = 0; i < f.count; ++i)
        if (!StillGathering(f.members[i])) return BHV_RESULT_POP;
    int32_t arrived = 0;
    if (StreetGather_Step(a, d, kGatherPlayerSpeed, &arrived) == BHV_RESULT_POP && !arrived) return BHV_RESULT_POP;
    if (!arrived || me != f.designated || !(StreetFormation_Cost(&f) <= kGroupStartCost)) return 0;
    GroupScene_Start(&f.clip, nullptr);
    if (DunkContest_GetState() == kChallengerSteps) {
        TexAnim_Play(u"tfx_suburban_drive_up", 1, 0.0f, 1.0f);
        DunkContest_AdvanceState();
    }
    return BHV_RESULT_POP;
}

// The gathered flag holds until the last member has left the gather.
void GatherExit(COURT_ACTOR* a, int32_t*)
{
    for (int32_t i = 0; i < g_sa.formation.count; ++i) {
        const COURT_ACTOR* m = g_sa.formation.members[i];
        if (m != a && StillGathering(m)) return;
    }
    g_sa.gathered = 0;
}

}  // namespace

BHV_FRAME* StreetGather_Push(COURT_ACTOR* actor, const BHV_STATE* state, const VECTOR4& spot, int32_t facing, float seconds)
{
    if (actor == nullptr || state == nullptr) return nullptr;
    BHV_FRAME* f = Bhv_Push(actor, state);
    SetWord(f->data, W_X, spot.x);
    SetWord(f->data, W_Z, spot.z);
    SetWord(f->data, W_DEADLINE, Gameplay_GetTime() + seconds);
    f->data[W_GATHER_FACING] = facing;
    return f;
}

int32_t StreetGather_Step(COURT_ACTOR* a, int32_t* d, float playerSpeed, int32_t* arrived)
{
    if (arrived != nullptr) *arrived = 0;
    if (a->moveState != nullptr) a->moveState->moveFlags |= kGatherMoveFlag;
    // The announcer's own turn on the spot is part of the gather; any other clip takes him from it.
    const bool turning = a->moveState != nullptr && a->moveState->current == &DUNK_PRESENT_TURN_MOVE;
    if (Gameplay_GetTime() > Word(d, W_DEADLINE) || (InClipMove(a) && !turning)) return BHV_RESULT_POP;
    const VECTOR4 to = {Word(d, W_X), 0.0f, Word(d, W_Z), 1.0f};
    const bool player = a->kind == ACTOR_KIND_PLAYER;
    const float speed = player ? playerSpeed : kOthersGatherSpeed;
    if (Flat(Position(a), to) > kGatherReach) {
        Bhv_SteerToPoint(a, &to, speed, kStop, 0);
        if (!player) StepToward(a, to, speed);
        return 0;
    }
    // At the spot he only turns: turned to the spot's facing he stands still, and the gather is his.
    const int32_t wanted = d[W_GATHER_FACING];
    const int32_t off = Wrap16(wanted - Anm_GetActorFacing(a));
    if (off <= kGatherFaced && off >= -kGatherFaced) {
        if (a->control != nullptr) {
            a->control->desiredSpeed = 0.0f;
            a->control->desiredHeading = static_cast<ANGLE16>(wanted);  // he stays turned to it
            a->control->flags &= ~0x40u;
        }
        if (arrived != nullptr) *arrived = 1;
        return BHV_RESULT_POP;
    }
    if (a->kind != ACTOR_KIND_PLAYER) {
        if (!Busy(a) && !DunkCon_AnnouncerTurn(a, static_cast<ANGLE16>(wanted))) Anm_SetActorFacing(a, static_cast<ANGLE16>(wanted));
    } else if (a->control != nullptr) {
        // A crawl of the stick would walk him off the spot: he turns where he stands, toward the
        // stick's angle.
        a->control->desiredSpeed = 0.0f;
        a->control->desiredHeading = static_cast<ANGLE16>(wanted);
        PlayerMotion_SetFacingHeading(a, static_cast<ANGLE16>(wanted));
        PlayerMotion_SetWantedHeading(a, static_cast<ANGLE16>(wanted));
        // The ball handler's turn on the spot stops short of the last few degrees: those he takes at
        // once. The others' turns stop at the stick, and taking the rest at once would add what is
        // left of a clip's own turn beyond the facing.
        if (Actor_GetHeldBall(a) != nullptr && off <= kGatherSettle && off >= -kGatherSettle)
            Anm_SetActorFacing(a, static_cast<ANGLE16>(wanted));
    }
    return 0;
}

const BHV_STATE STREET_ANNOUNCER_ROAM_STATE = {RoamUpdate, nullptr, 0, &STREET_ANNOUNCER_ROAM_STATE};
const BHV_STATE STREET_ANNOUNCER_WALK_STATE = {WalkUpdate, nullptr, 0, &STREET_ANNOUNCER_WALK_STATE};
const BHV_STATE STREET_ANNOUNCER_HOME_STATE = {HomeUpdate, nullptr, 0, &STREET_ANNOUNCER_HOME_STATE};
const BHV_STATE STREET_ANNOUNCER_CLIP_WAIT_STATE = {ClipWaitUpdate, nullptr, 0, &STREET_ANNOUNCER_CLIP_WAIT_STATE};
// The gather is its members' goal while it runs: the team's play leaves them to it.
const BHV_STATE STREET_GATHER_STATE = {GatherUpdate, GatherExit, BHV_FLAG_TRANSIENT | BHV_FLAG_MARK_GOAL, &STREET_GATHER_STATE};

COURT_ACTOR* StreetAnnouncer_GetActor()
{
    ANNOUNCER_ACTOR* r = Announcers_GetList();
    return r != nullptr ? &r->actor : nullptr;
}

void StreetAnnouncer_Setup()
{
    g_sa = STREET_ANNOUNCER_RECORD{};
    g_sa.setUp = 1;
    g_sa.mood = static_cast<int32_t>(Rand_GlobalNext64() & 3u);
    g_sa.lastSoloGather = g_sa.lastGroupGather = -kNever;
    g_sa.approachAt = kNever;
    g_sa.gesturedAt = -kNever;
    COURT_ACTOR* a = StreetAnnouncer_GetActor();
    if (a == nullptr) return;
    Motion_PlaceActor(a, 1, STREET_ANNOUNCER_HOME.x, STREET_ANNOUNCER_HOME.z);
    Anm_SetActorFacing(a, 0x8000);
    Actor_Show(a);
    // The group clips cast him by his phase word: he stands in no row.
    if (a->moveState != nullptr) a->moveState->idlePhase = 0;
    Roam(a, kNever);
}

int32_t StreetAnnouncer_NearestRoamingPoint(const VECTOR4& at)
{
    int32_t best = 0;
    float nearest = FLT_MAX;
    for (int32_t i = 0; i < STREET_ANNOUNCER_ROAM_POINTS; ++i) {
        const float d = Flat(at, STREET_ANNOUNCER_ROAMING[i]);
        if (d < nearest) {
            nearest = d;
            best = i;
        }
    }
    return best;
}

int32_t StreetAnnouncer_RunAction(int32_t action)
{
    COURT_ACTOR* a = StreetAnnouncer_GetActor();
    if (a == nullptr || action < 1 || action > STREET_ANNOUNCER_ACTIONS) return 0;
    int32_t accepted = 0;
    const int32_t score = DunkScore_GetTotal();
    switch (action) {
    case 1:
        Roam(a, Gameplay_GetTime() + 0.5f + RandomIn(0.0f, 2.5f));
        accepted = 1;
        break;
    case 2:
        Bhv_PushDelayedReaction(a, 0, kReactionNow, 1);
        accepted = 1;
        break;
    case 3: {
        // The gather kinds in turn: solo, group, then the one that never accepts.
        const int32_t chosen = Gameplay_GetTime() - g_sa.lastSoloGather > kGatherAge ? 6 : (Gameplay_GetTime() - g_sa.lastGroupGather > kGatherAge ? 7 : 8);
        return StreetAnnouncer_RunAction(chosen);
    }
    case 4: WalkToRoamingPoint(a, 1), accepted = 1; break;
    case 5: WalkToRoamingPoint(a, -1), accepted = 1; break;
    case 6:
    case 8: return 0;  // no solo formation is ever found
    case 7: {
        if (g_sa.gathered || DunkActors_IsGathered()) return 0;
        const STREET_FORMATION f = RowFormation(a);
        if (Fits(f, 2, kGatherCost)) {
            StartGather(f, kGatherSeconds);
            g_sa.lastGroupGather = Gameplay_GetTime();
        }
        accepted = 1;
        break;
    }
    case 9:
        if (!(Rand_GlobalNextFloat() < 0.8f)) return 0;
        DunkCon_AnnouncerReact(a, DunkContest_GetDunker());
        accepted = 1;
        break;
    case 10:
        Bhv_PushDelayedReaction(a, 2, kReactionNow, score < 40 ? 0 : (score < 70 ? 1 : 2));
        accepted = 1;
        break;
    case 11:
        Bhv_PushDelayedReaction(a, 1, kReactionNow,
                                !DunkContest_IsRetryUsed() ? 0 : (score < 40 ? 2 : (score < 60 ? 1 : 0)));
        accepted = 1;
        break;
    case 12: {
        VECTOR4 mark{};
        if (COURT_ACTOR* dunker = DunkContest_GetDunker()) mark = Position(dunker);
        else Actor_GetTargetBasketPosition(&mark, a);
        DunkCon_AnnouncerTurnTo(a, mark);
        accepted = 1;
        break;
    }
    case 14: accepted = 1; break;
    case 13: {
        StreetAnnouncer_RunAction(1);
        if (g_sa.gathered) return 0;
        const STREET_FORMATION f = DunkerFormation(a, DunkContest_GetDunker());
        if (Fits(f, 2, kGatherCost)) StartGather(f, kGatherSeconds);
        accepted = 1;
        break;
    }
    case 15:
    case 16:
    case 17:
    case 18: return 0;
    case 19:
        Bhv_ClearAll(a);
        Roam(a, kNever);
        DunkCon_PlacePerson(a, g_sa.mood, DunkContest_GetState() == DUNK_STATE_OPENING ? 1 : 0);
        accepted = 1;
        break;
    case 20:
        Stand(a);
        StreetAnnouncer_RunAction(1);
        Bhv_Push(a, &STREET_ANNOUNCER_CLIP_WAIT_STATE);
        Walk(a, STREET_ANNOUNCER_HOME, kSlowWalk, kHomeRadius, 0, 0);
        accepted = 1;
        break;
    case 21: {
        StreetAnnouncer_RunAction(1);
        Bhv_Push(a, &STREET_ANNOUNCER_CLIP_WAIT_STATE);
        COURT_ACTOR* winner = DunkContest_GetContestantByRank(1);
        accepted = winner != nullptr ? DunkCon_PlayPairedAnnouncerClip(kPairWinner, g_sa.mood, winner) : 0;
        break;
    }
    case 22: {
        const VECTOR4 p = Position(a);
        if (Outside(p, kNearBand) && !Outside(p, kFarBand)) return 0;
        Walk(a, STREET_ANNOUNCER_ROAMING[StreetAnnouncer_NearestRoamingPoint(p)], 1.0f, kRoamRadius, 0, 1);
        accepted = 1;
        break;
    }
    case 23:
        if (!Bhv_Find(Bhv_GetStack(a), &STREET_ANNOUNCER_CLIP_WAIT_STATE)) StreetAnnouncer_RunAction(20);
        g_sa.approachAt = Gameplay_GetTime() + kApproachDelay;
        g_sa.approaching = 0;
        accepted = 1;
        break;
    case 24: {
        if (g_sa.gathered || DunkActors_IsGathered()) return 0;
        COURT_ACTOR* champion = FirstRemaining();
        if (champion != nullptr && DunkCon_IsInClipMove(champion)) Stand(champion);
        if (a->moveState != nullptr) a->moveState->idlePhase = 0;
        if (champion != nullptr && champion->moveState != nullptr) champion->moveState->idlePhase = 0;
        TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
        const STREET_FORMATION f = ChallengeFormation(a, champion, home != nullptr ? home->onCourt : nullptr);
        if (Fits(f, 3, kChallengeCost)) {
            Stand(a);
            StartGather(f, kChallengeSeconds);
            g_sa.lastGroupGather = Gameplay_GetTime();
        }
        accepted = 1;
        break;
    }
    case 25: {
        if (InClipMove(a)) Stand(a);
        TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
        COURT_ACTOR* const cast[2] = {a, home != nullptr ? home->onCourt : nullptr};
        SCENE clip{};
        accepted = cast[1] != nullptr && DunkCon_ChooseGroupClip(DUNK_GROUP_HAND_OVER, cast, 2, g_sa.mood, &clip) < SCENE_NONE &&
                           GroupScene_Start(&clip, nullptr)
                       ? 1
                       : 0;
        break;
    }
    default: return 0;
    }
    if (accepted) g_sa.action = action;
    return accepted;
}

float StreetFormation_Cost(const STREET_FORMATION* f)
{
    if (f == nullptr || f->count <= 0 || f->clip.row == nullptr) return 0.0f;
    return GroupScene_Cost(&f->clip, f->clip.row->costA, f->clip.row->costB);
}

const STREET_FORMATION* StreetAnnouncer_GetFormation() { return &g_sa.formation; }
int32_t StreetAnnouncer_IsGathering() { return g_sa.gathered; }

int32_t StreetAnnouncer_GetAction() { return g_sa.action; }
int32_t StreetAnnouncer_GetMood() { return g_sa.mood; }
int32_t StreetAnnouncer_IsPlacementPlaced() { return DunkCon_PlacementIsPlaced(g_sa.mood); }
int32_t StreetAnnouncer_IsSetUp() { return g_sa.setUp; }
