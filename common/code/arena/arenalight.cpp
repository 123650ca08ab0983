/*
 * Holds one shared state for the house brightness, the flash and a spot that can follow an actor,
 * and turns it into colours and shader parameters. Setters mostly just store values; the update
 * moves the spot, derives the house level, and then refills the shared colour and the tweak array
 * whose addresses materials are given. Colour queries read the spot's settings at once but use the
 * house level of the last update.
 */
#include "common/code/arena/arenalight.h"

#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "common/code/animation/motion.h"
#include "gfx/cmdlist.h"
#include "gfx/device.h"
#include "gfx/material.h"

namespace {

GAMELIGHT_STATE DefaultGameLight()
{
    GAMELIGHT_STATE g{};
    g.mode = GAMELIGHT_FIXED;
    g.colour = 0xFFFFFFFFu;
    g.intensity = 0.0f;
    g.falloff = 0;
    g.innerAngle = 5461;  // 30 degrees
    g.outerAngle = 2731;  // fading over 15 degrees more
    g.stiffness = GAMELIGHT_DEFAULT_STIFFNESS;
    g.damping = GAMELIGHT_DEFAULT_DAMPING;
    g.position = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    return g;
}

ARENALIGHT_STATE g_light{0.0f, 1.0f, 1, 0, {1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {}, 0, DefaultGameLight()};

float Finite(float v, float otherwise) { return std::isfinite(v) ? v : otherwise; }
float Clamp(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }

int32_t Showing() { return g_light.game.intensity > 0.0f ? 1 : 0; }

// Where the light aims: its target's feet, or where it stands.
VECTOR4 TargetPoint()
{
    // The actor's height is dropped, so the aim stays on the floor. With no usable actor the
    // light's own position is returned, which leaves the spring no pull and lets damping alone
    // act.
    const GAMELIGHT_STATE& g = g_light.game;
    if (g.mode == GAMELIGHT_FOLLOW_ACTOR && g.target != nullptr && g.target->motion != nullptr) {
        const VECTOR4& p = g.target->motion->current.position;
        if (std::isfinite(p.x) && std::isfinite(p.z)) return VECTOR4{p.x, 0.0f, p.z, 1.0f};
    }
    return g.position;
}

// A full turn is 65536 units, so 16384 gives about 1.5708, a quarter turn.
float AngleRadians(int32_t a) { return static_cast<float>(a) * 6.2831853f / 65536.0f; }

// How much of the spot reaches a floor point: 1 inside half the inner opening, fading to 0 at
// half the inner plus outer opening, times the distance falloff from the rig.
float SpotShare(float x, float z)
{
    const GAMELIGHT_STATE& g = g_light.game;
    const float dx = x - g.position.x, dz = z - g.position.z;
    const float across = std::sqrt(dx * dx + dz * dz);
    // The angle is measured at the rig from straight down. With the default openings the share is
    // 1 up to 15 degrees and 0 from 22.5; at 18.75 it is (22.5 - 18.75) / 7.5 = 0.5.
    const float angle = std::atan2(across, ARENALIGHT_SPOT_HEIGHT);
    const float inner = 0.5f * std::fabs(AngleRadians(g.innerAngle));
    const float outer = inner + 0.5f * std::fabs(AngleRadians(g.outerAngle));
    // An outer angle of 0 makes both limits equal: the spot then has a hard edge and the division
    // is never reached.
    float share = angle <= inner ? 1.0f : angle >= outer || outer <= inner ? 0.0f : (outer - angle) / (outer - inner);
    if (g.falloff != 0) {
        // Against the rig straight above: 1 there, less further off.
        const float distance = std::sqrt(across * across + ARENALIGHT_SPOT_HEIGHT * ARENALIGHT_SPOT_HEIGHT);
        const float k = ARENALIGHT_SPOT_HEIGHT / distance;
        // Kind 1 falls off with distance, any other non-zero kind with its square. A point 0.75
        // rig heights away is 1.25 heights from the rig, so k is 0.8 and the factor 0.8 or 0.64.
        share *= g.falloff == 1 ? k : k * k;
    }
    return share;
}

void SetOnEveryList(const float value[4])
{
    if (FRAME_SLOT* slot = Gfx_GetCommandLists())
        for (COMMAND_LIST* list = slot->firstList; list != nullptr; list = list->next)
            CmdList_SetPixelConstant(list, ARENALIGHT_REGISTER, value, 0);
}

}  // namespace

void ArenaLight_Reset()
{
    g_light.flash = 0.0f;
    g_light.houseLevel = 1.0f;
    // Held from the start: the practice set-up releases it once.
    g_light.hold = 1;
    g_light.modelColours = 0;
    g_light.game = DefaultGameLight();
    g_light.shared[0] = g_light.shared[1] = g_light.shared[2] = g_light.shared[3] = 1.0f;
    // A zero step moves nothing but rebuilds the shared colour and the tweaks from the defaults.
    // The history of tweaked materials is not cleared, so counts taken from an earlier mark still
    // hold.
    ArenaLight_Update(0.0f);
}

void ArenaLight_Update(float dt)
{
    GAMELIGHT_STATE& g = g_light.game;
    // A long frame counts as at most 0.1 s, which keeps each of the four spring steps at 0.025 s
    // or less; a non-finite time counts as 0.
    dt = Clamp(Finite(dt, 0.0f), 0.0f, 0.1f);
    if (g.mode != GAMELIGHT_FIXED && dt > 0.0f) {
        // A damped spring toward the target, in small steps so a stiff spring stays stable.
        const VECTOR4 target = TargetPoint();
        const int32_t steps = 4;
        const float h = dt / static_cast<float>(steps);
        for (int32_t i = 0; i < steps; ++i) {
            const float ax = g.stiffness * (target.x - g.position.x) - g.damping * g.velocity.x;
            const float az = g.stiffness * (target.z - g.position.z) - g.damping * g.velocity.z;
            // Velocity is advanced first and the position then uses the new value. With stiffness
            // 10, no damping, a gap of 100 and h = 0.025, the velocity becomes 25 and the position
            // moves 0.625. Height is not part of the spring.
            g.velocity.x += ax * h;
            g.velocity.z += az * h;
            g.position.x += g.velocity.x * h;
            g.position.z += g.velocity.z * h;
        }
        // Snapping also clears the velocity, which would otherwise carry the overflow into the
        // next step.
        if (!std::isfinite(g.position.x) || !std::isfinite(g.position.z)) GameLight_Snap();
    }
    // This must precede the colour query below, which reads the house level. A showing spot dims
    // the house, and the flash scales whichever level results.
    g_light.houseLevel = (Showing() ? ARENALIGHT_HOUSE_DIMMED : 1.0f) * (1.0f + ARENALIGHT_FLASH_GAIN * g_light.flash);
    ArenaLight_ColourAt(g.position.x, g.position.z, g_light.shared);
    // Slot i is linked under ARENA_TWEAK_NAMES[i], so this order and the names must change
    // together.
    const float tweaks[ARENA_TWEAKS] = {g_light.houseLevel, g_light.flash, g.intensity, g.position.x, g.position.z};
    std::memcpy(g_light.tweaks, tweaks, sizeof tweaks);
}

const ARENALIGHT_STATE* ArenaLight_GetState() { return &g_light; }

void ArenaLight_ColourAt(float x, float z, float out[4])
{
    float r = 1.0f, gr = 1.0f, b = 1.0f;
    float intensity = g_light.houseLevel;
    const GAMELIGHT_STATE& g = g_light.game;
    // A spot that is off, or a point that is not finite, leaves plain white at the house level.
    if (Showing() && std::isfinite(x) && std::isfinite(z)) {
        const float spot = g.intensity * SpotShare(x, z);
        if (spot > 0.0f) {
            const float sr = static_cast<float>(g.colour >> 16 & 0xFFu) / 255.0f;
            const float sg = static_cast<float>(g.colour >> 8 & 0xFFu) / 255.0f;
            const float sb = static_cast<float>(g.colour & 0xFFu) / 255.0f;
            // The house's white and the spot's colour mixed by their strengths.
            const float total = intensity + spot;
            // Colour times intensity equals the sum of both lights. House 0.5 with a pure red spot
            // of 1.5 gives total 2, red 1 and green and blue 0.25 each.
            r = (intensity + spot * sr) / total;
            gr = (intensity + spot * sg) / total;
            b = (intensity + spot * sb) / total;
            intensity = total;
        }
    }
    out[0] = r;
    out[1] = gr;
    out[2] = b;
    out[3] = intensity > ARENALIGHT_MIN_INTENSITY ? intensity : ARENALIGHT_MIN_INTENSITY;
}

void ArenaLight_SetModelColor(const VECTOR4* position)
{
    float value[4];
    if (position != nullptr) {
        ArenaLight_ColourAt(position->x, position->z, value);
    } else {
        // Without a position the model gets the house light alone, and the minimum intensity is
        // not applied.
        value[0] = value[1] = value[2] = 1.0f;
        value[3] = g_light.houseLevel;
    }
    SetOnEveryList(value);
    ++g_light.modelColours;
}

int32_t ArenaLight_LinkMaterial(MATERIAL* material)
{
    if (material == nullptr) return 0;
    int32_t linked = 0;
    // The result counts the parameter names the material accepted, so 0 means that it uses none of
    // them.
    for (NAME_HASH h : ARENALIGHT_PARAMS) linked |= Material_SetParamSource(material, g_light.shared, h) ? 1 : 0;
    return linked;
}

int32_t Arena_ApplyMaterialTweaks(MATERIAL* material)
{
    if (material == nullptr) return 0;
    // The count keeps running while the slot wraps, so the newest entry replaces the oldest. The
    // material is recorded even if none of the names is found.
    g_light.tweaked[g_light.tweakedCount++ % ARENA_TWEAKED_KEPT] = material;
    int32_t found = 0;
    for (int32_t i = 0; i < ARENA_TWEAKS; ++i)
        found += Material_SetParamSource(material, &g_light.tweaks[i], Hash_Narrow(ARENA_TWEAK_NAMES[i])) ? 1 : 0;
    return found;
}

uint32_t Arena_CountTweaked(const MATERIAL* material, uint32_t since)
{
    const uint32_t kept = static_cast<uint32_t>(ARENA_TWEAKED_KEPT);
    const uint32_t end = g_light.tweakedCount;
    // Entries already overwritten are skipped: at three past capacity, counting starts at 3. The
    // since argument is an earlier tweakedCount, and one at or beyond the end gives 0.
    uint32_t first = end > kept ? end - kept : 0;
    if (since > first) first = since;
    uint32_t n = 0;
    for (uint32_t i = first; i < end; ++i) n += g_light.tweaked[i % kept] == material ? 1u : 0u;
    return n;
}

// The new level reaches the house light and the materials at the next update.
void ArenaFx_SetFlashLevel(float level) { g_light.flash = Clamp(Finite(level, 0.0f), 0.0f, 1.0f); }
void ArenaFx_Hold() { ++g_light.hold; }
void ArenaFx_ReleaseHold()
{
    // Holds nest, so each needs its own release; a surplus release stops at 0 and cannot cancel a
    // later hold.
    if (g_light.hold > 0) --g_light.hold;
}
int32_t ArenaFx_IsHoldClear() { return g_light.hold == 0 ? 1 : 0; }

// ---- The game light ----

void GameLight_FollowActor(COURT_ACTOR* actor)
{
    if (actor == nullptr) return;
    // The position is left alone, so the spot glides to the actor over the next updates unless
    // GameLight_Snap is called.
    g_light.game.mode = GAMELIGHT_FOLLOW_ACTOR;
    g_light.game.target = actor;
}

void GameLight_SetColour(uint32_t argb) { g_light.game.colour = argb; }
// Zero switches the spot off, which also ends the dimming of the house at the next update.
void GameLight_SetIntensity(float intensity) { g_light.game.intensity = Clamp(Finite(intensity, 0.0f), 0.0f, 16.0f); }
void GameLight_SetFalloffKind(int32_t kind) { g_light.game.falloff = kind; }
void GameLight_SetInnerAngle(int32_t angle) { g_light.game.innerAngle = angle; }
void GameLight_SetOuterAngle(int32_t angle) { g_light.game.outerAngle = angle; }
void GameLight_SetSpringStiffness(float stiffness) { g_light.game.stiffness = Clamp(Finite(stiffness, 0.0f), 0.0f, 1000.0f); }
void GameLight_SetSpringDamping(float damping) { g_light.game.damping = Clamp(Finite(damping, 0.0f), 0.0f, 1000.0f); }

void GameLight_Snap()
{
    // In fixed mode the target is the current position, so only the velocity changes.
    g_light.game.position = TargetPoint();
    g_light.game.velocity = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
}

const GAMELIGHT_STATE* GameLight_GetState() { return &g_light.game; }

uint32_t GameLight_GetRecordSize() { return sizeof(GAMELIGHT_RECORD); }

void GameLight_WriteRecord(void* out)
{
    if (out == nullptr) return;
    const GAMELIGHT_STATE& g = g_light.game;
    // Neither the velocity nor the followed actor is stored. The field order must match
    // GAMELIGHT_RECORD.
    const GAMELIGHT_RECORD r{g.position.x, g.position.y, g.position.z, g.colour, g.intensity, g.falloff,
                             g.innerAngle, g.outerAngle, g.mode, g.stiffness, g.damping};
    std::memcpy(out, &r, sizeof r);
}

void GameLight_BlendRecords(const void* a, const void* b, float blend)
{
    if (a == nullptr) return;
    GAMELIGHT_RECORD ra, rb;
    std::memcpy(&ra, a, sizeof ra);
    // With no second record the first is blended with itself, which applies it unchanged at any
    // blend apart from the limits on its values.
    std::memcpy(&rb, b != nullptr ? b : a, sizeof rb);
    const float t = Clamp(Finite(blend, 0.0f), 0.0f, 1.0f);
    auto mix = [t](float x, float y) { return Finite(x, 0.0f) + (Finite(y, 0.0f) - Finite(x, 0.0f)) * t; };
    uint32_t colour = 0;
    for (int32_t shift = 0; shift < 32; shift += 8) {
        // Each byte is mixed apart so that no channel carries into the next. Halfway between 0x00
        // and 0xFF is 127.5, which rounds to 0x80.
        const float c = mix(static_cast<float>(ra.colour >> shift & 0xFFu), static_cast<float>(rb.colour >> shift & 0xFFu));
        colour |= static_cast<uint32_t>(Clamp(c, 0.0f, 255.0f) + 0.5f) << shift;
    }
    // Values that are not interpolated come whole from the nearer record; at exactly 0.5 that is
    // the second.
    const GAMELIGHT_RECORD& near = t < 0.5f ? ra : rb;
    GAMELIGHT_STATE& g = g_light.game;
    // The mode and target stay as they were, so a light that follows an actor is drawn from this
    // position back toward the actor by later updates.
    g.position = VECTOR4{mix(ra.x, rb.x), mix(ra.y, rb.y), mix(ra.z, rb.z), 1.0f};
    g.velocity = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    g.colour = colour;
    GameLight_SetIntensity(mix(ra.intensity, rb.intensity));
    GameLight_SetFalloffKind(near.falloff);
    g.innerAngle = near.innerAngle;
    g.outerAngle = near.outerAngle;
    GameLight_SetSpringStiffness(near.stiffness);
    GameLight_SetSpringDamping(near.damping);
}
