/*
 * Resolves small integer ids to the player, team, staff member or team name they stand for at the
 * moment of the call. Most lookups start from a reference event, the one being handled or else the
 * newest logged, and read the latest event of some type in that event's possession. A player id
 * first gives a PLAYER_RECORD, which Subjects_EntryOf maps to the GAME_PLAYER that holds it. One
 * static register block keeps the current subject player, team and two number pairs; its setters
 * resolve ids at once, so later events do not alter what is stored. Subjects_InstallQueries
 * connects the lookups to the shared director and runs during static initialisation.
 */
#include "basketball/code/director/subjects.h"

#include <cstring>

#include "common/code/animation/actor.h"
#include "common/code/director/director.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/topperformer.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/gamestate.h"
#include "common/code/replay/highlightreel.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/teamrec.h"
#include "common/code/shell/gameloop.h"
#include "common/code/camera/interests.h"
#include "basketball/code/commentary/commentary.h"
#include "basketball/code/commentary/presentation.h"
#include "basketball/code/director/gameanalysis.h"
#include "basketball/code/director/gamedirector.h"
#include "basketball/code/director/gametimers.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/random.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/gamemodehooks.h"

namespace {

SUBJECT_REGISTERS g_registers;

// The game event the director handles now, or the newest ordinary one of the log.
const GAME_EVENT* ReferenceEvent()
{
    const GAME_EVENT* e = GameDirector_CurrentGameEvent();
    return e != nullptr ? e : EventLog_FindLatest();
}

// The newest event of the type in the reference event's possession.
const GAME_EVENT* Latest(const GAME_EVENT* ref, int32_t type)
{
    // The search stays inside one possession, so ids built on it turn null again when the
    // reference moves to a possession without such an event.
    return EventLog_FindInPossession(EventLog_GetEventPossession(ref), type);
}

PLAYER_RECORD* First(const GAME_EVENT* e) { return e != nullptr ? e->player1 : nullptr; }
PLAYER_RECORD* Second(const GAME_EVENT* e) { return e != nullptr ? e->player2 : nullptr; }

// The on-court player of the side whose player id is the slot (1 to 5).
PLAYER_RECORD* Slot(TEAM_AI_RECORD* side, int32_t slot)
{
    if (side == nullptr) return nullptr;
    COURT_ACTOR* actor = TeamAI_FindPlayerById(side, slot);
    return actor != nullptr ? Actor_GetRosterPlayer(actor) : nullptr;
}

// These two read the side on offence or defence right now, while team ids 102 and 103 use the
// snapshot of the possession's start, so the two can disagree after the ball changes hands.
TEAM_AI_RECORD* Offence() { return Game_GetState()->offence; }
TEAM_AI_RECORD* Defence() { return Game_GetState()->defence; }

// The index counts from 0, so n = 0 is the first player; a list that ends early gives null.
PLAYER_RECORD* NthPlayer(PLAYER_RECORD* (*first)(), PLAYER_RECORD* (*next)(PLAYER_RECORD*), int32_t n)
{
    PLAYER_RECORD* p = first();
    for (int32_t i = 0; i < n && p != nullptr; ++i) p = next(p);
    return p;
}

// A uniform choice among the side's on-court players other than the excluded one: the n-th
// candidate is taken when a draw modulo n is 0.
PLAYER_RECORD* RandomOther(TEAM_AI_RECORD* side, const PLAYER_RECORD* excluded)
{
    PLAYER_RECORD* chosen = nullptr;
    uint32_t n = 0;
    for (int32_t slot = 1; slot <= 5; ++slot) {
        PLAYER_RECORD* p = Slot(side, slot);
        if (p == nullptr || p == excluded) continue;
        ++n;
        // With three candidates the first is taken for certain (a draw modulo 1 is 0), the second
        // replaces it with chance 1/2 and the third with chance 1/3, which leaves 1/3 for each.
        // One number is drawn from the common generator per candidate, so the count of players on
        // court affects the later draws of everyone who shares it.
        if (static_cast<uint32_t>(Rand_Next64(Main_CommonRandom())) % n == 0) chosen = p;
    }
    return chosen;
}

// The newest by time of the latest events of the types in the possession; on equal times the
// type earlier in the list.
const GAME_EVENT* NewestOf(const GAME_EVENT* ref, const int32_t* types, int32_t count)
{
    const GAME_EVENT* best = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        const GAME_EVENT* e = Latest(ref, types[i]);
        if (e != nullptr && (best == nullptr || e->gameTime > best->gameTime)) best = e;
    }
    return best;
}

// The player through the leading (or trailing) side's controller record; the home side leads
// when the points are level.
PLAYER_RECORD* ControlledOf(bool leading)
{
    // The margin is asked without an event here, whereas ByScore asks for it at the reference
    // event.
    const bool homeLeads = EventLog_GetHomeMarginAt(nullptr) >= 0;
    TEAM_AI_RECORD* side = homeLeads == leading ? TeamAI_GetHomeRecord() : TeamAI_GetAwayRecord();
    COURT_ACTOR* actor = Ctrl_GetControlledPlayer(side);
    return actor != nullptr ? Actor_GetRosterPlayer(actor) : nullptr;
}

// Works on roster records; Director_GetPlayerById converts the result. Ids 4, 5 and 6 are answered
// by that caller and do not arrive here, and an id with neither a case nor a range below, such as
// 3, gives null.
PLAYER_RECORD* PlayerOfId(int32_t id, const GAME_EVENT* ref)
{
    // The order matters, since NewestOf settles equal times in favour of the earlier entry. The
    // length 7 is written out at the call for id 72 and has to follow any change to this list.
    static const int32_t kRecentTypes[] = {75, 25, 47, 65, 78, 79, 11};
    switch (id) {
        case 1: return First(ref);
        case 2: return Second(ref);
        case 7:
        case 8: return EventLog_GetLatestInjuredPlayer();
        case 9: return First(Latest(ref, 9));
        case 10: return Second(Latest(ref, 9));
        case 11: return First(Latest(ref, 91));
        case 12: return EventLog_PickRecentPlayer();
        case 13: return First(Latest(ref, 32));
        case 14: return Second(Latest(ref, 1));
        case 25: return First(Latest(ref, 6));
        case 26: return First(Latest(ref, 5));
        case 27: return First(Latest(ref, 40));
        case 28: {
            const GAME_EVENT* seven = Latest(ref, 7);
            const GAME_EVENT* eight = Latest(ref, 8);
            // The newer of the type 7 and type 8 events wins, and type 8 wins on equal times. When
            // neither exists, First receives null and gives null.
            if (seven != nullptr && (eight == nullptr || seven->gameTime > eight->gameTime)) return First(seven);
            return First(eight);
        }
        case 29: return Second(Latest(ref, 24));
        case 30: return First(Latest(ref, 24));
        case 31: return First(Latest(ref, 10));
        case 32: return First(Latest(ref, 19));
        case 33: return Second(Latest(ref, 19));
        case 34: return First(Latest(ref, 30));
        case 35: return First(Latest(ref, 18));
        case 36: return Second(Latest(ref, 18));
        case 37: return First(Latest(ref, 41));
        case 38: return Stats_GetHomeTopPerformer();
        case 39: return Stats_GetHomeTopPerformerOpponent();
        case 40: return Stats_GetAwayTopPerformer();
        case 41: return Stats_GetAwayTopPerformerOpponent();
        case 42: return Stats_GetTopPerformer();
        case 43: return GameAnalysis_GetPlayer1();
        case 44: return GameAnalysis_GetPlayer2();
        case 60:
        // Id 60 is index 0 and id 61 index 1 of the home list; 67 and 68 do the same for the away
        // list.
        case 61: return NthPlayer(Game_GetHomeFirstPlayer, Game_GetHomeNextPlayer, id - 60);
        case 67:
        case 68: return NthPlayer(Game_GetAwayFirstPlayer, Game_GetAwayNextPlayer, id - 67);
        case 69:
        case 70: {
            // The featured players come from the snapshot stored for the start of the reference
            // event's possession, not from live statistics.
            const TEAM_SITUATION* s = EventLog_GetPossessionStart(EventLog_GetEventPossession(ref));
            if (s == nullptr) return nullptr;
            return id == 69 ? s->home.featured : s->away.featured;
        }
        case 71: {
            COURT_ACTOR* actor = Player_GetActor(First(Latest(ref, 30)));
            // The faced opponent is looked up only from an actor of the player kind.
            if (actor == nullptr || actor->kind != ACTOR_KIND_PLAYER) return nullptr;
            COURT_ACTOR* faced = AI_FindFacedOpponent(actor);
            return faced != nullptr ? Actor_GetRosterPlayer(faced) : nullptr;
        }
        case 72: return Second(NewestOf(ref, kRecentTypes, 7));
        // If the excluded player is null, nobody is left out, because empty slots are skipped
        // before the comparison. Ids 73 and 74 then choose among the whole side on offence.
        case 73: return RandomOther(Offence(), EventLog_PickRecentPlayer());
        case 74: return RandomOther(Offence(), First(Latest(ref, 30)));
        case 75: return Commentary_GetKeyMatchupHome();
        case 76: return Commentary_GetKeyMatchupAway();
        case 77: return ControlledOf(true);
        case 78: return ControlledOf(false);
        case 79: return GameDirector_LastEvent210Player();
        case 80: return Actor_GetRosterPlayer(GameMode_DunkContestGetDunker());
        case 81: return Actor_GetRosterPlayer(GameMode_DunkContestGetNextDunker());
        case 82: return Actor_GetRosterPlayer(GameMode_DunkContestGetContestantByRank(1));  // the leader
        case 83: return GameMode_DunkContestGetHostTeamFirstPlayer();
        case 92: return Actor_GetRosterPlayer(GameMode_ShootoutGetLeader());
        case 93: return GameEvent_FindBestRatedPlayer(Game_GetHomeTeam());
        case 94: return GameEvent_FindBestRatedPlayer(Game_GetAwayTeam());
        case 95: return Interest_GetChosenPlayer();
        case 96: return Interest_GetChosenSecondPlayer();
        default: break;
    }
    // The substitution chain of the possession: 15 to 19 the player coming in, 20 to 24 the one
    // going out, of the newest to the fifth newest type-15 event.
    if (id >= 15 && id <= 19) return GameEvent_GetSubstitutionPlayer(ref, id - 15, 1);
    if (id >= 20 && id <= 24) return GameEvent_GetSubstitutionPlayer(ref, id - 20, 0);
    // Each block of five maps its first id to slot 1: 45 - 44, 50 - 49, 55 - 54 and 62 - 61 are
    // all 1. Ids 60 and 61, which lie between two blocks, were already answered in the switch.
    if (id >= 45 && id <= 49) return Slot(Offence(), id - 44);
    if (id >= 50 && id <= 54) return Slot(Defence(), id - 49);
    if (id >= 55 && id <= 59) return Slot(TeamAI_GetHomeRecord(), id - 54);
    if (id >= 62 && id <= 66) return Slot(TeamAI_GetAwayRecord(), id - 61);
    // Id 84 is the first away player and 87 the fourth, so 84 and 85 name the same players as 67
    // and 68.
    if (id >= 84 && id <= 87) return NthPlayer(Game_GetAwayFirstPlayer, Game_GetAwayNextPlayer, id - 84);
    // Id 88 is rank 1 and 91 is rank 4, so 88 names the same contestant as 82.
    if (id >= 88 && id <= 91) return Actor_GetRosterPlayer(GameMode_DunkContestGetContestantByRank(id - 87));
    return nullptr;
}

TEAM_RECORD* Other(TEAM_RECORD* team)
{
    if (team == nullptr) return nullptr;
    // A team that is not the home team gets the home team as its other, even when it is not the
    // away team.
    return team == Game_GetHomeTeam() ? Game_GetAwayTeam() : Game_GetHomeTeam();
}

// The leading (or trailing) side at the reference event; the home side leads when level.
TEAM_RECORD* ByScore(const GAME_EVENT* ref, bool leading)
{
    const bool homeLeads = EventLog_GetHomeMarginAt(ref) >= 0;
    // Comparing the two flags covers all four cases: with the home side behind, asking for the
    // leader compares false with true and gives away, and asking for the trailer compares false
    // with false and gives home.
    return homeLeads == leading ? Game_GetHomeTeam() : Game_GetAwayTeam();
}

// The team of a side of the game: home or away.
TEAM_RECORD* TeamOfSide(const TEAM_AI_RECORD* side)
{
    if (side == nullptr) return nullptr;
    // A side record other than the home one is taken as the away side.
    return side == TeamAI_GetHomeRecord() ? Game_GetHomeTeam() : Game_GetAwayTeam();
}

// Teams 100 to 105 (and the staff sides built on them); the reference event is given.
TEAM_RECORD* TeamOfEvent(int32_t id, const GAME_EVENT* ref)
{
    switch (id) {
        case 100:
        case 101: {
            const bool leading = id == 100;
            // Under a highlight reel the game's recorded winner leads (away while none is recorded).
            if (!HighlightReel_IsPlaying()) return ByScore(ref, leading);
            const bool homeWon = Game_GetState()->winner != nullptr && Game_GetState()->winner == TeamAI_GetHomeRecord();
            return homeWon == leading ? Game_GetHomeTeam() : Game_GetAwayTeam();
        }
        case 102:
        case 103: {
            const TEAM_SITUATION* s = EventLog_GetPossessionStart(EventLog_GetEventPossession(ref));
            // Without a snapshot, or with no side on offence in it, both ids are null; otherwise
            // TeamOfSide would have no side to map.
            if (s == nullptr || s->offence == nullptr) return nullptr;
            TEAM_RECORD* offence = TeamOfSide(s->offence);
            return id == 102 ? offence : Other(offence);
        }
        case 104: {
            const int32_t possession = EventLog_GetEventPossession(ref);
            const GAME_EVENT* e = EventLog_FindInPossession(possession, 9);
            // The type 9 event may belong to the possession just ended, so one step back is tried:
            // possession 12 falls back to 11 and no further.
            if (e == nullptr) e = EventLog_FindInPossession(possession - 1, 9);
            return e != nullptr ? GameEvent_TeamOfPlayer(e->player1) : nullptr;
        }
        case 105: {
            const GAME_EVENT* e = Latest(ref, 44);
            // The lowest bit of the event's value names the side, set for away. Without such an
            // event in the possession, the side cursor of the game state decides.
            if (e != nullptr) return (e->value & 1) != 0 ? Game_GetAwayTeam() : Game_GetHomeTeam();
            return TeamOfSide(Game_GetState()->sideCursor);
        }
        default: return nullptr;
    }
}

// The sides 109 to 116 (the staff and team-name ids): away, home, leading, trailing, then the
// sides of 102 to 105. Only 109 and 110 need no reference event.
TEAM_RECORD* TeamOfSideId(int32_t id, const GAME_EVENT* ref)
{
    switch (id) {
        case 109: return Game_GetAwayTeam();
        case 110: return Game_GetHomeTeam();
        // The leading and trailing sides by the score, under a highlight reel too.
        case 111: return ByScore(ref, true);
        case 112: return ByScore(ref, false);
        // Subtracting 11 maps 113 to 116 onto team ids 102 to 105. Ids 111 and 112 must be caught
        // above, since as 100 and 101 they would follow the highlight reel's winner.
        default: return TeamOfEvent(id - 11, ref);
    }
}

// One slot per id, 116 - 109 + 1 = 8 in all. The pointer handed out refers to this static storage,
// so the next lookup of the same id overwrites what an earlier caller still holds.
DIRECTOR_TEAM_NAME g_teamNames[SUBJECT_LAST_STAFF - SUBJECT_AWAY_STAFF + 1];

}  // namespace

// Matches by address, not by content: the record must be the very copy embedded in a game entry. A
// record with the same data stored elsewhere gives null.
GAME_PLAYER* Subjects_EntryOf(const PLAYER_RECORD* player)
{
    if (player == nullptr) return nullptr;
    for (int32_t side = 0; side < 2; ++side) {
        for (int32_t i = 0; i < GAMEDATA_SIDE_PLAYERS; ++i) {
            GAME_PLAYER* entry = GameData_GetPlayer(side, i);
            if (entry != nullptr && &entry->copy == player) return entry;
        }
    }
    return nullptr;
}

GAME_PLAYER* Director_GetPlayerById(int32_t id)
{
    // The register is answered before an event is looked for, so the current subject can be read
    // even while the log is empty.
    if (id == SUBJECT_REGISTER_PLAYER) return g_registers.player;
    if (id == 5 || id == 6) return nullptr;
    const GAME_EVENT* ref = ReferenceEvent();
    // Without a reference event all remaining ids are null, even those that do not read it, such
    // as the top performers.
    if (ref == nullptr || id < SUBJECT_FIRST_PLAYER || id > SUBJECT_LAST_PLAYER) return nullptr;
    return Subjects_EntryOf(PlayerOfId(id, ref));
}

TEAM_RECORD* Director_GetTeamById(int32_t id)
{
    // These four ids do not depend on an event and are answered before one is looked for.
    switch (id) {
        case SUBJECT_AWAY_TEAM: return Game_GetAwayTeam();
        case SUBJECT_HOME_TEAM: return Game_GetHomeTeam();
        case 106: return Interest_GetChosenTeam();
        case 107: {
            TEAM_RECORD* other = Interest_GetChosenOtherTeam();
            // If no second team was chosen, the opponent of the chosen team stands in; with no
            // chosen team either, the result is null.
            return other != nullptr ? other : Other(Interest_GetChosenTeam());
        }
        default: break;
    }
    if (id < 100 || id > 105) return nullptr;
    const GAME_EVENT* ref = ReferenceEvent();
    return ref != nullptr ? TeamOfEvent(id, ref) : nullptr;
}

STAFF_RECORD* Director_GetStaffById(int32_t id)
{
    if (id < SUBJECT_AWAY_STAFF || id > SUBJECT_LAST_STAFF) return nullptr;
    const GAME_EVENT* ref = ReferenceEvent();
    // An event is required for every staff id, including the fixed sides 109 and 110, for which
    // Director_GetTeamNameById needs none.
    if (ref == nullptr) return nullptr;
    TEAM_RECORD* team = TeamOfSideId(id, ref);
    return team != nullptr ? RosterTeam_FindStaff(team, 0, 0) : nullptr;
}

DIRECTOR_TEAM_NAME* Director_GetTeamNameById(int32_t id)
{
    if (id < SUBJECT_AWAY_STAFF || id > SUBJECT_LAST_STAFF) return nullptr;
    // The two sides need no event; the others are read from the reference event.
    const GAME_EVENT* ref = ReferenceEvent();
    if (ref == nullptr && id != 109 && id != 110) return nullptr;
    const TEAM_RECORD* team = TeamOfSideId(id, ref);
    if (team == nullptr) return nullptr;
    DIRECTOR_TEAM_NAME* name = &g_teamNames[id - SUBJECT_AWAY_STAFF];
    // The speech id is written again on each call, so the slot follows the team that a moving id
    // such as 111 names now.
    name->speechId = Commentary_TeamSpeechId(team);
    return name;
}

// Zeroing the block makes both pointers null and all four numbers 0. The registers do not own what
// they point to, so nothing has to be released.
void Subjects_Reset() { std::memset(&g_registers, 0, sizeof(g_registers)); }

const SUBJECT_REGISTERS* Subjects_Get() { return &g_registers; }

void Commentary_SetSubjectPlayerEntry(GAME_PLAYER* player) { g_registers.player = player; }

// An id that resolves to nothing clears the register. Passing id 4 reads the register and stores
// it back, which leaves the subject as it was.
void Commentary_SetSubjectPlayer(DIRECTOR_WORD id) { g_registers.player = Director_GetPlayerById(static_cast<int32_t>(id)); }

void Commentary_SetSubjectPairA(DIRECTOR_WORD a, DIRECTOR_WORD b)
{
    // Only the low 16 bits are kept: 70000 is stored as 4464.
    g_registers.pairA[0] = a & 0xFFFFu;
    g_registers.pairA[1] = b & 0xFFFFu;
}

// The team is resolved here and kept as a pointer, so a subject set as the leading team stays the
// same team after the lead changes.
void Commentary_SetSubjectTeam(DIRECTOR_WORD id) { g_registers.team = Director_GetTeamById(static_cast<int32_t>(id)); }

void Commentary_SetSubjectPairB(DIRECTOR_WORD a, DIRECTOR_WORD b)
{
    g_registers.pairB[0] = a & 0xFFFFu;
    g_registers.pairB[1] = b & 0xFFFFu;
}

GAME_PLAYER* Commentary_GetSubjectPlayer() { return g_registers.player; }
TEAM_RECORD* Commentary_GetSubjectTeam() { return g_registers.team; }
uint32_t Commentary_GetSubjectPairAFirst() { return g_registers.pairA[0]; }
uint32_t Commentary_GetSubjectPairASecond() { return g_registers.pairA[1]; }
uint32_t Commentary_GetSubjectPairBFirst() { return g_registers.pairB[0]; }
uint32_t Commentary_GetSubjectPairBSecond() { return g_registers.pairB[1]; }

// The kit's director asks for its subjects through its slots.
void Subjects_InstallQueries()
{
    // Three slots are filled: player, team and reset. Staff and team-name lookups are reached by
    // calling their functions directly.
    DIRECTOR_SUBJECT_QUERIES* q = DirectorSubject_GetQueries();
    q->playerById = Director_GetPlayerById;
    q->teamById = Director_GetTeamById;
    q->reset = Subjects_Reset;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills them again in its order.
const bool kKitQueries = (Subjects_InstallQueries(), true);

}  // namespace
