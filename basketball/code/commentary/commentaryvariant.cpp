/*
 * Turns the state of the game into the variation number with which a commentary line is spoken: a
 * score, a stat, a clock reading, or a team, player or arena id. CommentaryVariant_Find looks a
 * line id up in kRanges and returns the function bound to it, which the caller then runs with the
 * line. Most functions start from the event the director handles or from the newest logged one,
 * search its possession for an event of one type, and read a stat or id from the player or team
 * found. When a link in that chain is missing they return a fixed default, often 1.
 */
#include "basketball/code/statstore.h"
#include "basketball/code/commentary/commentaryvariant.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/commentary/commentary.h"
#include "basketball/code/director/gamedirector.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/violations.h"
#include "common/code/roster/rosterrecords.h"
#include "basketball/code/director/playlog.h"
#include "basketball/code/director/courtzones.h"
#include "basketball/code/gamemodehooks.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/random.h"
#include "basketball/code/director/subjects.h"
#include "basketball/code/gamedata.h"
#include "common/code/gamemodes/leaguemode.h"

namespace {

// ---- What the functions read ----

// The event the director handles, else the newest logged one.
const GAME_EVENT* E() { return GameDirector_CurrentGameEvent(); }
// A null reference or a possession without such an event gives null, which First, Second and the
// Or1 helpers pass on, so that callers can chain them without checks.
const GAME_EVENT* InPossessionOf(const GAME_EVENT* ref, int32_t type)
{
    return ref != nullptr ? EventLog_FindInPossession(EventLog_GetEventPossession(ref), type) : nullptr;
}
// The type-t event of the latest event's possession.
const GAME_EVENT* LatestOf(int32_t type) { return InPossessionOf(EventLog_FindLatest(), type); }
// Differs from LatestOf in its anchor: the possession of the event being handled, which may be
// older than the newest logged one.
const GAME_EVENT* OfE(int32_t type) { return InPossessionOf(E(), type); }
PLAYER_RECORD* First(const GAME_EVENT* e) { return e != nullptr ? e->player1 : nullptr; }
PLAYER_RECORD* Second(const GAME_EVENT* e) { return e != nullptr ? e->player2 : nullptr; }

// Stats are held as floats; the cast drops any fraction.
int32_t Stat(const PLAYER_RECORD* p, int32_t s, int32_t split = 0) { return static_cast<int32_t>(StatStore_GetPlayerStat(p, s, split)); }
int32_t TeamStat(const TEAM_RECORD* t, int32_t s, int32_t split = 0) { return static_cast<int32_t>(StatStore_GetTeamStat(t, s, split)); }
// The 1 stands for a missing player only. A player whose stat is 0 still reads 0.
int32_t StatOr1(const PLAYER_RECORD* p, int32_t s) { return p != nullptr ? Stat(p, s) : 1; }
// A player's variation is his headId, not an index into the roster.
int32_t NameIdOr1(const PLAYER_RECORD* p) { return p != nullptr ? p->headId : 1; }
int32_t Coin() { return static_cast<int32_t>(Rand_GlobalNext64() & 1u); }

TEAM_RECORD* Home() { return Game_GetHomeTeam(); }
TEAM_RECORD* Away() { return Game_GetAwayTeam(); }
// A tie counts as the home side leading, and Trailing, built from this, then gives the away side.
// The two never name the same team as long as both sides exist.
TEAM_RECORD* Leading() { return Game_GetHomePoints() < Game_GetAwayPoints() ? Away() : Home(); }
TEAM_RECORD* Trailing() { return Leading() == Home() ? Away() : Home(); }
TEAM_RECORD* Other(const TEAM_RECORD* t) { return t == Home() ? Away() : Home(); }
// Teams have two numberings here: this one goes through the commentary's speech ids, NameNumber
// uses the raw teamId. A line's takes are numbered by one of them, so the two cannot be swapped.
int32_t NameId(const TEAM_RECORD* t) { return t != nullptr ? Commentary_TeamSpeechId(t) : 1; }
int32_t NameNumber(const TEAM_RECORD* t) { return t != nullptr ? t->teamId : 1; }

// The team of a player: by the side bits of his game entry, away when they are set.
TEAM_RECORD* SideOf(const PLAYER_RECORD* p)
{
    // The side bits are in the game entry, not in the player record, so a player without an entry
    // has no side and gives null.
    const GAME_PLAYER* entry = Subjects_EntryOf(p);
    if (entry == nullptr) return nullptr;
    return Player_GetSideBits(entry) ? Away() : Home();
}

// E's team's margin at the time of E: own score minus the other's.
int32_t MarginOfE()
{
    const GAME_EVENT* e = E();
    const TEAM_RECORD* team = e != nullptr ? EventLog_GetEventTeamData(e) : nullptr;
    const int32_t home = EventLog_GetHomeMarginAt(e);
    // The log keeps the margin from the home side's view, so it is negated for the away team: with
    // home ahead by 6, an event of the away team reads -6. An event without a team keeps the home
    // view.
    return team == Away() ? -home : home;
}

// Truncates, so 59.9 seconds reads as 59.
int32_t ClockSeconds() { return static_cast<int32_t>(Game_GetGameClock()); }

// Among v, v + 10000, ..., v + 90000 the takes the commentary holds for the line, one of them
// at even odds.
int32_t RecordedTake(int32_t line, int32_t v)
{
    // With no take recorded, v itself comes back, so the caller still gets a number but not one
    // known to exist.
    int32_t choice = v, count = 0;
    for (int32_t k = 0; k < 10; ++k) {
        const int32_t take = v + 10000 * k;
        if (!Commentary_LineExists(Commentary_GetAggregate(), line, take)) continue;
        ++count;
        // Picks evenly in one pass without storing the list: the first take found is always kept,
        // the second replaces it with odds of 1 in 2, the third with 1 in 3. With three recorded
        // takes each ends up with a chance of one third.
        if (static_cast<uint32_t>(Rand_GlobalNext64()) % static_cast<uint32_t>(count) == 0) choice = take;
    }
    return choice;
}

int32_t LinkedValue(const TEAM_RECORD* t)
{
    // The team's linked record is its arena; byte 8 of it its capacity word.
    if (t == nullptr || t->arena == nullptr) return 1;
    uint16_t v = 0;
    // Copied bytewise because the offset is applied to a raw byte pointer; this avoids any
    // alignment or aliasing assumption.
    std::memcpy(&v, reinterpret_cast<const uint8_t*>(t->arena) + 8, sizeof v);
    return v;
}

// Returns the largest tracked run of at least 8, and through index its position in the array.
// Without such a run both are 1, so a position of 1 alone does not prove that entry 1 holds a run.
int32_t LongestRun(int32_t* index)
{
    const GAME_EVENT* e = E();
    const TEAM_RECORD* team = e != nullptr ? EventLog_GetEventTeamData(e) : nullptr;
    if (team == nullptr) return 1;
    int32_t runs[PLAYLOG_TRACKED_RUNS];
    Game_GetTeamRunValues(team, runs);
    int32_t best = 1, at = 1;
    for (int32_t i = 0; i < PLAYLOG_TRACKED_RUNS; ++i)
        if (runs[i] >= 8 && runs[i] > best) {
            best = runs[i];
            at = i;
        }
    if (index != nullptr) *index = at;
    return best;
}

const GAME_PLAYER* SubjectPlayer() { return Commentary_GetSubjectPlayer(); }

// The dunk contest's word of the dunk being judged: its low half names the dunk, bits 18 to 25
// its finish (a signed byte, as the contest's special-event lines number them).
int32_t DunkValue()
{
    if (GameMode_DunkContestGetDunker() == nullptr) return -1;
    // Masked to 16 bits, so a real code is never negative and -1 can only mean that nobody is
    // dunking.
    return static_cast<int32_t>(GameMode_DunkContestGetCurrentCode() & 0xFFFFu);
}

int32_t SpecialEventCode()
{
    if (GameMode_DunkContestGetDunker() == nullptr) return 0;
    // The cast to a signed byte matters: a field of 0xFF reads as -1, not 255.
    return static_cast<int8_t>((GameMode_DunkContestGetCurrentCode() >> 18) & 0xFFu);
}

// What the announcer reads while the contest shows a score (state 12: the dunk's total) or the
// standings (state 13: the dunker's place); -1 in other states.
int32_t ContestQueryValue()
{
    // The caller treats every negative result as no value, so the other states need no separate
    // check there.
    COURT_ACTOR* dunker = GameMode_DunkContestGetDunker();
    if (dunker == nullptr) return -1;
    switch (GameMode_DunkContestGetState()) {
    case 12: return GameMode_DunkContestGetResultTotal(dunker, GameMode_DunkContestGetRound(), GameMode_DunkContestGetDunkNumber());
    case 13: return GameMode_DunkContestGetRank(dunker);
    default: return -1;
    }
}

// The street games' three modes (sub-types 0 to 2) read as 1 to 3; 0 in any other game.
float SpecialModeValue()
{
    const GAME_SETTINGS* s = GameSettings_GetRecord();
    // Both game types 7 and 8 qualify, but a sub-type outside 0 to 2 reads as 0 even in them.
    if (s == nullptr || (s->gameType != 7 && s->gameType != 8) || s->subType < 0 || s->subType > 2) return 0.0f;
    return static_cast<float>(s->subType + 1);
}

}  // namespace

// ---- The functions ----

int32_t DirectorVariation_LeadingTeamAlternate(int32_t) { return NameId(Leading()) + (Coin() ? 20000 : 10000); }

int32_t DirectorVariation_DunkValue(int32_t line)
{
    const int32_t v = DunkValue();
    // No dunker gives the plain variation 1 without a search; otherwise the dunk code is the base
    // of up to ten takes spaced 10000 apart.
    return v < 0 ? 1 : RecordedTake(line, v);
}

int32_t DirectorVariation_ContestValue(int32_t line)
{
    const int32_t v = ContestQueryValue();
    // Like the dunk value, but the base is the total or the place. A total of 50, for example, is
    // looked up as takes 50, 10050, 20050 and so on to 90050.
    return v < 0 ? 1 : RecordedTake(line, v);
}

int32_t DirectorVariation_SpecialEventCode(int32_t) { return CommentaryVariant_SpecialEventVariant(SpecialEventCode()); }

int32_t DirectorVariation_SpecialModeValue(int32_t)
{
    // The mode 1 to 3 is scaled to 4, 8 or 12 and then mapped to takes 3, 4 and 5, so sub-type 0
    // speaks take 3. Any other game gives take 1.
    const int32_t v = static_cast<int32_t>(SpecialModeValue() * 4.0f);
    return v == 4 ? 3 : v == 8 ? 4 : v == 12 ? 5 : 1;
}

int32_t DirectorVariation_Type32Code(int32_t)
{
    const GAME_EVENT* e = LatestOf(32);
    // Only the low two bits of the event's value are used. A code of 0 and a missing event both
    // read as 1.
    const int32_t v = e != nullptr ? e->value & 3 : 0;
    return v >= 1 ? v : 1;
}

// The first player of the newest possession's type 9 event, read for the whole of split 0.
int32_t DirectorVariation_PlayerFouls(int32_t) { return StatOr1(First(LatestOf(9)), 15); }

int32_t DirectorVariation_TeamFouls(int32_t)
{
    const GAME_EVENT* e = LatestOf(9);
    if (e == nullptr) e = InPossessionOf(EventLog_FindLatest(), 9);
    // The side comes from the event's first player, so the total is his own team's stat 15, taken
    // with split 5 where the single player's count uses split 0.
    const TEAM_RECORD* t = SideOf(First(e));
    return t != nullptr ? TeamStat(t, 15, 5) : 1;
}

// Reads the running total from the stat store at the moment of the call, not a count kept with the
// event.
int32_t DirectorVariation_Type6Blocks(int32_t) { return StatOr1(First(OfE(6)), 14); }
int32_t DirectorVariation_Type10Steals(int32_t) { return StatOr1(First(OfE(10)), 13); }

int32_t DirectorVariation_SpotlightCount336(int32_t)
{
    const GAME_PLAYER* p = SubjectPlayer();
    // A five-bit field, bits 10 to 14 of the word, so the result lies between 0 and 31.
    return p != nullptr ? static_cast<int32_t>((p->copy.word336 >> 10) & 0x1F) : 1;
}

int32_t DirectorVariation_SpotlightLinkedNumber(int32_t)
{
    const GAME_PLAYER* p = SubjectPlayer();
    // The college pointer may be null, and 1 is then returned. Otherwise the 16-bit word at byte 8
    // of that record is read, the same way LinkedValue reads the arena's.
    if (p == nullptr || p->copy.college == nullptr) return 1;
    uint16_t v = 0;
    std::memcpy(&v, reinterpret_cast<const uint8_t*>(p->copy.college) + 8, sizeof v);
    return v;
}

int32_t DirectorVariation_EventTeamStat17(int32_t)
{
    const GAME_EVENT* e = E();
    const TEAM_RECORD* t = e != nullptr ? EventLog_GetEventTeamData(e) : nullptr;
    return t != nullptr ? TeamStat(t, 17) : 1;
}

// The side opposing the one the latest whistle named; with no whistle, the home side.
int32_t DirectorVariation_OpposingTeamId(int32_t)
{
    const GAME_EVENT* e = E();
    const TEAM_RECORD* whistled = e != nullptr ? GameEvent_GetWhistledTeam(e) : nullptr;
    // Without a whistled team the away side is passed in, so that Other turns it into the home
    // side.
    return NameNumber(Other(whistled != nullptr ? whistled : Away()));
}

int32_t DirectorVariation_Type15TeamId(int32_t)
{
    // The team is found through the player's side, not through the event, so a player without a
    // game entry gives 1.
    const TEAM_RECORD* t = SideOf(First(OfE(15)));
    return t != nullptr ? NameNumber(t) : 1;
}

int32_t DirectorVariation_Type44TeamId(int32_t)
{
    const GAME_EVENT* e = OfE(44);
    const TEAM_RECORD* t = e != nullptr ? EventLog_GetEventTeamData(e) : nullptr;
    return t != nullptr ? NameNumber(t) : 1;
}

int32_t DirectorVariation_RecentPlayerId(int32_t) { return NameIdOr1(EventLog_PickRecentPlayer()); }
int32_t DirectorVariation_Type32PlayerId(int32_t) { return NameIdOr1(First(OfE(32))); }
// Uses the second player of the event, where the neighbouring functions use the first.
int32_t DirectorVariation_Type19SecondPlayerId(int32_t) { return NameIdOr1(Second(OfE(19))); }
int32_t DirectorVariation_Type30PlayerId(int32_t) { return NameIdOr1(First(OfE(30))); }
// The catcher's play-record link is not kept in the event: his pass's passer stands in.
int32_t DirectorVariation_Type30LinkedPlayerId(int32_t) { return NameIdOr1(Second(OfE(30))); }
// Reads the handled event itself, with no search of its possession by type.
int32_t DirectorVariation_EventLinkedPlayerId(int32_t) { return NameIdOr1(Second(E())); }

int32_t DirectorVariation_DivisionStanding(int32_t)
{
    const int32_t mode = GameMode_GetType();
    // Streaks are read in game modes 2, 3 and 5 only; elsewhere the result is
    // COMMENTARY_VARIANT_NONE rather than the usual 1.
    if (mode != 2 && mode != 3 && mode != 5) return COMMENTARY_VARIANT_NONE;
    // The home side's current streak, won or lost (one of the two is 0).
    const PACKED_DATE today = GameMode_GetCurrentDate();
    // Since one of the streaks is 0, the sum is the length of the current one, won or lost alike:
    // four straight losses give 5, and a team with no streak gives 1.
    return 1 + GameMode_GetWinStreak(Home(), today) + GameMode_GetLossStreak(Home(), today);
}

int32_t DirectorVariation_ArenaId(int32_t)
{
    const TEAM_RECORD* t = Home();
    // The arena is the home team's, wherever the event took place on the court.
    return t != nullptr && t->arena != nullptr ? t->arena->arenaId : 1;
}

int32_t DirectorVariation_ScorerAppearance(int32_t)
{
    const GAME_EVENT* latest = EventLog_FindLatest();
    const GAME_EVENT* e = latest != nullptr ? EventLog_FindPreviousOfType(2, latest) : nullptr;
    const PLAYER_RECORD* p = First(e);
    // The four bits from bit 23 of word52 must equal 1 for the appearance field to be used. Any
    // other value, or no scorer, gives 0, not 1.
    if (p == nullptr || ((p->word52 >> 23) & 0xF) != 1) return 0;
    // Bits 24 to 29 of word32, so the result lies between 0 and 63.
    return static_cast<int32_t>((p->word32 >> 24) & 0x3F);
}

int32_t DirectorVariation_HomeTeamSpeechId(int32_t line)
{
    const TEAM_RECORD* t = Home();
    if (t == nullptr) return 1;
    return line == 44209 ? Commentary_TeamGenericId(t) : Commentary_TeamSpeechId(t);
}

int32_t DirectorVariation_AwayTeamSpeechId(int32_t) { return NameId(Away()); }
int32_t DirectorVariation_LeadingTeamSpeechId(int32_t) { return NameId(Leading()); }

int32_t DirectorVariation_TrailingTeamSpeechId(int32_t)
{
    // Takes the margin from the event log at the newest event, not from the current points as
    // Leading does. A margin of 0 gives the away side, which agrees with Leading's choice of home
    // on a tie.
    const int32_t home = EventLog_GetHomeMarginAt(EventLog_FindLatest());
    return NameId(home < 0 ? Home() : Away());
}

int32_t DirectorVariation_EventTeamId(int32_t)
{
    const GAME_EVENT* e = E();
    // Both a missing event and an event without a team end as a null team, which NameNumber turns
    // into 1.
    return NameNumber(e != nullptr ? EventLog_GetEventTeamData(e) : nullptr);
}

int32_t DirectorVariation_Type58Value(int32_t)
{
    const GAME_EVENT* e = OfE(58);
    if (e == nullptr) return 1;
    // Packs two three-bit fields into one decimal number, the low field as the tens. A value of 26
    // has 2 in its low bits and 3 in the next, which gives 23.
    return ((e->value >> 3) & 7) + 10 * (e->value & 7);
}

int32_t DirectorVariation_ScorerPoints(int32_t) { return StatOr1(First(OfE(2)), 29); }
// Takes are numbered from five feet: a shot from 23 feet gives 18, and one from under 5 feet goes
// negative. With no event the result is -5, the same as a distance of 0.
int32_t DirectorVariation_ShotDistance(int32_t) { return E() != nullptr ? GameEvent_GetShotDistanceFeet(E()) - 5 : -5; }
int32_t DirectorVariation_AssistCount(int32_t) { return StatOr1(First(OfE(5)), 16); }
int32_t DirectorVariation_ScoreMargin(int32_t) { return MarginOfE(); }

int32_t DirectorVariation_ReboundCount(int32_t)
{
    const GAME_EVENT* a = OfE(7);
    const GAME_EVENT* b = OfE(8);
    // Of the type 7 and type 8 events the earlier by game time wins, type 7 on equal times. When
    // only one exists it is used, and with neither the stat falls back to 1.
    const GAME_EVENT* earlier = a == nullptr ? b : b == nullptr ? a : (a->gameTime <= b->gameTime ? a : b);
    return StatOr1(First(earlier), 30);
}

int32_t DirectorVariation_EventTeamIdAlternate(int32_t line)
{
    // Adds 0, 10000, 20000 or 30000 at random, so team 12 may give 12, 10012, 20012 or 30012.
    // Nothing here checks that such a take is recorded, unlike RecordedTake.
    return DirectorVariation_EventTeamId(line) + 10000 * static_cast<int32_t>(Rand_GlobalNext64() & 3u);
}

int32_t DirectorVariation_CatcherAssistsPlusOne(int32_t)
{
    const PLAYER_RECORD* p = First(OfE(30));
    // The count as it would stand after one more assist: a catcher with 4 gives 5. A missing
    // catcher gives 1, the same as one without assists.
    return p != nullptr ? Stat(p, 16) + 1 : 1;
}

int32_t DirectorVariation_CatcherPointsPlusTwo(int32_t)
{
    const PLAYER_RECORD* p = First(OfE(30));
    // The total as it would stand after a two-point basket: 18 gives 20. Here 1 marks a missing
    // catcher clearly, since a scoreless one gives 2.
    return p != nullptr ? Stat(p, 29) + 2 : 1;
}

int32_t DirectorVariation_ClockBucket(int32_t) { return CommentaryVariant_ClockBucket(ClockSeconds()); }
int32_t DirectorVariation_ClockSeconds(int32_t) { return ClockSeconds(); }

int32_t DirectorVariation_ShotClockSeconds(int32_t)
{
    // The fraction is dropped, so the last second before expiry reads as 0.
    return static_cast<int32_t>(Game_GetShotClockValue());
}

int32_t DirectorVariation_ClockTenths(int32_t)
{
    const float clock = Game_GetGameClock();
    // The tenths digit alone: at 12.75 seconds, 127.5 is cut to 127 and the remainder is 7.
    return static_cast<int32_t>(clock * 10.0f) % 10;
}

int32_t DirectorVariation_ClockPastBucket(int32_t) { return ClockSeconds() - CommentaryVariant_ClockBucket(ClockSeconds()); }

int32_t DirectorVariation_LeadingScore(int32_t)
{
    // Uses the live game points; HigherScore takes the same comparison from the teams' stat 29.
    const int32_t h = Game_GetHomePoints(), a = Game_GetAwayPoints();
    return h > a ? h : a;
}

int32_t DirectorVariation_TrailingScore(int32_t)
{
    const int32_t h = Game_GetHomePoints(), a = Game_GetAwayPoints();
    return h < a ? h : a;
}

int32_t DirectorVariation_ScoreDifference(int32_t) { return std::abs(Game_GetHomePoints() - Game_GetAwayPoints()); }
int32_t DirectorVariation_LongestRun(int32_t) { return LongestRun(nullptr); }

int32_t DirectorVariation_LongestRunIndex(int32_t)
{
    int32_t at = 1;
    // Starts at 1 because LongestRun returns early, without writing the index, when the event has
    // no team.
    LongestRun(&at);
    return at;
}

int32_t DirectorVariation_FoulsTaken(int32_t)
{
    const PLAYER_RECORD* p = First(LatestOf(9));
    // The count is the tens and a coin picks take 1 or 2: three fouls give 31 or 32. A missing
    // player counts as 0 and gives 1 or 2.
    return 10 * (p != nullptr ? Stat(p, 15) : 0) + 1 + Coin();
}

int32_t DirectorVariation_SpotlightLengthInches(int32_t)
{
    const GAME_PLAYER* p = SubjectPlayer();
    // Casting a NaN or an infinity to an integer is undefined in C++, so such a height is turned
    // away before the conversion.
    if (p == nullptr || !std::isfinite(p->copy.height)) return 1;
    // Converts centimetres to inches and drops the fraction: 200 gives 78.
    return static_cast<int32_t>(p->copy.height * 0.39370078f);
}

int32_t DirectorVariation_SubjectFilterCount(int32_t)
{
    const GAME_PLAYER* p = SubjectPlayer();
    const int32_t stat = static_cast<int32_t>(Commentary_GetSubjectPairAFirst());
    // Only stats 3, 7 and 21 have a row to count in the play log. Any other stat gives -1 here and
    // the function returns 1.
    const int32_t row = stat == 3 ? 0 : stat == 7 ? 29 : stat == 21 ? 10 : -1;
    if (p == nullptr || row < 0) return 1;
    // PlayLog_CountFiltered requires a place for this second result; it is not used.
    int32_t success = 0;
    return PlayLog_CountFiltered(row, &p->copy, p->team, &success);
}

int32_t DirectorVariation_SubjectPlayerStat(int32_t)
{
    const GAME_PLAYER* p = SubjectPlayer();
    if (p == nullptr) return 0;
    const int32_t stat = static_cast<int32_t>(Commentary_GetSubjectPairAFirst());
    // The roster record is preferred and the game copy serves when the entry has none, so the stat
    // belongs to whichever record the entry points to.
    const float v = StatStore_GetPlayerStat(p->rosterPlayer != nullptr ? p->rosterPlayer : &p->copy, stat,
                                            static_cast<int32_t>(Commentary_GetSubjectPairASecond()));
    // Percentages are stored as fractions, so they are scaled before the cast: 0.456 becomes 45.
    // Without the scaling every value below 1 would read 0.
    return static_cast<int32_t>(StatStore_IsPercentage(stat) ? v * 100.0f : v);
}

int32_t DirectorVariation_SubjectTeamStat(int32_t)
{
    const TEAM_RECORD* t = Commentary_GetSubjectTeam();
    if (t == nullptr) return 0;
    const int32_t stat = static_cast<int32_t>(Commentary_GetSubjectPairBFirst());
    // Teams use pair B, players pair A, so a line can speak about a player and a team without one
    // overwriting the other's stat.
    const float v = StatStore_GetTeamStat(t, stat, static_cast<int32_t>(Commentary_GetSubjectPairBSecond()));
    return static_cast<int32_t>(StatStore_IsPercentage(stat) ? v * 100.0f : v);
}

int32_t DirectorVariation_Period(int32_t)
{
    const int32_t p = Game_GetPeriod();
    // Clamped to 1 to 5, so all overtimes share take 5.
    return p <= 0 ? 1 : p > 5 ? 5 : p;
}

int32_t DirectorVariation_HigherScore(int32_t)
{
    const int32_t h = TeamStat(Home(), 29), a = TeamStat(Away(), 29);
    return h > a ? h : a;
}

int32_t DirectorVariation_LowerScore(int32_t)
{
    const int32_t h = TeamStat(Home(), 29), a = TeamStat(Away(), 29);
    return h < a ? h : a;
}

// The four linked values differ only in the team they choose; a team without an arena gives 1.
int32_t DirectorVariation_HomeLinkedValue(int32_t) { return LinkedValue(Home()); }
int32_t DirectorVariation_AwayLinkedValue(int32_t) { return LinkedValue(Away()); }
int32_t DirectorVariation_LeadingLinkedValue(int32_t) { return LinkedValue(Leading()); }
int32_t DirectorVariation_TrailingLinkedValue(int32_t) { return LinkedValue(Trailing()); }
int32_t DirectorVariation_HomeSeasonCounter0(int32_t) { return Home() != nullptr ? Home()->seasonCounters[0] : 1; }
int32_t DirectorVariation_HomeSeasonCounter1(int32_t) { return Home() != nullptr ? Home()->seasonCounters[1] : 1; }

int32_t DirectorVariation_PeriodOrOvertime(int32_t)
{
    const int32_t p = Game_GetPeriod();
    // Every overtime reads as 7, where DirectorVariation_Period gives 5, so the lines bound to the
    // two functions number their overtime takes differently.
    return p < 5 ? p : 7;
}

int32_t DirectorVariation_PossessionStartValue(int32_t)
{
    const GAME_EVENT* latest = EventLog_FindLatest();
    // Walks from the newest event to its possession, then to the situation stored at that
    // possession's start. A missing link gives 0.
    const TEAM_SITUATION* s = latest != nullptr ? EventLog_GetPossessionStart(EventLog_GetEventPossession(latest)) : nullptr;
    return s != nullptr ? s->run : 0;
}

int32_t DirectorVariation_DriveDirection(int32_t)
{
    // Indexed by the zone that CourtZone_Find returns. The entries of -1 are zones without a
    // direction and read the same as a spot outside the table.
    static const int32_t kByClass[14] = {-1, 6, 3, 4, 7, 2, 1, 7, 6, -1, 8, -1, -1, 0};
    // The position used is where the possession's type 4 event took place, not where the player
    // stands now.
    const GAME_EVENT* e = InPossessionOf(EventLog_FindLatest(), 4);
    if (e == nullptr) return -1;
    const VECTOR4 v{e->x, e->y, e->z, e->w};
    const int32_t c = CourtZone_Find(&v);
    return c >= 0 && c < 14 ? kByClass[c] : -1;
}

int32_t DirectorVariation_ShooterDeficit(int32_t)
{
    const GAME_EVENT* latest = EventLog_FindLatest();
    const GAME_EVENT* e = latest != nullptr ? EventLog_FindPreviousOfType(4, latest) : nullptr;
    const TEAM_RECORD* side = SideOf(First(e));
    if (side == nullptr) return 0;
    const int32_t home = EventLog_GetHomeMarginAt(e);
    // The shooter's deficit, shifted by 10 so that small leads stay positive. A home shooter
    // trailing by 4 gives 14, and one leading by 3 gives 7; a lead above 10 goes negative.
    return (side == Home() ? -home : home) + 10;
}

// Always adds 1000 or 2000, so the plain arena id is never returned: arena 7 gives 1007 or 2007.
int32_t DirectorVariation_ArenaIdAlternate(int32_t line) { return DirectorVariation_ArenaId(line) + (Coin() ? 2000 : 1000); }
int32_t DirectorVariation_HomeFirstPlayerId(int32_t) { return NameIdOr1(Game_GetHomeFirstPlayer()); }

int32_t DirectorVariation_HomeSecondPlayerId(int32_t)
{
    PLAYER_RECORD* first = Game_GetHomeFirstPlayer();
    // The second player is reached through the first, so an empty list is checked before stepping
    // on.
    return NameIdOr1(first != nullptr ? Game_GetHomeNextPlayer(first) : nullptr);
}

int32_t DirectorVariation_Type5PlayerId(int32_t) { return NameIdOr1(First(OfE(5))); }
// Drops the sign of MarginOfE, so it no longer tells which team is ahead.
int32_t DirectorVariation_AbsoluteMargin(int32_t) { return std::abs(MarginOfE()); }

// ---- Tables ----

namespace {

// A function's number is its position here, counted from 1, and kRanges refers to these numbers.
// Inserting or moving an entry rebinds the lines of every function after it without a compile
// error, because all share one signature.
constexpr COMMENTARY_VARIANT_FN kFunctions[COMMENTARY_VARIANT_FUNCTIONS] = {
    DirectorVariation_LeadingTeamAlternate, DirectorVariation_DunkValue, DirectorVariation_ContestValue,
    DirectorVariation_SpecialEventCode, DirectorVariation_SpecialModeValue, DirectorVariation_Type32Code,
    DirectorVariation_PlayerFouls, DirectorVariation_TeamFouls, DirectorVariation_Type6Blocks,
    DirectorVariation_Type10Steals, DirectorVariation_SpotlightCount336, DirectorVariation_SpotlightLinkedNumber,
    DirectorVariation_EventTeamStat17, DirectorVariation_OpposingTeamId, DirectorVariation_Type15TeamId,
    DirectorVariation_Type44TeamId, DirectorVariation_RecentPlayerId, DirectorVariation_Type32PlayerId,
    DirectorVariation_Type19SecondPlayerId, DirectorVariation_Type30PlayerId, DirectorVariation_Type30LinkedPlayerId,
    DirectorVariation_EventLinkedPlayerId, DirectorVariation_DivisionStanding, DirectorVariation_ArenaId,
    DirectorVariation_ScorerAppearance, DirectorVariation_HomeTeamSpeechId, DirectorVariation_AwayTeamSpeechId,
    DirectorVariation_LeadingTeamSpeechId, DirectorVariation_TrailingTeamSpeechId, DirectorVariation_EventTeamId,
    DirectorVariation_Type58Value, DirectorVariation_ScorerPoints, DirectorVariation_ShotDistance,
    DirectorVariation_AssistCount, DirectorVariation_ScoreMargin, DirectorVariation_ReboundCount,
    DirectorVariation_EventTeamIdAlternate, DirectorVariation_CatcherAssistsPlusOne,
    DirectorVariation_CatcherPointsPlusTwo, DirectorVariation_ClockBucket, DirectorVariation_ClockSeconds,
    DirectorVariation_ShotClockSeconds, DirectorVariation_ClockTenths, DirectorVariation_ClockPastBucket,
    DirectorVariation_LeadingScore, DirectorVariation_TrailingScore, DirectorVariation_ScoreDifference,
    DirectorVariation_LongestRun, DirectorVariation_LongestRunIndex, DirectorVariation_FoulsTaken,
    DirectorVariation_SpotlightLengthInches, DirectorVariation_SubjectFilterCount, DirectorVariation_SubjectPlayerStat,
    DirectorVariation_SubjectTeamStat, DirectorVariation_Period, DirectorVariation_HigherScore,
    DirectorVariation_LowerScore, DirectorVariation_HomeLinkedValue, DirectorVariation_AwayLinkedValue,
    DirectorVariation_LeadingLinkedValue, DirectorVariation_TrailingLinkedValue, DirectorVariation_HomeSeasonCounter0,
    DirectorVariation_HomeSeasonCounter1, DirectorVariation_PeriodOrOvertime, DirectorVariation_PossessionStartValue,
    DirectorVariation_DriveDirection, DirectorVariation_ShooterDeficit, DirectorVariation_ArenaIdAlternate,
    DirectorVariation_HomeFirstPlayerId, DirectorVariation_HomeSecondPlayerId, DirectorVariation_Type5PlayerId,
    DirectorVariation_AbsoluteMargin,
};

// Converts the one-based number to an index. As kRanges is constexpr, a number beyond the array
// fails to compile.
constexpr COMMENTARY_VARIANT_FN F(int32_t n) { return kFunctions[n - 1]; }

// Searched in this order: an earlier range wins over a later single line (6406-6408 over 6407).
constexpr COMMENTARY_VARIANT_RANGE kRanges[COMMENTARY_VARIANT_RANGES] = {
    {46, 49, F(33)},       {61, 65, F(33)},       {1483, 1483, F(31)},   {2301, 2316, F(53)},   {2369, 2369, F(48)},
    {2370, 2371, F(72)},   {3048, 3048, F(53)},   {3587, 3587, F(53)},   {3649, 3649, F(53)},   {3700, 3700, F(13)},
    {4512, 4512, F(50)},   {4514, 4514, F(7)},    {4519, 4519, F(7)},    {4546, 4546, F(67)},   {4548, 4548, F(47)},
    {4550, 4550, F(47)},   {4552, 4552, F(47)},   {5031, 5031, F(66)},   {5554, 5554, F(29)},   {5555, 5555, F(29)},
    {5753, 5753, F(32)},   {5755, 5755, F(36)},   {5757, 5757, F(34)},   {5759, 5759, F(10)},   {5761, 5761, F(9)},
    {5832, 5832, F(72)},   {6020, 6020, F(28)},   {6201, 6201, F(37)},   {6202, 6202, F(30)},   {6361, 6361, F(38)},
    {6362, 6362, F(39)},   {6375, 6377, F(53)},   {6382, 6382, F(53)},   {6383, 6383, F(54)},   {6384, 6385, F(53)},
    {6403, 6403, F(54)},   {6404, 6404, F(53)},   {6405, 6405, F(54)},   {6406, 6408, F(53)},   {6409, 6409, F(48)},
    {6416, 6417, F(72)},   {6418, 6418, F(49)},   {6419, 6419, F(72)},   {6426, 6426, F(54)},   {6427, 6428, F(53)},
    {6443, 6447, F(54)},   {6501, 6501, F(45)},   {6503, 6503, F(46)},   {6505, 6505, F(45)},   {6407, 6407, F(52)},
    {6651, 6651, F(40)},   {6656, 6656, F(41)},   {6664, 6664, F(42)},   {6666, 6666, F(43)},   {6669, 6669, F(44)},
    {6895, 6895, F(11)},   {6941, 6941, F(12)},   {6965, 6965, F(25)},   {8003, 8009, F(23)},   {8030, 8030, F(68)},
    {8032, 8032, F(27)},   {8033, 8033, F(26)},   {8034, 8034, F(24)},   {8066, 8066, F(27)},   {8230, 8230, F(28)},
    {8313, 8313, F(29)},   {8485, 8485, F(29)},   {18814, 18814, F(64)}, {18816, 18816, F(64)}, {23437, 23437, F(65)},
    {48814, 48814, F(64)}, {48816, 48816, F(64)}, {51815, 51815, F(64)}, {51817, 51817, F(64)}, {54815, 54815, F(64)},
    {54817, 54817, F(64)}, {55532, 55535, F(26)}, {55536, 55539, F(27)}, {30003, 30003, F(1)},  {30004, 30004, F(58)},
    {30006, 30006, F(60)}, {30008, 30008, F(26)}, {30010, 30010, F(59)}, {30014, 30014, F(27)}, {30015, 30015, F(60)},
    {30019, 30019, F(28)}, {30020, 30020, F(61)}, {30024, 30024, F(29)}, {30387, 30387, F(62)}, {30388, 30388, F(63)},
    {30389, 30389, F(27)}, {30025, 30025, F(58)}, {31000, 31000, F(26)}, {31001, 31001, F(26)}, {46003, 46003, F(2)},
    {46017, 46017, F(5)},  {46300, 46300, F(2)},  {46302, 46302, F(2)},  {46304, 46304, F(2)},  {46400, 46402, F(3)},
    {46049, 46049, F(4)},  {57031, 57031, F(69)}, {57032, 57032, F(70)}, {57043, 57043, F(17)}, {57061, 57061, F(19)},
};

// Special-event codes 18 to 97 in order.
constexpr int8_t kSpecialEventVariants[80] = {
    76, 66, 61, 73, 74, 78, 68, 69, 79, 77, 67, 63, 75, 80, 64, 62, 71, 72, 70, 65, 56, 46, 41, 51, 52, 53, 58, 48,
    57, 60, 45, 42, 50, 59, 43, 44, 55, 54, 49, 47, 16, 1,  6,  11, 12, 15, 10, 9,  17, 18, 3,  4,  20, 19, 5,  2,
    13, 14, 8,  7,  36, 26, 21, 31, 32, 33, 27, 29, 39, 37, 25, 23, 38, 40, 24, 22, 35, 34, 28, 30,
};

}  // namespace

// Returns null for a line that no range covers or that does not fit in 16 bits, so the caller must
// test the result before calling it.
COMMENTARY_VARIANT_FN CommentaryVariant_Find(int32_t line)
{
    if (line < 0 || line > 0xFFFF) return nullptr;
    // A linear scan, since the ranges are not sorted throughout and their order decides between
    // overlapping ones. A binary search would give wrong answers.
    for (const COMMENTARY_VARIANT_RANGE& r : kRanges)
        if (r.first <= line && line <= r.last) return r.function;
    return nullptr;
}

COMMENTARY_VARIANT_FN CommentaryVariant_Function(int32_t n)
{
    // The checked form of F for numbers known only at run time: 0 and numbers past the end give
    // null.
    return n >= 1 && n <= COMMENTARY_VARIANT_FUNCTIONS ? kFunctions[n - 1] : nullptr;
}

const COMMENTARY_VARIANT_RANGE* CommentaryVariant_GetTable() { return kRanges; }

int32_t CommentaryVariant_SpecialEventVariant(int32_t code)
{
    // The table starts at code 18, so that code reads entry 0 (76) and code 97 the last one (30).
    // The bounds check also catches the 0 that SpecialEventCode gives without a dunker, which
    // becomes -1.
    return code >= 18 && code <= 97 ? kSpecialEventVariants[code - 18] : -1;
}

int32_t CommentaryVariant_ClockBucket(int32_t t)
{
    const int32_t s = t % 60;
    // The result is written as a clock reads, minutes times 100 plus seconds: 95 seconds has base
    // 100 and 35 left over, which falls in the 20 bucket and gives 120, for 1:20.
    const int32_t base = (t / 60) * 100;
    if (s > 54) return base + 55;
    // The first seconds of a minute belong to the 55 mark of the minute below: 125 seconds has
    // base 200 and gives 155, for 1:55.
    if (s <= 5) return base - 45;
    // Reached only with 6 to 20 seconds, as the lower and upper ends are already gone. What
    // remains after the next test is 21 to 40, which gives the 20 mark.
    if (s <= 20) return base + 5;
    if (s > 40) return base + 40;
    return base + 20;
}
