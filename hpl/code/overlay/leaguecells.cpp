/*
 * Fills the named text fields, materials and scene nodes of overlay scenes from live game, roster
 * and contest data. A table row pairs a field name with a cell function and a number; the cell
 * decodes the number into a subject, line-up entry, statistic or slot, finds the record through
 * the scene's subject list or the game state, and writes its target. Text mostly leaves through
 * Assign, which consumes the handle it is given, and pictures through BindLogo, which hides a
 * material that has no texture. The cells defined here return 1 even with nothing to show, leaving
 * the target alone, writing a fixed text or hiding the material. The node cells wrap the element
 * cells, passing on the node's material.
 */
#include "hpl/code/overlay/leaguecells.h"

#include <algorithm>
#include <cstddef>

#include "basketball/code/gamestate.h"
#include "basketball/code/statstore.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/portrait.h"
#include "common/code/replay/highlightreel.h"
#include "common/code/roster/playername.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "gfx/material.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/menus/markscene.h"
#include "common/code/menus/textbox.h"
#include "gfx/scenenode.h"
#include "hpl/code/gamemodes/dunkcontest.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/eventtypes.h"
#include "basketball/code/ai/topperformer.h"
#include "basketball/code/quickplays.h"
#include "basketball/code/freethrowtally.h"
#include "hpl/code/overlay/leagueoverlay.h"
#include "hpl/code/overlay/statpanel.h"
#include "hpl/code/overlay/teamcallbacks.h"
#include "hpl/code/ratings/playerratings.h"
#include "common/code/menus/gui.h"
#include "common/code/txt/textparam.h"
#include "zqresource/resource.h"
#include "basketball/code/ai/playnames.h"

namespace {

// Statistic id of the points, used with StatStore for players and teams alike, so the points,
// leading-scorer and best-performer cells all read the same statistic.
constexpr int32_t kPoints = 29;
constexpr NAME_HASH kTextureType = 0x5C369069u;
constexpr NAME_HASH kDiffuseColour = 0x9015351Fu;
constexpr NAME_HASH kEliminatedMark = Hash_NarrowConst("eliminated_mark");
// The categories a player is ranked by, with their weights.
constexpr int32_t kCategoryStats[LEAGUE_CELL_CATEGORIES] = {30, 16, 14, 13};
// Runs parallel to kCategoryStats by index. A changed or added category needs its statistic, its
// weight and its label in the text run from LEAGUE_CELL_TEXT_CATEGORY_FIRST at the same position,
// because LeagueCell_TopCategoryName turns the table index straight into a text id.
constexpr float kCategoryWeights[LEAGUE_CELL_CATEGORIES] = {2.5f, 2.5f, 3.0f, 2.5f};

// The last decimal digit of a cell's number is the subject index; the digits above it are free for
// the cell's own use. 11 is subject 1 with a tens digit of 1, which one cell reads as a rank and
// another as a play slot or a name field.
int32_t Subject(uint32_t argument) { return static_cast<int32_t>(argument % 10u); }

// Takes over the caller's reference: the value is assigned to the target and then released here. A
// caller must not release or use the handle after passing it, and a handle that is passed to
// TextHandle_Assign directly instead keeps its reference.
void Assign(TEXT_HANDLE* out, TEXT_HANDLE value)
{
    TextHandle_Assign(out, &value, 1);
    TextHandle_Release(&value);
}

// Builds a formatted text from one integer and hands it to the target. The argument list stores
// addresses, so the value has to stay alive until TextHandle_MakeFormatted has run; a by-value
// parameter does.
void FormatInts(TEXT_HANDLE* out, uint32_t id, int32_t a)
{
    // Setting the low bit makes a handle out of a text id. The runs of ids in this code step by 2,
    // so two neighbours of a run stay distinct after the bit is set.
    const TEXT_HANDLE format(id | 1u);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&a)}};
    TEXT_HANDLE t;
    TextHandle_MakeFormatted(&t, &format, args);
    Assign(out, t);
}

void FormatInts(TEXT_HANDLE* out, uint32_t id, int32_t a, int32_t b)
{
    const TEXT_HANDLE format(id | 1u);
    // The second number of the leading pair is the count of arguments that follow and has to grow
    // with the list: 1 in the version above, 2 here, up to 4 in LeagueCell_BestPerformer.
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&a), TextArg(&b)}};
    TEXT_HANDLE t;
    TextHandle_MakeFormatted(&t, &format, args);
    Assign(out, t);
}

// The value goes to the formatter as it is, unrounded, so the look of the fraction depends on the
// format text behind the id.
void FormatFloat(TEXT_HANDLE* out, uint32_t id, float a)
{
    const TEXT_HANDLE format(id | 1u);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&a)}};
    TEXT_HANDLE t;
    TextHandle_MakeFormatted(&t, &format, args);
    Assign(out, t);
}

// For texts without arguments; the id becomes a handle in the same way as a format's and goes
// through Assign like a built text.
void SetStatic(TEXT_HANDLE* out, uint32_t id) { Assign(out, TEXT_HANDLE(id | 1u)); }

// Picture cells call this even when they found no texture, because hiding the element is part of
// the job: otherwise the picture of an earlier subject would stay up. A found texture sets the
// full mask again, so an element that was hidden on an earlier pass comes back.
void BindLogo(MATERIAL* m, TEXTURE_RECORD* texture)
{
    if (m == nullptr) return;
    m->layerMask = texture != nullptr ? 0xFFFFFFFFu : 0u;  // a missing texture hides the element
    if (texture != nullptr) Material_BindTexture(m, texture, Hash_Wide(u"BaseSampler"));
}

// The text tables store the hash of a field name, not the name itself, while the element and node
// tables further down keep wide strings. The macro expands to a braced initialiser, so it can only
// stand where an entry is being initialised.
#define TEXT_ROW(name, fn, arg) {Hash_NarrowConst(name), fn, arg}

}  // namespace

// Lets team cells work on any kind of subject: a player gives the team of his side, a team subject
// its own record, and a roster team one of the two teams in the game. An index outside the list,
// an empty subject or an unknown kind gives null, which the callers test for.
TEAM_RECORD* LeagueCell_SubjectTeam(const OVERLAY_SCENE* s, int32_t index)
{
    if (s == nullptr || index < 0 || index >= s->subjectCount) return nullptr;
    const OVERLAY_SUBJECT& subject = s->subjects[index];
    if (subject.value == nullptr) return nullptr;
    switch (subject.kind) {
    case OVERLAY_SUBJECT_PLAYER: {
        // The side bits of the player's record: set for the away side.
        return (static_cast<const PLAYER_RECORD*>(subject.value)->word32 & 0x18u) != 0 ? Game_GetAwayTeam() : Game_GetHomeTeam();
    }
    case OVERLAY_SUBJECT_TEAM:
        return static_cast<TEAM_RECORD*>(subject.value);
    case OVERLAY_SUBJECT_ROSTER_TEAM:
        // The roster record is only compared with the home team's pointer; a record that is not
        // the home team's gives the away team, so the result is one of the two game teams and not
        // the subject's own pointer.
        return subject.value == Game_GetHomeTeam() ? Game_GetHomeTeam() : Game_GetAwayTeam();
    default:
        return nullptr;
    }
}

// Unlike LeagueCell_SubjectTeam this does not convert: a subject of another kind gives null. An
// empty player subject gives null too, since its value is returned as it stands, so one null test
// in the caller covers all cases.
PLAYER_RECORD* LeagueCell_SubjectPlayer(const OVERLAY_SCENE* s, int32_t index)
{
    if (s == nullptr || index < 0 || index >= s->subjectCount || s->subjects[index].kind != OVERLAY_SUBJECT_PLAYER) return nullptr;
    return static_cast<PLAYER_RECORD*>(s->subjects[index].value);
}

// From 10 seconds up the clock is cut to whole seconds and split: 125.7 becomes 125 and shows 2
// and 5, and 60.0 shows 1 and 0. Below 10 the float itself is formatted, so the last seconds can
// show their fraction.
void LeagueCell_FormatGameClock(TEXT_HANDLE* text, float seconds)
{
    if (seconds >= 10.0f) {
        const int32_t whole = static_cast<int32_t>(seconds);
        FormatInts(text, LEAGUE_CELL_TEXT_CLOCK_MINUTES, whole / 60, whole % 60);
    } else {
        FormatFloat(text, LEAGUE_CELL_TEXT_CLOCK_SECONDS, seconds);
    }
}

// Chooses the text from the period number, which counts from 1. Periods 1 to 4 have ids of their
// own, 5 the plain overtime text and later ones a numbered text: period 7 shows overtime 3. A
// period below 1 leaves the text as it was.
void LeagueCell_FormatPeriod(TEXT_HANDLE* text, int32_t period, int32_t finished)
{
    // Has to be tested before the overtime cases, which would otherwise take a finished period 5
    // or later and show the overtime text in place of the final one.
    if (period >= 5 && finished) {
        SetStatic(text, LEAGUE_CELL_TEXT_FINAL);
    } else if (period >= 1 && period <= 4) {
        SetStatic(text, LEAGUE_CELL_TEXT_PERIOD_FIRST + 2u * static_cast<uint32_t>(period - 1));
    } else if (period == 5) {
        SetStatic(text, LEAGUE_CELL_TEXT_OVERTIME);
    } else if (period > 5) {
        FormatInts(text, LEAGUE_CELL_TEXT_OVERTIME_N, period - 4);
    }
}

// The value 100 is a marker and not a number to print: it selects a fixed text. Other values go
// through an integer format, and the alternate flag switches both the fixed text and the format.
void LeagueCell_FormatNumber(TEXT_HANDLE* text, int32_t number, int32_t alternate)
{
    if (number == 100) {
        SetStatic(text, alternate ? LEAGUE_CELL_TEXT_NUMBER_00_ALT : LEAGUE_CELL_TEXT_NUMBER_00);
        return;
    }
    FormatInts(text, alternate ? LEAGUE_CELL_TEXT_NUMBER_ALT : LEAGUE_CELL_TEXT_INTEGER, number);
}

// Writes statistic ids, not table indices, into the order, best weighted value first. Values of
// 20, 10, 10 and 3 weigh 50, 25, 30 and 7, which gives the order 30, 14, 16, 13.
void LeagueCell_RankCategories(const float values[LEAGUE_CELL_CATEGORIES], int32_t order[LEAGUE_CELL_CATEGORIES])
{
    int32_t weighted[LEAGUE_CELL_CATEGORIES];
    for (int32_t i = 0; i < LEAGUE_CELL_CATEGORIES; ++i) {
        // The product is cut to an integer before it is compared, so fractions do not count: 3
        // times 2.5 is ranked as 7.
        weighted[i] = static_cast<int32_t>(values[i] * kCategoryWeights[i]);
        order[i] = kCategoryStats[i];
    }
    // Repeated exchange, swapping only on a strictly greater value: ties keep the table order.
    for (int32_t i = 0; i < LEAGUE_CELL_CATEGORIES; ++i) {
        for (int32_t j = i + 1; j < LEAGUE_CELL_CATEGORIES; ++j) {
            if (weighted[j] > weighted[i]) {
                // The weight and its statistic id move together; swapping only one of them would
                // pair the later comparisons with the wrong statistic.
                const int32_t w = weighted[i], o = order[i];
                weighted[i] = weighted[j];
                order[i] = order[j];
                weighted[j] = w;
                order[j] = o;
            }
        }
    }
}

// A subject index past the list writes the blank text, so a layout with four name fields shows
// nothing in those its scene has no player for. A subject that exists but is not a player leaves
// the field untouched.
int32_t LeagueCell_PlayerName(OVERLAY_SCENE* s, uint32_t argument, TEXT_HANDLE* text)
{
    const int32_t n = Subject(argument);
    if (n >= s->subjectCount) {
        SetStatic(text, LEAGUE_CELL_TEXT_BLANK);
        return 1;
    }
    if (const PLAYER_RECORD* p = LeagueCell_SubjectPlayer(s, n)) {
        TEXT_HANDLE name;
        PlayerName_FormatFull(&name, p);
        Assign(text, name);
    }
    return 1;
}

// Shows the number stored in the player's record, with alternate texts in one combination of game
// type and practice kind.
int32_t LeagueCell_PlayerNumber(OVERLAY_SCENE* s, uint32_t argument, TEXT_HANDLE* text)
{
    const PLAYER_RECORD* p = LeagueCell_SubjectPlayer(s, Subject(argument));
    if (p == nullptr) return 1;
    // Seven bits starting at bit 7, so the range is 0 to 127. That leaves room for the marker 100,
    // which LeagueCell_FormatNumber treats specially.
    const int32_t number = (p->word48 >> 7) & 0x7F;
    const int32_t alternate = GameSettings_GetGameType() == 4 && GameSettings_GetPracticeKind() == 3 ? 1 : 0;
    LeagueCell_FormatNumber(text, number, alternate);
    return 1;
}

// The statistic store returns a float, which is cut to an integer for the format. Without a player
// the field keeps its earlier text.
int32_t LeagueCell_PlayerPoints(OVERLAY_SCENE* s, uint32_t argument, TEXT_HANDLE* text)
{
    const PLAYER_RECORD* p = LeagueCell_SubjectPlayer(s, Subject(argument));
    if (p != nullptr) FormatInts(text, LEAGUE_CELL_TEXT_INTEGER, static_cast<int32_t>(StatStore_GetPlayerStat(p, kPoints, 0)));
    return 1;
}

namespace {

// Shared by the category name and value cells, so both rank the same way and a name stands beside
// its own value. The tens part of the number is the rank: 10 is the second-best category of
// subject 0 and 1 the best one of subject 1.
bool Categories(const OVERLAY_SCENE* s, uint32_t argument, int32_t* stat, float* value)
{
    const PLAYER_RECORD* p = LeagueCell_SubjectPlayer(s, Subject(argument));
    const int32_t rank = static_cast<int32_t>(argument / 10u);
    // The rank indexes the order array below, so it must be checked here; on false the two outputs
    // are not written and the callers leave their text alone.
    if (p == nullptr || rank >= LEAGUE_CELL_CATEGORIES) return false;
    float values[LEAGUE_CELL_CATEGORIES];
    for (int32_t i = 0; i < LEAGUE_CELL_CATEGORIES; ++i) values[i] = StatStore_GetPlayerStat(p, kCategoryStats[i], 0);
    int32_t order[LEAGUE_CELL_CATEGORIES];
    LeagueCell_RankCategories(values, order);
    *stat = order[rank];
    *value = StatStore_GetPlayerStat(p, *stat, 0);
    return true;
}

}  // namespace

// Asks Categories for the statistic at the wanted rank and turns it into a label, discarding the
// value that comes with it.
int32_t LeagueCell_TopCategoryName(OVERLAY_SCENE* s, uint32_t argument, TEXT_HANDLE* text)
{
    int32_t stat = 0;
    float value = 0.0f;
    if (!Categories(s, argument, &stat, &value)) return 1;
    // The ranking returns a statistic id, so the table is searched for its position again, and the
    // position gives the label: statistic 14 is at index 2 and takes the first category id plus 4.
    for (int32_t i = 0; i < LEAGUE_CELL_CATEGORIES; ++i)
        if (kCategoryStats[i] == stat) SetStatic(text, LEAGUE_CELL_TEXT_CATEGORY_FIRST + 2u * static_cast<uint32_t>(i));
    return 1;
}

// Repeats the ranking that the name cell does instead of sharing a stored result. The value shown
// is the plain statistic; the weights only decide the order.
int32_t LeagueCell_TopCategoryValue(OVERLAY_SCENE* s, uint32_t argument, TEXT_HANDLE* text)
{
    int32_t stat = 0;
    float value = 0.0f;
    if (Categories(s, argument, &stat, &value)) FormatInts(text, LEAGUE_CELL_TEXT_INTEGER, static_cast<int32_t>(value));
    return 1;
}

// The subject may be a player, in which case his side's team is named, because
// LeagueCell_SubjectTeam does the conversion. This cell and the next take the two different name
// texts of the team record.
int32_t LeagueCell_TeamName(OVERLAY_SCENE* s, uint32_t argument, TEXT_HANDLE* text)
{
    if (const TEAM_RECORD* team = LeagueCell_SubjectTeam(s, Subject(argument))) Assign(text, RosterTeam_GetNameText1(team));
    return 1;
}

int32_t LeagueCell_TeamCity(OVERLAY_SCENE* s, uint32_t argument, TEXT_HANDLE* text)
{
    if (const TEAM_RECORD* team = LeagueCell_SubjectTeam(s, Subject(argument))) Assign(text, RosterTeam_GetNameText2(team));
    return 1;
}

// Reads the same statistic as the player points cell, but from the team's totals, and cuts it to
// an integer.
int32_t LeagueCell_TeamPoints(OVERLAY_SCENE* s, uint32_t argument, TEXT_HANDLE* text)
{
    if (const TEAM_RECORD* team = LeagueCell_SubjectTeam(s, Subject(argument)))
        FormatInts(text, LEAGUE_CELL_TEXT_INTEGER, static_cast<int32_t>(StatStore_GetTeamStat(team, kPoints, 0)));
    return 1;
}

// Shows the notice that the league overlay holds for the subject team's side, side 0 being the
// home team and 1 any other.
int32_t LeagueCell_TeamNotice(OVERLAY_SCENE* s, uint32_t argument, TEXT_HANDLE* text)
{
    const TEAM_RECORD* team = LeagueCell_SubjectTeam(s, Subject(argument));
    if (team == nullptr) return 1;
    const int32_t side = team == Game_GetHomeTeam() ? 0 : 1;
    // This text cell can also hide a scene: while the highlight reel plays it asks for number 1
    // (home) or 2 (away) to be hidden and leaves the text unwritten.
    if (HighlightReel_IsPlaying()) {
        OverlayScene_Hide(side == 0 ? 1 : 2);
        return 1;
    }
    TEXT_HANDLE notice = LeagueOverlay_GetNoticeText(side);
    TextHandle_Assign(text, &notice, 1);
    return 1;
}

// Argument 0 the title, 1 the second text, 2 the third.
int32_t LeagueCell_SceneText(OVERLAY_SCENE* s, uint32_t argument, TEXT_HANDLE* text)
{
    // The texts belong to the scene and stay with it, so they are assigned directly: Assign would
    // release the scene's own reference after the first fill. Numbers other than 0 and 1 all give
    // the third text.
    const TEXT_HANDLE* source = argument == 0 ? &s->title : argument == 1 ? &s->subtitle : &s->third;
    TextHandle_Assign(text, source, 1);
    return 1;
}

// Ignores the scene and the number, since there is only one shot clock. The game clock is read
// along with it to decide whether the shot clock still matters.
int32_t LeagueCell_ShotClock(OVERLAY_SCENE*, uint32_t, TEXT_HANDLE* text)
{
    const float shot = Game_GetShotClock(), clock = Game_GetGameClock();
    // With more time on the shot clock than in the period it cannot run out first: 14 against 9.5
    // seconds shows the off text. Equal values still show the shot clock.
    if (shot > clock) {
        SetStatic(text, LEAGUE_CELL_TEXT_SHOT_CLOCK_OFF);
    } else {
        FormatFloat(text, LEAGUE_CELL_TEXT_SHOT_CLOCK, shot);
    }
    return 1;
}

int32_t LeagueCell_GameClock(OVERLAY_SCENE*, uint32_t, TEXT_HANDLE* text)
{
    LeagueCell_FormatGameClock(text, Game_GetGameClock());
    return 1;
}

// Shares its wording with other callers through LeagueCell_FormatPeriod and adds only the test for
// a finished period.
int32_t LeagueCell_Period(OVERLAY_SCENE*, uint32_t, TEXT_HANDLE* text)
{
    const GAME_STATE* g = Game_GetState();
    const int32_t period = Game_GetPeriod();
    // Finished needs both the ended flag and a game clock of exactly 0; without a game state the
    // period counts as unfinished. The flag only changes the text from period 5 on.
    LeagueCell_FormatPeriod(text, period, g != nullptr && g->periodEnded && Game_GetGameClock() == 0.0f ? 1 : 0);
    return 1;
}

// Takes the logo that belongs to the team record, while LeagueCell_SideLogo looks in the home or
// away package. A missing team passes a null texture on, which hides the element.
int32_t LeagueCell_TeamLogo(OVERLAY_SCENE* s, uint32_t argument, void* material)
{
    const TEAM_RECORD* team = LeagueCell_SubjectTeam(s, Subject(argument));
    BindLogo(static_cast<MATERIAL*>(material), team != nullptr ? Logo_GetTeamLogoTexture(team) : nullptr);
    return 1;
}

// A missing player and a player without a portrait texture end the same way: BindLogo gets null
// and hides the picture.
int32_t LeagueCell_PlayerPortrait(OVERLAY_SCENE* s, uint32_t argument, void* material)
{
    const PLAYER_RECORD* p = LeagueCell_SubjectPlayer(s, Subject(argument));
    BindLogo(static_cast<MATERIAL*>(material), p != nullptr ? Portrait_GetTexture(u"PORTRAIT", p) : nullptr);
    return 1;
}

// ---- More cells ----

namespace {

TEXT_HANDLE StringText(const char16_t* s)
{
    // A null string leaves the handle default-constructed, so callers can pass the result on to
    // Assign, or use it as a format argument, without a test of their own.
    TEXT_HANDLE t;
    if (s != nullptr) TextHandle_MakeFromString(&t, s, -1);
    return t;
}

// A line-up code 10 t + i: line-up entry i (0 to 4) of subject t's team.
PLAYER_RECORD* LineupPlayer(const OVERLAY_SCENE* s, uint32_t argument)
{
    // The units digit is the line-up place here, not the subject, which sits in the tens digit: 13
    // is place 3 of subject 1's team. Subject must therefore not be applied to these codes.
    const uint32_t entry = argument % 10u;
    TEAM_RECORD* team = LeagueCell_SubjectTeam(s, static_cast<int32_t>((argument / 10u) % 10u));
    // Places 5 to 9 can be written in a code but do not exist in a line-up of five, so they give
    // null like a missing team does.
    return team != nullptr && entry < 5u ? team->lineup[0][entry] : nullptr;
}

// Converts the stored centimetres to the unit the text settings ask for. Inches are cut, not
// rounded: 200 cm is 78.74 and counts as 78 inches. The metre and centimetre forms keep the
// fraction for the format.
void FormatHeight(TEXT_HANDLE* text, float centimetres)
{
    const int32_t inches = static_cast<int32_t>(centimetres * 0.39370078f);
    switch (TextParam_GetHeightUnit()) {
    case 1: FormatInts(text, LEAGUE_CELL_TEXT_HEIGHT_INCHES, inches); break;
    case 2: FormatFloat(text, LEAGUE_CELL_TEXT_HEIGHT_METRES, centimetres * 0.01f); break;
    case 3: FormatFloat(text, LEAGUE_CELL_TEXT_HEIGHT_CENTIMETRES, centimetres); break;
    default:
        // A height of whole feet has a format of its own without inches: 200 cm gives 6 and 6,
        // while 185 cm gives 72 inches and shows 6 alone.
        if (inches % 12 != 0) FormatInts(text, LEAGUE_CELL_TEXT_HEIGHT_FEET_INCHES, inches / 12, inches % 12);
        else FormatInts(text, LEAGUE_CELL_TEXT_HEIGHT_FEET, inches / 12);
        break;
    }
}

// The statistics that the store keeps as fractions of 1. A further fraction has to be listed here,
// or FormatTeamStat would cut it to 0 or 1.
bool IsPercentage(int32_t statistic) { return statistic == 25 || statistic == 26 || statistic == 28; }

// Fractions are scaled to a percentage and cut, so 0.456 shows as 45 with the percent format;
// other statistics are shown as integers. The team, percentage and director cells all format
// through here.
void FormatTeamStat(TEXT_HANDLE* text, const TEAM_RECORD* team, int32_t statistic)
{
    const float v = StatStore_GetTeamStat(team, statistic, 0);
    if (IsPercentage(statistic)) FormatInts(text, LEAGUE_CELL_TEXT_PERCENT, static_cast<int32_t>(v * 100.0f));
    else FormatInts(text, LEAGUE_CELL_TEXT_INTEGER, static_cast<int32_t>(v));
}

// The player list of a game team: the team record's own player pointers.
PLAYER_RECORD* const* TeamPlayers(const TEAM_RECORD* team, int32_t* count)
{
    *count = team != nullptr ? std::min(static_cast<int32_t>(team->playerCount), static_cast<int32_t>(TEAM_PLAYER_SLOTS)) : 0;
    // Null goes together with a count of 0, so a caller that loops up to the count never touches
    // the null list. The count is also capped at the number of slots the record has.
    return team != nullptr ? team->players : nullptr;
}

// The director statistic's label by statistic id; a default label for any other.
constexpr int32_t kLabelledStats[] = {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 21, 22, 23,
                                      25, 26, 27, 28, 29, 30, 43, 44, 45};

}  // namespace

// The label id follows from the position in kLabelledStats and not from the statistic id:
// statistic 16 is at index 13 and gives the first label plus 26. Inserting an id in the middle of
// that list shifts the labels of those after it.
uint32_t LeagueCell_StatisticLabel(int32_t statistic)
{
    for (int32_t i = 0; i < static_cast<int32_t>(sizeof kLabelledStats / sizeof kLabelledStats[0]); ++i)
        if (kLabelledStats[i] == statistic) return LEAGUE_CELL_TEXT_STAT_LABEL_FIRST + 2u * static_cast<uint32_t>(i);
    // Reached for an id that is not in the list, so a caller always gets some text id to show.
    return LEAGUE_CELL_TEXT_STAT_LABEL_DEFAULT;
}

// Shows one stored name field as a plain string, without the formatting of LeagueCell_PlayerName.
// Like that cell it blanks an index past the subject list and leaves a subject of another kind
// alone.
int32_t LeagueCell_PlayerNameString(OVERLAY_SCENE* s, uint32_t argument, TEXT_HANDLE* text)
{
    const int32_t n = Subject(argument);
    if (n >= s->subjectCount) {
        SetStatic(text, LEAGUE_CELL_TEXT_BLANK);
        return 1;
    }
    // Argument 10 + n: the first name field, else the second.
    if (const PLAYER_RECORD* p = LeagueCell_SubjectPlayer(s, n)) Assign(text, StringText(argument >= 10u ? p->lastName : p->firstName));
    return 1;
}

// The record's height is in centimetres; FormatHeight picks the unit, so this cell and the line-up
// cell follow the same setting.
int32_t LeagueCell_PlayerHeight(OVERLAY_SCENE* s, uint32_t argument, TEXT_HANDLE* text)
{
    if (const PLAYER_RECORD* p = LeagueCell_SubjectPlayer(s, Subject(argument))) FormatHeight(text, p->height);
    return 1;
}

int32_t LeagueCell_PlayerAge(OVERLAY_SCENE* s, uint32_t argument, TEXT_HANDLE* text)
{
    if (const PLAYER_RECORD* p = LeagueCell_SubjectPlayer(s, Subject(argument))) FormatInts(text, LEAGUE_CELL_TEXT_INTEGER, RosterPlayer_GetAge(p));
    return 1;
}

// The record's weight is cut to an integer and shown without a unit conversion, unlike the height.
int32_t LeagueCell_PlayerWeight(OVERLAY_SCENE* s, uint32_t argument, TEXT_HANDLE* text)
{
    if (const PLAYER_RECORD* p = LeagueCell_SubjectPlayer(s, Subject(argument)))
        FormatInts(text, LEAGUE_CELL_TEXT_INTEGER, static_cast<int32_t>(p->weight));
    return 1;
}

// The five-bit years field of the player's career word.
int32_t LeagueCell_PlayerYears(OVERLAY_SCENE* s, uint32_t argument, TEXT_HANDLE* text)
{
    if (const PLAYER_RECORD* p = LeagueCell_SubjectPlayer(s, Subject(argument)))
        FormatInts(text, LEAGUE_CELL_TEXT_YEARS, static_cast<int32_t>((p->word336 >> 10) & 31u));
    return 1;
}

// Shows the record's altName string. A player without one still has his field assigned, from the
// default handle that StringText returns for null.
int32_t LeagueCell_PlayerThirdText(OVERLAY_SCENE* s, uint32_t argument, TEXT_HANDLE* text)
{
    if (const PLAYER_RECORD* p = LeagueCell_SubjectPlayer(s, Subject(argument))) Assign(text, StringText(p->altName));
    return 1;
}

// Its number is packed in halves instead of decimal digits, because a statistic id may itself have
// two digits: the subject is in the upper 16 bits and the statistic in the lower. 65565 is 65536 +
// 29, so subject 1 and statistic 29.
int32_t LeagueCell_TeamStat(OVERLAY_SCENE* s, uint32_t argument, TEXT_HANDLE* text)
{
    if (const TEAM_RECORD* team = LeagueCell_SubjectTeam(s, Subject(argument >> 16)))
        FormatTeamStat(text, team, static_cast<int32_t>(argument & 0xFFFFu));
    return 1;
}

// Fixed to statistic 26, one of those IsPercentage lists, so it shows with the percent format. It
// gives the same text as LeagueCell_TeamStat with 26 in its lower half.
int32_t LeagueCell_TeamPercentage(OVERLAY_SCENE* s, uint32_t argument, TEXT_HANDLE* text)
{
    if (const TEAM_RECORD* team = LeagueCell_SubjectTeam(s, Subject(argument))) FormatTeamStat(text, team, 26);
    return 1;
}

// Joins the team's name with its wins and losses. When OverlayTeam_Record has nothing to give, the
// name is shown alone instead of a made-up 0 and 0.
int32_t LeagueCell_TeamNameRecord(OVERLAY_SCENE* s, uint32_t argument, TEXT_HANDLE* text)
{
    const TEAM_RECORD* team = LeagueCell_SubjectTeam(s, Subject(argument));
    if (team == nullptr) return 1;
    int32_t wins = 0, losses = 0;
    TEXT_HANDLE name = RosterTeam_GetNameText1(team);
    if (OverlayTeam_Record(team, &wins, &losses)) {
        const TEXT_HANDLE format(LEAGUE_CELL_TEXT_NAME_RECORD | 1u);
        TEXT_ARGLIST<3> args = {{0, 3}, {TextArg(&name), TextArg(&wins), TextArg(&losses)}};
        TEXT_HANDLE t;
        TextHandle_MakeFormatted(&t, &format, args);
        Assign(text, t);
        // The formatted text has been built by now, so the name is released here; in the other
        // branch Assign does it. Each path gives the reference back exactly once.
        TextHandle_Release(&name);
    } else {
        Assign(text, name);
    }
    return 1;
}

// Wins and losses alone. Without a record the field is blanked, while a missing team leaves it as
// it was.
int32_t LeagueCell_TeamRecord(OVERLAY_SCENE* s, uint32_t argument, TEXT_HANDLE* text)
{
    const TEAM_RECORD* team = LeagueCell_SubjectTeam(s, Subject(argument));
    if (team == nullptr) return 1;
    int32_t wins = 0, losses = 0;
    if (OverlayTeam_Record(team, &wins, &losses)) FormatInts(text, LEAGUE_CELL_TEXT_RECORD, wins, losses);
    else SetStatic(text, LEAGUE_CELL_TEXT_BLANK);
    return 1;
}

// The test is a pointer comparison with the home team, so a subject that resolves to any other
// record reads as away.
int32_t LeagueCell_TeamHomeAway(OVERLAY_SCENE* s, uint32_t argument, TEXT_HANDLE* text)
{
    if (const TEAM_RECORD* team = LeagueCell_SubjectTeam(s, Subject(argument)))
        SetStatic(text, team == Game_GetHomeTeam() ? LEAGUE_CELL_TEXT_HOME : LEAGUE_CELL_TEXT_AWAY);
    return 1;
}

// Walks the team's player list for the highest points and shows the name with the points. A
// missing team gives a count of 0, finds nobody and leaves the field alone.
int32_t LeagueCell_TeamLeadingScorer(OVERLAY_SCENE* s, uint32_t argument, TEXT_HANDLE* text)
{
    const TEAM_RECORD* team = LeagueCell_SubjectTeam(s, Subject(argument));
    int32_t count = 0;
    PLAYER_RECORD* const* players = TeamPlayers(team, &count);
    const PLAYER_RECORD* best = nullptr;
    // Starts below 0 so that a player with no points can still be picked at the start of a game.
    // With points of 12, 18 and 18 the second player is kept.
    int32_t most = -1;
    for (int32_t i = 0; i < count; ++i) {
        if (players[i] == nullptr) continue;
        const int32_t points = static_cast<int32_t>(StatStore_GetPlayerStat(players[i], kPoints, 0));
        if (points > most) {  // the first of equal scorers keeps it
            most = points;
            best = players[i];
        }
    }
    if (best == nullptr) return 1;
    TEXT_HANDLE name;
    PlayerName_FormatFull(&name, best);
    const TEXT_HANDLE format(LEAGUE_CELL_TEXT_NAME_VALUE | 1u);
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&name), TextArg(&most)}};
    TEXT_HANDLE t;
    TextHandle_MakeFormatted(&t, &format, args);
    // Only after the formatting: the argument list points at this handle, and releasing it earlier
    // would leave the formatter with a dead text.
    TextHandle_Release(&name);
    Assign(text, t);
    return 1;
}

// Shows the team's name with whatever statistic the stat panel's director has chosen at the
// moment. The value goes in as a text rather than a number, so a percentage keeps its own format
// inside the joined one.
int32_t LeagueCell_DirectorStat(OVERLAY_SCENE* s, uint32_t argument, TEXT_HANDLE* text)
{
    const TEAM_RECORD* team = LeagueCell_SubjectTeam(s, Subject(argument));
    if (team == nullptr) return 1;
    TEXT_HANDLE name = RosterTeam_GetNameText1(team), value;
    // The default-constructed handle is filled as if it were a field. That makes this function the
    // owner of a second text, which is released together with the name after the formatting.
    FormatTeamStat(&value, team, StatPanel_GetDirectorStatistic());
    const TEXT_HANDLE format(LEAGUE_CELL_TEXT_NAME_VALUE | 1u);
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&name), TextArg(&value)}};
    TEXT_HANDLE t;
    TextHandle_MakeFormatted(&t, &format, args);
    TextHandle_Release(&name);
    TextHandle_Release(&value);
    Assign(text, t);
    return 1;
}

// Takes the label from the same director statistic that LeagueCell_DirectorStat shows, so label
// and values change together. It needs no subject.
int32_t LeagueCell_DirectorStatName(OVERLAY_SCENE*, uint32_t, TEXT_HANDLE* text)
{
    SetStatic(text, LeagueCell_StatisticLabel(StatPanel_GetDirectorStatistic()));
    return 1;
}

// Argument 0 the arena's name text with its stored name, 1 the text alone, 2 the name alone.
int32_t LeagueCell_Arena(OVERLAY_SCENE*, uint32_t argument, TEXT_HANDLE* text)
{
    const ARENA_RECORD* arena = GameSettings_GetArena();
    if (arena == nullptr) return 1;
    TEXT_HANDLE name = StringText(arena->strings[0]);
    // Without a text id of its own the arena falls back to the stored name. In that case both
    // handles stand for the same text, so only `name` is released on the paths below; releasing
    // `nameText` as well would give one reference back twice.
    const TEXT_HANDLE nameText = arena->nameText != 0 ? TEXT_HANDLE(arena->nameText | 1u) : name;
    if (argument == 1) {
        // Assigned directly because this handle is either a static id or shares the reference of
        // `name`, which the next line releases.
        TextHandle_Assign(text, &nameText, 1);
        TextHandle_Release(&name);
    } else if (argument == 2) {
        Assign(text, name);
    } else {
        const TEXT_HANDLE format(LEAGUE_CELL_TEXT_ARENA | 1u);
        TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&nameText), TextArg(&name)}};
        TEXT_HANDLE t;
        TextHandle_MakeFormatted(&t, &format, args);
        TextHandle_Release(&name);
        Assign(text, t);
    }
    return 1;
}

// One row of the free-throw sheet, the number being the row. Some rows are fixed wording, some are
// counts and some are shares of the attempts; the tally supplies the figures and the subject list
// matters only for row 17.
int32_t LeagueCell_FreeThrowResult(OVERLAY_SCENE* s, uint32_t argument, TEXT_HANDLE* text)
{
    const int32_t attempts = FreeThrowTally_GetAttempts();
    auto share = [&](int32_t count) {
        // Guards the division below and shows a text of its own for no attempts. Otherwise the
        // share is cut to a whole percentage: 7 of 9 is 700 / 9, shown as 77.
        if (attempts == 0) SetStatic(text, LEAGUE_CELL_TEXT_NO_ATTEMPTS);
        else FormatInts(text, LEAGUE_CELL_TEXT_PERCENT, count * 100 / attempts);
    };
    switch (argument) {
    case 1: share(FreeThrowTally_GetMakes()); break;
    // The class numbers fall as the rows rise: rows 5, 7, 10, 11 and 14 show classes 5, 4, 3, 2
    // and 1.
    case 5: share(FreeThrowTally_GetClassCount(5)); break;
    case 7: share(FreeThrowTally_GetClassCount(4)); break;
    case 10: share(FreeThrowTally_GetClassCount(3)); break;
    case 11: share(FreeThrowTally_GetClassCount(2)); break;
    case 14: share(FreeThrowTally_GetClassCount(1)); break;
    case 4: FormatInts(text, LEAGUE_CELL_TEXT_INTEGER, attempts); break;
    case 8: FormatInts(text, LEAGUE_CELL_TEXT_INTEGER, FreeThrowTally_GetMakes()); break;
    case 0: case 6: case 9: case 12: case 13: case 15: case 16:
        // The row number itself is the offset, so the id run has gaps where rows show figures: row
        // 6 takes the first id plus 12.
        SetStatic(text, LEAGUE_CELL_TEXT_SHEET_FIRST + 2u * argument);
        break;
    case 17:
        // The subject list is read directly here, so the count, the kind and the pointer all have
        // to be tested before the cast; if one fails, the field keeps its text.
        if (s->subjectCount > 0 && s->subjects[0].kind == OVERLAY_SUBJECT_PLAYER && s->subjects[0].value != nullptr)
            Assign(text, RosterPlayer_GetPositionText(static_cast<const PLAYER_RECORD*>(s->subjects[0].value)));
        break;
    default: break;  // 2, 3 and past the sheet: nothing
    }
    return 1;
}

// The line-up twin of LeagueCell_PlayerName. An empty place leaves the field untouched, where the
// subject cell would blank an index past its list.
int32_t LeagueCell_LineupName(OVERLAY_SCENE* s, uint32_t argument, TEXT_HANDLE* text)
{
    if (const PLAYER_RECORD* p = LineupPlayer(s, argument)) {
        TEXT_HANDLE name;
        PlayerName_FormatFull(&name, p);
        Assign(text, name);
    }
    return 1;
}

int32_t LeagueCell_LineupNumber(OVERLAY_SCENE* s, uint32_t argument, TEXT_HANDLE* text)
{
    // Reads the same seven bits as LeagueCell_PlayerNumber, but always with the normal format,
    // whatever the game type.
    if (const PLAYER_RECORD* p = LineupPlayer(s, argument)) LeagueCell_FormatNumber(text, (p->word48 >> 7) & 0x7F, 0);
    return 1;
}

int32_t LeagueCell_LineupHeight(OVERLAY_SCENE* s, uint32_t argument, TEXT_HANDLE* text)
{
    if (const PLAYER_RECORD* p = LineupPlayer(s, argument)) FormatHeight(text, p->height);
    return 1;
}

// Builds the name from the two strings stored in a roster team's record instead of the name texts
// the other team cells use.
int32_t LeagueCell_RosterTeamFullName(OVERLAY_SCENE* s, uint32_t argument, TEXT_HANDLE* text)
{
    const int32_t n = Subject(argument);
    if (n >= s->subjectCount) {
        SetStatic(text, LEAGUE_CELL_TEXT_BLANK);
        return 1;
    }
    // The record is used as it is, without LeagueCell_SubjectTeam, which would replace it by one
    // of the two teams in the game. Subjects of another kind leave the field alone.
    if (s->subjects[n].kind != OVERLAY_SUBJECT_ROSTER_TEAM || s->subjects[n].value == nullptr) return 1;
    const TEAM_RECORD* team = static_cast<const TEAM_RECORD*>(s->subjects[n].value);
    TEXT_HANDLE city = StringText(team->name1), name = StringText(team->name2);
    const TEXT_HANDLE format(LEAGUE_CELL_TEXT_FULL_NAME | 1u);
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&city), TextArg(&name)}};
    TEXT_HANDLE t;
    TextHandle_MakeFormatted(&t, &format, args);
    // Both strings are owned here and are needed until the formatting is done; the joined text
    // then goes to the target through Assign.
    TextHandle_Release(&city);
    TextHandle_Release(&name);
    Assign(text, t);
    return 1;
}

namespace {

// A position text of one of the three sets: the court position the player plays when he is on the
// court, else his roster position.
void FormatPosition(TEXT_HANDLE* text, const PLAYER_RECORD* p, uint32_t set)
{
    const int32_t court = Player_GetCourtPosition(p);
    // Court positions count from 1 and roster positions from 0, so the first is shifted down to
    // share one index. A roster position above 4 gives -1 and no text.
    const int32_t position = court >= 1 && court <= 5 ? court - 1 : p->position <= 4 ? p->position : -1;
    // The ids lie in three runs of five, one for each set. Court position 2 becomes index 1, so in
    // set 1 it takes the first id plus 2 * (5 + 1), which is 12.
    if (position >= 0) SetStatic(text, LEAGUE_CELL_TEXT_POSITION_FIRST + 2u * (set * 5u + static_cast<uint32_t>(position)));
}

}  // namespace

// Argument: the set (0 to 2) times 100 plus a subject code (set 0) or a line-up code (sets 1, 2).
int32_t LeagueCell_Position(OVERLAY_SCENE* s, uint32_t argument, TEXT_HANDLE* text)
{
    // 213 splits into set 2 and code 13, which LineupPlayer reads as place 3 of subject 1's team.
    const uint32_t set = argument / 100u, code = argument % 100u;
    if (set > 2u) return 1;
    // The set decides how the code is read: in set 0 the units digit is a subject, in sets 1 and 2
    // a line-up place. Code 1 is therefore the second subject in one case and the second place of
    // subject 0's team in the other.
    const PLAYER_RECORD* p = set == 0 ? LeagueCell_SubjectPlayer(s, Subject(code)) : LineupPlayer(s, code);
    if (p != nullptr) FormatPosition(text, p, set);
    return 1;
}

// Asks the statistics for the top performer of the game and shows his name, points and statistics
// 3 and 4. It uses no subject, and a fixed text stands in when there is no performer yet.
int32_t LeagueCell_BestPerformer(OVERLAY_SCENE*, uint32_t, TEXT_HANDLE* text)
{
    const PLAYER_RECORD* p = Stats_GetTopPerformer();
    if (p == nullptr) {
        SetStatic(text, LEAGUE_CELL_TEXT_NO_PERFORMER);
        return 1;
    }
    TEXT_HANDLE name = StringText(RosterPlayer_GetDisplayNameString(p));
    // Plain local variables and not const, because the argument list takes their addresses for the
    // formatter.
    int32_t points = static_cast<int32_t>(StatStore_GetPlayerStat(p, kPoints, 0));
    int32_t made = static_cast<int32_t>(StatStore_GetPlayerStat(p, 3, 0)), tried = static_cast<int32_t>(StatStore_GetPlayerStat(p, 4, 0));
    const TEXT_HANDLE format(LEAGUE_CELL_TEXT_PERFORMER | 1u);
    TEXT_ARGLIST<4> args = {{0, 4}, {TextArg(&name), TextArg(&points), TextArg(&made), TextArg(&tried)}};
    TEXT_HANDLE t;
    TextHandle_MakeFormatted(&t, &format, args);
    TextHandle_Release(&name);
    Assign(text, t);
    return 1;
}

// Argument 10 i + subject: quick-play slot i (0 to 3) of the subject's team, its offence list while
// the team has the ball, else its defence list.
int32_t LeagueCell_TeamPlay(OVERLAY_SCENE* s, uint32_t argument, TEXT_HANDLE* text)
{
    const TEAM_RECORD* team = LeagueCell_SubjectTeam(s, Subject(argument));
    // 21 is slot 2 of subject 1. Slots past 3 are refused before the slot reaches the quick-play
    // lists.
    const int32_t slot = static_cast<int32_t>(argument / 10u);
    if (team == nullptr || slot > 3) return 1;
    const int32_t side = team == Game_GetHomeTeam() ? 0 : 1;
    const GAME_STATE* g = Game_GetState();
    // The game state's offence is another kind of record than the overlay's team, so the team is
    // translated before the two pointers are compared. Without a state or an offence the defence
    // list is shown.
    const bool offence = g != nullptr && g->offence != nullptr && g->offence == TeamAI_GetRecordOfGameTeam(team);
    TEXT_HANDLE label = QuickPlaySlot_GetLabel(slot), name;
    QuickPlay_GetPlayName(&name, GameQuickPlays_Get(side, offence ? QUICKPLAY_KIND_OFFENCE : QUICKPLAY_KIND_DEFENCE, slot));
    const TEXT_HANDLE format(LEAGUE_CELL_TEXT_PLAY | 1u);
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&label), TextArg(&name)}};
    TEXT_HANDLE t;
    // The argument list refers to the label and the play name, so both are released only after
    // this call.
    TextHandle_MakeFormatted(&t, &format, args);
    TextHandle_Release(&label);
    TextHandle_Release(&name);
    Assign(text, t);
    return 1;
}

// ---- Element cells ----

// The texture "logo" of the package of the subject team's side ("HOME" or "AWAY").
int32_t LeagueCell_SideLogo(OVERLAY_SCENE* s, uint32_t argument, void* material)
{
    // The team only decides which package is searched. With no team, or a package that has no such
    // texture, the null pointer reaches BindLogo and hides the element.
    const TEAM_RECORD* team = LeagueCell_SubjectTeam(s, Subject(argument));
    TEXTURE_RECORD* texture = nullptr;
    if (team != nullptr) {
        const NAME_HASH package = Hash_Wide(team == Game_GetHomeTeam() ? u"HOME" : u"AWAY");
        texture = static_cast<TEXTURE_RECORD*>(
            Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, package, Hash_Wide(u"logo"), kTextureType, nullptr, 0}));
    }
    BindLogo(static_cast<MATERIAL*>(material), texture);
    return 1;
}

// Tints the material with the team's primary colour. It does not touch the layer mask, so unlike
// the picture cells it neither shows nor hides the element.
int32_t LeagueCell_TeamColour(OVERLAY_SCENE* s, uint32_t argument, void* material)
{
    MATERIAL* m = static_cast<MATERIAL*>(material);
    const TEAM_RECORD* team = LeagueCell_SubjectTeam(s, Subject(argument));
    if (m == nullptr || team == nullptr) return 1;
    uint32_t colour = TeamColour_PrimaryLinear(team);
    MATERIAL_PARAM_HANDLE h = Material_FindParam(m, kDiffuseColour);
    // Keeps the alpha set on the material and takes only the lower 24 bits from the team:
    // 0x80112233 with a team colour of 0xFF445566 becomes 0x80445566. A material without the
    // parameter has no alpha to keep, so the team's colour is used whole.
    if (h.record != nullptr) colour = (MaterialParam_Get(h) & 0xFF000000u) | (colour & 0x00FFFFFFu);
    Material_SetColor(m, kDiffuseColour, colour);
    return 1;
}

// Same as the player portrait, but the number is a line-up code, so 12 is place 2 of subject 1's
// team. An empty place hides the picture.
int32_t LeagueCell_LineupPortrait(OVERLAY_SCENE* s, uint32_t argument, void* material)
{
    const PLAYER_RECORD* p = LineupPlayer(s, argument);
    BindLogo(static_cast<MATERIAL*>(material), p != nullptr ? Portrait_GetTexture(u"PORTRAIT", p) : nullptr);
    return 1;
}

// Only opens the layer mask, for elements that need neither texture nor colour. The number in its
// table rows is not read.
int32_t LeagueCell_Shown(OVERLAY_SCENE*, uint32_t, void* material)
{
    if (MATERIAL* m = static_cast<MATERIAL*>(material)) m->layerMask = 0xFFFFFFFFu;
    return 1;
}

// The argument is a wide texture name.
int32_t LeagueCell_NamedTexture(OVERLAY_SCENE*, uint32_t argument, void* material)
{
    const char16_t* name = reinterpret_cast<const char16_t*>(static_cast<uintptr_t>(argument));
    TEXTURE_RECORD* texture = name != nullptr ? static_cast<TEXTURE_RECORD*>(Resource_Query(
                                                    Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, Hash_Wide(name), kTextureType, nullptr, 0}))
                                              : nullptr;
    // A null name and a name that is not loaded both arrive here as a null texture and hide the
    // element.
    BindLogo(static_cast<MATERIAL*>(material), texture);
    return 1;
}

// ---- The dunk contest's round recaps (text table B and element table B) ----

namespace {

// The contest's state drives two cells: the state text goes blank and the elimination mark
// disappears once it is over.
bool ContestOver() { return DunkContest_GetState() == DUNK_STATE_OVER; }

// The number is unsigned, so this one comparison bounds it on both sides; contestants are 0 to 3.
const COURT_ACTOR* Contestant(uint32_t n) { return n < 4u ? DunkContest_GetContestant(static_cast<int32_t>(n)) : nullptr; }

// Steps from the contestant's court actor to his roster record, which the name, portrait and logo
// cells need. The score cells use the actor itself.
const PLAYER_RECORD* ContestantPlayer(uint32_t n)
{
    const COURT_ACTOR* a = Contestant(n);
    return a != nullptr ? Actor_GetRosterPlayer(a) : nullptr;
}

// The round's lowest total so far: the first contestant on ties.
const COURT_ACTOR* RoundLowest()
{
    const COURT_ACTOR* lowest = nullptr;
    int32_t total = 0;
    for (uint32_t n = 0; n < 4u; ++n) {
        const COURT_ACTOR* a = Contestant(n);
        if (a == nullptr) continue;
        const int32_t t = DunkContest_GetCurrentRoundTotal(a);
        // The first contestant found is taken whatever his total, so the starting 0 never takes
        // part in a comparison. Totals of 45, 38, 38 and 50 give contestant 1, the first of the
        // equal ones.
        if (lowest == nullptr || t < total) {
            lowest = a;
            total = t;
        }
    }
    return lowest;
}

}  // namespace

// The full name; past 100 pixels in the cell's font the short name, and the name string when even
// that is wider.
int32_t LeagueCell_ContestantName(OVERLAY_SCENE*, uint32_t argument, TEXT_HANDLE* text)
{
    const PLAYER_RECORD* p = ContestantPlayer(argument);
    if (p == nullptr) return 1;
    // The box is never drawn: it only measures. Its font has to be set before the first
    // measurement, since the widths are compared with a limit in pixels of that font.
    TEXT_BOX box;
    TextBox_Init(&box);
    TextBox_SetFont(&box, SCENE_TEXT_DEFAULT_ITEM_FONT);
    TEXT_HANDLE name;
    PlayerName_FormatFull(&name, p);
    if (TextBox_MeasureHandle(&box, name) > 100) {
        // Each shorter form replaces the handle, so the longer text is released first. Whatever
        // form is left at the end goes to Assign, which releases the last one.
        TextHandle_Release(&name);
        PlayerName_FormatShort(&name, p);
        if (TextBox_MeasureHandle(&box, name) >= 101) {
            TextHandle_Release(&name);
            name = StringText(p->lastName);
        }
    }
    Assign(text, name);
    return 1;
}

// Argument 10 dunk + contestant: the score of that dunk (0 to 2) in the current round.
int32_t LeagueCell_ContestantDunk(OVERLAY_SCENE*, uint32_t argument, TEXT_HANDLE* text)
{
    // 21 is the third dunk of contestant 1: the tens digit counts dunks from 0 and the units digit
    // is the contestant.
    const COURT_ACTOR* a = Contestant(argument % 10u);
    const int32_t dunk = static_cast<int32_t>(argument / 10u), round = DunkContest_GetRound();
    if (a == nullptr || dunk > 2) return 1;
    // Rounds can have fewer dunks than the layout has columns. A column the round does not use is
    // blanked so that a score from an earlier round does not stay on screen.
    if (dunk >= DunkContest_GetDunksInRound(round)) {
        SetStatic(text, LEAGUE_CELL_TEXT_BLANK);
        return 1;
    }
    FormatInts(text, LEAGUE_CELL_TEXT_INTEGER, DunkContest_GetResultTotal(a, round, dunk));
    return 1;
}

// The total of the round under way, from the same call that RoundLowest compares, so the mark
// agrees with the totals on screen.
int32_t LeagueCell_ContestantTotal(OVERLAY_SCENE*, uint32_t argument, TEXT_HANDLE* text)
{
    if (const COURT_ACTOR* a = Contestant(argument)) FormatInts(text, LEAGUE_CELL_TEXT_INTEGER, DunkContest_GetCurrentRoundTotal(a));
    return 1;
}

// Shows a fixed text as long as the contest is running and the blank text after it.
int32_t LeagueCell_ContestState(OVERLAY_SCENE*, uint32_t, TEXT_HANDLE* text)
{
    SetStatic(text, ContestOver() ? LEAGUE_CELL_TEXT_BLANK : LEAGUE_CELL_TEXT_CONTEST_ON);
    return 1;
}

int32_t LeagueCell_RoundTitle(OVERLAY_SCENE*, uint32_t, TEXT_HANDLE* text)
{
    const int32_t round = DunkContest_GetRound();
    // Rounds count from 0 here, so round 2 takes the first id plus 4. A round outside 0 to 3
    // leaves the title as it was.
    if (round >= 0 && round <= 3) SetStatic(text, LEAGUE_CELL_TEXT_ROUND_FIRST + 2u * static_cast<uint32_t>(round));
    return 1;
}

// Takes the contestant from the contest itself and not from the scene's subject list, so the recap
// scenes need no player subjects for their pictures.
int32_t LeagueCell_ContestantPortrait(OVERLAY_SCENE*, uint32_t argument, void* material)
{
    const PLAYER_RECORD* p = ContestantPlayer(argument);
    BindLogo(static_cast<MATERIAL*>(material), p != nullptr ? Portrait_GetTexture(u"PORTRAIT", p) : nullptr);
    return 1;
}

int32_t LeagueCell_ContestantLogo(OVERLAY_SCENE*, uint32_t argument, void* material)
{
    const PLAYER_RECORD* p = ContestantPlayer(argument);
    // The contestant's own team supplies the logo, not one of the two teams in the game. The team
    // pointer is tested because a roster player may have none.
    BindLogo(static_cast<MATERIAL*>(material), p != nullptr && p->team != nullptr ? Logo_GetTeamLogoTexture(p->team) : nullptr);
    return 1;
}

// Shown on the round's lowest contestant while the contest runs and the mark's texture exists.
int32_t LeagueCell_ContestantEliminated(OVERLAY_SCENE*, uint32_t argument, void* material)
{
    MATERIAL* m = static_cast<MATERIAL*>(material);
    if (m == nullptr) return 1;
    const COURT_ACTOR* a = Contestant(argument);
    // The round's lowest is worked out anew at each call, so the mark moves as totals change. For
    // the others the null texture hides the mark, which also takes it off a contestant who is no
    // longer last. Comparing pointers works because both come from Contestant.
    const bool lowest = !ContestOver() && a != nullptr && a == RoundLowest();
    TEXTURE_RECORD* mark = lowest ? static_cast<TEXTURE_RECORD*>(Resource_Query(
                                        Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, kEliminatedMark, kTextureType, nullptr, 0}))
                                  : nullptr;
    BindLogo(m, mark);
    return 1;
}

// Argument column << 16 | row: the scene's own table cell at that display row and column.
int32_t LeagueCell_SheetCell(OVERLAY_SCENE* s, uint32_t argument, TEXT_HANDLE* text)
{
    // A scene without a statistic table (or a cell past it) shows its sheet blank.
    const int32_t row = static_cast<int32_t>(argument & 0xFFFFu), column = static_cast<int32_t>(argument >> 16);
    // The tests run from left to right and must stay in this order: the panel's kind comes before
    // its rows and columns are asked for, and the cell is fetched only when both indices are
    // inside.
    const OVERLAY_PANEL_CELL* cell = s->panel.kind == OVERLAY_PANEL_TABLE && row < OverlayPanel_DisplayRows(s) &&
                                             column < OverlayPanel_DisplayColumns(s)
                                         ? OverlayPanel_DisplayCell(s, row, column)
                                         : nullptr;
    // A cell that exists but has another kind of content leaves the field untouched; only a
    // missing cell is blanked. The text stays the table's own, so it is assigned without a
    // release.
    if (cell != nullptr && (cell->content == 0 || cell->content == 1)) {
        TextHandle_Assign(text, &cell->text, 1);
    } else if (cell == nullptr) {
        SetStatic(text, LEAGUE_CELL_TEXT_BLANK);
    }
    return 1;
}

// ---- The fly-by scene's node cells: the node's material as the element cells fill it ----

namespace {

// Gives the start of the node's material list, so only its first material is filled. A missing
// node gives null, which the element cells accept as a material and treat as nothing to do.
void* NodeMaterial(SCENE_NODE* node) { return node != nullptr ? node->materials : nullptr; }

}  // namespace

// Adapts the node table's signature to the element cell's; the number has the same meaning in
// both.
int32_t LeagueCell_NodePortrait(OVERLAY_SCENE* s, uint32_t argument, SCENE_NODE* node)
{
    return LeagueCell_PlayerPortrait(s, argument, NodeMaterial(node));
}

// The number is a line-up code here, as in the element cell it passes on to.
int32_t LeagueCell_NodeLineupPortrait(OVERLAY_SCENE* s, uint32_t argument, SCENE_NODE* node)
{
    return LeagueCell_LineupPortrait(s, argument, NodeMaterial(node));
}

// The side logo, hidden in street games.
int32_t LeagueCell_NodeSideLogo(OVERLAY_SCENE* s, uint32_t argument, SCENE_NODE* node)
{
    if (GameSettings_GetGameType() == 8) {
        // The mask has to be cleared by hand because BindLogo, which normally hides an element, is
        // not reached on this path.
        if (MATERIAL* m = static_cast<MATERIAL*>(NodeMaterial(node))) m->layerMask = 0;
        return 1;
    }
    return LeagueCell_SideLogo(s, argument, NodeMaterial(node));
}

// The subject's team colour; a hidden material is left alone.
int32_t LeagueCell_NodeTeamColour(OVERLAY_SCENE* s, uint32_t argument, SCENE_NODE* node)
{
    // Tested here because LeagueCell_TeamColour ignores the mask: a node that another cell has
    // hidden keeps its old colour.
    const MATERIAL* m = static_cast<const MATERIAL*>(NodeMaterial(node));
    if (m == nullptr || m->layerMask == 0) return 1;
    return LeagueCell_TeamColour(s, argument, NodeMaterial(node));
}

// The argument is a wide texture name.
int32_t LeagueCell_NodeTexture(OVERLAY_SCENE* s, uint32_t argument, SCENE_NODE* node)
{
    return LeagueCell_NamedTexture(s, argument, NodeMaterial(node));
}

// Argument 0: shown with the track texture up to the third period; 1: from the fourth on.
int32_t LeagueCell_NodeGameTrack(OVERLAY_SCENE* s, uint32_t argument, SCENE_NODE* node)
{
    MATERIAL* m = static_cast<MATERIAL*>(NodeMaterial(node));
    if (m == nullptr) return 1;
    // Period 4 and the overtimes all count as late.
    const bool late = Game_GetPeriod() >= 4;
    // Exactly one of the two kinds of node is shown at a time. In period 3 number 0 passes and
    // number 1 is hidden; in period 4 it is the other way round.
    if (late != (argument == 1)) {
        m->layerMask = 0;
        return 1;
    }
    return LeagueCell_NamedTexture(s, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(u"gametrack")), m);
}

// ---- Season and substitution cells ----

int32_t LeagueCell_SeasonText(OVERLAY_SCENE* s, uint32_t, TEXT_HANDLE* text)
{
    // The scene's tag selects the word: tag 3 takes the first season id plus 6. A tag outside the
    // run leaves the text alone.
    if (s->tag >= 0 && s->tag < LEAGUE_CELL_SEASON_WORDS)
        SetStatic(text, LEAGUE_CELL_TEXT_SEASON_FIRST + 2u * static_cast<uint32_t>(s->tag));
    return 1;
}

// The season word has two backing nodes, and this shows the one that suits the word's length:
// number 0 is the short one, 1 the long one.
int32_t LeagueCell_NodeSeason(OVERLAY_SCENE* s, uint32_t argument, SCENE_NODE* node)
{
    MATERIAL* m = static_cast<MATERIAL*>(NodeMaterial(node));
    if (m == nullptr) return 1;
    // Tags 0, 1 and 5 belong to the short node and 2 to 4 to the long one. Any other tag makes
    // both tests false and hides both nodes. A word added to the season run has to be sorted into
    // one of these two tests.
    const bool shortWord = s->tag == 0 || s->tag == 1 || s->tag == 5;
    const bool longWord = s->tag >= 2 && s->tag <= 4;
    m->layerMask = (argument == 0 ? shortWord : longWord) ? 0xFFFFFFFFu : 0u;
    return 1;
}

// Picks the group of substitutions that the scene's cells read their players from. It is searched
// for at each call and not kept, so the cells follow the event log; null means that no group was
// found.
const GAME_EVENT* LeagueCell_SubstitutionGroup(const OVERLAY_SCENE* s)
{
    const GAME_EVENT* latest = EventLog_FindLatestOfType(EVENT_SUBSTITUTIONS_DONE);
    // Subject 0 decides for the whole scene, whatever number the cell has, so the entering and the
    // leaving players come from the same group. If it has no team, the latest group is taken as it
    // is.
    const TEAM_RECORD* team = LeagueCell_SubjectTeam(s, 0);
    // The latest group belongs to the other team: the one before it is this team's.
    if (latest != nullptr && team != nullptr && GameEvent_GetSubstitutionTeam(latest) != team)
        return EventLog_FindPreviousOfType(EVENT_SUBSTITUTIONS_DONE, latest);
    return latest;
}

// Numbers below LEAGUE_CELL_LEAVING are the players coming in, and from there on those going out:
// LEAGUE_CELL_LEAVING + 1 is the second player to leave. The names, positions and portraits all
// resolve through here.
PLAYER_RECORD* LeagueCell_EventPlayer(const OVERLAY_SCENE* s, uint32_t argument)
{
    const int32_t leaving = argument >= static_cast<uint32_t>(LEAGUE_CELL_LEAVING) ? 1 : 0;
    const int32_t index = static_cast<int32_t>(argument % static_cast<uint32_t>(LEAGUE_CELL_LEAVING));
    const GAME_EVENT* group = LeagueCell_SubstitutionGroup(s);
    // The remainder alone would let a number of twice LEAGUE_CELL_LEAVING or more wrap round to a
    // valid player, so the whole number is checked as well. An index above 4 is refused because a
    // group is read for five players in each direction.
    if (group == nullptr || index > 4 || argument >= 2u * LEAGUE_CELL_LEAVING) return nullptr;
    return GameEvent_GetSubstitutionPlayer(group, index, leaving);
}

namespace {

// The fixed texts of the substitution cells; true when there is a player to show.
bool EventPlayerOrText(const OVERLAY_SCENE* s, uint32_t argument, TEXT_HANDLE* text, PLAYER_RECORD** player)
{
    // The group is looked up before the player only to tell two cases apart: no substitution at
    // all has one text, and a group with fewer players than the layout has rows has another. On
    // false the field is already filled, so the caller just returns.
    if (LeagueCell_SubstitutionGroup(s) == nullptr) {
        SetStatic(text, LEAGUE_CELL_TEXT_NO_SUBSTITUTION);
        return false;
    }
    *player = LeagueCell_EventPlayer(s, argument);
    // Reached when the group exists but has nobody at this place, for instance the second row
    // after a single change.
    if (*player == nullptr) {
        SetStatic(text, LEAGUE_CELL_TEXT_NO_SUBSTITUTE);
        return false;
    }
    return true;
}

}  // namespace

// Shows the initial and last name of a substitute, or the fixed text that EventPlayerOrText has
// written.
int32_t LeagueCell_EventPlayerName(OVERLAY_SCENE* s, uint32_t argument, TEXT_HANDLE* text)
{
    PLAYER_RECORD* p = nullptr;
    if (!EventPlayerOrText(s, argument, text, &p)) return 1;
    // Without a first name there is no initial to form, so the last name is shown alone. An empty
    // string counts as missing, just like a null pointer.
    const bool first = p->firstName != nullptr && p->firstName[0] != u'\0';
    Assign(text, StringText(first ? PlayerName_FormatInitialLast(p) : p->lastName));
    return 1;
}

// Goes through the same helper as the name, so a row without a player shows the same fixed text in
// its name and position fields.
int32_t LeagueCell_EventPlayerPosition(OVERLAY_SCENE* s, uint32_t argument, TEXT_HANDLE* text)
{
    PLAYER_RECORD* p = nullptr;
    if (!EventPlayerOrText(s, argument, text, &p)) return 1;
    Assign(text, RosterPlayer_GetPositionText(p));
    return 1;
}

int32_t LeagueCell_EventPortrait(OVERLAY_SCENE* s, uint32_t argument, void* material)
{
    // Calls LeagueCell_EventPlayer directly, since a picture has no fixed text to fall back on: no
    // group and no player both hide the portrait.
    const PLAYER_RECORD* p = LeagueCell_EventPlayer(s, argument);
    BindLogo(static_cast<MATERIAL*>(material), p != nullptr ? Portrait_GetTexture(u"PORTRAIT", p) : nullptr);
    return 1;
}

// The chiclet texture of the package of the subject team's side.
int32_t LeagueCell_NodeChiclet(OVERLAY_SCENE* s, uint32_t argument, SCENE_NODE* node)
{
    const TEAM_RECORD* team = LeagueCell_SubjectTeam(s, Subject(argument));
    TEXTURE_RECORD* texture = nullptr;
    if (team != nullptr) {
        // Follows the same pattern as LeagueCell_SideLogo: the side only names the package, and
        // the texture has the same name in both.
        const NAME_HASH package = Hash_Wide(team == Game_GetHomeTeam() ? u"HOME" : u"AWAY");
        texture = static_cast<TEXTURE_RECORD*>(Resource_Query(
            Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, package, LEAGUE_CELL_CHICLET, kTextureType, nullptr, 0}));
    }
    BindLogo(static_cast<MATERIAL*>(NodeMaterial(node)), texture);
    return 1;
}

// The secondary colour of a team subject (kind 2), keeping the material's alpha; a hidden material
// is left alone.
int32_t LeagueCell_NodeTeamSecondary(OVERLAY_SCENE* s, uint32_t argument, SCENE_NODE* node)
{
    MATERIAL* m = static_cast<MATERIAL*>(NodeMaterial(node));
    const int32_t n = Subject(argument);
    // The subject list is indexed in this very condition, so the range test has to stand before
    // the kind test. Only a team subject is coloured, whereas the primary colour cell also accepts
    // a player and uses his side's team.
    if (m == nullptr || m->layerMask == 0 || n >= s->subjectCount || s->subjects[n].kind != OVERLAY_SUBJECT_TEAM) return 1;
    const TEAM_RECORD* team = LeagueCell_SubjectTeam(s, n);
    if (team == nullptr) return 1;
    uint32_t colour = TeamColour_SecondaryLinear(team);
    MATERIAL_PARAM_HANDLE h = Material_FindParam(m, kDiffuseColour);
    // Only the red, green and blue bits change, as in LeagueCell_TeamColour, so a fade set through
    // the material's alpha survives the recolouring.
    if (h.record != nullptr) colour = (MaterialParam_Get(h) & 0xFF000000u) | (colour & 0x00FFFFFFu);
    Material_SetColor(m, kDiffuseColour, colour);
    return 1;
}

// ---- The tables ----
// Field names the layouts give their text fields; the known ones first, then the league's own.

const OVERLAY_SCENE_TEXT_ENTRY LEAGUE_TEXT_TABLE_A[] = {
    TEXT_ROW("player1name", LeagueCell_PlayerName, 0),
    TEXT_ROW("player2name", LeagueCell_PlayerName, 1),
    TEXT_ROW("player3name", LeagueCell_PlayerName, 2),
    TEXT_ROW("player4name", LeagueCell_PlayerName, 3),
    TEXT_ROW("text_playername", LeagueCell_PlayerName, 0),
    TEXT_ROW("team1nameshadow", LeagueCell_TeamName, 0),
    TEXT_ROW("team1city", LeagueCell_TeamCity, 0),
    TEXT_ROW("team1cityshadow", LeagueCell_TeamCity, 0),
    TEXT_ROW("title_text", LeagueCell_SceneText, 0),
    TEXT_ROW("title", LeagueCell_SceneText, 0),
    TEXT_ROW("ShotClock", LeagueCell_ShotClock, 0),
    TEXT_ROW("quarter", LeagueCell_Period, 0),
    TEXT_ROW("gameclock", LeagueCell_GameClock, 0),
    TEXT_ROW("team1name", LeagueCell_TeamName, 0),
    TEXT_ROW("team2name", LeagueCell_TeamName, 1),
    TEXT_ROW("team2city", LeagueCell_TeamCity, 1),
    TEXT_ROW("team1points", LeagueCell_TeamPoints, 0),
    TEXT_ROW("team2points", LeagueCell_TeamPoints, 1),
    TEXT_ROW("notice_text", LeagueCell_TeamNotice, 0),
    TEXT_ROW("subtitle_text", LeagueCell_SceneText, 1),
    TEXT_ROW("third_text", LeagueCell_SceneText, 2),
    TEXT_ROW("player1number", LeagueCell_PlayerNumber, 0),
    TEXT_ROW("player2number", LeagueCell_PlayerNumber, 1),
    TEXT_ROW("player1points", LeagueCell_PlayerPoints, 0),
    TEXT_ROW("player2points", LeagueCell_PlayerPoints, 1),
    TEXT_ROW("player1category1", LeagueCell_TopCategoryName, 0),
    TEXT_ROW("player1category2", LeagueCell_TopCategoryName, 10),
    TEXT_ROW("player1value1", LeagueCell_TopCategoryValue, 0),
    TEXT_ROW("player1value2", LeagueCell_TopCategoryValue, 10),
    TEXT_ROW("player1firstname", LeagueCell_PlayerNameString, 0),
    TEXT_ROW("player1lastname", LeagueCell_PlayerNameString, 10),
    TEXT_ROW("player1height", LeagueCell_PlayerHeight, 0),
    TEXT_ROW("player1age", LeagueCell_PlayerAge, 0),
    TEXT_ROW("player1weight", LeagueCell_PlayerWeight, 0),
    TEXT_ROW("player1info", LeagueCell_PlayerThirdText, 0),
    TEXT_ROW("player1years", LeagueCell_PlayerYears, 0),
    TEXT_ROW("team1record", LeagueCell_TeamRecord, 0),
    TEXT_ROW("team1namerecord", LeagueCell_TeamNameRecord, 0),
    TEXT_ROW("team1homeaway", LeagueCell_TeamHomeAway, 0),
    TEXT_ROW("team1leader", LeagueCell_TeamLeadingScorer, 0),
    TEXT_ROW("team1percent", LeagueCell_TeamPercentage, 0),
    TEXT_ROW("team1dirstat", LeagueCell_DirectorStat, 0),
    TEXT_ROW("rosterteam1name", LeagueCell_RosterTeamFullName, 0),
    TEXT_ROW("team1stat29", LeagueCell_TeamStat, 29),
    TEXT_ROW("team1stat30", LeagueCell_TeamStat, 30),
    TEXT_ROW("team1stat26", LeagueCell_TeamStat, 26),
    TEXT_ROW("team1stat7", LeagueCell_TeamStat, 7),
    TEXT_ROW("team1stat28", LeagueCell_TeamStat, 28),
    TEXT_ROW("team1stat17", LeagueCell_TeamStat, 17),
    TEXT_ROW("team1stat23", LeagueCell_TeamStat, 23),
    TEXT_ROW("team1stat45", LeagueCell_TeamStat, 45),
    TEXT_ROW("team1stat43", LeagueCell_TeamStat, 43),
    TEXT_ROW("team1stat1", LeagueCell_TeamStat, 1),
    TEXT_ROW("team1stat25", LeagueCell_TeamStat, 25),
    TEXT_ROW("team1stat16", LeagueCell_TeamStat, 16),
    TEXT_ROW("team1stat13", LeagueCell_TeamStat, 13),
    TEXT_ROW("team1stat14", LeagueCell_TeamStat, 14),
    TEXT_ROW("team1player1name", LeagueCell_LineupName, 0),
    TEXT_ROW("team1player1number", LeagueCell_LineupNumber, 0),
    TEXT_ROW("team1player1height", LeagueCell_LineupHeight, 0),
    TEXT_ROW("team1player2name", LeagueCell_LineupName, 1),
    TEXT_ROW("team1player2number", LeagueCell_LineupNumber, 1),
    TEXT_ROW("team1player2height", LeagueCell_LineupHeight, 1),
    TEXT_ROW("team1player3name", LeagueCell_LineupName, 2),
    TEXT_ROW("team1player3number", LeagueCell_LineupNumber, 2),
    TEXT_ROW("team1player3height", LeagueCell_LineupHeight, 2),
    TEXT_ROW("team1player4name", LeagueCell_LineupName, 3),
    TEXT_ROW("team1player4number", LeagueCell_LineupNumber, 3),
    TEXT_ROW("team1player4height", LeagueCell_LineupHeight, 3),
    TEXT_ROW("team1player5name", LeagueCell_LineupName, 4),
    TEXT_ROW("team1player5number", LeagueCell_LineupNumber, 4),
    TEXT_ROW("team1player5height", LeagueCell_LineupHeight, 4),
    TEXT_ROW("player2firstname", LeagueCell_PlayerNameString, 1),
    TEXT_ROW("player2lastname", LeagueCell_PlayerNameString, 11),
    TEXT_ROW("player2height", LeagueCell_PlayerHeight, 1),
    TEXT_ROW("player2age", LeagueCell_PlayerAge, 1),
    TEXT_ROW("player2weight", LeagueCell_PlayerWeight, 1),
    TEXT_ROW("player2info", LeagueCell_PlayerThirdText, 1),
    TEXT_ROW("player2years", LeagueCell_PlayerYears, 1),
    TEXT_ROW("team2record", LeagueCell_TeamRecord, 1),
    TEXT_ROW("team2namerecord", LeagueCell_TeamNameRecord, 1),
    TEXT_ROW("team2homeaway", LeagueCell_TeamHomeAway, 1),
    TEXT_ROW("team2leader", LeagueCell_TeamLeadingScorer, 1),
    TEXT_ROW("team2percent", LeagueCell_TeamPercentage, 1),
    TEXT_ROW("team2dirstat", LeagueCell_DirectorStat, 1),
    TEXT_ROW("rosterteam2name", LeagueCell_RosterTeamFullName, 1),
    TEXT_ROW("team2stat29", LeagueCell_TeamStat, 65565),
    TEXT_ROW("team2stat30", LeagueCell_TeamStat, 65566),
    TEXT_ROW("team2stat26", LeagueCell_TeamStat, 65562),
    TEXT_ROW("team2stat7", LeagueCell_TeamStat, 65543),
    TEXT_ROW("team2stat28", LeagueCell_TeamStat, 65564),
    TEXT_ROW("team2stat17", LeagueCell_TeamStat, 65553),
    TEXT_ROW("team2stat23", LeagueCell_TeamStat, 65559),
    TEXT_ROW("team2stat45", LeagueCell_TeamStat, 65581),
    TEXT_ROW("team2stat43", LeagueCell_TeamStat, 65579),
    TEXT_ROW("team2stat1", LeagueCell_TeamStat, 65537),
    TEXT_ROW("team2stat25", LeagueCell_TeamStat, 65561),
    TEXT_ROW("team2stat16", LeagueCell_TeamStat, 65552),
    TEXT_ROW("team2stat13", LeagueCell_TeamStat, 65549),
    TEXT_ROW("team2stat14", LeagueCell_TeamStat, 65550),
    TEXT_ROW("team2player1name", LeagueCell_LineupName, 10),
    TEXT_ROW("team2player1number", LeagueCell_LineupNumber, 10),
    TEXT_ROW("team2player1height", LeagueCell_LineupHeight, 10),
    TEXT_ROW("team2player2name", LeagueCell_LineupName, 11),
    TEXT_ROW("team2player2number", LeagueCell_LineupNumber, 11),
    TEXT_ROW("team2player2height", LeagueCell_LineupHeight, 11),
    TEXT_ROW("team2player3name", LeagueCell_LineupName, 12),
    TEXT_ROW("team2player3number", LeagueCell_LineupNumber, 12),
    TEXT_ROW("team2player3height", LeagueCell_LineupHeight, 12),
    TEXT_ROW("team2player4name", LeagueCell_LineupName, 13),
    TEXT_ROW("team2player4number", LeagueCell_LineupNumber, 13),
    TEXT_ROW("team2player4height", LeagueCell_LineupHeight, 13),
    TEXT_ROW("team2player5name", LeagueCell_LineupName, 14),
    TEXT_ROW("team2player5number", LeagueCell_LineupNumber, 14),
    TEXT_ROW("team2player5height", LeagueCell_LineupHeight, 14),
    TEXT_ROW("dirstat_name", LeagueCell_DirectorStatName, 0),
    TEXT_ROW("arena", LeagueCell_Arena, 0),
    TEXT_ROW("arena_name", LeagueCell_Arena, 1),
    TEXT_ROW("arena_string", LeagueCell_Arena, 2),
    TEXT_ROW("ftresult0", LeagueCell_FreeThrowResult, 0),
    TEXT_ROW("ftresult1", LeagueCell_FreeThrowResult, 1),
    TEXT_ROW("ftresult2", LeagueCell_FreeThrowResult, 2),
    TEXT_ROW("ftresult3", LeagueCell_FreeThrowResult, 3),
    TEXT_ROW("ftresult4", LeagueCell_FreeThrowResult, 4),
    TEXT_ROW("ftresult5", LeagueCell_FreeThrowResult, 5),
    TEXT_ROW("ftresult6", LeagueCell_FreeThrowResult, 6),
    TEXT_ROW("ftresult7", LeagueCell_FreeThrowResult, 7),
    TEXT_ROW("ftresult8", LeagueCell_FreeThrowResult, 8),
    TEXT_ROW("ftresult9", LeagueCell_FreeThrowResult, 9),
    TEXT_ROW("ftresult10", LeagueCell_FreeThrowResult, 10),
    TEXT_ROW("ftresult11", LeagueCell_FreeThrowResult, 11),
    TEXT_ROW("ftresult12", LeagueCell_FreeThrowResult, 12),
    TEXT_ROW("ftresult13", LeagueCell_FreeThrowResult, 13),
    TEXT_ROW("ftresult14", LeagueCell_FreeThrowResult, 14),
    TEXT_ROW("ftresult15", LeagueCell_FreeThrowResult, 15),
    TEXT_ROW("ftresult16", LeagueCell_FreeThrowResult, 16),
    TEXT_ROW("ftresult17", LeagueCell_FreeThrowResult, 17),
    TEXT_ROW("sheet_0_0", LeagueCell_SheetCell, 0),
    TEXT_ROW("sheet_0_1", LeagueCell_SheetCell, 1),
    TEXT_ROW("sheet_0_2", LeagueCell_SheetCell, 2),
    TEXT_ROW("sheet_0_3", LeagueCell_SheetCell, 3),
    TEXT_ROW("sheet_0_4", LeagueCell_SheetCell, 4),
    TEXT_ROW("sheet_0_5", LeagueCell_SheetCell, 5),
    TEXT_ROW("sheet_0_6", LeagueCell_SheetCell, 6),
    TEXT_ROW("sheet_1_0", LeagueCell_SheetCell, 65536),
    TEXT_ROW("sheet_1_1", LeagueCell_SheetCell, 65537),
    TEXT_ROW("sheet_1_2", LeagueCell_SheetCell, 65538),
    TEXT_ROW("sheet_1_3", LeagueCell_SheetCell, 65539),
    TEXT_ROW("sheet_1_4", LeagueCell_SheetCell, 65540),
    TEXT_ROW("sheet_1_5", LeagueCell_SheetCell, 65541),
    TEXT_ROW("sheet_1_6", LeagueCell_SheetCell, 65542),
    TEXT_ROW("sheet_2_0", LeagueCell_SheetCell, 131072),
    TEXT_ROW("sheet_2_1", LeagueCell_SheetCell, 131073),
    TEXT_ROW("sheet_2_2", LeagueCell_SheetCell, 131074),
    TEXT_ROW("sheet_2_3", LeagueCell_SheetCell, 131075),
    TEXT_ROW("sheet_2_4", LeagueCell_SheetCell, 131076),
    TEXT_ROW("sheet_2_5", LeagueCell_SheetCell, 131077),
    TEXT_ROW("sheet_2_6", LeagueCell_SheetCell, 131078),
    TEXT_ROW("sheet_3_0", LeagueCell_SheetCell, 196608),
    TEXT_ROW("sheet_3_1", LeagueCell_SheetCell, 196609),
    TEXT_ROW("sheet_3_2", LeagueCell_SheetCell, 196610),
    TEXT_ROW("sheet_3_3", LeagueCell_SheetCell, 196611),
    TEXT_ROW("sheet_3_4", LeagueCell_SheetCell, 196612),
    TEXT_ROW("sheet_3_5", LeagueCell_SheetCell, 196613),
    TEXT_ROW("sheet_3_6", LeagueCell_SheetCell, 196614),
    TEXT_ROW("player1position", LeagueCell_Position, 0),
    TEXT_ROW("player2position", LeagueCell_Position, 1),
    TEXT_ROW("bestperformer", LeagueCell_BestPerformer, 0),
    TEXT_ROW("team1player1position", LeagueCell_Position, 100),
    TEXT_ROW("team1player1pos", LeagueCell_Position, 200),
    TEXT_ROW("team1player2position", LeagueCell_Position, 101),
    TEXT_ROW("team1player2pos", LeagueCell_Position, 201),
    TEXT_ROW("team1player3position", LeagueCell_Position, 102),
    TEXT_ROW("team1player3pos", LeagueCell_Position, 202),
    TEXT_ROW("team1player4position", LeagueCell_Position, 103),
    TEXT_ROW("team1player4pos", LeagueCell_Position, 203),
    TEXT_ROW("team1player5position", LeagueCell_Position, 104),
    TEXT_ROW("team1player5pos", LeagueCell_Position, 204),
    TEXT_ROW("team1play1", LeagueCell_TeamPlay, 0),
    TEXT_ROW("team1play2", LeagueCell_TeamPlay, 10),
    TEXT_ROW("team1play3", LeagueCell_TeamPlay, 20),
    TEXT_ROW("team1play4", LeagueCell_TeamPlay, 30),
    TEXT_ROW("team2player1position", LeagueCell_Position, 110),
    TEXT_ROW("team2player1pos", LeagueCell_Position, 210),
    TEXT_ROW("team2player2position", LeagueCell_Position, 111),
    TEXT_ROW("team2player2pos", LeagueCell_Position, 211),
    TEXT_ROW("team2player3position", LeagueCell_Position, 112),
    TEXT_ROW("team2player3pos", LeagueCell_Position, 212),
    TEXT_ROW("team2player4position", LeagueCell_Position, 113),
    TEXT_ROW("team2player4pos", LeagueCell_Position, 213),
    TEXT_ROW("team2player5position", LeagueCell_Position, 114),
    TEXT_ROW("team2player5pos", LeagueCell_Position, 214),
    TEXT_ROW("team2play1", LeagueCell_TeamPlay, 1),
    TEXT_ROW("team2play2", LeagueCell_TeamPlay, 11),
    TEXT_ROW("team2play3", LeagueCell_TeamPlay, 21),
    TEXT_ROW("team2play4", LeagueCell_TeamPlay, 31),
    TEXT_ROW("season_text", LeagueCell_SeasonText, 0),
    TEXT_ROW("player1name_in", LeagueCell_EventPlayerName, 0),
    TEXT_ROW("player2name_in", LeagueCell_EventPlayerName, 1),
    TEXT_ROW("player3name_in", LeagueCell_EventPlayerName, 2),
    TEXT_ROW("player4name_in", LeagueCell_EventPlayerName, 3),
    TEXT_ROW("player5name_in", LeagueCell_EventPlayerName, 4),
    TEXT_ROW("player1name_out", LeagueCell_EventPlayerName, 10),
    TEXT_ROW("player2name_out", LeagueCell_EventPlayerName, 11),
    TEXT_ROW("player3name_out", LeagueCell_EventPlayerName, 12),
    TEXT_ROW("player4name_out", LeagueCell_EventPlayerName, 13),
    TEXT_ROW("player5name_out", LeagueCell_EventPlayerName, 14),
    TEXT_ROW("player1pos_in", LeagueCell_EventPlayerPosition, 0),
    TEXT_ROW("player2pos_in", LeagueCell_EventPlayerPosition, 1),
    TEXT_ROW("player3pos_in", LeagueCell_EventPlayerPosition, 2),
    TEXT_ROW("player4pos_in", LeagueCell_EventPlayerPosition, 3),
    TEXT_ROW("player5pos_in", LeagueCell_EventPlayerPosition, 4),
    TEXT_ROW("player1pos_out", LeagueCell_EventPlayerPosition, 10),
    TEXT_ROW("player2pos_out", LeagueCell_EventPlayerPosition, 11),
    TEXT_ROW("player3pos_out", LeagueCell_EventPlayerPosition, 12),
    TEXT_ROW("player4pos_out", LeagueCell_EventPlayerPosition, 13),
    TEXT_ROW("player5pos_out", LeagueCell_EventPlayerPosition, 14),
    {0, nullptr, 0},
};

// The dunk-contest round recaps.
const OVERLAY_SCENE_TEXT_ENTRY LEAGUE_TEXT_TABLE_B[] = {
    TEXT_ROW("title_text", LeagueCell_SceneText, 0),
    TEXT_ROW("subtitle_text", LeagueCell_SceneText, 1),
    TEXT_ROW("contest_state", LeagueCell_ContestState, 0),
    TEXT_ROW("round_title", LeagueCell_RoundTitle, 0),
    TEXT_ROW("contestant1name", LeagueCell_ContestantName, 0),
    TEXT_ROW("contestant1total", LeagueCell_ContestantTotal, 0),
    TEXT_ROW("contestant1dunk1", LeagueCell_ContestantDunk, 0),
    TEXT_ROW("contestant1dunk2", LeagueCell_ContestantDunk, 10),
    TEXT_ROW("contestant1dunk3", LeagueCell_ContestantDunk, 20),
    TEXT_ROW("contestant2name", LeagueCell_ContestantName, 1),
    TEXT_ROW("contestant2total", LeagueCell_ContestantTotal, 1),
    TEXT_ROW("contestant2dunk1", LeagueCell_ContestantDunk, 1),
    TEXT_ROW("contestant2dunk2", LeagueCell_ContestantDunk, 11),
    TEXT_ROW("contestant2dunk3", LeagueCell_ContestantDunk, 21),
    TEXT_ROW("contestant3name", LeagueCell_ContestantName, 2),
    TEXT_ROW("contestant3total", LeagueCell_ContestantTotal, 2),
    TEXT_ROW("contestant3dunk1", LeagueCell_ContestantDunk, 2),
    TEXT_ROW("contestant3dunk2", LeagueCell_ContestantDunk, 12),
    TEXT_ROW("contestant3dunk3", LeagueCell_ContestantDunk, 22),
    TEXT_ROW("contestant4name", LeagueCell_ContestantName, 3),
    TEXT_ROW("contestant4total", LeagueCell_ContestantTotal, 3),
    TEXT_ROW("contestant4dunk1", LeagueCell_ContestantDunk, 3),
    TEXT_ROW("contestant4dunk2", LeagueCell_ContestantDunk, 13),
    TEXT_ROW("contestant4dunk3", LeagueCell_ContestantDunk, 23),
    {0, nullptr, 0},
};

// Several names lead to the same cell with the same number, because layouts name the same picture
// differently; a new layout's name only needs another row. The numbers are those the cell decodes:
// a subject for logos and portraits, a line-up code for the ten line-up photos, an event code for
// the substitution photos. The row of null pointers marks the end and must stay last.
const OVERLAY_SCENE_ELEMENT_ENTRY LEAGUE_ELEMENT_TABLE_A[] = {
    {u"team1logo", LeagueCell_TeamLogo, 0},       {u"team1_logo1", LeagueCell_TeamLogo, 0},
    {u"team1_logo2", LeagueCell_TeamLogo, 0},     {u"hteam1logo", LeagueCell_TeamLogo, 0},
    {u"team2logo", LeagueCell_TeamLogo, 1},       {u"team2_logo1", LeagueCell_TeamLogo, 1},
    {u"team2_logo2", LeagueCell_TeamLogo, 1},     {u"iteam2logo", LeagueCell_TeamLogo, 1},
    {u"playerteamlogo", LeagueCell_TeamLogo, 0},  {u"playerpanel_team1logo", LeagueCell_TeamLogo, 0},
    {u"team1_logo_mat", LeagueCell_TeamLogo, 0},  {u"team2_logo_mat", LeagueCell_TeamLogo, 1},
    {u"player1photo", LeagueCell_PlayerPortrait, 0}, {u"playerpanel_player1portrait", LeagueCell_PlayerPortrait, 0},
    {u"mat_player1", LeagueCell_PlayerPortrait, 0},
    {u"teamlogo", LeagueCell_SideLogo, 0},
    {u"team1background", LeagueCell_TeamLogo, 0},
    {u"team2background", LeagueCell_TeamLogo, 1},
    {u"team1color", LeagueCell_TeamColour, 0},
    {u"team2color", LeagueCell_TeamColour, 1},
    {u"player2panel_in", LeagueCell_Shown, 1},
    {u"player2panel_out", LeagueCell_Shown, 1},
    {u"fireball_fireball", LeagueCell_NamedTexture, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(u"fireball"))},
    {u"team1player1photo", LeagueCell_LineupPortrait, 0},
    {u"team1player2photo", LeagueCell_LineupPortrait, 1},
    {u"team1player3photo", LeagueCell_LineupPortrait, 2},
    {u"team1player4photo", LeagueCell_LineupPortrait, 3},
    {u"team1player5photo", LeagueCell_LineupPortrait, 4},
    {u"team2player1photo", LeagueCell_LineupPortrait, 10},
    {u"team2player2photo", LeagueCell_LineupPortrait, 11},
    {u"team2player3photo", LeagueCell_LineupPortrait, 12},
    {u"team2player4photo", LeagueCell_LineupPortrait, 13},
    {u"team2player5photo", LeagueCell_LineupPortrait, 14},
    {u"player1photo_in", LeagueCell_EventPortrait, 0},
    {u"player2photo_in", LeagueCell_EventPortrait, 1},
    {u"player1photo_out", LeagueCell_EventPortrait, LEAGUE_CELL_LEAVING},
    {u"player2photo_out", LeagueCell_EventPortrait, LEAGUE_CELL_LEAVING + 1},
    {nullptr, nullptr, 0},
};

// The names count contestants from 1 and the numbers from 0, so mat_player3 carries 2. The first
// two rows still read the scene's subject 0, while the others ask the contest and ignore the
// subject list. The portrait, logo and mark of one contestant must carry the same number, or the
// mark would appear over another player's picture.
const OVERLAY_SCENE_ELEMENT_ENTRY LEAGUE_ELEMENT_TABLE_B[] = {
    {u"team1logo", LeagueCell_TeamLogo, 0},
    {u"team1color", LeagueCell_TeamColour, 0},
    {u"mat_player1", LeagueCell_ContestantPortrait, 0},
    {u"mat_team1logo", LeagueCell_ContestantLogo, 0},
    {u"mat_player1_eliminated", LeagueCell_ContestantEliminated, 0},
    {u"mat_player2", LeagueCell_ContestantPortrait, 1},
    {u"mat_team2logo", LeagueCell_ContestantLogo, 1},
    {u"mat_player2_eliminated", LeagueCell_ContestantEliminated, 1},
    {u"mat_player3", LeagueCell_ContestantPortrait, 2},
    {u"mat_team3logo", LeagueCell_ContestantLogo, 2},
    {u"mat_player3_eliminated", LeagueCell_ContestantEliminated, 2},
    {u"mat_player4", LeagueCell_ContestantPortrait, 3},
    {u"mat_team4logo", LeagueCell_ContestantLogo, 3},
    {u"mat_player4_eliminated", LeagueCell_ContestantEliminated, 3},
    {nullptr, nullptr, 0},
};

// Node names from their second character.
const OVERLAY_SCENE_NODE_ENTRY LEAGUE_SCENE_ELEMENT_TABLE[] = {
    {u"ipoff_mat", LeagueOverlay_FlyByMaterial, 0},
    {u"player1photo", LeagueCell_NodePortrait, 0},
    {u"player2photo", LeagueCell_NodePortrait, 1},
    {u"team1player1photo", LeagueCell_NodeLineupPortrait, 0},
    {u"team1player2photo", LeagueCell_NodeLineupPortrait, 1},
    {u"team1player3photo", LeagueCell_NodeLineupPortrait, 2},
    {u"team1player4photo", LeagueCell_NodeLineupPortrait, 3},
    {u"team1player5photo", LeagueCell_NodeLineupPortrait, 4},
    {u"team2player1photo", LeagueCell_NodeLineupPortrait, 10},
    {u"team2player2photo", LeagueCell_NodeLineupPortrait, 11},
    {u"team2player3photo", LeagueCell_NodeLineupPortrait, 12},
    {u"team2player4photo", LeagueCell_NodeLineupPortrait, 13},
    {u"team2player5photo", LeagueCell_NodeLineupPortrait, 14},
    {u"team1logo", LeagueCell_NodeSideLogo, 0},
    {u"zteam1logo", LeagueCell_NodeSideLogo, 0},
    {u"team2logo", LeagueCell_NodeSideLogo, 1},
    {u"team3logo", LeagueCell_NodeSideLogo, 0},
    {u"player1logo", LeagueCell_NodeSideLogo, 0},
    {u"player2logo", LeagueCell_NodeSideLogo, 1},
    {u"team1primary", LeagueCell_NodeTeamColour, 0},
    {u"team2primary", LeagueCell_NodeTeamColour, 1},
    {u"player1primary", LeagueCell_NodeTeamColour, 0},
    {u"player2primary", LeagueCell_NodeTeamColour, 1},
    {u"gametrack_enable1", LeagueCell_NodeGameTrack, 0},
    {u"gametrack_enable2", LeagueCell_NodeGameTrack, 0},
    {u"storyline_enable1", LeagueCell_NodeGameTrack, 1},
    {u"storyline_enable2", LeagueCell_NodeGameTrack, 1},
    {u"buttons", LeagueCell_NodeTexture, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(u"buttonicons"))},
    {u"overlay_colors", LeagueCell_NodeTexture, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(u"overlay_colors"))},
    {u"drop_shadow_curve", LeagueCell_NodeTexture, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(u"drop_shadow_curve"))},
    {u"drop_shadow_straight", LeagueCell_NodeTexture, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(u"drop_shadow_straight"))},
    {u"shadow_curve", LeagueCell_NodeTexture, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(u"drop_shadow_curve"))},
    {u"shadow_straight", LeagueCell_NodeTexture, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(u"drop_shadow_straight"))},
    {u"colors", LeagueCell_NodeTexture, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(u"overlay_colors"))},
    {u"olors", LeagueCell_NodeTexture, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(u"overlay_colors"))},
    {u"team1chiclet", LeagueCell_NodeChiclet, 0},
    {u"team2chiclet", LeagueCell_NodeChiclet, 1},
    {u"team1secondary", LeagueCell_NodeTeamSecondary, 0},
    {u"team2secondary", LeagueCell_NodeTeamSecondary, 1},
    {u"season_short1", LeagueCell_NodeSeason, 0},
    {u"season_long1", LeagueCell_NodeSeason, 1},
    {nullptr, nullptr, 0},
};
