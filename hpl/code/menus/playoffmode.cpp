/*
 * Runs the playoff and tournament menu pages: the seeding page, the bracket tree, the daily game
 * list and the tournament's set-up list. Seeding choices are kept in g_screens and reach the game
 * mode through PlayoffSeeding_Apply, while accepting them also records which user teams are to be
 * followed. The tree and daily pages refill the bracket cells from the series table on each frame,
 * and that same pass announces eliminations and the champion. Pages are tables that tie menu
 * events to small handlers, which mostly forward to the public functions. The selected bracket
 * slot decides which series or seeding place an action works on.
 */
#include "hpl/code/menus/playoffmode.h"
#include "common/code/shell/saveslots.h"
#include "common/code/menus/memorycardscreens.h"

#include "common/code/gamemodes/bracket.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/quicknav.h"
#include "common/code/menus/standardpage.h"
#include "common/code/menus/scenelookup.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/schedule.h"
#include "common/code/roster/rostertext.h"
#include "common/code/roster/standings.h"
#include "common/code/roster/teamrec.h"
#include "common/code/shell/userslot.h"
#include "hpl/code/menus/boxscore.h"
#include "hpl/code/menus/tournamenttree.h"
#include "hpl/code/menus/exitscreens.h"
#include "core/hash.h"
#include "gfx/scenenode.h"
#include "hpl/code/gamemodes/dailyview.h"
#include "hpl/code/menus/awardscreens.h"
#include "hpl/code/gamemodes/playoffs.h"
#include "hpl/code/gamemodes/season.h"
#include "hpl/code/menus/bracketview.h"
#include "hpl/code/menus/slideonnav.h"

// One row for each half, with the column as the place in it. PlayoffSeeding_Reset looks each id up
// in the roster, so an id the roster lacks leaves a gap that its second pass tries to fill.
const uint16_t PLAYOFF_DEFAULT_TEAM_IDS[PLAYOFF_HALVES][PLAYOFF_PLACES] = {
    {15, 11, 25, 12, 23, 26, 17, 19},
    {5, 21, 16, 4, 2, 22, 0, 9},
};

namespace {

// The first-round games of a half show these two places, top side first.
constexpr int32_t kPairing[4][2] = {{0, 7}, {3, 4}, {2, 5}, {1, 6}};
// A team whose kind has this value may be placed in either half, without the group test.
constexpr int32_t kTeamKindAllHalves = 3;
constexpr int32_t kPlayoffsUserSlot = 6;
constexpr int32_t kPlayoffsSaveRequest = 4;

struct PLAYOFF_SCREENS {
    PLAYOFF_SEEDING seeding;
    // Indexed by league team index, not by seed.
    int32_t tracked[LEAGUE_TEAM_SLOTS];  // a seeded user team whose elimination is still to be told
    // Once set, it stops further result checks and blanks the daily page's titles. Entering the
    // seeding page clears it.
    int32_t champion;                    // the final's result was announced
    // Zero means that the first frame is still to come; CommonFrame sets it to 1 after that frame.
    int32_t firstFrame;                  // cleared at page set-up
};
// Shared by the seeding, tree and daily pages, so it outlives each of them.
PLAYOFF_SCREENS g_screens{};

// Does no range check: callers keep half below PLAYOFF_HALVES and place below PLAYOFF_PLACES.
PLAYOFF_SEEDING_ENTRY* Entry(int32_t half, int32_t place) { return &g_screens.seeding.places[half][place]; }

// Looks through both halves, because a team that is eligible in either could otherwise be placed
// twice. A null team is turned away first, or it would match an empty place.
bool HoldsPlace(const TEAM_RECORD* team)
{
    if (team == nullptr) return false;
    for (int32_t h = 0; h < PLAYOFF_HALVES; ++h)
        for (int32_t p = 0; p < PLAYOFF_PLACES; ++p)
            if (Entry(h, p)->team == team) return true;
    return false;
}

int32_t CountEligible(int32_t half)
{
    int32_t n = 0;
    const int32_t all = TeamList_Count(PLAYOFF_TEAM_KIND_MASK);
    for (int32_t i = 0; i < all; ++i) n += PlayoffSeeding_IsEligible(TeamList_GetNth(PLAYOFF_TEAM_KIND_MASK, i), half);
    return n;
}

// The count n goes down only on eligible teams, since the && skips the decrement for the others.
// With n = 2 the first two eligible teams take it to 0 and the third is returned. The order is
// that of the team list, the same one IndexOfEligible counts in.
TEAM_RECORD* NthEligible(int32_t half, int32_t n)
{
    const int32_t all = TeamList_Count(PLAYOFF_TEAM_KIND_MASK);
    for (int32_t i = 0; i < all; ++i) {
        TEAM_RECORD* team = TeamList_GetNth(PLAYOFF_TEAM_KIND_MASK, i);
        if (PlayoffSeeding_IsEligible(team, half) && n-- == 0) return team;
    }
    return nullptr;
}

// Gives -1 when the team is null or not eligible for the half; FindCandidate then starts from an
// end of the list.
int32_t IndexOfEligible(int32_t half, const TEAM_RECORD* team)
{
    const int32_t count = CountEligible(half);
    for (int32_t i = 0; i < count; ++i)
        if (NthEligible(half, i) == team) return i;
    return -1;
}

// The eligible team after (or before) the current one that holds no place; null when the search
// comes round to where it started.
TEAM_RECORD* FindCandidate(int32_t half, const TEAM_RECORD* current, int32_t step)
{
    const int32_t count = CountEligible(half);
    if (count == 0) return nullptr;
    const int32_t at = IndexOfEligible(half, current);
    int32_t i = at;
    // With no current position the start lies just outside the list, so the first step lands on
    // index 0 going forward or on count - 1 going back.
    if (i < 0) i = step > 0 ? -1 : count;
    for (int32_t tries = 0; tries < count; ++tries) {
        // The second modulo keeps a backward step in range: from 0 with step -1 and count 5, -1 %
        // 5 is -1, and adding 5 gives 4.
        i = ((i + step) % count + count) % count;
        // When at is -1 this never matches, and the limit on tries ends the search after each
        // eligible team has been looked at once.
        if (i == at) return nullptr;
        TEAM_RECORD* team = NthEligible(half, i);
        if (!HoldsPlace(team)) return team;
    }
    return nullptr;
}


TEAM_RECORD* LeagueTeam(int32_t index)
{
    // Indexes come from the saved series table: past the table they name no team.
    if (index < 0 || index >= LEAGUE_TEAM_SLOTS || index >= GameMode_GetTeamCount()) return nullptr;
    return GameMode_GetTeam(index);
}

// An index outside the table counts as not tracked, so callers may pass raw indexes from the
// series table.
int32_t Tracked(int32_t index) { return index >= 0 && index < LEAGUE_TEAM_SLOTS ? g_screens.tracked[index] : 0; }

// The argument list holds a pointer to the local name, so name has to stay alive until the message
// has been formatted. The formatted message belongs to this function and is released after the
// popup call.
void Announce(MENU_CONTROLLER* c, uint32_t text, const TEAM_RECORD* team)
{
    TEXT_HANDLE name = RosterTeam_GetNameText1(team);
    const TEXT_HANDLE format(text | 1u);
    TEXT_HANDLE message;
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&name)}};
    TextHandle_MakeFormatted(&message, &format, args);
    Popup_ShowMessage(c, message, -1);
    TextHandle_Release(&message);
}

// The champion, or a tracked user team's elimination, once each.
void CheckResults(MENU_CONTROLLER* c, int32_t round, int32_t series, int32_t last)
{
    const int32_t top = Series_GetFirstTeam(round, series), bottom = Series_GetSecondTeam(round, series);
    const int32_t topWins = Series_GetFirstTeamWins(round, series), bottomWins = Series_GetSecondTeamWins(round, series);
    const int32_t needed = Bracket_GetWinsNeeded(round);
    TEAM_RECORD* topTeam = LeagueTeam(top);
    TEAM_RECORD* bottomTeam = LeagueTeam(bottom);
    // A series that still waits for one of its teams has no result to tell.
    if (topTeam == nullptr || bottomTeam == nullptr) return;
    if (round == last) {
        if (topWins < needed && bottomWins < needed) return;
        // Set before the popup and the page push, so that a bracket fill that runs after this
        // point does not announce the final again.
        g_screens.champion = 1;
        // With four wins needed, 4-2 makes the top team the winner and 2-4 the bottom one. The
        // test above has already made sure that one side got there.
        TEAM_RECORD* winner = topWins >= needed ? topTeam : bottomTeam;
        TEAM_RECORD* loser = winner == topTeam ? bottomTeam : topTeam;
        if (GameMode_IsUserTeam(winner)) Announce(c, PLAYOFF_TEXT_USER_CHAMPION, winner);
        else if (GameMode_IsUserTeam(loser)) Announce(c, PLAYOFF_TEXT_USER_FINAL_LOSS, loser);
        else Announce(c, PLAYOFF_TEXT_CHAMPION, winner);
        Menu_Push(c, &PlayerCardMenu_FinalsMVP_Playoffs);
        return;
    }
    // Only a team recorded at accept time is told, and its entry is cleared before the message.
    // The check runs again on each frame while the series stays decided, so without the clearing
    // the message would keep coming back.
    if (Tracked(bottom) && topWins >= needed && GameMode_IsUserTeam(bottomTeam)) {
        g_screens.tracked[bottom] = 0;
        Announce(c, PLAYOFF_TEXT_USER_ELIMINATED, bottomTeam);
    } else if (Tracked(top) && bottomWins >= needed && GameMode_IsUserTeam(topTeam)) {
        g_screens.tracked[top] = 0;
        Announce(c, PLAYOFF_TEXT_USER_ELIMINATED, topTeam);
    }
}

// Seeds run on through both halves, and the modulo brings them back to a place within the half.
// With eight places, seed index 11 gives 11 % 8 + 1 = 4. A team without a seed shows 0.
int32_t Seed(const TEAM_RECORD* team)
{
    const int32_t place = GameMode_FindSeed(team);
    return place >= 0 ? place % PLAYOFF_PLACES + 1 : 0;
}

// Side 0 is the top team of the cell and any other value the bottom one, matching the order of the
// series table's first and second team.
void FillSide(int32_t slot, int32_t side, TEAM_RECORD* team)
{
    const TEXT_HANDLE name = RosterTeam_GetNameText1(team);
    if (side == 0) {
        Bracket_SetSlotTeamTop(slot, team);
        Bracket_SetSlotNameTop(slot, &name);
        Bracket_SetSlotSeedTop(slot, Seed(team));
    } else {
        Bracket_SetSlotTeamBottom(slot, team);
        Bracket_SetSlotNameBottom(slot, &name);
        Bracket_SetSlotSeedBottom(slot, Seed(team));
    }
}

// The order matters: a wheel step changes the seeding first, the fill then copies the resulting
// series into the cells, and the bracket update follows with the new contents.
void CommonFrame(MENU_CONTROLLER* c, int32_t seeding)
{
    if (seeding && c != nullptr) {
        if (c->wheel > 0.0f) PlayoffSeeding_ChangeSelected(1);
        else if (c->wheel < 0.0f) PlayoffSeeding_ChangeSelected(-1);
    }
    PlayoffTree_Fill(c);
    Bracket_Update(c);
    // Marking is needed once for each page set-up, so it waits for the first frame after PageSetUp
    // has cleared the flag.
    if (!g_screens.firstFrame) PlayoffsTree_MarkNodes();
    g_screens.firstFrame = 1;
}

// Handed to Schedule_AdvanceFromMenu as its step callback; it does one ordinary tree frame,
// without the wheel's seeding changes.
void TreeStep(MENU_CONTROLLER* c) { CommonFrame(c, 0); }

// ---- Screen handlers ----

void SeedingEnter(MENU_CONTROLLER*)
{
    // Each entry starts again from the default teams, so earlier choices are lost here. The apply
    // has to follow the reset, because it passes the places just written on to the game mode.
    PlayoffSeeding_Reset();
    PlayoffSeeding_Apply();
    Bracket_Init(BRACKET_KIND_SEEDING, 1);
    g_screens.champion = 0;
}
void PageSetUp(MENU_CONTROLLER*)
{
    PlayoffTree_LoadLogos();
    // Makes the next frame mark the pointer targets again for this set-up of the page.
    g_screens.firstFrame = 0;
}
void SeedingFrame(MENU_CONTROLLER* c) { CommonFrame(c, 1); }
void Draw(MENU_CONTROLLER* c) { Bracket_Draw(c); }
void Release(MENU_CONTROLLER*) { Bracket_Release(); }
void Next(MENU_CONTROLLER*) { PlayoffSeeding_ChangeSelected(1); }
void Previous(MENU_CONTROLLER*) { PlayoffSeeding_ChangeSelected(-1); }
void Toggle(MENU_CONTROLLER*) { PlayoffSeeding_ToggleSelectedUser(); }
// The seeding page lets the pointer select only cells that count as complete; the tree also
// accepts incomplete ones through HoverAny.
void HoverComplete(MENU_CONTROLLER* c) { PlayoffsTree_HoverSlot(c, 0); }
void HoverAny(MENU_CONTROLLER* c) { PlayoffsTree_HoverSlot(c, 1); }

void TreeEnter(MENU_CONTROLLER*) { Bracket_Init(BRACKET_KIND_16, 0); }
void TreeEntered(MENU_CONTROLLER*) { Bracket_ForgetLayout(); }
void TreeSetUp(MENU_CONTROLLER* c)
{
    // The page is set up before the save check, since that check may push another page on top.
    PageSetUp(c);
    PlayoffTree_SaveCheck(c);
}
void TreeFrame(MENU_CONTROLLER* c) { CommonFrame(c, 0); }

// The two main pages are only entry points: as soon as one is ready, it gives its place to the
// tree, so going back does not land on an empty page.
void ModeMainSetUp(MENU_CONTROLLER* c, const MENU_DEFINITION* tree)
{
    QuickNav_RefreshEntries();
    SlideOnNav_SetExitMode(0);
    Menu_Replace(c, tree);
}
void PlayoffsMainSetUp(MENU_CONTROLLER* c) { ModeMainSetUp(c, &PlayoffModeMenu_Tree); }
void TournamentMainSetUp(MENU_CONTROLLER* c) { ModeMainSetUp(c, &TournamentMenu_Tree); }

// An action list runs up to its MenuAction_End entry, and an event table up to its {0, nullptr}
// pair; a new entry has to go before that terminator.
const MENU_ACTION kSeedingEnter[] = {MenuAction_Call(SeedingEnter), MenuAction_End()};
const MENU_ACTION kRelease[] = {MenuAction_Call(Release), MenuAction_End()};
const MENU_ACTION kPageSetUp[] = {MenuAction_Call(PageSetUp), MenuAction_End()};
const MENU_ACTION kSeedingFrame[] = {MenuAction_Call(SeedingFrame), MenuAction_End()};
const MENU_ACTION kDraw[] = {MenuAction_Call(Draw), MenuAction_End()};
const MENU_ACTION kBack[] = {MenuAction_Call(SlideOnNav_StandardBack), MenuAction_End()};
const MENU_ACTION kAccept[] = {MenuAction_Call(PlayoffSeeding_Accept), MenuAction_End()};
const MENU_ACTION kToggle[] = {MenuAction_Call(Toggle), MenuAction_End()};
const MENU_ACTION kNext[] = {MenuAction_Call(Next), MenuAction_End()};
const MENU_ACTION kPrevious[] = {MenuAction_Call(Previous), MenuAction_End()};
const MENU_ACTION kHoverComplete[] = {MenuAction_Call(HoverComplete), MenuAction_End()};
const MENU_ACTION kHoverAny[] = {MenuAction_Call(HoverAny), MenuAction_End()};
const MENU_ACTION kPointerClick[] = {MenuAction_Call(PlayoffsTree_PointerClick), MenuAction_End()};
// Select accepts the whole bracket, while confirm only flips the user mark of the selected team. A
// pointer click is turned into confirm, so here it flips the mark as well.
const MENU_EVENT_PAIR kSeedingEvents[] = {
    {MENU_EVENT_ENTER, kSeedingEnter}, {MENU_EVENT_EXIT, kRelease},      {MENU_EVENT_READY, kPageSetUp},
    {MENU_EVENT_FRAME, kSeedingFrame}, {MENU_EVENT_AFTER_DRAW, kDraw},   {MENU_EVENT_BACK, kBack},
    {MENU_EVENT_SELECT, kAccept},      {MENU_EVENT_CONFIRM, kToggle},    {MENU_EVENT_PREVIOUS, kNext},
    {MENU_EVENT_NEXT, kPrevious},      {MENU_EVENT_POINTER_OVER, kHoverComplete}, {MENU_EVENT_POINTER_CLICK, kPointerClick},
    {0, nullptr},
};

const MENU_ACTION kTreeEnter[] = {MenuAction_Call(TreeEnter), MenuAction_End()};
const MENU_ACTION kTreeEntered[] = {MenuAction_Call(TreeEntered), MenuAction_End()};
const MENU_ACTION kTreeSetUp[] = {MenuAction_Call(TreeSetUp), MenuAction_End()};
const MENU_ACTION kTreeFrame[] = {MenuAction_Call(TreeFrame), MenuAction_End()};
const MENU_ACTION kAdvance[] = {MenuAction_Call(PlayoffTree_Advance), MenuAction_End()};
const MENU_ACTION kDaily[] = {MenuAction_Replace(&PlayoffModeMenu_DailyView), MenuAction_End()};
const MENU_ACTION kBoxScores[] = {MenuAction_Call(PlayoffsTree_ShowSeriesBoxScores), MenuAction_End()};
// Select and confirm both advance the schedule, and so does a click, which is sent on as confirm.
// The bracket is released on leave here, whereas the seeding page releases it on exit.
const MENU_EVENT_PAIR kTreeEvents[] = {
    {MENU_EVENT_ENTER, kTreeEnter},   {MENU_EVENT_ACTIVATE, kTreeEntered}, {MENU_EVENT_READY, kTreeSetUp},
    {MENU_EVENT_LEAVE, kRelease},     {MENU_EVENT_FRAME, kTreeFrame},      {MENU_EVENT_SELECT, kAdvance},
    {MENU_EVENT_CONFIRM, kAdvance},   {MENU_EVENT_ALTERNATE, kDaily},      {MENU_EVENT_BUTTON_8000, kBoxScores},
    {MENU_EVENT_POINTER_OVER, kHoverAny}, {MENU_EVENT_POINTER_CLICK, kPointerClick}, {0, nullptr},
};

const MENU_ACTION kPlayoffsMain[] = {MenuAction_Call(PlayoffsMainSetUp), MenuAction_End()};
const MENU_EVENT_PAIR kPlayoffsMainEvents[] = {{MENU_EVENT_READY, kPlayoffsMain}, {0, nullptr}};
const MENU_ACTION kTournamentMain[] = {MenuAction_Call(TournamentMainSetUp), MenuAction_End()};
const MENU_EVENT_PAIR kTournamentMainEvents[] = {{MENU_EVENT_READY, kTournamentMain}, {0, nullptr}};

}  // namespace

// Returns the live seeding, not a copy. Edits made through it reach the game mode only at the next
// PlayoffSeeding_Apply.
PLAYOFF_SEEDING* PlayoffSeeding_Get() { return &g_screens.seeding; }

// Works in two passes. All default teams of both halves are placed first, so that a gap filled in
// the second pass cannot take a team that is the default of a later place. User flags are cleared
// throughout.
void PlayoffSeeding_Reset()
{
    for (int32_t h = 0; h < PLAYOFF_HALVES; ++h)
        for (int32_t p = 0; p < PLAYOFF_PLACES; ++p) {
            TEAM_RECORD* team = Roster_FindTeamById(PLAYOFF_DEFAULT_TEAM_IDS[h][p], nullptr);
            *Entry(h, p) = PLAYOFF_SEEDING_ENTRY{0, team, team != nullptr ? static_cast<int32_t>(team->byte168) : 0};
        }
    // A roster without a default team (a written or edited league) fills the place with the half's
    // first eligible team not yet placed, so the bracket starts full where the league allows it.
    for (int32_t h = 0; h < PLAYOFF_HALVES; ++h)
        for (int32_t p = 0; p < PLAYOFF_PLACES; ++p) {
            PLAYOFF_SEEDING_ENTRY* e = Entry(h, p);
            // Only gaps are filled; a default team that was found keeps its place.
            if (e->team != nullptr) continue;
            const int32_t eligible = CountEligible(h);
            // The search ends at the first free team. If the half has no eligible team left, the
            // place stays empty with a null team.
            for (int32_t n = 0; n < eligible && e->team == nullptr; ++n) {
                TEAM_RECORD* team = NthEligible(h, n);
                if (team != nullptr && !HoldsPlace(team)) *e = PLAYOFF_SEEDING_ENTRY{0, team, static_cast<int32_t>(team->byte168)};
            }
        }
}

// Sends all places to the game mode as one run of seeds: with eight places, n = 10 is half 1,
// place 2. Empty places are sent too, as null teams, so seed numbers never shift.
void PlayoffSeeding_Apply()
{
    PLAYOFFS_SELECTION selection[PLAYOFFS_TEAMS];
    for (int32_t n = 0; n < PLAYOFFS_TEAMS; ++n) {
        const PLAYOFF_SEEDING_ENTRY* e = Entry(n / PLAYOFF_PLACES, n % PLAYOFF_PLACES);
        GameMode_SetSeedTeam(e->team, n);
        selection[n] = PLAYOFFS_SELECTION{e->team, e->user, e->division};
    }
    Playoffs_SetupMode(selection);
}

// Beyond the kind mask, a team has to belong to the half: the group found from its byte168 must
// equal the half number, 0 or 1. Null is never eligible.
int32_t PlayoffSeeding_IsEligible(const TEAM_RECORD* team, int32_t half)
{
    if (team == nullptr || !TeamList_MatchesKind(team, PLAYOFF_TEAM_KIND_MASK)) return 0;
    if (team->kind == kTeamKindAllHalves) return 1;
    return Position_GetGroup(team->byte168) == half ? 1 : 0;
}

// Turns a bracket cell and side into a seeding place. The sixth first-round cell, offset 5, is in
// half 1 and uses kPairing[5 % 4] = {3, 4}, so its bottom side is place 4. Either output may be
// null, and neither is written when 0 is returned.
int32_t PlayoffSeeding_PlaceOfSlot(int32_t slot, int32_t side, int32_t* half, int32_t* place)
{
    // Only the eight first-round games show places: any other slot has none (and no index into
    // the pairing).
    if (slot < PLAYOFF_FIRST_ROUND_SLOT || slot >= PLAYOFF_FIRST_ROUND_SLOT + 2 * 4 || side < 0 || side > 1) return 0;
    if (half != nullptr) *half = slot < PLAYOFF_FIRST_ROUND_SLOT + 4 ? 0 : 1;
    if (place != nullptr) *place = kPairing[(slot - PLAYOFF_FIRST_ROUND_SLOT) % 4][side];
    return 1;
}

// Swaps the team in the selected place for the next or previous free one; only the sign of step
// counts, and 0 goes backward. If the selection shows no place or no team is free, the seeding
// stays as it is but is still applied.
void PlayoffSeeding_ChangeSelected(int32_t step)
{
    int32_t slot = 0, side = 0, half = 0, place = 0;
    Bracket_GetSelection(&slot, &side);
    TEAM_RECORD* candidate = nullptr;
    if (PlayoffSeeding_PlaceOfSlot(slot, side, &half, &place)) {
        PLAYOFF_SEEDING_ENTRY* e = Entry(half, place);
        candidate = FindCandidate(half, e->team, step > 0 ? 1 : -1);
        if (candidate != nullptr && PlayoffSeeding_IsEligible(candidate, half) && !HoldsPlace(candidate)) {
            TEAM_RECORD* replaced = e->team;
            e->team = candidate;
            // The team that drops out loses its user mark in the game mode. The entry's own flag
            // is left alone, so the apply below hands it on with the new team.
            if (replaced != nullptr) GameMode_SetUserTeam(replaced, 0);
        } else {
            candidate = nullptr;
        }
    }
    PlayoffSeeding_Apply();
    if (candidate != nullptr) {
        // Looked up after the apply, because that is what gives the new team its seed. Only this
        // one logo slot has to be loaded again.
        const int32_t n = GameMode_GetSeedIndex(candidate);
        if (n < LEAGUE_SEED_SLOTS) Logo_SetSmallSlot(static_cast<uint32_t>(n), candidate);
    }
}

// Flips the flag in the seeding entry and the mark shown in the cell, but does not apply. The game
// mode learns of it at the next apply, on a team change or on accept. The two are flipped
// separately, so they must agree beforehand.
void PlayoffSeeding_ToggleSelectedUser()
{
    int32_t slot = 0, side = 0;
    Bracket_GetSelection(&slot, &side);
    if (!PlayoffSeeding_PlaceOfSlot(slot, side, nullptr, nullptr)) return;
    const int32_t series = slot - PLAYOFF_FIRST_ROUND_SLOT;
    // The team comes from the first-round series table, so the entry is found by matching the team
    // rather than through the pairing.
    const TEAM_RECORD* team = LeagueTeam(side == 0 ? Series_GetFirstTeam(0, series) : Series_GetSecondTeam(0, series));
    if (team == nullptr) return;
    for (int32_t h = 0; h < PLAYOFF_HALVES; ++h)
        for (int32_t p = 0; p < PLAYOFF_PLACES; ++p)
            if (Entry(h, p)->team == team) Entry(h, p)->user ^= 1;
    Bracket_SetSlotUserMark(slot, side, Bracket_GetSlotUserMark(slot, side) ? 0 : 1);
}

// Nothing is changed until at least one filled place has a user and the question is answered with
// yes. After that the seeding is applied, the user teams are recorded for later announcements, and
// the draft page opens.
void PlayoffSeeding_Accept(MENU_CONTROLLER* c)
{
    int32_t users = 0;
    for (int32_t h = 0; h < PLAYOFF_HALVES; ++h)
        for (int32_t p = 0; p < PLAYOFF_PLACES; ++p) users += Entry(h, p)->user != 0 && Entry(h, p)->team != nullptr;
    if (users == 0) {
        Popup_ShowMessage(c, TEXT_HANDLE(PLAYOFF_TEXT_NO_USER_TEAM | 1u), -1);
        return;
    }
    if (!Popup_AskYesNo(c, TEXT_HANDLE(PLAYOFF_TEXT_ACCEPT | 1u), -1)) return;
    PlayoffSeeding_Apply();
    // Clears the whole table first, so that teams followed in an earlier bracket are not announced
    // in this one.
    for (int32_t i = 0; i < LEAGUE_TEAM_SLOTS; ++i) g_screens.tracked[i] = 0;
    for (int32_t n = 0; n < PLAYOFFS_TEAMS; ++n) {
        const TEAM_RECORD* team = GameMode_GetSeedTeam(n);
        const int32_t index = team != nullptr ? GameMode_GetTeamIndex(team) : -1;
        // Read back from the game mode after the apply, and stored under the league index, because
        // CheckResults gets league indexes from the series table.
        if (index >= 0 && index < LEAGUE_TEAM_SLOTS) g_screens.tracked[index] = GameMode_IsUserTeam(team) != 0 ? 1 : 0;
    }
    Menu_Push(c, &FantasyDraft_PlayoffMenu);
}

int32_t PlayoffTree_IsChampionAnnounced() { return g_screens.champion; }
int32_t PlayoffTree_IsTracked(int32_t leagueIndex) { return Tracked(leagueIndex); }

namespace {

// Each round's series into its cells; with a controller the results are announced. 1 when a
// team was placed.
bool FillCells(MENU_CONTROLLER* c)
{
    bool placed = false;
    const int32_t rounds = Bracket_GetRoundCount();
    for (int32_t r = 0; r < rounds; ++r) {
        // Cells are numbered from the final outward. With four rounds, round 0 starts at (1 << 3)
        // - 1 = 7, round 1 at 3, round 2 at 1, and the final is cell 0.
        const int32_t base = (1 << (rounds - 1 - r)) - 1;
        for (int32_t j = 0; j < Bracket_GetSeriesCount(r); ++j) {
            const int32_t slot = base + j;
            TEAM_RECORD* top = LeagueTeam(Series_GetFirstTeam(r, j));
            TEAM_RECORD* bottom = LeagueTeam(Series_GetSecondTeam(r, j));
            // A side without a team is skipped, so its cell keeps whatever it held before.
            if (top != nullptr) FillSide(slot, 0, top);
            if (bottom != nullptr) {
                FillSide(slot, 1, bottom);
                if (top != nullptr) {
                    Bracket_SetSlotWinsTop(slot, Series_GetFirstTeamWins(r, j));
                    Bracket_SetSlotWinsBottom(slot, Series_GetSecondTeamWins(r, j));
                    // The champion flag is tested again for each series, so nothing more is
                    // announced once the final has been told.
                    if (c != nullptr && !g_screens.champion) CheckResults(c, r, j, rounds - 1);
                }
            }
            placed = placed || top != nullptr || bottom != nullptr;
            Bracket_SetSlotShown(1, slot);
        }
    }
    return placed;
}

}  // namespace

void PlayoffTree_Fill(MENU_CONTROLLER* c) { FillCells(c); }

// Passes no controller, so the cells are filled without popups or page changes. The result is -1
// when at least one team was placed, otherwise 0.
int32_t Playoffs_FillBracketView() { return FillCells(nullptr) ? -1 : 0; }

void PlayoffTree_LoadLogos()
{
    // Logo slot n belongs to seed n, the numbering PlayoffSeeding_ChangeSelected relies on when it
    // replaces a single logo.
    for (int32_t n = 0; n < LEAGUE_SEED_SLOTS; ++n) Logo_SetSmallSlot(static_cast<uint32_t>(n), GameMode_GetSeedTeam(n));
}

// The reverse of the numbering in FillCells. With four rounds and four series in round 1, cell 5
// is not in round 0, which starts at 7, but lies in 3 to 6, which makes it round 1, series 2.
// Outputs may be null and are left unwritten when 0 is returned.
int32_t PlayoffTree_SlotSeries(int32_t slot, int32_t* round, int32_t* series)
{
    const int32_t rounds = Bracket_GetRoundCount();
    for (int32_t r = 0; r < rounds; ++r) {
        const int32_t base = (1 << (rounds - 1 - r)) - 1;
        if (slot >= base && slot < base + Bracket_GetSeriesCount(r)) {
            if (round != nullptr) *round = r;
            if (series != nullptr) *series = slot - base;
            return 1;
        }
    }
    return 0;
}

void PlayoffsTree_ShowSeriesBoxScores(MENU_CONTROLLER* c)
{
    int32_t round = 0, series = 0;
    if (!PlayoffTree_SlotSeries(Bracket_GetSelectedSlot(), &round, &series)) return;
    SCHEDULE_GAME* games[BRACKET_SERIES_GAMES];
    int32_t count = 0;
    // Stops at the first missing game or when the array is full, so a short series gives a short
    // list.
    while (count < static_cast<int32_t>(BRACKET_SERIES_GAMES)) {
        SCHEDULE_GAME* g = Series_GetGame(round, series, count);
        if (g == nullptr) break;
        games[count++] = g;
    }
    // Shows nothing until the first game of the series is final.
    if (count == 0 || (games[0]->flags & SCHEDULE_FLAG_FINAL) == 0) return;
    BoxScore_ShowGames(c, games, count, -1);
}

// Plays on while the next unplayed game falls before the round after the selected one; otherwise
// the selected series' box scores are shown. With a round 0 cell selected and the next game
// already in round 1, the click therefore opens box scores. Selecting a later round than the
// current one still advances.
void PlayoffTree_Advance(MENU_CONTROLLER* c)
{
    int32_t round = 0, series = 0;
    if (!PlayoffTree_SlotSeries(Bracket_GetSelectedSlot(), &round, &series)) return;
    const PACKED_DATE next = Schedule_GetNextUnplayedDate();
    const int32_t last = Bracket_GetRoundCount() - 1;
    // The last round is tested first, because it has no following round whose start date could be
    // asked for.
    if (next != 0 && (round == last || next < Bracket_GetRoundStartDate(round + 1))) {
        Schedule_AdvanceFromMenu(round, TreeStep, c);
        return;
    }
    PlayoffsTree_ShowSeriesBoxScores(c);
}

void PlayoffTree_SaveCheck(MENU_CONTROLLER* c)
{
    // This path returns with the dirty flag untouched, so a later set-up of the page can still act
    // on it.
    if (GameMode_NeedsSignIn()) {
        Menu_Push(c, &MemoryCardMenu_SaveGameData_PopWhenDone);
        return;
    }
    if (GameMode_GetDirty()) {
        // Cleared as the change is taken up, so that coming back to the tree does not ask for the
        // same save again.
        GameMode_SetDirty(0);
        if (UserSlot_IsSignedIn(kPlayoffsUserSlot)) UserSlot_SetState(kPlayoffsSaveRequest, 1);
    }
}

// Without a layout or flags, since the ready event replaces the page at once.
const MENU_DEFINITION PlayoffModeMenu_Main = Menu_StandardPage(u"PlayoffModeMenu_Main", kPlayoffsMainEvents, nullptr, 0);
const MENU_DEFINITION TournamentMenu_Main = Menu_StandardPage(u"TournamentMenu_Main", kTournamentMainEvents, nullptr, 0);
const MENU_DEFINITION PlayoffModeMenu_CustomizeLeague =
    Menu_StandardPage(u"PlayoffModeMenu_CustomizeLeague", kSeedingEvents, nullptr, MENU_DEF_BACK | MENU_DEF_SELECT);
const MENU_DEFINITION PlayoffModeMenu_Tree = Menu_StandardPage(u"PlayoffModeMenu_Tree", kTreeEvents, u"playoff_tree",
                                                               MENU_DEF_SELECT, Bracket_GetCallbackTable());

// ---- The tree's pointer ----

namespace {

// The name field of each side and the mark it carries.
struct TREE_NODE_MARK {
    const char* field;
    uint32_t mark;
};
// The array index is the side number, 0 for top and 1 for bottom; PlayoffsTree_HoverSlot uses it
// that way.
constexpr TREE_NODE_MARK kTreeMarks[2] = {{"TEAM_NAME_A", PLAYOFF_TREE_MARK_TOP}, {"TEAM_NAME_B", PLAYOFF_TREE_MARK_BOTTOM}};

// Builds the layout's element name, which counts from 1: slot 0 is tourney_game1 and slot 14 is
// tourney_game15. The digits start at index 12, just after the prefix, and two digits with the
// terminator fit the 16 characters. Numbers above 99 would not come out as digits.
NAME_HASH SlotElementName(int32_t slot)
{
    char16_t name[16] = u"tourney_game";
    int32_t k = 12;
    const int32_t number = slot + 1;
    if (number >= 10) name[k++] = static_cast<char16_t>(u'0' + number / 10);
    name[k++] = static_cast<char16_t>(u'0' + number % 10);
    name[k] = 0;
    return Hash_Wide(name);
}

// Hashes cannot be turned back into names, so each slot's name is hashed until one matches.
int32_t SlotOfElement(NAME_HASH element)
{
    for (int32_t slot = 0; slot < BRACKET_LAYOUT_SLOTS; ++slot)
        if (SlotElementName(slot) == element) return slot;
    return BRACKET_NONE;
}

}  // namespace

// Makes the team name fields of the tree react to the pointer. Does nothing while the bracket has
// no layout, and passes over slots whose element has no scene.
void PlayoffsTree_MarkNodes()
{
    LAYOUT_INSTANCE* layout = Bracket_GetLayout();
    if (layout == nullptr) return;
    for (int32_t slot = 0; slot < BRACKET_LAYOUT_SLOTS; ++slot) {
        MODEL_INSTANCE* scene = LayoutElem_GetNode(Layout_FindElement(layout, SlotElementName(slot)));
        if (scene == nullptr) continue;
        for (const TREE_NODE_MARK& m : kTreeMarks) {
            SCENE_NODE* node = Layout_FindNodeByTextName(scene, Hash_Narrow(m.field));
            // Only a field that carries its side's mark becomes a pointer target.
            if (node == nullptr || Node_FindProperty(node, m.mark) == nullptr) continue;
            // Changes the node's stored property in place. The OR keeps its other bits, so marking
            // a node again has no further effect.
            if (uint32_t* type = static_cast<uint32_t*>(Props_Find(node->properties, SCENE_PROP_TYPE))) type[0] |= LAYOUT_NODE_PICKABLE;
        }
    }
}

// Moves the selection to the cell and side under the pointer, and returns 1 only when it really
// moved. The element gives the slot, and the mark on the hovered node gives the side.
int32_t PlayoffsTree_HoverSlot(MENU_CONTROLLER* c, int32_t allowIncomplete)
{
    if (c == nullptr || Menu_IsUnderOverlay(c) || Popup_IsShowing(c)) return 0;
    if (c->hovered.element == nullptr || c->hovered.object == nullptr) return 0;
    const int32_t slot = SlotOfElement(static_cast<const LAYOUT_ELEMENT*>(c->hovered.element)->name);
    if (slot == BRACKET_NONE) return 0;
    int32_t side = -1;
    for (int32_t s = 0; s < 2; ++s)
        if (Node_FindProperty(c->hovered.object, kTreeMarks[s].mark) != nullptr) side = s;
    if (side < 0) return 0;
    int32_t selected = 0, selectedSide = 0;
    Bracket_GetSelection(&selected, &selectedSide);
    // Resting on the current selection ends here, so the cursor sound is played once for each move
    // and not for each hover event.
    if (slot == selected && side == selectedSide) return 0;
    if (!Bracket_IsSlotSelectable(slot, allowIncomplete)) return 0;
    Bracket_SelectSlot(slot, side);
    Menu_PlaySound(u"Ambient: Menu Move Cursor");
    return 1;
}

// Does not work out which cell was clicked: it sends confirm, which acts on the current selection,
// normally the one the hover handler has just made.
void PlayoffsTree_PointerClick(MENU_CONTROLLER* c)
{
    if (c == nullptr || Menu_IsUnderOverlay(c) || Popup_IsShowing(c) || c->hovered.element == nullptr) return;
    // A hot list item on a screen that takes the select itself already sent it.
    const MENU_DEFINITION* d = Menu_GetTop(c);
    if (d != nullptr && (d->flags & MENU_DEF_SELECT) != 0 && Page_IsHighlightElement(c, c->hovered.element)) return;
    Menu_SendEvent(c, 0, MENU_EVENT_CONFIRM);
}

// ---- The daily view ----

namespace {

struct PLAYOFF_DAY_SCREEN {
    // Row in the shown day's game list. It is 0 on a day without games, when PlayoffDay_GetRow
    // gives null for it.
    int32_t cursor;
};
PLAYOFF_DAY_SCREEN g_day{};

PACKED_DATE LastGameDate()
{
    const SCHEDULE_GAME* last = Schedule_GetLastGame();
    return last != nullptr ? last->date : 0;
}

// The upper limit has to come first: with no rows it gives -1, which the second test lifts to 0.
void ClampDayCursor()
{
    const int32_t rows = PlayoffDay_CountRows();
    if (g_day.cursor >= rows) g_day.cursor = rows - 1;
    if (g_day.cursor < 0) g_day.cursor = 0;
}

// Keeps the round usable as an index into the round name texts, including a negative round for a
// date outside the playoffs.
int32_t ClampRound(int32_t round) { return round < 0 ? 0 : (round > 3 ? 3 : round); }

}  // namespace

// Opens the daily page on the day of the selected series' first game, held between the first
// round's start and the last game. If that day has no games, the next one that has is searched
// for.
void PlayoffDay_Choose()
{
    const PACKED_DATE last = LastGameDate();
    int32_t round = 0, series = 0;
    const SCHEDULE_GAME* first = PlayoffTree_SlotSeries(Bracket_GetSelectedSlot(), &round, &series) ? Series_GetGame(round, series, 0) : nullptr;
    PACKED_DATE day = first != nullptr ? first->date : 0;
    if (first == nullptr || day > last) day = last;
    const PACKED_DATE start = Bracket_GetRoundStartDate(0);
    if (start != 0 && day < start) day = start;
    // Drops the time so that the steps and comparisons below work on whole days.
    day = Date_StripTime(day);
    // Forward to a day with games; the search ends with the calendar (the last game's day) or
    // where the day arithmetic stops moving on, so an empty calendar cannot hold it.
    while (Schedule_CountGamesOnDay(day) == 0) {
        const PACKED_DATE next = Date_NextDay(day);
        if (next == 0 || next <= day || last == 0 || Date_StripTime(last) < next) {
            const PACKED_DATE now = Season_GetCurrentDate();
            // When the search fails, the page falls back on the season's current date, or on the
            // last game's date if the current one is missing or not earlier.
            day = now != 0 && now < last ? now : last;
            break;
        }
        day = next;
    }
    DailyView_SetDate(day);
    // Rows belong to one day, so a new date starts at the top.
    g_day.cursor = 0;
}

int32_t PlayoffDay_CountRows()
{
    const int32_t n = Schedule_CountGamesOnDay(DailyView_GetDate());
    return n > 0 ? n : 0;
}

// The single range check for rows: with no games each row gives null, and callers may pass a
// cursor that no longer fits.
SCHEDULE_GAME* PlayoffDay_GetRow(int32_t row)
{
    return row >= 0 && row < PlayoffDay_CountRows() ? DailyView_GetGame(DailyView_GetDate(), row) : nullptr;
}

int32_t PlayoffDay_GetCursor() { return g_day.cursor; }
void PlayoffDay_SetCursor(int32_t row)
{
    g_day.cursor = row;
    ClampDayCursor();
}

// A final game counts as played even if it is also marked, so the final flag is tested first.
int32_t PlayoffDay_RowStyle(const SCHEDULE_GAME* g)
{
    if (g == nullptr) return PLAYOFF_DAY_ROW_OPEN;
    if ((g->flags & SCHEDULE_FLAG_FINAL) != 0) return PLAYOFF_DAY_ROW_PLAYED;
    return (g->flags & SCHEDULE_FLAG_MARKED) != 0 ? PLAYOFF_DAY_ROW_MARKED : PLAYOFF_DAY_ROW_OPEN;
}

TEXT_HANDLE DailyView_GetScoreText(const SCHEDULE_GAME* g)
{
    int32_t first = g != nullptr ? Roster_SumFirstFive(g) : 0, second = g != nullptr ? Roster_SumSecondFive(g) : 0;
    // If neither sum is above zero, a fixed text is shown instead of a 0-0 score.
    if (first <= 0 && second <= 0) return TEXT_HANDLE(PLAYOFF_TEXT_NO_SCORE | 1u);
    const TEXT_HANDLE format(PLAYOFF_TEXT_SCORE | 1u);
    TEXT_HANDLE out{};
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&first), TextArg(&second)}};
    TextHandle_MakeFormatted(&out, &format, args);
    return out;
}

TEXT_HANDLE DailyView_GetSeriesWinsText(const SCHEDULE_GAME* g, int32_t column)
{
    int32_t wins = g != nullptr ? DailyView_GetSeriesWins(g, column) : 0;
    const TEXT_HANDLE format(PLAYOFF_TEXT_SERIES_WINS | 1u);
    TEXT_HANDLE out{};
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&wins)}};
    TextHandle_MakeFormatted(&out, &format, args);
    return out;
}

// Names the round and counts its days from 1: a round that started two days before the shown date
// gives 2 + 1 = 3. Without a start date, or for a date before it, the number is 1. The caller has
// to release the returned handle, as DayFrame does.
TEXT_HANDLE DailyView_GetHeaderText(PACKED_DATE date)
{
    const PACKED_DATE day = Date_StripTime(date);
    const int32_t round = ClampRound(Playoffs_GetRoundOfDate(day));
    const PACKED_DATE start = Bracket_GetRoundStartDate(round);
    int32_t number = start != 0 ? Date_DaysBetween(Date_StripTime(start), day) + 1 : 1;
    if (number < 1) number = 1;
    const TEXT_HANDLE name(PLAYOFF_ROUND_NAME_TEXTS[round] | 1u);
    const TEXT_HANDLE format(PLAYOFF_TEXT_DAY_TITLE | 1u);
    TEXT_HANDLE out{};
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&name), TextArg(&number)}};
    TextHandle_MakeFormatted(&out, &format, args);
    return out;
}

void PlayoffDay_ToggleRow(int32_t row) { DailyView_ToggleMarked(PlayoffDay_GetRow(row)); }

void PlayoffDay_SimulateToSelected(MENU_CONTROLLER* c)
{
    const SCHEDULE_GAME* g = PlayoffDay_GetRow(g_day.cursor);
    if (g == nullptr) return;
    // Copied out before the simulation, which changes the schedule the game belongs to.
    const PACKED_DATE target = g->date;
    // Every game up to the chosen day is simulated, the users' own too: none waits to be played.
    Schedule_SetSimAllFlag(1);
    Schedule_SetCursor(0);
    Season_SimulateToDate(target, c, 0);
    // The flag is meant for this one run, so it is cleared as soon as the simulation returns; left
    // set, it would also apply to later ones.
    Schedule_ClearSimAllFlag();
    // The shown day may have another number of rows after the simulation.
    ClampDayCursor();
}

// Collects the series of the selected game by following its home team through the round's dates,
// from the start of the round up to, but not including, the start of the next one.
void DailyView_ShowSeriesBoxScores(MENU_CONTROLLER* c)
{
    const SCHEDULE_GAME* g = PlayoffDay_GetRow(g_day.cursor);
    if (g == nullptr) return;
    const int32_t round = Playoffs_GetRoundOfDate(g->date);
    if (round < 0) return;
    const PACKED_DATE from = Bracket_GetRoundStartDate(round);
    // Zero stands for no end date, which is the case in the last round.
    const PACKED_DATE to = round + 1 < Bracket_GetRoundCount() ? Bracket_GetRoundStartDate(round + 1) : 0;
    const TEAM_RECORD* team = ScheduleGame_GetHomeTeam(g);
    SCHEDULE_GAME* games[BRACKET_SERIES_GAMES];
    int32_t count = 0, lastPlayed = -1;
    // The team's games strictly after the date: start just before the round's first day.
    PACKED_DATE at = from > 0 ? from - 1 : 0;
    while (count < static_cast<int32_t>(BRACKET_SERIES_GAMES)) {
        SCHEDULE_GAME* next = Schedule_FindNextGameOfTeam(at, team);
        if (next == nullptr || (to != 0 && next->date >= to)) break;
        // Remembers the index of the latest final game: with four games listed and the first two
        // final, lastPlayed is 1.
        if ((next->flags & SCHEDULE_FLAG_FINAL) != 0) lastPlayed = count;
        games[count++] = next;
        // Moves the search past this game; the lookup is strictly after the date, so the same game
        // is not found twice.
        at = next->date;
    }
    if (count == 0 || (games[0]->flags & SCHEDULE_FLAG_FINAL) == 0) return;
    BoxScore_ShowGames(c, games, count, lastPlayed);
}

namespace {

constexpr int32_t kDayTitleText = 10, kDaySubtitleText = 8;

void DayEnter(MENU_CONTROLLER*) { PlayoffDay_Choose(); }
void DayFrame(MENU_CONTROLLER* c)
{
    // Filling with the controller lets results be announced from this page too, for example after
    // simulating days from it.
    PlayoffTree_Fill(c);
    TEXT_HANDLE title = DailyView_GetHeaderText(DailyView_GetDate());
    Menu_SetPageText(c, kDayTitleText, title);
    TextHandle_Release(&title);
    // Tested after the fill, which may have set the flag in this same frame. The title written
    // above is then overwritten with an empty handle.
    if (g_screens.champion) {
        Menu_SetPageText(c, kDayTitleText, TEXT_HANDLE());
        Menu_SetPageText(c, kDaySubtitleText, TEXT_HANDLE());
    }
}
void DayUp(MENU_CONTROLLER*) { PlayoffDay_SetCursor(g_day.cursor - 1); }
void DayDown(MENU_CONTROLLER*) { PlayoffDay_SetCursor(g_day.cursor + 1); }
void DayNext(MENU_CONTROLLER*)
{
    // The date has to change before the cursor is set, because the cursor is clamped against the
    // rows of the day being shown.
    DailyView_NextGameDay();
    PlayoffDay_SetCursor(0);
}
void DayPrevious(MENU_CONTROLLER*)
{
    DailyView_PrevGameDay();
    PlayoffDay_SetCursor(0);
}
void DayToggle(MENU_CONTROLLER*) { PlayoffDay_ToggleRow(g_day.cursor); }

const MENU_ACTION kDayEnter[] = {MenuAction_Call(DayEnter), MenuAction_End()};
const MENU_ACTION kDayFrame[] = {MenuAction_Call(DayFrame), MenuAction_End()};
const MENU_ACTION kDaySimulate[] = {MenuAction_Call(PlayoffDay_SimulateToSelected), MenuAction_End()};
// Replaces the page, as the tree does in the other direction, so switching back and forth does not
// pile up pages.
const MENU_ACTION kDayTree[] = {MenuAction_Replace(&PlayoffModeMenu_Tree), MenuAction_End()};
const MENU_ACTION kDayBoxScores[] = {MenuAction_Call(DailyView_ShowSeriesBoxScores), MenuAction_End()};
const MENU_ACTION kDayUp[] = {MenuAction_Call(DayUp), MenuAction_End()};
const MENU_ACTION kDayDown[] = {MenuAction_Call(DayDown), MenuAction_End()};
const MENU_ACTION kDayNext[] = {MenuAction_Call(DayNext), MenuAction_End()};
const MENU_ACTION kDayPrevious[] = {MenuAction_Call(DayPrevious), MenuAction_End()};
const MENU_ACTION kDayToggle[] = {MenuAction_Call(DayToggle), MenuAction_End()};
// Select simulates up to the day of the game under the cursor, while confirm only flips that
// game's mark.
const MENU_EVENT_PAIR kDayEvents[] = {
    {MENU_EVENT_ENTER, kDayEnter},       {MENU_EVENT_FRAME, kDayFrame},     {MENU_EVENT_SELECT, kDaySimulate},
    {MENU_EVENT_ALTERNATE, kDayTree},    {MENU_EVENT_BUTTON_8000, kDayBoxScores}, {MENU_EVENT_UP, kDayUp},
    {MENU_EVENT_DOWN, kDayDown},         {MENU_EVENT_PREVIOUS, kDayNext},   {MENU_EVENT_NEXT, kDayPrevious},
    {MENU_EVENT_CONFIRM, kDayToggle},    {0, nullptr},
};

}  // namespace

// ---- The tournament's set-up list ----

namespace {

struct TOURNAMENT_SETUP_SCREEN {
    // Row in the tournament's team list, which is also the team index given to the game mode.
    int32_t cursor;
};
TOURNAMENT_SETUP_SCREEN g_setup{};

}  // namespace

// Holds the count between 0 and LEAGUE_TEAM_SLOTS. The other set-up functions check their rows
// against it.
int32_t TournamentSetup_CountRows()
{
    const int32_t n = GameMode_GetTeamCount();
    return n < 0 ? 0 : (n > LEAGUE_TEAM_SLOTS ? int32_t(LEAGUE_TEAM_SLOTS) : n);
}

// Returns 1 only if the row holds another team afterwards, which is found by comparing the
// pointers before and after. A step of 0 counts as backward, and a row out of range changes
// nothing.
int32_t TournamentSetup_ChangeTeam(int32_t row, int32_t step)
{
    if (row < 0 || row >= TournamentSetup_CountRows()) return 0;
    const TEAM_RECORD* before = GameMode_GetTeam(row);
    if (step > 0) GameMode_CycleTeamForward(row);
    else GameMode_CycleTeamBackward(row);
    return GameMode_GetTeam(row) != before ? 1 : 0;
}

// Writes straight to the game mode, unlike the playoff seeding, which keeps its flags until they
// are applied. A row without a team is ignored.
void TournamentSetup_ToggleUser(int32_t row)
{
    if (row < 0 || row >= TournamentSetup_CountRows()) return;
    if (const TEAM_RECORD* team = GameMode_GetTeam(row)) GameMode_SetUserTeam(team, GameMode_IsUserTeam(team) ? 0 : 1);
}

int32_t TournamentSetup_GetCursor() { return g_setup.cursor; }
void TournamentSetup_SetCursor(int32_t row)
{
    const int32_t rows = TournamentSetup_CountRows();
    g_setup.cursor = row >= rows ? rows - 1 : row;
    // Catches both a step up from row 0 and an empty list, where rows - 1 is -1. The cursor stops
    // at the ends and does not wrap.
    if (g_setup.cursor < 0) g_setup.cursor = 0;
}

namespace {

void SetupEnter(MENU_CONTROLLER*) { g_setup.cursor = 0; }
void SetupUp(MENU_CONTROLLER*) { TournamentSetup_SetCursor(g_setup.cursor - 1); }
void SetupDown(MENU_CONTROLLER*) { TournamentSetup_SetCursor(g_setup.cursor + 1); }
void SetupNextTeam(MENU_CONTROLLER*) { TournamentSetup_ChangeTeam(g_setup.cursor, 1); }
void SetupPreviousTeam(MENU_CONTROLLER*) { TournamentSetup_ChangeTeam(g_setup.cursor, -1); }
void SetupToggle(MENU_CONTROLLER*) { TournamentSetup_ToggleUser(g_setup.cursor); }

const MENU_ACTION kSetupEnter[] = {MenuAction_Call(SetupEnter), MenuAction_End()};
const MENU_ACTION kSetupUp[] = {MenuAction_Call(SetupUp), MenuAction_End()};
const MENU_ACTION kSetupDown[] = {MenuAction_Call(SetupDown), MenuAction_End()};
const MENU_ACTION kSetupNext[] = {MenuAction_Call(SetupNextTeam), MenuAction_End()};
const MENU_ACTION kSetupPrevious[] = {MenuAction_Call(SetupPreviousTeam), MenuAction_End()};
const MENU_ACTION kSetupToggle[] = {MenuAction_Call(SetupToggle), MenuAction_End()};
const MENU_ACTION kSetupBack[] = {MenuAction_Call(SlideOnNav_StandardBack), MenuAction_End()};
const MENU_ACTION kSetupDraft[] = {MenuAction_Push(&FantasyDraft_TournamentMenu), MenuAction_End()};
// Left and right cycle the team in the current row, and select goes on to the draft page, pushed
// on top so that this list stays beneath it.
const MENU_EVENT_PAIR kSetupEvents[] = {
    {MENU_EVENT_ENTER, kSetupEnter},  {MENU_EVENT_UP, kSetupUp},          {MENU_EVENT_DOWN, kSetupDown},
    {MENU_EVENT_RIGHT, kSetupNext},   {MENU_EVENT_LEFT, kSetupPrevious},  {MENU_EVENT_CONFIRM, kSetupToggle},
    {MENU_EVENT_BACK, kSetupBack},    {MENU_EVENT_SELECT, kSetupDraft},   {0, nullptr},
};

}  // namespace

const MENU_DEFINITION PlayoffModeMenu_DailyView =
    Menu_StandardPage(u"PlayoffModeMenu_DailyView", kDayEvents, u"playoffs_dailyview", MENU_DEF_SELECT);
const MENU_DEFINITION TournamentMenu_CustomizeLeague =
    Menu_StandardPage(u"TournamentMenu_CustomizeLeague", kSetupEvents, u"tourney_setup", MENU_DEF_BACK | MENU_DEF_SELECT);

// Stores the addresses of the two main pages, which are objects of static lifetime, so the
// pointers stay valid. It also runs from a global initializer below, so it must not depend on
// other modules' globals having been set up. Calling it again writes the same values.
void PlayoffMode_InstallSaveSlots()
{
    SAVE_DATA_SLOTS* s = SaveData_GetSlots();
    s->tournamentMenu = &TournamentMenu_Main;
    s->playoffsMenu = &PlayoffModeMenu_Main;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills them again in its order.
const bool kSaveSlots = (PlayoffMode_InstallSaveSlots(), true);

}  // namespace
