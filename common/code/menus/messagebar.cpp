/*
 * Runs a text strip at the foot of the screen as a four-state machine over one shared record,
 * g_bar. Boxes are taken from a free list, given texts and queued; the update opens the bar for
 * the queue's first box, times its texts, finishes it, then closes or goes on to the next. Drawing
 * reads the same box and height. Init must come first, as queueing and updating do nothing until
 * the ready flag is set. Long operations skip the animation and run a whole frame with their text
 * in a box kept for them.
 */
#include "common/code/menus/messagebar.h"
#include "common/code/shell/gamequeries.h"

#include <cmath>

#include "common/code/replay/actionreplay.h"
#include "audio/audiostream.h"
#include "audio/voicepool.h"
#include "common/code/audio/audioevent.h"
#include "common/code/menus/gui.h"
#include "common/code/menus/guidraw.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/shell/gameloop.h"
#include "common/code/shell/jukebox.h"
#include "common/code/shell/platform.h"
#include "common/code/menus/frontendtemplates.h"
#include "core/lib.h"
#include "gfx/cmdlist_device.h"
#include "gfx/device.h"
#include "gfx/frametiming.h"
#include "gfx/view.h"
#include "common/code/audio/gamesound.h"
#include "common/code/audio/menumusic.h"

namespace {

constexpr uint32_t kTitleText = MESSAGEBAR_TITLE_TEXT;
constexpr uint32_t kFont = MESSAGEBAR_FONT;
constexpr uint32_t kTextColour = 0xFFC0C0C0u;
constexpr uint32_t kBackColour = 0xFF101010u;
constexpr float kTextX = 132.0f;
constexpr float kMinHeight = 60.0f;
constexpr float kScreenBottom = 448.0f;
// In height units per second, about 400 closing and 857 opening: a 60-high bar takes 0.15 s to
// close and 0.07 s to open.
constexpr float kCloseSpeed = 60.0f * 6.6666665f;
constexpr float kOpenSpeed = 60.0f * 14.285714f;

struct MESSAGE_BAR {
    int32_t state = MESSAGEBAR_CLOSED;
    MESSAGE_BOX boxes[MESSAGEBAR_BOXES] = {};
    MESSAGE_BOX freeList = {};
    MESSAGE_BOX idle = {};
    MESSAGE_BOX queue = {};
    float height = 0.0f;
    MESSAGE_BOX* held = nullptr;
    MESSAGE_BOX* immediate = nullptr;
    TEXT_HANDLE title;
    TEXT_BOX text = {};
    CAMERA_VIEW view = {};
    int32_t ready = 0;
    int32_t autosaveDisplayMode = 1;
};

MESSAGE_BAR g_bar;

// How long one notice stays on the bar.
constexpr float kNoticeSeconds = 3.0f;

bool IsFixedBox(const MESSAGE_BOX* box) { return box == g_bar.held || box == g_bar.immediate; }

// The long operations' frames by their static text: how often each asked for one (the frame
// report and the checks read it). Texts past the table's end are counted under the last row.
struct FRAME_TALLY {
    uint32_t text;
    uint32_t frames;
};
constexpr int32_t kTallyRows = 16;
FRAME_TALLY g_tally[kTallyRows] = {};

void TallyFrame(uint32_t text) {
    for (FRAME_TALLY& row : g_tally) {
        // A row is in use once its frame count is not zero, so a text of id 0 can have one too. A
        // 17th different text finds no row and goes to the last.
        if (row.frames != 0 && row.text != text) continue;
        row.text = text;
        ++row.frames;
        return;
    }
    ++g_tally[kTallyRows - 1].frames;
}

void ListInit(MESSAGE_BOX* head) { head->nextLink = head->prevLink = head; }

void Unlink(MESSAGE_BOX* box) {
    if (box->nextLink == nullptr) return;
    box->prevLink->nextLink = box->nextLink;
    box->nextLink->prevLink = box->prevLink;
    box->nextLink = box->prevLink = nullptr;
}

// Overwrites the box's own links without a look, so a box still on another list must be unlinked
// first or that list breaks.
void LinkAfter(MESSAGE_BOX* at, MESSAGE_BOX* box) {
    box->prevLink = at;
    box->nextLink = at->nextLink;
    at->nextLink->prevLink = box;
    at->nextLink = box;
}

void LinkBack(MESSAGE_BOX* head, MESSAGE_BOX* box) { LinkAfter(head->prevLink, box); }

MESSAGE_BOX* First(MESSAGE_BOX* head) { return head->nextLink != head ? head->nextLink : nullptr; }

// Game states in which the bar neither runs nor shows.
bool Suppressed() {
    return GameQuery_IsLoaded() && (GameQuery_IsPaused() || GameQuery_IsInstantReplayActive() || Replay_IsPlaybackActive());
}

void SetClipTop(float height) {
    TextBox_SetClip(&g_bar.text, 132, 510, static_cast<int32_t>(kScreenBottom - height),
                    static_cast<int32_t>(kScreenBottom));
}

}  // namespace

void MessageBar_Init() {
    // Whatever a run before left here belonged to the text pool of its own start, made anew since:
    // it is dropped, never released into the new pool.
    g_bar = MESSAGE_BAR{};
    // Closed but already at the minimum height, so a first box of that height finds its target
    // reached on the first opening update.
    g_bar.height = kMinHeight;
    TextHandle_SetStaticId(&g_bar.title, kTitleText);
    ListInit(&g_bar.freeList);
    ListInit(&g_bar.idle);
    ListInit(&g_bar.queue);
    for (MESSAGE_BOX& box : g_bar.boxes) LinkBack(&g_bar.freeList, &box);
    TextBox_Init(&g_bar.text);
    TextBox_SetFont(&g_bar.text, kFont);
    TextBox_SetAlign(&g_bar.text, 1);
    TextBox_SetColour(&g_bar.text, kTextColour);
    TextBox_SetStyleFlags(&g_bar.text, 0);
    if (CAMERA_VIEW* view = Gui_GetScreenView(); view != nullptr) g_bar.view = *view;
    // These two never go back to the free list while the bar is up, which leaves three boxes for
    // others. All five are free here, so neither allocation can fail.
    g_bar.held = MessageBox_Alloc();
    g_bar.held->duration = 3.0f;
    g_bar.immediate = MessageBox_Alloc();
    g_bar.immediate->duration = FramePacing_GetFrameTime();
    g_bar.ready = 1;
}

void MessageBar_Shutdown() {
    // The notices' texts go back while their pool is up: an init after a restart finds none left
    // to release into a pool that was made anew.
    for (MESSAGE_BOX& box : g_bar.boxes) {
        // Every slot is released, not just the unread ones, because finishing a box resets its
        // indices and leaves the handles in the ring.
        for (TEXT_HANDLE& t : box.ring) TextHandle_Release(&t);
    }
    TextHandle_Release(&g_bar.title);
    g_bar = MESSAGE_BAR{};
}

MESSAGE_BOX* MessageBar_GetHeldBox() { return g_bar.held; }
MESSAGE_BOX* MessageBar_GetImmediateBox() { return g_bar.immediate; }
int32_t MessageBar_GetState() { return g_bar.state; }
float MessageBar_GetHeight() { return g_bar.height; }
MESSAGE_BOX* MessageBar_GetFirstQueued() { return g_bar.ready ? First(&g_bar.queue) : nullptr; }

MESSAGE_BOX* MessageBox_Alloc() {
    if (g_bar.freeList.nextLink == nullptr) return nullptr;
    MESSAGE_BOX* box = First(&g_bar.freeList);
    if (box == nullptr) return nullptr;
    Unlink(box);
    LinkBack(&g_bar.idle, box);
    box->duration = 0.0f;
    box->read = box->write = 0;
    box->height = kMinHeight;
    box->next = nullptr;
    return box;
}

void MessageBox_AddText(MESSAGE_BOX* box, TEXT_HANDLE text, int32_t, uint32_t flags) {
    // One slot stays empty to tell full from empty, so the ring of 60 holds 59 texts and a further
    // one is dropped.
    if (box == nullptr || (box->write + 1) % MESSAGEBOX_RING == box->read) return;
    TextHandle_Assign(&box->ring[box->write], &text, 1);
    // Timer and flags belong to the box, not the text: an added text restarts the time of the one
    // being shown and sets the repeat choice for the whole box. The duration must be set before
    // this call.
    box->timer = box->duration;
    box->flags = flags;
    box->textX = kTextX;
    box->write = (box->write + 1) % MESSAGEBOX_RING;
}

// Adding the ring size keeps the difference from going negative after a wrap: write 2 and read 58
// give 4.
int32_t MessageBox_Count(const MESSAGE_BOX* box) {
    return box != nullptr ? (box->write - box->read + MESSAGEBOX_RING) % MESSAGEBOX_RING : 0;
}

void MessageBox_SetNextCallback(MESSAGE_BOX* box, MESSAGEBOX_NEXT next) {
    if (box != nullptr) box->next = next;
}

void MessageBox_QueueFront(MESSAGE_BOX* box) {
    if (box == nullptr || !g_bar.ready) return;
    // Unlinking first makes queueing a box again a move, so it is never on two lists.
    Unlink(box);
    LinkAfter(&g_bar.queue, box);
}

void MessageBox_QueueBack(MESSAGE_BOX* box) {
    if (box == nullptr || !g_bar.ready) return;
    Unlink(box);
    LinkBack(&g_bar.queue, box);
}

// The box goes to the idle list, not the free one; NoticeBox can still take it again, because its
// ring is now empty.
void MessageBox_Finish(MESSAGE_BOX* box) {
    if (box == nullptr || !g_bar.ready) return;
    box->read = box->write = 0;
    Unlink(box);
    LinkBack(&g_bar.idle, box);
}

// The height is that of the text at the read index plus 10, but at least 60: a measured 70 gives
// 80, a measured 30 gives 60. The box must hold a text, since that slot is measured as it stands.
void MessageBox_Layout(MESSAGE_BOX* box) {
    SetClipTop(box->height);
    const float h = TextBox_MeasureHandleHeight(&g_bar.text, box->ring[box->read]) + 10.0f;
    box->height = h < kMinHeight ? kMinHeight : h;
    SetClipTop(box->height);
}

// Clamping lands exactly on the target, which the equality at the end relies on. From 60 to 0 with
// a dt of 0.1 the height goes to 20, then 0, both calls returning 0; the third returns 1.
int32_t MessageBar_AnimateHeight(float dt, float target) {
    if (target < g_bar.height) {
        g_bar.height -= dt * kCloseSpeed;
        if (g_bar.height < target) g_bar.height = target;
        return 0;
    }
    if (target > g_bar.height) {
        g_bar.height += dt * kOpenSpeed;
        if (g_bar.height > target) g_bar.height = target;
        return 0;
    }
    return 1;
}

// On expiry a repeating box puts its text back at the end: read 0 and write 1 become read 1 and
// write 2, and the box goes on. Without repeat or a callback, one expiry ends the box. An empty
// ring ends it in every case.
int32_t MessageBox_AdvanceText(MESSAGE_BOX* box, float dt) {
    box->timer -= dt;
    if (!(box->timer < 0.0f)) return box->read == box->write ? 1 : 0;
    int32_t finished = 1;
    if (box->flags & MESSAGEBOX_REPEAT) {
        MessageBox_AddText(box, box->ring[box->read], 0, box->flags);
        finished = 0;
    }
    box->read = (box->read + 1) % MESSAGEBOX_RING;
    // The callback's answer replaces the repeat result, with the sense turned round: its 0 becomes
    // finished here.
    if (box->next != nullptr) finished = box->next(finished) == 0 ? 1 : 0;
    return box->read == box->write ? 1 : finished;
}

void MessageBar_Update(float dt) {
    // A suppressed bar keeps its state and timers, so a text resumes with the time it had left.
    if (!g_bar.ready || Suppressed()) return;
    MESSAGE_BOX* box = First(&g_bar.queue);
    switch (g_bar.state) {
    case MESSAGEBAR_CLOSED:
        if (box != nullptr) g_bar.state = MESSAGEBAR_OPENING;
        break;
    case MESSAGEBAR_OPENING:
        if (box == nullptr) {
            g_bar.state = MESSAGEBAR_CLOSING;
            break;
        }
        MessageBox_Layout(box);
        // The text's time does not run while the bar opens; only the open state counts it down.
        if (MessageBar_AnimateHeight(dt, box->height)) g_bar.state = MESSAGEBAR_OPEN;
        break;
    case MESSAGEBAR_OPEN:
        if (box == nullptr) {
            g_bar.state = MESSAGEBAR_CLOSING;
            break;
        }
        if (!MessageBox_AdvanceText(box, dt)) {
            // Measured after the advance, since the read index may now point at a text of another
            // height, which the bar then moves to.
            MessageBox_Layout(box);
            MessageBar_AnimateHeight(dt, box->height);
        } else {
            MessageBox_Finish(box);
            // This holds with more boxes waiting too: the closing state sends the bar straight
            // back to opening from its present height, so it does not shut fully between two
            // boxes.
            g_bar.state = MESSAGEBAR_CLOSING;
        }
        break;
    case MESSAGEBAR_CLOSING:
        if (box != nullptr) {
            g_bar.state = MESSAGEBAR_OPENING;
            break;
        }
        if (MessageBar_AnimateHeight(dt, 0.0f)) g_bar.state = MESSAGEBAR_CLOSED;
        break;
    default:
        break;
    }
}

void MessageBar_Draw() {
    if (!g_bar.ready || Suppressed() || g_bar.state == MESSAGEBAR_CLOSED) return;
    MESSAGE_BOX* box = First(&g_bar.queue);
    if (box == nullptr || box == g_bar.held) return;
    CAMERA_VIEW saved;
    View_GetCurrent(&saved);
    View_Apply(&g_bar.view);
    Gui_DrawSolidQuad(kBackColour, 0.0f, kScreenBottom - g_bar.height, 10.0f, 641.0f, 449.0f);
    View_Apply(&saved);
    // No text until the bar is as tall as the box, or the text would stand above the strip.
    if (g_bar.state != MESSAGEBAR_OPEN || box->height > g_bar.height) return;
    if (CAMERA_VIEW* view = Gui_GetScreenView(); view != nullptr) View_Apply(view);
    // The text moves up by what the box has over the minimum: a height of 80 gives 372.
    const float y = 392.0f - (box->height - kMinHeight);
    // A copy, so that the position, alignment and clip set for drawing do not reach the shared
    // text box that MessageBox_Layout measures with.
    TEXT_BOX text = g_bar.text;
    TextBox_SetPosition(&text, box->textX, y, 1.0f);
    TextBox_SetVAlign(&text, 1);
    TextBox_DrawHandleAlt(&text, box->ring[box->read]);
    TextBox_SetPosition(&text, 50.0f, y, 1.0f);
    TextBox_SetClip(&text, 50, 510, static_cast<int32_t>(y), static_cast<int32_t>(kScreenBottom));
    TextBox_DrawHandle(&text, g_bar.title);
    View_Apply(&saved);
}

void MessageBar_Clear() {
    if (!g_bar.ready) return;
    while (MESSAGE_BOX* box = First(&g_bar.queue)) {
        Unlink(box);
        LinkBack(&g_bar.idle, box);
    }
    g_bar.state = MESSAGEBAR_CLOSED;
    g_bar.height = 0.0f;
}

void MessageBar_HoldImmediate(TEXT_HANDLE text) {
    if (!g_bar.ready) return;
    MESSAGE_BOX* box = g_bar.immediate;
    MessageBox_AddText(box, text, 0, 0);
    MessageBox_QueueFront(box);
    MessageBox_Layout(box);
    // Open at full height at once, as a single frame leaves no time to animate.
    g_bar.state = MESSAGEBAR_OPEN;
    g_bar.height = box->height;
}

// Finishing empties the ring, so the next held text is the one measured and shown. The state stays
// open; an update that finds the queue empty starts the closing.
void MessageBar_ReleaseImmediate() {
    if (g_bar.ready) MessageBox_Finish(g_bar.immediate);
}

void MessageBar_ShowFrame(TEXT_HANDLE text, MENU_CONTROLLER* controller, int32_t) {
    // Counted before the ready test, so frames asked for while the bar is down are in the tally.
    TallyFrame(TextHandle_GetStaticId(&text));
    if (!g_bar.ready) return;
    // The page-ready event would let a screen start work of its own inside this frame.
    const int32_t readyOn = Menu_IsEventEnabled(controller, MENU_EVENT_READY);
    Menu_SetEventEnabled(controller, MENU_EVENT_READY, 0);
    MessageBar_HoldImmediate(text);
    MESSAGE_BOX* box = g_bar.immediate;
    Lib_Update();
    const float dt = Main_UpdateFrameTime();
    Platform_Register(dt);
    Main_UpdateInput(dt);
    MenuMusic_Update(dt);
    Frontend_Tick(controller);
    AudioEvent_Update(nullptr, dt);
    GameSound_UpdateFrame(dt);
    Gfx_BeginFrame();
    Gfx_Clear(0, 0, 1.0f);
    if (CAMERA_VIEW* view = Gui_GetScreenView(); view != nullptr) View_Apply(view);
    Menu_DrawController(Menu_GetControllerId(controller));
    Jukebox_Draw();
    AudioStream_DrawStatus();
    Snd_DrawDebugGraph();
    Gfx_EndFrame();
    MessageBox_Finish(box);
    if (readyOn) Menu_SetEventEnabled(controller, MENU_EVENT_READY, 1);
}

// A notice's box: a free one, or else an idle one that is done with its texts (a finished box
// rests on the idle list), never the held or the immediate box.
namespace {
MESSAGE_BOX* NoticeBox() {
    if (MESSAGE_BOX* box = MessageBox_Alloc(); box != nullptr) return box;
    for (MESSAGE_BOX& box : g_bar.boxes) {
        if (IsFixedBox(&box) || box.read != box.write) continue;
        bool queued = false;
        for (MESSAGE_BOX* q = g_bar.queue.nextLink; q != &g_bar.queue && !queued; q = q->nextLink) queued = q == &box;
        if (!queued) return &box;
    }
    return nullptr;
}
}  // namespace

MESSAGE_BOX* Notice_Show(TEXT_HANDLE text, float seconds, MESSAGE_BOX* replace) {
    if (!g_bar.ready || text.word == 0) return nullptr;
    // The caller's earlier notice, while it still waits on the bar with its text, takes the new
    // text and starts its time again: one notice for a run of work, not one after another.
    if (replace != nullptr && !IsFixedBox(replace) && replace->read != replace->write) {
        for (MESSAGE_BOX* q = g_bar.queue.nextLink; q != &g_bar.queue; q = q->nextLink) {
            if (q != replace) continue;
            TextHandle_Assign(&replace->ring[replace->read], &text, 1);
            replace->duration = seconds;
            replace->timer = seconds;
            return replace;
        }
    }
    MESSAGE_BOX* box = NoticeBox();
    if (box == nullptr) return nullptr;  // five notices already wait: this one is dropped
    // The duration comes before the text, because adding the text copies it to the timer. The
    // callback is cleared as a reused box may carry one from its last use.
    box->duration = seconds;
    box->next = nullptr;
    MessageBox_AddText(box, text, 0, 0);
    MessageBox_QueueBack(box);
    return box;
}

void NOTICE(TEXT_HANDLE text) { Notice_Show(text, kNoticeSeconds, nullptr); }

void Notice_ClearQueue() {
    if (!g_bar.ready) return;
    while (MESSAGE_BOX* box = First(&g_bar.queue)) {
        Unlink(box);
        // The two fixed boxes must not reach the free list, or MessageBox_Alloc would hand them to
        // another user.
        if (IsFixedBox(box)) {
            LinkBack(&g_bar.idle, box);
            continue;
        }
        while (box->read != box->write) {
            TextHandle_Release(&box->ring[box->read]);
            box->read = (box->read + 1) % MESSAGEBOX_RING;
        }
        LinkBack(&g_bar.freeList, box);
    }
    g_bar.state = MESSAGEBAR_CLOSED;
    g_bar.height = 0.0f;
}

int32_t Menu_SetAutosaveDisplayMode(int32_t mode) {
    // Kept in g_bar, so init and shutdown set it back to 1.
    g_bar.autosaveDisplayMode = mode;
    return mode;
}

int32_t Menu_GetAutosaveDisplayMode() { return g_bar.autosaveDisplayMode; }

uint32_t MessageBar_CountFramesShown(uint32_t textId) {
    for (const FRAME_TALLY& row : g_tally) {
        if (row.frames != 0 && row.text == textId) return row.frames;
    }
    return 0;
}

uint32_t MessageBar_CountAllFramesShown() {
    uint32_t n = 0;
    for (const FRAME_TALLY& row : g_tally) n += row.frames;
    return n;
}

void MessageBar_ResetFrameTally() {
    for (FRAME_TALLY& row : g_tally) row = FRAME_TALLY{};
}
