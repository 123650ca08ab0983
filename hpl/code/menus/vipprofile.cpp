/*
 * Runs the VIP profile screens: the main screen, the statistics and tendency pages, the avatar
 * strip, the favourite team list and the choice of a VIP profile for a side of the game. A set-up
 * screen loads the figures, picks one of two page cycles and replaces itself by the first page;
 * events 14 and 15 then move through that cycle. Layout callbacks fill the cells from the shared
 * g_vip and g_cycles, with a user word telling which cell is meant. The VIP must therefore be
 * selected before a set-up screen is pushed.
 */
#include "hpl/code/menus/vipprofile.h"

#include "basketball/code/ai/vipfigures.h"
#include "basketball/code/viprecordfields.h"
#include "common/code/content/contentutil.h"
#include "common/code/display/display.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/gui.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/quicknav.h"
#include "common/code/menus/portrait.h"
#include "common/code/menus/scenelookup.h"
#include "common/code/menus/textbox.h"
#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "common/code/roster/standings.h"
#include "common/code/shell/loadedprofile.h"
#include "common/code/shell/profile.h"
#include "common/code/shell/userslot.h"
#include "common/code/shell/vipavatar.h"
#include "common/code/shell/vipblock.h"
#include "common/code/txt/gametext.h"
#include "basketball/code/vipprofile.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "gfx/view.h"
#include "common/code/shell/gamequeries.h"
#include "hpl/code/menus/profilescreen.h"
#include "hpl/code/menus/slideonnav.h"
#include "common/code/menus/recordfields.h"
#include "hpl/code/menus/teamselect.h"

namespace {

// The pages turn in this order, and the cycle's index points into it. The list functions number
// their pages differently: their page 0 is the career average, which sits at index 1 here.
const VIP_PAGE kStatistics[VIP_STATISTICS_PAGES] = {
    {&VIPProfileMenu_BoxScore, 0xA1DCDBF9u},
    {&VIPProfileMenu_CareerAverage, 0x2CAED0FDu},
    {&VIPProfileMenu_TeamHighs, 0xC08CE55Fu},
    {&VIPProfileMenu_PlayerHighs, 0xD4D1C9A1u},
};
const VIP_PAGE kTendencies[VIP_TENDENCY_PAGES] = {
    {&VIPProfileMenu_OffensivePlaycall, 0x6FF3CEF3u},
    {&VIPProfileMenu_DefensivePlaycall, 0x1402872Bu},
    {&VIPProfileMenu_Shooting, 0xCAB6DB79u},
    {&VIPProfileMenu_GeneralOffensive, 0xA66F7301u},
    {&VIPProfileMenu_GeneralDefensive, 0x940633E7u},
};

// Indexed by g_mode. Each cycle keeps its own page index until Setup puts it back to 0.
VIP_PAGE_CYCLE g_cycles[2] = {{0, VIP_STATISTICS_PAGES, kStatistics}, {0, VIP_TENDENCY_PAGES, kTendencies}};
int32_t g_mode;

VIP_PAGE_CYCLE& Cycle() { return g_cycles[g_mode]; }

// Runs when a page becomes ready and again when it is uncovered, since the title and arrows belong
// to the page on top. The first two marked nodes are the left and right arrows that PagePointer
// looks for.
void Banner(MENU_CONTROLLER* c)
{
    Menu_SetBannerMode(c, g_mode == VIP_CYCLE_STATISTICS ? 4 : 5);
    Menu_SetBannerText(c, TEXT_HANDLE(Cycle().pages[Cycle().index].title | 1u));
    static const LAYOUT_NODE_REF kArrows[] = {
        {0x57D5BC8Eu, 0x53736052u}, {0x57D5BC8Eu, 0x87325F8Du}, {0x57D5BC8Eu, 0xA7A7D503u}, {0x57D5BC8Eu, 0x73E6EADCu}};
    Layout_MarkNodes(Menu_GetLayout(c), kArrows, 4);
}

// Replaces the page instead of pushing a new one, so the pages turned through do not pile up on
// the menu stack.
void Next(MENU_CONTROLLER* c) { Menu_Replace(c, VIPProfile_NextPage()); }
void Prev(MENU_CONTROLLER* c) { Menu_Replace(c, VIPProfile_PrevPage()); }

const MENU_ACTION kSetup[] = {MenuAction_Call(Banner), MenuAction_End()};
const MENU_ACTION kNext[] = {MenuAction_Call(Next), MenuAction_End()};
const MENU_ACTION kPrev[] = {MenuAction_Call(Prev), MenuAction_End()};

}  // namespace

// Anything but the tendency mode becomes statistics, which keeps g_mode a legal index into
// g_cycles.
void VIPProfile_SetMode(int32_t mode) { g_mode = mode == VIP_CYCLE_TENDENCIES ? VIP_CYCLE_TENDENCIES : VIP_CYCLE_STATISTICS; }
int32_t VIPProfile_GetMode() { return g_mode; }

const VIP_PAGE_CYCLE* VIPProfile_GetCycle(int32_t mode)
{
    return mode == VIP_CYCLE_STATISTICS || mode == VIP_CYCLE_TENDENCIES ? &g_cycles[mode] : nullptr;
}

// Moves the index as well as returning the page, so a call has an effect even when its result is
// dropped. With four pages index 3 goes on to 0, and VIPProfile_PrevPage takes 0 back to 3.
const MENU_DEFINITION* VIPProfile_NextPage()
{
    VIP_PAGE_CYCLE& c = Cycle();
    c.index = c.index + 1 >= c.count ? 0 : c.index + 1;
    return c.pages[c.index].screen;
}

const MENU_DEFINITION* VIPProfile_PrevPage()
{
    VIP_PAGE_CYCLE& c = Cycle();
    c.index = c.index <= 0 ? c.count - 1 : c.index - 1;
    return c.pages[c.index].screen;
}

// Walks the ring of avatars. An id out of range counts as 0 before the offset is added, so an
// offset of 0 doubles as a check of a stored id, as AvatarEnter uses it. The second remainder
// handles steps below zero: from 0, an offset of -1 gives VIP_AVATARS - 1.
int32_t VIPAvatar_Offset(int32_t id, int32_t offset)
{
    const int32_t base = id >= 0 && id < VIP_AVATARS ? id : 0;
    return ((base + offset) % VIP_AVATARS + VIP_AVATARS) % VIP_AVATARS;
}
int32_t VIPAvatar_Next(int32_t id) { return VIPAvatar_Offset(id, 1); }
int32_t VIPAvatar_Prev(int32_t id) { return VIPAvatar_Offset(id, -1); }

// Limits a value to the 0 to 1 range used as animation time: 0.35 stays, 1.7 becomes 1 and -2
// becomes 0. The negated test matters, as a plain value <= 0 would let a NaN through.
float VIPProfile_BarTime(float value)
{
    if (!(value > 0.0f)) return 0.0f;  // NaN too
    return value < 1.0f ? value : 1.0f;
}

// Takes offence names first, up to VIP_OFFENCE_TEXTS, then defence names until VIP_PLAY_TEXTS is
// reached. Places offence leaves unused go to defence, but not the other way round: were the
// limits 3 and 6, one offence name would leave room for five defence names. Handles are passed on
// without a new reference, so the caller makes its own copies before releasing the inputs. Entries
// from the returned count on stay empty, and a null list counts as empty.
int32_t VIPTeamAssign_TakePlayTexts(const TEXT_HANDLE* offence, int32_t offenceCount, const TEXT_HANDLE* defence,
                                    int32_t defenceCount, TEXT_HANDLE out[VIP_PLAY_TEXTS])
{
    for (int32_t i = 0; i < VIP_PLAY_TEXTS; ++i) out[i] = TEXT_HANDLE();
    int32_t taken = 0;
    for (int32_t i = 0; offence != nullptr && i < offenceCount && taken < VIP_OFFENCE_TEXTS; ++i) out[taken++] = offence[i];
    for (int32_t i = 0; defence != nullptr && i < defenceCount && taken < VIP_PLAY_TEXTS; ++i) out[taken++] = defence[i];
    return taken;
}

// A larger y gives a smaller screenY, hence the subtraction. The origin lands at (443, 321) in
// widescreen and (453, 321) otherwise; an x of 25.4 adds 90 or 100, and a y of 25.4 gives 321 - 90
// = 231. In widescreen x and y share the factor 9, otherwise x uses 10.
void VIPProfile_ShotPoint(float x, float y, int32_t widescreen, float* screenX, float* screenY)
{
    *screenX = widescreen ? 315.0f + 128.0f + (x / 2.54f) * 9.0f : 325.0f + 128.0f + (x / 2.54f) * 10.0f;
    *screenY = 65.0f + 256.0f - (y / 2.54f) * 9.0f;
}

// ---------------------------------------------------------------------------------------------
// Loaded values, play calls and the viewed profile

namespace {

constexpr uint32_t kNeutral = VIP_NEUTRAL_TEXT;
constexpr int32_t kViewKey = LOADED_PROFILE_VIEWER;

struct VIP_SCREENS {
    // Copied from the selected VIP by VIPProfile_LoadValues. The lists, bars and zones read this
    // copy and not the VIP, so it stays as it was until loaded again.
    float values[VIP_STAT_COUNT];
    int32_t mainItem;
    // Set on entry to the main screen and cleared by MainReady, so the VIP picker opens by itself
    // once a visit.
    int32_t prompt;
    // Owned references. One array serves offence and defence, so building either list replaces the
    // other.
    TEXT_HANDLE playCalls[VIP_PLAY_CALLS];
    int32_t playCallCount;
    VIP_AVATAR_STATE avatar;
    VIP_TEAM_ASSIGN_STATE assign;
};

VIP_SCREENS g_vip = {{}, 0, 0, {}, 0, {0, -1, {0, 0}}, {}};

// Ids in these tables come with the low bit clear or set; setting it here gives the same handle
// for both forms.
TEXT_HANDLE Static(uint32_t id) { return TEXT_HANDLE(id | 1u); }

TEXT_HANDLE WithInts(uint32_t id, int32_t a, int32_t b) { return TextId_FormatInts(id, a, b); }
TEXT_HANDLE WithText(uint32_t id, TEXT_HANDLE text) { return TextId_FormatText(id, text); }

// The string goes into a temporary handle that is dropped once the text has been formatted, so the
// caller is left with one handle to look after. A null string is formatted as an empty handle.
TEXT_HANDLE WithString(uint32_t id, const char16_t* s)
{
    TEXT_HANDLE text{};
    if (s != nullptr) TextHandle_MakeFromString(&text, s, -1);
    const TEXT_HANDLE out = WithText(id, text);
    TextHandle_Release(&text);
    return out;
}

TEXT_HANDLE ProfileName(PROFILE_SLOT* profile)
{
    TEXT_HANDLE name{};
    if (profile != nullptr) Profile_GetNameText(&name, profile);
    return name;
}

// A second reference to a handle.
TEXT_HANDLE Copy(const TEXT_HANDLE& h)
{
    TEXT_HANDLE out{};
    TextHandle_Assign(&out, &h, 0);
    return out;
}

}  // namespace

// Must run after the VIP has been selected, as the figures are those of the current one. Setup
// calls it on each visit, and PageFrame repeats it while the VIP has no games.
void VIPProfile_LoadValues()
{
    for (int32_t n = 0; n < VIP_STAT_COUNT; ++n) g_vip.values[n] = Vip_GetStatValue(n);
    Vip_GetSummary();  // the last game's record, built for the box score page
}

float VIPProfile_GetLoadedValue(int32_t n) { return n >= 0 && n < VIP_STAT_COUNT ? g_vip.values[n] : 0.0f; }

PROFILE_SLOT* VIPProfile_GetViewed() { return LoadedProfile_Find(kViewKey); }

// Kind 1 builds the offence names, any other value the defence names. The old handles are released
// first, so a name that must outlast a rebuild has to be fetched through
// VIPProfile_GetPlayCallName. Building stops at VIP_PLAY_CALLS or at the first entry whose id is
// 0: ids 12, 7, 0, 9 give a count of 2. Without a VIP block the list is left empty.
void VIPProfile_BuildPlayCalls(int32_t kind)
{
    for (TEXT_HANDLE& t : g_vip.playCalls) TextHandle_Release(&t);
    g_vip.playCallCount = 0;
    const VIP_BLOCK* block = Vip_GetBlock();
    if (block == nullptr) return;
    // offence: the play calls of list B; defence: the defence calls of list A
    const int32_t list = kind == 1 ? VIPFIG_LIST_B : VIPFIG_LIST_A;
    const VIP_COUNT_ENTRY* entries = kind == 1 ? block->stats.callsB : block->stats.callsA;
    for (int32_t i = 0; i < VIP_PLAY_CALLS && entries[i].id != 0; ++i) {
        VipFig_GetCallName(&g_vip.playCalls[g_vip.playCallCount], block, list, i);
        ++g_vip.playCallCount;
    }
}

int32_t VIPProfile_GetPlayCallCount() { return g_vip.playCallCount; }

// A name from the list comes with a reference of its own, which VIPTeamAssign_RebuildPlayTexts
// releases after use. An index outside the list gives the neutral text.
TEXT_HANDLE VIPProfile_GetPlayCallName(int32_t n)
{
    if (n < 0 || n >= g_vip.playCallCount) return Static(kNeutral);
    return Copy(g_vip.playCalls[n]);
}

int32_t VIPProfile_GetMainItem() { return g_vip.mainItem; }

// Value ids form one sequence divided among the three list pages: averages from 0, then team
// highs, then player highs up to 42. The row counts are differences of the start ids, so moving a
// start shifts rows from one page to its neighbour. Outside the statistics cycle there are no
// rows.
int32_t VIPProfile_ListRows(int32_t page)
{
    if (g_mode != VIP_CYCLE_STATISTICS) return 0;
    switch (page) {
        case 0: return VIP_FIRST_TEAM_HIGH_STAT;
        case 1: return VIP_FIRST_PLAYER_HIGH_STAT - VIP_FIRST_TEAM_HIGH_STAT;
        case 2: return 43 - VIP_FIRST_PLAYER_HIGH_STAT;
        default: return 0;
    }
}

// The row test also guards kFirst: an unknown page has 0 rows and returns -1 before the array is
// read. Row 2 of page 1 is VIP_FIRST_TEAM_HIGH_STAT + 2.
int32_t VIPProfile_ListValueId(int32_t page, int32_t row)
{
    if (row < 0 || row >= VIPProfile_ListRows(page)) return -1;
    static const int32_t kFirst[3] = {0, VIP_FIRST_TEAM_HIGH_STAT, VIP_FIRST_PLAYER_HIGH_STAT};
    return kFirst[page] + row;
}

// ---------------------------------------------------------------------------------------------
// The main screen

namespace {

constexpr NAME_HASH kMainItems[VIP_MAIN_ITEMS] = {0x717EB8C1u, 0xE877E97Bu, 0x9F70D9EDu};
constexpr NAME_HASH kMainPanel = 0x8508B821u;
constexpr NAME_HASH kMainNoClick = 0x8149CD5Du;
constexpr NAME_HASH kItemLabel = 0xAFF85D42u;
constexpr uint32_t kNoViewedVip = 0x6ACCF29Fu;

NAME_HASH HoveredElement(MENU_CONTROLLER* c)
{
    return c->hovered.element != nullptr ? static_cast<const LAYOUT_ELEMENT*>(c->hovered.element)->name : 0;
}

// Hashes the hovered node's name so that it can be compared with the node constants; 0 stands for
// nothing hovered or an empty name.
NAME_HASH HoveredNode(MENU_CONTROLLER* c)
{
    if (c->hovered.object == nullptr) return 0;
    const char16_t* name = Node_GetText(c->hovered.object, SCENE_PROP_TEXT_NAME);
    return name != nullptr && name[0] != 0 ? Hash_Wide(name) : 0;
}

// Starts without a selected VIP and arms the picker prompt. The viewing flag set here is taken
// back by MainExit, so the two belong together.
void MainEnter(MENU_CONTROLLER*)
{
    Vip_SelectProfile(nullptr);
    g_vip.mainItem = VIP_MAIN_STATISTICS;
    g_vip.prompt = 1;
    GameSettings_SetVipViewing(1);
}

// The VIP is deselected before its profile is released, so the selection does not go on referring
// to a released profile.
void MainExit(MENU_CONTROLLER*)
{
    GameSettings_SetVipViewing(0);
    Vip_SelectProfile(nullptr);
    g_vip.mainItem = VIP_MAIN_STATISTICS;
    if (VIPProfile_GetViewed() != nullptr) LoadedProfile_Release(kViewKey);
}

// A loaded profile becomes the selected VIP. Otherwise the picker opens, unless a user slot is
// pending. The prompt is cleared before that, so a later ready event without a chosen profile does
// not open the picker again.
void MainReady(MENU_CONTROLLER* c)
{
    if (PROFILE_SLOT* viewed = VIPProfile_GetViewed()) {
        Vip_SelectProfile(viewed);
    } else if (g_vip.prompt) {
        g_vip.prompt = 0;
        if (!UserSlot_AnyPending()) VIPMemory_SelectVIP(c, kViewKey, 1);
    }
    static const LAYOUT_NODE_REF kMarks[] = {{kMainItems[0], 0xAF8103DEu}, {kMainItems[1], 0xAF8103DEu}, {kMainItems[2], 0xAF8103DEu}};
    Layout_MarkNodes(Menu_GetLayout(c), kMarks, 3);
}

void MainStep(int32_t direction)
{
    // Column 0 is the item above and column 1 the item below, wrapping at both ends: from item 0,
    // up gives 2 and down gives 1.
    static const int32_t kUpDown[VIP_MAIN_ITEMS][2] = {{2, 1}, {0, 2}, {1, 0}};
    g_vip.mainItem = kUpDown[g_vip.mainItem][direction];
}
void MainUp(MENU_CONTROLLER*) { MainStep(0); }
void MainDown(MENU_CONTROLLER*) { MainStep(1); }

// The selection follows the pointer; an element that is not a main item leaves it alone. MainClick
// relies on this, because the confirm it sends acts on mainItem and not on the element clicked.
void MainOver(MENU_CONTROLLER* c)
{
    const NAME_HASH e = HoveredElement(c);
    for (int32_t i = 0; i < VIP_MAIN_ITEMS; ++i)
        if (e == kMainItems[i]) g_vip.mainItem = i;
}

void MainClick(MENU_CONTROLLER* c)
{
    if (c->hovered.element != nullptr && HoveredElement(c) != kMainNoClick) Menu_SendEvent(c, 0, MENU_EVENT_CONFIRM);
}

// Choosing opens the picker for another VIP; the other two items push a set-up screen. The viewed
// profile is selected just before the push, because Setup loads its figures from the selected VIP.
void MainConfirm(MENU_CONTROLLER* c)
{
    if (g_vip.mainItem == VIP_MAIN_CHOOSE) {
        VIPMemory_SelectVIP(c, kViewKey, 0);
        return;
    }
    // Both pages show the viewed VIP: without one there is nothing to show.
    PROFILE_SLOT* viewed = VIPProfile_GetViewed();
    if (viewed == nullptr) {
        Popup_ShowMessage(c, Static(kNoViewedVip), -1);
        return;
    }
    Vip_SelectProfile(viewed);
    Menu_Push(c, g_vip.mainItem == VIP_MAIN_STATISTICS ? &VIPProfileMenu_Stat_Setup : &VIPProfileMenu_Tendency_Setup);
}

void MainCell(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    // With no VIP selected the cells are left as they are, name and games included.
    if (c->text == nullptr || !Vip_IsSelected()) return;
    switch (c->user.word) {
        case 0: *c->text = Static(0x4B39B084u); break;
        case 1: *c->text = WithString(0xC573494Eu, Vip_GetName()); break;
        case 2: *c->text = Static(0x10572CB8u); break;
        default: *c->text = WithInts(0xACE6A6E9u, Vip_GetGamesWon(), Vip_GetGamesNotWon()); break;
    }
}

constexpr uint32_t kSelectedColour = 0xFFFFC000u, kItemColour = 0xFFFFFFFFu;

void MainLabel(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    static const uint32_t kLabels[VIP_MAIN_ITEMS] = {0x7033804Eu, 0x72326C9Eu, 0x04D082E9u};
    if (c->text == nullptr || c->user.word >= VIP_MAIN_ITEMS) return;
    *c->text = Static(kLabels[c->user.word]);
    // The selected item stands out in the cursor's colour, the others in plain white.
    if (c->drawRecord != nullptr)
        static_cast<GAMETEXT*>(c->drawRecord)->colour = static_cast<int32_t>(c->user.word) == g_vip.mainItem ? kSelectedColour : kItemColour;
}

// A material shown when the user word says so: 0 hidden, 1 shown, 2 + n while main item n is selected.
void MaterialShown(void* arguments)
{
    LAYOUT_NODE_CONTEXT* c = static_cast<LAYOUT_NODE_CONTEXT*>(arguments);
    MATERIAL* m = static_cast<MATERIAL*>(c->object);
    if (m == nullptr) return;
    const uint32_t w = c->user.word;
    // Word 3 shows the material while main item 1 is selected. Hiding clears the layer mask, so
    // the material stays in the scene and can be shown again at the next call.
    const bool shown = w == 1 || (w >= 2 && static_cast<int32_t>(w - 2) == g_vip.mainItem);
    Material_SetLayerMask(m, shown ? 0xFFFFFFFFu : 0u);
}

const LAYOUT_TEXT_ENTRY kMainTexts[] = {
    {kMainPanel, 0x44F97141u, MainCell, 0},     {kMainPanel, 0xD6ED537Eu, MainCell, 1},
    {kMainPanel, 0x1D62BD92u, MainCell, 2},     {kMainPanel, 0xEE2A12A2u, MainCell, 3},
    {kMainItems[0], kItemLabel, MainLabel, 0}, {kMainItems[1], kItemLabel, MainLabel, 1},
    {kMainItems[2], kItemLabel, MainLabel, 2}, {0, 0, nullptr, 0},
};
// Words 2, 3 and 4 stand for items 0, 1 and 2, while the avatar material's word 0 keeps it hidden.
// The row of zeros ends the table, so new entries go above it.
const LAYOUT_OBJECT_ENTRY kMainObjects[] = {
    {kMainItems[0], u"mat_selected", MaterialShown, 2}, {kMainItems[1], u"mat_selected", MaterialShown, 3},
    {kMainItems[2], u"mat_selected", MaterialShown, 4}, {0, u"avatar_mat", MaterialShown, 0},
    {0, nullptr, nullptr, 0},
};
const LAYOUT_CALLBACK_TABLE kMainCallbacks = {kMainTexts, nullptr, kMainObjects, nullptr, nullptr, nullptr, nullptr, nullptr};

const MENU_ACTION kMainEnter[] = {MenuAction_Call(MainEnter), MenuAction_End()};
const MENU_ACTION kMainExit[] = {MenuAction_Call(MainExit), MenuAction_End()};
const MENU_ACTION kMainReady[] = {MenuAction_Call(MainReady), MenuAction_End()};
const MENU_ACTION kMainUp[] = {MenuAction_Call(MainUp), MenuAction_End()};
const MENU_ACTION kMainDown[] = {MenuAction_Call(MainDown), MenuAction_End()};
const MENU_ACTION kMainOver[] = {MenuAction_Call(MainOver), MenuAction_End()};
const MENU_ACTION kMainClick[] = {MenuAction_Call(MainClick), MenuAction_End()};
const MENU_ACTION kMainConfirm[] = {MenuAction_Call(MainConfirm), MenuAction_End()};
const MENU_ACTION kMainBack[] = {MenuAction_Call(SlideOnNav_BarScreenBack), MenuAction_End()};
const MENU_EVENT_PAIR kMainEvents[] = {
    {MENU_EVENT_ENTER, kMainEnter},        {MENU_EVENT_EXIT, kMainExit},          {MENU_EVENT_READY, kMainReady},
    {MENU_EVENT_CONFIRM, kMainConfirm},    {MENU_EVENT_UP, kMainUp},              {MENU_EVENT_DOWN, kMainDown},
    {MENU_EVENT_POINTER_OVER, kMainOver},  {MENU_EVENT_POINTER_CLICK, kMainClick}, {MENU_EVENT_BACK, kMainBack},
    {0, nullptr},
};

// ---- The set-up screens: load, choose the cycle, replace by its first page ----

void Setup(MENU_CONTROLLER* c, int32_t mode)
{
    // Figures, mode and page index are set before the replace, because the first page reads them.
    // Since the set-up screen replaces itself, it does not remain on the stack under the pages.
    VIPProfile_LoadValues();
    VIPProfile_SetMode(mode);
    g_cycles[mode].index = 0;
    Menu_Replace(c, g_cycles[mode].pages[0].screen);
}
void StatSetup(MENU_CONTROLLER* c) { Setup(c, VIP_CYCLE_STATISTICS); }
void TendencySetup(MENU_CONTROLLER* c) { Setup(c, VIP_CYCLE_TENDENCIES); }
const MENU_ACTION kStatSetup[] = {MenuAction_Call(StatSetup), MenuAction_End()};
const MENU_ACTION kTendencySetup[] = {MenuAction_Call(TendencySetup), MenuAction_End()};
const MENU_EVENT_PAIR kStatSetupEvents[] = {{MENU_EVENT_READY, kStatSetup}, {0, nullptr}};
const MENU_EVENT_PAIR kTendencySetupEvents[] = {{MENU_EVENT_READY, kTendencySetup}, {0, nullptr}};

// Common shape of the definitions below. Passing lists also switches to the list handler; without
// them the standard one is used. The fields are given by position, so dropping one would shift the
// rest.
constexpr MENU_DEFINITION Screen(const char16_t* name, const MENU_EVENT_PAIR* events, const char16_t* scene,
                                 const void* callbacks, const LIST_PLACEMENT* lists = nullptr,
                                 const MENU_NAVIGATION* navigation = nullptr)
{
    return MENU_DEFINITION{nullptr, name,    events,  lists != nullptr ? Menu_ListMenuHandler : Menu_StandardHandler,
                           0,       nullptr, 1,       nullptr,
                           nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, lists,   scene,
                           callbacks, navigation, 0,  0,
                           MENU_DEF_BACK, 0};
}

}  // namespace

const MENU_DEFINITION VIPProfileMenu_Main =
    Screen(u"VIPProfileMenu_Main", kMainEvents, u"vip_main", &kMainCallbacks, nullptr, &QUICKNAV_BAR_NAVIGATION);
const MENU_DEFINITION VIPProfileMenu_Stat_Setup = Screen(u"VIPProfileMenu_Stat_Setup", kStatSetupEvents, nullptr, nullptr);
const MENU_DEFINITION VIPProfileMenu_Tendency_Setup =
    Screen(u"VIPProfileMenu_Tendency_Setup", kTendencySetupEvents, nullptr, nullptr);

// ---------------------------------------------------------------------------------------------
// The pages

float VIPProfile_ZoneScale(float value) { return value * 0.8f + 0.2f; }

namespace {

constexpr NAME_HASH kHeader = 0x4409A196u;
constexpr NAME_HASH kPageBar = 0x57D5BC8Eu;
constexpr uint32_t kNoRecord = 0x3017F42Du;

// Header cells 0 to 7: the name, the games, the three teams, two texts and the page's title.
void HeaderCell(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c->text == nullptr) return;
    const uint32_t n = c->user.word;
    // The title comes from the cycle and not from the VIP, so it is filled before the test for a
    // selected VIP, which sends the other cells to the neutral text.
    if (n == 7) {
        *c->text = Static(Cycle().pages[Cycle().index].title);
        return;
    }
    if (!Vip_IsSelected()) {
        *c->text = Static(kNeutral);
        return;
    }
    switch (n) {
        case 0: *c->text = WithString(0xC573494Eu, Vip_GetName()); break;
        case 1: *c->text = WithInts(0xF028D3F7u, Vip_GetGamesWon(), Vip_GetGamesNotWon()); break;
        // Cells 2, 3 and 4 stand for VIP teams 0, 1 and 2. A team the VIP lacks leaves the text
        // untouched.
        case 2: case 3: case 4:
            if (const TEAM_RECORD* t = Vip_GetTeam(static_cast<int32_t>(n) - 2)) *c->text = WithText(0x847A2515u, RosterTeam_GetNameText1(t));
            break;
        case 5: *c->text = Static(0x37D4D14Du); break;
        default: *c->text = Static(0x30935CF1u); break;
    }
}

// A logo material: the texture bound and shown, or hidden when there is none.
void ShowLogo(MATERIAL* m, TEXTURE_RECORD* logo)
{
    if (m == nullptr) return;
    // A null logo is not bound; the earlier texture stays on the material, and the cleared mask
    // below keeps it from showing.
    if (logo != nullptr) Material_BindTexture(m, logo, Hash_Wide(u"BaseSampler"));
    Material_SetLayerMask(m, logo != nullptr ? 0xFFFFFFFFu : 0u);
}

// Null without a VIP as well as for a team that is not there, so a team's logo and frame disappear
// together.
const TEAM_RECORD* ShownTeam(uint32_t n) { return Vip_IsSelected() ? Vip_GetTeam(static_cast<int32_t>(n)) : nullptr; }

// The logo of VIP team n (user word n).
void TeamLogo(void* arguments)
{
    LAYOUT_NODE_CONTEXT* c = static_cast<LAYOUT_NODE_CONTEXT*>(arguments);
    const TEAM_RECORD* t = ShownTeam(c->user.word);
    ShowLogo(static_cast<MATERIAL*>(c->object), t != nullptr ? Logo_GetNumberedLogoTexture(Record_FormatNumber3(t)) : nullptr);
}

// The frame of VIP team n: shown while the VIP has that team.
void TeamFrame(void* arguments)
{
    LAYOUT_NODE_CONTEXT* c = static_cast<LAYOUT_NODE_CONTEXT*>(arguments);
    if (MATERIAL* m = static_cast<MATERIAL*>(c->object)) Material_SetLayerMask(m, ShownTeam(c->user.word) != nullptr ? 0xFFFFFFFFu : 0u);
}

// A bar: the value of the user word's id as the element's animation time.
void Bar(void* arguments)
{
    // The element's animation serves as the gauge: a loaded value of 0.4 sets its time to 0.4, and
    // values beyond either end are held at 0 or 1.
    LAYOUT_ELEMENT_CONTEXT* c = static_cast<LAYOUT_ELEMENT_CONTEXT*>(arguments);
    if (c->element != nullptr)
        LayoutElem_SetTime(reinterpret_cast<LAYOUT_SCENE_ELEMENT*>(c->element),
                           VIPProfile_BarTime(VIPProfile_GetLoadedValue(static_cast<int32_t>(c->user.word))));
}

// A zone model: bones "joint_a1" on, each scaled across by its value; the user word holds the
// first value id in its low byte and the bone count above.
void Zones(void* arguments)
{
    LAYOUT_ELEMENT_CONTEXT* c = static_cast<LAYOUT_ELEMENT_CONTEXT*>(arguments);
    MODEL_INSTANCE* model = c->element != nullptr ? LayoutElem_GetNode(reinterpret_cast<LAYOUT_SCENE_ELEMENT*>(c->element)) : nullptr;
    if (model == nullptr) return;
    // The word 79 | 5 << 8 unpacks to first id 79 and 5 bones, so joint_a1 shows value 79 and
    // joint_e1 value 83. The loop below also stops at the five names listed.
    const int32_t first = static_cast<int32_t>(c->user.word & 0xFFu), bones = static_cast<int32_t>(c->user.word >> 8);
    static const char16_t* const kBones[5] = {u"joint_a1", u"joint_b1", u"joint_c1", u"joint_d1", u"joint_e1"};
    for (uint32_t i = 0; SCENE_NODE* node = Model_GetNodeAt(model, i); ++i) {
        if (node->mesh == nullptr || node->boneMatrices == nullptr) continue;
        for (int32_t b = 0; b < bones && b < 5; ++b) {
            const int32_t index = Skeleton_GetBoneIndexByHash(node->mesh, Hash_Wide(kBones[b]));
            // A mesh without this bone is passed over, so one set of names can serve models with
            // fewer joints.
            if (index < 0) continue;
            const float s = VIPProfile_ZoneScale(VIPProfile_GetLoadedValue(first + b));
            // The matrix is replaced outright: x and y take the scale, z stays 1 and any
            // translation is cleared. VIPProfile_ZoneScale turns a value of 0 into 0.2 and 1 into
            // 1.0, so an empty zone keeps a fifth of its size instead of vanishing.
            MATRIX4& m = node->boneMatrices[index];
            m = MATRIX4{};
            m.m[0][0] = s;
            m.m[1][1] = s;
            m.m[2][2] = 1.0f;
            m.m[3][3] = 1.0f;
        }
    }
}

TEXT_HANDLE Glyph(uint32_t id, const char16_t* character) { return WithString(id, character); }

// ---- Cells of the pages, by user word ----

// The box score page's cells: each its text formatted with the last game (4 and 5 the legends).
constexpr uint32_t kBoxScoreCellTexts[VIP_BOX_SCORE_CELLS] = {
    0x977FED2Cu, 0x0BAB9C56u, 0xF243A2E1u, 0x732B3D5Du, 0xE0319B82u, 0x8ED005BAu, 0xA350F4E0u, 0xDC6D3171u,
    0xD0200D2Du, 0x889DFF1Eu, 0x136FA036u, 0x695B341Au, 0xD6AE178Fu, 0x441F4DB8u, 0xF25D082Du, 0x9F9CCB5Eu,
    0x45A88546u, 0xE6470692u, 0x2A82333Eu, 0x54774980u, 0x8118FD2Au, 0x5AF99F08u, 0xF3F347F7u, 0x4FDE9DBBu,
    0xDD3FFABAu, 0x27678B2Cu, 0x0B317676u, 0xBD7333E3u, 0xD0B2F090u, 0x0A86BE88u, 0xA9693D5Cu, 0x51D76ACCu,
    0x924FAD23u, 0xCE01379Cu, 0x78B4907Bu, 0x023ADB54u, 0x00F0A675u, 0xA1AC3B36u,
};

// Formats each cell's text with the last game's record as its argument. Cells 4 and 5 are fixed
// texts in the colours VIPProfile_DrawShots gives its marks; the marks use the same two texts, so
// a change to one place needs the other.
void BoxScoreCell(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    const VIP_SUMMARY* game = c->text != nullptr ? Vip_GetSummary() : nullptr;
    if (game == nullptr || c->user.word >= static_cast<uint32_t>(VIP_BOX_SCORE_CELLS)) return;
    if (c->user.word == 4 || c->user.word == 5) {
        const bool made = c->user.word == 4;
        *c->text = Static(kBoxScoreCellTexts[c->user.word]);
        if (c->style != nullptr) TextBox_SetColour(c->style, made ? VIP_COLOUR_MADE : VIP_COLOUR_MISSED);
        return;
    }
    *c->text = RecordFields_MakeText(kBoxScoreCellTexts[c->user.word] | 1u, TextArg_VipLastGame(&game));
}

// One callback for both play-call pages: bit 0x100 of the word picks offence and the low byte is
// the cell. Cells 0 and 19 differ by side, 1 to 5 are shared texts, 6 to 10 glyphs and 11 to 18
// play-call names. Word 0x10C is offence cell 12, which shows the name at index 1.
void PlayCallCell(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c->text == nullptr) return;
    const int32_t n = static_cast<int32_t>(c->user.word & 0xFFu);
    const bool offence = (c->user.word & 0x100u) != 0;
    static const uint32_t kTexts[5] = {0x6BDA81BAu, 0x1F77D145u, 0x85C3E32Fu, 0xF62D70BBu, 0x6C9942D1u};
    static const char16_t* const kOffenceGlyphs[5] = {u"+", u",", u"-", u".", u"/"};
    static const char16_t* const kDefenceGlyphs[5] = {u"3", u"4", u"5", u"6", u"7"};
    if (n == 0) {
        *c->text = Static(offence ? 0x8AC87B62u : 0xC27FA0B2u);
    } else if (n <= 5) {
        *c->text = Static(kTexts[n - 1]);
    } else if (n <= 10) {
        *c->text = Glyph(0xC03AE48Au, (offence ? kOffenceGlyphs : kDefenceGlyphs)[n - 6]);
    } else if (n <= 18) {
        // A cell past the end of the list is left alone, where VIPProfile_GetPlayCallName would
        // give it the neutral text.
        if (n - 11 < g_vip.playCallCount) *c->text = VIPProfile_GetPlayCallName(n - 11);
    } else {
        *c->text = Static(offence ? 0x0179EDCFu : 0xBC054125u);
    }
}

void ShootingCell(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c->text == nullptr) return;
    // Cells 0 to 4 are texts and 5 to 24 glyphs, indexed by the cell less 5. Cells 9 to 13, which
    // are glyphs 4 to 8, are formatted with a text id of their own.
    const int32_t n = static_cast<int32_t>(c->user.word);
    static const uint32_t kTexts[5] = {0xF1BE7077u, 0x3877ED93u, 0x931D04BAu, 0x2DFF785Bu, 0xB6F5C843u};
    static const char16_t* const kGlyphs[20] = {u">", u"?", u"@", u"A", u"8", u"9", u":", u";", u"<", u"8",
                                                u"9", u":", u";", u"<", u"B", u"C", u"D", u"E", u"F", u"G"};
    if (n < 5) *c->text = Static(kTexts[n]);
    else if (n < 25) *c->text = Glyph(n >= 9 && n <= 13 ? 0x7FA54417u : 0x582F5A0Eu, kGlyphs[n - 5]);
}

void GeneralOffenceCell(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c->text == nullptr) return;
    switch (c->user.word) {
        case 0: *c->text = Static(0x475ECA03u); break;
        case 1: *c->text = Static(0x681CAC1Eu); break;
        case 2: *c->text = Glyph(0x89EA07B6u, u"T"); break;
        default: *c->text = Glyph(0x89EA07B6u, u"N"); break;
    }
}

void GeneralDefenceCell(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c->text == nullptr) return;
    static const uint32_t kTexts[6] = {0xAF3F9F9Du, 0x8BD62BD1u, 0x1A7CF39Eu, 0x139277D3u, 0x5CAE8B06u, 0x0466ED0Au};
    // Cell 0 and cells 3 to 8 are texts, with kTexts indexed by the cell less 3; cells 1 and 2 are
    // glyphs.
    const int32_t n = static_cast<int32_t>(c->user.word);
    if (n == 0) *c->text = Static(0x150451C8u);
    else if (n <= 2) *c->text = Glyph(0x582F5A0Eu, n == 1 ? u"W" : u"Z");
    else if (n <= 8) *c->text = Static(kTexts[n - 3]);
}

// The high pages' panels of the record behind the cursor's row (user word: the page, 1 or 2,
// times 16 plus the cell).
// The value id of the high page's row under the cursor (-1 without one).
int32_t CursorHighId(MENU_CONTROLLER* controller, int32_t page)
{
    // Row 0 stands in when there is no list, so -1 means that the page has no such row.
    MENU_LIST* list = controller != nullptr ? Menu_GetList(controller, 0) : nullptr;
    return VIPProfile_ListValueId(page, list != nullptr ? MenuList_GetCursor(list) : 0);
}

// Looked up again at each call, so the record panel follows the list's cursor without any event
// between them.
const VIP_HIGH* CursorHigh(MENU_CONTROLLER* controller, int32_t page)
{
    const int32_t id = CursorHighId(controller, page);
    return id >= 0 ? Vip_GetHigh(id) : nullptr;
}

// The logo of the team the high was set against.
void RecordLogo(void* arguments)
{
    LAYOUT_NODE_CONTEXT* c = static_cast<LAYOUT_NODE_CONTEXT*>(arguments);
    const VIP_HIGH* high = CursorHigh(c->controller, static_cast<int32_t>(c->user.word));
    ShowLogo(static_cast<MATERIAL*>(c->object), high != nullptr ? Logo_GetNumberedLogoTexture(high->firstName) : nullptr);
}

// The portrait of the player who set the high under the cursor, while the roster still has him.
void RecordPhoto(void* arguments)
{
    LAYOUT_NODE_CONTEXT* c = static_cast<LAYOUT_NODE_CONTEXT*>(arguments);
    const VIP_BLOCK* block = Vip_IsSelected() ? Vip_GetBlock() : nullptr;
    const int32_t id = block != nullptr ? CursorHighId(c->controller, 2) : -1;
    const PLAYER_RECORD* player = nullptr;
    // Player records are stored from the first player high on, so id VIP_FIRST_PLAYER_HIGH_STAT +
    // 3 reads record 3. The block is dereferenced once this test has passed, so -1, the id used
    // without a VIP, must not pass it.
    if (Vip_IsPlayerHighStat(id) && Vip_GetHigh(id) != nullptr) {
        const uint16_t playerId = static_cast<uint16_t>(block->stats.playerRecords[id - VIP_FIRST_PLAYER_HIGH_STAT].playerId);
        player = Roster_FindPlayerById(playerId, nullptr);
    }
    ShowLogo(static_cast<MATERIAL*>(c->object), player != nullptr ? Portrait_GetTexture(u"PORTRAIT", player) : nullptr);
}

// The word packs page and cell: 0x25 is page 2, cell 5. Cells 5 and 6 are for the player page
// alone. Without a record cells 0 to 4 show the no-record text, and 5 and 6 are left as they are.
void HighCell(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c->text == nullptr) return;
    const int32_t page = static_cast<int32_t>(c->user.word >> 4), cell = static_cast<int32_t>(c->user.word & 15u);
    const VIP_HIGH* high = CursorHigh(c->controller, page);
    static const uint32_t kTexts[3] = {0xF243A2E1u, 0x0BAB9C56u, 0x50F07FEBu};
    const bool player = page == 2;
    if (cell >= 5 && !player) return;
    if (high == nullptr) {
        if (cell < 5) *c->text = Static(kNoRecord);
        return;
    }
    switch (cell) {
        case 0: case 1: case 2: *c->text = RecordFields_MakeText(kTexts[cell] | 1u, TextArg_VipHigh(&high)); break;
        case 3: case 4: *c->text = RecordFields_MakeText((player ? 0x80513DA4u : 0x3088D82Cu) | 1u, TextArg_VipHigh(&high)); break;
        // the jersey the player wore
        case 5: *c->text = TextId_FormatInt(0x20B26ED8u, high->bytes != nullptr ? high->bytes[0] : 0); break;
        default: *c->text = RecordFields_MakeText(0x7F4A4EACu | 1u, TextArg_VipHigh(&high)); break;
    }
}

// ---- Text tables: the header cells, then a page's own cells ----

constexpr LAYOUT_TEXT_ENTRY kHeaderTexts[8] = {
    {kHeader, 0xF37F2151u, HeaderCell, 0}, {kHeader, 0x547F4FB8u, HeaderCell, 1}, {kHeader, 0x768B597Eu, HeaderCell, 2},
    {kHeader, 0xEF8208C4u, HeaderCell, 3}, {kHeader, 0x98853852u, HeaderCell, 4}, {kPageBar, 0xFA91DCC2u, HeaderCell, 5},
    {kPageBar, 0x2ED0E31Du, HeaderCell, 6}, {kPageBar, 0x4A513BB8u, HeaderCell, 7},
};

template <int32_t N>
struct PAGE_TEXTS {
    // Eight header cells, the page's own cells and the row of zeros that ends the table. N is 0
    // for a page with just the header.
    LAYOUT_TEXT_ENTRY entries[8 + N + 1];
};

// Builds a page's table at compile time. The cell's index is joined with userBits by OR, so those
// bits must lie above the largest index: 0x100 with 20 cells gives the words 0x100 to 0x113.
template <int32_t N>
constexpr PAGE_TEXTS<N> PageTexts(MENU_CALLBACK cell, uint32_t userBits = 0)
{
    PAGE_TEXTS<N> t{};
    for (int32_t i = 0; i < 8; ++i) t.entries[i] = kHeaderTexts[i];
    for (int32_t i = 0; i < N; ++i)
        t.entries[8 + i] = {VIP_CELL_ELEMENT, VipCellNode(i), cell, userBits | static_cast<uint32_t>(i)};
    t.entries[8 + N] = {0, 0, nullptr, 0};
    return t;
}

// The high pages: the header, then the record panel's cells.
constexpr PAGE_TEXTS<7> HighTexts(uint32_t page)
{
    PAGE_TEXTS<7> t{};
    for (int32_t i = 0; i < 8; ++i) t.entries[i] = kHeaderTexts[i];
    // These cells lie in three different layout elements, so they are written out instead of
    // coming from VipCellNode. Shifting the page by 4 leaves the low four bits to the cell number.
    const LAYOUT_TEXT_ENTRY cells[7] = {
        {0x3E16FC38u, 0x386C1780u, HighCell, page << 4 | 0}, {0x3E16FC38u, 0x92BFB5E8u, HighCell, page << 4 | 1},
        {0x3E16FC38u, 0x37F6EBF2u, HighCell, page << 4 | 2}, {0x82DA5E3Du, 0x5B24E10Cu, HighCell, page << 4 | 3},
        {0x3E355EB8u, 0x17E2E431u, HighCell, page << 4 | 4}, {0x3E355EB8u, 0x3020EB44u, HighCell, page << 4 | 5},
        {0x3E355EB8u, 0xB8A78891u, HighCell, page << 4 | 6},
    };
    for (int32_t i = 0; i < 7; ++i) t.entries[8 + i] = cells[i];
    // Index 15 is the place after 8 header rows and 7 cells.
    t.entries[15] = {0, 0, nullptr, 0};
    return t;
}

constexpr PAGE_TEXTS<0> kPlainTexts = PageTexts<0>(nullptr);
constexpr PAGE_TEXTS<7> kTeamHighTexts = HighTexts(1);
constexpr PAGE_TEXTS<7> kPlayerHighTexts = HighTexts(2);
constexpr PAGE_TEXTS<VIP_BOX_SCORE_CELLS> kBoxScoreTexts = PageTexts<VIP_BOX_SCORE_CELLS>(BoxScoreCell);
constexpr PAGE_TEXTS<20> kOffenceCallTexts = PageTexts<20>(PlayCallCell, 0x100u);
constexpr PAGE_TEXTS<20> kDefenceCallTexts = PageTexts<20>(PlayCallCell);
constexpr PAGE_TEXTS<25> kShootingTexts = PageTexts<25>(ShootingCell);
constexpr PAGE_TEXTS<4> kOffenceTexts = PageTexts<4>(GeneralOffenceCell);
constexpr PAGE_TEXTS<9> kDefenceTexts = PageTexts<9>(GeneralDefenceCell);

// The high pages' record panels (user word: the page, 1 or 2) exist only on those pages.
const LAYOUT_OBJECT_ENTRY kHeaderObjects[] = {
    {kHeader, u"teamlogo001_mat", TeamLogo, 0},     {kHeader, u"teamlogo002_mat", TeamLogo, 1},
    {kHeader, u"teamlogo003_mat", TeamLogo, 2},     {kHeader, u"frame001_mat", TeamFrame, 0},
    {kHeader, u"frame002_mat", TeamFrame, 1},       {kHeader, u"frame003_mat", TeamFrame, 2},
    {0x82DA5E3Du, u"teamlogo_mat", RecordLogo, 1},  {0x3E355EB8u, u"teamlogo_mat", RecordLogo, 2},
    {0x3E355EB8u, u"zplayerphoto", RecordPhoto, 0},
    {0, u"avatar_mat", MaterialShown, 0},           {0, nullptr, nullptr, 0},
};

// The last number is a value id, read through VIPProfile_GetLoadedValue, so it has to follow the
// numbering of the VIP figures.
const LAYOUT_ELEMENT_ENTRY kShootingBars[] = {
    {0x167AD6FAu, Bar, 61}, {0x960A0CAEu, Bar, 56}, {0x0F035D14u, Bar, 57}, {0x78046D82u, Bar, 58},
    {0xE660F821u, Bar, 59}, {0x9167C8B7u, Bar, 60}, {0, nullptr, 0},
};
const LAYOUT_ELEMENT_ENTRY kOffenceBars[] = {
    {0x7B4D25BAu, Bar, 72}, {0x65F99422u, Zones, 79u | 5u << 8}, {0x8CADB51Bu, Zones, 74u | 4u << 8}, {0, nullptr, 0},
};
const LAYOUT_ELEMENT_ENTRY kDefenceBars[] = {
    {0x7DE59C3Cu, Bar, 85}, {0xE4ECCD86u, Bar, 88}, {0x93EBFD10u, Bar, 86}, {0x0D8F68B3u, Bar, 89}, {0, nullptr, 0},
};

// The header's logos and frames go into each page's table; the texts and the bars are what a page
// supplies itself.
constexpr LAYOUT_CALLBACK_TABLE Callbacks(const LAYOUT_TEXT_ENTRY* texts, const LAYOUT_ELEMENT_ENTRY* before = nullptr)
{
    return LAYOUT_CALLBACK_TABLE{texts, nullptr, kHeaderObjects, before, nullptr, nullptr, nullptr, nullptr};
}

const LAYOUT_CALLBACK_TABLE kListCallbacks = Callbacks(kPlainTexts.entries);
const LAYOUT_CALLBACK_TABLE kTeamHighCallbacks = Callbacks(kTeamHighTexts.entries);
const LAYOUT_CALLBACK_TABLE kPlayerHighCallbacks = Callbacks(kPlayerHighTexts.entries);
const LAYOUT_CALLBACK_TABLE kBoxScoreCallbacks = Callbacks(kBoxScoreTexts.entries);
const LAYOUT_CALLBACK_TABLE kOffenceCallCallbacks = Callbacks(kOffenceCallTexts.entries);
const LAYOUT_CALLBACK_TABLE kDefenceCallCallbacks = Callbacks(kDefenceCallTexts.entries);
const LAYOUT_CALLBACK_TABLE kShootingCallbacks = Callbacks(kShootingTexts.entries, kShootingBars);
const LAYOUT_CALLBACK_TABLE kOffenceCallbacks = Callbacks(kOffenceTexts.entries, kOffenceBars);
const LAYOUT_CALLBACK_TABLE kDefenceCallbacks = Callbacks(kDefenceTexts.entries, kDefenceBars);

// ---- The lists of the statistics pages: label and value of value id first + row ----

uint32_t ListRows(uint32_t page) { return static_cast<uint32_t>(VIPProfile_ListRows(static_cast<int32_t>(page))); }
// A result of -1 travels to the list as the largest unsigned value, and the casts in ListLabel and
// ListValue turn it back into -1.
uint32_t ListRowId(uint32_t page, uint32_t row)
{
    return static_cast<uint32_t>(VIPProfile_ListValueId(static_cast<int32_t>(page), static_cast<int32_t>(row)));
}
TEXT_HANDLE ListLabel(uint32_t id) { return Vip_GetStatName(static_cast<int32_t>(id)); }
// Formats the loaded copy, so a list shows the figures of the last VIPProfile_LoadValues even if
// the VIP has changed since.
TEXT_HANDLE ListValue(uint32_t id)
{
    return Vip_FormatStat(static_cast<int32_t>(id), VIPProfile_GetLoadedValue(static_cast<int32_t>(id)));
}

const LIST_BINDING kLabelValue = {ListFn(&ListLabel), ListArgs(1, LIST_ARG_ROW_ID), {}};
const LIST_BINDING kValueValue = {ListFn(&ListValue), ListArgs(1, LIST_ARG_ROW_ID), {}};
const LIST_COLUMN kLabelColumn = {0xA5108u, &kLabelValue, nullptr, nullptr, nullptr, nullptr, nullptr,
                                  nullptr,  nullptr,      0,       0.0f,    nullptr, nullptr, nullptr};
const LIST_COLUMN kValueColumn = {0x69108u, &kValueValue, nullptr, nullptr, nullptr, nullptr, nullptr,
                                  nullptr,  nullptr,      0,       0.0f,    nullptr, nullptr, nullptr};
const LIST_COLUMN* const kColumns[] = {&kLabelColumn, &kValueColumn, nullptr};

// Holds a list together with its parts, which point at one another. The pointers lead to members
// of the same object, so a copy would still refer to the original.
struct VIP_LIST {
    LIST_BINDING count, id;
    LIST_COLUMN_SET set;
    const LIST_COLUMN_SET* sets[2];
    LIST_DESCRIPTOR descriptor;
    LIST_PLACEMENT placement[2];
};

// The page number is bound as a constant argument, which lets three lists share two functions. For
// row 2 of page 1 the list calls ListRowId(1, 2), gets VIP_FIRST_TEAM_HIGH_STAT + 2 and hands that
// id to both columns. The second placement, with its null descriptor, ends the array.
#define VIP_LIST_OF(name, page)                                                                                        \
    const VIP_LIST name = {                                                                                            \
        {ListFn(&ListRows), ListArgs(1, LIST_ARG_CONSTANT), {page, 0, 0, 0}},                                          \
        {ListFn(&ListRowId), ListArgs(2, LIST_ARG_CONSTANT, LIST_ARG_ROW), {page, 0, 0, 0}},                           \
        {nullptr, nullptr, &name.count, &name.id, 0, nullptr, nullptr, nullptr, nullptr, 0, kColumns},                 \
        {&name.set, nullptr},                                                                                          \
        {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, LIST_DESC_ROW_CURSOR | LIST_DESC_VBAR, 0,        \
         u"vipstat_spreadsheet", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, name.sets},           \
        {{&name.descriptor, 60.0f, 580.0f, 150.0f, 420.0f}, {nullptr, 0, 0, 0, 0}},                                    \
    }

VIP_LIST_OF(kCareerList, 0);
VIP_LIST_OF(kTeamHighList, 1);
VIP_LIST_OF(kPlayerHighList, 2);

// ---- Events ----

void PageFrame(MENU_CONTROLLER*)
{
    // a VIP with no games yet may be learning one: keep its figures fresh
    if (Vip_IsSelected() && Vip_GetGamesWon() == 0 && Vip_GetGamesNotWon() == 0) {
        VIPProfile_LoadValues();
        VIPProfile_BuildPlayCalls(1);
        VIPProfile_BuildPlayCalls(0);
    }
}

void PagePointer(MENU_CONTROLLER* c)
{
    // A click is ignored while something lies over the page, so an arrow beneath a popup cannot
    // turn it.
    if (Menu_IsUnderOverlay(c) || Menu_HasPopup(c) || c->hovered.object == nullptr) return;
    const NAME_HASH node = HoveredNode(c);
    // the left arrow goes back a page (event 15), the right one on (14)
    if (node == 0x53736052u) Menu_SendEvent(c, 0, 15);
    if (node == 0x87325F8Du) Menu_SendEvent(c, 0, 14);
}

void DrawShots(MENU_CONTROLLER*) { VIPProfile_DrawShots(); }
void OffenceCalls(MENU_CONTROLLER*) { VIPProfile_BuildPlayCalls(1); }
void DefenceCalls(MENU_CONTROLLER*) { VIPProfile_BuildPlayCalls(0); }

const MENU_ACTION kPageFrame[] = {MenuAction_Call(PageFrame), MenuAction_End()};
const MENU_ACTION kPagePointer[] = {MenuAction_Call(PagePointer), MenuAction_End()};
const MENU_ACTION kDrawShots[] = {MenuAction_Call(DrawShots), MenuAction_End()};
const MENU_ACTION kOffenceCalls[] = {MenuAction_Call(OffenceCalls), MenuAction_End()};
const MENU_ACTION kDefenceCalls[] = {MenuAction_Call(DefenceCalls), MenuAction_End()};

// Shared by the statistics and tendency pages. kSetup is repeated on uncovering, so the banner is
// right again after another screen has been on top. A page that needs more adds its pairs after
// these and before the closing one.
#define VIP_PAGE_EVENTS                                                                                                \
    {MENU_EVENT_READY, kSetup}, {MENU_EVENT_UNCOVERED, kSetup}, {MENU_EVENT_FRAME, kPageFrame},                        \
        {14, kNext}, {15, kPrev}, {MENU_EVENT_POINTER_CLICK, kPagePointer}

const MENU_EVENT_PAIR kPageEvents[] = {VIP_PAGE_EVENTS, {0, nullptr}};
const MENU_EVENT_PAIR kBoxScoreEvents[] = {VIP_PAGE_EVENTS, {MENU_EVENT_AFTER_DRAW, kDrawShots}, {0, nullptr}};
// The names are built on entry, before the cells ask for them. Both play-call pages have to do
// this, as they share one array and turning from one to the other would otherwise show the wrong
// list.
const MENU_EVENT_PAIR kOffenceCallEvents[] = {VIP_PAGE_EVENTS, {MENU_EVENT_ENTER, kOffenceCalls}, {0, nullptr}};
const MENU_EVENT_PAIR kDefenceCallEvents[] = {VIP_PAGE_EVENTS, {MENU_EVENT_ENTER, kDefenceCalls}, {0, nullptr}};

}  // namespace

// Scales about the mark's own position instead of the screen's origin. The translation makes up
// for the shift: with a scale of 0.5 and x = 400 the point moves to 200, and the added 200 brings
// it back to 400.
MATRIX4 VIPProfile_ShotMarkTransform(float x, float y)
{
    MATRIX4 m{};
    m.m[0][0] = VIP_SHOT_SCALE;
    m.m[1][1] = VIP_SHOT_SCALE;
    m.m[2][2] = 1.0f;
    m.m[3][3] = 1.0f;
    m.m[3][0] = x * (1.0f - VIP_SHOT_SCALE);
    m.m[3][1] = y * (1.0f - VIP_SHOT_SCALE);
    return m;
}

// Draws a mark for each entry of the last game's summary and returns how many were drawn. Without
// a summary or a screen view it returns 0 before touching the view. Otherwise the current view is
// saved and put back at the end, so later drawing is not affected.
int32_t VIPProfile_DrawShots()
{
    const VIP_SUMMARY* summary = Vip_GetSummary();
    CAMERA_VIEW* screen = Gui_GetScreenView();
    if (summary == nullptr || screen == nullptr) return 0;
    alignas(16) CAMERA_VIEW kept;
    View_GetCurrent(&kept);
    View_Apply(screen);
    // Raises the text by half its height, so that the mark is centred on the shot instead of
    // hanging below it.
    const float half = 0.5f * Text_GetFontHeight(VIP_SHOT_FONT);
    const int32_t widescreen = Display_IsWidescreen();
    int32_t drawn = 0;
    for (int32_t i = 0; i < Vip_GetSummaryEntryCount(summary); ++i) {
        const VIP_SUMMARY_ENTRY* e = Vip_GetSummaryEntry(summary, i);
        if (e == nullptr) continue;
        float x = 0.0f, y = 0.0f;
        VIPProfile_ShotPoint(static_cast<float>(e->value), static_cast<float>(e->value7), widescreen, &x, &y);
        // Declared outside the box because the box is given its address, which must stay valid
        // until the text is drawn.
        alignas(16) const MATRIX4 scale = VIPProfile_ShotMarkTransform(x, y);
        TEXT_BOX box;
        TextBox_Init(&box);
        TextBox_SetFont(&box, VIP_SHOT_FONT);
        TextBox_SetColour(&box, e->flag != 0 ? VIP_COLOUR_MADE : VIP_COLOUR_MISSED);
        TextBox_SetAlign(&box, 3);
        TextBox_SetPosition(&box, x, y - half, 4.5f);
        TextBox_SetAux(&box, &scale);
        TextBox_DrawTextId(&box, (e->flag != 0 ? 0xE0319B83u : 0x8ED005BBu) | 1u);
        ++drawn;
    }
    View_Apply(&kept);
    return drawn;
}

namespace {

constexpr MENU_DEFINITION Page(const char16_t* name, const MENU_EVENT_PAIR* events, const char16_t* scene,
                               const LAYOUT_CALLBACK_TABLE* callbacks, const LIST_PLACEMENT* lists = nullptr)
{
    return Screen(name, events, scene, callbacks, lists);
}

}  // namespace

const MENU_DEFINITION VIPProfileMenu_BoxScore =
    Page(u"VIPProfileMenu_BoxScore", kBoxScoreEvents, u"vip_boxscore", &kBoxScoreCallbacks);
const MENU_DEFINITION VIPProfileMenu_CareerAverage =
    Page(u"VIPProfileMenu_CareerAverage", kPageEvents, u"vip_careeraverage", &kListCallbacks, kCareerList.placement);
const MENU_DEFINITION VIPProfileMenu_TeamHighs =
    Page(u"VIPProfileMenu_TeamHighs", kPageEvents, u"vip_teamhighs", &kTeamHighCallbacks, kTeamHighList.placement);
const MENU_DEFINITION VIPProfileMenu_PlayerHighs =
    Page(u"VIPProfileMenu_PlayerHighs", kPageEvents, u"vip_playerhighs", &kPlayerHighCallbacks, kPlayerHighList.placement);
const MENU_DEFINITION VIPProfileMenu_OffensivePlaycall =
    Page(u"VIPProfileMenu_OffensivePlaycall", kOffenceCallEvents, u"vip_playcalloffense", &kOffenceCallCallbacks);
const MENU_DEFINITION VIPProfileMenu_DefensivePlaycall =
    Page(u"VIPProfileMenu_DefensivePlaycall", kDefenceCallEvents, u"vip_playcalldefense", &kDefenceCallCallbacks);
const MENU_DEFINITION VIPProfileMenu_Shooting = Page(u"VIPProfileMenu_Shooting", kPageEvents, u"vip_shooting", &kShootingCallbacks);
const MENU_DEFINITION VIPProfileMenu_GeneralOffensive =
    Page(u"VIPProfileMenu_GeneralOffensive", kPageEvents, u"vip_generaloffense", &kOffenceCallbacks);
const MENU_DEFINITION VIPProfileMenu_GeneralDefensive =
    Page(u"VIPProfileMenu_GeneralDefensive", kPageEvents, u"vip_generaldefense", &kDefenceCallbacks);

// ---------------------------------------------------------------------------------------------
// The avatar screen

const VIP_AVATAR_STATE* VIPAvatar_GetState() { return &g_vip.avatar; }

namespace {

constexpr NAME_HASH kPreviousArrow = 0xB25A4F48u, kNextArrow = 0x5CE8A40Du;
constexpr NAME_HASH kDiffuseSlot = 0xB6E7AE40u;  // the menu materials' picture parameter

PROFILE_SLOT* CurrentProfile() { return Vip_GetOwner(); }

// Writes straight into the owner's profile. Without an owner the strip still turns, but nothing is
// kept.
void StoreAvatar()
{
    if (PROFILE_SLOT* p = CurrentProfile()) p->avatar = g_vip.avatar.working;
}

// Starts from the owner's stored avatar, reading an invalid one as 0. Both flashes are cleared, so
// a pending arrow animation from an earlier visit does not play.
void AvatarEnter(MENU_CONTROLLER*)
{
    const PROFILE_SLOT* p = CurrentProfile();
    g_vip.avatar.working = p != nullptr ? VIPAvatar_Offset(p->avatar, 0) : 0;
    g_vip.avatar.saved = g_vip.avatar.working;
    g_vip.avatar.flash[0] = g_vip.avatar.flash[1] = 0;
}
void AvatarExit(MENU_CONTROLLER*) { g_vip.avatar.saved = -1; }
void AvatarFrame(MENU_CONTROLLER*)
{
    // Asks for seven textures, one further on each side than the five the strip shows, so the
    // picture that comes in at the next step has already been requested.
    for (int32_t d = -3; d <= 3; ++d) VipAvatar_GetTexture(VIPAvatar_Offset(g_vip.avatar.working, d));
}
// Each step is stored at once, so AvatarAccept just writes the same value again. flash[0] belongs
// to the previous arrow and flash[1] to the next one, matching the user words in kAvatarArrows.
void AvatarPrevious(MENU_CONTROLLER*)
{
    g_vip.avatar.working = VIPAvatar_Prev(g_vip.avatar.working);
    g_vip.avatar.flash[0] = 1;
    StoreAvatar();
}
void AvatarNext(MENU_CONTROLLER*)
{
    g_vip.avatar.working = VIPAvatar_Next(g_vip.avatar.working);
    g_vip.avatar.flash[1] = 1;
    StoreAvatar();
}
void AvatarAccept(MENU_CONTROLLER*) { StoreAvatar(); }

// The strip's pictures: the avatar at the user word's offset (stored + 2) from the working one.
void AvatarPicture(void* arguments)
{
    LAYOUT_NODE_CONTEXT* c = static_cast<LAYOUT_NODE_CONTEXT*>(arguments);
    MATERIAL* m = static_cast<MATERIAL*>(c->object);
    // Words 0 to 4 become offsets -2 to 2, so word 2 is the working avatar.
    TEXTURE_RECORD* t = VipAvatar_GetTexture(VIPAvatar_Offset(g_vip.avatar.working, static_cast<int32_t>(c->user.word) - 2));
    // A null texture leaves the earlier picture bound, and the next call tries again.
    if (m != nullptr && t != nullptr) Material_BindTexture(m, t, kDiffuseSlot);
}

// An arrow whose flash is pending plays its animation from the start.
void AvatarArrow(void* arguments)
{
    LAYOUT_ELEMENT_CONTEXT* c = static_cast<LAYOUT_ELEMENT_CONTEXT*>(arguments);
    int32_t& flash = g_vip.avatar.flash[c->user.word];
    if (!flash || c->element == nullptr) return;
    LayoutElem_SetTime(reinterpret_cast<LAYOUT_SCENE_ELEMENT*>(c->element), 0.0f);
    // Cleared once the animation has been restarted; with no element the function has already
    // returned, so the flash stays pending.
    flash = 0;
}

const LAYOUT_OBJECT_ENTRY kAvatarObjects[] = {
    {0x7F9481DBu, u"avatarlogo_mat", AvatarPicture, 0}, {0xE69DD061u, u"avatarlogo_mat", AvatarPicture, 1},
    {0x63B8A3DEu, u"avatarlogo_mat", AvatarPicture, 2}, {0x919AE0F7u, u"avatarlogo_mat", AvatarPicture, 3},
    {0x0FFE7554u, u"avatarlogo_mat", AvatarPicture, 4}, {0, nullptr, nullptr, 0},
};
const LAYOUT_ELEMENT_ENTRY kAvatarArrows[] = {{kPreviousArrow, AvatarArrow, 0}, {kNextArrow, AvatarArrow, 1}, {0, nullptr, 0}};
const LAYOUT_CALLBACK_TABLE kAvatarCallbacks = {nullptr, nullptr, kAvatarObjects, kAvatarArrows, nullptr, nullptr, nullptr, nullptr};

const MENU_ACTION kAvatarEnter[] = {MenuAction_Call(AvatarEnter), MenuAction_End()};
const MENU_ACTION kAvatarExit[] = {MenuAction_Call(AvatarExit), MenuAction_End()};
const MENU_ACTION kAvatarFrame[] = {MenuAction_Call(AvatarFrame), MenuAction_End()};
const MENU_ACTION kAvatarPrevious[] = {MenuAction_Call(AvatarPrevious), MenuAction_End()};
const MENU_ACTION kAvatarNext[] = {MenuAction_Call(AvatarNext), MenuAction_End()};
const MENU_ACTION kAvatarAccept[] = {MenuAction_Call(AvatarAccept), MenuAction_End()};
const MENU_EVENT_PAIR kAvatarEvents[] = {
    {MENU_EVENT_ENTER, kAvatarEnter},    {MENU_EVENT_EXIT, kAvatarExit},       {MENU_EVENT_FRAME, kAvatarFrame},
    {MENU_EVENT_SELECT, kAvatarAccept},  {MENU_EVENT_CONFIRM, kAvatarAccept},  {14, kAvatarPrevious},
    {MENU_EVENT_RIGHT, kAvatarPrevious}, {15, kAvatarNext},                    {MENU_EVENT_LEFT, kAvatarNext},
    {0, nullptr},
};

// ---------------------------------------------------------------------------------------------
// The favourite team

constexpr uint32_t kTeamKinds = 1;
constexpr uint32_t kMissingTeam = 0x4D14C509u;

// The field's low 16 bits are compared with a team's number. Without an owner the result is -1,
// which the masked field cannot give.
int32_t FavouriteNumber()
{
    const PROFILE_SLOT* p = CurrentProfile();
    return p != nullptr ? p->fields[PROFILE_FIELD_FAVOURITE] & 0xFFFF : -1;
}

uint32_t FavouriteRows() { return static_cast<uint32_t>(VIPFavourite_Rows()); }
// Rows are their own ids, so the two column callbacks receive the row number unchanged.
uint32_t FavouriteRowId(uint32_t row) { return row; }
uint32_t FavouriteChecked(uint32_t row) { return static_cast<uint32_t>(VIPFavourite_IsChecked(static_cast<int32_t>(row))); }
TEXT_HANDLE FavouriteName(uint32_t row)
{
    const TEAM_RECORD* t = VIPFavourite_Team(static_cast<int32_t>(row));
    return t != nullptr ? RosterTeam_GetNameText1(t) : Static(kMissingTeam);
}

const LIST_BINDING kFavouriteCheck = {ListFn(&FavouriteChecked), ListArgs(1, LIST_ARG_ROW_ID), {}};
const LIST_BINDING kFavouriteName = {ListFn(&FavouriteName), ListArgs(1, LIST_ARG_ROW_ID), {}};
const LIST_COLUMN kFavouriteCheckColumn = {0x306u, &kFavouriteCheck, nullptr, nullptr, nullptr, nullptr, nullptr,
                                           nullptr, nullptr, 0, 0.0f, nullptr, nullptr, nullptr};
const LIST_COLUMN kFavouriteNameColumn = {ListFormat(LIST_KIND_TEXT, 0, 0), &kFavouriteName, nullptr, nullptr, nullptr,
                                          nullptr, nullptr, nullptr, nullptr, 0, 0.0f, nullptr, nullptr, nullptr};
const LIST_COLUMN* const kFavouriteColumns[] = {&kFavouriteCheckColumn, &kFavouriteNameColumn, nullptr};
const LIST_BINDING kFavouriteCount = {ListFn(&FavouriteRows), ListArgs(0), {}};
const LIST_BINDING kFavouriteId = {ListFn(&FavouriteRowId), ListArgs(1, LIST_ARG_ROW), {}};
const LIST_COLUMN_SET kFavouriteSet = {nullptr, nullptr, &kFavouriteCount, &kFavouriteId, 0, nullptr,
                                       nullptr, nullptr, nullptr,          0,             kFavouriteColumns};
const LIST_COLUMN_SET* const kFavouriteSets[] = {&kFavouriteSet, nullptr};
const LIST_DESCRIPTOR kFavouriteList = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                        LIST_DESC_ROW_CURSOR | LIST_DESC_VBAR, 0, nullptr, nullptr, nullptr,
                                        nullptr, nullptr, nullptr, nullptr, nullptr, kFavouriteSets};
const LIST_PLACEMENT kFavouritePlacement[] = {{&kFavouriteList, 40.0f, 600.0f, 90.0f, 430.0f}, {nullptr, 0, 0, 0, 0}};

void FavouriteConfirm(MENU_CONTROLLER* c)
{
    MENU_LIST* list = Menu_GetList(c, 0);
    if (list == nullptr) return;
    VIPFavourite_Choose(MenuList_GetCursor(list));
    // The check marks are read from the profile, so the list is refreshed to move the mark to the
    // new row.
    MenuList_Refresh(list);
}
const MENU_ACTION kFavouriteConfirm[] = {MenuAction_Call(FavouriteConfirm), MenuAction_End()};
const MENU_EVENT_PAIR kFavouriteEvents[] = {{MENU_EVENT_CONFIRM, kFavouriteConfirm}, {0, nullptr}};

}  // namespace

int32_t VIPFavourite_Rows() { return TeamList_Count(kTeamKinds); }
TEAM_RECORD* VIPFavourite_Team(int32_t row) { return row >= 0 && row < VIPFavourite_Rows() ? TeamList_GetNth(kTeamKinds, row) : nullptr; }

int32_t VIPFavourite_IsChecked(int32_t row)
{
    const TEAM_RECORD* t = VIPFavourite_Team(row);
    return t != nullptr && t->teamNumber == FavouriteNumber() ? 1 : 0;
}

// Stores the team's number, the value VIPFavourite_IsChecked compares. A row outside the list or a
// missing owner leaves the favourite as it was.
void VIPFavourite_Choose(int32_t row)
{
    PROFILE_SLOT* p = CurrentProfile();
    const TEAM_RECORD* t = VIPFavourite_Team(row);
    if (p != nullptr && t != nullptr) p->fields[PROFILE_FIELD_FAVOURITE] = t->teamNumber;
}

const MENU_DEFINITION VIPProfileMenu_AvatarAssign =
    Screen(u"VIPProfileMenu_AvatarAssign", kAvatarEvents, u"vip_avatarassign", &kAvatarCallbacks);
const MENU_DEFINITION VIPProfileMenu_SelectFavoriteTeam =
    Screen(u"VIPProfileMenu_SelectFavoriteTeam", kFavouriteEvents, u"default_layout", nullptr, kFavouritePlacement);

// ---------------------------------------------------------------------------------------------
// The side assignment

namespace {

// Indices into the per-side arrays. Controllers number the sides differently: VIPTeamAssign_Enter
// tests 2 for away and 1 for home.
constexpr int32_t kAway = 0, kHome = 1;
constexpr uint32_t kChangedQuestion = 0x11C80AADu;
constexpr uint32_t kEmptySlot = 0x404A1507u, kNoGames = 0x0721527Bu, kInUse = 0x61ED737Fu;
constexpr uint32_t kChooseMessage = 0x21A63F39u, kClearOption = 0x058E6089u, kNoneOption = 0x4D14C509u;
constexpr uint32_t kMoreOption = 0x3C5E7A90u;  // the next page of profile slots
constexpr uint32_t kNoProfileLabel = 0x17FA6837u;

VIP_TEAM_ASSIGN_STATE& A() { return g_vip.assign; }

// A side can take a VIP while its team is set; VIPTeamAssign_Enter leaves the team null on a side
// played by a controller.
bool Free(int32_t side) { return side >= 0 && side < VIP_ASSIGN_SIDES && A().teams[side] != nullptr; }

bool PlayedByController(int32_t controllerSide)
{
    for (int32_t slot = 0; slot < GAMESETTINGS_CONTROLLERS; ++slot)
        if (GameSettings_GetControllerSide(slot) == controllerSide) return true;
    return false;
}

bool UsedByController(const PROFILE_SLOT* profile)
{
    for (int32_t slot = 0; profile != nullptr && slot < GAMESETTINGS_CONTROLLERS; ++slot)
        if (GameSettings_GetControllerProfile(slot) == profile) return true;
    return false;
}

// True when one of the team selection screens lies anywhere on the stack, not just directly below.
// The result decides whether VIPTeamAssign_TakeChoice compares the chosen profile with those of
// the controllers.
bool UnderTeamSelect(MENU_CONTROLLER* c)
{
    static const MENU_DEFINITION* const kScreens[] = {
        &TeamSelectMenu_QuickStartMenu, &TeamSelectMenu_FranchiseMenu, &TeamSelectMenu_SituationMenu,
        &TeamSelectMenu_PracticeMenu,   &TeamSelectMenu_TournamentMenu, &TeamSelectMenu_TelvaneRookieChallenge,
        &TeamSelectMenu_OnlineMenu,     &TeamSelectMenu_OnlineVIPGameMenu,
    };
    for (const MENU_DEFINITION* d : kScreens)
        if (c != nullptr && Menu_IsOnStack(c, d)) return true;
    return false;
}

int32_t FreeSides() { return (Free(kAway) ? 1 : 0) + (Free(kHome) ? 1 : 0); }

// Profile and record are set together, so the record matches the profile of its side; a side
// without a profile has no record either.
void SetSideProfile(int32_t side, PROFILE_SLOT* profile)
{
    A().profiles[side] = profile;
    A().records[side] = profile != nullptr ? Profile_GetRecordVipBlock(profile) : nullptr;
}

void AssignBanner(MENU_CONTROLLER* c)
{
    if (A().side < 0) return;
    // The mode is the number of free sides. It is 1 or 2 here, because a side of -1 has already
    // returned.
    Menu_SetBannerMode(c, FreeSides());
    Menu_SetBannerText(c, RosterTeam_GetNameText1(A().teams[A().side]));
}

}  // namespace

const VIP_TEAM_ASSIGN_STATE* VIPTeamAssign_GetState() { return &g_vip.assign; }

// Releases the old texts before the state is wiped, as the wipe would lose their handles. The
// profiles found now are remembered in starting for VIPTeamAssign_Changed. The away side is
// preferred when both are free; with neither free the side is -1 and AssignReady closes the
// screen.
void VIPTeamAssign_Enter()
{
    for (TEXT_HANDLE& t : A().texts) TextHandle_Release(&t);
    A() = VIP_TEAM_ASSIGN_STATE{};
    SetSideProfile(kAway, GameSettings_GetAwaySideProfile());
    SetSideProfile(kHome, GameSettings_GetHomeSideProfile());
    A().starting[kAway] = A().profiles[kAway];
    A().starting[kHome] = A().profiles[kHome];
    const GAME_SETTINGS* s = GameSettings_GetRecord();
    A().teams[kAway] = PlayedByController(2) ? nullptr : s->awayTeam;
    A().teams[kHome] = PlayedByController(1) ? nullptr : s->homeTeam;
    A().side = Free(kAway) ? kAway : Free(kHome) ? kHome : -1;
    VIPTeamAssign_RebuildPlayTexts();
}

// Switches only when the other side is free, but rebuilds the texts in either case.
void VIPTeamAssign_OtherSide()
{
    if (A().side == kAway && Free(kHome)) A().side = kHome;
    else if (A().side == kHome && Free(kAway)) A().side = kAway;
    VIPTeamAssign_RebuildPlayTexts();
}

// Makes the side's VIP current, so that the play-call builder reads its block. The offence names
// are fetched with their own references before the defence build, which releases the shared list.
// The few that are shown are copied into the state before the temporary references go; without
// those copies the stored texts would be released with them.
void VIPTeamAssign_RebuildPlayTexts()
{
    for (TEXT_HANDLE& t : A().texts) TextHandle_Release(&t);
    A().textCount = 0;
    if (A().side < 0) return;
    Vip_SetCurrent(A().profiles[A().side], A().records[A().side]);
    TEXT_HANDLE offence[VIP_PLAY_CALLS], defence[VIP_PLAY_CALLS];
    VIPProfile_BuildPlayCalls(1);
    const int32_t offenceCount = g_vip.playCallCount;
    for (int32_t i = 0; i < offenceCount; ++i) offence[i] = VIPProfile_GetPlayCallName(i);
    VIPProfile_BuildPlayCalls(0);
    const int32_t defenceCount = g_vip.playCallCount;
    for (int32_t i = 0; i < defenceCount; ++i) defence[i] = VIPProfile_GetPlayCallName(i);
    TEXT_HANDLE taken[VIP_PLAY_TEXTS];
    A().textCount = VIPTeamAssign_TakePlayTexts(offence, offenceCount, defence, defenceCount, taken);
    for (int32_t i = 0; i < VIP_PLAY_TEXTS; ++i) A().texts[i] = Copy(taken[i]);
    for (int32_t i = 0; i < offenceCount; ++i) TextHandle_Release(&offence[i]);
    for (int32_t i = 0; i < defenceCount; ++i) TextHandle_Release(&defence[i]);
}

// Applies a picked option to the current side and returns 0 or the id of the message to show. A
// slot must hold an active profile, then at least one game and a record. A slot refused on those
// grounds leaves the old profile in place, whereas the controller check further down clears the
// side.
uint32_t VIPTeamAssign_TakeChoice(int32_t choice, int32_t underTeamSelect)
{
    const int32_t side = A().side;
    if (side < 0) return 0;
    uint32_t message = 0;
    if (choice == VIP_ASSIGN_CLEAR) {
        SetSideProfile(side, nullptr);
    } else if (choice >= 0 && choice < PROFILE_USER_SLOTS) {
        PROFILE_SLOT* p = Profile_IsSlotActive(choice) ? Profile_GetSlot(choice) : nullptr;
        VIP_BLOCK* record = p != nullptr ? Profile_GetRecordVipBlock(p) : nullptr;
        if (p == nullptr) {
            message = kEmptySlot;
        } else if (Vip_GetGamesOfSlot(choice) < 1 || record == nullptr) {
            message = kNoGames;
        } else {
            SetSideProfile(side, p);
        }
    }
    // a user who plays the game as a controller cannot also be a side's VIP
    if (message == 0 && underTeamSelect && UsedByController(A().profiles[side])) {
        SetSideProfile(side, nullptr);
        message = kInUse;
    }
    VIPTeamAssign_RebuildPlayTexts();
    return message;
}

void VIPTeamAssign_ChooseProfile(MENU_CONTROLLER* c)
{
    if (A().side < 0) return;
    // the popup holds ten options: eight slots a page, the next page while more remain, then clear or none
    for (int32_t first = 0;;) {
        // Zeroed on each turn, so the entries after the last one used are empty.
        POPUP_OPTION options[POPUP_MAX_OPTIONS] = {};
        int32_t n = 0;
        for (int32_t slot = first; slot < PROFILE_USER_SLOTS && slot < first + VIP_ASSIGN_PAGE_SLOTS; ++slot) {
            TEXT_HANDLE name{};
            if (Profile_IsSlotActive(slot)) Profile_GetNameText(&name, Profile_GetSlot(slot));
            options[n++] = {name.word != 0 ? name : Static(kNoProfileLabel), slot};
        }
        // With 20 slots and pages of eight, first would run through 0, 8 and 16; the last page
        // lists slots 16 to 19 and offers no further page.
        const bool more = first + VIP_ASSIGN_PAGE_SLOTS < PROFILE_USER_SLOTS;
        if (more) options[n++] = {Static(kMoreOption), VIP_ASSIGN_MORE};
        options[n++] = {Static(A().profiles[A().side] != nullptr ? kClearOption : kNoneOption), VIP_ASSIGN_CLEAR};
        POPUP_DIALOG popup;
        Popup_Init(&popup);
        const int32_t choice = Popup_Show(&popup, Static(kChooseMessage), options, nullptr, c, 1, -1, nullptr, 0, 0);
        Popup_Release(&popup);
        // The option texts are needed while the popup is open, so they are released after it has
        // closed.
        for (int32_t i = 0; i < n; ++i) TextHandle_Release(&options[i].text);
        // Tested before the negative check, so asking for the next page works whatever the sign of
        // its number. A negative choice ends without a change.
        if (choice == VIP_ASSIGN_MORE) {
            first += VIP_ASSIGN_PAGE_SLOTS;
            continue;
        }
        if (choice < 0) return;
        const uint32_t message = VIPTeamAssign_TakeChoice(choice, UnderTeamSelect(c) ? 1 : 0);
        if (message == kInUse) {
            Popup_ShowMessage(c, WithText(kInUse, ProfileName(choice >= 0 && choice < PROFILE_USER_SLOTS ? Profile_GetSlot(choice) : nullptr)), -1);
        } else if (message != 0) {
            Popup_ShowMessage(c, Static(message), -1);
        }
        return;
    }
}

// Until this runs the choices exist in the screen's state alone, so leaving by back drops them.
void VIPTeamAssign_Accept()
{
    GameSettings_SetAwaySideProfile(A().profiles[kAway]);
    GameSettings_SetHomeSideProfile(A().profiles[kHome]);
}

// Compares with the profiles found on entry, so a side that was changed and then set back counts
// as unchanged.
int32_t VIPTeamAssign_Changed()
{
    return A().profiles[kAway] != A().starting[kAway] || A().profiles[kHome] != A().starting[kHome] ? 1 : 0;
}

namespace {

void AssignEnter(MENU_CONTROLLER*) { VIPTeamAssign_Enter(); }

void AssignReady(MENU_CONTROLLER* c)
{
    if (A().side < 0) {
        Menu_Pop(c);
        return;
    }
    AssignBanner(c);
}

void AssignOtherSide(MENU_CONTROLLER* c)
{
    VIPTeamAssign_OtherSide();
    AssignBanner(c);
}

void AssignStep(MENU_CONTROLLER*, int32_t step)
{
    // Adding the item count keeps a step up from 0 out of the negative range: with three items, (0
    // - 1 + 3) % 3 = 2.
    A().cursor = (A().cursor + step + VIP_ASSIGN_ITEMS) % VIP_ASSIGN_ITEMS;
    Cue_PlayByName(u"Ambient: Menu Move Cursor");
}
void AssignUp(MENU_CONTROLLER* c) { AssignStep(c, -1); }
void AssignDown(MENU_CONTROLLER* c) { AssignStep(c, 1); }

// Item 0 opens the profile choice. The other two show the side's VIP and do nothing without one;
// it is made current first, because the set-up screen loads the current VIP's figures.
void AssignConfirm(MENU_CONTROLLER* c)
{
    if (A().side < 0) return;
    if (A().cursor == 0) {
        VIPTeamAssign_ChooseProfile(c);
        return;
    }
    PROFILE_SLOT* p = A().profiles[A().side];
    if (p == nullptr) return;
    Vip_SetCurrent(p, A().records[A().side]);
    Menu_Push(c, A().cursor == 1 ? &VIPProfileMenu_Stat_Setup : &VIPProfileMenu_Tendency_Setup);
}

// The choices are stored before the screen goes. In game mode type 2 the pop is followed by a
// replace with the game menu, so the two must stay in this order.
void AssignAccept(MENU_CONTROLLER* c)
{
    VIPTeamAssign_Accept();
    Menu_Pop(c);
    if (GameMode_GetType() == 2) Menu_Replace(c, GameQuery_GetGameMenu());
}

// Changes raise a question; an answer other than yes marks the back press as handled, which keeps
// the player on this screen.
void AssignBack(MENU_CONTROLLER* c)
{
    if (VIPTeamAssign_Changed() && Popup_AskYesNo(c, Static(kChangedQuestion), -1) != 1) Menu_MarkBackHandled(c);
}

void AssignItemLabel(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c->text == nullptr) return;
    static const uint32_t kLabels[VIP_ASSIGN_ITEMS] = {0x64CD89F4u, 0x6957AD3Fu, 0xB203142Cu};
    const uint32_t item = c->user.word;
    *c->text = Static(kLabels[item]);
    // The same condition AssignConfirm tests, so a dark label marks an item that does not react.
    const bool enabled = item == 0 || (A().side >= 0 && A().profiles[A().side] != nullptr);
    if (c->style != nullptr) TextBox_SetColour(c->style, enabled ? 0xFFC0C0C0u : 0xFF404040u);
}

void AssignCursor(void* arguments)
{
    LAYOUT_NODE_CONTEXT* c = static_cast<LAYOUT_NODE_CONTEXT*>(arguments);
    if (MATERIAL* m = static_cast<MATERIAL*>(c->object))
        Material_SetLayerMask(m, static_cast<int32_t>(c->user.word) == A().cursor ? 0xFFFFFFFFu : 0u);
}

// Cells 0 to 3 depend on the profile, 4 to 11 are fixed texts, 12 to 19 glyphs, and the cells from
// 20 on play names. Cell 22 shows texts[2], or is left alone when textCount is 2 or less.
void AssignCell(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c->text == nullptr || A().side < 0) return;
    const int32_t n = static_cast<int32_t>(c->user.word);
    PROFILE_SLOT* p = A().profiles[A().side];
    static const uint32_t kTexts[8] = {0xD34493B3u, 0x4A757ECFu, 0x77DB3E20u, 0xEC517119u,
                                       0x185FB384u, 0xB9F9BDB0u, 0xF51E0FE3u, 0xF842862Eu};
    static const char16_t kGlyphCodes[8] = {4, 7, 10, 11, 12, 14, 16, 17};
    switch (n) {
        case 0: *c->text = p != nullptr ? WithText(0x5EA94A03u, ProfileName(p)) : Static(0x17FA6837u); break;
        case 1:
            *c->text = p != nullptr ? WithInts(0x5558B9C8u, Vip_GetGamesWon(), Vip_GetGamesNotWon()) : Static(0x6BD63B87u);
            break;
        case 2: *c->text = Static(0x2F5F25F0u); break;
        case 3: *c->text = p != nullptr ? WithString(0x0B54AD43u, u"") : Static(0x2F298910u); break;
        default:
            if (n < 12) {
                *c->text = Static(kTexts[n - 4]);
            } else if (n < 20) {
                // The second element ends the string, which WithString needs because it passes no
                // length.
                const char16_t glyph[2] = {kGlyphCodes[n - 12], 0};
                *c->text = p != nullptr ? Glyph(0x582F5A0Eu, glyph) : Static(kNoRecord);
            } else if (n - 20 < A().textCount) {
                *c->text = Copy(A().texts[n - 20]);
            }
            break;
    }
}

constexpr NAME_HASH kAssignItems[VIP_ASSIGN_ITEMS] = {0x830E5230u, 0x1A07038Au, 0x6D00331Cu};
constexpr NAME_HASH kAssignCells = 0x345E6875u;
// The position in this table becomes the cell's user word, so the order must match the ranges in
// AssignCell: 4 profile cells, 8 texts, 8 glyphs and 6 play names make 26.
constexpr NAME_HASH kAssignNodes[26] = {
    0x17E2E431u, 0x547F4FB8u, 0xB3704150u, 0xD437B464u, 0xB03A4870u, 0x293319CAu, 0x5E34295Cu, 0xC050BCFFu, 0xB7578C69u,
    0x2E5EDDD3u, 0x5959ED45u, 0xC9E6F0D4u, 0xB184FEAFu, 0x288DAF15u, 0x5F8A9F83u, 0xC1EE0A20u, 0xB6E93AB6u, 0x2FE06B0Cu,
    0x58E75B9Au, 0xC858460Bu, 0xA623B276u, 0x3F2AE3CCu, 0x482DD35Au, 0xD64946F9u, 0xA14E766Fu, 0x384727D5u,
};

struct ASSIGN_TEXTS {
    LAYOUT_TEXT_ENTRY entries[VIP_ASSIGN_ITEMS + 26 + 1];
};
// The item labels come first, then the cells, then the row of zeros that ends the table.
constexpr ASSIGN_TEXTS AssignTexts()
{
    ASSIGN_TEXTS t{};
    for (int32_t i = 0; i < VIP_ASSIGN_ITEMS; ++i) t.entries[i] = {kAssignItems[i], 0x48345246u, AssignItemLabel, static_cast<uint32_t>(i)};
    for (int32_t i = 0; i < 26; ++i) t.entries[VIP_ASSIGN_ITEMS + i] = {kAssignCells, kAssignNodes[i], AssignCell, static_cast<uint32_t>(i)};
    t.entries[VIP_ASSIGN_ITEMS + 26] = {0, 0, nullptr, 0};
    return t;
}
constexpr ASSIGN_TEXTS kAssignTexts = AssignTexts();
const LAYOUT_OBJECT_ENTRY kAssignObjects[] = {
    {kAssignItems[0], u"cursor_mat", AssignCursor, 0}, {kAssignItems[1], u"cursor_mat", AssignCursor, 1},
    {kAssignItems[2], u"cursor_mat", AssignCursor, 2}, {0, nullptr, nullptr, 0},
};
const LAYOUT_CALLBACK_TABLE kAssignCallbacks = {kAssignTexts.entries, nullptr, kAssignObjects, nullptr,
                                                nullptr,              nullptr, nullptr,        nullptr};

const MENU_ACTION kAssignEnter[] = {MenuAction_Call(AssignEnter), MenuAction_End()};
const MENU_ACTION kAssignReady[] = {MenuAction_Call(AssignReady), MenuAction_End()};
const MENU_ACTION kAssignBack[] = {MenuAction_Call(AssignBack), MenuAction_End()};
const MENU_ACTION kAssignAccept[] = {MenuAction_Call(AssignAccept), MenuAction_End()};
const MENU_ACTION kAssignConfirm[] = {MenuAction_Call(AssignConfirm), MenuAction_End()};
const MENU_ACTION kAssignOther[] = {MenuAction_Call(AssignOtherSide), MenuAction_End()};
const MENU_ACTION kAssignUp[] = {MenuAction_Call(AssignUp), MenuAction_End()};
const MENU_ACTION kAssignDown[] = {MenuAction_Call(AssignDown), MenuAction_End()};
// Events 14 and 15 share one action, since with two sides either direction leads to the other one.
const MENU_EVENT_PAIR kAssignEvents[] = {
    {MENU_EVENT_ENTER, kAssignEnter},    {MENU_EVENT_READY, kAssignReady},  {MENU_EVENT_BACK, kAssignBack},
    {MENU_EVENT_SELECT, kAssignAccept},  {MENU_EVENT_CONFIRM, kAssignConfirm}, {14, kAssignOther},
    {15, kAssignOther},                  {MENU_EVENT_UP, kAssignUp},        {MENU_EVENT_DOWN, kAssignDown},
    {0, nullptr},
};

}  // namespace

const MENU_DEFINITION VIPProfileMenu_TeamAssign =
    Screen(u"VIPProfileMenu_TeamAssign", kAssignEvents, u"vip_teamassign", &kAssignCallbacks);
