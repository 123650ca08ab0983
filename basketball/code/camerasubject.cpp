/*
 * Turns a small integer code into something a camera can aim at: an actor, a point, or the
 * velocity of a point. The actor lookup tests bands of consecutive codes first and then a switch,
 * and hands the work to helpers that walk the actor, line-up and bench lists, read the event log
 * or ask the game mode. No answer is kept between calls, so a code can name someone else a moment
 * later, and the random codes draw again on each call. The ball's point and velocity come from the
 * replay record while one is playing and from the live ball otherwise. Callers must be ready for a
 * null actor or a 0 result.
 */
#include "basketball/code/camerasubject.h"
#include "basketball/code/cameralayer.h"
#include "basketball/code/courtrecorder.h"
#include "basketball/code/gamemodehooks.h"

#include "common/code/animation/actor.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/eventtypes.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/groupwalk.h"
#include "basketball/code/ai/injury.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/topperformer.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/fouls.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "basketball/code/statstore.h"
#include "common/code/camera/camerafocus.h"
#include "common/code/camera/cameracurve.h"
#include "common/code/menus/menuresources.h"
#include "common/code/roster/playerrec.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/random.h"
#include "basketball/code/director/subjects.h"
#include "basketball/code/gamedata.h"
#include "common/code/roster/ratingslots.h"
#include "basketball/code/ai/drillchal.h"
#include "basketball/code/ai/scenestage.h"
#include "common/code/camera/interests.h"
#include "common/code/arena/stadium.h"
#include "common/code/menus/loadinganimation.h"
#include "common/code/content/highlight.h"
#include "common/code/replay/highlightreel.h"

namespace {

// Distance of either basket from the origin along z; codes 5 and 6 use it with a minus and a plus
// sign, so the origin lies midway between the baskets.
constexpr float kBasketZ = 1272.54f;
constexpr float kRimHeight = 304.8f;
// The lowest finite float, given to anyone without a roster player. A strict greater-than test
// that starts from this value can't pick such an actor.
constexpr float kLowestRating = -3.4028235e38f;
constexpr int32_t kStatPoints = 7;

TEAM_AI_RECORD* Home() { return TeamAI_GetHomeRecord(); }
TEAM_AI_RECORD* Away() { return TeamAI_GetAwayRecord(); }

// The n-th actor (from 1) of a kind, in the order gameplay built them.
COURT_ACTOR* NthOfKind(int32_t kind, int32_t n)
{
    // The counter moves only on actors of the wanted kind, because the kind test comes first in
    // the condition. An n below 1 or above the number present gives null.
    int32_t i = 0;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (a->kind == kind && ++i == n) return a;
    }
    return nullptr;
}

COURT_ACTOR* Coach(const TEAM_AI_RECORD* side)
{
    // Turned away before the walk, since a head coach whose own team pointer is null would
    // otherwise compare equal to a null side.
    if (side == nullptr) return nullptr;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (a->kind == ACTOR_KIND_HEAD_COACH && a->team == side) return a;
    }
    return nullptr;
}

COURT_ACTOR* CoachOf(const COURT_ACTOR* actor) { return actor != nullptr ? Coach(actor->team) : nullptr; }

COURT_ACTOR* ActorOf(PLAYER_RECORD* player) { return player != nullptr ? Player_FindActor(player).actor : nullptr; }

// Counts from 1 along the side's bench list. With five on the bench, n = 5 gives the last man and
// n = 6 gives null, as does a null side.
COURT_ACTOR* BenchEntry(const TEAM_AI_RECORD* side, int32_t n)
{
    int32_t i = 0;
    for (COURT_ACTOR* a = side != nullptr ? side->bench : nullptr; a != nullptr; a = Actor_NextSameSide(a)) {
        if (++i == n) return a;
    }
    return nullptr;
}

// Follows the latest logged event of the type to its first player (which 0) or its second
// (anything else). Null when there is no such event, or no actor for that player.
COURT_ACTOR* EventPlayer(int32_t type, int32_t which)
{
    GAME_EVENT* e = EventLog_FindLatestOfType(type);
    if (e == nullptr) return nullptr;
    return ActorOf(which == 0 ? e->player1 : e->player2);
}

// Of the latest substitutions-done event's possession, the rank-th substitution (0 the best) by the
// overall rating of the player coming in, earlier ones first on a tie: its player coming in
// (which 0) or going out (1).
COURT_ACTOR* RankedSubstitutionPlayer(int32_t rank, int32_t which)
{
    const GAME_EVENT* done = EventLog_FindLatestOfType(EVENT_SUBSTITUTIONS_DONE);
    if (done == nullptr || rank < 0) return nullptr;
    const int32_t possession = EventLog_GetEventPossession(done);
    // Bounds both stack arrays. The walk stops once 16 substitutions are held, so later ones in
    // the possession do not take part in the ranking.
    constexpr int32_t kMost = 16;
    const GAME_EVENT* found[kMost];
    float ratings[kMost];
    int32_t n = 0;
    for (const GAME_EVENT* e = EventLog_FindFirstInPossession(possession, EVENT_SUBSTITUTION); e != nullptr && n < kMost;
         e = EventLog_FindNextInPossession(possession, EVENT_SUBSTITUTION, e)) {
        found[n] = e;
        // A substitution with no incoming player still takes a place in the ranking, behind the
        // rated ones.
        ratings[n] = e->player1 != nullptr ? RosterRating_GetOverallRaw(e->player1) : kLowestRating;
        ++n;
    }
    // Picks the best one left in each round and crosses it out, until the wanted rank is reached.
    // With ratings 0.7, 0.9, 0.7, rank 0 is the second entry, rank 1 the first (the strict
    // comparison keeps the earlier of equals) and rank 2 the third. Rank 3 finds nothing left and
    // gives null.
    for (int32_t r = 0; r <= rank; ++r) {
        int32_t best = -1;
        for (int32_t i = 0; i < n; ++i)
            if (found[i] != nullptr && (best < 0 || ratings[i] > ratings[best])) best = i;
        if (best < 0) return nullptr;
        if (r == rank) return ActorOf(which == 0 ? found[best]->player1 : found[best]->player2);
        found[best] = nullptr;
    }
    return nullptr;
}

// The drill challenge's camera subjects: the participant whose turn it is, and in a party of more
// than one the participant after him; their player ids, -1 for none.
int32_t ChallengeSubjectId(int32_t which)
{
    const int32_t count = DrillChal_GetParticipantCount();
    if (count <= 0 || (which == 1 && count < 2)) return -1;
    // Wraps past the last participant: with 3 in the party and number 2 on turn, the next is (2 +
    // 1) % 3 = 0. A party of one was turned away above for which 1, as he would follow himself.
    const int32_t i = (DrillChal_GetParticipant() + which) % count;
    return i >= 0 ? DrillChal_GetParticipantPlayerId(DrillChal_GetSession(), i) : -1;
}

// The warm-up's subjects are the players the loading screen featured for the home and away sides.
int32_t WarmupSubjectId(int32_t side)
{
    const PLAYER_RECORD* p = LoadingScreen_GetFeatured(side);
    return p != nullptr ? p->playerId : -1;
}

// Searches the court first and then the bench for the highest rounded points total. The search
// starts at 0 and needs a strictly higher total, so a side that has not scored gives null, and on
// a tie the man met first stays.
COURT_ACTOR* MostPoints(const TEAM_AI_RECORD* side)
{
    COURT_ACTOR* best = nullptr;
    int32_t most = 0;
    for (int32_t pass = 0; pass < 2; ++pass) {
        for (COURT_ACTOR* a = side == nullptr ? nullptr : (pass == 0 ? side->onCourt : side->bench); a != nullptr;
             a = Actor_NextSameSide(a)) {
            PLAYER_RECORD* p = Actor_GetRosterPlayer(a);
            if (p == nullptr) continue;
            const int32_t v = Math_RoundToInt(StatStore_GetPlayerStat(p, kStatPoints, 0));
            if (v > most) {
                most = v;
                best = a;
            }
        }
    }
    return best;
}

float Rating(const COURT_ACTOR* a)
{
    PLAYER_RECORD* p = Actor_GetRosterPlayer(a);
    return p != nullptr ? RosterRating_GetOverallRaw(p) : kLowestRating;
}

// Ids below 0 mean "none" in the helpers above, so they are stopped here and not compared with the
// roster.
COURT_ACTOR* ByPlayerId(int32_t id) { return id >= 0 ? CameraSubject_FindByPlayerId(id) : nullptr; }

// The context arrives untyped and is read as a FOCUS_SUBJECT, so a caller using codes 70 or 71
// must pass that record or null.
const COURT_ACTOR* ContextActor(const void* context)
{
    return context != nullptr ? static_cast<const FOCUS_SUBJECT*>(context)->actor : nullptr;
}

void Write(float* out, float x, float y, float z)
{
    out[0] = x;
    out[1] = y;
    out[2] = z;
    out[3] = 1.0f;
}

// Drops the vector's own w: Write puts 1 there, whatever the source held.
void WriteVector(float* out, const VECTOR4& v)
{
    Write(out, v.x, v.y, v.z);
}

// The ball as the camera sees it: the recorded one while a replay plays.
int32_t BallPoint(VECTOR4* out)
{
    // While a record is active the live ball is not consulted, even if the record can't give a
    // position; the point is then the origin. The answer is 1 on every path, so callers need not
    // test it.
    if (Replay_GetActiveRecord() != nullptr) {
        if (!Replay_GetFlaggedRecordPosition(Replay_GetActiveRecord(), out, nullptr, nullptr))
            *out = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
        return 1;
    }
    BALL_RECORD* ball = Ball_GetGameBall();
    if (ball == nullptr) {
        *out = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    } else {
        Ball_GetPosition(ball, out);
    }
    return 1;
}

// The referee state as the director's shots read it: the player the call in force names, the
// side given the restart and the spot play restarts from.
COURT_ACTOR* RefereeNamedPlayer()
{
    const GAME_STATE* g = Game_GetState();
    return g != nullptr && g->call.kind != CALL_NONE ? g->call.player : nullptr;
}

TEAM_AI_RECORD* RefereeNamedSide()
{
    const GAME_STATE* g = Game_GetState();
    return g != nullptr ? g->restartSide : nullptr;
}

int32_t RefereePoint(VECTOR4* out)
{
    const GAME_STATE* g = Game_GetState();
    // The restart spot counts only while a side has been given the restart. Without one, out is
    // left unwritten and the caller must not read it.
    if (g == nullptr || g->restartSide == nullptr) return 0;
    *out = g->restartSpot;
    return 1;
}

// The point of the referees' last call: where its player (the shooter, the fouled player or the
// free-throw shooter) stands; none while no call is recorded.
int32_t RefereeCallPoint(VECTOR4* out)
{
    const GAME_STATE* g = Game_GetState();
    if (g == nullptr || g->call.kind == CALL_NONE || g->call.player == nullptr || g->call.player->motion == nullptr)
        return 0;
    *out = g->call.player->motion->current.position;
    return 1;
}

}  // namespace

// Walks the on-court players only, so a player on the bench gives null even though his id is
// valid. The drill challenge and warm-up codes go through here.
COURT_ACTOR* CameraSubject_FindByPlayerId(int32_t playerId)
{
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        const PLAYER_RECORD* p = Actor_GetRosterPlayer(a);
        if (p != nullptr && p->playerId == playerId) return a;
    }
    return nullptr;
}

// Goes over the players on court and, unless onCourtOnly is set, the bench after them. The first
// of equally rated players stays, so a tie between court and bench goes to the man on court. Null
// for a null side or when nobody has a roster player.
COURT_ACTOR* CameraSubject_GetHighestRated(TEAM_AI_RECORD* side, int32_t onCourtOnly)
{
    COURT_ACTOR* best = nullptr;
    float top = kLowestRating;
    for (int32_t pass = 0; pass < (onCourtOnly ? 1 : 2); ++pass) {
        for (COURT_ACTOR* a = side == nullptr ? nullptr : (pass == 0 ? side->onCourt : side->bench); a != nullptr;
             a = Actor_NextSameSide(a)) {
            const float r = Rating(a);
            if (r > top) {
                top = r;
                best = a;
            }
        }
    }
    return best;
}

// Picks evenly among those rated at least minRating in a single walk, without storing or counting
// them beforehand. The k-th who qualifies replaces the present choice with a chance of about 1 in
// k. With three, the first is taken for certain and survives with 1/2 and then 2/3, which is 1/3,
// the same as the others.
COURT_ACTOR* CameraSubject_GetRandomRated(TEAM_AI_RECORD* side, int32_t onCourtOnly, float minRating)
{
    COURT_ACTOR* taken = nullptr;
    uint32_t count = 0;
    for (int32_t pass = 0; pass < (onCourtOnly ? 1 : 2); ++pass) {
        for (COURT_ACTOR* a = side == nullptr ? nullptr : (pass == 0 ? side->onCourt : side->bench); a != nullptr;
             a = Actor_NextSameSide(a)) {
            // Written as a negated comparison so that a rating that is not a number is skipped as
            // well.
            if (!(Rating(a) >= minRating)) continue;
            // Must go up before the remainder below is taken: it keeps the divisor above 0 and
            // makes the first who qualifies the choice.
            ++count;
            if (static_cast<uint32_t>(Rand_Next64(Rand_GetGlobal())) % count == 0) taken = a;
        }
    }
    return taken;
}

namespace {

// The playing reel's clip is a highlight entry: its player, then its first participant who is
// someone else.
COURT_ACTOR* HighlightClipSubject(int32_t which)
{
    if (HighlightReel_GetCurrent() == nullptr) return nullptr;
    const int32_t entry = HighlightReel_GetClip();
    GAME_PLAYER* first = ReelEntry_GetPlayer(entry);
    if (which == 0) return first != nullptr ? ActorOf(&first->copy) : nullptr;
    const int32_t n = ReelEntry_GetParticipantCount(entry);
    for (int32_t i = 0; i < n; ++i) {
        GAME_PLAYER* p = ReelEntry_GetParticipantPlayer(entry, i);
        // The clip's main player can be listed among the participants too, so he is passed over;
        // otherwise both codes could show the same man.
        if (p != nullptr && p != first) return ActorOf(&p->copy);
    }
    return nullptr;
}

}  // namespace

COURT_ACTOR* CameraSubject_GetPartner(COURT_ACTOR* actor, int32_t which)
{
    if (actor == nullptr) return nullptr;
    if (AI_IsInGroupWalkState(actor)) return Mvs_GetGroupMateAfter(actor, which);
    // A reaction scene's participants stand in a ring: partner n is the n-th after him.
    return GroupScene_NthInRing(actor, which);
}

// The context matters to codes 70 and 71 alone. The codes left out between the bands, such as 30,
// 36, 79 and 87, are the random picks from the group just before them and are handled in the
// switch.
COURT_ACTOR* CameraSubject_GetActor(const void* context, int32_t code)
{
    const GAME_STATE* g = Game_GetState();
    // Each band subtracts one less than its first code, to give a number from 1: code 25 asks for
    // home slot 1 and code 29 for slot 5. A band whose bounds change needs its subtraction changed
    // too.
    if (code >= 25 && code <= 29) return TeamAI_FindPlayerById(Home(), code - 24);
    if (code >= 31 && code <= 35) return TeamAI_FindPlayerById(Away(), code - 30);
    if (code >= 72 && code <= 78) return BenchEntry(Home(), code - 71);
    if (code >= 80 && code <= 86) return BenchEntry(Away(), code - 79);
    if (code >= 88 && code <= 90) return NthOfKind(ACTOR_KIND_REFEREE, code - 87);
    if (code >= 96 && code <= 101) return NthOfKind(ACTOR_KIND_CHEERLEADER, code - 95);
    if (code >= 104 && code <= 113) return NthOfKind(ACTOR_KIND_CAMERAMAN, code - 103);
    switch (code) {
    case 14: return Coach(Home());
    case 15: return Coach(Away());
    case 16: return Coach(g->offence);
    case 17: return Coach(g->defence);
    // Codes 18 to 20 find the player behind another code and then the head coach of his team. The
    // inner call ends in EventPlayer, so the recursion goes one level deep.
    case 18: return CoachOf(CameraSubject_GetActor(context, 49));
    case 19: return CoachOf(CameraSubject_GetActor(context, 51));
    case 20: return CoachOf(CameraSubject_GetActor(context, 52));
    case 21:
    case 22: {
        const TEAM_AI_RECORD* named = RefereeNamedSide();
        // Tested before the comparison, because a null side is not the home side and would pass
        // for the away side. Code 21 then gives the coach of the side that did not get the
        // restart, and 22 the coach of the side that did.
        if (named == nullptr) return nullptr;
        const bool home = named == Home();
        return code == 21 ? Coach(home ? Away() : Home()) : Coach(home ? Home() : Away());
    }
    case 23: return NthOfKind(ACTOR_KIND_ASSISTANT_COACH, 1);
    case 24: return NthOfKind(ACTOR_KIND_ASSISTANT_COACH, 2);
    case 30: return TeamAI_FindPlayerById(Home(), Rand_IntRange(1, 5));
    case 36: return TeamAI_FindPlayerById(Away(), Rand_IntRange(1, 5));
    case 37: return ActorOf(Stats_GetHomeTopPerformer());
    case 38: return ActorOf(Stats_GetAwayTopPerformer());
    case 39: return MostPoints(Home());
    case 40: return MostPoints(Away());
    case 41: {
        // The 42 goes to the director's own player lookup, not back into this switch. The result
        // is a game player, so the record inside it is used to find the actor.
        GAME_PLAYER* p = Director_GetPlayerById(42);
        return p != nullptr ? ActorOf(&p->copy) : nullptr;
    }
    case 42: return CameraSubject_GetHighestRated(Home(), 0);
    case 43: return CameraSubject_GetHighestRated(Away(), 0);
    case 44: return CameraSubject_GetHighestRated(Home(), 1);
    case 45: return CameraSubject_GetHighestRated(Away(), 1);
    // The random pick is held to players on court rated 0.8 or more, and gives null when nobody
    // reaches that.
    case 46: return CameraSubject_GetRandomRated(Home(), 1, 0.8f);
    case 47: return CameraSubject_GetRandomRated(Away(), 1, 0.8f);
    case 48: return EventPlayer(4, 0);
    case 49: return EventPlayer(2, 0);
    case 50: return EventPlayer(5, 0);
    case 51: return EventPlayer(9, 0);
    case 52: return EventPlayer(9, 1);
    case 53: return RefereeNamedPlayer();
    case 54: return Ctrl_GetInbounder();
    case 55: return Injury_GetInjuredActor();
    case 56: return g->refereePlayers[0];
    case 57: return g->refereePlayers[1];
    // Codes 58 and 59 are the man going out and the man coming in of the best-ranked substitution,
    // 60 and 61 the same pair for the second.
    case 58: return RankedSubstitutionPlayer(0, 1);
    case 59: return RankedSubstitutionPlayer(0, 0);
    case 60: return RankedSubstitutionPlayer(1, 1);
    case 61: return RankedSubstitutionPlayer(1, 0);
    case 62:
    case 63: return DrillChal_IsActive() ? ByPlayerId(ChallengeSubjectId(code - 62)) : nullptr;
    case 64:
    case 65: return Game_GetPhase() == PHASE_WARMUP ? ByPlayerId(WarmupSubjectId(code - 64)) : nullptr;
    case 66:
    case 67: return ActorOf(code == 66 ? Interest_GetChosenPlayer() : Interest_GetChosenSecondPlayer());
    case 68:
    case 69: return HighlightClipSubject(code - 68);
    case 70:
    // Code 70 becomes partner 1 and 71 partner 2; 0 would not step away from the actor himself.
    case 71: return CameraSubject_GetPartner(const_cast<COURT_ACTOR*>(ContextActor(context)), code - 69);
    // The draw runs from 1 to 7 whatever the bench holds, so a shorter bench can give null. The
    // other random draws by number work the same way.
    case 79: return BenchEntry(Home(), Rand_IntRange(1, 7));
    case 87: return BenchEntry(Away(), Rand_IntRange(1, 7));
    case 91: return NthOfKind(ACTOR_KIND_REFEREE, Rand_IntRange(1, 3));
    case 92: return NthOfKind(ACTOR_KIND_MASCOT, 1);
    case 93: return NthOfKind(ACTOR_KIND_MOP_BOY, 1);
    case 94: return NthOfKind(ACTOR_KIND_MOP_BOY, 2);
    case 95: return NthOfKind(ACTOR_KIND_MOP_BOY, Rand_Bool() ? 2 : 1);
    case 102: return NthOfKind(ACTOR_KIND_CHEERLEADER, Rand_IntRange(1, 6));
    case 114: return NthOfKind(ACTOR_KIND_CAMERAMAN, Rand_IntRange(1, 20));
    case 115:
    case 117:
    case 118: return NthOfKind(ACTOR_KIND_ANNOUNCER, 1);
    case 116: return NthOfKind(ACTOR_KIND_ANNOUNCER, 2);
    case 119:
    case 120: return GameType_Is7Sub4() ? GameMode_DunkContestGetDunker() : Away()->onCourt;
    case 121: return ActorOf(GameMode_DunkContestGetHostTeamFirstPlayer());
    case 122: return GameType_Is7Sub4() ? GameMode_DunkContestGetNextDunker() : nullptr;
    case 123: return GameMode_ShootoutGetShooter();
    default: return nullptr;
    }
}

// Returns 1 with all four floats written, or 0. On 0 the point is left as it was, except for codes
// 12 and 13.
int32_t CameraSubject_GetPoint(const void*, int32_t code, float* point)
{
    VECTOR4 v;
    switch (code) {
    case 3:
        BallPoint(&v);
        WriteVector(point, v);
        return 1;
    case 4: {
        bool negative;
        // Chooses the basket of the half in play. In a replay the recorded ball decides: at z =
        // -300 the answer is code 5, the basket at z = -1272.54, and at z = 0 it is code 6. In
        // live play the direction of the offence decides, so a ball crossing the middle does not
        // move the target.
        if (Replay_GetActiveRecord() != nullptr) {
            BallPoint(&v);
            negative = v.z < 0.0f;
        } else {
            negative = Game_GetOffenseDirection() < 0;
        }
        return CameraSubject_GetPoint(nullptr, negative ? 5 : 6, point);
    }
    case 5: Write(point, 0.0f, kRimHeight, -kBasketZ); return 1;
    case 6: Write(point, 0.0f, kRimHeight, kBasketZ); return 1;
    case 7: Write(point, 850.0f, 100.0f, -1200.0f); return 1;
    case 8: Write(point, 850.0f, 100.0f, 1200.0f); return 1;
    case 9:
    case 10:
        if (!(code == 9 ? RefereePoint(&v) : RefereeCallPoint(&v))) return 0;
        WriteVector(point, v);
        return 1;
    case 11:
        if (!Stadium_GetDunkZonePoint(&v)) return 0;
        WriteVector(point, v);
        return 1;
    case 12:
    case 13:
        // Without an anchor the point is cleared and its w set to 0, so a caller that ignores the
        // result reads zeros and not old data.
        if (!Stadium_GetSceneAnchor(code - 12, &v)) {
            Write(point, 0.0f, 0.0f, 0.0f);
            point[3] = 0.0f;
            return 0;
        }
        WriteVector(point, v);
        return 1;
    case CAMERA_CODE_CHEERLEADER_CENTRE: {
        VECTOR4 sum = {0.0f, 0.0f, 0.0f, 0.0f};
        int32_t n = 0;
        for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
            // Cheerleaders without motion are left out of both the sum and the count, so they do
            // not drag the average towards the origin.
            if (a->kind != ACTOR_KIND_CHEERLEADER || a->motion == nullptr) continue;
            sum = CameraVec_Add(sum, a->motion->current.position);
            ++n;
        }
        // Averages the positions: two at x = 100 and x = 300 give 200. With none found the
        // division is skipped, and the origin is written with a result of 1.
        if (n > 0) sum = CameraVec_Scale(sum, 1.0f / static_cast<float>(n));
        WriteVector(point, sum);
        return 1;
    }
    default: return 0;
    }
}

// Velocity has w 0, being a direction and not a point. Code 4 also gives zero, although its basket
// can change from one call to the next.
void CameraSubject_GetPointVelocity(const void*, int32_t code, float* velocity)
{
    VECTOR4 v = {0.0f, 0.0f, 0.0f, 0.0f};
    if (code == CAMERA_CODE_BALL) {
        if (Replay_GetActiveRecord() != nullptr) {
            if (!Replay_GetFlaggedRecordPosition(Replay_GetActiveRecord(), nullptr, &v, nullptr))
                v = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
        } else if (BALL_RECORD* ball = Ball_GetGameBall()) {
            Ball_GetVelocity(ball, &v);
        }
    }
    velocity[0] = v.x;
    velocity[1] = v.y;
    velocity[2] = v.z;
    velocity[3] = 0.0f;
}
