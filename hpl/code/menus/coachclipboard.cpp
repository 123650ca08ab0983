/*
 * Runs the coaching panels of both sides in two modes: a timeout menu that covers both sides at
 * once, and single panels opened for one side during play. A timeout goes from
 * CoachClipboard_OpenTimeout through the pushed menu to SetUp, an optional choice between timeout
 * kinds, CoachClipboard_ShowBoth, then Frame on each menu frame until Exit. On-the-fly panels go
 * through CoachClipboard_OpenPanel, CoachClipboard_Update and CoachClipboard_ClosePanel. Both
 * modes share g_clip, so opening a timeout closes the single panels and these are refused while a
 * timeout is up. Edits change player lists in g_clip only; CoachClipboard_ApplyLineup turns them
 * into queued substitutions when the panels go away. CoachClipboard_InitGame has to run first,
 * because its enabled flag gates both ways in.
 */
#include "hpl/code/menus/coachclipboard.h"
#include "basketball/code/clipboardslots.h"
#include "common/code/shell/gamequeries.h"

#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/pad.h"
#include "basketball/code/director/sequences.h"
#include "basketball/code/ai/substitutions.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/referees.h"
#include "basketball/code/teamgame.h"
#include "common/code/content/contentutil.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/online/inputsync.h"
#include "common/code/overlay2/overlaymanager.h"
#include "common/code/replay/highlightreel.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/gameloop.h"
#include "common/code/overlay2/overlayrequest.h"
#include "hpl/code/menus/tutorialmenu.h"
#include "common/code/online/onlinegame.h"
#include "hpl/code/game/game.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/ai/defenceset.h"
#include "hpl/code/game/gamerequest.h"
#include "hpl/code/menus/coachclipboard_local.h"
#include "hpl/code/menus/substitutemenu.h"
#include "hpl/code/overlay/substitutionoverlay.h"
#include "basketball/code/ai/defenceset.h"

// One entry per page type, so the order has to stay in step with the page numbering, as in the
// home table below.
const NAME_HASH COACH_AWAY_PANEL_LAYOUTS[COACH_PAGE_TYPES] = {0x8357F43Au, 0x9DF9B98Fu, 0x07B7433Fu, 0xBAB85E8Au, 0x977212E7u,
                                                              0xC78BD1EFu, 0x98DBE47Au, 0x345C5D28u, 0x4BF4AD76u};
const NAME_HASH COACH_HOME_PANEL_LAYOUTS[COACH_PAGE_TYPES] = {0x3B385168u, 0xA35D5D57u, 0x785CFD1Au, 0x7446A06Fu, 0xB04098A4u,
                                                              0x48089352u, 0xA159B48Eu, 0xA1705777u, 0x9902067Au};

namespace {

// The one record behind both modes. Side 0 is home and side 1 is away; a side's entry in slots is
// the input slot of its pad, or -1 for no pad.
COACH_CLIPBOARD g_clip;

// These four are button numbers for the Pad_ calls, while the constants from kRepeatRight on are
// bit masks tested against InputSync words. The two kinds can't be exchanged.
constexpr int32_t kSetButtonBack = 10;
constexpr int32_t kSetButtonForward = 11;
constexpr int32_t kDecreaseButton = 6;
constexpr int32_t kIncreaseButton = 7;
constexpr uint32_t kRepeatRight = MENU_BUTTON_RIGHT;
constexpr uint32_t kRepeatLeft = MENU_BUTTON_LEFT;
constexpr uint32_t kRepeatUp = MENU_BUTTON_UP;
constexpr uint32_t kRepeatDown = MENU_BUTTON_DOWN;
constexpr uint32_t kAlternate = MENU_BUTTON_ALTERNATE;
constexpr uint32_t kSetBack = MENU_BUTTON_PAIR2_DECREASE;
constexpr uint32_t kSetForward = MENU_BUTTON_PAIR2_INCREASE;
constexpr uint32_t kPageBack = MENU_BUTTON_PAIR1_DECREASE;
constexpr uint32_t kPageForward = MENU_BUTTON_PAIR1_INCREASE;
// The highest foul limit that CoachClipboard_MayPlay enforces; a setting above it, or below 1,
// bars nobody for fouls.
constexpr int32_t kFoulOutMost = 6;

// Player positions a court slot may take in the player cycle (0 point guard .. 4 centre).
constexpr int32_t kSlotPositions[COACH_COURT_SLOTS][3] = {{0, 1, 2}, {0, 1, 2}, {1, 2, 3}, {2, 3, 4}, {2, 3, 4}};

bool SideValid(int32_t side) { return side == 0 || side == 1; }

// Clamped to 1..COACH_COURT_SLOTS because callers use the result to index arrays with that many
// places, such as court in CoachClipboard_BuildSideList.
int32_t PerSide()
{
    const int32_t n = Game_GetPlayersPerSide();
    return n < 1 ? 1 : (n > COACH_COURT_SLOTS ? COACH_COURT_SLOTS : n);
}

PLAYER_RECORD* RosterOf(COURT_ACTOR* actor)
{
    PLAYER_GAME_RECORD* r = actor != nullptr ? Actor_GetGamePlayer(actor) : nullptr;
    return r != nullptr ? r->rosterPlayer : nullptr;
}

// A null p counts as listed when one of the first count places is empty, so a caller looking for a
// real player has to test p for null first.
bool Listed(PLAYER_RECORD* const* list, int32_t count, const PLAYER_RECORD* p)
{
    for (int32_t i = 0; i < count; ++i)
        if (list[i] == p) return true;
    return false;
}

bool SlotInUse(int32_t slot) { return slot >= 0 && slot < COACH_INPUT_SLOTS && InputSync_IsSlotActive(slot) != 0; }

// Silent for a side without an active pad, so the side's slot must still be set when this is
// called.
void PlayCue(int32_t side, const char16_t* name)
{
    if (SlotInUse(g_clip.slots[side])) Cue_PlayByName(name);
}

TEAM_RECORD* GameTeamOf(int32_t side) { return side == 0 ? Game_GetHomeTeam() : Game_GetAwayTeam(); }

// The roster's players in their order; the side record's own iteration where it has one.
template <typename FN>
void ForEachRosterPlayer(int32_t side, FN fn)
{
    TEAM_AI_RECORD* team = CoachClipboard_Team(side);
    if (team != nullptr && team->firstPlayer != nullptr && team->nextPlayer != nullptr) {
        // The count stops the walk after 64 players even if nextPlayer never returns null.
        int32_t guard = 0;
        for (PLAYER_RECORD* p = team->firstPlayer(); p != nullptr && guard < 64; p = team->nextPlayer(p), ++guard) fn(p);
        return;
    }
    // Without the side record's iteration the team's own player array is walked, skipping its
    // empty places.
    TEAM_RECORD* t = GameTeamOf(side);
    for (int32_t i = 0; t != nullptr && i < t->playerCount && i < int32_t(TEAM_PLAYER_SLOTS); ++i)
        if (t->players[i] != nullptr) fn(t->players[i]);
}

bool OnCourt(int32_t side, const PLAYER_RECORD* p)
{
    for (int32_t slot = 1; slot <= PerSide(); ++slot)
        if (CoachClipboard_CourtPlayer(side, slot) == p) return true;
    return false;
}

void ResetSide(COACH_SIDE_BLOCK* b)
{
    *b = COACH_SIDE_BLOCK{};
    // The value 1 goes with a line-up as built or picked; CyclePlayer and a line-up taken from
    // queued substitutions set it to 0.
    b->changed = 1;
}

// The requesting team's game-state counters.
TEAM_GAME_STATE* RequestCounters() { return g_clip.requestTeam != nullptr ? g_clip.requestTeam->gameState : nullptr; }

int32_t RequestSide() { return g_clip.requestTeam != nullptr ? g_clip.requestTeam->sideIndex : -1; }

int32_t PadSide(int32_t pad)
{
    // The pad >= 0 test matters: a side without a pad holds -1, so a pad of -1 would otherwise
    // match it.
    for (int32_t side = 0; side < COACH_SIDES; ++side)
        if (pad >= 0 && g_clip.slots[side] == pad) return side;
    return -1;
}

// Takes one timeout of the given kind off the requesting team, stopping at zero, and starts the
// clock. With no counters to change, the clock still starts.
void TakeTimeout(int32_t kind)
{
    if (TEAM_GAME_STATE* s = RequestCounters()) {
        if (kind == COACH_TIMEOUT_FULL) TeamGame_SetFullTimeouts(s, s->fullTimeouts > 0 ? s->fullTimeouts - 1 : 0);
        else TeamGame_SetTwentyTimeouts(s, s->twentyTimeouts > 0 ? s->twentyTimeouts - 1 : 0);
    }
    Game_StartTimeoutClock(kind);
}

void LeaveMenu(MENU_CONTROLLER* c)
{
    // While a highlight reel plays, the menu stays on the stack with leaving set; Frame pops it on
    // a later frame, once the reel is inactive.
    if (HighlightReel_IsActive()) {
        // The reel finishes first; the menu goes once it has.
        HighlightReel_StopCurrentGracefully();
        g_clip.leaving = 1;
        return;
    }
    g_clip.leaving = 1;
    // The menu is popped only when it is on top, so a menu lying over it is not removed by
    // mistake.
    if (c != nullptr && Menu_GetTop(c) == &CoachClipboard) Menu_Pop(c);
}

}  // namespace

void CoachClipboard_HideBoth()
{
    // The panels are hidden first, then each side's line-up is queued as substitutions. Clearing
    // setUpDone lets the next ready event run SetUp in full again.
    for (int32_t side = 0; side < COACH_SIDES; ++side) CoachPanel_Hide(CoachPanel_Current(side));
    g_clip.open = 0;
    g_clip.setUpDone = 0;
    for (int32_t side = 0; side < COACH_SIDES; ++side) CoachClipboard_ApplyLineup(side);
}

namespace {

// The overlay scenes the director queued are shown now, so none waits behind the clipboard.
void FlushOverlayRequests()
{
    for (uint32_t slot = 0; slot < OVERLAY_SCENE_SLOTS; ++slot) OverlayRequest_ShowQueued(slot);
}

void StopOverlays()
{
    // Flushing comes first, so that scenes still waiting in the queue are brought up and then
    // stopped with the rest instead of appearing later.
    FlushOverlayRequests();
    Overlay_StopAll();  // every element of the four lists
}

void SetMenuElements(MENU_CONTROLLER* c, int32_t phase)
{
    LAYOUT_INSTANCE* layout = c != nullptr ? Menu_GetLayout(c) : nullptr;
    if (layout == nullptr) return;
    for (NAME_HASH e : COACH_MENU_HIDDEN_ELEMENTS) Layout_SetElementPhase(layout, phase, e);
}

// Brings a side that had left back into coaching; clearing done also makes EachActiveSide pass its
// input on again.
void ShowSidePage(int32_t side)
{
    COACH_SIDE_BLOCK& b = g_clip.sides[side];
    b.done = 0;
    CoachPanel_Show(CoachPanel_Current(side));
}

}  // namespace

void CoachClipboard_ShowBoth()
{
    // Both panels are hidden before anything is shown. The first call of a timeout builds the
    // lists and starts on the substitutions page; a further call, with shown still set, only shows
    // the current panels of sides that have a pad and are not done.
    for (int32_t side = 0; side < COACH_SIDES; ++side) CoachPanel_Hide(CoachPanel_Current(side));
    if (g_clip.shown) {
        for (int32_t side = 0; side < COACH_SIDES; ++side)
            if (g_clip.slots[side] != -1 && !g_clip.sides[side].done) CoachPanel_Show(CoachPanel_Current(side));
        return;
    }
    g_clip.shown = 1;
    for (int32_t side = 0; side < COACH_SIDES; ++side) {
        COACH_SIDE_BLOCK& b = g_clip.sides[side];
        b.changed = 1;
        // Cleared before CoachClipboard_BuildSideList, which switches it on again when the side
        // already has substitutions queued.
        b.customMode = 0;
        const COACH_SETTINGS* s = CoachSettings_Get(side);
        // The notice is raised when the side's coach option 1 is 0 and stays until a confirm press
        // dismisses it on the substitutions page. A side without settings gets none.
        b.notice = s != nullptr && s->options[1] == 0 ? 1 : 0;
        CoachClipboard_BuildSideList(side);
    }
    // A separate loop, run once both side lists are built. Each call refreshes the other side's
    // matchups, so both calls are needed to fill the two sides.
    for (int32_t side = 0; side < COACH_SIDES; ++side) CoachClipboard_RefreshTeamLists(side);
    for (int32_t side = 0; side < COACH_SIDES; ++side) {
        // A side without a pad counts as done from the start, so one user leaving is enough to end
        // the timeout.
        if (g_clip.slots[side] == -1) g_clip.sides[side].done = 1;
        for (COACH_PANEL& p : g_clip.panels[side]) CoachPanel_LoadSliders(&p);
    }
    for (int32_t side = 0; side < COACH_SIDES; ++side) {
        if (g_clip.slots[side] == -1) continue;
        g_clip.sides[side].currentPage = COACH_PAGE_SUBSTITUTIONS;
        CoachPanel_ShowFirst(CoachPanel_Current(side));
    }
    g_clip.open = 1;
    // With nobody to read the panels the clock is to be cut short, but Frame does that only once
    // no highlight reel is active.
    if (CoachClipboard_HasNoUsers()) g_clip.shortenWhenNoUser = 1;
    else SetMenuElements(Main_GetMenuSystem(), LAYOUT_PHASE_INTRO);
    g_clip.blinkTimer = 0.0f;
    g_clip.blink = 0;
}

namespace {

void UpdateBlink(float dt)
{
    g_clip.blinkTimer += dt;
    // A loop rather than a single test, so a long frame still keeps the rhythm. A step of 2.5
    // periods from zero flips the flag twice, leaving it as it was, and carries half a period
    // over.
    while (g_clip.blinkTimer >= COACH_BLINK_SECONDS) {
        g_clip.blinkTimer -= COACH_BLINK_SECONDS;
        g_clip.blink ^= 1;
    }
}

// ---- The timeout menu ----

void SetUp(MENU_CONTROLLER* c)
{
    // Makes repeated ready events harmless while the menu is up; CoachClipboard_HideBoth clears
    // the flag again.
    if (g_clip.setUpDone) return;
    // Open on-the-fly panels are closed before the slots are assigned, because closing one sets
    // its side's slot to -1.
    CoachClipboard_CloseAll();
    // A new timeout: every side with a user coaches again.
    for (COACH_SIDE_BLOCK& b : g_clip.sides) b.done = 0;
    // Must follow the loop that clears done: it sets done again for each side without a pad.
    CoachClipboard_AssignSlots();
    SetMenuElements(c, LAYOUT_PHASE_DONE);
    g_clip.setUpDone = 1;
    g_clip.shown = 0;
    g_clip.leaving = 0;
    TEAM_GAME_STATE* s = RequestCounters();
    if (s == nullptr) {
        // Without a requesting team or its counters there is no timeout to run, so the menu goes
        // at once.
        Menu_Pop(c);
        return;
    }
    const int32_t full = s->fullTimeouts, twenty = s->twentyTimeouts;
    int32_t kind = g_clip.requestKind;
    if (kind == COACH_TIMEOUT_EITHER) {
        if (full > 0 && twenty > 0) {
            // Only a requesting side with a pad is asked which kind to take. The method returns
            // with choice set; ChooseTimeout finishes the set-up later, from a confirm press or
            // from Frame's timer.
            if (g_clip.slots[RequestSide()] != -1) {
                g_clip.choice = 1;
                g_clip.choiceToggle = 0;
                g_clip.choiceTimer = 0.0f;
                return;
            }
            // Without a user the kind with more left is taken, and a tie takes the twenty: 3 full
            // and 1 twenty gives a full one, 2 and 2 gives a twenty.
            kind = twenty < full ? COACH_TIMEOUT_FULL : COACH_TIMEOUT_TWENTY;
        } else if (full > 0) {
            kind = COACH_TIMEOUT_FULL;
        } else if (twenty > 0) {
            kind = COACH_TIMEOUT_TWENTY;
        } else {
            Menu_Pop(c);
            return;
        }
        TakeTimeout(kind);
    } else {
        // A request that names its kind only starts the clock here; the team's counters are
        // lowered just on the paths through TakeTimeout.
        Game_StartTimeoutClock(kind);
    }
    CoachClipboard_ShowBoth();
}

void ChooseTimeout(int32_t twenty)
{
    // The choice is closed before the panels come up, since Frame returns early for as long as it
    // is set.
    g_clip.choice = 0;
    TakeTimeout(twenty ? COACH_TIMEOUT_TWENTY : COACH_TIMEOUT_FULL);
    CoachClipboard_ShowBoth();
}

void ChoiceToggle(MENU_CONTROLLER* c)
{
    // Only the requesting side's pad may move the choice.
    if (!g_clip.choice || PadSide(Menu_GetPad(c)) != RequestSide()) return;
    g_clip.choiceToggle ^= 1;
}

void ChoiceConfirm(MENU_CONTROLLER* c)
{
    if (!g_clip.choice) return;
    const int32_t pad = Menu_GetPad(c);
    const int32_t side = PadSide(pad);
    // The other side's pad can't confirm for the requesting team, but a pad that belongs to
    // neither side can.
    if (side != -1 && side != RequestSide()) return;
    // The press that chose is not also the panel's first confirm.
    if (pad >= 0) InputSync_ConsumeButtons(pad, 0, Menu_GetPrimaryButtonMask());
    ChooseTimeout(g_clip.choiceToggle);
}

// The away side's pad first, then the home side's; a side that is done is skipped.
template <typename FN>
void EachActiveSide(FN fn)
{
    // The slot is looked up as each side is reached, and a side that an earlier callback marked
    // done is passed over.
    for (int32_t side : {1, 0})
        if (!g_clip.sides[side].done && g_clip.slots[side] != -1) fn(side, g_clip.slots[side]);
}

// While this holds, cursor moves and set changes are ignored; turning the page still works, and on
// another page the notice no longer blocks.
bool NoticeBlocks(int32_t side)
{
    return g_clip.sides[side].notice && g_clip.sides[side].currentPage == COACH_PAGE_SUBSTITUTIONS;
}

// On the strategy page a held button steps the value on each frame. The repeat pass below runs
// only if no such step was made, so a hold is not counted twice in one frame.
void SteerByHeld(int32_t button, uint32_t repeatMask, void (*step)(COACH_PANEL*))
{
    bool held = false;
    EachActiveSide([&](int32_t side, int32_t slot) {
        if (g_clip.sides[side].currentPage == COACH_PAGE_STRATEGY && Pad_IsHeld(slot, button)) {
            step(CoachPanel_Current(side));
            held = true;
        }
    });
    if (held) return;
    EachActiveSide([&](int32_t side, int32_t slot) {
        if ((InputSync_GetRepeatButtons(slot, 0) & repeatMask) != 0) step(CoachPanel_Current(side));
    });
}

void PanelInputs()
{
    SteerByHeld(kIncreaseButton, kRepeatRight, CoachPanel_Right);
    SteerByHeld(kDecreaseButton, kRepeatLeft, CoachPanel_Left);
    EachActiveSide([](int32_t side, int32_t slot) {
        if ((InputSync_GetRepeatButtons(slot, 0) & kAlternate) != 0) CoachPanel_Alternate(CoachPanel_Current(side));
    });
    // A pad of a side that left comes back with its confirm.
    for (int32_t side : {1, 0}) {
        const int32_t slot = g_clip.slots[side];
        // One press does one thing: it brings the page back, dismisses the notice or confirms in
        // the panel, in that order of preference. It is consumed before acting on it.
        if (slot == -1 || (InputSync_GetPressedButtons(slot, 0) & Menu_GetPrimaryButtonMask()) == 0) continue;
        InputSync_ConsumeButtons(slot, 0, Menu_GetPrimaryButtonMask());
        if (g_clip.sides[side].done) ShowSidePage(side);
        else if (NoticeBlocks(side)) g_clip.sides[side].notice = 0;
        else CoachPanel_Confirm(CoachPanel_Current(side), nullptr);
    }
    EachActiveSide([](int32_t side, int32_t slot) {
        if (NoticeBlocks(side)) return;
        const uint32_t repeat = InputSync_GetRepeatButtons(slot, 0);
        // The second argument of CoachPanel_MoveCursor is 1 for up and 0 for down.
        if ((repeat & kRepeatUp) != 0) CoachPanel_MoveCursor(CoachPanel_Current(side), 1);
        if ((repeat & kRepeatDown) != 0) CoachPanel_MoveCursor(CoachPanel_Current(side), 0);
    });
    EachActiveSide([](int32_t side, int32_t slot) {
        if (NoticeBlocks(side)) return;
        const uint32_t repeat = InputSync_GetRepeatButtons(slot, 0);
        if ((repeat & kSetBack) != 0) CoachPanel_CycleSet(CoachPanel_Current(side), 1);
        if ((repeat & kSetForward) != 0) CoachPanel_CycleSet(CoachPanel_Current(side), 0);
    });
    EachActiveSide([](int32_t side, int32_t slot) {
        const uint32_t repeat = InputSync_GetRepeatButtons(slot, 0);
        // If both page buttons repeat in the same frame, forward wins.
        const int32_t by = (repeat & kPageForward) != 0 ? 1 : ((repeat & kPageBack) != 0 ? -1 : 0);
        if (by == 0) return;
        COACH_SIDE_BLOCK& b = g_clip.sides[side];
        CoachPanel_Hide(CoachPanel_Current(side));
        // Paging in the timeout stays on the pages that work without live play.
        const int32_t page = b.currentPage < COACH_TIMEOUT_PAGES ? b.currentPage : 0;
        // Adding the page count before the remainder keeps a step back from going negative: with 4
        // pages, page 0 and a step of -1 gives (0 - 1 + 4) % 4 = 3.
        b.currentPage = (page + by + COACH_TIMEOUT_PAGES) % COACH_TIMEOUT_PAGES;
        CoachPanel_Show(CoachPanel_Current(side));
    });
}

// The leave button works as a switch for its side: the first press puts the page away, and another
// one while the other side is still coaching brings it back. Pads that belong to no side are
// ignored.
void Leave(MENU_CONTROLLER* c, int32_t pad)
{
    const int32_t side = PadSide(pad);
    if (side < 0) return;
    if (g_clip.sides[side].done) {
        ShowSidePage(side);
        return;
    }
    g_clip.sides[side].done = 1;
    CoachPanel_Hide(CoachPanel_Current(side));
    // When the last side is done the rest of the clock is dropped. CoachClipboard_EndTimeout
    // applies the line-ups and clears open, which stops Frame from going on to the panel input.
    if (g_clip.sides[0].done && g_clip.sides[1].done) {
        Game_ClearTimeoutTime();
        CoachClipboard_EndTimeout();
        LeaveMenu(c);
    }
}

void Frame(MENU_CONTROLLER* c)
{
    if (!g_clip.enabled) return;
    // Repeated each frame, so a pad that changes sides is followed. A side that gains one while
    // marked done stays away until that pad presses confirm or leave.
    CoachClipboard_AssignSlots();
    const float dt = Menu_GetFrameTime(c);
    // Nothing else runs while leaving; this branch finishes a LeaveMenu that had to wait for the
    // reel.
    if (g_clip.leaving) {
        if (!HighlightReel_IsActive() && Menu_GetTop(c) == &CoachClipboard) Menu_Pop(c);
        return;
    }
    if (g_clip.choice) {
        g_clip.choiceTimer += dt;
        if (g_clip.choiceTimer >= COACH_CHOICE_SECONDS) {
            const TEAM_GAME_STATE* s = RequestCounters();
            // When the time to choose runs out, the highlighted answer is not used: a full timeout
            // is taken if one is left, otherwise a twenty.
            ChooseTimeout(s != nullptr && s->fullTimeouts > 0 ? 0 : 1);
        }
        return;
    }
    if (!g_clip.open) return;
    if (g_clip.shortenWhenNoUser && !HighlightReel_IsActive()) {
        // Cleared as it is used, so the clock is cut once per timeout.
        g_clip.shortenWhenNoUser = 0;
        Game_CutTimeoutTime(COACH_NO_USER_TIMEOUT_SECONDS);
    }
    if (Game_GetTimeoutTimeLeft() <= 0.0f) {
        // The line-ups are queued as soon as the clock runs out, because LeaveMenu may hold the
        // menu open for a reel before Exit applies them.
        for (int32_t side = 0; side < COACH_SIDES; ++side) CoachClipboard_ApplyLineup(side);
        LeaveMenu(c);
        return;
    }
    UpdateBlink(dt);
    // At most one pad's leave press is handled in a frame, the lowest slot first.
    for (int32_t slot = 0; slot < COACH_INPUT_SLOTS; ++slot) {
        if ((InputSync_GetPressedButtons(slot, 0) & Menu_GetSecondaryButtonMask()) == 0) continue;
        InputSync_ConsumeButtons(slot, 0, Menu_GetSecondaryButtonMask());
        Leave(c, slot);
        break;
    }
    // Leave may just have ended the timeout, and then the panels must not take input any more.
    if (!g_clip.open || g_clip.leaving) return;
    PanelInputs();
    for (int32_t side = 0; side < COACH_SIDES; ++side)
        if (!g_clip.sides[side].done) CoachPanel_PlayPending(CoachPanel_Current(side));
}

// Also covers a menu popped before any panel was shown. Clearing choice and leaving here lets the
// next timeout start fresh, and clearing open in CoachClipboard_HideBoth lets
// CoachClipboard_OpenTimeout accept it.
void Exit(MENU_CONTROLLER*)
{
    CoachClipboard_HideBoth();
    g_clip.choice = 0;
    g_clip.leaving = 0;
    g_clip.shown = 0;
    StopOverlays();
}

const MENU_ACTION kSetUp[] = {MenuAction_Call(SetUp), MenuAction_End()};
const MENU_ACTION kFrame[] = {MenuAction_Call(Frame), MenuAction_End()};
const MENU_ACTION kExit[] = {MenuAction_Call(Exit), MenuAction_End()};
const MENU_ACTION kToggle[] = {MenuAction_Call(ChoiceToggle), MenuAction_End()};
const MENU_ACTION kConfirm[] = {MenuAction_Call(ChoiceConfirm), MenuAction_End()};
// Left and right share one action since there are only two answers to switch between. The zero
// entry ends the table.
const MENU_EVENT_PAIR kEvents[] = {{MENU_EVENT_READY, kSetUp},     {MENU_EVENT_FRAME, kFrame},  {MENU_EVENT_EXIT, kExit},
                                   {MENU_EVENT_CONFIRM, kConfirm}, {MENU_EVENT_LEFT, kToggle}, {MENU_EVENT_RIGHT, kToggle},
                                   {0, nullptr}};

}  // namespace

// The menu rides over the game's own page, which goes on running the game (and its timeout clock)
// and drawing it underneath.
const MENU_DEFINITION CoachClipboard = {nullptr, u"CoachClipboard", kEvents, Menu_StandardHandler, 0, nullptr, 1,
                                        nullptr, nullptr,           nullptr, nullptr, nullptr, nullptr, nullptr,
                                        nullptr, u"coach_clipboard", nullptr, nullptr, 0,      0,       0,
                                        0};

// ---- Shared with the panels ----

COACH_CLIPBOARD* CoachClipboard_Record() { return &g_clip; }
COACH_SIDE_BLOCK* CoachClipboard_Side(int32_t side) { return SideValid(side) ? &g_clip.sides[side] : nullptr; }

// Returns the list that is being edited: the custom one in custom mode, otherwise the current set,
// with set 0 standing in for a number out of range. The pointer leads straight into g_clip, so
// writes through it change the shared line-up.
PLAYER_RECORD** CoachClipboard_List(int32_t side)
{
    if (!SideValid(side)) return nullptr;
    COACH_SIDE_BLOCK& b = g_clip.sides[side];
    const int32_t set = b.currentSet >= 0 && b.currentSet < COACH_SETS ? b.currentSet : 0;
    return b.customMode ? b.custom : b.sets[set];
}

TEAM_AI_RECORD* CoachClipboard_Team(int32_t side) { return SideValid(side) ? TeamAI_GetRecord(side) : nullptr; }

// Court slots count from 1 here, while the player lists count from 0: slot 1 belongs to list place
// 0. A slot past the current number of players per side gives null.
PLAYER_RECORD* CoachClipboard_CourtPlayer(int32_t side, int32_t slot)
{
    TEAM_AI_RECORD* team = CoachClipboard_Team(side);
    if (team == nullptr || slot < 1 || slot > PerSide()) return nullptr;
    return RosterOf(TeamAI_FindPlayerById(team, slot));
}

// ---- Lifecycle and timeout ----

void CoachClipboard_Reset()
{
    g_clip = COACH_CLIPBOARD{};
    for (COACH_SIDE_BLOCK& b : g_clip.sides) ResetSide(&b);
    // Zero would name the first input slot, so having no pad and no requesting controller must be
    // written as -1.
    g_clip.slots[0] = g_clip.slots[1] = -1;
    g_clip.requestController = -1;
}

void CoachClipboard_InitGame()
{
    CoachClipboard_Reset();
    // An online game leaves enabled at 0 from the reset, so timeouts and panels are turned down
    // for the whole game.
    if (OnlineGame_IsActive()) return;
    for (int32_t side = 0; side < COACH_SIDES; ++side)
        for (int32_t page = 0; page < COACH_PAGE_TYPES; ++page) CoachPanel_Init(&g_clip.panels[side][page], page, side, 1);
    g_clip.enabled = 1;
}

void CoachClipboard_OpenTimeout(TEAM_AI_RECORD* team, int32_t kind, int32_t controller)
{
    if (!g_clip.enabled || g_clip.open || g_clip.choice) return;
    MENU_CONTROLLER* menu = Main_GetMenuSystem();
    if (menu == nullptr || Menu_GetTop(menu) == &CoachClipboard) return;
    g_clip.requestTeam = team;
    // A kind outside the known range is treated as either, which lets SetUp pick from what the
    // team has left.
    g_clip.requestKind = kind >= COACH_TIMEOUT_TWENTY && kind <= COACH_TIMEOUT_EITHER ? kind : COACH_TIMEOUT_EITHER;
    g_clip.requestController = controller;
    CoachClipboard_AssignSlots();
    // The request is stored before the push because SetUp reads the team and the kind from g_clip.
    Menu_PushOverlay(menu, &CoachClipboard);
}

// Says beforehand whether a timeout of either kind would ask the user: both kinds must be left and
// a pad must be on the team. Controller sides are numbered from 1, hence sideIndex + 1.
int32_t CoachClipboard_TakesChoice(const TEAM_AI_RECORD* team)
{
    if (!g_clip.enabled || CoachClipboard_IsOpen() || team == nullptr || team->gameState == nullptr) return 0;
    if (Main_GetMenuSystem() == nullptr) return 0;
    if (team->gameState->fullTimeouts <= 0 || team->gameState->twentyTimeouts <= 0) return 0;
    for (int32_t slot = 0; slot < COACH_INPUT_SLOTS; ++slot)
        if (GameSettings_GetControllerSide(slot) == team->sideIndex + 1) return 1;
    return 0;
}

void CoachClipboard_EndTimeout()
{
    if (!g_clip.enabled) return;
    CoachClipboard_HideBoth();
    StopOverlays();
}

// Maps controller sides 1 and 2 to home and away; other values are ignored. With several pads on
// one side the highest slot wins: slots 0 and 2 both on side 1 leave slots[0] at 2. It sets done
// for a side without a pad but never clears it.
void CoachClipboard_AssignSlots()
{
    g_clip.slots[0] = g_clip.slots[1] = -1;
    for (int32_t slot = 0; slot < COACH_INPUT_SLOTS; ++slot) {
        const int32_t side = GameSettings_GetControllerSide(slot);
        if (side == 1) g_clip.slots[0] = slot;
        else if (side == 2) g_clip.slots[1] = slot;
    }
    for (int32_t side = 0; side < COACH_SIDES; ++side)
        if (g_clip.slots[side] == -1) g_clip.sides[side].done = 1;
}

int32_t CoachClipboard_IsOpen() { return g_clip.open || g_clip.choice ? 1 : 0; }
int32_t CoachClipboard_IsChoiceOpen() { return g_clip.choice; }
int32_t CoachClipboard_IsEnabled() { return g_clip.enabled; }
int32_t CoachClipboard_HasNoUsers() { return g_clip.slots[0] == -1 && g_clip.slots[1] == -1 ? 1 : 0; }
int32_t CoachClipboard_GetChoiceToggle() { return g_clip.choiceToggle; }
int32_t CoachClipboard_GetBlink() { return g_clip.blink; }

// ---- On the fly ----

void CoachClipboard_OpenPanel(int32_t side, int32_t slot, int32_t page)
{
    if (!SideValid(side) || page < 0 || page >= COACH_PAGE_TYPES) return;
    // A panel that is already open for the side is left as it is, so changing its page this way
    // means closing it first.
    if (OnlineGame_IsActive() || g_clip.sides[side].panelOpen || CoachClipboard_IsOpen()) return;
    const GAME_SETTINGS* settings = GameSettings_GetRecord();
    // A tutorial's instruction pages keep the panels away while they are up.
    if (settings != nullptr && settings->gameType == 4 && Tutorial_IsPageMenuUp()) return;
    if (HighlightReel_IsActive() || SubstitutionOverlay_IsActive()) return;
    if (Game_GetPeriod() == 3 && Halftime_IsRunning()) return;  // not over the halftime break
    if (GameRequest_IsReplayMenuOpen() || Overlay_Find(1, COACH_BLOCKING_OVERLAY) != nullptr) return;
    FlushOverlayRequests();
    CoachClipboard_ShowPage(side, slot, page);
    // The cue plays only if the page really opened, since CoachClipboard_ShowPage returns without
    // doing so when the clipboard is disabled.
    if (g_clip.sides[side].panelOpen) PlayCue(side, u"Ambient: On The Fly Up");
}

void CoachClipboard_ClosePanel(int32_t side)
{
    if (!SideValid(side) || !g_clip.sides[side].panelOpen) return;
    // Played before the page is hidden: hiding sets the slot to -1, and PlayCue would then stay
    // silent.
    PlayCue(side, u"Ambient: On The Fly Down");
    CoachClipboard_HidePage(side);
}

void CoachClipboard_CloseAll()
{
    for (int32_t side = 0; side < COACH_SIDES; ++side) CoachClipboard_ClosePanel(side);
}

void CoachClipboard_ShowPage(int32_t side, int32_t slot, int32_t page)
{
    if (!g_clip.enabled || !SideValid(side) || page < 0 || page >= COACH_PAGE_TYPES) return;
    CoachClipboard_AssignSlots();
    for (COACH_SIDE_BLOCK& b : g_clip.sides) {
        b.changed = 1;
        b.customMode = 0;
    }
    COACH_SIDE_BLOCK& b = g_clip.sides[side];
    // Holds back CoachClipboard_Increase and CoachClipboard_Decrease until CoachClipboard_Update
    // has counted the delay down to zero.
    if (page == COACH_PAGE_STRATEGY) b.inputDelay = COACH_STRATEGY_DELAY;
    if (page == COACH_PAGE_MATCHUPS || page == COACH_PAGE_EMPTY) {
        // Both calls are needed, as each one refreshes the matchups of the opposite side.
        CoachClipboard_RefreshTeamLists(0);
        CoachClipboard_RefreshTeamLists(1);
    }
    if (page == COACH_PAGE_LINEUPS) {
        g_clip.blinkTimer = 0.0f;
        g_clip.blink = 0;
    }
    b.panelOpen = 1;
    for (int32_t& p : b.cyclePositions) p = 0;
    // The caller's slot replaces the one that CoachClipboard_AssignSlots worked out, so this
    // assignment has to come after that call.
    g_clip.slots[side] = slot;
    b.currentPage = page;
    // Has to follow the clearing of customMode above, because the build may set it again for
    // queued substitutions.
    if (page == COACH_PAGE_LINEUPS) CoachClipboard_BuildSideList(side);
    CoachPanel_Show(CoachPanel_Current(side));
}

void CoachClipboard_HidePage(int32_t side)
{
    if (!SideValid(side)) return;
    COACH_SIDE_BLOCK& b = g_clip.sides[side];
    b.panelOpen = 0;
    g_clip.slots[side] = -1;
    CoachPanel_Hide(CoachPanel_Current(side));
    if (b.currentPage == COACH_PAGE_LINEUPS) {
        // Applied before the set goes back to 0, because CoachClipboard_List picks the line-up by
        // the current set. Only the line-ups page does this; other pages close without queuing
        // anything.
        CoachClipboard_ApplyLineup(side);
        b.currentPage = COACH_PAGE_STRATEGY;
        b.currentSet = 0;
        b.changed = 1;
    }
}

void CoachClipboard_Update(float dt)
{
    if (!g_clip.sides[0].panelOpen && !g_clip.sides[1].panelOpen) return;
    // Counted down for both sides, stopping at zero, even if only one has its panel open.
    for (COACH_SIDE_BLOCK& b : g_clip.sides) b.inputDelay = b.inputDelay - dt > 0.0f ? b.inputDelay - dt : 0.0f;
    UpdateBlink(dt);
    for (int32_t side = 0; side < COACH_SIDES; ++side) {
        COACH_SIDE_BLOCK& b = g_clip.sides[side];
        if (!b.panelOpen || b.currentPage != COACH_PAGE_LINEUPS) continue;
        const int32_t slot = g_clip.slots[side];
        const int32_t by = Pad_WasPressed(slot, kSetButtonForward) ? 1 : (Pad_WasPressed(slot, kSetButtonBack) ? -1 : 0);
        if (by == 0) continue;
        // The second remainder handles the step below zero, since % keeps the sign in C++: with 4
        // sets, from 0 back gives -1 % 4 = -1, then (-1 + 4) % 4 = 3.
        b.currentSet = ((b.currentSet + by) % COACH_SETS + COACH_SETS) % COACH_SETS;
        b.changed = 1;
        // Changing sets counts as activity, so the panel's idle time starts over.
        CoachPanel_Current(side)->idleTimer = COACH_PANEL_IDLE_SECONDS;
    }
    for (int32_t side = 0; side < COACH_SIDES; ++side)
        if (g_clip.sides[side].panelOpen) CoachPanel_Update(CoachPanel_Current(side), dt);
}

// ---- Queries ----

int32_t CoachClipboard_GetTeamState(int32_t side) { return SideValid(side) ? g_clip.sides[side].panelOpen : 0; }
int32_t CoachClipboard_GetPage(int32_t side) { return SideValid(side) ? g_clip.sides[side].currentPage : 0; }
int32_t CoachClipboard_GetSlot(int32_t side) { return SideValid(side) ? g_clip.slots[side] : -1; }
int32_t CoachClipboard_IsSlotActive(int32_t side) { return SideValid(side) && SlotInUse(g_clip.slots[side]) ? 1 : 0; }
int32_t CoachClipboard_GetOpenIfActive(int32_t side)
{
    return CoachClipboard_IsSlotActive(side) ? g_clip.sides[side].panelOpen : 0;
}
int32_t CoachClipboard_IsDone(int32_t side) { return SideValid(side) ? g_clip.sides[side].done : 0; }
int32_t CoachClipboard_GetNotice(int32_t side) { return SideValid(side) ? g_clip.sides[side].notice : 0; }
int32_t CoachClipboard_GetCustomMode(int32_t side) { return SideValid(side) ? g_clip.sides[side].customMode : 0; }
int32_t CoachClipboard_GetSet(int32_t side) { return SideValid(side) ? g_clip.sides[side].currentSet : 0; }
int32_t CoachClipboard_GetChanged(int32_t side) { return SideValid(side) ? g_clip.sides[side].changed : 0; }
// Stores the opposite of the argument: a nonzero flag writes 0 and zero writes 1.
// CoachClipboard_GetChanged returns the stored value, so what is set does not read back unchanged.
void CoachClipboard_SetChanged(int32_t side, int32_t flag)
{
    if (SideValid(side)) g_clip.sides[side].changed = flag ? 0 : 1;
}
void CoachClipboard_SetCustomMode(int32_t side, int32_t value)
{
    if (SideValid(side)) g_clip.sides[side].customMode = value;
}
int32_t CoachClipboard_GetPlayerCount(int32_t side) { return SideValid(side) ? g_clip.sides[side].playerCount : 0; }
int32_t CoachClipboard_GetEligibleCount(int32_t side) { return SideValid(side) ? g_clip.sides[side].eligibleCount : 0; }

int32_t CoachClipboard_GetListIndexAtRow(int32_t side, int32_t row)
{
    const COACH_PANEL* p = CoachPanel_Current(side);
    if (p == nullptr || row < 0 || row >= COACH_LIST_ROWS) return -1;
    const int32_t rows = CoachPanel_RowCount(p);
    // Rows wrap round the end of the list: with 12 rows and a scroll of 10, screen row 3 shows
    // index 13 % 12 = 1. An empty list gives -1, which CoachClipboard_GetListPlayer answers with
    // null.
    return rows > 0 ? (row + p->scroll) % rows : -1;
}

PLAYER_RECORD* CoachClipboard_GetListPlayer(int32_t side, int32_t index)
{
    PLAYER_RECORD** list = CoachClipboard_List(side);
    return list != nullptr && index >= 0 && index < COACH_LIST_ROWS ? list[index] : nullptr;
}

PLAYER_RECORD* CoachClipboard_GetPlayerAtRow(int32_t side, int32_t row)
{
    return CoachClipboard_GetListPlayer(side, CoachClipboard_GetListIndexAtRow(side, row));
}

PLAYER_RECORD* CoachClipboard_GetSetPlayer(int32_t side, int32_t set, int32_t index)
{
    if (!SideValid(side) || set < 0 || set >= COACH_SETS || index < 0 || index >= COACH_LIST_ROWS) return nullptr;
    return g_clip.sides[side].sets[set][index];
}

PLAYER_RECORD* CoachClipboard_GetTeamListEntry(int32_t side, int32_t index)
{
    return SideValid(side) && index >= 0 && index < COACH_LIST_ROWS ? g_clip.teamLists[side][index] : nullptr;
}

PLAYER_RECORD* CoachClipboard_GetMatchupPlayer(int32_t side, int32_t slot)
{
    return SideValid(side) && slot >= 0 && slot < COACH_COURT_SLOTS ? g_clip.sides[side].matchups[slot] : nullptr;
}

// The index is a place in the opposing team's list. matchups[k] holds the opponent guarded by this
// side's player k, so the search runs backwards: if matchups[2] is the opponent asked about, the
// answer is place 2 of this side's list. Null means that nobody is assigned to him.
PLAYER_RECORD* CoachClipboard_GetDefenderOf(int32_t side, int32_t index)
{
    if (!SideValid(side) || index < 0 || index >= COACH_COURT_SLOTS) return nullptr;
    const PLAYER_RECORD* opponent = g_clip.teamLists[1 - side][index];
    if (opponent == nullptr) return nullptr;
    for (int32_t k = 0; k < COACH_COURT_SLOTS; ++k)
        if (g_clip.sides[side].matchups[k] == opponent) return g_clip.teamLists[side][k];
    return nullptr;
}

int32_t CoachClipboard_GetCursor(int32_t side)
{
    const COACH_PANEL* p = CoachPanel_Current(side);
    return p != nullptr ? p->cursor : 0;
}

int32_t CoachClipboard_GetColumn(int32_t side)
{
    const COACH_PANEL* p = CoachPanel_Current(side);
    return p != nullptr ? p->column : 0;
}

// Pages up to emphasis answer with their panel's own set cursor, the line-ups page with the side's
// current set, and the rest with -1.
int32_t CoachClipboard_GetPageValue(int32_t side, int32_t page)
{
    if (!SideValid(side)) return -1;
    if (page >= 0 && page <= COACH_PAGE_EMPHASIS) return g_clip.panels[side][page].setCursor;
    return page == COACH_PAGE_LINEUPS ? g_clip.sides[side].currentSet : -1;
}

int32_t CoachClipboard_IsRowSelected(int32_t side, int32_t page, int32_t row)
{
    // A page that is not the current one reports no selected rows, whatever its panel still holds.
    if (!SideValid(side) || page != g_clip.sides[side].currentPage || row < 0 || row >= COACH_LIST_ROWS) return 0;
    return g_clip.panels[side][page].selection[row];
}

int32_t CoachClipboard_SlidersChanged(int32_t side, int32_t page)
{
    if (!SideValid(side) || page != COACH_PAGE_STRATEGY) return 0;
    const COACH_PANEL& p = g_clip.panels[side][page];
    // Compares the values cached by the panel with the live settings; the match is exact, so the
    // smallest difference counts as a change.
    for (int32_t n = 0; n < COACH_STRATEGIES; ++n)
        if (p.sliderCache[n] != CoachClipboard_GetStrategy(side, n)) return 1;
    return 0;
}

namespace {

// Where strategy value n lives among the coach settings' factors; value 2 is kept x 100.
constexpr int32_t kStrategyFactor[COACH_STRATEGIES] = {0, 3, 4, 1, 2, 6};

}  // namespace

// Strategy 2 is the one that is scaled: a stored factor of 50 reads as 0.5, and
// CoachClipboard_SetStrategy turns 0.5 back into 50. A bad side or number, or missing settings,
// reads as 0.
float CoachClipboard_GetStrategy(int32_t side, int32_t n)
{
    const COACH_SETTINGS* s = SideValid(side) && n >= 0 && n < COACH_STRATEGIES ? CoachSettings_Get(side) : nullptr;
    if (s == nullptr) return 0.0f;
    const float v = s->factors[kStrategyFactor[n]];
    return n == 2 ? v / 100.0f : v;
}

void CoachClipboard_SetStrategy(int32_t side, int32_t n, float value)
{
    COACH_SETTINGS* s = SideValid(side) && n >= 0 && n < COACH_STRATEGIES ? CoachSettings_Get(side) : nullptr;
    if (s != nullptr) s->factors[kStrategyFactor[n]] = n == 2 ? value * 100.0f : value;
}

int32_t CoachClipboard_MayPlay(const PLAYER_RECORD* player)
{
    if (player == nullptr) return 0;
    const PLAYER_GAME_RECORD* r = static_cast<const PLAYER_GAME_RECORD*>(player->gameRecord);
    if (r == nullptr) return 0;
    // Of the injury states, only no injury and a carried one leave a player available.
    if (r->injuryState != INJURY_STATE_NONE && r->injuryState != INJURY_STATE_CARRIED) return 0;
    const int32_t limit = GameSettings_GetFoulOut();
    // Reaching the limit already bars a player: with a limit of 6, five fouls may play and six may
    // not.
    return limit >= 1 && limit <= kFoulOutMost && r->fouls >= limit ? 0 : 1;
}

// ---- Edits ----

void CoachClipboard_SetCursor(int32_t side, int32_t row)
{
    COACH_PANEL* p = CoachPanel_Current(side);
    if (p == nullptr || row < 0) return;
    p->cursor = row;
    // Restarts the panel's idle time, as a change of set does.
    p->idleTimer = COACH_PANEL_IDLE_SECONDS;
}

void CoachClipboard_MoveCursor(int32_t side, int32_t up)
{
    if (COACH_PANEL* p = CoachPanel_Current(side)) CoachPanel_MoveCursor(p, up);
}

void CoachClipboard_Confirm(int32_t side, COURT_ACTOR* player)
{
    if (COACH_PANEL* p = CoachPanel_Current(side)) CoachPanel_Confirm(p, player);
}

// Swaps the player in the cursor's court slot with the next bench player who may play and whose
// position suits the slot. The bench starts at place COACH_COURT_SLOTS, and with nobody on it
// nothing happens. If no candidate fits, list and position stay as they were.
void CoachClipboard_CyclePlayer(int32_t side, int32_t backwards)
{
    const COACH_PANEL* panel = CoachPanel_Current(side);
    PLAYER_RECORD** list = CoachClipboard_List(side);
    if (panel == nullptr || list == nullptr) return;
    COACH_SIDE_BLOCK& b = g_clip.sides[side];
    const int32_t slot = panel->cursor;
    const int32_t count = b.playerCount < COACH_LIST_ROWS ? b.playerCount : COACH_LIST_ROWS;
    if (slot < 0 || slot >= COACH_COURT_SLOTS || list[slot] == nullptr || count <= COACH_COURT_SLOTS) return;
    const int32_t saved = b.cyclePositions[slot];
    // A saved 0 means that the slot has not been cycled yet. Starting from the last place makes
    // the first step forward wrap to the first bench player: with 5 court slots and 12 players, 11
    // + 1 reaches 12 and becomes 5.
    int32_t pos = saved == 0 ? count - 1 : saved;
    const int32_t* allowed = kSlotPositions[slot];
    for (int32_t tries = 0; tries < count - COACH_COURT_SLOTS; ++tries) {
        int32_t tested;
        if (!backwards) {
            pos = pos + 1 >= count ? COACH_COURT_SLOTS : pos + 1;
            tested = pos;
        } else {
            // Going back tests the place first and moves afterwards, so a step back after a step
            // forward meets the player just swapped out. Forward to place 5 saves 5; back then
            // tests 5 and, if he fits, returns him to the slot.
            tested = pos;
            pos = pos - 1 < COACH_COURT_SLOTS ? count - 1 : pos - 1;
        }
        PLAYER_RECORD* p = list[tested];
        if (p == nullptr || !CoachClipboard_MayPlay(p)) continue;
        const int32_t position = p->position;
        if (position != allowed[0] && position != allowed[1] && position != allowed[2]) continue;
        // The replaced player takes the bench place of the new one, so the list keeps the same
        // players without duplicates.
        list[tested] = list[slot];
        list[slot] = p;
        b.changed = 0;
        b.cyclePositions[slot] = pos;
        return;
    }
    b.cyclePositions[slot] = saved;
}

void CoachClipboard_ChangeSet(int32_t side, int32_t backwards)
{
    if (!SideValid(side)) return;
    COACH_SIDE_BLOCK& b = g_clip.sides[side];
    if (b.customMode) {
        // Leaving the custom line-up lands on an end of the sets: set 0 when stepping backwards,
        // the last set when stepping forwards.
        b.currentSet = backwards ? 0 : COACH_SETS - 1;
        b.customMode = 0;
    } else {
        b.currentSet = ((b.currentSet + (backwards ? -1 : 1)) % COACH_SETS + COACH_SETS) % COACH_SETS;
    }
    b.changed = 1;
}

// Swaps in the list being edited without checking whether either player may play;
// CoachClipboard_ApplyLineup makes that check for the court places.
void CoachClipboard_SwapRows(int32_t side, int32_t a, int32_t b)
{
    PLAYER_RECORD** list = CoachClipboard_List(side);
    if (list == nullptr || a < 0 || b < 0 || a >= COACH_LIST_ROWS || b >= COACH_LIST_ROWS) return;
    if (a >= COACH_COURT_SLOTS && b >= COACH_COURT_SLOTS) return;  // two bench rows
    PLAYER_RECORD* t = list[a];
    list[a] = list[b];
    list[b] = t;
}

// Turns the edited list into substitutions by comparing its first places with the players on
// court. With A B C D E on court and A F C D E in the list, only slot 2 is queued, with F.
void CoachClipboard_ApplyLineup(int32_t side)
{
    PLAYER_RECORD** list = CoachClipboard_List(side);
    TEAM_AI_RECORD* team = CoachClipboard_Team(side);
    TEAM_PLAY_STATE* block = team != nullptr ? TeamPlay_GetBlock(team) : nullptr;
    if (list == nullptr || block == nullptr) return;
    const int32_t n = PerSide();
    for (int32_t j = 0; j < n; ++j)
        if (!CoachClipboard_MayPlay(list[j])) return;
    // Every slot's queued change goes before any is queued again: the queue refuses a player
    // already queued in another slot.
    for (int32_t j = 1; j <= n; ++j) Subs_Dequeue(block, j);
    for (int32_t j = 1; j <= n; ++j)
        if (list[j - 1] != CoachClipboard_CourtPlayer(side, j)) Ctrl_QueueSubstitution(block, j, list[j - 1]);
    // With nothing left to change no substitution is pending, and the team's mark is cleared
    // instead.
    if (block->queuedCount > 0) Ctrl_SetSubstitutionPending(team);
    else Subs_SetMark(block, 0);
}

// Fills set 0 in three groups without duplicates: players on court, bench players who may play,
// then the remaining players. This order lets the two counts mark where each group ends, and
// CoachClipboard_BuildSets depends on both.
void CoachClipboard_BuildSideList(int32_t side)
{
    if (!SideValid(side)) return;
    COACH_SIDE_BLOCK& b = g_clip.sides[side];
    for (auto& set : b.sets)
        for (PLAYER_RECORD*& p : set) p = nullptr;
    for (PLAYER_RECORD*& p : b.court) p = nullptr;
    for (PLAYER_RECORD*& p : b.custom) p = nullptr;
    PLAYER_RECORD** list = b.sets[0];
    int32_t n = 0;
    for (int32_t slot = 1; slot <= PerSide(); ++slot) {
        PLAYER_RECORD* p = CoachClipboard_CourtPlayer(side, slot);
        // court keeps a gap for an empty slot, while the list closes up, so the two can differ in
        // their numbering.
        b.court[slot - 1] = p;
        if (p != nullptr && !Listed(list, n, p)) list[n++] = p;
    }
    ForEachRosterPlayer(side, [&](PLAYER_RECORD* p) {
        if (n < COACH_LIST_ROWS && !Listed(list, n, p) && !OnCourt(side, p) && CoachClipboard_MayPlay(p)) list[n++] = p;
    });
    // Includes the players on court, who were added without the CoachClipboard_MayPlay test.
    b.eligibleCount = n;
    ForEachRosterPlayer(side, [&](PLAYER_RECORD* p) {
        if (n < COACH_LIST_ROWS && !Listed(list, n, p) && !OnCourt(side, p)) list[n++] = p;
    });
    b.playerCount = n;
    TEAM_PLAY_STATE* block = TeamPlay_GetBlock(CoachClipboard_Team(side));
    // Substitutions already waiting are shown as a custom line-up, so reopening the panel
    // continues from them. If F is queued for the second slot of A B C D E, the custom list starts
    // A F C D E, and B follows among the rest.
    if (block != nullptr && block->queuedCount > 0) {
        b.customMode = 1;
        b.changed = 0;
        int32_t c = 0;
        for (int32_t slot = 0; slot < COACH_COURT_SLOTS; ++slot) {
            PLAYER_RECORD* p = block->queued[slot] != nullptr ? block->queued[slot] : list[slot];
            if (!Listed(b.custom, c, p)) b.custom[c] = p;
            // Advances even when a duplicate was skipped, so that a court player's place keeps
            // matching his slot.
            ++c;
        }
        for (int32_t i = 0; i < n && c < COACH_LIST_ROWS; ++i)
            if (!Listed(b.custom, c, list[i])) b.custom[c++] = list[i];
    }
    CoachClipboard_BuildSets(side);
}

// Derives the other sets from set 0 and the roster's stored line-ups, set k from line-up k - 1.
// With five a side, base A B C D E F, stored F, none, C, X, E and X not in the base, the gaps take
// A and B: F A C B E, then D on the bench.
void CoachClipboard_BuildSets(int32_t side)
{
    if (!SideValid(side)) return;
    COACH_SIDE_BLOCK& b = g_clip.sides[side];
    const TEAM_RECORD* roster = GameTeamOf(side);
    PLAYER_RECORD* const* base = b.sets[0];
    const int32_t n = PerSide();
    for (int32_t k = 1; k < COACH_SETS; ++k) {
        PLAYER_RECORD** set = b.sets[k];
        for (int32_t i = 0; i < COACH_LIST_ROWS; ++i) set[i] = nullptr;
        // The stored line-up keeps the players of the current list; its empty places take the
        // list's other eligible players in order.
        for (int32_t slot = 0; slot < n && roster != nullptr; ++slot) {
            PLAYER_RECORD* p = roster->lineup[k - 1][slot];
            if (p != nullptr && Listed(base, b.playerCount, p) && !Listed(set, n, p)) set[slot] = p;
        }
        // Runs on across the slots instead of restarting: a player passed over was already in the
        // set, so he need not be looked at again.
        int32_t next = 0;
        for (int32_t slot = 0; slot < n; ++slot) {
            while (set[slot] == nullptr && next < b.eligibleCount) {
                PLAYER_RECORD* p = base[next++];
                if (!Listed(set, n, p)) set[slot] = p;
            }
        }
        int32_t count = n;
        for (int32_t i = 0; i < b.playerCount && count < COACH_LIST_ROWS; ++i)
            if (base[i] != nullptr && !Listed(set, count, base[i])) set[count++] = base[i];
    }
}

void CoachClipboard_RefreshTeamLists(int32_t side)
{
    if (!SideValid(side)) return;
    // Rebuilds the lists of both teams whichever side is given, since a matchup joins a player
    // from each. Court players come first, where CoachClipboard_RefreshMatchups looks for the
    // defenders.
    for (int32_t s = 0; s < COACH_SIDES; ++s) {
        PLAYER_RECORD** list = g_clip.teamLists[s];
        for (int32_t i = 0; i < COACH_LIST_ROWS; ++i) list[i] = nullptr;
        int32_t n = 0;
        for (int32_t slot = 1; slot <= PerSide(); ++slot) {
            PLAYER_RECORD* p = CoachClipboard_CourtPlayer(s, slot);
            if (p != nullptr && n < COACH_LIST_ROWS) list[n++] = p;
        }
        ForEachRosterPlayer(s, [&](PLAYER_RECORD* p) {
            if (n < COACH_LIST_ROWS && !Listed(list, n, p)) list[n++] = p;
        });
    }
    // The side given is the one whose list is shown, so the matchups refreshed are those of the
    // team defending against it.
    CoachClipboard_RefreshMatchups(1 - side);
}

void CoachClipboard_RefreshMatchups(int32_t side)
{
    if (!SideValid(side)) return;
    COACH_SIDE_BLOCK& b = g_clip.sides[side];
    for (PLAYER_RECORD*& p : b.matchups) p = nullptr;
    TEAM_MATCHUP records[COACH_COURT_SLOTS] = {};
    int32_t n = TeamDefense_GetMatchups(records, GameTeamOf(side), GameTeamOf(1 - side));
    // Bounds the count to the local array before it is read.
    n = n < 0 ? 0 : (n > COACH_COURT_SLOTS ? COACH_COURT_SLOTS : n);
    for (int32_t m = 0; m < n; ++m)
        for (int32_t k = 0; k < COACH_COURT_SLOTS; ++k)
            if (records[m].defender != nullptr && g_clip.teamLists[side][k] == records[m].defender) b.matchups[k] = records[m].opponent;
}

void CoachClipboard_RebuildAll()
{
    for (int32_t side = 0; side < COACH_SIDES; ++side) {
        CoachClipboard_BuildSideList(side);
        CoachClipboard_RefreshTeamLists(side);
    }
}

namespace {

// The game-side pad's button: just pressed, held long enough to repeat, or (page 1) held at all.
bool StepWanted(int32_t side, int32_t button)
{
    const COACH_SIDE_BLOCK& b = g_clip.sides[side];
    const int32_t slot = g_clip.slots[side];
    // The delay set when the strategy page opens suppresses presses and holds alike.
    if (b.inputDelay > 0.0f) return false;
    return Pad_WasPressed(slot, button) || Pad_GetHeldTime(slot, button) >= COACH_HOLD_REPEAT_SECONDS ||
           (b.currentPage == COACH_PAGE_STRATEGY && Pad_IsHeld(slot, button));
}

}  // namespace

void CoachClipboard_Increase(int32_t side)
{
    if (SideValid(side) && StepWanted(side, kIncreaseButton)) CoachPanel_Right(CoachPanel_Current(side));
}

void CoachClipboard_Decrease(int32_t side)
{
    if (SideValid(side) && StepWanted(side, kDecreaseButton)) CoachPanel_Left(CoachPanel_Current(side));
}

// Connects code that knows only the two slot records to this module. It also runs during static
// initialisation, through kClipboardSlots below, so both getters have to work before main starts.
void CoachClipboard_InstallSlots()
{
    CLIPBOARD_SLOTS* s = ClipboardSlots_Get();
    s->openTimeout = CoachClipboard_OpenTimeout;
    s->takesChoice = CoachClipboard_TakesChoice;
    s->openPanel = CoachClipboard_OpenPanel;
    s->closePanel = CoachClipboard_ClosePanel;
    s->closeAll = CoachClipboard_CloseAll;
    s->teamState = CoachClipboard_GetTeamState;
    s->page = CoachClipboard_GetPage;
    s->slot = CoachClipboard_GetSlot;
    s->setCursor = CoachClipboard_SetCursor;
    s->moveCursor = CoachClipboard_MoveCursor;
    s->confirm = CoachClipboard_Confirm;
    s->increase = CoachClipboard_Increase;
    s->decrease = CoachClipboard_Decrease;
    GameQuery_Get()->isCoachClipboardOpen = CoachClipboard_IsOpen;
    GameQuery_Get()->isTimeoutChoiceOpen = CoachClipboard_IsChoiceOpen;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills it again in its order.
const bool kClipboardSlots = (CoachClipboard_InstallSlots(), true);

}  // namespace
