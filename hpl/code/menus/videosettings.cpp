/*
 * Drives the two video option screens from one shared state: a table of adapter modes, the
 * player's pending selection and the keep popup. Entering either screen rebuilds the table and
 * then reads the mode in use into the selection; the order matters because the selection holds
 * indices into that table. Adapter, resolution, rate, depth and window mode stay pending until the
 * first screen is left, while vertical sync and the quality rows write their setting as they are
 * stepped.
 */
#include "hpl/code/menus/videosettings.h"

#include <cstring>

#include "common/code/arena/crowdscene.h"
#include "common/code/arena/fbeffects.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/popup.h"
#include "common/code/shell/main.h"
#include "common/code/shell/settings.h"
#include "common/code/shell/videoquality.h"
#include "gfx/device.h"
#include "gfx/displaymode.h"
#include "gfx/texture.h"
#include "hpl/code/game/game.h"
#include "hpl/code/menus/optionfields.h"
#include "hpl/code/menus/optionscreens.h"

namespace {

// The selection stores positions in table, so a rebuilt table needs a freshly read selection.
// Positions that fall outside the table are reported as null by SelectedAdapter and SelectedMode.
struct VIDEO_SETTINGS_STATE {
    DISPLAY_MODE_TABLE table;
    VIDEO_SELECTION selection;
    POPUP_DIALOG keepPopup;
};
VIDEO_SETTINGS_STATE g_video{};

constexpr uint32_t kPathLength = 300;
// These counts must match the runs of texts reserved in the header, because RowText adds the value
// to the first text. Raising the crowd count to 4 without moving the later texts would show the
// first player text as the fourth crowd level.
constexpr int32_t kCrowdLevels = 3, kPlayerLevels = 4, kSidelineLevels = 3, kShaderLevels = 2;

TEXT_HANDLE Text(uint32_t n) { return TEXT_HANDLE(VideoSettings_Text(n)); }

TEXT_HANDLE Formatted(uint32_t n, int32_t a)
{
    TEXT_HANDLE format = Text(n), out = 0;
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&a)}};
    TextHandle_MakeFormatted(&out, &format, args);
    return out;
}

TEXT_HANDLE Formatted(uint32_t n, int32_t a, int32_t b)
{
    TEXT_HANDLE format = Text(n), out = 0;
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&a), TextArg(&b)}};
    TextHandle_MakeFormatted(&out, &format, args);
    return out;
}

// Brings v into 0 to count - 1 from either side. The remainder of a negative number is negative in
// C++, so count is added before the second remainder: Wrap(-1, 4) goes from -1 to 3, and Wrap(4,
// 4) gives 0. A count of zero or less yields 0 and avoids a division by zero.
int32_t Wrap(int32_t v, int32_t count) { return count <= 0 ? 0 : ((v % count) + count) % count; }

const VIDEO_ADAPTER* SelectedAdapter()
{
    const VIDEO_SELECTION& s = g_video.selection;
    return s.adapter >= 0 && s.adapter < g_video.table.adapterCount ? &g_video.table.adapters[s.adapter] : nullptr;
}

const VIDEO_MODE* SelectedMode()
{
    const VIDEO_ADAPTER* a = SelectedAdapter();
    const int32_t m = g_video.selection.mode;
    return a != nullptr && m >= 0 && m < a->modeCount ? &a->modes[m] : nullptr;
}

// A rate the selected mode lacks becomes its first, a depth the rate lacks the rate's first.
void ValidateRateAndDepth()
{
    VIDEO_SELECTION& s = g_video.selection;
    const VIDEO_MODE* m = SelectedMode();
    if (m == nullptr) return;
    // The rate is settled first because the depths on offer belong to a rate; checking the depth
    // against a rate the mode lacks would use the wrong list.
    s.rate = VideoModes_ValidRate(m, s.rate);
    s.depth = VideoModes_ValidDepth(m, s.rate, s.depth);
}

// Matches on the rate's value, not on a stored index, so it returns null until
// ValidateRateAndDepth has replaced a rate that the mode does not offer.
const VIDEO_REFRESH* SelectedRate()
{
    const VIDEO_MODE* m = SelectedMode();
    if (m == nullptr) return nullptr;
    for (int32_t r = 0; r < m->rateCount; ++r)
        if (m->rates[r].rate == g_video.selection.rate) return &m->rates[r];
    return nullptr;
}

// The adapter number of the n-th adapter with modes, and the reverse.
int32_t AdapterNumber(int32_t n)
{
    const ADAPTER_MODES* a = Gfx_FindAdapter(n);
    return a != nullptr ? a->adapter : 0;
}
// A number that is not found becomes rank 0, so the result can index the table whenever the table
// holds an adapter.
int32_t AdapterRank(int32_t number)
{
    for (int32_t n = 0; n < g_video.table.adapterCount; ++n)
        if (AdapterNumber(n) == number) return n;
    return 0;
}

int32_t Multisample() { return Settings_GetValue(SETTING_VIDEO_MSAA); }

// Callers store the new sample count and quality first, so the targets are made again with the
// settings already in place.
void RebuildTargets()
{
    RenderTargets_Release();
    RenderTargets_Rebuild();
}

// The quality kept within the count's levels in the current window mode.
void ValidateQuality()
{
    const VIDEO_ADAPTER* a = SelectedAdapter();
    // Read from the device and not from the selection: a window change that is still pending has
    // not altered the mode being drawn in.
    const int32_t windowed = Gfx_GetDisplayMode()->windowed != 0;
    const int32_t q = a != nullptr ? VideoModes_ValidQuality(a, Multisample(), windowed, Settings_GetValue(SETTING_VIDEO_MSAAQUALITY)) : 0;
    Settings_SetValue(SETTING_VIDEO_MSAAQUALITY, q);
}

// Zero means there is no quality to choose: anti-aliasing off, a sample count outside the table,
// or no adapter.
int32_t QualityLevels()
{
    const VIDEO_ADAPTER* a = SelectedAdapter();
    const int32_t count = Multisample();
    if (a == nullptr || count <= 0 || count >= VIDEO_MULTISAMPLE_ROWS) return 0;
    const VIDEO_MULTISAMPLE& m = a->multisample[count];
    return Gfx_GetDisplayMode()->windowed ? m.windowedLevels : m.fullScreenLevels;
}

int32_t Loaded() { return Game_IsLoaded() != 0; }

// ---- The display rows ----

float Zero(MENU_ENTRY_STATE*) { return 0.0f; }
float One(MENU_ENTRY_STATE*) { return 1.0f; }

float AdapterMaximum(MENU_ENTRY_STATE*) { return static_cast<float>(g_video.table.adapterCount > 0 ? g_video.table.adapterCount - 1 : 0); }
float AdapterCurrent(MENU_ENTRY_STATE*) { return static_cast<float>(g_video.selection.adapter); }
// Moves to a neighbouring adapter and carries the resolution over. The old size is read before the
// adapter changes, since SelectedMode would afterwards look the old index up in the new adapter's
// list. Coming from 1280 x 720, the new index is what VideoModes_Nearest finds for that size, or 0
// when it finds none. Returns 0 and changes nothing while a game is loaded or with a single
// adapter.
int32_t StepAdapter(int32_t up)
{
    VIDEO_SELECTION& s = g_video.selection;
    if (Loaded() || g_video.table.adapterCount <= 1) return 0;
    const VIDEO_MODE* old = SelectedMode();
    const int32_t w = old != nullptr ? old->width : 0, h = old != nullptr ? old->height : 0;
    s.adapter = Wrap(s.adapter + (up ? 1 : -1), g_video.table.adapterCount);
    const int32_t nearest = VideoModes_Nearest(&g_video.table, s.adapter, w, h);
    s.mode = nearest >= 0 ? nearest : 0;
    ValidateRateAndDepth();
    return 1;
}
int32_t AdapterUp(MENU_ENTRY_STATE*) { return StepAdapter(1); }
int32_t AdapterDown(MENU_ENTRY_STATE*) { return StepAdapter(0); }
TEXT_HANDLE AdapterText(MENU_ENTRY_STATE*) { return Formatted(VIDEO_TEXT_ADAPTER, g_video.selection.adapter + 1); }

float ResolutionMaximum(MENU_ENTRY_STATE*)
{
    const VIDEO_ADAPTER* a = SelectedAdapter();
    return static_cast<float>(a != nullptr && a->modeCount > 0 ? a->modeCount - 1 : 0);
}
float ResolutionCurrent(MENU_ENTRY_STATE*) { return static_cast<float>(g_video.selection.mode); }
// Wraps at both ends: with 5 modes, up from index 4 gives 0 and down from 0 gives 4. The rate and
// depth chosen for the old size may not exist for the new one, so they are checked again.
int32_t StepResolution(int32_t up)
{
    const VIDEO_ADAPTER* a = SelectedAdapter();
    if (Loaded() || a == nullptr || a->modeCount <= 1) return 0;
    g_video.selection.mode = Wrap(g_video.selection.mode + (up ? 1 : -1), a->modeCount);
    ValidateRateAndDepth();
    return 1;
}
int32_t ResolutionUp(MENU_ENTRY_STATE*) { return StepResolution(1); }
int32_t ResolutionDown(MENU_ENTRY_STATE*) { return StepResolution(0); }
TEXT_HANDLE ResolutionText(MENU_ENTRY_STATE*)
{
    const VIDEO_MODE* m = SelectedMode();
    return m != nullptr ? Formatted(VIDEO_TEXT_RESOLUTION, m->width, m->height) : Text(VIDEO_TEXT_NONE);
}

// The selection keeps the rate itself and not its position, so it survives a change of resolution
// whose list has the same rate in another place.
int32_t RateIndex(const VIDEO_MODE* m)
{
    for (int32_t r = 0; r < m->rateCount; ++r)
        if (m->rates[r].rate == g_video.selection.rate) return r;
    return 0;
}
float RateMaximum(MENU_ENTRY_STATE*)
{
    const VIDEO_MODE* m = SelectedMode();
    return static_cast<float>(m != nullptr && m->rateCount > 0 ? m->rateCount - 1 : 0);
}
// Reading this row can write the selection: VideoSettings_ReadCurrent stores the device's refresh
// rate as it is, and the check here moves it to one the mode lists before its position is looked
// up.
float RateCurrent(MENU_ENTRY_STATE*)
{
    ValidateRateAndDepth();
    const VIDEO_MODE* m = SelectedMode();
    return static_cast<float>(m != nullptr ? RateIndex(m) : 0);
}
int32_t StepRate(int32_t up)
{
    ValidateRateAndDepth();
    const VIDEO_MODE* m = SelectedMode();
    if (m == nullptr || m->rateCount <= 1) return 0;
    g_video.selection.rate = m->rates[Wrap(RateIndex(m) + (up ? 1 : -1), m->rateCount)].rate;
    // Another rate brings another list of depths, so the depth has to be checked once more.
    ValidateRateAndDepth();
    return 1;
}
int32_t RateUp(MENU_ENTRY_STATE*) { return StepRate(1); }
int32_t RateDown(MENU_ENTRY_STATE*) { return StepRate(0); }
TEXT_HANDLE RateText(MENU_ENTRY_STATE*)
{
    ValidateRateAndDepth();
    return Formatted(VIDEO_TEXT_RATE, g_video.selection.rate);
}

int32_t DepthIndex(const VIDEO_REFRESH* r)
{
    for (int32_t d = 0; d < r->depthCount; ++d)
        if (r->depths[d] == g_video.selection.depth) return d;
    return 0;
}
float DepthMaximum(MENU_ENTRY_STATE*)
{
    ValidateRateAndDepth();
    const VIDEO_REFRESH* r = SelectedRate();
    return static_cast<float>(r != nullptr && r->depthCount > 0 ? r->depthCount - 1 : 0);
}
float DepthCurrent(MENU_ENTRY_STATE*)
{
    ValidateRateAndDepth();
    const VIDEO_REFRESH* r = SelectedRate();
    return static_cast<float>(r != nullptr ? DepthIndex(r) : 0);
}
// Works like the rate row, one level deeper. The validation must come before SelectedRate, which
// returns null for an unlisted rate and would make the row refuse to step. No check follows the
// step, as nothing else depends on the depth.
int32_t StepDepth(int32_t up)
{
    ValidateRateAndDepth();
    const VIDEO_REFRESH* r = SelectedRate();
    if (r == nullptr || r->depthCount <= 1) return 0;
    g_video.selection.depth = r->depths[Wrap(DepthIndex(r) + (up ? 1 : -1), r->depthCount)];
    return 1;
}
int32_t DepthUp(MENU_ENTRY_STATE*) { return StepDepth(1); }
int32_t DepthDown(MENU_ENTRY_STATE*) { return StepDepth(0); }
TEXT_HANDLE DepthText(MENU_ENTRY_STATE*)
{
    ValidateRateAndDepth();
    return Formatted(VIDEO_TEXT_DEPTH, g_video.selection.depth);
}

float WindowCurrent(MENU_ENTRY_STATE*) { return static_cast<float>(g_video.selection.windowed); }
// Flips the selection alone; the device follows when the screen is left. The same function serves
// both step directions, since with two states up and down are alike.
int32_t ToggleWindow(MENU_ENTRY_STATE*)
{
    g_video.selection.windowed = g_video.selection.windowed ? 0 : 1;
    return 1;
}

float VSyncCurrent(MENU_ENTRY_STATE*) { return static_cast<float>(g_video.selection.vsync); }
// Applied and stored at once, unlike the window toggle. VideoSettings_IsChanged does not compare
// it, so toggling this row alone raises no question on leaving.
int32_t ToggleVSync(MENU_ENTRY_STATE*)
{
    VIDEO_SELECTION& s = g_video.selection;
    s.vsync = s.vsync ? 0 : 1;
    Gfx_SetSetting(PresentInterval, s.vsync);  // re-applies the display mode
    Settings_SetValue(SETTING_VIDEO_VSYNC, s.vsync);
    return 1;
}

// ---- The quality rows ----

float MultisampleMaximum(MENU_ENTRY_STATE*) { return static_cast<float>(VIDEO_MULTISAMPLE_ROWS - 1); }
float MultisampleCurrent(MENU_ENTRY_STATE*) { return static_cast<float>(Multisample()); }
// The quality is limited by the sample count, so it is checked after the new count is stored, and
// the targets are rebuilt last so that both are settled. Returns 1 only when the count moved,
// though the targets are rebuilt either way.
int32_t StepMultisample(int32_t up)
{
    const VIDEO_ADAPTER* a = SelectedAdapter();
    if (a == nullptr) return 0;
    const int32_t before = Multisample();
    const int32_t after = VideoModes_StepMultisample(a, before, Gfx_GetDisplayMode()->windowed != 0, up);
    Settings_SetValue(SETTING_VIDEO_MSAA, after);
    ValidateQuality();
    RebuildTargets();
    return after != before ? 1 : 0;
}
int32_t MultisampleUp(MENU_ENTRY_STATE*) { return StepMultisample(1); }
int32_t MultisampleDown(MENU_ENTRY_STATE*) { return StepMultisample(0); }
TEXT_HANDLE MultisampleText(MENU_ENTRY_STATE*)
{
    const int32_t count = Multisample();
    return count == 0 ? Text(VIDEO_TEXT_OFF) : Formatted(VIDEO_TEXT_SAMPLES, count);
}

// Levels are numbered from 0, so four levels give a maximum of 3, while QualityText adds 1 and
// shows levels 1 to 4.
float QualityMaximum(MENU_ENTRY_STATE*)
{
    const int32_t levels = QualityLevels();
    return static_cast<float>(levels > 0 ? levels - 1 : 0);
}
float QualityCurrent(MENU_ENTRY_STATE*) { return static_cast<float>(Settings_GetValue(SETTING_VIDEO_MSAAQUALITY)); }
int32_t StepQuality(int32_t up)
{
    if (Multisample() == 0) return 0;
    const int32_t levels = QualityLevels();
    if (levels <= 1) return 0;
    Settings_SetValue(SETTING_VIDEO_MSAAQUALITY, Wrap(Settings_GetValue(SETTING_VIDEO_MSAAQUALITY) + (up ? 1 : -1), levels));
    RebuildTargets();
    return 1;
}
int32_t QualityUp(MENU_ENTRY_STATE*) { return StepQuality(1); }
int32_t QualityDown(MENU_ENTRY_STATE*) { return StepQuality(0); }
TEXT_HANDLE QualityText(MENU_ENTRY_STATE*)
{
    if (Multisample() == 0 || QualityLevels() <= 1) return Text(VIDEO_TEXT_OFF);
    return Formatted(VIDEO_TEXT_QUALITY, Settings_GetValue(SETTING_VIDEO_MSAAQUALITY) + 1);
}

// A list row over a numbered setting: wraps round its values, then applies them.
struct SETTING_ROW {
    // Negative for the texture row, whose value is an index kept in the selection.
    int32_t setting;
    int32_t count;
    // First of count consecutive texts. Zero marks a row without texts, which SettingEntry turns
    // into a toggle, so a list cannot start at text number 0.
    uint32_t firstText;
    int32_t loadedLock;  // greyed while a game is loaded
    // Called after the new value is stored, so it can read it back; null when nothing more is to
    // be done.
    void (*changed)();
};
void CrowdChanged() { CrowdScene_SetDetail(Settings_GetValue(SETTING_VIDEO_CROWDDETAIL)); }
// StepRow has already put the new index in the selection, so index 1 here sets 512 texels as the
// limit for both width and height. The textureChanged flag makes VideoSettings_LeaveAdvanced show
// its notice.
void TextureChanged()
{
    VIDEO_SELECTION& s = g_video.selection;
    const int32_t size = VIDEO_TEXTURE_SIZE[s.textureIndex];
    s.textureChanged = 1;
    Texture_SetMaxWidth(static_cast<uint32_t>(size));
    Texture_SetMaxHeight(static_cast<uint32_t>(size));
    Settings_SetValue(SETTING_VIDEO_MAXTEXTURESIZE, size);
}
const SETTING_ROW kCrowd{SETTING_VIDEO_CROWDDETAIL, kCrowdLevels, VIDEO_TEXT_CROWD0, 0, CrowdChanged};
const SETTING_ROW kPlayer{SETTING_VIDEO_PLAYERLOD, kPlayerLevels, VIDEO_TEXT_PLAYER0, 1, nullptr};
const SETTING_ROW kSideline{SETTING_VIDEO_SIDELINECHARACTER, kSidelineLevels, VIDEO_TEXT_SIDELINE0, 0, nullptr};
const SETTING_ROW kShader{SETTING_VIDEO_SHADERDETAIL, kShaderLevels, VIDEO_TEXT_SHADER0, 0, Video_ApplyShaderFlags};
// The texture size steps its index; the setting holds the size in texels.
const SETTING_ROW kTexture{-1, VIDEO_TEXTURE_SIZES, VIDEO_TEXT_TEXTURE0, 1, TextureChanged};
// Without a first text this row and the next become toggles; a count of 2 lets the shared wrap
// flip them whichever way they are stepped.
const SETTING_ROW kDepthOfField{SETTING_VIDEO_DEPTHOFFIELD, 2, 0, 0, nullptr};
const SETTING_ROW kReflection{SETTING_VIDEO_FLOORREFLECTION, 2, 0, 0, Video_ApplyShaderFlags};

const SETTING_ROW* RowOf(const MENU_ENTRY_STATE* s)
{
    return s != nullptr && s->entry != nullptr ? reinterpret_cast<const SETTING_ROW*>(static_cast<uintptr_t>(s->entry->valueWords[0]))
                                               : nullptr;
}
// A stored value outside the row's range reads as 0, so RowText cannot run on into the next list's
// texts. The setting itself is not rewritten until the row is stepped.
int32_t RowValue(const SETTING_ROW* r)
{
    const int32_t v = r->setting < 0 ? g_video.selection.textureIndex : Settings_GetValue(r->setting);
    return v >= 0 && v < r->count ? v : 0;
}
float RowMaximum(MENU_ENTRY_STATE* s)
{
    const SETTING_ROW* r = RowOf(s);
    return r != nullptr ? static_cast<float>(r->count - 1) : 0.0f;
}
float RowCurrent(MENU_ENTRY_STATE* s)
{
    const SETTING_ROW* r = RowOf(s);
    return r != nullptr ? static_cast<float>(RowValue(r)) : 0.0f;
}
// The step behind the rows described by a SETTING_ROW. With player detail at 3, the last of four
// levels, up gives Wrap(4, 4) = 0. The value is stored before changed is called, because the
// callbacks read it from the setting or the selection.
int32_t StepRow(MENU_ENTRY_STATE* s, int32_t up)
{
    const SETTING_ROW* r = RowOf(s);
    if (r == nullptr || (r->loadedLock && Loaded())) return 0;
    const int32_t v = Wrap(RowValue(r) + (up ? 1 : -1), r->count);
    if (r->setting < 0) g_video.selection.textureIndex = v;
    else Settings_SetValue(r->setting, v);
    if (r->changed != nullptr) r->changed();
    return 1;
}
int32_t RowUp(MENU_ENTRY_STATE* s) { return StepRow(s, 1); }
int32_t RowDown(MENU_ENTRY_STATE* s) { return StepRow(s, 0); }
TEXT_HANDLE RowText(MENU_ENTRY_STATE* s)
{
    const SETTING_ROW* r = RowOf(s);
    return r != nullptr ? Text(r->firstText + static_cast<uint32_t>(RowValue(r))) : TEXT_HANDLE();
}

// Greyed while a game is loaded: its models and textures are built for the current choice.
int32_t LoadedLock(MENU_CONTROLLER*, MENU_ENTRY_STATE* s)
{
    if (Loaded()) s->flags |= MENU_ENTRY_DISABLED;
    return 1;
}
// Keeps the entry in place but off the screen, so the row numbers still index g_basic directly and
// the depth remains part of the selection.
int32_t AlwaysHidden(MENU_CONTROLLER*, MENU_ENTRY_STATE* s)
{
    s->flags |= MENU_ENTRY_HIDDEN;
    return 1;
}

// ---- Entries ----

TEXT_HANDLE g_basicLabels[VIDEOSETTINGS_BASIC_ROWS];
TEXT_HANDLE g_advancedLabels[VIDEOSETTINGS_ADVANCED_ROWS];
MENU_ENTRY g_basic[VIDEOSETTINGS_BASIC_ROWS];
MENU_ENTRY g_advanced[VIDEOSETTINGS_ADVANCED_ROWS];

MENU_ENTRY Entry(int32_t kind, TEXT_HANDLE* label, MENU_ENTRY_VALUE_FN maximum, MENU_ENTRY_VALUE_FN current,
                 MENU_ENTRY_STEP_FN up, MENU_ENTRY_STEP_FN down, MENU_ENTRY_TEXT_FN text, MENU_ENTRY_FN state = nullptr)
{
    MENU_ENTRY e{};
    e.kind = kind;
    e.label = label;
    e.maximum = maximum;
    e.minimum = Zero;
    e.current = current;
    e.increase = up;
    e.decrease = down;
    e.valueText = text;
    e.stateCallback = state;
    return e;
}
MENU_ENTRY SettingEntry(const SETTING_ROW* row, TEXT_HANDLE* label)
{
    const bool toggle = row->firstText == 0;
    MENU_ENTRY e = Entry(toggle ? OPTION_FIELD_TOGGLE : OPTION_FIELD_LIST, label, RowMaximum, RowCurrent, RowUp, RowDown,
                         toggle ? nullptr : RowText, row->loadedLock ? LoadedLock : nullptr);
    e.valueWords[0] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(row));
    return e;
}

// Fills labels and entries during static initialisation. Objects in one source file are
// initialised in order of definition, so g_built has to stay below the arrays it writes. Advanced
// labels continue the basic numbering: advanced row 0 takes label 6, after labels 0 to 5.
struct BUILT {
    BUILT()
    {
        for (int32_t i = 0; i < VIDEOSETTINGS_BASIC_ROWS; ++i) g_basicLabels[i] = TEXT_HANDLE(VideoSettings_Label(static_cast<uint32_t>(i)));
        for (int32_t i = 0; i < VIDEOSETTINGS_ADVANCED_ROWS; ++i)
            g_advancedLabels[i] = TEXT_HANDLE(VideoSettings_Label(static_cast<uint32_t>(VIDEOSETTINGS_BASIC_ROWS + i)));
        const int32_t dynamic = OPTION_FIELD_DYNAMIC_LIST, toggle = OPTION_FIELD_TOGGLE;
        g_basic[VIDEO_ROW_ADAPTER] = Entry(dynamic, &g_basicLabels[0], AdapterMaximum, AdapterCurrent, AdapterUp, AdapterDown,
                                           AdapterText, LoadedLock);
        g_basic[VIDEO_ROW_RESOLUTION] = Entry(dynamic, &g_basicLabels[1], ResolutionMaximum, ResolutionCurrent, ResolutionUp,
                                              ResolutionDown, ResolutionText, LoadedLock);
        g_basic[VIDEO_ROW_REFRESH_RATE] = Entry(dynamic, &g_basicLabels[2], RateMaximum, RateCurrent, RateUp, RateDown, RateText);
        g_basic[VIDEO_ROW_COLOUR_DEPTH] =
            Entry(dynamic, &g_basicLabels[3], DepthMaximum, DepthCurrent, DepthUp, DepthDown, DepthText, AlwaysHidden);
        g_basic[VIDEO_ROW_WINDOW_MODE] = Entry(toggle, &g_basicLabels[4], One, WindowCurrent, ToggleWindow, ToggleWindow, nullptr);
        g_basic[VIDEO_ROW_VSYNC] = Entry(toggle, &g_basicLabels[5], One, VSyncCurrent, ToggleVSync, ToggleVSync, nullptr);

        g_advanced[VIDEO_ROW_MULTISAMPLE] = Entry(dynamic, &g_advancedLabels[0], MultisampleMaximum, MultisampleCurrent,
                                                  MultisampleUp, MultisampleDown, MultisampleText);
        g_advanced[VIDEO_ROW_MULTISAMPLE_QUALITY] =
            Entry(dynamic, &g_advancedLabels[1], QualityMaximum, QualityCurrent, QualityUp, QualityDown, QualityText);
        g_advanced[VIDEO_ROW_CROWD_DETAIL] = SettingEntry(&kCrowd, &g_advancedLabels[2]);
        g_advanced[VIDEO_ROW_PLAYER_DETAIL] = SettingEntry(&kPlayer, &g_advancedLabels[3]);
        g_advanced[VIDEO_ROW_SIDELINE] = SettingEntry(&kSideline, &g_advancedLabels[4]);
        g_advanced[VIDEO_ROW_SHADER_DETAIL] = SettingEntry(&kShader, &g_advancedLabels[5]);
        g_advanced[VIDEO_ROW_TEXTURE_SIZE] = SettingEntry(&kTexture, &g_advancedLabels[6]);
        g_advanced[VIDEO_ROW_DEPTH_OF_FIELD] = SettingEntry(&kDepthOfField, &g_advancedLabels[7]);
        g_advanced[VIDEO_ROW_FLOOR_REFLECTION] = SettingEntry(&kReflection, &g_advancedLabels[8]);
    }
};
const BUILT g_built;

// ---- The keep-or-revert countdown ----

void CountdownMessage(POPUP_DIALOG* p)
{
    const float left = g_video.selection.secondsLeft;
    // Adding a half before truncating rounds to the nearest second: 14.6 shows 15, 1.4 selects the
    // one-second text and 0.4 shows 0.
    const int32_t seconds = static_cast<int32_t>(left + 0.5f);
    TEXT_HANDLE message = seconds == 1 ? Text(VIDEO_TEXT_KEEP_ONE_SECOND) : Formatted(VIDEO_TEXT_KEEP_SECONDS, seconds);
    TextHandle_Assign(&p->message, &message, 1);
    TextHandle_Release(&message);
}

// Setting secondsLeft to exactly 0 on expiry is the signal AskKeep reads once the popup has
// closed, so the field must not be touched in between.
int32_t CountdownFrame(POPUP_DIALOG* p, float frameTime)
{
    VIDEO_SELECTION& s = g_video.selection;
    s.secondsLeft -= frameTime;
    if (s.secondsLeft <= 0.0f) {
        s.secondsLeft = 0.0f;
        return 0;  // closes without a choice
    }
    CountdownMessage(p);
    return 1;
}

// Returns the answer, or -1 when time ran out. The counter is refilled before the popup opens
// because CountdownFrame subtracts from it at its first call. The caller takes anything but
// VIDEOSETTINGS_ANSWER_KEEP as a refusal, so a player who cannot see the picture gets the old mode
// back by waiting.
int32_t AskKeep(MENU_CONTROLLER* menu)
{
    static const POPUP_OPTION kOptions[] = {{TEXT_HANDLE(VideoSettings_Text(VIDEO_TEXT_KEEP)), VIDEOSETTINGS_ANSWER_KEEP},
                                            {TEXT_HANDLE(VideoSettings_Text(VIDEO_TEXT_REVERT)), VIDEOSETTINGS_ANSWER_REVERT},
                                            {TEXT_HANDLE(), 0}};
    g_video.selection.secondsLeft = static_cast<float>(VIDEOSETTINGS_KEEP_SECONDS);
    TEXT_HANDLE message = Formatted(VIDEO_TEXT_KEEP_SECONDS, VIDEOSETTINGS_KEEP_SECONDS);
    const int32_t answer =
        Popup_Show(&g_video.keepPopup, message, kOptions, CountdownFrame, menu, 0, Menu_GetPad(menu), nullptr, 0, 0);
    TextHandle_Release(&message);
    // A countdown that ran out is no choice, whatever option the cursor was on.
    return g_video.selection.secondsLeft > 0.0f ? answer : -1;
}

// The device mode on the selected adapter with the selected size, rate and depth.
int32_t FindDeviceMode(DISPLAY_MODE* out)
{
    const VIDEO_SELECTION& s = g_video.selection;
    const VIDEO_MODE* m = SelectedMode();
    if (m == nullptr) return 0;
    const int32_t count = Gfx_GetModeCount(s.adapter);
    for (int32_t i = 0; i < count; ++i) {
        DISPLAY_MODE d;
        if (!Gfx_GetMode(s.adapter, i, &d)) continue;
        // The selection's depth is colour plus alpha bits, as VideoSettings_ReadCurrent stores it:
        // 24 colour bits and 8 alpha bits match a depth of 32. The first mode that fits is taken.
        if (d.backBufferWidth == m->width && d.backBufferHeight == m->height && d.refreshRate == s.rate &&
            d.colourBits + d.alphaBits == s.depth) {
            *out = d;
            return 1;
        }
    }
    return 0;
}

void ApplyVSync() { Gfx_SetSetting(PresentInterval, g_video.selection.vsync); }

// ---- Events ----

void Enter(MENU_CONTROLLER*)
{
    OptionScreens_TrackingStart();
    VideoSettings_BuildTable();
    VideoSettings_ReadCurrent();
}
void Exit(MENU_CONTROLLER*) { OptionScreens_TrackingEnd(); }
void NoteChange(MENU_CONTROLLER*) { OptionScreens_NoteChange(); }
void LeaveBasic(MENU_CONTROLLER* c) { VideoSettings_ApplyDisplayMode(c); }
void LeaveAdvanced(MENU_CONTROLLER* c) { VideoSettings_LeaveAdvanced(c); }

const MENU_ACTION kEnter[] = {MenuAction_Call(Enter), MenuAction_End()};
const MENU_ACTION kExit[] = {MenuAction_Call(Exit), MenuAction_End()};
const MENU_ACTION kNote[] = {MenuAction_Call(NoteChange), MenuAction_End()};
const MENU_ACTION kLeaveBasic[] = {MenuAction_Call(LeaveBasic), MenuAction_End()};
const MENU_ACTION kLeaveAdvanced[] = {MenuAction_Call(LeaveAdvanced), MenuAction_End()};

#define NOTED_STEPS \
    {MENU_EVENT_CONFIRM, kNote}, {MENU_EVENT_ALTERNATE, kNote}, {MENU_EVENT_LEFT, kNote}, {MENU_EVENT_RIGHT, kNote}

const MENU_EVENT_PAIR kBasicEvents[] = {
    {MENU_EVENT_ENTER, kEnter}, {MENU_EVENT_EXIT, kExit}, {MENU_EVENT_LEAVE, kLeaveBasic}, NOTED_STEPS, {0, nullptr}};
const MENU_EVENT_PAIR kAdvancedEvents[] = {
    {MENU_EVENT_ENTER, kEnter}, {MENU_EVENT_EXIT, kExit}, {MENU_EVENT_LEAVE, kLeaveAdvanced}, NOTED_STEPS, {0, nullptr}};

#undef NOTED_STEPS

}  // namespace

DISPLAY_MODE_TABLE* VideoSettings_GetTable() { return &g_video.table; }
VIDEO_SELECTION* VideoSettings_GetSelection() { return &g_video.selection; }

// Collects the modes of each adapter, then the multisample support for each sample count, windowed
// and full screen. It resets adapter, mode and textureChanged but leaves the other selected values
// alone, so VideoSettings_ReadCurrent has to follow. Modes that Gfx_GetMode does not deliver are
// skipped.
void VideoSettings_BuildTable()
{
    DISPLAY_MODE_TABLE& t = g_video.table;
    VideoModes_Clear(&t, Gfx_EnumerateAllAdapters());
    VIDEO_SELECTION& s = g_video.selection;
    s.adapter = 0;
    s.mode = 0;
    s.textureChanged = 0;
    for (int32_t n = 0; n < t.adapterCount; ++n) {
        const int32_t count = Gfx_GetModeCount(n);
        for (int32_t i = 0; i < count; ++i) {
            DISPLAY_MODE m;
            if (Gfx_GetMode(n, i, &m)) VideoModes_Add(&t, n, &m);
        }
    }
    // The multisample checks run between acquire and release; a non-zero result here means the
    // device is left held afterwards.
    const int32_t owned = Gfx_AcquireDevice();
    for (int32_t n = 0; n < t.adapterCount; ++n) {
        for (int32_t count = 0; count < VIDEO_MULTISAMPLE_ROWS; ++count) {
            VIDEO_MULTISAMPLE& row = t.adapters[n].multisample[count];
            row.fullScreen = Gfx_CheckMultisample(n, count, 0, &row.fullScreenLevels);
            row.windowed = Gfx_CheckMultisample(n, count, 1, &row.windowedLevels);
        }
    }
    if (owned == 0) Gfx_ReleaseDevice();
}

// Converts the mode in use to table positions; a size the table lacks becomes mode 0. It also runs
// after a switch is kept or reverted, so the rows show what the device is using.
void VideoSettings_ReadCurrent()
{
    VIDEO_SELECTION& s = g_video.selection;
    const DISPLAY_MODE* m = Gfx_GetDisplayMode();
    s.adapter = AdapterRank(m->adapter);
    const int32_t at = VideoModes_Find(&g_video.table, s.adapter, m->backBufferWidth, m->backBufferHeight);
    s.mode = at >= 0 ? at : 0;
    s.rate = m->refreshRate;
    s.depth = m->colourBits + m->alphaBits;
    s.windowed = m->windowed != 0 ? 1 : 0;
    s.vsync = Gfx_GetSetting(PresentInterval);
    s.textureIndex = VideoModes_TextureIndex(static_cast<int32_t>(Texture_GetMaxWidth()));
}

// Makes the same conversions as VideoSettings_ReadCurrent, including the fall-back to mode 0, so a
// selection just read counts as unchanged even when the size in use is not in the table.
int32_t VideoSettings_IsChanged()
{
    const VIDEO_SELECTION& s = g_video.selection;
    const DISPLAY_MODE* m = Gfx_GetDisplayMode();
    const int32_t at = VideoModes_Find(&g_video.table, AdapterRank(m->adapter), m->backBufferWidth, m->backBufferHeight);
    return s.adapter != AdapterRank(m->adapter) || s.mode != (at >= 0 ? at : 0) || s.rate != m->refreshRate ||
                   s.depth != m->colourBits + m->alphaBits || s.windowed != (m->windowed != 0 ? 1 : 0)
               ? 1
               : 0;
}

void VideoSettings_WriteDisplaySettings()
{
    const VIDEO_SELECTION& s = g_video.selection;
    const VIDEO_MODE* m = SelectedMode();
    // Stored as the adapter's number, because its position depends on which adapters have modes.
    Settings_SetValue(SETTING_VIDEO_ADAPTERINDEX, AdapterNumber(s.adapter));
    Settings_SetValue(SETTING_VIDEO_WIDTH, m != nullptr ? m->width : 0);
    Settings_SetValue(SETTING_VIDEO_HEIGHT, m != nullptr ? m->height : 0);
    Settings_SetValue(SETTING_VIDEO_REFRESHRATE, s.rate);
    Settings_SetValue(SETTING_VIDEO_COLORDEPTH, s.depth);
    Settings_SetValue(SETTING_VIDEO_WINDOWMODE, s.windowed ? 1 : 0);
    Settings_SetValue(SETTING_VIDEO_VSYNC, s.vsync);
}

int32_t VideoSettings_SaveFile()
{
    if (Main_GetSavesFolder() == nullptr) return 0;
    char16_t path[kPathLength];
    Settings_GetPath(path, kPathLength);
    return Settings_Save(path);
}

// On the adapter in use it asks, finds the device mode, switches, and writes the display settings
// once the player keeps the result. For another adapter it asks and writes them without switching.
// Leaving early returns 0 with the display settings unwritten; otherwise the result is that of the
// save.
int32_t VideoSettings_ApplyDisplayMode(MENU_CONTROLLER* menu)
{
    if (!VideoSettings_IsChanged()) return 0;
    VIDEO_SELECTION& s = g_video.selection;
    const int32_t pad = Menu_GetPad(menu);
    // A copy and not the pointer: after the switch the device describes the new mode, and this one
    // is needed to go back.
    const DISPLAY_MODE kept = *Gfx_GetDisplayMode();
    if (s.adapter == AdapterRank(kept.adapter)) {
        if (Popup_AskYesNo(menu, Text(VIDEO_TEXT_ASK_APPLY), pad) != 1) return 0;
        DISPLAY_MODE chosen;
        if (!FindDeviceMode(&chosen)) {
            ApplyVSync();
            Popup_ShowMessage(menu, Text(VIDEO_TEXT_NO_MODE), pad);
            Gfx_SetDisplayMode(&kept);
            return 0;
        }
        chosen.windowed = s.windowed;
        chosen.adapter = kept.adapter;
        const VIDEO_ADAPTER* a = SelectedAdapter();
        const int32_t count = Multisample();
        // Support is looked up for the window mode being switched to. A sample count allowed in
        // full screen but not in a window turns anti-aliasing off when the player picks a window.
        const bool supported = a == nullptr || count == 0 ||
                               (count < VIDEO_MULTISAMPLE_ROWS &&
                                (s.windowed ? a->multisample[count].windowed : a->multisample[count].fullScreen) != 0);
        Gfx_SetDisplayMode(&chosen);
        if (!supported) {
            Settings_SetValue(SETTING_VIDEO_MSAA, 0);
            // Has to come after the switch, because ValidateQuality reads the window mode from the
            // device.
            ValidateQuality();
            RebuildTargets();
        }
        if (AskKeep(menu) != VIDEOSETTINGS_ANSWER_KEEP) {
            Gfx_SetDisplayMode(&kept);
            VideoSettings_ReadCurrent();
            return 0;
        }
        VideoSettings_ReadCurrent();
    } else if (Popup_AskYesNo(menu, Text(VIDEO_TEXT_ASK_ADAPTER), pad) != 1) {
        return 0;  // the other adapter would only take effect at the next start
    }
    VideoSettings_WriteDisplaySettings();
    const int32_t saved = VideoSettings_SaveFile();
    Popup_ShowMessage(menu, Text(saved ? VIDEO_TEXT_SAVED : VIDEO_TEXT_NOT_SAVED), pad);
    return saved;
}

void VideoSettings_LeaveAdvanced(MENU_CONTROLLER* menu)
{
    VIDEO_SELECTION& s = g_video.selection;
    if (s.textureChanged) {
        Popup_ShowMessage(menu, Text(VIDEO_TEXT_TEXTURE_RESTART), Menu_GetPad(menu));
        // Cleared once shown, so one visit with a texture change gives one notice.
        s.textureChanged = 0;
    }
    VideoSettings_SaveFile();
}

const MENU_DEFINITION OptionsMenu_VideoSettings =
    OptionField_Screen(u"OptionsMenu_VideoSettings", kBasicEvents, g_basic, VIDEOSETTINGS_BASIC_ROWS);
const MENU_DEFINITION OptionsMenu_AdvancedVideoSettings =
    OptionField_Screen(u"OptionsMenu_AdvancedVideoSettings", kAdvancedEvents, g_advanced, VIDEOSETTINGS_ADVANCED_ROWS);
