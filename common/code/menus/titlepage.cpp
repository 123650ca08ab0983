/*
 * Runs the title page from one shared state, g_title, which holds the view, the backdrop quad and
 * the public info. TitlePage_Load queues the archive and TitlePage_Unload undoes its steps; in
 * between, the menu record at the end routes the page's events to the handlers here.
 * TitlePage_OnFrame advances the blink and idle clocks, and TitlePage_Draw looks the picture up
 * until it has arrived, then draws it with the prompt on top. The cached layout and texture
 * pointers point into loaded data, so they are dropped at each showing and before the archive
 * goes.
 */
#include "common/code/menus/messagebar.h"
#include "common/code/menus/titlepage.h"
#include "common/code/menus/highlightcreate/highlightcreate.h"

#include <cstring>
#include <new>

#include "common/code/content/contentutil.h"
#include "common/code/display/display.h"
#include "common/code/menus/displayevents.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/layoutdraw.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/textbox.h"
#include "common/code/online/inputsync.h"
#include "common/code/shell/allocatorset.h"
#include "common/code/shell/bootup.h"
#include "common/code/shell/demo.h"
#include "common/code/shell/gameloop.h"
#include "common/code/shell/loading.h"
#include "platform/controller.h"
#include "gfx/device.h"
#include "gfx/prim.h"
#include "common/code/shell/gamequeries.h"
#include "gfx/view.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"

namespace {

constexpr const char16_t* kSourcePath = u"common/code/menus/titlepage";
constexpr int32_t kSourceLine = 200;
constexpr float kPromptDepth = 20.0f;
constexpr float kPromptHalfWidth = 320.0f;
constexpr float kPromptHeight = 128.0f;
constexpr float kScreenLines = 480.0f;

// A display reset can change the shape of the screen, so the rectangle that the backdrop and the
// prompt are placed by is worked out again.
class TITLEPAGE_EVENTHANDLER : public DISPLAYEVENT_HANDLER {
public:
    void OnDisplayEvent(int32_t code) override
    {
        if (code == DISPLAY_EVENT_RESET) TitlePage_UpdateScreenRect();
    }
};

struct TITLEPAGE_STATE {
    alignas(16) CAMERA_VIEW view;
    PRIM_DESC quad;
    TITLEPAGE_INFO info;
};

// Storage of the context, the allocators and the display handler: built once, reused by every load.
struct TITLEPAGE_STORAGE {
    ZQSTATICCONTEXT context;
    RESOURCE_ALLOCATOR_SET allocators;
    TITLEPAGE_EVENTHANDLER handler;
};

TITLEPAGE_STATE g_title;

// Built in place on first use and never destroyed: its members' destructors reach the resource
// system, which may already be gone when static destructors run at exit. TitlePage_Unload gives
// back what a load took.
TITLEPAGE_STORAGE& Storage()
{
    alignas(TITLEPAGE_STORAGE) static unsigned char bytes[sizeof(TITLEPAGE_STORAGE)];
    static TITLEPAGE_STORAGE* const storage = new (bytes) TITLEPAGE_STORAGE();
    return *storage;
}

// Gives null while the archive has not delivered the resource; callers test for that and ask again
// on a later frame.
void* Query(NAME_HASH package, NAME_HASH type)
{
    return Resource_Query(Resource_GetGlobal(), 0,
                          RESOURCE_KEY{RESOURCE_CLASS_DRAM, package, TITLEPAGE_ELEMENT_NAME, type, nullptr, 0});
}

void ClearView()
{
    std::memset(static_cast<void*>(&g_title.view), 0, sizeof g_title.view);
}

// The distance between two edges whichever is larger, so a view volume with a flipped axis still
// gives a positive size.
float Extent(float a, float b) { return a > b ? a - b : b - a; }

const LAYOUT_CALLBACK_TABLE kNoCallbacks = {};

}  // namespace

void TitlePage_UpdateScreenRect()
{
    // The page is laid out on a screen of 480 lines, as every menu is (its prompt's box is 640
    // wide), so the prompt keeps its size on any display.
    Viewport_ApplyLines(&g_title.view, kScreenLines);
    const float* v = g_title.view.volume;
    TITLEPAGE_RECT& r = g_title.info.rect;
    r.left = 0.0f;
    r.top = 0.0f;
    // Elements 0 and 4 of the volume bound it across and 1 and 5 bound it in height. Only their
    // distances are used, as the rectangle itself starts at 0, 0.
    r.right = Extent(v[4], v[0]);
    r.bottom = Extent(v[1], v[5]);
    r.depth = -v[2];
}

// Pair each call with one TitlePage_Unload, which gives back the boot-up set, the context, the
// allocators and the handler registration taken here.
void TitlePage_Load()
{
    Bootup_Start(nullptr);  // the boot-up set, loaded once
    ClearView();
    TitlePage_UpdateScreenRect();
    g_title.quad = Prim_OverlayDesc(nullptr);
    TITLEPAGE_STORAGE& s = Storage();
    // The allocator set has to be ready before the load, which is handed its list.
    AllocatorSet_Init(&s.allocators, nullptr, nullptr, 0, nullptr);
    Loading_LoadStaticContext(Loading_GetManager(), &s.context, TITLEPAGE_CONTEXT_HASH, u"titlepage.iff", nullptr,
                              nullptr, AllocatorSet_GetList(&s.allocators), nullptr, nullptr, kSourcePath,
                              kSourceLine);
    g_title.info.blinkPhase = 0.0f;
    g_title.info.loaded = 1;
    ++g_title.info.loads;
    g_title.info.promptDraws = g_title.info.backdropDraws = g_title.info.layoutDraws = 0;
    DisplayEvents_Register(&s.handler);
}

void TitlePage_Unload()
{
    TITLEPAGE_STORAGE& s = Storage();
    // Unregistered first, so that a display reset cannot refill the view that is cleared further
    // down.
    DisplayEvents_Unregister(&s.handler);
    // The layout lives in the archive: it goes with it. A frame still queued draws the picture's
    // materials: it is played before they go.
    Gfx_WaitForQueuedFrames();
    g_title.info.layout = nullptr;
    g_title.info.backdrop = nullptr;
    Loading_UnloadByName(Loading_GetManager(), nullptr, TITLEPAGE_CONTEXT_HASH, nullptr);
    // Released only after the context is unloaded, because the archive was loaded through these
    // allocators.
    AllocatorSet_Release(&s.allocators);
    ClearView();
    g_title.info.loaded = 0;
    ++g_title.info.unloads;
    Bootup_Stop();
}

// Set it after the page is shown, since TitlePage_OnShown clears it. Only the pointer is kept, so
// the texture must live until it is replaced, cleared or the page is unloaded.
void TitlePage_SetBackdropTexture(TEXTURE_RECORD* texture) { g_title.info.backdrop = texture; }

// May be called before the first load: Storage builds the context on demand.
ZQSTATICCONTEXT* TitlePage_GetContext() { return &Storage().context; }

void TitlePage_ReturnToTitle() { Menu_GotoRoot(Main_GetMenuSystem(), &TitlePage_Menu); }

const TITLEPAGE_INFO* TitlePage_GetInfo() { return &g_title.info; }

void TitlePage_OnShown(MENU_CONTROLLER*)
{
    TITLEPAGE_INFO& t = g_title.info;
    t.idleTimer = TITLEPAGE_IDLE_SECONDS;
    // Both pointers may be left from an earlier showing; clearing them makes the next draw look
    // the picture up and bind the layout again.
    t.layout = nullptr;
    t.backdrop = nullptr;
    t.blinkPhase = 0.0f;
    ++t.shows;
}

void TitlePage_OnFrame(MENU_CONTROLLER* controller)
{
    TITLEPAGE_INFO& t = g_title.info;
    const float dt = Menu_GetFrameTime(controller);
    Controller_RequestRescan();
    // Subtracting the period keeps the remainder, so the rhythm does not drift: 1.99 + 0.03
    // becomes 0.02. The loop also copes with a frame longer than a whole period.
    t.blinkPhase += dt;
    while (t.blinkPhase > TITLEPAGE_BLINK_PERIOD) t.blinkPhase -= TITLEPAGE_BLINK_PERIOD;
    // All slots are scanned without stopping at the first press. When two pads press in the same
    // frame, the higher slot is set last.
    for (int32_t slot = 0; slot < INPUT_SLOT_COUNT; ++slot) {
        if (InputSync_GetPressedButtons(slot, INPUT_LAYER_APPLIED) != 0) {
            t.idleTimer = TITLEPAGE_IDLE_SECONDS;
            Menu_SetPad(controller, slot);
        }
    }
    // The prompt starts its cycle once the picture is there; the idle count runs regardless.
    if (Query(0, TITLEPAGE_TEXTURE_TYPE) == nullptr && Query(0, TITLEPAGE_LAYOUT_TYPE) == nullptr) t.blinkPhase = 0.0f;
    // Counted down after the pad scan, so a press in this frame has already put the timer back to
    // 30.
    t.idleTimer -= dt;
    if (t.idleTimer < 0.0f) {
        // A fresh count, so that a frame that still reaches this page cannot start a second demo.
        t.idleTimer = TITLEPAGE_IDLE_SECONDS;
        Bootup_ReleaseAudio();
        Demo_Start(controller);
        return;
    }
    // The layout is found and bound by TitlePage_Draw, so there is nothing to update before the
    // first draw that finds it.
    if (t.layout != nullptr) Layout_Update(t.layout, controller);
}

void TitlePage_OnAccept(MENU_CONTROLLER* controller)
{
    Bootup_ReleaseAudio();
    Cue_PlayByName(u"Ambient: Game Start");
    // Without a start-up menu the title page simply stays, though its audio has been released and
    // the cue played.
    if (const MENU_DEFINITION* startup = GameQuery_GetStartupMenu()) Menu_Push(controller, startup);
}

void TitlePage_ReturnToRoot()
{
    // Does nothing when there is no main menu controller.
    if (MENU_CONTROLLER* controller = Main_GetMenuSystem()) Menu_GotoRoot(controller, &TitlePage_Menu);
}

void TitlePage_Draw(MENU_CONTROLLER* controller)
{
    TITLEPAGE_INFO& t = g_title.info;
    // Asked for on each draw until found, because the load runs in the background. Once cached,
    // the layout is not bound again during this showing.
    if (t.layout == nullptr) {
        LAYOUT_INSTANCE* layout = static_cast<LAYOUT_INSTANCE*>(Query(TITLEPAGE_CONTEXT_HASH, TITLEPAGE_LAYOUT_TYPE));
        if (layout != nullptr) {
            Layout_Bind(layout, &kNoCallbacks, 0);
            t.layout = layout;
        }
    }
    TEXTURE_RECORD* texture = t.backdrop;
    // The texture is looked up only when there is neither a layout nor a backdrop. A backdrop,
    // once set or found, is drawn in preference to a layout that arrives later.
    if (t.layout == nullptr && texture == nullptr) {
        texture = static_cast<TEXTURE_RECORD*>(Query(TITLEPAGE_CONTEXT_HASH, TITLEPAGE_TEXTURE_TYPE));
        t.backdrop = texture;
    }
    // The 1.0 is half of TITLEPAGE_BLINK_PERIOD and has to change with it: phase 0.4 shows the
    // prompt, 1.3 hides it.
    const int32_t visible = t.blinkPhase < 1.0f ? 1 : 0;
    if (texture != nullptr) {
        TitlePage_DrawBackdrop(texture, TITLEPAGE_PROMPT_TEXT, visible, 1);
    } else if (t.layout != nullptr) {
        Layout_Draw(t.layout, controller);
        ++t.layoutDraws;
        // Drawn after the layout so that it lies on top; the branch above leaves the prompt to
        // TitlePage_DrawBackdrop.
        TitlePage_DrawPrompt(TITLEPAGE_PROMPT_TEXT, visible);
    }
}

void TitlePage_DrawBackdrop(TEXTURE_RECORD* texture, uint32_t textId, int32_t visible, int32_t cropAllowed)
{
    alignas(16) CAMERA_VIEW saved;
    View_GetCurrent(&saved);
    View_Apply(&g_title.view);
    g_title.quad.texture = texture;
    const TITLEPAGE_RECT& r = g_title.info.rect;
    float u0 = 0.0f, u1 = 1.0f;
    if (!Display_IsWidescreen() && cropAllowed) {
        // An eighth is cut from each side. Three quarters of 16 is 12, and 12:9 is 4:3, so the
        // picture fills the narrower screen without being squeezed.
        u0 = 0.125f;
        u1 = 0.875f;
    }
    if (MATERIAL* m = Prim_GetMaterial(&g_title.quad, 0)) {
        if (PRIM_VERTEX* v = static_cast<PRIM_VERTEX*>(Prim_Begin(PRIM_TRIANGLE_STRIP, nullptr, m, nullptr))) {
            // Strip order is top left, top right, bottom left, bottom right: the two triangles
            // share the diagonal between the second and third corners. The count given to Prim_End
            // must match the vertices written.
            v[0] = PRIM_VERTEX{r.left, r.top, r.depth, 0xFFFFFFFFu, u0, 0.0f};
            v[1] = PRIM_VERTEX{r.right, r.top, r.depth, 0xFFFFFFFFu, u1, 0.0f};
            v[2] = PRIM_VERTEX{r.left, r.bottom, r.depth, 0xFFFFFFFFu, u0, 1.0f};
            v[3] = PRIM_VERTEX{r.right, r.bottom, r.depth, 0xFFFFFFFFu, u1, 1.0f};
            Prim_End(4);
            ++g_title.info.backdropDraws;
        }
    }
    // The prompt is drawn even if the quad could not be. It restores the page's view when done,
    // and the caller's view comes back on the next line.
    if (textId != 0) TitlePage_DrawPrompt(textId, visible);
    View_Apply(&saved);
}

void TitlePage_DrawPrompt(uint32_t textId, int32_t visible)
{
    if (!visible || HighlightCreate_IsActive()) return;
    const TITLEPAGE_RECT& r = g_title.info.rect;
    const float x = (r.left + r.right) * 0.5f;
    // The rectangle's top is 0, so this is 13/16 of its height. On a 640 by 480 rectangle the
    // prompt sits at 320, 390 and is clipped to 0..640 across and 390..518 down.
    const float y = (r.top + r.bottom) * 13.0f / 16.0f;
    TEXT_BOX box;
    TextBox_Init(&box);
    TextBox_SetFont(&box, TITLEPAGE_PROMPT_FONT);
    TextBox_SetAlign(&box, TEXTBOX_ALIGN_CENTRE);
    TextBox_SetColour(&box, TITLEPAGE_PROMPT_COLOUR);
    TextBox_SetPosition(&box, x, y, kPromptDepth);
    TextBox_SetClip(&box, static_cast<int32_t>(x - kPromptHalfWidth), static_cast<int32_t>(x + kPromptHalfWidth),
                    static_cast<int32_t>(y), static_cast<int32_t>(y + kPromptHeight));
    // The rectangle is the page's own screen: after a layout the view in force is the layout's.
    alignas(16) CAMERA_VIEW saved;
    View_GetCurrent(&saved);
    View_Apply(&g_title.view);
    TextBox_DrawTextId(&box, textId);
    View_Apply(&saved);
    ++g_title.info.promptDraws;
}

namespace {

// Each action list must finish with MenuAction_End.
const MENU_ACTION kShownActions[] = {MenuAction_CallPlain(Notice_ClearQueue), MenuAction_Call(TitlePage_OnShown),
                                     MenuAction_End()};
const MENU_ACTION kFrameActions[] = {MenuAction_Call(TitlePage_OnFrame), MenuAction_End()};
const MENU_ACTION kDrawActions[] = {MenuAction_Call(TitlePage_Draw), MenuAction_End()};
const MENU_ACTION kAcceptActions[] = {MenuAction_Call(TitlePage_OnAccept), MenuAction_End()};
// The select button and a pointer click share one list, so both start the game in the same way.
// The zero pair closes the table.
const MENU_EVENT_PAIR kTitleEvents[] = {
    {MENU_EVENT_ACTIVATE, kShownActions}, {MENU_EVENT_FRAME, kFrameActions},
    {MENU_EVENT_DRAW, kDrawActions},      {MENU_EVENT_SELECT, kAcceptActions},
    {MENU_EVENT_POINTER_CLICK, kAcceptActions}, {0, nullptr},
};

}  // namespace

// No scene of its own: the draw binds the title layout. Entering it moves the base level; the
// select button is live.
const MENU_DEFINITION TitlePage_Menu = {
    nullptr, u"TitlePage_Menu", kTitleEvents, Menu_StandardHandler, 0, nullptr, 1, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, MENU_DEF_BASE | MENU_DEF_SELECT, 0,
};
