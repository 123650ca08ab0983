/*
 * Runs two franchise screens: one pages through 32 player lists and spends scouting points on the
 * player under the cursor, the other picks which of the team's scouts goes to a draft prospect.
 * Tables at the end tie menu events and layout fields to the functions above them. Each screen
 * keeps its state in one file-level global. The scouts' screen depends on order: the prospect and
 * the caller's page are stored before the push, the enter event picks a scout, and assigning or
 * going back clears the prospect and restores that page.
 */
#include "hpl/code/menus/scoutingscreens.h"

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/standardpage.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterpool.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "common/code/roster/teamrec.h"
#include "gfx/material.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/prospects.h"
#include "hpl/code/gamemodes/scouting.h"
#include "hpl/code/gamemodes/staff.h"
#include "hpl/code/menus/draftscreentexts.h"
#include "hpl/code/menus/franchisescreens_local.h"
#include "hpl/code/menus/playercard.h"

namespace {

// The list stays within 0 to SCOUTING_LISTS - 1 because PlayerScouting_SetList clamps it. The
// cursor is a row of that list and returns to 0 whenever the list is set, since the lists differ
// in length.
struct PLAYER_SCOUTING_STATE {
    int32_t list;
    int32_t cursor;
};
PLAYER_SCOUTING_STATE g_scouting;

struct SCOUT_AVAILABILITY_STATE {
    // Null means no prospect is waiting; the cursor, the assignment and the back handler all test
    // for it.
    PROSPECT_ENTRY* prospect;
    // A scout place. It may name a busy scout when none is free, so ScoutAvailability_Assign tests
    // him again.
    int32_t selected;
    PAGE_SNAPSHOT caller;  // the calling list, put back when the screen leaves
};
SCOUT_AVAILABILITY_STATE g_availability;

// The result can lie outside 0 to FRANCHISE_SLOTS - 1, so PlayerScouting_IsScouted and
// ScoutAvailability_GetTrip check it before they index with it.
int32_t Slot() { return Franchise_GetUserSlotOfTeam(Franchise_GetActiveTeam()); }

// The scouted list: the other teams' players, then the pool's, that the slot has scouted.
PLAYER_RECORD* NthScouted(int32_t n)
{
    const TEAM_RECORD* own = Franchise_GetActiveTeam();
    for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) {
        const TEAM_RECORD* team = GameMode_GetTeam(t);
        if (team == nullptr || team == own) continue;
        // The && makes n fall on scouted players only: with n = 2 two of them are passed and the
        // third is returned. The count carries on from team to team and then into the pool.
        for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p))
            if (PlayerScouting_IsScouted(p) && n-- == 0) return p;
    }
    for (int32_t i = 0; i < Roster_GetPoolCount(); ++i) {
        PLAYER_RECORD* p = Roster_GetPoolPlayer(i);
        if (PlayerScouting_IsScouted(p) && n-- == 0) return p;
    }
    // Fewer scouted players than asked for. The null is what ends the list for
    // PlayerScouting_CountRows and stops the cursor in ScoutingDown.
    return nullptr;
}

// Place 0 is also the answer when nobody is free, so a caller that needs a free scout must test
// the result, as ScoutAvailability_IsCursorShown does.
int32_t FirstAvailable()
{
    for (int32_t s = 0; s < SCOUTS_PER_TEAM; ++s)
        if (ScoutTrip_IsScoutFree(s)) return s;
    return 0;
}

// Passes over busy scouts and does not wrap. With scouts 0 and 2 free, a step right from 0 lands
// on 2; another one finds nobody and leaves the selection alone.
void StepScout(int32_t direction)
{
    for (int32_t s = g_availability.selected + direction; s >= 0 && s < SCOUTS_PER_TEAM; s += direction)
        if (ScoutTrip_IsScoutFree(s)) {
            g_availability.selected = s;
            return;
        }
}

}  // namespace

int32_t PlayerScouting_GetList() { return g_scouting.list; }
void PlayerScouting_SetList(int32_t list)
{
    // Clamps instead of wrapping: -1 gives 0 and 40 gives 31. NextList and PreviousList wrap the
    // number before they call this.
    g_scouting.list = list < 0 ? 0 : list >= SCOUTING_LISTS ? SCOUTING_LISTS - 1 : list;
    g_scouting.cursor = 0;
}

int32_t PlayerScouting_IsScouted(const PLAYER_RECORD* player)
{
    const int32_t slot = Slot();
    // The mark is kept per user slot in the player record, so what one slot has scouted says
    // nothing about another. A missing player or slot counts as not scouted.
    return player != nullptr && slot >= 0 && slot < FRANCHISE_SLOTS && player->userSlots[slot] != 0 ? 1 : 0;
}

// Rows count from 0, and null means the row is past the end. The callers take this as the only end
// mark, so a new kind of list must keep to it.
PLAYER_RECORD* PlayerScouting_GetRow(int32_t row)
{
    if (row < 0) return nullptr;
    if (g_scouting.list == SCOUTING_LIST_SCOUTED) return NthScouted(row);
    if (g_scouting.list == SCOUTING_LIST_POOL) return row < Roster_GetPoolCount() ? Roster_GetPoolPlayer(row) : nullptr;
    const TEAM_RECORD* team = GameMode_GetTeam(g_scouting.list);
    PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team);
    // Players are reached by stepping from the first one, and the walk stops early at null when
    // the team has fewer than row + 1 players.
    for (int32_t i = 0; p != nullptr && i < row; ++i) p = RosterTeam_GetNextPlayer(team, p);
    return p;
}

// Probes row after row until one is missing. Each probe of a team or scouted list starts again
// from its beginning, so the cost grows with the square of the length.
int32_t PlayerScouting_CountRows()
{
    int32_t n = 0;
    while (PlayerScouting_GetRow(n) != nullptr) ++n;
    return n;
}

// Points are spent only after the player is found unscouted and the user has confirmed. A null
// player, as the cursor gives on an empty list, ends it at once.
void PlayerScouting_Scout(MENU_CONTROLLER* menu, PLAYER_RECORD* player)
{
    if (player == nullptr) return;
    if (PlayerScouting_IsScouted(player)) {
        TEXT_HANDLE message = FranchiseScreen_TextWithPlayer(SCOUTING_TEXT_ALREADY_SCOUTED, player);
        Franchise_ShowInfo(message, menu);
        TextHandle_Release(&message);
        return;
    }
    TEXT_HANDLE question = FranchiseScreen_TextWithPlayer(SCOUTING_TEXT_ASK_SCOUT, player);
    const int32_t yes = Franchise_AskConfirm(question, menu);
    // The question is released before the answer is looked at, so both outcomes free it.
    TextHandle_Release(&question);
    if (!yes) return;
    if (!Scouting_Spend(player, Slot())) Franchise_ShowInfo(SCOUTING_TEXT_NO_POINTS | 1u, menu);
}

void Scouting_SendScout(MENU_CONTROLLER* menu, PROSPECT_ENTRY* prospect)
{
    if (ScoutTrip_CanSend(prospect, menu)) ScoutAvailability_OpenFor(prospect, menu);
}

void ScoutAvailability_OpenFor(PROSPECT_ENTRY* prospect, MENU_CONTROLLER* menu)
{
    // Stored before the menu is checked, so the prospect is set even when there is no menu to open
    // the screen on.
    g_availability.prospect = prospect;
    if (menu == nullptr) return;
    // Must come before the push: the state wanted is that of the calling list, not of the scouts'
    // screen.
    Menu_SavePageState(menu, &g_availability.caller);
    Menu_Push(menu, &FranchiseMenu_ScoutAvailability);
}

void ScoutAvailability_OnOpen(MENU_CONTROLLER*) { g_availability.selected = FirstAvailable(); }

void ScoutAvailability_OnBack(MENU_CONTROLLER* menu)
{
    // Without a prospect the shared back handler leaves the screen.
    if (g_availability.prospect == nullptr) return;
    // Cleared before the menu check, so that a later visit without ScoutAvailability_OpenFor does
    // not find an old prospect.
    g_availability.prospect = nullptr;
    if (menu == nullptr) return;
    // Marking comes first because this handler does the leaving itself: it pops once, then
    // restores the saved page state to the list that is on top again.
    Menu_MarkBackHandled(menu);
    Menu_Pop(menu);
    Menu_RestorePageState(&g_availability.caller);
}

int32_t ScoutAvailability_GetSelected() { return g_availability.selected; }

int32_t ScoutAvailability_IsCursorShown()
{
    // FirstAvailable falls back to place 0, so its answer is tested again; with all scouts away
    // the cursor stays hidden.
    return g_availability.prospect != nullptr && ScoutTrip_IsScoutFree(FirstAvailable()) ? 1 : 0;
}

void ScoutAvailability_Assign(MENU_CONTROLLER* menu)
{
    // The selection can be a busy scout when none was free on entry, hence the second test.
    // Nothing happens then and the screen stays open.
    if (g_availability.prospect == nullptr || !ScoutTrip_IsScoutFree(g_availability.selected)) return;
    ScoutTrip_SendForActiveTeam(g_availability.prospect, g_availability.selected);
    // Leaves the same way as back does. It has to follow the sending, because it clears the
    // prospect.
    ScoutAvailability_OnBack(menu);
}

void PlayerScouting_PointsText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c == nullptr || c->text == nullptr) return;
    // The old handle is released before the field is overwritten; the other text callbacks here do
    // the same.
    TextHandle_Release(c->text);
    *c->text = c->user.word == static_cast<uint32_t>(SCOUTING_POINTS_NUMBER) ? FranchiseScreen_TextWithInt(SCOUTING_TEXT_POINTS_NUMBER, Scouting_GetTrips(Slot()))
                                                      : TEXT_HANDLE(SCOUTING_TEXT_POINTS_LABEL | 1u);
}

const FRANCHISE_SCOUT_TRIP* ScoutAvailability_GetTrip(int32_t scout)
{
    const int32_t slot = Slot();
    if (slot < 0 || slot >= FRANCHISE_SLOTS || scout < 0 || scout >= SCOUTS_PER_TEAM) return nullptr;
    // The pointer leads into the live franchise state, not to a copy.
    return &Franchise_GetState()->scoutTrips[slot][scout];
}

TEXT_HANDLE ScoutAvailability_LineText(int32_t scout, int32_t line)
{
    const int32_t skill = ScoutTrip_GetScoutSkill(scout, Franchise_GetActiveTeam());
    const FRANCHISE_SCOUT_TRIP* trip = ScoutAvailability_GetTrip(scout);
    if (skill < 0 || trip == nullptr) return TEXT_HANDLE();
    // The trip's prospect comes from save data: an index outside the class names nobody.
    const PLAYER_RECORD* prospect = trip->prospect >= 0 && trip->prospect < PROSPECT_COUNT ? ProspectList_GetPlayer(trip->prospect) : nullptr;
    switch (line) {
    // Skill texts lie two ids apart, which leaves the low bit to the | 1u: skill 3 takes
    // SCOUT_TEXT_SKILL_FIRST + 6.
    case SCOUT_LINE_SKILL: return TEXT_HANDLE((SCOUT_TEXT_SKILL_FIRST + 2u * static_cast<uint32_t>(skill)) | 1u);
    // Only -1 means available. Another index outside the class still reads as on assignment, with
    // an empty name line.
    case SCOUT_LINE_STATUS: return TEXT_HANDLE((trip->prospect == -1 ? SCOUT_TEXT_AVAILABLE : SCOUT_TEXT_ON_ASSIGNMENT) | 1u);
    case SCOUT_LINE_PROSPECT: return prospect != nullptr ? FranchiseScreen_PlayerName(prospect) : TEXT_HANDLE();
    case SCOUT_LINE_DAYS: {
        if (trip->prospect == -1) return TEXT_HANDLE();
        const int32_t days = Date_DaysBetween(GameMode_GetCurrentDate(), trip->returnDate);
        // A return date already passed shows 0 days, not a negative number.
        return FranchiseScreen_TextWithInt(SCOUT_TEXT_DAYS_LEFT, days > 0 ? days : 0);
    }
    default: return TEXT_HANDLE();
    }
}

void ScoutAvailability_Line(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c == nullptr || c->text == nullptr) return;
    TextHandle_Release(c->text);
    *c->text = ScoutAvailability_LineText(static_cast<int32_t>(c->user.word / SCOUT_CARD_FIELDS),
                                          static_cast<int32_t>(c->user.word % SCOUT_CARD_FIELDS));
}

namespace {

// Indexed by the label number that MakeCardBindings stores in the user word, so the order here is
// the order of the label fields on the card.
constexpr uint32_t kScoutLabels[SCOUT_CARD_LABELS] = {SCOUT_TEXT_LABEL_SKILL, SCOUT_TEXT_LABEL_STATUS, SCOUT_TEXT_LABEL_RETURN};

void ScoutLabel(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c == nullptr || c->text == nullptr) return;
    TextHandle_Release(c->text);
    *c->text = TEXT_HANDLE((kScoutLabels[c->user.word % SCOUT_CARD_LABELS]) | 1u);
}

void ScoutName(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c == nullptr || c->text == nullptr) return;
    TextHandle_Release(c->text);
    // The user word is the scout's place among the team's staff of this role; a place with nobody
    // in it gets the "no scout" text.
    const STAFF_RECORD* scout = RosterTeam_FindStaff(Franchise_GetActiveTeam(), SCOUT_ROLE, static_cast<int32_t>(c->user.word));
    *c->text = scout != nullptr ? Staff_GetFullNameText(scout) : TEXT_HANDLE(SCOUT_TEXT_NO_SCOUT | 1u);
}

// The cards share their scene: the cursor is switched as each card is drawn.
void ScoutCursor(void* arguments)
{
    const LAYOUT_NODE_CONTEXT* c = static_cast<LAYOUT_NODE_CONTEXT*>(arguments);
    MATERIAL* material = c != nullptr ? static_cast<MATERIAL*>(c->object) : nullptr;
    if (material == nullptr) return;
    // The word is the card's own place, so at most one card matches the selection. A full mask
    // shows the material and 0 hides it.
    const bool shown = ScoutAvailability_IsCursorShown() && static_cast<int32_t>(c->user.word) == g_availability.selected;
    material->layerMask = shown ? 0xFFFFFFFFu : 0u;
}

// Opens on the active team's own list, or on list 0 when there is no active team.
void ScoutingOpen(MENU_CONTROLLER*) { PlayerScouting_SetList(Franchise_GetActiveTeamIndex() >= 0 ? Franchise_GetActiveTeamIndex() : 0); }
// The page's team lines are the active team's, through team slot 0.
void ScoutingFrame(MENU_CONTROLLER*) { Portrait_SetTeam(0, Franchise_GetActiveTeam()); }
void ScoutingReady(MENU_CONTROLLER* menu)
{
    // Sets the portrait team here too, without waiting for a frame event.
    ScoutingFrame(menu);
    TEXT_HANDLE points = FranchiseScreen_TextWithInt(SCOUTING_TEXT_POINTS, Scouting_GetTrips(Slot()));
    Menu_SetPageText(menu, 11, points);
    TextHandle_Release(&points);
    Menu_PlaySound(SCOUTING_CUE_PROSPECTS);
    Menu_MarkStandardNodes(menu);
}
void AvailabilityReady(MENU_CONTROLLER*) { Menu_PlaySound(SCOUTING_CUE_SCOUT_STATUS); }
void ScoutingConfirm(MENU_CONTROLLER* menu) { PlayerScouting_Scout(menu, PlayerScouting_GetRow(g_scouting.cursor)); }
void ScoutingHelp(MENU_CONTROLLER* menu) { Franchise_ShowInfo(SCOUTING_TEXT_HELP | 1u, menu); }
void ScoutingCard(MENU_CONTROLLER* menu) { PlayerCard_OpenForPlayer(menu, PlayerScouting_GetRow(g_scouting.cursor)); }
void ScoutingClick(MENU_CONTROLLER* menu) { FranchiseScreen_PointerClick(menu, FRANCHISE_HELP_ZONE); }
void ScoutingUp(MENU_CONTROLLER*)
{
    if (g_scouting.cursor > 0) --g_scouting.cursor;
}
void ScoutingDown(MENU_CONTROLLER*)
{
    // Looks one row ahead, so the cursor never passes the last player and stays at 0 in an empty
    // list.
    if (PlayerScouting_GetRow(g_scouting.cursor + 1) != nullptr) ++g_scouting.cursor;
}
void NextList(MENU_CONTROLLER*) { PlayerScouting_SetList((g_scouting.list + 1) % SCOUTING_LISTS); }
// Adding SCOUTING_LISTS keeps the sum from going negative: from list 0, (0 + 31) % 32 gives 31.
void PreviousList(MENU_CONTROLLER*) { PlayerScouting_SetList((g_scouting.list + SCOUTING_LISTS - 1) % SCOUTING_LISTS); }

void Previous(MENU_CONTROLLER*) { StepScout(-1); }
void Next(MENU_CONTROLLER*) { StepScout(1); }

// Each use makes a named array of one call and an end mark, the form the event tables below point
// to.
#define ACTION(name, function) const MENU_ACTION name[] = {MenuAction_Call(function), MenuAction_End()}
ACTION(kScoutingOpen, ScoutingOpen);
ACTION(kScoutingReady, ScoutingReady);
ACTION(kScoutingFrame, ScoutingFrame);
ACTION(kScoutingConfirm, ScoutingConfirm);
ACTION(kScoutingHelp, ScoutingHelp);
ACTION(kScoutingClick, ScoutingClick);
ACTION(kScoutingCard, ScoutingCard);
ACTION(kScoutingUp, ScoutingUp);
ACTION(kScoutingDown, ScoutingDown);
ACTION(kNextList, NextList);
ACTION(kPreviousList, PreviousList);
ACTION(kAvailabilityOpen, ScoutAvailability_OnOpen);
ACTION(kAvailabilityReady, AvailabilityReady);
ACTION(kAvailabilityBack, ScoutAvailability_OnBack);
ACTION(kAssign, ScoutAvailability_Assign);
ACTION(kPrevious, Previous);
ACTION(kNext, Next);
#undef ACTION

// The {0, nullptr} pair ends the table, so new events go before it.
const MENU_EVENT_PAIR kScoutingEvents[] = {
    {MENU_EVENT_ENTER, kScoutingOpen},     {MENU_EVENT_READY, kScoutingReady}, {MENU_EVENT_FRAME, kScoutingFrame},
    {MENU_EVENT_CONFIRM, kScoutingConfirm},
    {MENU_EVENT_ALTERNATE, kScoutingHelp}, {MENU_EVENT_UP, kScoutingUp},       {MENU_EVENT_DOWN, kScoutingDown},
    {MENU_EVENT_PREVIOUS, kNextList},      {MENU_EVENT_NEXT, kPreviousList},   {MENU_EVENT_POINTER_CLICK, kScoutingClick},
    {MENU_EVENT_BUTTON_8000, kScoutingCard}, {0, nullptr},
};
const MENU_EVENT_PAIR kAvailabilityEvents[] = {
    {MENU_EVENT_ENTER, kAvailabilityOpen}, {MENU_EVENT_READY, kAvailabilityReady}, {MENU_EVENT_BACK, kAvailabilityBack}, {MENU_EVENT_CONFIRM, kAssign},
    {MENU_EVENT_LEFT, kPrevious},          {MENU_EVENT_RIGHT, kNext},            {0, nullptr},
};

const LAYOUT_TEXT_ENTRY kPointsTexts[] = {
    {0, Hash_NarrowConst("SCOUT_POINTS0"), PlayerScouting_PointsText, SCOUTING_POINTS_NUMBER},
    {0, Hash_NarrowConst("SCOUT_POINTS1"), PlayerScouting_PointsText, SCOUTING_POINTS_LABEL},
    {0, 0, nullptr, 0},
};
const LAYOUT_CALLBACK_TABLE kScoutingCallbacks = {kPointsTexts, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

constexpr NAME_HASH kCards[SCOUTS_PER_TEAM] = {Hash_NarrowConst("scout_card0"), Hash_NarrowConst("scout_card1"),
                                               Hash_NarrowConst("scout_card2")};
constexpr NAME_HASH kLabelFields[SCOUT_CARD_LABELS] = {Hash_NarrowConst("SCOUT_LABEL0"), Hash_NarrowConst("SCOUT_LABEL1"),
                                                       Hash_NarrowConst("SCOUT_LABEL2")};
constexpr NAME_HASH kLineFields[SCOUT_CARD_FIELDS] = {Hash_NarrowConst("SCOUT_LINE0"), Hash_NarrowConst("SCOUT_LINE1"),
                                                      Hash_NarrowConst("SCOUT_LINE2"), Hash_NarrowConst("SCOUT_LINE3")};
struct SCOUT_CARD_BINDINGS {
    // For each of three scouts: three labels, four lines and a name, 24 entries, plus one left
    // zero as the end mark.
    LAYOUT_TEXT_ENTRY texts[SCOUTS_PER_TEAM * (SCOUT_CARD_LABELS + SCOUT_CARD_FIELDS + 1) + 1];
    LAYOUT_OBJECT_ENTRY objects[SCOUTS_PER_TEAM + 1];
};
constexpr SCOUT_CARD_BINDINGS MakeCardBindings()
{
    // The zero initialisation supplies the end marks: the loop fills texts 0 to 23 and objects 0
    // to 2, and the last element of each array stays empty.
    SCOUT_CARD_BINDINGS b{};
    int32_t n = 0;
    for (uint32_t s = 0; s < SCOUTS_PER_TEAM; ++s) {
        for (uint32_t l = 0; l < SCOUT_CARD_LABELS; ++l) b.texts[n++] = {kCards[s], kLabelFields[l], ScoutLabel, l};
        // Packs scout and line the way ScoutAvailability_Line unpacks them; both sides must use
        // SCOUT_CARD_FIELDS.
        for (uint32_t f = 0; f < SCOUT_CARD_FIELDS; ++f) b.texts[n++] = {kCards[s], kLineFields[f], ScoutAvailability_Line, s * SCOUT_CARD_FIELDS + f};
        b.texts[n++] = {kCards[s], Hash_NarrowConst("SCOUT_NAME"), ScoutName, s};
        b.objects[s] = {kCards[s], u"cursor_mat", ScoutCursor, s};
    }
    return b;
}
constexpr SCOUT_CARD_BINDINGS kCardBindings = MakeCardBindings();
const LAYOUT_CALLBACK_TABLE kAvailabilityCallbacks = {kCardBindings.texts, nullptr, kCardBindings.objects, nullptr,
                                                      nullptr,             nullptr, nullptr,              nullptr};

}  // namespace

const MENU_DEFINITION FranchiseMenu_PlayerScouting = Menu_StandardPage(u"FranchiseMenu_PlayerScouting", kScoutingEvents, u"team_goals",
                                                                       MENU_DEF_BASE | MENU_DEF_BACK, &kScoutingCallbacks);
const MENU_DEFINITION FranchiseMenu_ScoutAvailability =
    Menu_StandardPage(u"FranchiseMenu_ScoutAvailability", kAvailabilityEvents, u"scout_availability", MENU_DEF_BASE | MENU_DEF_BACK,
                      &kAvailabilityCallbacks);
