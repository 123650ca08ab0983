/*
 * Builds the game's own teams, uniforms and players from the roster and the settings, and answers
 * the program's questions about them. GameData_Prepare and GameData_Release form a pair: what the
 * first adds, saves or loads for a game, the second takes out, restores or unloads. In between,
 * all the accessors work on the single state g_game, whose team records point to the game's player
 * copies instead of the roster's players. Steps owned by other modules run through the hooks in
 * g_rules, and a hook left null is skipped.
 */
#include "common/code/shell/gamequeries.h"
#include "basketball/code/gametimer.h"
#include "common/code/menus/highlightcreate/highlightcreate.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/lineup.h"
#include "basketball/code/playertextures.h"

#include "basketball/code/quickplays.h"
#include "basketball/code/playermodel.h"
#include "basketball/code/playeritems.h"

#include <cstring>

#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterreloc.h"
#include "common/code/roster/teamrec.h"
#include "common/code/menus/portrait.h"
#include "common/code/arena/streetgame.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/sliders.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/online/onlinegame.h"
#include "common/code/overlay2/overlaystyle.h"
#include "common/code/roster/standings.h"
#include "gfx/device.h"
#include "basketball/code/reboundtarget.h"
#include "basketball/code/ai/drill.h"
#include "core/maths.h"

namespace {

enum : int32_t {
    LEAGUE_FRANCHISE = 2,
    LEAGUE_ONLINE = 4,
    STREET_STYLE = OVERLAY_STREET_STYLE,
    PORTRAIT_SLOTS = 10,
    FRANCHISE_RATING_ID = 20,  // the byte at offset 456
    FRANCHISE_RATING_DROP_MASK = 0x7F,
    SUB_TYPE_SHOOTOUT = 3,
    SUB_TYPE_DUNK_CONTEST = 4,
};

struct GAMEDATA_STATE {
    GAME_DATA data;
    COACH_SETTINGS coach[2];
    // Players built per side, held to the size of the player arrays; the loops and the iterator go
    // by this number.
    int32_t counts[2];
    // The roster teams whose franchise delta the preparation added: the release takes out
    // exactly that, so stored ratings never drift.
    TEAM_RECORD* deltaTeams[2];
    // Per side: the team line the announcer says for a team outside the league's ids (above 799);
    // GAME_NO_SPEECH_SLOT says its own name.
    uint16_t speechSlots[2] = {GAME_NO_SPEECH_SLOT, GAME_NO_SPEECH_SLOT};
};

GAMEDATA_STATE g_game;
// Filled from outside through GameData_GetRules; the calls in this module test their hook for null
// first.
GAME_DATA_RULES g_rules;

GAME_SETTINGS* Settings() { return GameSettings_GetRecord(); }
int32_t GameType() { return Settings()->gameType; }
int32_t IsStreetType() { return GameType() == 7 || GameType() == 8; }
int32_t IsStreetOffline() { return IsStreetType() && !OnlineGame_IsActive(); }
// In this mode the home side has a single player, and players appear with their own roster team
// and uniform instead of the side's.
int32_t IsOneHomePlayerMode() { return GameType() == 7 && Settings()->subType == SUB_TYPE_DUNK_CONTEST; }

// Here and in the next two helpers, any side other than 0 means the away side.
GAME_PLAYER* SidePlayers(int32_t side) { return side == 0 ? g_game.data.homePlayers : g_game.data.awayPlayers; }
TEAM_RECORD* SideTeam(int32_t side) { return side == 0 ? &g_game.data.homeTeam : &g_game.data.awayTeam; }
UNIFORM_RECORD* SideUniform(int32_t side) { return side == 0 ? &g_game.data.homeUniform : &g_game.data.awayUniform; }

// The side a controller slot plays, for either side.
int32_t SideHasController(int32_t side)
{
    // The settings number the sides from 1, so side 0 matches the value 1 and side 1 the value 2.
    for (int32_t slot = 0; slot < GAMESETTINGS_CONTROLLERS; ++slot) {
        if (GameSettings_GetControllerSide(slot) == side + 1) return 1;
    }
    return 0;
}

int32_t IsPracticeKind4() { return GameType() == 4 && Settings()->practiceKind == 4; }

// Walks the team's players and hands them to the hook, with 1 to put the delta in and 0 to take it
// out. A null team is skipped, which GameData_Release relies on.
void ApplyDelta(TEAM_RECORD* team, int32_t add)
{
    if (team == nullptr) return;
    for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p)) {
        if (g_rules.applyTeamDelta != nullptr) g_rules.applyTeamDelta(p, add);
    }
}

// Takes the first match in roster order; null when the team is null or has no unlocked home
// uniform.
UNIFORM_RECORD* FirstUnlockedHomeUniform(const TEAM_RECORD* team)
{
    if (team == nullptr) return nullptr;
    int32_t count = Roster_GetUniformCount();
    for (int32_t i = 0; i < count; ++i) {
        UNIFORM_RECORD* u = Roster_GetUniform(i);
        if (u != nullptr && u->teamNumber == team->teamNumber && u->away == 0 && u->locked == 0) return u;
    }
    return nullptr;
}

void Heal(PLAYER_RECORD* player)
{
    int32_t type = GameType();
    // Injuries are cleared in these four game types only, and not at all in an online league.
    if (type != 0 && type != 4 && type != 7 && type != 8) return;
    if (GameMode_GetType() == LEAGUE_ONLINE) return;
    if (g_rules.setInjury != nullptr) g_rules.setInjury(player, 0, 0, 0);
    if (g_rules.setLastInjury != nullptr) g_rules.setLastInjury(player, 0, 0);
}

// Lowers one rating in franchise mode. Example: a rating of 85 with 13 in the low seven bits drops
// by (13 + 1) / 2 = 7 to 78; with 12 the drop is 6. The rating is held to 50 to 99 before the
// drop, not after.
void ApplyFranchiseRating(PLAYER_RECORD* player)
{
    if (GameMode_GetType() != LEAGUE_FRANCHISE || !GameSettings_GetFranchiseRatingOption()) return;
    int32_t v = Math_ClampInt(player->ratings[FRANCHISE_RATING_ID], 50, 99);
    int32_t drop = ((player->byte140 & FRANCHISE_RATING_DROP_MASK) + 1) / 2;  // half, to the nearest
    int32_t lowered = v - drop;
    if (g_rules.setClampedRatingById != nullptr) g_rules.setClampedRatingById(player, FRANCHISE_RATING_ID, lowered);
}

// Fills a side's game players from its team record and points that record at them. The side's
// count, team and uniform must be set first, as GameData_BuildPlayers does.
void BuildSide(int32_t side)
{
    TEAM_RECORD* gameTeam = SideTeam(side);
    GAME_PLAYER* players = SidePlayers(side);
    PLAYERLOADER_LOADER* loaders = side == 0 ? g_game.data.homeLoaders : g_game.data.awayLoaders;
    for (int32_t i = 0; i < g_game.counts[side]; ++i) {
        // At this point the slot still holds the roster's player; it is replaced further down in
        // the same pass.
        PLAYER_RECORD* roster = gameTeam->players[i];
        GAME_PLAYER* gp = &players[i];
        // An empty slot is skipped, and its index stays unused so that players, loaders and team
        // slots keep matching.
        if (roster == nullptr) continue;
        TEAM_RECORD* team = gameTeam;
        UNIFORM_RECORD* uniform = SideUniform(side);
        if (IsOneHomePlayerMode()) {
            team = Roster_FindTeamOfPlayer(roster);
            uniform = FirstUnlockedHomeUniform(team);
        }
        PlayerData_Init(gp, roster, side, team, uniform, &loaders[i], 0);
        // The lineup rows hold pointers to the same roster players, so they must be redirected
        // together with the player slot below. Otherwise the lineup would go on naming roster
        // records.
        GameTeam_ReplaceInLineup(gameTeam, roster, &gp->copy);
        if (g_rules.replaceStreetPick != nullptr) g_rules.replaceStreetPick(&gp->copy, roster);
        gameTeam->players[i] = &gp->copy;
        // Healing and the rating change are applied to the game's copy, not to the roster pointer,
        // and so come after PlayerData_Init.
        Heal(&gp->copy);
        ApplyFranchiseRating(&gp->copy);
        if (g_rules.applyMorale != nullptr) g_rules.applyMorale(&gp->copy);
    }
}

// Copies the record byte for byte, so its player pointers still lead to the roster until BuildSide
// replaces them. A missing team becomes all zeros.
void CopyTeam(TEAM_RECORD* to, const TEAM_RECORD* from)
{
    if (from != nullptr) {
        std::memcpy(to, from, sizeof(*to));
    } else {
        std::memset(to, 0, sizeof(*to));
    }
}

void CopyUniform(UNIFORM_RECORD* to, const UNIFORM_RECORD* from)
{
    if (from != nullptr) {
        std::memcpy(to, from, sizeof(*to));
    } else {
        std::memset(to, 0, sizeof(*to));
    }
}

// Reads the coach factors from the game's team copy, so it has to run after GameData_BuildPlayers.
void SetUpCoach(int32_t side)
{
    if (g_rules.resetDefenseInstructions != nullptr) g_rules.resetDefenseInstructions(side);
    COACH_SETTINGS* c = &g_game.coach[side];
    const GAME_SETTINGS* s = Settings();
    // A side with a controller takes the coach options from the settings; one without gets the
    // fixed set below.
    if (SideHasController(side)) {
        for (int32_t i = 0; i < COACH_OPTIONS; ++i) c->options[i] = s->coachOptions[i];
    } else {
        static const int32_t kNoController[COACH_OPTIONS] = {0, 0, 2, 2, 0, 0, 0, 1};
        for (int32_t i = 0; i < COACH_OPTIONS; ++i) c->options[i] = kNoController[i];
        // Value 0 makes ApplyOption4 answer 1 whatever the state.
        if (IsPracticeKind4()) c->options[3] = 0;
    }
    // Comes after both branches, so it overrides a user's own choice as well.
    if (IsStreetOffline()) c->options[1] = 1;
    const TEAM_RECORD* team = SideTeam(side);
    c->factors[0] = RosterTeam_GetCoachFactor36(team);
    c->factors[1] = RosterTeam_GetCoachFactor40(team);
    c->factors[2] = RosterTeam_GetCoachFactor44(team);
    c->factors[3] = RosterTeam_GetCoachFactor48(team);
    c->factors[4] = team->floats244[0];
    c->factors[5] = team->float252;
    // Turns a whole percentage into a fraction: 75 becomes 0.75.
    c->factors[6] = static_cast<float>(RosterTeam_GetCoachValue60(team)) * 0.01f;
    // The two coaching switches of the options go with a user's side only; the first is off in
    // the drill challenges and the three-point shootout.
    const bool user = SideHasController(side) != 0;
    const bool firstOff = GameType() == 8 || (GameType() == 7 && Settings()->subType == SUB_TYPE_SHOOTOUT);
    c->toggles[0] = user && !firstOff ? s->coachingSwitch : 0;
    c->toggles[1] = user ? s->coaching : 0;
}

// Tells which array a pointer belongs to; -1 for a pointer outside it, null included.
int32_t IndexIn(const GAME_PLAYER* array, const GAME_PLAYER* player)
{
    if (player < array || player >= array + GAMEDATA_SIDE_PLAYERS) return -1;
    return static_cast<int32_t>(player - array);
}

COACH_SETTINGS* Coach(int32_t side) { return &g_game.coach[side == 0 ? 0 : 1]; }

// Option value 0 answers 1, value 1 passes the given state through unchanged, and other values
// answer 0. A side without a controller gets 0, except in practice kind 4.
int32_t ApplyOption4(int32_t side, int32_t state)
{
    if (!SideHasController(side == 0 ? 0 : 1) && !IsPracticeKind4()) return 0;
    switch (Coach(side)->options[3]) {
    case 0: return 1;
    case 1: return state;
    default: return 0;
    }
}

}  // namespace

// ---- Building and releasing ----

int32_t Game_GetHomeTeamSpeechSlot() { return g_game.speechSlots[0]; }
int32_t Game_GetAwayTeamSpeechSlot() { return g_game.speechSlots[1]; }
// Set this after GameData_Prepare, which puts both slots back to their default. Sides other than 0
// and 1 are ignored.
void Game_SetTeamSpeechSlot(int32_t side, int32_t slot)
{
    if (side == 0 || side == 1) g_game.speechSlots[side] = static_cast<uint16_t>(slot);
}

// The order matters: the delta goes into the roster before the players are built, and the coaches
// are set up after the teams exist. A non-null replayGame keeps the weather values of the settings
// and uses the chosen teams without lineup overrides.
void GameData_Prepare(void* replayGame)
{
    // The players' loads and the created players' textures are open from here to the release.
    PlayerLoader_EnableLoading();
    GAME_SETTINGS* s = Settings();
    g_game.data.replayGame = replayGame;
    g_game.speechSlots[0] = g_game.speechSlots[1] = GAME_NO_SPEECH_SLOT;
    if (replayGame != nullptr) {
        // A replay runs as type 0 or 7; any other type is turned into 0.
        if (s->gameType != 0 && s->gameType != 7) s->gameType = 0;
    } else {
        // Mild and dry unless an outdoor arena is set to weather 1, which gives 50 degrees and
        // full precipitation.
        s->temperature = 75.0f;
        s->precipitation = 0.0f;
        if (s->arena != nullptr && Arena_IsOutdoorKind(s->arena) && s->weather == 1) {
            s->temperature = 50.0f;
            s->precipitation = 1.0f;
        }
    }
    g_game.deltaTeams[0] = nullptr;
    g_game.deltaTeams[1] = nullptr;
    // Franchise games leave both pointers null, so nothing is added here and nothing is taken out
    // at the release.
    if (GameMode_GetType() != LEAGUE_FRANCHISE) {
        g_game.deltaTeams[0] = GameSettings_GetHomeTeam();
        g_game.deltaTeams[1] = GameSettings_GetAwayTeam();
        // When a team plays itself the delta must go in once; with both pointers set, its players
        // would get it twice.
        if (g_game.deltaTeams[1] == g_game.deltaTeams[0]) g_game.deltaTeams[1] = nullptr;
        ApplyDelta(g_game.deltaTeams[0], 1);
        ApplyDelta(g_game.deltaTeams[1], 1);
    }
    // Runs after the delta so that the players are built from roster records that already carry
    // it.
    GameData_BuildPlayers(replayGame);
    for (int32_t i = 0; i < GAMEDATA_POSITIONS; ++i) {
        g_game.data.homePositionOrder[i] = i + 1;
        g_game.data.awayPositionOrder[i] = i + 1;
    }
    if (IsStreetOffline()) {
        Overlay_SetSideStyle(0, STREET_STYLE);
        Overlay_SetSideStyle(1, STREET_STYLE);
    } else {
        Overlay_SetSideStyle(0, GameSettings_GetWords()->homeStyle);
        Overlay_SetSideStyle(1, GameSettings_GetWords()->awayStyle);
    }
    // Paired with TeamTuning_Restore in GameData_Release.
    TeamTuning_Save();
    GameData_ResetStatLines();
    SetUpCoach(0);
    SetUpCoach(1);
    GameQuickPlays_SetUpGame();
    // Both sides keep the same word for the length of the game; the release writes them back as
    // the home and the away word.
    g_game.data.uniformWords[0] = GameSettings_GetWords()->uniformWord;
    g_game.data.uniformWords[1] = GameSettings_GetWords()->uniformWord;
    Portrait_LoadBundle(PORTRAIT_SLOTS, PORTRAIT_FILE);
    if (g_rules.chooseTeamItems != nullptr) g_rules.chooseTeamItems();
    HighlightCreate_LoadSceneArchive();
    ReboundTarget_Init();
}

// Builds teams, then uniforms, then players, since each step reads the one before it. It is shared
// by GameData_Prepare and GameData_Refresh.
void GameData_BuildPlayers(void* replayGame)
{
    GAME_SETTINGS* s = Settings();
    CopyTeam(&g_game.data.homeTeam, GameSettings_GetHomeTeam());
    CopyTeam(&g_game.data.awayTeam, GameSettings_GetAwayTeam());
    if (replayGame == nullptr && IsStreetOffline()) {
        StreetGame_ClearTeams();
        StreetGame_FillTeams();
        // The street teams of the picks replace the chosen teams; a roster without street team
        // records plays the chosen teams.
        if (const TEAM_RECORD* street = StreetGame_GetHomeTeam()) CopyTeam(&g_game.data.homeTeam, street);
        if (const TEAM_RECORD* street = StreetGame_GetAwayTeam()) CopyTeam(&g_game.data.awayTeam, street);
        // The uniform selections go back to the first one before the lookups below use them with
        // the street teams.
        s->homeUniform = 0;
        s->awayUniform = 0;
    }
    // Looked up through the game's team copy, which by now may be a street team.
    CopyUniform(&g_game.data.homeUniform, Roster_LookupByNumberA(&g_game.data.homeTeam, s->homeUniform));
    CopyUniform(&g_game.data.awayUniform, Roster_LookupByNumberB(&g_game.data.awayTeam, s->awayUniform));
    for (int32_t side = 0; side < 2; ++side) {
        // Applied before the count is taken, as the override may change who is on the team.
        if (replayGame == nullptr) Lineup_ApplyOverride(SideTeam(side), side, GAMEDATA_SIDE_PLAYERS);
        int32_t n = RosterTeam_GetPlayerCount(SideTeam(side));
        // The clamped count is written back to the team record, so that the record and counts
        // agree and neither runs past the player arrays.
        g_game.counts[side] = Math_ClampInt(n, 0, GAMEDATA_SIDE_PLAYERS);
        SideTeam(side)->playerCount = static_cast<uint8_t>(g_game.counts[side]);
    }
    PlayerItems_BeginGame();
    BuildSide(0);
    BuildSide(1);
}

// Rebuilds the teams and players in the middle of a game. The roster delta, the coach settings and
// the stat lines stay as GameData_Prepare left them, so the delta is not added a second time.
void GameData_Refresh(void* replayGame)
{
    GameData_BuildPlayers(replayGame);
    PlayerItems_Refresh();
}

void GameData_ResetPlayers()
{
    for (int32_t side = 0; side < 2; ++side) {
        GAME_PLAYER* players = SidePlayers(side);
        // Goes through all the slots and not just the current count; a null roster player marks a
        // slot with nothing to release.
        for (int32_t i = 0; i < GAMEDATA_SIDE_PLAYERS; ++i) {
            if (players[i].rosterPlayer != nullptr) PlayerData_Release(&players[i]);
        }
    }
    GameSettings_ResetHomeUniform();
    GameSettings_ResetAwayUniform();
    PlayerItems_EndGame();
}

// Undoes GameData_Prepare. The delta comes out of the remembered teams, not the ones the settings
// name now, since those may have changed during the game.
void GameData_Release()
{
    GAME_SETTINGS* s = Settings();
    // Waits for the graphics work before the portraits and players it may still use are released.
    Gfx_WaitForPusher();
    ReboundTarget_Shutdown();
    ApplyDelta(g_game.deltaTeams[0], 0);
    ApplyDelta(g_game.deltaTeams[1], 0);
    // Clearing the pointers keeps a second release from taking the delta out again.
    g_game.deltaTeams[0] = nullptr;
    g_game.deltaTeams[1] = nullptr;
    if (g_rules.restartLoader != nullptr) g_rules.restartLoader();
    Portrait_UnloadBundle();
    GameData_ResetPlayers();
    TeamTuning_Restore();
    // The sides' overlay styles were the game's: the menus after it start from the plain one.
    Overlay_ResetSideStyles();
    if (Drill_IsActive() && g_rules.endDrillStreet != nullptr) g_rules.endDrillStreet();
    if (IsStreetType()) {
        StreetGame_ClearTeams();
        s->rules = 1;
        // The rule preset is applied while the game type reads 0, then the street type is put
        // back, so the settings leave a street game with the rules of type 0.
        int32_t type = s->gameType;
        s->gameType = 0;
        GameSettings_ApplyRulePreset();
        s->gameType = type;
    }
    GameSettings_GetWords()->homeUniformWord = g_game.data.uniformWords[0];
    GameSettings_GetWords()->awayUniformWord = g_game.data.uniformWords[1];
    g_game.data.replayGame = nullptr;
    // Closes the loading that GameData_Prepare opened, after the players have been released.
    PlayerLoader_DisableLoading();
}

void GameData_ReleaseAll()
{
    GameData_Release();
    // Adds the one thing GameData_Release leaves loaded: the scene archive from the preparation.
    if (HighlightCreate_IsActive()) HighlightCreate_UnloadSceneArchive();
}

void GameData_HealPlayers()
{
    for (int32_t side = 1; side >= 0; --side) {
        GAME_PLAYER* players = SidePlayers(side);
        for (int32_t i = 0; i < g_game.counts[side]; ++i) {
            // Works on the game's copies and skips slots that hold no player.
            if (players[i].rosterPlayer != nullptr) Heal(&players[i].copy);
        }
    }
}

const GAME_DATA* GameData_Get() { return &g_game.data; }

// ---- Iterator ----

GAME_PLAYER* GAMEDATA_PLAYER_ITERATOR::First()
{
    current_ = nullptr;
    // Starts with the home side, or with the away side when there are no home players; null when
    // both are empty.
    if (g_game.counts[0] > 0) {
        current_ = &g_game.data.homePlayers[0];
    } else if (g_game.counts[1] > 0) {
        current_ = &g_game.data.awayPlayers[0];
    }
    return current_;
}

GAME_PLAYER* GAMEDATA_PLAYER_ITERATOR::Next()
{
    if (current_ == nullptr) return nullptr;
    // Only the first home player takes part in this mode, so the walk jumps from him to the away
    // side whatever the home count is.
    if (IsOneHomePlayerMode() && current_ == &g_game.data.homePlayers[0]) {
        current_ = g_game.counts[1] > 0 ? &g_game.data.awayPlayers[0] : nullptr;
        return current_;
    }
    // After the last home player this gives the first away slot even if that side is empty, hence
    // the test that follows.
    current_ = GameData_GetNextPlayer(current_);
    // The walk visits players only: an away side without players ends it.
    if (current_ == &g_game.data.awayPlayers[0] && g_game.counts[1] == 0) current_ = nullptr;
    return current_;
}

// ---- Teams and players ----

TEAM_RECORD* Game_GetHomeTeam() { return &g_game.data.homeTeam; }
TEAM_RECORD* Game_GetAwayTeam() { return &g_game.data.awayTeam; }
PLAYER_RECORD* Game_GetHomeFirstPlayer() { return RosterTeam_GetFirstPlayer(&g_game.data.homeTeam); }
PLAYER_RECORD* Game_GetAwayFirstPlayer() { return RosterTeam_GetFirstPlayer(&g_game.data.awayTeam); }
PLAYER_RECORD* Game_GetHomeNextPlayer(PLAYER_RECORD* player) { return RosterTeam_GetNextPlayer(&g_game.data.homeTeam, player); }
PLAYER_RECORD* Game_GetAwayNextPlayer(PLAYER_RECORD* player) { return RosterTeam_GetNextPlayer(&g_game.data.awayTeam, player); }

// The index is checked against the record's slots and not the player count, so an unfilled slot
// can come back as null.
PLAYER_RECORD* Game_GetHomePlayerAt(int32_t index)
{
    return index >= 0 && index < static_cast<int32_t>(TEAM_PLAYER_SLOTS) ? g_game.data.homeTeam.players[index] : nullptr;
}

PLAYER_RECORD* Game_GetAwayPlayerAt(int32_t index)
{
    return index >= 0 && index < static_cast<int32_t>(TEAM_PLAYER_SLOTS) ? g_game.data.awayTeam.players[index] : nullptr;
}

GAME_PLAYER* GameData_GetPlayers() { return g_game.data.homePlayers; }

// Walks the home players, then the away players, by the side counts. With counts of 2 and 3 the
// order is home 0, home 1, away 0, away 1, away 2, then null. A pointer from neither array also
// gives null.
GAME_PLAYER* GameData_GetNextPlayer(const GAME_PLAYER* player)
{
    int32_t i = IndexIn(g_game.data.homePlayers, player);
    if (i >= 0) return i + 1 < g_game.counts[0] ? &g_game.data.homePlayers[i + 1] : &g_game.data.awayPlayers[0];
    i = IndexIn(g_game.data.awayPlayers, player);
    if (i >= 0 && i + 1 < g_game.counts[1]) return &g_game.data.awayPlayers[i + 1];
    return nullptr;
}

GAME_PLAYER* GameData_GetNextPlayerOf(const GAME_PLAYER* player) { return GameData_GetNextPlayer(player); }

// Checks the array bounds and not the count, so it can return a slot that no player fills.
GAME_PLAYER* GameData_GetPlayer(int32_t side, int32_t index)
{
    if ((side != 0 && side != 1) || index < 0 || index >= GAMEDATA_SIDE_PLAYERS) return nullptr;
    return &SidePlayers(side)[index];
}

// Takes the side from the player's own word and compares addresses, so it finds the game's copies;
// a roster record gives -1.
int32_t GameData_GetPlayerIndex(const PLAYER_RECORD* player)
{
    if (player == nullptr) return -1;
    int32_t side = (player->word32 & GAME_PLAYER_SIDE_MASK) != 0 ? 1 : 0;
    GAME_PLAYER* players = SidePlayers(side);
    for (int32_t i = 0; i < GAMEDATA_SIDE_PLAYERS; ++i) {
        if (&players[i].copy == player) return i;
    }
    return -1;
}

int32_t GameData_GetRosterIndex(const GAME_PLAYER* player)
{
    // The pointer is checked against both arrays before it is read, so a null or foreign pointer
    // gives -1.
    if (IndexIn(g_game.data.homePlayers, player) < 0 && IndexIn(g_game.data.awayPlayers, player) < 0) return -1;
    if (player->rosterPlayer == nullptr) return -1;
    return Roster_GetPlayerIndex(player->rosterPlayer);
}

int32_t Player_GetSideBits(const GAME_PLAYER* player)
{
    return player != nullptr ? static_cast<int32_t>(player->copy.word32 & GAME_PLAYER_SIDE_MASK) : 0;
}

// The side matters only outside the one-home-player mode; in that mode the player's roster record
// decides, and a null player gives null.
TEAM_RECORD* GameData_GetPlayerTeam(const GAME_PLAYER* player, int32_t side)
{
    if (IsOneHomePlayerMode()) return player != nullptr ? Roster_FindTeamOfPlayer(player->rosterPlayer) : nullptr;
    return SideTeam(side == 0 ? 0 : 1);
}

UNIFORM_RECORD* GameData_GetUniform(int32_t side, const TEAM_RECORD* team)
{
    if (IsOneHomePlayerMode()) return FirstUnlockedHomeUniform(team);
    return SideUniform(side == 0 ? 0 : 1);
}

UNIFORM_RECORD* Game_GetHomeUniform() { return &g_game.data.homeUniform; }
UNIFORM_RECORD* Game_GetAwayUniform() { return &g_game.data.awayUniform; }

PLAYERLOADER_LOADER* GameData_GetPlayerLoader(int32_t side, int32_t index)
{
    if ((side != 0 && side != 1) || index < 0 || index >= GAMEDATA_SIDE_PLAYERS) return nullptr;
    // The home side has a single loader in use in this mode, so the other home indexes give null.
    if (IsOneHomePlayerMode() && side == 0 && index != 0) return nullptr;
    return side == 0 ? &g_game.data.homeLoaders[index] : &g_game.data.awayLoaders[index];
}

void* GameData_GetReplayGame() { return g_game.data.replayGame; }

// An index outside the array gives null, and the two setters below then do nothing.
GAME_STAT_LINE* GameTeam_GetStatLine(int32_t side, int32_t index)
{
    if (index < 0 || index >= GAMEDATA_SIDE_PLAYERS) return nullptr;
    return side == 0 ? &g_game.data.homeStatLines[index] : &g_game.data.awayStatLines[index];
}

void GameTeam_SetStatLineFirst(int32_t side, int32_t index, int32_t value)
{
    if (GAME_STAT_LINE* line = GameTeam_GetStatLine(side, index)) line->first = value;
}

void GameTeam_SetStatLineSecond(int32_t side, int32_t index, int32_t value)
{
    if (GAME_STAT_LINE* line = GameTeam_GetStatLine(side, index)) line->second = value;
}

// Positions count from 1, so position 1 is the first element; 0 or a value above the last position
// gives null.
int32_t* GameTeam_GetPositionOrder(int32_t side, int32_t position)
{
    if (position < 1 || position > GAMEDATA_POSITIONS) return nullptr;
    return side == 0 ? &g_game.data.homePositionOrder[position - 1] : &g_game.data.awayPositionOrder[position - 1];
}

void GameData_ResetStatLines()
{
    for (int32_t i = 0; i < GAMEDATA_SIDE_PLAYERS; ++i) {
        g_game.data.homeStatLines[i] = GAME_STAT_LINE{0, 0, -1};
        g_game.data.awayStatLines[i] = GAME_STAT_LINE{0, 0, -1};
    }
    // Puts the positions back in their natural order, 1 upward, for both sides.
    for (int32_t i = 0; i < GAMEDATA_POSITIONS; ++i) {
        g_game.data.homePositionOrder[i] = i + 1;
        g_game.data.awayPositionOrder[i] = i + 1;
    }
}

// Looks through all the lineup rows without stopping at a match, because one player may stand in
// several rows.
void GameTeam_ReplaceInLineup(TEAM_RECORD* team, const PLAYER_RECORD* old, PLAYER_RECORD* replacement)
{
    for (uint32_t row = 0; row < TEAM_LINEUP_GROUPS; ++row) {
        for (uint32_t i = 0; i < TEAM_LINEUP_GROUP_SIZE; ++i) {
            if (team->lineup[row][i] == old) team->lineup[row][i] = replacement;
        }
    }
}

int32_t Profile_NoneActive() { return !GameSettings_IsEitherSideControlled(); }

// The result depends on the sub type. For sub type 0 the setting is held to 0 to 3 and raised by
// 2, so a setting of 1 gives 3 and a setting of 9 gives 5.
int32_t Game_GetTeamSizeMode()
{
    const GAME_SETTINGS* s = Settings();
    switch (s->subType) {
    case 0: return 2 + Math_ClampInt(s->streetTeamSize, 0, 3);
    case 1: return s->oneOnOneCount - 1;
    case 2:
    case 5: return 1;
    case 3:
    case 4: return 4;
    default: return 0;
    }
}

// Sub types 0 and 2 have five players; the others take their number from the settings, and an
// unknown one gives 0.
int32_t Game_GetSpecialPlayerCount()
{
    const GAME_SETTINGS* s = Settings();
    switch (s->subType) {
    case 0:
    case 2: return 5;
    case 1: return s->oneOnOneCount;
    case 3:
    case 4:
    case 5: return GameSettings_GetWords()->eventPlayerCount;
    default: return 0;
    }
}

int32_t Game_AlwaysFalse() { return 0; }

// ---- Coach settings ----

COACH_SETTINGS* CoachSettings_Get(int32_t side) { return Coach(side); }
// These setters change the game's own coach record, not the settings, and last until SetUpCoach
// fills it at the next preparation. Options count from 1 in the names and from 0 in the array.
void CoachSettings_SetOption1(int32_t side, int32_t value) { Coach(side)->options[0] = value; }
void CoachSettings_SetOption2(int32_t side, int32_t value) { Coach(side)->options[1] = value; }
void CoachSettings_SetOption3(int32_t side, int32_t value) { Coach(side)->options[2] = value; }
void CoachSettings_SetOption4(int32_t side, int32_t value) { Coach(side)->options[3] = value; }
void CoachSettings_SetOption5(int32_t side, int32_t value) { Coach(side)->options[4] = value; }
void CoachSettings_SetOption6(int32_t side, int32_t value) { Coach(side)->options[5] = value; }
void CoachSettings_SetOption7(int32_t side, int32_t value) { Coach(side)->options[6] = value; }
void CoachSettings_SetOption8(int32_t side, int32_t value) { Coach(side)->options[7] = value; }
int32_t CoachSettings_GetOption(int32_t side, int32_t option)
{
    // An option number outside the range answers 0, the same as an option set to 0.
    return option >= 1 && option <= COACH_OPTIONS ? Coach(side)->options[option - 1] : 0;
}
int32_t CoachSettings_GetToggle(int32_t side, int32_t toggle)
{
    return toggle >= 1 && toggle <= COACH_TOGGLES ? Coach(side)->toggles[toggle - 1] : 0;
}
int32_t CoachSettings_GetOption4(int32_t side) { return Coach(side)->options[3]; }
int32_t CoachSettings_GetOption5(int32_t side) { return Coach(side)->options[4]; }
int32_t CoachSettings_GetOption6(int32_t side) { return Coach(side)->options[5]; }
int32_t CoachSettings_IsOption5Off(int32_t side) { return Coach(side)->options[4] == 0; }
int32_t CoachSettings_IsOption6Off(int32_t side) { return Coach(side)->options[5] == 0; }
// Factors D to G are elements 3 to 6 of the array that SetUpCoach fills from the team record.
void CoachSettings_SetFactorD(int32_t side, float value) { Coach(side)->factors[3] = value; }
void CoachSettings_SetFactorE(int32_t side, float value) { Coach(side)->factors[4] = value; }
void CoachSettings_SetFactorF(int32_t side, float value) { Coach(side)->factors[5] = value; }
void CoachSettings_SetFactorG(int32_t side, float value) { Coach(side)->factors[6] = value; }
void CoachSettings_SetToggle1(int32_t side, int32_t value) { Coach(side)->toggles[0] = value; }
void CoachSettings_SetToggle2(int32_t side, int32_t value) { Coach(side)->toggles[1] = value; }
int32_t CoachSettings_AppliesOption4(int32_t side, int32_t state) { return ApplyOption4(side, state); }
int32_t CoachSettings_AppliesOption4B(int32_t side, int32_t state) { return ApplyOption4(side, state); }

// Needs a controller on the side, with no practice exception as in ApplyOption4. Option 0 answers
// 1 whatever the state, option 1 follows the state, and the result is 0 or 1.
int32_t CoachSettings_AppliesOption3(int32_t side, int32_t state)
{
    if (!SideHasController(side == 0 ? 0 : 1)) return 0;
    int32_t option = Coach(side)->options[2];
    return option == 0 || (option == 1 && state != 0);
}

// ---- Settings words ----

int32_t GameSettings_GetHomeUniformSelection() { return Settings()->homeUniform; }
int32_t GameSettings_GetAwayUniformSelection() { return Settings()->awayUniform; }
void GameSettings_SetHomeUniformSelection(int32_t value) { Settings()->homeUniform = value; }
void GameSettings_SetAwayUniformSelection(int32_t value) { Settings()->awayUniform = value; }

// Reads the user's stored choice; CoachSettings_GetOption gives the value in force for a side,
// which can differ.
int32_t GameSettings_GetCoachOption(int32_t option)
{
    return option >= 1 && option <= COACH_OPTIONS ? Settings()->coachOptions[option - 1] : 0;
}

int32_t GameSettings_GetCoachToggle(int32_t toggle)
{
    // Toggle 1 is the coaching switch and toggle 2 the coaching setting, in the order of the
    // toggles array of the coach record.
    if (toggle == 1) return Settings()->coachingSwitch;
    return toggle == 2 ? Settings()->coaching : 0;
}

int32_t GameSettings_GetFranchiseRatingOption() { return Settings()->franchiseRatingOption; }
int32_t GameSettings_GetOutdoorCondition() { return Settings()->weather; }
void GameSettings_SetOutdoorFloat2(float value) { Settings()->precipitation = value; }
void GameSettings_SetRuleWord(int32_t value) { GameSettings_GetWords()->ruleWord = value; }
void GameSettings_SetSavedOption1(int32_t value) { Settings()->savedOptions[0] = value; }
void GameSettings_SetSavedOption2(int32_t value) { Settings()->savedOptions[1] = value; }
// Writes the same word as GameSettings_SetSavedOption2, so the later call of the two wins.
void GameSettings_SetSavedOption2B(int32_t value) { Settings()->savedOptions[1] = value; }
void GameSettings_SetPauseAllowed(int32_t value) { GameSettings_GetWords()->pauseAllowed = value; }
int32_t GameSettings_GetPauseAllowed() { return GameSettings_GetWords()->pauseAllowed; }

// Gives out the hook table itself, so a caller can fill or replace hooks in place.
GAME_DATA_RULES* GameData_GetRules() { return &g_rules; }

// The kit asks for the game's two teams, whether anyone plays, the team size mode and the gameplay
// clock through its game query slots.
void GameData_InstallQueries()
{
    // Stores function addresses and calls none of them, so it can run during the program's static
    // set-up, before any game is prepared, and running it again stores the same values.
    GAME_QUERIES* q = GameQuery_Get();
    q->getHomeTeam = Game_GetHomeTeam;
    q->getAwayTeam = Game_GetAwayTeam;
    q->noProfileActive = Profile_NoneActive;
    q->teamSizeMode = Game_GetTeamSizeMode;
    q->gameplayTime = Gameplay_GetTime;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills them again in its order.
const bool kKitQueries = (GameData_InstallQueries(), true);

}  // namespace
