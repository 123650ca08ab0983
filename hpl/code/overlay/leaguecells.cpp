#include "hpl/code/overlay/leaguecells.h"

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
#include "hpl/code/game/gamedata.h"
#include "hpl/code/overlay/leagueoverlay.h"

namespace {

constexpr int32_t kPoints = 29;
// The categories a player is ranked by, with their weights.
constexpr int32_t kCategoryStats[LEAGUE_CELL_CATEGORIES] = {30, 16, 14, 13};
constexpr float kCategoryWeights[LEAGUE_CELL_CATEGORIES] = {2.5f, 2.5f, 3.0f, 2.5f};

int32_t Subject(uint32_t argument) { return static_cast<int32_t>(argument % 10u); }

void Assign(TEXT_HANDLE* out, TEXT_HANDLE value)
{
    TextHandle_Assign(out, &value, 1);
    TextHandle_Release(&value);
}

void FormatInts(TEXT_HANDLE* out, uint32_t id, int32_t a)
{
    const TEXT_HANDLE format(id | 1u);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&a)}};
    TEXT_HANDLE t;
    TextHandle_MakeFormatted(&t, &format, args);
    Assign(out, t);
}

void FormatInts(TEXT_HANDLE* out, uint32_t id, int32_t a, int32_t b)
{
    const TEXT_HANDLE format(id | 1u);
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&a), TextArg(&b)}};
    TEXT_HANDLE t;
    TextHandle_MakeFormatted(&t, &format, args);
    Assign(out, t);
}

void FormatFloat(TEXT_HANDLE* out, uint32_t id, float a)
{
    const TEXT_HANDLE format(id | 1u);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&a)}};
    TEXT_HANDLE t;
    TextHandle_MakeFormatted(&t, &format, args);
    Assign(out, t);
}

void SetStatic(TEXT_HANDLE* out, uint32_t id) { Assign(out, TEXT_HANDLE(id | 1u)); }

void BindLogo(MATERIAL* m, TEXTURE_RECORD* texture)
{
    if (m == nullptr) return;
    m->layerMask = texture != nullptr ? 0xFFFFFFFFu : 0u;  // a missing texture hides the element
    if (texture != nullptr) Material_BindTexture(m, texture, Hash_Wide(u"BaseSampler"));
}

#define TEXT_ROW(name, fn, arg) {Hash_NarrowConst(name), fn, arg}

}  // namespace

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
        return subject.value == Game_GetHomeTeam() ? Game_GetHomeTeam() : Game_GetAwayTeam();
    default:
        return nullptr;
    }
}

PLAYER_RECORD* LeagueCell_SubjectPlayer(const OVERLAY_SCENE* s, int32_t index)
{
    if (s == nullptr || index < 0 || index >= s->subjectCount || s->subjects[index].kind != OVERLAY_SUBJECT_PLAYER) return nullptr;
    return static_cast<PLAYER_RECORD*>(s->subjects[index].value);
}

void LeagueCell_FormatGameClock(TEXT_HANDLE* text, float seconds)
{
    if (seconds >= 10.0f) {
        const int32_t whole = static_cast<int32_t>(seconds);
        FormatInts(text, LEAGUE_CELL_TEXT_CLOCK_MINUTES, whole / 60, whole % 60);
    } else {
        FormatFloat(text, LEAGUE_CELL_TEXT_CLOCK_SECONDS, seconds);
    }
}

void LeagueCell_FormatPeriod(TEXT_HANDLE* text, int32_t period, int32_t finished)
{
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

void LeagueCell_FormatNumber(TEXT_HANDLE* text, int32_t number, int32_t alternate)
{
    if (number == 100) {
        SetStatic(text, alternate ? LEAGUE_CELL_TEXT_NUMBER_00_ALT : LEAGUE_CELL_TEXT_NUMBER_00);
        return;
    }
    FormatInts(text, alternate ? LEAGUE_CELL_TEXT_NUMBER_ALT : LEAGUE_CELL_TEXT_INTEGER, number);
}

void LeagueCell_RankCategories(const float values[LEAGUE_CELL_CATEGORIES], int32_t order[LEAGUE_CELL_CATEGORIES])
{
    int32_t weighted[LEAGUE_CELL_CATEGORIES];
    for (int32_t i = 0; i < LEAGUE_CELL_CATEGORIES; ++i) {
        weighted[i] = static_cast<int32_t>(values[i] * kCategoryWeights[i]);
        order[i] = kCategoryStats[i];
    }
    // Repeated exchange, swapping only on a strictly greater value: ties keep the table order.
    for (int32_t i = 0; i < LEAGUE_CELL_CATEGORIES; ++i) {
        for (int32_t j = i + 1; j < LEAGUE_CELL_CATEGORIES; ++j) {
            if (weighted[j] > weighted[i]) {
                const int32_t w = weighted[i], o = order[i];
                weighted[i] = weighted[j];
                order[i] = order[j];
                weighted[j] = w;
                order[j] = o;
            }
        }
    }
}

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

int32_t LeagueCell_PlayerNumber(OVERLAY_SCENE* s, uint32_t argument, TEXT_HANDLE* text)
{
    const PLAYER_RECORD* p = LeagueCell_SubjectPlayer(s, Subject(argument));
    if (p == nullptr) return 1;
    const int32_t number = (p->word48 >> 7) & 0x7F;
    const int32_t alternate = GameSettings_GetGameType() == 4 && GameSettings_GetPracticeKind() == 3 ? 1 : 0;
    LeagueCell_FormatNumber(text, number, alternate);
    return 1;
}

int32_t LeagueCell_PlayerPoints(OVERLAY_SCENE* s, uint32_t argument, TEXT_HANDLE* text)
{
    const PLAYER_RECORD* p = LeagueCell_SubjectPlayer(s, Subject(argument));
    if (p != nullptr) FormatInts(text, LEAGUE_CELL_TEXT_INTEGER, static_cast<int32_t>(StatStore_GetPlayerStat(p, kPoints, 0)));
    return 1;
}

namespace {

bool Categories(const OVERLAY_SCENE* s, uint32_t argument, int32_t* stat, float* value)
{
    const PLAYER_RECORD* p = LeagueCell_SubjectPlayer(s, Subject(argument));
    const int32_t rank = static_cast<int32_t>(argument / 10u);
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

int32_t LeagueCell_TopCategoryName(OVERLAY_SCENE* s, uint32_t argument, TEXT_HANDLE* text)
{
    int32_t stat = 0;
    float value = 0.0f;
    if (!Categories(s, argument, &stat, &value)) return 1;
    for (int32_t i = 0; i < LEAGUE_CELL_CATEGORIES; ++i)
        if (kCategoryStats[i] == stat) SetStatic(text, LEAGUE_CELL_TEXT_CATEGORY_FIRST + 2u * static_cast<uint32_t>(i));
    return 1;
}

int32_t LeagueCell_TopCategoryValue(OVERLAY_SCENE* s, uint32_t argument, TEXT_HANDLE* text)
{
    int32_t stat = 0;
    float value = 0.0f;
    if (Categories(s, argument, &stat, &value)) FormatInts(text, LEAGUE_CELL_TEXT_INTEGER, static_cast<int32_t>(value));
    return 1;
}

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

int32_t LeagueCell_TeamPoints(OVERLAY_SCENE* s, uint32_t argument, TEXT_HANDLE* text)
{
    if (const TEAM_RECORD* team = LeagueCell_SubjectTeam(s, Subject(argument)))
        FormatInts(text, LEAGUE_CELL_TEXT_INTEGER, static_cast<int32_t>(StatStore_GetTeamStat(team, kPoints, 0)));
    return 1;
}

int32_t LeagueCell_TeamNotice(OVERLAY_SCENE* s, uint32_t argument, TEXT_HANDLE* text)
{
    const TEAM_RECORD* team = LeagueCell_SubjectTeam(s, Subject(argument));
    if (team == nullptr) return 1;
    const int32_t side = team == Game_GetHomeTeam() ? 0 : 1;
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
    const TEXT_HANDLE* source = argument == 0 ? &s->title : argument == 1 ? &s->subtitle : &s->third;
    TextHandle_Assign(text, source, 1);
    return 1;
}

int32_t LeagueCell_ShotClock(OVERLAY_SCENE*, uint32_t, TEXT_HANDLE* text)
{
    const float shot = Game_GetShotClock(), clock = Game_GetGameClock();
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

int32_t LeagueCell_Period(OVERLAY_SCENE*, uint32_t, TEXT_HANDLE* text)
{
    const GAME_STATE* g = Game_GetState();
    const int32_t period = Game_GetPeriod();
    LeagueCell_FormatPeriod(text, period, g != nullptr && g->periodEnded && Game_GetGameClock() == 0.0f ? 1 : 0);
    return 1;
}

int32_t LeagueCell_TeamLogo(OVERLAY_SCENE* s, uint32_t argument, void* material)
{
    const TEAM_RECORD* team = LeagueCell_SubjectTeam(s, Subject(argument));
    BindLogo(static_cast<MATERIAL*>(material), team != nullptr ? Logo_GetTeamLogoTexture(team) : nullptr);
    return 1;
}

int32_t LeagueCell_PlayerPortrait(OVERLAY_SCENE* s, uint32_t argument, void* material)
{
    const PLAYER_RECORD* p = LeagueCell_SubjectPlayer(s, Subject(argument));
    BindLogo(static_cast<MATERIAL*>(material), p != nullptr ? Portrait_GetTexture(u"PORTRAIT", p) : nullptr);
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
    {0, nullptr, 0},
};

// The dunk-contest round recaps.
const OVERLAY_SCENE_TEXT_ENTRY LEAGUE_TEXT_TABLE_B[] = {
    TEXT_ROW("title_text", LeagueCell_SceneText, 0),
    TEXT_ROW("subtitle_text", LeagueCell_SceneText, 1),
    {0, nullptr, 0},
};

const OVERLAY_SCENE_ELEMENT_ENTRY LEAGUE_ELEMENT_TABLE_A[] = {
    {u"team1logo", LeagueCell_TeamLogo, 0},       {u"team1_logo1", LeagueCell_TeamLogo, 0},
    {u"team1_logo2", LeagueCell_TeamLogo, 0},     {u"hteam1logo", LeagueCell_TeamLogo, 0},
    {u"team2logo", LeagueCell_TeamLogo, 1},       {u"team2_logo1", LeagueCell_TeamLogo, 1},
    {u"team2_logo2", LeagueCell_TeamLogo, 1},     {u"iteam2logo", LeagueCell_TeamLogo, 1},
    {u"playerteamlogo", LeagueCell_TeamLogo, 0},  {u"playerpanel_team1logo", LeagueCell_TeamLogo, 0},
    {u"team1_logo_mat", LeagueCell_TeamLogo, 0},  {u"team2_logo_mat", LeagueCell_TeamLogo, 1},
    {u"player1photo", LeagueCell_PlayerPortrait, 0}, {u"playerpanel_player1portrait", LeagueCell_PlayerPortrait, 0},
    {u"mat_player1", LeagueCell_PlayerPortrait, 0},
    {nullptr, nullptr, 0},
};

const OVERLAY_SCENE_ELEMENT_ENTRY LEAGUE_ELEMENT_TABLE_B[] = {
    {u"team1logo", LeagueCell_TeamLogo, 0},
    {nullptr, nullptr, 0},
};

// Node names from their second character.
const OVERLAY_SCENE_NODE_ENTRY LEAGUE_SCENE_ELEMENT_TABLE[] = {
    {u"ipoff_mat", LeagueOverlay_FlyByMaterial, 0},
    {nullptr, nullptr, 0},
};
