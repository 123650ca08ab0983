/*
 * Runs the off-ball behaviours that screen or space for a teammate, and the set pieces that gather
 * a group of players into one shared animation. A set piece begins with a group search that fills
 * the single global record; participant frames are then pushed, and a holder frame goes to whoever
 * has the ball. Each participant steers to his spot until the trigger finds the group tight enough
 * and starts the animation, after which the holder passes to his partner. The record's active flag
 * admits one set piece at a time and is cleared when a participant leaves his state.
 */
#include "basketball/code/ai/setpiece.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/ai/moveframe.h"

#include <algorithm>
#include <cfloat>
#include <cstring>

#include "basketball/code/ai/balldemand.h"
#include "basketball/code/ai/ceremony_local.h"
#include "basketball/code/ai/dribbleseq.h"
#include "basketball/code/ai/holderstates.h"
#include "basketball/code/ai/movespot.h"
#include "basketball/code/ai/offdecide.h"
#include "basketball/code/ai/offdefault.h"
#include "basketball/code/ai/playsteps.h"
#include "basketball/code/ai/route.h"
#include "basketball/code/ai/steering.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/teamsituation.h"

using namespace ceremony;

namespace {

constexpr uint32_t kSprint = 0x1;
// Must stay equal to SCREEN_KIND in screenmove.h, since the drill screen recognises a screener by
// this move kind.
constexpr uint32_t kScreenMoveKind = 0x1D;
constexpr uint32_t kCatchMoveKind = 0x0C;
constexpr uint32_t kSetPieceMoveKind = 0x41;
constexpr float kGiveUpAfter = 2.0f;
constexpr float kGiveUpSpread = 80.0f;

// Word offsets into a behaviour frame's data, in three separate layouts that each start at 0:
// SOS_, PART_ and HOLD_ belong to different states and never share a frame. PART_SPOT is a whole
// VECTOR4 over words 0 to 3, which is why the next participant word is 4.
enum : int32_t {
    SOS_MATE = 0,
    SOS_STARTED = 1,
    SOS_DONE = 2,
    SOS_START = 3,
    PART_SPOT = 0,
    PART_VALUE = 4,
    PART_DEADLINE = 5,
    PART_INDEX = 6,
    PART_CALLER = 7,
    PART_KIND = 9,
    HOLD_PARTNER = 0,
};

// The one record behind every set piece here. The group search overwrites its requirement, so the
// active flag has to be tested before searching, or a running set piece would lose its
// participants and spots.
SET_PIECE_RECORD g_setPiece;

COURT_ACTOR* ActorAt(const int32_t* d, int32_t i) { return reinterpret_cast<COURT_ACTOR*>(static_cast<intptr_t>(d[i])); }
int32_t Word(const COURT_ACTOR* a) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(a)); }

// A one-segment route whose end and control points are the spot, walked at speed class 2.
ROUTE OneSegment(const VECTOR4& spot)
{
    ROUTE r;
    // Zeroed first so the segments and speed classes past the first hold no stack garbage.
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    r.segments[0].end = spot;
    r.segments[0].control = spot;
    r.speedClass[0] = 2;
    r.count = 1;
    return r;
}

bool StuckPlay(const COURT_ACTOR* a)
{
    const TEAM_PLAY_STATE* b = a != nullptr ? TeamPlay_GetBlock(a->team) : nullptr;
    return b != nullptr && b->state == 5 && b->playSubState == 4;
}

float Spread() { return SetPiece_GroupSpread(&g_setPiece.requirement); }

// The group animation with the two words of the participant frame: its kind and the caller's value.
void StartGroup(int32_t kind, int32_t value) { Mvs_StartBallDemand(&g_setPiece.requirement.group, kind, value); }

// One missing participant makes this false, and the others then finish on their next update. That
// is how a set piece collapses as a whole when a single player drops out.
bool EveryoneHasTheState()
{
    const SET_PIECE_REQUIREMENT& r = g_setPiece.requirement;
    for (int32_t i = 0; i < r.count && i < SET_PIECE_PARTICIPANTS; ++i)
        if (r.participants[i] == nullptr || FrameOn(r.participants[i], &SetPiece_Participant) == nullptr) return false;
    return true;
}

void GiveParticipantStates(int32_t kind, int32_t value)
{
    const SET_PIECE_REQUIREMENT& r = g_setPiece.requirement;
    for (int32_t i = 0; i < r.count && i < SET_PIECE_PARTICIPANTS; ++i) {
        COURT_ACTOR* p = r.participants[i];
        // A participant skipped here gets no frame, so the check that everyone has the state fails
        // and the set piece dissolves instead of waiting for him.
        if (p == nullptr || Bhv_GetStack(p) == nullptr) continue;
        BHV_FRAME* f = Bhv_Push(p, &SetPiece_Participant);
        V(f->data, PART_SPOT) = r.spots[i];
        f->data[PART_VALUE] = r.values[i];
        // A negative deadline means not yet armed. The first update sets it, so time that passes
        // before the state first runs does not count against the group.
        F(f->data, PART_DEADLINE) = -1.0f;
        f->data[PART_INDEX] = i;
        f->data[PART_CALLER] = value;
        f->data[PART_KIND] = kind;
    }
}

void GiveHolderState(COURT_ACTOR* player)
{
    COURT_ACTOR* holder = BallHolder();
    // The check for the state already on top keeps a repeated call from stacking a second holder
    // frame.
    if (!IsTeamPlayer(holder) || Bhv_GetStack(holder) == nullptr || OnTop(holder, &SetPiece_Holder)) return;
    BHV_FRAME* f = Bhv_Push(holder, &SetPiece_Holder);
    f->data[HOLD_PARTNER] = Word(player);
}

void ParticipantExit(COURT_ACTOR* a, int32_t* d)
{
    // If the trigger leaves without having entered the group animation, nothing else would move
    // the waiting play on, so it is run again. An exit into the animation leaves the play alone.
    if (d[PART_INDEX] == g_setPiece.requirement.trigger && MoveKind(a) != kSetPieceMoveKind && StuckPlay(a)) Team_RunPlay(0, 0);
    g_setPiece.active = 0;
}

void HolderExit(COURT_ACTOR* a, int32_t*)
{
    if (StuckPlay(a) && Holds(a)) Team_RunPlay(0, 0);
}

// Spacing spots toward the offence basket; x on the other side from the player where signed.
struct SPACE_SPOT {
    float x, z;
    bool signedX;
};
constexpr SPACE_SPOT kSpaceSpots[] = {
    {243.84f, 853.44f, true}, {243.84f, 1158.24f, true}, {0.0f, 670.56f, false}, {365.76f, 815.34f, true}, {601.98f, 1272.54f, true},
};

COURT_ACTOR* NearestOfTeam(const TEAM_AI_RECORD* team, const VECTOR4& p)
{
    COURT_ACTOR* best = nullptr;
    float bestD = FLT_MAX;
    for (COURT_ACTOR* m = team != nullptr ? team->onCourt : nullptr; m != nullptr; m = Actor_NextSameSide(m)) {
        // The strict comparison keeps the earlier player in the list on a tie; a null team or an
        // empty list gives null.
        const float d = DistXZ(Pos(m), p);
        if (d < bestD) {
            bestD = d;
            best = m;
        }
    }
    return best;
}

}  // namespace

const BHV_STATE Bhv_ScreenOrSpace = {Bhv_ScreenOrSpaceUpdate, nullptr, 0, &Bhv_ScreenOrSpace};
const BHV_STATE Bhv_UseDrillScreen = {Bhv_UseDrillScreenUpdate, nullptr, 0, &Bhv_UseDrillScreen};
const BHV_STATE SetPiece_Participant = {SetPiece_ParticipantUpdate, ParticipantExit, BHV_FLAG_DEFENDER_JOB | BHV_FLAG_TRANSIENT,
                                        &SetPiece_Participant};
const BHV_STATE SetPiece_Holder = {SetPiece_HolderUpdate, HolderExit, 0, &SetPiece_Holder};

COURT_ACTOR* Bhv_FindNearestTeammateTo(COURT_ACTOR* player, int32_t skipHolder)
{
    if (player == nullptr || player->team == nullptr) return nullptr;
    // Bit 0 of skipHolder leaves the ball holder out; without it he can be returned like any other
    // teammate.
    COURT_ACTOR* holder = (skipHolder & 1) != 0 && IsTeamPlayer(BallHolder()) ? BallHolder() : nullptr;
    COURT_ACTOR* best = nullptr;
    float bestD = FLT_MAX;
    for (COURT_ACTOR* m = player->team->onCourt; m != nullptr; m = Actor_NextSameSide(m)) {
        if (m == player || m == holder) continue;
        const float d = DistXZ(Pos(m), Pos(player));
        if (d < bestD) {
            bestD = d;
            best = m;
        }
    }
    return best;
}

int32_t Bhv_StartScreenOrSpace(COURT_ACTOR* player)
{
    if (player == nullptr || Bhv_GetStack(player) == nullptr) return 0;
    if (FrameOn(player, &Bhv_ScreenOrSpace) != nullptr) return 1;
    BHV_FRAME* f = Bhv_Push(player, &Bhv_ScreenOrSpace);
    f->data[SOS_MATE] = Word(Bhv_FindNearestTeammateTo(player, 1));
    f->data[SOS_STARTED] = 0;
    f->data[SOS_DONE] = 0;
    // The player stands still until this game time, three units after the start, before the update
    // looks at positions.
    F(f->data, SOS_START) = Gameplay_GetTime() + 3.0f;
    return 1;
}

int32_t Bhv_StartUseDrillScreen(COURT_ACTOR* player)
{
    if (player == nullptr || Bhv_GetStack(player) == nullptr) return 0;
    if (FrameOn(player, &Bhv_UseDrillScreen) == nullptr) Bhv_Push(player, &Bhv_UseDrillScreen);
    return 1;
}

int32_t Bhv_ScreenOrSpaceUpdate(COURT_ACTOR* a, int32_t* d)
{
    if (Gameplay_GetTime() < F(d, SOS_START)) {
        ClearButtons(a, kSprint);
        StopStick(a);
        return 0;
    }
    COURT_ACTOR* mate = ActorAt(d, SOS_MATE);
    if (mate == nullptr || d[SOS_DONE] != 0) return 1;
    COURT_ACTOR* o = Ctrl_FindNearestOpponent(mate, nullptr, 0);
    if (o == nullptr) return 1;
    const VECTOR4 me = Pos(a), op = Pos(o), tm = Pos(mate);
    VECTOR4 ball{};
    if (COURT_ACTOR* h = BallHolder()) {
        ball = Pos(h);
    } else {
        ball = VECTOR4{0.0f, 0.0f, 1272.54f * OffenceDirection(), 1.0f};
    }
    // The choice uses the x axis alone: on which side of the player the opponent, the teammate and
    // the ball lie. With the player at x 0, the opponent at 100, the teammate at 200 and the ball
    // at -300, the signs are 1, 1 and -1, so the screen is set toward the ball.
    const float so = Sign(op.x - me.x), st = Sign(tm.x - me.x), sb = Sign(ball.x - me.x);
    // Places the screen 60.96 cm from the opponent along the line to the target. Heading 0 points
    // along +z and 16384 along +x, hence sine for x and cosine for z. Adding 32768, half a turn,
    // makes the screener face back toward the opponent's side.
    auto screenAt = [&](const VECTOR4& toward, bool turnAround) {
        const int32_t heading = AngleTo(op, toward);
        const VECTOR4 spot{op.x + 60.96f * std::sin(heading * MATH_ANGLE_TO_RADIANS), 0.0f,
                           op.z + 60.96f * std::cos(heading * MATH_ANGLE_TO_RADIANS), 1.0f};
        const ROUTE route = OneSegment(spot);
        Bhv_StartSetScreen(a, mate, &route, 1, turnAround ? heading + 32768 : heading, 0);
    };
    if (so == st) {
        if (sb != so && d[SOS_STARTED] == 0) {
            screenAt(ball, true);
            return 0;
        }
    } else if (sb == so) {
        screenAt(tm, false);
        d[SOS_STARTED] = 1;
        return 0;
    }
    // No screen fits any more. Marking the state done first lets the next update finish it,
    // whether or not a free spacing spot is found below.
    d[SOS_DONE] = 1;
    if (d[SOS_STARTED] != 0) return 1;
    const float side = me.x < 0.0f ? 1.0f : -1.0f;
    for (const SPACE_SPOT& s : kSpaceSpots) {
        // For a player at x -300 with offence direction -1, side is 1 and the first spot becomes x
        // 243.84, z -853.44.
        const VECTOR4 spot{(s.signedX ? side : 1.0f) * s.x, 0.0f, s.z * OffenceDirection(), 1.0f};
        COURT_ACTOR* near = NearestOfTeam(a->team, spot);
        // The list is in order of preference and the first spot with no teammate within 152.4 cm
        // wins. The search includes the player himself, so a spot he already occupies is passed
        // over too.
        if (near != nullptr && DistXZ(Pos(near), spot) < 152.4f) continue;
        Bhv_StartMoveToSpot(a, &spot, 1, 0, -FLT_MAX, 0);
        return 0;
    }
    return 0;
}

int32_t Bhv_UseDrillScreenUpdate(COURT_ACTOR* a, int32_t*)
{
    COURT_ACTOR* o = Ctrl_FindNearestOpponent(a, nullptr, 0);
    // The opponent of an opponent is on the player's own side, so this finds the teammate closest
    // to the defender; he counts only while his current move is a screen.
    COURT_ACTOR* q = o != nullptr ? Ctrl_FindNearestOpponent(o, a, 0) : nullptr;
    if (q == nullptr || MoveKind(q) != kScreenMoveKind) return 0;
    VECTOR4 to{};
    if (COURT_ACTOR* h = BallHolder()) {
        const VECTOR4 me = Pos(a), hp = Pos(h);
        // With a ball holder the player runs to the midpoint between them; otherwise he crosses to
        // x 762 on the far side at his own z.
        to = VECTOR4{(me.x + hp.x) * 0.5f, 0.0f, (me.z + hp.z) * 0.5f, 1.0f};
    } else {
        const VECTOR4 me = Pos(a);
        to = VECTOR4{me.x < 0.0f ? 762.0f : -762.0f, 0.0f, me.z, 1.0f};
    }
    const ROUTE route = OneSegment(to);
    PLAY_SCREEN_USE screen{};
    VECTOR4 qp = Pos(q);
    qp.y = 0.0f;
    screen.spots[0] = qp;
    screen.screeners[0] = q;
    screen.count = 1;
    screen.mode = 1;
    Bhv_StartUseScreen(a, &route, &screen, 0);
    return 0;
}

int32_t SetPiece_FindGroup(COURT_ACTOR* player, int32_t kind, SET_PIECE_REQUIREMENT* record)
{
    if (player == nullptr || record == nullptr) return 0;
    SYNC_MOVE_SOLUTION group{};
    const bool found = kind == 1 ? Mvs_ChooseBasketBallDemand(player, &group) : Mvs_ChooseBallDemand(player, &group);
    // A failed search returns before the record is touched, so the caller's earlier contents
    // survive.
    if (!found) return 0;
    *record = SET_PIECE_REQUIREMENT{};
    record->group = group;
    // Clamped because the participant, spot and value arrays hold SET_PIECE_PARTICIPANTS entries.
    record->count = std::min(group.placement.count, static_cast<int32_t>(SET_PIECE_PARTICIPANTS));
    record->trigger = group.leader;
    for (int32_t i = 0; i < record->count; ++i) {
        record->participants[i] = group.placement.actors[i];
        record->spots[i] = group.alignment.targets[i];
        record->values[i] = i == group.leader ? 1 : 0;
    }
    return 1;
}

float SetPiece_GroupSpread(const SET_PIECE_REQUIREMENT* record)
{
    // A null record costs FLT_MAX, so it fails every spread limit.
    return record != nullptr ? SyncMove_Cost(&record->group.placement, &record->group.alignment, 1.0f, 1.0f) : FLT_MAX;
}

int32_t SetPiece_TryStart0(COURT_ACTOR*, int32_t) { return 0; }

int32_t SetPiece_StartWithGroup(COURT_ACTOR* player, int32_t kind, int32_t value)
{
    // A count of zero, as after a reset, means no search has filled the requirement, and nothing
    // starts.
    if (player == nullptr || g_setPiece.active != 0 || g_setPiece.requirement.count <= 0) return 0;
    g_setPiece.active = 1;
    // The two kinds differ in order: kind 1 hands out participant states after the inbound state,
    // kind 2 before it. Swapping the calls can change which behaviour is on top of a player's
    // stack.
    if (kind == 1) {
        Bhv_StartDribbleSequence(player, 0);
        Bhv_StartCrossHalfCourt(player);
        if (Phase() == PHASE_LIVE) Bhv_SetTeamInboundState(player);
        GiveParticipantStates(1, value);
    } else {
        GiveParticipantStates(2, value);
        if (Phase() == PHASE_LIVE) Bhv_SetTeamInboundState(player);
    }
    GiveHolderState(player);
    return 1;
}

int32_t SetPiece_TryStart2(COURT_ACTOR* player, int32_t value)
{
    if (player == nullptr || g_setPiece.active != 0) return 0;
    if (SetPiece_FindGroup(player, 2, &g_setPiece.requirement) == 0) return 0;
    return SetPiece_StartWithGroup(player, 2, value);
}

int32_t SetPiece_TryStart1(COURT_ACTOR* player, int32_t value)
{
    if (player == nullptr || g_setPiece.active != 0) return 0;
    if (SetPiece_FindGroup(player, 1, &g_setPiece.requirement) == 0) {
        // Without a kind 1 group, kind 2 is tried instead, and a play still waiting after that is
        // run again. The 0 returned means kind 1 did not start.
        SetPiece_TryStart2(player, value);
        if (StuckPlay(player)) Team_RunPlay(0, 0);
        return 0;
    }
    return SetPiece_StartWithGroup(player, 1, value);
}

int32_t SetPiece_TeamHasParticipant(const TEAM_AI_RECORD* team)
{
    for (COURT_ACTOR* m = team != nullptr ? team->onCourt : nullptr; m != nullptr; m = Actor_NextSameSide(m))
        if (FrameOn(m, &SetPiece_Participant) != nullptr) return 1;
    return 0;
}

int32_t SetPiece_IsReadyParticipant(COURT_ACTOR* player)
{
    BHV_FRAME* f = FrameOn(player, &SetPiece_Participant);
    // Ready needs a nonzero caller value, an active set piece and a participant value of 1, which
    // the group search gives to the leader alone.
    if (f == nullptr || f->data[PART_CALLER] == 0 || g_setPiece.active == 0) return 0;
    const int32_t i = f->data[PART_INDEX];
    return i >= 0 && i < SET_PIECE_PARTICIPANTS && g_setPiece.requirement.values[i] == 1 ? 1 : 0;
}

int32_t SetPiece_ParticipantUpdate(COURT_ACTOR* a, int32_t* d)
{
    if (Holds(a) || MoveKind(a) == kCatchMoveKind) return 1;
    if (F(d, PART_DEADLINE) < 0.0f) F(d, PART_DEADLINE) = Gameplay_GetTime() + kGiveUpAfter;
    // Past the deadline a looser spread is accepted. Three participants with a spread of 70 are
    // over the normal limit of 60 and keep steering, but once the time is up 70 is within 80 and
    // the animation starts; at 90 the attempt is dropped.
    if (Gameplay_GetTime() > F(d, PART_DEADLINE)) {
        if (Spread() > kGiveUpSpread) return 1;
        StartGroup(d[PART_KIND], d[PART_CALLER]);
        return 1;
    }
    if (MoveKind(a) == kSetPieceMoveKind) return 1;
    if (!EveryoneHasTheState()) return 1;
    const VECTOR4 spot = V(d, PART_SPOT);
    Bhv_SteerToPoint(a, &spot, 0.8f, 30.48f, 0);
    // Before the deadline only the trigger may start the animation, so the others just keep
    // steering to their spots.
    if (d[PART_INDEX] != g_setPiece.requirement.trigger) return 0;
    const float limit = g_setPiece.requirement.count <= 2 ? 50.0f : 60.0f;
    if (Spread() > limit) return 0;
    StartGroup(d[PART_KIND], d[PART_CALLER]);
    return 1;
}

int32_t SetPiece_HolderUpdate(COURT_ACTOR* a, int32_t* d)
{
    if (Off_DecideAction(a, 0) != 0) return 2;
    if (!Holds(a)) return 1;
    if (CONTROL_RECORD* c = Control(a)) c->desiredSpeed = Bhv_RampSpeed(a, c->desiredSpeed, 0.0f, 0.0f, 1.0f);
    COURT_ACTOR* partner = ActorAt(d, HOLD_PARTNER);
    if (partner == nullptr) return 1;
    // While the partner still has his participant frame the group is gathering, so the holder
    // waits. Once it is gone, the partner must be in the group animation, otherwise the attempt
    // failed and the holder is released.
    if (FrameOn(partner, &SetPiece_Participant) != nullptr) return 0;
    if (MoveKind(partner) != kSetPieceMoveKind) return 1;
    // The pass waits for the partner's clip to near its end; until then the holder keeps the ball
    // and this state.
    if (Mvs_IsClipEnding(partner, 2.0f) != 0) Bhv_StartPassKind6(a, partner);
    return 0;
}

void SetPiece_Reset() { std::memset(static_cast<void*>(&g_setPiece), 0, sizeof g_setPiece); }

SET_PIECE_RECORD* SetPiece_GetRecord() { return &g_setPiece; }

int32_t SetPiece_StartByCode(int32_t code, COURT_ACTOR* player, int32_t value)
{
    switch (code) {
    case 0: return SetPiece_TryStart0(player, value);
    case 1: return SetPiece_TryStart1(player, value);
    case 2: return SetPiece_TryStart2(player, value);
    default: return 0;
    }
}
