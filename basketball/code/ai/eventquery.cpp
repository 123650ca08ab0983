/*
 * Answers questions about logged game events by searching the event store and unpacking the
 * records it finds. Most calls take an event only to locate its possession: the nearest older
 * possession marker gives a number, the latest event of the wanted type in that possession is
 * found, and its value bits, players or situation give the answer. Scores start from the situation
 * stored at the possession's start and add what the offence has made since. Nothing here posts
 * events; the state kept here is one statistics pointer per side, which must be set before the
 * merged ranking has anything to read.
 */
#include "basketball/code/ai/eventquery.h"

#include <cmath>
#include <limits>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventtypes.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/motion.h"
#include "basketball/code/statstore.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterrecords.h"
#include "basketball/code/gamedata.h"

namespace {

// Positions are in centimetres, so dividing a length by this gives feet.
constexpr float kFeet = 30.48f;
constexpr float kBasketZ = 1272.54f;
// Six feet: 6 * 30.48.
constexpr float kFacedRange = 182.88f;
constexpr int32_t kWhistleKindMask = 31;  // a whistle's kind: its value's low five bits

EVENT_NODE* RecordOf(const GAME_EVENT* e) { return e != nullptr ? e->record : nullptr; }

GAME_EVENT* EventAt(const EVENT_NODE_REF& c) { return GameEvent_OfRecord(HashId_Get(&c)); }

// The callers count on the search passing over its own start record. CountInPossession feeds each
// hit back in as the next start, and would never end if a hit could return itself.
GAME_EVENT* WalkOlder(EVENT_NODE* from, int32_t type, int32_t stop)
{
    if (from == nullptr) return nullptr;
    EVENT_NODE_REF c;
    HashId_Set(&c, from);
    return EventNode_FindPrevOfKind(&c, type, stop) ? EventAt(c) : nullptr;
}

GAME_EVENT* WalkNewer(EVENT_NODE* from, int32_t type, int32_t stop)
{
    if (from == nullptr) return nullptr;
    EVENT_NODE_REF c;
    HashId_Set(&c, from);
    return EventNode_FindNextOfKind(&c, type, stop) ? EventAt(c) : nullptr;
}

// The field of count bits that starts at bit low. A whistle value of 0x65 gives kind 5 from
// Bits(value, 0, 5) and detail 3 from Bits(value, 5, 4).
int32_t Bits(int32_t value, int32_t low, int32_t count) { return (value >> low) & ((1 << count) - 1); }

// The possession of e and the latest event of a type in it.
GAME_EVENT* InPossessionOf(const GAME_EVENT* e, int32_t type)
{
    if (e == nullptr) return nullptr;
    return EventLog_FindInPossession(EventLog_GetEventPossession(e), type);
}

// A missing event gives EVENT_NONE, so callers can tell it from a field that holds zero.
int32_t ValueBits(const GAME_EVENT* e, int32_t type, int32_t low, int32_t count)
{
    const GAME_EVENT* f = InPossessionOf(e, type);
    return f != nullptr ? Bits(f->value, low, count) : EVENT_NONE;
}

bool OnHome(const PLAYER_RECORD* p) { return p != nullptr && RosterTeam_HasPlayer(Game_GetHomeTeam(), p) != 0; }

// 0 is the home side and 1 is everything else, including an event without a player 1 or a player
// on neither roster.
int32_t SideOfPlayer1(const GAME_EVENT* f)
{
    if (f == nullptr) return EVENT_NONE;
    return OnHome(f->player1) ? 0 : 1;
}

const TEAM_SITUATION* SituationOf(const GAME_EVENT* e)
{
    if (e == nullptr) return nullptr;
    return EventLog_GetPossessionStart(EventLog_GetEventPossession(e));
}

// The situation must not be null. An unset offence reads as not home, so callers then take their
// away branch.
bool OffenceIsHome(const TEAM_SITUATION* s) { return s->offence != nullptr && s->offence == TeamAI_GetHomeRecord(); }

// Compares game time, not store order, so the order in which candidates are offered decides
// between events at the same moment.
GAME_EVENT* Newest(GAME_EVENT* a, GAME_EVENT* b)
{
    if (a == nullptr) return b;
    if (b == nullptr) return a;
    return b->gameTime > a->gameTime ? b : a;  // ties keep the first
}

// Runs one search per move type and keeps the newest hit; on equal times the type listed earlier
// wins. With previous set, the searches start at e and see only what is older than it, otherwise
// they cover the whole possession.
GAME_EVENT* LatestMoveOf(const GAME_EVENT* e, bool previous)
{
    static const int32_t kMoves[] = {EVENT_ANKLE_BREAKER, EVENT_POST_UP, EVENT_DRIVE_LEFT, EVENT_PASS_FAKE,
                                     EVENT_DRIVE_BY, EVENT_DRIVE_BY_SPIN, EVENT_SHOT_FAKE};
    if (e == nullptr) return nullptr;
    const int32_t p = EventLog_GetEventPossession(e);
    GAME_EVENT* best = nullptr;
    for (int32_t type : kMoves) {
        best = Newest(best, previous ? EventLog_FindPreviousInPossession(p, type, e) : EventLog_FindInPossession(p, type));
    }
    return best;
}

// The score as of the event's possession. If home began it at 50 with the ball, then made a
// two-point basket and one counted free throw, home reads 53, while away still reads its starting
// points.
int32_t ScoreAt(const GAME_EVENT* e, bool home)
{
    // Without an event the live team total is read in place of a reconstructed one.
    if (e == nullptr) {
        return static_cast<int32_t>(StatStore_GetTeamStat(home ? Game_GetHomeTeam() : Game_GetAwayTeam(), 29, 0));
    }
    const TEAM_SITUATION* s = SituationOf(e);
    if (s == nullptr) return 0;
    int32_t points = home ? s->home.points : s->away.points;
    // Only the offence's points are rebuilt from events; the other side keeps the total it had at
    // the start of the possession.
    if (OffenceIsHome(s) != home) return points;
    if (const GAME_EVENT* basket = InPossessionOf(e, EVENT_BASKET)) {
        // The basket's own value stands in for a basket without a release in its possession.
        const int32_t shot = GameEvent_GetShotPoints(basket);
        points += shot != EVENT_NONE ? shot : basket->value;
    }
    // Each call gives 0 or 1, so the sum adds one point per counted free throw.
    for (int32_t n = 1; n <= 3; ++n) points += EventLog_IsFreeThrowCounted(e, n);
    return points;
}

TEAM_RECORD* TeamOfType(const GAME_EVENT* e, int32_t type)
{
    const GAME_EVENT* f = InPossessionOf(e, type);
    return f != nullptr ? GameEvent_TeamOfPlayer(f->player1) : nullptr;
}

// Comparing the two flags covers all four cases: home is picked when it has the ball and the
// offence is wanted, or when it lacks the ball and the defence is wanted.
PLAYER_RECORD* FeaturedOf(const GAME_EVENT* e, bool offence)
{
    const TEAM_SITUATION* s = SituationOf(e);
    if (s == nullptr) return nullptr;
    return OffenceIsHome(s) == offence ? s->home.featured : s->away.featured;
}

// Says where a participant is found: the event type to look up and which of its two players to
// take.
struct PARTICIPANT_ROW {
    int32_t type;
    int32_t second;  // 1: player 2
};
// Indexed directly by the participant number, so the rows must stay in the order of those numbers.
// The assertion below checks the row count and would not notice two swapped rows.
const PARTICIPANT_ROW kParticipants[] = {
    {EVENT_SHOT_RELEASE, 1},      {EVENT_WHISTLE, 0},         {EVENT_WHISTLE, 1},
    {EVENT_BALL_LOST, 0},         {EVENT_STEAL, 0},           {EVENT_STEAL, 1},
    {EVENT_RESTART, 0},           {EVENT_SHOT_TOUCHED_MISS, 0}, {EVENT_BALL_WON, 0},
    {EVENT_PASS, 0},              {EVENT_PASS, 1},            {EVENT_CATCH, 0},
    {EVENT_INBOUND_PASS, 0},      {EVENT_INBOUND_PASS, 1},    {EVENT_ASSIST, 0},
    {EVENT_UNUSED_40, 0},         {EVENT_UNUSED_41, 0},
};
static_assert(sizeof(kParticipants) / sizeof(kParticipants[0]) == PARTICIPANT_COUNT);

// The statistics block each side points to (null until one is set).
SIDE_GAME_STATS* g_sideStats[2] = {};

const SIDE_GAME_STATS* SideStats(int32_t side) { return side == 0 || side == 1 ? g_sideStats[side] : nullptr; }

}  // namespace

// ---- Search primitives ----

GAME_EVENT* EventLog_FindInPossession(int32_t possession, int32_t type)
{
    // A possession ends where the next one starts, so the search begins at the next marker and
    // walks back to this possession's own. With -1, or when no next start is found, it begins at
    // the newest record instead.
    EVENT_NODE* next = nullptr;
    if (possession != -1 && EventLog_GetStartRecord(possession + 1, &next)) {
        return WalkOlder(next, type, EVENT_POSSESSION_MARKER);
    }
    EVENT_NODE* newest = EventStore_GetNewest();
    if (newest == nullptr) return nullptr;
    // The walk starts behind the record it is given, so the newest record has to be tested by hand
    // first.
    if (newest->type == type) return GameEvent_OfRecord(newest);
    // A marker as the newest record means that its possession holds no events yet; walking on from
    // it would return events of the possession before.
    if (newest->type == EVENT_POSSESSION_MARKER) return nullptr;
    return WalkOlder(newest, type, EVENT_POSSESSION_MARKER);
}

GAME_EVENT* EventLog_FindNextInPossession(int32_t possession, int32_t type, const GAME_EVENT* event)
{
    // With an event given, the possession number is not used: the search runs from the event to
    // the next marker. Without one it runs from the possession's start and so finds the first
    // event of the type.
    if (event != nullptr) return WalkNewer(RecordOf(event), type, EVENT_POSSESSION_MARKER);
    EVENT_NODE* start = nullptr;
    if (!EventLog_GetStartRecord(possession, &start)) return nullptr;
    return WalkNewer(start, type, EVENT_POSSESSION_MARKER);
}

// Null means the latest event of the type in the possession. Otherwise the walk starts behind the
// event and stops at the marker, leaving the possession number unused.
GAME_EVENT* EventLog_FindPreviousInPossession(int32_t possession, int32_t type, const GAME_EVENT* event)
{
    if (event == nullptr) return EventLog_FindInPossession(possession, type);
    return WalkOlder(RecordOf(event), type, EVENT_POSSESSION_MARKER);
}

GAME_EVENT* EventLog_FindLatest()
{
    EVENT_NODE_REF c;
    return EventStore_FindLatestInKinds(&c, 1, EVENT_ORDINARY_LAST) ? EventAt(c) : nullptr;
}

GAME_EVENT* EventLog_FindOlderEvent(const GAME_EVENT* event)
{
    EVENT_NODE_REF c;
    HashId_Set(&c, RecordOf(event));
    return EventNode_FindPrevInKinds(&c, 1, EVENT_ORDINARY_LAST, EVENT_STORE_NO_STOP) ? EventAt(c) : nullptr;
}

GAME_EVENT* EventLog_FindNewerEvent(const GAME_EVENT* event)
{
    EVENT_NODE_REF c;
    HashId_Set(&c, RecordOf(event));
    return EventNode_FindNextInKinds(&c, 1, EVENT_ORDINARY_LAST, EVENT_STORE_NO_STOP) ? EventAt(c) : nullptr;
}

// Asks the key table for the type's record, so no walk through the log is made here.
GAME_EVENT* EventLog_FindLatestOfType(int32_t type)
{
    EVENT_NODE_REF c;
    return KeyTable_FindOwner(&c, type) ? EventAt(c) : nullptr;
}

// A null event gives null here, unlike the possession searches, where null means to begin at the
// possession's edge.
GAME_EVENT* EventLog_FindPreviousOfType(int32_t type, const GAME_EVENT* event)
{
    return WalkOlder(RecordOf(event), type, EVENT_STORE_NO_STOP);
}

GAME_EVENT* EventLog_FindNextOfType(int32_t type, const GAME_EVENT* event)
{
    return WalkNewer(RecordOf(event), type, EVENT_STORE_NO_STOP);
}

// Gives -1 for a null event, for one with no marker behind it, and for one whose marker is no
// longer the start of a possession in the window.
int32_t EventLog_GetEventPossession(const GAME_EVENT* event)
{
    EVENT_NODE* from = RecordOf(event);
    if (from == nullptr) return -1;
    EVENT_NODE_REF c;
    HashId_Set(&c, from);
    if (!EventNode_FindPrevOfKind(&c, EVENT_POSSESSION_MARKER, EVENT_STORE_NO_STOP)) return -1;
    EVENT_NODE* marker = HashId_Get(&c);
    // The marker is matched by record identity against the start of each possession, counting down
    // from the current one until the window ends.
    for (int32_t p = EventLog_GetPossession(); EventLog_IsInWindow(p); --p) {
        EVENT_NODE* start = nullptr;
        if (EventLog_GetStartRecord(p, &start) && start == marker) return p;
    }
    return -1;
}

int32_t GameEvent_IsOutsideWindow(const GAME_EVENT* event) { return EventLog_GetEventPossession(event) == -1 ? 1 : 0; }

// Uses the store's order rather than game time, so events logged at the same clock reading can
// still be told apart. A 0 does not prove that a is older: it is also the answer for the same
// event twice or when either order is negative.
int32_t GameEvent_IsNewer(const GAME_EVENT* a, const GAME_EVENT* b)
{
    const int32_t ra = EventStore_GetOrder(RecordOf(a));
    const int32_t rb = EventStore_GetOrder(RecordOf(b));
    return ra >= 0 && rb >= 0 && ra > rb ? 1 : 0;
}

// Measures up to the latest event, not up to the running clock: a latest event at 120.0 and a
// match at 117.5 give 2.5 however long ago the latest one was.
float EventLog_TimeSinceInPossession(int32_t type)
{
    // Without a latest event there is no time to count from.
    const GAME_EVENT* latest = EventLog_FindLatest();
    if (latest == nullptr) return EVENT_NO_TIME;
    const GAME_EVENT* found = WalkOlder(latest->record, type, EVENT_POSSESSION_MARKER);
    return found != nullptr ? latest->gameTime - found->gameTime : EVENT_NO_TIME;
}

float EventLog_TimeSinceOfType(int32_t type)
{
    const GAME_EVENT* latest = EventLog_FindLatest();
    const GAME_EVENT* found = latest != nullptr ? WalkOlder(latest->record, type, EVENT_STORE_NO_STOP) : nullptr;
    return found != nullptr ? latest->gameTime - found->gameTime : EVENT_NO_TIME;
}

// A null player matches anybody; when both are given, both must match on the same event.
int32_t EventLog_CountInPossession(int32_t possession, int32_t type, const PLAYER_RECORD* player1, const PLAYER_RECORD* player2)
{
    int32_t count = 0;
    for (const GAME_EVENT* e = EventLog_FindInPossession(possession, type); e != nullptr;
         e = WalkOlder(e->record, type, EVENT_POSSESSION_MARKER)) {
        if ((player1 == nullptr || e->player1 == player1) && (player2 == nullptr || e->player2 == player2)) ++count;
    }
    return count;
}

int32_t EventLog_CountInCurrentPossession(int32_t type, const PLAYER_RECORD* player1, const PLAYER_RECORD* player2)
{
    return EventLog_CountInPossession(EventLog_GetPossession(), type, player1, player2);
}

// ---- The officials' calls ----

int32_t Evt_IsRecentCall(int32_t kind, float limit)
{
    const float now = EventLog_GetGameTime();
    // Whistles are visited newest first, so the first one that is too old ends the search. An age
    // equal to the limit is already too old: with the clock at 100 and a limit of 3, a whistle at
    // 97 is not looked at.
    for (const GAME_EVENT* e = EventLog_FindLatestOfType(EVENT_WHISTLE); e != nullptr && now - e->gameTime < limit;
         e = EventLog_FindPreviousOfType(EVENT_WHISTLE, e))
        if ((e->value & kWhistleKindMask) == kind) return 1;
    return 0;
}

// Infinity when there was no whistle lets callers compare the age with a limit without a separate
// test.
float Evt_LastCallAge()
{
    const GAME_EVENT* e = EventLog_FindLatestOfType(EVENT_WHISTLE);
    return e != nullptr ? EventLog_GetGameTime() - e->gameTime : std::numeric_limits<float>::infinity();
}

COURT_ACTOR* Evt_LastCallPlayer()
{
    const GAME_EVENT* e = EventLog_FindLatestOfType(EVENT_WHISTLE);
    return e != nullptr && e->player1 != nullptr ? Player_GetActor(e->player1) : nullptr;
}

// ---- Questions about an event's possession ----

int32_t GameEvent_GetWhistleKind(const GAME_EVENT* event) { return ValueBits(event, EVENT_WHISTLE, 0, 5); }
int32_t GameEvent_GetWhistleDetail(const GAME_EVENT* event) { return ValueBits(event, EVENT_WHISTLE, 5, 4); }
int32_t GameEvent_GetShotPoints(const GAME_EVENT* event) { return ValueBits(event, EVENT_SHOT_RELEASE, 22, 4); }
int32_t GameEvent_GetRestartCount(const GAME_EVENT* event) { return ValueBits(event, EVENT_RESTART, 0, 2); }

// The value packs two three-bit counts. 19 holds 3 in the low field and 2 in the next, and 3 >= 2
// answers yes. The test for nonzero keeps an empty value, 0 against 0, from counting as a break.
int32_t GameEvent_IsFastBreak(const GAME_EVENT* event)
{
    const GAME_EVENT* f = InPossessionOf(event, EVENT_FAST_BREAK_CHECK);
    if (f == nullptr) return 0;
    const int32_t ahead = Bits(f->value, 0, 3);
    return ahead != 0 && ahead >= Bits(f->value, 3, 3) ? 1 : 0;
}

int32_t GameEvent_GetSideOfRebound7(const GAME_EVENT* event) { return SideOfPlayer1(InPossessionOf(event, EVENT_OFFENSIVE_REBOUND)); }
int32_t GameEvent_GetSideOfRebound8(const GAME_EVENT* event) { return SideOfPlayer1(InPossessionOf(event, EVENT_DEFENSIVE_REBOUND)); }
int32_t GameEvent_GetSideOfTouchedMiss(const GAME_EVENT* event) { return SideOfPlayer1(InPossessionOf(event, EVENT_SHOT_TOUCHED_MISS)); }
int32_t GameEvent_GetSideOfBallWon(const GAME_EVENT* event) { return SideOfPlayer1(InPossessionOf(event, EVENT_BALL_WON)); }
int32_t GameEvent_GetSideOfType(const GAME_EVENT* event, int32_t type) { return SideOfPlayer1(InPossessionOf(event, type)); }

// A hang event after the latest shot start overrides the stored class with 4. Searching forward
// from that start leaves out hangs that belong to earlier shots of the possession.
int32_t GameEvent_GetShotClass(const GAME_EVENT* event)
{
    const GAME_EVENT* start = InPossessionOf(event, EVENT_SHOT_START);
    if (start == nullptr) return EVENT_NONE;
    if (EventLog_FindNextInPossession(EventLog_GetEventPossession(start), EVENT_SHOT_HANG, start) != nullptr) return 4;
    return Bits(start->value, 0, 3);
}

// Reads the given event's own value without looking up a shot start, so the event must be one
// whose low three bits hold the class.
int32_t GameEvent_GetEventShotClass(const GAME_EVENT* event)
{
    if (event == nullptr) return EVENT_NONE;
    if (EventLog_FindNextInPossession(EventLog_GetEventPossession(event), EVENT_SHOT_HANG, event) != nullptr) return 4;
    return Bits(event->value, 0, 3);
}

int32_t GameEvent_GetShotDistanceFeet(const GAME_EVENT* event)
{
    const GAME_EVENT* start = InPossessionOf(event, EVENT_SHOT_START);
    if (start == nullptr) return EVENT_NONE;
    const GAME_EVENT* release = InPossessionOf(event, EVENT_SHOT_RELEASE);
    // The release is the better spot, but it is used only if the same player made the latest
    // start; otherwise it may belong to an earlier shot of the possession.
    const GAME_EVENT* from = release != nullptr && release->player1 == start->player1 ? release : start;
    const float dz = from->z - kBasketZ;
    // The cast drops the fraction: 300 across and 400 along make 500 units, or 16.4 feet, and
    // return 16.
    return static_cast<int32_t>(std::sqrt(from->x * from->x + dz * dz) / kFeet);
}

GAME_EVENT* GameEvent_FindLatestMove(const GAME_EVENT* event) { return LatestMoveOf(event, false); }
GAME_EVENT* GameEvent_FindPreviousMove(const GAME_EVENT* event) { return LatestMoveOf(event, true); }

PLAYER_RECORD* GameEvent_GetMoveTarget(const GAME_EVENT* event)
{
    const GAME_EVENT* move = GameEvent_FindLatestMove(event);
    return move != nullptr ? move->player2 : nullptr;
}

// Takes the first ankle breaker after the event, then moves on to later ones for as long as no new
// start comes between. For breaker A, breaker B, start, breaker C, the answer is B.
GAME_EVENT* GameEvent_FindLastAnkleBreaker(const GAME_EVENT* event)
{
    if (event == nullptr) return nullptr;
    const int32_t p = EventLog_GetEventPossession(event);
    GAME_EVENT* current = EventLog_FindNextInPossession(p, EVENT_ANKLE_BREAKER, event);
    const GAME_EVENT* start = EventLog_FindNextInPossession(p, EVENT_ANKLE_BREAKER_START, event);
    // The guard limits the walk to as many steps as the store has nodes.
    for (int32_t guard = 0; current != nullptr && guard < EVENT_STORE_NODES; ++guard) {
        GAME_EVENT* further = EventLog_FindNextInPossession(p, EVENT_ANKLE_BREAKER, current);
        if (further == nullptr) break;
        if (start != nullptr && !GameEvent_IsNewer(start, further)) break;  // a new start lies before it
        current = further;
    }
    return current;
}

// Gathers the possession's basket, a goaltending whistle and the made free throws, and takes the
// side from the newest by game time. On a tie the basket stays ahead of the whistle, and the
// whistle ahead of the free throws.
int32_t GameEvent_GetLastScorerSide(const GAME_EVENT* event)
{
    if (event == nullptr) return EVENT_NONE;
    const int32_t p = EventLog_GetEventPossession(event);
    GAME_EVENT* best = nullptr;
    GAME_EVENT* basket = EventLog_FindInPossession(p, EVENT_BASKET);
    if (basket != nullptr && basket->gameTime > -1.0f) best = basket;
    // A goaltending whistle of the latest event's possession scores for the other side.
    GAME_EVENT* whistle = EventLog_FindInPossession(EventLog_GetEventPossession(EventLog_FindLatest()), EVENT_WHISTLE);
    // Only kind 8 competes. Any other whistle is dropped, so the identity test further down stands
    // for goaltending alone.
    if (whistle != nullptr && Bits(whistle->value, 0, 5) == 8) best = Newest(best, whistle); else whistle = nullptr;
    for (int32_t type = EVENT_FREE_THROW_1; type <= EVENT_FREE_THROW_3; ++type) {
        GAME_EVENT* f = EventLog_FindInPossession(p, type);
        if (f != nullptr && (f->value & 1) != 0) best = Newest(best, f);
    }
    if (best == nullptr) return EVENT_NONE;
    // The whistled player's side gives up the points, so a home player here means that side 1
    // scored.
    if (best == whistle) return OnHome(best->player1) ? 1 : 0;
    if (best->player1 == nullptr) {
        // Free throws name nobody: the shooting side is the possession's offence.
        const TEAM_SITUATION* s = EventLog_GetPossessionStart(p);
        return s != nullptr && OffenceIsHome(s) ? 0 : 1;
    }
    return OnHome(best->player1) ? 0 : 1;
}

TEAM_RECORD* GameEvent_GetOffenceTeam(const GAME_EVENT* event)
{
    const TEAM_SITUATION* s = SituationOf(event);
    if (s == nullptr) return nullptr;
    return OffenceIsHome(s) ? Game_GetHomeTeam() : Game_GetAwayTeam();
}

TEAM_RECORD* EventLog_GetEventTeamData(const GAME_EVENT* event) { return GameEvent_GetOffenceTeam(event); }

TEAM_RECORD* GameEvent_GetDefenceTeam(const GAME_EVENT* event)
{
    const TEAM_SITUATION* s = SituationOf(event);
    if (s == nullptr) return nullptr;
    return OffenceIsHome(s) ? Game_GetAwayTeam() : Game_GetHomeTeam();
}

TEAM_RECORD* GameEvent_GetWhistledTeam(const GAME_EVENT* event)
{
    if (event == nullptr) return nullptr;
    const int32_t p = EventLog_GetEventPossession(event);
    const GAME_EVENT* w = EventLog_FindInPossession(p, EVENT_WHISTLE);
    // The test for p >= 1 matters because p - 1 would otherwise become -1 for the first
    // possession, and the search takes -1 to mean the newest one.
    if (w == nullptr && p >= 1) w = EventLog_FindInPossession(p - 1, EVENT_WHISTLE);
    return w != nullptr ? GameEvent_TeamOfPlayer(w->player1) : nullptr;
}

// Walks back through the log, across possessions, to the first whistle whose kind is in the mask,
// starting with the event itself if it is a whistle. The mask holds the same nine kinds as the
// switch in GameEvent_GetTurnoverTeam, so a change to one set concerns the other.
TEAM_RECORD* EventLog_GetEventThirdTeam(const GAME_EVENT* event)
{
    if (event == nullptr) return nullptr;
    constexpr uint32_t kCalls = 1u << 0 | 1u << 1 | 1u << 3 | 1u << 4 | 1u << 5 | 1u << 6 | 1u << 7 | 1u << 10 | 1u << 13;
    const GAME_EVENT* w = event->type == EVENT_WHISTLE ? event : EventLog_FindPreviousOfType(EVENT_WHISTLE, event);
    for (; w != nullptr; w = EventLog_FindPreviousOfType(EVENT_WHISTLE, w)) {
        // The shift is done before the mask: kind 10 brings bit 10 down and gives 1, kind 8 gives
        // 0. A five-bit kind cannot shift past the 32-bit word.
        if ((kCalls >> Bits(w->value, 0, 5) & 1u) != 0) return GameEvent_TeamOfPlayer(w->player1);
    }
    return nullptr;
}

TEAM_RECORD* GameEvent_GetTurnoverTeam(const GAME_EVENT* event)
{
    if (event == nullptr) return nullptr;
    const GAME_EVENT* w = event->type == EVENT_WHISTLE ? event : EventLog_FindPreviousOfType(EVENT_WHISTLE, event);
    for (int32_t guard = 0; w != nullptr && guard < EVENT_STORE_NODES; ++guard) {
        switch (Bits(w->value, 0, 5)) {
        case 0: case 1: case 3: case 4: case 5: case 6: case 7: case 10: case 13:
            // The first matching whistle settles the answer, even if its player is on neither
            // roster and the team comes back null.
            return GameEvent_TeamOfPlayer(w->player1);
        default:
            w = EventLog_FindPreviousOfType(EVENT_WHISTLE, w);
        }
    }
    return nullptr;
}

TEAM_RECORD* GameEvent_GetSubstitutionTeam(const GAME_EVENT* event) { return TeamOfType(event, EVENT_SUBSTITUTION); }
TEAM_RECORD* GameEvent_GetRestartTeam(const GAME_EVENT* event) { return TeamOfType(event, EVENT_RESTART); }
TEAM_RECORD* GameEvent_GetScoringTeam(const GAME_EVENT* event) { return TeamOfType(event, EVENT_BASKET); }
TEAM_RECORD* GameEvent_GetReboundTeam(const GAME_EVENT* event) { return GameEvent_TeamOfPlayer(GameEvent_GetRebounder(event)); }

// A level score names home as leading and away as trailing, so this and GameEvent_GetTrailingTeam
// give opposite sides even on a tie.
TEAM_RECORD* GameEvent_GetLeadingTeam(const GAME_EVENT* event)
{
    return EventLog_GetHomeMarginAt(event) < 0 ? Game_GetAwayTeam() : Game_GetHomeTeam();
}

TEAM_RECORD* GameEvent_GetTrailingTeam(const GAME_EVENT* event)
{
    return EventLog_GetHomeMarginAt(event) < 0 ? Game_GetHomeTeam() : Game_GetAwayTeam();
}

TEAM_RECORD* GameEvent_GetTimeoutTeam(const GAME_EVENT* event)
{
    const GAME_EVENT* t = InPossessionOf(event, EVENT_TIMEOUT);
    if (t == nullptr) return nullptr;
    return (t->value & 1) != 0 ? Game_GetAwayTeam() : Game_GetHomeTeam();
}

int32_t EventLog_GetHomeScoreAt(const GAME_EVENT* event) { return ScoreAt(event, true); }
int32_t EventLog_GetAwayScoreAt(const GAME_EVENT* event) { return ScoreAt(event, false); }
int32_t EventLog_GetHomeMarginAt(const GAME_EVENT* event) { return EventLog_GetHomeScoreAt(event) - EventLog_GetAwayScoreAt(event); }
int32_t EventLog_GetAwayMarginAt(const GAME_EVENT* event) { return EventLog_GetAwayScoreAt(event) - EventLog_GetHomeScoreAt(event); }

// Turns the home margin to the side with the ball: at 53 to 50 for home with away attacking, the
// offence margin is -3 and the defence margin 3.
int32_t EventLog_GetOffenceMarginAt(const GAME_EVENT* event)
{
    const TEAM_SITUATION* s = SituationOf(event);
    if (s == nullptr) return 0;
    return OffenceIsHome(s) ? EventLog_GetHomeMarginAt(event) : EventLog_GetAwayMarginAt(event);
}

int32_t EventLog_GetDefenceMarginAt(const GAME_EVENT* event) { return event != nullptr ? -EventLog_GetOffenceMarginAt(event) : 0; }

// Returns 1 for a made free throw that a whistle backs, from the same possession or the one
// before; a throw without such a whistle counts 0. The lookup relies on the three free throw types
// having consecutive ids.
int32_t EventLog_IsFreeThrowCounted(const GAME_EVENT* event, int32_t n)
{
    if (event == nullptr || n < 1 || n > 3) return 0;
    const int32_t p = EventLog_GetEventPossession(event);
    const GAME_EVENT* f = EventLog_FindInPossession(p, EVENT_FREE_THROW_1 + n - 1);
    if (f == nullptr) return 0;
    const GAME_EVENT* w = EventLog_FindInPossession(p, EVENT_WHISTLE);
    const bool inP = w != nullptr;
    if (w == nullptr) {
        // Possession 0 has nothing before it, and -1 as a number would send the search to the
        // newest possession.
        if (p < 1) return 0;
        w = EventLog_FindInPossession(p - 1, EVENT_WHISTLE);
        if (w == nullptr) return 0;
    }
    // Order matters only within one possession: there, a whistle newer than the throw cannot be
    // the one that led to it. A whistle from the possession before is older anyway.
    if (inP && GameEvent_IsNewer(w, f)) return 0;
    return f->value & 1;
}

int32_t EventLog_GetPossessionDirection(int32_t possession)
{
    const TEAM_SITUATION* s = EventLog_GetPossessionStart(possession);
    // Values outside -1 to 1, like a missing situation, fall back to 1; a stored 0 is passed on as
    // it is.
    if (s == nullptr || s->direction < -1 || s->direction > 1) return 1;
    return s->direction;
}

// ---- Participants ----

PLAYER_RECORD* GameEvent_GetParticipant(const GAME_EVENT* event, int32_t which)
{
    if (which < 0 || which >= PARTICIPANT_COUNT) return nullptr;
    const PARTICIPANT_ROW& row = kParticipants[which];
    const GAME_EVENT* f = InPossessionOf(event, row.type);
    if (f == nullptr) return nullptr;
    return row.second ? f->player2 : f->player1;
}

// When the possession has both kinds of rebound, store order picks the later one.
PLAYER_RECORD* GameEvent_GetRebounder(const GAME_EVENT* event)
{
    GAME_EVENT* a = InPossessionOf(event, EVENT_OFFENSIVE_REBOUND);
    GAME_EVENT* b = InPossessionOf(event, EVENT_DEFENSIVE_REBOUND);
    const GAME_EVENT* r = a == nullptr ? b : b == nullptr ? a : GameEvent_IsNewer(b, a) ? b : a;
    return r != nullptr ? r->player1 : nullptr;
}

// The catcher comes from the log, but the defender is worked out from where the actors stand and
// face at the time of the call, not at the time of the catch.
PLAYER_RECORD* GameEvent_GetCatcherDefender(const GAME_EVENT* event)
{
    COURT_ACTOR* catcher = Player_GetActor(GameEvent_GetParticipant(event, PARTICIPANT_CATCHER));
    if (catcher == nullptr || catcher->kind != ACTOR_KIND_PLAYER) return nullptr;
    COURT_ACTOR* faced = AI_FindFacedOpponent(catcher);
    return faced != nullptr ? Actor_GetRosterPlayer(faced) : nullptr;
}

PLAYER_RECORD* GameEvent_GetOffenceFeaturedPlayer(const GAME_EVENT* event) { return FeaturedOf(event, true); }
PLAYER_RECORD* GameEvent_GetDefenceFeaturedPlayer(const GAME_EVENT* event) { return FeaturedOf(event, false); }

PLAYER_RECORD* EventLog_GetLatestInjuredPlayer()
{
    EVENT_NODE_REF c;
    if (!KeyTable_FindOwner(&c, EVENT_INJURY)) return nullptr;
    PLAYER_RECORD* player = nullptr;
    EventLog_GetRecordPlayer(HashId_Get(&c), &player);
    return player;
}

// The event only selects the possession; counting starts at that possession's latest substitution.
// Count 0 is the latest, 2 the third latest, and running out gives null.
GAME_EVENT* EventLog_GetSubstitutionBefore(const GAME_EVENT* event, int32_t count)
{
    if (event == nullptr || count < 0) return nullptr;
    const int32_t p = EventLog_GetEventPossession(event);
    GAME_EVENT* s = EventLog_FindInPossession(p, EVENT_SUBSTITUTION);
    for (int32_t i = 0; i < count && s != nullptr; ++i) s = EventLog_FindPreviousInPossession(p, EVENT_SUBSTITUTION, s);
    return s;
}

PLAYER_RECORD* GameEvent_GetSubstitutionIn(const GAME_EVENT* substitution) { return substitution != nullptr ? substitution->player1 : nullptr; }
PLAYER_RECORD* GameEvent_GetSubstitutionOut(const GAME_EVENT* substitution) { return substitution != nullptr ? substitution->player2 : nullptr; }

PLAYER_RECORD* GameEvent_GetSubstitutionPlayer(const GAME_EVENT* event, int32_t count, int32_t which)
{
    // Only the five latest substitutions, 0 to 4, can be asked for; a negative count is refused by
    // the function called next.
    if (count > 4) return nullptr;
    const GAME_EVENT* s = EventLog_GetSubstitutionBefore(event, count);
    return which != 0 ? GameEvent_GetSubstitutionOut(s) : GameEvent_GetSubstitutionIn(s);
}

// Finds the substitutions with the lowest and second lowest class (bits 12 to 15) in the group
// before the event. Classes 3, 1, 2 from newest to oldest give lowest 1 and second 2: the 1 pushes
// the 3 down to second, then the 2 replaces it.
GAME_EVENT* GameEvent_FindSubstitutionByClass(const GAME_EVENT* event, int32_t which)
{
    if (event == nullptr) return nullptr;
    const int32_t p = EventLog_GetEventPossession(event);
    GAME_EVENT* lowest = EventLog_FindPreviousInPossession(p, EVENT_SUBSTITUTION, event);
    const GAME_EVENT* group = EventLog_FindPreviousInPossession(p, EVENT_SUBSTITUTIONS_DONE, event);
    GAME_EVENT* second = nullptr;
    GAME_EVENT* s = lowest;
    for (int32_t guard = 0; s != nullptr && guard < EVENT_STORE_NODES; ++guard) {
        s = EventLog_FindPreviousInPossession(p, EVENT_SUBSTITUTION, s);
        // An older group-done event closes the group: substitutions behind it belong to an earlier
        // change.
        if (s == nullptr || (group != nullptr && GameEvent_IsNewer(group, s))) break;
        const int32_t c = Bits(s->value, 12, 4);
        // The strict comparison keeps the more recent substitution as lowest when two classes are
        // equal; the older one can then only become second.
        if (c < Bits(lowest->value, 12, 4)) {
            second = lowest;
            lowest = s;
        } else if (second == nullptr || c < Bits(second->value, 12, 4)) {
            second = s;
        }
    }
    return which == 1 ? lowest : which == 2 ? second : nullptr;
}

// The payload's first field is the player pointer, hence the double indirection. The result 1 says
// that a payload was there; the player written out may still be null.
int32_t EventLog_GetRecordPlayer(const EVENT_NODE* record, PLAYER_RECORD** out)
{
    if (record == nullptr || record->payload[0] == nullptr) return 0;
    if (out != nullptr) *out = *static_cast<PLAYER_RECORD* const*>(record->payload[0]);
    return 1;
}

COURT_ACTOR* GameEvent_GetRecordActor(const EVENT_NODE* record)
{
    PLAYER_RECORD* player = nullptr;
    if (!EventLog_GetRecordPlayer(record, &player)) return nullptr;
    COURT_ACTOR* actor = Player_GetActor(player);
    return actor != nullptr && actor->kind == ACTOR_KIND_PLAYER ? actor : nullptr;
}

// ---- Players and teams ----

COURT_ACTOR* AI_FindFacedOpponent(const COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->team == nullptr || actor->team->opponent == nullptr) return nullptr;
    COURT_ACTOR* first = actor->team->opponent->onCourt;
    // In one-on-one the only opponent is returned whatever the distance or facing.
    if (Game_GetPlayersPerSide() == 1) return first;
    const ANGLE16 facing = actor->motion != nullptr ? actor->motion->current.facing : 0;
    COURT_ACTOR* best = nullptr;
    int32_t bestDiff = 0x8000;
    int32_t guard = 0;
    for (COURT_ACTOR* o = first; o != nullptr && guard < 16; o = Actor_NextSameSide(o), ++guard) {
        if (Actor_GetDistToActor(actor, o) > kFacedRange) continue;
        // The cast to 16 bits wraps the difference to the short way round: facing 0x0100 against
        // an angle of 0xFF00 gives 512, not 65024 or its negative.
        int32_t diff = static_cast<int16_t>(facing - Actor_GetAngleToActor(actor, o));
        // Exactly opposite gives -32768, which negates without overflow because diff has 32 bits.
        // The result equals the starting bestDiff, so the <= below still accepts an opponent
        // directly behind.
        if (diff < 0) diff = -diff;
        if (diff <= bestDiff) {  // a later opponent wins a tie
            bestDiff = diff;
            best = o;
        }
    }
    return best;
}

// Chooses between the latest shot start and the latest animation token, with half a second as the
// limit for recent. If only one is recent, its player wins: a shot 2.0 old against a token 0.4 old
// gives the token's player.
PLAYER_RECORD* EventLog_PickRecentPlayer()
{
    const GAME_EVENT* shot = EventLog_FindLatestOfType(EVENT_SHOT_START);
    const GAME_EVENT* token = EventLog_FindLatestOfType(EVENT_ANIM_TOKEN_A);
    if (shot == nullptr) return token != nullptr ? token->player1 : nullptr;
    if (token == nullptr || token->player1 == shot->player1) return shot->player1;
    const float now = EventLog_GetGameTime();
    const float a = now - shot->gameTime;
    const float c = now - token->gameTime;
    const bool tokenOlder = GameEvent_IsNewer(shot, token);
    // When both are recent or both are old, the shot wins if the token's low six bits are 1 or the
    // token is the older record; otherwise the token wins.
    if ((a <= 0.5f || c > 0.5f) && ((c > 0.5f && a <= 0.5f) || (token->value & 0x3F) == 1 || tokenOlder)) return shot->player1;
    return token->player1;
}

// Each of the eight ratings is held to 50 to 99 before summing, so 30 counts as 50 and a total
// lies between 400 and 792. The first player therefore beats the starting -1, and on equal sums
// the earlier player stays.
PLAYER_RECORD* GameEvent_FindBestRatedPlayer(const TEAM_RECORD* team)
{
    static const int32_t kRatings[] = {0, 1, 2, 3, 4, 5, 7, 8};  // bytes 436-441, 443 and 444
    PLAYER_RECORD* best = nullptr;
    int32_t bestSum = -1;
    int32_t guard = 0;
    for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr && guard < 64; p = RosterTeam_GetNextPlayer(team, p), ++guard) {
        int32_t sum = 0;
        for (int32_t r : kRatings) {
            const int32_t v = p->ratings[r];
            sum += v < 50 ? 50 : v > 99 ? 99 : v;
        }
        if (sum > bestSum) {
            bestSum = sum;
            best = p;
        }
    }
    return best;
}

TEAM_RECORD* GameEvent_TeamOfPlayer(const PLAYER_RECORD* player)
{
    if (player == nullptr) return nullptr;
    if (RosterTeam_HasPlayer(Game_GetHomeTeam(), player)) return Game_GetHomeTeam();
    if (RosterTeam_HasPlayer(Game_GetAwayTeam(), player)) return Game_GetAwayTeam();
    return nullptr;
}

// Keeps the pointer, not a copy, so the block must outlive its use here; null clears the side, and
// any other side number is ignored.
void TeamStats_SetSide(int32_t side, SIDE_GAME_STATS* stats)
{
    if (side == 0 || side == 1) g_sideStats[side] = stats;
}

int32_t TeamStats_GetValue(const SIDE_GAME_STATS* stats, int32_t i)
{
    // The bound is the number of words left after the start of the values, so the highest index
    // reads the last word of the block.
    if (stats == nullptr || i < 0 || i >= SIDE_STATS_WORDS - SIDE_STATS_VALUES) return 0;
    return stats->words[SIDE_STATS_VALUES + i];
}

// With a block given, k indexes its ranked words directly. With null, k is a place in the merged
// ranking of both sides, which needs both blocks set.
int32_t TeamStats_GetRankedValue(const SIDE_GAME_STATS* stats, int32_t k)
{
    if (k < 0 || k >= SIDE_STATS_RANKED_WORDS) return 0;
    if (stats != nullptr) return stats->words[SIDE_STATS_RANKED + k];
    const SIDE_GAME_STATS* home = SideStats(0);
    const SIDE_GAME_STATS* away = SideStats(1);
    if (home == nullptr || away == nullptr) return 0;
    // Both lists merged, largest key first; the walk ends with the lists.
    int32_t h = 0;
    int32_t a = 0;
    // Steps through the merge without storing it. The result is in order only if each side's keys
    // already run from largest to smallest. Home keys 9, 4 and away keys 7, 4 come out as home,
    // away, home, away, so k = 2 reads home's second word.
    for (int32_t step = 0;; ++step) {
        const bool homeLeft = h < SIDE_STATS_LIST;
        const bool awayLeft = a < SIDE_STATS_LIST;
        if (!homeLeft && !awayLeft) return 0;
        // Equal keys go to home, and a side whose list has run out is no longer compared, which
        // keeps the reads inside the lists.
        const bool takeAway = awayLeft && (!homeLeft || away->words[SIDE_STATS_KEYS + a] > home->words[SIDE_STATS_KEYS + h]);
        if (step == k) return takeAway ? away->words[SIDE_STATS_RANKED + a] : home->words[SIDE_STATS_RANKED + h];
        if (takeAway) ++a; else ++h;
    }
}
