/*
 * Scripted codes are turned here into players, teams, staff and formatted statistics for the
 * overlays. StatPanel_Format is the common last step: it takes one or two numbers and a format
 * index and writes a text handle. StatPanel_AddStatRow uses it to append a table line to the
 * shared overlay request, one cell for each subject, while the row table pairs each row number
 * with a label, a cell function and that function's arguments. Codes that depend on play are
 * resolved against a reference event, which is the caller's, else the director's current one, else
 * the latest logged.
 */
#include "hpl/code/overlay/statpanel.h"

#include <bit>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/gamestats.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/topperformer.h"
#include "basketball/code/director/gameanalysis.h"
#include "basketball/code/director/gamedirector.h"
#include "basketball/code/fouls.h"
#include "basketball/code/gamestate.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/rostertext.h"
#include "common/code/menus/loadinganimation.h"
#include "common/code/camera/interests.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/teamrec.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/gamemodes/dunkcontest.h"
#include "basketball/code/statstore.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/overlay2/overlaymanager.h"
#include "common/code/overlay2/overlayrequest.h"
#include "core/random.h"

namespace {

constexpr int32_t kPlayoffPhase = 13;
constexpr uint32_t kRandomCode = 'd';
// StatPanel_ChooseFor takes its index modulo a literal 11, so the length here and that number have
// to change together.
constexpr int32_t kRandomStatistics[11] = {30, 16, 23, 17, 13, 14, 21, 45, 43, 1, 7};

// Pairs a statistic number with the StatPanel_Format index that displays it.
struct FORMAT_ENTRY {
    int32_t statistic;
    int32_t formatter;
};

// statistic, formatter
constexpr FORMAT_ENTRY kFormats[STATPANEL_FORMAT_TABLE] = {
    {1, 0},  {2, 0},  {3, 0},  {4, 0},  {5, 0},  {6, 0},  {7, 0},  {8, 0},  {9, 0},  {11, 0}, {12, 0},
    {13, 0}, {14, 0}, {15, 0}, {16, 0}, {17, 0}, {18, 0}, {21, 0}, {23, 0}, {29, 0}, {35, 0}, {43, 0},
    {45, 0}, {46, 0}, {47, 0}, {48, 0}, {49, 0}, {50, 0}, {54, 0}, {55, 0}, {61, 0}, {90, 0}, {25, 8},
    {26, 8}, {27, 8}, {28, 8}, {95, 8}, {58, 6}, {59, 6}, {60, 6}, {68, 6}, {69, 6}, {70, 6}, {71, 6},
    {75, 6}, {76, 6}, {81, 6}, {82, 6}, {83, 6}, {84, 6}, {85, 6}, {86, 6}, {87, 6}, {88, 6}, {89, 6},
};
static_assert(sizeof kFormats / sizeof kFormats[0] == STATPANEL_FORMAT_TABLE);

int32_t g_directorStatistic;

// The low bit is forced on because text ids are odd. The handle's old text is released before the
// new one is made, so callers can reuse a handle that already holds something.
void Ints(TEXT_HANDLE* out, uint32_t id, int32_t a)
{
    const TEXT_HANDLE format(id | 1u);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&a)}};
    TextHandle_Release(out);
    TextHandle_MakeFormatted(out, &format, args);
}

void Ints(TEXT_HANDLE* out, uint32_t id, int32_t a, int32_t b)
{
    const TEXT_HANDLE format(id | 1u);
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&a), TextArg(&b)}};
    TextHandle_Release(out);
    TextHandle_MakeFormatted(out, &format, args);
}

void Float(TEXT_HANDLE* out, uint32_t id, float a)
{
    const TEXT_HANDLE format(id | 1u);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&a)}};
    TextHandle_Release(out);
    TextHandle_MakeFormatted(out, &format, args);
}

// For texts without arguments: the id itself becomes the handle and nothing is formatted.
void Static(TEXT_HANDLE* out, uint32_t id)
{
    TextHandle_Release(out);
    *out = TEXT_HANDLE(id | 1u);
}

// Picks one of four ordinal texts by the last digit, except that 11, 12 and 13 of any hundred take
// the general form. So 21 uses form 0, 22 form 1, 103 form 2, and 12 or 111 form 3. Zero and
// negative numbers also end in form 3.
void Ordinal(TEXT_HANDLE* out, int32_t n)
{
    const int32_t hundreds = n % 100, last = n % 10;
    int32_t form = 3;
    if (hundreds < 11 || hundreds > 13) {
        if (last == 1) form = 0;
        if (last == 2) form = 1;
        if (last == 3) form = 2;
    }
    // The four ids are consecutive odd ones, hence the step of two: form 2 is the first id plus 4.
    Ints(out, STATPANEL_TEXT_ORDINAL_FIRST + 2u * static_cast<uint32_t>(form), n);
}

// The period flag alone is not enough; the clock must also stand at exactly zero. Without a game
// state the answer is false.
bool Finished()
{
    const GAME_STATE* g = Game_GetState();
    return g != nullptr && g->periodEnded && Game_GetGameClock() == 0.0f;
}

}  // namespace

// The index selects the layout, and both values arrive as floats whatever they mean. Whole-number
// layouts drop the fraction. An unknown index leaves the handle's existing text untouched, and so
// does a level outside 1 to 5.
void StatPanel_Format(int32_t index, TEXT_HANDLE* text, float a, float b)
{
    if (text == nullptr) return;
    const int32_t ia = static_cast<int32_t>(a), ib = static_cast<int32_t>(b);
    switch (index) {
    case 0: case 4: case 7: Ints(text, STATPANEL_TEXT_INTEGER, ia); break;
    case 1: {
        // Feet and inches of a height in centimetres.
        const int32_t inches = static_cast<int32_t>(a * 0.39370078f);
        // A height of 198 cm is 77.95 inches, cut to 77, and shows as 6 and 5. One of 183 cm is
        // cut to 72, leaves no inches and shows the 6 alone.
        if (inches % 12 != 0) Ints(text, STATPANEL_TEXT_TWO_ALT, inches / 12, inches % 12);
        else Ints(text, STATPANEL_TEXT_INTEGER, inches / 12);
        break;
    }
    case 2:
        // The test uses the value before truncation: 1.0 gets the fixed text, while 1.5 passes and
        // is shown as the integer 1.
        if (a > 1.0f) Ints(text, STATPANEL_TEXT_INTEGER, ia);
        else Static(text, STATPANEL_TEXT_ONE_OR_LESS);
        break;
    case 3:
        if (ia >= 1 && ia <= 5) Static(text, STATPANEL_TEXT_LEVEL_FIRST + 2u * static_cast<uint32_t>(ia - 1));
        break;
    case 5: case 13: Ints(text, index == 5 ? STATPANEL_TEXT_TWO : STATPANEL_TEXT_TWO_ALT, ia, ib); break;
    case 6: Float(text, STATPANEL_TEXT_FLOAT, a); break;
    case 8:
        // Tested before the division, so no attempts gives the fixed text instead of an infinite
        // or undefined result. Otherwise the percentage is truncated, not rounded: 5 of 9 shows
        // 55.
        if (b == 0.0f) Static(text, STATPANEL_TEXT_NONE);
        else Ints(text, STATPANEL_TEXT_PERCENT, static_cast<int32_t>(a * 100.0f / b));
        break;
    case 9:
        if (b == 0.0f) Static(text, STATPANEL_TEXT_NONE);
        else Float(text, STATPANEL_TEXT_FLOAT, a / b);
        break;
    case 10: Ordinal(text, ia); break;
    case 11:
        // This test comes first so that a finished overtime game shows the final text instead of
        // its overtime number. A game that ends in period 4 still shows the ordinal.
        if (ia >= 5 && Finished()) {
            Static(text, STATPANEL_TEXT_FINAL);
        } else if (ia <= 4) {
            Ordinal(text, ia);
        } else if (ia == 5) {
            Static(text, STATPANEL_TEXT_OVERTIME);
        } else {
            // Overtimes count from period 5, so period 6 is number 2. Two-digit numbers go in as
            // separate digits: period 14 is number 10 and passes 1 and 0. Past 99 the text without
            // a number is used.
            const int32_t n = ia - 4;
            if (n <= 9) Ints(text, STATPANEL_TEXT_OVERTIME_N, n);
            else if (n > 99) Static(text, STATPANEL_TEXT_OVERTIME);
            else Ints(text, STATPANEL_TEXT_OVERTIME_TENS, n / 10, n % 10);
        }
        break;
    // Minutes and seconds, so 125 passes 2 and 5.
    case 12: Ints(text, STATPANEL_TEXT_CLOCK, ia / 60, ia % 60); break;
    default: break;
    }
}

// The first matching entry wins, and a statistic absent from the table is shown as an integer.
int32_t StatPanel_FormatterFor(int32_t statistic)
{
    for (const FORMAT_ENTRY& e : kFormats)
        if (e.statistic == statistic) return e.formatter;
    return STATPANEL_FORMAT_INTEGER;
}

// Types 1 to 8 are split numbers already. Types 9, 10 and 11 move up by one split in the playoff
// phase: 9 gives 15, or 16 in the playoffs. Types 12 and 13 ignore the phase, and anything else
// falls back to split 0.
int32_t StatPanel_SplitForType(int32_t type)
{
    const bool playoffs = GameMode_GetPhase() == kPlayoffPhase;
    if (type >= 1 && type <= 8) return type;
    if (type == 9 || type == 11) return playoffs ? 16 : 15;
    if (type == 10) return playoffs ? 17 : 16;
    if (type == 12) return 15;
    if (type == 13) return 14;
    return 0;
}

// The code 'd' is the number 100, so statistic 100 cannot be asked for directly. With 'd', a
// random value of 24 leaves remainder 2 and picks statistic 23. The random number is a parameter,
// so the result depends on the arguments alone.
int32_t StatPanel_ChooseFor(uint32_t code, uint32_t random)
{
    return code == kRandomCode ? kRandomStatistics[random % 11u] : static_cast<int32_t>(code);
}

void StatPanel_ChooseStatistic(uint32_t code)
{
    // The number is drawn whether or not the code needs it, so every call advances the global
    // random sequence.
    g_directorStatistic = StatPanel_ChooseFor(code, static_cast<uint32_t>(Rand_GlobalNext64()));
}

int32_t StatPanel_GetDirectorStatistic() { return g_directorStatistic; }

void StatPanel_Start()
{
    if (OVERLAY_ELEMENT* e = Overlay_Add(1, STATPANEL_LAYOUT)) OverlayElem_SetLifetime(e, OVERLAY_UNLIMITED);
}

void StatPanel_AddStatRow(uint32_t statistic, const char16_t* label, uint32_t splitType)
{
    OVERLAY_SCENE* r = OverlayRequest_Get();
    OVERLAY_PANEL* p = &r->panel;
    // A panel last used for something else is reset first, so its old cells do not count toward
    // the limits below.
    if (p->kind != OVERLAY_PANEL_TABLE) OverlayPanel_ResetTable(p);
    const int32_t length = r->subjectCount + 1;
    // All lines of a table share one length, the label plus a cell for each subject, so a row
    // added after the subject count changed is refused. So is one that would overflow the cells:
    // with two subjects, a fifth line needs room for 15. Both tests come before the counters move,
    // so a refused row leaves no half-counted line.
    if ((p->lineCount > 0 && p->lineLength != length) || (p->lineCount + 1) * length > OVERLAY_PANEL_CELLS) return;
    const int32_t type = static_cast<int32_t>(splitType & 0xFFu);
    const int32_t split = StatPanel_SplitForType(type);
    // Types 9 to 13 become styles 1 to 5, and the rest give 0. The panel has a single style, so
    // the row added last decides it.
    p->splitStyle = type >= 9 && type <= 13 ? type - 8 : 0;
    ++p->lineCount;
    p->lineLength = length;
    ++r->rowCount;
    TEXT_HANDLE text;
    // A null label still gets its empty cell below; without it the statistics would shift one
    // column to the left.
    if (label != nullptr) TextHandle_MakeFromString(&text, label, -1);
    OverlayPanel_AddCell(p, 0, OVERLAY_ALIGN_LEFT, text);
    TextHandle_Release(&text);
    // Only the low 16 bits carry the statistic, as only the low 8 bits of splitType carry the
    // type.
    const int32_t stat = static_cast<int32_t>(statistic & 0xFFFFu);
    const int32_t formatter = StatPanel_FormatterFor(stat);
    for (int32_t i = 0; i < r->subjectCount; ++i) {
        const OVERLAY_SUBJECT& s = r->subjects[i];
        float value = 0.0f;
        // Every subject that is not a player is read as a team.
        if (s.kind == OVERLAY_SUBJECT_PLAYER) value = StatStore_GetPlayerStat(static_cast<const PLAYER_RECORD*>(s.value), stat, split);
        else value = StatStore_GetTeamStat(static_cast<const TEAM_RECORD*>(s.value), stat, split);
        TEXT_HANDLE cell;
        StatPanel_Format(formatter, &cell, value, 1.0f);  // percentages are fractions over 1
        OverlayPanel_AddCell(p, 0, OVERLAY_ALIGN_CENTRE, cell);
        TextHandle_Release(&cell);
    }
}

namespace {

// An event passed in wins, then the director's current one, then the newest in the log. The result
// is still null when none of them exists.
const GAME_EVENT* Reference(const GAME_EVENT* event)
{
    if (event != nullptr) return event;
    const GAME_EVENT* current = GameDirector_CurrentGameEvent();
    return current != nullptr ? current : EventLog_FindLatest();
}

// The newest event of the type in the reference event's possession (none without a reference).
const GAME_EVENT* InPossession(const GAME_EVENT* ref, int32_t type)
{
    return ref != nullptr ? EventLog_FindInPossession(EventLog_GetEventPossession(ref), type) : nullptr;
}

PLAYER_RECORD* PlayerOf(const GAME_EVENT* e) { return e != nullptr ? e->player1 : nullptr; }

// Either argument may be null, in which case the other is returned. Equal times keep the first.
const GAME_EVENT* LaterOf(const GAME_EVENT* a, const GAME_EVENT* b)
{
    if (a == nullptr) return b;
    if (b == nullptr) return a;
    return b->gameTime > a->gameTime ? b : a;
}

// Only the home team is compared, so any other team that is not null counts as side 1.
int32_t SideOf(const TEAM_RECORD* team) { return team == nullptr ? -1 : team == Game_GetHomeTeam() ? 0 : 1; }

// The n-th (0 to 4) of both sides' list A merged by their ranking values, the home entry first
// on equal values.
PLAYER_RECORD* MergedLeader(int32_t n)
{
    // Walks both lists with one cursor each and takes the higher-ranked entry at every step. With
    // home values 20 and 12 and away values 18 and 15, the order is home, away, away, home, so n =
    // 1 is the away side's first entry. Once one list runs out, the other supplies the rest.
    int32_t h = 0, a = 0;
    for (int32_t step = 0; h < TEAM_LEADER_ENTRIES || a < TEAM_LEADER_ENTRIES; ++step) {
        const bool takeAway = a < TEAM_LEADER_ENTRIES &&
                              (h >= TEAM_LEADER_ENTRIES || TeamLeaders_GetRankValue(1, a) > TeamLeaders_GetRankValue(0, h));
        PLAYER_RECORD* p = takeAway ? TeamLeaders_GetPlayer(1, TEAM_LEADER_LIST_A, a++) : TeamLeaders_GetPlayer(0, TEAM_LEADER_LIST_A, h++);
        if (step == n) return p;
    }
    return nullptr;
}

PLAYER_RECORD* LeaderOfTeam(const TEAM_RECORD* team, int32_t list, int32_t index)
{
    const int32_t side = SideOf(team);
    return side >= 0 ? TeamLeaders_GetPlayer(side, list, index) : nullptr;
}

PLAYER_RECORD* FirstOnCourt(TEAM_AI_RECORD* side) { return side != nullptr ? Actor_GetRosterPlayer(side->onCourt) : nullptr; }

TEAM_RECORD* TeamOfSide(const TEAM_AI_RECORD* side)
{
    if (side == nullptr) return nullptr;
    return side == TeamAI_GetHomeRecord() ? Game_GetHomeTeam() : Game_GetAwayTeam();
}

}  // namespace

// Most low codes give the first player of the newest event of one type within the reference
// event's possession. Others read the leader lists, the top performers or the presentation's
// choices and need no event. Null means that the code is unknown or that nothing matches now, so
// callers have to test for it.
PLAYER_RECORD* StatPanel_ResolvePlayer(uint32_t code, const GAME_EVENT* event)
{
    const GAME_EVENT* ref = Reference(event);
    switch (code) {
    case 0: return EventLog_PickRecentPlayer();
    case 1: return PlayerOf(InPossession(ref, 9));
    case 5: return PlayerOf(InPossession(ref, 32));
    case 6: return PlayerOf(InPossession(ref, 6));
    case 7: return PlayerOf(InPossession(ref, 10));
    case 8: return PlayerOf(InPossession(ref, 19));
    case 10: return PlayerOf(InPossession(ref, 18));
    case 22: return PlayerOf(InPossession(ref, 5));
    // These two are not tied to the reference possession: they take the latest event of the type
    // from the log.
    case 2: case 3: return PlayerOf(EventLog_FindLatestOfType(12));
    // Two event types serve this code, and the one that happened later supplies the player.
    case 4: return PlayerOf(LaterOf(InPossession(ref, 7), InPossession(ref, 8)));
    case 9: return PlayerOf(InPossession(ref, 30));
    case 11: case 12: case 13: return MergedLeader(static_cast<int32_t>(code) - 11);
    case 14: case 15: case 16: return TeamLeaders_GetPlayer(0, TEAM_LEADER_LIST_A, static_cast<int32_t>(code) - 14);
    case 17: case 18: case 19: return TeamLeaders_GetPlayer(1, TEAM_LEADER_LIST_A, static_cast<int32_t>(code) - 17);
    case 20: return TeamLeaders_GetPlayer(0, TEAM_LEADER_LIST_C, 0);
    case 21: return TeamLeaders_GetPlayer(1, TEAM_LEADER_LIST_C, 0);
    case 23: return Stats_GetHomeTopPerformer();
    case 25: return Stats_GetAwayTopPerformer();
    case 24: return Stats_GetHomeTopPerformerOpponent();
    case 26: return Stats_GetAwayTopPerformerOpponent();
    case 27: return Stats_GetTopPerformer();
    case 28: return Game_GetHomeFirstPlayer();
    case 29: case 30:
        // The team is that of the player in the possession's type 2 event; code 29 takes its first
        // list-A leader and code 30 its second.
        return LeaderOfTeam(GameEvent_TeamOfPlayer(PlayerOf(InPossession(ref, 2))), TEAM_LEADER_LIST_A, static_cast<int32_t>(code) - 29);
    case 31: return PlayerOf(ref);
    case 32: return FirstOnCourt(TeamAI_GetAwayRecord());
    case 33: return FirstOnCourt(TeamAI_GetHomeRecord());
    case 34: case 35: {
        // The away team leads when the home team has fewer points.
        const bool awayLeads = StatStore_GetTeamStat(Game_GetHomeTeam(), 29, 0) < StatStore_GetTeamStat(Game_GetAwayTeam(), 29, 0);
        // Code 34 means the side ahead and code 35 the side behind. With the away team ahead, 34
        // gives side 1 and 35 gives side 0. On equal points the home side counts as ahead, so 34
        // gives side 0.
        const int32_t side = (code == 34) == awayLeads ? 1 : 0;
        return TeamLeaders_GetPlayer(side, TEAM_LEADER_LIST_A, 0);
    }
    // The presentation's player slots: the game analysis's pair, then the chosen interests.
    case 37: return GameAnalysis_GetPlayer1();
    case 38: return GameAnalysis_GetPlayer2();
    case 39: return Interest_GetChosenPlayer();
    case 40: return Interest_GetChosenSecondPlayer();
    case 41: case 42: return Actor_GetRosterPlayer(DunkContest_GetDunker());
    case 43: return DunkContest_GetHostTeamFirstPlayer();
    default: return nullptr;
    }
}

// Team codes start at 128, apart from the player codes. Several go through a player in the
// reference possession and so yield nothing when that possession lacks the event.
TEAM_RECORD* StatPanel_ResolveTeam(uint32_t code, const GAME_EVENT* event)
{
    const GAME_EVENT* ref = Reference(event);
    switch (code) {
    case 128: return ref != nullptr ? EventLog_GetEventTeamData(ref) : nullptr;
    case 129: return GameEvent_TeamOfPlayer(PlayerOf(ref));
    case 130: {
        if (ref == nullptr) return nullptr;
        const int32_t possession = EventLog_GetEventPossession(ref);
        const GAME_EVENT* e = EventLog_FindInPossession(possession, 9);
        // When this possession has no type 9 event, the one before it is searched, and no further
        // back.
        if (e == nullptr) e = EventLog_FindInPossession(possession - 1, 9);
        return GameEvent_TeamOfPlayer(PlayerOf(e));
    }
    case 131: return GameEvent_TeamOfPlayer(PlayerOf(InPossession(ref, 15)));
    case 132: return GameEvent_TeamOfPlayer(PlayerOf(InPossession(ref, 32)));
    case 133: return GameEvent_TeamOfPlayer(PlayerOf(InPossession(ref, 2)));
    case 134: return GameEvent_TeamOfPlayer(PlayerOf(LaterOf(InPossession(ref, 7), InPossession(ref, 8))));
    case 135: return Game_GetHomeTeam();
    case 136: return Game_GetAwayTeam();
    case 137: {
        // An odd event value means the away side. Only without such an event does the game state's
        // side cursor decide.
        if (const GAME_EVENT* e = InPossession(ref, 44)) return (e->value & 1) != 0 ? Game_GetAwayTeam() : Game_GetHomeTeam();
        const GAME_STATE* g = Game_GetState();
        return g != nullptr ? TeamOfSide(g->sideCursor) : nullptr;
    }
    default: return nullptr;
    }
}

// Staff codes have their own range, 64 to 67. The first two reuse team codes 128 and 129 and
// depend on the event, while the last two name the home and away teams directly.
TEAM_RECORD* StatPanel_ResolveStaffTeam(uint32_t code, const GAME_EVENT* event)
{
    switch (code) {
    case 64: return StatPanel_ResolveTeam(128, event);
    case 65: return StatPanel_ResolveTeam(129, event);
    case 66: return Game_GetHomeTeam();
    case 67: return Game_GetAwayTeam();
    default: return nullptr;
    }
}

STAFF_RECORD* StatPanel_ResolveStaff(uint32_t code, const GAME_EVENT* event)
{
    const TEAM_RECORD* team = StatPanel_ResolveStaffTeam(code, event);
    return team != nullptr ? RosterTeam_FindStaff(team, 0, 0) : nullptr;
}

// ---- The statistic rows ----

namespace {

constexpr int32_t kPoints = 29, kFouls = 15;

// The general form of Ints and Float, for any mix of values, text handles included. The arguments
// are kept as addresses and the output is released before formatting, so the output handle must
// not also be passed as a value.
template <typename... T> void Put(TEXT_HANDLE* out, uint32_t id, const T&... values)
{
    const TEXT_HANDLE format(id | 1u);
    TEXT_ARGLIST<sizeof...(T)> args = {{0, static_cast<int32_t>(sizeof...(T))}, {TextArg(&values)...}};
    TextHandle_Release(out);
    TextHandle_MakeFormatted(out, &format, args);
}

// A null string gives a default handle, so an absent name can still be passed on as an argument.
TEXT_HANDLE Str(const char16_t* s)
{
    TEXT_HANDLE t;
    if (s != nullptr) TextHandle_MakeFromString(&t, s, -1);
    return t;
}

// Null for a team subject, which makes the player-only cells return without touching their text.
const PLAYER_RECORD* SubjectPlayer(const OVERLAY_SUBJECT* s)
{
    return s != nullptr && s->kind == OVERLAY_SUBJECT_PLAYER ? static_cast<const PLAYER_RECORD*>(s->value) : nullptr;
}

// The side a subject stands for: a player's team, a team itself.
const TEAM_RECORD* SubjectTeam(const OVERLAY_SUBJECT* s)
{
    if (s == nullptr || s->value == nullptr) return nullptr;
    if (s->kind == OVERLAY_SUBJECT_PLAYER) return GameEvent_TeamOfPlayer(static_cast<const PLAYER_RECORD*>(s->value));
    return static_cast<const TEAM_RECORD*>(s->value);
}

int32_t Side(const OVERLAY_SUBJECT* s) { return SideOf(SubjectTeam(s)); }

const PLAYER_RECORD* Leader(const OVERLAY_SUBJECT* s, uint32_t list, uint32_t index)
{
    const int32_t side = Side(s);
    return side >= 0 ? TeamLeaders_GetPlayer(side, static_cast<int32_t>(list), static_cast<int32_t>(index)) : nullptr;
}

// The conversion drops the fraction, so this suits counts only: a statistic stored as 0.45 would
// come back as 0.
int32_t PlayerStat(const PLAYER_RECORD* p, int32_t stat, int32_t split)
{
    return static_cast<int32_t>(StatStore_GetPlayerStat(p, stat, split));
}

int32_t TeamStat(const TEAM_RECORD* t, int32_t stat, int32_t split)
{
    return static_cast<int32_t>(StatStore_GetTeamStat(t, stat, split));
}

bool EventType() { return GameSettings_GetGameType() == 7 || GameSettings_GetGameType() == 8; }

// The featured player n of a side: the front end's for n 0, else the side's first player.
const PLAYER_RECORD* Featured(const OVERLAY_SUBJECT* s, uint32_t n)
{
    const int32_t side = Side(s);
    if (side < 0) return nullptr;
    if (n == 0)
        if (const PLAYER_RECORD* p = LoadingScreen_GetFeatured(side)) return p;
    return side == 0 ? Game_GetHomeFirstPlayer() : Game_GetAwayFirstPlayer();
}

// Row cells. Arguments as the row gives them.
void CellClock(TEXT_HANDLE* t, const OVERLAY_SUBJECT*, const uint32_t*)
{
    if (EventType()) {
        Put(t, STATPANEL_TEXT_NOT_TIMED);
        return;
    }
    const float clock = Game_GetGameClock();
    // From ten seconds up the fraction is dropped and 75.8 shows as 1 and 15. Below ten the clock
    // goes through as a float, which keeps the fraction for the last seconds.
    if (clock >= 10.0f) {
        const int32_t whole = static_cast<int32_t>(clock);
        Put(t, STATPANEL_TEXT_CLOCK, whole / 60, whole % 60);
    } else {
        Put(t, STATPANEL_TEXT_FLOAT, clock);
    }
}

void CellPeriod(TEXT_HANDLE* t, const OVERLAY_SUBJECT*, const uint32_t*)
{
    if (EventType()) Put(t, STATPANEL_TEXT_NOT_TIMED);
    else StatPanel_Format(STATPANEL_FORMAT_PERIOD, t, static_cast<float>(Game_GetPeriod()), 0.0f);
}

void CellThirdText(TEXT_HANDLE* t, const OVERLAY_SUBJECT* s, const uint32_t*)
{
    if (const PLAYER_RECORD* p = SubjectPlayer(s)) {
        TextHandle_Release(t);
        *t = Str(p->altName);
    }
}

// The third text field with the years in the league; a first-year player's field stands alone.
void CellThirdTextYears(TEXT_HANDLE* t, const OVERLAY_SUBJECT* s, const uint32_t*)
{
    const PLAYER_RECORD* p = SubjectPlayer(s);
    if (p == nullptr) return;
    // The years sit in bits 10 to 14 of the word, which limits them to 0 to 31. A word of 0x0C00
    // gives 3.
    const int32_t years = static_cast<int32_t>((p->word336 >> 10) & 31u);
    TEXT_HANDLE field = Str(p->altName);
    if (years == 1) {
        // The field's handle passes to the caller here and is therefore not released. On the other
        // path it is only an argument, and it is released once the text has been made.
        TextHandle_Release(t);
        *t = field;
        return;
    }
    Put(t, STATPANEL_TEXT_INFO_YEARS, field, years);
    TextHandle_Release(&field);
}

// The playing-time query: the seconds the player has played and the seconds his coach still
// means him to play, each as minutes and seconds.
void CellPlayingTimes(TEXT_HANDLE* t, const OVERLAY_SUBJECT* s, const uint32_t*)
{
    const PLAYER_RECORD* p = SubjectPlayer(s);
    const PLAYER_GAME_RECORD* g = p != nullptr ? static_cast<const PLAYER_GAME_RECORD*>(p->gameRecord) : nullptr;
    if (g == nullptr) return;
    // The stats array holds the seconds as the bit pattern of a float, so the bits are
    // reinterpreted; an ordinary conversion would give an unrelated number.
    const float played = std::bit_cast<float>(g->stats.defence[0][STAT_DEFENCE_SECONDS]);
    // Cut off at zero, so a player past his expected time does not show negative minutes or
    // seconds.
    const float left = g->expectedTimeLeft > 0.0f ? g->expectedTimeLeft : 0.0f;
    const int32_t a = static_cast<int32_t>(played), b = static_cast<int32_t>(left);
    Put(t, STATPANEL_TEXT_PLAYING_TIMES, a / 60, a % 60, b / 60, b % 60);
}

void CellFouls(TEXT_HANDLE* t, const OVERLAY_SUBJECT* s, const uint32_t*)
{
    const PLAYER_RECORD* p = SubjectPlayer(s);
    if (p == nullptr) return;
    TEXT_HANDLE own, team;
    StatPanel_Format(STATPANEL_FORMAT_ORDINAL, &own, static_cast<float>(PlayerStat(p, kFouls, 0)), 0.0f);
    const TEAM_RECORD* side = SubjectTeam(s);
    // The player's fouls are read from split 0 but his team's from split 5, so the two counts do
    // not cover the same span.
    StatPanel_Format(STATPANEL_FORMAT_ORDINAL, &team, static_cast<float>(TeamStat(side, kFouls, 5)), 0.0f);
    const TEAM_AI_RECORD* ai = side != nullptr ? TeamAI_GetRecordOfGameTeam(side) : nullptr;
    // In the penalty the bonus text takes the place of the team's count. A side without an AI
    // record falls to the plain form. Both handles are released after either branch, once the text
    // has used them.
    if (ai != nullptr && Side_IsInPenalty(ai)) Put(t, STATPANEL_TEXT_FOUL_BONUS, own);
    else Put(t, STATPANEL_TEXT_FOUL_TEAM, own, team);
    TextHandle_Release(&own);
    TextHandle_Release(&team);
}

// The status a game's panel shows is the player's role on his roster: the franchise's contract
// and morale status reads the season's calendar and names a second subject this row has not.
void CellStatus(TEXT_HANDLE* t, const OVERLAY_SUBJECT* s, const uint32_t*)
{
    if (const PLAYER_RECORD* p = SubjectPlayer(s)) {
        TextHandle_Release(t);
        *t = RosterPlayer_GetRoleClassText(p);
    }
}

void CellHeightWeight(TEXT_HANDLE* t, const OVERLAY_SUBJECT* s, const uint32_t*)
{
    const PLAYER_RECORD* p = SubjectPlayer(s);
    if (p == nullptr) return;
    TEXT_HANDLE height, weight;
    StatPanel_Format(1, &height, p->height, 0.0f);
    StatPanel_Format(0, &weight, p->weight, 0.0f);
    Put(t, STATPANEL_TEXT_HEIGHT_WEIGHT, height, weight);
    TextHandle_Release(&height);
    TextHandle_Release(&weight);
}

void CellOrdinal(TEXT_HANDLE* t, const OVERLAY_SUBJECT* s, const uint32_t* a)
{
    if (const PLAYER_RECORD* p = SubjectPlayer(s))
        StatPanel_Format(STATPANEL_FORMAT_ORDINAL, t, static_cast<float>(PlayerStat(p, static_cast<int32_t>(a[0]), 0)), 0.0f);
}

void CellNamesWithStat(TEXT_HANDLE* t, const OVERLAY_SUBJECT* s, const uint32_t* a)
{
    const PLAYER_RECORD* p = SubjectPlayer(s);
    if (p == nullptr) return;
    const TEXT_HANDLE first = Str(p->firstName), last = Str(p->lastName);
    Put(t, STATPANEL_TEXT_NAMES_VALUE, first, last, PlayerStat(p, static_cast<int32_t>(a[0]), 0));
}

void CellStaffNames(TEXT_HANDLE* t, const OVERLAY_SUBJECT* s, const uint32_t*)
{
    const TEAM_RECORD* team = SubjectTeam(s);
    const STAFF_RECORD* staff = team != nullptr ? RosterTeam_FindStaff(team, 0, 0) : nullptr;
    if (staff == nullptr) return;
    const TEXT_HANDLE first = Str(staff->firstName), last = Str(staff->lastName);
    Put(t, STATPANEL_TEXT_NAMES, first, last);
}

void CellSideName(TEXT_HANDLE* t, const OVERLAY_SUBJECT* s, const uint32_t*)
{
    if (const TEAM_RECORD* team = SubjectTeam(s)) {
        TextHandle_Release(t);
        *t = RosterTeam_GetNameText1(team);
    }
}

void CellTeamStatWithName(TEXT_HANDLE* t, const OVERLAY_SUBJECT* s, const uint32_t* a)
{
    const TEAM_RECORD* team = SubjectTeam(s);
    if (team == nullptr) return;
    const TEXT_HANDLE name = RosterTeam_GetNameText1(team);
    Put(t, STATPANEL_TEXT_NAME_VALUE, name, TeamStat(team, static_cast<int32_t>(a[0]), 0));
}

// The side's statistics a[0] and a[1] less those of its first list-A leader.
void CellLeaderShare(TEXT_HANDLE* t, const OVERLAY_SUBJECT* s, const uint32_t* a)
{
    const TEAM_RECORD* team = SubjectTeam(s);
    const PLAYER_RECORD* leader = Leader(s, TEAM_LEADER_LIST_A, 0);
    if (team == nullptr) return;
    const int32_t x = static_cast<int32_t>(a[0]), y = static_cast<int32_t>(a[1]);
    // With a side at 40 and 85 and its leader at 10 and 20, the cell shows 30 and 65: what the
    // rest of the team contributed.
    StatPanel_Format(5, t, static_cast<float>(TeamStat(team, x, 0) - PlayerStat(leader, x, 0)),
                     static_cast<float>(TeamStat(team, y, 0) - PlayerStat(leader, y, 0)));
}

// a: list, index, statistic
void CellLeaderStat(TEXT_HANDLE* t, const OVERLAY_SUBJECT* s, const uint32_t* a)
{
    if (const PLAYER_RECORD* p = Leader(s, a[0], a[1]))
        StatPanel_Format(0, t, static_cast<float>(PlayerStat(p, static_cast<int32_t>(a[2]), 0)), 0.0f);
}

void CellLeaderName(TEXT_HANDLE* t, const OVERLAY_SUBJECT* s, const uint32_t* a)
{
    if (const PLAYER_RECORD* p = Leader(s, a[0], a[1])) {
        TextHandle_Release(t);
        *t = Str(RosterPlayer_GetDisplayNameString(p));
    }
}

void CellLeaderNameStat(TEXT_HANDLE* t, const OVERLAY_SUBJECT* s, const uint32_t* a)
{
    if (const PLAYER_RECORD* p = Leader(s, a[0], a[1])) {
        const TEXT_HANDLE name = Str(RosterPlayer_GetDisplayNameString(p));
        Put(t, STATPANEL_TEXT_NAME_VALUE, name, PlayerStat(p, static_cast<int32_t>(a[2]), 0));
    }
}

// a: list, index, statistic made, statistic attempted
void CellLeaderPair(TEXT_HANDLE* t, const OVERLAY_SUBJECT* s, const uint32_t* a)
{
    if (const PLAYER_RECORD* p = Leader(s, a[0], a[1]))
        StatPanel_Format(5, t, static_cast<float>(PlayerStat(p, static_cast<int32_t>(a[2]), 0)),
                         static_cast<float>(PlayerStat(p, static_cast<int32_t>(a[3]), 0)));
}

// a: featured index, what (0 the percentage of 3 over 4, 1 the name, 2 the points)
void CellFeatured(TEXT_HANDLE* t, const OVERLAY_SUBJECT* s, const uint32_t* a)
{
    const PLAYER_RECORD* p = Featured(s, a[0]);
    if (p == nullptr) return;
    if (a[1] == 0) {
        StatPanel_Format(STATPANEL_FORMAT_PERCENT, t, static_cast<float>(PlayerStat(p, 3, 0)), static_cast<float>(PlayerStat(p, 4, 0)));
    } else if (a[1] == 1) {
        TextHandle_Release(t);
        *t = Str(RosterPlayer_GetDisplayNameString(p));
    } else {
        StatPanel_Format(0, t, static_cast<float>(PlayerStat(p, kPoints, 0)), 0.0f);
    }
}

// a: pair 0 to 4, what (0 leaving, 1 entering, 2 both)
void CellSubstitution(TEXT_HANDLE* t, const OVERLAY_SUBJECT*, const uint32_t* a)
{
    // The subject plays no part here: the pairs come from the director's current event, or from
    // the latest logged one.
    const GAME_EVENT* latest = Reference(nullptr);
    const int32_t pair = static_cast<int32_t>(a[0]);
    // The query numbers the entering player 0 and the leaving one 1, the opposite of the row
    // argument a[1], where 0 asks for the leaving player.
    const PLAYER_RECORD* in = GameEvent_GetSubstitutionPlayer(latest, pair, 0);
    const PLAYER_RECORD* out = GameEvent_GetSubstitutionPlayer(latest, pair, 1);
    if (a[1] == 2) {
        // The combined text needs both names, so an incomplete pair leaves the cell as it was.
        if (in == nullptr || out == nullptr) return;
        const TEXT_HANDLE entering = Str(RosterPlayer_GetDisplayNameString(in)), leaving = Str(RosterPlayer_GetDisplayNameString(out));
        Put(t, STATPANEL_TEXT_SUBSTITUTION, entering, leaving);
        return;
    }
    if (const PLAYER_RECORD* p = a[1] == 1 ? in : out) {
        TextHandle_Release(t);
        *t = Str(RosterPlayer_GetDisplayNameString(p));
    }
}

void CellTeamStat(TEXT_HANDLE* t, const OVERLAY_SUBJECT* s, const uint32_t* a)
{
    if (const TEAM_RECORD* team = SubjectTeam(s)) StatPanel_Format(0, t, static_cast<float>(TeamStat(team, static_cast<int32_t>(a[0]), 0)), 0.0f);
}

// a: made, attempted, split
void CellPlayerPair(TEXT_HANDLE* t, const OVERLAY_SUBJECT* s, const uint32_t* a)
{
    if (const PLAYER_RECORD* p = SubjectPlayer(s))
        StatPanel_Format(5, t, static_cast<float>(PlayerStat(p, static_cast<int32_t>(a[0]), static_cast<int32_t>(a[2]))),
                         static_cast<float>(PlayerStat(p, static_cast<int32_t>(a[1]), static_cast<int32_t>(a[2]))));
}

void CellTeamPair(TEXT_HANDLE* t, const OVERLAY_SUBJECT* s, const uint32_t* a)
{
    if (const TEAM_RECORD* team = SubjectTeam(s))
        StatPanel_Format(5, t, static_cast<float>(TeamStat(team, static_cast<int32_t>(a[0]), static_cast<int32_t>(a[2]))),
                         static_cast<float>(TeamStat(team, static_cast<int32_t>(a[1]), static_cast<int32_t>(a[2]))));
}

// a: the points' split; the free throws made of split 13 beside them.
void CellPointsAndFreeThrows(TEXT_HANDLE* t, const OVERLAY_SUBJECT* s, const uint32_t* a)
{
    if (const PLAYER_RECORD* p = SubjectPlayer(s))
        StatPanel_Format(13, t, static_cast<float>(PlayerStat(p, kPoints, static_cast<int32_t>(a[0]))), static_cast<float>(PlayerStat(p, 7, 13)));
}


// The split shown at each of a group's nine row positions. Position 0 reads split 0, positions 1
// to 3 read splits 6 to 8, and positions 4 to 8 read splits 1 to 5.
constexpr uint32_t kSplitRows[9] = {0, 6, 7, 8, 1, 2, 3, 4, 5};

// The array is wrapped in a struct because a function cannot return a plain array by value.
struct ROW_TABLE {
    OVERLAY_STAT_ROW rows[STATPANEL_ROWS];
};

// The set calls below cover rows 0 to 117 with no gap and no overlap. Row numbers are fixed
// positions that also choose the label, so a new row must not shift the existing ones.
ROW_TABLE MakeRows()
{
    ROW_TABLE t{};
    // Arguments left out become 0, and the row's fifth argument is always 0.
    auto set = [&t](int32_t row, OVERLAY_STAT_VALUE cell, uint32_t a0 = 0, uint32_t a1 = 0, uint32_t a2 = 0, uint32_t a3 = 0) {
        t.rows[row] = OVERLAY_STAT_ROW{StatPanel_RowLabel(row), cell, {a0, a1, a2, a3, 0}, 0};
    };
    set(0, CellClock);
    set(1, CellPeriod);
    set(2, CellThirdText);
    set(3, CellFouls);
    set(4, CellStatus);
    set(5, CellHeightWeight);
    set(6, CellThirdTextYears);
    set(7, CellOrdinal, kFouls);
    set(8, CellNamesWithStat, 35);
    set(9, CellNamesWithStat, kPoints);
    set(10, CellStaffNames);
    set(11, CellSideName);
    set(12, CellTeamStatWithName, 35);
    set(13, CellLeaderShare, 3, 4);
    // Each pass fills one rank in four blocks and one substitution pair. For i = 2 these are rows
    // 16, 21, 30 and 35, then 52 to 54 for leaving, both and entering.
    for (uint32_t i = 0; i < 5; ++i) {
        set(14 + static_cast<int32_t>(i), CellLeaderStat, TEAM_LEADER_LIST_B, i, kFouls);
        set(19 + static_cast<int32_t>(i), CellLeaderName, TEAM_LEADER_LIST_B, i);
        set(28 + static_cast<int32_t>(i), CellLeaderName, TEAM_LEADER_LIST_A, i);
        set(33 + static_cast<int32_t>(i), CellLeaderStat, TEAM_LEADER_LIST_A, i, kPoints);
        set(46 + 3 * static_cast<int32_t>(i), CellSubstitution, i, 0);
        set(47 + 3 * static_cast<int32_t>(i), CellSubstitution, i, 2);
        set(48 + 3 * static_cast<int32_t>(i), CellSubstitution, i, 1);
    }
    set(24, CellLeaderName, TEAM_LEADER_LIST_C, 0);
    set(25, CellLeaderNameStat, TEAM_LEADER_LIST_C, 0, 30);
    set(26, CellLeaderStat, TEAM_LEADER_LIST_C, 0, 30);
    set(27, CellLeaderPair, TEAM_LEADER_LIST_A, 0, 3, 4);
    set(38, CellSideName);
    // The step of four gives rows 39 to 41 and 43 to 45 and leaves row 42 free for the playing
    // times.
    for (uint32_t n = 0; n < 2; ++n) {
        set(39 + 4 * static_cast<int32_t>(n), CellFeatured, n, 0);
        set(40 + 4 * static_cast<int32_t>(n), CellFeatured, n, 1);
        set(41 + 4 * static_cast<int32_t>(n), CellFeatured, n, 2);
    }
    set(42, CellPlayingTimes);
    set(61, CellTeamStat, 61);
    constexpr uint32_t kPairs[3][2] = {{3, 4}, {1, 2}, {7, 8}};
    // Each pair takes nine consecutive rows, players from 62 and teams from 89. Row 67 is the
    // player pair 3 and 4 in split 2, and row 99 the team pair 1 and 2 in split 6.
    for (int32_t g = 0; g < 3; ++g) {
        for (int32_t i = 0; i < 9; ++i) {
            set(62 + 9 * g + i, CellPlayerPair, kPairs[g][0], kPairs[g][1], kSplitRows[i]);
            set(89 + 9 * g + i, CellTeamPair, kPairs[g][0], kPairs[g][1], kSplitRows[i]);
        }
    }
    set(116, CellPointsAndFreeThrows, 6);
    set(117, CellPointsAndFreeThrows, 7);
    return t;
}

// Built by a function call at program start, so start-up code in another source file cannot count
// on the rows being filled yet.
const ROW_TABLE kRows = MakeRows();

}  // namespace

// Points into the static table, so the rows stay valid for the whole run and callers do not free
// them.
const OVERLAY_STAT_ROW* StatPanel_GetRows() { return kRows.rows; }
