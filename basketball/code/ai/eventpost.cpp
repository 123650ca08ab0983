/*
 * Turns what happens on court into stored game events. A posting call tests its conditions, packs
 * the details into bit fields of a 32-bit value and hands the event to the log, plain or as a
 * prepared request with payload areas. Many posts look back at earlier ones in the current or
 * previous possession (a basket reads the pass, catch and release; an end event reads its start),
 * so the order of calls matters. Calls that open a possession also set the director's timer. The
 * functions at the end derive packed reason words and a key record by walking the stored history.
 */
#include "basketball/code/ai/eventpost.h"
#include "basketball/code/ai/ballevents.h"

#include <cmath>
#include <cstring>

#include <initializer_list>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/eventtypes.h"
#include "common/code/menus/eventstore.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/violations.h"
#include "common/code/animation/anminstance.h"
#include "basketball/code/director/dircommands.h"
#include "basketball/code/director/gamedirector.h"
#include "basketball/code/director/gametimers.h"
#include "basketball/code/crowdlayers.h"
#include "common/code/overlay2/overlaymanager.h"
#include "basketball/code/ai/transition.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/drill.h"
#include "basketball/code/ai/teamboost.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/actormotion.h"
#include "common/code/roster/rosterrecords.h"

namespace {

constexpr float kFeet = 30.48f;
constexpr float kCloseDefender = 213.36f;
constexpr float kFastBreakDeep = 914.4f;
constexpr float kOffFloor = 2.54f;
constexpr int32_t kDirectorTipOff = 154;
constexpr int32_t kDirectorFreeThrow = 217;
constexpr int32_t kDirectorLooseBall = 73;

// Holds a single mark for one player, so marking a second player replaces the first. The mark
// survives other players' shot starts and is used up by the first one of the marked player.
struct EVENT_POST_STATE {
    COURT_ACTOR* dribbleMover;  // the one-shot mark the next shot start of this player reads
    int32_t dribbleMark;
};
EVENT_POST_STATE g_post;

// Practice games log only while their sub-kind keeps statistics.
bool Gate() { return Game_GetGameType() != GAME_TYPE_PRACTICE || GameType_Is4Sub1(); }

// A null actor gives a null roster player, which lets the at-ball posts run with no participants.
PLAYER_RECORD* RosterOf(const COURT_ACTOR* a) { return a != nullptr ? Actor_GetRosterPlayer(a) : nullptr; }

// Whole feet, truncated towards zero and never negative: 100 cm gives 3. The result has no upper
// limit, so callers cap it to the width of their bit field.
int32_t Feet(float cm)
{
    const int32_t f = static_cast<int32_t>(cm / kFeet);
    return f < 0 ? 0 : f;
}

// The director's game timers the posting keeps: seconds since the last whistle (74) and the
// possession-change mark since it (75).
constexpr uint32_t kTimerSinceWhistle = 74;
// A flag kept in a timer: it is set to one when possession changes and zeroed by the next whistle
// that stops play.
constexpr uint32_t kTimerPossessionChanged = 75;
void DirectorOnPossession() { GameTimer_SetOne(kTimerPossessionChanged); }
void DirectorOnWhistle()
{
    GameTimer_Zero(kTimerSinceWhistle);
    GameTimer_Zero(kTimerPossessionChanged);
}

// A player moving faster than this is on the run (a cut, a drive).
constexpr float kOnTheRun = 365.76f;

// The shooter's signature shot style (0 none), from his roster record.
int32_t SignatureStyle(const COURT_ACTOR* shooter)
{
    const PLAYER_RECORD* p = shooter != nullptr ? Actor_GetRosterPlayer(shooter) : nullptr;
    return p != nullptr ? p->byte30 & 0x1F : 0;
}

// Clamps a number to what fits in the given count of bits, so an oversized field cannot spill into
// its neighbours in a packed value. With 5 bits the top is 31: 40 becomes 31 and -2 becomes 0.
int32_t Cap(int32_t v, int32_t bits)
{
    const int32_t top = (1 << bits) - 1;
    return v < 0 ? 0 : v > top ? top : v;
}

// Three bits of team number. Null also packs as 0, so the slot alone does not tell nobody from
// number 0; readers that need the difference must use the event's players.
int32_t Slot(COURT_ACTOR* a) { return a != nullptr ? Actor_GetTeamNumber(a) & 7 : 0; }

// Returns -1 when there is no actor, move state or current move, which matches none of the kinds
// the callers compare with.
int32_t MoveKind(const COURT_ACTOR* a)
{
    const MOVE_STATE* m = a != nullptr ? a->moveState : nullptr;
    return m != nullptr && m->current != nullptr ? static_cast<int32_t>(Move_KindOf(m->current->kind)) : -1;
}

bool OffFloor(COURT_ACTOR* a) { return a != nullptr && a->motion != nullptr && Actor_GetPosY(a) > kOffFloor; }

// The defender a move is credited against: the opponent the player faces if there is one,
// otherwise the nearest. The result can still be null, and the packing helpers then write zeros.
COURT_ACTOR* FacedOrNearest(COURT_ACTOR* a)
{
    if (a == nullptr) return nullptr;
    COURT_ACTOR* d = AI_FindFacedOpponent(a);
    return d != nullptr ? d : Actor_FindNearestOpponent(a);
}

// Turns a 16-bit angle, where 65536 is a full circle, into a size of 0 to 180 degrees. The cast to
// 16 bits wraps differences first, so 0xC000 becomes -16384 and gives 90, the same as 0x4000.
int32_t Degrees(int32_t angle16)
{
    int32_t a = static_cast<int16_t>(angle16);
    if (a < 0) a = -a;
    return a * 360 / 65536;
}

// 180 less the angle between the player's facing and the line to the defender, as a size.
int32_t FacingDifference(const COURT_ACTOR* a, const COURT_ACTOR* d)
{
    if (a == nullptr || d == nullptr || a->motion == nullptr) return 0;
    // Facing straight at the defender gives 180 and facing directly away gives 0; a quarter turn
    // off gives 90. Zero is also the answer when an actor or the motion is absent.
    const int32_t off = 180 - Degrees(a->motion->current.facing - Actor_GetAngleToActor(a, d));
    return Cap(off < 0 ? -off : off, 8);
}

// The angle between the two players' own facings, 0 when they face the same way and 180 when they
// face opposite ways. Unlike the facing difference, it ignores where they stand.
int32_t HeadingDifference(const COURT_ACTOR* a, const COURT_ACTOR* d)
{
    if (a == nullptr || d == nullptr || a->motion == nullptr || d->motion == nullptr) return 0;
    return Cap(Degrees(a->motion->current.facing - d->motion->current.facing), 8);
}

int32_t DistanceFeet(const COURT_ACTOR* a, const COURT_ACTOR* b)
{
    return a != nullptr && b != nullptr ? Feet(Actor_GetDistToActor(a, b)) : 0;
}

// Undoes the slot packing: looks up a stored 3-bit number among the other side's players. End
// events use it to find the opponent that their start event recorded.
COURT_ACTOR* OpponentBySlot(COURT_ACTOR* a, int32_t slot)
{
    if (a == nullptr || a->team == nullptr) return nullptr;
    return TeamAI_FindPlayerById(a->team->opponent, slot);
}

// Each limit belongs to the class above it: 0.19 gives 0, 0.2 gives 1, 0.5 gives 2 and 0.8 gives
// 3.
int32_t ContestClass(float v) { return v < 0.2f ? 0 : v < 0.5f ? 1 : v < 0.8f ? 2 : 3; }

// The free-throw mode is tested before the arc flag, so a free throw keeps its own value whatever
// flags the ball carries. Without a game ball the two-point value is returned.
int32_t PointValue()
{
    const BALL_RECORD* ball = Ball_GetGameBall();
    // The last throw puts the ball live at its release and is still a free throw.
    if (Game_IsFreeThrowMode()) return Game_GetFreeThrowValue();
    if (ball != nullptr && (ball->flags & BALL_FLAG_BEYOND_ARC) != 0) return Game_GetThreePointValue();
    return Game_GetTwoPointValue();
}

// In these two game types a one-point basket is an ordinary basket. Elsewhere one point means a
// free throw, and the basket and miss posts hand it on to the free-throw path.
bool SpecialScoring() { return Game_GetGameType() == GAME_TYPE_SPECIAL_EVENT || Game_GetGameType() == GAME_TYPE_STREET; }

// Both areas are borrowed pointers, usually to a caller's local variables, so they are valid only
// for the length of this call. Either may be null when the type has no such area.
void PostPrepared(int32_t type, const void* first, const void* second)
{
    const EVENT_RECORD r = {type, {first, second}};
    EventLog_PostPrepared(&r);
}

// An event with {its first participant's roster record, word} in the first area (the store keeps
// the record alone for the types with 4 bytes there).
void PostWithPlayer(GAME_EVENT* e, int32_t word = 0)
{
    const struct {
        PLAYER_RECORD* player;
        int32_t word;
    } first = {e->player1, word};
    // The buffer is zeroed and larger than the 44-byte event, so a type whose second area is
    // longer than an event, up to 88 bytes, gets zeros after it and not stray stack bytes.
    alignas(4) uint8_t second[88] = {};
    std::memcpy(second, e, sizeof(*e));
    PostPrepared(e->type, &first, second);
}

void PlainAtPlayer(int32_t type, COURT_ACTOR* a, COURT_ACTOR* b, int32_t value, bool gated)
{
    if (gated && !Gate()) return;
    EventLog_PostForPlayers(type, a, b, value);
}

void PlainAtBall(int32_t type, COURT_ACTOR* a, COURT_ACTOR* b, int32_t value, bool gated)
{
    if (gated && !Gate()) return;
    EventLog_PostAtBall(type, RosterOf(a), RosterOf(b), value);
}

// The one record that the key lookup returns a pointer to. The next successful lookup overwrites
// it.
KEY_RECORD g_keyPlay;

// Joins a shot's start and release into one chart record. Both must be non-null: the shot class
// comes from bits 0-2 of the start's value and the contest class from bits 3-5 of the release's
// value, so a change to either packing must be matched here.
void AppendShotChart(const GAME_EVENT* release, const GAME_EVENT* start, int32_t made, int32_t goaltended, int32_t points,
                     int32_t rimFlag)
{
    SHOT_CHART_RECORD chart = {};
    chart.shooter = release->player1;
    chart.position[0] = release->x;
    chart.position[1] = release->y;
    chart.position[2] = release->z;
    chart.position[3] = release->w;
    chart.made = static_cast<uint8_t>(made);
    chart.goaltended = static_cast<uint8_t>(goaltended);
    chart.shotClass = static_cast<uint8_t>(start->value & 7);
    chart.contest = static_cast<uint8_t>((release->value >> 3) & 7);
    chart.points = static_cast<uint8_t>(points);
    chart.rimFlag = static_cast<uint8_t>(rimFlag);
    PostPrepared(EVENT_SHOT_CHART, &chart, nullptr);
}

// Reads the low five bits, where the whistle post puts its kind. The answer is -1 when the current
// possession has no whistle.
int32_t LatestWhistleKind()
{
    const GAME_EVENT* w = EventLog_FindInPossession(EventLog_GetPossession(), EVENT_WHISTLE);
    return w != nullptr ? w->value & 31 : -1;
}

// Both rim and backboard hits post once per game-clock second.
bool HitClockAllows(float* last)
{
    const float clock = Game_GetGameClock();
    // The game clock runs down, so a later hit has a smaller clock. With the last hit at 100.0,
    // one at 99.4 is refused and one at 98.9 passes. A clock above the stored one means that the
    // clock was reset, and it passes too; that is why clearing the stored value to 0 lets the next
    // hit through.
    if (!(clock < *last - 1.0f || clock > *last)) return false;
    *last = clock;
    return true;
}

// Packs the shot clock for a release: seconds in bits 15-20 and the running flag in bit 21.
int32_t ShotClockBits()
{
    const float shot = Game_GetShotClock();
    const float game = Game_GetGameClock();
    float whole = std::ceil(shot);
    // The seconds are limited by the time left in the period. With 7.2 on the shot clock and 30 on
    // the game clock, 8 is stored; with 14 and 5.5 it is 5, and the running flag stays clear
    // because the shot clock outlasts the period.
    if (whole > game) whole = game;
    int32_t seconds = whole < 1.0f ? 0 : static_cast<int32_t>(whole);
    int32_t value = Cap(seconds, 6) << 15;
    const int32_t running = Game_IsShotClockOn() &&
                            (Game_GetState()->shotClock.flags & (GAME_TIMER_STOPPED | GAME_TIMER_STOPPED_BY_ANCESTOR)) == 0;
    // The shot clock counts for the shot only while it is running and does not outlast the
    // period: the director's shot-clock bands read nothing else.
    if (running && !(shot > game)) value |= 1 << 21;
    return value;
}

// Packs attackers in bits 0-2 and defenders in bits 3-5, so three against two gives 3 + 2 * 8 =
// 19. Zero means that there was no break to count.
int32_t FastBreakValue()
{
    COURT_ACTOR* holder = Ball_GetHolderPlayer();
    if (holder == nullptr || holder->team == nullptr) return 0;
    // Multiplying by the attack direction makes larger numbers mean nearer the attacked basket at
    // either end. A holder at 914.4 or beyond is already too deep for a break.
    const float deep = Actor_GetPosZ(holder) * static_cast<float>(Game_GetOffenseDirection());
    if (deep >= kFastBreakDeep || TeamPlay_GetPlayState(holder->team) != 2 || Transition_GetCode() == 7) return 0;
    int32_t attackers = 0;
    int32_t defenders = 0;
    TeamPlay_CountAroundBall(&attackers, &defenders);
    return Cap(attackers, 3) | Cap(defenders, 3) << 3;
}

// Works out which free throw comes next from those logged since the last restart: none gives the
// first, one gives the second, and two give the third. After a third it returns 0, and the caller
// posts nothing until another restart is logged.
int32_t FreeThrowType()
{
    // Counted from the latest restart before the latest ordinary event.
    const GAME_EVENT* restart = EventLog_FindPreviousOfType(EVENT_RESTART, EventLog_FindLatest());
    // The backward search starts from the latest event, so the case where that event is itself the
    // restart is handled separately.
    const GAME_EVENT* latest = EventLog_FindLatest();
    if (latest != nullptr && latest->type == EVENT_RESTART) restart = latest;
    if (restart == nullptr) return 0;
    bool one = false;
    bool two = false;
    for (const GAME_EVENT* e = EventLog_FindNewerEvent(restart); e != nullptr; e = EventLog_FindNewerEvent(e)) {
        if (e->type == EVENT_RESTART) break;
        if (e->type == EVENT_FREE_THROW_1) one = true;
        if (e->type == EVENT_FREE_THROW_2) two = true;
        if (e->type == EVENT_FREE_THROW_3) return 0;
    }
    if (two) return EVENT_FREE_THROW_3;
    if (one) return EVENT_FREE_THROW_2;
    return EVENT_FREE_THROW_1;
}

bool IsStarter(const COURT_ACTOR* a)
{
    const PLAYER_GAME_RECORD* r = a != nullptr ? Actor_GetGamePlayer(a) : nullptr;
    return r != nullptr && r->starter != 0;
}

int32_t InjuryState(const COURT_ACTOR* a)
{
    const PLAYER_GAME_RECORD* r = a != nullptr ? Actor_GetGamePlayer(a) : nullptr;
    return r != nullptr ? r->injuryState : 0;
}

// False for a null side as well, so callers that store 1 for the away side also store 1 when no
// side is given.
bool IsHomeSide(const TEAM_AI_RECORD* side) { return side != nullptr && side == TeamAI_GetHomeRecord(); }

// A hand joint's point in court space (row 3 of its world matrix).
VECTOR4 HandPoint(const COURT_ACTOR* a, int32_t joint)
{
    const MATRIX4& m = a->jointMatrices[joint];
    return VECTOR4{m.m[3][0], m.m[3][1], m.m[3][2], 1.0f};
}

}  // namespace

// ---- Shots ----

void EventLog_MarkDribbleMove(COURT_ACTOR* player)
{
    g_post.dribbleMover = player;
    g_post.dribbleMark = 1;
}

// Resets the posting state as a whole: both hit clocks and any dribble mark still waiting for its
// shot.
void EventLog_ClearHitClocks()
{
    EVENT_LOG_HIT_CLOCKS* h = EventLog_GetHitClocks();
    h->rim = 0.0f;
    h->backboard = 0.0f;
    g_post = EVENT_POST_STATE{};
}

// Value layout: shot class in bits 0-2, drill zones in 3-8, move kind 44 in 9, dribble mark in 10,
// attack direction in 11, hand counter 0 in 12-19 and hand counter 1 in 20-25. The chart and the
// release post rely on this event being in the possession.
void EventLog_PostShotStart(COURT_ACTOR* shooter)
{
    if (!Gate() || shooter == nullptr) return;
    const int32_t kind = MoveKind(shooter);
    const uint32_t word = shooter->instance != nullptr ? shooter->instance->clipAttribute : 0u;
    int32_t shotClass = 0;
    if (Game_GetPhase() == PHASE_FREE_THROWS) {
        shotClass = 7;
    } else if (kind == 44) {
        shotClass = 5;
    } else {
        // The top two bits of the clip attribute give a base of 0 to 3, and the move kind shifts
        // it into the higher classes: base 1 with kind 17 gives 5. Class 0 is kept only when bit
        // 0x8000 is set; otherwise it becomes 4.
        shotClass = static_cast<int32_t>(word >> 30);
        if (kind == 33) shotClass += 5;
        else if (kind == 17) shotClass += 4;
        else if (kind == 16) shotClass += 3;
        shotClass &= 7;
        if (shotClass == 0 && (word & 0x8000u) == 0) shotClass = 4;
    }
    int32_t value = shotClass;
    if (Drill_IsActive()) {
        int32_t zones[3] = {};
        VECTOR4 at;
        Actor_GetPosition(shooter, &at);
        Drill_GetCourtZones(&at, zones);
        value |= Cap(zones[0], 2) << 3 | Cap(zones[1], 2) << 5 | Cap(zones[2], 2) << 7;
    }
    if (kind == 44) value |= 1 << 9;
    // The mark is cleared as it is read, so one dribble move counts for one shot only.
    if (g_post.dribbleMark && g_post.dribbleMover == shooter) {
        value |= 1 << 10;
        g_post.dribbleMark = 0;
    }
    if (Game_GetOffenseDirection() == 1) value |= 1 << 11;
    value |= Cap(HandCounters_Get(0), 8) << 12 | Cap(HandCounters_Get(1), 6) << 20;
    EventLog_PostForPlayers(EVENT_SHOT_START, shooter, nullptr, value);
}

// Value layout: zone class in bits 0-2, contest in 3-5, the class of c in 6-8, the class of b in
// 9-10, signature style in 11-12, release in 13-14, shot clock in 15-21, point value in 22-25 and
// the d flag in 26.
void EventLog_PostShotRelease(COURT_ACTOR* shooter, int32_t releaseKind, float a, float b, float c, COURT_ACTOR* defender,
                              int32_t d)
{
    if (!Gate() || shooter == nullptr) return;
    // A release without a start in this possession posts the start first, because the basket and
    // miss posts need both events to write a shot chart.
    if (EventLog_FindInPossession(EventLog_GetPossession(), EVENT_SHOT_START) == nullptr) EventLog_PostShotStart(shooter);
    int32_t value = 0;
    VECTOR4 from{};
    Actor_GetPosition(shooter, &from);
    const int32_t zone = ShotZone_Get(&from);
    // Zones 1 to 7 map to classes 0 to 6. Zone 0 and any zone out of range share class 3 with zone
    // 4.
    static const int32_t kZoneClass[8] = {3, 0, 1, 2, 3, 4, 5, 6};
    value |= (zone >= 0 && zone < 8 ? kZoneClass[zone] : 3);
    COURT_ACTOR* nearest = Actor_FindNearestOpponent(shooter);
    const bool close = nearest != nullptr && Actor_GetDistToActor(shooter, nearest) < kCloseDefender;
    // Class 4 means that nobody was within 7 feet; a is then ignored. With a defender that close,
    // a of 0.6 gives class 2.
    value |= (close ? ContestClass(a) : 4) << 3;
    value |= ContestClass(c) << 6;
    value |= (b <= 0.3f ? 0 : b <= 0.55f ? 1 : 2) << 9;
    const int32_t style = SignatureStyle(shooter);
    value |= (style >= 1 && style <= 3 ? style : 0) << 11;
    int32_t release = 0;
    if (releaseKind == 1) release = 2;
    else if (releaseKind == 3) release = zone <= 0 ? 3 : SignatureStyle(shooter) != 0 ? 2 : 1;
    else if (releaseKind == 2) release = 1;
    value |= release << 13;
    value |= ShotClockBits();
    value |= Cap(PointValue(), 4) << 22;
    if (d != 0) value |= 1 << 26;
    // The defender passed in is credited first, then the nearest opponent if he was within 7 feet.
    // Otherwise the release is stored without a second player.
    COURT_ACTOR* second = defender != nullptr ? defender : close ? nearest : nullptr;
    EventLog_PostForPlayers(EVENT_SHOT_RELEASE, shooter, second, value);
}

// Reads the possession's pass, catch, release and start before it posts the basket, adding an
// assist and a shot chart when the events allow. It must run before a new possession opens,
// because the lookups cover the current one only.
void EventLog_PostBasket(COURT_ACTOR* scorer, int32_t points)
{
    if (points == 1 && !SpecialScoring()) {
        EventLog_PostFreeThrow(1);
        return;
    }
    if (!Gate()) return;
    const int32_t n = EventLog_GetPossession();
    GAME_EVENT* catchEvent = EventLog_FindInPossession(n, EVENT_CATCH);
    // The catch before the latest one. If it is newer than the pass, the ball was caught twice
    // since that pass, and the passer gets no assist.
    GAME_EVENT* before = catchEvent != nullptr ? EventLog_FindPreviousInPossession(n, EVENT_CATCH, catchEvent) : nullptr;
    GAME_EVENT* release = EventLog_FindInPossession(n, EVENT_SHOT_RELEASE);
    GAME_EVENT* pass = EventLog_FindInPossession(n, EVENT_PASS);
    // A basket with a pass and a catch but no release (a tip, a put-back) still counts: only the
    // assist needs the release.
    if (pass != nullptr && pass->player1 != nullptr && catchEvent != nullptr && release != nullptr &&
        (before == nullptr || !GameEvent_IsNewer(before, pass))) {
        // Time from catch to release. Under 3 seconds earns the assist, and under 1 second also
        // sets its value to 1: a release 0.6 after the catch stores 1, one 2.5 after it stores 0.
        const float d = release->gameTime - catchEvent->gameTime;
        if (d < 3.0f) {
            GAME_EVENT assist;
            EventLog_PrepareAtBall(EVENT_ASSIST, pass->player1, d < 1.0f ? 1 : 0, nullptr, &assist);
            PostWithPlayer(&assist);
        }
    }
    const GAME_EVENT* start = EventLog_FindInPossession(n, EVENT_SHOT_START);
    if (release != nullptr && start != nullptr) {
        // After a whistle of kind 8 the chart holds the shot as goaltended and not made, while the
        // basket event is still posted with its points.
        const bool goaltend = LatestWhistleKind() == 8;
        AppendShotChart(release, start, goaltend ? 0 : 1, goaltend ? 1 : 0, points, 0);
    }
    EventLog_PostForPlayers(EVENT_BASKET, scorer, nullptr, points);
}

void EventLog_PostShotMiss(int32_t points, int32_t touchedRim)
{
    if (points == 1 && !SpecialScoring()) {
        EventLog_PostFreeThrow(0);
        return;
    }
    if (!Gate()) return;
    const int32_t n = EventLog_GetPossession();
    const GAME_EVENT* release = EventLog_FindInPossession(n, EVENT_SHOT_RELEASE);
    const GAME_EVENT* start = EventLog_FindInPossession(n, EVENT_SHOT_START);
    if (release == nullptr || start == nullptr) return;
    const GAME_EVENT* miss = EventLog_FindInPossession(n, EVENT_SHOT_MISS);
    // A shot is charted as missed once. If the latest miss is already newer than the latest shot
    // start, this call concerns the same shot and is dropped.
    if (miss != nullptr && GameEvent_IsNewer(miss, start)) return;
    // The chart's rim flag is the reverse of the argument: 1 when the ball did not touch the rim.
    AppendShotChart(release, start, 0, 0, points, touchedRim == 0 ? 1 : 0);
    EventLog_PostAtBall(EVENT_SHOT_MISS, release->player1, nullptr, 0);
}

// The number of the throw comes from the log and not from the caller, so a restart has to be
// logged before the first throw of a set. The director is queued after the post so that the latest
// event it receives is the throw just stored.
void EventLog_PostFreeThrow(int32_t made)
{
    if (!Gate()) return;
    const int32_t type = FreeThrowType();
    if (type == 0) return;
    EventLog_PostAtBall(type, nullptr, nullptr, made != 0 ? 1 : 0);
    GameDirector_QueueGameEvent(kDirectorFreeThrow, EventLog_FindLatest());
}

void EventLog_PostRestartFreeThrow(int32_t made)
{
    if (!Gate()) return;
    DirectorOnPossession();
    EventLog_StartPossession();
    // The value 24 follows the restart packing of kind * 4 + count, so it reads as kind 6 and
    // count 0. The restart is stored after the new possession opens, and the throw that follows
    // therefore counts as the first.
    EventLog_PostForPlayers(EVENT_RESTART, Game_GetRules()->freeThrowShooter, nullptr, 24);
    EventLog_PostFreeThrow(made);
}

void EventLog_PostShotTouchedMiss(COURT_ACTOR* toucher, COURT_ACTOR* shooter, const VECTOR4* at, int32_t kind)
{
    if (!Gate() || toucher == nullptr || shooter == nullptr || Game_GetPhase() != PHASE_LIVE) return;
    // Bits 0-1 hold the kind, and bit 2 is set when the toucher was guarding the shooter.
    int32_t value = kind & 3;
    if (Defense_GetMatchup(toucher) == shooter) value |= 4;
    GAME_EVENT e;
    if (at != nullptr) {
        EventLog_PrepareForActors(EVENT_SHOT_TOUCHED_MISS, toucher, value, shooter, at, &e);
    } else {
        EventLog_PrepareAtBall(EVENT_SHOT_TOUCHED_MISS, RosterOf(toucher), value, RosterOf(shooter), &e);
    }
    PostWithPlayer(&e);
}

// Value layout: defender slot in bits 0-2, defender off the floor in 3, feet to the defender in
// 6-10 (at most 31) and feet to the basket from 11 up, limited to 100.
void EventLog_PostShotFake(COURT_ACTOR* faker)
{
    if (!Gate() || faker == nullptr) return;
    COURT_ACTOR* d = FacedOrNearest(faker);
    int32_t value = Slot(d);
    if (OffFloor(d)) value |= 1 << 3;
    value |= Cap(DistanceFeet(faker, d), 5) << 6;
    const int32_t toBasket = Feet(Actor_GetDistanceToOffenseBasket(faker));
    value |= (toBasket > 100 ? 100 : toBasket) << 11;
    EventLog_PostForPlayers(EVENT_SHOT_FAKE, faker, d, value);
}

void EventLog_PostShotFakeEnd(COURT_ACTOR* faker)
{
    if (faker == nullptr) return;
    // The end is measured against the defender stored with the fake, even if another opponent is
    // nearer by now. The distance field is 8 bits wide here and 5 in the start event, so the two
    // values need separate readers.
    const GAME_EVENT* fake = EventLog_FindInPossession(EventLog_GetPossession(), EVENT_SHOT_FAKE);
    COURT_ACTOR* d = fake != nullptr ? Player_GetActor(fake->player2) : nullptr;
    int32_t value = Slot(d);
    if (OffFloor(d)) value |= 1 << 3;
    value |= Cap(DistanceFeet(faker, d), 8) << 6;
    EventLog_PostForPlayers(EVENT_SHOT_FAKE_END, faker, d, value);
}

void EventLog_PostShotHang(COURT_ACTOR* shooter) { PlainAtPlayer(EVENT_SHOT_HANG, shooter, nullptr, 0, true); }
void EventLog_PostShotGather(COURT_ACTOR* shooter) { PlainAtPlayer(EVENT_SHOT_GATHER, shooter, nullptr, 0, true); }
void EventLog_PostShotOver(COURT_ACTOR* shooter, COURT_ACTOR* defender) { PlainAtPlayer(EVENT_SHOT_OVER, shooter, defender, 0, true); }

void EventLog_PostRimHit(const VECTOR4* at)
{
    if (!Gate() || !HitClockAllows(&EventLog_GetHitClocks()->rim)) return;
    EventLog_Post(EVENT_RIM_HIT, at, nullptr, nullptr, 0);
}

void EventLog_PostBackboardHit(const VECTOR4* at)
{
    if (!Gate() || !HitClockAllows(&EventLog_GetHitClocks()->backboard)) return;
    EventLog_Post(EVENT_BACKBOARD_HIT, at, nullptr, nullptr, 0);
}

void EventLog_PostBallLeftNet()
{
    if (!Gate()) return;
    EventLog_PostAtBall(EVENT_BALL_LEFT_NET, EVT_GetLastScorer(), nullptr, 0);
}

void EventLog_PostRimRattle()
{
    if (!Gate()) return;
    const GAME_EVENT* latest = EventLog_FindLatest();
    // A rattling ball can report many times in a row; while the latest event is already a rattle,
    // further ones are dropped.
    if (latest != nullptr && latest->type == EVENT_RIM_RATTLE) return;
    EventLog_PostAtBall(EVENT_RIM_RATTLE, nullptr, nullptr, 0);
}

void EventLog_PostTipBall(COURT_ACTOR* player) { PlainAtPlayer(EVENT_TIP_BALL, player, nullptr, 0, false); }
void EventLog_PostReboundTip(COURT_ACTOR* player) { PlainAtPlayer(EVENT_REBOUND_TIP, player, nullptr, 0, false); }

void EventLog_PostDeflection(COURT_ACTOR* player)
{
    // Nothing is posted in the first 5 seconds of a period: with a period length of 720 the clock
    // must be below 715. Steals use the same test.
    if (Game_GetPhase() != PHASE_LIVE || !(Game_GetGameClock() < Game_GetPeriodLength() - 5.0f)) return;
    PlainAtPlayer(EVENT_DEFLECTION, player, nullptr, 0, true);
}

// ---- Ball and possession ----

void EventLog_PostRebound(COURT_ACTOR* rebounder)
{
    if (!Gate() || rebounder == nullptr) return;
    // The shot belongs to the possession before the current one, so the new possession must have
    // been opened before the rebound is posted; otherwise the lookups below search the wrong
    // events.
    const int32_t prev = EventLog_GetPossession() - 1;
    const GAME_EVENT* start = EventLog_FindInPossession(prev, EVENT_SHOT_START);
    const GAME_EVENT* touched = EventLog_FindInPossession(prev, EVENT_SHOT_TOUCHED_MISS);
    const GAME_EVENT* boxOut = EventLog_FindInPossession(prev, EVENT_BOX_OUT);
    const GAME_EVENT* loose = EventLog_FindInPossession(prev, EVENT_LOOSE_BALL);
    const GAME_EVENT* tip = EventLog_FindInPossession(prev, EVENT_REBOUND_TIP);
    // Accepts an event only if it came after the shot started. When the possession has no shot
    // start, whatever event was found is accepted.
    auto after = [start](const GAME_EVENT* e) { return e != nullptr && (start == nullptr || GameEvent_IsNewer(e, start)); };
    PLAYER_RECORD* me = RosterOf(rebounder);
    int32_t value = 0;
    bool near = false;
    if (rebounder->team != nullptr) {
        VECTOR4 ball;
        Ball_GetGameBallPosition(&ball);
        int32_t guard = 0;
        // Looks for an opposing hand within 3 feet of the ball. The walk stops at the first one
        // found, and after 16 players at the latest in case the list does not end.
        for (COURT_ACTOR* o = rebounder->team->opponent != nullptr ? rebounder->team->opponent->onCourt : nullptr;
             o != nullptr && !near && guard < 16; o = Actor_NextSameSide(o), ++guard) {
            for (int32_t hand : {ACTOR_JOINT_HAND_0, ACTOR_JOINT_HAND_1}) {
                if (o->jointMatrices == nullptr) break;
                const VECTOR4 h = HandPoint(o, hand);
                const float dx = h.x - ball.x, dy = h.y - ball.y, dz = h.z - ball.z;
                // Squared distances are compared, which gives the same answer without a square
                // root.
                if (dx * dx + dy * dy + dz * dz <= 91.44f * 91.44f) near = true;
            }
        }
    }
    // Bit 0 marks a contested rebound and bit 2 an uncontested one, so exactly one of them is set.
    // Bit 1 marks a shot that was touched after it started.
    if (near) value |= 1;
    if (start != nullptr && touched != nullptr && !GameEvent_IsNewer(start, touched)) value |= 2;
    if (!near) value |= 4;
    if (after(boxOut) && boxOut->player1 == me) value |= 8;
    if (after(loose)) value |= 16;
    if (rebounder->jointMatrices != nullptr) {
        const VECTOR4 a = HandPoint(rebounder, ACTOR_JOINT_HAND_0);
        const VECTOR4 b = HandPoint(rebounder, ACTOR_JOINT_HAND_1);
        const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
        // Set when the rebounder's hands are more than 2 feet apart.
        if (dx * dx + dy * dy + dz * dz > 60.96f * 60.96f) value |= 32;
    }
    if (after(boxOut) && boxOut->player2 == me) value |= 64;
    if (after(tip) && tip->player1 == me) value |= 128;
    if (MoveKind(rebounder) == 0x29) value |= 256;
    const int32_t defending = Player_IsOnDefense(rebounder);
    EventLog_PostAtBall(defending ? EVENT_DEFENSIVE_REBOUND : EVENT_OFFENSIVE_REBOUND, me, nullptr, value);
    // The second word is 0 for a defensive rebound and 1 for an offensive one. This record is
    // posted in addition to the rebound event itself.
    const REBOUND_RECORD record = {me, defending ? 0 : 1};
    PostPrepared(EVENT_REBOUND_RECORD, &record, nullptr);
}

void EventLog_PostBallWon(COURT_ACTOR* player)
{
    if (!Gate() || player == nullptr) return;
    const int32_t n = EventLog_GetPossession();
    const GAME_EVENT* pass = EventLog_FindInPossession(n, EVENT_PASS);
    const GAME_EVENT* caught = EventLog_FindInPossession(n, EVENT_CATCH);
    int32_t value = 0;
    // The value becomes 1 when the latest pass was never caught and no deflection followed it
    // within 0.07 seconds. A deflection 0.05 after the pass leaves 0; one 0.2 after it still gives
    // 1.
    if (pass != nullptr && (caught == nullptr || GameEvent_IsNewer(pass, caught))) {
        const GAME_EVENT* touch = EventLog_FindNextInPossession(n, EVENT_DEFLECTION, pass);
        if (touch == nullptr || touch->gameTime - pass->gameTime > 0.07f) value = 1;
    }
    GAME_EVENT e;
    EventLog_PrepareAtBall(EVENT_BALL_WON, RosterOf(player), value, nullptr, &e);
    PostWithPlayer(&e);
}

void EventLog_PostCatch(COURT_ACTOR* player)
{
    if (!Gate() || player == nullptr) return;
    EventLog_PostForPlayers(EVENT_CATCH, player, nullptr, Game_GetPhase() == PHASE_LIVE ? 1 : 0);
    const int32_t n = EventLog_GetPossession();
    // If the ball is already in the frontcourt, a catch triggers the fast-break check, but only
    // while this possession does not have one.
    if (EventLog_FindInPossession(n, EVENT_FRONTCOURT) != nullptr && EventLog_FindInPossession(n, EVENT_FAST_BREAK_CHECK) == nullptr) {
        EventLog_PostFastBreakCheck();
    }
}

void EventLog_PostCatchStart(COURT_ACTOR* player) { PlainAtPlayer(EVENT_PASS_CATCH_START, player, nullptr, 0, true); }

void EventLog_PostPass(COURT_ACTOR* passer, COURT_ACTOR* target, int32_t passKind, const VECTOR4* targetPoint, int32_t flag,
                       int32_t flag2)
{
    if (!Gate() || passer == nullptr) return;
    const int32_t phase = Game_GetPhase();
    // Passes count in live play, with one exception: a dead-ball pass on a restart of kind 3. That
    // one carries bit 7.
    const bool restartPass = phase == PHASE_DEAD_BALL && Game_GetRules()->restartKind == 3;
    if (phase != PHASE_LIVE && !restartPass) return;
    static const int32_t kKinds[] = {1, 2, 4, 3, 6};
    // Bits 0-2 hold the stored kind, which differs from the argument: 2 is stored as 4 and 3 as 3,
    // and a kind out of range becomes 3.
    int32_t value = passKind >= 0 && passKind <= 4 ? kKinds[passKind] : 3;
    if (flag) value |= 1 << 3;
    if (flag2) value |= 1 << 5;
    if (target != nullptr && Motion_GetSpeed(target) > kOnTheRun) value |= 1 << 6;  // thrown to a runner
    if (restartPass) value |= 1 << 7;
    if (Mvs_IsShooting(passer)) value |= 1 << 8;  // out of a shot
    COURT_ACTOR* near = Actor_FindNearestOpponent(passer);
    // Bits 9 and 10 mark the passer and the target as open: no opponent at all, or none within 7
    // feet.
    if (near == nullptr || Actor_GetDistToActor(passer, near) >= kCloseDefender) value |= 1 << 9;
    near = target != nullptr ? Actor_FindNearestOpponent(target) : nullptr;
    if (target != nullptr && (near == nullptr || Actor_GetDistToActor(target, near) >= kCloseDefender)) value |= 1 << 10;
    // The layout of the pass type's second area: the event comes first so that readers can treat
    // it as any other event, followed by both ends of the pass. The size check keeps it at 88
    // bytes.
    struct PASS_PAYLOAD {
        GAME_EVENT event;
        float from[4];
        float to[4];
        PLAYER_RECORD* player1;
        PLAYER_RECORD* player2;
        int32_t value;
    } payload = {};
    static_assert(sizeof(PASS_PAYLOAD) == 88);
    EventLog_PrepareForPlayers(EVENT_PASS, passer, value, target, &payload.event);
    VECTOR4 from;
    Actor_GetPosition(passer, &from);
    // Without a target point the pass is stored as ending where it began.
    const VECTOR4 to = targetPoint != nullptr ? *targetPoint : from;
    const float d = static_cast<float>(Game_GetOffenseDirection());
    // Both ends are turned so that the offence attacks towards +z, as event positions are. With
    // direction -1 a point at x 100, z -300 is stored as x 100, z 300.
    const float f[4] = {from.x * -d, from.y, from.z * d, from.w};
    const float t[4] = {to.x * -d, to.y, to.z * d, to.w};
    std::memcpy(payload.from, f, sizeof(f));
    std::memcpy(payload.to, t, sizeof(t));
    payload.player1 = payload.event.player1;
    payload.player2 = payload.event.player2;
    payload.value = value;
    PostPrepared(EVENT_PASS, nullptr, &payload);
}

void EventLog_PostPassFake(COURT_ACTOR* passer, COURT_ACTOR* target)
{
    if (Game_GetPhase() != PHASE_LIVE) return;
    PlainAtPlayer(EVENT_PASS_FAKE, passer, target, 0, true);
}

void EventLog_PostInboundPass(COURT_ACTOR* inbounder, COURT_ACTOR* receiver) { PlainAtPlayer(EVENT_INBOUND_PASS, inbounder, receiver, 0, true); }

void EventLog_PostSteal(COURT_ACTOR* victim, COURT_ACTOR* stealer)
{
    if (Game_GetPhase() != PHASE_LIVE || !(Game_GetGameClock() < Game_GetPeriodLength() - 5.0f)) return;
    PlainAtPlayer(EVENT_STEAL, victim, stealer, 0, true);
}

void EventLog_PostStealAttempt(COURT_ACTOR* player)
{
    if (!Gate() || player == nullptr) return;
    const GAME_EVENT* last = EventLog_FindInPossession(EventLog_GetPossession(), EVENT_STEAL_ATTEMPT);
    // At most one attempt per second of log time is kept for the whole possession, whichever
    // player makes it.
    if (last != nullptr && EventLog_GetGameTime() - last->gameTime < 1.0f) return;
    EventLog_PostForPlayers(EVENT_STEAL_ATTEMPT, player, nullptr, 0);
}

void EventLog_PostBallPickup(COURT_ACTOR* player) { PlainAtBall(EVENT_BALL_PICKUP, player, nullptr, 0, true); }
void EventLog_PostBallLost(COURT_ACTOR* player) { PlainAtPlayer(EVENT_BALL_LOST, player, nullptr, 0, true); }

void EventLog_PostLooseBall(int32_t flag)
{
    // The director is told of each loose ball, before the flag and the practice-game test decide
    // whether an event is stored.
    GameDirector_QueueEvent(kDirectorLooseBall);
    if (flag == 0 || !Gate()) return;
    EventLog_PostAtBall(EVENT_LOOSE_BALL, nullptr, nullptr, 1);
}

void EventLog_PostFastBreakCheck()
{
    if (!Gate() || Game_GetPhase() != PHASE_LIVE || Ball_GetHolderPlayer() == nullptr) return;
    EventLog_PostAtBall(EVENT_FAST_BREAK_CHECK, nullptr, nullptr, FastBreakValue());
}

void EventLog_PostPossessionChange(TEAM_AI_RECORD* gaining)
{
    if (!Gate()) return;
    int32_t value = IsHomeSide(gaining) ? 0 : 1;
    // The reason: the newest of the latest touched miss, defensive rebound, whistle, period end,
    // ball won and basket.
    struct REASON {
        int32_t type;
        int32_t code;
    };
    static const REASON kReasons[] = {{EVENT_SHOT_TOUCHED_MISS, 1}, {EVENT_DEFENSIVE_REBOUND, 2}, {EVENT_WHISTLE, 3},
                                      {EVENT_PERIOD_END, 6},        {EVENT_BALL_WON, 7},         {EVENT_BASKET, 4}};
    const GAME_EVENT* best = nullptr;
    int32_t reason = 0;
    for (const REASON& r : kReasons) {
        const GAME_EVENT* e = EventLog_FindLatestOfType(r.type);
        // Walks the candidates and keeps the newest, so the order of the table decides nothing
        // unless neither event is newer. No candidate at all leaves reason 0.
        if (e == nullptr || (best != nullptr && !GameEvent_IsNewer(e, best))) continue;
        best = e;
        // A basket worth the free-throw value is stored as reason 5 instead of 4.
        reason = r.code == 4 && e->value == Game_GetFreeThrowValue() ? 5 : r.code;
    }
    // Bit 0 is the side (0 home, 1 otherwise) and the reason starts at bit 1: a defensive rebound
    // by the away side gives 1 + 2 * 2 = 5.
    value |= reason << 1;
    // Posted before the new possession opens, so the change is the closing event of the old one.
    EventLog_PostAtBall(EVENT_POSSESSION_CHANGE, nullptr, nullptr, value);
    DirectorOnPossession();
    EventLog_StartPossession();
}

void EventLog_PostRestart()
{
    if (!Gate()) return;
    DirectorOnPossession();
    // The possession opens first here, unlike in a possession change, so the restart is stored
    // inside the possession it begins.
    EventLog_StartPossession();
    const GAME_RULES* rules = Game_GetRules();
    // Kind in bits 2-4 and count in bits 0-1: kind 3 with count 1 gives 13.
    const int32_t value = (rules->restartKind & 7) * 4 + (rules->restartCount & 3);
    COURT_ACTOR* player = rules->restartPlayer;
    if (player != nullptr) {
        EventLog_PostForPlayers(EVENT_RESTART, player, nullptr, value);
    } else {
        EventLog_PostAtBall(EVENT_RESTART, nullptr, nullptr, value);
    }
}

void EventLog_PostBallBatted(COURT_ACTOR* player) { PlainAtBall(EVENT_BALL_BATTED, player, nullptr, 0, false); }
void EventLog_PostTipOutcome(COURT_ACTOR* tipper, COURT_ACTOR* getter, int32_t outcome) { PlainAtBall(EVENT_TIP_OUTCOME, tipper, getter, outcome, false); }
void EventLog_PostBallTipped(COURT_ACTOR* tipper, COURT_ACTOR* from) { PlainAtBall(EVENT_BALL_TIPPED, tipper, from, 0, false); }
void EventLog_PostOutlet(COURT_ACTOR* first, COURT_ACTOR* second) { PlainAtPlayer(EVENT_OUTLET, first, second, 0, false); }

// ---- Moves between players ----

void EventLog_PostPostUp(COURT_ACTOR* actor, COURT_ACTOR* opponent)
{
    if (!Gate() || actor == nullptr) return;
    // Opponent slot in bits 0-2, feet to the basket in 3-7 and feet to the opponent in 8-12. The
    // event names no second player, so the slot is the only link from which the end event finds
    // the opponent.
    int32_t value = Slot(opponent);
    value |= Cap(Feet(Actor_GetDistanceToOffenseBasket(actor)), 5) << 3;
    value |= Cap(DistanceFeet(actor, opponent), 5) << 8;
    EventLog_PostForPlayers(EVENT_POST_UP, actor, nullptr, value);
}

void EventLog_PostPostUpEnd(COURT_ACTOR* actor)
{
    if (!Gate() || actor == nullptr) return;
    const GAME_EVENT* start = EventLog_FindInPossession(EventLog_GetPossession(), EVENT_POST_UP);
    COURT_ACTOR* opponent = start != nullptr ? OpponentBySlot(actor, start->value & 7) : nullptr;
    int32_t value = Slot(opponent);
    value |= Cap(Feet(Actor_GetDistanceToOffenseBasket(actor)), 5) << 3;
    value |= Cap(DistanceFeet(actor, opponent), 5) << 8;
    EventLog_PostForPlayers(EVENT_POST_UP_END, actor, opponent, value);
}

void EventLog_PostAnkleBreakerStart(COURT_ACTOR* handler)
{
    if (!Gate() || handler == nullptr) return;
    COURT_ACTOR* near = Actor_FindNearestOpponent(handler);
    // The value is 1 when an opponent is within 20 feet.
    const int32_t value = near != nullptr && Actor_GetDistToActor(handler, near) <= 609.6f ? 1 : 0;
    EventLog_PostForPlayers(EVENT_ANKLE_BREAKER_START, handler, nullptr, value);
}

namespace {

// Result class 0-2, move kind 3-6, facing difference 7-14, defender slot 15-17, feet 18-24, flag 25.
int32_t AnkleValue(COURT_ACTOR* handler, COURT_ACTOR* d, int32_t kind, int32_t flag)
{
    // Kinds 3, 5, 6 and 8 have result classes of their own, the others from 1 to 8 give 0, and a
    // kind outside that range gives 1 and is stored as kind 0. Reading kind 0 back and packing it
    // again gives class 1 once more, so the end event agrees with its start.
    int32_t result = 0;
    if (kind == 3) result = 2;
    else if (kind == 5 || kind == 6) result = 3;
    else if (kind == 8) result = 4;
    else if (kind < 1 || kind > 8) result = 1;
    int32_t value = result | (kind >= 1 && kind <= 8 ? kind : 0) << 3;
    value |= FacingDifference(handler, d) << 7;
    value |= Slot(d) << 15;
    value |= Cap(DistanceFeet(handler, d), 7) << 18;
    if (flag) value |= 1 << 25;
    return value;
}

// Slot 0-2, facing difference 3-10, heading difference 11-18, feet 19-25, side 26.
int32_t DriveValue(COURT_ACTOR* driver, COURT_ACTOR* d)
{
    int32_t value = Slot(d);
    value |= FacingDifference(driver, d) << 3;
    value |= HeadingDifference(driver, d) << 11;
    value |= Cap(DistanceFeet(driver, d), 7) << 19;
    // The 16-bit cast wraps the difference, so the sign stays right when the two angles lie on
    // either side of the wrap point.
    if (d != nullptr && driver->motion != nullptr &&
        static_cast<int16_t>(Actor_GetAngleToActor(driver, d) - driver->motion->current.facing) > 0) {
        value |= 1 << 26;  // the defender on the driver's right
    }
    return value;
}

}  // namespace

void EventLog_PostAnkleBreaker(COURT_ACTOR* handler, int32_t moveKind, int32_t flag)
{
    if (handler == nullptr) return;
    COURT_ACTOR* d = FacedOrNearest(handler);
    EventLog_PostForPlayers(EVENT_ANKLE_BREAKER, handler, d, AnkleValue(handler, d, moveKind, flag));
}

void EventLog_PostAnkleBreakerEnd(COURT_ACTOR* handler)
{
    if (handler == nullptr) return;
    const GAME_EVENT* last = EventLog_FindInPossession(EventLog_GetPossession(), EVENT_ANKLE_BREAKER);
    // Slot, kind and flag are read back from the start event's packed value and angles and
    // distance are measured afresh, so the shifts here must match the packing above. Without a
    // start event the opponent is null and the kind 0.
    COURT_ACTOR* d = last != nullptr ? OpponentBySlot(handler, (last->value >> 15) & 7) : nullptr;
    const int32_t kind = last != nullptr ? (last->value >> 3) & 15 : 0;
    EventLog_PostForPlayers(EVENT_ANKLE_BREAKER_END, handler, d, AnkleValue(handler, d, kind, last != nullptr ? (last->value >> 25) & 1 : 0));
}

void EventLog_PostDriveBy(COURT_ACTOR* driver)
{
    if (driver == nullptr) return;
    COURT_ACTOR* d = FacedOrNearest(driver);
    EventLog_PostForPlayers(EVENT_DRIVE_BY, driver, d, DriveValue(driver, d));
}

void EventLog_PostDriveByC(COURT_ACTOR* driver)
{
    if (driver == nullptr) return;
    COURT_ACTOR* d = FacedOrNearest(driver);
    EventLog_PostForPlayers(EVENT_DRIVE_BY_SPIN, driver, d, DriveValue(driver, d));
}

void EventLog_PostBodyContact(COURT_ACTOR* a, COURT_ACTOR* b, int32_t kind)
{
    if (!Gate() || a == nullptr) return;
    COURT_ACTOR* holder = Ball_GetHolderPlayer();
    // Contacts more than 49 feet from the ball holder, or with nobody holding the ball, are
    // dropped.
    if (holder == nullptr || Actor_GetDistToActor(a, holder) > 1493.52f) return;
    EventLog_PostForPlayers(EVENT_BODY_CONTACT, a, b, kind == 0 ? 2 : kind == 1 ? 1 : 0);
}

void EventLog_PostCollision(COURT_ACTOR* a, COURT_ACTOR* b, int32_t flag)
{
    const int32_t value = (OffFloor(b) ? 1 : 0) | (OffFloor(a) ? 2 : 0) | (flag ? 4 : 0);
    PlainAtPlayer(EVENT_COLLISION, a, b, value, true);
}

void EventLog_PostContactEnd() { PlainAtBall(EVENT_CONTACT_END, nullptr, nullptr, 0, false); }
void EventLog_PostBoxOut(COURT_ACTOR* a, COURT_ACTOR* b) { PlainAtPlayer(EVENT_BOX_OUT, a, b, 0, false); }
void EventLog_PostInThePaint(COURT_ACTOR* player) { PlainAtPlayer(EVENT_IN_THE_PAINT, player, nullptr, 0, false); }
// The two token events fill separate fields: A uses bits 0-5 and B bits 6-7.
void EventLog_PostAnimTokenA(COURT_ACTOR* player, int32_t argument) { PlainAtPlayer(EVENT_ANIM_TOKEN_A, player, nullptr, argument & 0x3F, false); }
void EventLog_PostAnimTokenB(COURT_ACTOR* player, int32_t argument) { PlainAtPlayer(EVENT_ANIM_TOKEN_B, player, nullptr, (argument & 3) << 6, false); }

void EventLog_PostDunkStep(COURT_ACTOR* dunker, int32_t step)
{
    int32_t type = 0;
    switch (step) {
    case 0: type = EVENT_DUNK_STEP_0; break;
    case 1: type = EVENT_DUNK_STEP_1; break;
    case 2: type = EVENT_DUNK_STEP_2; break;
    case 3: type = EVENT_DUNK_STEP_3; break;
    case 4: type = EVENT_DUNK_STEP_4; break;
    case 7: type = EVENT_DUNK_STEP_7; break;
    case 8: type = EVENT_DUNK_STEP_8; break;
    case 9: type = EVENT_DUNK_STEP_9; break;
    case 10: type = EVENT_DUNK_STEP_10; break;
    case 15: type = EVENT_DUNK_STEP_15; break;
    // Steps 5, 6 and 11 to 14, like any other number, have no event and post nothing.
    default: return;
    }
    PlainAtPlayer(type, dunker, nullptr, 0, false);
}

// ---- Whistles, flow and people ----

void EventLog_PostWhistle(int32_t kind, COURT_ACTOR* player1, COURT_ACTOR* player2, int32_t flag, int32_t flag2)
{
    if (!Gate()) return;
    int32_t value = kind & 31;
    if (Ball_GetHolderPlayer() != nullptr) value |= 1 << 14;
    if (flag2) value |= 1 << 16;
    bool atBall = player1 == nullptr;
    if (kind == 6 && player1 != nullptr) {
        COURT_ACTOR* near = Actor_FindNearestOpponent(player1);
        if (near != nullptr && Actor_GetDistToActor(player1, near) < 182.88f) value |= 1 << 12;
    } else if (kind == 5) {
        value |= Cap(EventLog_GetOutOfBoundsCause(player1), 4) << 5;
        const TEAM_AI_RECORD* side = player1 != nullptr ? player1->team : Game_GetState()->offence;
        if (!IsHomeSide(side)) value |= 1 << 13;
        // Kind 5 is placed at the ball even when a player is named, as is any whistle without a
        // first player.
        atBall = true;
    } else if (kind == 13 || kind == 15 || kind == 19) {
        // The two players may come in either order; the one on offence is picked out so that the
        // state describes him and the model flag is read from the other.
        COURT_ACTOR* offence = player1 != nullptr && Player_IsOnOffense(player1) ? player1 : player2;
        COURT_ACTOR* defence = offence == player1 ? player2 : player1;
        // In bits 9-11 the states read 1 for standing, 3 for shooting and 5 for running; shooting
        // wins over running. The defender's model flag takes one off: a foul on a shooter becomes
        // 0x600 - 0x200 = 0x400, which reads as 2.
        int32_t state = 0x200;
        if (offence != nullptr && Mvs_IsShooting(offence)) state = 0x600;
        else if (offence != nullptr && Motion_GetSpeed(offence) > kOnTheRun) state = 0xA00;
        if (defence != nullptr && !Actor_IsModelFlag10Clear(defence)) state -= 0x200;
        value |= state & 0xE00;
        if (kind == 15 && flag) value |= 1 << 15;
    }
    GAME_EVENT e;
    if (atBall) {
        EventLog_PrepareAtBall(EVENT_WHISTLE, RosterOf(player1), value, RosterOf(player2), &e);
    } else {
        EventLog_PrepareForPlayers(EVENT_WHISTLE, player1, value, player2, &e);
    }
    PostWithPlayer(&e);
    // Kinds 8, 9 and 19, and kind 15 with its flag, leave the director's timers running.
    if (kind != 8 && kind != 9 && kind != 19 && !(kind == 15 && flag)) DirectorOnWhistle();
}

void EventLog_PostInjury(COURT_ACTOR* player, int32_t injury)
{
    if (!Gate() || player == nullptr) return;
    GAME_EVENT e;
    // The event's value keeps only six bits of the injury number, while the first area carries it
    // in full: 70 is stored as 6 in the value and as 70 in the word.
    EventLog_PrepareForPlayers(EVENT_INJURY, player, injury & 0x3F, nullptr, &e);
    PostWithPlayer(&e, injury);
}

void EventLog_PostInjuryStoppage(COURT_ACTOR* player) { PlainAtPlayer(EVENT_INJURY_STOPPAGE, player, nullptr, 0, false); }

void EventLog_PostInjuryReturn(PLAYER_RECORD* player) { EventLog_PostAtBall(EVENT_INJURY_RETURN, player, nullptr, 0); }

void EventLog_PostSubstitution(COURT_ACTOR* in, COURT_ACTOR* out)
{
    if (!Gate() || in == nullptr) return;
    // The reason is worked out before the event is stored, so its search for the earlier
    // substitution cannot find this one.
    const int32_t reason = EventLog_GetSubstitutionReason(in, out);
    GAME_EVENT e;
    EventLog_PrepareAtBall(EVENT_SUBSTITUTION, RosterOf(in), reason, RosterOf(out), &e);
    PostWithPlayer(&e, reason & 7);
}

void EventLog_PostSubstitutionsDone(int32_t count)
{
    if (!Gate()) return;
    const GAME_EVENT* last = EventLog_FindInPossession(EventLog_GetPossession(), EVENT_SUBSTITUTIONS_DONE);
    if (last == nullptr || EventLog_GetGameTime() - last->gameTime > 3.0f) Overlay_StopAll();
    // The analysis reads the substitutions of the current possession, so it must run before the
    // new possession opens below.
    EventLog_PostAtBall(EVENT_SUBSTITUTIONS_DONE, nullptr, nullptr, EventLog_AnalyseLineupChange(count));
    DirectorOnPossession();
    EventLog_StartPossession();
}

void EventLog_PostSubstitutionCall() { PlainAtBall(EVENT_SUBSTITUTION_CALL, nullptr, nullptr, 0, true); }
void EventLog_PostPlayReset() { PlainAtBall(EVENT_PLAY_RESET, nullptr, nullptr, 0, true); }

void EventLog_PostEndOfPeriod(int32_t period)
{
    if (!Gate()) return;
    EventLog_PostAtBall(EVENT_PERIOD_END, nullptr, nullptr, period & 7);
    CrowdSound_PresetDip();
}

void EventLog_PostHalftime()
{
    if (!Gate()) return;
    EventLog_PostAtBall(EVENT_PERIOD_END, nullptr, nullptr, 2);
    CrowdSound_PresetDip();
}

void EventLog_PostPeriodStart(int32_t period)
{
    if (!Gate()) return;
    EventLog_PostAtBall(EVENT_PERIOD_START, nullptr, nullptr, period & 7);
    // The period start is stored first; the possession change that follows then opens the
    // possession for the side on offence.
    EventLog_PostPossessionChange(Game_GetState()->offence);
    if (period >= 2) CrowdSound_PresetRise();
}

void EventLog_PostTipOffWon()
{
    if (!Gate()) return;
    // The director hears of the tip only in period 1, while the event is posted in every period.
    if (Game_GetPeriod() == 1) GameDirector_QueueGameEvent(kDirectorTipOff, EventLog_FindLatest());
    EventLog_PostAtBall(EVENT_TIP_OFF_WON, nullptr, nullptr, 0);
}

void EventLog_PostShotClock(int32_t seconds) { PlainAtBall(EVENT_SHOT_CLOCK_RESET, nullptr, nullptr, seconds & 0x3F, true); }

void EventLog_PostTimeout(TEAM_AI_RECORD* side, int32_t kind)
{
    // Side in bit 0 and kind in bits 1-4: kind 3 for the away side gives 1 + 3 * 2 = 7.
    PlainAtBall(EVENT_TIMEOUT, nullptr, nullptr, (IsHomeSide(side) ? 0 : 1) | (kind & 15) << 1, true);
}

void EventLog_PostUserCall() { PlainAtBall(EVENT_USER_CALL, nullptr, nullptr, 0, false); }
void EventLog_PostFreeThrowSetUp() { PlainAtBall(EVENT_FREE_THROW_SET_UP, nullptr, nullptr, 0, true); }

// ---- Supporting functions ----

int32_t EventLog_GetOutOfBoundsCause(COURT_ACTOR* player)
{
    if (player == nullptr) return 1;
    struct CAUSE {
        int32_t type;
        int32_t cause;
    };
    static const CAUSE kCauses[] = {{EVENT_DEFLECTION, 6}, {EVENT_STEAL, 3},      {EVENT_SHOT_TOUCHED_MISS, 4},
                                    {EVENT_INBOUND_PASS, 2}, {EVENT_CATCH, 1},    {EVENT_BALL_PICKUP, 1},
                                    {EVENT_PASS, 2},       {EVENT_SHOT_RELEASE, 0}};
    const int32_t n = EventLog_GetPossession();
    const GAME_EVENT* best = nullptr;
    int32_t bestType = EVENT_STEAL;
    int32_t cause = 3;
    // Picks the newest of the possession's ball events and takes its cause as a first answer. With
    // none of them found, the answer starts as 3, as for a steal. The tests below then refine it.
    for (const CAUSE& c : kCauses) {
        const GAME_EVENT* e = EventLog_FindInPossession(n, c.type);
        if (e == nullptr || (best != nullptr && !GameEvent_IsNewer(e, best))) continue;
        best = e;
        bestType = c.type;
        cause = c.cause;
    }
    const int32_t kind = MoveKind(player);
    const GAME_EVENT* lastCatch = EventLog_FindInPossession(n, EVENT_CATCH);
    const GAME_EVENT* pass = EventLog_FindInPossession(n, EVENT_PASS);
    if ((bestType == EVENT_CATCH || bestType == EVENT_INBOUND_PASS) && lastCatch != nullptr && kind == 0x0C) cause = 7;
    if (bestType == EVENT_BALL_PICKUP && best != nullptr && kind == 0x1C) cause = 8;
    if (bestType == EVENT_INBOUND_PASS && cause != 7 && lastCatch != nullptr && pass != nullptr && lastCatch->player1 != pass->player1) cause = 1;
    if (bestType == EVENT_DEFLECTION && pass != nullptr && best != nullptr) {
        // With a pass in the possession, a second deflection since that pass gives 3. A single one
        // gives 5 if the player is on defence and otherwise stays 6.
        const GAME_EVENT* earlier = EventLog_FindPreviousInPossession(n, EVENT_DEFLECTION, best);
        if (earlier != nullptr && GameEvent_IsNewer(earlier, pass)) cause = 3;
        else if (Player_IsOnDefense(player)) cause = 5;
    }
    if (cause == 1 && !(player->heldProps == nullptr || kind == 0x0F)) cause = 3;
    return cause;
}

int32_t EventLog_GetSubstitutionReason(COURT_ACTOR* in, COURT_ACTOR* out)
{
    const PLAYER_RECORD* outPlayer = RosterOf(out);
    const GAME_EVENT* entry = nullptr;
    // Finds the newest substitution that has this player as its first player; its time starts the
    // stint measured below. A null player skips the search.
    for (const GAME_EVENT* e = EventLog_FindLatestOfType(EVENT_SUBSTITUTION); e != nullptr && outPlayer != nullptr;
         e = EventLog_FindPreviousOfType(EVENT_SUBSTITUTION, e)) {
        if (e->player1 == outPlayer) {
            entry = e;
            break;
        }
    }
    int32_t word = 0x8058;
    if (entry != nullptr) {
        const float stint = EventLog_GetGameTime() - entry->gameTime;
        // Bits 7-8 carry the length of the stint: 1 under 120 seconds, 2 under 240, 3 up to 359
        // and 0 beyond that. Without an earlier substitution the word stays 0x8058.
        word = stint < 120.0f ? 0x90C8 : stint < 240.0f ? 0x9148 : stint > 359.0f ? 0x9048 : 0x91C8;
        if (InjuryState(out) == INJURY_STATE_CARRIED && (entry->value & 7) == 1) word = (word & 0x5FD7) | 0x5010;
    }
    TEAM_AI_RECORD* side = in != nullptr ? in->team : nullptr;
    // Later blocks rewrite fields set by earlier ones, so their order sets the priority. Here a
    // tired player turns 0x8058 into 0x805E, and the top-bit step then makes it 0x701C.
    if (in != nullptr && Actor_GetEnergy(in) < Energy_GetTiredLevel()) {
        word = (word & ~1) | 6;
        if (word & 0x8000) word = (word & ~0x8042) | 0x7000;
    }
    if (IsStarter(in) && side != nullptr) {
        const int32_t margin = Game_GetScoreMargin(side);
        const int32_t size = margin < 0 ? -margin : margin;
        const float left = Game_GetTimeLeftInRegulation();
        // The game counts as decided at a margin of 25 at any time, 20 with under 120 seconds
        // left, or 18 with under 60. The size is used, so it works for either side's lead.
        if (size > 24 || (size > 19 && left < 120.0f) || (size > 17 && left < 60.0f)) {
            word = (word & ~7) | 3;
            if (margin < 0) word += 1;  // the substituting side trails
            // A top field of 7 or more is lowered to 6: with a lead of 25, 0x8058 becomes 0x805B
            // and then 0x605B. When the side trails, the low bits read 4 instead of 3.
            if (((word >> 12) & 15) >= 7) word = (word & ~0xF000) | 0x6000;
        }
    }
    const int32_t inState = InjuryState(in);
    if (inState == INJURY_STATE_OUT) word = (word & ~0xD046) | 0x2002;
    else if (inState == INJURY_STATE_INJURED) word = (word & ~0xE047) | 0x1001;
    const int32_t before = word;
    if (Game_GetGameType() == 0) word = (word & ~0xC00) | 0x200;
    // No one plays a coach-only game, so the coach-mode form of the word never applies.
    if (word != before && ((word >> 3) & 7) == 2) {
        word = (word & ~0xC000) | 0x3000;
    }
    return word;
}

// Value layout: count in bits 0-2, starters in 3-5, starters out 6-8, energy class in 9-10, energy
// class out 11-12, a constant 1 in 13, the scoring flag in 14 and the group in 15-18. The group is
// assigned several times and the last assignment wins.
int32_t EventLog_AnalyseLineupChange(int32_t count)
{
    int32_t value = 0;
    const int32_t n = EventLog_GetPossession();
    COURT_ACTOR* ins[8] = {};
    COURT_ACTOR* outs[8] = {};
    int32_t have = 0;
    // Takes the newest substitutions first, as many as the caller counted but no more than the 8
    // that the arrays hold.
    for (const GAME_EVENT* e = EventLog_FindInPossession(n, EVENT_SUBSTITUTION); e != nullptr && have < count && have < 8;
         e = EventLog_FindPreviousInPossession(n, EVENT_SUBSTITUTION, e)) {
        ins[have] = Player_GetActor(e->player1);
        outs[have] = Player_GetActor(e->player2);
        ++have;
    }
    int32_t startersIn = 0;
    int32_t startersOut = 0;
    float energyIn = 0.0f;
    float energyOut = 0.0f;
    TEAM_AI_RECORD* side = nullptr;
    for (int32_t i = 0; i < have; ++i) {
        if (IsStarter(ins[i])) ++startersIn;
        if (IsStarter(outs[i])) ++startersOut;
        if (ins[i] != nullptr) energyIn += Actor_GetEnergy(ins[i]);
        if (outs[i] != nullptr) energyOut += Actor_GetEnergy(outs[i]);
        if (side == nullptr && ins[i] != nullptr) side = ins[i]->team;
    }
    value |= Cap(startersIn, 3) << 3 | Cap(startersOut, 3) << 6;
    int32_t group = 0;
    if (startersIn == 0 && have > 0) {
        if (startersOut == 5) {
            group = 5;
        } else if (startersOut == have) {
            group = 6;
            int32_t onCourt = 0;
            bool nonStarter = false;
            int32_t guard = 0;
            for (COURT_ACTOR* a = side != nullptr ? side->onCourt : nullptr; a != nullptr && guard < 16; a = Actor_NextSameSide(a), ++guard) {
                ++onCourt;
                if (!IsStarter(a)) nonStarter = true;
            }
            if (nonStarter) group = 7;
            if (onCourt > startersOut) group = 8;
        }
    }
    if (have > 0) {
        const float out = energyOut / static_cast<float>(have);
        const float in = energyIn / static_cast<float>(have);
        // Average energy below 0.9 is class 1, from 0.98 up class 2, and between them class 0. The
        // incoming average uses the same limits.
        value |= (out < 0.9f ? 1 : out < 0.98f ? 0 : 2) << 11;
        if (in < 0.9f) {
            value |= 1 << 9;
            group = 3;
        } else if (!(in < 0.98f)) {
            value |= 2 << 9;
        }
    }
    value |= 1 << 13;
    value &= ~(1 << 14);
    // A side that keeps losing ground since its outgoing players came in.
    float since = -1.0f;
    for (int32_t i = 0; i < have && outs[i] != nullptr; ++i) {
        const PLAYER_RECORD* p = Actor_GetRosterPlayer(outs[i]);
        for (const GAME_EVENT* e = EventLog_FindLatestOfType(EVENT_SUBSTITUTION); e != nullptr; e = EventLog_FindPreviousOfType(EVENT_SUBSTITUTION, e)) {
            // Keeps the earliest time at which any of these players was the first player of a
            // stored substitution. The scoring below is counted from there; -1 means that none was
            // found.
            if (e->player1 == p && (since < 0.0f || e->gameTime < since)) since = e->gameTime;
        }
    }
    const int32_t margin = side != nullptr ? Game_GetScoreMargin(side) : 0;
    const float now = EventLog_GetGameTime();
    // Scoring is examined only for stints under 300 seconds and margins of at most 6 either way.
    if (since >= 0.0f && now - since < 300.0f && (margin < 0 ? -margin : margin) <= 6) {
        int32_t w = 0;
        int32_t v = 0;
        for (EVENT_NODE* r = EventStore_GetNewest(); r != nullptr && r->cappedTime > since; r = r->older) {
            if (r->type != EVENT_SHOT_CHART || r->payload[0] == nullptr) continue;
            const SHOT_CHART_RECORD* chart = static_cast<const SHOT_CHART_RECORD*>(r->payload[0]);
            if (!chart->made) continue;
            COURT_ACTOR* shooter = Player_GetActor(chart->shooter);
            // Points by this side count as negative, so w is how far it was outscored since that
            // time and v the same over the last 120 seconds.
            const int32_t sign = shooter != nullptr && shooter->team == side ? -1 : 1;
            w += sign * chart->points;
            if (now - r->cappedTime < 120.0f) v += sign * chart->points;
        }
        // Outscored 12 to 3 in all and 9 to 2 in the last two minutes gives w 9 and v 7, hence
        // group 2. If the side did the outscoring, w is negative and bit 14 is set.
        if (w > 8 && v > 6) group = 2;
        else if (w < 0) value |= 1 << 14;
    }
    // Tested last, so it replaces any group chosen above: starters in, none out and a lead of 10
    // or more.
    if (startersIn > 0 && startersOut == 0 && margin > 9) group = 1;
    value |= (group & 15) << 15;
    value |= count & 7;
    return value;
}

// Builds the key record from the newest shot chart in the store. Any other id, or a store without
// a chart, gives null. The result points to shared storage, so a caller must use it before the
// next lookup.
KEY_RECORD* KeyTable_FindKey(int32_t id)
{
    if (id != EVENT_SHOT_CHART) return nullptr;
    for (EVENT_NODE* r = EventStore_GetNewest(); r != nullptr; r = r->older) {
        if (r->type != EVENT_SHOT_CHART || r->payload[0] == nullptr) continue;
        const SHOT_CHART_RECORD* chart = static_cast<const SHOT_CHART_RECORD*>(r->payload[0]);
        // The store keeps its own clock; the record's age carries over to the game's.
        const float age = GameClock_GetElapsedCapped() - r->cappedTime;
        // Only the age moves between the two clocks: a chart stored at 470 when the store's clock
        // shows 500 is 30 old, so with 900 elapsed in the game it is dated 870.
        g_keyPlay = KEY_RECORD{id, Game_GetElapsedTime() - age, chart->shooter, chart->made, chart->points, {0, 0}};
        return &g_keyPlay;
    }
    return nullptr;
}
