/*
 * Builds a static tree of volume groups and rewrites most of its gains each frame from the user's
 * settings, fixed defaults, two duck ramps and the listener mode. VolumeGroups_Init links the
 * groups to their parents and must come before the accessors' results are of use;
 * VolumeGroups_Update then steps the ducks, writes masters and children, and runs the slot fades
 * last. Fifteen groups also have a slot: while it is held, gains sent through VolumeGroups_SetGain
 * are remembered instead of applied, and VolumeGroups_Release fades the group back to the
 * remembered gain. All state sits in g_tree.
 */
#include "common/code/audio/volumegroups.h"

#include <cmath>
#include <cstring>

#include "common/code/audio/voice.h"
#include "common/code/audio/customtracks.h"
#include "common/code/shell/gamequeries.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/maths.h"

namespace {

// The values index both kParents and g_tree.groups, so a new group needs its parent at the same
// place in kParents. An entry left off the end there would be zero, which is G_MUSIC_ROOT and not
// G_NONE.
enum GROUP : int32_t {
    G_MUSIC_ROOT,
    G_MENU_MUSIC,
    G_MENU_MUSIC1,
    G_MENU_MUSIC2,
    G_MENU_MUSIC3,
    G_MENU_MUSIC4,
    G_MENU_MUSIC5,
    G_MENU_MUSIC6,
    G_EVENT_MUSIC,
    G_STREET_MUSIC,
    G_SPEECH_MASTER,
    G_PRESENTATION_SPEECH,
    G_MAIN_COMMENTARY,
    G_ARENA_MASTER,
    G_PLAY_BY_PLAY,
    G_ARENA_EFFECTS,
    G_ARENA_MUSIC_MASTER,
    G_ARENA_MUSIC,
    G_ARENA_CLIPS,
    G_EFFECTS_MASTER,
    G_EFFECTS1,
    G_EFFECTS2,
    G_EFFECTS3,
    G_EFFECTS4,
    G_EFFECTS5,
    G_EFFECTS6,
    G_EFFECTS7,
    G_EFFECTS8,
    G_CUE_BANK,
    G_CROWD_MASTER,
    G_ARENA_ANNOUNCER,
    G_CROWD1,
    G_CROWD2,
    G_CROWD3,
    G_CROWD4,
    G_CROWD4A,
    G_CROWD4B,
    G_CROWD5,
    G_DIRECTOR_MASTER,
    G_DIRECTOR1,
    G_DIRECTOR2,
    G_COUNT,
    G_NONE = -1,
};

// Each group's parent, in group order.
constexpr GROUP kParents[G_COUNT] = {
    G_NONE,           G_MUSIC_ROOT,     G_MENU_MUSIC,       G_MENU_MUSIC,     G_MENU_MUSIC,     G_MENU_MUSIC,
    G_MENU_MUSIC,     G_MENU_MUSIC,     G_MUSIC_ROOT,       G_MUSIC_ROOT,     G_NONE,           G_SPEECH_MASTER,
    G_SPEECH_MASTER,  G_NONE,           G_ARENA_MASTER,     G_ARENA_MASTER,   G_ARENA_MASTER,   G_ARENA_MUSIC_MASTER,
    G_ARENA_MUSIC_MASTER, G_NONE,       G_EFFECTS_MASTER,   G_EFFECTS_MASTER, G_EFFECTS_MASTER, G_EFFECTS_MASTER,
    G_EFFECTS_MASTER, G_EFFECTS_MASTER, G_EFFECTS_MASTER,   G_EFFECTS_MASTER, G_NONE,           G_NONE,
    G_CROWD_MASTER,   G_CROWD_MASTER,   G_CROWD_MASTER,     G_CROWD_MASTER,   G_CROWD_MASTER,   G_CROWD4,
    G_CROWD4,         G_CROWD_MASTER,   G_NONE,             G_DIRECTOR_MASTER, G_DIRECTOR_MASTER,
};
static_assert(sizeof(kParents) / sizeof(kParents[0]) == G_COUNT);

// The group of each fade slot.
constexpr GROUP kSlots[VOLUME_FADE_SLOTS] = {
    G_EFFECTS_MASTER, G_EFFECTS1,       G_EFFECTS2, G_EFFECTS3, G_EFFECTS4, G_EFFECTS5, G_EFFECTS6, G_EFFECTS7,
    G_EFFECTS8,       G_CROWD_MASTER,   G_ARENA_ANNOUNCER, G_CROWD3, G_CROWD5, G_CROWD1, G_CROWD2,
};
static_assert(sizeof(kSlots) / sizeof(kSlots[0]) == VOLUME_FADE_SLOTS);

// The per-frame defaults of the child groups: a gain, times the ambience factor m or b when
// marked (0 none, 1 m, 2 b).
struct GROUP_DEFAULT {
    GROUP group;
    float gain;
    int32_t factor;
};
// Groups missing here keep the gain last given to them: G_MENU_MUSIC3 has its own setter, and
// G_EFFECTS5 and G_EFFECTS6 stay at 1.0 from Init until someone sets them.
constexpr GROUP_DEFAULT kDefaults[] = {
    {G_MENU_MUSIC1, 1.0f, 0},     {G_MENU_MUSIC2, 1.0f, 0},  {G_MENU_MUSIC4, 1.0f, 0},    {G_MENU_MUSIC5, 0.8f, 0},
    {G_MENU_MUSIC6, 0.8f, 0},     {G_PRESENTATION_SPEECH, 0.9f, 0}, {G_MAIN_COMMENTARY, 1.0f, 0},
    {G_PLAY_BY_PLAY, 0.38f, 0},   {G_ARENA_EFFECTS, 0.7f, 1}, {G_ARENA_MUSIC, 1.0f, 0},   {G_ARENA_CLIPS, 1.0f, 0},
    {G_EFFECTS1, 1.0f, 2},        {G_EFFECTS2, 1.0f, 0},     {G_EFFECTS3, 1.0f, 0},       {G_EFFECTS4, 0.6f, 0},
    {G_EFFECTS7, 1.0f, 0},        {G_EFFECTS8, 1.0f, 0},     {G_ARENA_ANNOUNCER, 0.9f, 1}, {G_CROWD1, 1.0f, 0},
    {G_CROWD2, 0.4f, 0},          {G_CROWD3, 0.6f, 0},       {G_CROWD4, 1.0f, 0},         {G_CROWD4A, 1.0f, 0},
    {G_CROWD4B, 1.0f, 0},         {G_CROWD5, 1.0f, 0},       {G_DIRECTOR1, 0.8f, 1},      {G_DIRECTOR2, 1.0f, 1},
};

// A linear ramp. A left of zero or less means at rest, with current keeping its last value. The
// field order matters, since the ramps are built by position: {from, from, to, seconds, seconds}.
struct DUCK {
    float current, from, to, duration, left;
};

// held and fading are independent: a held slot can rest or fade, and a released slot still fades
// until its time runs out.
struct FADE_SLOT {
    int32_t held;
    int32_t fading;
    // The gain to come back to: taken at Hold, then replaced by each gain that
    // VolumeGroups_SetGain receives while the slot is held.
    float saved;
    float target;
    float left;
    float current;  // the fade's own gain, which the frame's writes of the defaults do not move
};

struct VOLUME_TREE {
    VOLUME_GROUP groups[G_COUNT];
    DUCK effectsDuck;  // A
    DUCK crowdDuck;    // B
    FADE_SLOT slots[VOLUME_FADE_SLOTS];
};

// Init overwrites this object in place, so group pointers handed out earlier, and the parent links
// inside the tree, keep pointing at the same groups.
VOLUME_TREE g_tree;

VOLUME_GROUP* Group(GROUP g) { return &g_tree.groups[g]; }

void StepDuck(DUCK* d, float dt) {
    if (d->left <= 0.0f) return;
    const float oldLeft = d->left;
    const float left = oldLeft - dt;
    if (left < 0.0f) {
        d->left = 0.0f;
        d->current = d->to;
        return;
    }
    d->left = left;
    // Landing exactly on zero takes the end value directly, as the blend with oldLeft would still
    // be short of it. The duration test also keeps the division away from zero.
    d->current = left == 0.0f || d->duration <= 0.0f ? d->to : d->to + (d->from - d->to) * (oldLeft / d->duration);
}

}  // namespace

VOLUME_GROUP* MusicRootGroup() { return Group(G_MUSIC_ROOT); }
VOLUME_GROUP* MenuMusicGroup() { return Group(G_MENU_MUSIC); }
VOLUME_GROUP* MenuMusicGroup1() { return Group(G_MENU_MUSIC1); }
VOLUME_GROUP* MenuMusicGroup2() { return Group(G_MENU_MUSIC2); }
VOLUME_GROUP* MenuMusicGroup3() { return Group(G_MENU_MUSIC3); }
VOLUME_GROUP* MenuMusicGroup4() { return Group(G_MENU_MUSIC4); }
VOLUME_GROUP* MenuMusicGroup5() { return Group(G_MENU_MUSIC5); }
VOLUME_GROUP* MenuMusicGroup6() { return Group(G_MENU_MUSIC6); }
VOLUME_GROUP* EventMusicGroup() { return Group(G_EVENT_MUSIC); }
VOLUME_GROUP* StreetMusicGroup() { return Group(G_STREET_MUSIC); }
VOLUME_GROUP* SpeechMasterGroup() { return Group(G_SPEECH_MASTER); }
VOLUME_GROUP* PresentationSpeechGroup() { return Group(G_PRESENTATION_SPEECH); }
VOLUME_GROUP* MainCommentaryGroup() { return Group(G_MAIN_COMMENTARY); }
VOLUME_GROUP* ArenaMasterGroup() { return Group(G_ARENA_MASTER); }
VOLUME_GROUP* PlayByPlayGroup() { return Group(G_PLAY_BY_PLAY); }
VOLUME_GROUP* ArenaEffectsGroup() { return Group(G_ARENA_EFFECTS); }
VOLUME_GROUP* ArenaMusicMasterGroup() { return Group(G_ARENA_MUSIC_MASTER); }
VOLUME_GROUP* ArenaMusicGroup() { return Group(G_ARENA_MUSIC); }
VOLUME_GROUP* ArenaClipsGroup() { return Group(G_ARENA_CLIPS); }
VOLUME_GROUP* EffectsMasterGroup() { return Group(G_EFFECTS_MASTER); }
VOLUME_GROUP* EffectsGroup1() { return Group(G_EFFECTS1); }
VOLUME_GROUP* EffectsGroup2() { return Group(G_EFFECTS2); }
VOLUME_GROUP* EffectsGroup3() { return Group(G_EFFECTS3); }
VOLUME_GROUP* EffectsGroup4() { return Group(G_EFFECTS4); }
VOLUME_GROUP* EffectsGroup5() { return Group(G_EFFECTS5); }
VOLUME_GROUP* EffectsGroup6() { return Group(G_EFFECTS6); }
VOLUME_GROUP* EffectsGroup7() { return Group(G_EFFECTS7); }
VOLUME_GROUP* EffectsGroup8() { return Group(G_EFFECTS8); }
VOLUME_GROUP* CueBankGroup() { return Group(G_CUE_BANK); }
VOLUME_GROUP* CrowdMasterGroup() { return Group(G_CROWD_MASTER); }
VOLUME_GROUP* ArenaAnnouncerGroup() { return Group(G_ARENA_ANNOUNCER); }
VOLUME_GROUP* CrowdGroup1() { return Group(G_CROWD1); }
VOLUME_GROUP* CrowdGroup2() { return Group(G_CROWD2); }
VOLUME_GROUP* CrowdGroup3() { return Group(G_CROWD3); }
VOLUME_GROUP* CrowdGroup4() { return Group(G_CROWD4); }
VOLUME_GROUP* CrowdGroup4a() { return Group(G_CROWD4A); }
VOLUME_GROUP* CrowdGroup4b() { return Group(G_CROWD4B); }
VOLUME_GROUP* CrowdGroup5() { return Group(G_CROWD5); }
VOLUME_GROUP* DirectorMasterGroup() { return Group(G_DIRECTOR_MASTER); }
VOLUME_GROUP* DirectorGroup1() { return Group(G_DIRECTOR1); }
VOLUME_GROUP* DirectorGroup2() { return Group(G_DIRECTOR2); }

// Gives null for a slot out of range, which VolumeGroups_SetGain accepts and ignores.
VOLUME_GROUP* VolumeGroups_SlotGroup(int32_t slot) {
    return slot >= 0 && slot < VOLUME_FADE_SLOTS ? Group(kSlots[slot]) : nullptr;
}

// A group without a slot also gives 0, the slot of G_EFFECTS_MASTER. Ask HasSlot first, as
// VolumeGroups_SetGain does, or a foreign group would be taken for the effects master.
int32_t VolumeGroups_SlotOf(const VOLUME_GROUP* group) {
    for (int32_t i = 0; i < VOLUME_FADE_SLOTS; ++i)
        if (Group(kSlots[i]) == group) return i;
    return 0;
}

namespace {

bool HasSlot(const VOLUME_GROUP* group) {
    for (GROUP g : kSlots)
        if (Group(g) == group) return true;
    return false;
}

}  // namespace

// Reads one float from the options block. The four bytes from offset must lie inside it, so offset
// 640 needs a block of at least 644 bytes; without a block or outside it the default is returned.
float VolumeGroups_GetSetting(int32_t offset) {
    const uint8_t* options = GameSettings_GetOptions();
    if (options == nullptr || offset < 0 || offset + 4 > GAMESETTINGS_OPTIONS_SIZE) return VOLUME_SETTING_DEFAULT;
    float value;
    // Copied bytewise because the block is a byte array, and reading it through a float pointer
    // would break the aliasing and alignment rules.
    std::memcpy(&value, options + offset, 4);
    // What is no level at all (never written, or bad save data) plays at the default.
    return std::isfinite(value) && value >= 0.0f && value <= 1.0f ? value : VOLUME_SETTING_DEFAULT;
}

float VolumeGroups_SpeechSetting() { return VolumeGroups_GetSetting(VOLUME_SETTING_SPEECH); }
float VolumeGroups_ArenaSetting() { return VolumeGroups_GetSetting(VOLUME_SETTING_ARENA); }
float VolumeGroups_EffectsSetting() { return VolumeGroups_GetSetting(VOLUME_SETTING_EFFECTS); }
float VolumeGroups_MenuMusicSetting() { return VolumeGroups_GetSetting(VOLUME_SETTING_MENU_MUSIC); }
float VolumeGroups_CrowdSetting() { return VolumeGroups_GetSetting(VOLUME_SETTING_CROWD); }
float VolumeGroups_DirectorSetting() { return VolumeGroups_GetSetting(VOLUME_SETTING_DIRECTOR); }
float VolumeGroups_CueBankSetting() { return VolumeGroups_GetSetting(VOLUME_SETTING_CUE_BANK); }
float VolumeGroups_EventMusicSetting() { return VolumeGroups_GetSetting(VOLUME_SETTING_EVENT_MUSIC); }
float VolumeGroups_StreetMusicSetting() { return VolumeGroups_GetSetting(VOLUME_SETTING_STREET_MUSIC); }

void VolumeGroups_Init() {
    g_tree = VOLUME_TREE{};
    for (int32_t g = 0; g < G_COUNT; ++g)
        VolumeGroup_InitValue(&g_tree.groups[g], kParents[g] == G_NONE ? nullptr : Group(kParents[g]), 1.0f);
    // The ducks multiply the master gains, so they must rest at 1.0 before the update below; the
    // zeros left by the reset would mute the effects and crowd masters.
    g_tree.effectsDuck = DUCK{1.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    g_tree.crowdDuck = DUCK{1.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    // A step of no time, so that the gains already follow the settings before the first frame.
    VolumeGroups_Update(0.0f);
}

// Nothing to undo here: the tree is a static object and Init starts it afresh.
void VolumeGroups_Shutdown() {}

// The order matters: ducks first, so this frame's masters use their new values, then masters and
// defaults, then the clip limit, which reads gains just written, and the fades last, so they
// override the defaults.
void VolumeGroups_Update(float dt) {
    StepDuck(&g_tree.crowdDuck, dt);
    StepDuck(&g_tree.effectsDuck, dt);

    VolumeGroups_SetGain(SpeechMasterGroup(), VolumeGroups_SpeechSetting() * 1.0f);
    VolumeGroups_SetGain(ArenaMasterGroup(), VolumeGroups_ArenaSetting() * 0.8f);
    // The duck scales the user's setting and never replaces it: a setting of 0.5 with the duck at
    // 0.4 gives 0.2, and goes back to 0.5 once the duck is at 1.0 again.
    VolumeGroups_SetGain(EffectsMasterGroup(), VolumeGroups_EffectsSetting() * g_tree.effectsDuck.current * 1.0f);
    VolumeGroups_SetGain(MenuMusicGroup(), VolumeGroups_MenuMusicSetting());
    VolumeGroups_SetGain(EventMusicGroup(), VolumeGroups_EventMusicSetting());
    VolumeGroups_SetGain(CueBankGroup(), VolumeGroups_CueBankSetting());
    VolumeGroups_SetGain(StreetMusicGroup(), VolumeGroups_StreetMusicSetting());
    VolumeGroups_SetGain(CrowdMasterGroup(), VolumeGroups_CrowdSetting() * g_tree.crowdDuck.current);
    VolumeGroups_SetGain(DirectorMasterGroup(), VolumeGroups_DirectorSetting());

    // The ambience factors follow the arena audio mode: a highlight reel or the later opening
    // introduction silences the arena's own sounds, the first period's play thins the effects.
    float m = 1.0f, b = 1.0f;
    switch (GameQuery_GetListenerMode()) {
    case 2: m = 0.0f, b = 0.0f; break;
    case 3: m = 1.0f, b = 0.3f; break;
    default: break;
    }
    // In mode 3, G_EFFECTS1 gets 1.0 * 0.3 = 0.3 while G_ARENA_EFFECTS stays at 0.7; in mode 2
    // both get 0.
    for (const GROUP_DEFAULT& d : kDefaults)
        VolumeGroups_SetGain(Group(d.group), d.gain * (d.factor == 1 ? m : d.factor == 2 ? b : 1.0f));

    // Keeps loud arena music from going past full level by lowering the clips group. Dividing
    // level by gain takes the group's own gain out: a level of 1.5 at gain 1.0 sets the gain to
    // 0.9 / 1.5 = 0.6. The defaults put 1.0 back each frame, so the limit is worked out anew and
    // does not build up.
    if (const SOUND_VOICE* voice = GameQuery_GetArenaMusicVoice()) {
        const float level = VolumeGroup_Apply(ArenaClipsGroup(), voice->volume);
        const float gain = ArenaClipsGroup()->gain;
        if (level > 1.0f && gain != 0.0f) VolumeGroups_SetGain(ArenaClipsGroup(), 0.9f / (level / gain));
    }

    for (int32_t i = 0; i < VOLUME_FADE_SLOTS; ++i) {
        FADE_SLOT& s = g_tree.slots[i];
        if (!s.fading) continue;
        VOLUME_GROUP* group = VolumeGroups_SlotGroup(i);
        s.left -= dt;
        // Ends on the exact target. A fade of zero seconds gets here on the next update, so it
        // acts as a jump. If the slot is still held, the group stays at this gain.
        if (s.left <= 0.0f) {
            VolumeGroup_SetGain(group, s.target);
            s.fading = 0;
            continue;
        }
        // The fade moves a gain of its own: the group's gain was just rewritten by the
        // defaults, and its level through the chain (curve and parents in it) would overshoot.
        s.current = Math_Clamp01(s.current + (s.target - s.current) * dt / s.left);
        // Goes straight to VolumeGroup_SetGain, since VolumeGroups_SetGain would only store the
        // value while the slot is held.
        VolumeGroup_SetGain(group, s.current);
    }
}

// The way in for gains that must respect a hold. For a held group the gain is kept in saved and
// the group itself does not change; a null group is ignored.
void VolumeGroups_SetGain(VOLUME_GROUP* group, float gain) {
    if (group == nullptr) return;
    if (HasSlot(group)) {
        FADE_SLOT& s = g_tree.slots[VolumeGroups_SlotOf(group)];
        if (s.held) {
            s.saved = gain;
            return;
        }
    }
    VolumeGroup_SetGain(group, gain);
}

void VolumeGroups_Hold(int32_t slot) {
    if (slot < 0 || slot >= VOLUME_FADE_SLOTS) return;
    FADE_SLOT& s = g_tree.slots[slot];
    // A second Hold must not read the gain again: it may be faded down by now, and Release would
    // then return to the lowered value.
    if (s.held) return;
    s.held = 1;
    // A gain, as what the per-frame writes remember while it is held.
    s.saved = VolumeGroups_SlotGroup(slot)->gain;
}

// Fades a held group to a share of its saved gain: saved 0.6 with factor 0.5 goes to 0.3. The
// target is fixed here, so gains saved later do not move it. Without a hold nothing happens, as
// the per-frame writes own the gain.
void VolumeGroups_FadeHeld(int32_t slot, float factor, float seconds) {
    if (slot < 0 || slot >= VOLUME_FADE_SLOTS) return;
    FADE_SLOT& s = g_tree.slots[slot];
    if (!s.held) return;
    s.fading = 1;
    s.target = Math_Clamp01(s.saved * factor);
    s.left = seconds;
    // Starting from the gain now in force lets a new fade take over from an unfinished one without
    // a jump.
    s.current = VolumeGroups_SlotGroup(slot)->gain;
}

// Ends the hold and fades to the last gain saved, so a setting changed in the meantime is
// honoured. From here the per-frame writes reach the group again, and the fade overrides them
// until it is done.
void VolumeGroups_Release(int32_t slot, float seconds) {
    if (slot < 0 || slot >= VOLUME_FADE_SLOTS) return;
    FADE_SLOT& s = g_tree.slots[slot];
    if (!s.held) return;
    s.held = 0;
    s.fading = 1;
    s.target = s.saved;
    s.left = seconds;
    s.current = VolumeGroups_SlotGroup(slot)->gain;
}

void VolumeGroups_ReleaseAll(float seconds) {
    for (int32_t i = 0; i < VOLUME_FADE_SLOTS; ++i) VolumeGroups_Release(i, seconds);
}

int32_t VolumeGroups_IsHeld(int32_t slot) {
    return slot >= 0 && slot < VOLUME_FADE_SLOTS ? g_tree.slots[slot].held : 0;
}

// This group has no entry in kDefaults and no slot, so the gain applies at once and stays until
// the next call or Init.
void VolumeGroups_SetMenuMusicLevel(float gain) { VolumeGroups_SetGain(MenuMusicGroup3(), gain); }

// Restarts the ramp even if one is running. current becomes from at once, but the group's gain
// follows at the next update.
void VolumeGroups_SetEffectsDuck(float from, float to, float seconds) {
    g_tree.effectsDuck = DUCK{from, from, to, seconds, seconds};
}

void VolumeGroups_SetCrowdDuck(float from, float to, float seconds) {
    // A request to end where the duck already stands is dropped, so asking for 1.0 again and again
    // at rest starts no ramp. The effects duck has no such test.
    if (to == g_tree.crowdDuck.current) return;
    g_tree.crowdDuck = DUCK{from, from, to, seconds, seconds};
}

int32_t VolumeGroups_IsEffectsDucking() { return g_tree.effectsDuck.left > 0.0f ? 1 : 0; }
int32_t VolumeGroups_IsCrowdDucking() { return g_tree.crowdDuck.left > 0.0f ? 1 : 0; }
float VolumeGroups_EffectsDuck() { return g_tree.effectsDuck.current; }
float VolumeGroups_CrowdDuck() { return g_tree.crowdDuck.current; }
