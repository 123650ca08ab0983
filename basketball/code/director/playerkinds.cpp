/*
 * Answers director queries about a player by reading his roster record, his game record, his court
 * actor, the event log and the season queries. Kind 151 holds the player; View passes the same
 * player on under another kind, so the state, foul, injury and possession columns all start from
 * one reference. Kinds 165 and 166 work from a number instead, which ById turns into a kind 151
 * value. A column returns 0 when it has no value, which differs from setting the integer 0. The
 * PlayerKinds functions at the end hold the rules that need more than a lookup.
 */
#include "basketball/code/director/playerkinds.h"
#include "basketball/code/gameroles.h"

#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/emotionmove.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/injury.h"
#include "basketball/code/ai/postmove.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/commentary/commentary.h"
#include "basketball/code/director/eventkinds.h"
#include "basketball/code/director/kindcolumns.h"
#include "basketball/code/director/featured.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gamestats.h"
#include "common/code/animation/motion.h"
#include "basketball/code/statstore.h"
#include "basketball/code/violations.h"
#include "common/code/animation/anmactor.h"
#include "common/code/roster/packeddate.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "basketball/code/gamedata.h"
#include "common/code/roster/seasonqueries.h"

using namespace dirkinds;

// The roster's flag test (its header's injury count clashes with the gameplay's injury table).
int32_t RosterPlayer_IsFlagged(const PLAYER_RECORD* player);

namespace {

constexpr int32_t kNamedPlayer = 365;  // the player kind 166 names
constexpr int32_t kStatFouls = 15, kStatStarted = 53;

PLAYER_RECORD* PlayerOf(const DIRECTOR_VALUE* o) { return Ref<PLAYER_RECORD>(o); }
// Accepts null, so callers can chain it on PlayerOf and test only the result. A record in hand
// therefore proves that the player is not null either, which FoulTrouble and UntilReturn rely on.
PLAYER_GAME_RECORD* GameRecordOf(const PLAYER_RECORD* p) { return p != nullptr ? static_cast<PLAYER_GAME_RECORD*>(p->gameRecord) : nullptr; }
COURT_ACTOR* LinkedActor(const PLAYER_RECORD* p)
{
    const PLAYER_GAME_RECORD* r = GameRecordOf(p);
    return r != nullptr ? r->actor : nullptr;
}

// A view of the same player as another kind: no value for an empty one.
template <uint32_t Kind> int32_t View(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    // The source value itself is copied under the new kind, so a view adds no data and its columns
    // can use PlayerOf in the same way.
    return PlayerOf(o) != nullptr ? DirValue_CopyAs(out, o, Kind) : 0;
}
template <uint32_t Kind> DIRECTOR_COLUMN ViewColumn() { return Object(Kind, &View<Kind>); }

// Holds a column's place in the table without ever giving an answer, so the columns after it keep
// their positions.
int32_t NoValue(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE*) { return 0; }

// ---- Kind 151: a player ----

int32_t Actor(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    COURT_ACTOR* a = LinkedActor(PlayerOf(o));
    return a != nullptr ? DirValue_SetActor(out, a) : 0;
}

// Answers 0 for an empty value instead of giving no value, so a script can test for a player with
// it.
int32_t HoldsPlayer(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, PlayerOf(o) != nullptr ? 1 : 0); }

int32_t Team(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const PLAYER_RECORD* p = PlayerOf(o);
    if (p == nullptr) return 0;
    // The side bit set means the away team; FoulTrouble reads the same bit to choose the team
    // record.
    return DirValue_SetTeam(out, (p->word32 & GAME_PLAYER_SIDE_MASK) != 0 ? Game_GetAwayTeam() : Game_GetHomeTeam());
}

// Goes from player to actor, from there to the other actor that Find picks, and back to that
// actor's roster player. A gap at any step after the first gives no value. Find is a template
// argument, so both matchup columns share this body.
template <COURT_ACTOR* (*Find)(COURT_ACTOR*)> int32_t Matched(const DIRECTOR_VALUE* o, DIRECTOR_VALUE* out)
{
    COURT_ACTOR* a = Player_FindActorByRoster(PlayerOf(o));
    COURT_ACTOR* other = a != nullptr ? Find(a) : nullptr;
    PLAYER_RECORD* player = other != nullptr ? Actor_GetRosterPlayer(other) : nullptr;
    return player != nullptr ? DirValue_SetPlayer(out, player) : 0;
}

int32_t SecondsPlayed(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const PLAYER_GAME_RECORD* r = GameRecordOf(PlayerOf(o));
    return r != nullptr ? DirValue_SetInt(out, static_cast<int32_t>(GameStats_GetSecondsPlayed(&r->stats, 0))) : 0;
}

int32_t SinceEntering(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    int32_t seconds = 0;
    // The flag tells no answer apart from a true 0 seconds, which a player who has just been taken
    // out gets.
    return PlayerKinds_SecondsSinceEntering(PlayerOf(o), &seconds) ? DirValue_SetInt(out, seconds) : 0;
}

int32_t IsMarked(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const PLAYER_RECORD* p = PlayerOf(o);
    if (p == nullptr) return 0;
    const COURT_ACTOR* marked = Game_GetMarkedPlayer();
    // Compares record addresses, not ids. With nobody marked the answer is 0, not a missing value.
    return DirValue_SetInt(out, marked != nullptr && Actor_GetRosterPlayer(marked) == p ? 1 : 0);
}

int32_t HasActor(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const PLAYER_RECORD* p = PlayerOf(o);
    return p != nullptr ? DirValue_SetInt(out, Player_GetActor(p) != nullptr ? 1 : 0) : 0;
}

int32_t InPostUp(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const PLAYER_RECORD* p = PlayerOf(o);
    if (p == nullptr) return 0;
    const COURT_ACTOR* a = LinkedActor(p);
    // A player without an actor answers 0 here, while Facing and CourtPosition give no value for
    // him.
    return DirValue_SetInt(out, a != nullptr && Mvs_IsInPostUp(a) ? 1 : 0);
}

int32_t Facing(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    COURT_ACTOR* a = LinkedActor(PlayerOf(o));
    if (a == nullptr || a->team == nullptr) return 0;
    const TEAM_GAME_STATE* side = a->team->gameState;
    // Without a game state for the side the direction defaults to 1, which leaves the facing
    // unturned.
    return DirValue_SetInt(out, PlayerKinds_FacingDegrees(Anm_GetActorFacing(a), side != nullptr ? side->attackDirection : 1));
}

int32_t CourtPosition(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const COURT_ACTOR* a = LinkedActor(PlayerOf(o));
    if (a == nullptr || a->motion == nullptr) return 0;
    return DirValue_SetVector(out, &a->motion->current.position);
}

int32_t DirectorMark(const DIRECTOR_VALUE* o, DIRECTOR_VALUE* out)
{
    const PLAYER_RECORD* p = PlayerOf(o);
    return p != nullptr ? DirValue_SetInt(out, Director_GetPlayerMark(p) ? 1 : 0) : 0;
}

template <int32_t Variation> int32_t NameLine(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const PLAYER_RECORD* p = PlayerOf(o);
    if (p == nullptr) return 0;
    const int32_t n = Commentary_PlayerNameId(p, 0);
    // Two different negatives: a player without a name id (-1) has no value, while one whose name
    // lacks this variation answers 0.
    return n != -1 ? DirValue_SetInt(out, Commentary_LineExistsIn(0, n, Variation) ? 1 : 0) : 0;
}

int32_t EmotionMove(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    COURT_ACTOR* a = LinkedActor(PlayerOf(o));
    return a != nullptr ? DirValue_SetInt(out, Emotion_IsSignatureMove(a)) : 0;
}

// ---- Kind 147: a player's state in the game ----

template <typename F> int32_t Read(const DIRECTOR_VALUE* o, DIRECTOR_VALUE* out, F f)
{
    // Checks for the player once, so the small functions passed in may use the record without a
    // null test.
    const PLAYER_RECORD* p = PlayerOf(o);
    return p != nullptr ? DirValue_SetInt(out, f(p)) : 0;
}

// This number is headId, not the playerId that kind 165 matches against, so the two are not
// interchangeable.
int32_t PlayerId(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out) { return Read(o, out, [](const PLAYER_RECORD* p) { return p->headId; }); }

int32_t Energy(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const PLAYER_GAME_RECORD* r = GameRecordOf(PlayerOf(o));
    return r != nullptr ? DirValue_SetFloat(out, r->energy) : 0;
}

int32_t Position(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    // Shifts the stored position up by one, so a stored 0 is reported as 1.
    return Read(o, out, [](const PLAYER_RECORD* p) { return p->position + 1; });
}

int32_t Slot(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    // The slot is the id of the player's actor, so a player without an actor has no slot.
    const COURT_ACTOR* a = Player_GetActor(PlayerOf(o));
    return a != nullptr ? DirValue_SetInt(out, a->id) : 0;
}

int32_t Count336(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    // Takes the five bits from bit 10 of word336, the same field that Fresh408 tests.
    return Read(o, out, [](const PLAYER_RECORD* p) { return Field(static_cast<int32_t>(p->word336), 10, 5); });
}

int32_t Started(const DIRECTOR_VALUE* o, uint32_t argument, DIRECTOR_VALUE* out)
{
    const PLAYER_RECORD* p = PlayerOf(o);
    // Only the low byte of the script's argument is passed on as the stat's third parameter: 0x102
    // becomes 2. The other stat reads here pass 0.
    return p != nullptr ? DirValue_SetFloat(out, StatStore_GetPlayerStat(p, kStatStarted, static_cast<int32_t>(argument & 0xFFu))) : 0;
}

// Gives a real 0 for any player, unlike NoValue, which gives nothing.
int32_t Zero(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out) { return PlayerOf(o) != nullptr ? DirValue_SetInt(out, 0) : 0; }

int32_t CollegeNumber(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const PLAYER_RECORD* p = PlayerOf(o);
    if (p == nullptr || p->college == nullptr) return 0;
    uint16_t n = 0;
    // Copies two bytes from offset 16 of the college record, which avoids alignment and aliasing
    // trouble with a direct cast. The offset is bound to that record's layout and must move with
    // it.
    std::memcpy(&n, reinterpret_cast<const uint8_t*>(p->college) + 16, sizeof n);
    return DirValue_SetInt(out, n);
}

int32_t Flagged(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    return Read(o, out, [](const PLAYER_RECORD* p) { return RosterPlayer_IsFlagged(p) ? 1 : 0; });
}

template <bool Any> int32_t Code52(const DIRECTOR_VALUE* o, DIRECTOR_VALUE* out)
{
    return Read(o, out, [](const PLAYER_RECORD* p) {
        // Both columns share the four bits from bit 23: one reports the code itself, the other
        // only whether it is not zero.
        const int32_t code = Field(static_cast<int32_t>(p->word52), 23, 4);
        return Any ? (code != 0 ? 1 : 0) : code;
    });
}
int32_t Code141(const DIRECTOR_VALUE* o, DIRECTOR_VALUE* out) { return Read(o, out, [](const PLAYER_RECORD* p) { return p->byte141 & 63; }); }
int32_t Fresh408(const DIRECTOR_VALUE* o, DIRECTOR_VALUE* out)
{
    return Read(o, out, [](const PLAYER_RECORD* p) {
        // Needs both conditions: the low five bits of word408 clear, and the Count336 field at 2
        // or more. A count of 1 answers 0.
        return (p->word408 & 31) == 0 && Field(static_cast<int32_t>(p->word336), 10, 5) > 1 ? 1 : 0;
    });
}

// ---- Kind 148: a player's fouls ----

int32_t FoulTrouble(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const PLAYER_RECORD* p = PlayerOf(o);
    const PLAYER_GAME_RECORD* r = GameRecordOf(p);
    if (r == nullptr) return 0;
    const TEAM_AI_RECORD* side = (p->word32 & GAME_PLAYER_SIDE_MASK) != 0 ? TeamAI_GetAwayRecord() : TeamAI_GetHomeRecord();
    // The margin is taken from the player's own side, so it is negative while his team trails. The
    // cast is there because the call wants a pointer that is not const.
    const int32_t margin = Game_GetScoreMargin(const_cast<TEAM_AI_RECORD*>(side));
    return DirValue_SetInt(out, PlayerKinds_IsInFoulTrouble(GameSettings_GetFoulOut(), Game_GetPeriod(), Game_GetGameClock(),
                                                            Game_GetPeriodLength(), r->fouls, margin));
}

int32_t FouledOut(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const PLAYER_RECORD* p = PlayerOf(o);
    if (p == nullptr) return 0;
    const int32_t limit = GameSettings_GetFoulOut();
    // A limit of 0 means that nobody fouls out. Without this test a player with no fouls would
    // pass 0 >= 0 and be reported as out.
    if (limit == 0) return DirValue_SetInt(out, 0);
    return DirValue_SetInt(out, static_cast<int32_t>(StatStore_GetPlayerStat(p, kStatFouls, 0)) >= limit ? 1 : 0);
}

// ---- Kind 149: a player's injury ----

int32_t InjuryDays(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const PLAYER_RECORD* p = PlayerOf(o);
    return p != nullptr ? DirValue_SetInt(out, SeasonQuery_InjuryDays(p)) : 0;
}
int32_t RecordedDays(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out) { return Read(o, out, [](const PLAYER_RECORD* p) { return p->word148; }); }
int32_t DaysSinceInjury(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    // Both numbers count days from 2000: with today at 3000 and word150 at 2990 the answer is 10.
    return Read(o, out, [](const PLAYER_RECORD* p) { return Date_DaysSince2000(SeasonQuery_CurrentDate()) - p->word150; });
}
int32_t Area(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const PLAYER_RECORD* p = PlayerOf(o);
    // A missing player and a type without an area both become -1, and so give no value.
    const int32_t area = p != nullptr ? PlayerKinds_InjuryArea(p->bytes152[0]) : -1;
    return area != -1 ? DirValue_SetInt(out, area) : 0;
}
int32_t RecordedType(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out) { return Read(o, out, [](const PLAYER_RECORD* p) { return p->bytes152[0]; }); }

// Looks up the type that the season query reports, whereas Area and RecordedType read the byte
// stored in the player's record. The two can differ, so columns of this kind need not describe the
// same injury.
const INJURY_TYPE_ROW* CurrentRow(const PLAYER_RECORD* p) { return p != nullptr ? Injury_GetTypeRow(SeasonQuery_InjuryType(p)) : nullptr; }

int32_t LinkedType(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const PLAYER_RECORD* p = PlayerOf(o);
    if (p == nullptr) return 0;
    const INJURY_TYPE_ROW* row = CurrentRow(p);
    // A player without an injury row answers 0, the same number that UntilReturn takes to mean no
    // linked type.
    return DirValue_SetInt(out, row != nullptr ? row->linked : 0);
}

int32_t UntilReturn(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const PLAYER_RECORD* p = PlayerOf(o);
    const PLAYER_GAME_RECORD* r = GameRecordOf(p);
    const INJURY_TYPE_ROW* row = CurrentRow(p);
    if (r == nullptr || row == nullptr || row->linked == 0) return 0;
    // Time left on the game's elapsed clock: a return at 900 seen at 840 gives 60. The value turns
    // negative once that time has passed.
    return DirValue_SetFloat(out, r->injuryReturnTime - Game_GetElapsedTime());
}

// ---- Kind 150: his actions in the current possession ----

template <int32_t Type, bool Second> int32_t InPossession(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const PLAYER_RECORD* p = PlayerOf(o);
    if (p == nullptr) return 0;
    // Second decides which of the event's two player arguments receives him; the other is passed
    // as null. Type 6 is counted with him in second place, types 1 and 7 with him in first.
    return DirValue_SetInt(out, EventLog_CountInCurrentPossession(Type, Second ? nullptr : p, Second ? p : nullptr));
}

// ---- Kinds 165 and 166: a player named by id ----

int32_t IdOf(const DIRECTOR_VALUE* o) { return static_cast<int32_t>(o->value.number); }

PLAYER_RECORD* GamePlayerById(int32_t id)
{
    for (GAME_PLAYER* g = GameData_GetPlayers(); g != nullptr; g = GameData_GetNextPlayer(g)) {
        // Returns the address of the copy inside the game's own player entry, not a new record, so
        // the caller must not free it. The first match wins, and an id that is not in the game
        // gives null.
        if (g->copy.playerId == id) return &g->copy;
    }
    return nullptr;
}

int32_t InGame(const DIRECTOR_VALUE* o, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, GamePlayerById(IdOf(o)) != nullptr ? 1 : 0); }

template <bool Home> int32_t OnTeam(const DIRECTOR_VALUE* o, DIRECTOR_VALUE* out)
{
    const int32_t id = IdOf(o);
    int32_t guard = 0;
    // The guard ends the walk after 64 players even if the list never reaches null. An id not
    // found by then answers 0.
    for (PLAYER_RECORD* p = Home ? Game_GetHomeFirstPlayer() : Game_GetAwayFirstPlayer(); p != nullptr && guard < 64;
         p = Home ? Game_GetHomeNextPlayer(p) : Game_GetAwayNextPlayer(p), ++guard) {
        if (p->playerId == id) return DirValue_SetInt(out, 1);
    }
    return DirValue_SetInt(out, 0);
}

int32_t ById(const DIRECTOR_VALUE* o, DIRECTOR_VALUE* out) { return DirValue_SetPlayer(out, GamePlayerById(IdOf(o))); }

// Ignores its source and makes a kind 165 value with the fixed id. A script goes on from there:
// 166 gives 165 with 365, and ById then gives the kind 151 player if he is in the game.
int32_t Named(const DIRECTOR_VALUE*, DIRECTOR_VALUE* out) { return DirValue_SetKindInt(out, 165, kNamedPlayer); }

// ---- Tables ----

const std::array<DIRECTOR_COLUMN, 26> k151 = {
    ViewColumn<235>(),             Object(180, &Actor),          ViewColumn<147>(),          ViewColumn<148>(),
    ViewColumn<149>(),             ViewColumn<150>(),            Object(1, &HoldsPlayer),    Object(134, &Team),
    Only(151, &Matched<&Defense_FindMatchedPlayer>),             Only(151, &Matched<&Defense_GetMatchup>),
    ViewColumn<75>(),              ViewColumn<96>(),             ViewColumn<152>(),          Object(1, &SecondsPlayed),
    Object(1, &SinceEntering),     Object(1, &IsMarked),         Object(1, &HasActor),       Object(1, &InPostUp),
    Object(1, &Facing),            Object(DIRECTOR_KIND_VECTOR, &CourtPosition), Object(DIRECTOR_KIND_VECTOR, &CourtPosition),
    Only(1, &DirectorMark),        Object(1, &NameLine<0>),      Object(1, &NameLine<10>),   Object(1, &EmotionMove),
    kEnd,
};
// The first argument of a column is the kind of its answer: 1 for the readers that set an integer,
// 0 for those that set a float. Object takes readers with the script's argument in their
// signature, Only those without it.
const std::array<DIRECTOR_COLUMN, 18> k147 = {
    Object(1, &PlayerId),   Object(0, &Energy),      Object(1, &Position),   Object(1, &Slot),       Object(1, &Count336),
    Object(0, &Started),    Object(1, &Zero),        Object(1, &CollegeNumber), Object(1, &NoValue), Object(1, &NoValue),
    Object(1, &Flagged),    ViewColumn<242>(),       ViewColumn<217>(),      Only(1, &Code52<true>), Only(1, &Code52<false>),
    Only(1, &Code141),      Only(1, &Fresh408),      kEnd,
};
const std::array<DIRECTOR_COLUMN, 4> k148 = {Object(1, &NoValue), Object(1, &FoulTrouble), Object(1, &FouledOut), kEnd};
const std::array<DIRECTOR_COLUMN, 8> k149 = {Object(1, &InjuryDays), Object(1, &RecordedDays), Object(1, &DaysSinceInjury),
                                             Object(1, &Area),       Object(1, &RecordedType), Object(1, &LinkedType),
                                             Object(0, &UntilReturn), kEnd};
const std::array<DIRECTOR_COLUMN, 4> k150 = {Object(1, &InPossession<1, false>), Object(1, &InPossession<6, true>),
                                             Object(1, &InPossession<7, false>), kEnd};
const std::array<DIRECTOR_COLUMN, 5> k165 = {Only(1, &InGame), Only(1, &OnTeam<true>), Only(1, &OnTeam<false>), Only(151, &ById), kEnd};
const std::array<DIRECTOR_COLUMN, 2> k166 = {Only(165, &Named), kEnd};

// The counts leave out the closing kEnd. They catch a column added or lost, but not two columns
// that changed places.
static_assert(k151.size() - 1 == 25 && k147.size() - 1 == 17 && k148.size() - 1 == 3 && k149.size() - 1 == 7);
static_assert(k150.size() - 1 == 3 && k165.size() - 1 == 4 && k166.size() - 1 == 1);

const DIRVALUE_KIND_ENTRY kKinds[] = {
    Entry(151, k151), Entry(147, k147), Entry(148, k148), Entry(149, k149), Entry(150, k150), Entry(165, k165), Entry(166, k166),
};

}  // namespace

int32_t PlayerKinds_IsInFoulTrouble(int32_t limit, int32_t period, float clock, float periodLength, int32_t fouls, int32_t margin)
{
    // Rows go by the foul-out limit and columns by the period, 0 to 4. With a limit of 6, a player
    // is in trouble at 2 fouls in the first period, 3 in the second, 4 in the third and 5 from the
    // fourth on.
    static constexpr int32_t kThresholds[5][5] = {
        {1, 1, 1, 1, 1},  // below 3
        {1, 1, 2, 2, 2},  // 3
        {1, 1, 2, 3, 3},  // 4
        {1, 1, 2, 3, 3},  // 5
        {2, 2, 3, 4, 5},  // 6 or more
    };
    // Limits 3, 4 and 5 map to rows 1, 2 and 3; anything larger shares row 4 and anything smaller
    // row 0.
    const int32_t row = limit >= 6 ? 4 : limit >= 3 ? limit - 2 : 0;
    // Clamping keeps the index inside the table: overtime periods, 5 and up, use the fourth
    // period's column.
    const int32_t index = period < 0 ? 0 : period > 4 ? 4 : period;
    const int32_t threshold = kThresholds[row][index];
    // Comes before any foul is counted, so a player one foul from the limit also answers 0 this
    // late.
    if (period >= 4 && clock <= 240.0f) return 0;
    if (period <= 1) return fouls >= threshold ? 1 : 0;
    // With limit 6 in a 720 s third period, 4 fouls at 150 s left reach the threshold of 4. Six
    // points behind, they count as 3 and the answer is 0; four behind, nothing is forgiven. From
    // the fourth period on the clock is above 240 here, so forgiveness needs a period longer than
    // 960 s.
    const int32_t adjusted = clock <= 0.25f * periodLength && margin < -4 ? fouls - 1 : fouls;
    return adjusted >= threshold ? 1 : 0;
}

int32_t PlayerKinds_InjuryArea(int32_t type)
{
    // The area numbers have gaps (8, 10 and 11 are not returned), so they cannot index a packed
    // table. Types 0 and 31 and those above 38 have no area.
    switch (type) {
        case 16: case 22: case 25: return 0;
        case 15: case 36: case 37: return 1;
        case 11: case 12: case 19: case 21: case 24: case 34: return 2;
        case 1: case 2: case 3: case 23: case 33: return 3;
        case 4: case 5: case 6: return 4;
        case 7: case 8: case 9: case 10: case 27: case 32: return 5;
        case 14: case 26: case 30: return 6;
        case 13: case 18: case 20: case 38: return 7;
        case 29: return 9;
        case 35: return 12;
        case 17: return 14;
        case 28: return 17;
        default: return -1;
    }
}

int32_t PlayerKinds_FacingDegrees(int32_t facing, int32_t attackDirection)
{
    // The low 16 bits make one full turn: 16384 gives 90, and -16384 wraps to 49152 and gives 270.
    // Multiplying before dividing keeps the precision, and the largest product still fits in 32
    // unsigned bits. The result is cut down, so 65535 gives 359.
    int32_t degrees = static_cast<int32_t>((static_cast<uint32_t>(facing) & 0xFFFFu) * 360u / 65536u);
    // The remainder keeps the turned angle within 0 to 359: 270 becomes 450 and then 90.
    if (attackDirection < 0) degrees = (degrees + 180) % 360;
    return degrees;
}

// The log's substitutions name the player leaving first and the player coming in second.
int32_t PlayerKinds_SecondsSinceEntering(const PLAYER_RECORD* player, int32_t* seconds)
{
    const GAME_EVENT* latest = EventLog_FindLatest();
    if (player == nullptr || latest == nullptr) return 0;
    // The latest event may itself be the substitution, so it is tested before the search goes back
    // from it.
    const GAME_EVENT* s = latest->type == 15 ? latest : EventLog_FindPreviousOfType(15, latest);
    // This return comes before the starter rule below, so even a starter gets no answer until the
    // log holds a substitution.
    if (s == nullptr) return 0;
    // Walks from the newest substitution to the oldest, so the first one that names him is his
    // last change. If he came in at 380 and the latest event is at 500, the answer is 120; if his
    // last change took him out, it is 0, however long he played before.
    for (; s != nullptr; s = EventLog_FindPreviousOfType(15, s)) {
        if (s->player2 == player) return *seconds = static_cast<int32_t>(latest->gameTime - s->gameTime), 1;
        if (s->player1 == player) return *seconds = 0, 1;
    }
    // Reached when there are substitutions but none names him. A starter has then been on since
    // the start, so the latest event's time is his answer; anyone else has not come on and gets 0.
    const bool started = StatStore_GetPlayerStat(player, kStatStarted, 0) != 0.0f;
    *seconds = started ? static_cast<int32_t>(latest->gameTime) : 0;
    return 1;
}

// The caller must pass a valid count pointer, since it is written without a check. The table is
// static and stays owned by this code.
const DIRVALUE_KIND_ENTRY* PlayerKinds_GetKindTables(uint32_t* count)
{
    *count = static_cast<uint32_t>(sizeof kKinds / sizeof kKinds[0]);
    return kKinds;
}
