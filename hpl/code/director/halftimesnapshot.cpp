/*
 * Keeps one shared snapshot of each side's leading players and serves it to the halftime menu. A
 * fill ranks both rosters into fixed-size lists and clears the disabled flag; the lookups then
 * read those lists by player, by team or by index. The menu definition routes its activate, leave,
 * frame and draw events to the handlers at the end. The fill is reached through the game mode
 * queries slot, which is set during static initialisation.
 */
#include "basketball/code/statstore.h"
#include "basketball/code/gamemodehooks.h"
#include "hpl/code/director/halftimesnapshot.h"

#include <cfloat>
#include <cstring>

#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/topperformer.h"
#include "basketball/code/gamestate.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/online/inputsync.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/crowdlayers.h"
#include "gfx/view.h"
#include "hpl/code/game/gamedraw.h"

namespace {

constexpr int32_t kPointsStat = 29;
constexpr int32_t kReboundsStat = 30;
constexpr int32_t kAssistsStat = 16;

HALFTIME_SNAPSHOT g_snapshot;

// The measure is read at the moment of the call and is not stored in the entry. A comparison made
// after the fill therefore uses the current figures and period, while k1 and k2 stay as they were
// filled.
float ValueOf(const PLAYER_RECORD* player)
{
    if (Game_GetPeriod() > 2) return Stats_GetPerformanceScore(player);
    return StatStore_GetPlayerStat(player, kPointsStat, 0);
}

// The list of the player's side: away when he plays for the away team, home otherwise.
const HALFTIME_SNAPSHOT_ENTRY* ListOf(const PLAYER_RECORD* player)
{
    const TEAM_RECORD* away = Game_GetAwayTeam();
    // A player who is not found on the away team, or any player while there is no away team, falls
    // to list 0, the home side.
    const int32_t side = away != nullptr && GameEvent_TeamOfPlayer(player) == away ? 1 : 0;
    return g_snapshot.lists[side];
}

const HALFTIME_SNAPSHOT_ENTRY* FindEntry(const PLAYER_RECORD* player, int32_t n)
{
    if (player == nullptr || n < 0) return nullptr;
    const HALFTIME_SNAPSHOT_ENTRY* list = ListOf(player);
    for (int32_t i = 0; i < HALFTIME_SNAPSHOT_ENTRIES; ++i) {
        if (list[i].player != player) continue;
        // Counts n down over the matches: with n = 1 the first match is passed over and the second
        // is returned.
        if (n-- == 0) return &list[i];
    }
    return nullptr;
}

// Each action list is closed by MenuAction_End, and the event table below by its {0, nullptr}
// pair; new entries go before those.
const MENU_ACTION kShow[] = {MenuAction_Call(&HalftimeSnapshot_OnShow), MenuAction_End()};
const MENU_ACTION kHide[] = {MenuAction_Call(&HalftimeSnapshot_OnHide), MenuAction_End()};
const MENU_ACTION kInput[] = {MenuAction_Call(&HalftimeSnapshot_OnInput), MenuAction_End()};
const MENU_ACTION kDraw[] = {MenuAction_Call(&HalftimeSnapshot_OnDraw), MenuAction_End()};
const MENU_EVENT_PAIR kEvents[] = {
    {MENU_EVENT_ACTIVATE, kShow}, {MENU_EVENT_LEAVE, kHide}, {MENU_EVENT_FRAME, kInput},
    {MENU_EVENT_DRAW, kDraw},     {0, nullptr},
};

}  // namespace

const MENU_DEFINITION HalftimeSnapshotMenu = {
    nullptr, u"HalftimeSnapshotMenu", kEvents, Menu_StandardHandler, 0, nullptr, 1, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0,
};

void HalftimeSnapshot_Init()
{
    g_snapshot = HALFTIME_SNAPSHOT{};
    g_snapshot.disabled = 1;
}

// Raises only the flag; the entries stay in the lists until the next fill or init.
void HalftimeSnapshot_Disable() { g_snapshot.disabled = 1; }

void HalftimeSnapshot_Fill()
{
    for (int32_t side = 0; side < HALFTIME_SNAPSHOT_SIDES; ++side) {
        HALFTIME_SNAPSHOT_ENTRY* list = g_snapshot.lists[side];
        for (int32_t i = 0; i < HALFTIME_SNAPSHOT_ENTRIES; ++i) list[i] = HALFTIME_SNAPSHOT_ENTRY{};
        PLAYER_RECORD* p = side == 0 ? Game_GetHomeFirstPlayer() : Game_GetAwayFirstPlayer();
        // The whole roster is walked, so the order in which players arrive decides only full ties:
        // an equal newcomer goes behind the one already listed.
        for (; p != nullptr; p = side == 0 ? Game_GetHomeNextPlayer(p) : Game_GetAwayNextPlayer(p)) {
            const HALFTIME_SNAPSHOT_ENTRY e{p, p, static_cast<int32_t>(StatStore_GetPlayerStat(p, kReboundsStat, 0)),
                                            static_cast<int32_t>(StatStore_GetPlayerStat(p, kAssistsStat, 0))};
            // Kept best first: the newcomer goes before the first entry it ranks above.
            int32_t at = HALFTIME_SNAPSHOT_ENTRIES;
            for (int32_t i = 0; i < HALFTIME_SNAPSHOT_ENTRIES; ++i)
                if (HalftimeSnapshot_IsBetter(&list[i], &e)) {
                    at = i;
                    break;
                }
            // The list is full and the newcomer ranks above nobody in it.
            if (at == HALFTIME_SNAPSHOT_ENTRIES) continue;
            // Shifts from the end so that no entry is overwritten before it has been copied; the
            // last one drops out. With values 20, 15, 10 and two empty places, a newcomer at 16
            // gets at = 1: 15 and 10 move down one and 16 takes index 1.
            for (int32_t i = HALFTIME_SNAPSHOT_ENTRIES - 1; i > at; --i) list[i] = list[i - 1];
            list[at] = e;
        }
    }
    // Cleared last, once both lists are complete.
    g_snapshot.disabled = 0;
}


HALFTIME_SNAPSHOT* HalftimeSnapshot_Get() { return &g_snapshot; }

int32_t HalftimeSnapshot_IsBetter(const HALFTIME_SNAPSHOT_ENTRY* a, const HALFTIME_SNAPSHOT_ENTRY* b)
{
    // An empty a loses even to an empty b, which lets the fill treat the first free place like a
    // weaker player. This test must come before the one on b.
    if (a == nullptr || a->player == nullptr) return 1;
    if (b == nullptr || b->player == nullptr) return 0;
    const float va = ValueOf(a->player), vb = ValueOf(b->player);
    if (vb > va) return 1;
    if (vb < va) return 0;
    // Reached only on equal values. Rebounds decide first, assists only when those are equal too;
    // a full tie gives 0, so a keeps its place.
    return a->k1 < b->k1 || (a->k1 == b->k1 && a->k2 < b->k2) ? 1 : 0;
}

const void* HalftimeSnapshot_GetBestEntryData(const TEAM_RECORD* team)
{
    if (team == nullptr) return nullptr;
    // The home team is tested first, and -1 marks a team that is on neither side.
    const int32_t side = team == Game_GetHomeTeam() ? 0 : (team == Game_GetAwayTeam() ? 1 : -1);
    if (side < 0) return nullptr;
    const HALFTIME_SNAPSHOT_ENTRY* best = nullptr;
    for (int32_t i = 1; i < HALFTIME_SNAPSHOT_ENTRIES; ++i) {
        const HALFTIME_SNAPSHOT_ENTRY* e = &g_snapshot.lists[side][i];
        if (e->player == nullptr) continue;
        // Ranks entries 1 to 4 afresh instead of taking the first, because the live values may
        // have changed since the fill.
        if (best == nullptr || HalftimeSnapshot_IsBetter(best, e)) best = e;
    }
    return best != nullptr ? best->data : nullptr;
}

int32_t HalftimeSnapshot_CountEntries(const PLAYER_RECORD* player)
{
    if (g_snapshot.disabled || player == nullptr) return 0;
    const HALFTIME_SNAPSHOT_ENTRY* list = ListOf(player);
    int32_t n = 0;
    for (int32_t i = 0; i < HALFTIME_SNAPSHOT_ENTRIES; ++i) n += list[i].player == player ? 1 : 0;
    return n;
}

const void* HalftimeSnapshot_FindEntryData(const PLAYER_RECORD* player, int32_t n)
{
    const HALFTIME_SNAPSHOT_ENTRY* e = FindEntry(player, n);
    return e != nullptr ? e->data : nullptr;
}

float HalftimeSnapshot_FindEntryKey(const PLAYER_RECORD* player, int32_t n)
{
    const HALFTIME_SNAPSHOT_ENTRY* e = FindEntry(player, n);
    // FLT_MAX stands for no entry, since 0 is a valid rebound count.
    return e != nullptr ? static_cast<float>(e->k1) : FLT_MAX;
}

const void* HalftimeSnapshot_GetEntryData(int32_t index, int32_t side)
{
    if (index < 0 || index >= HALFTIME_SNAPSHOT_ENTRIES) return nullptr;
    // Any nonzero side means away here, while in HalftimeSnapshot_GetEntryPlayer any nonzero flag
    // means home; the two arguments run in opposite directions.
    return g_snapshot.lists[side != 0 ? 1 : 0][index].data;
}

const PLAYER_RECORD* HalftimeSnapshot_GetEntryPlayer(int32_t index, int32_t homeFlag)
{
    if (index < 0 || index >= HALFTIME_SNAPSHOT_ENTRIES) return nullptr;
    return g_snapshot.lists[homeFlag != 0 ? 0 : 1][index].player;
}

void HalftimeSnapshot_OnShow(MENU_CONTROLLER*) { g_snapshot.shown = 1; }
void HalftimeSnapshot_OnHide(MENU_CONTROLLER*) { g_snapshot.shown = 0; }

void HalftimeSnapshot_OnInput(MENU_CONTROLLER* controller)
{
    // Runs every frame before the buttons are read, so the crowd also moves on the frame that
    // closes the menu; without a controller the step is 0.
    Crowd_Update(controller != nullptr ? controller->frameTime : 0.0f);
    const uint32_t back = Menu_GetSecondaryButtonMask();
    int32_t pressed = 0;
    for (int32_t slot = 0; slot < GAMEPLAY_CONTROLLER_SLOTS; ++slot) {
        if ((Menu_GetPadButtons(controller, slot, 0) & back) == 0) continue;
        // Consumed for every slot that holds the button, not just the first, so the loop has no
        // early exit.
        InputSync_ConsumeButtons(slot, 0, back);
        pressed = 1;
    }
    // One pop however many pads pressed together: a second would close the menu underneath.
    if (pressed) Menu_Pop(controller);
}

void HalftimeSnapshot_OnDraw(MENU_CONTROLLER*)
{
    CAMERA_VIEW* game = Game_GetView();
    if (game == nullptr) return;
    CAMERA_VIEW kept;
    // The current view is saved before the game's view replaces it and put back after the scene,
    // so whatever draws next finds the view it had.
    View_GetCurrent(&kept);
    View_Apply(game);
    Game_DrawScene();  // the court behind the featured players' panel
    View_Apply(&kept);
}

void HalftimeSnapshot_FnNothingTimed(uint32_t, float) {}
void HalftimeSnapshot_FnNothing(uint32_t) {}
void HalftimeSnapshot_FnClearScriptWord() { g_snapshot.scriptWord = 0; }

void HalftimeSnapshot_InstallQueries()
{
    GameMode_GetQueries()->halftimeSnapshotFill = HalftimeSnapshot_Fill;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills it again in its order.
const bool kCourtQueries = (HalftimeSnapshot_InstallQueries(), true);

}  // namespace
