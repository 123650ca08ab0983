/*
 * Runs the offence and defence playbook screens: a list of plays by category, a looping diagram of
 * the selected play, and the assignment of plays to quick-play slots. g_book holds the playbook,
 * category, row and preview. Whatever changes one of the first three must call
 * PlaybookMenu_SelectPlay afterwards, because the preview is cached. Entering picks the playbook
 * and counts its categories, the ready event sets up the diagram, each frame advances it and
 * places the markers, and the routes are drawn after the page. Assignments raise g_changed, which
 * leaving turns into a save request.
 */
#include "hpl/code/menus/playbookmenu.h"

#include "basketball/code/ai/playrun.h"
#include "basketball/code/ai/playstep.h"
#include "basketball/code/quickplays.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/layoutdraw.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/pagebehaviour.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/scenelookup.h"
#include "common/code/online/inputsync.h"
#include "common/code/roster/standings.h"
#include "common/code/shell/userslot.h"
#include "hpl/code/menus/playdiagram.h"
#include "gfx/material.h"
#include "gfx/view.h"
#include "core/hash.h"
#include "common/code/shell/gamequeries.h"
#include "basketball/code/ai/playnames.h"
#include "hpl/code/menus/pauseservices.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/menus/slideonnavbars.h"

namespace {

// Belongs to the offence screen, which resets it on entry and on exit. The defence screen keeps
// only its row, in g_defenceRow.
PLAYBOOK_MENU_STATE g_book;
alignas(16) CAMERA_VIEW g_flat;  // the flat screen view the diagram's lines are drawn in
// Shared by both screens: raised by Assign, cleared on entry, and used up by NoteChange on exit.
int32_t g_changed;
int32_t g_defenceRow;  // the defensive screen's row under the cursor

constexpr int32_t kPads = 14;
constexpr int32_t kFranchise = 2;
// Option texts in slot order; the index here plus 1 is the popup's answer for that slot.
constexpr uint32_t kSlotOptions[QUICKPLAY_SLOTS] = {0x700E56CFu, 0xDAA8543Bu, 0x0C09E37Fu, 0xA6AFE18Bu,
                                                    0xAFC2415Du, 0x31120C05u, 0xC832CEDFu, 0x85AA12EDu};
constexpr uint32_t kNoSlotOption = 0xEFA0C8D5u;

// Tells whether the category keys may stop here. Empty categories are passed over, and so are 21
// to 23 even when plays were counted in them.
bool Offered(int32_t category)
{
    return category >= 0 && category < PLAYBOOK_MENU_CATEGORIES && (category < 21 || category > 23) &&
           g_book.counts[category] != 0;
}

// Id 0 means no play throughout this code and is not looked up.
const PLAY_DATA* PlayOf(uint32_t id) { return id != 0 ? Play_Get(id) : nullptr; }

bool InCategory(const PLAY_DATA* play, int32_t category)
{
    return play != nullptr && (category == PLAYBOOK_CATEGORY_ALL || Play_GetCategory(play->type) == category);
}

// The league modes whose selector walks the league's teams.
bool LeagueTeams() { return GameMode_GetType() == 1 || GameMode_GetType() == 5; }

// The league team whose staff playbook is the one shown, -1 for none.
int32_t LeagueTeamOfPlaybook()
{
    for (int32_t t = 0; t < GameMode_GetTeamCount(); ++t) {
        if (static_cast<int32_t>(RosterTeam_GetHeadStaffValue(GameMode_GetTeam(t))) == g_book.playbook) return t;
    }
    return -1;
}

void StaffPlaybookOf(int32_t team)
{
    // The comparison is unsigned, so every value that is not a playbook index, however large, ends
    // up at the special playbook.
    const uint32_t value = RosterTeam_GetHeadStaffValue(GameMode_GetTeam(team));
    g_book.playbook = value < QUICKPLAY_PLAYBOOKS ? static_cast<int32_t>(value) : QUICKPLAY_SPECIAL_PLAYBOOK;
}

// The order matters: the row goes back to 0 and the categories are recounted before the play is
// selected, since the selection reads both. Callers that pass null refresh the lists themselves.
void AfterPlaybookStep(MENU_CONTROLLER* c)
{
    g_book.row = 0;
    PlaybookMenu_CountCategories();
    PlaybookMenu_SelectPlay();
    if (c != nullptr) Menu_RefreshLists(c);
}

// The pausing pad plays for the home side: its working copy is side 0.
int32_t GameSide() { return GameSettings_GetControllerSide(Pause_GetPad()) == 1 ? 0 : 1; }

// The set low bit marks the handle as a static text id rather than the address of a built text.
TEXT_HANDLE Static(uint32_t id) { return TEXT_HANDLE(id | 1u); }

// For a change of category. It does not recount, unlike AfterPlaybookStep, because
// PlaybookMenu_CountCategories would move any category but ALL back to the first one offered and
// so undo the step.
void ResetList(MENU_CONTROLLER* c)
{
    g_book.row = 0;
    if (c != nullptr) Menu_RefreshLists(c);
    PlaybookMenu_SelectPlay();
}

// The slot popup over a play: 1 to 8 the slot chosen, anything else none.
int32_t AskSlot(MENU_CONTROLLER* c, uint32_t play)
{
    // Room for the eight slots, the choice of no slot and a closing entry with an empty handle.
    POPUP_OPTION options[PLAYBOOK_MENU_OPTIONS + 1];
    // Slot 0 answers 1, and so on up to 8, which leaves 0 free to mean no slot.
    for (int32_t s = 0; s < QUICKPLAY_SLOTS; ++s) options[s] = {Static(kSlotOptions[s]), s + 1};
    options[QUICKPLAY_SLOTS] = {Static(kNoSlotOption), 0};
    options[PLAYBOOK_MENU_OPTIONS] = {TEXT_HANDLE(), 0};
    TEXT_HANDLE title{};
    QuickPlay_GetPlayName(&title, static_cast<int32_t>(play));
    const int32_t pad = Menu_GetPad(c);
    // Kind 8 is used only in a loaded game when the menu's pad is not an active slot.
    const int32_t kind = !GameQuery_IsLoaded() || InputSync_IsSlotActive(pad) ? 5 : 8;
    POPUP_DIALOG popup;
    Popup_Init(&popup);
    const int32_t answer = Popup_ShowWithKind(&popup, title, options, nullptr, c, 1, pad, nullptr, 0, 0, kind);
    Popup_Release(&popup);
    // The popup shows the title, so the handle is released only once the popup is finished with.
    TextHandle_Release(&title);
    return answer;
}

// Raises user-slot word 0, the same word the option screens use to ask for their save. Clearing
// the flag makes the request once per set of changes.
void NoteChange()
{
    if (!g_changed) return;
    UserSlot_SetState(0, 1);
    g_changed = 0;
}

}  // namespace

// Five player markers in player order, then the ball. PlaybookMenu_PlaceMarkers uses the player
// number as the index, so the order must not change.
const uint32_t PlaybookMenu_Markers[6] = {0x13DA9B98u, 0x38F7C85Bu, 0x4FF0F8CDu, 0x64DDAB0Eu, 0x3DD7FFA7u, PLAYBOOK_BALL_MARKER};

const PLAYBOOK_MENU_STATE* PlaybookMenu_GetState() { return &g_book; }
int32_t PlaybookMenu_IsChanged() { return g_changed; }

int32_t Play_GetCategory(int32_t type)
{
    // Types come from the playbook file and downloads: a category past the 32 counted is refused.
    int32_t category = 0;
    // A type below 0x10000 is its own category. Types 0x10000 to 0x1FFFF follow from 24 upward:
    // 0x10002 gives 2 + 24 = 26.
    if (type >= 0 && type < 0x10000) category = type;
    else if ((type & ~0xFFFF) == 0x10000) category = (type & 0xFFFF) + 24;
    // Types of neither form, negative ones included, keep category 0. Callers must test for -1
    // before using the result as an index.
    return category < PLAYBOOK_MENU_CATEGORIES ? category : -1;
}

// Only stores the index, and ignores one out of range. Counts, row and preview still belong to the
// old playbook until the caller recounts and selects.
void PlaybookMenu_SetPlaybook(int32_t playbook)
{
    if (playbook >= 0 && playbook < QUICKPLAY_PLAYBOOKS) g_book.playbook = playbook;
}

// Keeps g_book.category a valid index into counts, which the row count and the category walks rely
// on. The preview is not updated here.
void PlaybookMenu_SetCategory(int32_t category)
{
    if (category >= 0 && category < PLAYBOOK_MENU_CATEGORIES) g_book.category = category;
}

// Rebuilds the counts, which double as the list's row count, from a walk of the current playbook.
void PlaybookMenu_CountCategories()
{
    for (int32_t& n : g_book.counts) n = 0;
    for (PLAY_REF ref = PlayList_GetFirst(g_book.playbook); ref != 0; ref = PlayList_GetNext(g_book.playbook, ref)) {
        const PLAY_DATA* play = Play_Get(ref);
        const int32_t category = play != nullptr ? Play_GetCategory(play->type) : -1;
        if (category < 0) continue;
        // A play is counted twice, under its own category and under ALL.
        ++g_book.counts[category];
        ++g_book.counts[PLAYBOOK_CATEGORY_ALL];
    }
    if (g_book.quickPlays) {
        // The built-in quick plays are not in the playbook's list, so they are added by number.
        // PlaybookMenu_GetPlay puts them behind the playbook's own plays, which matches these
        // counts.
        g_book.counts[PLAYBOOK_CATEGORY_ALL] += PLAYBOOK_MENU_QUICK_PLAYS;
        g_book.counts[PLAYBOOK_CATEGORY_QUICK] = PLAYBOOK_MENU_QUICK_PLAYS;
    }
    // ALL survives a recount. Any other selection moves to the lowest-numbered category offered,
    // or to 0 when there is none.
    if (g_book.category == PLAYBOOK_CATEGORY_ALL) return;
    int32_t first = 0;
    for (int32_t c = 0; c < PLAYBOOK_MENU_CATEGORIES; ++c) {
        if (Offered(c)) {
            first = c;
            break;
        }
    }
    g_book.category = first;
}

// Finds the nth play by walking the playbook from its start, so the cost grows with the row. The
// result is a play id, or 0 when there is no such row.
uint32_t PlaybookMenu_GetPlay(int32_t playbook, int32_t category, int32_t n)
{
    if (n < 0) return 0;
    int32_t matches = 0;
    for (PLAY_REF ref = PlayList_GetFirst(playbook); ref != 0; ref = PlayList_GetNext(playbook, ref)) {
        if (!InCategory(Play_Get(ref), category)) continue;
        if (matches++ == n) return ref;
    }
    // The walk ended without a hit, so matches is now the total and cannot exceed n. The rest
    // indexes the quick plays: with 10 plays under ALL, row 10 gives k = 0, the first quick play.
    const int32_t k = n - matches;
    if ((category == PLAYBOOK_CATEGORY_QUICK || category == PLAYBOOK_CATEGORY_ALL) && k < PLAYBOOK_MENU_QUICK_PLAYS)
        return PLAYBOOK_QUICK_PLAY + static_cast<uint32_t>(k);
    return 0;
}

// Goes once round the categories and stops on reaching the current one, which then stays selected.
// The caller must reset the list afterwards, as the row and the preview still refer to the old
// category.
void PlaybookMenu_NextCategory()
{
    for (int32_t c = (g_book.category + 1) % PLAYBOOK_MENU_CATEGORIES; c != g_book.category;
         c = (c + 1) % PLAYBOOK_MENU_CATEGORIES) {
        if (Offered(c)) {
            g_book.category = c;
            return;
        }
    }
}

void PlaybookMenu_PrevCategory()
{
    // Adding the count less one steps back without going negative: with 32 categories, 0 leads to
    // 31.
    for (int32_t c = (g_book.category + PLAYBOOK_MENU_CATEGORIES - 1) % PLAYBOOK_MENU_CATEGORIES; c != g_book.category;
         c = (c + PLAYBOOK_MENU_CATEGORIES - 1) % PLAYBOOK_MENU_CATEGORIES) {
        if (Offered(c)) {
            g_book.category = c;
            return;
        }
    }
}

// With a game loaded or in franchise mode the playbook is fixed, so the answer is 1 and the
// selector's side texts are not filled in.
int32_t PlaybookMenu_PlaybookCount()
{
    if (GameQuery_IsLoaded() || GameMode_GetType() == kFranchise) return 1;
    if (LeagueTeams()) return GameMode_GetTeamCount();
    return QUICKPLAY_PLAYBOOKS;
}

void PlaybookMenu_NextPlaybook()
{
    if (GameQuery_IsLoaded() || GameMode_GetType() == kFranchise) return;
    if (LeagueTeams()) {
        const int32_t count = GameMode_GetTeamCount();
        if (count <= 0) return;
        // When no team matches, the search gives -1 and the step leads to team 0; after the last
        // team the remainder leads back to 0.
        StaffPlaybookOf((LeagueTeamOfPlaybook() + 1) % count);
    } else {
        g_book.playbook = g_book.playbook + 1 >= QUICKPLAY_PLAYBOOKS ? 0 : g_book.playbook + 1;
    }
    // Null because the caller refreshes the lists once this returns.
    AfterPlaybookStep(nullptr);
}

void PlaybookMenu_PrevPlaybook()
{
    if (GameQuery_IsLoaded() || GameMode_GetType() == kFranchise) return;
    if (LeagueTeams()) {
        const int32_t count = GameMode_GetTeamCount();
        if (count <= 0) return;
        const int32_t team = LeagueTeamOfPlaybook();
        // Both the first team (0) and no match (-1) lead to the last team.
        StaffPlaybookOf(team <= 0 ? count - 1 : team - 1);
    } else {
        g_book.playbook = g_book.playbook == 0 ? QUICKPLAY_PLAYBOOKS - 1 : g_book.playbook - 1;
    }
    AfterPlaybookStep(nullptr);
}

// Valid only after a count; it includes the quick plays when they are shown.
int32_t PlaybookMenu_RowCount() { return g_book.counts[g_book.category]; }

// Stops at both ends of the list instead of wrapping. Setting the row it is already on is ignored,
// so the running preview does not start over.
void PlaybookMenu_SetRow(int32_t row)
{
    if (row < 0 || row >= PlaybookMenu_RowCount() || row == g_book.row) return;
    g_book.row = row;
    PlaybookMenu_SelectPlay();
}

// ---- The preview ----

int32_t PlaybookMenu_BeatEnd(const PLAY_DATA* play, int32_t from, int32_t beats)
{
    if (play == nullptr) return 0;
    // The stored word count comes from play data, so it is capped at the size this code reads.
    const int32_t count = play->wordCount < PLAY_MAX_WORDS ? play->wordCount : PLAY_MAX_WORDS;
    int32_t at = from < 0 ? 0 : from;
    // One beat is one step of the play, and from must be the first word of a step. With steps of 3
    // and 2 words, two beats from 0 end at word 5.
    for (int32_t b = 0; b < beats && at < count; ++b) {
        // The end word is not stepped over, so calling again from there returns the same index.
        if (PlayInstr_GetOpcode(play->words[at]) == PLAY_END) break;
        const int32_t length = Play_GetStepLength(play->words, count, at);
        if (length <= 0) break;  // a broken step ends the walk
        at += length;
    }
    return at;
}

// Counts steps until BeatEnd no longer moves, which happens at the end word, at a broken step and
// at the last word. A null play has no beats.
int32_t PlaybookMenu_CountBeats(const PLAY_DATA* play)
{
    int32_t beats = 0;
    for (int32_t at = 0, next = 0; play != nullptr; at = next, ++beats) {
        next = PlaybookMenu_BeatEnd(play, at, 1);
        if (next == at) break;
    }
    return beats;
}

// Clears the preview before the lookup, so that a row without a play leaves nothing of the
// previous one behind.
void PlaybookMenu_SelectPlay()
{
    g_book.timer = PLAYBOOK_BEAT_SECONDS;
    g_book.previewPlay = nullptr;
    g_book.stepWords = g_book.beat = g_book.beatCount = 0;
    const uint32_t id = PlaybookMenu_GetPlay(g_book.playbook, g_book.category, g_book.row);
    // Quick plays have ids but no steps to show. Without a preview play, the diagram gives way to
    // the description.
    if (id == 0 || (id >= PLAYBOOK_QUICK_PLAY && id < PLAYBOOK_QUICK_PLAY + static_cast<uint32_t>(PLAYBOOK_MENU_QUICK_PLAYS))) return;
    g_book.previewPlay = PlayOf(id);
    g_book.beatCount = PlaybookMenu_CountBeats(g_book.previewPlay);
}

// Moves the preview on by one beat each time the timer runs out, then starts over.
void PlaybookMenu_Animate(float dt)
{
    if (g_book.previewPlay == nullptr) return;
    g_book.timer -= dt;
    if (g_book.timer >= 0.0f) return;
    // The beat runs from 0 to beatCount inclusive, so a play of 3 beats shows 4 stages: the
    // formation and the court after each step.
    if (g_book.beat < g_book.beatCount) {
        ++g_book.beat;
        // Worked out from the start of the play each time, so stepWords always falls on the first
        // word of a step.
        g_book.stepWords = PlaybookMenu_BeatEnd(g_book.previewPlay, 0, g_book.beat);
    } else {
        g_book.beat = 0;
        g_book.stepWords = 0;
    }
    // Set afresh rather than added to, so a long frame moves the preview by one beat at most.
    g_book.timer = PLAYBOOK_BEAT_SECONDS;
}

// Maps the court onto the screen: x is scaled by -0.16, which mirrors it, and court z becomes
// screen y. With the court element at 0, the point x = 100, z = 50 lands at x = -16 + 110 = 94 and
// y = 8 - 130 = -122.
void PlaybookMenu_SetCourtTransform(const VECTOR4* court)
{
    float* m = g_book.courtMatrix;
    for (int32_t i = 0; i < 16; ++i) m[i] = 0.0f;
    m[0] = -0.16f;  // [0][0]
    m[9] = 0.16f;   // [2][1]
    m[15] = 1.0f;
    // The diagram's lines lie 50 above the court, the markers 45.
    m[12] = court->x + 110.0f;
    m[13] = court->y - 130.0f;
    // Gives the height of the markers; PlaybookMenu_SetupOffense adds the 5 back for the lines.
    m[14] = court->z + 50.0f - 5.0f;
}

namespace {

// Applies the preview play's step at word `at` to the court; the words it took, 0 at the end of
// the steps or a broken one.
int32_t ApplyStep(PLAY_RUN_STATE* court, int32_t at)
{
    // Callers must have checked that there is a preview play.
    const PLAY_DATA* play = g_book.previewPlay;
    const int32_t count = play->wordCount < PLAY_MAX_WORDS ? play->wordCount : PLAY_MAX_WORDS;
    if (at < 0 || at >= count) return 0;
    const int32_t opcode = PlayInstr_GetOpcode(play->words[at]);
    const int32_t length = Play_GetStepLength(play->words, count, at);
    PLAY_STEP* step = Play_GetStepPrototype(opcode);
    // Any of these ends the caller's loop, because 0 words taken means there is nothing further to
    // apply.
    if (opcode == PLAY_END || length <= 0 || step == nullptr) return 0;
    // Mark is not given the words, so they must be unpacked into the step first.
    step->Unpack(&play->words[at], 1.0f, 1.0f);
    step->Mark(court);
    return length;
}

// The formation, then every step before word `words`.
void BuildCourt(PLAY_RUN_STATE* court, int32_t words)
{
    *court = PLAY_RUN_STATE{};
    // The court is rebuilt from the formation on every call. That is why the preview can jump back
    // to beat 0 without undoing any step.
    Play_InitSlots(court, g_book.previewPlay->set, 1.0f, 1.0f);
    // The body is empty because the condition applies the step; a result of 0 stops the loop
    // before words is reached.
    for (int32_t at = 0, n = 0; at < words && (n = ApplyStep(court, at)) > 0; at += n) {
    }
}

}  // namespace

// Returns 0 and leaves the outputs untouched when there is no preview. ballHolder may be null.
int32_t PlaybookMenu_BuildCourt(int32_t words, VECTOR4 positions[5], int32_t* ballHolder)
{
    if (g_book.previewPlay == nullptr) return 0;
    PLAY_RUN_STATE court;
    BuildCourt(&court, words);
    for (int32_t i = 0; i < PLAY_PLAYERS; ++i) positions[i] = court.slots[i].target;
    if (ballHolder != nullptr) *ballHolder = court.ballSlot;
    return 1;
}

// Draws what happens in the coming beat: it builds the court as it stands before that beat,
// applies the beat and draws the actions the step has set.
void PlaybookMenu_DrawRoutes()
{
    if (g_book.previewPlay == nullptr) return;
    PLAY_RUN_STATE court;
    BuildCourt(&court, g_book.stepWords);
    // The steps already played have left their actions in the slots. Without this reset their
    // routes would be drawn again with the new ones.
    for (PLAY_SLOT& slot : court.slots) slot.action = PLAY_ACTION_IDLE;
    const int32_t end = PlaybookMenu_BeatEnd(g_book.previewPlay, g_book.stepWords, 1);
    for (int32_t at = g_book.stepWords, n = 0; at < end; at += n) {
        // Read before the step is applied, because a pass can move the ball. The highlighted route
        // is that of the player who held it when the step began.
        const int32_t holder = court.ballSlot;
        if ((n = ApplyStep(&court, at)) <= 0) break;
        for (int32_t i = 0; i < PLAY_PLAYERS; ++i) {
            switch (court.slots[i].action) {
            case PLAY_ACTION_MOVING: PlayDiagram_DrawRoute(&court, i, 0, i == holder ? PLAYART_HIGHLIGHT : PLAYART_GREY); break;
            case PLAY_ACTION_SCREENING: PlayDiagram_DrawScreenMark(&court, i); break;
            case PLAY_ACTION_PASSING: PlayDiagram_DrawRoute(&court, i, 1, PLAYART_BLACK); break;
            default: break;
            }
        }
    }
}

// Court with markers and description exclude each other: one of them is shown depending on whether
// there is a preview play.
void PlaybookMenu_ShowDiagram(LAYOUT_INSTANCE* layout)
{
    if (layout == nullptr) return;
    const int32_t court = g_book.previewPlay != nullptr ? 1 : 0;
    Layout_SetElementVisible(layout, 0, PLAYBOOK_HIDDEN);
    Layout_SetElementVisible(layout, court, PLAYBOOK_COURT);
    // Six elements, so the ball is shown and hidden along with the players.
    for (uint32_t marker : PlaybookMenu_Markers) Layout_SetElementVisible(layout, court, marker);
    Layout_SetElementVisible(layout, 1 - court, PLAYBOOK_DESCRIPTION);
}

void PlaybookMenu_PlaceMarkers(LAYOUT_INSTANCE* layout)
{
    VECTOR4 at[PLAY_PLAYERS];
    int32_t holder = -1;
    // Without a layout or a preview the markers stay where they were; PlaybookMenu_ShowDiagram has
    // hidden them in the second case.
    if (layout == nullptr || !PlaybookMenu_BuildCourt(g_book.stepWords, at, &holder)) return;
    const float* m = g_book.courtMatrix;
    for (int32_t i = 0; i < PLAY_PLAYERS; ++i) {
        // The court transform written out for the two axes that matter, with the same elements the
        // lines use.
        const float x = at[i].x * m[0] + m[12], y = at[i].z * m[9] + m[13];
        // Each marker gets its own depth, so overlapping ones do not share one. With the court at
        // 0 they lie at 49, 53, 57, 61 and 65.
        const float z = m[14] + 4.0f * static_cast<float>(i + 1);
        const VECTOR4 marker{x, y, z, 0.0f};
        Layout_SetElementOffset(layout, &marker, PlaybookMenu_Markers[i]);
        if (i != holder) continue;
        // Set off by 5 in both directions and 4 in depth from its holder's marker, so that it does
        // not cover it exactly.
        const VECTOR4 ball{x + 5.0f, y + 5.0f, z + 4.0f, 0.0f};
        Layout_SetElementOffset(layout, &ball, PLAYBOOK_BALL_MARKER);
    }
}

// ---- The lists ----

int32_t PlaybookMenu_GetPlaybook() { return g_book.playbook; }

TEXT_HANDLE PlaybookMenu_PlaybookName()
{
    TEXT_HANDLE name{};
    Playbook_GetNameText(&name, g_book.playbook);
    return name;
}

// The row is checked against the count first, so a list cell beyond the end shows the no-play text
// and never a quick play that is not counted.
TEXT_HANDLE PlaybookMenu_PlayCell(int32_t row)
{
    const uint32_t play = row >= 0 && row < PlaybookMenu_RowCount() ? PlaybookMenu_GetPlay(g_book.playbook, g_book.category, row) : 0;
    if (play == 0) return Static(PLAYBOOK_TEXT_NO_PLAY);
    TEXT_HANDLE name{};
    QuickPlay_GetPlayName(&name, static_cast<int32_t>(play));
    return name;
}

TEXT_HANDLE PlaybookMenu_DefenceTitle() { return Static(PLAYBOOK_TEXT_DEFENCE_TITLE); }
// The league modes give one entry for each team, all other modes a single one.
int32_t PlaybookMenu_DefenceSelectorCount() { return LeagueTeams() ? GameMode_GetTeamCount() : 1; }
int32_t PlaybookMenu_DefenceRowCount() { return PLAYBOOK_MENU_DEFENCE_ROWS; }

TEXT_HANDLE PlaybookMenu_CategoryName()
{
    if (g_book.category == PLAYBOOK_CATEGORY_QUICK) return Static(0x7BCA9DB6u);
    if (g_book.category == PLAYBOOK_CATEGORY_ALL) return Static(0xEC42B1F0u);
    // An ordinary category has no name of its own here; it is taken from the type record of the
    // play on the current row. A row without such a play falls back to a fixed text.
    const PLAY_DATA* play = PlayOf(PlaybookMenu_GetPlay(g_book.playbook, g_book.category, g_book.row));
    const PLAY_TYPE_RECORD* type = play != nullptr ? Play_GetTypeRecord(play->type) : nullptr;
    return Static(type != nullptr ? type->nameText : PLAYBOOK_TEXT_NO_SLOT);
}

// ---- Slots ----

int32_t PlaybookMenu_GetSlot(int32_t kind, int32_t slot)
{
    // A loaded game has its own working copy of the slots for each side. Outside a game the slots
    // are those of the playbook shown.
    return GameQuery_IsLoaded() ? GameQuickPlays_Get(GameSide(), kind, slot) : QuickPlaySlots_Get(g_book.playbook, kind, slot);
}

void PlaybookMenu_SetSlot(int32_t kind, int32_t slot, int32_t play)
{
    // Must choose between the two stores just as PlaybookMenu_GetSlot does, or a slot would be
    // written in one place and read back from the other.
    if (GameQuery_IsLoaded()) {
        GameQuickPlays_Set(GameSide(), kind, slot, play);
    } else {
        QuickPlaySlots_Set(g_book.playbook, kind, slot, play);
    }
}

// Returns the first slot that holds the play. Assign swaps rather than copies, which keeps a play
// from being spread over several slots.
int32_t PlaybookMenu_FindSlot(int32_t kind, int32_t play)
{
    for (int32_t s = 0; s < QUICKPLAY_SLOTS; ++s) {
        if (PlaybookMenu_GetSlot(kind, s) == play) return s;
    }
    return -1;
}

namespace {

// Puts a play in a slot, swapping if it already sits in another. With A in slot 2 and B in slot 5,
// assigning B to slot 2 leaves B in 2 and A in 5.
void Assign(int32_t kind, int32_t slot, int32_t play)
{
    if (play == 0 || slot < 0 || slot >= QUICKPLAY_SLOTS) return;
    // Both lookups must come before the first write; afterwards the old play would be gone and the
    // search could find the slot just filled.
    const int32_t old = PlaybookMenu_GetSlot(kind, slot);
    const int32_t held = PlaybookMenu_FindSlot(kind, play);
    PlaybookMenu_SetSlot(kind, slot, play);
    if (held >= 0) PlaybookMenu_SetSlot(kind, held, old);
    g_changed = 1;
}

}  // namespace

void PlaybookMenu_AssignOffense(int32_t slot, int32_t play) { Assign(QUICKPLAY_KIND_OFFENCE, slot, play); }

// A defence row is turned into a play id by adding it to PLAYBOOK_DEFENCE_SET, so the row order is
// the order of those ids.
void PlaybookMenu_AssignDefence(int32_t slot, int32_t row)
{
    if (row < 0 || row >= PLAYBOOK_MENU_DEFENCE_ROWS) return;
    Assign(QUICKPLAY_KIND_DEFENCE, slot, static_cast<int32_t>(PLAYBOOK_DEFENCE_SET) + row);
}

TEXT_HANDLE PlaybookMenu_SlotCell(int32_t kind, int32_t play)
{
    // Play 0 skips the search and shows the no-slot text.
    const int32_t slot = play != 0 ? PlaybookMenu_FindSlot(kind, play) : -1;
    return slot >= 0 ? QuickPlaySlot_GetLabel(slot) : Static(PLAYBOOK_TEXT_NO_SLOT);
}

TEXT_HANDLE PlaybookMenu_SlotPlayText(int32_t slot)
{
    TEXT_HANDLE label = QuickPlaySlot_GetLabel(slot), name{};
    QuickPlay_GetPlayName(&name, PlaybookMenu_GetSlot(QUICKPLAY_KIND_OFFENCE, slot));
    const TEXT_HANDLE format = Static(PLAYBOOK_TEXT_SLOT_PLAY);
    TEXT_HANDLE out{};
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&label), TextArg(&name)}};
    TextHandle_MakeFormatted(&out, &format, args);
    // The formatted text is built from the name, so the name is released only after that.
    TextHandle_Release(&name);
    return out;
}

void PlaybookMenu_ActivateOffense(MENU_CONTROLLER* c, int32_t row)
{
    const uint32_t play = PlaybookMenu_GetPlay(g_book.playbook, g_book.category, row);
    if (play == 0) return;
    const int32_t v = AskSlot(c, play);
    // The popup answers 1 to 8 and the slots are 0 to 7, hence the 1 taken off below. Any other
    // answer leaves the slots as they are.
    if (v < 1 || v > QUICKPLAY_SLOTS) return;
    PlaybookMenu_AssignOffense(v - 1, static_cast<int32_t>(play));
    if (c != nullptr) Menu_RefreshLists(c);
}

void PlaybookMenu_ActivateDefence(MENU_CONTROLLER* c, int32_t row)
{
    if (row < 0 || row >= PLAYBOOK_MENU_DEFENCE_ROWS) return;
    // The popup expects a play id and not a row, so the id is built here just as
    // PlaybookMenu_AssignDefence builds it.
    const int32_t v = AskSlot(c, PLAYBOOK_DEFENCE_SET + static_cast<uint32_t>(row));
    if (v < 1 || v > QUICKPLAY_SLOTS) return;
    PlaybookMenu_AssignDefence(v - 1, row);
    if (c != nullptr) Menu_RefreshLists(c);
}

// ---- Handlers ----

void PlaybookMenu_EnterOffense(MENU_CONTROLLER* c)
{
    // Start from a fresh state, then choose the playbook, then count: the counts are only right
    // for the playbook set at that time.
    g_book = PLAYBOOK_MENU_STATE{};
    g_book.quickPlays = 1;
    g_book.category = PLAYBOOK_CATEGORY_ALL;
    if (GameQuery_IsLoaded()) {
        const int32_t book = GameQuickPlays_GetPlaybook(GameSettings_GetControllerSide(Menu_GetPad(c)) == 2 ? 1 : 0);
        // A game playbook out of range is not taken over, and the initial one stays.
        if (book >= 0 && book < QUICKPLAY_PLAYBOOKS) g_book.playbook = book;
    } else if (GameMode_GetType() == kFranchise || LeagueTeams()) {
        // The first league team stands for the franchise's active team and the modes' user team.
        if (GameMode_GetTeamCount() > 0) StaffPlaybookOf(0);
    }
    g_book.row = 0;
    PlaybookMenu_CountCategories();
    g_changed = 0;
}

void PlaybookMenu_ExitOffense(MENU_CONTROLLER*)
{
    // Leaving is the one moment at which the offence screen's changes become a save request.
    NoteChange();
    g_book = PLAYBOOK_MENU_STATE{};
    // Takes back the diagram transform set in PlaybookMenu_SetupOffense.
    PlayDiagram_ResetTransform();
}

void PlaybookMenu_EnterDefence(MENU_CONTROLLER*)
{
    g_changed = 0;
    g_defenceRow = 0;
}
void PlaybookMenu_ExitDefence(MENU_CONTROLLER*) { NoteChange(); }

// Runs on the ready event, because the diagram is positioned from the layout's court element.
// Without that element the origin is used.
void PlaybookMenu_SetupOffense(MENU_CONTROLLER* c)
{
    LAYOUT_INSTANCE* layout = Menu_GetLayout(c);
    const VECTOR4* court = layout != nullptr ? Layout_GetElementOffset(layout, PLAYBOOK_COURT) : nullptr;
    const VECTOR4 origin{0.0f, 0.0f, 0.0f, 0.0f};
    // Prepares the view that PlaybookMenu_Draw later switches to for the route lines.
    Layout_SetupScreenProjection(&g_flat, Layout_GetScreenView(), &origin);
    PlayDiagram_LoadModels();
    PlaybookMenu_SetCourtTransform(court != nullptr ? court : &origin);
    // The lines lie 5 above the markers.
    float lines[16];
    // A copy is raised, so the markers keep their own height in g_book.courtMatrix: the lines end
    // up at 50 and the markers at 45 above the court.
    for (int32_t i = 0; i < 16; ++i) lines[i] = g_book.courtMatrix[i];
    lines[14] += 5.0f;
    PlayDiagram_SetTransform(lines, 2.0f);
    g_book.row = 0;
    PlaybookMenu_CountCategories();
    PlaybookMenu_SelectPlay();
    // Zero time passes here, so the preview stays at its first stage until frames arrive.
    PlaybookMenu_Animate(0.0f);
    PlaybookMenu_ShowDiagram(layout);
    PlaybookMenu_PlaceMarkers(layout);
    g_book.blink = 0;
}

void PlaybookMenu_SetupDefence(MENU_CONTROLLER*) {}

// Handles the two category buttons, then moves the preview on. With input locked the buttons are
// ignored, but the animation still runs.
void PlaybookMenu_OffenseFrame(MENU_CONTROLLER* c)
{
    if (!Menu_IsInputLocked(c)) {
        const MENU_INPUT_FILTER filter = Menu_GetInputFilter(c);
        for (int32_t pad = 0; pad < kPads; ++pad) {
            // Buttons are read here directly for each pad, so the page's input filter has to be
            // asked by hand; while paused it lets through only the pads allowed to steer.
            if (filter != nullptr && !filter(c, 0, pad)) continue;
            const uint32_t b = Menu_GetPadButtons(c, pad, 0);
            if (!(b & 0xC0u)) continue;
            // Bit 0x80 steps forward and 0x40 back; with both pressed, forward wins.
            if (b & 0x80u) {
                PlaybookMenu_NextCategory();
            } else {
                PlaybookMenu_PrevCategory();
            }
            ResetList(c);
            PlaybookMenu_ShowDiagram(Menu_GetLayout(c));
            // One step per frame, taken from the first pad that asks. The animation and the
            // markers wait for the next frame.
            return;
        }
    }
    PlaybookMenu_Animate(Menu_GetFrameTime(c));
    PlaybookMenu_ShowDiagram(Menu_GetLayout(c));
    PlaybookMenu_PlaceMarkers(Menu_GetLayout(c));
    // Counts frames, not seconds; PlaybookMenu_Text uses it to alternate the slot texts and sets
    // it back.
    ++g_book.blink;
}

void PlaybookMenu_Text(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c->text == nullptr) return;
    // The number comes from the last column of kOffenceTexts and chooses which text this one
    // callback supplies.
    const uint32_t n = c->user.word;
    if (n == 0) {
        Play_GetDescriptionText(c->text, PlaybookMenu_GetPlay(g_book.playbook, g_book.category, g_book.row));
    } else if (n >= 1 && n <= 5) {
        const TEXT_HANDLE format = Static(0xB6D7FC1Cu);
        // Words 1 to 5 belong to the five player markers, and the number passed to the format is
        // zero based, 0 to 4.
        const int32_t position = static_cast<int32_t>(n) - 1;
        TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&position)}};
        TextHandle_MakeFormatted(c->text, &format, args);
    } else if (n >= 6 && n <= 9) {
        // Four text places show eight slots in turn: slots 0 to 3 while blink is under 200, then 4
        // to 7 up to 400. Word 7 at blink 250 shows slot 1 + 4 = 5.
        if (g_book.blink > 400) g_book.blink = 0;
        *c->text = PlaybookMenu_SlotPlayText(static_cast<int32_t>(n - 6) + (g_book.blink < 200 ? 0 : 4));
    } else if (n >= 10 && n <= 17) {
        *c->text = PlaybookMenu_SlotPlayText(static_cast<int32_t>(n - 10));
    } else if (n == 18) {
        *c->text = Static(0x48EBB38Fu);
    } else if (n == 19) {
        *c->text = Static(0xE23A86C9u);
    } else if (n == 20) {
        *c->text = PlaybookMenu_CategoryName();
    } else if (n == 21 || n == 22) {
        // With a single playbook to choose from, the texts beside the selector are not written.
        if (PlaybookMenu_PlaybookCount() >= 2) *c->text = Static(n == 21 ? 0x98F791E3u : 0x9FB01C5Fu);
    } else if (n == 23) {
        *c->text = PlaybookMenu_PlaybookName();
    }
}

void PlaybookMenu_DefenceText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c->text != nullptr) Play_GetDescriptionText(c->text, PLAYBOOK_DEFENCE_SET + static_cast<uint32_t>(g_defenceRow));
}

void PlaybookMenu_MaterialVisible(void* arguments)
{
    LAYOUT_NODE_CONTEXT* c = static_cast<LAYOUT_NODE_CONTEXT*>(arguments);
    // A word of 0 clears the layer mask, which hides the material; any other word sets all layers.
    // A callback without an object is ignored.
    if (MATERIAL* m = static_cast<MATERIAL*>(c->object)) Material_SetLayerMask(m, c->user.word != 0 ? 0xFFFFFFFFu : 0u);
}

namespace {

// Hashes of the node names. Marking the nodes and testing a click use the same constants, so the
// two cannot drift apart.
constexpr NAME_HASH kCategoryPrevious = 0x5FBD89A3u, kCategoryNext = 0x3AFE46A6u;
constexpr NAME_HASH kPlaybookPrevious = 0x53736052u, kPlaybookNext = 0x87325F8Du;

}  // namespace

void PlaybookMenu_MarkHotNodes(MENU_CONTROLLER* c)
{
    static const LAYOUT_NODE_REF kNodes[] = {{PLAYBOOK_SLOT_PANEL, kCategoryPrevious},
                                             {PLAYBOOK_SLOT_PANEL, kCategoryNext},
                                             {PLAYBOOK_SELECTOR, kPlaybookPrevious},
                                             {PLAYBOOK_SELECTOR, kPlaybookNext}};
    // The count must match the entries of kNodes.
    Layout_MarkNodes(Menu_GetLayout(c), kNodes, 4);
}

void PlaybookMenu_PointerClick(MENU_CONTROLLER* c)
{
    // A click counts only when this page is on top, no popup is open and the pointer is over a
    // node and its element.
    if (Menu_IsUnderOverlay(c) || Popup_IsShowing(c) || c->hovered.object == nullptr || c->hovered.element == nullptr) return;
    const char16_t* name = Node_GetText(c->hovered.object, SCENE_PROP_TEXT_NAME);
    // A node without a name gets 0, which matches none of the four names.
    const NAME_HASH kind = name != nullptr ? Hash_Wide(name) : 0u;
    const NAME_HASH element = static_cast<const LAYOUT_ELEMENT*>(c->hovered.element)->name;
    if (element == PLAYBOOK_SLOT_PANEL && (kind == kCategoryPrevious || kind == kCategoryNext)) {
        if (kind == kCategoryPrevious) {
            PlaybookMenu_PrevCategory();
        } else {
            PlaybookMenu_NextCategory();
        }
        ResetList(c);
        PlaybookMenu_ShowDiagram(Menu_GetLayout(c));
    } else if (element == PLAYBOOK_SELECTOR && kind == kPlaybookPrevious) {
        // The playbook arrows send the page's own events, 17 for back and 16 for forward, so
        // pointer and pad take the same way through PrevBook and NextBook.
        Menu_SendEvent(c, 0, 17);
    } else if (element == PLAYBOOK_SELECTOR && kind == kPlaybookNext) {
        Menu_SendEvent(c, 0, 16);
    }
}

// Runs after the page has been drawn, so the route lines lie on top of it.
void PlaybookMenu_Draw(MENU_CONTROLLER* c)
{
    if (GameQuery_IsLoaded() && !InputSync_IsSlotActive(Menu_GetPad(c))) return;
    if (g_book.previewPlay == nullptr) return;
    alignas(16) CAMERA_VIEW kept;
    // The current view is kept and put back, otherwise whatever is drawn next would use the flat
    // view.
    View_GetCurrent(&kept);
    View_Apply(&g_flat);
    PlaybookMenu_DrawRoutes();
    View_Apply(&kept);
}

namespace {

// Row -1 or a row past the end is refused by PlaybookMenu_SetRow, so no test is needed here.
void OffenceUp(MENU_CONTROLLER*) { PlaybookMenu_SetRow(g_book.row - 1); }
void OffenceDown(MENU_CONTROLLER*) { PlaybookMenu_SetRow(g_book.row + 1); }
void OffenceConfirm(MENU_CONTROLLER* c) { PlaybookMenu_ActivateOffense(c, g_book.row); }
void NextBook(MENU_CONTROLLER* c)
{
    PlaybookMenu_NextPlaybook();
    // Needed here because PlaybookMenu_NextPlaybook has no controller to refresh with.
    Menu_RefreshLists(c);
}
void PrevBook(MENU_CONTROLLER* c)
{
    PlaybookMenu_PrevPlaybook();
    Menu_RefreshLists(c);
}

const MENU_ACTION kEnterOffence[] = {MenuAction_Call(PlaybookMenu_EnterOffense), MenuAction_End()};
const MENU_ACTION kExitOffence[] = {MenuAction_Call(PlaybookMenu_ExitOffense), MenuAction_End()};
// The setup runs first, then the nodes the pointer can hit are marked on the same layout.
const MENU_ACTION kSetupOffence[] = {MenuAction_Call(PlaybookMenu_SetupOffense), MenuAction_Call(PlaybookMenu_MarkHotNodes),
                                     MenuAction_End()};
const MENU_ACTION kDraw[] = {MenuAction_Call(PlaybookMenu_Draw), MenuAction_End()};
const MENU_ACTION kClick[] = {MenuAction_Call(PlaybookMenu_PointerClick), MenuAction_End()};
const MENU_ACTION kFrameOffence[] = {MenuAction_Call(PlaybookMenu_OffenseFrame), MenuAction_End()};
const MENU_ACTION kUp[] = {MenuAction_Call(OffenceUp), MenuAction_End()};
const MENU_ACTION kDown[] = {MenuAction_Call(OffenceDown), MenuAction_End()};
const MENU_ACTION kConfirm[] = {MenuAction_Call(OffenceConfirm), MenuAction_End()};
const MENU_ACTION kNextBook[] = {MenuAction_Call(NextBook), MenuAction_End()};
const MENU_ACTION kPrevBook[] = {MenuAction_Call(PrevBook), MenuAction_End()};
const MENU_ACTION kEnterDefence[] = {MenuAction_Call(PlaybookMenu_EnterDefence), MenuAction_End()};
const MENU_ACTION kExitDefence[] = {MenuAction_Call(PlaybookMenu_ExitDefence), MenuAction_End()};
const MENU_ACTION kSetupDefence[] = {MenuAction_Call(PlaybookMenu_SetupDefence), MenuAction_End()};

const MENU_ACTION kBack[] = {MenuAction_Call(SlideOnNav_BarScreenBack), MenuAction_End()};
// Events 16 and 17 change the playbook and are also sent by the pointer. The category buttons are
// missing here because the frame handler reads them itself.
const MENU_EVENT_PAIR kOffenceEvents[] = {
    {MENU_EVENT_ENTER, kEnterOffence}, {MENU_EVENT_EXIT, kExitOffence}, {MENU_EVENT_READY, kSetupOffence},
    {MENU_EVENT_FRAME, kFrameOffence}, {MENU_EVENT_UP, kUp},            {MENU_EVENT_DOWN, kDown},
    {MENU_EVENT_CONFIRM, kConfirm},    {16, kNextBook},                 {17, kPrevBook},
    {MENU_EVENT_AFTER_DRAW, kDraw},    {MENU_EVENT_POINTER_CLICK, kClick}, {MENU_EVENT_BACK, kBack},
    {0, nullptr},
};
void DefenceUp(MENU_CONTROLLER*)
{
    // Stops at the first row, and DefenceDown stops at the last, so g_defenceRow is always a valid
    // row for the text and for the assignment.
    if (g_defenceRow > 0) --g_defenceRow;
}
void DefenceDown(MENU_CONTROLLER*)
{
    if (g_defenceRow + 1 < PLAYBOOK_MENU_DEFENCE_ROWS) ++g_defenceRow;
}
void DefenceConfirm(MENU_CONTROLLER* c) { PlaybookMenu_ActivateDefence(c, g_defenceRow); }

const MENU_ACTION kDefenceUp[] = {MenuAction_Call(DefenceUp), MenuAction_End()};
const MENU_ACTION kDefenceDown[] = {MenuAction_Call(DefenceDown), MenuAction_End()};
const MENU_ACTION kDefenceConfirm[] = {MenuAction_Call(DefenceConfirm), MenuAction_End()};
const MENU_EVENT_PAIR kDefenceEvents[] = {
    {MENU_EVENT_ENTER, kEnterDefence}, {MENU_EVENT_EXIT, kExitDefence},     {MENU_EVENT_READY, kSetupDefence},
    {MENU_EVENT_UP, kDefenceUp},       {MENU_EVENT_DOWN, kDefenceDown},     {MENU_EVENT_CONFIRM, kDefenceConfirm},
    {MENU_EVENT_AFTER_DRAW, kDraw},    {MENU_EVENT_BACK, kBack},            {0, nullptr},
};

// The last column reaches the callback as its user word. The first five rows name the same
// elements as PlaybookMenu_Markers, in the same order, with words 1 to 5.
const LAYOUT_TEXT_ENTRY kOffenceTexts[] = {
    {0x13DA9B98u, 0xF562F9DAu, PlaybookMenu_Text, 1},  {0x38F7C85Bu, 0xF562F9DAu, PlaybookMenu_Text, 2},
    {0x4FF0F8CDu, 0xF562F9DAu, PlaybookMenu_Text, 3},  {0x64DDAB0Eu, 0xF562F9DAu, PlaybookMenu_Text, 4},
    {0x3DD7FFA7u, 0xF562F9DAu, PlaybookMenu_Text, 5},
    {0x7C197BACu, 0x80D34CB5u, PlaybookMenu_Text, 6},  {0x7C197BACu, 0xB62D5091u, PlaybookMenu_Text, 7},
    {0x7C197BACu, 0xD6591AD4u, PlaybookMenu_Text, 8},  {0x7C197BACu, 0x483D8F77u, PlaybookMenu_Text, 9},
    {0xC56F3E12u, 0x913988ECu, PlaybookMenu_Text, 18}, {0xC56F3E12u, 0x6B36B58Fu, PlaybookMenu_Text, 19},
    {0x989AAE56u, 0xF91C7FA7u, PlaybookMenu_Text, 0},
    {0x7C197BACu, 0x0290C255u, PlaybookMenu_Text, 20}, {0x92BE8E71u, 0xFA91DCC2u, PlaybookMenu_Text, 21},
    {0x92BE8E71u, 0x2ED0E31Du, PlaybookMenu_Text, 22}, {0x92BE8E71u, 0x4A513BB8u, PlaybookMenu_Text, 23},
    {0, 0, nullptr, 0},
};
// A last column of 0 hides the material and 1 shows it, by way of PlaybookMenu_MaterialVisible.
const LAYOUT_OBJECT_ENTRY kOffenceObjects[] = {
    {PLAYBOOK_COURT, u"chicklet_mat", PlaybookMenu_MaterialVisible, 0},
    {PLAYBOOK_COURT, u"basketball_icon_mat", PlaybookMenu_MaterialVisible, 0},
    {0xC56F3E12u, u"triggerR_mat", PlaybookMenu_MaterialVisible, 1},
    {0xC56F3E12u, u"triggerL_mat", PlaybookMenu_MaterialVisible, 1},
    {0, nullptr, nullptr, 0},
};
const LAYOUT_CALLBACK_TABLE kOffenceCallbacks = {kOffenceTexts, nullptr, kOffenceObjects, nullptr,
                                                 nullptr,       nullptr, nullptr,         nullptr};
const LAYOUT_TEXT_ENTRY kDefenceTexts[] = {{0xE0E7D2CEu, 0xF91C7FA7u, PlaybookMenu_DefenceText, 0}, {0, 0, nullptr, 0}};
const LAYOUT_CALLBACK_TABLE kDefenceCallbacks = {kDefenceTexts, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

// Both definitions below keep its address, so it has to be a static and not a local of Screen.
const MENU_NAVIGATION kNavigation = {SlideOnNav_NavButton, &SlideOnNav_MainMenu};

// Holds what the two screens have in common, so that only name, events, scene and callbacks
// differ. The initialisers go by position, so their order must follow MENU_DEFINITION.
constexpr MENU_DEFINITION Screen(const char16_t* name, const MENU_EVENT_PAIR* events, const char16_t* scene,
                                 const void* callbacks)
{
    return MENU_DEFINITION{nullptr, name,    events,  Menu_StandardHandler, 0,       nullptr, 1,       nullptr,
                           nullptr, nullptr, nullptr, nullptr,              nullptr, nullptr, nullptr, scene,
                           callbacks, &kNavigation, 0, 0, MENU_DEF_BACK, 0};
}

}  // namespace

const MENU_DEFINITION PlaybookMenu_OffenseMenu =
    Screen(u"PlaybookMenu_OffenseMenu", kOffenceEvents, u"playbook_off", &kOffenceCallbacks);
const MENU_DEFINITION PlaybookMenu_DefenseMenu =
    Screen(u"PlaybookMenu_DefenseMenu", kDefenceEvents, u"playbook_def", &kDefenceCallbacks);
