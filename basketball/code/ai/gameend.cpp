/*
 * Runs what players, bench and coaches do once the game is over: celebrations, gestures, wandering
 * to teammates and the head coaches' handshake. Bhv_StartEndOfGameReactions stores the pressure
 * level, then pushes behaviour frames on the actors' stacks, winners first. The frame pushed last
 * is on top, so what should play first is pushed last. Each state's update keeps its timers and
 * targets in the frame's data words and returns 1 when it has finished. The two coaches share one
 * meeting record, g_meeting, which also holds back the top player's walk to his celebration spot.
 */
#include "basketball/code/ai/gameend.h"
#include "common/code/shell/gamequeries.h"
#include "basketball/code/gametimer.h"

#include <cmath>
#include <cstring>

#include "basketball/code/ai/ceremony_local.h"
#include "common/code/animation/anmsample.h"
#include "basketball/code/ai/emotionmove.h"
#include "basketball/code/ai/emotionpick.h"
#include "basketball/code/ai/mascotbhv.h"
#include "basketball/code/ai/scenestage.h"
#include "basketball/code/ai/sideline.h"
#include "basketball/code/ai/steering.h"
#include "basketball/code/ai/syncmove.h"
#include "basketball/code/ai/walkoff.h"
#include "basketball/code/ai/stoppage.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/violations.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/volume.h"
#include "common/code/roster/ratingslots.h"
#include "basketball/code/ai/drill.h"
#include "common/code/roster/seasonqueries.h"

using namespace ceremony;

namespace {

constexpr uint32_t kKindCelebrate = 0x3E;
constexpr uint32_t kKindHandshake = 0x3F;
constexpr uint32_t kSprint = 0x1;

// Shared by both coaches' handshake frames: spots[0] belongs to the winning coach and spots[1] to
// the other, and area is -1 while no cylinder stands.
struct MEETING {
    int32_t active;
    int32_t area;
    VECTOR4 spots[2];
    SYNC_MOVE_SOLUTION handshake;  // the two-person meeting the spots come from
};
MEETING g_meeting = {0, -1, {}, {}};

// How far along the floor the coach stands from his meeting spot.
float MeetingDistance(const COURT_ACTOR* coach, const VECTOR4* spot)
{
    if (coach->motion == nullptr) return 3.4028235e38f;
    const VECTOR4& at = coach->motion->current.position;
    const float dx = at.x - spot->x, dz = at.z - spot->z;
    return std::sqrt(dx * dx + dz * dz);
}

// The place the meeting plan gives one of its two coaches.
bool PlannedSpot(const SYNC_MOVE_SOLUTION& plan, const COURT_ACTOR* coach, VECTOR4* out)
{
    for (int32_t i = 0; i < plan.placement.count && i < SYNC_MAX_PARTICIPANTS; ++i) {
        if (plan.placement.actors[i] == coach) {
            *out = plan.alignment.targets[i];
            return true;
        }
    }
    return false;
}

// Reaction types by movement class (1, 2, 10, 11), row and column.
constexpr int8_t kReactionTable[4][3][4] = {
    {{0, 0, 0, 7}, {4, 5, 6, 7}, {1, 2, 3, 7}},
    {{10, 11, 11, 12}, {13, 14, 15, 12}, {16, 17, 18, 12}},
    {{8, 8, 8, 7}, {4, 5, 6, 7}, {1, 2, 3, 7}},
    {{9, 9, 9, 7}, {4, 5, 6, 7}, {1, 2, 3, 7}},
};
// Types 10 to 18 are action codes.
constexpr int32_t kReactionCodes[9] = {118, 119, 120, 111, 116, 115, 111, 112, 113};

// Seconds {low, high} by pressure, [won, lost].
struct SPAN {
    float low, high;
};
// Rows 0 and 1 are zero, and a zero length pushes no celebration, so below pressure 2 only a bonus
// from Bhv_PlayerCelebrationLength gives a player one.
constexpr SPAN kCelebration[3][2] = {{{0, 0}, {0, 0}}, {{0, 0}, {0, 0}}, {{20, 30}, {0, 1}}};
constexpr SPAN kBenchDelay[3][2] = {{{1, 3}, {1, 3}}, {{1, 3}, {1, 3}}, {{50, 60}, {4, 5}}};
// At pressure 2 the coach's gesture has zero length and is not pushed, which leaves the winning
// coach's handshake uncovered.
constexpr SPAN kCoachDelay[3][2] = {{{1, 3}, {1, 3}}, {{1, 3}, {1, 3}}, {{0, 0}, {0, 0}}};
constexpr float kBenchCelebrates[3] = {0.2f, 0.5f, 1.0f};
constexpr SPAN kWanderSpeed[3] = {{0.41f, 0.625f}, {0.635f, 0.9f}, {0.91f, 1.0f}};

// Word indexes into a frame's data; each state has its own layout, so equal numbers do not clash.
// A VECTOR4 fills four words: a spot at 5 covers 5 to 8, which puts its w at CAS_FILLED.
enum : int32_t {
    DR_TIME = 0,
    DR_TYPE = 1,
    CEL_END = 6,
    CEL_SCENE = 11,
    CEL_BUSY = 14,
    GEG_END = 6,
    WAN_TARGET = 5,
    WAN_SPEED = 11,
    WAN_BUSY = 14,
    CAS_SPOT = 5,
    CAS_FILLED = 8,
    CAS_FACING = 19,
    HS_STARTED = 11,
};

// The level read once when the game ended; the reactions of that end all use it.
int32_t g_endPressure = 0;
int32_t Pressure() { return g_endPressure; }
float Draw(const SPAN& s) { return s.low + (s.high - s.low) * Uniform(); }

// A margin of 0 counts as lost, while an actor with no team counts as not lost.
bool LostOrTied(const COURT_ACTOR* a)
{
    TEAM_AI_RECORD* team = a != nullptr ? a->team : nullptr;
    return team != nullptr && Game_GetScoreMargin(team) < 1;
}
int32_t Lost(const COURT_ACTOR* a) { return LostOrTied(a) ? 1 : 0; }

int32_t ClassTable(int32_t cls)
{
    switch (cls) {
    case 1: return 0;
    case 2: return 1;
    case 10: return 2;
    case 11: return 3;
    default: return -1;
    }
}

int32_t MovementClass(const COURT_ACTOR* a) { return a != nullptr && a->moveState != nullptr ? a->moveState->movementClass : 0; }
bool WalkWord(const COURT_ACTOR* a) { return a != nullptr && a->moveState != nullptr && a->moveState->gestureWord != 0; }
void SetAvoidance(COURT_ACTOR* a, uint16_t mask)
{
    if (a != nullptr && a->contact != nullptr) a->contact->volumeMask = mask;
}
void ClearAvoidanceBits(COURT_ACTOR* a, uint16_t bits)
{
    if (a != nullptr && a->contact != nullptr) a->contact->volumeMask = static_cast<uint16_t>(a->contact->volumeMask & ~bits);
}
void OrAvoidanceBits(COURT_ACTOR* a, uint16_t bits)
{
    if (a != nullptr && a->contact != nullptr) a->contact->volumeMask = static_cast<uint16_t>(a->contact->volumeMask | bits);
}

void StoreVec(int32_t* d, int32_t word, const VECTOR4& v) { std::memcpy(&d[word], &v, sizeof v); }
VECTOR4 LoadVec(const int32_t* d, int32_t word)
{
    VECTOR4 v;
    std::memcpy(&v, &d[word], sizeof v);
    return v;
}

// The current clip has a token of the type and its time has passed it.
bool PastTokenOfType(const COURT_ACTOR* a, int32_t type)
{
    if (a == nullptr || a->instance == nullptr || a->instance->slotA == nullptr) return false;
    const ANM_CLIP_SLOT* slot = a->instance->slotA;
    const ANM_TOKEN* token = slot->clip != nullptr ? Anm_FindClipToken(slot->clip, type) : nullptr;
    return token != nullptr && slot->time > token->time;
}

// Class 2, row 1, column 0 is type 13, so kReactionCodes[3] posts action 111; type 4 falls outside
// 10 to 18 and goes to the emotion picker.
void SendReaction(COURT_ACTOR* a, int32_t type)
{
    if (type >= 10 && type <= 18)
        PostAction(a, kReactionCodes[type - 10]);
    else
        Emotion_TryStartReaction(a);  // the situation picks the reaction
}

// Waits for the stored time, sends the reaction once, and stays until the move it started lets go.
// The time word doubles as the state: -1 means the reaction has been sent.
int32_t Bhv_DelayedReactionUpdate(COURT_ACTOR* a, int32_t* d)
{
    const bool done = F(d, DR_TIME) == -1.0f;
    if (MoveLocked(a)) {
        // A celebration, or a locked move that is no emotion move, is left to finish, even past
        // the due time. Any other emotion move is cut to standing so that the pending reaction can
        // start.
        if (Emotion_IsInEmotionMove(a) == 0 || MoveKind(a) == kKindCelebrate) return 0;
        if (!done) {
            Mvs_StandActor(a);
        } else {
            return 0;
        }
    }
    if (done) return MoveLocked(a) && Emotion_IsInEmotionMove(a) != 0 ? 0 : 1;
    if (Gameplay_GetTime() >= F(d, DR_TIME)) {
        F(d, DR_TIME) = -1.0f;
        SendReaction(a, d[DR_TYPE]);
    }
    return 0;
}

int32_t Bhv_CelebrateUpdate(COURT_ACTOR* a, int32_t* d)
{
    if (Gameplay_GetTime() > F(d, CEL_END)) {
        // Time is up, but a player with a walk to his celebration spot on his stack goes on
        // celebrating while the coaches' meeting is active.
        if (!(FrameOn(a, &CelebrateAtSpot) != nullptr && g_meeting.active != 0)) return 1;
    }
    SetAvoidance(a, 254);
    if (Emotion_IsInEmotionMove(a) != 0) {
        d[CEL_BUSY] = 1;
        return 0;
    }
    // CEL_BUSY marks that an emotion move was running, or that the frame is new. Coming out of it,
    // the default celebration is tried; if that does not start, the flag drops and he is stood
    // still and asked for a reaction instead.
    if (d[CEL_BUSY] != 0) {
        if (Emotion_StartDefault(a, 0, 200, 3) != 0) {
            d[CEL_SCENE] = 1;
            return 0;
        }
        d[CEL_BUSY] = 0;
    }
    ClearButtons(a, kSprint);
    StopStick(a);
    Emotion_TryStartReaction(a);
    return 0;
}

int32_t Bhv_GameEndGestureUpdate(COURT_ACTOR* a, int32_t* d)
{
    // Tested before the end time, so the frame cannot finish while a gesture word is still set;
    // action 123 is posted until it clears.
    if (WalkWord(a)) {
        PostAction(a, 123);
        return 0;
    }
    if (Gameplay_GetTime() > F(d, GEG_END)) return 1;
    const bool players = a->kind == ACTOR_KIND_PLAYER || a->kind == ACTOR_KIND_BENCH;
    const bool lost = LostOrTied(a);
    PostAction(a, players ? (lost ? 115 : 113) : (lost ? 117 : 111));
    ClearButtons(a, kSprint);
    StopStick(a);
    return 0;
}

int32_t Bhv_WanderUpdate(COURT_ACTOR* a, int32_t* d)
{
    const VECTOR4 target = LoadVec(d, WAN_TARGET);
    if (Bhv_SteerToPoint(a, &target, F(d, WAN_SPEED), 304.8f, 1) == BHV_STEER_ARRIVED) return 1;
    if (MoveKind(a) == kKindCelebrate) {
        d[WAN_BUSY] = 1;
        return 0;
    }
    // When no ambient gesture starts, he either posts 123 for a set gesture word or walks on at
    // his drawn speed, written after the steering call so that it is the value that stands.
    if (Bhv_TryAmbientGesture(a, &target) == 0) {
        if (WalkWord(a)) {
            PostAction(a, 123);
        } else {
            ClearButtons(a, kSprint);
            if (CONTROL_RECORD* c = Control(a)) c->desiredSpeed = F(d, WAN_SPEED);
        }
    }
    return 0;
}

int32_t Bhv_CelebrateAtSpotUpdate(COURT_ACTOR* a, int32_t* d)
{
    if (MoveLocked(a)) {
        // A clip past its keep-going token runs on; anything else is cut short for the walk.
        if (PastTokenOfType(a, 12)) return 0;
        if (MoveKind(a) == kKindCelebrate) {
            // Out of the shared celebration: his partners close their ring without him.
            GroupScene_Leave(a);
            ReleaseLock(a);
        } else {
            ReleaseLock(a);
            Mvs_StandActor(a);
        }
    }
    VECTOR4 spot = LoadVec(d, CAS_SPOT);
    // w is the filled mark: 0 means no spot chosen yet. The search runs on the first update that
    // gets this far and the spot is then kept; finding none ends the behaviour.
    if (spot.w == 0.0f) {
        int32_t facing = 0;
        if (Mvs_FindCelebrationSpot(a, &spot, &facing) == 0) return 1;
        spot.w = 1.0f;
        StoreVec(d, CAS_SPOT, spot);
        d[CAS_FACING] = facing;
    }
    if (Bhv_SteerToPoint(a, &spot, 1.0f, 91.44f, 1) == BHV_STEER_ARRIVED) {
        Mvs_StartCelebrationAtSpot(a, d[CAS_FACING]);
        return 1;
    }
    return 0;
}

// Whichever coach's frame exits first closes the meeting and removes the cylinder; the other finds
// active at 0 and only gets his 0x80 bit back.
void Bhv_CoachHandshakeExit(COURT_ACTOR* a, int32_t*)
{
    if (g_meeting.active != 0) {
        g_meeting.active = 0;
        if (g_meeting.area != -1) Volume_RemoveCylinder(g_meeting.area);
        g_meeting.area = -1;
    }
    OrAvoidanceBits(a, 0x80);
}

int32_t Bhv_CoachHandshakeUpdate(COURT_ACTOR* a, int32_t* d)
{
    ClearAvoidanceBits(a, 0x80);
    if (WalkWord(a)) {
        PostAction(a, 122);
        return 0;
    }
    if (d[HS_STARTED] != 0) return MoveKind(a) != kKindHandshake ? 1 : 0;
    if (Emotion_IsInEmotionMove(a) != 0) {
        ReleaseLock(a);
        Mvs_StandActor(a);
    }
    COURT_ACTOR* home = Actor_GetHomeHeadCoach();
    COURT_ACTOR* away = Actor_GetAwayHeadCoach();
    if (home == nullptr || away == nullptr) return 1;
    // A tie counts as a home loss, so at 100-100 the away coach is first. Both frames work out the
    // same order, which keeps spots[0] and spots[1] with the same men throughout.
    const bool homeLost = Game_GetScoreMargin(TeamAI_GetHomeRecord()) < 1;
    COURT_ACTOR* first = homeLost ? away : home;
    COURT_ACTOR* second = homeLost ? home : away;
    if (g_meeting.active != 0) {
        const int32_t mine = a == first ? 0 : 1;
        Bhv_SteerToPoint(a, &g_meeting.spots[mine], 0.5f, 30.48f, 1);
        if (MeetingDistance(first, &g_meeting.spots[0]) < 40.0f && MeetingDistance(second, &g_meeting.spots[1]) < 40.0f) {
            Mvs_StartMeeting(&g_meeting.handshake);
            d[HS_STARTED] = 1;
            // Marks the partner's frame as well; otherwise its own update could call
            // Mvs_StartMeeting a second time.
            if (BHV_FRAME* other = FrameOn(a == first ? second : first, &CoachHandshake)) other->data[HS_STARTED] = 1;
        }
        return 0;
    }
    // The meeting's plan keeps its point within 457.2 cm of the long axis.
    if (Mvs_PlanMeeting(first, second, &g_meeting.handshake) != 0 && PlannedSpot(g_meeting.handshake, first, &g_meeting.spots[0]) &&
        PlannedSpot(g_meeting.handshake, second, &g_meeting.spots[1])) {
        COURT_ACTOR* other = a == first ? second : first;
        // ReactTeam pushes the handshake on the winning coach only, so his partner joins here,
        // once a plan exists. If planning fails, active stays 0 and the next update tries again.
        if (FrameOn(other, &CoachHandshake) == nullptr) Bhv_PushCoachHandshake(other);
        g_meeting.active = 1;
        const VECTOR4 mid{0.5f * (g_meeting.spots[0].x + g_meeting.spots[1].x), 0.0f, 0.5f * (g_meeting.spots[0].z + g_meeting.spots[1].z), 1.0f};
        g_meeting.area = Volume_AddCylinder(&mid, 243.84f);
    }
    return 0;
}

COURT_ACTOR* TopRatedActor(TEAM_AI_RECORD* team, const PLAYER_RECORD* except)
{
    PLAYER_RECORD* p = Team_GetTopRatedPlayer(team, except);
    return p != nullptr ? Player_GetActor(p) : nullptr;
}

// Pushes the frames of each team member, last to play first. The top player on court gets the walk
// to his spot underneath and 8 to 12 s of celebration above it, so he celebrates first and then
// walks.
void ReactTeam(TEAM_AI_RECORD* team, bool won)
{
    const int32_t pressure = Pressure();
    const int32_t lost = won ? 0 : 1;
    COURT_ACTOR* top = pressure == 2 && won ? TopRatedActor(team, nullptr) : nullptr;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (a->team != team || a->behaviours == nullptr) continue;
        switch (a->kind) {
        case ACTOR_KIND_PLAYER:
            if (won && a == top) {
                Bhv_PushCelebrateAtSpot(a);
                Bhv_PushCelebrate(a, 8.0f + 4.0f * Uniform());
            } else {
                const float length = Bhv_PlayerCelebrationLength(a);
                Bhv_PushCelebrate(a, length > 0.0f ? length : 0.0f);
            }
            break;
        case ACTOR_KIND_BENCH:
            if (!won) {
                Bhv_PushGameEndGesture(a, Draw(kBenchDelay[pressure][lost]));
            } else if (a == top) {
                Bhv_PushCelebrateAtSpot(a);
                const float length = 4.0f + 4.0f * Uniform();
                Bhv_PushCelebrate(a, length > 0.0f ? length : 0.0f);
                Bhv_PushWander(a);
            } else if (!Rand_Chance(kBenchCelebrates[pressure])) {
                Bhv_PushGameEndGesture(a, Draw(kBenchDelay[pressure][lost]));
            } else {
                // At pressures 0 and 1 this draws 0, so a bench player who passes the roll gets
                // the wander alone; at 2 he wanders first and then celebrates for 20 to 30 s.
                const float length = Draw(kCelebration[pressure][lost]);
                Bhv_PushCelebrate(a, length > 0.0f ? length : 0.0f);
                Bhv_PushWander(a);
            }
            break;
        case ACTOR_KIND_HEAD_COACH:
            if (won && pressure == 2) {
                g_meeting = MEETING{0, -1, {}, {}};
                Bhv_PushCoachHandshake(a);
            }
            Bhv_PushGameEndGesture(a, Draw(kCoachDelay[pressure][lost]));
            break;
        case ACTOR_KIND_ASSISTANT_COACH:
            if (won) Bhv_PushGameEndGesture(a, Draw(kBenchDelay[pressure][lost]));
            break;
        default: break;
        }
    }
}

}  // namespace

// The address of a state is its identity: FrameOn and OnTop are asked for frames by it.
// CoachHandshake alone has an exit, which closes the shared meeting and removes its cylinder.
const BHV_STATE DelayedReaction = {Bhv_DelayedReactionUpdate, nullptr, BHV_FLAG_MARK_GOAL, &DelayedReaction};
const BHV_STATE Celebrate = {Bhv_CelebrateUpdate, nullptr, 0, &Celebrate};
const BHV_STATE GameEndGesture = {Bhv_GameEndGestureUpdate, nullptr, 0, &GameEndGesture};
const BHV_STATE WanderToTeammate = {Bhv_WanderUpdate, nullptr, 0, &WanderToTeammate};
const BHV_STATE CelebrateAtSpot = {Bhv_CelebrateAtSpotUpdate, nullptr, 0, &CelebrateAtSpot};
const BHV_STATE CoachHandshake = {Bhv_CoachHandshakeUpdate, Bhv_CoachHandshakeExit, 0, &CoachHandshake};

int32_t Bhv_GetEndPressure() { return g_endPressure; }

// Returns 0 to 2, the first index of the span tables: 2 for a finals game in which either side
// would clinch the series, 1 for another finals game or an early-round game, 0 for the rest.
int32_t Bhv_GetGamePressure()
{
    // Saved league data may answer anything: each test counts only as true or false.
    if (SeasonQuery_IsFinalsGame() != 0) {
        if (SeasonQuery_WouldClinchSeries(GameSettings_GetHomeTeam()) != 0 || SeasonQuery_WouldClinchSeries(GameSettings_GetAwayTeam()) != 0) return 2;
        return 1;
    }
    return SeasonQuery_IsEarlyRoundGame() != 0 ? 1 : 0;
}

void Bhv_StartEndOfGameReactions()
{
    g_meeting = MEETING{0, -1, {}, {}};
    g_endPressure = Bhv_GetGamePressure();
    const int32_t type = Game_GetGameType();
    if (type != 7 && type != 8 && Drill_IsActive() == 0) {
        TEAM_AI_RECORD* first = TeamAI_GetHomeRecord();
        TEAM_AI_RECORD* second = TeamAI_GetAwayRecord();
        // A tied margin leaves firstWon false and so treats the away side as the winner, matching
        // the order in the handshake update.
        const bool firstWon = first != nullptr && Game_GetScoreMargin(first) >= 1;
        TEAM_AI_RECORD* winner = firstWon ? first : second;
        TEAM_AI_RECORD* loser = firstWon ? second : first;
        if (winner != nullptr) Bhv_StartWinnerReactions(winner);
        if (loser != nullptr) Bhv_StartLoserReactions(loser);
        // The baseline, mascot and centre-group responses answer a home win only; the whistle
        // formation below runs for every game type, drills included.
        if (firstWon) {
            Bhv_BaselineRespondAll(3);
            Mascot_RunResponse(3);
            Bhv_CentreGroupRandomCheer();
        }
    }
    Stoppage_WhistleFormation(0);
}

void Bhv_StartWinnerReactions(TEAM_AI_RECORD* team)
{
    Stoppage_WalkOff(team);
    ReactTeam(team, true);
}

void Bhv_StartLoserReactions(TEAM_AI_RECORD* team)
{
    Stoppage_WalkOff(team);
    ReactTeam(team, false);
}

int32_t Bhv_DelayedReactionType(int32_t movementClass, int32_t row, int32_t column)
{
    const int32_t t = ClassTable(movementClass);
    if (t < 0 || row < 0 || row > 2 || column < 0 || column > 3) return -1;
    return kReactionTable[t][row][column];
}

void Bhv_PushDelayedReaction(COURT_ACTOR* actor, int32_t row, float delay, int32_t column)
{
    if (actor == nullptr) return;
    const int32_t type = Bhv_DelayedReactionType(MovementClass(actor), row, column);
    if (type < 0) return;
    // A pending reaction on top is replaced, not stacked. The type is checked first, so a request
    // without a valid type leaves the pending one in place.
    if (OnTop(actor, &DelayedReaction)) Bhv_Pop(actor);
    BHV_FRAME* f = Bhv_Push(actor, &DelayedReaction);
    F(f->data, DR_TIME) = Gameplay_GetTime() + delay;
    f->data[DR_TYPE] = type;
}

void Bhv_PushCelebrate(COURT_ACTOR* actor, float length)
{
    if (actor == nullptr || !(length != 0.0f)) return;
    BHV_FRAME* f = Bhv_Push(actor, &Celebrate);
    F(f->data, CEL_END) = Gameplay_GetTime() + length;
    f->data[CEL_SCENE] = 0;
    f->data[CEL_BUSY] = 1;
}

void Bhv_PushGameEndGesture(COURT_ACTOR* actor, float delay)
{
    if (actor == nullptr || !(delay != 0.0f)) return;
    BHV_FRAME* f = Bhv_Push(actor, &GameEndGesture);
    F(f->data, GEG_END) = Gameplay_GetTime() + delay;
}

void Bhv_PushWander(COURT_ACTOR* actor)
{
    if (actor == nullptr) return;
    TEAM_AI_RECORD* team = actor->team;
    VECTOR4 target = Pos(actor);
    int32_t n = 0;
    for (COURT_ACTOR* p = team != nullptr ? team->onCourt : nullptr; p != nullptr; p = Actor_NextSameSide(p)) {
        ++n;
        // Picks one teammate evenly in a single pass: the nth replaces the choice with chance 1/n.
        // With three, the first survives with 1/2 x 2/3 = 1/3. With nobody on court the actor's
        // own position stands.
        if (Uniform() * static_cast<float>(n) < 1.0f) target = Pos(p);
    }
    target.x += Range(-304.8f, 304.8f);
    target.z += Range(-304.8f, 304.8f);
    target.w = 1.0f;
    BHV_FRAME* f = Bhv_Push(actor, &WanderToTeammate);
    StoreVec(f->data, WAN_TARGET, target);
    F(f->data, WAN_SPEED) = Draw(kWanderSpeed[Pressure()]);
    f->data[WAN_BUSY] = 0;
}

void Bhv_PushCelebrateAtSpot(COURT_ACTOR* actor)
{
    if (actor == nullptr) return;
    BHV_FRAME* f = Bhv_Push(actor, &CelebrateAtSpot);
    // w = 0 tells the update to look for a spot when the behaviour first runs, not now.
    StoreVec(f->data, CAS_SPOT, VECTOR4{0.0f, 0.0f, 0.0f, 0.0f});
    f->data[CAS_FACING] = 0;
}

void Bhv_PushCoachHandshake(COURT_ACTOR* actor)
{
    if (actor == nullptr) return;
    BHV_FRAME* f = Bhv_Push(actor, &CoachHandshake);
    f->data[HS_STARTED] = 0;
}

int32_t Bhv_IsCelebratingAtSpot(COURT_ACTOR* actor) { return OnTop(actor, &CelebrateAtSpot) ? 1 : 0; }

int32_t Bhv_IsInPostGameGathering(COURT_ACTOR* actor)
{
    return FrameOn(actor, &WanderToTeammate) != nullptr || FrameOn(actor, &CelebrateAtSpot) != nullptr || FrameOn(actor, &CoachHandshake) != nullptr
               ? 1
               : 0;
}

int32_t Bhv_IsCelebrationDone()
{
    int32_t guard = 0;
    // The guard bounds the walk if the actor list should loop. Wandering and gesture frames do not
    // hold the answer back.
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr && guard < 4 * BHV_STACK_COUNT; a = a->nextActor, ++guard)
        if (FrameOn(a, &Celebrate) != nullptr || FrameOn(a, &CelebrateAtSpot) != nullptr || FrameOn(a, &CoachHandshake) != nullptr) return 0;
    return 1;
}

int32_t Bhv_IsCoachMeetingActive() { return g_meeting.active; }

float Bhv_PlayerCelebrationLength(COURT_ACTOR* player)
{
    if (player == nullptr) return 0.0f;
    const int32_t pressure = Pressure();
    const float length = Draw(kCelebration[pressure][Lost(player)]);
    // The bonuses replace each other and do not add up: at pressure 2 a winning top player who
    // also made the key play gets 4 s, not 5, and the second-rated one 2. A draw of 25 thus
    // becomes 29 or 27.
    float bonus = 0.0f;
    int32_t made = 0, isHim = 0;
    Emotion_RecentKeyPlay(player, &made, &isHim);
    if (made != 0 && isHim != 0) bonus = 1.0f;
    if (pressure == 2 && !LostOrTied(player)) {
        const PLAYER_RECORD* first = Team_GetTopRatedPlayer(player->team, nullptr);
        const PLAYER_RECORD* me = Actor_GetRosterPlayer(player);
        if (me != nullptr && me == first) {
            bonus = 4.0f;
        } else if (me != nullptr && me == Team_GetTopRatedPlayer(player->team, first)) {
            bonus = 2.0f;
        }
    }
    return length + bonus;
}

PLAYER_RECORD* Team_GetTopRatedPlayer(TEAM_AI_RECORD* team, const PLAYER_RECORD* except)
{
    if (team == nullptr) return nullptr;
    PLAYER_RECORD* best = nullptr;
    // -1 lets a rating of 0 qualify. Only a higher rating replaces the choice, so on equal ratings
    // the first met stays, and the on-court list comes before the bench.
    int32_t bestRating = -1;
    for (COURT_ACTOR* list : {team->onCourt, team->bench}) {
        for (COURT_ACTOR* a = list; a != nullptr; a = Actor_NextSameSide(a)) {
            PLAYER_RECORD* p = Actor_GetRosterPlayer(a);
            if (p == nullptr || p == except) continue;
            const int32_t r = RosterRating_GetOverall(p);
            if (r > bestRating) {
                bestRating = r;
                best = p;
            }
        }
    }
    return best;
}

// The query works out the pressure when asked and does not read g_endPressure, so it does not
// depend on the reactions having started. Calling this again just sets the same function.
void GameEnd_InstallQueries()
{
    GameQuery_Get()->isTitleDecided = [] {
        const GAME_STATE* game = Game_GetState();
        return game != nullptr && game->gameOver != 0 && Bhv_GetGamePressure() == 2 ? 1 : 0;
    };
}

namespace {

// Filled as soon as the module is in the program; the start-up fills it again in its order.
const bool kKitQueries = (GameEnd_InstallQueries(), true);

}  // namespace
