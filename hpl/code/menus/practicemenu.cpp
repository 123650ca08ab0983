/*
 * Runs the play practice menu: a main page of five entries, and lists for the attacking team's
 * play and the other team's defence. MainEnter copies the practice settings into g_menu, the pages
 * edit that copy, and MainExit writes it back when the changed flag is set. The pages share Frame,
 * which steps the animation state that Filter and the main page's handlers use to hold input back.
 * Layout fields get their texts from callbacks that receive a number per field, and
 * PracticeOverlay_Draw runs the help bar while the menu is closed.
 */
#include "hpl/code/menus/practicemenu.h"
#include "common/code/shell/padwatch.h"

#include <initializer_list>

#include "basketball/code/ai/playchoice.h"
#include "basketball/code/ai/playpractice.h"
#include "basketball/code/ai/teamai.h"
#include "hpl/code/menus/playbookmenu.h"
#include "common/code/content/contentutil.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/online/inputsync.h"
#include "common/code/overlay2/overlaybyname.h"
#include "common/code/overlay2/overlaymanager.h"
#include "common/code/overlay2/overlayscene.h"
#include "common/code/txt/texthandle.h"
#include "hpl/code/game/gamedraw.h"
#include "basketball/code/ai/playnames.h"
#include "hpl/code/menus/overgamemenu.h"

namespace {

constexpr const char16_t* kHelpBar = u"help_bar_pp";
constexpr uint32_t kPanelButton = 0x10u;
// Quick plays are numbered upwards from this value, so the four of them are 0x30000 to 0x30003.
constexpr PLAY_REF kQuickPlay = 0x30000u;
constexpr int32_t kQuickPlays = 4;
// The first of the defence calls' ids. PracticeMenu_DefenceRowText adds the row less 2 to it.
constexpr PLAY_REF kDefenceSetPlay = 0x50000u;
constexpr uint32_t kNoneText = 0xCB22C9ADu, kPastTheList = 0xCD233CFFu;

// A playbook of -1 is out of range, which makes the first OffenceEnter pick a book.
// PracticeMenu_Reset must set the same start values.
PRACTICE_MENU_STATE g_menu = [] {
    PRACTICE_MENU_STATE s{};
    s.playbook = -1;
    s.category = PRACTICE_MENU_ALL_PLAYS;
    return s;
}();

// The practice settings count defence sets from 1 (0 is no defence); the menu's rows count them
// from 0.
int32_t FromSettings(int32_t defence)
{
    // Both special values become PLAY_PRACTICE_DEFENCE_SET, so ToSettings cannot give
    // PLAY_PRACTICE_NO_DEFENCE back. Other values make the round trip: settings 3 becomes 2 here
    // and 3 again there, and a negative one becomes -1.
    if (defence == PLAY_PRACTICE_NO_DEFENCE || defence == PLAY_PRACTICE_DEFENCE_SET) return PLAY_PRACTICE_DEFENCE_SET;
    return defence < 0 ? -1 : defence - 1;
}
int32_t ToSettings(int32_t defence) { return defence == PLAY_PRACTICE_DEFENCE_SET || defence < 0 ? defence : defence + 1; }

// Side 1 is home and any other value away. Callers test the result for null before they use it.
TEAM_AI_RECORD* Attacking() { return g_menu.side == 1 ? TeamAI_GetHomeRecord() : TeamAI_GetAwayRecord(); }

bool Listed(int32_t category, const PLAY_DATA* play)
{
    // A missing play counts as category -1 and is left out. Categories 21 to 23 are left out too,
    // even when the list asks for all plays.
    const int32_t own = play != nullptr ? Play_GetCategory(play->type) : -1;
    if (own < 0 || (own >= 21 && own <= 23)) return false;
    return category == PRACTICE_MENU_ALL_PLAYS || own == category;
}

// A reference of 0 ends the walk, so play 0 is never found in a list.
bool Lists(int32_t list, PLAY_REF play)
{
    for (PLAY_REF r = PlayList_GetFirst(list); r != 0; r = PlayList_GetNext(list, r)) {
        if (r == play) return true;
    }
    return false;
}

// A chosen play stays only while the attacking team's playbook, or the playbook it was chosen
// from, still lists it; the quick plays belong to every team.
PLAY_REF Validated(PLAY_REF play)
{
    // 0 stands for no play and is kept as a valid choice. A play that neither list below holds
    // turns into 0.
    if (play == 0 || PlayRef_IsQuick(play)) return play;
    const TEAM_AI_RECORD* team = Attacking();
    if (team != nullptr && Lists(Play_GetTeamList(team), play)) return play;
    return g_menu.playbook >= 0 && g_menu.playbook < PRACTICE_MENU_QUICK_BOOK && Lists(g_menu.playbook, play) ? play : 0;
}

// A layout here has no animation length of its own: a started animation ends on the next frame.
void StartAnimation(int32_t state) { g_menu.animation = state; }

// The main panel's clips, keyed by the entry highlighted, by the pair of entries the highlight
// moves between and by the panel hiding or showing.
void PlayPanelClip(MENU_CONTROLLER* c, const char16_t* clip)
{
    if (LAYOUT_INSTANCE* layout = Menu_GetLayout(c)) Layout_PlayElementAnim(layout, Hash_Wide(u"panel"), Hash_Wide(clip));
}
void PlayHighlight(MENU_CONTROLLER* c)
{
    char16_t clip[] = u"highlight_0";
    // Index 10 is the digit at the end of the clip name, so cursor 3 plays "highlight_3". The
    // cursor stays within 0 to 4, so one digit is enough.
    clip[10] = static_cast<char16_t>(u'0' + g_menu.cursor);
    PlayPanelClip(c, clip);
    StartAnimation(1);
}

void Move(MENU_CONTROLLER*) { Cue_PlayByName(u"Ambient: Menu Move Cursor"); }

// A list's highlighted row plays its "highlight" clip.
void HighlightRow(MENU_CONTROLLER* c, int32_t row)
{
    char16_t element[] = u"row_0";
    element[4] = static_cast<char16_t>(u'0' + row);
    if (LAYOUT_INSTANCE* layout = Menu_GetLayout(c)) Layout_PlayElementAnim(layout, Hash_Wide(element), Hash_Wide(u"highlight"));
}
// The page on top decides which row counts, so this must be called while one of the list pages is
// on top. Both offence pages share playRow, and anything else gets defenceRow.
int32_t ListRow(MENU_CONTROLLER* c)
{
    const MENU_DEFINITION* top = Menu_GetTop(c);
    return top == &PlayPracticeMenu_HomeOffenseMenu || top == &PlayPracticeMenu_AwayOffenseMenu ? g_menu.playRow : g_menu.defenceRow;
}
void MoveRow(MENU_CONTROLLER* c)
{
    HighlightRow(c, ListRow(c));
    Move(c);
}

int32_t Filter(MENU_CONTROLLER*, int32_t, int32_t)
{
    // 0 withholds the pad's input while the highlight or the panel moves.
    const int32_t a = g_menu.animation;
    // States 0 and 2 let input through. In state 2, with the panel hidden, the main page's own
    // handlers still refuse to act because they want state 0.
    return a == 1 || a == 3 || a == 4 ? 0 : 1;
}

void Close(MENU_CONTROLLER* c) { Menu_Pop(c); }

// Null when the help bar is not running, which the callers must expect.
LAYOUT_INSTANCE* HelpBarLayout()
{
    OVERLAY_ELEMENT* bar = Overlay_FindRunningByName(kHelpBar);
    return bar != nullptr ? OverlayElem_GetLayout(bar) : nullptr;
}

// ---- PlayPracticeMenu ----

void MainEnter(MENU_CONTROLLER* c)
{
    // While this is set, PracticeOverlay_Draw takes the help bar down and keeps it down.
    g_menu.open = 1;
    g_menu.changed = 0;
    g_menu.restart = 0;
    g_menu.side = PlayPractice_GetOffenceSide() == 1 ? 1 : 0;
    // MainExit compares the side with this copy to see whether the attacking team has changed.
    g_menu.sideAtOpen = g_menu.side;
    g_menu.defence = FromSettings(PlayPractice_GetDefence());
    g_menu.play = PlayPractice_GetPlay();
    Menu_SetInputFilter(c, Filter);
    // The cursor is kept from the last time the menu was open and goes back to the first entry
    // only when out of range.
    if (g_menu.cursor < 0 || g_menu.cursor >= PRACTICE_MENU_ENTRIES) g_menu.cursor = 0;
    g_menu.animation = 0;
    // Tells the next Frame to play the highlight of the current entry.
    g_menu.firstHighlight = 1;
}

void MainExit(MENU_CONTROLLER* c)
{
    // Without a change the practice settings are left untouched, which is how backing out drops
    // the choices made in the lists.
    if (g_menu.changed) {
        // The side may have been switched by now, and Validated looks at the team attacking under
        // the new side. A play that only the old team's book lists is dropped, unless the playbook
        // last shown has it.
        g_menu.play = Validated(g_menu.play);
        PlayPractice_SetOffenceSide(g_menu.side);
        PlayPractice_SetDefence(ToSettings(g_menu.defence));
        PlayPractice_SetPlay(g_menu.play);
        PlayPractice_SetMenuWord(g_menu.restart);
        // A new attacking team or a restart sets the scene up again; a new play or defence is
        // taken up by the next attempt.
        if (g_menu.restart || g_menu.side != g_menu.sideAtOpen) PlayPractice_Start();
    }
    // Lets PracticeOverlay_Draw show the help bar again.
    g_menu.open = 0;
    Menu_SetInputFilter(c, nullptr);
    Menu_SetHelpButtonOff(c, 0);
}

void MainReady(MENU_CONTROLLER* c)
{
    // The menu brings its own help: the page's help button stays off while it is up (the page
    // takes its flags when it is set up).
    Menu_SetHelpButtonOff(c, 1);
    PlayHighlight(c);
}

// Serves the main page and the lists alike. It updates the pad watch, plays a pending first
// highlight, then moves the animation state on by at most one step per frame.
void Frame(MENU_CONTROLLER* c)
{
    const int32_t pad = Menu_GetPad(c);
    if (pad >= 0 && pad < MENU_INPUT_SLOTS) {
        // The menu's pad is required just for this one update and the mask is cleared straight
        // after. Pad 2 gives the mask 1 << 2 = 4, and the range test keeps the shift valid.
        PadWatch_SetRequired(1u << pad);
        PadWatch_Update();
        PadWatch_SetRequired(0);
    }
    // The request is used up here and the frame ends, so state 1 lasts until the next frame and
    // Filter holds input back meanwhile. Over a list page only the state starts, as the entry
    // highlight belongs to the main page.
    if (g_menu.firstHighlight) {
        g_menu.firstHighlight = 0;
        if (Menu_GetTop(c) == &PlayPracticeMenu) PlayHighlight(c);
        else StartAnimation(1);
        return;
    }
    bool pressed = false;
    // The panel button is taken from the input slots directly and from any of them, not just from
    // the pad that opened the menu.
    for (int32_t slot = 0; slot < MENU_INPUT_SLOTS; ++slot) {
        if ((InputSync_GetPressedButtons(slot, 0) & kPanelButton) != 0) pressed = true;
    }
    // State 0 is the panel at rest, 1 a highlight moving, 3 the panel hiding, 2 the panel hidden
    // and 4 the panel showing again. The button starts 0 to 3 and 2 to 4. The next frame then
    // turns 3 into 2, and 1 or 4 into 0.
    switch (g_menu.animation) {
    case 0:
        if (!pressed) break;
        g_menu.animation = 3;
        PlayPanelClip(c, u"panel_hide");
        break;
    case 2:
        if (!pressed) break;
        g_menu.animation = 4;
        PlayPanelClip(c, u"panel_show");
        break;
    case 3:
        g_menu.animation = 2;
        break;
    default:
        g_menu.animation = 0;
        break;
    }
}

// The court keeps drawing under the menu, which then draws over it.
void Draw(MENU_CONTROLLER*)
{
    Game_DrawScene();
    // The court has filled the depth buffer by now. Without the clear, its depths could hide parts
    // of the menu drawn afterwards.
    Overlay_ClearDepthStencil();
}

void MainBack(MENU_CONTROLLER* c)
{
    // Marked before the animation test, so a back press that is ignored below counts as handled
    // too.
    Menu_MarkBackHandled(c);
    if (g_menu.animation != 0) return;
    // Makes MainExit skip its writes, so a play or defence picked in the lists is forgotten. The
    // next MainEnter reads the settings afresh.
    g_menu.changed = 0;
    Close(c);
}

void MainConfirm(MENU_CONTROLLER* c)
{
    if (g_menu.animation != 0) return;
    Cue_PlayByName(u"Ambient: Menu Select");
    switch (g_menu.cursor) {
    case 0:
        // Resuming sets changed even if nothing was picked, so MainExit writes the settings, but
        // it starts the scene again only if the side differs.
        g_menu.restart = 0;
        g_menu.changed = 1;
        Close(c);
        break;
    case 1:
        // The offence list belongs to the attacking team: home when side is 1, away otherwise.
        Menu_Push(c, g_menu.side == 1 ? &PlayPracticeMenu_HomeOffenseMenu : &PlayPracticeMenu_AwayOffenseMenu);
        break;
    case 2:
        // The defence list is the other team's, so the pages are chosen the opposite way round
        // from the offence.
        Menu_Push(c, g_menu.side == 1 ? &PlayPracticeMenu_AwayDefenseMenu : &PlayPracticeMenu_HomeDefenseMenu);
        break;
    case 3:
        // The restart flag makes MainExit call PlayPractice_Start after the settings are stored,
        // even with the same team attacking.
        g_menu.restart = 1;
        g_menu.changed = 1;
        Close(c);
        break;
    default:
        // The side now differs from sideAtOpen, so MainExit starts the scene again without the
        // restart flag.
        g_menu.side = g_menu.side == 1 ? 0 : 1;
        g_menu.changed = 1;
        Close(c);
        break;
    }
}

void StepCursor(MENU_CONTROLLER* c, int32_t by)
{
    const int32_t to = g_menu.cursor + by;
    // The cursor does not wrap: a step left from entry 0 or right from the last entry does nothing
    // and makes no sound.
    if (g_menu.animation != 0 || to < 0 || to >= PRACTICE_MENU_ENTRIES) return;
    char16_t clip[] = u"move_0_0";
    // Indexes 5 and 7 are the digits for the old and the new entry, so going from 1 to 2 plays
    // "move_1_2". The old one has to be written before the cursor is updated.
    clip[5] = static_cast<char16_t>(u'0' + g_menu.cursor);
    clip[7] = static_cast<char16_t>(u'0' + to);
    g_menu.cursor = to;
    PlayPanelClip(c, clip);
    StartAnimation(1);
    Move(c);
}
void MainLeft(MENU_CONTROLLER* c) { StepCursor(c, -1); }
void MainRight(MENU_CONTROLLER* c) { StepCursor(c, 1); }

// ---- the offence and defence lists ----

void SubClose(MENU_CONTROLLER* c)
{
    Cue_PlayByName(u"Ambient: Menu Back");
    Menu_MarkBackHandled(c);
    Menu_Pop(c);
    // Back on the main page, the next Frame sees this and plays the highlight of the current entry
    // again.
    g_menu.firstHighlight = 1;
}

void OffenceEnter(MENU_CONTROLLER*)
{
    // A book chosen on an earlier visit is kept. Only an out-of-range value such as the initial -1
    // picks a new one.
    if (g_menu.playbook < 0 || g_menu.playbook >= PRACTICE_MENU_PLAYBOOKS) {
        const TEAM_AI_RECORD* team = Attacking();
        const int32_t list = team != nullptr ? Play_GetTeamList(team) : -1;
        // The team's own list is taken when its number is valid and it holds at least one play,
        // otherwise the quick plays.
        g_menu.playbook = list >= 0 && list < PRACTICE_MENU_QUICK_BOOK && PlayList_PickAny(list) != 0 ? list : PRACTICE_MENU_QUICK_BOOK;
    }
    g_menu.category = PRACTICE_MENU_ALL_PLAYS;
}

// Bound to both confirm and back, so leaving the list by either takes the highlighted row.
void OffenceChoose(MENU_CONTROLLER* c)
{
    const bool all = g_menu.category == PRACTICE_MENU_ALL_PLAYS;
    const int32_t n = g_menu.playTop + g_menu.playRow;
    // With all plays shown, row 0 means no play and the plays start at row 1, so row 5 is play 4.
    // Within a single category there is no such row and the numbers match.
    const PLAY_REF play = all && n == 0 ? 0 : PracticeMenu_GetPlay(g_menu.playbook, g_menu.category, all ? n - 1 : n);
    // A row past the list chooses nothing.
    const bool past = n >= PracticeMenu_CountRows(g_menu.playbook, g_menu.category);
    // For a row past the end the lookup above gives 0, which would clear the chosen play, hence
    // the extra test. Picking the same play again does not count as a change.
    if (!past && play != g_menu.play) {
        g_menu.play = play;
        g_menu.changed = 1;
    }
    SubClose(c);
}

void StepBook(int32_t by)
{
    // The remainder of a negative number is negative in C++, so the count is added and the
    // remainder taken again. If there were 5 books, stepping back from 0 would give -1, then 4.
    g_menu.playbook = ((g_menu.playbook + by) % PRACTICE_MENU_PLAYBOOKS + PRACTICE_MENU_PLAYBOOKS) % PRACTICE_MENU_PLAYBOOKS;
    g_menu.category = PRACTICE_MENU_ALL_PLAYS;
    // Books differ in length, so the old row and scroll position might lie past the end of the new
    // one.
    g_menu.playRow = 0;
    g_menu.playTop = 0;
    StartAnimation(1);
    Cue_PlayByName(by > 0 ? u"Ambient: Menu Inc Item" : u"Ambient: Menu Dec Item");
}
void NextBook(MENU_CONTROLLER*) { StepBook(1); }
void PreviousBook(MENU_CONTROLLER*) { StepBook(-1); }

void OffenceUp(MENU_CONTROLLER* c)
{
    // The highlight moves up the screen first, and only at the top row does the list scroll under
    // it. At the very first entry nothing happens, not even the sound.
    if (g_menu.playRow > 0) {
        --g_menu.playRow;
    } else if (g_menu.playTop > 0) {
        --g_menu.playTop;
    } else {
        return;
    }
    MoveRow(c);
}

void OffenceDown(MENU_CONTROLLER* c)
{
    // A list shorter than the screen stops at its last row; a longer one scrolls to its end.
    const int32_t rows = PracticeMenu_CountRows(g_menu.playbook, g_menu.category);
    // The count includes the row for no play. With 12 rows, the step is refused once playTop +
    // playRow is 11.
    if (g_menu.playTop + g_menu.playRow + 1 >= rows) return;
    if (g_menu.playRow < PRACTICE_MENU_PLAY_ROWS - 1) {
        ++g_menu.playRow;
    } else {
        ++g_menu.playTop;
    }
    MoveRow(c);
}

void DefenceChoose(MENU_CONTROLLER* c)
{
    const int32_t defence = PracticeMenu_RowDefence(g_menu.defenceRow);
    // As with plays, choosing the defence already set leaves the changed flag alone.
    if (defence != g_menu.defence) {
        g_menu.defence = defence;
        g_menu.changed = 1;
    }
    SubClose(c);
}

// Runs when a list page is ready and highlights the row kept in g_menu, then holds input back
// until Frame clears the state.
void ListReady(MENU_CONTROLLER* c)
{
    HighlightRow(c, ListRow(c));
    StartAnimation(1);
}

void DefenceStep(MENU_CONTROLLER* c, int32_t by)
{
    // This list does not scroll, so the row is also the position on screen, and a step past either
    // end is ignored.
    const int32_t to = g_menu.defenceRow + by;
    if (to < 0 || to >= PRACTICE_MENU_DEFENCE_ROWS) return;
    g_menu.defenceRow = to;
    MoveRow(c);
}
void DefenceUp(MENU_CONTROLLER* c) { DefenceStep(c, -1); }
void DefenceDown(MENU_CONTROLLER* c) { DefenceStep(c, 1); }

const MENU_ACTION kMainEnter[] = {MenuAction_Call(MainEnter), MenuAction_End()};
const MENU_ACTION kMainExit[] = {MenuAction_Call(MainExit), MenuAction_End()};
const MENU_ACTION kModeOn[] = {MenuAction_Call(OverGameMenu_ContentOn), MenuAction_End()};
const MENU_ACTION kModeOff[] = {MenuAction_Call(OverGameMenu_ContentOff), MenuAction_End()};
const MENU_ACTION kReady[] = {MenuAction_Call(MainReady), MenuAction_End()};
const MENU_ACTION kListReady[] = {MenuAction_Call(ListReady), MenuAction_End()};
const MENU_ACTION kFrame[] = {MenuAction_Call(Frame), MenuAction_End()};
const MENU_ACTION kDraw[] = {MenuAction_Call(Draw), MenuAction_End()};
const MENU_ACTION kMainBack[] = {MenuAction_Call(MainBack), MenuAction_End()};
const MENU_ACTION kMainConfirm[] = {MenuAction_Call(MainConfirm), MenuAction_End()};
const MENU_ACTION kLeft[] = {MenuAction_Call(MainLeft), MenuAction_End()};
const MENU_ACTION kRight[] = {MenuAction_Call(MainRight), MenuAction_End()};
const MENU_EVENT_PAIR kMainEvents[] = {
    {MENU_EVENT_ENTER, kMainEnter}, {MENU_EVENT_EXIT, kMainExit},    {MENU_EVENT_ACTIVATE, kModeOn},
    {MENU_EVENT_LEAVE, kModeOff},   {MENU_EVENT_READY, kReady},      {MENU_EVENT_FRAME, kFrame},
    {MENU_EVENT_DRAW, kDraw},       {MENU_EVENT_BACK, kMainBack},    {MENU_EVENT_CONFIRM, kMainConfirm},
    {MENU_EVENT_LEFT, kLeft},       {MENU_EVENT_RIGHT, kRight},      {0, nullptr},
};

const MENU_ACTION kOffenceEnter[] = {MenuAction_Call(OffenceEnter), MenuAction_End()};
const MENU_ACTION kOffenceChoose[] = {MenuAction_Call(OffenceChoose), MenuAction_End()};
const MENU_ACTION kNextBook[] = {MenuAction_Call(NextBook), MenuAction_End()};
const MENU_ACTION kPreviousBook[] = {MenuAction_Call(PreviousBook), MenuAction_End()};
const MENU_ACTION kOffenceUp[] = {MenuAction_Call(OffenceUp), MenuAction_End()};
const MENU_ACTION kOffenceDown[] = {MenuAction_Call(OffenceDown), MenuAction_End()};
// As on the league screens, event 14 steps to the next playbook and 15 to the previous one.
const MENU_EVENT_PAIR kOffenceEvents[] = {
    {MENU_EVENT_ENTER, kOffenceEnter},   {MENU_EVENT_READY, kListReady},      {MENU_EVENT_FRAME, kFrame},
    {MENU_EVENT_DRAW, kDraw},            {MENU_EVENT_BACK, kOffenceChoose},   {MENU_EVENT_CONFIRM, kOffenceChoose},
    {MENU_EVENT_PREVIOUS, kNextBook},    {MENU_EVENT_NEXT, kPreviousBook},     {MENU_EVENT_UP, kOffenceUp},
    {MENU_EVENT_DOWN, kOffenceDown},     {0, nullptr},
};

const MENU_ACTION kDefenceChoose[] = {MenuAction_Call(DefenceChoose), MenuAction_End()};
const MENU_ACTION kDefenceUp[] = {MenuAction_Call(DefenceUp), MenuAction_End()};
const MENU_ACTION kDefenceDown[] = {MenuAction_Call(DefenceDown), MenuAction_End()};
// There is no enter handler here, as the defence list has no book or category to prepare. Back and
// confirm both choose the highlighted row.
const MENU_EVENT_PAIR kDefenceEvents[] = {
    {MENU_EVENT_READY, kListReady},       {MENU_EVENT_FRAME, kFrame},      {MENU_EVENT_DRAW, kDraw},
    {MENU_EVENT_BACK, kDefenceChoose},    {MENU_EVENT_CONFIRM, kDefenceChoose}, {MENU_EVENT_UP, kDefenceUp},
    {MENU_EVENT_DOWN, kDefenceDown},      {0, nullptr},
};

// ---- texts ----

TEXT_HANDLE Static(uint32_t id) { return TEXT_HANDLE(id | 1u); }

// The entries' captions in both sets, entry 0 (resume) to 4 (switch sides).
constexpr uint32_t kEntryTexts[PRACTICE_MENU_ENTRIES] = {0x43867586u, 0xA0FD7ED7u, 0x82D3160Bu, 0x554A5B34u, 0x106C7158u};
// Static sets the lowest bit of these ids, so the handle for 0x693DD134 carries 0x693DD135.
constexpr uint32_t kEntryDetailTexts[PRACTICE_MENU_ENTRIES] = {0x693DD134u, 0x3728BB21u, 0x5917B597u, 0x6C5E4BF4u, 0x56ECCF20u};
// The summary's fixed lines, and what its other fields show.
constexpr uint32_t kSummaryLines[3] = {0xCABB156Du, 0xC86A28F1u, 0x21AF5C74u};
constexpr uint32_t kSummaryOtherText = 0x066E17D0u;
// The caption of the highlighted entry, 0 to 4.
constexpr uint32_t kCaptionTexts[PRACTICE_MENU_ENTRIES] = {0x9B9C1022u, 0x3D3D97A1u, 0x3BBD475Cu, 0x1455FC9Du, 0x4044666Bu};
constexpr uint32_t kStateText = 0x608D2B9Eu, kPanelShownHint = 0x2F9142F1u, kPanelHiddenHint = 0x07BCC6F4u;
// The numbers the layout fields pass to the text callbacks. kSummaryLine covers 106 to 108 and
// kEntryDetail 110 to 114, while the numbers below 100 are left to entries and rows, so new ones
// must keep clear of these ranges.
constexpr uint32_t kSummary = 100, kHeader = 101, kCaption = 102, kState = 103, kHint = 104, kSummaryPlaybook = 105,
                   kSummaryLine = 106, kSummaryOther = 109, kEntryDetail = 110;

// Picks a text by the number its table entry carries. The defence summary goes through ToSettings
// first because PracticeMenu_DefenceRow expects the settings' numbering: a stored 2 becomes 3 and
// then row 4. The hint for a shown panel is used in states 0 and 1, the other one from state 2 up.
void MainText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c->text == nullptr) return;
    const uint32_t n = c->user.word;
    if (n < PRACTICE_MENU_ENTRIES) {
        *c->text = Static(kEntryTexts[n]);
    } else if (n >= kEntryDetail && n < kEntryDetail + PRACTICE_MENU_ENTRIES) {
        *c->text = Static(kEntryDetailTexts[n - kEntryDetail]);
    } else if (n == kSummaryPlaybook) {
        // The quick plays have no list name, so for that book the field's text is left as it is.
        if (g_menu.playbook >= 0 && g_menu.playbook < PRACTICE_MENU_QUICK_BOOK) *c->text = PlayList_GetName(g_menu.playbook);
    } else if (n >= kSummaryLine && n < kSummaryLine + 3) {
        *c->text = Static(kSummaryLines[n - kSummaryLine]);
    } else if (n == kSummaryOther) {
        *c->text = Static(kSummaryOtherText);
    } else if (n == kSummary) {
        *c->text = PracticeMenu_DefenceRowText(PracticeMenu_DefenceRow(ToSettings(g_menu.defence)));
    } else if (n == kCaption) {
        *c->text = Static(kCaptionTexts[g_menu.cursor >= 0 && g_menu.cursor < PRACTICE_MENU_ENTRIES ? g_menu.cursor : 0]);
    } else if (n == kState) {
        *c->text = Static(kStateText);
    } else if (n == kHint) {
        *c->text = Static(g_menu.animation <= 1 ? kPanelShownHint : kPanelHiddenHint);
    }
}

void OffenceText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c->text == nullptr) return;
    const uint32_t n = c->user.word;
    // The number is a row on the screen, not in the list. PracticeMenu_PlayRowText adds the scroll
    // position.
    if (n < PRACTICE_MENU_PLAY_ROWS) {
        *c->text = PracticeMenu_PlayRowText(static_cast<int32_t>(n));
    } else if (n == kHeader) {
        if (g_menu.playbook >= 0 && g_menu.playbook < PRACTICE_MENU_QUICK_BOOK) *c->text = PlayList_GetName(g_menu.playbook);
    }
}

void DefenceText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    // Numbers from PRACTICE_MENU_DEFENCE_ROWS upwards leave their field's text unchanged.
    if (c->text != nullptr && c->user.word < PRACTICE_MENU_DEFENCE_ROWS) *c->text = PracticeMenu_DefenceRowText(static_cast<int32_t>(c->user.word));
}

// Must stay above the text tables: globals in one source file are initialised in order, and
// NumberedTexts reads this hash while building them.
const NAME_HASH kLabel = Hash_NarrowConst("label");

template <int N>
struct TEXT_TABLE {
    // The one entry beyond N is the zeroed end mark.
    LAYOUT_TEXT_ENTRY entries[N + 1];
};

struct EXTRA_TEXT {
    const char* element;
    uint32_t word;
    const char* field = "label";  // null: any field
};

// One entry per numbered element ("<prefix>0" ...), then the extra elements, then the end.
template <int N, int X = 1>
TEXT_TABLE<N + X> NumberedTexts(const char* prefix, MENU_CALLBACK function, const EXTRA_TEXT (&extras)[X])
{
    TEXT_TABLE<N + X> t{};
    for (int32_t i = 0; i < N; ++i) {
        char name[16] = {};
        int32_t k = 0;
        // At most 12 characters of the prefix are copied, which leaves room in the 16 for the
        // digit and the closing zero. The prefix "row_" with i = 3 gives "row_3".
        while (prefix[k] != 0 && k < 12) {
            name[k] = prefix[k];
            ++k;
        }
        name[k] = static_cast<char>('0' + i);
        t.entries[i] = {Hash_Narrow(name), kLabel, function, static_cast<uint32_t>(i)};
    }
    for (int32_t x = 0; x < X; ++x) {
        // A null field name becomes the hash 0, which stands for any field of the element.
        const NAME_HASH field = extras[x].field != nullptr ? Hash_Narrow(extras[x].field) : 0;
        // The extras keep their order, so the summary's entry for any field stays behind the ones
        // that name a field.
        t.entries[N + x] = {Hash_Narrow(extras[x].element), field, function, extras[x].word};
    }
    t.entries[N + X] = {0, 0, nullptr, 0};
    return t;
}

// The summary: the playbook's name, three fixed lines and the defence's name; any other field
// its own text. Each entry's second caption is its "detail".
const EXTRA_TEXT kMainExtras[] = {
    {"summary", kSummaryPlaybook, "playbook"}, {"summary", kSummaryLine, "line_0"}, {"summary", kSummaryLine + 1, "line_1"},
    {"summary", kSummaryLine + 2, "line_2"},   {"summary", kSummary},               {"summary", kSummaryOther, nullptr},
    {"entry_0", kEntryDetail, "detail"},       {"entry_1", kEntryDetail + 1, "detail"}, {"entry_2", kEntryDetail + 2, "detail"},
    {"entry_3", kEntryDetail + 3, "detail"},   {"entry_4", kEntryDetail + 4, "detail"}, {"caption", kCaption},
    {"state", kState},                         {"hint", kHint},
};
// Taken from the array itself, so a new extra enlarges the table too. The 14 extras and 5 entries
// make 19, and the end mark the twentieth.
constexpr int kMainExtraCount = sizeof(kMainExtras) / sizeof(kMainExtras[0]);
const EXTRA_TEXT kListExtras[] = {{"header", kHeader}};
const TEXT_TABLE<PRACTICE_MENU_ENTRIES + kMainExtraCount> kMainTexts =
    NumberedTexts<PRACTICE_MENU_ENTRIES, kMainExtraCount>("entry_", MainText, kMainExtras);
const TEXT_TABLE<PRACTICE_MENU_PLAY_ROWS + 1> kOffenceTexts = NumberedTexts<PRACTICE_MENU_PLAY_ROWS>("row_", OffenceText, kListExtras);
const TEXT_TABLE<PRACTICE_MENU_DEFENCE_ROWS + 1> kDefenceTexts = NumberedTexts<PRACTICE_MENU_DEFENCE_ROWS>("row_", DefenceText, kListExtras);

// These tables point into the text tables above rather than copying them, so those must live as
// long as the menu pages do.
const LAYOUT_CALLBACK_TABLE kMainCallbacks = {kMainTexts.entries, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
const LAYOUT_CALLBACK_TABLE kOffenceCallbacks = {kOffenceTexts.entries, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
const LAYOUT_CALLBACK_TABLE kDefenceCallbacks = {kDefenceTexts.entries, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

}  // namespace

// Frame and ListRow recognise pages by the address of their definition. The home and away pages of
// a list differ in name and layout but share events and texts.
const MENU_DEFINITION PlayPracticeMenu = OverGameMenu_Page(u"PlayPracticeMenu", kMainEvents, u"playpractice_main", &kMainCallbacks);
const MENU_DEFINITION PlayPracticeMenu_HomeOffenseMenu =
    OverGameMenu_Page(u"PlayPracticeMenu_HomeOffenseMenu", kOffenceEvents, u"playpractice_home_offense", &kOffenceCallbacks);
const MENU_DEFINITION PlayPracticeMenu_AwayOffenseMenu =
    OverGameMenu_Page(u"PlayPracticeMenu_AwayOffenseMenu", kOffenceEvents, u"playpractice_away_offense", &kOffenceCallbacks);
const MENU_DEFINITION PlayPracticeMenu_HomeDefenseMenu =
    OverGameMenu_Page(u"PlayPracticeMenu_HomeDefenseMenu", kDefenceEvents, u"playpractice_home_defense", &kDefenceCallbacks);
const MENU_DEFINITION PlayPracticeMenu_AwayDefenseMenu =
    OverGameMenu_Page(u"PlayPracticeMenu_AwayDefenseMenu", kDefenceEvents, u"playpractice_away_defense", &kDefenceCallbacks);

int32_t PracticeMenu_CountPlays(int32_t playbook, int32_t category)
{
    // The quick plays have no categories, so their book is empty under any single category.
    if (playbook == PRACTICE_MENU_QUICK_BOOK) return category == PRACTICE_MENU_ALL_PLAYS ? kQuickPlays : 0;
    if (playbook < 0 || playbook >= PRACTICE_MENU_QUICK_BOOK) return 0;
    int32_t n = 0;
    for (PLAY_REF r = PlayList_GetFirst(playbook); r != 0; r = PlayList_GetNext(playbook, r)) {
        if (Listed(category, Play_Get(r))) ++n;
    }
    return n;
}

// Uses the same Listed test as PracticeMenu_CountPlays, so an n below that count finds a play. A
// negative n, one past the end or an unknown book gives 0.
PLAY_REF PracticeMenu_GetPlay(int32_t playbook, int32_t category, int32_t n)
{
    if (n < 0) return 0;
    if (playbook == PRACTICE_MENU_QUICK_BOOK) {
        return category == PRACTICE_MENU_ALL_PLAYS && n < kQuickPlays ? kQuickPlay + static_cast<PLAY_REF>(n) : 0;
    }
    if (playbook < 0 || playbook >= PRACTICE_MENU_QUICK_BOOK) return 0;
    int32_t k = 0;
    for (PLAY_REF r = PlayList_GetFirst(playbook); r != 0; r = PlayList_GetNext(playbook, r)) {
        // k goes up only for listed plays, because the right side of && is skipped otherwise. If
        // the first and third plays are listed and the second is not, n = 1 returns the third.
        if (Listed(category, Play_Get(r)) && k++ == n) return r;
    }
    return 0;
}

int32_t PracticeMenu_CountRows(int32_t playbook, int32_t category)
{
    // The added row is the choice of no play, so the quick book has 4 + 1 = 5 rows when all plays
    // are shown.
    return PracticeMenu_CountPlays(playbook, category) + (category == PRACTICE_MENU_ALL_PLAYS ? 1 : 0);
}

// Takes a defence in the settings' numbering. Row 0 is PLAY_PRACTICE_DEFENCE_SET, row 1 takes
// whatever matches nothing else, and the calls follow from row 2: settings 3 is 2 in the menu's
// numbering and lands on row 4.
int32_t PracticeMenu_DefenceRow(int32_t defence)
{
    const int32_t own = FromSettings(defence);
    if (own == PLAY_PRACTICE_DEFENCE_SET) return 0;
    return own >= 0 && own <= 8 ? own + 2 : 1;
}

// Returns the menu's numbering, not the settings': row 4 gives 2. The value must pass through
// ToSettings before it goes back to PracticeMenu_DefenceRow or to the practice settings.
int32_t PracticeMenu_RowDefence(int32_t row)
{
    if (row <= 0) return PLAY_PRACTICE_DEFENCE_SET;
    return row == 1 ? -1 : row - 2;
}

void PracticeMenu_Open(MENU_CONTROLLER* controller)
{
    g_menu.animation = 0;
    g_menu.firstHighlight = 0;
    for (int32_t slot : {1, 1, 2, 2}) OverlayScene_Hide(slot);
    // Without a running help bar there is nothing to reset, and the menu opens just the same.
    if (LAYOUT_INSTANCE* bar = HelpBarLayout()) {
        for (const char16_t* clip : {u"reset_0", u"reset_1", u"reset_2"}) Layout_PlayElementAnim(bar, Hash_Wide(u"help"), Hash_Wide(clip));
    }
    Menu_Push(controller, &PlayPracticeMenu);
}

void PracticeOverlay_Draw()
{
    // Outside this game type and practice kind the function returns at once and does not touch the
    // help bar.
    if (GameSettings_GetGameType() != 4 || GameSettings_GetPracticeKind() != 4) return;
    if (g_menu.open) {
        if (Overlay_IsShowingByName(kHelpBar)) Overlay_StopByName(kHelpBar);
        return;
    }
    // The call that shows the bar ends there, and its layout is looked up from the next call on.
    if (!Overlay_IsShowingByName(kHelpBar)) {
        Overlay_ShowByName(kHelpBar, 0, -1.0f);
        return;
    }
    LAYOUT_INSTANCE* bar = HelpBarLayout();
    if (bar == nullptr) return;
    const int32_t mode = PlayPractice_GetResult();
    // The mode's clip plays once per change, as helpBarMode remembers the last one. Results other
    // than 2 and 3 leave the bar as it was.
    if ((mode == 2 || mode == 3) && mode != g_menu.helpBarMode) {
        g_menu.helpBarMode = mode;
        Layout_PlayElementAnim(bar, Hash_Wide(u"help"), Hash_Wide(mode == 2 ? u"mode_2" : u"mode_3"));
    }
    Layout_SetElementVisible(bar, 1, Hash_Wide(u"help"));
}

TEXT_HANDLE PracticeMenu_PlayRowText(int32_t row)
{
    const bool all = g_menu.category == PRACTICE_MENU_ALL_PLAYS;
    const int32_t n = g_menu.playTop + row;
    // The row is a screen position. With playTop at 3, row 2 is list row 5, which is play 4 when
    // all plays are shown. Screen rows beyond the end get their own text, so a short list still
    // fills its fields.
    if (row < 0 || n >= PracticeMenu_CountRows(g_menu.playbook, g_menu.category)) return Static(kPastTheList);
    if (all && n == 0) return Static(kNoneText);
    TEXT_HANDLE text;
    Play_GetName(&text, PracticeMenu_GetPlay(g_menu.playbook, g_menu.category, all ? n - 1 : n));
    return text;
}

TEXT_HANDLE PracticeMenu_DefenceRowText(int32_t row)
{
    if (row == 0) return Static(0xDFD0E427u);
    if (row == 1) return Static(kNoneText);
    if (row < 2 || row >= PRACTICE_MENU_DEFENCE_ROWS) return Static(kPastTheList);
    // The defence calls' names by their packed ids: no play record holds them.
    TEXT_HANDLE text;
    // Rows count up from the first call's id: row 2 is 0x50000 and row 4 is 0x50002.
    QuickPlay_GetPlayName(&text, static_cast<int32_t>(kDefenceSetPlay) + row - 2);
    return text;
}

// Points at the live state, so what the caller reads changes as the menu runs.
const PRACTICE_MENU_STATE* PracticeMenu_GetState() { return &g_menu; }

void PracticeMenu_Reset()
{
    // Clears the open and changed flags too, so choices not yet written to the practice settings
    // are lost.
    g_menu = PRACTICE_MENU_STATE{};
    g_menu.playbook = -1;
    g_menu.category = PRACTICE_MENU_ALL_PLAYS;
}
