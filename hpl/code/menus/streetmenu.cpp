/*
 * Drives the street game's menu pages, from the choice of game through picking players and giving
 * out controllers to pushing the game itself. The main page backs up the game settings on entry,
 * and the pages behind it write their choices straight into the live settings, which the main
 * page's exit puts back. Picks live in the StreetPicks module; the court, the menu state and the
 * cursors live in g_module and g_screens here. Two-sided games go from the player selection to the
 * side choice, single-side games to a controller set-up or directly to the game. Layout callbacks
 * carry a packed user word that tells them which row, side or field to fill, and the page
 * definitions near the end tie the handlers to their events.
 */
#include "hpl/code/menus/streetmenu.h"

#include <cstdio>

#include "common/code/arena/streetgame.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/gui.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/optionsmenu.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/scenelookup.h"
#include "common/code/menus/standardpage.h"
#include "common/code/online/inputsync.h"
#include "common/code/shell/controllerselect.h"
#include "common/code/content/contentutil.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "common/code/txt/texthandle.h"
#include "common/code/shell/loading.h"
#include "common/code/shell/profile.h"
#include "common/code/shell/userslot.h"
#include "core/random.h"
#include "gfx/material.h"
#include "gfx/texture.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"
#include "hpl/code/game/game.h"
#include "hpl/code/menus/modesetup.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/menus/streetpicks.h"
#include "hpl/code/menus/teamselectoptions.h"

namespace {

// The first `count` ports are in use, without duplicates, in the order they were added; the rest
// hold -1.
struct STREET_USERS_LIST {
    int32_t count;
    int32_t ports[STREET_USERS];
};

// The current court is a position in one of the arena lists, unless the override points to the
// arena of the game settings instead.
struct STREET_COURT_STATE {
    uint32_t list;
    // Counts from 0 within `list`, so a change of list has to reset it.
    int32_t index;
    int32_t override;
    // Set by the first StreetCourt_SelectList, which stays silent; later calls may play the cue.
    int32_t used;
};

struct STREET_MODULE {
    STREET_USERS_LIST users;
    STREET_COURT_STATE court;
    STREET_MENU_STATE menu;
};
STREET_MODULE g_module = {{0, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}}, {STREET_COURTS_FULL, 0, 0, 0}, {0, 0, 0, -1}};

GAME_SETTINGS* S() { return GameSettings_GetRecord(); }
GAME_SETTINGS_WORDS* W() { return GameSettings_GetWords(); }

// Reads halfCourt at the moment of the call; StreetCourt_SelectList stores the answer, so a later
// change of the setting does not move the list by itself.
uint32_t ListOfMode() { return S()->halfCourt != 0 ? STREET_COURTS_HALF : STREET_COURTS_FULL; }

// Styles 2 and 4 give variant 1; `keepOthers` leaves the variant for 0 and 5.
void FollowStyle(int32_t keepOthers)
{
    // Styles 1 and 3 give variant 0 whatever keepOthers says. Without a court the style is 0, so
    // keepOthers then leaves the variant alone.
    const int32_t style = StreetCourt_GetStyle(StreetCourt_GetCurrent());
    if (style == 2 || style == 4) W()->streetCourtVariant = 1;
    else if (!keepOthers || (style != 0 && style != 5)) W()->streetCourtVariant = 0;
}

}  // namespace

void StreetUsers_Reset()
{
    g_module.users.count = 0;
    for (int32_t& p : g_module.users.ports) p = -1;
}

// A full list, a port already in it and a port whose slot is not signed in are passed over
// silently.
void StreetUsers_Add(int32_t port)
{
    STREET_USERS_LIST& u = g_module.users;
    if (u.count >= STREET_USERS) return;
    for (int32_t i = 0; i < u.count; ++i)
        if (u.ports[i] == port) return;
    const int32_t slot = UserSlot_FromPort(port);
    // The slot is checked against the range before it is used to ask for the sign-in state.
    if (slot < 0 || slot >= USER_SLOT_COUNT || !UserSlot_IsSignedIn(slot)) return;
    u.ports[u.count++] = port;
}

int32_t StreetUsers_GetCount() { return g_module.users.count; }

// An index outside the used part gives -1, the same value the unused places hold.
int32_t StreetUsers_GetPort(int32_t index) { return index >= 0 && index < g_module.users.count ? g_module.users.ports[index] : -1; }

// Starts the list again at its first court and sets the variant from that court's style. Unlike a
// step through the list, this also puts the variant to 0 for styles 0 and 5.
void StreetCourt_SelectList(int32_t playCue)
{
    // The list and index must be set before the style is asked for, as StreetCourt_GetCurrent
    // reads both.
    g_module.court.list = ListOfMode();
    g_module.court.index = 0;
    const int32_t style = StreetCourt_GetStyle(StreetCourt_GetCurrent());
    W()->streetCourtVariant = style == 2 || style == 4 ? 1 : 0;
    // The first call of the program ends here, before the cue.
    if (!g_module.court.used) {
        g_module.court.used = 1;
        return;
    }
    if (playCue) Cue_PlayByName(u"Ambient: Blacktop-Menu");
}

// The override comes first and ignores the list. Otherwise an empty list gives null, which the
// style and number functions accept.
ARENA_RECORD* StreetCourt_GetCurrent()
{
    if (g_module.court.override) return GameSettings_GetArena();
    if (ArenaList_Count(g_module.court.list) <= 0) return nullptr;
    return ArenaList_GetNth(g_module.court.list, g_module.court.index);
}

void StreetCourt_SetOverride(int32_t flag) { g_module.court.override = flag != 0 ? 1 : 0; }

// The number is drawn even when the list is empty, so the shared generator moves on by one in
// either case. The remainder lies in 0 to n - 1; the court variant is not touched.
void StreetCourt_ChooseRandom()
{
    const int32_t n = ArenaList_Count(g_module.court.list);
    const uint64_t r = Rand_GlobalNext64();
    g_module.court.index = n > 0 ? static_cast<int32_t>(r % static_cast<uint64_t>(n)) : 0;
}

// Wraps at the end: with 4 courts, index 3 goes to 0. An empty list keeps the index at 0 and
// avoids a division by zero.
void StreetCourt_Next()
{
    const int32_t n = ArenaList_Count(g_module.court.list);
    g_module.court.index = n > 0 ? (g_module.court.index + 1) % n : 0;
    FollowStyle(1);
}

void StreetCourt_Previous()
{
    const int32_t n = ArenaList_Count(g_module.court.list);
    // Adding n first keeps the remainder from going negative: with 4 courts, index 0 gives (0 + 4
    // - 1) % 4 = 3.
    g_module.court.index = n > 0 ? (g_module.court.index + n - 1) % n : 0;
    FollowStyle(1);
}

int32_t StreetCourt_GetIndex() { return g_module.court.index; }
int32_t StreetCourt_GetCount() { return ArenaList_Count(g_module.court.list); }

// The -1 for no court is also the value FindShot takes as having no picture.
int32_t StreetCourt_GetNumber(const ARENA_RECORD* court) { return court != nullptr ? court->arenaId : -1; }

// No court, and a style byte above 5, both count as style 0.
int32_t StreetCourt_GetStyle(const ARENA_RECORD* court)
{
    if (court == nullptr) return 0;
    return court->byte28 <= 5 ? court->byte28 : 0;
}

// Sets a five-a-side pick-up game to 21 on a full court. Street_ChooseEntry writes its differences
// over this base, so MainReady calls it before an entry can be chosen.
void Street_SetDefaults()
{
    GAME_SETTINGS* s = S();
    GAME_SETTINGS_WORDS* w = W();
    // Read before the word is cleared further down, since the winning margin depends on the game
    // chosen last: 1 after a game of 21, otherwise 2.
    const int32_t wasGameOf21 = w->streetGameOf21;
    s->subType = STREET_TYPE_PICKUP;
    s->playersPerSide = 5;
    s->streetTeamSize = 0;
    s->streetGamePoint = 21;
    s->streetWinBy = wasGameOf21 ? 1 : 2;
    s->winnersOut = 1;
    s->halfCourtStartingPossession = 0;
    s->streetBust = 0;
    s->halfCourt = 0;
    s->knockout = 0;
    s->oneOnOneCount = 3;
    s->injuries = 0;
    s->fatigue = 0;
    s->foulOut = 0;
    w->streetGameOf21 = 0;
    w->eventPlayerCount = 2;
    w->streetKeepPicked = 0;
    w->streetCourtVariant = 0;
}

// Returns 1 when the entry is a game and its settings are written, 0 when the caller has to deal
// with the entry itself or the cursor is out of range. A case sets just the fields that matter to
// it and relies on Street_SetDefaults for the rest.
int32_t Street_ChooseEntry(int32_t level, int32_t cursor)
{
    GAME_SETTINGS* s = S();
    GAME_SETTINGS_WORDS* w = W();
    // Entries 1 and 5 of the main level are no games and fall to the default; MainChoose handles
    // them before it gets here.
    if (level == 0) {
        switch (cursor) {
        case 0:
            s->subType = STREET_TYPE_4;
            s->halfCourt = 1;
            w->eventPlayerCount = 4;
            s->streetPlayerPool = 0;
            return 1;
        case 2:
            s->subType = STREET_TYPE_3;
            s->halfCourt = 1;
            w->eventPlayerCount = 4;
            s->streetPlayerPool = 1;
            StreetCourt_ChooseRandom();
            return 1;
        case 3:
            s->subType = STREET_TYPE_GAME_OF_21;
            s->halfCourt = 1;
            s->knockout = 1;
            w->streetGameOf21 = 1;
            s->streetPlayerPool = 2;
            StreetCourt_ChooseRandom();
            return 1;
        case 4:
            s->subType = STREET_TYPE_5;
            s->halfCourt = 1;
            w->eventPlayerCount = 1;
            s->streetPlayerPool = 0;
            return 1;
        default: return 0;
        }
    }
    // On the pick-up level entry 0 is one on one, and entries 1 to 4 are team games for two to
    // five a side. Entry 3, for example, gives streetTeamSize 2 and playersPerSide 4.
    if (cursor < 0 || cursor > 4) return 0;
    if (cursor == 0) {
        s->playersPerSide = 1;
        s->subType = STREET_TYPE_ONE_ON_ONE;
        s->halfCourt = 1;
        s->knockout = 1;
    } else {
        s->streetTeamSize = cursor - 1;
        s->playersPerSide = cursor + 1;
        s->subType = STREET_TYPE_PICKUP;
        s->halfCourt = 0;
        s->knockout = 0;
    }
    // The whole pick-up level shares this player pool and a random court.
    s->streetPlayerPool = 2;
    StreetCourt_ChooseRandom();
    return 1;
}

// Just the sign of `by` counts, and zero steps back. STREET_GAME_POINTS is added before the
// remainder, so a step back from index 0 lands on the last value of the list and not on a negative
// index.
int32_t Street_StepGamePoint(int32_t gamePoint, int32_t by)
{
    const int32_t i = (StreetGame_GamePointIndex(gamePoint) + (by > 0 ? 1 : -1) + STREET_GAME_POINTS) % STREET_GAME_POINTS;
    return STREET_GAME_POINT_LIST[i];
}

const STREET_MENU_STATE* StreetMenu_GetState() { return &g_module.menu; }

// Puts the users, court and menu state back to their starting values; g_screens, with the settings
// back-up and the pool row, is left alone.
void StreetMenu_ResetForTest()
{
    StreetUsers_Reset();
    g_module.court = STREET_COURT_STATE{STREET_COURTS_FULL, 0, 0, 0};
    g_module.menu = STREET_MENU_STATE{0, 0, 0, -1};
}

// ---- The screens ----

namespace {

// The label, mark, zone and callback tables below hold one item for each main entry, so a new
// entry has to be added to all of them. The pick-up level reuses the first five elements.
constexpr int32_t kMainEntries = 6, kPickupEntries = 5;
constexpr int32_t kSetupRows = 4;

// The back-up is valid while backedUp is 1, from MainEnter to MainExit.
struct STREET_SCREENS {
    GAME_SETTINGS settings;  // the back-up copy taken on entering the street screens
    GAME_SETTINGS_WORDS words;
    int32_t backedUp;
    int32_t row;  // the player selection's highlighted pool row
};
STREET_SCREENS g_screens;

STREET_MENU_STATE& M() { return g_module.menu; }

// The range test comes first, so callers may pass -1 for no pad and get 0.
int32_t PadConnected(int32_t pad) { return pad >= 0 && pad < GAMESETTINGS_CONTROLLERS && InputSync_IsPadConnected(pad, INPUT_LAYER_APPLIED) != 0; }

// ---- The pointer ----

// The screens take the pointer only when nothing lies over them.
bool PointerFree(MENU_CONTROLLER* c) { return c != nullptr && !Menu_IsUnderOverlay(c) && !Popup_IsShowing(c); }

// 0 means that no element is under the pointer; HoverEntry tests for it before comparing names.
NAME_HASH HoveredElement(const MENU_CONTROLLER* c)
{
    return c->hovered.element != nullptr ? static_cast<const LAYOUT_ELEMENT*>(c->hovered.element)->name : 0u;
}

// The action name of the scene object under the pointer.
NAME_HASH HoveredPart(const MENU_CONTROLLER* c)
{
    // No object, an object without a name and an empty name all give 0.
    const char16_t* name = c->hovered.object != nullptr ? Node_GetText(c->hovered.object, SCENE_PROP_TEXT_NAME) : nullptr;
    return name != nullptr && name[0] != 0 ? Hash_Wide(name) : 0u;
}

// Both ends belong to the band. The values are compared directly with the controller's pointer
// position.
struct BAND {
    float from, to;
};
bool InBand(const BAND& b, float v) { return v >= b.from && v <= b.to; }

// The row whose band holds the value, or -1.
template <int N>
int32_t BandIndex(const BAND (&bands)[N], float v)
{
    // The first band that matches wins, so the order would matter if two bands touched.
    for (int32_t i = 0; i < N; ++i)
        if (InBand(bands[i], v)) return i;
    return -1;
}

// The main screen's entry elements, "street_entry0" to "street_entry5"; each plays its "highlight"
// clip when the cursor comes to it and "unhighlight" when it leaves.
NAME_HASH EntryElement(int32_t entry)
{
    char name[] = "street_entry0";
    // Character 12 is the digit after "street_entry"; entry 3 gives "street_entry3". An entry out
    // of range is taken as 0. One digit is enough for six entries.
    name[12] = static_cast<char>('0' + (entry >= 0 && entry < kMainEntries ? entry : 0));
    return Hash_Narrow(name);
}

// Does nothing without a controller or before the page has a layout, so the cursor can move all
// the same.
void PlayEntryClip(MENU_CONTROLLER* c, int32_t entry, const char16_t* clip)
{
    if (LAYOUT_INSTANCE* layout = c != nullptr ? Menu_GetLayout(c) : nullptr) Layout_PlayElementAnim(layout, EntryElement(entry), Hash_Wide(clip));
}

// Staying on the same entry returns at once, without a clip or a cue. The old entry is
// unhighlighted before the cursor word is overwritten, because that word is what names it. The
// range is the callers' matter.
void MoveCursor(MENU_CONTROLLER* c, int32_t to)
{
    if (to == M().cursor) return;
    PlayEntryClip(c, M().cursor, u"unhighlight");
    M().cursor = to;
    PlayEntryClip(c, to, u"highlight");
    Cue_PlayByName(u"Ambient: Menu Move Cursor");
}

// The labels of the main level's six entries and the pick-up level's five.
constexpr uint32_t kMainLabels[kMainEntries] = {0xA0107734u, 0xA53075ACu, 0x66378133u, 0xB54E9ADEu, 0x9E9E22FEu, 0x3864C0EEu};
constexpr uint32_t kPickupLabels[kPickupEntries] = {0x1230B20Eu, 0xE0FF1727u, 0xB1458BC0u, 0xDE115B34u, 0x8FABC7D3u};

// User word: the entry.
void EntryLabel(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    const uint32_t entry = c->user.word;
    if (c->text == nullptr) return;
    // From state 2 on the pick-up labels show, which includes the moves between the levels: they
    // appear as soon as the main level begins to close and stay until state 1 returns. Entry 5 has
    // no pick-up label and is left unwritten.
    if (M().menuState >= 2) {
        if (entry < kPickupEntries) *c->text = TEXT_HANDLE(kPickupLabels[entry] | 1u);
    } else if (entry < kMainEntries) {
        *c->text = TEXT_HANDLE(kMainLabels[entry] | 1u);
    }
}

// The number serves twice, in the element's name and as the user word by which EntryLabel picks
// the text.
#define ENTRY_LABEL(n) {Hash_NarrowConst("street_entry" #n), Hash_NarrowConst("LABEL"), EntryLabel, n}
const LAYOUT_TEXT_ENTRY kMainTexts[] = {ENTRY_LABEL(0), ENTRY_LABEL(1), ENTRY_LABEL(2), ENTRY_LABEL(3),
                                        ENTRY_LABEL(4), ENTRY_LABEL(5), {0, 0, nullptr, 0}};
#undef ENTRY_LABEL
const LAYOUT_CALLBACK_TABLE kMainCallbacks = {kMainTexts, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

// ---- StreetMenu_MainStreet ----

void MainEnter(MENU_CONTROLLER*)
{
    if (UserSlot_GetSlotState(0) != 0) UserSlot_SetSlotState(0, 0);
    // The copies have to be taken before the game type and rule preset are written below, since
    // MainExit puts both records back whole.
    g_screens.settings = *S();
    g_screens.words = *W();
    g_screens.backedUp = 1;
    S()->gameType = 7;
    GameSettings_ApplyRulePreset();
    // State 0 waits for the opening animation of the main level; MainFrame moves it on.
    M().menuState = 0;
    M().cursor = 0;
    StreetUsers_Reset();
}

// Writes the back-up over whatever the street pages changed. Clearing backedUp keeps a second exit
// without an enter from writing an old copy over newer settings. The return menu that MainReady
// set is withdrawn as well.
void MainExit(MENU_CONTROLLER*)
{
    if (g_screens.backedUp) {
        *S() = g_screens.settings;
        *W() = g_screens.words;
        g_screens.backedUp = 0;
    }
    Game_SetReturnMenu(nullptr);
}

// The two levels' elements and their opening and closing animations.
const NAME_HASH kMainLevel = Hash_NarrowConst("street_main_level");
const NAME_HASH kPickupLevel = Hash_NarrowConst("street_pickup_level");

// The clip is looked up first, because its start frame is needed to set the element to the clip's
// beginning after the animation is chosen. A layout without the clip is left as it is.
void PlayLevel(MENU_CONTROLLER* c, NAME_HASH level, const char16_t* clip)
{
    LAYOUT_INSTANCE* layout = c != nullptr ? Menu_GetLayout(c) : nullptr;
    const LAYOUT_CLIP_ELEMENT* found = layout != nullptr ? Layout_FindClip(layout, Hash_Wide(clip)) : nullptr;
    if (found == nullptr) return;
    Layout_PlayElementAnim(layout, level, found->head.name);
    Layout_SetElementTime(layout, level, Layout_FramesToSeconds(found->startFrame));
}

// A level's animation has ended (a layout without the level has nothing to wait for).
bool LevelDone(MENU_CONTROLLER* c, NAME_HASH level)
{
    // Without this, a missing layout, element or scene would hold MainFrame in one of its waiting
    // states for good.
    LAYOUT_INSTANCE* layout = Menu_GetLayout(c);
    const LAYOUT_SCENE_ELEMENT* e = layout != nullptr ? Layout_FindElement(layout, level) : nullptr;
    return e == nullptr || e->scene == nullptr || LayoutElem_GetPhase(e) == LAYOUT_PHASE_DONE;
}

// Every entry's label takes the pointer; the pick-up level's five entries are the first five of
// the same elements.
constexpr NAME_HASH kEntryLabel = Hash_NarrowConst("LABEL");
const LAYOUT_NODE_REF kEntryMarks[] = {
    {Hash_NarrowConst("street_entry0"), kEntryLabel}, {Hash_NarrowConst("street_entry1"), kEntryLabel},
    {Hash_NarrowConst("street_entry2"), kEntryLabel}, {Hash_NarrowConst("street_entry3"), kEntryLabel},
    {Hash_NarrowConst("street_entry4"), kEntryLabel}, {Hash_NarrowConst("street_entry5"), kEntryLabel}};

// Runs when the layout is there, so the nodes can be marked and the level animation started.
void MainReady(MENU_CONTROLLER* c)
{
    Layout_MarkNodes(Menu_GetLayout(c), kEntryMarks, kMainEntries);
    // The defaults come before the list, as they clear halfCourt, which StreetCourt_SelectList
    // reads: the page starts on the full-court list. The list call then sets the variant that the
    // defaults had zeroed.
    Street_SetDefaults();
    StreetCourt_SelectList(1);
    Game_SetReturnMenu(&StreetMenu_MainStreet);
    SlideOnNav_SetExitMode(0);
    // MainEnter leaves state 0, so a 3 here means the page became ready again while the pick-up
    // level was open; that level is then opened afresh through state 5.
    M().menuState = M().menuState == 3 ? 5 : 0;
    PlayLevel(c, M().menuState == 5 ? kPickupLevel : kMainLevel, u"level_open");
    // Activates the slots of the collected ports that are still signed in, then empties the list,
    // so the same ports are not handled twice.
    for (int32_t i = 0; i < StreetUsers_GetCount(); ++i) {
        const int32_t slot = UserSlot_FromPort(StreetUsers_GetPort(i));
        if (UserSlot_IsSignedIn(slot)) UserSlot_Activate(slot);
    }
    StreetUsers_Reset();
}

// The position in this table is the entry number handed to MoveCursor.
const NAME_HASH kEntryZones[] = {Hash_NarrowConst("street_entry0"), Hash_NarrowConst("street_entry1"), Hash_NarrowConst("street_entry2"),
                                  Hash_NarrowConst("street_entry3"), Hash_NarrowConst("street_entry4"), Hash_NarrowConst("street_entry5")};

// On an open level the entry under the pointer takes the cursor.
void HoverEntry(MENU_CONTROLLER* c)
{
    if (!PointerFree(c)) return;
    const NAME_HASH zone = HoveredElement(c);
    // The pick-up level ends at entry 4, so a pointer over the sixth element changes nothing
    // there.
    const int32_t last = (M().menuState == 1 ? kMainEntries : kPickupEntries) - 1;
    for (int32_t i = 0; zone != 0 && i <= last; ++i) {
        // The entry that already has the cursor is passed over, which keeps a resting pointer from
        // playing clip and cue on later frames.
        if (zone != kEntryZones[i] || i == M().cursor) continue;
        MoveCursor(c, i);
        return;
    }
}

// Each state change waits for its level animations to end; reaching an open level highlights
// the cursor's entry.
void MainFrame(MENU_CONTROLLER* c)
{
    // States: 0 main level opening, 1 main level open, 2 going to the pick-up level, 3 pick-up
    // level open, 4 going back to the main level, 5 pick-up level opening by itself. States 2 and
    // 4 move both levels and wait for both animations. The pointer is followed in states 1 and 3.
    switch (M().menuState) {
    case 0:
        if (!LevelDone(c, kMainLevel)) return;
        M().menuState = 1;
        break;
    case 4:
        if (!LevelDone(c, kPickupLevel) || !LevelDone(c, kMainLevel)) return;
        M().menuState = 1;
        break;
    case 2:
        if (!LevelDone(c, kMainLevel) || !LevelDone(c, kPickupLevel)) return;
        M().menuState = 3;
        break;
    case 5:
        if (!LevelDone(c, kPickupLevel)) return;
        M().menuState = 3;
        break;
    default: HoverEntry(c); return;
    }
    // Reached just on the frame in which a level becomes open, as the other paths return, so the
    // highlight clip starts once.
    PlayEntryClip(c, M().cursor, u"highlight");
}

// Counts the moves 2, 4 and 5 as well as the open level 3, the same test EntryLabel uses for its
// labels.
int32_t OnPickupLevel() { return M().menuState >= 2 ? 1 : 0; }

// On the pick-up level, back returns to the main level within the same page; on the main level it
// is handed to the shared navigation. It is marked as handled in both cases, since both do the
// work themselves.
void MainBack(MENU_CONTROLLER* c)
{
    Menu_MarkBackHandled(c);
    if (OnPickupLevel()) {
        // State 4 and the two animations belong together: MainFrame leaves the state when both
        // have ended.
        M().menuState = 4;
        M().cursor = 0;
        Cue_PlayByName(u"Ambient: Menu Back");
        PlayLevel(c, kPickupLevel, u"level_close");
        PlayLevel(c, kMainLevel, u"level_open");
        return;
    }
    SlideOnNav_NavButton_Street(c);
}

// Presses are ignored while the levels move. On the main level entry 1 opens the pick-up level,
// entry 5 goes the way of the back button, and the others have to be accepted by
// Street_ChooseEntry before the player selection is pushed.
void MainChoose(MENU_CONTROLLER* c)
{
    if (M().menuState != 1 && M().menuState != 3) return;
    if (M().menuState == 1) {
        if (M().cursor == 1) {
            M().menuState = 2;
            M().cursor = 0;
            Cue_PlayByName(u"Ambient: Menu Select");
            PlayLevel(c, kMainLevel, u"level_close");
            PlayLevel(c, kPickupLevel, u"level_open");
            return;
        }
        if (M().cursor == 5) {
            SlideOnNav_NavButton_Street(c);
            return;
        }
        if (Street_ChooseEntry(0, M().cursor)) Menu_Push(c, &StreetMenu_PlayerSelectMenu);
        return;
    }
    if (!Street_ChooseEntry(1, M().cursor)) return;
    // Set before the push so that the page comes back on its main level: MainReady turns state 1
    // into 0 and plays the main level's opening.
    M().menuState = 1;
    M().cursor = 0;
    Menu_Push(c, &StreetMenu_PlayerSelectMenu);
}

// The cursor does not wrap; a step past either end is dropped. As in MainChoose, steps count just
// on an open level.
void MainStep(MENU_CONTROLLER* c, int32_t by)
{
    if (M().menuState != 1 && M().menuState != 3) return;
    const int32_t last = (M().menuState == 1 ? kMainEntries : kPickupEntries) - 1;
    const int32_t to = M().cursor + by;
    if (to >= 0 && to <= last) MoveCursor(c, to);
}
void MainUp(MENU_CONTROLLER* c) { MainStep(c, -1); }
void MainDown(MENU_CONTROLLER* c) { MainStep(c, 1); }

const MENU_ACTION kMainEnter[] = {MenuAction_Call(MainEnter), MenuAction_End()};
const MENU_ACTION kMainExit[] = {MenuAction_Call(MainExit), MenuAction_End()};
const MENU_ACTION kMainReady[] = {MenuAction_Call(MainReady), MenuAction_End()};
const MENU_ACTION kMainFrame[] = {MenuAction_Call(MainFrame), MenuAction_End()};
const MENU_ACTION kMainBack[] = {MenuAction_Call(MainBack), MenuAction_End()};
const MENU_ACTION kMainChoose[] = {MenuAction_Call(MainChoose), MenuAction_End()};
const MENU_ACTION kMainUp[] = {MenuAction_Call(MainUp), MenuAction_End()};
const MENU_ACTION kMainDown[] = {MenuAction_Call(MainDown), MenuAction_End()};
// Select and confirm both choose the entry. The zero pair ends the table.
const MENU_EVENT_PAIR kMainEvents[] = {
    {MENU_EVENT_ENTER, kMainEnter}, {MENU_EVENT_EXIT, kMainExit},       {MENU_EVENT_READY, kMainReady},
    {MENU_EVENT_FRAME, kMainFrame}, {MENU_EVENT_BACK, kMainBack},       {MENU_EVENT_SELECT, kMainChoose},
    {MENU_EVENT_CONFIRM, kMainChoose}, {MENU_EVENT_UP, kMainUp},        {MENU_EVENT_DOWN, kMainDown},
    {0, nullptr},
};

// ---- StreetMenu_PlayerSelectMenu ----

void SelectEnter(MENU_CONTROLLER*)
{
    // SelectExit clears the lock under the same test, so the street type has to stay the same
    // between enter and exit for the two to match.
    if (StreetType_IsSingleSide(Street_GetType())) W()->controllerAssignLock = 1;
    StreetPicks_Begin();
    // A fresh set of picks starts with the cursor on the pool's first row.
    g_screens.row = 0;
}

void SelectExit(MENU_CONTROLLER*)
{
    if (StreetType_IsSingleSide(Street_GetType())) W()->controllerAssignLock = 0;
}

// Sets the lowest bit of the id, as the label callbacks do with theirs, so an even and an odd form
// of an id give the same text.
TEXT_HANDLE Id(uint32_t id) { return TEXT_HANDLE(id | 1u); }

// The page arrows of the player selection take the pointer.
constexpr NAME_HASH kPageArrowRight = 0x3AFE46A6u, kPageArrowLeft = 0x5FBD89A3u;
const LAYOUT_NODE_REF kSelectMarks[] = {{Hash_NarrowConst("street_page_arrows"), kPageArrowLeft},
                                        {Hash_NarrowConst("street_page_arrows"), kPageArrowRight}};

void SelectReady(MENU_CONTROLLER* c)
{
    Layout_MarkNodes(Menu_GetLayout(c), kSelectMarks, 2);
    const int32_t type = Street_GetType();
    // Types 4 and 5 clear this text. The three below belong to the single-side types; a game with
    // two sides stops after this one.
    Menu_SetPageText(c, 13, type == STREET_TYPE_4 || type == STREET_TYPE_5 ? TEXT_HANDLE() : Id(STREET_TEXT_PAGE_HELP));
    if (!StreetType_IsSingleSide(type)) return;
    Menu_SetPageText(c, 8, Id(STREET_TEXT_UNDO_HELP));
    Menu_SetPageText(c, 11, Id(STREET_TEXT_CHOOSE_HELP));
    Menu_SetPageText(c, 2, Id(STREET_TEXT_SELECT));
}

const NAME_HASH kTurnMarker = Hash_NarrowConst("street_turn");
const NAME_HASH kSingleSideOnly = Hash_NarrowConst("street_single_only");
const NAME_HASH kTurnBasedOnly = Hash_NarrowConst("street_turns_only");
constexpr int32_t kTurnMarkerSide0Frame = 100;

// The turn marker points at the side that picks next while captains pick in turn (its time 100
// frames for side 0, 0 for side 1); each type shows only its own elements.
void ShowTurn(MENU_CONTROLLER* c, int32_t complete)
{
    LAYOUT_INSTANCE* layout = Menu_GetLayout(c);
    if (layout == nullptr) return;
    // One word steers both groups of elements, with opposite values, so either the single-side or
    // the turn-based ones are visible. The marker also needs picks that are still open, and its
    // time is set just while it shows.
    const int32_t turns = StreetType_IsSingleSide(Street_GetType()) ? 0 : 1;
    const int32_t marker = turns && !complete ? 1 : 0;
    Layout_SetElementVisible(layout, marker, kTurnMarker);
    if (marker) Layout_SetElementTime(layout, kTurnMarker, Layout_FramesToSeconds(StreetPicks_Get()->turn != 0 ? kTurnMarkerSide0Frame : 0));
    Layout_SetElementVisible(layout, 1 - turns, kSingleSideOnly);
    Layout_SetElementVisible(layout, turns, kTurnBasedOnly);
}

// The banners: the page's title over as many marks as there are pages, and what the user is to
// do next; once the picks are complete, how to go on.
void SelectFrame(MENU_CONTROLLER* c)
{
    Menu_SetBannerText(c, Street_PageTitle());
    Menu_SetBannerMode(c, StreetPool_GetPageCount());
    const int32_t complete = StreetPicks_IsComplete();
    // Pick-up and one on one have no case of their own below and keep this text until the picks
    // are complete.
    uint32_t next = STREET_TEXT_STREET_PLAYERS;
    switch (Street_GetType()) {
    case STREET_TYPE_GAME_OF_21: next = STREET_TEXT_PICK_GAME_OF_21; break;
    case STREET_TYPE_3: next = STREET_TEXT_PICK_TYPE_3; break;
    case STREET_TYPE_4: next = STREET_TEXT_PICK_TYPE_4; break;
    case STREET_TYPE_5: next = STREET_TEXT_PICK_TYPE_5; break;
    default: break;
    }
    Menu_SetBanner2Text(c, Id(complete ? STREET_TEXT_PICKS_COMPLETE : next));
    Menu_SetBanner2Mode(c, 1);
    if (complete) Menu_SetPageText(c, 10, Id(STREET_TEXT_PICKS_GO_ON));
    ShowTurn(c, complete);
}

// Brings the row back into the pool after the pool has become shorter: with 7 players left, row 7
// becomes 6. An empty pool gives row 0, so callers still have to test the count.
void ClampRow()
{
    const int32_t n = StreetPool_Get()->count;
    if (g_screens.row >= n) g_screens.row = n > 0 ? n - 1 : 0;
    if (g_screens.row < 0) g_screens.row = 0;
}

void SelectRow(MENU_CONTROLLER*)
{
    // Clamped before the row is used as an index, and again after the pick, in case the pick
    // changed the number of players in the pool.
    ClampRow();
    const STREET_POOL* pool = StreetPool_Get();
    if (pool->count > 0) StreetPicks_Pick(pool->players[g_screens.row]);
    ClampRow();
}

void SelectBack(MENU_CONTROLLER* c)
{
    // With no picks on either side the event is not marked as handled, so back keeps its usual
    // meaning and leaves the page. Otherwise a press takes back a pick and the page stays.
    if (StreetPicks_GetCount(0) + StreetPicks_GetCount(1) == 0) return;
    Menu_MarkBackHandled(c);
    StreetPicks_Undo();
    ClampRow();
}

// The way on depends on the type: two-sided games choose sides, type 5 starts the game at once,
// and the other single-side types go to a controller set-up. Nothing happens until StreetPicks
// allows it.
void SelectProceed(MENU_CONTROLLER* c)
{
    if (!StreetPicks_CanProceed()) return;
    const int32_t type = Street_GetType();
    if (!StreetType_IsSingleSide(type)) {
        Menu_Push(c, &StreetMenu_ChooseSidesMenu);
        return;
    }
    const int32_t pad = Menu_GetPad(c);
    StreetPicks_CompleteSingleSide(pad);
    if (type == STREET_TYPE_5) {
        // The pad has to be stored before the start, because Street_StartFromSetup reads the
        // picks' pads to give the controllers their sides.
        StreetPicks_SetPad(0, 0, pad);
        Street_StartFromSetup(c);
    } else if (type == STREET_TYPE_GAME_OF_21) {
        Menu_Push(c, &StreetMenu_ControllerPlayerSetupMenu_GameOf21);
    } else {
        Menu_Push(c, &StreetMenu_ControllerPlayerSetupMenu);
    }
}

void SelectPage(int32_t by)
{
    // The cursor returns to the top just when the page really changed; a refused step keeps the
    // row and plays no cue.
    if (StreetPicks_StepPage(by)) {
        Cue_PlayByName(u"Ambient: Menu Dec Item");
        g_screens.row = 0;
    }
}
void SelectNext(MENU_CONTROLLER*) { SelectPage(1); }
void SelectPrevious(MENU_CONTROLLER*) { SelectPage(-1); }

// The page arrows under the pointer page as the shoulder buttons do.
void SelectClick(MENU_CONTROLLER* c)
{
    if (!PointerFree(c)) return;
    // The right arrow sends MENU_EVENT_PREVIOUS, which the event table below ties to SelectNext,
    // so it goes one page forward. The left arrow runs the other way round. A change to either
    // place needs the other changed with it.
    const NAME_HASH part = HoveredPart(c);
    if (part == kPageArrowRight) Menu_SendEvent(c, 0, MENU_EVENT_PREVIOUS);
    else if (part == kPageArrowLeft) Menu_SendEvent(c, 0, MENU_EVENT_NEXT);
}
// The row stops at the top; no wrapping.
void SelectUp(MENU_CONTROLLER*)
{
    if (g_screens.row > 0) --g_screens.row;
}
void SelectDown(MENU_CONTROLLER*)
{
    // Stops on the last player. With an empty pool the test 0 + 1 < 0 fails, so the row stays at
    // 0.
    if (g_screens.row + 1 < StreetPool_Get()->count) ++g_screens.row;
}

const MENU_ACTION kSelectEnter[] = {MenuAction_Call(SelectEnter), MenuAction_End()};
const MENU_ACTION kSelectReady[] = {MenuAction_Call(SelectReady), MenuAction_End()};
const MENU_ACTION kSelectFrame[] = {MenuAction_Call(SelectFrame), MenuAction_End()};
const MENU_ACTION kSelectExit[] = {MenuAction_Call(SelectExit), MenuAction_End()};
const MENU_ACTION kSelectRow[] = {MenuAction_Call(SelectRow), MenuAction_End()};
const MENU_ACTION kSelectBack[] = {MenuAction_Call(SelectBack), MenuAction_End()};
const MENU_ACTION kSelectProceed[] = {MenuAction_Call(SelectProceed), MenuAction_End()};
const MENU_ACTION kSelectNext[] = {MenuAction_Call(SelectNext), MenuAction_End()};
const MENU_ACTION kSelectPrevious[] = {MenuAction_Call(SelectPrevious), MenuAction_End()};
const MENU_ACTION kSelectUp[] = {MenuAction_Call(SelectUp), MenuAction_End()};
const MENU_ACTION kSelectDown[] = {MenuAction_Call(SelectDown), MenuAction_End()};
const MENU_ACTION kSelectClick[] = {MenuAction_Call(SelectClick), MenuAction_End()};
// The previous and next events are tied to the handlers of the opposite name on purpose of
// direction: previous steps the page by +1 and next by -1, as SelectClick expects. Confirm picks a
// player, select goes on.
const MENU_EVENT_PAIR kSelectEvents[] = {
    {MENU_EVENT_ENTER, kSelectEnter},    {MENU_EVENT_EXIT, kSelectExit},   {MENU_EVENT_CONFIRM, kSelectRow},
    {MENU_EVENT_BACK, kSelectBack},      {MENU_EVENT_SELECT, kSelectProceed}, {MENU_EVENT_PREVIOUS, kSelectNext},
    {MENU_EVENT_NEXT, kSelectPrevious},  {MENU_EVENT_UP, kSelectUp},       {MENU_EVENT_DOWN, kSelectDown},
    {MENU_EVENT_READY, kSelectReady},    {MENU_EVENT_FRAME, kSelectFrame}, {MENU_EVENT_POINTER_CLICK, kSelectClick},
    {0, nullptr},
};

// ---- The player selection's two sides: the captions, each place's label and pick ----

enum : uint32_t { SIDE_CAPTION = 10, SIDE_SUBCAPTION = 11, SIDE_NAME = 0, SIDE_PLACE = 0x100 };

// Builds a text around a player's name. A number above 0 selects the form with two arguments,
// number and name, so `format` has to suit; otherwise the name is the one argument. No player, or
// a player without a name string, gives an empty name.
TEXT_HANDLE PlayerNameText(uint32_t format, const PLAYER_RECORD* player, int32_t number)
{
    const char16_t* chars = player != nullptr ? RosterPlayer_GetDisplayNameString(player) : nullptr;
    TEXT_HANDLE name{}, out{};
    TextHandle_MakeFromString(&name, chars != nullptr ? chars : u"", -1);
    const TEXT_HANDLE f(format | 1u);
    if (number > 0) {
        TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&number), TextArg(&name)}};
        TextHandle_MakeFormatted(&out, &f, args);
    } else {
        TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&name)}};
        TextHandle_MakeFormatted(&out, &f, args);
    }
    // Released after the formatting, since the argument list points at this handle. The formatted
    // text goes to the caller.
    TextHandle_Release(&name);
    return out;
}

// The first caption names the game by its type, the second the side.
uint32_t SideCaption(int32_t side, uint32_t which)
{
    // The second caption depends on the side alone. For types 4 and 5 the first one also depends
    // on whether there is one player a side.
    if (which == SIDE_SUBCAPTION) return side == 0 ? 0x803A75C8u : 0xA3E47DF6u;
    switch (Street_GetType()) {
    case STREET_TYPE_GAME_OF_21: return 0xCE3308D3u;
    case STREET_TYPE_ONE_ON_ONE: return 0xFCEC5E14u;
    case STREET_TYPE_4:
    case STREET_TYPE_5: return Street_GetPlayersPerSide() == 1 ? 0x18360A78u : 0x6B422DE0u;
    default: return 0x3190FC2Au;
    }
}

// User word: the side in bit 12, then a caption, or a place with SIDE_PLACE for its label.
void SideText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c->text == nullptr) return;
    // The word 0x1102, for example, is side 1 with 0x102 left over: the label flag and place 2.
    const int32_t side = static_cast<int32_t>((c->user.word >> 12) & 1u);
    const uint32_t what = c->user.word & 0xFFFu;
    // The captions' values 10 and 11 lie in the same range as plain place numbers, so they are
    // tested first, and places have to stay below 10.
    if (what == SIDE_CAPTION || what == SIDE_SUBCAPTION) {
        *c->text = TEXT_HANDLE(SideCaption(side, what) | 1u);
        return;
    }
    const int32_t place = static_cast<int32_t>(what & 0xFFu);
    const PLAYER_RECORD* pick = StreetPicks_GetPlayer(side, place);
    // Without the label flag the field is the pick's bare name; while the place is empty the text
    // is left as it came.
    if ((what & SIDE_PLACE) == 0) {
        if (pick != nullptr) *c->text = PlayerNameText(0xE6F96C61u, pick, 0);
        return;
    }
    // Places past the side's size stay empty; a game of 21 always shows its first three.
    const int32_t shown = Street_GetType() == STREET_TYPE_GAME_OF_21 ? 3 : Street_GetPlayersPerSide();
    // Labels count from 1, so place 0 is shown as number 1. That also keeps the number above 0,
    // which makes PlayerNameText use the form with two arguments. An empty place gets a format of
    // its own and no name.
    if (place >= shown) return;
    *c->text = pick != nullptr ? PlayerNameText(0x227B593Du, pick, place + 1) : PlayerNameText(0xEA5D03DBu, nullptr, place + 1);
}

// The pool list's rows: the player's name, and his team's name (his position on a team's own
// page; the no-team text without one). User word: the shown row, plus 0x10 for the second field.
void PoolText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    // The low four bits are the shown row; the scrolled list turns it into a pool index, or -1
    // past the pool's end, where the text is left alone.
    const int32_t index = Street_PoolRowIndex(static_cast<int32_t>(c->user.word & 0xFu));
    if (c->text == nullptr || index < 0) return;
    const PLAYER_RECORD* player = StreetPool_Get()->players[index];
    if ((c->user.word & 0x10u) == 0) {
        *c->text = PlayerNameText(0xE6F96C61u, player, 0);
    } else if (StreetPool_GetPageTeam() != nullptr) {
        *c->text = RosterPlayer_GetPositionText(player);
    } else {
        const TEAM_RECORD* team = Roster_FindTeamOfPlayer(player);
        *c->text = team != nullptr ? RosterTeam_GetNameText1(team) : Id(STREET_TEXT_STREET_PLAYERS);
    }
}

// The size is counted from the loops in MakeSideTexts: two captions and two fields a place for the
// sides, two fields a pool row, and one closing entry. With 2 sides, 5 places and 8 rows that is
// 24 + 16 + 1 = 41.
struct SIDE_TEXTS {
    LAYOUT_TEXT_ENTRY entries[STREET_SIDES * (2 + 2 * STREET_PLACES) + 2 * STREET_POOL_ROWS + 1];
};

// Fills the table at program start, as the field names differ just in a digit. The number of
// entries written has to agree with the array size in SIDE_TEXTS.
SIDE_TEXTS MakeSideTexts()
{
    SIDE_TEXTS t{};
    int32_t n = 0;
    const NAME_HASH list = Hash_Narrow("street_pool_list");
    for (int32_t r = 0; r < STREET_POOL_ROWS; ++r) {
        char name[] = "NAME_0", team[] = "TEAM_0";
        // One character is replaced, so rows have to stay below 10; row 4 gives "NAME_4" and
        // "TEAM_4".
        name[5] = team[5] = static_cast<char>('0' + r);
        t.entries[n++] = {list, Hash_Narrow(name), PoolText, static_cast<uint32_t>(r)};
        t.entries[n++] = {list, Hash_Narrow(team), PoolText, 0x10u | static_cast<uint32_t>(r)};
    }
    for (int32_t side = 0; side < STREET_SIDES; ++side) {
        const NAME_HASH element = Hash_Narrow(side == 0 ? "street_side0" : "street_side1");
        const uint32_t bit = static_cast<uint32_t>(side) << 12;
        t.entries[n++] = {element, Hash_Narrow("CAPTION"), SideText, bit | SIDE_CAPTION};
        t.entries[n++] = {element, Hash_Narrow("SUBCAPTION"), SideText, bit | SIDE_SUBCAPTION};
        for (int32_t place = 0; place < STREET_PLACES; ++place) {
            char name[] = "NAME_0", label[] = "PLACE_0";
            // "NAME_0" has its digit at position 5 and "PLACE_0" at position 6.
            name[5] = static_cast<char>('0' + place);
            label[6] = static_cast<char>('0' + place);
            t.entries[n++] = {element, Hash_Narrow(name), SideText, bit | static_cast<uint32_t>(place)};
            t.entries[n++] = {element, Hash_Narrow(label), SideText, bit | SIDE_PLACE | static_cast<uint32_t>(place)};
        }
    }
    // The empty entry ends the table for the layout and takes the last place of the array.
    t.entries[n] = {0, 0, nullptr, 0};
    return t;
}
const SIDE_TEXTS kSideTexts = MakeSideTexts();

// The pool row under the cursor shows its band. User word: the shown row.
void PoolRowBand(void* arguments)
{
    LAYOUT_NODE_CONTEXT* c = static_cast<LAYOUT_NODE_CONTEXT*>(arguments);
    // The row is compared by its pool index, not by its place on the screen, so the band follows
    // the cursor when the list scrolls. A row past the pool's end gives -1 and stays hidden.
    const int32_t index = Street_PoolRowIndex(static_cast<int32_t>(c->user.word));
    if (MATERIAL* m = static_cast<MATERIAL*>(c->object)) Material_SetLayerMask(m, index >= 0 && index == g_screens.row ? 0xFFFFFFFFu : 0u);
}
#define POOL_BAND(r) {Hash_NarrowConst("street_pool_list"), u"mat_pool_row" #r, PoolRowBand, r}
const LAYOUT_OBJECT_ENTRY kPoolObjects[] = {POOL_BAND(0), POOL_BAND(1), POOL_BAND(2), POOL_BAND(3), POOL_BAND(4),
                                            POOL_BAND(5), POOL_BAND(6), POOL_BAND(7), {0, nullptr, nullptr, 0}};
#undef POOL_BAND
const LAYOUT_CALLBACK_TABLE kSelectCallbacks = {kSideTexts.entries, nullptr, kPoolObjects, nullptr, nullptr, nullptr, nullptr, nullptr};

// ---- The quit confirmation, shared by the side and controller set-ups ----

const TEXT_HANDLE kQuitQuestion(STREET_TEXT_QUIT_QUESTION);

void QuitConfirm(MENU_CONTROLLER* c)
{
    // Marked before the question is asked, so an answer other than yes leaves the user on the
    // page. Yes goes back past the player selection to the main street page.
    Menu_MarkBackHandled(c);
    if (Popup_AskYesNo(c, kQuitQuestion, -1) == 1) Menu_PopTo(c, &StreetMenu_MainStreet);
}

// ---- StreetMenu_ChooseSidesMenu ----

void SidesEnter(MENU_CONTROLLER* c)
{
    // The side choice begins anew on entry, and the pad that opened the page is moved to the home
    // side if it is connected.
    ControllerSelect_Restart(1, 1);
    const int32_t pad = Menu_GetPad(c);
    if (PadConnected(pad)) ControllerSelect_MoveHome(pad);
}
void SidesReady(MENU_CONTROLLER* c)
{
    Menu_SetPageText(c, 9, Id(STREET_TEXT_SIDES_HELP));
    Menu_SetBanner2Text(c, Id(STREET_TEXT_CHOOSE_SIDES));
    Menu_SetBanner2Mode(c, 1);
}
void SidesLeave(MENU_CONTROLLER*) { ControllerSelect_RememberChoices(); }
const NAME_HASH kSidesPortraits[2 * STREET_PLACES] = {
    Hash_NarrowConst("street_portrait0"), Hash_NarrowConst("street_portrait1"), Hash_NarrowConst("street_portrait2"),
    Hash_NarrowConst("street_portrait3"), Hash_NarrowConst("street_portrait4"), Hash_NarrowConst("street_portrait5"),
    Hash_NarrowConst("street_portrait6"), Hash_NarrowConst("street_portrait7"), Hash_NarrowConst("street_portrait8"),
    Hash_NarrowConst("street_portrait9")};

// A portrait shows while its slot holds a pick.
void SidesFrame(MENU_CONTROLLER* c)
{
    ControllerSelect_Update(c);
    // Slots 0 to 4 are the portraits of side 0 and slots 5 to 9 those of side 1, the numbering
    // Street_SidesPortrait takes apart.
    if (LAYOUT_INSTANCE* layout = Menu_GetLayout(c))
        for (int32_t slot = 0; slot < 2 * STREET_PLACES; ++slot)
            Layout_SetElementVisible(layout, Street_SidesPortrait(slot) != nullptr ? 1 : 0, kSidesPortraits[slot]);
}
// Tied to the after-draw event, so the controller choice is drawn once the page itself has been.
void SidesDraw(MENU_CONTROLLER*) { ControllerSelect_Draw(); }

constexpr NAME_HASH kBaseSampler = Hash_NarrowConst("BaseSampler");
constexpr NAME_HASH kDiffuseColour = 0x9015351Fu;

// A picture material shows its texture, and hides while there is none.
void ShowPicture(MATERIAL* m, TEXTURE_RECORD* texture)
{
    // A missing texture leaves the last one bound, and the zero layer mask keeps it from showing.
    if (m == nullptr) return;
    if (texture != nullptr) Material_BindTexture(m, texture, kBaseSampler);
    Material_SetLayerMask(m, texture != nullptr ? 0xFFFFFFFFu : 0u);
}

// The side choice's two logos. User word: 1 home, 0 away.
void SidesLogo(void* arguments)
{
    LAYOUT_NODE_CONTEXT* c = static_cast<LAYOUT_NODE_CONTEXT*>(arguments);
    ShowPicture(static_cast<MATERIAL*>(c->object), Street_SidesLogo(static_cast<int32_t>(c->user.word)));
}
const LAYOUT_OBJECT_ENTRY kSidesObjects[] = {{Hash_NarrowConst("street_home_logo"), u"mat_team_logo", SidesLogo, 1},
                                             {Hash_NarrowConst("street_away_logo"), u"mat_team_logo", SidesLogo, 0},
                                             {0, nullptr, nullptr, 0}};
const LAYOUT_CALLBACK_TABLE kSidesCallbacks = {nullptr, nullptr, kSidesObjects, nullptr, nullptr, nullptr, nullptr, nullptr};
void SidesStart(MENU_CONTROLLER* c) { Street_StartFromChooseSides(c); }
void SidesOptions(MENU_CONTROLLER* c) { Menu_Push(c, &StreetMenu_OptionsMenu); }

// A click on a pad's row (pads 0 to 3 by height) moves it to the away or the home column.
constexpr BAND kSidesRows[] = {{0.228f, 0.284f}, {0.357f, 0.416f}, {0.493f, 0.544f}, {0.623f, 0.676f}};
// The gap between the two columns belongs to neither, so a click there moves nothing.
constexpr BAND kSidesAway = {0.37f, 0.431f}, kSidesHome = {0.568f, 0.62f};
void SidesClick(MENU_CONTROLLER* c)
{
    if (!PointerFree(c)) return;
    // No row gives -1, which PadConnected refuses. A click at y 0.38 and x 0.60 finds row 1 and
    // the home column, so pad 1 moves home if it is connected.
    const int32_t pad = BandIndex(kSidesRows, c->pointerY);
    if (!PadConnected(pad)) return;
    if (InBand(kSidesAway, c->pointerX)) ControllerSelect_MoveAway(pad);
    else if (InBand(kSidesHome, c->pointerX)) ControllerSelect_MoveHome(pad);
}

const MENU_ACTION kSidesEnter[] = {MenuAction_Call(SidesEnter), MenuAction_End()};
const MENU_ACTION kSidesLeave[] = {MenuAction_Call(SidesLeave), MenuAction_End()};
const MENU_ACTION kSidesReady[] = {MenuAction_Call(SidesReady), MenuAction_End()};
const MENU_ACTION kSidesFrame[] = {MenuAction_Call(SidesFrame), MenuAction_End()};
const MENU_ACTION kSidesDraw[] = {MenuAction_Call(SidesDraw), MenuAction_End()};
const MENU_ACTION kQuit[] = {MenuAction_Call(QuitConfirm), MenuAction_End()};
const MENU_ACTION kSidesStart[] = {MenuAction_Call(SidesStart), MenuAction_End()};
const MENU_ACTION kSidesOptions[] = {MenuAction_Call(SidesOptions), MenuAction_End()};
const MENU_ACTION kSidesClick[] = {MenuAction_Call(SidesClick), MenuAction_End()};
const MENU_EVENT_PAIR kSidesEvents[] = {
    {MENU_EVENT_ENTER, kSidesEnter},   {MENU_EVENT_LEAVE, kSidesLeave},     {MENU_EVENT_FRAME, kSidesFrame},
    {MENU_EVENT_AFTER_DRAW, kSidesDraw}, {MENU_EVENT_BACK, kQuit},          {MENU_EVENT_SELECT, kSidesStart},
    {MENU_EVENT_CONFIRM, kSidesStart}, {MENU_EVENT_ALTERNATE, kSidesOptions}, {MENU_EVENT_READY, kSidesReady},
    {MENU_EVENT_POINTER_CLICK, kSidesClick}, {0, nullptr},
};

// ---- The controller set-ups ----

void SetupReady(MENU_CONTROLLER* c)
{
    // Row 0 gets the highlight on each ready event; for a game of 21 it is the second side's pick.
    M().setupRow = 0;
    const int32_t type = Street_GetType();
    if (type == STREET_TYPE_GAME_OF_21 || type == STREET_TYPE_3) {
        Menu_SetBanner2Text(c, Id(STREET_TEXT_CONTROLLER_SETUP));
        Menu_SetBanner2Mode(c, 1);
    }
}

const NAME_HASH kSetupPortraits[kSetupRows] = {Hash_NarrowConst("street_setup_portrait0"), Hash_NarrowConst("street_setup_portrait1"),
                                                Hash_NarrowConst("street_setup_portrait2"), Hash_NarrowConst("street_setup_portrait3")};

// The ready texts; each row's portrait, shown while the row has a player; pads that went away.
void SetupFrame(MENU_CONTROLLER* c)
{
    // Asked on each frame, as pads may be given out, taken back or unplugged while the page is
    // open.
    if (Street_IsSetupReady()) {
        Menu_SetPageText(c, 10, Id(STREET_TEXT_SETUP_READY));
        Menu_SetPageText(c, 2, Id(STREET_TEXT_START_GAME));
    } else {
        Menu_SetPageText(c, 10, TEXT_HANDLE());
    }
    LAYOUT_INSTANCE* layout = Menu_GetLayout(c);
    for (int32_t row = 0; row < kSetupRows; ++row) {
        int32_t side = 0, place = 0;
        const bool shown = Street_SetupRowPlace(row, &side, &place);
        if (layout != nullptr) Layout_SetElementVisible(layout, shown ? 1 : 0, kSetupPortraits[row]);
        if (!shown) continue;
        const int32_t pad = StreetPicks_GetPad(side, place);
        // A pad that was unplugged goes back to -1, so the row falls to the computer. This comes
        // after the ready texts above, which therefore follow on the next frame.
        if (pad >= 0 && !PadConnected(pad)) StreetPicks_SetPad(side, place, -1);
    }
}

// Works on the selected row and stores what Street_NextSetupPad finds; a row without a player is
// left alone.
void SetupStepPad(int32_t by)
{
    int32_t side = 0, place = 0;
    if (!Street_SetupRowPlace(M().setupRow, &side, &place)) return;
    StreetPicks_SetPad(side, place, Street_NextSetupPad(M().setupRow, StreetPicks_GetPad(side, place), by));
}
void SetupLeft(MENU_CONTROLLER*) { SetupStepPad(-1); }
void SetupRight(MENU_CONTROLLER*) { SetupStepPad(1); }
void SetupUp(MENU_CONTROLLER*)
{
    if (M().setupRow > 0) --M().setupRow;
}
void SetupDown(MENU_CONTROLLER*)
{
    int32_t side = 0, place = 0;
    // Looks at the row below before moving, so the selection goes down just onto a row with a
    // player.
    if (M().setupRow < kSetupRows - 1 && Street_SetupRowPlace(M().setupRow + 1, &side, &place)) ++M().setupRow;
}
// The pointer over the right column picks the row by height; a click on a row's left or right
// arrow picks the row and steps its pad.
constexpr BAND kSetupRowBands[] = {{0.24f, 0.32f}, {0.39f, 0.47f}, {0.55f, 0.62f}, {0.70f, 0.77f}};
constexpr BAND kSetupColumn = {0.67f, 0.94f}, kSetupLeftArrow = {0.67f, 0.71f}, kSetupRightArrow = {0.89f, 0.94f};
// True when the pointer's height falls on a row with a player, which is then selected. Otherwise
// the selection stays and the caller gets false.
bool PointSetupRow(MENU_CONTROLLER* c)
{
    const int32_t row = BandIndex(kSetupRowBands, c->pointerY);
    int32_t side = 0, place = 0;
    if (row < 0 || !Street_SetupRowPlace(row, &side, &place)) return false;
    M().setupRow = row;
    return true;
}
// Runs ahead of the drawing, so the highlight already follows the pointer in the same frame.
void SetupHover(MENU_CONTROLLER* c)
{
    if (PointerFree(c) && InBand(kSetupColumn, c->pointerX)) PointSetupRow(c);
}
void SetupClick(MENU_CONTROLLER* c)
{
    if (!PointerFree(c)) return;
    // The arrow columns are tested first; between them `by` is 0 and the click does nothing. The
    // row has to be selected before the step, because SetupStepPad works on the selected row. A
    // click at x 0.90 and y 0.42 selects row 1 and steps its pad forward.
    const int32_t by = InBand(kSetupLeftArrow, c->pointerX) ? -1 : InBand(kSetupRightArrow, c->pointerX) ? 1 : 0;
    if (by != 0 && PointSetupRow(c)) SetupStepPad(by);
}
// The result is ignored: Street_StartFromSetup refuses by itself while no row has a pad.
void SetupStart(MENU_CONTROLLER* c) { Street_StartFromSetup(c); }
// Of the types that use this set-up, just the game of 21 has an option to show.
void SetupOptions(MENU_CONTROLLER* c)
{
    if (Street_GetType() == STREET_TYPE_GAME_OF_21) Menu_Push(c, &StreetMenu_OptionsMenu);
}

const MENU_ACTION kSetupReady[] = {MenuAction_Call(SetupReady), MenuAction_End()};
const MENU_ACTION kSetupFrame[] = {MenuAction_Call(SetupFrame), MenuAction_End()};
const MENU_ACTION kSetupLeft[] = {MenuAction_Call(SetupLeft), MenuAction_End()};
const MENU_ACTION kSetupRight[] = {MenuAction_Call(SetupRight), MenuAction_End()};
const MENU_ACTION kSetupUp[] = {MenuAction_Call(SetupUp), MenuAction_End()};
const MENU_ACTION kSetupDown[] = {MenuAction_Call(SetupDown), MenuAction_End()};
const MENU_ACTION kSetupStart[] = {MenuAction_Call(SetupStart), MenuAction_End()};
const MENU_ACTION kSetupOptions[] = {MenuAction_Call(SetupOptions), MenuAction_End()};
const MENU_ACTION kSetupHover[] = {MenuAction_Call(SetupHover), MenuAction_End()};
const MENU_ACTION kSetupClick[] = {MenuAction_Call(SetupClick), MenuAction_End()};
const MENU_EVENT_PAIR kSetupEvents[] = {
    {MENU_EVENT_READY, kSetupReady}, {MENU_EVENT_FRAME, kSetupFrame}, {MENU_EVENT_LEFT, kSetupLeft},
    {MENU_EVENT_RIGHT, kSetupRight}, {MENU_EVENT_UP, kSetupUp},       {MENU_EVENT_DOWN, kSetupDown},
    {MENU_EVENT_BACK, kQuit},        {MENU_EVENT_SELECT, kSetupStart}, {MENU_EVENT_ALTERNATE, kSetupOptions},
    {MENU_EVENT_BEFORE_DRAW, kSetupHover}, {MENU_EVENT_POINTER_CLICK, kSetupClick}, {0, nullptr},
};

// The set-up's rows: the player a row shows, and who controls him (the computer, or the profile
// of his pad's user). User word: the row, plus 0x10 for the controller field.
void SetupRowText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    const int32_t row = static_cast<int32_t>(c->user.word & 0xFu);
    int32_t side = 0, place = 0;
    if (c->text == nullptr || !Street_SetupRowPlace(row, &side, &place)) return;
    if ((c->user.word & 0x10u) == 0) {
        *c->text = PlayerNameText(0xE6F96C61u, StreetPicks_GetPlayer(side, place), 0);
        return;
    }
    // No pad shows the computer's text. A pad whose profile is missing or has no name leaves the
    // text as it came.
    const int32_t pad = StreetPicks_GetPad(side, place);
    const PROFILE_SLOT* profile = pad >= 0 ? GameSettings_GetControllerProfile(pad) : nullptr;
    const char16_t* name = profile != nullptr ? Profile_GetName(profile) : nullptr;
    if (pad < 0) *c->text = Id(0xAAE03795u);
    else if (name != nullptr) TextHandle_MakeFromString(c->text, name, -1);
}

#define SETUP_ROW(r) {Hash_NarrowConst("street_setup_row" #r), Hash_NarrowConst("NAME"), SetupRowText, r}, \
                     {Hash_NarrowConst("street_setup_row" #r), Hash_NarrowConst("PAD"), SetupRowText, 0x10u | r}
const LAYOUT_TEXT_ENTRY kSetupTexts[] = {SETUP_ROW(0), SETUP_ROW(1), SETUP_ROW(2), SETUP_ROW(3), {0, 0, nullptr, 0}};
#undef SETUP_ROW

// The selected row's highlight. User word: the row.
void SetupRowHighlight(void* arguments)
{
    LAYOUT_NODE_CONTEXT* c = static_cast<LAYOUT_NODE_CONTEXT*>(arguments);
    // The full mask shows the highlight on the selected row and 0 hides it on the others, so a
    // change of row needs no further call.
    if (MATERIAL* m = static_cast<MATERIAL*>(c->object)) Material_SetLayerMask(m, static_cast<int32_t>(c->user.word) == M().setupRow ? 0xFFFFFFFFu : 0u);
}
// The row's team logo, team colour and pad picture. User word: the row.
void SetupRowLogo(void* arguments)
{
    LAYOUT_NODE_CONTEXT* c = static_cast<LAYOUT_NODE_CONTEXT*>(arguments);
    ShowPicture(static_cast<MATERIAL*>(c->object), Street_SetupRowLogo(static_cast<int32_t>(c->user.word)));
}
void SetupRowColour(void* arguments)
{
    LAYOUT_NODE_CONTEXT* c = static_cast<LAYOUT_NODE_CONTEXT*>(arguments);
    if (MATERIAL* m = static_cast<MATERIAL*>(c->object)) Material_SetColor(m, kDiffuseColour, Street_SetupRowColour(static_cast<int32_t>(c->user.word)));
}
void SetupRowPadIcon(void* arguments)
{
    LAYOUT_NODE_CONTEXT* c = static_cast<LAYOUT_NODE_CONTEXT*>(arguments);
    MATERIAL* m = static_cast<MATERIAL*>(c->object);
    // White is the starting tint; Street_SetupRowPadIcon changes it just when it gets as far as a
    // pad, so the colour is set further down under the condition that there is an icon.
    uint32_t tint = 0xFFFFFFFFu;
    TEXTURE_RECORD* icon = Street_SetupRowPadIcon(static_cast<int32_t>(c->user.word), &tint);
    ShowPicture(m, icon);
    if (m != nullptr && icon != nullptr) Material_SetColor(m, kDiffuseColour, tint);
}
#define SETUP_OBJECTS(r) {Hash_NarrowConst("street_setup_row" #r), u"mat_row_highlight", SetupRowHighlight, r}, \
                         {Hash_NarrowConst("street_setup_row" #r), u"mat_team_logo", SetupRowLogo, r},          \
                         {Hash_NarrowConst("street_setup_row" #r), u"mat_team_colour", SetupRowColour, r},      \
                         {Hash_NarrowConst("street_setup_row" #r), u"mat_pad_icon", SetupRowPadIcon, r}
const LAYOUT_OBJECT_ENTRY kSetupObjects[] = {SETUP_OBJECTS(0), SETUP_OBJECTS(1), SETUP_OBJECTS(2), SETUP_OBJECTS(3), {0, nullptr, nullptr, 0}};
#undef SETUP_OBJECTS
const LAYOUT_CALLBACK_TABLE kSetupCallbacks = {kSetupTexts, nullptr, kSetupObjects, nullptr, nullptr, nullptr, nullptr, nullptr};

// ---- StreetMenu_OptionsMenu ----

enum : int32_t { OPT_COURT_MODE, OPT_GAME_POINT, OPT_WIN_BY, OPT_OVER_POINT, OPT_WINNERS_OUT, OPT_POSSESSION, OPT_COUNT };

// In the order of the option numbers, because OptionEntry takes a label by its number.
TEXT_HANDLE g_optionLabels[OPT_COUNT] = {TEXT_HANDLE(STREET_TEXT_COURT_MODE), TEXT_HANDLE(STREET_TEXT_GAME_POINT), TEXT_HANDLE(STREET_TEXT_WIN_BY),
                                         TEXT_HANDLE(STREET_TEXT_OVER_THE_POINT), TEXT_HANDLE(STREET_TEXT_WINNERS_OUT), TEXT_HANDLE(STREET_TEXT_STARTING_POSSESSION)};
constexpr uint32_t kOffText = MODESETUP_TEXT_OFF, kOnText = MODESETUP_TEXT_ON;
// Indexed by the possession setting, 0 to 3; OptionText takes any other value as 0.
constexpr uint32_t kPossessionTexts[4] = {STREET_TEXT_POSSESSION_COIN_TOSS, STREET_TEXT_POSSESSION_HOME, STREET_TEXT_POSSESSION_AWAY, STREET_TEXT_POSSESSION_LOSER};

// The option's number travels in the entry's first value word, where OptionEntry put it. This is
// how the shared callbacks know which setting they serve.
int32_t OptionOf(MENU_ENTRY_STATE* s)
{
    const int32_t i = static_cast<int32_t>(s->entry->valueWords[0]);
    return i >= 0 && i < OPT_COUNT ? i : 0;
}

// Points into the live settings, so a write through it takes effect at once. The possession
// setting is the default case.
int32_t* OptionWord(int32_t option)
{
    switch (option) {
    case OPT_COURT_MODE: return &S()->halfCourt;
    case OPT_GAME_POINT: return &S()->streetGamePoint;
    case OPT_WIN_BY: return &S()->streetWinBy;
    case OPT_OVER_POINT: return &S()->streetBust;
    case OPT_WINNERS_OUT: return &S()->winnersOut;
    default: return &S()->halfCourtStartingPossession;
    }
}

// The lower end is 7 for the game point, 1 for the winning margin and 0 for the others. Together
// with OptionHigh this gives the range the menu shows and StepOption wraps in.
int32_t OptionLow(int32_t option) { return option == OPT_GAME_POINT ? 7 : (option == OPT_WIN_BY ? 1 : 0); }
int32_t OptionHigh(int32_t option)
{
    switch (option) {
    case OPT_GAME_POINT: return 41;
    case OPT_WIN_BY: return 2;
    case OPT_POSSESSION: return 3;
    default: return 1;
    }
}

// Steps a setting by one and wraps at both ends: possession 3 plus 1 gives 4, above 3, so 0; a
// winning margin of 1 less 1 gives 0, below 1, so 2. Game points move along their own list
// instead. Returns 1 when the value changed.
int32_t StepOption(MENU_ENTRY_STATE* s, int32_t by)
{
    const int32_t option = OptionOf(s);
    int32_t* word = OptionWord(option);
    const int32_t before = *word;
    if (option == OPT_GAME_POINT) {
        *word = Street_StepGamePoint(before, by);
    } else {
        const int32_t lo = OptionLow(option), hi = OptionHigh(option);
        // A stored value outside the range is taken as the lower end before the step.
        int32_t v = (before < lo || before > hi ? lo : before) + by;
        *word = v > hi ? lo : (v < lo ? hi : v);
    }
    return *word != before ? 1 : 0;
}
int32_t OptionUp(MENU_ENTRY_STATE* s) { return StepOption(s, 1); }
int32_t OptionDown(MENU_ENTRY_STATE* s) { return StepOption(s, -1); }
float OptionMax(MENU_ENTRY_STATE* s) { return static_cast<float>(OptionHigh(OptionOf(s))); }
float OptionMin(MENU_ENTRY_STATE* s) { return static_cast<float>(OptionLow(OptionOf(s))); }
float OptionCurrent(MENU_ENTRY_STATE* s) { return static_cast<float>(*OptionWord(OptionOf(s))); }

// The game point and the winning margin are shown as plain numbers by the default case; the other
// options have texts of their own.
TEXT_HANDLE OptionText(MENU_ENTRY_STATE* s)
{
    const int32_t option = OptionOf(s);
    const int32_t v = *OptionWord(option);
    switch (option) {
    case OPT_COURT_MODE: return TEXT_HANDLE(v == 1 ? STREET_TEXT_COURT_HALF : STREET_TEXT_COURT_FULL);
    case OPT_OVER_POINT:
    case OPT_WINNERS_OUT: return TEXT_HANDLE(v != 0 ? kOnText : kOffText);
    case OPT_POSSESSION: return TEXT_HANDLE(kPossessionTexts[v >= 0 && v <= 3 ? v : 0]);
    default: return TeamSelectOptions_NumberText(v);
    }
}

// Hides or shows an entry by the street type. All six entries stay in the menu's table, so the
// option numbers do not depend on the type.
int32_t OptionState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s)
{
    const uint32_t shown = Street_VisibleOptions(Street_GetType());
    if ((shown & (1u << OptionOf(s))) != 0) s->flags &= ~MENU_ENTRY_HIDDEN;
    else s->flags |= MENU_ENTRY_HIDDEN;
    return 1;
}

// The six entries share their callbacks and differ just in the label and the number in
// valueWords[0].
MENU_ENTRY OptionEntry(int32_t option)
{
    MENU_ENTRY e{};
    e.kind = OPTIONS_KIND_TEXT;
    e.label = &g_optionLabels[option];
    e.valueWords[0] = static_cast<uint32_t>(option);
    e.maximum = OptionMax;
    e.minimum = OptionMin;
    e.current = OptionCurrent;
    e.increase = OptionUp;
    e.decrease = OptionDown;
    e.valueText = OptionText;
    e.stateCallback = OptionState;
    return e;
}
MENU_ENTRY g_optionEntries[OPT_COUNT] = {OptionEntry(0), OptionEntry(1), OptionEntry(2),
                                         OptionEntry(3), OptionEntry(4), OptionEntry(5)};

constexpr NAME_HASH kShotsContext = 0xF0B10E97u;
const NAME_HASH kShotElement = Hash_NarrowConst("street_court_shot");

// The picture belongs to the loaded context, so the pointer is dropped whenever the context goes.
struct COURT_SHOTS {
    ZQSTATICCONTEXT context;
    int32_t loaded;
    TEXTURE_RECORD* shot;
};
COURT_SHOTS g_shots;

// Court 7 is looked up as "sshot7". Nothing is found before the pictures are loaded or for the
// number -1 of a missing court. The buffer has room for the five letters, any non-negative 32-bit
// number and the closing zero.
TEXTURE_RECORD* FindShot(int32_t number)
{
    if (!g_shots.loaded || number < 0) return nullptr;
    char name[24];
    std::snprintf(name, sizeof name, "sshot%d", number);
    return static_cast<TEXTURE_RECORD*>(Resource_Query(
        Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, kShotsContext, Hash_Narrow(name), RESOURCE_TYPE_TXTR, nullptr, 0}));
}

void OptionsEnter(MENU_CONTROLLER*)
{
    Loading_LoadStaticContext(Loading_GetManager(), &g_shots.context, kShotsContext, u"streetshots.iff", nullptr, nullptr,
                              nullptr, nullptr, nullptr, u"hpl/code/menus/streetmenu_options", 1);
    // Waits until the file is in, as `loaded` below lets FindShot search the context at once.
    Loading_WaitIdle(Loading_GetManager());
    g_shots.loaded = 1;
    g_shots.shot = nullptr;
    // No real court matches -1, so the first frame with a court looks up its picture.
    M().lastCourt = -1;
}

// Unloads just what OptionsEnter loaded, then clears the flag and the pointer so that nothing
// reaches into the unloaded pictures.
void OptionsExit(MENU_CONTROLLER*)
{
    if (g_shots.loaded) Loading_UnloadByName(Loading_GetManager(), nullptr, kShotsContext, nullptr);
    g_shots.loaded = 0;
    g_shots.shot = nullptr;
}

void OptionsFrame(MENU_CONTROLLER* c)
{
    const ARENA_RECORD* court = StreetCourt_GetCurrent();
    const int32_t number = StreetCourt_GetNumber(court);
    // Set from the picture found so far, so after a change of court the element follows one frame
    // later.
    if (LAYOUT_INSTANCE* layout = Menu_GetLayout(c)) Layout_SetElementVisible(layout, g_shots.shot != nullptr ? 1 : 0, kShotElement);
    if (number == M().lastCourt) return;
    g_shots.shot = FindShot(number);
    const int32_t style = StreetCourt_GetStyle(court);
    // Worked out once per change of court. Styles 0 and 5 match neither line and keep the variant
    // they have.
    if (style == 1 || style == 3) W()->streetCourtVariant = 0;
    if (style == 2 || style == 4) W()->streetCourtVariant = 1;
    M().lastCourt = number;
}

const MENU_ACTION kOptionsEnter[] = {MenuAction_Call(OptionsEnter), MenuAction_End()};
const MENU_ACTION kOptionsExit[] = {MenuAction_Call(OptionsExit), MenuAction_End()};
const MENU_ACTION kOptionsFrame[] = {MenuAction_Call(OptionsFrame), MenuAction_End()};
const MENU_EVENT_PAIR kOptionsEvents[] = {
    {MENU_EVENT_ENTER, kOptionsEnter}, {MENU_EVENT_EXIT, kOptionsExit}, {MENU_EVENT_FRAME, kOptionsFrame}, {0, nullptr}};

const MENU_NAVIGATION kStreetNavigation = {SlideOnNav_NavButton_Street, nullptr};

constexpr MENU_DEFINITION StreetPage(const char16_t* name, const MENU_EVENT_PAIR* events, const char16_t* scene,
                                     uint32_t flags, const void* callbacks = nullptr)
{
    return Menu_StandardPage(name, events, scene, flags, callbacks, &kStreetNavigation);
}

}  // namespace

const MENU_DEFINITION StreetMenu_MainStreet =
    StreetPage(u"StreetMenu_MainStreet", kMainEvents, u"street_nav", MENU_DEF_BACK | MENU_DEF_SELECT, &kMainCallbacks);
const MENU_DEFINITION StreetMenu_PlayerSelectMenu =
    StreetPage(u"StreetMenu_PlayerSelectMenu", kSelectEvents, u"street_playerselect", MENU_DEF_BACK | MENU_DEF_SELECT, &kSelectCallbacks);
const MENU_DEFINITION StreetMenu_ChooseSidesMenu =
    StreetPage(u"StreetMenu_ChooseSidesMenu", kSidesEvents, u"street_choose_sides", MENU_DEF_BACK | MENU_DEF_SELECT, &kSidesCallbacks);
const MENU_DEFINITION StreetMenu_ControllerPlayerSetupMenu =
    StreetPage(u"StreetMenu_ControllerPlayerSetupMenu", kSetupEvents, u"street_controller_setup",
               MENU_DEF_BACK | MENU_DEF_SELECT, &kSetupCallbacks);
// Differs from the definition above in its name alone; the handlers tell the game of 21 by the
// street type.
const MENU_DEFINITION StreetMenu_ControllerPlayerSetupMenu_GameOf21 =
    StreetPage(u"StreetMenu_ControllerPlayerSetupMenu_GameOf21", kSetupEvents, u"street_controller_setup",
               MENU_DEF_BACK | MENU_DEF_SELECT, &kSetupCallbacks);
// Uses the item menu handler with the option table, so OPT_COUNT has to be the number of entries
// in g_optionEntries.
const MENU_DEFINITION StreetMenu_OptionsMenu = {
    nullptr, u"StreetMenu_OptionsMenu", kOptionsEvents, Menu_ItemMenuHandler, 0, nullptr, 1, nullptr, g_optionEntries,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, u"street_options", nullptr, nullptr, OPT_COUNT, 0,
    MENU_DEF_BACK, 0,
};

// Bit n stands for option n, as OptionState tests it. Pick-up gives bits 0, 1 and 2, which is 7;
// one on one gives bits 1, 2, 4 and 5, which is 54. Types without options give 0, so all entries
// are hidden.
uint32_t Street_VisibleOptions(int32_t type)
{
    switch (type) {
    case STREET_TYPE_PICKUP: return 1u << OPT_COURT_MODE | 1u << OPT_GAME_POINT | 1u << OPT_WIN_BY;
    case STREET_TYPE_ONE_ON_ONE:
        return 1u << OPT_GAME_POINT | 1u << OPT_WIN_BY | 1u << OPT_WINNERS_OUT | 1u << OPT_POSSESSION;
    case STREET_TYPE_GAME_OF_21: return 1u << OPT_OVER_POINT;
    default: return 0;
    }
}

// Turns a set-up row into a side and place and returns 1 when a player was picked there. In a game
// of 21, row 0 is side 1 place 0, rows 1 and 2 are side 0 places 0 and 1, and row 3 is refused.
// The other types map row n to side 0 place n. The outputs may be written even when 0 is returned,
// so callers use them just after a 1.
int32_t Street_SetupRowPlace(int32_t row, int32_t* side, int32_t* place)
{
    if (row < 0 || row >= kSetupRows) return 0;
    if (Street_GetType() == STREET_TYPE_GAME_OF_21) {
        *side = row == 0 ? 1 : 0;
        *place = row == 0 ? 0 : row - 1;
        if (row == 3) return 0;  // the second side's one pick, then the first side's picks 0 to 2
    } else {
        *side = 0;
        *place = row;
    }
    return StreetPicks_GetPlayer(*side, *place) != nullptr ? 1 : 0;
}

// Walks round a ring of the pads and one stop of -1 for no pad. From -1 a step forward tries pad
// 0, a step back the last pad. Pads that are not connected are passed over, and the walk ends when
// it comes to -1.
int32_t Street_NextSetupPad(int32_t row, int32_t pad, int32_t by)
{
    const int32_t step = by >= 0 ? 1 : -1;
    // A value that is no pad is taken as -1, the ring's free stop.
    int32_t p = pad < -1 || pad >= GAMESETTINGS_CONTROLLERS ? -1 : pad;
    for (int32_t tries = 0; tries <= GAMESETTINGS_CONTROLLERS; ++tries) {
        p += step;
        if (p > GAMESETTINGS_CONTROLLERS - 1) p = -1;
        if (p < -1) p = GAMESETTINGS_CONTROLLERS - 1;
        if (p == -1) return -1;
        if (!PadConnected(p)) continue;
        // In a game of 21 a pad controls one player, so a pad already given to another row is
        // passed over. The other types may give a pad to several rows.
        if (Street_GetType() == STREET_TYPE_GAME_OF_21) {
            int32_t taken = 0;
            for (int32_t other = 0; other < kSetupRows; ++other) {
                int32_t s = 0, q = 0;
                if (other != row && Street_SetupRowPlace(other, &s, &q) && StreetPicks_GetPad(s, q) == p) taken = 1;
            }
            if (taken) continue;
        }
        return p;
    }
    return -1;
}

// Type 5 needs no pad check. For the rest one row with both a player and a pad is enough; the
// remaining players are left to the computer.
int32_t Street_IsSetupReady()
{
    if (Street_GetType() == STREET_TYPE_5) return 1;
    for (int32_t row = 0; row < kSetupRows; ++row) {
        int32_t side = 0, place = 0;
        if (Street_SetupRowPlace(row, &side, &place) && StreetPicks_GetPad(side, place) >= 0) return 1;
    }
    return 0;
}

PLAYER_RECORD* Street_SidesPortrait(int32_t slot)
{
    // The places each of a side's five portraits shows, by the players per side (-1: none).
    static const int8_t kPlaces[STREET_PLACES][STREET_PLACES] = {
        {-1, -1, 0, -1, -1}, {-1, 0, -1, -1, 1}, {-1, 0, 1, -1, 2}, {0, 1, -1, 2, 3}, {0, 1, 2, 3, 4},
    };
    if (slot < 0 || slot >= 2 * STREET_PLACES) return nullptr;
    // The table has a row for each team size from 1 to 5, so the players per side have to lie in
    // that range. With two a side, slot 6 is portrait 1 of side 1, and row {-1, 0, -1, -1, 1}
    // gives place 0 there.
    const int32_t place = kPlaces[Street_GetPlayersPerSide() - 1][slot % STREET_PLACES];
    return place >= 0 ? StreetPicks_GetPlayer(slot / STREET_PLACES, place) : nullptr;
}

// Searches the rosters by the player's address and returns the first team that holds him. A copy
// of a player record would not be found.
const TEAM_RECORD* Street_TeamOfPlayer(const PLAYER_RECORD* player)
{
    constexpr uint32_t kLeagueAndClassic = 0x5u;
    if (player == nullptr) return nullptr;
    for (int32_t t = 0, n = TeamList_Count(kLeagueAndClassic); t < n; ++t) {
        const TEAM_RECORD* team = TeamList_GetNth(kLeagueAndClassic, t);
        if (team == nullptr) continue;
        for (uint32_t i = 0; i < TEAM_PLAYER_SLOTS; ++i)
            if (team->players[i] == player) return team;
    }
    return nullptr;
}

namespace {

// `pad` may be null when the caller does not need it, and it is left unwritten when the row has no
// player.
PLAYER_RECORD* SetupRowPlayer(int32_t row, int32_t* pad)
{
    int32_t side = 0, place = 0;
    if (!Street_SetupRowPlace(row, &side, &place)) return nullptr;
    if (pad != nullptr) *pad = StreetPicks_GetPad(side, place);
    return StreetPicks_GetPlayer(side, place);
}

}  // namespace

// A row without a player gives null, on which ShowPicture hides the logo.
TEXTURE_RECORD* Street_SetupRowLogo(int32_t row)
{
    const PLAYER_RECORD* player = SetupRowPlayer(row, nullptr);
    return player != nullptr ? Logo_GetSmallTeamLogoTexture(Street_TeamOfPlayer(player)) : nullptr;
}

uint32_t Street_SetupRowColour(int32_t row)
{
    constexpr uint32_t kNoTeam = 0xFF404040u;
    constexpr uint32_t kSecondaryKind = 15;
    // Both an empty row and a player without a team come out as a null team here and get the grey
    // below.
    const TEAM_RECORD* team = Street_TeamOfPlayer(SetupRowPlayer(row, nullptr));
    if (team == nullptr) return kNoTeam;
    return team->kind == kSecondaryKind ? TeamColour_SecondaryLinear(team) : TeamColour_PrimaryLinear(team);
}

// Null for an empty row or a row without a pad, with the tint left as it was. A controller colour
// of 0 counts as none: the icon then comes from marker 1 with a white tint, otherwise from marker
// 2 in that colour.
TEXTURE_RECORD* Street_SetupRowPadIcon(int32_t row, uint32_t* tint)
{
    int32_t pad = -1;
    if (SetupRowPlayer(row, &pad) == nullptr || pad < 0) return nullptr;
    const uint32_t colour = GameSettings_GetControllerColor(pad);
    if (tint != nullptr) *tint = colour != 0 ? colour : 0xFFFFFFFFu;
    return Marker_GetTexture(colour != 0 ? 2 : 1, 0);
}

TEXTURE_RECORD* Street_SidesLogo(int32_t home)
{
    const TEAM_RECORD* team = home ? GameSettings_GetHomeTeam() : GameSettings_GetAwayTeam();
    // The street game's own team steps in when the settings have none for that side.
    if (team == nullptr) team = home ? StreetGame_GetHomeTeam() : StreetGame_GetAwayTeam();
    return Logo_GetTeamLogoTexture(team);
}

int32_t Street_PoolRowIndex(int32_t shown)
{
    const int32_t count = StreetPool_Get()->count, cursor = g_screens.row;
    // The window follows the cursor down, keeping it on its last row.
    const int32_t top = cursor < STREET_POOL_ROWS ? 0 : cursor - STREET_POOL_ROWS + 1;
    // With 8 rows and the cursor on 10 the top is 3, so shown row 0 is player 3 and shown row 7 is
    // player 10. A cursor below 8 keeps the list at its start. Rows past the pool's end give -1.
    const int32_t index = top + shown;
    return shown >= 0 && shown < STREET_POOL_ROWS && index < count ? index : -1;
}

int32_t Street_GetPoolCursor() { return g_screens.row; }

TEXT_HANDLE Street_PageTitle()
{
    // A page that belongs to a team carries the team's name, whatever the pool. The other titles
    // depend on the pool set by Street_ChooseEntry and on the page's number within it.
    if (const TEAM_RECORD* team = StreetPool_GetPageTeam()) return RosterTeam_GetNameText1(team);
    const int32_t kind = S()->streetPlayerPool, page = StreetPicks_Get()->page;
    if (kind == 1 && page == 0) return Id(STREET_TEXT_ALL_STARS);
    if (kind == 2 && page == 0) return Id(STREET_TEXT_TOP_PLAYERS);
    if (kind == 2 && page == 1) return Id(STREET_TEXT_LEGENDS);
    return Id(STREET_TEXT_STREET_PLAYERS);
}

namespace {

// The street game's arena: the roster's street record, or the chosen court in a league without it.
void SetStreetArena(int32_t record)
{
    // The record number is checked against the roster's count first; too high a number or an empty
    // record falls back to the current court.
    ARENA_RECORD* arena = record < Roster_GetRecord60Count() ? Roster_GetRecord60(record) : nullptr;
    GameSettings_SetArena(arena != nullptr ? arena : StreetCourt_GetCurrent());
}

// A pick without a pad has -1 and is passed over. The side is written both as the current and as
// the saved one, so the two agree.
void AssignPad(int32_t pad, int32_t side)
{
    if (pad < 0 || pad >= GAMESETTINGS_CONTROLLERS) return;
    GameSettings_SetControllerSide(pad, side);
    GameSettings_SetSavedControllerSide(pad, side);
}

}  // namespace

int32_t Street_StartFromChooseSides(MENU_CONTROLLER* controller)
{
    GameSettings_ApplyRulePreset();
    SetStreetArena(STREET_ARENA_RECORD);
    const int32_t type = Street_GetType();
    if (type == STREET_TYPE_PICKUP || type == STREET_TYPE_ONE_ON_ONE) {
        // For pick-up and one on one the saved side and profile of all controllers are cleared
        // before the game is pushed, so nothing saved from an earlier game remains. The current
        // sides, which the page has just set, are not touched here.
        for (int32_t slot = 0; slot < GAMESETTINGS_CONTROLLERS; ++slot) {
            GameSettings_SetSavedControllerSide(slot, 0);
            GameSettings_SetSavedControllerProfile(slot, nullptr);
        }
    }
    Menu_Push(controller, &Game_Menu);
    return 1;
}

// Returns 0 and changes nothing while the set-up is not ready; otherwise it fixes the arena, the
// score limit and the controllers' sides, then pushes the game.
int32_t Street_StartFromSetup(MENU_CONTROLLER* controller)
{
    if (!Street_IsSetupReady()) return 0;
    GameSettings_ApplyRulePreset();
    const int32_t type = Street_GetType();
    SetStreetArena(type == STREET_TYPE_4 ? STREET_ARENA_RECORD_TYPE4 : STREET_ARENA_RECORD);
    // The largest 32-bit number means that the score does not end these games. The comparison
    // depends on the numeric order of the street types.
    if (type >= STREET_TYPE_3) S()->streetGamePoint = 0x7FFFFFFF;
    for (int32_t i = 0; i < STREET_PLACES; ++i) {
        // The picks' sides and the settings' sides are numbered differently: picks of side 1 get
        // controller side 1, picks of side 0 get controller side 2.
        if (StreetPicks_GetPlayer(1, i) != nullptr) AssignPad(StreetPicks_GetPad(1, i), 1);
        if (StreetPicks_GetPlayer(0, i) != nullptr) AssignPad(StreetPicks_GetPad(0, i), 2);
    }
    Menu_Push(controller, &Game_Menu);
    return 1;
}

// Null outside the options page and for a court without a picture.
TEXTURE_RECORD* StreetMenu_GetCourtShot() { return g_shots.shot; }
