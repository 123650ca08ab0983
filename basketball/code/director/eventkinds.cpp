/*
 * Answers director variables about game events by filling a DIRECTOR_VALUE from the event log, the
 * ball, the drill and the live game state. Getters are grouped by the kind of object they are
 * asked about and placed in column tables that end in kEnd; EventKinds_GetKindTables hands out the
 * directory of those tables. A getter that returns 0 yields no value, which is different from
 * writing the number 0 or an empty player and returning the setter's result. Some getters start
 * from the object's event, while others ignore the object and read the current state.
 */
#include "basketball/code/director/eventkinds.h"
#include "basketball/code/gameroles.h"

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/intensity.h"
#include "basketball/code/ai/isolation.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/director/gamedirector.h"
#include "basketball/code/director/kindcolumns.h"
#include "basketball/code/director/playkinds.h"
#include "basketball/code/gamemodehooks.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/violations.h"
#include "basketball/code/director/featured.h"
#include "common/code/director/sequence.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/eventstore.h"
#include "basketball/code/gamedata.h"
#include "common/code/menus/loadinganimation.h"
#include "basketball/code/ai/drill.h"
#include "common/code/roster/playerrec.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/drillchal.h"

using namespace dirkinds;

namespace {

// E itself when of the type, else the previous event of the type anywhere before it.
GAME_EVENT* ThisOrPrevious(GAME_EVENT* e, int32_t type)
{
    // A null event has no place in the log to search back from, and the type test below would read
    // through it.
    if (e == nullptr) return nullptr;
    return e->type == type ? e : EventLog_FindPreviousOfType(type, e);
}

// A missing event still writes an empty player and returns the setter's own result, so callers
// that want no value must test the event first, as ScorerBeforeLatest does.
int32_t SetPlayerOf(const GAME_EVENT* e, DIRECTOR_VALUE* out) { return DirValue_SetPlayer(out, e != nullptr ? e->player1 : nullptr); }

// A player that must be there: no value for an empty one.
int32_t SetNamedPlayer(PLAYER_RECORD* player, DIRECTOR_VALUE* out)
{
    // The player is written before the test, so out is touched even when the result is 0; callers
    // must go by the return value.
    DirValue_SetPlayer(out, player);
    return player != nullptr ? 1 : 0;
}

// ---- Kind 167: a game event and the players around it ----

int32_t CatcherFacesOpponent(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    // With no such event, or a player without an actor, the answer is the number 0 rather than no
    // value.
    const GAME_EVENT* c = LatestInPossession(EventOf(o), 30);
    COURT_ACTOR* actor = c != nullptr ? Player_GetActor(c->player1) : nullptr;
    return DirValue_SetInt(out, actor != nullptr && AI_FindFacedOpponent(actor) != nullptr ? 1 : 0);
}

int32_t DefenderUnmarked(DIRECTOR_VALUE* out)
{
    // Answers 1 at the first defending actor with neither bit of mask 6 set in its situation
    // flags: flags 1 give 1 & 6 = 0 and end the walk, flags 4 go on to the next actor. The guard
    // stops the walk after 16 actors should the same-side links never end. No defence gives 0.
    const TEAM_AI_RECORD* defence = Game_GetState()->defence;
    int32_t guard = 0;
    for (COURT_ACTOR* a = defence != nullptr ? defence->onCourt : nullptr; a != nullptr && guard < 16; a = Actor_NextSameSide(a), ++guard) {
        if ((Game_GetSituationFlags(a->id) & 6) == 0) return DirValue_SetInt(out, 1);
    }
    return DirValue_SetInt(out, 0);
}

int32_t HolderIsolating(DIRECTOR_VALUE* out)
{
    const BALL_RECORD* ball = Ball_GetGameBall();
    // No ball means no value, while a ball nobody holds gives the number 0.
    if (ball == nullptr) return 0;
    COURT_ACTOR* holder = Ball_GetHolder(ball);
    return DirValue_SetInt(out, holder != nullptr && Bhv_IsIsolating(holder) ? 1 : 0);
}

// The ball keeps its attach time on the gameplay clock, so the holding time is read on that
// clock too: it stands still through pauses and replays with the ball.
int32_t HoldingSeconds(DIRECTOR_VALUE* out)
{
    const BALL_RECORD* ball = Ball_GetGameBall();
    if (ball == nullptr) return 0;
    // A loose ball reads as 0.0, since the attach time is only of use while there is a holder to
    // measure for.
    if (Ball_GetHolder(ball) == nullptr) return DirValue_SetFloat(out, 0.0f);
    return DirValue_SetFloat(out, Gameplay_GetTime() - ball->attachTime);
}

// An event of a possession that has left the log's window has nothing around it to search.
bool OutsideWindow(const GAME_EVENT* e) { return e != nullptr && PossessionOf(e) == -1; }

// Gives player1 of the event of this type found in the object event's possession. Within the
// window, a failed search still goes to the setter as an empty player.
template <int32_t Type> int32_t LatestPlayer(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    if (OutsideWindow(EventOf(o))) return 0;
    return SetPlayerOf(LatestInPossession(EventOf(o), Type), out);
}

// An event of type 5 answers with its own player1. From a type 2 event the search for the 5 runs
// backward within the possession, from other types it runs forward.
int32_t Assister(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* e = EventOf(o);
    if (e == nullptr || OutsideWindow(e)) return 0;
    if (e->type == 5) return SetPlayerOf(e, out);
    return SetPlayerOf(e->type == 2 ? BeforeInPossession(e, 5) : AfterInPossession(e, 5), out);
}

// Turns a participant's id into the player on court: the id finds the roster record, the record
// finds the actor, and the actor gives the player that is written. A break in the chain during an
// active challenge writes an empty player; only an inactive challenge gives no value.
template <bool Current> int32_t ChallengePlayer(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    if (!DrillChal_IsActive()) return 0;
    // The other participant is the duel's other side; other sessions have none.
    const int32_t current = DrillChal_GetParticipant();
    // With two participants 1 - current swaps 0 and 1. Another count gives -1 for the other side,
    // which becomes id 0 below and so finds nobody.
    const int32_t index = Current ? current : DrillChal_GetParticipantCount() == 2 ? 1 - current : -1;
    const int32_t id = index >= 0 ? DrillChal_GetParticipantPlayerId(DrillChal_GetSession(), index) : 0;
    PLAYER_RECORD* roster = id > 0 ? Roster_FindPlayerById(static_cast<uint32_t>(id), nullptr) : nullptr;
    COURT_ACTOR* actor = roster != nullptr ? Player_FindActorByRoster(roster) : nullptr;
    return DirValue_SetPlayer(out, actor != nullptr ? Actor_GetRosterPlayer(actor) : nullptr);
}

template <int32_t Type, bool Second, bool MustExist> int32_t CallParticipant(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* e = ThisOrPrevious(EventOf(o), Type);
    // MustExist decides what a missing call means: with it there is no value, without it an empty
    // player is written. A null object event gives no value in both cases.
    if (e == nullptr) return MustExist || EventOf(o) == nullptr ? 0 : DirValue_SetPlayer(out, nullptr);
    return DirValue_SetPlayer(out, Second ? e->player2 : e->player1);
}

template <PLAYER_RECORD* (*Get)()> int32_t Chosen(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetPlayer(out, Get()); }

// The search starts at the newest event of the whole log, not at the object's event, and is not
// limited to a possession.
int32_t ScorerBeforeLatest(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* latest = EventLog_FindLatest();
    const GAME_EVENT* basket = latest != nullptr ? EventLog_FindPreviousOfType(2, latest) : nullptr;
    return basket != nullptr ? SetPlayerOf(basket, out) : 0;
}

template <PLAYER_RECORD* (*Hook)()> int32_t ModePlayer(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    // The hooks are asked in the warm-up phase only; at other times the column has no value.
    if (Game_GetPhase() != PHASE_WARMUP) return 0;
    PLAYER_RECORD* player = Hook();
    // The warm-up hands over its game player, whose actor is found by the roster record he was
    // copied from, as for a mode that hands the roster record itself.
    if (player != nullptr && GameData_GetPlayerIndex(player) >= 0) player = reinterpret_cast<GAME_PLAYER*>(player)->rosterPlayer;
    COURT_ACTOR* actor = player != nullptr ? Player_FindActorByRoster(player) : nullptr;
    return actor != nullptr ? SetNamedPlayer(Actor_GetRosterPlayer(actor), out) : 0;
}

template <int32_t (*Hook)()> int32_t ModeNumber(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    if (Game_GetPhase() != PHASE_WARMUP) return 0;
    const int32_t n = Hook();
    // Only -1 stands for no number, so a slot of 0 is a valid answer.
    return n != -1 ? DirValue_SetInt(out, n) : 0;
}

int32_t NoPlayer(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE*) { return 0; }

template <bool Receiver> int32_t PassPlayer(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* pass = LatestInPossession(EventOf(o), 19);
    // The payload size is checked against the record before the cast, so a shorter payload is
    // never read past its end; a null payload gives no value as well.
    if (pass == nullptr || EventStore_GetPayloadSize(19, 1) < sizeof(PASS_EVENT_RECORD) || pass->record->payload[1] == nullptr) return 0;
    const PASS_EVENT_RECORD* r = static_cast<const PASS_EVENT_RECORD*>(pass->record->payload[1]);
    return DirValue_SetPlayer(out, Receiver ? r->receiver : r->passer);
}

// Looks for types 7 and 8 separately, each starting with the event itself, and keeps the one with
// the later gameTime. A 7 at 100.0 beats an 8 at 95.0; at equal times the 8 is kept, because the
// comparison is strict.
int32_t Rebounder(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    GAME_EVENT* e = EventOf(o);
    const GAME_EVENT* r7 = ThisOrPrevious(e, 7);
    const GAME_EVENT* r8 = ThisOrPrevious(e, 8);
    const GAME_EVENT* r = r8;
    if (r7 != nullptr && (r8 == nullptr || r7->gameTime > r8->gameTime)) r = r7;
    return r != nullptr ? SetPlayerOf(r, out) : 0;
}

int32_t ShotMover(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* e = EventOf(o);
    if (e == nullptr) return 0;
    // Only an event of type 80 names the player itself; for other types the log's recent player is
    // used, whatever the object event is.
    return DirValue_SetPlayer(out, e->type == 80 ? e->player1 : EventLog_PickRecentPlayer());
}

template <bool Second> int32_t MoveParticipant(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* e = EventOf(o);
    // The possession is checked first, so the move search runs only for an event whose possession
    // is still in the log's window.
    const GAME_EVENT* move = PossessionOf(e) != -1 ? GameEvent_FindLatestMove(e) : nullptr;
    return move != nullptr ? SetNamedPlayer(Second ? move->player2 : move->player1, out) : 0;
}

int32_t Injured(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* e = EventOf(o);
    const GAME_EVENT* injury = e != nullptr ? EventLog_FindPreviousOfType(12, e) : nullptr;
    if (injury == nullptr) return 0;
    // The player comes from the event's record instead of player1. It starts as null, so a record
    // that yields nobody writes an empty player.
    PLAYER_RECORD* player = nullptr;
    EventLog_GetRecordPlayer(injury->record, &player);
    return DirValue_SetPlayer(out, player);
}

// Ignores the object and searches the possession of the director's current game event. Mind the
// flag: true picks player1, so column 30 gives player2 and column 31 player1.
template <bool First> int32_t CurrentStealer(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* steal = LatestInPossession(GameDirector_CurrentGameEvent(), 24);
    return steal != nullptr ? SetNamedPlayer(First ? steal->player1 : steal->player2, out) : 0;
}

template <bool Second> int32_t Participant(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* e = EventOf(o);
    return e != nullptr ? DirValue_SetPlayer(out, Second ? e->player2 : e->player1) : 0;
}

template <PLAYER_RECORD* (*Get)()> int32_t LoadingPlayer(DIRECTOR_VALUE* out)
{
    // These columns have a value only in game type 0; the loading screen is not asked otherwise.
    if (Game_GetGameType() != 0) return 0;
    return SetNamedPlayer(Get(), out);
}

// ---- Kind 60: the latest event with its possession's facts ----

const TEAM_SITUATION* SituationOf(const GAME_EVENT* e)
{
    // Possession -1 must not reach the log lookup; the kind 60 getters built on this turn the null
    // into no value.
    const int32_t p = PossessionOf(e);
    return p != -1 ? EventLog_GetPossessionStart(p) : nullptr;
}

int32_t Trading(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const TEAM_SITUATION* s = SituationOf(EventOf(o));
    // The cast makes the byte signed, so a stored 0xFE is reported as -2 and not 254.
    return s != nullptr ? DirValue_SetInt(out, static_cast<int8_t>(s->run)) : 0;
}

int32_t LeadChanges(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const TEAM_SITUATION* s = SituationOf(EventOf(o));
    return s != nullptr ? DirValue_SetInt(out, static_cast<int8_t>(s->leadChanges)) : 0;
}

int32_t SinceLeadLost(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* e = EventOf(o);
    const TEAM_SITUATION* s = SituationOf(e);
    if (s == nullptr) return 0;
    // A time of -1.0 means that side has not lost a lead. The home side's time is taken whenever
    // it is set, even if the away side has one too. An event at 125.5 with a loss at 100.0 gives
    // 25, the fraction being cut off; with neither time set the answer is 0.
    const float lost = s->home.lostLeadAt != -1.0f ? s->home.lostLeadAt : s->away.lostLeadAt;
    return DirValue_SetInt(out, lost != -1.0f ? static_cast<int32_t>(e->gameTime - lost) : 0);
}

int32_t Tied(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    // Uses the score at the moment of the call, not the score when the object event happened.
    return DirValue_SetInt(out, Game_GetScoreMargin(TeamAI_GetHomeRecord()) == 0 ? 1 : 0);
}

int32_t MarginBand(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, GameFlow_GetScoreBand()); }

// ---- Kinds 63 and 62: a rebound and its flags ----

int32_t Offensive(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* e = EventOf(o);
    return e != nullptr ? DirValue_SetInt(out, e->type == 7 ? 1 : 0) : 0;
}

int32_t StillFresh(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* e = EventOf(o);
    const GAME_EVENT* latest = EventLog_FindLatest();
    if (e == nullptr) return 0;
    // Freshness is measured against the newest logged event, not a running clock, so an event
    // stays fresh until something is logged more than 3.0 later. For an event at 50.0, a newest
    // event at 53.0 gives 1 and one at 53.5 gives 0.
    return DirValue_SetInt(out, latest != nullptr && latest->gameTime <= e->gameTime + 3.0f ? 1 : 0);
}

template <int32_t N> int32_t ValueBit(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* e = EventOf(o);
    return e != nullptr ? DirValue_SetInt(out, Field(e->value, N, 1)) : 0;
}

// ---- Kind 64: the body contact before a shot ----

int32_t ContactCode(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const GAME_EVENT* e = EventOf(o);
    // A real event gives 0 to 3 from the low two bits, so -1 cannot be mistaken for a code; it is
    // written as a value even though there is no event.
    return DirValue_SetInt(out, e != nullptr ? e->value & 3 : -1);
}

// ---- Kind 215: drill targets ----

int32_t SpecialEventIndex(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    if (Game_GetGameType() != GAME_TYPE_STREET) return 0;
    return DirValue_SetInt(out, GameSettings_GetRecord()->specialEventIndex);
}

int32_t FirstDrillState(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    // The scratch value is reported only while the drill with index 0 runs; another drill gives no
    // value.
    if (!Drill_IsActive() || Drill_GetIndex() != 0) return 0;
    return DirValue_SetInt(out, Drill_GetScratchValue());
}

// The code a drill shot carries for a target (bits 3-4, 5-6 and 7-8 of the current possession's
// latest shot start); 3 without one.
template <int32_t Target> int32_t ShotTargetCode(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    // For target 1 the field starts at bit 3 + 2 * 1 = 5, so a shot value of 0x40 gives code 2. A
    // shot can carry 3 itself, so that result does not prove there was no shot.
    const GAME_EVENT* shot = EventLog_FindInPossession(EventLog_GetPossession(), 4);
    return DirValue_SetInt(out, shot != nullptr ? Field(shot->value, 3 + 2 * Target, 2) : 3);
}

int32_t HolderTargetCode(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    // The same 3 that ShotTargetCode gives without a shot; returning here also keeps the position
    // read below from a null holder.
    if (ball == nullptr || ball->holder == nullptr) return DirValue_SetInt(out, 3);
    VECTOR4 at{};
    Actor_GetPosition(ball->holder, &at);
    return DirValue_SetInt(out, Drill_GetTargetRing(2, &at));
}

// ---- Kind 13 ----

int32_t FirstEntryValue(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, PresSeq_GetFirstEntryValue()); }

// ---- Tables ----

const std::array<DIRECTOR_COLUMN, 38> k167 = {
    Object(1, &CatcherFacesOpponent),                      // 0
    Plain(1, &DefenderUnmarked),                           // 1
    Plain(1, &HolderIsolating),                            // 2
    Plain(0, &HoldingSeconds),                             // 3
    Object(151, &LatestPlayer<40>),                        // 4
    Object(151, &Assister),                                // 5
    Object(151, &LatestPlayer<30>),                        // 6
    Object(151, &LatestPlayer<6>),                         // 7
    Object(151, &ChallengePlayer<true>),                   // 8
    Object(151, &ChallengePlayer<false>),                  // 9
    Object(151, &CallParticipant<9, false, true>),         // 10
    Object(151, &CallParticipant<9, true, true>),          // 11
    Object(151, &CallParticipant<32, false, false>),       // 12
    Object(151, &Chosen<&Director_GetSpotlightPlayer>),    // 13
    Object(151, &Chosen<&Director_GetFeaturedAway>),       // 14
    Object(151, &Chosen<&Director_GetFeaturedHome>),       // 15
    Object(151, &ScorerBeforeLatest),                      // 16
    Object(151, &ModePlayer<&GameMode_GetHomePick>),       // 17
    Object(151, &ModePlayer<&GameMode_GetAwayPick>),       // 18
    Object(1, &ModeNumber<&GameMode_FindHomePickSlot>),   // 19
    Object(1, &ModeNumber<&GameMode_FindAwayPickSlot>),   // 20
    Object(151, &NoPlayer),                                // 21
    Object(151, &PassPlayer<false>),                       // 22
    Object(151, &PassPlayer<true>),                        // 23
    Object(151, &Rebounder),                               // 24
    Object(151, &ShotMover),                               // 25
    Object(151, &MoveParticipant<false>),                  // 26
    Object(151, &MoveParticipant<true>),                   // 27
    Object(151, &LatestPlayer<10>),                        // 28
    Object(151, &Injured),                                 // 29
    Object(151, &CurrentStealer<false>),                   // 30
    Object(151, &CurrentStealer<true>),                    // 31
    Object(151, &Participant<false>),                      // 32
    Object(151, &Participant<true>),                       // 33
    Only(166, &Namespace<166>),                            // 34
    Plain(151, &LoadingPlayer<&LoadingScreen_GetHomeFeatured>),  // 35
    Plain(151, &LoadingPlayer<&LoadingScreen_GetAwayFeatured>),  // 36
    kEnd,
};
// A column is found by its place in the table, so new ones belong just before kEnd; inserting one
// earlier renumbers those after it.
const std::array<DIRECTOR_COLUMN, 6> k60 = {Object(1, &Trading), Object(1, &LeadChanges), Object(1, &SinceLeadLost),
                                            Object(1, &Tied), Object(1, &MarginBand), kEnd};
// Column 0 has result kind 62, whose own columns are the flag bits in k62.
const std::array<DIRECTOR_COLUMN, 6> k63 = {Object(62, &Same<62>), Object(DIRECTOR_KIND_VECTOR, &EventPosition), Object(1, &Offensive),
                                            Object(151, &Participant<false>), Object(1, &StillFresh), kEnd};
// Column number and bit number are the same here, 0 to 8.
const std::array<DIRECTOR_COLUMN, 10> k62 = {Object(1, &ValueBit<0>), Object(1, &ValueBit<1>), Object(1, &ValueBit<2>),
                                             Object(1, &ValueBit<3>), Object(1, &ValueBit<4>), Object(1, &ValueBit<5>),
                                             Object(1, &ValueBit<6>), Object(1, &ValueBit<7>), Object(1, &ValueBit<8>), kEnd};
const std::array<DIRECTOR_COLUMN, 3> k64 = {Object(1, &ContactCode), Object(151, &Participant<false>), kEnd};
const std::array<DIRECTOR_COLUMN, 9> k215 = {
    Object(45, &Same<45>),         Object(1, &SpecialEventIndex), Object(1, &FirstDrillState),  Object(1, &ShotTargetCode<0>),
    Object(1, &ShotTargetCode<1>), Object(1, &ShotTargetCode<2>), Object(1, &HolderTargetCode), Object(1, &HolderTargetCode),
    kEnd,
};
const std::array<DIRECTOR_COLUMN, 2> k13 = {Object(1, &FirstEntryValue), kEnd};

// The sizes include the closing kEnd, hence the minus one: the 38 entries of k167 are columns 0 to
// 36. Adding a column means raising both the declared array size and the count here.
static_assert(k167.size() - 1 == 37 && k60.size() - 1 == 5 && k63.size() - 1 == 5 && k62.size() - 1 == 9);
static_assert(k64.size() - 1 == 2 && k215.size() - 1 == 8 && k13.size() - 1 == 1);

const DIRVALUE_KIND_ENTRY kKinds[] = {
    Entry(167, k167), Entry(60, k60), Entry(63, k63), Entry(62, k62), Entry(64, k64), Entry(215, k215), Entry(13, k13),
};

}  // namespace

// Finds the actor whose game player was copied from this roster record. The match is by address,
// so passing the game copy itself finds nobody; ModePlayer therefore unwraps such a copy first.
COURT_ACTOR* Player_FindActorByRoster(const PLAYER_RECORD* roster)
{
    if (roster == nullptr) return nullptr;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (a->kind != ACTOR_KIND_PLAYER) continue;
        const PLAYER_RECORD* copy = Actor_GetRosterPlayer(a);
        // An index below 0 means the record is not one of the game's players, and the cast below
        // would then read a rosterPlayer field that is not there.
        if (copy == nullptr || GameData_GetPlayerIndex(copy) < 0) continue;
        if (reinterpret_cast<const GAME_PLAYER*>(copy)->rosterPlayer == roster) return a;
    }
    return nullptr;
}

// count is written without a test and must not be null. The returned array is static, so it stays
// valid and the caller must not free it.
const DIRVALUE_KIND_ENTRY* EventKinds_GetKindTables(uint32_t* count)
{
    *count = static_cast<uint32_t>(sizeof kKinds / sizeof kKinds[0]);
    return kKinds;
}
