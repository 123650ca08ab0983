/*
 * Runs the tutorial select screen and the instruction pages that lie over the running game. Both
 * menus are event tables whose handlers work on one shared state, g_tutorial, and the layout
 * callbacks read that state to fill in rows, texts and icons. Confirming a row stores the tutorial
 * in the game settings, and a short countdown later the game restarts with it. The pages find
 * their tutorial through Tutorial_GetIndex and look up their texts by its string key.
 * TutorialMenu_Update has to run while the pages are up, because the string table may arrive after
 * they open.
 */
#include "hpl/code/menus/tutorialmenu.h"

#include "common/code/content/contentutil.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/online/inputsync.h"
#include "common/code/overlay2/overlaymanager.h"
#include "common/code/txt/stringres.h"
#include "common/code/txt/texthandle.h"
#include "gfx/material.h"
#include "gfx/texture.h"
#include "zqresource/resource.h"
#include "hpl/code/game/game.h"
#include "hpl/code/game/gamedraw.h"
#include "hpl/code/menus/overgamemenu.h"
#include "hpl/code/menus/slideonnav.h"

// A row's position is the tutorial index that the settings store and the layout rows carry, so
// reordering rows changes what a stored index means. Several tutorials share a practice kind (rows
// 3, 4 and 5 all have kind 1), so the kind alone does not tell which one was picked.
const TUTORIAL_ENTRY TUTORIAL_TABLE[TUTORIALS] = {
    {0, 0xF4DBDF21u}, {0, 0x83DCEFB7u}, {2, 0x1AD5BE0Du}, {1, 0x6DD28E9Bu}, {1, 0xF3B61B38u}, {1, 0x84B12BAEu},
};

namespace {

constexpr const char16_t* kPackage = u"TUTORIAL";
constexpr const char16_t* kTable = u"tutorial";
constexpr uint32_t kTitleKey = 0x2B36786Bu, kBodyKey = 0x6DC044C5u, kExtraKey = 0x4883B84Cu;
constexpr NAME_HASH kTutorialOverlay = 0x7741DBE1u;
// Button bits, tested one by one against a slot's pressed mask, so one frame can carry several of
// them.
constexpr uint32_t kPrevious = 0x2000u, kNext = 0x1000u, kAccept = 0x2u, kPause = 0x1u;

struct TUTORIAL_MENUS {
    TUTORIAL_SELECT_STATE select;
    TUTORIAL_PAGE_STATE pages;
};
TUTORIAL_MENUS g_tutorial;

// The kinds accepted here, 0 to 2, cover all those in TUTORIAL_TABLE. Accept closes the pages only
// while this holds.
int32_t InPracticeLesson()
{
    const int32_t kind = GameSettings_GetPracticeKind();
    return GameSettings_GetGameType() == 4 && kind >= 0 && kind <= 2 ? 1 : 0;
}

uint32_t PageText(uint32_t subKey, int32_t page)
{
    // Starts at 0, which the callers read as no text, in case the lookup leaves it unwritten.
    uint32_t id = 0;
    StringRes_GetText(&id, kPackage, kTable, TUTORIAL_TABLE[Tutorial_GetIndex()].key, subKey, page);
    return id;
}

// Refreshes the three text ids for the current page. Needed after each change of page or count,
// since the layout callback shows the stored ids and does no lookup itself. Without pages all
// three become 0.
void LoadTexts()
{
    TUTORIAL_PAGE_STATE& p = g_tutorial.pages;
    p.title = p.count > 0 ? PageText(kTitleKey, p.page) : 0;
    p.body = p.count > 0 ? PageText(kBodyKey, p.page) : 0;
    p.extra = p.count > 0 ? PageText(kExtraKey, p.page) : 0;
}

// ---- TutorialSelectMenu ----

void SelectEnter(MENU_CONTROLLER*) { g_tutorial.select = TUTORIAL_SELECT_STATE{0, 0, 2}; }

// Takes the highlighted row once; further confirms are ignored until SelectEnter clears chosen.
// The index and practice kind are written before the rule preset is applied. The restart itself is
// left to SelectFrame.
void SelectConfirm(MENU_CONTROLLER*)
{
    TUTORIAL_SELECT_STATE& s = g_tutorial.select;
    if (s.chosen) return;
    GameSettings_GetWords()->tutorialIndex = s.highlighted;
    GameSettings_SetPracticeKind(TUTORIAL_TABLE[s.highlighted].practiceKind);
    s.chosen = 1;
    GameSettings_SetPracticeSelection(s.highlighted, 1);
    GameSettings_ApplyRulePreset();
    Cue_PlayByName(u"Ambient: Menu Select");
}

// Moves the highlight without wrapping: up on row 0 or down on row 5 does nothing and plays no
// cue. Once a row is chosen the highlight is locked, so it keeps showing the tutorial that will
// start.
void SelectStep(int32_t by)
{
    TUTORIAL_SELECT_STATE& s = g_tutorial.select;
    const int32_t to = s.highlighted + by;
    if (s.chosen || to < 0 || to >= TUTORIALS) return;
    s.highlighted = to;
    Cue_PlayByName(u"Ambient: Menu Move Cursor");
}
void SelectUp(MENU_CONTROLLER*) { SelectStep(-1); }
void SelectDown(MENU_CONTROLLER*) { SelectStep(1); }

void SelectFrame(MENU_CONTROLLER* c)
{
    TUTORIAL_SELECT_STATE& s = g_tutorial.select;
    if (!s.chosen || s.countdown < 0) return;
    // From 2 the countdown goes to 1, then 0, then -1, so the restart comes on the third frame
    // after the choice. It then stays at -1, and the check above keeps the restart from running
    // twice.
    if (--s.countdown >= 0) return;
    Menu_PopTo(c, &Game_Menu);
    Game_Restart();
}

const MENU_ACTION kSelectEnter[] = {MenuAction_Call(SelectEnter), MenuAction_End()};
const MENU_ACTION kSelectConfirm[] = {MenuAction_Call(SelectConfirm), MenuAction_End()};
const MENU_ACTION kSelectUp[] = {MenuAction_Call(SelectUp), MenuAction_End()};
const MENU_ACTION kSelectDown[] = {MenuAction_Call(SelectDown), MenuAction_End()};
const MENU_ACTION kSelectFrame[] = {MenuAction_Call(SelectFrame), MenuAction_End()};
const MENU_EVENT_PAIR kSelectEvents[] = {
    {MENU_EVENT_ENTER, kSelectEnter}, {MENU_EVENT_CONFIRM, kSelectConfirm}, {MENU_EVENT_UP, kSelectUp},
    {MENU_EVENT_DOWN, kSelectDown},   {MENU_EVENT_FRAME, kSelectFrame},     {0, nullptr},
};

// ---- TutorialMenu ----

void PagesEnter(MENU_CONTROLLER*)
{
    TUTORIAL_PAGE_STATE& p = g_tutorial.pages;
    p.count = Tutorial_CountPages(Tutorial_GetIndex());
    // Reopens on the page the lesson was left on, held inside the current count: a lessonPage of 4
    // with 3 pages gives page 2.
    p.page = p.lessonPage < 0 ? 0 : (p.count > 0 && p.lessonPage >= p.count ? p.count - 1 : p.lessonPage);
    if (p.count == 0) p.page = 0;
    // An accept from the last time would otherwise close the pages on their first frame.
    p.advance = 0;
    LoadTexts();
    p.menuShowing = 1;
}

void PagesExit(MENU_CONTROLLER*) { g_tutorial.pages.menuShowing = 0; }

void TurnPage(int32_t by)
{
    TUTORIAL_PAGE_STATE& p = g_tutorial.pages;
    p.page = Tutorial_StepPage(p.page, p.count, by);
    // Remembered outside the menu's own page, so that PagesEnter can return here after the pages
    // were closed.
    p.lessonPage = p.page;
    LoadTexts();
}

// The layout's page animation has no length of its own here: the page is held at once and the
// out part ends on the next frame.
void PagesFrame(MENU_CONTROLLER* c)
{
    // The game keeps running under the pages, so its update comes first on every frame, including
    // the one that closes them.
    Game_Update(c);
    TUTORIAL_PAGE_STATE& p = g_tutorial.pages;
    if (p.advance) {
        Menu_Pop(c);
        return;
    }
    // Any pad can turn the pages. Previous and next pressed together cancel out, as one steps back
    // and the other forward.
    for (int32_t slot = 0; slot < MENU_INPUT_SLOTS; ++slot) {
        const uint32_t pressed = InputSync_GetPressedButtons(slot, 0);
        if ((pressed & kPrevious) != 0) TurnPage(-1);
        if ((pressed & kNext) != 0) TurnPage(1);
        // Outside a practice lesson accept is ignored and the pages stay up. Inside one it only
        // sets the flag; the pop follows on the next frame.
        if ((pressed & kAccept) != 0 && InPracticeLesson() && p.menuShowing) {
            InputSync_ConsumeButtons(slot, 0, kAccept);
            p.advance = 1;
        }
        if ((pressed & kPause) != 0 && GameSettings_GetWords()->tutorialPause) {
            InputSync_ConsumeButtons(slot, 0, kPause);
            // The pause menu is to answer to the pad that asked for it, so the pad is set before
            // it opens. The remaining slots are then skipped for this frame.
            Menu_SetPad(c, slot);
            SlideOnNav_OpenPause(c);
            return;
        }
    }
}

// The court as the game screen draws it, through the game's camera with its overlays: the pages
// may come up with the game's first frame, before the game screen ever drew (and so before the
// loading notice went).
void PagesDraw(MENU_CONTROLLER*) { Game_Draw(); }

const MENU_ACTION kPagesEnter[] = {MenuAction_Call(PagesEnter), MenuAction_End()};
const MENU_ACTION kPagesExit[] = {MenuAction_Call(PagesExit), MenuAction_End()};
const MENU_ACTION kMenuModeOn[] = {MenuAction_Call(OverGameMenu_ContentOn), MenuAction_End()};
const MENU_ACTION kMenuModeOff[] = {MenuAction_Call(OverGameMenu_ContentOff), MenuAction_End()};
const MENU_ACTION kPagesFrame[] = {MenuAction_Call(PagesFrame), MenuAction_End()};
const MENU_ACTION kPagesDraw[] = {MenuAction_Call(PagesDraw), MenuAction_End()};
const MENU_EVENT_PAIR kPagesEvents[] = {
    {MENU_EVENT_ENTER, kPagesEnter}, {MENU_EVENT_EXIT, kPagesExit},   {MENU_EVENT_ACTIVATE, kMenuModeOn},
    {MENU_EVENT_LEAVE, kMenuModeOff}, {MENU_EVENT_FRAME, kPagesFrame}, {MENU_EVENT_DRAW, kPagesDraw},
    {0, nullptr},
};

// ---- The layouts' callbacks ----

void ShowMaterial(void* arguments, bool shown)
{
    if (MATERIAL* m = static_cast<MATERIAL*>(static_cast<LAYOUT_NODE_CONTEXT*>(arguments)->object))
        Material_SetLayerMask(m, shown ? 0xFFFFFFFFu : 0u);
}

// User word: the tutorial's index.
void CheckMark(void* arguments)
{
    ShowMaterial(arguments, GameSettings_GetPracticeSelection(static_cast<int32_t>(static_cast<LAYOUT_NODE_CONTEXT*>(arguments)->user.word)) != 0);
}
void RowHighlight(void* arguments)
{
    ShowMaterial(arguments, static_cast<int32_t>(static_cast<LAYOUT_NODE_CONTEXT*>(arguments)->user.word) == g_tutorial.select.highlighted);
}

const NAME_HASH kRows = Hash_NarrowConst("rows");
// Layout names count from 1 and the user word from 0: row 3 gives "mat_check3" and
// "mat_highlight3" with user word 2, the index that CheckMark and RowHighlight compare.
#define TUTORIAL_ROW(n) {kRows, u"mat_check" #n, CheckMark, (n) - 1}, {kRows, u"mat_highlight" #n, RowHighlight, (n) - 1}
const LAYOUT_OBJECT_ENTRY kSelectObjects[] = {TUTORIAL_ROW(1), TUTORIAL_ROW(2), TUTORIAL_ROW(3), TUTORIAL_ROW(4),
                                              TUTORIAL_ROW(5), TUTORIAL_ROW(6), {0, nullptr, nullptr, 0}};
#undef TUTORIAL_ROW
const LAYOUT_CALLBACK_TABLE kSelectCallbacks = {nullptr, nullptr, kSelectObjects, nullptr, nullptr, nullptr, nullptr, nullptr};

enum : uint32_t { PAGE_TITLE, PAGE_COUNTER, PAGE_BODY, PAGE_CAPTION };
constexpr uint32_t kCounterText = 0x9F237B98u, kBodyText = 0x0BD6B462u;

// One callback for the four text nodes, told apart by the user word. A title or body whose id is
// still 0 leaves the node's text untouched.
void PageText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    const TUTORIAL_PAGE_STATE& p = g_tutorial.pages;
    if (c->text == nullptr) return;
    switch (c->user.word) {
    case PAGE_CAPTION: *c->text = TEXT_HANDLE(TUTORIAL_CAPTION_TEXT | 1u); break;
    case PAGE_TITLE:
        if (p.title != 0) *c->text = TEXT_HANDLE(p.title);
        break;
    case PAGE_COUNTER: {
        // Pages count from 0 inside and from 1 on screen: page 0 of 5 gives 1 and 5, and no pages
        // gives 0 and 0.
        int32_t number = p.count > 0 ? p.page + 1 : 0, count = p.count;
        const TEXT_HANDLE format(kCounterText | 1u);
        TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&number), TextArg(&count)}};
        TextHandle_MakeFormatted(c->text, &format, args);
        break;
    }
    default: {
        if (p.body == 0) break;
        // Body and extra go into one format. Only a missing body stops it; an extra of 0 is passed
        // on as it is.
        TEXT_HANDLE body(p.body), extra(p.extra);
        const TEXT_HANDLE format(kBodyText | 1u);
        TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&body), TextArg(&extra)}};
        TextHandle_MakeFormatted(c->text, &format, args);
        break;
    }
    }
}

const NAME_HASH kPage = Hash_NarrowConst("page");
const LAYOUT_TEXT_ENTRY kPageTexts[] = {
    {kPage, Hash_NarrowConst("title_text"), PageText, PAGE_TITLE},
    {kPage, Hash_NarrowConst("page_text"), PageText, PAGE_COUNTER},
    {kPage, Hash_NarrowConst("body_text"), PageText, PAGE_BODY},
    {kPage, Hash_NarrowConst("caption_text"), PageText, PAGE_CAPTION},
    {0, 0, nullptr, 0},
};

// The pad's button picture from the shared resources; the icon hides while there is none.
constexpr NAME_HASH kGlobalPackage = 0x18FD4C05u;
constexpr NAME_HASH kTextureType = 0x5C369069u;
void ControllerIcon(void* arguments)
{
    MATERIAL* m = static_cast<MATERIAL*>(static_cast<LAYOUT_NODE_CONTEXT*>(arguments)->object);
    if (m == nullptr) return;
    TEXTURE_RECORD* icons = static_cast<TEXTURE_RECORD*>(Resource_Query(
        Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, kGlobalPackage, Hash_Wide(u"buttonicons"), kTextureType, nullptr, 0}));
    Material_SetLayerMask(m, icons != nullptr ? 0xFFFFFFFFu : 0u);
    // Bound only when found; the mask set above already hides the icon otherwise.
    if (icons != nullptr) Material_BindTexture(m, icons, Hash_Wide(u"BaseSampler"));
}
const LAYOUT_OBJECT_ENTRY kPageObjects[] = {{kPage, u"controller_icon_mat", ControllerIcon, 0}, {0, nullptr, nullptr, 0}};
const LAYOUT_CALLBACK_TABLE kPageCallbacks = {kPageTexts, nullptr, kPageObjects, nullptr, nullptr, nullptr, nullptr, nullptr};

}  // namespace

const MENU_DEFINITION TutorialSelectMenu =
    OverGameMenu_Page(u"TutorialSelectMenu", kSelectEvents, u"practice_tutorials", &kSelectCallbacks);
const MENU_DEFINITION TutorialMenu = OverGameMenu_Page(u"TutorialMenu", kPagesEvents, u"tutorial", &kPageCallbacks);

// Keeps each use as a TUTORIAL_TABLE subscript in range, whatever the settings hold.
int32_t Tutorial_GetIndex()
{
    const int32_t i = GameSettings_GetWords()->tutorialIndex;
    return i >= 0 && i < TUTORIALS ? i : 0;
}

int32_t Tutorial_CountPages(int32_t index)
{
    if (index < 0 || index >= TUTORIALS) return 0;
    const int32_t n = StringRes_CountKey(kPackage, kTable, TUTORIAL_TABLE[index].key);
    // Each page takes three entries: title, body and extra. A remainder is dropped, so 14 entries
    // give 4 pages.
    return n > 0 ? n / 3 : 0;
}

int32_t Tutorial_StepPage(int32_t page, int32_t count, int32_t by)
{
    // A key without pages has nothing to page through.
    if (count <= 0) return 0;
    // Only the sign of by counts, and 0 steps forward. Adding count keeps the remainder from going
    // negative: page 0 of 5 stepped back gives -1, then 4.
    return ((page + (by >= 0 ? 1 : -1)) % count + count) % count;
}

void Tutorial_ShowPages(MENU_CONTROLLER* controller)
{
    OVERLAY_ELEMENT* overlay = Overlay_Find(0, kTutorialOverlay);
    if (overlay != nullptr && OverlayElem_IsVisible(overlay)) Menu_Push(controller, &TutorialMenu);
}

int32_t Tutorial_IsPageMenuUp() { return InPracticeLesson() ? g_tutorial.pages.menuShowing : 0; }

void TutorialMenu_Update(float)
{
    // The page table loads with the tutorial's overlay archive, which may come in after the page
    // menu opened: the count and the texts follow it while the menu is up.
    TUTORIAL_PAGE_STATE& p = g_tutorial.pages;
    if (!p.menuShowing) return;
    const int32_t count = Tutorial_CountPages(Tutorial_GetIndex());
    // Pages with a title id of 0 are looked up again every frame until the title is there;
    // otherwise an unchanged count needs no work.
    if (count == p.count && (count == 0 || p.title != 0)) return;
    p.count = count;
    // A shorter table pulls the page back to the last one: page 4 with 3 pages becomes 2.
    if (p.page >= count) p.page = count > 0 ? count - 1 : 0;
    LoadTexts();
}

const TUTORIAL_SELECT_STATE* TutorialSelect_GetState() { return &g_tutorial.select; }
const TUTORIAL_PAGE_STATE* TutorialPages_GetState() { return &g_tutorial.pages; }
// Zeroes both menus, the select countdown included; SelectEnter sets that back to 2 when the
// screen opens.
void Tutorial_ResetMenus() { g_tutorial = TUTORIAL_MENUS{}; }

void Tutorial_InitModule()
{
    // PagesEnter takes its page from lessonPage, so clearing this is enough to start on the first
    // page.
    g_tutorial.pages.lessonPage = 0;
    g_tutorial.pages.menuShowing = 0;
}
