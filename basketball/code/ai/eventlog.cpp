/*
 * Records game events in the event store, grouped by possession, and passes each stored event to
 * the registered listeners. A post is filled in by the prepare functions, recorded, linked back to
 * its store node and then told. EventLog_StartPossession opens each group with a marker that
 * carries the score situation, built from the current score and the previous marker's history.
 * g_log keeps the start nodes of the latest possessions, and lookups go through that window.
 * EventLog_Update advances the clock and runs detectors that post events from ball and player
 * positions. Posts are dropped while the possession number is -1, so EventLog_Init has to come
 * first.
 */
#include "basketball/code/ai/eventlog.h"

#include "common/code/menus/eventstore.h"

#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/eventpost.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/eventtypes.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/injury.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/statstore.h"
#include "basketball/code/violations.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/demo.h"
#include "basketball/code/director/dircommands.h"
#include "basketball/code/director/gamedirector.h"
#include "basketball/code/director/gametimers.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/random.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/gamerules.h"

namespace {

constexpr float kOpenTeammateArcMargin = 121.92f;  // beyond the three-point line
constexpr float kOpenTeammateSpace = 243.84f;      // to the nearest opponent
constexpr float kDescentHeight = 281.94f;
constexpr float kAdvanceStart = 853.0f;
constexpr float kAdvanceAgain = 701.0f;
constexpr float kLooseBallDelay = 0.5f;
constexpr float kLooseBallRepeat = 20.0f;
constexpr int32_t kDirectorBallAdvance = 57;

// What the detectors remember between frames; EventLog_Init sets it up for a game.
struct EVENT_LOG_DETECTORS {
    float openMark;       // game clock at the last open-teammate post
    float openThreshold;  // phase timer the holder must reach in a dead ball
    int32_t backcourt;    // the ball was in the offence's backcourt last frame
    // 2: waiting for the ball to drop back behind advanceDistance; 0: waiting for it to come
    // forward past that distance; 1: past it, waiting for the centre line.
    int32_t advanceState;
    float advanceDistance;
    // Seconds counted with the ball in the contact or loose state; DetectLooseBall posts from half
    // a second on.
    float looseTimer;
    uint8_t inState9[BALL_MAX_COUNT];
    uint8_t descentReported[BALL_MAX_COUNT];
};

// Possession -1 means no game is being logged, and the posting functions test for it.
GAME_EVENT_LOG g_log = {-1, {}, nullptr};
EVENT_LOG_DETECTORS g_detect;
// Row 0 is the home side, row 1 any other side, as NoticeSide chooses.
PLAYER_RECORD* g_notices[2][EVENT_LOG_NOTICE_WORDS];
EVENT_LOG_HIT_CLOCKS g_hits;
// How many Tell calls are nested at the moment.
int32_t g_depth;

// The types whose second payload is a GAME_EVENT. The possession marker is left out because its
// payload is a TEAM_SITUATION, and reading one as the other would give nonsense.
bool IsEventType(int32_t type)
{
    return (type >= 1 && type <= EVENT_ORDINARY_LAST) || type == EVENT_FREE_THROW_SET_UP || type == EVENT_OUTLET ||
           type == EVENT_BALL_LEFT_NET;
}

// Gives the court's origin when there is no game ball, so callers have a usable point in either
// case.
VECTOR4 BallPosition()
{
    VECTOR4 p{0.0f, 0.0f, 0.0f, 1.0f};
    if (Ball_GetGameBall() != nullptr) Ball_GetGameBallPosition(&p);
    return p;
}

// An actor without motion has no position to read, so the ball's place stands in for his.
VECTOR4 ActorOrBall(const COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->motion == nullptr) return BallPosition();
    VECTOR4 p;
    Actor_GetPosition(actor, &p);
    return p;
}

PLAYER_RECORD* RosterOf(const COURT_ACTOR* actor) { return actor != nullptr ? Actor_GetRosterPlayer(actor) : nullptr; }

void Tell(GAME_EVENT* event)
{
    // A listener may post in turn; past a few levels the nested events are stored untold, so a
    // listener that always posts cannot recurse without end.
    if (g_depth >= EVENT_LOG_LISTENER_DEPTH) return;
    ++g_depth;
    for (EVENT_LOG_LISTENER* l = g_log.listeners; l != nullptr;) {
        // Read before the callback, so the walk goes on correctly even if the listener changes its
        // own node's link.
        EVENT_LOG_LISTENER* next = l->next;
        if (l->callback != nullptr) l->callback(g_log.possession, event);
        l = next;
    }
    --g_depth;
}

// The newest record, linked back and told when it holds an event.
void LinkNewest()
{
    EVENT_NODE* newest = EventStore_GetNewest();
    GAME_EVENT* stored = GameEvent_OfRecord(newest);
    if (stored == nullptr) return;
    // The node is known only once the store has made it, so the link is set here and not in the
    // prepare step. GameEvent_IsHeld depends on it.
    stored->record = newest;
    Tell(stored);
}

bool IsHome(const TEAM_RECORD* side) { return side != nullptr && side == Game_GetHomeTeam(); }

// Margins are kept in eight bits; a lead beyond the range stays at its limit instead of wrapping
// to the other sign.
int8_t ClampInt8(int32_t v) { return static_cast<int8_t>(v > 127 ? 127 : v < -128 ? -128 : v); }
// Stops at 255 rather than wrapping to 0.
uint8_t Bump(uint8_t v) { return static_cast<uint8_t>(v < 255 ? v + 1 : v); }

PLAYER_RECORD* DrawFeatured(TEAM_AI_RECORD* side)
{
    const int32_t perSide = Game_GetPlayersPerSide();
    const uint64_t draw = Rand_Next64(Rand_GetGlobal());
    // Player ids run from 1. With five a side a draw of 13 gives 13 % 5 + 1 = 4; a side size of 0
    // is treated as 1 to keep the remainder defined.
    const int32_t id = static_cast<int32_t>(draw % static_cast<uint64_t>(perSide > 0 ? perSide : 1)) + 1;
    COURT_ACTOR* actor = side != nullptr ? TeamAI_FindPlayerById(side, id) : nullptr;
    return RosterOf(actor);
}

void ApplyLeads(TEAM_SITUATION* s, const TEAM_SITUATION* p, float t)
{
    // d is the home side's lead now and pd its lead at the previous possession; negative values
    // mean the away side leads. The branches below compare the two, and t is the time stamped on
    // what changed.
    const int32_t d = s->home.points - s->away.points;
    const int32_t pd = p->home.points - p->away.points;
    s->home.largestLead = ClampInt8(p->home.largestLead > d ? p->home.largestLead : d);
    s->away.largestLead = ClampInt8(p->away.largestLead > -d ? p->away.largestLead : -d);
    if (s->offence == p->offence) {
        s->marginAtChange = p->marginAtChange;
    } else {
        // Measured from the margin when the offence last changed. From 4 to 7 is a move of 3 and
        // lengthens the run; a move of one point or none sets it to 0.
        const int32_t moved = d - p->marginAtChange;
        s->run = (moved < 2 && moved > -2) ? 0 : Bump(p->run);
        s->marginAtChange = ClampInt8(d);
    }
    TEAM_SITUATION_SIDE& h = s->home;
    TEAM_SITUATION_SIDE& a = s->away;
    // The history is carried over first, so each branch below needs to write only what differs. In
    // these times -1 means that the state does not hold.
    h.trailingSince = p->home.trailingSince;
    h.lostLeadAt = p->home.lostLeadAt;
    h.bigLeadSince = p->home.bigLeadSince;
    h.lastBigLead = p->home.lastBigLead;
    a.trailingSince = p->away.trailingSince;
    a.lostLeadAt = p->away.lostLeadAt;
    a.bigLeadSince = p->away.bigLeadSince;
    a.lastBigLead = p->away.lastBigLead;
    s->leadChanges = p->leadChanges;
    s->ties = p->ties;
    s->lastLeader = p->lastLeader;

    if (d > 0 && pd < 0) {
        // The home side was behind and now leads, for instance from -2 to 1. This is a lead change
        // without regard to lastLeader.
        h.trailingSince = h.lostLeadAt = h.bigLeadSince = -1.0f;
        a.trailingSince = a.lostLeadAt = t;
        a.bigLeadSince = -1.0f;
        s->leadChanges = Bump(s->leadChanges);
        s->lastLeader = 1;
    } else if (d > 0 && pd == 0) {
        h.trailingSince = h.lostLeadAt = h.bigLeadSince = -1.0f;
        a.trailingSince = t;
        a.bigLeadSince = -1.0f;
        // Out of a tie, the lead changes hands only if the other side held it last: margins of -3,
        // 0, 2 count as a change, 3, 0, 2 do not.
        if (p->lastLeader == 2) s->leadChanges = Bump(s->leadChanges);
        s->lastLeader = 1;
    } else if (d > 9 && pd > 0 && pd < 10) {
        h.trailingSince = h.lostLeadAt = -1.0f;
        // The lead has just reached ten, for instance from 8 to 11, so the big lead starts now.
        h.bigLeadSince = h.lastBigLead = t;
        a.bigLeadSince = -1.0f;
        s->lastLeader = 1;
    } else if (d < 0 && pd > 0) {
        // The branches with d below zero mirror the home ones with the sides exchanged; a change
        // to one belongs in its partner too.
        h.trailingSince = h.lostLeadAt = t;
        h.bigLeadSince = -1.0f;
        a.trailingSince = a.lostLeadAt = a.bigLeadSince = -1.0f;
        s->leadChanges = Bump(s->leadChanges);
        s->lastLeader = 2;
    } else if (d < 0 && pd == 0) {
        h.trailingSince = t;
        h.bigLeadSince = -1.0f;
        a.trailingSince = a.lostLeadAt = a.bigLeadSince = -1.0f;
        if (p->lastLeader == 1) s->leadChanges = Bump(s->leadChanges);
        s->lastLeader = 2;
    } else if (d < -9 && pd < 0 && pd > -10) {
        h.bigLeadSince = -1.0f;
        a.trailingSince = a.lostLeadAt = -1.0f;
        a.bigLeadSince = a.lastBigLead = t;
        s->lastLeader = 2;
    } else if (d == 0) {
        // A tie clears the trailing and big-lead times but leaves lastLeader, which the next lead
        // needs to tell whether it changed hands. The tie is counted when somebody led before, so
        // a game still at 0-0 adds none.
        h.trailingSince = a.trailingSince = -1.0f;
        h.bigLeadSince = a.bigLeadSince = -1.0f;
        if (pd > 0) {
            h.lostLeadAt = t;
            s->ties = Bump(s->ties);
        } else if (pd < 0) {
            a.lostLeadAt = t;
            s->ties = Bump(s->ties);
        }
    } else if (d > 9 && pd >= 10) {
        h.trailingSince = h.lostLeadAt = -1.0f;
        // The big lead goes on: bigLeadSince keeps its carried-over start and only the latest time
        // moves.
        h.lastBigLead = t;
        a.bigLeadSince = -1.0f;
        s->lastLeader = 1;
    } else if (d > 0 && d <= 9 && pd > 0) {
        h.trailingSince = h.lostLeadAt = h.bigLeadSince = -1.0f;
        // A fall from 12 to 7 ends the big lead, and this moment is kept as the last time there
        // was one.
        if (pd >= 10) h.lastBigLead = t;
        a.bigLeadSince = -1.0f;
        s->lastLeader = 1;
    } else if (d < -9 && pd <= -10) {
        h.bigLeadSince = -1.0f;
        a.trailingSince = a.lostLeadAt = -1.0f;
        a.lastBigLead = t;
        s->lastLeader = 2;
    } else if (d >= -9 && d < 0 && pd < 0) {
        h.bigLeadSince = -1.0f;
        a.trailingSince = a.lostLeadAt = a.bigLeadSince = -1.0f;
        if (pd <= -10) a.lastBigLead = t;
        s->lastLeader = 2;
    }
}

// Fills a marker's situation in two parts: the present score, clock, direction and featured
// players, then the lead history derived from possession n - 1.
void BuildSituation(int32_t n, TEAM_SITUATION* s)
{
    std::memset(s, 0, sizeof(*s));
    const GAME_STATE* g = Game_GetState();
    s->period = ClampInt8(g->period);
    s->gameClock = Game_GetGameClock();
    s->home.points = static_cast<int16_t>(StatStore_GetTeamStat(Game_GetHomeTeam(), 29, 0));
    s->away.points = static_cast<int16_t>(StatStore_GetTeamStat(Game_GetAwayTeam(), 29, 0));
    s->direction = static_cast<int8_t>(Game_GetOffenseDirection());
    s->home.featured = DrawFeatured(TeamAI_GetHomeRecord());
    s->away.featured = DrawFeatured(TeamAI_GetAwayRecord());
    const float chance = Demo_IsRunning() ? 0.8f : 0.3f;
    s->featuredFlag = Rand_NextFloat(Rand_GetGlobal()) < chance ? 1 : 0;
    const ARENA_RECORD* arena = GameSettings_GetArena();
    // In these two arenas the flag is off whatever the draw above gave.
    if (arena != nullptr && (arena->arenaId == 502 || arena->arenaId == 503)) s->featuredFlag = 0;
    s->offence = g->offence;
    if (n == 0) {
        // The first possession has no predecessor to compare with, so the history starts here as
        // "does not hold".
        s->home.trailingSince = s->home.bigLeadSince = s->home.lastBigLead = -1.0f;
        s->away.trailingSince = s->away.bigLeadSince = s->away.lastBigLead = -1.0f;
        return;
    }
    EVENT_NODE_REF change;
    const TEAM_SITUATION* p = EventLog_GetPossessionStart(n - 1);
    // Without a possession-change event or the previous start, the situation keeps its
    // present-time part and the history fields stay zero.
    if (!KeyTable_FindOwner(&change, EVENT_POSSESSION_CHANGE) || p == nullptr) return;
    // The history is stamped with the time of the possession change, not with the time of this
    // call.
    ApplyLeads(s, p, HashId_Get(&change)->cappedTime);
}

// Game time at which the current period ends. Special-event and street games count every period at
// the same length; elsewhere overtime periods have their own: period 5 with 720 s periods and 300
// s of overtime ends at 4 * 720 + 300 = 3180.
float PeriodEnd()
{
    const int32_t p = Game_GetPeriod();
    const float length = Game_GetPeriodLength();
    const int32_t type = Game_GetGameType();
    if (type == GAME_TYPE_SPECIAL_EVENT || type == GAME_TYPE_STREET) return static_cast<float>(p) * length;
    const int32_t regular = p < 4 ? p : 4;
    const int32_t over = p > 4 ? p - 4 : 0;
    return static_cast<float>(regular) * length + static_cast<float>(over) * Rules_GetOvertimeLength();
}

const EVENT_STORE_HOOKS kHooks = {EventLog_OnRecordEvicted, PeriodEnd};

// How far the ball is from the centre line in the offence's direction: negative in its backcourt,
// positive in the half it attacks.
float BallAlong(const VECTOR4& ball) { return ball.z * static_cast<float>(Game_GetOffenseDirection()); }

void TrackDescents()
{
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b)) {
        const int32_t i = b->index;
        if (i < 0 || i >= BALL_MAX_COUNT) continue;
        if (b->state == BALL_STATE_MADE) g_detect.inState9[i] = 1;
        if (g_detect.inState9[i] && !g_detect.descentReported[i]) {
            VECTOR4 p;
            Ball_GetPosition(b, &p);
            if (p.y <= kDescentHeight) {
                g_detect.descentReported[i] = 1;
            }
        }
        if (b->state != BALL_STATE_MADE && g_detect.descentReported[i]) {
            g_detect.inState9[i] = 0;
            g_detect.descentReported[i] = 0;
        }
    }
}

void DetectOpenTeammate()
{
    if (Game_IsPresentationHeld()) {
        // Back to the starting values, so both waits begin again when the presentation releases
        // the game.
        g_detect.openMark = Game_GetPeriodLength();
        g_detect.openThreshold = 2.0f;
        return;
    }
    COURT_ACTOR* holder = Ball_GetHolderPlayer();
    if (holder == nullptr || holder->team == nullptr) return;
    // No post while the ball is still in the backcourt.
    if (BallAlong(BallPosition()) < 0.0f) return;
    const int32_t phase = Game_GetPhase();
    if (phase == PHASE_DEAD_BALL) {
        if (Actor_IsModelFlag10Clear(holder)) {
            // Keeps pushing the deadline to two seconds from now, so in a dead ball the wait
            // starts when the holder's flag is set.
            g_detect.openThreshold = Game_GetPhaseTime() + 2.0f;
            return;
        }
        if (Game_GetPhaseTime() < g_detect.openThreshold) return;
    } else if (phase == PHASE_LIVE) {
        // The game clock counts down: after a post at 300 the next live one needs a clock below
        // 295.
        if (!(Game_GetGameClock() < g_detect.openMark - 5.0f)) return;
    } else {
        return;
    }
    // Ends the walk after 16 actors even if the list does not end.
    int32_t guard = 0;
    for (COURT_ACTOR* m = holder->team->onCourt; m != nullptr && guard < 16; m = Actor_NextSameSide(m), ++guard) {
        if (m == holder) continue;
        VECTOR4 at;
        Actor_GetPosition(m, &at);
        // The teammate has to stand outside the three-point zone widened by the margin, and the
        // test below wants the nearest opponent well away from him.
        if (Court_IsPointInZone(&at, kOpenTeammateArcMargin)) continue;
        COURT_ACTOR* nearest = Ctrl_FindNearestOpponent(m, nullptr, 0);
        if (nearest == nullptr || Actor_GetDistToActor(m, nearest) < kOpenTeammateSpace) continue;
        EventLog_PostForPlayers(EVENT_OPEN_TEAMMATE, m, nullptr, 0);
        if (phase == PHASE_LIVE) {
            g_detect.openThreshold = 2.0f;
        } else {
            // Later posts in the same dead ball come four seconds of phase time apart: thresholds
            // of 2, 6 and 10.
            g_detect.openThreshold += 4.0f;
        }
        g_detect.openMark = Game_GetGameClock();
        // One post a call, for the first teammate in list order who qualifies.
        return;
    }
}

void DetectFrontcourt()
{
    const int32_t backcourt = BallAlong(BallPosition()) < 0.0f ? 1 : 0;
    // Posts on the crossing alone: last frame behind the centre line, this frame on it or past it.
    // The fast-break check also needs a player holding the ball.
    if (g_detect.backcourt && !backcourt) {
        EventLog_PostAtBall(EVENT_FRONTCOURT, nullptr, nullptr, 0);
        if (Ball_GetHolderPlayer() != nullptr) EventLog_PostFastBreakCheck();
    }
    g_detect.backcourt = backcourt;
}

// Reports the ball being brought up, at most once a trip. With a distance of 853 a ball at -900
// arms it, at -840 it queues the director event, and past 0 it waits for the next trip.
void TrackAdvance()
{
    const float along = BallAlong(BallPosition());
    const float d = g_detect.advanceDistance;
    if (g_detect.advanceState == 2) {
        if (along < -d) g_detect.advanceState = 0;
    } else if (g_detect.advanceState == 0) {
        if (along > -d) {
            // Set whether or not the ball is under control, so a loose ball passing this point
            // uses up the trip without a report.
            g_detect.advanceState = 1;
            const BALL_RECORD* ball = Ball_GetGameBall();
            if (ball != nullptr && (ball->state == BALL_STATE_HELD || ball->state == BALL_STATE_PASSED)) {
                GameDirector_QueueGameEvent(kDirectorBallAdvance, EventLog_FindLatest());
                // The first report starts at 853; from then on the shorter distance applies until
                // EventLog_Init.
                g_detect.advanceDistance = kAdvanceAgain;
                Injury_UpdateReturns();
            }
        }
    } else if (along > 0.0f) {
        g_detect.advanceState = 2;
    }
}

void DetectLooseBall(float dt)
{
    const BALL_RECORD* ball = Ball_GetGameBall();
    if (ball == nullptr || Ball_GetHolderPlayer() != nullptr) return;
    if (ball->state != BALL_STATE_CONTACT && ball->state != BALL_STATE_LOOSE) {
        g_detect.looseTimer = 0.0f;
        return;
    }
    g_detect.looseTimer += dt;
    if (g_detect.looseTimer < kLooseBallDelay) return;
    const int32_t n = g_log.possession;
    const GAME_EVENT* c = EventLog_FindInPossession(n, EVENT_CATCH);
    const GAME_EVENT* pass = EventLog_FindInPossession(n, EVENT_PASS);
    const GAME_EVENT* inbound = EventLog_FindInPossession(n, EVENT_INBOUND_PASS);
    // Set when a pass or inbound pass is newer than the catch found, so the ball came loose on its
    // way to a receiver. Without a catch in this possession it stays 0.
    const int32_t fromPass = c != nullptr && ((pass != nullptr && GameEvent_IsNewer(pass, c)) ||
                                              (inbound != nullptr && GameEvent_IsNewer(inbound, c)));
    const GAME_EVENT* last = EventLog_FindInPossession(n, EVENT_LOOSE_BALL);
    // Within one possession, loose-ball posts are more than 20 seconds of game time apart.
    if (last != nullptr && EventLog_GetGameTime() <= last->gameTime + kLooseBallRepeat) return;
    EventLog_PostAtBall(EVENT_LOOSE_BALL, nullptr, nullptr, fromPass);
}

int32_t NoticeSide(const TEAM_RECORD* side) { return IsHome(side) ? 0 : 1; }

}  // namespace

// ---- Posting ----

void EventLog_PrepareEvent(int32_t type, PLAYER_RECORD* player1, int32_t value, PLAYER_RECORD* player2,
                           const VECTOR4* position, GAME_EVENT* out)
{
    if (out == nullptr) return;
    const float d = static_cast<float>(Game_GetOffenseDirection());
    const VECTOR4 p = position != nullptr ? *position : VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    // Turns the court so that the offence attacks toward positive z at either end. The point (100,
    // 500) with direction 1 and (-100, -500) with direction -1 are both stored as (-100, 500).
    out->x = p.x * -d;
    out->y = p.y;
    out->z = p.z * d;
    out->w = p.w;
    out->type = type;
    // Two times are kept: the capped one, which the log's other times use, and the plain elapsed
    // one.
    out->gameTime = GameClock_GetElapsedCapped();
    out->realTime = GameClock_GetElapsed();
    out->player1 = player1;
    out->player2 = player2;
    out->value = value;
    out->record = nullptr;
}

void EventLog_PrepareForActors(int32_t type, COURT_ACTOR* actor1, int32_t value, COURT_ACTOR* actor2,
                               const VECTOR4* position, GAME_EVENT* out)
{
    EventLog_PrepareEvent(type, RosterOf(actor1), value, RosterOf(actor2), position, out);
}

void EventLog_PrepareAtBall(int32_t type, PLAYER_RECORD* player1, int32_t value, PLAYER_RECORD* player2, GAME_EVENT* out)
{
    const VECTOR4 p = BallPosition();
    EventLog_PrepareEvent(type, player1, value, player2, &p, out);
}

void EventLog_PrepareForPlayers(int32_t type, COURT_ACTOR* actor1, int32_t value, COURT_ACTOR* actor2, GAME_EVENT* out)
{
    const VECTOR4 p = ActorOrBall(actor1);
    EventLog_PrepareEvent(type, RosterOf(actor1), value, RosterOf(actor2), &p, out);
}

void EventLog_Post(int32_t type, const VECTOR4* position, PLAYER_RECORD* player1, PLAYER_RECORD* player2, int32_t value)
{
    // Drops posts made outside a game, and the marker type, which EventLog_StartPossession alone
    // records.
    if (g_log.possession < 0 || !IsEventType(type)) return;
    // Room for the pass's larger payload: a plain post of a pass leaves its extra words zero.
    alignas(4) uint8_t payload[88] = {};
    GAME_EVENT* e = reinterpret_cast<GAME_EVENT*>(payload);
    EventLog_PrepareEvent(type, player1, value, player2, position, e);
    // The event goes in the second payload place, the one GameEvent_OfRecord reads.
    const EVENT_RECORD request = {type, {nullptr, payload}};
    EventStore_Record(&request);
    LinkNewest();
}

void EventLog_PostForPlayers(int32_t type, COURT_ACTOR* actor1, COURT_ACTOR* actor2, int32_t value)
{
    const VECTOR4 p = ActorOrBall(actor1);
    EventLog_Post(type, &p, RosterOf(actor1), RosterOf(actor2), value);
}

void EventLog_PostForActorsAt(int32_t type, const VECTOR4* position, COURT_ACTOR* actor1, COURT_ACTOR* actor2, int32_t value)
{
    EventLog_Post(type, position, RosterOf(actor1), RosterOf(actor2), value);
}

void EventLog_PostAtBall(int32_t type, PLAYER_RECORD* player1, PLAYER_RECORD* player2, int32_t value)
{
    const VECTOR4 p = BallPosition();
    EventLog_Post(type, &p, player1, player2, value);
}

void EventLog_PostPrepared(const EVENT_RECORD* request)
{
    // Prepared posts come only from play; outside a game they are dropped like every other post.
    if (request == nullptr || g_log.possession < 0) return;
    // Accepts more types than EventLog_Post but still refuses the marker, which would otherwise
    // split the possession in searches that stop at a marker.
    if (request->type < 1 || request->type > EVENT_TYPE_LAST || request->type == EVENT_POSSESSION_MARKER) return;
    EventStore_Record(request);
    LinkNewest();
}

void EventLog_StartPossession()
{
    // Posted before the number moves on, so the end belongs to the old possession. The first
    // possession has none to end.
    if (g_log.possession >= 0) EventLog_PostAtBall(EVENT_POSSESSION_END, nullptr, nullptr, 0);
    const int32_t n = ++g_log.possession;
    // Slot n + 1 is that of the oldest possession still in the window, and its start time is the
    // limit for the second ring. Until the window has filled once, that time is still 0.
    const float thresholds[EVENT_STORE_RINGS] = {0.0f, g_log.window[(n + 1) % EVENT_LOG_WINDOW].startTime};
    EventStore_Expire(thresholds);
    uint8_t zero[sizeof(TEAM_SITUATION)] = {};
    const EVENT_RECORD marker = {EVENT_POSSESSION_MARKER, {nullptr, zero}};
    // The marker goes in with a blank situation, which is then built and copied over it in place.
    EventStore_Record(&marker);
    EVENT_NODE* newest = EventStore_GetNewest();
    EVENT_LOG_SLOT& slot = g_log.window[n % EVENT_LOG_WINDOW];
    slot.start = newest;
    slot.startTime = GameClock_GetElapsedCapped();
    // Guards the copy: if the newest node is not a marker with a payload, there is nowhere to put
    // the situation.
    if (newest != nullptr && newest->type == EVENT_POSSESSION_MARKER && newest->payload[1] != nullptr) {
        TEAM_SITUATION s;
        BuildSituation(n, &s);
        std::memcpy(newest->payload[1], &s, sizeof(s));
    }
    // Posted last, so a listener told of the start can already read the finished situation.
    EventLog_PostAtBall(EVENT_POSSESSION_START, nullptr, nullptr, 0);
}

// The node stays the caller's and is linked in place, so it must live as long as the log uses it.
// New nodes go to the front and are told first. EventLog_Reset empties the list, so listeners have
// to be added after EventLog_Init.
void EventLog_AddListener(EVENT_LOG_LISTENER* node)
{
    if (node == nullptr) return;
    for (EVENT_LOG_LISTENER* l = g_log.listeners; l != nullptr; l = l->next) {
        if (l == node) return;  // linked twice it would loop
    }
    node->next = g_log.listeners;
    g_log.listeners = node;
}

// ---- State ----

int32_t EventLog_GetPossession() { return g_log.possession; }
float EventLog_GetGameTime() { return GameClock_GetElapsedCapped(); }
const GAME_EVENT_LOG* EventLog_Get() { return &g_log; }

int32_t EventLog_IsInWindow(int32_t possession)
{
    // Slots are reused by remainder, so an older number would find a newer possession's slot; this
    // test must come before any read of the window. Negative numbers are refused too.
    return possession >= 0 && possession > g_log.possession - EVENT_LOG_WINDOW && possession <= g_log.possession;
}

int32_t EventLog_GetStartRecord(int32_t possession, EVENT_NODE** out)
{
    // Also null when the store has evicted the start record, so a possession in the window may
    // still have no start.
    EVENT_NODE* start = EventLog_IsInWindow(possession) ? g_log.window[possession % EVENT_LOG_WINDOW].start : nullptr;
    if (out != nullptr) *out = start;
    return start != nullptr ? 1 : 0;
}

TEAM_SITUATION* EventLog_GetPossessionStart(int32_t possession)
{
    EVENT_NODE* start = nullptr;
    if (!EventLog_GetStartRecord(possession, &start)) return nullptr;
    // Points into the store itself, so it must not be kept past the record's eviction.
    return static_cast<TEAM_SITUATION*>(start->payload[1]);
}

GAME_EVENT* EventLog_FindFirstInPossession(int32_t possession, int32_t type)
{
    EVENT_NODE* start = nullptr;
    if (!EventLog_GetStartRecord(possession, &start)) return nullptr;
    EVENT_NODE_REF c;
    HashId_Set(&c, start);
    // The search begins at the possession's own marker and takes the next marker as its bound, so
    // events of later possessions are not returned.
    if (!EventNode_FindNextOfKind(&c, type, EVENT_POSSESSION_MARKER)) return nullptr;
    return GameEvent_OfRecord(HashId_Get(&c));
}

EVENT_NODE* GameEvent_IsPossessionStart(EVENT_NODE* record)
{
    return record != nullptr && record->type == EVENT_POSSESSION_MARKER ? record : nullptr;
}

int32_t GameEvent_IsOrdinaryType(int32_t type) { return type >= 1 && type <= EVENT_ORDINARY_LAST ? 1 : 0; }
PLAYER_RECORD* GameEvent_GetPlayer(const GAME_EVENT* event) { return event != nullptr ? event->player1 : nullptr; }

GAME_EVENT* GameEvent_OfRecord(EVENT_NODE* record)
{
    if (record == nullptr || !IsEventType(record->type)) return nullptr;
    return static_cast<GAME_EVENT*>(record->payload[1]);
}

int32_t GameEvent_IsHeld(const GAME_EVENT* event)
{
    const uintptr_t block = reinterpret_cast<uintptr_t>(EventStore_GetBlock()), end = block + EventStore_GetBlockSize();
    const auto inside = [&](const void* p, uint32_t bytes) {
        // Compared as integers, with the room left taken as end - a, because adding the size to
        // the address could overflow.
        const uintptr_t a = reinterpret_cast<uintptr_t>(p);
        return a >= block && a <= end && bytes <= end - a;
    };
    // The order matters: the event must lie in the store's block before its record link is read,
    // and the record must lie there before it is followed. Only an event whose record points back
    // to it counts as held.
    if (event == nullptr || !inside(event, sizeof *event) || !inside(event->record, sizeof(EVENT_NODE))) return 0;
    return GameEvent_OfRecord(event->record) == event ? 1 : 0;
}

// ---- Substitution notices ----

void EventLog_SetSubstitutions(const TEAM_RECORD* side, PLAYER_RECORD* const players[EVENT_LOG_NOTICE_WORDS])
{
    if (players == nullptr) return;
    // The size comes from the row because an array parameter is a pointer, whose sizeof would not
    // cover the list. The whole row is replaced.
    std::memcpy(g_notices[NoticeSide(side)], players, sizeof(g_notices[0]));
}

void EventLog_GetSubstitutions(const TEAM_RECORD* side, PLAYER_RECORD* out[EVENT_LOG_NOTICE_WORDS])
{
    if (out != nullptr) std::memcpy(out, g_notices[NoticeSide(side)], sizeof(g_notices[0]));
}

void EventLog_ClearSubstitutions(const TEAM_RECORD* side) { std::memset(g_notices[NoticeSide(side)], 0, sizeof(g_notices[0])); }
// The first word alone decides, so a list must start at index 0.
int32_t EventLog_HasNoSubstitutions(const TEAM_RECORD* side) { return g_notices[NoticeSide(side)][0] == nullptr ? 1 : 0; }

PLAYER_RECORD* EventLog_GetTeamFirstPlayer(const TEAM_RECORD* team)
{
    // Any team that is not the home side, null included, reads the away roster.
    return IsHome(team) ? Game_GetHomeFirstPlayer() : Game_GetAwayFirstPlayer();
}

PLAYER_RECORD* EventLog_GetTeamNextPlayer(const TEAM_RECORD* team, PLAYER_RECORD* player)
{
    return IsHome(team) ? Game_GetHomeNextPlayer(player) : Game_GetAwayNextPlayer(player);
}

// ---- Lifecycle ----

void EventLog_Reset()
{
    // Drops the listeners and the window as well, and with possession -1 posts are ignored until
    // EventLog_StartPossession runs.
    g_log = GAME_EVENT_LOG{-1, {}, nullptr};
    EventStore_SetHooks(&kHooks);
    EventStore_Reset();
}

void EventLog_Init()
{
    EventLog_Reset();
    g_detect = EVENT_LOG_DETECTORS{};
    // A full period length as the mark lets the first live open-teammate post come once five
    // seconds have run.
    g_detect.openMark = Game_GetPeriodLength();
    g_detect.openThreshold = 2.0f;
    // Starts by waiting, so the ball must first go behind the start distance before an advance can
    // be reported.
    g_detect.advanceState = 2;
    g_detect.advanceDistance = kAdvanceStart;
    std::memset(g_notices, 0, sizeof(g_notices));
    EventLog_ClearHitClocks();
    g_depth = 0;
    // Comes last because it posts events and so needs the log, store and counters ready.
    EventLog_StartPossession();
}

void EventLog_AdvanceClock(float dt)
{
    const int32_t stopped = Game_GetState()->gameClock.flags & (GAME_TIMER_STOPPED | GAME_TIMER_STOPPED_BY_ANCESTOR);
    GameClock_Advance(stopped == 0 ? 1 : 0, dt);
}

// The clock moves first, so events posted by the detectors carry this frame's time. Practice stops
// after the descent tracking; open teammates and the frontcourt are also watched outside live
// play, the advance and loose balls are not.
void EventLog_Update(float dt)
{
    EventLog_AdvanceClock(dt);
    TrackDescents();
    if (Game_GetGameType() == GAME_TYPE_PRACTICE) return;
    DetectOpenTeammate();
    DetectFrontcourt();
    if (Game_GetPhase() != PHASE_LIVE) return;
    TrackAdvance();
    DetectLooseBall(dt);
}

void EventLog_Shutdown()
{
    std::memset(g_notices, 0, sizeof(g_notices));
    g_log = GAME_EVENT_LOG{-1, {}, nullptr};
    // The store is emptied while the hooks are still set, and they are removed afterwards.
    EventStore_ClearData();
    EventStore_SetHooks(nullptr);
}

// Without this a window slot would keep pointing at a record the store has given up; once cleared,
// EventLog_GetStartRecord reports that possession as having no start.
void EventLog_OnRecordEvicted(EVENT_NODE* record)
{
    for (EVENT_LOG_SLOT& slot : g_log.window) {
        if (slot.start == record) slot.start = nullptr;
    }
}

EVENT_LOG_HIT_CLOCKS* EventLog_GetHitClocks() { return &g_hits; }
