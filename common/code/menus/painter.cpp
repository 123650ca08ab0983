/*
 * Lays out, draws, animates and steers the popup dialogs, with one painter object per popup style.
 * Painter_ForStyle turns a popup's style into its painter, whose Open finds scenes or a layout and
 * settles the rectangle; Update then moves the popup's state on, and Draw puts it on screen. The
 * perspective painters play clips on a bound layout and fall back to a plain box without one.
 * Painters are static and shared, so what belongs to one popup is kept in its POPUP_DIALOG, while
 * the size class, blink timers and loading time live in g_painters.
 */
#include "common/code/menus/painter.h"

#include <cmath>

#include "common/code/menus/gui.h"
#include "common/code/menus/guidraw.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/helpbar.h"
#include "common/code/menus/layoutdraw.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/scenelookup.h"
#include "common/code/menus/textbox.h"
#include "zqresource/resource.h"

namespace {

constexpr uint32_t kRowFont = 0xBE6F2C47u;
constexpr uint32_t kMessageColour = 0xFFC0C0C0u;
constexpr uint32_t kItemColour = 0xFFE0E0E0u;
constexpr uint32_t kSelectedColour = 0xFFFFFFFFu;
constexpr uint32_t kItemFont = 0x9016DAA9u;
// A format text with one argument, the item's label; DrawContents builds each item line from it.
constexpr uint32_t kItemFormat = 0x3FAEE234u;
constexpr uint32_t kLoadingText = 0x524FC1FEu;
constexpr NAME_HASH kBoxFrameScene = 0x0A096458u;
constexpr NAME_HASH kBoxSelectedScene = 0x8C3AC6EDu;
constexpr NAME_HASH kBoxNormalScene = 0x35107314u;
constexpr NAME_HASH kLoadingScene = 0xD5842896u;
constexpr NAME_HASH kLoadingResumeElement = 0xF1116B37u;
constexpr NAME_HASH kAutosaveScene = 0xE13BCD1Fu;
constexpr NAME_HASH kPopupLayout = 0xD60B0EB4u;
constexpr NAME_HASH kMainElement = 0x25E34963u;
constexpr NAME_HASH kSideElement = 0xB94A9FB2u;
// Each open and close clip comes in two forms, for a popup with options and for one without;
// PlayBoth runs the chosen one on the main and side elements together.
constexpr NAME_HASH kOpenClipOptions = 0x344ADCF4u;
constexpr NAME_HASH kCloseClipOptions = 0xE2563AE2u;
constexpr NAME_HASH kOpenClipPlain = 0xEF051987u;
constexpr NAME_HASH kCloseClipPlain = 0x1B07B030u;
constexpr NAME_HASH kHelpOverlayElement = 0x6B210E78u;
constexpr NAME_HASH kHelpOverlayWithText = 0x53900E5Bu;
constexpr NAME_HASH kHelpOverlayWithout = 0xA1D1A1E4u;

// A three-frame counter: timeLeft falls by rate times the elapsed seconds, and the frame steps
// when it drops below zero. At rate 0.8 a step takes about 0.31 seconds, at 1.2 about 0.21.
struct BLINK_TIMER {
    float rate;
    float timeLeft;
    int32_t frame;
};

// State that outlives a single popup. The perspective part is reset by each
// PERSPECTIVE_PAINTER::Open, the loading part by LoadingScreen_SetResume.
struct PAINTER_DATA {
    // The style of the perspective popup opened last; Update compares the popup's style with it to
    // notice a change that needs a new layout.
    int32_t lastPerspectiveStyle = POPUP_STYLE_PERSPECTIVE;
    int32_t sizeClass = 2;
    BLINK_TIMER blink[4] = {{0.8f, 0.25f, 0}, {1.0f, 0.25f, 0}, {1.2f, 0.25f, 0}, {0.9f, 0.25f, 0}};
    int32_t loadingResume = 0;
    // Where the loading layout's resume element stood at the last update; kept up to date only
    // while loadingResume is set.
    float loadingResumeTime = 0.0f;
};

PAINTER_DATA g_painters;

struct CLIP_PAIR {
    int8_t from, to;
    uint32_t clip;
};

// Clips that move the selection bar between neighbouring options, in both directions, plus the
// wrap between 0 and 10. Other pairs have no entry, so a wrap from 2 to 0 in a three-option popup
// plays no clip.
constexpr CLIP_PAIR kTransitions[] = {
    {0, 1, 0xA316AC6Bu}, {1, 2, 0xE5F98660u}, {2, 3, 0xDDEA1877u}, {3, 4, 0x6F4A166Fu},  {4, 5, 0x50344C61u},
    {5, 6, 0x16DB666Au}, {6, 7, 0x2013704Fu}, {7, 8, 0xA15C3030u}, {8, 9, 0x67ECB261u},  {9, 10, 0x49D9C7BAu},
    {10, 0, 0xF6B5FD4Fu}, {0, 10, 0x2304CC90u}, {1, 0, 0x0BF7E74Cu}, {2, 1, 0x3489BD42u}, {3, 2, 0x8629B35Au},
    {4, 3, 0xBE3A2D4Du}, {5, 4, 0xF8D50746u}, {6, 5, 0xC7AB5D48u}, {7, 6, 0x46E41D37u},  {8, 7, 0x702C0B12u},
    {9, 8, 0x5E197EC9u}, {10, 9, 0x98A9FC98u},
};

// The pointer's option fields of each size class, by option index (0: past the class's options).
constexpr uint32_t kPickFields[3][POPUP_MAX_OPTIONS] = {
    {0x907466DFu, 0xE7EAB42Fu, 0x7C4FF840u},
    {0x6C46F504u, 0xF54FA4BEu, 0x82489428u, 0x1C2C018Bu, 0x6B2B311Du, 0xF22260A7u, 0x85255031u},
    {0x1D96AD35u, 0x1FD0136Cu, 0x1E12795Bu, 0x1B5D6FDEu, 0x1A9F05E9u, 0x18D9BBB0u, 0x191BD187u, 0x124796BAu,
     0x1385FC8Du, 0xDFA37574u, 0xDE611F43u},
};
// How many leading entries of each kPickFields row are real. The numbers equal the option limits
// in Painter_SizeClassFor, so a popup that fits a class has a field for each option; change both
// together.
constexpr int32_t kClassOptions[3] = {3, 7, 11};

// Only the current size class's option fields answer the pointer.
void MarkPickFields(LAYOUT_INSTANCE* layout, int32_t sizeClass) {
    // The other two classes are unmarked on every call, so marks from a popup opened earlier with
    // a different size class do not linger.
    if (layout == nullptr) return;
    for (int32_t c = 0; c < 3; ++c) {
        LAYOUT_NODE_REF refs[POPUP_MAX_OPTIONS];
        for (int32_t k = 0; k < kClassOptions[c]; ++k) refs[k] = LAYOUT_NODE_REF{kSideElement, kPickFields[c][k]};
        if (c == sizeClass) {
            Layout_MarkNodes(layout, refs, kClassOptions[c]);
        } else {
            Layout_UnmarkNodes(layout, refs, kClassOptions[c]);
        }
    }
}

// The cast is unchecked, so the type hash passed must be the one that belongs to T. Callers treat
// a null result as a missing scene or layout and go on without it.
template <typename T>
T* Find(NAME_HASH name, NAME_HASH type) {
    return static_cast<T*>(
        Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, name, type, nullptr, 0}));
}

TEXT_HANDLE Static(uint32_t id) {
    TEXT_HANDLE h;
    TextHandle_SetStaticId(&h, id);
    return h;
}

// The rows of a box: its options, else its shown items.
int32_t RowCount(const POPUP_DIALOG* p) {
    // Options win over items: a popup with both is sized by its options alone, just as
    // DrawContents then draws no items. Hidden items take no row.
    if (p->optionCount > 0) return p->optionCount;
    int32_t n = 0;
    for (int32_t i = 0; i < p->itemCount; ++i) n += p->items[i].hidden == 0 ? 1 : 0;
    return n;
}

// Sets p->rect from the contents: the widest row gives the width, the message height and row count
// the height, and the box is centred on (320, 224).
void LayOutBox(POPUP_DIALOG* p) {
    const int32_t rows = RowCount(p);
    // 30 units a row, the same step DrawContents uses between option rows; changing one without
    // the other makes the rows leave the box.
    const float body = static_cast<float>(rows) * 30.0f;
    const float margin = rows > 0 ? 39.0f : 16.0f;
    TEXT_BOX rowBox;
    TextBox_Init(&rowBox);
    TextBox_SetFont(&rowBox, kRowFont);
    // The least width. A row measuring 200 asks for (200 * 1.2 + 18) * 1.2 + 56 = 365.6 and leaves
    // it at 380, while one measuring 250 widens the box to 437.6.
    float width = 380.0f;
    auto consider = [&](TEXT_HANDLE text) {
        const float w = (static_cast<float>(TextBox_MeasureHandle(&rowBox, text)) * 1.2f + 18.0f) * 1.2f + 56.0f;
        if (w > width) width = w;
    };
    if (p->optionCount > 0) {
        for (int32_t i = 0; i < p->optionCount; ++i) consider(p->options[i].text);
    } else {
        for (int32_t i = 0; i < p->itemCount; ++i)
            if (!p->items[i].hidden) consider(p->items[i].label);
    }
    float right = 320.0f + width / 2.0f;
    float left = 320.0f - width / 2.0f;
    TEXT_BOX box;
    TextBox_Init(&box);
    TextBox_SetFont(&box, p->font);
    // The message wraps 24 units inside each edge, so the clip has to be set before the height is
    // measured.
    TextBox_SetClip(&box, static_cast<int32_t>(left + 24.0f), static_cast<int32_t>(right - 24.0f), 0, 448);
    TextBox_SetPosition(&box, left, 0.0f, 0.0f);
    const bool hasMessage = p->message != 0;
    float total = hasMessage ? TextBox_MeasureHandleHeight(&box, p->message) + margin + body : body;
    // Too tall: the box takes the fixed width from 30 to 610, whatever its rows asked for, and the
    // message is measured again, since it wraps differently there. The new total may still exceed
    // 300.
    if (total > 300.0f) {
        TextBox_SetClip(&box, 54, 586, 0, 448);
        TextBox_SetPosition(&box, 30.0f, 0.0f, 0.0f);
        total = hasMessage ? TextBox_MeasureHandleHeight(&box, p->message) + margin + body : body;
        left = 30.0f;
        right = 610.0f;
    }
    // Centred vertically but never starting above 90. A total of 139 gives a top of 154.5; a total
    // of 300 would give 74 and is moved down to 90.
    const float top = 224.0f - total / 2.0f;
    p->rect = {left, top > 90.0f ? top : 90.0f, right - left, total};
}

// The message, then the option rows or item lines, inside the box.
void DrawContents(POPUP_DIALOG* p, float x, float top, float width, float height) {
    float y = top + 8.0f;
    // y runs down the box as a cursor: each block draws at y and then adds its own height and gap,
    // so the order of the blocks is the order on screen.
    if (p->message != 0) {
        TEXT_BOX box;
        TextBox_Init(&box);
        TextBox_SetFont(&box, p->font);
        TextBox_SetAlign(&box, p->lineMode);
        TextBox_SetColour(&box, kMessageColour);
        TextBox_SetClip(&box, static_cast<int32_t>(x + 24.0f), static_cast<int32_t>(x + width - 24.0f),
                        static_cast<int32_t>(y), static_cast<int32_t>(y + height - 8.0f));
        TextBox_SetPosition(&box, x + 24.0f, y, 1.0f);
        TextBox_DrawHandle(&box, p->message);
        y += TextBox_MeasureHandleHeight(&box, p->message) + 23.0f;
    }
    if (p->optionCount > 0) {
        y += 15.0f;
        // Without the row scenes the option texts are drawn as they are, the selected one brighter.
        for (int32_t i = 0; i < p->optionCount; ++i) {
            TEXT_BOX row;
            TextBox_Init(&row);
            TextBox_SetFont(&row, kRowFont);
            TextBox_SetAlign(&row, 3);
            TextBox_SetColour(&row, i == p->selected ? kSelectedColour : kMessageColour);
            TextBox_SetPosition(&row, x + width / 2.0f, y, 1.0f);
            TextBox_DrawHandle(&row, p->options[i].text);
            y += 30.0f;
        }
    } else if (p->itemCount > 0) {
        y += 7.0f;
        for (int32_t i = 0; i < p->itemCount; ++i) {
            // Skipped before the line text is made, so a hidden item takes no space and leaves
            // nothing to release.
            if (p->items[i].hidden) continue;
            TEXT_HANDLE format = Static(kItemFormat);
            TEXT_ARGLIST<1> args = {{0, 0}, {}};
            args.entries[args.head.count++] = TextArg(&p->items[i].label);
            TEXT_HANDLE line;
            TextHandle_MakeFormatted(&line, &format, args);
            TEXT_BOX box;
            TextBox_Init(&box);
            TextBox_SetFont(&box, kItemFont);
            TextBox_SetColour(&box, kItemColour);
            TextBox_SetAlign(&box, 1);
            TextBox_SetClip(&box, static_cast<int32_t>(x + 56.0f), static_cast<int32_t>(x + width - 24.0f),
                            static_cast<int32_t>(y), 448);
            TextBox_SetPosition(&box, x + 56.0f, y, 1.0f);
            TextBox_DrawHandle(&box, line);
            y += TextBox_MeasureHandleHeight(&box, line) + 23.0f;
            // The formatted text is made anew for each item on each draw and must be released
            // here, after its last use, or every frame would leak one per item.
            TextHandle_Release(&line);
        }
    }
}

// Accepts a null layout, which lets OnChoose and Open call it without a check of their own.
void PlayBoth(LAYOUT_INSTANCE* layout, NAME_HASH clip) {
    if (layout == nullptr) return;
    Layout_PlayElementAnim(layout, kMainElement, clip);
    Layout_PlayElementAnim(layout, kSideElement, clip);
}

// Moves only the side element, which holds the option fields. A pair without a clip changes
// nothing on screen, though the selection itself has already moved.
void PlayTransition(POPUP_DIALOG* p, int32_t from, int32_t to) {
    const uint32_t clip = Painter_TransitionClip(from, to);
    if (clip != 0 && p->layout != nullptr) Layout_PlayElementAnim(p->layout, kSideElement, clip);
}

// One object per style for the whole program. Members such as the autosave clock or the
// perspective optionCount are therefore shared by all popups of that style.
BOX_PAINTER g_box;
PLAINBOX_PAINTER g_plainBox;
LOADINGSCREEN_PAINTER g_loading;
BLANKSCREEN_PAINTER g_blank;
PERSPECTIVE_PAINTER g_perspective;
PERSPECTIVE_STATIC_PAINTER g_perspectiveStatic;
AUTOSAVEBUG_PAINTER g_autosave;
MENUHELPOVERLAY_PAINTER g_helpOverlay;
HIDDEN_PAINTER g_hidden;

// Indexed by the POPUP_STYLE values, so the order here must follow that enum.
DIALOG_PAINTER* const kPainters[POPUP_STYLE_COUNT] = {
    &g_box, &g_plainBox, &g_loading, &g_blank, &g_perspective, &g_perspectiveStatic, &g_autosave, &g_helpOverlay,
    &g_hidden,
};

}  // namespace

// Null for a style outside the table; callers have to check before using the result.
DIALOG_PAINTER* Painter_ForStyle(int32_t style) {
    return style >= 0 && style < POPUP_STYLE_COUNT ? kPainters[style] : nullptr;
}

// Moves up one option, or from the first to the last when the popup wraps and has more than one.
// The sound plays only if the selection moved, so a single option stays silent.
void DIALOG_PAINTER::CursorUp(POPUP_DIALOG* p) {
    const int32_t n = p->optionCount;
    if (p->selected > 0) {
        --p->selected;
    } else if (p->wrap && n > 1) {
        p->selected = n - 1;
    } else {
        return;
    }
    Menu_PlaySound(u"Ambient: Menu Move Cursor");
}

void DIALOG_PAINTER::CursorDown(POPUP_DIALOG* p) {
    const int32_t n = p->optionCount;
    if (p->selected + 1 < n) {
        ++p->selected;
    } else if (p->wrap && n > 1) {
        p->selected = 0;
    } else {
        return;
    }
    Menu_PlaySound(u"Ambient: Menu Move Cursor");
}

// A rectangle given by the caller is taken as it is; without one the box is sized from its
// contents.
void PARALLEL_PAINTER::Open(POPUP_DIALOG* p, const POPUP_RECT* rect) {
    if (rect != nullptr) {
        p->rect = *rect;
        return;
    }
    LayOutBox(p);
}

// These styles have no closing animation, so a closing popup is closed by its next update.
void PARALLEL_PAINTER::Update(POPUP_DIALOG* p, float) {
    if (p->state == POPUP_STATE_CLOSING) p->state = POPUP_STATE_CLOSED;
}

void BOX_PAINTER::Open(POPUP_DIALOG* p, const POPUP_RECT* rect) {
    p->frameScene = Find<MODEL_INSTANCE>(kBoxFrameScene, LAYOUT_SCENE_TYPE);
    p->selectedScene = Find<MODEL_INSTANCE>(kBoxSelectedScene, LAYOUT_SCENE_TYPE);
    p->normalScene = Find<MODEL_INSTANCE>(kBoxNormalScene, LAYOUT_SCENE_TYPE);
    PARALLEL_PAINTER::Open(p, rect);
}

void BOX_PAINTER::Draw(POPUP_DIALOG* p) { DrawContents(p, p->rect.x, p->rect.y, p->rect.width, p->rect.height); }

// Box and contents are both shifted down by 4 and made 4 taller, which puts the bottom edge 8
// below that of p->rect.
void PLAINBOX_PAINTER::Draw(POPUP_DIALOG* p) {
    Gui_DrawOutlinedBox(0xFF600000u, 0xB4000000u, p->rect.x, p->rect.y + 4.0f, 6.0f, p->rect.width,
                        p->rect.height + 4.0f);
    DrawContents(p, p->rect.x, p->rect.y + 4.0f, p->rect.width, p->rect.height + 4.0f);
}

void BLANKSCREEN_PAINTER::Draw(POPUP_DIALOG*) {
    Gui_DrawSolidQuad(0xFF000000u, 0.0f, 0.0f, 1.0f, static_cast<float>(GUI_SCREEN_WIDTH) + 1.0f,
                      static_cast<float>(GUI_SCREEN_HEIGHT) + 1.0f);
}

// Sets the stored time back to zero whatever the flag. With the flag set, a loading screen that
// ended at 2.5 seconds lets the next one start at 2.5; calling this between the two starts it from
// zero again.
void LoadingScreen_SetResume(int32_t flag) {
    g_painters.loadingResume = flag;
    g_painters.loadingResumeTime = 0.0f;
}

void LOADINGSCREEN_PAINTER::Open(POPUP_DIALOG* p, const POPUP_RECT* rect) {
    p->layout = Find<LAYOUT_INSTANCE>(kLoadingScene, LAYOUT_RESOURCE_TYPE);
    if (p->layout != nullptr) {
        Layout_Bind(p->layout, nullptr, 1);
        if (g_painters.loadingResume)
            Layout_SetElementTime(p->layout, kLoadingResumeElement, g_painters.loadingResumeTime);
    }
    PARALLEL_PAINTER::Open(p, rect);
}

void LOADINGSCREEN_PAINTER::Draw(POPUP_DIALOG* p) {
    if (p->layout != nullptr) Layout_Draw(p->layout, p->owner);
    TEXT_BOX box;
    TextBox_Init(&box);
    TextBox_SetFont(&box, POPUP_FONT);
    TextBox_SetAlign(&box, 3);
    TextBox_SetColour(&box, kMessageColour);
    TextBox_SetPosition(&box, 320.0f, 380.0f, 20.0f);
    TextBox_DrawTextId(&box, kLoadingText);
}

void LOADINGSCREEN_PAINTER::Update(POPUP_DIALOG* p, float seconds) {
    if (p->layout != nullptr) {
        // The layout is updated before its time is read, so the stored time is that of the current
        // frame.
        Layout_Update(p->layout, p->owner);
        if (g_painters.loadingResume)
            g_painters.loadingResumeTime = Layout_GetElementTime(p->layout, kLoadingResumeElement);
    }
    PARALLEL_PAINTER::Update(p, seconds);
}

void MENUHELPOVERLAY_PAINTER::Open(POPUP_DIALOG* p, const POPUP_RECT* rect) {
    p->layout = HelpOverlay_GetLayout();
    if (p->layout != nullptr) {
        Layout_Bind(p->layout, HelpOverlay_GetDescriptor(), 1);
        Layout_PlayElementAnim(p->layout, kHelpOverlayElement,
                               Menu_HasHelpTexts(p->owner) ? kHelpOverlayWithText : kHelpOverlayWithout);
    }
    // Both calls run even when no layout was found, with a null layout passed to the update.
    // HelpOverlay_Open is paired with the HelpOverlay_Close in OnFinished.
    HelpOverlay_Open(p->owner);
    HelpOverlay_Update(p->layout, p->owner);
    PARALLEL_PAINTER::Open(p, rect);
}

void MENUHELPOVERLAY_PAINTER::Draw(POPUP_DIALOG* p) { HelpOverlay_Draw(p->owner, p->layout); }

void MENUHELPOVERLAY_PAINTER::OnFinished(POPUP_DIALOG*) { HelpOverlay_Close(); }

void MENUHELPOVERLAY_PAINTER::Update(POPUP_DIALOG* p, float seconds) {
    HelpOverlay_Update(p->layout, p->owner);
    PARALLEL_PAINTER::Update(p, seconds);
}

// Maps the fraction of the clock to one of 15 frames: 2.5 gives 7, and -0.25 becomes 0.75 and
// gives 11.
int32_t Painter_AutosaveFrame(float clock) {
    clock -= std::floor(clock);
    const int32_t frame = static_cast<int32_t>(clock * 15.0f);
    // A tiny negative clock can round to exactly 1.0 after the subtraction and give 15, which this
    // turns into 0.
    return frame >= 0 && frame <= 14 ? frame : 0;
}

void AUTOSAVEBUG_PAINTER::Open(POPUP_DIALOG* p, const POPUP_RECT* rect) {
    p->frameScene = Find<MODEL_INSTANCE>(kAutosaveScene, LAYOUT_SCENE_TYPE);
    clock = 0.0f;
    PARALLEL_PAINTER::Open(p, rect);
}

void AUTOSAVEBUG_PAINTER::Draw(POPUP_DIALOG* p) {
    if (p->frameScene == nullptr) return;
    if (p->owner != nullptr) {
        clock += p->owner->frameTime;
        clock -= std::floor(clock);
    }
}

// The smallest class that holds both the lines and the options. Four lines with five options give
// class 1, since class 0 takes only three options. With no lines, or more than class 2 holds, the
// current class stays.
int32_t Painter_SizeClassFor(int32_t lines, int32_t options, int32_t current) {
    if (lines <= 0) return current;
    static const int32_t kFits[3][2] = {{5, 3}, {12, 7}, {300, 11}};
    for (int32_t c = 0; c < 3; ++c) {
        if (lines <= kFits[c][0] && options <= kFits[c][1]) return c;
    }
    return current;
}

int32_t Painter_GetSizeClass() { return g_painters.sizeClass; }

// The mask keeps the index within the four timers: 5 reads timer 1.
int32_t Painter_GetBlinkFrame(int32_t index) { return g_painters.blink[index & 3].frame; }

uint32_t Painter_TransitionClip(int32_t from, int32_t to) {
    for (const CLIP_PAIR& t : kTransitions) {
        if (t.from == from && t.to == to) return t.clip;
    }
    return 0;
}

// The order matters: Measure wraps text at the width of p->rect, and MarkPickFields needs the size
// class that Measure chose. Update calls this again to lay out a popup that is already showing.
void PERSPECTIVE_PAINTER::Open(POPUP_DIALOG* p, const POPUP_RECT* rect) {
    g_painters.lastPerspectiveStyle = p->style;
    optionCount = p->optionCount;
    relayout = 0;
    // Set to the largest class first, because Measure keeps the current one when there is no
    // layout or no text to count.
    g_painters.sizeClass = 2;
    for (BLINK_TIMER& b : g_painters.blink) {
        b.timeLeft = 0.25f;
        b.frame = 0;
    }
    p->layout = Find<LAYOUT_INSTANCE>(kPopupLayout, LAYOUT_RESOURCE_TYPE);
    if (p->layout != nullptr) Layout_Bind(p->layout, Popup_GetPerspectiveCallbacks(), 1);
    // Without its layout the popup is drawn as a plain box, laid out here.
    if (rect != nullptr) {
        p->rect = *rect;
    } else {
        LayOutBox(p);
    }
    Measure(p);
    MarkPickFields(p->layout, g_painters.sizeClass);
    PlayBoth(p->layout, p->optionCount > 0 ? kOpenClipOptions : kOpenClipPlain);
    p->state = POPUP_STATE_OPENING;
}

void PERSPECTIVE_STATIC_PAINTER::Open(POPUP_DIALOG* p, const POPUP_RECT* rect) {
    // Read before the base Open, which overwrites the state with OPENING. A popup that was not
    // closed goes straight to OPEN; a closed one opens in the usual way.
    const bool closed = p->state == POPUP_STATE_CLOSED;
    PERSPECTIVE_PAINTER::Open(p, rect);
    if (!closed) p->state = POPUP_STATE_OPEN;
}

// Chooses the size class from the number of text lines, measured in the popup's own font.
void PERSPECTIVE_PAINTER::Measure(POPUP_DIALOG* p) {
    if (p->layout == nullptr) return;
    // Lines of the message and of each labelled item, at the box's width in the row font.
    TEXT_BOX box;
    TextBox_Init(&box);
    TextBox_SetFont(&box, p->font);
    TextBox_SetClip(&box, static_cast<int32_t>(p->rect.x + 24.0f),
                    static_cast<int32_t>(p->rect.x + p->rect.width - 24.0f), 0, 448);
    TEXT_BOX one = box;
    // The height of one short text stands for one line; other heights are divided by it and
    // rounded up, so 50 over a line of 20 counts as 3.
    const float line = TextBox_MeasureHandleHeight(&one, Static(POPUP_ITEM_SUFFIX_TEXT));
    auto lines = [&](TEXT_HANDLE t) {
        const float h = TextBox_MeasureHandleHeight(&box, t);
        return line > 0.0f ? static_cast<int32_t>(std::ceil(h / line)) : (h > 0.0f ? 1 : 0);
    };
    int32_t count = p->message != 0 ? lines(p->message) : 0;
    for (int32_t i = 0; i < p->itemCount; ++i) {
        if (p->items[i].hidden || p->items[i].label == 0) continue;
        // One extra line per item for the space around it: a three-line message and two one-line
        // items count as 7, which needs at least class 1.
        count += 1 + lines(p->items[i].label);
    }
    g_painters.sizeClass = Painter_SizeClassFor(count, p->optionCount, g_painters.sizeClass);
}

void PERSPECTIVE_PAINTER::Draw(POPUP_DIALOG* p) {
    if (p->layout != nullptr) {
        Layout_Draw(p->layout, p->owner);
        return;
    }
    Gui_DrawOutlinedBox(0xFF600000u, 0xB4000000u, p->rect.x, p->rect.y + 4.0f, 6.0f, p->rect.width,
                        p->rect.height + 4.0f);
    DrawContents(p, p->rect.x, p->rect.y + 4.0f, p->rect.width, p->rect.height + 4.0f);
}

void PERSPECTIVE_PAINTER::Update(POPUP_DIALOG* p, float seconds) {
    for (BLINK_TIMER& b : g_painters.blink) {
        b.timeLeft -= b.rate * seconds;
        // At most one step per update; after a long frame the remaining time is dropped, not
        // carried over.
        if (b.timeLeft < 0.0f) {
            b.timeLeft = 0.25f;
            b.frame = (b.frame + 1) % 3;
        }
    }
    if (p->layout != nullptr) Layout_Update(p->layout, p->owner);
    // Options were added or removed while the popup was not animating: the matching open clip is
    // started and both elements are marked done at once, so the popup does not pass through
    // OPENING again. The rectangle and size class stay as the last Open left them.
    if ((p->state == POPUP_STATE_OPEN || p->state == POPUP_STATE_CLOSED) && optionCount != p->optionCount &&
        p->layout != nullptr) {
        optionCount = p->optionCount;
        PlayBoth(p->layout, p->optionCount > 0 ? kOpenClipOptions : kOpenClipPlain);
        Layout_SetElementPhase(p->layout, LAYOUT_PHASE_DONE, kMainElement);
        Layout_SetElementPhase(p->layout, LAYOUT_PHASE_DONE, kSideElement);
    }
    // The main element alone decides when the animation has ended. Without a layout it counts as
    // done, so the state moves on in the first update.
    if (p->state == POPUP_STATE_OPENING || p->state == POPUP_STATE_CLOSING) {
        const int32_t phase =
            p->layout != nullptr ? Layout_GetElementPhase(p->layout, kMainElement) : LAYOUT_PHASE_DONE;
        if (phase == LAYOUT_PHASE_DONE) p->state = p->state == POPUP_STATE_OPENING ? POPUP_STATE_OPEN : POPUP_STATE_CLOSED;
    }
    if (p->state != POPUP_STATE_CLOSED && (relayout || p->style != g_painters.lastPerspectiveStyle)) {
        relayout = 0;
        // Open overwrites the state, so it is saved here and put back below; an open or closing
        // popup keeps its state. The null rectangle means the box is sized from its contents, even
        // if the popup was first opened with a given one.
        const int32_t state = p->state;
        Open(p, nullptr);
        if (p->style == POPUP_STYLE_PERSPECTIVE_STATIC || state != POPUP_STATE_OPENING) p->state = state;
        if (p->optionCount > 0) p->selected = 0;
    }
}

void PERSPECTIVE_PAINTER::CursorUp(POPUP_DIALOG* p) {
    const int32_t old = p->selected;
    DIALOG_PAINTER::CursorUp(p);
    // The base method returns nothing, so a move is recognised by comparing the index; at the end
    // of a popup that does not wrap no clip is played.
    if (p->selected != old) PlayTransition(p, old, p->selected);
}

void PERSPECTIVE_PAINTER::CursorDown(POPUP_DIALOG* p) {
    const int32_t old = p->selected;
    DIALOG_PAINTER::CursorDown(p);
    if (p->selected != old) PlayTransition(p, old, p->selected);
}

// The reverse of kPickFields: field name to option index, or -1. Zero is refused because it is the
// table's padding.
int32_t Painter_OptionForField(int32_t sizeClass, uint32_t fieldName) {
    if (sizeClass < 0 || sizeClass > 2 || fieldName == 0) return -1;
    for (int32_t k = 0; k < kClassOptions[sizeClass]; ++k) {
        if (kPickFields[sizeClass][k] == fieldName) return k;
    }
    return -1;
}

void PERSPECTIVE_PAINTER::OnPointerHit(POPUP_DIALOG* p) {
    const MENU_CONTROLLER* c = p->owner;
    if (c == nullptr || c->hovered.object == nullptr) return;
    const NAME_HASH field = Hash_WideNoCase(Node_GetText(c->hovered.object, SCENE_PROP_TEXT_NAME));
    const int32_t index = Painter_OptionForField(g_painters.sizeClass, field);
    const int32_t old = p->selected;
    // A class can have more fields than the popup has options, so fields past optionCount are
    // ignored. Resting on the selected option returns here too, which keeps the sound from
    // repeating.
    if (index < 0 || index == old || index >= p->optionCount) return;
    Menu_PlaySound(u"Ambient: Menu Move Cursor");
    p->selected = index;
    // The bar slides in from the neighbour on the old selection's side.
    const int32_t from = old < index ? index - 1 : index + 1;
    PlayTransition(p, from, index);
}

// Starts the closing clip but leaves the state alone; once the state is CLOSING, Update waits for
// this clip on the main element before the popup counts as closed.
void PERSPECTIVE_PAINTER::OnChoose(POPUP_DIALOG* p) {
    PlayBoth(p->layout, p->optionCount > 0 ? kCloseClipOptions : kCloseClipPlain);
}
