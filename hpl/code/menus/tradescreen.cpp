#include "hpl/code/menus/tradescreen.h"

#include <cstring>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/standardpage.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "gfx/material.h"
#include "hpl/code/gamemodes/finance.h"
#include "hpl/code/gamemodes/franchisecalendar.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "hpl/code/gamemodes/trade.h"
#include "hpl/code/menus/contractsheet.h"
#include "hpl/code/menus/franchisescreens_local.h"
#include "hpl/code/menus/playercard.h"
#include "hpl/code/menus/tradeblock.h"
#include "common/code/roster/contract.h"
#include "hpl/code/ratings/playerratings.h"

namespace {

enum : int32_t { LEAGUE_TEAMS = FRANCHISE_TEAMS, DRAFT_PHASE = 6, PICK_TEAM_SLOTS = 30, DRAFT_ORDER_PHASE = 5 };

TRADE_SCREEN_STATE g_screen;

TRADE_SCREEN_STATE& S() { return g_screen; }

void Clear()
{
    std::memset(&g_screen, 0, sizeof g_screen);
    Trade_InitEmpty(&g_screen.saved);
}

void MarkNodes(LAYOUT_INSTANCE* layout);

// A slot without a team shows no logo.
void SetLogo(uint32_t slot, const TEAM_RECORD* team)
{
    if (team != nullptr)
        Logo_SetSmallSlot(slot, team);
    else
        Logo_ClearSlot(slot);
}

int32_t Column(int32_t cell) { return cell % TRADE_SCREEN_COLUMNS; }
int32_t Row(int32_t cell) { return cell / TRADE_SCREEN_COLUMNS; }

bool InSlot(const TEAM_RECORD* team)
{
    for (TEAM_RECORD* t : S().teams)
        if (t != nullptr && t == team) return true;
    return false;
}

void PutInFreeSlot(TEAM_RECORD* team)
{
    if (team == nullptr || InSlot(team)) return;
    for (TEAM_RECORD*& t : S().teams)
        if (t == nullptr) {
            t = team;
            return;
        }
}

int32_t TeamsInSlots()
{
    int32_t n = 0;
    for (TEAM_RECORD* t : S().teams) n += t != nullptr ? 1 : 0;
    return n;
}

// The next league team from `index` in `step` direction (wrapping) that no slot holds.
int32_t NextFreeTeam(int32_t index, int32_t step)
{
    for (int32_t k = 1; k <= LEAGUE_TEAMS; ++k) {
        const int32_t i = ((index + step * k) % LEAGUE_TEAMS + LEAGUE_TEAMS) % LEAGUE_TEAMS;
        TEAM_RECORD* t = GameMode_GetTeam(i);
        if (t != nullptr && !InSlot(t)) return i;
    }
    return index;
}

bool CursorColumnTeamShown()
{
    const TEAM_RECORD* t = S().teams[Column(S().cursor)];
    return t != nullptr && GameMode_GetTeamIndex(t) == S().addTeam;
}

void Redirect(int32_t step)
{
    if (!TradeScreen_CanRedirect()) return;
    TRADE_ITEM* item = TradeScreen_CellItem(S().cursor);
    int32_t from = 0;
    for (int32_t c = 0; c < TRADE_SCREEN_COLUMNS; ++c)
        if (S().teams[c] != nullptr && S().teams[c] == (item->receiver != nullptr ? item->receiver : item->sender)) from = c;
    for (int32_t k = 1; k <= TRADE_SCREEN_COLUMNS; ++k) {
        TEAM_RECORD* t = S().teams[((from + step * k) % TRADE_SCREEN_COLUMNS + TRADE_SCREEN_COLUMNS) % TRADE_SCREEN_COLUMNS];
        if (t != nullptr && t != item->sender) {
            item->receiver = t;
            return;
        }
    }
}

}  // namespace

TRADE_SCREEN_STATE* TradeScreen_GetState() { return &g_screen; }

void TradeScreen_OpenProposal(TRADE_RECORD* proposal)
{
    Clear();
    S().proposal = proposal;
    if (proposal != nullptr) Trade_Copy(&S().saved, proposal);
    S().edit = 1;
}

void TradeScreen_ViewProposal(TRADE_RECORD* proposal)
{
    Clear();
    S().proposal = proposal;
    S().view = 1;
}

void TradeScreen_Begin(int32_t fresh)
{
    if (fresh) {
        Clear();
        S().proposal = Trade_GetRecord(0);
        Trade_Reset(S().proposal);
        S().cursor = 0;
        S().teams[0] = Franchise_GetActiveTeam();
        return;
    }
    for (TEAM_RECORD*& t : S().teams) t = nullptr;
    const int32_t n = Trade_CountTeams(S().proposal);
    for (int32_t i = 0; i < n && i < TRADE_SCREEN_COLUMNS; ++i) S().teams[i] = Trade_GetTeam(S().proposal, i);
}

void TradeScreen_OpenOffer(MENU_CONTROLLER* menu)
{
    TradeBlock_SetOfferView(1);
    TradeScreen_ViewProposal(Trade_GetRecord(0));
    if (menu != nullptr) Menu_PopToBaseAndReplace(menu, &FranchiseMenu_Trade);
}

void TradeScreen_OnOpen(MENU_CONTROLLER*)
{
    if (S().view) TradeScreen_Begin(0);
    else if (!S().edit) TradeScreen_Begin(1);
}

void TradeScreen_OnExit(MENU_CONTROLLER*)
{
    // Edits to an opened offer are never kept.
    if (S().proposal != nullptr && S().proposal->state == TRADE_STATE_COMPUTER_OFFER) {
        Trade_Copy(S().proposal, &S().saved);
    } else if (S().proposal != nullptr) {
        Trade_Reset(S().proposal);
    }
    Clear();
}

void TradeScreen_Refresh(MENU_CONTROLLER* menu)
{
    // A column whose team no longer takes part (and is not the active team) empties.
    for (int32_t c = 1; c < TRADE_SCREEN_COLUMNS; ++c) {
        TEAM_RECORD* t = S().teams[c];
        if (t != nullptr && t != Franchise_GetActiveTeam() && !Trade_HasTeam(S().proposal, t)) S().teams[c] = nullptr;
    }
    for (int32_t c = 0; c < TRADE_SCREEN_COLUMNS; ++c) {
        TEAM_RECORD* team = S().teams[c];
        Portrait_SetTeam(c, team);
        SetLogo(static_cast<uint32_t>(TRADE_SCREEN_COLUMN_LOGOS + c), team);
        for (int32_t r = 0; r < TRADE_SCREEN_ROWS; ++r) {
            const TRADE_ITEM* item = team != nullptr && S().proposal != nullptr ? Trade_FindItemSentBy(S().proposal, team, r) : nullptr;
            Portrait_SetPlayer(TRADE_SCREEN_ROWS * c + r, item != nullptr ? item->player : nullptr);
            SetLogo(static_cast<uint32_t>(TRADE_SCREEN_ROWS * c + r), item != nullptr ? item->receiver : nullptr);
        }
    }
    if (LAYOUT_INSTANCE* layout = menu != nullptr ? Menu_GetLayout(menu) : nullptr) MarkNodes(layout);
}

void TradeScreen_OnFrame(MENU_CONTROLLER* menu)
{
    LAYOUT_INSTANCE* layout = menu != nullptr ? Menu_GetLayout(menu) : nullptr;
    if (LAYOUT_SCENE_ELEMENT* grid = layout != nullptr ? Layout_FindElement(layout, TRADE_SCREEN_GRID_ELEMENT) : nullptr) {
        // Frozen, so that the frame's clock step leaves it where it is.
        LayoutElem_SetMode(grid, LAYOUT_MODE_FROZEN);
        LayoutElem_SetTime(grid, 0.5f);
    }
}

void TradeScreen_MoveCursor(int32_t step)
{
    S().cursor = ((S().cursor + step) % TRADE_SCREEN_CELLS + TRADE_SCREEN_CELLS) % TRADE_SCREEN_CELLS;
}

TRADE_ITEM* TradeScreen_CellItem(int32_t cell)
{
    if (cell < 0 || cell >= TRADE_SCREEN_CELLS || S().proposal == nullptr) return nullptr;
    TEAM_RECORD* t = S().teams[Column(cell)];
    return t != nullptr ? Trade_FindItemSentBy(S().proposal, t, Row(cell)) : nullptr;
}

void TradeScreen_EditCell(MENU_CONTROLLER* menu)
{
    TRADE_RECORD* r = S().proposal;
    if (r == nullptr) return;
    const int32_t column = Column(S().cursor);
    TEAM_RECORD* t = S().teams[column];
    if (TRADE_ITEM* item = TradeScreen_CellItem(S().cursor)) {
        Trade_RemoveItem(r, static_cast<int32_t>(item - r->items));
        if (Trade_FindItemSentBy(r, t, 0) == nullptr && t != Franchise_GetActiveTeam()) S().teams[column] = nullptr;
        TradeScreen_Refresh(menu);
        return;
    }
    if (t != nullptr) {
        S().addTeam = GameMode_GetTeamIndex(t);
    } else {
        S().addTeam = NextFreeTeam(GameMode_GetTeamIndex(Franchise_GetActiveTeam()), 1);
    }
    TradeAdd_BuildRows();
    if (menu != nullptr) Menu_Push(menu, &FranchiseMenu_ThreeTeamTrade_TradeAdd);
}

int32_t TradeScreen_CanRedirect()
{
    const TRADE_ITEM* item = TradeScreen_CellItem(S().cursor);
    if (item == nullptr) return 0;
    const int32_t n = Trade_CountTeams(S().proposal);
    return n == 3 || (n == 2 && item->receiver == nullptr) ? 1 : 0;
}

void TradeScreen_NextDestination(MENU_CONTROLLER* menu)
{
    Redirect(1);
    TradeScreen_Refresh(menu);
}

void TradeScreen_PrevDestination(MENU_CONTROLLER* menu)
{
    Redirect(-1);
    TradeScreen_Refresh(menu);
}

void TradeScreen_Propose(MENU_CONTROLLER* menu)
{
    if (S().proposal == nullptr) return;
    if (Trade_Execute(S().proposal, 1, menu)) {
        for (TEAM_RECORD*& t : S().teams) t = nullptr;
        S().teams[0] = Franchise_GetActiveTeam();
    }
    TradeScreen_Refresh(menu);
}

int32_t TradeScreen_TeamSummary(int32_t mode, int32_t column)
{
    const TEAM_RECORD* team = column >= 0 && column < TRADE_SCREEN_COLUMNS ? S().teams[column] : nullptr;
    const TRADE_RECORD* r = S().proposal;
    if (team == nullptr || r == nullptr) return 0;
    int32_t in = 0, out = 0, received = 0, sent = 0;
    for (int32_t i = 0; i < Trade_CountItems(r); ++i) {
        const TRADE_ITEM& item = r->items[i];
        if (item.player == nullptr) continue;
        // Every player the team gives counts, not only the first four.
        if (item.receiver == team) ++received, in += RosterPlayer_GetCurrentSalary(item.player);
        if (item.sender == team) ++sent, out += RosterPlayer_GetCurrentSalary(item.player);
    }
    if (mode == 0) return Franchise_GetTeamPlayerCount(team) + received - sent;
    return Finance_GetCapRoom(team, 0, 1.0f) - in + out;
}

int32_t TradeScreen_TeamValidBox(int32_t column)
{
    const TEAM_RECORD* team = column >= 0 && column < TRADE_SCREEN_COLUMNS ? S().teams[column] : nullptr;
    return team != nullptr && Trade_ValidateForTeam(S().proposal, 0, team, nullptr) ? 1 : 0;
}

TEXT_HANDLE TradeScreen_TeamSummaryText(int32_t mode, int32_t column)
{
    if (column < 0 || column >= TRADE_SCREEN_COLUMNS || S().teams[column] == nullptr || S().proposal == nullptr) return TEXT_HANDLE();
    const int32_t value = TradeScreen_TeamSummary(mode, column);
    if (mode != 1) return FranchiseScreen_TextWithInt(TRADE_SCREEN_TEXT_PLAYERS, value);
    TEXT_HANDLE money{};
    Money_FormatText(value, &money);
    TEXT_HANDLE out = FranchiseScreen_TextWithText(TRADE_SCREEN_TEXT_CAP_ROOM, &money);
    TextHandle_Release(&money);
    return out;
}

namespace {

TEXT_HANDLE TwoTexts(uint32_t id, TEXT_HANDLE* a, TEXT_HANDLE* b)
{
    TEXT_HANDLE format = id | 1u, out{};
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(a), TextArg(b)}};
    TextHandle_MakeFormatted(&out, &format, args);
    TextHandle_Release(a);
    TextHandle_Release(b);
    return out;
}

}  // namespace

TEXT_HANDLE TradeScreen_ItemInfoText(int32_t line, int32_t part, int32_t cell)
{
    return TradeItem_InfoText(TradeScreen_CellItem(cell), line, part);
}

TEXT_HANDLE TradeItem_InfoText(const TRADE_ITEM* item, int32_t line, int32_t part)
{
    if (item == nullptr) return TEXT_HANDLE();
    if (const PLAYER_RECORD* p = item->player) {
        if (line == TRADE_INFO_PLAYER) {
            TEXT_HANDLE name = FranchiseScreen_PlayerName(p), position = RosterPlayer_GetPositionText(p);
            return TwoTexts(TRADE_SCREEN_TEXT_ITEM_PLAYER, &name, &position);
        }
        if (line == TRADE_INFO_DATED) {
            TEXT_HANDLE season{}, salary{};
            Franchise_SeasonLabel(&season);
            Money_FormatText(RosterPlayer_GetCurrentSalary(p), &salary);
            return TwoTexts(TRADE_SCREEN_TEXT_ITEM_SALARY, &season, &salary);
        }
        return FranchiseScreen_TextWithInt(TRADE_SCREEN_TEXT_ITEM_RATING, RosterPlayer_GetOverallRating(p));
    }
    if (part != 0 || Pick_Round(item->pick) == 0) return TEXT_HANDLE();
    if (line == TRADE_INFO_PICK_ROUND) {
        TEXT_HANDLE year = TEXT_HANDLE((Pick_NextYear(item->pick) ? TRADE_SCREEN_TEXT_NEXT_YEAR : TRADE_SCREEN_TEXT_THIS_YEAR) | 1u), out{};
        const TEXT_HANDLE format(TRADE_SCREEN_TEXT_PICK_ROUND | 1u);
        int32_t round = Pick_Round(item->pick);
        TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&year), TextArg(&round)}};
        TextHandle_MakeFormatted(&out, &format, args);
        return out;
    }
    if (line == TRADE_INFO_DATED) {
        // The number is known only once this year's draft order is set.
        const int32_t phase = GameMode_GetPhase();
        if (Pick_NextYear(item->pick) || phase < DRAFT_ORDER_PHASE || phase > DRAFT_PHASE) return TEXT_HANDLE(TRADE_SCREEN_TEXT_PICK_UNKNOWN | 1u);
        return FranchiseScreen_TextWithInt(TRADE_SCREEN_TEXT_PICK_NUMBER, Pick_Team(item->pick) + 1);
    }
    return TEXT_HANDLE();
}

TEXT_HANDLE TradeScreen_CellText(int32_t kind, int32_t cell)
{
    if (cell < 0 || cell >= TRADE_SCREEN_CELLS) return TEXT_HANDLE();
    switch (kind) {
    case TRADE_CELL_TEXT_GIVES: return TEXT_HANDLE(TRADE_SCREEN_TEXT_CELL_GIVES | 1u);
    case TRADE_CELL_TEXT_EMPTY: return TradeScreen_CellItem(cell) == nullptr ? TEXT_HANDLE(TRADE_SCREEN_TEXT_CELL_EMPTY | 1u) : TEXT_HANDLE();
    case TRADE_CELL_TEXT_NONE: return TEXT_HANDLE();
    case TRADE_CELL_TEXT_PREVIOUS:
    case TRADE_CELL_TEXT_NEXT:
        // The arrows only turn receivers among three teams.
        if (cell != S().cursor || TradeScreen_CellItem(cell) == nullptr || TeamsInSlots() < TRADE_SCREEN_COLUMNS) return TEXT_HANDLE();
        return TEXT_HANDLE((kind == TRADE_CELL_TEXT_PREVIOUS ? TRADE_SCREEN_TEXT_CELL_PREVIOUS : TRADE_SCREEN_TEXT_CELL_NEXT) | 1u);
    default: return TEXT_HANDLE(TRADE_SCREEN_TEXT_CELL_TO | 1u);
    }
}

namespace {

// "trade_cell<nn>", with "_prev" or "_next" for its arrows.
constexpr NAME_HASH ZoneHash(int32_t cell, int32_t kind)
{
    char name[24] = "trade_cell";
    int32_t n = 10;
    name[n++] = static_cast<char>('0' + cell / 10);
    name[n++] = static_cast<char>('0' + cell % 10);
    const char* suffix = kind == TRADE_ZONE_PREVIOUS ? "_prev" : kind == TRADE_ZONE_NEXT ? "_next" : "";
    for (int32_t i = 0; suffix[i] != 0; ++i) name[n++] = suffix[i];
    name[n] = 0;
    return Hash_NarrowConst(name);
}

struct TRADE_ZONE {
    NAME_HASH name;
    int32_t cell, kind;
};
constexpr int32_t kZoneKinds = 3;
struct TRADE_ZONE_TABLE {
    TRADE_ZONE zones[TRADE_SCREEN_CELLS * kZoneKinds];
};
constexpr TRADE_ZONE_TABLE MakeZones()
{
    TRADE_ZONE_TABLE t{};
    for (int32_t cell = 0; cell < TRADE_SCREEN_CELLS; ++cell)
        for (int32_t kind = 0; kind < kZoneKinds; ++kind) t.zones[cell * kZoneKinds + kind] = {ZoneHash(cell, kind), cell, kind};
    return t;
}
constexpr TRADE_ZONE_TABLE kZones = MakeZones();

bool PointerFree(MENU_CONTROLLER* menu) { return menu != nullptr && !Menu_IsUnderOverlay(menu) && !Popup_IsShowing(menu); }

}  // namespace

NAME_HASH TradeScreen_ZoneName(int32_t cell, int32_t kind)
{
    return cell >= 0 && cell < TRADE_SCREEN_CELLS && kind >= 0 && kind < kZoneKinds ? kZones.zones[cell * kZoneKinds + kind].name : 0;
}

int32_t TradeScreen_ZoneCell(NAME_HASH zone, int32_t* kind)
{
    for (const TRADE_ZONE& z : kZones.zones)
        if (zone != 0 && z.name == zone) {
            if (kind != nullptr) *kind = z.kind;
            return z.cell;
        }
    return -1;
}

void TradeScreen_OnHover(MENU_CONTROLLER* menu)
{
    if (!PointerFree(menu)) return;
    const int32_t cell = TradeScreen_ZoneCell(FranchiseScreen_HoveredElement(menu), nullptr);
    if (cell >= 0) S().cursor = cell;
}

void TradeScreen_OnClick(MENU_CONTROLLER* menu)
{
    if (!PointerFree(menu)) return;
    int32_t kind = TRADE_ZONE_CELL;
    const int32_t cell = TradeScreen_ZoneCell(FranchiseScreen_HoveredElement(menu), &kind);
    if (cell >= 0) S().cursor = cell;
    if (cell >= 0 && kind == TRADE_ZONE_PREVIOUS) {
        TradeScreen_PrevDestination(menu);
        return;
    }
    if (cell >= 0 && kind == TRADE_ZONE_NEXT) {
        TradeScreen_NextDestination(menu);
        return;
    }
    Menu_SendEvent(menu, 0, MENU_EVENT_CONFIRM);
}

void TradeScreen_PlayerCard(MENU_CONTROLLER* menu)
{
    const TRADE_ITEM* item = TradeScreen_CellItem(S().cursor);
    if (item != nullptr && item->player != nullptr && menu != nullptr) PlayerCard_Open(menu, item->player, item->sender);
}

// ---------------------------------------------------------------------------------------------
// The add list

int32_t TradeAdd_TeamCount()
{
    if (CursorColumnTeamShown()) return 1;
    int32_t n = 0;
    for (int32_t i = 0; i < LEAGUE_TEAMS; ++i)
        if (GameMode_GetTeam(i) != nullptr) ++n;
    return n - TeamsInSlots();
}

void TradeAdd_StepTeam(int32_t step)
{
    if (CursorColumnTeamShown()) return;  // a filled column offers its own team alone
    S().addTeam = NextFreeTeam(S().addTeam, step < 0 ? -1 : 1);
    TradeAdd_BuildRows();
}

uint8_t TradeAdd_PickCode(int32_t value)
{
    const int32_t nextYear = value >= PICK_LIST_NEXT_YEAR ? 1 : 0;
    const int32_t v = value - nextYear * PICK_LIST_NEXT_YEAR;
    // Second-round rows run from 30: the slot is taken modulo 30 so it never reaches the year bit.
    return Pick_Make(v % PICK_TEAM_SLOTS, v / PICK_TEAM_SLOTS + 1, nextYear);
}

void TradeAdd_BuildRows()
{
    S().addCount = 0;
    S().addCursor = 0;
    TEAM_RECORD* team = GameMode_GetTeam(S().addTeam);
    if (team == nullptr || S().proposal == nullptr) return;
    for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr && S().addCount < TRADE_ADD_ROWS;
         p = RosterTeam_GetNextPlayer(team, p))
        if (!Trade_HasPlayer(S().proposal, p)) S().addRows[S().addCount++] = static_cast<int32_t>(reinterpret_cast<uintptr_t>(p));
    uint8_t pick = 0;
    for (int32_t n = 0; S().addCount < TRADE_ADD_ROWS && Trade_GetOwnedPick(&pick, team, n); ++n)
        if (!Trade_HasPick(S().proposal, pick) && TradeAdd_PickOffered(pick)) S().addRows[S().addCount++] = TradeAdd_PickRow(pick);
}

int32_t TradeAdd_PickOffered(uint8_t pick)
{
    // In the draft this year's picks already made (or being made) are gone.
    const FRANCHISE_STATE* f = Franchise_GetState();
    const int32_t round = Pick_Round(pick) - 1, slot = Pick_Team(pick);
    if (Pick_NextYear(pick) || GameMode_GetPhase() != DRAFT_PHASE) return 1;
    return round < f->draftRound || (round == f->draftRound && slot <= f->draftPick) ? 0 : 1;
}

int32_t TradeAdd_PickRow(uint8_t pick)
{
    return Pick_Team(pick) % PICK_TEAM_SLOTS + PICK_TEAM_SLOTS * (Pick_Round(pick) - 1) + Pick_NextYear(pick) * PICK_LIST_NEXT_YEAR;
}

void TradeAdd_Select(MENU_CONTROLLER* menu, int32_t value)
{
    TEAM_RECORD* team = GameMode_GetTeam(S().addTeam);
    TRADE_RECORD* r = S().proposal;
    if (team == nullptr || r == nullptr) return;
    int32_t added;
    if (value > PICK_LIST_PLAYER_FLOOR || value < 0) {
        PLAYER_RECORD* p = reinterpret_cast<PLAYER_RECORD*>(static_cast<uintptr_t>(static_cast<uint32_t>(value)));
        added = Trade_AddPlayerFromMenu(r, team, nullptr, p, menu);
    } else {
        added = Trade_AddPickFromMenu(r, team, nullptr, TradeAdd_PickCode(value));
    }
    if (added) PutInFreeSlot(team);
    Trade_FillReceivers(r);
    S().cursor = 0;
    if (menu != nullptr && Menu_GetTop(menu) == &FranchiseMenu_ThreeTeamTrade_TradeAdd) Menu_Pop(menu);
}

// ---------------------------------------------------------------------------------------------
// The layout's callbacks

namespace {

void ShowMaterial(void* arguments, bool shown)
{
    if (MATERIAL* m = static_cast<MATERIAL*>(static_cast<LAYOUT_NODE_CONTEXT*>(arguments)->object))
        Material_SetLayerMask(m, shown ? 0xFFFFFFFFu : 0u);
}

// User word: column x 2 + mode.
void TeamSummaryText(void* arguments)
{
    const uint32_t user = FranchiseScreen_LayoutUser(arguments);
    FranchiseScreen_SetLayoutText(arguments, TradeScreen_TeamSummaryText(static_cast<int32_t>(user % 2), static_cast<int32_t>(user / 2)));
}

// User word: cell x 4 + the line (0..2, codes 30, 29 and 13).
void ItemInfoText(void* arguments)
{
    static constexpr int32_t kLines[TRADE_CELL_INFO_LINES] = {TRADE_INFO_PLAYER, TRADE_INFO_DATED, TRADE_INFO_PICK_ROUND};
    const uint32_t user = FranchiseScreen_LayoutUser(arguments);
    const uint32_t line = user % 4;
    if (line >= TRADE_CELL_INFO_LINES) return;
    FranchiseScreen_SetLayoutText(arguments, TradeScreen_ItemInfoText(kLines[line], 0, static_cast<int32_t>(user / 4)));
}

// User word: cell x 8 + the kind.
void CellText(void* arguments)
{
    const uint32_t user = FranchiseScreen_LayoutUser(arguments);
    FranchiseScreen_SetLayoutText(arguments, TradeScreen_CellText(static_cast<int32_t>(user % 8), static_cast<int32_t>(user / 8)));
}

// User word: the column, plus 0x100 for the green box. An empty column shows neither box.
void TeamValidBox(void* arguments)
{
    const uint32_t user = static_cast<LAYOUT_NODE_CONTEXT*>(arguments)->user.word;
    const int32_t column = static_cast<int32_t>(user & 0xFFu);
    const bool green = (user & 0x100u) != 0;
    if (column >= TRADE_SCREEN_COLUMNS || S().teams[column] == nullptr) {
        ShowMaterial(arguments, false);
        return;
    }
    const bool valid = TradeScreen_TeamValidBox(column) != 0;
    ShowMaterial(arguments, green ? valid : !valid);
}

void CursorWindow(void* arguments)
{
    ShowMaterial(arguments, static_cast<int32_t>(static_cast<LAYOUT_NODE_CONTEXT*>(arguments)->user.word) == S().cursor);
}

void EmptyCellLogo(void* arguments)
{
    ShowMaterial(arguments, TradeScreen_CellItem(static_cast<int32_t>(static_cast<LAYOUT_NODE_CONTEXT*>(arguments)->user.word)) == nullptr);
}

void Hidden(void* arguments) { ShowMaterial(arguments, false); }

// User word: the logo slot (a cell's receiver, or a column's team).
void SlotLogo(void* arguments)
{
    Logo_BindMaterial(static_cast<MATERIAL*>(static_cast<LAYOUT_NODE_CONTEXT*>(arguments)->object),
                      static_cast<LAYOUT_NODE_CONTEXT*>(arguments)->user.word, 0);
}

// "CELL<nn>_INFO<k>" and "CELL<nn>_TEXT<kind>".
constexpr NAME_HASH CellField(int32_t cell, const char* stem, int32_t n)
{
    char name[24] = "CELL";
    int32_t k = 4;
    name[k++] = static_cast<char>('0' + cell / 10);
    name[k++] = static_cast<char>('0' + cell % 10);
    name[k++] = '_';
    for (int32_t i = 0; stem[i] != 0; ++i) name[k++] = stem[i];
    name[k++] = static_cast<char>('0' + n);
    name[k] = 0;
    return Hash_NarrowConst(name);
}

constexpr int32_t kSummaryFields = 2 * TRADE_SCREEN_COLUMNS;
constexpr int32_t kCellFields = TRADE_CELL_INFO_LINES + TRADE_CELL_TEXT_KINDS;
struct TRADE_TEXT_TABLE {
    LAYOUT_TEXT_ENTRY entries[kSummaryFields + TRADE_SCREEN_CELLS * kCellFields + 1];
};
constexpr TRADE_TEXT_TABLE MakeTexts()
{
    TRADE_TEXT_TABLE t{};
    int32_t n = 0;
    constexpr const char* kSummaries[kSummaryFields] = {"TEAM_SUMMARY0_0", "TEAM_SUMMARY0_1", "TEAM_SUMMARY1_0",
                                                        "TEAM_SUMMARY1_1", "TEAM_SUMMARY2_0", "TEAM_SUMMARY2_1"};
    for (int32_t i = 0; i < kSummaryFields; ++i) t.entries[n++] = {0, Hash_NarrowConst(kSummaries[i]), TeamSummaryText, static_cast<uint32_t>(i)};
    for (int32_t cell = 0; cell < TRADE_SCREEN_CELLS; ++cell) {
        for (int32_t line = 0; line < TRADE_CELL_INFO_LINES; ++line)
            t.entries[n++] = {0, CellField(cell, "INFO", line), ItemInfoText, static_cast<uint32_t>(cell * 4 + line)};
        for (int32_t kind = 1; kind <= TRADE_CELL_TEXT_KINDS; ++kind)
            t.entries[n++] = {0, CellField(cell, "TEXT", kind), CellText, static_cast<uint32_t>(cell * 8 + kind)};
    }
    t.entries[n] = {0, 0, nullptr, 0};
    return t;
}
constexpr TRADE_TEXT_TABLE kTextTable = MakeTexts();

// The fields the pointer picks: per cell its three lines, the giving and empty labels and the two
// receiver arrows' labels.
struct TRADE_MARK_TABLE {
    LAYOUT_NODE_REF refs[TRADE_SCREEN_NODE_MARKS];
};
constexpr TRADE_MARK_TABLE MakeMarks()
{
    TRADE_MARK_TABLE t{};
    int32_t n = 0;
    constexpr int32_t kLabels[] = {TRADE_CELL_TEXT_GIVES, TRADE_CELL_TEXT_EMPTY, TRADE_CELL_TEXT_PREVIOUS, TRADE_CELL_TEXT_NEXT};
    for (int32_t cell = 0; cell < TRADE_SCREEN_CELLS; ++cell) {
        for (int32_t line = 0; line < TRADE_CELL_INFO_LINES; ++line) t.refs[n++] = {TRADE_SCREEN_GRID_ELEMENT, CellField(cell, "INFO", line)};
        for (int32_t kind : kLabels) t.refs[n++] = {TRADE_SCREEN_GRID_ELEMENT, CellField(cell, "TEXT", kind)};
    }
    return t;
}
constexpr TRADE_MARK_TABLE kMarks = MakeMarks();
static_assert(TRADE_SCREEN_CELLS * (TRADE_CELL_INFO_LINES + 4) == TRADE_SCREEN_NODE_MARKS);

void MarkNodes(LAYOUT_INSTANCE* layout) { Layout_MarkNodes(layout, kMarks.refs, TRADE_SCREEN_NODE_MARKS); }
const LAYOUT_TEXT_ENTRY* const kTexts = kTextTable.entries;

// Cell 0's window and logo carry the bare names; cells 1..11 are numbered as the scene has them.
const LAYOUT_OBJECT_ENTRY kObjects[] = {
    {0, u"team_red_box_mat", TeamValidBox, 0},          {0, u"team_red_box_mat1", TeamValidBox, 1},
    {0, u"team_red_box_mat2", TeamValidBox, 2},         {0, u"player_green_box_mat", TeamValidBox, 0x100},
    {0, u"player_green_box_mat1", TeamValidBox, 0x101}, {0, u"player_green_box_mat2", TeamValidBox, 0x102},
    {0, u"selection_window1", CursorWindow, 0},         {0, u"selection_window13", CursorWindow, 1},
    {0, u"selection_window14", CursorWindow, 2},        {0, u"selection_window15", CursorWindow, 3},
    {0, u"selection_window16", CursorWindow, 4},        {0, u"selection_window17", CursorWindow, 5},
    {0, u"selection_window18", CursorWindow, 6},        {0, u"selection_window19", CursorWindow, 7},
    {0, u"selection_window20", CursorWindow, 8},        {0, u"selection_window21", CursorWindow, 9},
    {0, u"selection_window22", CursorWindow, 10},       {0, u"selection_window23", CursorWindow, 11},
    {0, u"hpl_3d_logo_mat", EmptyCellLogo, 0},          {0, u"hpl_3d_logo_mat1", EmptyCellLogo, 1},
    {0, u"hpl_3d_logo_mat2", EmptyCellLogo, 2},         {0, u"hpl_3d_logo_mat3", EmptyCellLogo, 3},
    {0, u"hpl_3d_logo_mat4", EmptyCellLogo, 4},         {0, u"hpl_3d_logo_mat5", EmptyCellLogo, 5},
    {0, u"hpl_3d_logo_mat6", EmptyCellLogo, 6},         {0, u"hpl_3d_logo_mat7", EmptyCellLogo, 7},
    {0, u"hpl_3d_logo_mat8", EmptyCellLogo, 8},         {0, u"hpl_3d_logo_mat9", EmptyCellLogo, 9},
    {0, u"hpl_3d_logo_mat10", EmptyCellLogo, 10},       {0, u"hpl_3d_logo_mat11", EmptyCellLogo, 11},
    {0, u"team_logo_mat", SlotLogo, 0},                 {0, u"team_logo_mat2", SlotLogo, 1},
    {0, u"team_logo_mat3", SlotLogo, 2},                {0, u"team_logo_mat4", SlotLogo, 3},
    {0, u"team_logo_mat5", SlotLogo, 4},                {0, u"team_logo_mat6", SlotLogo, 5},
    {0, u"team_logo_mat7", SlotLogo, 6},                {0, u"team_logo_mat8", SlotLogo, 7},
    {0, u"team_logo_mat9", SlotLogo, 8},                {0, u"team_logo_mat10", SlotLogo, 9},
    {0, u"team_logo_mat11", SlotLogo, 10},              {0, u"team_logo_mat12", SlotLogo, 11},
    {0, u"team_logo_mat13", SlotLogo, 12},              {0, u"team_logo_mat14", SlotLogo, 13},
    {0, u"team_logo_mat15", SlotLogo, 14},
    {0, u"mat_redbar", Hidden, 0},                      {0, nullptr, nullptr, 0},
};

}  // namespace

const LAYOUT_CALLBACK_TABLE TradeScreen_LayoutCallbacks = {kTexts, nullptr, kObjects, nullptr, nullptr, nullptr, nullptr, nullptr};

// ---------------------------------------------------------------------------------------------
// Menu records

namespace {

void CursorUp(MENU_CONTROLLER*) { TradeScreen_MoveCursor(-TRADE_SCREEN_COLUMNS); }
void CursorDown(MENU_CONTROLLER*) { TradeScreen_MoveCursor(TRADE_SCREEN_COLUMNS); }
void CursorLeft(MENU_CONTROLLER*) { TradeScreen_MoveCursor(-1); }
void CursorRight(MENU_CONTROLLER*) { TradeScreen_MoveCursor(1); }

void AddUp(MENU_CONTROLLER*)
{
    if (S().addCount > 0) S().addCursor = (S().addCursor + S().addCount - 1) % S().addCount;
}
void AddDown(MENU_CONTROLLER*)
{
    if (S().addCount > 0) S().addCursor = (S().addCursor + 1) % S().addCount;
}
void AddPrevTeam(MENU_CONTROLLER*) { TradeAdd_StepTeam(-1); }
void AddNextTeam(MENU_CONTROLLER*) { TradeAdd_StepTeam(1); }
void AddChoose(MENU_CONTROLLER* menu)
{
    if (S().addCursor >= 0 && S().addCursor < S().addCount) TradeAdd_Select(menu, S().addRows[S().addCursor]);
}

const MENU_ACTION kOpen[] = {MenuAction_Call(TradeScreen_OnOpen), MenuAction_End()};
const MENU_ACTION kExit[] = {MenuAction_Call(TradeScreen_OnExit), MenuAction_End()};
const MENU_ACTION kRefresh[] = {MenuAction_Call(TradeScreen_Refresh), MenuAction_End()};
const MENU_ACTION kFrame[] = {MenuAction_Call(TradeScreen_OnFrame), MenuAction_End()};
const MENU_ACTION kPropose[] = {MenuAction_Call(TradeScreen_Propose), MenuAction_End()};
const MENU_ACTION kEdit[] = {MenuAction_Call(TradeScreen_EditCell), MenuAction_End()};
const MENU_ACTION kNext[] = {MenuAction_Call(TradeScreen_NextDestination), MenuAction_End()};
const MENU_ACTION kPrev[] = {MenuAction_Call(TradeScreen_PrevDestination), MenuAction_End()};
const MENU_ACTION kUp[] = {MenuAction_Call(CursorUp), MenuAction_End()};
const MENU_ACTION kDown[] = {MenuAction_Call(CursorDown), MenuAction_End()};
const MENU_ACTION kLeft[] = {MenuAction_Call(CursorLeft), MenuAction_End()};
const MENU_ACTION kRight[] = {MenuAction_Call(CursorRight), MenuAction_End()};
const MENU_ACTION kCard[] = {MenuAction_Call(TradeScreen_PlayerCard), MenuAction_End()};
const MENU_ACTION kHover[] = {MenuAction_Call(TradeScreen_OnHover), MenuAction_End()};
const MENU_ACTION kClick[] = {MenuAction_Call(TradeScreen_OnClick), MenuAction_End()};
const MENU_EVENT_PAIR kTradeEvents[] = {
    {MENU_EVENT_ENTER, kOpen},   {MENU_EVENT_EXIT, kExit},       {MENU_EVENT_READY, kRefresh},  {MENU_EVENT_FRAME, kFrame},
    {MENU_EVENT_SELECT, kPropose}, {MENU_EVENT_CONFIRM, kEdit},  {MENU_EVENT_PREVIOUS, kNext},
    {MENU_EVENT_NEXT, kPrev},    {MENU_EVENT_UP, kUp},           {MENU_EVENT_DOWN, kDown},
    {MENU_EVENT_LEFT, kLeft},    {MENU_EVENT_RIGHT, kRight},     {MENU_EVENT_BUTTON_8000, kCard},
    {MENU_EVENT_POINTER_OVER, kHover}, {MENU_EVENT_POINTER_CLICK, kClick}, {0, nullptr},
};

const MENU_ACTION kAddUp[] = {MenuAction_Call(AddUp), MenuAction_End()};
const MENU_ACTION kAddDown[] = {MenuAction_Call(AddDown), MenuAction_End()};
const MENU_ACTION kAddPrev[] = {MenuAction_Call(AddPrevTeam), MenuAction_End()};
const MENU_ACTION kAddNext[] = {MenuAction_Call(AddNextTeam), MenuAction_End()};
const MENU_ACTION kAddChoose[] = {MenuAction_Call(AddChoose), MenuAction_End()};
const MENU_EVENT_PAIR kAddEvents[] = {
    {MENU_EVENT_UP, kAddUp},         {MENU_EVENT_DOWN, kAddDown}, {MENU_EVENT_PREVIOUS, kAddPrev},
    {MENU_EVENT_NEXT, kAddNext},     {MENU_EVENT_CONFIRM, kAddChoose}, {MENU_EVENT_SELECT, kAddChoose},
    {0, nullptr},
};

}  // namespace

const MENU_DEFINITION FranchiseMenu_Trade =
    Menu_StandardPage(u"FranchiseMenu_Trade", kTradeEvents, u"trade_screen", MENU_DEF_BASE | MENU_DEF_BACK | MENU_DEF_SELECT,
               &TradeScreen_LayoutCallbacks);
const MENU_DEFINITION FranchiseMenu_ThreeTeamTrade_TradeAdd =
    Menu_StandardPage(u"FranchiseMenu_ThreeTeamTrade_TradeAdd", kAddEvents, u"teamroster", MENU_DEF_BASE | MENU_DEF_BACK);
