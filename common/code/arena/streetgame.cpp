/*
 * Steps and measures the winning score of a street game, writes a street sub-type into the shared
 * game settings, and holds pointers to two team records in one file-level pair. The pair points
 * into the roster, so it has to be bound before the teams are cleared, filled or fetched, and
 * unbound when those records go away. Filling appends to what a team already holds, so a fresh
 * line-up needs the clear first. The score functions keep no state of their own and work on the
 * settings record each time.
 */
#include "common/code/arena/streetgame.h"

#include "common/code/shell/gamequeries.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/textbox.h"
#include "common/code/roster/rosterrecords.h"

// Must stay in ascending order: the index search stops at the first entry not below the value, and
// the lowest and highest scores are read from the two ends.
const int32_t STREET_GAME_POINT_LIST[STREET_GAME_POINTS] = {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 31, 41};

namespace {

struct STREET_TEAMS {
    TEAM_RECORD* teams[2];  // home, away
};
STREET_TEAMS g_street;

// Wipes both player lists over all slots, not just up to playerCount; of the line-up it clears
// group 0, the one FillTeam writes.
void ClearTeam(TEAM_RECORD* team)
{
    if (team == nullptr) return;
    for (uint32_t i = 0; i < TEAM_PLAYER_SLOTS; ++i) {
        team->players[i] = nullptr;
        team->players2[i] = nullptr;
    }
    for (PLAYER_RECORD*& starter : team->lineup[0]) starter = nullptr;
    team->playerCount = 0;
}

void FillTeam(TEAM_RECORD* team, int32_t pickSide)
{
    if (team == nullptr) return;
    // The picks keep their place order: the first pick leads the line-up.
    int32_t count = team->playerCount < TEAM_PLAYER_SLOTS ? team->playerCount : int32_t(TEAM_PLAYER_SLOTS);
    for (int32_t place = 0; place < STREET_PICK_PLACES && count < int32_t(TEAM_PLAYER_SLOTS); ++place) {
        PLAYER_RECORD* player = GameQuery_GetStreetPick(pickSide, place);
        // An empty pick uses up no slot, so picks at places 0 and 2 land side by side in the
        // lists.
        if (player == nullptr) continue;
        team->players[count] = player;
        team->players2[count] = player;
        ++count;
    }
    team->playerCount = static_cast<uint8_t>(count);
    // The line-up is rebuilt from slot 0, so players already on the team come before the picks;
    // positions past the count become null.
    for (int32_t i = 0; i < int32_t(TEAM_LINEUP_GROUP_SIZE); ++i) team->lineup[0][i] = i < count ? team->players[i] : nullptr;
}

int32_t Step(int32_t by)
{
    GAME_SETTINGS* s = GameSettings_GetRecord();
    const int32_t before = s->streetGamePoint;
    // Adding the list length keeps the sum from going negative: back from 7 is (0 - 1 + 17) % 17 =
    // 16, which is 41, and on from 41 is (16 + 1 + 17) % 17 = 0, which is 7.
    const int32_t i = (StreetGame_GamePointIndex(before) + by + STREET_GAME_POINTS) % STREET_GAME_POINTS;
    s->streetGamePoint = STREET_GAME_POINT_LIST[i];
    return s->streetGamePoint != before ? 1 : 0;
}

}  // namespace

int32_t StreetGame_GamePointIndex(int32_t gamePoint)
{
    if (gamePoint <= STREET_GAME_POINT_LIST[0]) return 0;
    for (int32_t i = 0; i < STREET_GAME_POINTS; ++i)
        if (STREET_GAME_POINT_LIST[i] >= gamePoint) return i;
    return STREET_GAME_POINTS - 1;
}

int32_t StreetGame_GetGamePoint() { return GameSettings_GetRecord()->streetGamePoint; }
int32_t StreetGame_NextGamePoint() { return Step(1); }
int32_t StreetGame_PrevGamePoint() { return Step(-1); }
int32_t StreetGame_GetMinGamePoint() { return STREET_GAME_POINT_LIST[0]; }
int32_t StreetGame_GetMaxGamePoint() { return STREET_GAME_POINT_LIST[STREET_GAME_POINTS - 1]; }

TEXT_HANDLE StreetGame_GamePointText()
{
    TEXT_HANDLE text;
    TextHandle_MakeFromNumber(&text, StreetGame_GetGamePoint());
    return text;
}

float StreetGame_GamePointTextWidth(uint32_t fontId)
{
    float widest = 0.0f;
    // Measuring the whole list gives one width that holds while the player steps through it.
    for (int32_t value : STREET_GAME_POINT_LIST) {
        TEXT_HANDLE text;
        TextHandle_MakeFromNumber(&text, value);
        const float w = Text_MeasureHandleWidth(text, fontId);
        TextHandle_Release(&text);
        if (w > widest) widest = w;
    }
    return widest;
}

void StreetGame_ApplySubType()
{
    GAME_SETTINGS* s = GameSettings_GetRecord();
    s->gameType = 7;
    s->rules = 0;
    // Runs before the switch so that the fields a sub-type sets below have the last word over the
    // preset.
    GameSettings_ApplyRulePreset();
    switch (s->subType) {
    case 1:
        // The count comes with the stored settings: a side of none or more than the court holds
        // would leave the game without its players.
        s->oneOnOneCount = s->oneOnOneCount < STREET_FREE_FOR_ALL_MIN   ? STREET_FREE_FOR_ALL_MIN
                           : s->oneOnOneCount > STREET_FREE_FOR_ALL_MAX ? STREET_FREE_FOR_ALL_MAX
                                                                        : s->oneOnOneCount;
        // A count of 5 gives 4 on this side against the 1 on the other.
        s->playersPerSide = s->oneOnOneCount - 1;
        s->otherSidePlayers = 1;
        s->halfCourt = 1;
        s->knockout = 1;
        s->streetWinBy = 1;
        s->streetGamePoint = 21;
        s->halfCourtStartingPossession = 0;
        break;
    case 2:
        s->otherSidePlayers = 1;
        s->playersPerSide = 1;
        break;
    case 3:
        s->playersPerSide = 4;
        s->halfCourt = 1;
        break;
    default:
        s->playersPerSide = s->streetTeamSize >= 0 && s->streetTeamSize <= 2 ? s->streetTeamSize + 2 : 5;
        break;
    }
    if (GameQuery_IsDrillChallengeActive() != 0) {
        s->freeThrowAssist = 0;
        s->gameClockRunning = 0;
    }
}

void StreetGame_Reset()
{
    GAME_SETTINGS* s = GameSettings_GetRecord();
    s->subType = 0;
    s->playersPerSide = 5;
    s->knockout = 0;
    s->otherSidePlayers = 0;
    s->halfCourt = 0;
}

void StreetGame_BindTeams()
{
    g_street.teams[0] = TeamList_GetNth(STREET_HOME_TEAM_MASK, 0);
    g_street.teams[1] = TeamList_GetNth(STREET_AWAY_TEAM_MASK, 0);
}

void StreetGame_UnbindTeams() { g_street = STREET_TEAMS{}; }

void StreetGame_ClearTeams()
{
    ClearTeam(g_street.teams[0]);
    ClearTeam(g_street.teams[1]);
}

void StreetGame_FillTeams()
{
    FillTeam(g_street.teams[0], 1);
    FillTeam(g_street.teams[1], 0);
    GameSettings_ResetHomeUniform();
    GameSettings_ResetAwayUniform();
}

TEAM_RECORD* StreetGame_GetHomeTeam() { return g_street.teams[0]; }
TEAM_RECORD* StreetGame_GetAwayTeam() { return g_street.teams[1]; }
