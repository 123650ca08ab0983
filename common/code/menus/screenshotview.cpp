/*
 * Keeps one capture buffer and one loaded picture for the screenshot viewer, all in g_shot.
 * Screenshot_Load checks a stored file and turns its pixels into native words; entering the viewer
 * makes a texture of them, each draw shows it as a centred quad, and leaving frees both. A picture
 * must therefore be loaded before the viewer is activated, or nothing is drawn. The capture buffer
 * has a life of its own, from Screenshot_AllocBuffer to Screenshot_Release.
 */
#include "common/code/menus/screenshotview.h"

#include <cstring>

#include "common/code/display/display.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/popup.h"
#include "common/code/replay/highlightexport.h"
#include "common/code/shell/memorycard.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "gfx/prim.h"
#include "gfx/texture.h"
#include "gfx/view.h"

// Screenshot_Load compares the whole array, zeros included, so a change to any byte makes files
// already stored fail to load.
const uint8_t SCREENSHOT_FOOTER[SCREENSHOT_FOOTER_SIZE] = {
    0, 0, 0, 0, 0, 0, 0, 0, 'T', 'R', 'U', 'E', 'V', 'I', 'S', 'I', 'O', 'N', '-', 'X', 'F', 'I', 'L', 'E', '.', 0,
};

namespace {

// The part of the tighter screen side that the picture fills.
constexpr float kScreenShare = 0.9f;

// The texture holds something usable only while info.textureReady is set, and pixels is null when
// no picture is loaded.
struct SCREENSHOT_VIEW_STATE {
    uint8_t* captureBuffer = nullptr;
    uint32_t* pixels = nullptr;  // the loaded picture, native words
    alignas(16) TEXTURE_RECORD texture;
    alignas(16) CAMERA_VIEW view;
    PRIM_DESC quad;
    SCREENSHOT_VIEW_INFO info;
};

SCREENSHOT_VIEW_STATE g_shot;

// Stored numbers have their high byte first; building them by shifts gives the same result on any
// host, so 0x05 0x00 reads as 1280.
uint32_t ReadBig16(const uint8_t* p) { return static_cast<uint32_t>(p[0]) << 8 | p[1]; }
uint32_t ReadBig32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// The picture's pixel bytes for the texture format, or 0 when no stored screenshot can hold it.
uint32_t PixelBytes(uint32_t width, uint32_t height)
{
    if (width == 0 || height == 0) return 0;
    // The product needs 64 bits: two 16-bit sides of 65535 give over 17 billion bytes, which would
    // wrap in 32 and could pass the limit below.
    const uint64_t bytes = static_cast<uint64_t>(width) * height * 4u;
    const uint64_t fixed = SCREENSHOT_HEADER_SIZE + SCREENSHOT_FOOTER_SIZE + SCREENSHOT_TRAILER_SIZE;
    if (bytes + fixed > SCREENSHOT_BUFFER_SIZE) return 0;
    uint32_t size = 0, alignment = 16;
    Texture_GetSize(SCREENSHOT_TEXTURE_FORMAT, width, height, 1, 1, 1, &size, &alignment, 4, nullptr);
    // The loader copies pixels as one unbroken run, so a size at which the texture format would
    // need padding is refused.
    return size == bytes ? size : 0;
}

// The texture goes before the pixels it was created from. Flag and pointer are reset, so a second
// call does nothing.
void FreePicture()
{
    SCREENSHOT_VIEW_STATE& s = g_shot;
    if (s.info.textureReady) {
        Texture_Release(&s.texture);
        s.info.textureReady = 0;
    }
    if (s.pixels != nullptr) Main_GetGameHeap()->Free(s.pixels, u"screenshot", __LINE__);
    s.pixels = nullptr;
}

// Gives a positive size whichever way round the two edges of the view volume lie.
float Extent(float a, float b) { return a > b ? a - b : b - a; }

}  // namespace

uint32_t Screenshot_GetBufferSize() { return SCREENSHOT_BUFFER_SIZE; }

uint8_t* Screenshot_AllocBuffer()
{
    // The buffer is allocated once and shared by later callers; after a failed allocation the next
    // call tries again.
    if (g_shot.captureBuffer == nullptr) {
        g_shot.captureBuffer =
            static_cast<uint8_t*>(Main_GetGameHeap()->Alloc(SCREENSHOT_BUFFER_SIZE, 4, 0, u"screenshot", __LINE__));
    }
    return g_shot.captureBuffer;
}

uint8_t* Screenshot_GetBuffer() { return g_shot.captureBuffer; }

uint8_t* Screenshot_GetPackageShot()
{
    const HIGHLIGHT_EXPORT* job = HighlightExport_Get();
    // The buffer is handed out only during an export of stills, and may still be null then if
    // nobody allocated it.
    if (job == nullptr || job->mode != HIGHLIGHT_EXPORT_MODE_STILLS) return nullptr;
    return g_shot.captureBuffer;
}

int32_t Screenshot_Load(const uint8_t* file, uint32_t size)
{
    SCREENSHOT_VIEW_STATE& s = g_shot;
    // The old picture goes before the new file is checked, so a failed load leaves no picture and
    // a size of 0, not the previous one.
    FreePicture();
    s.info.width = s.info.height = 0;
    if (file == nullptr || size < SCREENSHOT_HEADER_SIZE) return 0;
    const uint32_t width = ReadBig16(file + 12);
    const uint32_t height = ReadBig16(file + 14);
    const uint32_t pixels = PixelBytes(width, height);
    if (pixels == 0) return 0;
    // This sum cannot wrap, because PixelBytes has already held the pixels to the size of the
    // capture buffer.
    const uint32_t footerAt = SCREENSHOT_HEADER_SIZE + pixels;
    // The file is laid out as header, pixels, footer, trailer. Its length is checked before the
    // footer is read; extra bytes at the end are accepted.
    if (size < footerAt + SCREENSHOT_FOOTER_SIZE + SCREENSHOT_TRAILER_SIZE) return 0;
    if (std::memcmp(file + footerAt, SCREENSHOT_FOOTER, SCREENSHOT_FOOTER_SIZE) != 0) return 0;
    s.pixels = static_cast<uint32_t*>(Main_GetGameHeap()->Alloc(pixels, 16, 0, u"screenshot", __LINE__));
    if (s.pixels == nullptr) return 0;
    const uint8_t* from = file + SCREENSHOT_HEADER_SIZE;
    // File bytes FF 10 20 30 become the word 0xFF102030.
    for (uint32_t i = 0; i < pixels / 4; ++i) s.pixels[i] = ReadBig32(from + 4 * i);
    const uint8_t* trailer = file + footerAt + SCREENSHOT_FOOTER_SIZE;
    std::memcpy(s.info.trailer, trailer, sizeof s.info.trailer);
    s.info.width = width;
    s.info.height = height;
    return 1;
}

// Ends both the picture and the capture buffer, so pointers from Screenshot_GetBuffer must not be
// used afterwards.
void Screenshot_Release()
{
    FreePicture();
    if (g_shot.captureBuffer != nullptr) Main_GetGameHeap()->Free(g_shot.captureBuffer, u"screenshot", __LINE__);
    g_shot.captureBuffer = nullptr;
    g_shot.info = SCREENSHOT_VIEW_INFO{};
}

const SCREENSHOT_VIEW_INFO* Screenshot_GetViewInfo() { return &g_shot.info; }

SCREENSHOT_QUAD ScreenshotView_Fit(float screenWidth, float screenHeight, uint32_t width, uint32_t height)
{
    SCREENSHOT_QUAD q{};
    // Stops the divisions below from meeting a zero; the caller gets an all-zero quad.
    if (width == 0 || height == 0 || screenWidth <= 0.0f || screenHeight <= 0.0f) return q;
    const float image = static_cast<float>(width) / static_cast<float>(height);
    const float screen = screenWidth / screenHeight;
    float w, h;
    // A picture wider in shape than the screen is limited by width, any other by height. 1280 by
    // 720 on a 1024 by 768 screen gives w 921.6 and h 518.4, with left at 51.2 and top at 124.8.
    if (screen < image) {
        w = screenWidth * kScreenShare;
        h = w / image;
    } else {
        h = screenHeight * kScreenShare;
        w = h * image;
    }
    q.left = (screenWidth - w) * 0.5f;
    q.top = (screenHeight - h) * 0.5f;
    q.right = q.left + w;
    q.bottom = q.top + h;
    return q;
}

void ScreenshotView_Setup(MENU_CONTROLLER*)
{
    SCREENSHOT_VIEW_STATE& s = g_shot;
    std::memset(static_cast<void*>(&s.view), 0, sizeof s.view);
    Viewport_Apply(&s.view);
    s.info.draws = 0;
    s.quad = Prim_OverlayDesc(nullptr);
    if (s.pixels == nullptr || s.info.textureReady) return;
    // The ready flag is set only on success, so after a failure ScreenshotView_Draw returns at
    // once.
    if (Texture_Create(&s.texture, SCREENSHOT_TEXTURE_FORMAT, s.info.width, s.info.height, 1, 1, 1, s.pixels, 4, 0,
                       nullptr, 0)) {
        s.info.textureReady = 1;
        s.quad.texture = &s.texture;
    }
}

void ScreenshotView_Draw(MENU_CONTROLLER*)
{
    SCREENSHOT_VIEW_STATE& s = g_shot;
    if (!s.info.textureReady) return;
    alignas(16) CAMERA_VIEW saved;
    // The view in force is saved and put back at the end, so what is drawn after the picture keeps
    // its own camera.
    View_GetCurrent(&saved);
    View_Apply(&s.view);
    const float* v = s.view.volume;
    const SCREENSHOT_QUAD q = ScreenshotView_Fit(Extent(v[4], v[0]), Extent(v[1], v[5]), s.info.width, s.info.height);
    const float depth = -v[2];
    if (MATERIAL* m = Prim_GetMaterial(&s.quad, 0)) {
        if (PRIM_VERTEX* p = static_cast<PRIM_VERTEX*>(Prim_Begin(PRIM_TRIANGLE_STRIP, nullptr, m, nullptr))) {
            // Strip order is top left, top right, bottom left, bottom right: two triangles that
            // share the diagonal between the middle two.
            p[0] = PRIM_VERTEX{q.left, q.top, depth, 0xFFFFFFFFu, 0.0f, 0.0f};
            p[1] = PRIM_VERTEX{q.right, q.top, depth, 0xFFFFFFFFu, 1.0f, 0.0f};
            p[2] = PRIM_VERTEX{q.left, q.bottom, depth, 0xFFFFFFFFu, 0.0f, 1.0f};
            p[3] = PRIM_VERTEX{q.right, q.bottom, depth, 0xFFFFFFFFu, 1.0f, 1.0f};
            Prim_End(4);
            // Counts only draws that got a material and vertex space, and lastQuad belongs to the
            // latest of them.
            ++s.info.draws;
            s.info.lastQuad = q;
        }
    }
    // Stands outside both tests, so the saved view returns even when nothing could be drawn.
    View_Apply(&saved);
}

// Leaving the viewer lets the picture go: the next stored file brings its own.
void ScreenshotView_Leave(MENU_CONTROLLER*) { FreePicture(); }

int32_t HighlightSave_AskConfirm()
{
    MENU_CONTROLLER* owner = MemoryCard_GetOwner();
    if (owner == nullptr) return 0;
    TEXT_HANDLE question;
    TextHandle_SetStaticId(&question, SCREENSHOT_TEXT_SAVE_QUESTION);
    // Any answer other than 1 counts as no, just as a missing owner does above without a question
    // being asked.
    return Popup_AskYesNo(owner, question, Menu_GetPad(owner)) == 1 ? 1 : 0;
}

namespace {

const MENU_ACTION kSetupActions[] = {MenuAction_Call(ScreenshotView_Setup), MenuAction_End()};
const MENU_ACTION kLeaveActions[] = {MenuAction_Call(ScreenshotView_Leave), MenuAction_End()};
const MENU_ACTION kDrawActions[] = {MenuAction_Call(ScreenshotView_Draw), MenuAction_End()};
// Activation must run the setup before the first draw, which relies on the view and texture it
// prepares. The zero row ends the table.
const MENU_EVENT_PAIR kViewerEvents[] = {
    {MENU_EVENT_ACTIVATE, kSetupActions},
    {MENU_EVENT_LEAVE, kLeaveActions},
    {MENU_EVENT_DRAW, kDrawActions},
    {0, nullptr},
};

}  // namespace

// Entering it moves the base level; back pops it.
const MENU_DEFINITION HighlightScreenshot_ViewerMenu = {
    nullptr, u"HighlightScreenshot_ViewerMenu", kViewerEvents, Menu_StandardHandler, 0, nullptr, 1, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, MENU_DEF_BASE | MENU_DEF_BACK,
    0,
};
