/*
 * Supplies the text, textures and colours of overlay layouts through callbacks registered by name
 * and called with an untyped context pointer. A text callback reads the binding's argument words,
 * finds a team or player by game side or through the records attached to the layout's overlay, and
 * formats a text id into the call's draw record. A material callback changes the layer mask,
 * texture or colour of the bound object instead. Both lookups end in the same shared steps, and
 * the external functions at the end hold the clock, period, foul and win-loss rules. Game state is
 * read afresh on each call.
 */
#include "basketball/code/statstore.h"
#include "hpl/code/gamemodes/dunkcontest.h"
#include "hpl/code/gamemodes/shootout.h"
#include "hpl/code/overlay/teamcallbacks.h"

#include <cmath>

#include "basketball/code/ai/ftmove.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/teamgame.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/gui.h"
#include "common/code/menus/menucallback.h"
#include "common/code/overlay2/overlaybyname.h"
#include "common/code/overlay2/overlaymanager.h"
#include "common/code/overlay2/overlaytext.h"
#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/demo.h"
#include "core/numfmt.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/bracket.h"
#include "common/code/gamemodes/leaguemode.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/teamboost.h"
#include "basketball/code/playerloader.h"
#include "zqresource/resource.h"
#include "gfx/material.h"
#include "basketball/code/gamedata.h"
#include "common/code/menus/recordfields.h"
#include "hpl/code/overlay/drillschallengeoverlay.h"
#include "hpl/code/overlay/scriptedstat.h"
#include "basketball/code/ai/drillchal.h"

namespace {

// SetTeamColour reads the old alpha from this material parameter and writes the new colour back to
// it.
constexpr NAME_HASH kDiffuse = 0x9015351Fu;
// While the game mode is in this phase, OverlayTeam_Record reports series wins in place of season
// results.
constexpr int32_t kPlayoffPhase = 13;
// This drill mode is the exception among the drills: team statistics write nothing in it, while
// logos and scripted statistics take the normal game path. In the other drill modes the drill HUD
// supplies them.
constexpr int32_t kDrillScoreMode = 4;

// ---- Calls and arguments ----

LAYOUT_TEXT_CONTEXT* TextCall(void* a) { return static_cast<LAYOUT_TEXT_CONTEXT*>(a); }
// A plain cast with no check, as in TextCall: both kinds of context arrive as the same pointer
// type, so a callback must be bound to the kind of node it expects.
LAYOUT_NODE_CONTEXT* ObjectCall(void* a) { return static_cast<LAYOUT_NODE_CONTEXT*>(a); }

// A binding without words reads as zeros, which means side 0, slot 0 or statistic 0 to the
// callers. The index is not compared with a length, so a callback may read only words that its
// binding supplies.
uint32_t Arg(const LAYOUT_USER& user, int32_t i) { return user.words != nullptr ? user.words[i] : 0u; }
ZQTEXT2* Target(const LAYOUT_TEXT_CONTEXT* c) { return c != nullptr ? static_cast<ZQTEXT2*>(c->drawRecord) : nullptr; }

void Show(const LAYOUT_TEXT_CONTEXT* c, uint32_t id, FORMAT_ARGS* args = nullptr)
{
    // A text without arguments still gets a list, with a count of zero, so the formatter is not
    // handed a null list from here.
    FORMAT_ARGLIST<1> none = {{0, 0}, {}};
    OverlayText_Format(Target(c), args != nullptr ? args : static_cast<FORMAT_ARGS*>(none), id);
}

void ShowInt(const LAYOUT_TEXT_CONTEXT* c, uint32_t id, int32_t a)
{
    // The list is built from the address of the by-value parameter, so it must be used up before
    // this function returns.
    FORMAT_ARGLIST<1> args = {{0, 1}, {Fmt_Arg(&a)}};
    Show(c, id, args);
}

void ShowInts(const LAYOUT_TEXT_CONTEXT* c, uint32_t id, int32_t a, int32_t b)
{
    FORMAT_ARGLIST<2> args = {{0, 2}, {Fmt_Arg(&a), Fmt_Arg(&b)}};
    Show(c, id, args);
}

void ShowTeam(const LAYOUT_TEXT_CONTEXT* c, uint32_t id, TEAM_RECORD* team)
{
    FORMAT_ARGLIST<1> args = {{0, 1}, {TextArg_Team(&team)}};
    Show(c, id, args);
}

void ShowPlayer(const LAYOUT_TEXT_CONTEXT* c, uint32_t id, PLAYER_RECORD* player)
{
    FORMAT_ARGLIST<1> args = {{0, 1}, {TextArg_Player(&player)}};
    Show(c, id, args);
}

// Drops the fraction towards zero: 7.9 gives 7 and -7.9 gives -7.
int32_t Trunc(float v) { return static_cast<int32_t>(v); }
// Rounds up positive values only: 23.2 gives 24, 24.0 stays 24 and -0.5 gives 0. A countdown shown
// through it therefore reads 1 until the time has really run out.
int32_t CeilToInt(float v)
{
    const int32_t t = static_cast<int32_t>(v);
    return v > 0.0f && static_cast<float>(t) != v ? t + 1 : t;
}

// ---- Game, teams and players ----

const GAME_SETTINGS* Settings() { return GameSettings_GetRecord(); }
bool IsDunkContest() { return Settings()->gameType == 7 && Settings()->subType == 4; }
bool DrillMode() { return DrillChal_IsActive() != 0; }

// The match is by pointer against the two teams of the running game, so null, or a team record
// held elsewhere, gives -1 even if it describes the same club.
int32_t SideOf(const TEAM_RECORD* team)
{
    if (team == nullptr) return -1;
    if (team == Game_GetHomeTeam()) return 0;
    if (team == Game_GetAwayTeam()) return 1;
    return -1;
}

// A side other than 0 or 1 has no foul state. SideInPenalty relies on the null and answers false
// for it.
const TEAM_GAME_STATE* FoulsOf(int32_t side) { return side == 0 ? TeamGame_GetHome() : side == 1 ? TeamGame_GetAway() : nullptr; }

bool SideInPenalty(int32_t side)
{
    const TEAM_GAME_STATE* f = FoulsOf(side);
    return f != nullptr && TeamFouls_IsInPenalty(Game_GetState()->period, f->teamFouls, f->lateFouls);
}

// The roster team that holds the player (the dunk contest's players have no game team).
TEAM_RECORD* RosterTeamHolding(const PLAYER_RECORD* player)
{
    for (int32_t t = 0; t < Roster_GetTeamCount(); ++t) {
        TEAM_RECORD* team = Roster_GetTeam(t);
        // The null test is part of the loop condition, so an empty team entry is passed over
        // without its slots being read.
        for (int32_t k = 0; team != nullptr && k < static_cast<int32_t>(TEAM_PLAYER_SLOTS); ++k)
            if (team->players[k] == player) return team;
    }
    return nullptr;
}

// Outside the dunk contest the team follows from the player's own side bits. In the contest those
// do not help, so the whole roster is searched for the player.
TEAM_RECORD* TeamOf(const PLAYER_RECORD* player)
{
    if (player == nullptr) return nullptr;
    if (IsDunkContest()) {
        // The cast goes from the embedded record back to the game player around it, which holds
        // only while that record sits at the start of GAME_PLAYER. rosterPlayer is read only if
        // the record has a gameRecord; otherwise the record passed in is itself the one searched
        // for.
        const GAME_PLAYER* g = reinterpret_cast<const GAME_PLAYER*>(player);
        return RosterTeamHolding(player->gameRecord != nullptr && g->rosterPlayer != nullptr ? g->rosterPlayer : player);
    }
    return OverlayTeam_OfPlayer(player);
}

// Null when no overlay is found for the layout. The attached lookups turn that into a null team or
// player, which their callers must expect.
OVERLAY_PARAMS* ParamsOf(NAME_HASH layout)
{
    OVERLAY_ELEMENT* e = Overlay_Find(0, layout);
    return e != nullptr ? OverlayElem_GetParams(e) : nullptr;
}

TEAM_RECORD* AttachedTeam(NAME_HASH layout, uint32_t index)
{
    const OVERLAY_PARAMS* p = ParamsOf(layout);
    // A key of 0 marks an index that has no attached team, so the parameters are not asked for it.
    const NAME_HASH key = Overlay_TeamKey(static_cast<int32_t>(index));
    return p != nullptr && key != 0 ? OverlayParams_GetTeam(p, key) : nullptr;
}

PLAYER_RECORD* AttachedPlayer(NAME_HASH layout, uint32_t index)
{
    const OVERLAY_PARAMS* p = ParamsOf(layout);
    const NAME_HASH key = Overlay_PlayerKey(static_cast<int32_t>(index));
    GAME_PLAYER* player = p != nullptr && key != 0 ? OverlayParams_GetPlayer(p, key) : nullptr;
    // The result is the record inside the game player, not the roster's own. Code that compares it
    // with roster slots has to go through rosterPlayer first, as TeamOf and PackageLogo do.
    return player != nullptr ? &player->copy : nullptr;
}

// ---- Shared steps ----

void TeamStatText(const LAYOUT_TEXT_CONTEXT* c, TEAM_RECORD* team, int32_t stat)
{
    // Returns before anything is formatted, so in this mode the statistic's text is left alone,
    // not blanked.
    if (DrillMode() && DrillChal_GetMode() == kDrillScoreMode) return;
    // Statistic 29 is the score here, and in the remaining drill modes it comes from the drill
    // HUD. This stands before the null test, so a missing team still gets a text: SideOf gives -1
    // for it, which takes the home branch.
    if (DrillMode() && stat == 29) {
        if (SideOf(team) == 1)
            DrillChalHud_AwayScoreText(Target(c));
        else
            DrillChalHud_HomeScoreText(Target(c));
        return;
    }
    if (team == nullptr) return;
    const float v = StatStore_GetTeamStat(team, stat, 0);
    // These three statistics are stored as fractions and shown as percentages, cut off and not
    // rounded: 0.456 becomes 45.6 and shows 45.
    if (stat == 25 || stat == 26 || stat == 28) {
        ShowInt(c, SCOREBUG_TEXT_PERCENT, Trunc(v * 100.0f));
    } else {
        ShowInt(c, SCOREBUG_TEXT_NUMBER, Trunc(v));
    }
}

void TeamNameRecord(const LAYOUT_TEXT_CONTEXT* c, TEAM_RECORD* team)
{
    if (team == nullptr) return;
    int32_t wins = 0, losses = 0;
    // With no record to show, because the team is not in this game or neither side has a result
    // yet, the text falls back to the name alone. TeamRecordText writes nothing in the same case.
    if (OverlayTeam_Record(team, &wins, &losses)) {
        FORMAT_ARGLIST<3> args = {{0, 3}, {TextArg_Team(&team), Fmt_Arg(&wins), Fmt_Arg(&losses)}};
        Show(c, 0xC3A6323Bu, args);
    } else {
        ShowTeam(c, TEAM_TEXT_NAME, team);
    }
}

void TeamRecordText(const LAYOUT_TEXT_CONTEXT* c, TEAM_RECORD* team)
{
    int32_t wins = 0, losses = 0;
    if (team != nullptr && OverlayTeam_Record(team, &wins, &losses)) ShowInts(c, 0x004415C6u, wins, losses);
}

void ActivePosition(const LAYOUT_TEXT_CONTEXT* c, PLAYER_RECORD* player)
{
    if (player == nullptr) return;
    const int32_t court = Player_GetCourtPosition(player);
    // Court positions count from 1 while the text argument counts from 0, so court position 3 is
    // passed as 2. A player with no court position gets the text of the primary-position callbacks
    // instead.
    if (court >= 1) {
        int32_t position = court - 1;
        FORMAT_ARGLIST<1> args = {{0, 1}, {TextArg_Position(&position)}};
        Show(c, 0x71FD1FF6u, args);
    } else {
        ShowPlayer(c, 0xCDFCB9C9u, player);
    }
}

TEXTURE_RECORD* TeamLogo(const TEAM_RECORD* team)
{
    // In these drill modes the HUD picks the logo even for a null team, so the null test belongs
    // only to the normal path.
    if (DrillMode() && DrillChal_GetMode() != kDrillScoreMode) return DrillChalHud_TeamLogo(team);
    return team != nullptr ? Logo_GetTeamLogoTexture(team) : nullptr;
}

// The texture "logo" of the player's own art package (a dunk contestant's), null without one.
TEXTURE_RECORD* PackageLogo(const PLAYER_RECORD* p)
{
    constexpr NAME_HASH kTextureType = 0x5C369069u;
    for (GAME_PLAYER* g = GameData_GetPlayers(); g != nullptr; g = GameData_GetNextPlayer(g)) {
        // The caller may hold either the game's copy or the roster record, so both are compared.
        if (&g->copy != p && g->rosterPlayer != p) continue;
        const char16_t* package = g->loader != nullptr ? PlayerLoader_GetScopeName(g->loader, 3) : nullptr;
        // The first matching player settles the result. One without a loader or a package name
        // ends the search with null instead of trying further players.
        if (package == nullptr) return nullptr;
        return static_cast<TEXTURE_RECORD*>(Resource_Query(
            Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, Hash_Wide(package), Hash_Wide(u"logo"), kTextureType, nullptr, 0}));
    }
    return nullptr;
}

void SetLogo(MATERIAL* m, TEXTURE_RECORD* texture)
{
    if (m == nullptr) return;
    // Without a texture all layers are switched off, so an old logo cannot stay visible. With one
    // they are switched on again, which brings back a material hidden by an earlier call.
    m->layerMask = texture != nullptr ? 0xFFFFFFFFu : 0u;
    Material_BindTexture(m, texture, Hash_Wide(u"BaseSampler"));
}

void SetTeamColour(MATERIAL* m, const TEAM_RECORD* team)
{
    if (m == nullptr || team == nullptr) return;
    uint32_t colour = TeamColour_Primary(team);
    MATERIAL_PARAM_HANDLE h = Material_FindParam(m, kDiffuse);
    // Only the red, green and blue bits come from the team; the material keeps its own alpha. An
    // old value of 0x80112233 and a team colour of 0xFF445566 give 0x80445566. If the parameter is
    // not found, the team's value goes in whole, alpha included.
    if (h.record != nullptr) colour = (MaterialParam_Get(h) & 0xFF000000u) | (colour & 0x00FFFFFFu);
    Material_SetColor(m, kDiffuse, colour);
}

void SetPortrait(MATERIAL* m, const PLAYER_RECORD* player)
{
    // A null player leaves the material as it was, whereas a player whose portrait texture is null
    // has the material hidden by SetLogo.
    if (m == nullptr || player == nullptr) return;
    SetLogo(m, Portrait_GetTexture(u"PORTRAIT", player));
}

// ---- The callbacks ----

#define TEXT_CALLBACK(name) void name(void* a)

TEXT_CALLBACK(Callbacks_GameClock)
{
    const LAYOUT_TEXT_CONTEXT* c = TextCall(a);
    if (GameType_Is4Sub1()) return Show(c, SCOREBUG_TEXT_BLANK);
    // The order of the tests matters: a drill shows its own clock even when the game is set to
    // untimed.
    if (DrillMode()) return DrillChalHud_ClockText(Target(c));
    if (GameSettings_GetWords()->untimed) return Show(c, SCOREBUG_TEXT_BLANK);
    int32_t first = 0, second = 0;
    // The chosen id and the two numbers belong together: minutes and seconds from one minute up,
    // seconds and tenths below it. Both texts take two integers, so one call serves both.
    const uint32_t id = ScoreBug_ClockText(Game_GetGameClock(), &first, &second);
    ShowInts(c, id, first, second);
}

TEXT_CALLBACK(Callbacks_Quarter)
{
    const LAYOUT_TEXT_CONTEXT* c = TextCall(a);
    if (GameType_Is4Sub1() || DrillMode() || GameSettings_GetWords()->untimed) return Show(c, SCOREBUG_TEXT_BLANK);
    const GAME_STATE* g = Game_GetState();
    int32_t number = 0;
    const uint32_t id = ScoreBug_PeriodText(g->period, g->periodEnded, g->gameOver, Game_GetGameClock(), &number);
    // Only this id has a number to fill in, for the later extra periods. An id of 0 means there is
    // no text for the state, and nothing is written.
    if (id == 0x6F5CD48Du) {
        ShowInt(c, id, number);
    } else if (id != 0) {
        Show(c, id);
    }
}

TEXT_CALLBACK(Callbacks_EndOfQuarter)
{
    const LAYOUT_TEXT_CONTEXT* c = TextCall(a);
    const GAME_STATE* g = Game_GetState();
    int32_t number = 0;
    const uint32_t id = ScoreBug_EndOfPeriodText(g->period, g->gameOver, Game_GetGameClock(), &number);
    // The same contract as in Callbacks_Quarter: this one id takes the number, 0 writes nothing,
    // and the rest are fixed texts.
    if (id == 0xCBF67C29u) {
        ShowInt(c, id, number);
    } else if (id != 0) {
        Show(c, id);
    }
}

TEXT_CALLBACK(Callbacks_ShotClock)
{
    const LAYOUT_TEXT_CONTEXT* c = TextCall(a);
    if (GameType_Is4Sub1()) return Show(c, SCOREBUG_TEXT_BLANK);
    // During free throws the field shows the time left for the throw. This comes before the tests
    // below, so it appears even with the shot clock option off.
    if (Game_GetPhase() == PHASE_FREE_THROWS) return ShowInt(c, SCOREBUG_TEXT_SHOT_CLOCK, CeilToInt(Mvs_FtGetTimeLeft()));
    const float shot = Game_GetShotClock(), clock = Game_GetGameClock();
    // The shot clock is written only while it is lower than the game clock: 24 seconds with 18.5
    // left in the period writes nothing. These cases return without formatting, unlike the blank
    // text used above.
    if (Settings()->gameType == 7 || !Game_IsShotClockOptionOn() || !(shot < clock) || clock <= 0.0f) return;
    ShowInt(c, SCOREBUG_TEXT_SHOT_CLOCK, CeilToInt(shot));
}

TEXT_CALLBACK(Callbacks_StreetShotClockTime)
{
    const LAYOUT_TEXT_CONTEXT* c = TextCall(a);
    const int32_t type = Settings()->gameType, sub = Settings()->subType;
    if (type != 7 && type != 8) return;
    // In subtype 4 the dunk contest's timer comes first, and only in its state 9. Otherwise the
    // same subtype can still show the shootout's timer in stage 5.
    if (sub == 4 && DunkContest_GetState() == 9) {
        ShowInt(c, 0x22DBEF5Bu, CeilToInt(DunkContest_GetStateTimeLeft()));
    } else if ((sub == 3 || sub == 4) && ThreePtShootout_GetStage() == 5) {
        ShowInt(c, 0x22DBEF5Bu, CeilToInt(ThreePtShootout_GetTimeLeft()));
    } else {
        Show(c, SCOREBUG_TEXT_BLANK);
    }
    // Not part of the chain above: in game mode 2 the shot clock is formatted after whatever that
    // chain has written, so it has the last word.
    if (GameMode_GetType() == 2) ShowInt(c, 0x22DBEF5Bu, CeilToInt(Game_GetShotClock()));
}

TEXT_CALLBACK(Callbacks_StadiumName)
{
    ARENA_RECORD* arena = GameSettings_GetArena();
    FORMAT_ARGLIST<1> args = {{0, 1}, {TextArg_Arena(&arena)}};
    Show(TextCall(a), 0x9FC7E98Bu, args);
}

TEXT_CALLBACK(Callbacks_InThePenalty)
{
    if (SideInPenalty(0) || SideInPenalty(1)) Show(TextCall(a), 0x675FCBF3u);
}

TEXT_CALLBACK(Callbacks_FoulWithPenaltyLabel)
{
    const LAYOUT_TEXT_CONTEXT* c = TextCall(a);
    // A non-zero word means side 1, which keeps the value valid for both the team and the foul
    // lookup.
    const uint32_t side = Arg(c->user, 0) != 0 ? 1 : 0;
    TEAM_RECORD* team = OverlayTeam_OfSide(side);
    if (team == nullptr) return;
    // The number is the same either way; being in the penalty only changes the text around it.
    ShowInt(c, SideInPenalty(static_cast<int32_t>(side)) ? 0xFE708F0Fu : SCOREBUG_TEXT_NUMBER,
            Trunc(StatStore_GetTeamStat(team, 15, 5)));
}

// The label of a row of the bug, by the binding's first word: 0 the fouls; another word (stored
// data) shows nothing.
TEXT_CALLBACK(Callbacks_ScoreBugLabel)
{
    const LAYOUT_TEXT_CONTEXT* c = TextCall(a);
    // The table's own length bounds the binding's word, so a label appended here is reachable
    // without another change.
    static const uint32_t kLabels[] = {SCOREBUG_TEXT_FOULS_LABEL};
    const uint32_t which = Arg(c->user, 0);
    if (which < sizeof kLabels / sizeof kLabels[0]) Show(c, kLabels[which]);
}

TEXT_CALLBACK(Callbacks_TeamFoulsToGive)
{
    const LAYOUT_TEXT_CONTEXT* c = TextCall(a);
    const TEAM_GAME_STATE* f = FoulsOf(Arg(c->user, 0) != 0 ? 1 : 0);
    if (f == nullptr) return;
    ShowInt(c, 0xF5579208u, TeamFouls_ToGive(Game_GetState()->period, f->teamFouls, f->lateFouls, Game_GetGameClock()));
}

void Callbacks_VisibleInThePenalty(void* a)
{
    // The mask is written on both outcomes, so the material comes back or disappears as the foul
    // state changes.
    if (MATERIAL* m = static_cast<MATERIAL*>(ObjectCall(a)->object))
        m->layerMask = SideInPenalty(0) || SideInPenalty(1) ? 0xFFFFFFFFu : 0u;
}

void Callbacks_DisableMaterialInGameMode(void* a)
{
    const LAYOUT_NODE_CONTEXT* c = ObjectCall(a);
    // Hidden when the game type equals the binding's word. A binding without words reads as 0 and
    // so hides the material in game type 0.
    if (MATERIAL* m = static_cast<MATERIAL*>(c->object))
        m->layerMask = static_cast<uint32_t>(Settings()->gameType) == Arg(c->user, 0) ? 0u : 0xFFFFFFFFu;
}

// Teams of the game.
TEAM_RECORD* SideTeam(void* a) { return OverlayTeam_OfSide(Arg(TextCall(a)->user, 0)); }

TEXT_CALLBACK(Callbacks_TeamName)
{
    if (TEAM_RECORD* t = SideTeam(a)) ShowTeam(TextCall(a), TEAM_TEXT_NAME, t);
}
TEXT_CALLBACK(Callbacks_TeamShortName)
{
    if (TEAM_RECORD* t = SideTeam(a)) ShowTeam(TextCall(a), TEAM_TEXT_SHORT_NAME, t);
}
TEXT_CALLBACK(Callbacks_TeamCity)
{
    if (TEAM_RECORD* t = SideTeam(a)) ShowTeam(TextCall(a), TEAM_TEXT_CITY, t);
}
TEXT_CALLBACK(Callbacks_TeamNameRecord) { TeamNameRecord(TextCall(a), SideTeam(a)); }
TEXT_CALLBACK(Callbacks_TeamRecord) { TeamRecordText(TextCall(a), SideTeam(a)); }
TEXT_CALLBACK(Callbacks_TeamStat)
{
    // The team is passed on without a null test because TeamStatText can draw a drill's score
    // without one. Word 0 is the side, word 1 the statistic.
    TeamStatText(TextCall(a), SideTeam(a), static_cast<int32_t>(Arg(TextCall(a)->user, 1)));
}
TEXT_CALLBACK(Callbacks_TeamStatRatio)
{
    const LAYOUT_TEXT_CONTEXT* c = TextCall(a);
    TEAM_RECORD* t = SideTeam(a);
    if (t == nullptr) return;
    // Both values are cut to whole numbers with no percentage step, so this suits counts: a
    // statistic of 0.45 would show as 0.
    ShowInts(c, 0x2BD6FFD6u, Trunc(StatStore_GetTeamStat(t, static_cast<int32_t>(Arg(c->user, 1)), 0)),
             Trunc(StatStore_GetTeamStat(t, static_cast<int32_t>(Arg(c->user, 2)), 0)));
}
TEXT_CALLBACK(Callbacks_TeamNumEmphasisPtsRemaining)
{
    const LAYOUT_TEXT_CONTEXT* c = TextCall(a);
    ShowInt(c, SCOREBUG_TEXT_NUMBER, TeamBoost_GetUsesLeft(Arg(c->user, 0) != 0 ? 1 : 0));
}
void Callbacks_TeamLogo(void* a)
{
    const LAYOUT_NODE_CONTEXT* c = ObjectCall(a);
    SetLogo(static_cast<MATERIAL*>(c->object), TeamLogo(OverlayTeam_OfSide(Arg(c->user, 0))));
}
void Callbacks_TeamPrimaryColor(void* a)
{
    const LAYOUT_NODE_CONTEXT* c = ObjectCall(a);
    SetTeamColour(static_cast<MATERIAL*>(c->object), OverlayTeam_OfSide(Arg(c->user, 0)));
}

// Players of the game.
PLAYER_RECORD* SlotPlayer(const LAYOUT_USER& user)
{
    // Word 0 is the side and word 1 the slot in that team. A slot out of range, or one with no
    // player, gives null, and the text callbacks then write nothing.
    return OverlayTeam_Player(OverlayTeam_OfSide(Arg(user, 0)), Arg(user, 1));
}

// Generates a text callback that differs from its siblings only in the text id. The id decides
// which part of the player is shown, since the player is the single argument.
#define PLAYER_TEXT_CALLBACK(name, id)                                      \
    TEXT_CALLBACK(name)                                                     \
    {                                                                       \
        if (PLAYER_RECORD* p = SlotPlayer(TextCall(a)->user)) ShowPlayer(TextCall(a), id, p); \
    }
PLAYER_TEXT_CALLBACK(Callbacks_PlayerNumber, 0x80D35B36u)
PLAYER_TEXT_CALLBACK(Callbacks_PlayerPrimaryPosition, 0xCDFCB9C9u)
PLAYER_TEXT_CALLBACK(Callbacks_PlayerPrimaryLongPosition, 0xCE1987A1u)
PLAYER_TEXT_CALLBACK(Callbacks_PlayerFirstName, 0x580EDEFBu)
PLAYER_TEXT_CALLBACK(Callbacks_PlayerLastName, 0x1C03CB9Au)
PLAYER_TEXT_CALLBACK(Callbacks_PlayerFullName, 0xFCB136E9u)
PLAYER_TEXT_CALLBACK(Callbacks_PlayerNameInitials, 0x8D757F25u)
PLAYER_TEXT_CALLBACK(Callbacks_PlayerHeight, 0x7176E992u)

TEXT_CALLBACK(Callbacks_PlayerActivePosition) { ActivePosition(TextCall(a), SlotPlayer(TextCall(a)->user)); }

TEXT_CALLBACK(Callbacks_PlayerStat)
{
    const LAYOUT_TEXT_CONTEXT* c = TextCall(a);
    PLAYER_RECORD* p = SlotPlayer(c->user);
    if (p == nullptr) return;
    // A statistic word of 0, or a missing one, selects the default, so statistic 0 cannot be asked
    // for here. Callbacks_AttachedPlayerStat passes its word through unchanged.
    const int32_t stat = Arg(c->user, 2) != 0 ? static_cast<int32_t>(Arg(c->user, 2)) : static_cast<int32_t>(PLAYER_STAT_DEFAULT);
    ShowInt(c, SCOREBUG_TEXT_NUMBER, Trunc(StatStore_GetPlayerStat(p, stat, 0)));
}

void Callbacks_PlayerPhoto(void* a)
{
    const LAYOUT_NODE_CONTEXT* c = ObjectCall(a);
    SetPortrait(static_cast<MATERIAL*>(c->object), SlotPlayer(c->user));
}

// Attached team.
TEAM_RECORD* Attached(void* a) { return AttachedTeam(TextCall(a)->layout, Arg(TextCall(a)->user, 0)); }

TEXT_CALLBACK(Callbacks_AttachedTeamName)
{
    if (TEAM_RECORD* t = Attached(a)) ShowTeam(TextCall(a), TEAM_TEXT_NAME, t);
}
TEXT_CALLBACK(Callbacks_AttachedTeamShortName) { ShowTeam(TextCall(a), TEAM_TEXT_SHORT_NAME, Attached(a)); }
TEXT_CALLBACK(Callbacks_AttachedTeamCity)
{
    if (TEAM_RECORD* t = Attached(a)) ShowTeam(TextCall(a), TEAM_TEXT_CITY, t);
}
TEXT_CALLBACK(Callbacks_AttachedTeamNameRecord) { TeamNameRecord(TextCall(a), Attached(a)); }
TEXT_CALLBACK(Callbacks_AttachedTeamRecord) { TeamRecordText(TextCall(a), Attached(a)); }
TEXT_CALLBACK(Callbacks_AttachedTeamStat)
{
    // Unlike Callbacks_TeamStat this tests the team first, so with no team attached nothing is
    // written, not even a drill's score.
    if (TEAM_RECORD* t = Attached(a)) TeamStatText(TextCall(a), t, static_cast<int32_t>(Arg(TextCall(a)->user, 1)));
}
void Callbacks_AttachedTeamLogo(void* a)
{
    const LAYOUT_NODE_CONTEXT* c = ObjectCall(a);
    TEAM_RECORD* t = AttachedTeam(c->layout, Arg(c->user, 0));
    // With no team attached the normal path finds no logo, and SetLogo hides the material.
    SetLogo(static_cast<MATERIAL*>(c->object), TeamLogo(t));
}
void Callbacks_AttachedTeamPrimaryColor(void* a)
{
    const LAYOUT_NODE_CONTEXT* c = ObjectCall(a);
    SetTeamColour(static_cast<MATERIAL*>(c->object), AttachedTeam(c->layout, Arg(c->user, 0)));
}

// Attached player.
PLAYER_RECORD* AttachedP(void* a) { return AttachedPlayer(TextCall(a)->layout, Arg(TextCall(a)->user, 0)); }

TEXT_CALLBACK(Callbacks_AttachedPlayerTeamName) { ShowPlayer(TextCall(a), 0xE0D41CEBu, AttachedP(a)); }
TEXT_CALLBACK(Callbacks_AttachedPlayerTeamShortName) { ShowPlayer(TextCall(a), 0x7A41924Eu, AttachedP(a)); }
// From here on the team is worked out by TeamOf, which also covers the dunk contest. The two texts
// above take the player as their argument and leave the team to the text.
TEXT_CALLBACK(Callbacks_AttachedPlayerTeamCity) { ShowTeam(TextCall(a), TEAM_TEXT_CITY, TeamOf(AttachedP(a))); }
TEXT_CALLBACK(Callbacks_AttachedPlayerTeamNameRecord) { TeamNameRecord(TextCall(a), TeamOf(AttachedP(a))); }
TEXT_CALLBACK(Callbacks_AttachedPlayerTeamRecord) { TeamRecordText(TextCall(a), TeamOf(AttachedP(a))); }
TEXT_CALLBACK(Callbacks_AttachedPlayerTeamStat)
{
    if (TEAM_RECORD* t = TeamOf(AttachedP(a))) TeamStatText(TextCall(a), t, static_cast<int32_t>(Arg(TextCall(a)->user, 1)));
}
TEXT_CALLBACK(Callbacks_AttachedPlayerStat)
{
    const LAYOUT_TEXT_CONTEXT* c = TextCall(a);
    PLAYER_RECORD* p = AttachedP(a);
    if (p == nullptr) return;
    ShowInt(c, SCOREBUG_TEXT_NUMBER, Trunc(StatStore_GetPlayerStat(p, static_cast<int32_t>(Arg(c->user, 1)), 0)));
}

#define ATTACHED_PLAYER_TEXT_CALLBACK(name, id)                                  \
    TEXT_CALLBACK(name)                                                          \
    {                                                                            \
        if (PLAYER_RECORD* p = AttachedP(a)) ShowPlayer(TextCall(a), id, p);     \
    }
// Number, position, full name and initials use the same ids as the slot-based callbacks, but the
// height has a different one, so changing one height text does not change the other.
ATTACHED_PLAYER_TEXT_CALLBACK(Callbacks_AttachedPlayerNumber, 0x80D35B36u)
ATTACHED_PLAYER_TEXT_CALLBACK(Callbacks_AttachedPlayerHashNumber, 0x6A106DE9u)
ATTACHED_PLAYER_TEXT_CALLBACK(Callbacks_AttachedPlayerPrimaryPosition, 0xCDFCB9C9u)
ATTACHED_PLAYER_TEXT_CALLBACK(Callbacks_AttachedPlayerFullName, 0xFCB136E9u)
ATTACHED_PLAYER_TEXT_CALLBACK(Callbacks_AttachedPlayerNameInitials, 0x8D757F25u)
ATTACHED_PLAYER_TEXT_CALLBACK(Callbacks_AttachedPlayerHeight, 0x692849F4u)

TEXT_CALLBACK(Callbacks_AttachedPlayerActivePosition) { ActivePosition(TextCall(a), AttachedP(a)); }

// For a player whose name-order field is set, the two ids trade places: the first-name field shows
// the last name and the reverse. The slot-based name callbacks do not look at this field.
void NameOrdered(void* a, uint32_t id, uint32_t swapped)
{
    PLAYER_RECORD* p = AttachedP(a);
    if (p == nullptr) return;
    ShowPlayer(TextCall(a), PlayerRec_GetField(p, PLAYER_FIELD_NAME_ORDER) ? swapped : id, p);
}
TEXT_CALLBACK(Callbacks_AttachedPlayerFirstName) { NameOrdered(a, 0x580EDEFBu, 0x1C03CB9Au); }
TEXT_CALLBACK(Callbacks_AttachedPlayerLastName) { NameOrdered(a, 0x1C03CB9Au, 0x580EDEFBu); }

TEXT_CALLBACK(Callbacks_AttachedPlayerNameAndPosition)
{
    PLAYER_RECORD* p = AttachedP(a);
    if (p == nullptr) return;
    // The text takes two player arguments, so the same player is passed twice.
    FORMAT_ARGLIST<2> args = {{0, 2}, {TextArg_Player(&p), TextArg_Player(&p)}};
    Show(TextCall(a), 0x756A46AAu, args);
}

void Callbacks_AttachedPlayerTeamLogo(void* a)
{
    const LAYOUT_NODE_CONTEXT* c = ObjectCall(a);
    PLAYER_RECORD* p = AttachedPlayer(c->layout, Arg(c->user, 0));
    // Dunk contestants use the logo from their own art package, not that of the team that holds
    // them.
    TEXTURE_RECORD* logo = IsDunkContest() ? PackageLogo(p) : TeamLogo(TeamOf(p));
    SetLogo(static_cast<MATERIAL*>(c->object), logo);
}
void Callbacks_AttachedPlayerTeamPrimaryColor(void* a)
{
    const LAYOUT_NODE_CONTEXT* c = ObjectCall(a);
    SetTeamColour(static_cast<MATERIAL*>(c->object), TeamOf(AttachedPlayer(c->layout, Arg(c->user, 0))));
}
void Callbacks_AttachedPlayerPhoto(void* a)
{
    const LAYOUT_NODE_CONTEXT* c = ObjectCall(a);
    SetPortrait(static_cast<MATERIAL*>(c->object), AttachedPlayer(c->layout, Arg(c->user, 0)));
}

// Scripted statistics.
TEXT_CALLBACK(Callbacks_ScriptedStat)
{
    const LAYOUT_TEXT_CONTEXT* c = TextCall(a);
    const int32_t slot = static_cast<int32_t>(Arg(c->user, 0)), line = static_cast<int32_t>(Arg(c->user, 1));
    if (DrillMode() && DrillChal_GetMode() != kDrillScoreMode) {
        if (slot == SCRIPTED_STAT_VENUE_SLOT_A && line == 0) DrillChalHud_MessageText(Target(c));
        return;
    }
    ScriptedStat_FormatLine(ScriptedStat_GetSlot(ScriptedStat_GetTable(), slot), Target(c), line);
}

void Callbacks_ScriptedStatTeamLogo(void* a)
{
    const LAYOUT_NODE_CONTEXT* c = ObjectCall(a);
    const SCRIPTED_STAT_SLOT* slot = ScriptedStat_GetSlot(ScriptedStat_GetTable(), static_cast<int32_t>(Arg(c->user, 0)));
    TEAM_RECORD* team = ScriptedStat_GetTeam(slot);
    // A statistic about a player may have no team of its own, so the player's team stands in. If
    // that is missing too, the material is left as it is and not hidden.
    if (team == nullptr) team = TeamOf(ScriptedStat_GetPlayer(slot));
    if (team != nullptr) SetLogo(static_cast<MATERIAL*>(c->object), TeamLogo(team));
}

void Callbacks_ScriptedStatPlayerPhoto(void* a)
{
    const LAYOUT_NODE_CONTEXT* c = ObjectCall(a);
    const SCRIPTED_STAT_SLOT* slot = ScriptedStat_GetSlot(ScriptedStat_GetTable(), static_cast<int32_t>(Arg(c->user, 0)));
    SetPortrait(static_cast<MATERIAL*>(c->object), ScriptedStat_GetPlayer(slot));
}

// The localised textures: names of the overlay data's texture package.
constexpr NAME_HASH kLocalizedTexturePackage = 0x0DEED657u;
// The binding's first word is an index into this list, so the order must stay: moving an entry
// changes the picture of each binding that refers to it.
constexpr NAME_HASH kLocalizedTextures[15] = {
    0x0D2C620Au, 0xF43690A9u, 0x6D53624Eu, 0xE2F60C55u, 0xFC42BDCDu, 0x15169CF4u, 0x78DE31BCu, 0xCE5F7DDFu,
    0x203C0F68u, 0x2E3FF6DBu, 0xEECEC70Fu, 0x551DFF80u, 0x19EBF71Cu, 0xE3FD50C3u, 0x0745062Bu,
};

void Callbacks_LocalizedTexture(void* a)
{
    const LAYOUT_NODE_CONTEXT* c = ObjectCall(a);
    const uint32_t index = Arg(c->user, 0);
    MATERIAL* m = static_cast<MATERIAL*>(c->object);
    if (m == nullptr || index >= sizeof kLocalizedTextures / sizeof kLocalizedTextures[0]) return;
    void* texture = Resource_Query(Resource_GetGlobal(), 0,
                                   RESOURCE_KEY{RESOURCE_CLASS_DRAM, kLocalizedTexturePackage, kLocalizedTextures[index],
                                                0x5C369069u, nullptr, 0});
    // A texture that is not found leaves the material's present one in place, where SetLogo would
    // hide the material.
    if (texture != nullptr) Material_BindTexture(m, static_cast<TEXTURE_RECORD*>(texture), Hash_Wide(u"BaseSampler"));
}

// Pairs the name a callback is registered under with its function.
struct NAMED {
    const char16_t* name;
    MENU_CALLBACK function;
};
// The name is made from the function's identifier, with the empty u literal turning it into a
// char16_t string. Renaming a callback therefore also changes the name it is registered under.
#define NAMED_ENTRY(fn) {u"" #fn, fn}
// TeamCallbacks_Register walks this table alone, so a new callback needs an entry here.
const NAMED kCallbacks[] = {
    NAMED_ENTRY(Callbacks_GameClock), NAMED_ENTRY(Callbacks_Quarter), NAMED_ENTRY(Callbacks_EndOfQuarter),
    NAMED_ENTRY(Callbacks_ShotClock), NAMED_ENTRY(Callbacks_StreetShotClockTime), NAMED_ENTRY(Callbacks_StadiumName),
    NAMED_ENTRY(Callbacks_InThePenalty), NAMED_ENTRY(Callbacks_FoulWithPenaltyLabel), NAMED_ENTRY(Callbacks_ScoreBugLabel),
    NAMED_ENTRY(Callbacks_TeamFoulsToGive), NAMED_ENTRY(Callbacks_VisibleInThePenalty),
    NAMED_ENTRY(Callbacks_DisableMaterialInGameMode), NAMED_ENTRY(Callbacks_TeamName),
    NAMED_ENTRY(Callbacks_TeamShortName), NAMED_ENTRY(Callbacks_TeamCity), NAMED_ENTRY(Callbacks_TeamNameRecord),
    NAMED_ENTRY(Callbacks_TeamRecord), NAMED_ENTRY(Callbacks_TeamStat), NAMED_ENTRY(Callbacks_TeamStatRatio),
    NAMED_ENTRY(Callbacks_TeamNumEmphasisPtsRemaining), NAMED_ENTRY(Callbacks_TeamLogo),
    NAMED_ENTRY(Callbacks_TeamPrimaryColor), NAMED_ENTRY(Callbacks_PlayerNumber),
    NAMED_ENTRY(Callbacks_PlayerActivePosition), NAMED_ENTRY(Callbacks_PlayerPrimaryPosition),
    NAMED_ENTRY(Callbacks_PlayerPrimaryLongPosition), NAMED_ENTRY(Callbacks_PlayerFirstName),
    NAMED_ENTRY(Callbacks_PlayerLastName), NAMED_ENTRY(Callbacks_PlayerFullName),
    NAMED_ENTRY(Callbacks_PlayerNameInitials), NAMED_ENTRY(Callbacks_PlayerHeight), NAMED_ENTRY(Callbacks_PlayerStat),
    NAMED_ENTRY(Callbacks_PlayerPhoto), NAMED_ENTRY(Callbacks_AttachedTeamName),
    NAMED_ENTRY(Callbacks_AttachedTeamShortName), NAMED_ENTRY(Callbacks_AttachedTeamCity),
    NAMED_ENTRY(Callbacks_AttachedTeamNameRecord), NAMED_ENTRY(Callbacks_AttachedTeamRecord),
    NAMED_ENTRY(Callbacks_AttachedTeamStat), NAMED_ENTRY(Callbacks_AttachedTeamLogo),
    NAMED_ENTRY(Callbacks_AttachedTeamPrimaryColor), NAMED_ENTRY(Callbacks_AttachedPlayerTeamName),
    NAMED_ENTRY(Callbacks_AttachedPlayerTeamShortName), NAMED_ENTRY(Callbacks_AttachedPlayerTeamCity),
    NAMED_ENTRY(Callbacks_AttachedPlayerTeamNameRecord), NAMED_ENTRY(Callbacks_AttachedPlayerTeamRecord),
    NAMED_ENTRY(Callbacks_AttachedPlayerTeamStat), NAMED_ENTRY(Callbacks_AttachedPlayerTeamLogo),
    NAMED_ENTRY(Callbacks_AttachedPlayerTeamPrimaryColor), NAMED_ENTRY(Callbacks_AttachedPlayerStat),
    NAMED_ENTRY(Callbacks_AttachedPlayerNumber), NAMED_ENTRY(Callbacks_AttachedPlayerHashNumber),
    NAMED_ENTRY(Callbacks_AttachedPlayerActivePosition), NAMED_ENTRY(Callbacks_AttachedPlayerPrimaryPosition),
    NAMED_ENTRY(Callbacks_AttachedPlayerFirstName), NAMED_ENTRY(Callbacks_AttachedPlayerLastName),
    NAMED_ENTRY(Callbacks_AttachedPlayerFullName), NAMED_ENTRY(Callbacks_AttachedPlayerNameInitials),
    NAMED_ENTRY(Callbacks_AttachedPlayerHeight), NAMED_ENTRY(Callbacks_AttachedPlayerNameAndPosition),
    NAMED_ENTRY(Callbacks_AttachedPlayerPhoto), NAMED_ENTRY(Callbacks_LocalizedTexture),
    NAMED_ENTRY(Callbacks_ScriptedStat), NAMED_ENTRY(Callbacks_ScriptedStatTeamLogo),
    NAMED_ENTRY(Callbacks_ScriptedStatPlayerPhoto),
};

}  // namespace

// From one minute up the fraction is dropped: 125.7 gives 2 and 5. Below it the time is rounded up
// to the next tenth, so the display reaches 0.0 only when the clock does: 9.83 becomes 99 tenths
// and gives 9 and 9.
uint32_t ScoreBug_ClockText(float x, int32_t* first, int32_t* second)
{
    if (x >= 60.0f) {
        const int32_t t = Trunc(x);
        *first = t / 60;
        *second = t % 60;
        return SCOREBUG_TEXT_CLOCK;
    }
    const int32_t t = CeilToInt(x * 10.0f);
    // The split goes through whole tenths, so the digit stays between 0 and 9. A time of 59.96
    // becomes 600 tenths and gives 60 and 0, still in the tenths format.
    const int32_t s = Trunc(static_cast<float>(t) * 0.1f);
    *first = s;
    *second = t - 10 * s;
    return SCOREBUG_TEXT_CLOCK_TENTHS;
}

// Returns the text id, or 0 for no text. The number is written only together with the last id, so
// a caller must set its own start value.
uint32_t ScoreBug_PeriodText(int32_t p, int32_t betweenPeriods, int32_t gameOver, float clock, int32_t* number)
{
    if (gameOver && clock == 0.0f && p >= 5) return 0x249E8F50u;
    // Between periods the counter is treated as already moved on, so it is stepped back: 3 during
    // the break picks the second entry. Period 1 has nothing before it and stays.
    if (p != 1 && betweenPeriods) --p;
    static const uint32_t kPeriods[5] = {0xB6B2E5ECu, 0x258E0972u, 0x740DD400u, 0x345B7F94u, 0x3AEED102u};
    if (p <= 0) return 0;
    // Periods 1 to 5 have fixed texts; later ones share a numbered text, where period 6 gives 2.
    if (p <= 5) return kPeriods[p - 1];
    *number = p - 4;
    return 0x6F5CD48Du;
}

// There is no step back here as in ScoreBug_PeriodText; the table itself starts at period 2. A
// count of 2 picks the first entry and 5 the last, while 1 or less returns 0, for which the
// callback writes nothing.
uint32_t ScoreBug_EndOfPeriodText(int32_t p, int32_t gameOver, float clock, int32_t* number)
{
    if (gameOver && clock == 0.0f && p >= 5) return 0xE2F0029Eu;
    static const uint32_t kEnds[4] = {0x3856AE44u, 0xF11F6FADu, 0x052D2EEDu, 0xB557AEF7u};
    if (p <= 1) return 0;
    if (p <= 5) return kEnds[p - 2];
    *number = p - 4;
    return 0xCBF67C29u;
}

// The number of team fouls that brings the penalty: 5 in periods 1 to 4 and 4 in the periods
// after. Before the first period it is 0, which a count of 0 already meets.
int32_t TeamFouls_Limit(int32_t period) { return period <= 0 ? 0 : period <= 4 ? 5 : 4; }

int32_t TeamFouls_IsInPenalty(int32_t period, int32_t fouls, int32_t lateFouls)
{
    // Either route is enough. In period 2, 3 fouls of which 2 are late put the team in the penalty
    // although the limit is 5; in period 5, 4 fouls do so without any late ones.
    return lateFouls > 1 || fouls >= TeamFouls_Limit(period) ? 1 : 0;
}

int32_t TeamFouls_ToGive(int32_t period, int32_t fouls, int32_t lateFouls, float clock)
{
    int32_t give = TeamFouls_Limit(period) - fouls;
    // In the last two minutes the late fouls can only lower the result: with none so far at most 1
    // is left, otherwise 0. In period 4 with 2 fouls and none late, 300 seconds on the clock gives
    // 3 and 90 seconds gives 1.
    if (clock < 120.0f) {
        const int32_t late = lateFouls >= 2 ? 0 : 1 - lateFouls;
        if (give > late) give = late;
    }
    // A team past its limit would come out negative, so the result stops at 0.
    return give > 0 ? give : 0;
}

// Anything but 0 means the away team, unlike FoulsOf, which accepts only 0 and 1.
TEAM_RECORD* OverlayTeam_OfSide(uint32_t side) { return side == 0 ? Game_GetHomeTeam() : Game_GetAwayTeam(); }

PLAYER_RECORD* OverlayTeam_Player(const TEAM_RECORD* team, uint32_t slot)
{
    // The slot is unsigned, so a negative value stored in a binding becomes very large and fails
    // the same range test.
    return team != nullptr && slot < TEAM_PLAYER_SLOTS ? team->players[slot] : nullptr;
}

TEAM_RECORD* OverlayTeam_OfPlayer(const PLAYER_RECORD* player)
{
    if (player == nullptr) return nullptr;
    // The side is read from two bits of the player's record, and either one means away. The teams'
    // slots are not searched, so a record with neither bit set gives the home team whether or not
    // that team lists the player.
    return (player->word32 & 0x18u) != 0 ? Game_GetAwayTeam() : Game_GetHomeTeam();
}

// Returns 0 and leaves the outputs alone for a team outside this game. Otherwise both outputs are
// written, even when the result is 0.
int32_t OverlayTeam_Record(const TEAM_RECORD* team, int32_t* wins, int32_t* losses)
{
    const int32_t side = SideOf(team);
    if (side < 0) return 0;
    // SideOf matched the running game's teams, while the results are read from the teams in the
    // game settings; the side index links the two.
    const TEAM_RECORD* roster[2] = {GameSettings_GetHomeTeam(), GameSettings_GetAwayTeam()};
    int32_t w[2] = {0, 0}, l[2] = {0, 0};
    for (int32_t s = 0; s < 2; ++s) {
        const TEAM_RECORD* t = roster[s];
        // A missing team keeps 0 wins and 0 losses, so it does not prevent the other side's record
        // from showing.
        if (t == nullptr) continue;
        if (GameMode_GetPhase() == kPlayoffPhase) {
            // The team's and its opponent's wins in its latest series.
            w[s] = Bracket_GetTeamSeriesWins(GameMode_GetTeamIndex(t));
            l[s] = Bracket_GetOpponentSeriesWins(GameMode_GetTeamIndex(t));
        } else if (Settings()->gameType == 0 || Demo_IsRunning()) {
            w[s] = t->seasonBytes[0];
            l[s] = t->seasonBytes[1];
        } else {
            w[s] = t->seasonCounters[0];
            l[s] = t->seasonCounters[1];
        }
    }
    *wins = w[side];
    *losses = l[side];
    // Both teams count in this test, which is why the loop fills both sides. A team at 0-0 is
    // shown with its record once the opponent has a result, and only when both are at 0-0 is there
    // none to show.
    return w[0] + l[0] + w[1] + l[1] > 0 ? 1 : 0;
}

// The result is the sum of what MenuCallback_Register returned for the entries, not the length of
// the table.
int32_t TeamCallbacks_Register()
{
    int32_t added = 0;
    for (const NAMED& n : kCallbacks) added += MenuCallback_Register(n.name, n.function);
    return added;
}

PLAYER_RECORD* OverlayTeam_AttachedPlayer(NAME_HASH layout, uint32_t index) { return AttachedPlayer(layout, index); }

// Gives other code the same path as the layouts' logos, so the drill HUD's choice and the hiding
// of a missing logo apply here too.
void OverlayTeam_SetLogo(MATERIAL* material, const TEAM_RECORD* team) { SetLogo(material, TeamLogo(team)); }
