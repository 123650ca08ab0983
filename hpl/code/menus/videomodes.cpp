/*
 * Fills and searches the table of display modes that the video screens offer. VideoModes_Clear
 * must come first, since it sets how many adapters VideoModes_Add accepts; each added mode is then
 * filed by size, refresh rate and depth. The remaining functions turn a wanted setting into one
 * the table lists, mostly falling back to a first entry or to 0. Multisample rows are only cleared
 * and read here, and while they are zero just count 0 passes as supported.
 */
#include "hpl/code/menus/videomodes.h"

#include <cstdlib>
#include <cstring>

#include "gfx/displaymode.h"

namespace {

// Count 0, no multisampling, needs no device support and always passes; 1 never does. The range
// check comes before the row is read.
bool Supported(const VIDEO_ADAPTER* a, int32_t count, int32_t windowed)
{
    if (count == 0) return true;
    if (count < 0 || count >= VIDEO_MULTISAMPLE_ROWS || count == 1) return false;
    const VIDEO_MULTISAMPLE& m = a->multisample[count];
    return (windowed ? m.windowed : m.fullScreen) != 0;
}

}  // namespace

int32_t Display_IsModeAcceptable(const DISPLAY_MODE* m)
{
    if (m == nullptr) return 0;
    // Alpha bits do not count towards the 24: 24 colour bits pass with or without alpha, 16 do
    // not.
    return m->backBufferWidth >= VIDEO_MIN_WIDTH && m->backBufferHeight >= VIDEO_MIN_HEIGHT && m->colourBits >= 24 ? 1 : 0;
}

void VideoModes_Clear(DISPLAY_MODE_TABLE* t, int32_t adapterCount)
{
    std::memset(t, 0, sizeof(*t));
    // Bounds every later adapter check to the array: 6 adapters become 4, a negative count 0.
    t->adapterCount = adapterCount < 0 ? 0 : (adapterCount > VIDEO_MAX_ADAPTERS ? VIDEO_MAX_ADAPTERS : adapterCount);
}

// Finds or appends the size, then the rate under it, then the depth under that. Entries are never
// moved, so indices stay good until the next clear. A repeated mode adds nothing and still returns
// 1.
int32_t VideoModes_Add(DISPLAY_MODE_TABLE* t, int32_t adapter, const DISPLAY_MODE* m)
{
    if (adapter < 0 || adapter >= t->adapterCount || !Display_IsModeAcceptable(m)) return 0;
    VIDEO_ADAPTER& a = t->adapters[adapter];
    int32_t at = VideoModes_Find(t, adapter, m->backBufferWidth, m->backBufferHeight);
    if (at < 0) {
        if (a.modeCount >= VIDEO_MAX_MODES) return 0;
        at = a.modeCount++;
        a.modes[at] = VIDEO_MODE{m->backBufferWidth, m->backBufferHeight, 0, {}};
    }
    VIDEO_MODE& mode = a.modes[at];
    int32_t r = 0;
    while (r < mode.rateCount && mode.rates[r].rate != m->refreshRate) ++r;
    if (r == mode.rateCount) {
        // Cannot happen for a size just appended, which has no rates yet, so no size is left
        // without a rate. The same holds for a new rate and its first depth.
        if (mode.rateCount >= VIDEO_MAX_RATES) return 0;
        mode.rates[mode.rateCount++] = VIDEO_REFRESH{m->refreshRate, 0, {0, 0}};
    }
    VIDEO_REFRESH& rate = mode.rates[r];
    const int32_t depth = m->colourBits + m->alphaBits;
    for (int32_t d = 0; d < rate.depthCount; ++d)
        if (rate.depths[d] == depth) return 1;
    if (rate.depthCount >= VIDEO_MAX_DEPTHS) return 0;
    rate.depths[rate.depthCount++] = depth;
    return 1;
}

int32_t VideoModes_Find(const DISPLAY_MODE_TABLE* t, int32_t adapter, int32_t width, int32_t height)
{
    if (adapter < 0 || adapter >= t->adapterCount) return -1;
    const VIDEO_ADAPTER& a = t->adapters[adapter];
    for (int32_t i = 0; i < a.modeCount; ++i)
        if (a.modes[i].width == width && a.modes[i].height == height) return i;
    return -1;
}

int32_t VideoModes_Nearest(const DISPLAY_MODE_TABLE* t, int32_t adapter, int32_t width, int32_t height)
{
    if (adapter < 0 || adapter >= t->adapterCount || t->adapters[adapter].modeCount == 0) return 0;
    const VIDEO_ADAPTER& a = t->adapters[adapter];
    int32_t best = 0;
    for (int32_t i = 1; i < a.modeCount; ++i) {
        // Both distances must be no worse. For 1100x700, 1024x768 does not replace 1280x720: it is
        // closer in width (76 against 180) but further in height (68 against 20).
        if (std::abs(a.modes[i].width - width) <= std::abs(a.modes[best].width - width) &&
            std::abs(a.modes[i].height - height) <= std::abs(a.modes[best].height - height))
            best = i;
    }
    return best;
}

int32_t VideoModes_ValidRate(const VIDEO_MODE* mode, int32_t rate)
{
    if (mode == nullptr || mode->rateCount == 0) return rate;
    for (int32_t r = 0; r < mode->rateCount; ++r)
        if (mode->rates[r].rate == rate) return rate;
    return mode->rates[0].rate;
}

// Looks only under the given rate, so the rate should go through VideoModes_ValidRate first; with
// an unlisted rate the depth comes back unchecked.
int32_t VideoModes_ValidDepth(const VIDEO_MODE* mode, int32_t rate, int32_t depth)
{
    if (mode == nullptr) return depth;
    for (int32_t r = 0; r < mode->rateCount; ++r) {
        if (mode->rates[r].rate != rate) continue;
        const VIDEO_REFRESH& f = mode->rates[r];
        for (int32_t d = 0; d < f.depthCount; ++d)
            if (f.depths[d] == depth) return depth;
        return f.depthCount > 0 ? f.depths[0] : depth;
    }
    return depth;
}

int32_t VideoModes_StepMultisample(const VIDEO_ADAPTER* a, int32_t count, int32_t windowed, int32_t up)
{
    int32_t at = count < 0 || count >= VIDEO_MULTISAMPLE_ROWS ? 0 : count;
    const int32_t start = at;
    // With only 2 and 4 supported, up from 4 passes 5 to 16 and lands on 0, and down from 0 lands
    // on 4. As 0 is always supported, a full round back to the start happens only from 0.
    for (int32_t tries = 0; tries < VIDEO_MULTISAMPLE_ROWS; ++tries) {
        at = up ? (at >= VIDEO_MULTISAMPLE_ROWS - 1 ? 0 : at + 1) : (at <= 0 ? VIDEO_MULTISAMPLE_ROWS - 1 : at - 1);
        if (at == start) break;
        if (Supported(a, at, windowed)) return at;
    }
    return start;
}

int32_t VideoModes_ValidQuality(const VIDEO_ADAPTER* a, int32_t count, int32_t windowed, int32_t quality)
{
    if (count <= 0 || count >= VIDEO_MULTISAMPLE_ROWS) return 0;
    const VIDEO_MULTISAMPLE& m = a->multisample[count];
    const int32_t levels = windowed ? m.windowedLevels : m.fullScreenLevels;
    // Levels count from 0: with 4 levels 0 to 3 are kept and 4 becomes 0.
    return quality < 0 || quality >= levels ? 0 : quality;
}

int32_t VideoModes_TextureIndex(int32_t texels)
{
    for (int32_t i = 0; i < VIDEO_TEXTURE_SIZES; ++i)
        if (VIDEO_TEXTURE_SIZE[i] == texels) return i;
    return VIDEO_TEXTURE_SIZES - 1;
}
