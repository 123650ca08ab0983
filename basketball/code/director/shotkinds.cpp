/*
 * Answers the director's questions about one shot by searching the event log, keeping no state of
 * its own. A getter receives a value that holds an event, checks the event's type, finds related
 * events (usually in the same possession) and writes a number, a player or a reference to an event
 * of another kind. Returning 0 without writing means the column has no value, which differs from
 * writing the number 0. The tables near the end bind the getters to their kinds. The kind 112
 * getters also depend on the log's newest event, and some of kind 123 on the live ball, so their
 * answers can change between two reads.
 */
#include "basketball/code/director/shotkinds.h"
#include "basketball/code/gameroles.h"

#include <cmath>
#include <cstdlib>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/director/kindcolumns.h"
#include "basketball/code/director/playkinds.h"
#include "basketball/code/gamestate.h"
#include "common/code/roster/rosterrecords.h"

using namespace dirkinds;

namespace {

// Distance of the basket from the origin along z. Rim contacts are compared with it directly,
// releases through the absolute value of z, so a release at either end of the court works.
constexpr float kBasketZ = 1272.54f;

// ---- The shot's events ----

GAME_EVENT* Before(const GAME_EVENT* e, int32_t type) { return BeforeInPossession(e, type); }
// Gives the first event of the type after e, where Before gives the nearest one behind it; the
// getters below depend on that to pair a shot with its own release and outcome.
GAME_EVENT* After(const GAME_EVENT* e, int32_t type) { return AfterInPossession(e, type); }

// S: the value's event when it is a shot start.
GAME_EVENT* Shot(const DIRECTOR_VALUE* o)
{
    GAME_EVENT* e = EventOf(o);
    return e != nullptr && e->type == 4 ? e : nullptr;
}
// R: the first release after the value's event within its possession.
GAME_EVENT* ReleaseAfter(const GAME_EVENT* e) { return After(e, 1); }
// A null from Shot is passed straight on, so AfterInPossession has to accept a null event. Callers
// then need only one test, on the release.
GAME_EVENT* Release(const DIRECTOR_VALUE* o) { return ReleaseAfter(Shot(o)); }

// Shift is the lowest bit of the packed field and Width its number of bits, so <9, 1> reads bit 9
// alone and <12, 8> reads bits 12 to 19.
template <int32_t Shift, int32_t Width> int32_t ShotField(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* s = Shot(o);
    return s != nullptr ? DirValue_SetInt(out, Field(s->value, Shift, Width)) : 0;
}
// Reads the release's own packed value, whose layout differs from the shot start's: the same shift
// means something else in ShotField.
template <int32_t Shift, int32_t Width> int32_t ReleaseField(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* r = Release(o);
    return r != nullptr ? DirValue_SetInt(out, Field(r->value, Shift, Width)) : 0;
}
// A view of the shot as another kind: the value is handed on unchecked.
template <uint32_t Kind> DIRECTOR_COLUMN View() { return Object(Kind, &Same<Kind>); }

int32_t PointsOf(const GAME_EVENT* release) { return Field(release->value, 22, 4); }

// ---- Kind 122: a shot ----

int32_t FouledAfterCatch(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* s = Shot(o);
    if (s == nullptr) return 0;
    const GAME_EVENT* foul = After(s, 9);
    const GAME_EVENT* caught = Before(s, 30);
    // The code sits in the low five bits, so a value of 43 gives 43 & 31 = 11, which is inside the
    // accepted 11 to 20. Without a foul the code is 0 and falls outside.
    const int32_t code = foul != nullptr ? foul->value & 31 : 0;
    return DirValue_SetInt(out, foul != nullptr && caught != nullptr && code >= 11 && code <= 20 ? 1 : 0);
}

int32_t PointValue(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* s = Shot(o);
    if (s == nullptr) return 0;
    // The release logs what the shot is worth. The shot start's class is read from the clip the
    // shooter plays as the shot starts, which may still be his running clip: a jump shot begun
    // from a run then reads as a lay-up, and a three would be called a two. Only a close shot
    // that never logged a release takes the two-point value.
    const GAME_EVENT* r = ReleaseAfter(s);
    if (r != nullptr) return DirValue_SetInt(out, PointsOf(r));
    const int32_t kind = GameEvent_GetEventShotClass(s);
    // Other classes without a release give no value at all, so a rule can't mistake an unknown
    // worth for a number.
    return kind == 3 || kind == 4 ? DirValue_SetInt(out, Game_GetTwoPointValue()) : 0;
}

int32_t ShotPosition(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out) { return SetEventPosition(Shot(o), out); }

int32_t ContactBefore(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* s = Shot(o);
    if (s == nullptr) return 0;
    const GAME_EVENT* contact = Before(s, 36);
    // A contact 3 seconds old or more is replaced by null, so the column still goes through the
    // setter with an empty reference instead of returning 0 here.
    return DirValue_SetKindRef(out, 64, contact != nullptr && s->gameTime - contact->gameTime < 3.0f ? contact : nullptr);
}

// Picks whichever came first, the make or the miss. When a miss is followed by a make in the same
// possession the miss is returned, because the later make belongs to another attempt. With neither
// logged the result is null.
GAME_EVENT* OutcomeOf(const GAME_EVENT* s)
{
    GAME_EVENT* made = After(s, 2);
    GAME_EVENT* missed = After(s, 3);
    if (made != nullptr && (missed == nullptr || GameEvent_IsNewer(missed, made))) return made;
    return missed;
}

int32_t Outcome(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* s = Shot(o);
    return s != nullptr ? DirValue_SetKindRef(out, 123, OutcomeOf(s)) : 0;
}

int32_t ReleaseEvent(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* r = Release(o);
    return r != nullptr ? DirValue_SetKindRef(out, 120, r) : 0;
}

int32_t PreviousShot(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* s = Shot(o);
    // Uses the log's own search by type instead of the possession-bound Before, as SinceMiss does.
    return s != nullptr ? DirValue_SetKindRef(out, 122, EventLog_FindPreviousOfType(4, s)) : 0;
}

int32_t SinceMiss(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    // Takes an event of any type, not just a shot start, so this column also works when the value
    // holds something else.
    const GAME_EVENT* e = EventOf(o);
    const GAME_EVENT* miss = e != nullptr ? EventLog_FindPreviousOfType(3, e) : nullptr;
    return miss != nullptr ? DirValue_SetFloat(out, e->gameTime - miss->gameTime) : 0;
}

int32_t AttackZ(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* s = Shot(o);
    // Bit 11 decides whether z is kept or mirrored: with the bit clear, a z of -500 is reported as
    // 500.
    return s != nullptr ? DirValue_SetFloat(out, Field(s->value, 11, 1) ? s->z : -s->z) : 0;
}

// ---- Kind 112: the moves that led to the shot ----

GAME_EVENT* BeforeLatest(int32_t type)
{
    // The search starts at the log's newest event, not at the shot the value holds. The kind 112
    // getters built on this therefore describe the latest move, which may be newer than the shot;
    // apart from MoveCode, they do not compare that move's time with the shot's.
    const GAME_EVENT* latest = EventLog_FindLatest();
    return latest != nullptr ? EventLog_FindPreviousOfType(type, latest) : nullptr;
}

int32_t MoveCode(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* s = Shot(o);
    const GAME_EVENT* t80 = BeforeLatest(80);
    if (s == nullptr || t80 == nullptr) return 0;
    const float gap = s->gameTime - t80->gameTime;
    // A negative gap means the move was logged after the shot. Gaps of exactly 0 and exactly 2
    // seconds are both accepted.
    if (gap < 0.0f || gap > 2.0f) return 0;
    const int32_t c = t80->value & 63;
    // This first value survives only for codes 35 to 63, since the chain below overwrites it for
    // everything up to 34. For example 41 gives 41 & 7 = 1, while 23 falls in the 23 to 32 band
    // and gives 5.
    int32_t code = c & 7;
    if (c <= 3) code = c == 0 ? 1 : c == 1 ? 2 : c == 2 ? 6 : 7;
    else if (c <= 13) code = 3;
    else if (c <= 22) code = 4;
    else if (c <= 32) code = 5;
    else if (c <= 34) code = 0;
    return DirValue_SetInt(out, code);
}

int32_t TokenCode(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* t81 = BeforeLatest(81);
    return Shot(o) != nullptr && t81 != nullptr ? DirValue_SetInt(out, Field(t81->value, 6, 2)) : 0;
}

// T80's code less the first of its range [Low, High], -1 outside it.
template <int32_t Low, int32_t High> int32_t MoveRange(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* t80 = BeforeLatest(80);
    if (Shot(o) == nullptr || t80 == nullptr) return 0;
    const int32_t c = t80->value & 63;
    // With the range 14 to 22 a code of 17 gives 3 and a code of 23 gives -1. The -1 is a real
    // value; a missing move gives none.
    return DirValue_SetInt(out, c >= Low && c <= High ? c - Low : -1);
}

int32_t PostMoveShot(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* t80 = BeforeLatest(80);
    if (Shot(o) == nullptr || t80 == nullptr) return 0;
    const GAME_EVENT* post = Before(t80, 25);
    const GAME_EVENT* caught = Before(t80, 30);
    if (post == nullptr || caught == nullptr) return 0;
    // The same player must have both the post event and the catch, the move must come less than 5
    // seconds after the post event, and a type 77 event must follow the post event. That last
    // search is not limited to the time before the move.
    const bool yes = post->player1 == caught->player1 && t80->gameTime - post->gameTime < 5.0f && After(post, 77) != nullptr;
    return DirValue_SetInt(out, yes ? 1 : 0);
}

int32_t LatestShotFlag(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* shot = BeforeLatest(4);
    // The flag is read from the shot found behind the newest event; the value's own shot only has
    // to exist.
    return Shot(o) != nullptr && shot != nullptr ? DirValue_SetInt(out, Field(shot->value, 10, 1)) : 0;
}

int32_t LateMoveCode(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* t80 = BeforeLatest(80);
    if (Shot(o) == nullptr || t80 == nullptr) return 0;
    const int32_t c = t80->value & 63;
    return DirValue_SetInt(out, c == 33 ? 0 : c == 34 ? 1 : -1);
}

int32_t QuickCatchMove(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* s = Shot(o);
    const GAME_EVENT* t80 = BeforeLatest(80);
    const GAME_EVENT* caught = s != nullptr ? Before(s, 30) : nullptr;
    // A missing shot is caught here too, because caught stays null when s is null.
    if (t80 == nullptr || caught == nullptr) return 0;
    return DirValue_SetInt(out, (t80->value & 63) == 23 && s->gameTime - caught->gameTime < 1.0f ? 1 : 0);
}

// ---- Kind 113: shooter against the defender the release named ----

bool Matchup(const DIRECTOR_VALUE* o, const PLAYER_RECORD** shooter, const PLAYER_RECORD** defender)
{
    // The two outputs are written only on success, so callers must test the result before using
    // them. A release that names no second player has no matchup.
    const GAME_EVENT* r = Release(o);
    if (r == nullptr || r->player1 == nullptr || r->player2 == nullptr) return false;
    *shooter = r->player1;
    *defender = r->player2;
    return true;
}

int32_t HeightCode(const DIRECTOR_VALUE* o, int32_t* code)
{
    const PLAYER_RECORD *a = nullptr, *b = nullptr;
    if (!Matchup(o, &a, &b)) return 0;
    // 15.24 centimetres is six inches. A shooter of 206 against 190 gives 0, the reverse gives 1,
    // and 200 against 190 gives 6 because neither has the margin.
    const float d = a->height - b->height;
    *code = d >= 15.24f ? 0 : d <= -15.24f ? 1 : 6;
    return 1;
}

// Weights are compared as whole numbers: a lead of 30 gives 2, while 29, equal weights or a
// lighter shooter give 3. Code 2 is what Outweighs tests.
int32_t WeightCode(const DIRECTOR_VALUE* o, int32_t* code)
{
    const PLAYER_RECORD *a = nullptr, *b = nullptr;
    if (!Matchup(o, &a, &b)) return 0;
    *code = static_cast<int32_t>(a->weight) - static_cast<int32_t>(b->weight) >= 30 ? 2 : 3;
    return 1;
}

int32_t Height(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    int32_t code = 0;
    return HeightCode(o, &code) ? DirValue_SetInt(out, code) : 0;
}

int32_t Weight(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    int32_t code = 0;
    return WeightCode(o, &code) ? DirValue_SetInt(out, code) : 0;
}

int32_t Outweighs(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    int32_t height = 0, weight = 0;
    if (!HeightCode(o, &height) || !WeightCode(o, &weight)) return 0;
    // Gives 0 when the shooter has the 30 weight lead and is not six inches shorter, and 1 for
    // every other matchup.
    return DirValue_SetInt(out, weight == 2 && height != 1 ? 0 : 1);
}

// ---- Kind 114: the shot's situation ----

int32_t AnswerShot(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* s = Shot(o);
    const GAME_EVENT* r = ReleaseAfter(s);
    if (r == nullptr) return 0;
    const int32_t previous = PossessionOf(s) - 1;
    // An earlier shot in this possession means this one is no direct answer. The possession before
    // must exist and still be within the log's window before it is searched.
    if (Before(s, 4) != nullptr || previous < 0 || !EventLog_IsInWindow(previous)) return DirValue_SetInt(out, 0);
    const GAME_EVENT* theirs = EventLog_FindInPossession(previous, 4);
    const GAME_EVENT* theirRelease = EventLog_FindInPossession(previous, 1);
    const bool made = EventLog_FindInPossession(previous, 2) != nullptr;
    if (theirs == nullptr || theirRelease == nullptr || !made) return DirValue_SetInt(out, 0);
    const TEAM_RECORD* ours = GameEvent_TeamOfPlayer(s->player1);
    const TEAM_RECORD* other = GameEvent_TeamOfPlayer(theirs->player1);
    // Both the points and the shot class must match: a three answered by a two gives 0, and so
    // does a three of another class. The team test rules out a previous possession by the same
    // side.
    const bool yes = ours != nullptr && other != nullptr && ours != other && PointsOf(r) == PointsOf(theirRelease) &&
                     GameEvent_GetEventShotClass(s) == GameEvent_GetEventShotClass(theirs);
    return DirValue_SetInt(out, yes ? 1 : 0);
}

int32_t Uncontested(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* r = Release(o);
    return r != nullptr ? DirValue_SetInt(out, Field(r->value, 3, 3) == 4 ? 1 : 0) : 0;
}

int32_t AfterInbound(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* s = Shot(o);
    const GAME_EVENT* inbound = s != nullptr ? Before(s, 18) : nullptr;
    // Without an inbound in the possession there is no value, whereas AfterOffensiveRebound below
    // writes 0 when its event is missing.
    return inbound != nullptr ? DirValue_SetInt(out, s->gameTime - inbound->gameTime < 2.0f ? 1 : 0) : 0;
}

int32_t AfterOffensiveRebound(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* s = Shot(o);
    return s != nullptr ? DirValue_SetInt(out, Before(s, 7) != nullptr ? 1 : 0) : 0;
}

int32_t AssistedLook(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* s = Shot(o);
    if (s == nullptr) return 0;
    const GAME_EVENT* assist = After(s, 5);
    if (assist == nullptr) return DirValue_SetInt(out, 0);
    if (Field(assist->value, 0, 1)) return DirValue_SetInt(out, 1);
    const GAME_EVENT* r = ReleaseAfter(s);
    // The 14 bits from bit 12 span both fields that kind 121 reports, so both must be zero. The
    // release's bits 6 to 8, the first column of kind 116, must also be 0 or 1. A shot without a
    // release can't give 2.
    const bool open = Field(s->value, 12, 14) == 0 && r != nullptr && Field(r->value, 6, 3) <= 1;
    return DirValue_SetInt(out, open ? 2 : 0);
}

int32_t HangFollows(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* s = Shot(o);
    return s != nullptr ? DirValue_SetInt(out, After(s, 68) != nullptr ? 1 : 0) : 0;
}

int32_t AfterPlayCode2(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    return Shot(o) != nullptr ? DirValue_SetInt(out, LiveStats_GetPreviousPlayCode() == 2 ? 1 : 0) : 0;
}

int32_t DeepGain(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* s = Shot(o);
    const int32_t p = PossessionOf(s);
    // The test for a missing shot is made only inside this branch, so PossessionOf has to return
    // -1 for a null event.
    if (p == -1) return s != nullptr ? DirValue_SetInt(out, 0) : 0;
    VECTOR4 at{};
    bool found = false;
    // The pass target is preferred. If there is no pass, or its record yields no target, the loop
    // tries types 8, 27 and 10 in that order and the first one present supplies z.
    if (const GAME_EVENT* pass = EventLog_FindInPossession(p, 19)) found = PassRecord_GetTarget(pass->record, &at) != 0;
    for (int32_t type : {8, 27, 10}) {
        if (found) break;
        if (const GAME_EVENT* e = EventLog_FindInPossession(p, type)) {
            at.z = e->z;
            found = true;
        }
    }
    // 609.6 centimetres is 20 feet: a z of -700 gives 1 and -600 gives 0. With no position found
    // the answer is 0.
    return DirValue_SetInt(out, found && at.z < -609.6f ? 1 : 0);
}

// ---- Kind 117: the shot's form ----

int32_t DefenderInLine(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    // Starts from the value's event whatever its type, so a release only has to follow it in the
    // possession. CloseDefenders does the same.
    const GAME_EVENT* r = ReleaseAfter(EventOf(o));
    COURT_ACTOR* shooter = r != nullptr ? Player_GetActor(r->player1) : nullptr;
    COURT_ACTOR* defender = r != nullptr ? Player_GetActor(r->player2) : nullptr;
    if (shooter == nullptr || defender == nullptr) return 0;
    return DirValue_SetInt(out, Actor_IsWithinLineAngle(defender, shooter, 4551) ? 1 : 0);
}

// Opponents on the court within 0.6 times their height in inches (read as centimetres).
int32_t CloseDefenders(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* r = ReleaseAfter(EventOf(o));
    if (r == nullptr) return 0;
    COURT_ACTOR* shooter = Player_GetActor(r->player1);
    const TEAM_AI_RECORD* side = shooter != nullptr && shooter->team != nullptr ? shooter->team->opponent : nullptr;
    int32_t count = 0, guard = 0;
    // The count of 16 bounds the walk even if the list never ended. A missing shooter leaves side
    // null, so the loop body never runs without one and the answer is 0.
    for (COURT_ACTOR* a = side != nullptr ? side->onCourt : nullptr; a != nullptr && guard < 16; a = Actor_NextSameSide(a), ++guard) {
        const PLAYER_RECORD* p = Actor_GetRosterPlayer(a);
        // A defender 200 centimetres tall counts within 0.6 * 200 * 0.39370078, about 47.2.
        if (p != nullptr && Actor_GetDistToActor(a, shooter) <= 0.6f * p->height * 0.39370078f) ++count;
    }
    return DirValue_SetInt(out, count);
}

// ---- Kind 118: the shot's timing ----

int32_t ShotClockBand(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* r = Release(o);
    // Bit 21 tells whether the seconds in bits 15 to 20 are valid. When it is clear there is no
    // value, so 0 seconds always means a real reading.
    if (r == nullptr || !Field(r->value, 21, 1)) return 0;
    const int32_t seconds = Field(r->value, 15, 6);
    // Three seconds or less give 0, 4 to 12 give 1, and 13 or more give 2.
    return DirValue_SetInt(out, seconds <= 3 ? 0 : seconds <= 12 ? 1 : 2);
}

int32_t ShotClockSeconds(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* r = Release(o);
    return r != nullptr && Field(r->value, 21, 1) ? DirValue_SetInt(out, Field(r->value, 15, 6)) : 0;
}

// Measures from the nearest earlier event of Type in the same possession and gives no value when
// there is none. The value's event may be of any type.
template <int32_t Type> int32_t SinceInPossession(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* e = EventOf(o);
    const GAME_EVENT* before = e != nullptr ? Before(e, Type) : nullptr;
    return before != nullptr ? DirValue_SetFloat(out, e->gameTime - before->gameTime) : 0;
}

// ---- Kind 119: the shot's players ----

int32_t ShotAssister(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* s = Shot(o);
    if (s == nullptr) return 0;
    const GAME_EVENT* assist = After(s, 5);
    return DirValue_SetPlayer(out, assist != nullptr ? assist->player1 : nullptr);
}

int32_t Shooter(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* s = Shot(o);
    return s != nullptr ? DirValue_SetPlayer(out, s->player1) : 0;
}

int32_t NamedDefender(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* r = Release(o);
    return r != nullptr ? DirValue_SetPlayer(out, r->player2) : 0;
}

// ---- Kind 120: the release ----

int32_t ReleasePosition(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* r = EventOf(o);
    // Kind 120 values already hold the release, so the event is checked directly instead of being
    // searched for from a shot start.
    return r != nullptr && r->type == 1 ? SetEventPosition(r, out) : 0;
}

// ---- Kind 123: the outcome ----

GAME_EVENT* OutcomeEvent(const DIRECTOR_VALUE* o)
{
    GAME_EVENT* e = EventOf(o);
    return e != nullptr && (e->type == 2 || e->type == 3) ? e : nullptr;
}

int32_t Made(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* e = OutcomeEvent(o);
    return e != nullptr ? DirValue_SetInt(out, e->type == 2 ? 1 : 0) : 0;
}

// The ball free and on the rim after a shot, or going in.
int32_t BallOnRim(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    if (OutcomeEvent(o) == nullptr) return 0;
    // The outcome event is only a gate. The ball is read as it is now, so the answer holds just
    // around the moment of the shot.
    const BALL_RECORD* ball = Ball_GetGameBall();
    const bool yes = ball != nullptr && ball->holder == nullptr &&
                     ((ball->state == BALL_STATE_SHOT && ball->rimContacts > 0) || ball->state == BALL_STATE_MADE);
    return DirValue_SetInt(out, yes ? 1 : 0);
}

int32_t RimStoryColumn(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* e = OutcomeEvent(o);
    const BALL_RECORD* ball = Ball_GetGameBall();
    VECTOR4 v{};
    // Ball_GetVelocity fills v and the result is read at once. The direction is that of the live
    // ball, so asking for the same outcome later can give another story.
    const bool rising = ball != nullptr && Ball_GetVelocity(ball, &v)->y > 0.0f;
    int32_t story = 0;
    return e != nullptr && ShotKinds_RimStory(e, rising, &story) ? DirValue_SetInt(out, story) : 0;
}

int32_t Rattled(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    if (OutcomeEvent(o) == nullptr) return 0;
    const BALL_RECORD* ball = Ball_GetGameBall();
    // Needs at least 20 counted contacts; 19 still gives 0.
    return DirValue_SetInt(out, ball != nullptr && ball->rimContacts > 19 ? 1 : 0);
}

int32_t CollisionBefore(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* e = OutcomeEvent(o);
    if (e == nullptr) return 0;
    const GAME_EVENT* c = Before(e, 37);
    return DirValue_SetKindRef(out, 108, c != nullptr && e->gameTime - c->gameTime < 5.0f ? c : nullptr);
}

// Takes no index argument, unlike the other getters, which is why its table entry is built with
// Only instead of Object.
int32_t SinceTick(const DIRECTOR_VALUE* o, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* e = OutcomeEvent(o);
    const int32_t p = PossessionOf(e);
    const GAME_EVENT* tick = p != -1 ? EventLog_FindInPossession(p, 84) : nullptr;
    return tick != nullptr ? DirValue_SetFloat(out, e->gameTime - tick->gameTime) : 0;
}

// ---- Tables ----

const std::array<DIRECTOR_COLUMN, 16> k122 = {
    View<119>(),                         View<117>(),                       View<115>(),
    View<118>(),                         View<112>(),                       Object(1, &FouledAfterCatch),
    Object(1, &PointValue),              Object(DIRECTOR_KIND_VECTOR, &ShotPosition), Object(64, &ContactBefore),
    Object(123, &Outcome),               Object(120, &ReleaseEvent),        View<121>(),
    Object(122, &PreviousShot),          Object(0, &SinceMiss),             Object(0, &AttackZ),
    kEnd,
};
// The three MoveRange columns cover the bands that MoveCode reports as 3, 4 and 5, and
// LateMoveCode covers 33 and 34. Changing a band in one place means changing it in the other.
const std::array<DIRECTOR_COLUMN, 11> k112 = {
    Object(1, &MoveCode),       Object(1, &TokenCode),        Object(1, &MoveRange<4, 13>), Object(1, &MoveRange<14, 22>),
    Object(1, &PostMoveShot),   Object(1, &LatestShotFlag),   Object(1, &MoveRange<23, 32>), Object(1, &LateMoveCode),
    Object(1, &ReleaseField<13, 2>), Object(1, &QuickCatchMove), kEnd,
};
const std::array<DIRECTOR_COLUMN, 4> k113 = {Object(1, &Height), Object(1, &Weight), Object(1, &Outweighs), kEnd};
const std::array<DIRECTOR_COLUMN, 11> k114 = {
    Object(1, &AnswerShot),   Object(1, &Uncontested), Object(1, &AfterInbound),          Object(1, &AfterOffensiveRebound),
    Object(1, &AssistedLook), Object(1, &HangFollows), Object(1, &ShotField<9, 1>),       Object(1, &ReleaseField<26, 1>),
    Object(1, &AfterPlayCode2), Object(1, &DeepGain),  kEnd,
};
// Only regroups: a shot value passes from kind 122 through 115 to 113 or 114 unchanged, so the
// getters there still receive the shot start.
const std::array<DIRECTOR_COLUMN, 3> k115 = {View<113>(), View<114>(), kEnd};
// The second field is the one Uncontested compares with 4.
const std::array<DIRECTOR_COLUMN, 3> k116 = {Object(1, &ReleaseField<6, 3>), Object(1, &ReleaseField<3, 3>), kEnd};
const std::array<DIRECTOR_COLUMN, 6> k117 = {View<116>(), Object(1, &ReleaseField<0, 3>), Object(1, &ReleaseField<9, 2>),
                                             Object(1, &DefenderInLine), Object(1, &CloseDefenders), kEnd};
const std::array<DIRECTOR_COLUMN, 5> k118 = {Object(1, &ShotClockBand), Object(1, &ShotClockSeconds), Object(0, &SinceInPossession<83>),
                                             Object(0, &SinceInPossession<30>), kEnd};
const std::array<DIRECTOR_COLUMN, 4> k119 = {Object(151, &ShotAssister), Object(151, &Shooter), Object(151, &NamedDefender), kEnd};
const std::array<DIRECTOR_COLUMN, 2> k120 = {Object(DIRECTOR_KIND_VECTOR, &ReleasePosition), kEnd};
const std::array<DIRECTOR_COLUMN, 3> k121 = {Object(1, &ShotField<12, 8>), Object(1, &ShotField<20, 6>), kEnd};
const std::array<DIRECTOR_COLUMN, 7> k123 = {Object(1, &Made), Object(1, &BallOnRim), Object(1, &RimStoryColumn), Object(1, &Rattled),
                                             Object(108, &CollisionBefore), Only(0, &SinceTick), kEnd};

// The declared sizes include the closing kEnd, hence the minus one: 16 entries in k122 are 15
// columns. A new column needs both the array size and the number here raised. A size larger than
// its list still compiles and leaves blank entries after kEnd, which these checks do not notice.
static_assert(k122.size() - 1 == 15 && k112.size() - 1 == 10 && k113.size() - 1 == 3 && k114.size() - 1 == 10);
static_assert(k115.size() - 1 == 2 && k116.size() - 1 == 2 && k117.size() - 1 == 5 && k118.size() - 1 == 4);
static_assert(k119.size() - 1 == 3 && k120.size() - 1 == 1 && k121.size() - 1 == 2 && k123.size() - 1 == 6);

const DIRVALUE_KIND_ENTRY kKinds[] = {
    Entry(122, k122), Entry(112, k112), Entry(113, k113), Entry(114, k114), Entry(115, k115), Entry(116, k116),
    Entry(117, k117), Entry(118, k118), Entry(119, k119), Entry(120, k120), Entry(121, k121), Entry(123, k123),
};

// Which side of the rim a contact at (x, z) of the attacking frame met: 5 short, 6 long, 3 left,
// 4 right.
int32_t RimSide(const GAME_EVENT* c)
{
    // The larger offset wins. At z 1260 and x 4, d is -12, so the contact is short (5); at z 1285
    // it is 12, so long (6); with x -15 it is left (3) in both cases. d can't be 0 once the
    // comparison below holds, so d < 1 there means negative.
    const int32_t d = static_cast<int32_t>(c->z - kBasketZ);
    if (std::fabs(c->x) < static_cast<float>(std::abs(d))) return d < 1 ? 5 : 6;
    return c->x > 0.0f ? 4 : 3;
}

// Where the shooter stood against the basket: 1 and 2 beside it, 3 beyond, 4 in front.
int32_t ReleaseSide(const GAME_EVENT* r)
{
    // The absolute z makes both ends alike. A release at x 200, z -900 has e = -372.54 and is in
    // front (4); at x 400, z 1200, e is -72.54, so it is beside, on the positive x side (2). A tie
    // counts as front or beyond.
    const float e = std::fabs(r->z) - kBasketZ;
    if (std::fabs(e) < std::fabs(r->x)) return r->x > 0.0f ? 2 : 1;
    return e < 0.0f ? 4 : 3;
}

// For a release from beside the basket the result is 1 when the contact has the same side of x as
// the shooter and 2 when it has the other. For a release from in front or beyond it is the plain
// rim side, 3 to 6.
int32_t RelativeSide(const GAME_EVENT* c, int32_t release)
{
    if (release == 1) return c->x > 0.0f ? 2 : 1;
    if (release == 2) return c->x > 0.0f ? 1 : 2;
    return RimSide(c);
}

// A missing event is never later, and an event at the same game time isn't either.
bool Later(const GAME_EVENT* e, const GAME_EVENT* than) { return e != nullptr && e->gameTime > than->gameTime; }

}  // namespace

// Tests run from the most specific case to the plain one, and the first match decides the story,
// so their order matters. The result is 0, with story untouched, only when the possession has no
// release before the outcome.
int32_t ShotKinds_RimStory(const GAME_EVENT* outcome, bool rising, int32_t* story)
{
    const GAME_EVENT* r = Before(outcome, 1);
    if (r == nullptr) return 0;
    // The comma stores the story and then returns 1, a form the returns below share. Code 13 is
    // also the answer for the other patterns that fit no named story.
    if (Later(Before(outcome, 24), r) || Later(Before(outcome, 50), r)) return *story = 13, 1;
    // c1 is the newest contact and c3 the oldest of at most three; earlier ones are not looked at.
    const GAME_EVENT* c1 = Before(outcome, 38);
    const GAME_EVENT* c2 = c1 != nullptr ? Before(c1, 38) : nullptr;
    const GAME_EVENT* c3 = c2 != nullptr ? Before(c2, 38) : nullptr;
    const GAME_EVENT* board = Before(outcome, 39);
    const bool made = outcome->type == 2;
    // Nothing touched rim or board after the release: 10 for a make and 0 for a miss.
    if (!Later(c1, r) && !Later(board, r)) return *story = made ? 10 : 0, 1;
    // More than a second between the last rim contact and the outcome gives 7, whatever the
    // earlier contacts were.
    if (c1 != nullptr && outcome->gameTime - c1->gameTime > 1.0f) return *story = 7, 1;
    const GAME_EVENT* oldest = c3 != nullptr ? c3 : c2 != nullptr ? c2 : c1;
    const float first = oldest != nullptr ? oldest->gameTime : 0.0f;
    // The board must have been met before the oldest contact collected, not merely before the last
    // one.
    if (Later(board, r) && board->gameTime < first) return *story = 11, 1;
    // Reached when only the board was hit. The lines below read c1, so this test has to come
    // before them.
    if (c1 == nullptr) return *story = 13, 1;
    const int32_t release = ReleaseSide(r);
    // The side must change both times: left, right, left gives 8, while left, left, right gives
    // 13.
    if (c2 != nullptr && c3 != nullptr) return *story = RimSide(c2) != RimSide(c1) && RimSide(c3) != RimSide(c2) ? 8 : 13, 1;
    if (c2 != nullptr) {
        if (RimSide(c1) == RimSide(c2)) return *story = 13, 1;
        // Separates an outcome that came straight off the last contact from a later one. For a
        // rising ball, near selects the side of the older contact and otherwise gives 9; for a
        // falling ball, near gives 13 and otherwise the side of the newer contact.
        const bool near = outcome->gameTime - c1->gameTime <= 0.1f;
        if (rising) return *story = near ? RelativeSide(c2, release) : 9, 1;
        return *story = near ? 13 : RelativeSide(c1, release), 1;
    }
    // A single contact names a side only while the ball is rising; a level or falling ball gives
    // 12.
    return *story = rising ? RelativeSide(c1, release) : 12, 1;
}

// Hands out a pointer to the static table, so the caller must not free it. The count comes from
// the array's size and follows when an entry is added.
const DIRVALUE_KIND_ENTRY* ShotKinds_GetKindTables(uint32_t* count)
{
    *count = static_cast<uint32_t>(sizeof kKinds / sizeof kKinds[0]);
    return kKinds;
}
