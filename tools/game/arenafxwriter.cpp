/*
 * Builds the arena's effect content from formulas and constants, so every run gives the same
 * texels and tracks. Nodes are appended to the scene the caller passes in, while textures go into
 * the caller's archive under a hash, for numbered frames that of a name printed in the loop. The
 * flame takes a longer path: tracks make a channel, the channel a scene, and Scene_Write turns the
 * scene into the bytes stored as a resource. Nothing is kept between calls.
 */
#include "tools/game/arenafxwriter.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "common/code/arena/fanscarves.h"
#include "common/code/arena/outdoorcourt.h"
#include "common/code/arena/stadium.h"
#include "common/code/arena/weather.h"
#include "core/hash.h"
#include "tools/menus/menuwriters.h"

namespace {

SCENE_NODE_DESC Locator(const char16_t* name, float x, float y, float z)
{
    SCENE_NODE_DESC n;
    n.name = name;
    n.local = MATRIX4{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {x, y, z, 1}}};
    return n;
}

// A soft round glow, brightest in the middle; `ring` puts the brightness on a ring instead (the
// hollow flare disc).
std::vector<uint32_t> Glow(int32_t size, uint32_t tint, bool ring)
{
    std::vector<uint32_t> texels;
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x) {
            // Texel centres are mapped to -1..1, so the glow is symmetric: at size 32 the first
            // column gives -0.96875 and the last +0.96875.
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // The ring peaks at radius 0.75 and reaches zero at 0.5 and 1; the disc falls from 1
            // in the middle to zero at radius 1. Corners lie beyond that and go negative, so the
            // clamp must come before the conversion to unsigned.
            float a = ring ? 1.0f - std::fabs(r - 0.75f) * 4.0f : 1.0f - r;
            a = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a);
            // The brightness becomes the alpha byte; the tint's own alpha is masked off.
            texels.push_back(static_cast<uint32_t>(a * 255.0f) << 24 | (tint & 0x00FFFFFFu));
        }
    return texels;
}

}  // namespace

// The five names that hold "light" and the two flares must stay in step with ARENAFX_WRITER_LIGHTS
// and ARENAFX_WRITER_FLARES. The mixed case is needed to exercise matching in any case.
void ArenaFxWriter_AddLightNodes(SCENE_DESC* arena)
{
    const float h = ARENAFX_WRITER_LIGHT_HEIGHT;
    arena->nodes.push_back(Locator(u"Light_Corner_NE", 1100.0f, h, 1600.0f));
    arena->nodes.push_back(Locator(u"Light_Corner_NW", -1100.0f, h, 1600.0f));
    arena->nodes.push_back(Locator(u"LIGHT_CORNER_SE", 1100.0f, h, -1600.0f));
    arena->nodes.push_back(Locator(u"light_corner_sw", -1100.0f, h, -1600.0f));
    arena->nodes.push_back(Locator(u"spotlight02", 0.0f, h + 200.0f, 0.0f));
    arena->nodes.push_back(Locator(u"Flare_Rafters_N", 0.0f, h - 200.0f, 1700.0f));
    arena->nodes.push_back(Locator(u"Flare_Rafters_S", 0.0f, h - 200.0f, -1700.0f));
}

void ArenaFxWriter_AddLightTextures(ARCHIVE_WRITER* w)
{
    MenuWriter_AddTextureTexels(w, Hash_Narrow("lite000"), 32, 32, Glow(32, 0xFFF4E8C0u, false));
    MenuWriter_AddTextureTexels(w, Hash_Narrow("flare000"), 32, 32, Glow(32, 0xFFFFFFFFu, false));
    MenuWriter_AddTextureTexels(w, Hash_Narrow("flare001"), 32, 32, Glow(32, 0xFFFFFFFFu, true));
}

namespace {

SCENE_TRACK Constant(uint32_t component, float value)
{
    SCENE_TRACK t;
    t.component = component;
    t.constant = true;
    t.value = value;
    return t;
}

// Straight lines through the keys (time, value).
SCENE_TRACK Keyed(uint32_t component, const std::vector<std::pair<float, float>>& keys)
{
    SCENE_TRACK t;
    t.component = component;
    for (size_t i = 0; i < keys.size(); ++i) {
        t.times.push_back(keys[i].first);
        // The last key only ends the track: n keys give n times but n - 1 segments.
        if (i + 1 == keys.size()) break;
        const float span = keys[i + 1].first - keys[i].first;
        // Four coefficients a segment, here just slope and starting value, with time counted from
        // the segment's first key. Going from 0.01 to 1 in 0.3 seconds gives a slope of 3.3. Key
        // times must strictly increase, or the span is zero and the division fails to give a
        // number.
        t.coefficients.insert(t.coefficients.end(), {0.0f, 0.0f, (keys[i + 1].second - keys[i].second) / span, keys[i].second});
    }
    return t;
}

}  // namespace

SCENE_CHANNEL ArenaFxWriter_FlameChannel(int32_t burst)
{
    SCENE_CHANNEL c;
    c.nameHash = Hash_Wide(ARENAFX_WRITER_FLAME_NODE);
    c.kind = 1;  // translation, scale, angles into the node's matrix
    c.targetKind = 0;
    c.tracks = {Constant(0, 0.0f), Constant(1, 350.0f), Constant(2, ARENAFX_WRITER_FLAME_Z)};
    const float rest = ARENAFX_WRITER_FLAME_REST_SCALE, t = ARENAFX_WRITER_FLAME_SECONDS;
    // Components 3 to 5 are the scale and share the same keys, so the flame grows evenly, peaking
    // at three tenths of its time.
    for (uint32_t k = 3; k < 6; ++k)
        c.tracks.push_back(burst ? Keyed(k, {{0.0f, rest}, {t * 0.3f, 1.0f}, {t, rest}}) : Constant(k, rest));
    return c;
}

SCENE_DESC ArenaFxWriter_FlameEffectScene()
{
    SCENE_DESC d;
    d.name = ARENAFX_WRITER_FLAME_EFFECT;
    // The same length as the burst's last key, so the scene ends with the flame back at rest size.
    d.endTime = ARENAFX_WRITER_FLAME_SECONDS;
    d.channels.push_back(ArenaFxWriter_FlameChannel(1));
    return d;
}

void ArenaFxWriter_AddEffects(ARCHIVE_WRITER* w, uint32_t dram)
{
    std::vector<uint8_t> main, graphics;
    Scene_Write(ArenaFxWriter_FlameEffectScene(), &main, &graphics);
    w->SetData(w->AddResource(Hash_Wide(ARENAFX_WRITER_FLAME_EFFECT), STADIUM_SCENE_TYPE), dram, main);
    // The movie: a bright bar sweeping down the screen, a frame a step.
    for (int32_t f = 0; f < ARENAFX_WRITER_JUMBOTRON_FRAMES; ++f) {
        std::vector<uint32_t> texels;
        // The bar is two rows high, so eight frames cover the 16 rows exactly; frame 3 lights rows
        // 6 and 7. Behind it the blue rises by at most 60 from 0x40 and stays in its byte.
        for (int32_t y = 0; y < 16; ++y)
            for (int32_t x = 0; x < 16; ++x) texels.push_back(y / 2 == f ? 0xFFF0F0A0u : 0xFF102040u + static_cast<uint32_t>(x * 4));
        char name[32];
        std::snprintf(name, sizeof name, "jumbotron_movie%03d", f);
        MenuWriter_AddTextureTexels(w, Hash_Narrow(name), 16, 16, texels);
    }
}

void ArenaFxWriter_AddScarfTextures(ARCHIVE_WRITER* w)
{
    // Four frames stacked down the strip: a band that swings from side to side.
    for (int32_t i = 0; i < FAN_SCARVES; ++i) {
        const uint32_t colour = i % 2 == 0 ? 0xFFC02030u : 0xFFF0F0F0u;
        std::vector<uint32_t> texels;
        for (int32_t y = 0; y < 32; ++y)
            for (int32_t x = 0; x < 8; ++x) {
                // The band's centre moves through columns 1, 3, 5 and 7. In the last frame its
                // right edge falls outside the strip, leaving two columns.
                const int32_t frame = y / 8, centre = 1 + frame * 2;
                texels.push_back(x >= centre - 1 && x <= centre + 1 ? colour : 0x00000000u);
            }
        char name[16];
        std::snprintf(name, sizeof name, "sts_%d", i);
        MenuWriter_AddTextureTexels(w, Hash_Narrow(name), 8, 32, texels);
    }
}

void ArenaFxWriter_AddWeatherTextures(ARCHIVE_WRITER* w)
{
    MenuWriter_AddTexture(w, WEATHER_STREAK_TEXTURE, 4, 4, 0xFFFFFFFFu);
    char name[32];
    for (int32_t f = 0; f < ARENAFX_WRITER_RAIN_SPLASH_FRAMES; ++f) {
        std::snprintf(name, sizeof name, "splash_rain%03d", f);
        MenuWriter_AddTextureTexels(w, Hash_Narrow(name), 16, 16, Glow(16, 0xFFD8E0E8u, f != 1));
    }
    for (int32_t f = 0; f < ARENAFX_WRITER_BALL_SPLASH_FRAMES; ++f) {
        std::snprintf(name, sizeof name, "splash_ball%03d", f);
        MenuWriter_AddTextureTexels(w, Hash_Narrow(name), 16, 16, Glow(16, 0xFFE0E8F0u, f == 0));
    }
}

void ArenaFxWriter_AddOutdoorTextures(ARCHIVE_WRITER* w)
{
    // The sky: a blue that pales to the horizon at the bottom of the strip.
    std::vector<uint32_t> sky;
    for (int32_t y = 0; y < 32; ++y)
        for (int32_t x = 0; x < 64; ++x) {
            // At most 124 on the last row, which takes red to 0xCC and green to 0xFC. A 33rd row
            // would add 128 and carry green into red.
            const uint32_t k = static_cast<uint32_t>(y * 4);
            sky.push_back(0xFF000000u | (0x50u + k) << 16 | (0x80u + k) << 8 | 0xE0u);
        }
    MenuWriter_AddTextureTexels(w, OUTDOOR_SKY_TEXTURE, 64, 32, sky);
    MenuWriter_AddTextureTexels(w, OUTDOOR_GLOW_TEXTURE, 16, 16, Glow(16, 0xFFFFE8B0u, false));
    MenuWriter_AddTextureTexels(w, OUTDOOR_DAY_LIGHT_TEXTURE, 32, 32, Glow(32, 0xFFFFF4C0u, false));
    MenuWriter_AddTextureTexels(w, OUTDOOR_NIGHT_LIGHT_TEXTURE, 32, 32, Glow(32, 0xFFD8E0F0u, false));
}
