/*
 * Runs the team selection screen in its several game modes: who plays on which side, with which
 * team and uniform, and when the game starts. Everything lives in one shared record, g_ts, next to
 * the game settings, and the team setters here write both so that they agree. An entry action sets
 * the game type and teams in the settings and calls TeamSelect_Setup, the page set-up then resets
 * the animations, and TeamSelect_Update does the work of each frame. Layout callbacks further down
 * read g_ts to fill texts, colours and pictures. Team and uniform changes mostly raise a refresh
 * flag, which RefreshSide later turns into redrawn pictures and reloaded uniform items.
 */
#include "common/code/menus/textedit.h"
#include "common/code/menus/frontendtemplates.h"
#include "hpl/code/menus/teamselect.h"

#include "basketball/code/presence.h"
#include "hpl/code/menus/vipprofile.h"
#include "common/code/menus/quicknav.h"
#include "hpl/code/menus/slideonnavbars.h"

#include "common/code/content/contentutil.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/online/onlinemenu.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/scenelookup.h"
#include "common/code/menus/titlepage.h"
#include "common/code/online/inputsync.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "common/code/roster/standings.h"
#include "common/code/roster/teamrec.h"
#include "common/code/shell/controllerselect.h"
#include "common/code/shell/loadedprofile.h"
#include "common/code/shell/profile.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/loadinganimation.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/layoutdraw.h"
#include "common/code/menus/menucallback.h"
#include "common/code/standins/online.h"
#include "common/code/txt/texthandle.h"
#include "core/hash.h"
#include "core/random.h"
#include "hpl/code/ratings/leaguetables.h"
#include "gfx/view.h"
#include "gfx/device.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "hpl/code/game/game.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/loader/loader.h"
#include "hpl/code/menus/controllerassign.h"
#include "hpl/code/menus/playerezmenu.h"
#include "hpl/code/menus/teamprofile.h"
#include "hpl/code/menus/teamselectoptions.h"
#include "platform/controller.h"
#include "zqresource/resource.h"
#include "core/maths.h"

namespace {

constexpr uint32_t kButtonOptions = MENU_BUTTON_ALTERNATE;
constexpr uint32_t kButtonNextTeam = MENU_BUTTON_PAIR1_INCREASE;
constexpr uint32_t kButtonPrevTeam = MENU_BUTTON_PAIR1_DECREASE;
constexpr uint32_t kButtonNextUniform = MENU_BUTTON_PAIR2_INCREASE;
constexpr uint32_t kButtonPrevUniform = MENU_BUTTON_PAIR2_DECREASE;
constexpr uint32_t kStepButtons = kButtonNextTeam | kButtonPrevTeam | kButtonNextUniform | kButtonPrevUniform;

constexpr int32_t kArenaAllStar = 32;

constexpr NAME_HASH kHomeLogo = TEAM_SELECT_HOME_LOGO, kAwayLogo = TEAM_SELECT_AWAY_LOGO;
constexpr NAME_HASH kHomeJersey = TEAM_SELECT_HOME_JERSEY, kAwayJersey = TEAM_SELECT_AWAY_JERSEY;
constexpr NAME_HASH kControllerPanel = TEAM_SELECT_CONTROLLER_PANEL;
constexpr NAME_HASH kGlow0 = TEAM_SELECT_GLOW0, kGlow1 = TEAM_SELECT_GLOW1;

// The two tiles: element and glow element.
constexpr NAME_HASH kTile[2] = {TEAM_SELECT_TILE0, TEAM_SELECT_TILE1};
constexpr NAME_HASH kGlow[2] = {kGlow0, kGlow1};

// The ten clickable pairs: the panels' team and uniform arrows and the two tiles.
const LAYOUT_NODE_REF kClickable[10] = {
    {TEAM_SELECT_HOME_PANEL, 0x04EFCE16u}, {TEAM_SELECT_HOME_PANEL, 0xD0AEF1C9u}, {TEAM_SELECT_HOME_PANEL, 0x9DE69FACu},
    {TEAM_SELECT_HOME_PANEL, 0x49A7A073u}, {TEAM_SELECT_AWAY_PANEL, 0x04EFCE16u}, {TEAM_SELECT_AWAY_PANEL, 0xD0AEF1C9u},
    {TEAM_SELECT_AWAY_PANEL, 0x9DE69FACu}, {TEAM_SELECT_AWAY_PANEL, 0x49A7A073u}, {TEAM_SELECT_TILE0, 0x5A1F22C4u},
    {TEAM_SELECT_TILE1, 0x5A1F22C4u},
};

TEAM_SELECT_STATE g_ts;

// Index 0 is the home side and 1 the away side in each per-side array and side parameter here.
// This differs from the SIDE_HOME and SIDE_AWAY codes of the settings, which are translated before
// use.
TEAM_SELECT_SIDE& Home() { return g_ts.sides[0]; }
TEAM_SELECT_SIDE& Away() { return g_ts.sides[1]; }

LAYOUT_INSTANCE* Layout(MENU_CONTROLLER* c) { return c != nullptr ? Menu_GetLayout(c) : nullptr; }
void Play(MENU_CONTROLLER* c, NAME_HASH element, NAME_HASH clip)
{
    if (LAYOUT_INSTANCE* l = Layout(c)) Layout_PlayElementAnim(l, element, clip);
}
int32_t Phase(MENU_CONTROLLER* c, NAME_HASH element)
{
    LAYOUT_INSTANCE* l = Layout(c);
    // Without a layout the phase counts as done, so code that waits for an animation to finish is
    // not held up by a page that has none.
    return l != nullptr ? Layout_GetElementPhase(l, element) : LAYOUT_PHASE_DONE;
}

// Leagues where the users pick their teams: none, and the kind treated like none.
int32_t LeagueLetsTeamsChange()
{
    const int32_t league = GameMode_GetType();
    // Of the types 0 to 6, types 0, 3 and 6 let the users choose, while 1, 2, 4 and 5 keep the
    // teams fixed. StepTeam tests the same four fixed types directly.
    return league == 0 || league == 3 || league > 5;
}

// A timer of zero or more also counts as spinning, which is why an idle side must hold a negative
// timer and not zero.
int32_t Spinning() { return Home().spinTimer >= 0.0f || Away().spinTimer >= 0.0f || Home().spinCount > 0 || Away().spinCount > 0; }

uint32_t Playbook(const TEAM_RECORD* team)
{
    // A side without a team still gets a valid playbook number, the default staff value.
    return team != nullptr ? RosterTeam_GetHeadStaffValue(team) : uint32_t(COACH_DEFAULT_STAFF_VALUE);
}

// The uniform a side has chosen: its index in the settings, in the team's list for that side (the
// game's own copies are made only when the game is built).
UNIFORM_RECORD* ChosenUniform(int32_t side)
{
    const GAME_SETTINGS* s = GameSettings_GetRecord();
    // Home and away look in different lists of the team, A and B, so the same number can mean
    // different uniforms on the two sides. The number is only meaningful for the team it was
    // chosen for, hence the uniform resets after a team change.
    return side == 0 ? (g_ts.home != nullptr ? Roster_LookupByNumberA(g_ts.home, s->homeUniform) : nullptr)
                     : (g_ts.away != nullptr ? Roster_LookupByNumberB(g_ts.away, s->awayUniform) : nullptr);
}

// The away counterpart of TeamSelect_SetHomeTeam. It leaves the arena alone, because the arena
// follows the home team.
void ApplyAway(TEAM_RECORD* team)
{
    GameSettings_GetRecord()->playbook[1] = static_cast<int32_t>(Playbook(team));
    g_ts.away = team;
    GameSettings_SetAwayTeam(team);
    // The stored uniform number still refers to the previous team's list, so it is reset before
    // ChosenUniform looks it up in the new one.
    GameSettings_ResetAwayUniform();
    TeamSelect_UpdateRatingTargets();
}

// The game loader's uniform items, loaded again on the next frame.
void UnloadUniformItems()
{
    // Both items are unloaded when either side needs it, and both flags are cleared together.
    // TeamSelect_Update relies on the two flags being equal when it tests just the home one.
    if (Home().itemsLoaded || Away().itemsLoaded) {
        Loader_UnloadItem(GameLoader_GetItemTable(), Hash_Narrow("HOME"));
        Loader_UnloadItem(GameLoader_GetItemTable(), Hash_Narrow("AWAY"));
    }
    Home().itemsLoaded = Away().itemsLoaded = 0;
}

// Re-applies a side's team in the settings after a team, uniform or device change.
void RefreshSide(int32_t side)
{
    // Works only on a raised flag and clears it first, so callers may call this for both sides at
    // any time and several changes before one call cost one refresh.
    TEAM_SELECT_SIDE& s = g_ts.sides[side];
    if (!s.refresh) return;
    s.refresh = 0;
    MenuRenderTarget_Invalidate(u"team_preview");
    MenuRenderTarget_Invalidate(side == 0 ? u"home_jersey" : u"away_jersey");
    // Drops the uniform items of both sides. The cleared flags make the next TeamSelect_Update
    // load them for the teams now in the settings.
    UnloadUniformItems();
    if (side == 0) {
        GameSettings_SetHomeTeam(g_ts.home);
    } else {
        GameSettings_SetAwayTeam(g_ts.away);
    }
    LoadingScreen_TrackTeams();
}

int32_t PadSide(int32_t pad) { return GameSettings_GetControllerSide(pad); }

// One set-team step of a side in a list.
void StepSide(int32_t side, int32_t by, uint32_t mask)
{
    // Only the sign of by counts: any positive value is one step forward, anything else one step
    // back. A null result from the list leaves the side as it was, with no refresh raised.
    TEAM_RECORD* team = side == 0 ? g_ts.home : g_ts.away;
    TEAM_RECORD* next = by > 0 ? TeamList_Next(team, mask) : TeamList_Prev(team, mask);
    if (next == nullptr) return;
    if (side == 0) {
        TeamSelect_SetHomeTeam(next);
    } else {
        TeamSelect_SetAwayTeam(next);
    }
    // Raised after the setter, so that the next RefreshSide redraws the pictures and reloads the
    // uniform items for the new team.
    g_ts.sides[side].refresh = 1;
}

void StepTeam(int32_t pad, int32_t by)
{
    const int32_t league = GameMode_GetType();
    // Leagues of type 1, 2, 4 and 5 and the rookie mode have fixed teams, so the step is ignored
    // whichever caller asked for it.
    if (league == 1 || league == 2 || league == 4 || league == 5 || g_ts.mode == TEAM_SELECT_MODE_ROOKIE) return;
    const int32_t sideCode = PadSide(pad);
    if (sideCode != SIDE_HOME && sideCode != SIDE_AWAY) return;
    const int32_t side = sideCode == SIDE_HOME ? 0 : 1;
    // While a random spin still has picks left, manual steps on that side are ignored; the next
    // pick would replace them anyway.
    if (g_ts.sides[side].spinCount > 0) return;
    const uint32_t mask = TeamSelect_GetTeamMask();
    StepSide(side, by, mask);
    g_ts.sides[side].userChanged = 1;
    if (side == 0) {
        GameSettings_ResetHomeUniform();
    } else {
        GameSettings_ResetAwayUniform();
    }
    // A zero mask means the mode offers no choice of teams, so no step sound is played.
    if (mask != 0) Cue_PlayByName(by > 0 ? u"Ambient: Menu Inc Item" : u"Ambient: Menu Dec Item");
}

// A team not in the selectable list steps on until it is; a list without a member keeps it.
void MakeSelectable(int32_t side, uint32_t mask)
{
    const uint32_t unlocked = GameSettings_GetUnlockedKindMask();
    const int32_t count = TeamList_Count(mask);
    // The team is tested before each step, so one that is already allowed is left untouched. The
    // loop is bounded by the list's length: with 3 teams there are at most 4 tests, which keeps a
    // team that never passes from looping forever.
    for (int32_t i = 0; i <= count; ++i) {
        TEAM_RECORD* team = side == 0 ? g_ts.home : g_ts.away;
        // Membership is tested by walking: one step forward and one back returns to the same team
        // when it is in the list.
        if (team != nullptr && TeamList_Prev(TeamList_Next(team, unlocked), unlocked) == team) return;
        if (count == 0) break;
        StepSide(side, 1, mask);
    }
    // Still not a member: the whole list was tried; the team the settings had stays.
}

void RebuildEntries()
{
    int32_t n = 0;
    TEAM_SELECT_ENTRY previous[TEAM_SELECT_PADS];
    const int32_t before = g_ts.entryCount;
    // The old list is copied first because the entries are rewritten in place below, and a pad can
    // move to another index.
    for (int32_t i = 0; i < before; ++i) previous[i] = g_ts.entries[i];
    for (int32_t pad = 0; pad < TEAM_SELECT_PADS; ++pad) {
        if (!InputSync_IsPadConnected(pad, 0)) continue;
        // Pads are packed in pad order and keep their column. If pads 0 and 2 were active and pad
        // 1 connects, pad 2 moves from entry 1 to entry 2 with its position, and pad 1 starts in
        // the centre.
        int32_t position = TEAM_SELECT_POS_CENTRE;
        for (int32_t i = 0; i < before; ++i)
            if (previous[i].pad == pad) position = previous[i].position;
        g_ts.entries[n++] = TEAM_SELECT_ENTRY{pad, position};
    }
    g_ts.entryCount = n;
}

int32_t EntriesAt(int32_t position)
{
    int32_t n = 0;
    for (int32_t i = 0; i < g_ts.entryCount; ++i) n += g_ts.entries[i].position == position ? 1 : 0;
    return n;
}

// The position a pad takes for its side while the side has room.
int32_t PositionFor(int32_t sideCode)
{
    // A full side yields the centre position instead. The caller's pad then waits there, although
    // the settings still have it on the side.
    if (sideCode == SIDE_HOME && EntriesAt(TEAM_SELECT_POS_HOME) < g_ts.capacity[0]) return TEAM_SELECT_POS_HOME;
    if (sideCode == SIDE_AWAY && EntriesAt(TEAM_SELECT_POS_AWAY) < g_ts.capacity[1]) return TEAM_SELECT_POS_AWAY;
    return TEAM_SELECT_POS_CENTRE;
}

// The pointer goes into the packed list and holds until RebuildEntries runs again. A pad that is
// not connected has no entry and gives null.
TEAM_SELECT_ENTRY* EntryOf(int32_t pad)
{
    for (int32_t i = 0; i < g_ts.entryCount; ++i)
        if (g_ts.entries[i].pad == pad) return &g_ts.entries[i];
    return nullptr;
}

// The position is stored twice: by pad number, which survives a disconnect, and in the pad's
// entry, which is what the screen shows and what the room on a side is counted from. Writing both
// keeps them in step.
void SetPosition(int32_t pad, int32_t position)
{
    if (pad < 0 || pad >= TEAM_SELECT_PADS) return;
    g_ts.positions[pad] = position;
    if (TEAM_SELECT_ENTRY* e = EntryOf(pad)) e->position = position;
}

void ClearSides()
{
    for (int32_t side = 0; side < 2; ++side) {
        TEAM_SELECT_SIDE& s = g_ts.sides[side];
        // Negative means no spin. Zero would make Spinning report a running one and block the
        // start of the game and the options.
        s.spinTimer = -1.0f;
        s.spinCount = 0;
        s.spinPool = 0;
        s.userChanged = 0;
        s.refresh = 0;
    }
}

void StepUniformSide(int32_t side, int32_t by)
{
    TEAM_SELECT_SIDE& s = g_ts.sides[side];
    if (s.spinCount > 0) return;
    const TEAM_RECORD* team = side == 0 ? g_ts.home : g_ts.away;
    if (team == nullptr) return;
    const int32_t count = side == 0 ? Roster_CountHomeUniforms(team) : Roster_CountAwayUniforms(team);
    // With a single uniform there is nothing to step to, so neither the sound nor the refresh
    // happens.
    if (count <= 1) return;
    if (side == 0) {
        if (by > 0) GameSettings_NextHomeUniform(); else GameSettings_PrevHomeUniform();
    } else {
        if (by > 0) GameSettings_NextAwayUniform(); else GameSettings_PrevAwayUniform();
    }
    Cue_PlayByName(by > 0 ? u"Ambient: Menu Inc Item" : u"Ambient: Menu Dec Item");
    s.refresh = 1;
    // Refreshes at once instead of waiting for the next frame's update, so the flag raised above
    // is already used up on return.
    RefreshSide(side);
}

// Starts the random selection of one side. Pool 0 draws from the list of mask 1, pool 1 from the
// teams that the mode allows.
void StartSpin(int32_t side, int32_t pool)
{
    TEAM_SELECT_SIDE& s = g_ts.sides[side];
    // The buttons are tested while held, on each frame, so a spin in progress must not be started
    // over; otherwise it would not count down.
    if (s.spinCount > 0) return;
    Cue_PlayByName(u"Ambient: Random Team Select");
    s.spinCount = TEAM_SELECT_SPIN_PICKS;
    s.spinPool = pool;
    // Zero makes the timer due on the next subtraction, so the first pick comes in the same
    // TeamSelect_RandomTeams call that started the spin.
    s.spinTimer = 0.0f;
    s.userChanged = 0;
}

void Pick(int32_t side)
{
    TEAM_SELECT_SIDE& s = g_ts.sides[side];
    const uint32_t mask = s.spinPool == 0 ? 1u : TeamSelect_GetTeamMask();
    if (mask == 0) return;
    const int32_t count = TeamList_Count(mask);
    if (count <= 0) return;  // an empty pool has nothing to pick
    // The remainder gives 0 to count - 1, and the loop below makes one step more than that. With
    // 30 teams and a remainder of 4, the side moves 5 steps on.
    const int32_t n = static_cast<int32_t>(Rand_GlobalNext64() % static_cast<uint64_t>(count));
    // Goes through StepSide for each step, so the settings, ratings and refresh flag are already
    // right for the team it stops on.
    for (int32_t i = 0; i <= n; ++i) StepSide(side, 1, mask);
    s.userChanged = 0;
}

void InvalidatePreview() { MenuRenderTarget_Invalidate(u"team_preview"); }

}  // namespace

const TEAM_SELECT_STATE* TeamSelect_GetState() { return &g_ts; }

void TeamSelect_Reset()
{
    g_ts = TEAM_SELECT_STATE{};
    // The cleared record still needs the idle value of the spin timers, which is -1 and not zero.
    ClearSides();
}

// The list mask of the teams that users may choose from. Zero has a meaning of its own, fixed
// teams: callers test for it to skip stepping, the neighbours' logos and the change-team hint.
uint32_t TeamSelect_GetTeamMask()
{
    switch (g_ts.mode) {
    case TEAM_SELECT_MODE_ONLINE:
    case TEAM_SELECT_MODE_TOURNAMENT:
    case TEAM_SELECT_MODE_LEAGUE:
    case TEAM_SELECT_MODE_ROOKIE:
        return 0;
    default:
        return GameSettings_GetUnlockedKindMask();
    }
}

// Stores offence, defence and blended rating as fractions from 0 to 1, in that order; the bars in
// TeamSelect_Update read them in reverse. A side without a team gets zeros, and its bars sink to
// their minimum.
void TeamSelect_UpdateRatingTargets()
{
    const TEAM_RECORD* teams[2] = {g_ts.home, g_ts.away};
    for (int32_t side = 0; side < 2; ++side) {
        float* t = g_ts.sides[side].targets;
        t[0] = teams[side] != nullptr ? Math_Clamp01(RosterTeam_GetOffenseRating(teams[side])) : 0.0f;
        t[1] = teams[side] != nullptr ? Math_Clamp01(RosterTeam_GetDefenseRating(teams[side])) : 0.0f;
        t[2] = teams[side] != nullptr ? Math_Clamp01(RosterTeam_GetBlendedRating0(teams[side])) : 0.0f;
    }
}

// Sets the home team in g_ts and the settings together with all that depends on it: playbook,
// uniform, rating targets and arena. Going past this function and setting only one of the two
// records would leave the screen and the game with different teams.
void TeamSelect_SetHomeTeam(TEAM_RECORD* team)
{
    GameSettings_GetRecord()->playbook[0] = static_cast<int32_t>(Playbook(team));
    g_ts.home = team;
    GameSettings_SetHomeTeam(team);
    GameSettings_ResetHomeUniform();
    TeamSelect_UpdateRatingTargets();
    ARENA_RECORD* arena = team != nullptr ? team->arena : nullptr;
    // Teams of kind 5 or 6 in a running league, from season 1 on, play in the special arena
    // instead of their own. If that arena is not found, the team's own stays.
    if (team != nullptr && (team->kind == 5 || team->kind == 6) && GameMode_GetType() != 0 && GameMode_GetSeasonNumber() > 0) {
        if (ARENA_RECORD* special = Roster_FindArenaById(kArenaAllStar, nullptr)) arena = special;
    }
    // A null team passes a null arena, so the previous home team's arena does not linger.
    GameSettings_SetArena(arena);
}

void TeamSelect_SetAwayTeam(TEAM_RECORD* team) { ApplyAway(team); }

// Brings g_ts, the controller sides and the settings to a common starting state for one mode. The
// entry functions must have put the teams and, where it matters, the game type into the settings
// beforehand, because both are read here.
void TeamSelect_Setup(MENU_CONTROLLER* controller, int32_t mode)
{
    const int32_t pad = Menu_GetPad(controller);
    // The side profiles of an earlier game are dropped here and looked up again when the game
    // starts.
    GameSettings_SetHomeSideProfile(nullptr);
    GameSettings_SetAwaySideProfile(nullptr);
    g_ts.returnToTitle = 0;
    g_ts.randomAllowed = 1;
    g_ts.mode = mode;
    // The pad number is used as an index and as a profile slot, so each use below is guarded by
    // this range test.
    const bool padOk = pad >= 0 && pad < TEAM_SELECT_PADS;
    switch (mode) {
    case TEAM_SELECT_MODE_ONLINE:
        ControllerSelect_Restart(1, 1);
        break;
    case TEAM_SELECT_MODE_QUICK:
    case TEAM_SELECT_MODE_ROOKIE:
    case TEAM_SELECT_MODE_SITUATION:
    case TEAM_SELECT_MODE_PRACTICE:
        ControllerSelect_Restart(1, 1);
        // The pad that opened the screen starts on the home side. This has to follow the restart
        // of the controller selection, which would otherwise act on it afterwards.
        if (padOk) GameSettings_SetControllerSide(pad, SIDE_HOME);
        if (mode == TEAM_SELECT_MODE_ROOKIE) g_ts.randomAllowed = 0;
        if (mode == TEAM_SELECT_MODE_PRACTICE) {
            for (int32_t slot = 0; slot < TEAM_SELECT_PADS; ++slot) GameSettings_SetSavedControllerProfile(slot, nullptr);
            // In game type 4 no one may move to the away side.
            if (GameSettings_GetGameType() == 4) ControllerSelect_SetAllowAway(0);
        }
        break;
    case TEAM_SELECT_MODE_TOURNAMENT:
    case TEAM_SELECT_MODE_LEAGUE: {
        g_ts.randomAllowed = 0;
        ControllerSelect_Restart(1, 1);
        const int32_t homeUser = GameMode_IsUserTeam(GameSettings_GetHomeTeam());
        const int32_t awayUser = GameMode_IsUserTeam(GameSettings_GetAwayTeam());
        // The pad is placed only when exactly one of the two teams belongs to a user. With both or
        // neither there is no clear side, so it stays where the restart left it.
        if (padOk && homeUser && !awayUser) GameSettings_SetControllerSide(pad, SIDE_HOME);
        if (padOk && awayUser && !homeUser) GameSettings_SetControllerSide(pad, SIDE_AWAY);
        if (mode == TEAM_SELECT_MODE_LEAGUE) {
            const int32_t phase = GameMode_GetPhase();
            // Only phase 13 gives game type 2. Phases 11 and 12 give 1, like the rest.
            GameSettings_SetGameType(phase == 11 || phase == 12 ? 1 : (phase == 13 ? 2 : 1));
        }
        break;
    }
    default:
        break;
    }
    if ((mode == TEAM_SELECT_MODE_QUICK || mode == TEAM_SELECT_MODE_TOURNAMENT || mode == TEAM_SELECT_MODE_LEAGUE ||
         mode == TEAM_SELECT_MODE_ROOKIE) &&
        Game_AllowsProfileStats() && padOk) {
        // An inactive profile slot stores null, which clears a profile left from an earlier user
        // of that pad.
        GameSettings_SetControllerProfile(pad, Profile_IsSlotActive(pad) ? Profile_GetSlot(pad) : nullptr);
    }
    ControllerSelect_ResetEntries();
    // Has to come before the teams are made selectable, because it clears the refresh flags that
    // those steps raise.
    ClearSides();
    // Takes the teams from the settings and sends them back through the setters here, which fills
    // g_ts and the playbooks, arena and rating targets that go with them.
    TeamSelect_SetHomeTeam(GameSettings_GetHomeTeam());
    ApplyAway(GameSettings_GetAwayTeam());
    const uint32_t mask = TeamSelect_GetTeamMask();
    // Modes with fixed teams skip this, so a league's or tournament's pairing is not moved to
    // another team.
    if (mask != 0) {
        TEAM_RECORD* home = g_ts.home;
        MakeSelectable(0, mask);
        if (g_ts.home != home) Home().refresh = 1;
        TEAM_RECORD* away = g_ts.away;
        MakeSelectable(1, mask);
        if (g_ts.away != away) Away().refresh = 1;
    }
    TeamSelectOptions_SetWord(TEAMSELECT_OPTION_220, 0);
    TeamSelectOptions_SetWord(TEAMSELECT_OPTION_224, 0);
    GameSettings_ResetHomeUniform();
    GameSettings_ResetAwayUniform();
    for (TEAM_SELECT_SIDE& side : g_ts.sides)
        for (float& bar : side.bars) bar = 0.0f;
    TeamSelect_UpdateRatingTargets();
    // With the count at zero RebuildEntries finds no earlier positions, so columns from a previous
    // visit are not carried over.
    g_ts.entryCount = 0;
    RebuildEntries();
    for (int32_t p = 0; p < TEAM_SELECT_PADS; ++p) g_ts.positions[p] = TEAM_SELECT_POS_CENTRE;
    for (int32_t i = 0; i < g_ts.entryCount; ++i) g_ts.entries[i].position = TEAM_SELECT_POS_CENTRE;
    g_ts.capacity[0] = g_ts.capacity[1] = TEAM_SELECT_SIDE_CAPACITY;
    // The sides chosen above become columns only now, after the entry list exists; SetPosition
    // would otherwise update just the per-pad array. Pads without a side stay in the centre.
    for (int32_t p = 0; p < TEAM_SELECT_PADS; ++p) {
        const int32_t side = GameSettings_GetControllerSide(p);
        if (side == SIDE_HOME) SetPosition(p, TEAM_SELECT_POS_HOME);
        if (side == SIDE_AWAY) SetPosition(p, TEAM_SELECT_POS_AWAY);
    }
}

void TeamSelect_PrepareQuickStart(MENU_CONTROLLER* controller)
{
    GameSettings_SetGameType(0);
    GameSettings_GetRecord()->playersPerSide = 5;
    // In a nested flow the return menu is left as it is; otherwise the game comes back to the menu
    // now on top.
    if (!Menu_IsNestedFlow(controller)) Game_SetReturnMenu(Menu_GetTop(controller));
    Presence_SetMode(13);
    // The default teams must be in the settings before TeamSelect_Setup, which reads them from
    // there.
    GameSettings_SetHomeTeam(GameSettings_GetDefaultHomeTeam());
    GameSettings_SetAwayTeam(GameSettings_GetDefaultAwayTeam());
    TeamSelect_Setup(controller, TEAM_SELECT_MODE_QUICK);
    // Starts a full countdown, which TeamSelect_IdleTimer runs down on this screen.
    g_ts.idleTimer = TEAM_SELECT_IDLE_SECONDS;
}

void TeamSelect_NextTeam(int32_t pad) { StepTeam(pad, 1); }
void TeamSelect_PrevTeam(int32_t pad) { StepTeam(pad, -1); }

// The step applies to the side that the pad is on. A pad without a side changes nothing.
void TeamSelect_StepUniform(int32_t pad, int32_t by)
{
    const int32_t side = PadSide(pad);
    if (side == SIDE_HOME) StepUniformSide(0, by);
    if (side == SIDE_AWAY) StepUniformSide(1, by);
}

// Starts and advances the random selection on both sides. A spin makes one pick at once and then
// one for each TEAM_SELECT_SPIN_SECONDS until its count is used up, and the team of the last pick
// stays.
void TeamSelect_RandomTeams(MENU_CONTROLLER* controller)
{
    if (!g_ts.randomAllowed || !LeagueLetsTeamsChange() || g_ts.mode == TEAM_SELECT_MODE_ROOKIE) return;
    for (int32_t pad = 0; pad < TEAM_SELECT_PADS; ++pad) {
        const uint32_t held = Menu_GetHeldButtons(controller, pad, 0);
        const int32_t sideCode = PadSide(pad);
        if (sideCode != SIDE_HOME && sideCode != SIDE_AWAY) continue;
        const int32_t side = sideCode == SIDE_HOME ? 0 : 1;
        // Both bits must be down, so holding just one direction still counts as an ordinary step.
        // The team pair draws from mask 1 and the uniform pair from all allowed teams.
        if ((held & (kButtonNextTeam | kButtonPrevTeam)) == (kButtonNextTeam | kButtonPrevTeam)) StartSpin(side, 0);
        if ((held & (kButtonNextUniform | kButtonPrevUniform)) == (kButtonNextUniform | kButtonPrevUniform)) StartSpin(side, 1);
    }
    const float dt = Menu_GetFrameTime(controller);
    for (int32_t side = 0; side < 2; ++side) {
        TEAM_SELECT_SIDE& s = g_ts.sides[side];
        // Skips a side that is idle, which keeps its timer at -1 instead of letting it run further
        // down.
        if (s.spinTimer < 0.0f && s.spinCount <= 0) continue;
        s.spinTimer -= dt;
        if (s.spinCount > 0 && s.spinTimer <= 0.0f) {
            s.spinTimer = TEAM_SELECT_SPIN_SECONDS;
            Pick(side);
            --s.spinCount;
            // Back to the idle value after the last pick; otherwise the timer just set would keep
            // Spinning true for a while longer.
            if (s.spinCount == 0) s.spinTimer = -1.0f;
        }
    }
}

// Moves each of the two large tiles towards its pad's column, one clip at a time. The state in
// g_ts.tiles is 0 hidden, 1 centre, 2 home and 3 away, and it records the place where the running
// clip ends.
void TeamSelect_AnimateControllerTiles(MENU_CONTROLLER* c)
{
    for (int32_t tile = 0; tile < 2; ++tile) {
        // A tile still in motion is left alone, so a quick change of side is caught up with once
        // its clip has ended rather than cutting it off.
        if (Phase(c, kTile[tile]) != LAYOUT_PHASE_DONE) continue;
        int32_t& state = g_ts.tiles[tile];
        // With one pad the second tile is hidden, and with three or more both are, because the
        // grid shows the pads then.
        if (g_ts.entryCount <= 2 && tile < g_ts.entryCount) {
            const int32_t position = g_ts.entries[tile].position;
            if (position == TEAM_SELECT_POS_HOME) {
                if (state == 1) {
                    Play(c, kTile[tile], 0x6172AEBFu);
                    Play(c, kGlow[tile], 0xEA89F898u);
                    state = 2;
                } else if (state == 0) {
                    Play(c, kTile[tile], 0x927B28E5u);
                    Play(c, kGlow[tile], 0xEA89F898u);
                    state = 2;
                } else if (state == 3) {
                    // There is no direct clip from away to home. The tile goes to the centre
                    // first, and the next pass, now in state 1, takes it on to home.
                    Play(c, kTile[tile], 0x9874B4C4u);
                    Play(c, kGlow[tile], TEAM_SELECT_CLIP_GLOW_OFF);
                    state = 1;
                }
            } else if (position == TEAM_SELECT_POS_AWAY) {
                if (state == 1) {
                    Play(c, kTile[tile], 0xB6FB00BEu);
                    Play(c, kGlow[tile], 0x5AC0CCC9u);
                    state = 3;
                } else if (state == 0) {
                    Play(c, kTile[tile], 0x45F286E4u);
                    Play(c, kGlow[tile], 0x5AC0CCC9u);
                    state = 3;
                } else if (state == 2) {
                    // The same detour in the other direction: home to centre now, then centre to
                    // away when this clip is done.
                    Play(c, kTile[tile], 0x28459877u);
                    Play(c, kGlow[tile], TEAM_SELECT_CLIP_GLOW_OFF);
                    state = 1;
                }
            } else if (state != 1) {
                // The clip depends on where the tile comes from: home, away, or hidden. The first
                // two are the same clips as in the detours above.
                const NAME_HASH clip = state == 2 ? 0x28459877u : (state == 3 ? 0x9874B4C4u : 0x49ACBE11u);
                Play(c, kTile[tile], clip);
                Play(c, kGlow[tile], TEAM_SELECT_CLIP_GLOW_OFF);
                state = 1;
            }
        } else if (state != 0) {
            // A tile that is no longer used leaves from its present place, so each of the three
            // visible states has its own clip out.
            const NAME_HASH clip = state == 1 ? 0x8F7EB923u : (state == 2 ? 0x3C5D03BDu : 0xEBD4ADBCu);
            Play(c, kTile[tile], clip);
            Play(c, kGlow[tile], TEAM_SELECT_CLIP_GLOW_OFF);
            state = 0;
        }
        // Once the glow's own clip has ended and the home panel stands, the side's glow clip is
        // played again, which keeps it going while the tile stays on that side.
        if (Phase(c, kGlow[tile]) == LAYOUT_PHASE_DONE && Phase(c, TEAM_SELECT_HOME_PANEL) == LAYOUT_PHASE_DONE) {
            if (state == 2) Play(c, kGlow[tile], 0x42CEFA6Cu);
            if (state == 3) Play(c, kGlow[tile], 0xF287CE3Du);
        }
    }
}

// Moves a pad one column: from away to the centre, or from the centre to home if there is room. A
// pad already at home, or facing a full side, stays.
void TeamSelect_StepTowardHome(int32_t pad)
{
    if (pad < 0 || pad >= TEAM_SELECT_PADS) return;
    if (g_ts.positions[pad] == TEAM_SELECT_POS_AWAY) {
        SetPosition(pad, TEAM_SELECT_POS_CENTRE);
    } else if (g_ts.positions[pad] == TEAM_SELECT_POS_CENTRE && EntriesAt(TEAM_SELECT_POS_HOME) < g_ts.capacity[0]) {
        SetPosition(pad, TEAM_SELECT_POS_HOME);
    }
    InvalidatePreview();
    // Uses up refreshes that are already pending; for a side with no raised flag this does
    // nothing.
    RefreshSide(0);
    RefreshSide(1);
}

void TeamSelect_StepTowardAway(int32_t pad)
{
    if (pad < 0 || pad >= TEAM_SELECT_PADS) return;
    if (g_ts.positions[pad] == TEAM_SELECT_POS_HOME) {
        SetPosition(pad, TEAM_SELECT_POS_CENTRE);
    } else if (g_ts.positions[pad] == TEAM_SELECT_POS_CENTRE && EntriesAt(TEAM_SELECT_POS_AWAY) < g_ts.capacity[1]) {
        // The mirror of the home step; the room is counted against the away side's own capacity.
        SetPosition(pad, TEAM_SELECT_POS_AWAY);
    }
    InvalidatePreview();
    RefreshSide(0);
    RefreshSide(1);
}

// Opens the game in the way the mode needs. A push leaves this screen underneath to come back to,
// while a replace takes it off the stack.
void TeamSelect_Proceed(MENU_CONTROLLER* controller)
{
    switch (g_ts.mode) {
    case TEAM_SELECT_MODE_QUICK:
    case TEAM_SELECT_MODE_PRACTICE:
        // Remembered before the push: when this page is set up again after the game,
        // TeamSelect_PageSetUp sees the flag and leaves for the title.
        if (Menu_IsNestedFlow(controller)) g_ts.returnToTitle = 1;
        Menu_Push(controller, &Game_Menu);
        break;
    case TEAM_SELECT_MODE_SITUATION:
    case TEAM_SELECT_MODE_ROOKIE:
        Menu_Push(controller, &Game_Menu);
        break;
    case TEAM_SELECT_MODE_LEAGUE:
        // With the VIP option set, the league flow goes through the profile's team assignment
        // screen, which is pushed, so this screen stays below it.
        if (TeamSelectOptions_Word(TEAMSELECT_OPTION_VIP) != 0) {
            Menu_Push(controller, &VIPProfileMenu_TeamAssign);
        } else {
            Menu_Replace(controller, &Game_Menu);
        }
        break;
    case TEAM_SELECT_MODE_TOURNAMENT:
        Menu_Replace(controller, &Game_Menu);
        break;
    case TEAM_SELECT_MODE_ONLINE:
        // The stack is first cut down to a blank online page, so that the game returns to that
        // page and not to this selection.
        Menu_PopToBaseAndReplace(controller, &OnlineMenu_Blank);
        Menu_Push(controller, &Game_Menu);
        break;
    default:
        break;
    }
}

// Runs on select and confirm. Each test drops the press without a message from here: the panels
// are still coming in, the controller assignment is refused, or a random spin has not settled.
void TeamSelect_StartGame(MENU_CONTROLLER* controller)
{
    if (Phase(controller, TEAM_SELECT_HOME_PANEL) != LAYOUT_PHASE_DONE) return;
    if (!ControllerAssign_Check(controller)) return;
    // Online the spin test is skipped.
    if (!InputSync_IsOnline() && Spinning()) return;
    // The profiles cleared in TeamSelect_Setup are filled in here, at the last moment, from the
    // loaded home and away profiles. With the online mode flag set they are left as they are.
    if (!OnlineMenu_GetModeFlag()) {
        GameSettings_SetHomeSideProfile(LoadedProfile_Find(LOADED_PROFILE_HOME));
        GameSettings_SetAwaySideProfile(LoadedProfile_Find(LOADED_PROFILE_AWAY));
    }
    Cue_PlayByName(u"Ambient: Game Start");
    TeamSelect_Proceed(controller);
}

// Returns 1 only when the options page was opened; the caller then stops handling input, because
// another page is on top.
int32_t TeamSelect_OpenOptions(MENU_CONTROLLER* controller, int32_t pad)
{
    const int32_t type = GameSettings_GetGameType();
    const int32_t kind = GameSettings_GetPracticeKind();
    // The same types and kinds for which TeamSelect_PageSetUp leaves the options hint empty. The
    // two conditions have to be changed together.
    if (type == 9 || (type == 4 && (kind == 2 || kind == 3))) return 0;
    const MENU_DEFINITION* top = Menu_GetTop(controller);
    if (top == nullptr || (top->flags & MENU_DEF_SELECT_SOUND) == 0) return 0;
    if (Spinning()) return 0;
    // Consumed before the online test, so online the press is used up although no page opens.
    InputSync_ConsumeButtons(pad, 0, kButtonOptions);
    if (InputSync_IsOnline()) return 0;
    Menu_Push(controller, g_ts.mode == TEAM_SELECT_MODE_LEAGUE ? &TeamSelectMenu_RestrictedOptionsMenu
                                                               : &TeamSelectMenu_OptionsMenu);
    Cue_PlayByName(u"Ambient: Menu Select");
    return 1;
}

// Turns a click on a panel arrow or a tile into the matching pad action, and returns 1 when it did
// something with the click.
int32_t TeamSelect_PointerClick(MENU_CONTROLLER* controller, int32_t)
{
    if (controller == nullptr || controller->hovered.element == nullptr || controller->hovered.object == nullptr) return 0;
    const NAME_HASH element = static_cast<const LAYOUT_ELEMENT*>(controller->hovered.element)->name;
    const char16_t* actionName = Node_GetText(controller->hovered.object, SCENE_PROP_TEXT_NAME);
    const NAME_HASH action = actionName != nullptr ? Hash_Wide(actionName) : 0;
    int32_t homePad = -1, awayPad = -1;
    for (int32_t p = 0; p < TEAM_SELECT_PADS; ++p) {
        if (!InputSync_IsPadConnected(p, 0)) continue;
        // Later pads overwrite earlier ones, so with several pads on a side the highest number
        // stands for it.
        if (PadSide(p) == SIDE_HOME) homePad = p;
        if (PadSide(p) == SIDE_AWAY) awayPad = p;
    }
    // The team and uniform steps work by pad, so a click on a panel needs a pad on that side.
    // Without one pad stays -1 and the click falls through to the tiles, where a panel matches
    // nothing.
    const int32_t pad = element == TEAM_SELECT_HOME_PANEL ? homePad : (element == TEAM_SELECT_AWAY_PANEL ? awayPad : -1);
    if (pad >= 0) {
        // Fixed teams block only the two team arrows. The uniform arrows below still work.
        if (LeagueLetsTeamsChange() && g_ts.mode != TEAM_SELECT_MODE_ROOKIE) {
            // The numbers compared here are the node hashes listed in kClickable, so a changed
            // arrow has to be changed in both places.
            if (action == 0x04EFCE16u) {
                TeamSelect_NextTeam(pad);
                return 1;
            }
            if (action == 0xD0AEF1C9u) {
                TeamSelect_PrevTeam(pad);
                return 1;
            }
        }
        if (action == 0x9DE69FACu || action == 0x49A7A073u) {
            TeamSelect_StepUniform(pad, action == 0x9DE69FACu ? 1 : -1);
            return 1;
        }
        return 0;
    }
    for (int32_t tile = 0; tile < 2; ++tile) {
        if (element != kTile[tile]) continue;
        const float across = controller->hoverFraction;
        // The tile is split across its width: 0.3 moves the pad towards away, 0.7 towards home,
        // and the middle from 0.4 to 0.6 does nothing.
        if (across < 0.4f) {
            ControllerSelect_MoveAway(tile);
            return 1;
        }
        if (across > 0.6f) {
            ControllerSelect_MoveHome(tile);
            return 1;
        }
        return 0;
    }
    return 0;
}

// Returns the quick start screen to the title when nobody touches a pad for
// TEAM_SELECT_IDLE_SECONDS. It is listed only in the quick start's frame actions.
void TeamSelect_IdleTimer(MENU_CONTROLLER* controller)
{
    for (int32_t slot = 0; slot < TEAM_SELECT_PADS; ++slot) {
        bool active = InputSync_GetPressedButtons(slot, 0) != 0;
        for (int32_t axis = 0; axis < 2 && !active; ++axis) {
            const float v = InputSync_GetAnalogButton(slot, 0, axis);
            // Stick values up to half way in either direction are ignored, so a stick that rests
            // slightly off centre does not keep the screen alive.
            active = v > 0.5f || v < -0.5f;
        }
        if (active) g_ts.idleTimer = TEAM_SELECT_IDLE_SECONDS;
    }
    // Text entry or an overlay stops the countdown without refilling it. Input is still noticed
    // above and does refill it.
    if (TextEdit_GetResult() || Menu_IsUnderOverlay(controller)) return;
    g_ts.idleTimer -= Menu_GetFrameTime(controller);
    if (g_ts.idleTimer > 0.0f) return;
    // Refilled before leaving, so the expired value is not found on the next call.
    g_ts.idleTimer = TEAM_SELECT_IDLE_SECONDS;
    // Clears the current and the saved side and profile of each pad, so the next user does not
    // inherit the choices of the one who left.
    for (int32_t slot = 0; slot < TEAM_SELECT_PADS; ++slot) {
        GameSettings_SetControllerSide(slot, SIDE_NONE);
        GameSettings_SetSavedControllerSide(slot, SIDE_NONE);
        GameSettings_SetControllerProfile(slot, nullptr);
        GameSettings_SetSavedControllerProfile(slot, nullptr);
    }
    TitlePage_ReturnToRoot();
}

// One frame of the screen, in numbered steps whose order matters: the pad list is settled first,
// the pictures and bars follow the teams, and then input is read. A team changed by input is
// therefore shown on the next frame.
void TeamSelect_Update(MENU_CONTROLLER* c)
{
    // 1-2: the active list follows the connected pads; a pad that went refreshes both teams.
    for (int32_t i = 0; i < g_ts.entryCount; ++i) {
        // Has to look at the old list, because RebuildEntries drops the pads that are gone.
        if (!InputSync_IsPadConnected(g_ts.entries[i].pad, 0)) Home().refresh = Away().refresh = 1;
    }
    RebuildEntries();
    // 3: an entry takes its pad's position when that position has room.
    for (int32_t i = 0; i < g_ts.entryCount; ++i) {
        TEAM_SELECT_ENTRY& e = g_ts.entries[i];
        const int32_t want = g_ts.positions[e.pad];
        if (want == e.position) continue;
        // An entry is new in the centre after its pad connects, and this brings it back to the
        // pad's stored column. A side takes five; a sixth entry keeps its column and tries again
        // on each frame.
        if (want == TEAM_SELECT_POS_CENTRE || (want == TEAM_SELECT_POS_HOME && EntriesAt(TEAM_SELECT_POS_HOME) < 5) ||
            (want == TEAM_SELECT_POS_AWAY && EntriesAt(TEAM_SELECT_POS_AWAY) < 5)) {
            e.position = want;
        }
    }
    // 4: the grid while more than two pads are active.
    if (g_ts.entryCount > 2 && !g_ts.grid) {
        Play(c, kControllerPanel, TEAM_SELECT_CLIP_TO_GRID);
        g_ts.grid = 1;
    } else if (g_ts.entryCount <= 2 && g_ts.grid) {
        Play(c, kControllerPanel, TEAM_SELECT_CLIP_TO_TILES);
        g_ts.grid = 0;
    }
    // 5: the uniform items.
    if (!Home().itemsLoaded) {
        Loader_LoadItem(GameLoader_GetItemTable(), Hash_Narrow("HOME"));
        Loader_LoadItem(GameLoader_GetItemTable(), Hash_Narrow("AWAY"));
        Home().itemsLoaded = Away().itemsLoaded = 1;
        Home().flipTimer = Away().flipTimer = 0.0f;
    }
    // 6: the logos shown and those a step away, so that they are there before they show.
    TeamSelect_FindLogo(g_ts.home);
    TeamSelect_FindLogo(g_ts.away);
    if (const uint32_t mask = TeamSelect_GetTeamMask()) {
        for (TEAM_RECORD* t : {g_ts.home, g_ts.away}) {
            if (t == nullptr) continue;
            TeamSelect_FindLogo(TeamList_Next(t, mask));
            TeamSelect_FindLogo(TeamList_Prev(t, mask));
        }
    }
    // 7.
    TeamSelect_AnimateControllerTiles(c);
    const NAME_HASH logos[2] = {kHomeLogo, kAwayLogo};
    const TEAM_RECORD* teams[2] = {g_ts.home, g_ts.away};
    UNIFORM_RECORD* uniforms[2] = {ChosenUniform(0), ChosenUniform(1)};
    for (int32_t side = 0; side < 2; ++side) {
        TEAM_SELECT_SIDE& s = g_ts.sides[side];
        TEAM_SELECT_SIDE& other = g_ts.sides[1 - side];
        // 8: a new uniform shows on its side once the logo's animation is done.
        if (s.uniform != uniforms[side]) {
            // Recorded whether or not the turn below happens. If the logo's clip is still running,
            // the jersey picture is redrawn but the panel does not turn to it just for this
            // change.
            s.uniform = uniforms[side];
            MenuRenderTarget_Invalidate(side == 0 ? u"home_jersey" : u"away_jersey");
            if (Phase(c, logos[side]) == LAYOUT_PHASE_DONE) {
                s.flipTime = TEAM_SELECT_FLIP_UNIFORM;
                s.flipDirection = 1;
                s.flipTimer = 0.0f;
                // The other side goes back to its logo with its timer at zero too, so the two
                // panels stay opposed until their periods end.
                other.flipTime = TEAM_SELECT_FLIP_LOGO;
                other.flipDirection = 0;
                other.flipTimer = 0.0f;
            }
        }
        // 9: a new team shows its logo, re-rendered once it is loaded.
        if (s.previewTeam != teams[side]) {
            s.uniform = uniforms[side];
            s.flipTime = TEAM_SELECT_FLIP_LOGO;
            s.flipDirection = 0;
            s.flipTimer = 0.0f;
            s.previewTeam = const_cast<TEAM_RECORD*>(teams[side]);
            s.logoRefresh = 1;
        }
        // The flag stays raised until the logo's scene can be found, so this is tried again on
        // each frame while it loads.
        if (s.logoRefresh && TeamSelect_FindLogo(teams[side]) != nullptr) {
            MenuRenderTarget_Invalidate(side == 0 ? u"home_logo" : u"away_logo");
            s.logoRefresh = 0;
            Play(c, logos[side], TEAM_SELECT_CLIP_LOGO_NEW);
        }
    }
    // 10: the rating bars close a third of the way to their targets each frame.
    bool moved = false;
    for (TEAM_SELECT_SIDE& s : g_ts.sides) {
        for (int32_t bar = 0; bar < 3; ++bar) {
            // The upper half of the rating range is spread over the bar, with a minimum of a
            // fifth. A rating of 0.8 gives (0.8 - 0.5) * 2 = 0.6, so 60, while 0.55 gives 0.1 and
            // is raised to 20. The index 2 - bar puts the blended rating in bar 0.
            float v = (s.targets[2 - bar] - 0.5f) * 2.0f;
            v = v < 0.2f ? 0.2f : (v > 1.0f ? 1.0f : v);
            // From 0 towards 60 the bar goes to 20, then 33.3, then 42.2. The step is taken for
            // each frame and does not use the frame time.
            const float change = (v * 100.0f - s.bars[bar]) / 3.0f;
            s.bars[bar] += change;
            moved = moved || change != 0.0f;
        }
    }
    if (moved) InvalidatePreview();
    // The bars are clips held at a chosen time, not played. The element list has the three home
    // bars first: side 1, bar 2 is index 5.
    if (LAYOUT_INSTANCE* l = Layout(c)) {
        for (int32_t side = 0; side < 2; ++side)
            for (int32_t bar = 0; bar < 3; ++bar)
                Layout_SetElementTime(l, TEAM_SELECT_RATING_BARS[side * 3 + bar], g_ts.sides[side].bars[bar] * TEAM_SELECT_BAR_SECONDS);
    }
    // 11: logo and uniform take turns every 8 s.
    const float dt = Menu_GetFrameTime(c);
    for (TEAM_SELECT_SIDE& s : g_ts.sides) {
        s.flipTimer += dt;
        if (s.flipTimer > TEAM_SELECT_FLIP_PERIOD) {
            // Flips between 0, towards the logo, and 1, towards the uniform.
            s.flipDirection ^= 1;
            s.flipTimer = 0.0f;
        }
        if (s.flipDirection == 1) {
            // The turn's position moves with the frame time and stops at its end, so a long frame
            // cannot push the clip past the uniform or, below, past the logo.
            s.flipTime = s.flipTime + dt < TEAM_SELECT_FLIP_UNIFORM ? s.flipTime + dt : TEAM_SELECT_FLIP_UNIFORM;
        } else {
            s.flipTime = s.flipTime - dt > TEAM_SELECT_FLIP_LOGO ? s.flipTime - dt : TEAM_SELECT_FLIP_LOGO;
        }
    }
    if (LAYOUT_INSTANCE* l = Layout(c)) {
        Layout_SetElementTime(l, kHomeLogo, Home().flipTime);
        Layout_SetElementTime(l, kAwayLogo, Away().flipTime);
    }
    // 12: a device reset re-renders everything.
    const int32_t resets = Gfx_GetResetCount();
    // The count is compared for change, so several resets between two frames lead to one refresh.
    // The contents of the render targets have to be drawn anew afterwards.
    if (resets != g_ts.resetCount) {
        g_ts.resetCount = resets;
        Home().refresh = Away().refresh = 1;
        Home().logoRefresh = Away().logoRefresh = 1;
    }
    // Flags raised by the steps above take effect here. The random picks and team steps below
    // raise theirs after this point, so those normally wait for the next frame.
    RefreshSide(1);
    RefreshSide(0);
    // 13.
    TeamSelect_RandomTeams(c);
    // 14: each pad's buttons.
    const bool blocked = Menu_HasPopup(c) || Menu_IsUnderOverlay(c);
    const MENU_INPUT_FILTER filter = Menu_GetInputFilter(c);
    for (int32_t pad = 0; pad < TEAM_SELECT_PADS; ++pad) {
        if (Menu_GetPage(c, 0) == nullptr) break;
        if (filter != nullptr && !filter(c, 0, pad)) continue;
        const uint32_t pressed = blocked ? 0u : Menu_GetPadButtons(c, pad, 0);
        const uint32_t repeated = blocked ? 0u : Menu_GetRepeatButtons(c, pad, 0);
        if ((pressed & Menu_GetSecondaryButtonMask()) != 0) {
            Cue_PlayByName(u"Ambient: Menu Back");
            if (Menu_GetMenuAtLevel(c, c->depth - 1) == &TitlePage_Menu) return;
            Menu_Pop(c);
            // Nothing more may run for this screen once it has been popped, so the whole update
            // ends and not just this pad's turn.
            return;
        }
        if ((pressed & kButtonOptions) != 0 && TeamSelect_OpenOptions(c, pad)) return;
        // The comparisons below are for equality, so two step buttons at once match none of them.
        // That leaves the held pairs free for TeamSelect_RandomTeams.
        const uint32_t steps = repeated & kStepButtons;
        const bool teams = LeagueLetsTeamsChange() && g_ts.mode != TEAM_SELECT_MODE_ROOKIE;
        if (steps == kButtonNextTeam && teams) TeamSelect_NextTeam(pad);
        if (steps == kButtonPrevTeam && teams) TeamSelect_PrevTeam(pad);
        if (steps == kButtonNextUniform) TeamSelect_StepUniform(pad, 1);
        if (steps == kButtonPrevUniform) TeamSelect_StepUniform(pad, -1);
        // The pointer belongs to the keyboard and mouse, so the click bit of other pads is not
        // taken as a click on the page.
        if (Controller_PortIsKeyboardMouse(InputSync_GetSlotPad(pad)) && (pressed & MENU_BUTTON_POINTER_CLICK) != 0 &&
            TeamSelect_PointerClick(c, pad)) {
            return;
        }
    }
    // 15: the title, the stick moves between the columns and the positions that follow them.
    // A mode entered without its teams shows an empty title rather than reading through nothing.
    TEXT_HANDLE away = g_ts.away != nullptr ? RosterTeam_GetNameText1(g_ts.away) : TEXT_HANDLE();
    TEXT_HANDLE home = g_ts.home != nullptr ? RosterTeam_GetNameText1(g_ts.home) : TEXT_HANDLE();
    const TEXT_HANDLE format(0x7427D797u);
    // The away team is the first argument and the home team the second. The list holds the
    // addresses of both handles, so they are released only after the title is made.
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&away), TextArg(&home)}};
    TEXT_HANDLE title;
    TextHandle_MakeFormatted(&title, &format, args);
    Menu_SetPageText(c, 0, title);
    TextHandle_Release(&title);
    TextHandle_Release(&away);
    TextHandle_Release(&home);
    int32_t before[TEAM_SELECT_PADS];
    // The sides are noted before ControllerSelect_Update, which may move pads; comparing them
    // afterwards shows who moved and in which direction.
    for (int32_t pad = 0; pad < TEAM_SELECT_PADS; ++pad) before[pad] = GameSettings_GetControllerSide(pad);
    ControllerSelect_Update(c);
    for (int32_t pad = 0; pad < TEAM_SELECT_PADS; ++pad) {
        if (!InputSync_IsPadConnected(pad, 0)) continue;
        const int32_t now = GameSettings_GetControllerSide(pad);
        if (now == before[pad]) continue;
        // The columns run away, none, home, so these two changes are steps towards home and the
        // others count as steps towards away. A jump over the centre is put right by the loop
        // below.
        if ((before[pad] == SIDE_AWAY && now == SIDE_NONE) || (before[pad] == SIDE_NONE && now == SIDE_HOME)) {
            TeamSelect_StepTowardHome(pad);
        } else {
            TeamSelect_StepTowardAway(pad);
        }
    }
    for (int32_t pad = 0; pad < TEAM_SELECT_PADS; ++pad) {
        if (!InputSync_IsPadConnected(pad, 0)) continue;
        const int32_t side = GameSettings_GetControllerSide(pad);
        const int32_t position = g_ts.positions[pad];
        // Makes the columns agree with the settings, which have the last word. A pad on a full
        // side is put in the centre by PositionFor and is tried again on each frame until there is
        // room.
        if (side == SIDE_HOME && position != TEAM_SELECT_POS_HOME) {
            SetPosition(pad, PositionFor(SIDE_HOME));
        } else if (side == SIDE_AWAY && position != TEAM_SELECT_POS_AWAY) {
            SetPosition(pad, PositionFor(SIDE_AWAY));
        } else if (side == SIDE_NONE) {
            SetPosition(pad, TEAM_SELECT_POS_CENTRE);
        }
    }
    InvalidatePreview();
}

namespace {

// The format with one text as its argument; the argument is given back.
TEXT_HANDLE FormatWith(uint32_t id, TEXT_HANDLE argument)
{
    const TEXT_HANDLE format(id);
    TEXT_HANDLE out;
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&argument)}};
    TextHandle_MakeFormatted(&out, &format, args);
    // The argument came in by value and is released here, after the formatting has used it, so
    // callers can pass a fresh handle without keeping it.
    TextHandle_Release(&argument);
    return out;
}

}  // namespace

// Builds one of a panel's texts. An empty handle means that the field shows nothing; the caller
// owns the result and has to release it, as the layout callback does through the field it stores
// it in.
TEXT_HANDLE TeamSelect_PanelText(int32_t side, int32_t text)
{
    const TEAM_RECORD* team = side == 0 ? g_ts.home : g_ts.away;
    if (team == nullptr) return TEXT_HANDLE();
    // The change hints depend on this count: they are of use only when a pad stands on the side
    // and can act on them.
    const int32_t pads = EntriesAt(side == 0 ? TEAM_SELECT_POS_HOME : TEAM_SELECT_POS_AWAY);
    switch (text) {
    // The roster's first name is the team's city and its third the club's name (its second the
    // short letters the score bug has no room for).
    case TEAM_SELECT_PANEL_NAME: return FormatWith(TEAM_SELECT_TEXT_TEAM_NAME, RosterTeam_GetNameText3(team));
    case TEAM_SELECT_PANEL_CITY: return FormatWith(TEAM_SELECT_TEXT_TEAM_CITY, RosterTeam_GetNameText1(team));
    case TEAM_SELECT_PANEL_UNIFORM: {
        const UNIFORM_RECORD* u = ChosenUniform(side);
        if (u == nullptr) return TEXT_HANDLE();
        const GAME_SETTINGS* settings = GameSettings_GetRecord();
        const int32_t nth = side == 0 ? settings->homeUniform : settings->awayUniform;
        // Any number above 0 is named as an alternate. Number 0 is named home or away by the
        // uniform's own flag and not by the side that wears it.
        const uint32_t name = nth > 0 ? TEAM_SELECT_TEXT_UNIFORM_ALTERNATE
                                      : (u->away ? TEAM_SELECT_TEXT_UNIFORM_AWAY : TEAM_SELECT_TEXT_UNIFORM_HOME);
        return FormatWith(TEAM_SELECT_TEXT_UNIFORM, TEXT_HANDLE(name));
    }
    case TEAM_SELECT_PANEL_CHANGE_TEAM:
        if (TeamSelect_GetTeamMask() == 0 || pads <= 0) return TEXT_HANDLE();
        return TEXT_HANDLE(side == 0 ? TEAM_SELECT_TEXT_CHANGE_TEAM : TEAM_SELECT_TEXT_CHANGE_TEAM_AWAY);
    case TEAM_SELECT_PANEL_CHANGE_UNIFORM: {
        const int32_t uniforms = side == 0 ? Roster_CountHomeUniforms(team) : Roster_CountAwayUniforms(team);
        // Matches StepUniformSide, which does nothing with fewer than two uniforms.
        if (pads <= 0 || uniforms < 2) return TEXT_HANDLE();
        return TEXT_HANDLE(side == 0 ? TEAM_SELECT_TEXT_CHANGE_UNIFORM : TEAM_SELECT_TEXT_CHANGE_UNIFORM_AWAY);
    }
    default: return TEXT_HANDLE();
    }
}

// The index is an entry in the packed list, not a pad number. The label is the name of the pad's
// profile or, without one, its number counted from 1, so pad 0 is player 1.
TEXT_HANDLE TeamSelect_PadLabel(int32_t entry)
{
    if (entry < 0 || entry >= g_ts.entryCount) return TEXT_HANDLE();
    const int32_t pad = g_ts.entries[entry].pad;
    if (PROFILE_SLOT* profile = GameSettings_GetControllerProfile(pad)) {
        TEXT_HANDLE name;
        Profile_GetNameText(&name, profile);
        return name;
    }
    const int32_t number = pad + 1;
    const TEXT_HANDLE format(TEAM_SELECT_TEXT_PLAYER);
    TEXT_HANDLE out;
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&number)}};
    TextHandle_MakeFormatted(&out, &format, args);
    return out;
}

MODEL_INSTANCE* TeamSelect_FindJerseyModel(int32_t side)
{
    const NAME_HASH name = Hash_Wide(side == 0 ? u"home_jersey_model" : u"away_jersey_model");
    return static_cast<MODEL_INSTANCE*>(
        Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, name, RESOURCE_TYPE_SCNE, nullptr, 0}));
}

// Looks up a team's 3D logo scene, named by three digits. Callers treat null as not there yet and
// skip the drawing or try again later.
void* TeamSelect_FindLogo(const TEAM_RECORD* team)
{
    if (team == nullptr) return nullptr;
    char16_t name[8];
    // Number 7 gives 007 and 1042 gives 042. The remainder keeps the name at three digits,
    // whatever the number.
    const uint32_t n = team->teamNumber % 1000u;
    name[0] = static_cast<char16_t>(u'0' + n / 100);
    name[1] = static_cast<char16_t>(u'0' + n / 10 % 10);
    name[2] = static_cast<char16_t>(u'0' + n % 10);
    name[3] = 0;
    return Resource_Query(Resource_GetGlobal(), 0,
                          RESOURCE_KEY{RESOURCE_CLASS_DRAM, TEAM_SELECT_PACKAGE_LOGOS3D, Hash_Wide(name), RESOURCE_TYPE_SCNE, nullptr, 0});
}

void TeamSelect_Entered(MENU_CONTROLLER*)
{
    TeamProfile_Setup();
    ControllerSelect_SetAllowHome(1);
    // Practice, game type 4, of kind 3 has no away side to move to; otherwise both sides are open.
    ControllerSelect_SetAllowAway(GameSettings_GetGameType() == 4 && GameSettings_GetPracticeKind() == 3 ? 0 : 1);
}

// Runs when the page is ready, also on a return to it, so it resets what belongs to the picture
// (bars, turns, tiles and clips) and keeps the teams and the pads' stored columns.
void TeamSelect_PageSetUp(MENU_CONTROLLER* c)
{
    const int32_t league = GameMode_GetType();
    const int32_t type = GameSettings_GetGameType();
    const int32_t kind = GameSettings_GetPracticeKind();
    Menu_SetPageText(c, 8, TEXT_HANDLE(TEAM_SELECT_TEXT_HINT_PLAY));
    Menu_SetPageText(c, 10, TEXT_HANDLE(TEAM_SELECT_TEXT_HINT_PLAY));
    Menu_SetPageText(c, 9, type == 9 || (type == 4 && (kind == 2 || kind == 3)) ? TEXT_HANDLE() : TEXT_HANDLE(TEAM_SELECT_TEXT_HINT_OPTIONS));
    Menu_SetPageText(c, 2, league == 2 || league == 5 ? TEXT_HANDLE() : TEXT_HANDLE(TEAM_SELECT_TEXT_HINT_MAIN_MENU));
    if (g_ts.returnToTitle) {
        // Cleared before leaving, so the exit happens once and not again at the next visit.
        g_ts.returnToTitle = 0;
        OnlineMenu_ExitToTitle();
    }
    LAYOUT_INSTANCE* l = Layout(c);
    if (l != nullptr) Layout_MarkNodes(l, kClickable, 10);
    for (TEAM_SELECT_SIDE& s : g_ts.sides) {
        s.flipTime = TEAM_SELECT_FLIP_LOGO;
        s.flipDirection = 0;
        s.flipTimer = 0.0f;
        for (float& bar : s.bars) bar = 0.0f;
        // Has TeamSelect_Update redraw the logo and play its clip, although previewTeam below
        // already names the current team.
        s.logoRefresh = 1;
    }
    // Only the entries go to the centre. The stored positions are kept, and TeamSelect_Update
    // moves each entry back to its own.
    for (int32_t i = 0; i < g_ts.entryCount; ++i) g_ts.entries[i].position = TEAM_SELECT_POS_CENTRE;
    UnloadUniformItems();
    GameSettings_SetHomeTeam(g_ts.home);
    LoadingScreen_TrackTeams();
    // The home team is applied again each time, the away team only when a change is pending.
    if (Away().refresh) {
        GameSettings_SetAwayTeam(g_ts.away);
        LoadingScreen_TrackTeams();
    }
    // Noting what is current keeps the first update from taking the team and uniform as new and
    // turning the panels for them.
    Home().previewTeam = g_ts.home;
    Away().previewTeam = g_ts.away;
    Home().uniform = ChosenUniform(0);
    Away().uniform = ChosenUniform(1);
    // Hidden is where the tiles really are at this point, so TeamSelect_AnimateControllerTiles
    // will choose the clips that bring them in.
    g_ts.tiles[0] = g_ts.tiles[1] = 0;
    for (NAME_HASH e : {NAME_HASH(TEAM_SELECT_HOME_PANEL), NAME_HASH(TEAM_SELECT_AWAY_PANEL), kHomeLogo, kAwayLogo}) Play(c, e, TEAM_SELECT_CLIP_INTRO);
    for (NAME_HASH e : kTile) Play(c, e, TEAM_SELECT_CLIP_TILE_INTRO);
    for (NAME_HASH e : kGlow) Play(c, e, TEAM_SELECT_CLIP_GLOW_OFF);
    // The same limit as in the update: up to two pads use tiles, three or more the grid. The flag
    // has to match the clip played here, or the update would play a change that is not needed.
    if (g_ts.entryCount < 3) {
        Play(c, kControllerPanel, TEAM_SELECT_CLIP_TILES_FORM);
        g_ts.grid = 0;
    } else {
        Play(c, kControllerPanel, TEAM_SELECT_CLIP_INTRO);
        g_ts.grid = 1;
    }
    for (NAME_HASH e : {kHomeJersey, kAwayJersey}) Play(c, e, TEAM_SELECT_CLIP_JERSEY_INTRO);
}

// Frees the uniform items and drops the profile panel's layout pointer when the page goes away.
// The mode and teams stay, because the screen may be returned to.
void TeamSelect_Leave(MENU_CONTROLLER*)
{
    UnloadUniformItems();
    if (Game_AllowsProfileStats()) ControllerSelect_RememberChoices();
    TeamProfile_Forget();
}

// Ends the visit: unlike TeamSelect_Leave it also drops the mode, after which
// TeamSelect_GetTeamMask answers as for a free choice of teams.
void TeamSelect_Exit(MENU_CONTROLLER*)
{
    LoadedProfile_ReleaseSides();
    g_ts.mode = TEAM_SELECT_MODE_NONE;
    g_ts.returnToTitle = 0;
}

// ---- The screen records ----

namespace {

void QuickStartEnter(MENU_CONTROLLER* c) { TeamSelect_PrepareQuickStart(c); }

void PracticeEnter(MENU_CONTROLLER* c)
{
    if (!Menu_IsNestedFlow(c)) Game_SetReturnMenu(Menu_GetTop(c));
    // The mode's set-up has to come before the navigation's practice entry here, and the return
    // menu before both, while the top is still the menu to return to.
    TeamSelect_Setup(c, TEAM_SELECT_MODE_PRACTICE);
    SlideOnNav_EnterPracticeSelect(c);
}

void SituationEnter(MENU_CONTROLLER* c)
{
    if (!Menu_IsNestedFlow(c)) Game_SetReturnMenu(Menu_GetTop(c));
    // Type 9 also switches the options page off, in TeamSelect_OpenOptions and in the page's hint.
    GameSettings_SetGameType(9);
    TeamSelect_Setup(c, TEAM_SELECT_MODE_SITUATION);
}

void TournamentEnter(MENU_CONTROLLER* c)
{
    GameSettings_SetGameType(5);
    TeamSelect_Setup(c, TEAM_SELECT_MODE_TOURNAMENT);
}

// No teams or game type are set here: the league's pairing is already in the settings, and
// TeamSelect_Setup derives the game type from the league's phase.
void FranchiseEnter(MENU_CONTROLLER* c) { TeamSelect_Setup(c, TEAM_SELECT_MODE_LEAGUE); }

void RookieEnter(MENU_CONTROLLER* c)
{
    if (!Menu_IsNestedFlow(c)) Game_SetReturnMenu(Menu_GetTop(c));
    GameSettings_SetGameType(0);
    Presence_SetMode(11);
    // The two teams are looked up by value, 16 for home and 15 for away. If one is not found, the
    // team already in the settings keeps that side.
    TEAM_RECORD* home = Roster_FindTeamByValue(16, 0);
    TEAM_RECORD* away = Roster_FindTeamByValue(15, 0);
    if (home != nullptr) GameSettings_SetHomeTeam(home);
    if (away != nullptr) GameSettings_SetAwayTeam(away);
    TeamSelect_Setup(c, TEAM_SELECT_MODE_ROOKIE);
}

void RookieExit(MENU_CONTROLLER* c)
{
    TeamSelect_Exit(c);
    Presence_SetMode(13);
}

void OnlineEnter(MENU_CONTROLLER* c)
{
    Game_SetReturnMenu(&TitlePage_Menu);
    TeamSelect_Setup(c, TEAM_SELECT_MODE_ONLINE);
}

void OnlineUpdate(MENU_CONTROLLER* c)
{
    // Once this menu is itself on top of the stack, control goes to the title page, so users do
    // not stop here online.
    if (Menu_GetTop(c) == &TeamSelectMenu_OnlineMenu) Menu_GotoRoot(c, &TitlePage_Menu);
}

// The VIP game: the active profile's favourite team at home, a random other league team away.
void VipEnter(MENU_CONTROLLER* c)
{
    Game_SetReturnMenu(&TitlePage_Menu);
    GameSettings_SetGameType(0);
    Presence_SetMode(13);
    TEAM_RECORD* favourite = Profile_GetFavouriteTeam(GameSettings_GetActiveProfile());
    if (favourite != nullptr) {
        GameSettings_SetHomeTeam(favourite);
        const int32_t count = TeamList_Count(1);
        TEAM_RECORD* away = nullptr;
        // Bounded: a list that holds only the favourite keeps it on both sides.
        for (int32_t tries = 0; count > 0 && tries < 4 * count + 8; ++tries) {
            away = TeamList_GetNth(1, static_cast<int32_t>(Rand_GlobalNext64() % static_cast<uint64_t>(count)));
            if (away != favourite) break;
        }
        // An empty list leaves away null, and the favourite then plays on both sides.
        GameSettings_SetAwayTeam(away != nullptr ? away : favourite);
    } else {
        GameSettings_SetHomeTeam(GameSettings_GetDefaultHomeTeam());
        GameSettings_SetAwayTeam(GameSettings_GetDefaultAwayTeam());
    }
    TeamSelect_Setup(c, TEAM_SELECT_MODE_QUICK);
}

void BackToBar(MENU_CONTROLLER* c)
{
    // Marked first, and then the default back is run from here with the menu and pad given
    // explicitly.
    Menu_MarkBackHandled(c);
    Menu_DefaultBack(c, Menu_GetTop(c), Menu_GetPad(c));
}

// The draw step touches both teams' records and draws nothing of its own.
void Draw(MENU_CONTROLLER*) {}

// Each action list runs in order and is closed by an end entry, which has to stay last.
const MENU_ACTION kExit[] = {MenuAction_Call(TeamSelect_Exit), MenuAction_End()};
const MENU_ACTION kEntered[] = {MenuAction_Call(TeamSelect_Entered), MenuAction_End()};
const MENU_ACTION kPageSetUp[] = {MenuAction_Call(TeamSelect_PageSetUp), MenuAction_End()};
const MENU_ACTION kLeave[] = {MenuAction_Call(TeamSelect_Leave), MenuAction_End()};
const MENU_ACTION kUpdate[] = {MenuAction_Call(TeamSelect_Update), MenuAction_End()};
const MENU_ACTION kDraw[] = {MenuAction_Call(Draw), MenuAction_End()};
const MENU_ACTION kStart[] = {MenuAction_Call(TeamSelect_StartGame), MenuAction_End()};
const MENU_ACTION kBack[] = {MenuAction_Call(BackToBar), MenuAction_End()};
const MENU_ACTION kQuickEnter[] = {MenuAction_Call(QuickStartEnter), MenuAction_End()};
// The idle timer comes after the update, so the screen has handled the frame's input before it may
// be left for the title.
const MENU_ACTION kQuickUpdate[] = {MenuAction_Call(TeamSelect_Update), MenuAction_Call(TeamSelect_IdleTimer), MenuAction_End()};
const MENU_ACTION kPracticeEnter[] = {MenuAction_Call(PracticeEnter), MenuAction_End()};
// Practice also restores the game options on the way out, after the common exit.
const MENU_ACTION kPracticeExit[] = {MenuAction_Call(TeamSelect_Exit), MenuAction_CallPlain(GameSettings_RestoreOptions), MenuAction_End()};
const MENU_ACTION kSituationEnter[] = {MenuAction_Call(SituationEnter), MenuAction_End()};
const MENU_ACTION kTournamentEnter[] = {MenuAction_Call(TournamentEnter), MenuAction_End()};
const MENU_ACTION kFranchiseEnter[] = {MenuAction_Call(FranchiseEnter), MenuAction_End()};
const MENU_ACTION kRookieEnter[] = {MenuAction_Call(RookieEnter), MenuAction_End()};
const MENU_ACTION kRookieExit[] = {MenuAction_Call(RookieExit), MenuAction_End()};
const MENU_ACTION kOnlineEnter[] = {MenuAction_Call(OnlineEnter), MenuAction_End()};
// The test for leaving to the title follows the normal update of the frame.
const MENU_ACTION kOnlineUpdate[] = {MenuAction_Call(TeamSelect_Update), MenuAction_Call(OnlineUpdate), MenuAction_End()};
void OnlineFailed(MENU_CONTROLLER* c) { OnlineMenu_OnServiceRequirementFailed(c); }
const MENU_ACTION kOnlineFailed[] = {MenuAction_Call(OnlineFailed), MenuAction_End()};
const MENU_ACTION kVipEnter[] = {MenuAction_Call(VipEnter), MenuAction_End()};
const MENU_ACTION kNothing[] = {MenuAction_End()};

// The four event pairs that all the screens share. There is no comma at the end, so each use has
// to supply its own.
#define TEAM_SELECT_COMMON                                                                                             \
    {MENU_EVENT_ACTIVATE, kEntered}, {MENU_EVENT_READY, kPageSetUp}, {MENU_EVENT_LEAVE, kLeave},                      \
        {MENU_EVENT_AFTER_DRAW, kDraw}

// The tables differ in their entry action and in a few events. The back event is handled only for
// quick start, practice and rookie, the same three whose definitions carry the main bar
// navigation. A zero pair ends each table.
const MENU_EVENT_PAIR kQuickEvents[] = {
    {MENU_EVENT_ENTER, kQuickEnter}, {MENU_EVENT_EXIT, kExit},     TEAM_SELECT_COMMON, {MENU_EVENT_FRAME, kQuickUpdate},
    {MENU_EVENT_BACK, kBack},        {MENU_EVENT_SELECT, kStart}, {MENU_EVENT_CONFIRM, kStart}, {0, nullptr},
};
const MENU_EVENT_PAIR kFranchiseEvents[] = {
    {MENU_EVENT_ENTER, kFranchiseEnter}, {MENU_EVENT_EXIT, kExit},       TEAM_SELECT_COMMON, {MENU_EVENT_FRAME, kUpdate},
    {MENU_EVENT_SELECT, kStart},         {MENU_EVENT_CONFIRM, kStart}, {0, nullptr},
};
const MENU_EVENT_PAIR kSituationEvents[] = {
    {MENU_EVENT_ENTER, kSituationEnter}, {MENU_EVENT_EXIT, kExit},       TEAM_SELECT_COMMON, {MENU_EVENT_FRAME, kUpdate},
    {MENU_EVENT_SELECT, kStart},         {MENU_EVENT_CONFIRM, kStart}, {0, nullptr},
};
const MENU_EVENT_PAIR kPracticeEvents[] = {
    {MENU_EVENT_ENTER, kPracticeEnter}, {MENU_EVENT_EXIT, kPracticeExit}, TEAM_SELECT_COMMON, {MENU_EVENT_FRAME, kUpdate},
    {MENU_EVENT_BACK, kBack},           {MENU_EVENT_SELECT, kStart},      {MENU_EVENT_CONFIRM, kStart}, {0, nullptr},
};
const MENU_EVENT_PAIR kTournamentEvents[] = {
    {MENU_EVENT_ENTER, kTournamentEnter}, {MENU_EVENT_EXIT, kExit},       TEAM_SELECT_COMMON, {MENU_EVENT_FRAME, kUpdate},
    {MENU_EVENT_SELECT, kStart},          {MENU_EVENT_CONFIRM, kStart}, {0, nullptr},
};
const MENU_EVENT_PAIR kRookieEvents[] = {
    {MENU_EVENT_ENTER, kRookieEnter}, {MENU_EVENT_EXIT, kRookieExit}, TEAM_SELECT_COMMON, {MENU_EVENT_FRAME, kUpdate},
    {MENU_EVENT_BACK, kBack},         {MENU_EVENT_SELECT, kStart},    {MENU_EVENT_CONFIRM, kStart}, {0, nullptr},
};
// Has no select or confirm action, so a button press cannot start the game from this screen.
const MENU_EVENT_PAIR kOnlineEvents[] = {
    {MENU_EVENT_ENTER, kOnlineEnter}, {MENU_EVENT_EXIT, kExit}, TEAM_SELECT_COMMON, {MENU_EVENT_FRAME, kOnlineUpdate},
    {MENU_EVENT_REQUIREMENTS_FAILED, kOnlineFailed}, {0, nullptr},
};
const MENU_EVENT_PAIR kVipEvents[] = {
    {MENU_EVENT_ENTER, kVipEnter},       {MENU_EVENT_EXIT, kExit},        TEAM_SELECT_COMMON,
    {MENU_EVENT_FRAME, kUpdate},         {MENU_EVENT_SELECT, kStart},     {MENU_EVENT_CONFIRM, kStart},
    {MENU_EVENT_QUICKNAV_CHOICE, kNothing}, {0, nullptr},
};

#undef TEAM_SELECT_COMMON

// ---- The pictures: each side's 3D logo and its uniform on the jersey model, drawn into their
// render targets, which the panels' materials show by turns ----

struct PICTURE {
    // The name of the layout's material and, next, of the render target it shows. Several
    // materials can share a target, as a picture and its shadow do.
    const char16_t* material;
    const char16_t* target;
    int32_t side;
    // 1: hidden while the side shows its logo fully; 0: a logo, hidden while its uniform shows
    // fully; 2: always shown.
    int32_t jersey;
};
// The position in this list is the user word of the matching entry in kPictureMaterials, so
// entries may not be reordered in one list alone.
constexpr PICTURE kPictures[] = {
    {u"home_logo", u"home_logo", 0, 0},     {u"home_logo_shadow5", u"home_logo", 0, 0},
    {u"away_logo", u"away_logo", 1, 0},     {u"away_logo_shadow", u"away_logo", 1, 0},
    {u"home_jersey", u"home_jersey", 0, 1}, {u"home_jersey_shadow", u"home_jersey", 0, 1},
    {u"away_jersey", u"away_jersey", 1, 1}, {u"away_jersey_shadow", u"away_jersey", 1, 1},
    {u"away_top", u"team_preview", 0, 2},   {u"away_bottom", u"team_preview", 1, 2},
};
constexpr uint32_t kPictureCount = sizeof kPictures / sizeof kPictures[0];

void PictureMaterial(void* arguments)
{
    const LAYOUT_NODE_CONTEXT* c = static_cast<const LAYOUT_NODE_CONTEXT*>(arguments);
    // The user word is used as an index, so one past the list is refused here.
    if (c == nullptr || c->object == nullptr || c->user.word >= kPictureCount) return;
    const PICTURE& p = kPictures[c->user.word];
    MATERIAL* m = static_cast<MATERIAL*>(c->object);
    static const NAME_HASH kBaseSampler = Hash_Wide(u"BaseSampler");
    if (TEXTURE_RECORD* texture = Target_GetTexture(Target_Find(Hash_Wide(p.target)))) Material_BindTexture(m, texture, kBaseSampler);
    const float flip = g_ts.sides[p.side].flipTime;
    // The logo is hidden only when the turn has fully reached the uniform, and the jersey only
    // when it has fully reached the logo. In between both are shown, so that neither vanishes half
    // way through.
    const bool hidden = p.jersey == 2 ? false : p.jersey ? !(flip > TEAM_SELECT_FLIP_LOGO) : !(flip < TEAM_SELECT_FLIP_UNIFORM);
    Material_SetLayerMask(m, hidden ? 0u : 0xFFFFFFFFu);
}

void DrawLogo(void* arguments)
{
    const LAYOUT_CALLBACK_ELEMENT_CALL* call = static_cast<const LAYOUT_CALLBACK_ELEMENT_CALL*>(arguments);
    if (call == nullptr) return;
    const TEAM_RECORD* team = call->user.word == 0 ? g_ts.home : g_ts.away;
    // A logo that is not loaded is simply not drawn. TeamSelect_Update invalidates the target once
    // it can be found.
    if (MODEL_INSTANCE* logo = static_cast<MODEL_INSTANCE*>(TeamSelect_FindLogo(team))) Model_Draw(logo);
}

// A panel's logo, drawn where its layout stands (the element's view is moved there). The panels
// show the logo all the time: the uniform's picture that takes its place by turns is not drawn yet.
void DrawPanelLogo(void* arguments)
{
    const LAYOUT_CALLBACK_ELEMENT_CALL* call = static_cast<const LAYOUT_CALLBACK_ELEMENT_CALL*>(arguments);
    if (call == nullptr) return;
    if (MODEL_INSTANCE* logo = static_cast<MODEL_INSTANCE*>(TeamSelect_FindLogo(call->user.word == 0 ? g_ts.home : g_ts.away)))
        Model_Draw(logo);
}

// The team preview: the two sides' 3D logos, the matchup the panels show at the top and bottom.
void DrawPreview(void*)
{
    for (const TEAM_RECORD* team : {g_ts.home, g_ts.away})
        if (MODEL_INSTANCE* logo = static_cast<MODEL_INSTANCE*>(TeamSelect_FindLogo(team))) Model_Draw(logo);
}

void DrawJersey(void* arguments)
{
    const LAYOUT_CALLBACK_ELEMENT_CALL* call = static_cast<const LAYOUT_CALLBACK_ELEMENT_CALL*>(arguments);
    if (call == nullptr) return;
    const int32_t side = call->user.word != 0 ? 1 : 0;
    MODEL_INSTANCE* model = TeamSelect_FindJerseyModel(side);
    if (model == nullptr) return;
    // The side's uniform has to be put on the model before it is drawn, on each call.
    PlayerEzMenu_ShowUniformPiece(TEAM_SELECT_JERSEY_PIECE, model, side);
    Model_Draw(model);
}

void PanelText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* t = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (t == nullptr || t->text == nullptr) return;
    // The word packs side and text: with five texts for a panel, word 7 is side 1 and text 2, the
    // away uniform's name.
    const int32_t side = static_cast<int32_t>(t->user.word) / TEAM_SELECT_PANEL_TEXTS;
    const int32_t text = static_cast<int32_t>(t->user.word) % TEAM_SELECT_PANEL_TEXTS;
    TEXT_HANDLE shown = TeamSelect_PanelText(side, text);
    // The new text is made before the old one is released and replaced, and the field then owns
    // the new handle.
    TextHandle_Release(t->text);
    *t->text = shown;
}

// The sides' colour materials: the panels' fixed colours; one per active pad, by its column, and
// its controller colour; those past the list hidden.
constexpr int32_t kColourEntries = TEAM_SELECT_GRID_LABELS;
// Three ranges in one number. With 12 entries in each, 0 and 1 are the panels, 2 to 13 the side
// colours, 14 to 25 the pad colours, and from 26 on the large tiles.
enum : uint32_t { COLOUR_PRIMARY_HOME = 0, COLOUR_PRIMARY_AWAY, COLOUR_SIDE_FIRST, COLOUR_PAD_FIRST = COLOUR_SIDE_FIRST + kColourEntries,
                  COLOUR_TILE_FIRST = COLOUR_PAD_FIRST + kColourEntries };

void SetColour(MATERIAL* m, uint32_t colour)
{
    // The colour materials' tint, their "DiffuseColour" vector.
    constexpr NAME_HASH kDiffuseColour = 0x9015351Fu;
    Material_SetColor(m, kDiffuseColour, colour);
}

void ColourMaterial(void* arguments)
{
    const LAYOUT_NODE_CONTEXT* c = static_cast<const LAYOUT_NODE_CONTEXT*>(arguments);
    if (c == nullptr || c->object == nullptr) return;
    MATERIAL* m = static_cast<MATERIAL*>(c->object);
    const uint32_t which = c->user.word;
    if (which == COLOUR_PRIMARY_HOME || which == COLOUR_PRIMARY_AWAY) {
        SetColour(m, which == COLOUR_PRIMARY_HOME ? TEAM_SELECT_HOME_COLOUR : TEAM_SELECT_AWAY_COLOUR);
        return;
    }
    // The two large tiles' colours are the first two pads'.
    const int32_t entry = static_cast<int32_t>(which >= COLOUR_TILE_FIRST ? which - COLOUR_TILE_FIRST
                                                : which >= COLOUR_PAD_FIRST ? which - COLOUR_PAD_FIRST : which - COLOUR_SIDE_FIRST);
    if (entry >= g_ts.entryCount) {
        Material_SetLayerMask(m, 0u);
        return;
    }
    // Shown again explicitly, because the same material was hidden while its entry was unused.
    Material_SetLayerMask(m, 0xFFFFFFFFu);
    const TEAM_SELECT_ENTRY& e = g_ts.entries[entry];
    // The tiles lie above this limit as well, so they take the controller's colour too. Only the
    // lower range is coloured by column, with 0 for the centre.
    if (which >= COLOUR_PAD_FIRST) {
        // Keeps the lower 24 bits of the controller's colour and clears the top byte.
        SetColour(m, GameSettings_GetControllerColor(e.pad) & 0x00FFFFFFu);
    } else {
        SetColour(m, e.position == TEAM_SELECT_POS_HOME ? TEAM_SELECT_HOME_COLOUR
                     : e.position == TEAM_SELECT_POS_AWAY ? TEAM_SELECT_AWAY_COLOUR : 0u);
    }
}

// A pad's label stands in the column of its place (away, centre, home), on its large tile while
// two pads or fewer are active and in its grid row otherwise: a field of each column of each
// tile and row, of which only the one where the pad stands shows it, so every pad shows once.
enum : uint32_t { LABEL_GRID = 0x10000u, LABEL_COLUMN_SHIFT = 8 };
// The order fixes the column numbers in the text table: 0 away, 1 centre, 2 home.
constexpr int32_t kColumnPlaces[3] = {TEAM_SELECT_POS_AWAY, TEAM_SELECT_POS_CENTRE, TEAM_SELECT_POS_HOME};

void PadLabelText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* t = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (t == nullptr || t->text == nullptr) return;
    // The low byte is the entry, the next byte the column, and the bit above them marks the grid.
    // 0x10203 is the grid's entry 3 in column 2, home.
    const uint32_t word = t->user.word;
    const int32_t entry = static_cast<int32_t>(word & 0xFFu);
    const int32_t column = static_cast<int32_t>((word >> LABEL_COLUMN_SHIFT) & 0xFFu);
    const bool grid = (word & LABEL_GRID) != 0;
    // Stays empty unless everything below matches, and is stored all the same, which clears the
    // field in the column that a pad has just left.
    TEXT_HANDLE label;
    if (entry < g_ts.entryCount && column < 3 && g_ts.entries[entry].position == kColumnPlaces[column] &&
        grid == (g_ts.grid != 0))
        label = TeamSelect_PadLabel(entry);
    TextHandle_Release(t->text);
    *t->text = label;
}

// A large tile's glow takes its pad's controller colour (the home tile the first pad's).
void GlowMaterial(void* arguments)
{
    const LAYOUT_NODE_CONTEXT* c = static_cast<const LAYOUT_NODE_CONTEXT*>(arguments);
    if (c == nullptr || c->object == nullptr) return;
    const int32_t entry = static_cast<int32_t>(c->user.word);
    // Without a pad in that entry the glow keeps the colour it had; it is not hidden here, unlike
    // in ColourMaterial.
    if (entry < g_ts.entryCount) SetColour(static_cast<MATERIAL*>(c->object), GameSettings_GetControllerColor(g_ts.entries[entry].pad) & 0x00FFFFFFu);
}

// The panel words run side * 5 + text and must follow the order of the TEAM_SELECT_PANEL
// constants. The label words combine entry, column and grid bit as PadLabelText takes them apart.
const LAYOUT_TEXT_ENTRY kPanelTexts[] = {
    {TEAM_SELECT_HOME_PANEL, Hash_NarrowConst("TEAM_NAME"), PanelText, 0},
    {TEAM_SELECT_HOME_PANEL, Hash_NarrowConst("TEAM_CITY"), PanelText, 1},
    {TEAM_SELECT_HOME_PANEL, Hash_NarrowConst("UNIFORM_NAME"), PanelText, 2},
    {TEAM_SELECT_HOME_PANEL, Hash_NarrowConst("CHANGE_TEAM"), PanelText, 3},
    {TEAM_SELECT_HOME_PANEL, Hash_NarrowConst("CHANGE_UNIFORM"), PanelText, 4},
    {TEAM_SELECT_AWAY_PANEL, Hash_NarrowConst("TEAM_NAME"), PanelText, 5},
    {TEAM_SELECT_AWAY_PANEL, Hash_NarrowConst("TEAM_CITY"), PanelText, 6},
    {TEAM_SELECT_AWAY_PANEL, Hash_NarrowConst("UNIFORM_NAME"), PanelText, 7},
    {TEAM_SELECT_AWAY_PANEL, Hash_NarrowConst("CHANGE_TEAM"), PanelText, 8},
    {TEAM_SELECT_AWAY_PANEL, Hash_NarrowConst("CHANGE_UNIFORM"), PanelText, 9},
    {TEAM_SELECT_TILE0, Hash_NarrowConst("TILE_LABEL_AWAY"), PadLabelText, 0 | 0u << LABEL_COLUMN_SHIFT},
    {TEAM_SELECT_TILE0, Hash_NarrowConst("TILE_LABEL_CENTRE"), PadLabelText, 0 | 1u << LABEL_COLUMN_SHIFT},
    {TEAM_SELECT_TILE0, Hash_NarrowConst("TILE_LABEL_HOME"), PadLabelText, 0 | 2u << LABEL_COLUMN_SHIFT},
    {TEAM_SELECT_TILE1, Hash_NarrowConst("TILE_LABEL_AWAY"), PadLabelText, 1 | 0u << LABEL_COLUMN_SHIFT},
    {TEAM_SELECT_TILE1, Hash_NarrowConst("TILE_LABEL_CENTRE"), PadLabelText, 1 | 1u << LABEL_COLUMN_SHIFT},
    {TEAM_SELECT_TILE1, Hash_NarrowConst("TILE_LABEL_HOME"), PadLabelText, 1 | 2u << LABEL_COLUMN_SHIFT},
    {TEAM_SELECT_CONTROLLER_PANEL, Hash_NarrowConst("PAD_LABEL_1_AWAY"), PadLabelText, LABEL_GRID | 0 | 0u << LABEL_COLUMN_SHIFT}, {TEAM_SELECT_CONTROLLER_PANEL, Hash_NarrowConst("PAD_LABEL_1_CENTRE"), PadLabelText, LABEL_GRID | 0 | 1u << LABEL_COLUMN_SHIFT},
    {TEAM_SELECT_CONTROLLER_PANEL, Hash_NarrowConst("PAD_LABEL_1_HOME"), PadLabelText, LABEL_GRID | 0 | 2u << LABEL_COLUMN_SHIFT},
    {TEAM_SELECT_CONTROLLER_PANEL, Hash_NarrowConst("PAD_LABEL_2_AWAY"), PadLabelText, LABEL_GRID | 1 | 0u << LABEL_COLUMN_SHIFT}, {TEAM_SELECT_CONTROLLER_PANEL, Hash_NarrowConst("PAD_LABEL_2_CENTRE"), PadLabelText, LABEL_GRID | 1 | 1u << LABEL_COLUMN_SHIFT},
    {TEAM_SELECT_CONTROLLER_PANEL, Hash_NarrowConst("PAD_LABEL_2_HOME"), PadLabelText, LABEL_GRID | 1 | 2u << LABEL_COLUMN_SHIFT},
    {TEAM_SELECT_CONTROLLER_PANEL, Hash_NarrowConst("PAD_LABEL_3_AWAY"), PadLabelText, LABEL_GRID | 2 | 0u << LABEL_COLUMN_SHIFT}, {TEAM_SELECT_CONTROLLER_PANEL, Hash_NarrowConst("PAD_LABEL_3_CENTRE"), PadLabelText, LABEL_GRID | 2 | 1u << LABEL_COLUMN_SHIFT},
    {TEAM_SELECT_CONTROLLER_PANEL, Hash_NarrowConst("PAD_LABEL_3_HOME"), PadLabelText, LABEL_GRID | 2 | 2u << LABEL_COLUMN_SHIFT},
    {TEAM_SELECT_CONTROLLER_PANEL, Hash_NarrowConst("PAD_LABEL_4_AWAY"), PadLabelText, LABEL_GRID | 3 | 0u << LABEL_COLUMN_SHIFT}, {TEAM_SELECT_CONTROLLER_PANEL, Hash_NarrowConst("PAD_LABEL_4_CENTRE"), PadLabelText, LABEL_GRID | 3 | 1u << LABEL_COLUMN_SHIFT},
    {TEAM_SELECT_CONTROLLER_PANEL, Hash_NarrowConst("PAD_LABEL_4_HOME"), PadLabelText, LABEL_GRID | 3 | 2u << LABEL_COLUMN_SHIFT},
    {TEAM_SELECT_CONTROLLER_PANEL, Hash_NarrowConst("PAD_LABEL_5_AWAY"), PadLabelText, LABEL_GRID | 4 | 0u << LABEL_COLUMN_SHIFT}, {TEAM_SELECT_CONTROLLER_PANEL, Hash_NarrowConst("PAD_LABEL_5_CENTRE"), PadLabelText, LABEL_GRID | 4 | 1u << LABEL_COLUMN_SHIFT},
    {TEAM_SELECT_CONTROLLER_PANEL, Hash_NarrowConst("PAD_LABEL_5_HOME"), PadLabelText, LABEL_GRID | 4 | 2u << LABEL_COLUMN_SHIFT},
    {TEAM_SELECT_CONTROLLER_PANEL, Hash_NarrowConst("PAD_LABEL_6_AWAY"), PadLabelText, LABEL_GRID | 5 | 0u << LABEL_COLUMN_SHIFT}, {TEAM_SELECT_CONTROLLER_PANEL, Hash_NarrowConst("PAD_LABEL_6_CENTRE"), PadLabelText, LABEL_GRID | 5 | 1u << LABEL_COLUMN_SHIFT},
    {TEAM_SELECT_CONTROLLER_PANEL, Hash_NarrowConst("PAD_LABEL_6_HOME"), PadLabelText, LABEL_GRID | 5 | 2u << LABEL_COLUMN_SHIFT},
    {TEAM_SELECT_CONTROLLER_PANEL, Hash_NarrowConst("PAD_LABEL_7_AWAY"), PadLabelText, LABEL_GRID | 6 | 0u << LABEL_COLUMN_SHIFT}, {TEAM_SELECT_CONTROLLER_PANEL, Hash_NarrowConst("PAD_LABEL_7_CENTRE"), PadLabelText, LABEL_GRID | 6 | 1u << LABEL_COLUMN_SHIFT},
    {TEAM_SELECT_CONTROLLER_PANEL, Hash_NarrowConst("PAD_LABEL_7_HOME"), PadLabelText, LABEL_GRID | 6 | 2u << LABEL_COLUMN_SHIFT},
    {TEAM_SELECT_CONTROLLER_PANEL, Hash_NarrowConst("PAD_LABEL_8_AWAY"), PadLabelText, LABEL_GRID | 7 | 0u << LABEL_COLUMN_SHIFT}, {TEAM_SELECT_CONTROLLER_PANEL, Hash_NarrowConst("PAD_LABEL_8_CENTRE"), PadLabelText, LABEL_GRID | 7 | 1u << LABEL_COLUMN_SHIFT},
    {TEAM_SELECT_CONTROLLER_PANEL, Hash_NarrowConst("PAD_LABEL_8_HOME"), PadLabelText, LABEL_GRID | 7 | 2u << LABEL_COLUMN_SHIFT},
    {TEAM_SELECT_CONTROLLER_PANEL, Hash_NarrowConst("PAD_LABEL_9_AWAY"), PadLabelText, LABEL_GRID | 8 | 0u << LABEL_COLUMN_SHIFT}, {TEAM_SELECT_CONTROLLER_PANEL, Hash_NarrowConst("PAD_LABEL_9_CENTRE"), PadLabelText, LABEL_GRID | 8 | 1u << LABEL_COLUMN_SHIFT},
    {TEAM_SELECT_CONTROLLER_PANEL, Hash_NarrowConst("PAD_LABEL_9_HOME"), PadLabelText, LABEL_GRID | 8 | 2u << LABEL_COLUMN_SHIFT},
    {TEAM_SELECT_CONTROLLER_PANEL, Hash_NarrowConst("PAD_LABEL_10_AWAY"), PadLabelText, LABEL_GRID | 9 | 0u << LABEL_COLUMN_SHIFT}, {TEAM_SELECT_CONTROLLER_PANEL, Hash_NarrowConst("PAD_LABEL_10_CENTRE"), PadLabelText, LABEL_GRID | 9 | 1u << LABEL_COLUMN_SHIFT},
    {TEAM_SELECT_CONTROLLER_PANEL, Hash_NarrowConst("PAD_LABEL_10_HOME"), PadLabelText, LABEL_GRID | 9 | 2u << LABEL_COLUMN_SHIFT},
    {TEAM_SELECT_CONTROLLER_PANEL, Hash_NarrowConst("PAD_LABEL_11_AWAY"), PadLabelText, LABEL_GRID | 10 | 0u << LABEL_COLUMN_SHIFT}, {TEAM_SELECT_CONTROLLER_PANEL, Hash_NarrowConst("PAD_LABEL_11_CENTRE"), PadLabelText, LABEL_GRID | 10 | 1u << LABEL_COLUMN_SHIFT},
    {TEAM_SELECT_CONTROLLER_PANEL, Hash_NarrowConst("PAD_LABEL_11_HOME"), PadLabelText, LABEL_GRID | 10 | 2u << LABEL_COLUMN_SHIFT},
    {TEAM_SELECT_CONTROLLER_PANEL, Hash_NarrowConst("PAD_LABEL_12_AWAY"), PadLabelText, LABEL_GRID | 11 | 0u << LABEL_COLUMN_SHIFT}, {TEAM_SELECT_CONTROLLER_PANEL, Hash_NarrowConst("PAD_LABEL_12_CENTRE"), PadLabelText, LABEL_GRID | 11 | 1u << LABEL_COLUMN_SHIFT},
    {TEAM_SELECT_CONTROLLER_PANEL, Hash_NarrowConst("PAD_LABEL_12_HOME"), PadLabelText, LABEL_GRID | 11 | 2u << LABEL_COLUMN_SHIFT},
    {0, 0, nullptr, 0},
};
// Ten panel texts, three columns for each of 2 tiles and 12 grid rows, and the end entry: 10 + 42
// + 1 = 53. A forgotten row fails the build.
static_assert(sizeof kPanelTexts / sizeof kPanelTexts[0] == 2 * TEAM_SELECT_PANEL_TEXTS + 3 * (2 + TEAM_SELECT_GRID_LABELS) + 1);

// The entries have element 0 and are told apart by material name alone. The first ten take their
// names from kPictures, with the same index as user word.
const LAYOUT_OBJECT_ENTRY kPictureMaterials[] = {
    {0, kPictures[0].material, PictureMaterial, 0}, {0, kPictures[1].material, PictureMaterial, 1},
    {0, kPictures[2].material, PictureMaterial, 2}, {0, kPictures[3].material, PictureMaterial, 3},
    {0, kPictures[4].material, PictureMaterial, 4}, {0, kPictures[5].material, PictureMaterial, 5},
    {0, kPictures[6].material, PictureMaterial, 6}, {0, kPictures[7].material, PictureMaterial, 7},
    {0, kPictures[8].material, PictureMaterial, 8}, {0, kPictures[9].material, PictureMaterial, 9},
    {0, u"home_primary_color_mat", ColourMaterial, COLOUR_PRIMARY_HOME},
    {0, u"away_primary_color_mat", ColourMaterial, COLOUR_PRIMARY_AWAY},
    {0, u"home_away_color_mat_1", ColourMaterial, COLOUR_SIDE_FIRST + 0}, {0, u"home_away_color_mat_2", ColourMaterial, COLOUR_SIDE_FIRST + 1},
    {0, u"home_away_color_mat_3", ColourMaterial, COLOUR_SIDE_FIRST + 2}, {0, u"home_away_color_mat_4", ColourMaterial, COLOUR_SIDE_FIRST + 3},
    {0, u"home_away_color_mat_5", ColourMaterial, COLOUR_SIDE_FIRST + 4}, {0, u"home_away_color_mat_6", ColourMaterial, COLOUR_SIDE_FIRST + 5},
    {0, u"home_away_color_mat_7", ColourMaterial, COLOUR_SIDE_FIRST + 6}, {0, u"home_away_color_mat_8", ColourMaterial, COLOUR_SIDE_FIRST + 7},
    {0, u"home_away_color_mat_9", ColourMaterial, COLOUR_SIDE_FIRST + 8}, {0, u"home_away_color_mat_10", ColourMaterial, COLOUR_SIDE_FIRST + 9},
    {0, u"home_away_color_mat_11", ColourMaterial, COLOUR_SIDE_FIRST + 10}, {0, u"home_away_color_mat_12", ColourMaterial, COLOUR_SIDE_FIRST + 11},
    {0, u"online_player_mat_1", ColourMaterial, COLOUR_PAD_FIRST + 0}, {0, u"online_player_mat_2", ColourMaterial, COLOUR_PAD_FIRST + 1},
    {0, u"online_player_mat_3", ColourMaterial, COLOUR_PAD_FIRST + 2}, {0, u"online_player_mat_4", ColourMaterial, COLOUR_PAD_FIRST + 3},
    {0, u"online_player_mat_5", ColourMaterial, COLOUR_PAD_FIRST + 4}, {0, u"online_player_mat_6", ColourMaterial, COLOUR_PAD_FIRST + 5},
    {0, u"online_player_mat_7", ColourMaterial, COLOUR_PAD_FIRST + 6}, {0, u"online_player_mat_8", ColourMaterial, COLOUR_PAD_FIRST + 7},
    {0, u"online_player_mat_9", ColourMaterial, COLOUR_PAD_FIRST + 8}, {0, u"online_player_mat_10", ColourMaterial, COLOUR_PAD_FIRST + 9},
    {0, u"online_player_mat_11", ColourMaterial, COLOUR_PAD_FIRST + 10}, {0, u"online_player_mat_12", ColourMaterial, COLOUR_PAD_FIRST + 11},
    {0, u"player1_color_mat", ColourMaterial, COLOUR_TILE_FIRST + 0}, {0, u"player2_color_mat", ColourMaterial, COLOUR_TILE_FIRST + 1},
    {0, u"h_floor_glow", GlowMaterial, 0},   {0, u"h_outline_shine", GlowMaterial, 0}, {0, u"h_panel_shine", GlowMaterial, 0},
    {0, u"a_floor_glow", GlowMaterial, 1},   {0, u"a_outline_shine", GlowMaterial, 1}, {0, u"a_panel_shine", GlowMaterial, 1},
    {0, nullptr, nullptr, 0},
};
// 10 pictures, 2 panel colours, 12 side and 12 pad colours, 2 tiles, 6 glow materials and the end
// entry make 45.
static_assert(sizeof kPictureMaterials / sizeof kPictureMaterials[0] == kPictureCount + 2 + 2 * kColourEntries + 2 + 6 + 1);
// The user word is the side for logos and jerseys. The preview ignores its word, because it draws
// both teams.
const LAYOUT_ELEMENT_ENTRY kPictureDraws[] = {
    {Hash_NarrowConst("home_logo_model"), DrawLogo, 0},     {Hash_NarrowConst("away_logo_model"), DrawLogo, 1},
    {Hash_NarrowConst("home_jersey_model"), DrawJersey, 0}, {Hash_NarrowConst("away_jersey_model"), DrawJersey, 1},
    {Hash_NarrowConst("team_preview_model"), DrawPreview, 0},
    {TEAM_SELECT_HOME_PANEL_LOGO, DrawPanelLogo, 0},        {TEAM_SELECT_AWAY_PANEL_LOGO, DrawPanelLogo, 1},
    {0, nullptr, 0},
};
// One table serves all the screens, as the callbacks read the current mode and teams from g_ts and
// not from the menu that shows them.
const LAYOUT_CALLBACK_TABLE kLayoutCallbacks = {kPanelTexts, nullptr, kPictureMaterials, nullptr, nullptr, nullptr, nullptr, kPictureDraws};

// The screens that are the front end's home: their back opens the main bar.
const MENU_NAVIGATION kMainBar = {nullptr, &SlideOnNav_MainMenu};

// Fills in what the screens have in common: the standard handler, the team_select layout and its
// callbacks. Only name, events, flags and navigation vary, so a change here reaches all of them.
constexpr MENU_DEFINITION Definition(const char16_t* name, const MENU_EVENT_PAIR* events, uint32_t flags,
                                     const MENU_NAVIGATION* navigation = nullptr)
{
    return MENU_DEFINITION{nullptr, name,    events,  Menu_StandardHandler, 0,       nullptr, 1,     nullptr,
                           nullptr, nullptr, nullptr, nullptr,              nullptr, nullptr, nullptr, u"team_select",
                           &kLayoutCallbacks, navigation, 0,  0,                 flags,   0};
}

}  // namespace

// The flag value 0x1D goes with the main bar navigation in the three definitions that have it; the
// others use 0x18 or 0x19 and pass none.
const MENU_DEFINITION TeamSelectMenu_QuickStartMenu = Definition(u"TeamSelectMenu_QuickStartMenu", kQuickEvents, 0x1D, &kMainBar);
const MENU_DEFINITION TeamSelectMenu_FranchiseMenu = Definition(u"TeamSelectMenu_FranchiseMenu", kFranchiseEvents, 0x19);
const MENU_DEFINITION TeamSelectMenu_SituationMenu = Definition(u"TeamSelectMenu_SituationMenu", kSituationEvents, 0x18);
const MENU_DEFINITION TeamSelectMenu_PracticeMenu = Definition(u"TeamSelectMenu_PracticeMenu", kPracticeEvents, 0x1D, &kMainBar);
const MENU_DEFINITION TeamSelectMenu_TournamentMenu = Definition(u"TeamSelectMenu_TournamentMenu", kTournamentEvents, 0x18);
const MENU_DEFINITION TeamSelectMenu_TelvaneRookieChallenge =
    Definition(u"TeamSelectMenu_TelvaneRookieChallenge", kRookieEvents, 0x1D, &kMainBar);
const MENU_DEFINITION TeamSelectMenu_OnlineMenu = Definition(u"TeamSelectMenu_OnlineMenu", kOnlineEvents, 0x19);
const MENU_DEFINITION TeamSelectMenu_OnlineVIPGameMenu = Definition(u"TeamSelectMenu_OnlineVIPGameMenu", kVipEvents, 0x19);
