/*
 * Runs the pages of both sides' coaching panels, from cursor movement to the change made in the
 * game. Input calls restart the idle timer and act on the page type, while CoachPanel_Update
 * counts the timer down and starts the waiting idle animation. Cursor plus scroll gives the list
 * row, and the selection array remembers the first half of a two-step swap. The panels live in the
 * clipboard's record, one for each side and page type, and changes go through the clipboard, play
 * call, defence and boost functions. CoachPanel_Init must run first, since the helpers index
 * tables by pageType and side unchecked.
 */
#include "hpl/code/menus/coachpanel.h"

#include <cmath>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/passmove.h"
#include "basketball/code/ai/playdata.h"
#include "basketball/code/ai/teamboost.h"
#include "basketball/code/fouls.h"
#include "basketball/code/quickplays.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "common/code/menus/layout.h"
#include "common/code/online/inputsync.h"
#include "common/code/overlay2/overlaymanager.h"
#include "common/code/roster/rosterrecords.h"
#include "basketball/code/defenseinstructions.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/menus/coachclipboard_local.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/ai/defenceset.h"

// Indexed by page type, so the order must match the page numbering.
const NAME_HASH COACH_CURSOR_ELEMENTS[9] = {0x3644E4E0u, 0xF4204111u, 0xC184DF73u, 0xCE6237FAu, 0x57C34698u,
                                            0x4288E004u, 0x59F95D0Eu, 0x386F4521u, 0xAC798097u};
const NAME_HASH COACH_MOVE_DOWN_ANIMATIONS[6] = {0x901D304Eu, 0xE71A00D8u, 0x7E135162u, 0x091461F4u, 0x9770F457u, 0xE077C4C1u};
const NAME_HASH COACH_MOVE_UP_ANIMATIONS[6] = {0xB994445Bu, 0x72C897FEu, 0xF45CE550u, 0x3F0036F5u, 0x2205064Du, 0xE959D5E8u};
const NAME_HASH COACH_IDLE_DOWN_ANIMATIONS[6] = {0xA6A61956u, 0xD1A129C0u, 0x48A8787Au, 0x3FAF48ECu, 0xA1CBDD4Fu, 0xD6CCEDD9u};
const NAME_HASH COACH_IDLE_UP_ANIMATIONS[6] = {0x7429F828u, 0xBF752B8Du, 0x39E15923u, 0xF2BD8A86u, 0xEFB8BA3Eu, 0x24E4699Bu};
// CoachPanel_MoveCursor scrolls a page only when CoachPanel_RowCount gives more rows than its
// number here.
const int32_t COACH_ROWS_SHOWN[9] = {5, 6, 5, 5, 4, 1, 1, 1, 5};

namespace {

constexpr int32_t kAnimatedRows = 6;
constexpr int32_t kLevels = 4;              // pressure and double-team levels 0..3
constexpr float kBaselineZ = 1432.56f;      // |z| at least this: the ball is beyond a baseline
constexpr float kLateClock = 8.0f;          // seconds
// The ball holder's pass action of each cursor row 1..4, aimed at the chosen player.
constexpr int32_t kActionKinds[5] = {0, 4, 5, 1, 2};

NAME_HASH SideElement(const COACH_PANEL* p) { return p->side == 1 ? COACH_AWAY_SIDE_ELEMENT : COACH_HOME_SIDE_ELEMENT; }
NAME_HASH CursorElement(const COACH_PANEL* p) { return COACH_CURSOR_ELEMENTS[p->pageType]; }

// Null when the panel has no overlay or the overlay no layout; the play helpers then do nothing.
LAYOUT_INSTANCE* Layout(const COACH_PANEL* p) { return p->overlay != nullptr ? OverlayElem_GetLayout(p->overlay) : nullptr; }

void PlayOnCursor(COACH_PANEL* p, NAME_HASH clip)
{
    if (LAYOUT_INSTANCE* l = Layout(p)) Layout_PlayElementAnim(l, CursorElement(p), clip);
}

void PlayOnBoth(COACH_PANEL* p, NAME_HASH clip)
{
    if (LAYOUT_INSTANCE* l = Layout(p)) {
        Layout_PlayElementAnim(l, CursorElement(p), clip);
        Layout_PlayElementAnim(l, SideElement(p), clip);
    }
}

// The tables hold six rows, so a row outside 0..5 uses the nearest end instead of reading past the
// table.
NAME_HASH RowAnimation(const NAME_HASH* table, int32_t row) { return table[row < 0 ? 0 : (row >= kAnimatedRows ? kAnimatedRows - 1 : row)]; }

COACH_SIDE_BLOCK& Block(const COACH_PANEL* p) { return *CoachClipboard_Side(p->side); }

void Touch(COACH_PANEL* p) { p->idleTimer = COACH_PANEL_IDLE_SECONDS; }

void ClearSelection(COACH_PANEL* p)
{
    for (int32_t& s : p->selection) s = 0;
}

// Passing -1 excludes no row, which is how AnySelected tests the whole list.
int32_t FirstSelectedOtherThan(const COACH_PANEL* p, int32_t row)
{
    for (int32_t i = 0; i < COACH_LIST_ROWS; ++i)
        if (p->selection[i] && i != row) return i;
    return -1;
}

bool AnySelected(const COACH_PANEL* p) { return FirstSelectedOtherThan(p, -1) >= 0; }

// The opposing player at a row of page 3 and the side's instruction for him.
DEFENSE_INSTRUCTION* InstructionAt(const COACH_PANEL* p, int32_t row)
{
    // The list row is not the roster index: the player shown there is looked up in the opposing
    // roster, and his index there selects this side's instruction. An empty row or a player not
    // found gives null.
    const PLAYER_RECORD* opponent = CoachClipboard_GetTeamListEntry(1 - p->side, row);
    const TEAM_RECORD* t = p->side == 0 ? Game_GetAwayTeam() : Game_GetHomeTeam();
    for (int32_t i = 0; opponent != nullptr && t != nullptr && i < t->playerCount && i < int32_t(TEAM_PLAYER_SLOTS); ++i)
        if (t->players[i] == opponent) return GameTeam_GetDefenseInstruction(p->side, i);
    return nullptr;
}

void StepLevel(COACH_PANEL* p, int32_t by)
{
    DEFENSE_INSTRUCTION* d = InstructionAt(p, p->cursor + p->scroll);
    if (d == nullptr) return;
    int32_t& level = p->column == 0 ? d->doubleTeam : d->pressure;
    // Adding kLevels before the second remainder keeps a step down from going negative, as C++
    // remainders keep the sign: level 0 stepped by -1 gives -1, then 3, and level 3 stepped by 1
    // gives 0.
    level = ((level + by) % kLevels + kLevels) % kLevels;
}

void StepStrategy(COACH_PANEL* p, float by)
{
    const int32_t n = p->cursor;
    if (n < 0 || n >= COACH_STRATEGIES) return;
    // Works on the clipboard's current value, not on sliderCache, and clamps it, so holding a
    // direction stops at 0 or COACH_STRATEGY_MAX.
    float v = CoachClipboard_GetStrategy(p->side, n) + by;
    v = v < 0.0f ? 0.0f : (v > COACH_STRATEGY_MAX ? COACH_STRATEGY_MAX : v);
    CoachClipboard_SetStrategy(p->side, n, v);
}

// Scaled by the last frame's time, so a held direction moves the slider at the same speed at
// different frame rates.
float StrategyStep() { return TimerRoot_LastFrameTime() * COACH_STRATEGY_RATE; }

// Takes two confirms: the first marks a row, the second swaps it with another row or, on the same
// row, takes the mark back. The selection is cleared after a swap, so the next one starts with no
// row marked.
void ConfirmSubstitution(COACH_PANEL* p, int32_t row)
{
    const PLAYER_RECORD* at = CoachClipboard_GetPlayerAtRow(p->side, p->cursor);
    if (at == nullptr || !CoachClipboard_MayPlay(at)) return;
    if (!AnySelected(p)) {
        if (row >= 0 && row < COACH_LIST_ROWS) p->selection[row] = 1;
        return;
    }
    if (row >= 0 && row < COACH_LIST_ROWS && p->selection[row]) {
        p->selection[row] = 0;
        return;
    }
    CoachClipboard_SwapRows(p->side, FirstSelectedOtherThan(p, row), row);
    Block(p).changed = 0;
    ClearSelection(p);
}

// Uses the same two-step selection as the substitutions page, but exchanges the defenders of two
// opponents and accepts only rows of court players.
void ConfirmMatchup(COACH_PANEL* p, int32_t row)
{
    if (row < 0 || row >= COACH_COURT_SLOTS) return;
    if (!AnySelected(p)) {
        p->selection[row] = 1;
        return;
    }
    if (p->selection[row]) {
        p->selection[row] = 0;
        return;
    }
    const int32_t first = FirstSelectedOtherThan(p, row);
    if (first <= COACH_COURT_SLOTS) {
        PLAYER_RECORD* court[COACH_COURT_SLOTS] = {};
        const int32_t n = Game_GetPlayersPerSide();
        // Court slots count from 1 and the array from 0. Slots beyond the players per side stay
        // null.
        for (int32_t slot = 1; slot <= n && slot <= COACH_COURT_SLOTS; ++slot) court[slot - 1] = CoachClipboard_CourtPlayer(p->side, slot);
        TeamDefense_SwapMatchups(court, p->side, CoachClipboard_GetDefenderOf(p->side, first), CoachClipboard_GetDefenderOf(p->side, row));
        // Both sides' lists are rebuilt, not just this side's, before the selection is dropped.
        CoachClipboard_RefreshTeamLists(0);
        CoachClipboard_RefreshTeamLists(1);
    }
    ClearSelection(p);
}

void ConfirmInbound(COACH_PANEL* p)
{
    const int32_t phase = Game_GetPhase();
    // Plays can be called throughout phase 9, but in phase 7 only once the inbound is ready.
    // Otherwise confirming just hides the page.
    const bool inbound = phase == 9 || (phase == 7 && Game_IsInboundReady());
    if (inbound) {
        TEAM_AI_RECORD* team = CoachClipboard_Team(p->side);
        const GAME_STATE* g = Game_GetState();
        // A side that is not the recorded offence counts as defending, and so does either side
        // when there is no game state.
        const int32_t defending = g == nullptr || g->offence != team ? 1 : 0;
        // The defence, and the offence in phase 9, use the quick play at the cursor. The offence
        // in phase 7 takes an inbound play that also depends on the ball's place and the clock.
        if (defending || phase == 9) {
            const int32_t entry = GameQuickPlays_Get(p->side, defending ? QUICKPLAY_KIND_DEFENCE : QUICKPLAY_KIND_OFFENCE, p->cursor);
            if (defending) PlayCall_Defence(team, static_cast<PLAY_REF>(entry));
            else PlayCall_Offence(team, static_cast<PLAY_REF>(entry));
        } else {
            VECTOR4 at{};
            Ball_GetPosition(Ball_GetGameBall(), &at);
            // The absolute value covers both ends of the court: z of -1500 counts as beyond a
            // baseline, z of 1400 does not. With 7.5 seconds on the clock the play is also looked
            // up as a late one.
            const int32_t beyond = std::fabs(at.z) >= kBaselineZ ? 1 : 0;
            const int32_t late = Game_GetGameClock() < kLateClock ? 1 : 0;
            PlayCall_Offence(team, static_cast<PLAY_REF>(GameQuickPlays_GetInbound(p->side, p->cursor, beyond, late)));
        }
    }
    CoachClipboard_HidePage(p->side);
}

void ConfirmPlayerAction(COACH_PANEL* p, COURT_ACTOR* player)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    // The ball may have left the holder's hands since the page opened, so the pass is requested
    // only while it is held. Row 3, for example, requests kind 1; row 0 requests nothing. The page
    // is hidden either way.
    if (ball != nullptr && Ball_GetState(ball) == BALL_STATE_HELD && p->cursor >= 1 && p->cursor <= 4)
        Mvs_RequestPass(Ball_GetHolder(ball), player, kActionKinds[p->cursor]);
    CoachClipboard_HidePage(p->side);
}

}  // namespace

// Checks both indexes before touching the record, so callers may pass unchecked values and test
// for null.
COACH_PANEL* CoachPanel_Get(int32_t side, int32_t pageType)
{
    if ((side != 0 && side != 1) || pageType < 0 || pageType >= COACH_PAGE_TYPES) return nullptr;
    return &CoachClipboard_Record()->panels[side][pageType];
}

COACH_PANEL* CoachPanel_Current(int32_t side)
{
    const COACH_SIDE_BLOCK* b = CoachClipboard_Side(side);
    return b != nullptr ? CoachPanel_Get(side, b->currentPage) : nullptr;
}

int32_t CoachPanel_RowCount(const COACH_PANEL* p)
{
    if (p == nullptr || p->pageType < 0 || p->pageType >= COACH_PAGE_TYPES) return 0;
    switch (p->pageType) {
    case COACH_PAGE_SUBSTITUTIONS: {
        // Never below 5, the rows the page shows, so a short roster still lets the cursor reach
        // them all; 8 players give 8 rows and make the page scroll.
        const int32_t n = CoachClipboard_GetPlayerCount(p->side);
        return n > 5 ? n : 5;
    }
    case COACH_PAGE_STRATEGY: return 6;
    case COACH_PAGE_MATCHUPS: return 5;
    case COACH_PAGE_DEFENCE: return COACH_LIST_ROWS;
    case COACH_PAGE_EMPHASIS: return 4;
    case COACH_PAGE_LINEUPS: return 5;
    default: return 1;
    }
}

// Resets the whole panel first, so an earlier overlay pointer is lost; the overlay is therefore
// searched for by its layout and added only when not found. A bad page type becomes 0, and a side
// other than 1 becomes 0. The panel ends up hidden until it is shown.
void CoachPanel_Init(COACH_PANEL* p, int32_t pageType, int32_t side, int32_t withOverlay)
{
    if (p == nullptr) return;
    *p = COACH_PANEL{};
    p->pageType = pageType >= 0 && pageType < COACH_PAGE_TYPES ? pageType : 0;
    p->side = side == 1 ? 1 : 0;
    if (withOverlay) {
        const NAME_HASH id = (p->side == 1 ? COACH_AWAY_PANEL_LAYOUTS : COACH_HOME_PANEL_LAYOUTS)[p->pageType];
        p->overlay = Overlay_Find(0, id);
        if (p->overlay == nullptr) {
            p->overlay = Overlay_Add(1, id);
            // The panel stays in its list while hidden: it is neither freed when its layout ends
            // nor played out.
            if (p->overlay != nullptr) {
                OverlayElem_SetFreeWhenFinished(p->overlay, 0);
                OverlayElem_SetAnimateOut(p->overlay, 0);
            }
        }
    }
    // Needs pageType and side, so it must come after they are set.
    CoachPanel_LoadSliders(p);
    if (p->overlay != nullptr) OverlayElem_SetVisible(p->overlay, 0);
}

void CoachPanel_LoadSliders(COACH_PANEL* p)
{
    for (int32_t n = 0; n < COACH_STRATEGIES; ++n)
        p->sliderCache[n] = p->pageType == COACH_PAGE_STRATEGY ? CoachClipboard_GetStrategy(p->side, n) : 0.0f;
}

namespace {

// The state common to both ways of showing a panel: visible, at the top row, unscrolled, with
// nothing selected and a full idle timer.
void Reveal(COACH_PANEL* p)
{
    if (p->overlay != nullptr) OverlayElem_SetVisible(p->overlay, 1);
    p->cursor = p->column = p->setCursor = p->scroll = 0;
    Touch(p);
    ClearSelection(p);
}

}  // namespace

void CoachPanel_Show(COACH_PANEL* p)
{
    if (p == nullptr) return;
    Reveal(p);
    PlayOnBoth(p, COACH_SHOW_ANIMATION);
    // Reveal has put the cursor on row 0, so the idle animation to follow is that of row 0.
    p->pendingAnimation = COACH_IDLE_DOWN_ANIMATIONS[0];
    CoachClipboard_RefreshTeamLists(p->side);
}

void CoachPanel_ShowFirst(COACH_PANEL* p)
{
    if (p == nullptr) return;
    // Read before Reveal sets the cursor to 0, so the idle animation is that of the row the cursor
    // was on.
    const int32_t old = p->cursor;
    PlayOnBoth(p, COACH_FIRST_SHOW_ANIMATION);
    Reveal(p);
    p->pendingAnimation = RowAnimation(COACH_IDLE_DOWN_ANIMATIONS, old);
}

void CoachPanel_Hide(COACH_PANEL* p)
{
    if (p == nullptr) return;
    p->cursor = 0;
    ClearSelection(p);
    // Dropped so that an idle animation left waiting does not start when the panel is shown again.
    p->pendingAnimation = 0;
    if (p->overlay != nullptr) OverlayElem_SetVisible(p->overlay, 0);
}

void CoachPanel_PlayPending(COACH_PANEL* p)
{
    if (p == nullptr || p->pendingAnimation == 0) return;
    // The waiting animation is kept, not lost, while the side's slot is inactive or the cursor
    // element is still animating; a later update tries again.
    if (!InputSync_IsSlotActive(CoachClipboard_GetSlot(p->side))) return;
    LAYOUT_INSTANCE* l = Layout(p);
    if (l == nullptr || Layout_GetElementPhase(l, CursorElement(p)) != LAYOUT_PHASE_DONE) return;
    Layout_PlayElementAnim(l, CursorElement(p), p->pendingAnimation);
    p->pendingAnimation = 0;
}

void CoachPanel_Update(COACH_PANEL* p, float dt)
{
    if (p == nullptr || !CoachClipboard_GetTeamState(p->side)) return;
    p->idleTimer -= dt;
    // On expiry the panel is closed and the function returns before the waiting animation could
    // start on it.
    if (p->idleTimer < 0.0f) {
        p->idleTimer = 0.0f;
        CoachClipboard_ClosePanel(p->side);
        return;
    }
    CoachPanel_PlayPending(p);
}

void CoachPanel_MoveCursor(COACH_PANEL* p, int32_t up)
{
    if (p == nullptr) return;
    Touch(p);
    if (p->overlay == nullptr) return;
    const int32_t rows = CoachPanel_RowCount(p);
    const int32_t shown = COACH_ROWS_SHOWN[p->pageType];
    const int32_t old = p->cursor;
    int32_t cursor = p->cursor + (up ? -1 : 1);
    // On a longer list the cursor stays at the edge and the list moves under it. With 8 rows and 5
    // shown, a step down from cursor 4 raises scroll to 1 and leaves the cursor at 4, which is now
    // list row 5; scroll ends at 3.
    if (rows > shown) {
        if (cursor > shown - 1) {
            if (p->scroll < rows - shown) ++p->scroll;
            cursor = shown - 1;
        } else if (cursor < 0) {
            if (p->scroll > 0) --p->scroll;
            cursor = 0;
        }
    } else {
        cursor = cursor < 0 ? 0 : (cursor > shown - 1 ? shown - 1 : cursor);
    }
    p->cursor = cursor;
    // At an edge the cursor stays in place, even if the list scrolled, so no move animation is
    // played.
    if (cursor == old) return;
    // The move animation belongs to the row being left, the idle animation after it to the row
    // reached.
    PlayOnCursor(p, RowAnimation(up ? COACH_MOVE_UP_ANIMATIONS : COACH_MOVE_DOWN_ANIMATIONS, old));
    p->pendingAnimation = RowAnimation(up ? COACH_IDLE_UP_ANIMATIONS : COACH_IDLE_DOWN_ANIMATIONS, cursor);
}

void CoachPanel_CycleSet(COACH_PANEL* p, int32_t backwards)
{
    if (p == nullptr || (p->pageType != COACH_PAGE_SUBSTITUTIONS && p->pageType != COACH_PAGE_LINEUPS)) return;
    Touch(p);
    // Only the lineups page outside custom mode tracks the set here. It wraps both ways, so a step
    // back from 0 gives COACH_SETS - 1. The clipboard changes its own set in either case.
    if (p->pageType == COACH_PAGE_LINEUPS && !Block(p).customMode)
        p->setCursor = ((p->setCursor + (backwards ? -1 : 1)) % COACH_SETS + COACH_SETS) % COACH_SETS;
    CoachClipboard_ChangeSet(p->side, backwards);
}

void CoachPanel_Left(COACH_PANEL* p)
{
    if (p == nullptr) return;
    Touch(p);
    // Left and right differ only in the sign of the strategy step and the direction of the player
    // cycle. The defence page has two columns, so both directions just toggle between them.
    if (p->pageType == COACH_PAGE_STRATEGY) StepStrategy(p, -StrategyStep());
    else if (p->pageType == COACH_PAGE_DEFENCE) p->column ^= 1;
    else if (p->pageType == COACH_PAGE_LINEUPS) CoachClipboard_CyclePlayer(p->side, 1);
}

void CoachPanel_Right(COACH_PANEL* p)
{
    if (p == nullptr) return;
    Touch(p);
    if (p->pageType == COACH_PAGE_STRATEGY) StepStrategy(p, StrategyStep());
    else if (p->pageType == COACH_PAGE_DEFENCE) p->column ^= 1;
    else if (p->pageType == COACH_PAGE_LINEUPS) CoachClipboard_CyclePlayer(p->side, 0);
}

// The counterpart of confirm on the defence page: confirm raises the level in the current column
// and this lowers it, both wrapping. On other pages it only restarts the idle timer.
void CoachPanel_Alternate(COACH_PANEL* p)
{
    if (p == nullptr) return;
    Touch(p);
    if (p->pageType == COACH_PAGE_DEFENCE) StepLevel(p, -1);
}

void CoachPanel_Confirm(COACH_PANEL* p, COURT_ACTOR* player)
{
    if (p == nullptr) return;
    Touch(p);
    // List row under the cursor, for the pages that select list entries; the pages with a fixed
    // set of choices use the cursor itself.
    const int32_t row = p->cursor + p->scroll;
    switch (p->pageType) {
    case COACH_PAGE_SUBSTITUTIONS: ConfirmSubstitution(p, row); break;
    case COACH_PAGE_MATCHUPS: ConfirmMatchup(p, row); break;
    case COACH_PAGE_DEFENCE: StepLevel(p, 1); break;
    case COACH_PAGE_EMPHASIS: TeamBoost_Activate(p->side, p->cursor); break;
    case COACH_PAGE_INBOUND: ConfirmInbound(p); break;
    case COACH_PAGE_PLAYER_ACTION: ConfirmPlayerAction(p, player); break;
    default: break;
    }
}
