#include "tools/sound/gameaudiowriter.h"

#include <algorithm>
#include <cmath>

#include "core/hash.h"
#include "tools/archive/archive.h"
#include "tools/sound/soundwriter.h"

namespace {

constexpr float kPi = 3.14159265f;

struct NOISE {
    uint32_t state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state & 0xFFFFu) / 32767.5f - 1.0f;
    }
};

uint8_t ToPcm8(float x) {
    const float c = x < -1.0f ? -1.0f : x > 1.0f ? 1.0f : x;
    return static_cast<uint8_t>(static_cast<int32_t>(std::lround(128.0f + 127.0f * c)));
}

uint32_t Frames(float seconds) { return static_cast<uint32_t>(seconds * static_cast<float>(GAMEAUDIO_RATE)); }

std::u16string Wide(const char* s) { return std::u16string(s, s + std::char_traits<char>::length(s)); }

std::u16string Numbered(const std::u16string& name, int32_t n) {
    std::u16string out = name + u"_";
    out += static_cast<char16_t>(u'0' + n / 10 % 10);
    out += static_cast<char16_t>(u'0' + n % 10);
    return out;
}

}  // namespace

const std::vector<GAMEAUDIO_CUE_SPEC>& GameAudioWriter_FrontEndCues() {
    static const std::vector<GAMEAUDIO_CUE_SPEC> cues = {
        {u"score-ticker", GAMEAUDIO_CLICK, 3},
        {u"menu-statistics-out", GAMEAUDIO_CHIRP, 2},
    };
    return cues;
}

const std::vector<GAMEAUDIO_CUE_SPEC>& GameAudioWriter_ArenaCues() {
    static const std::vector<GAMEAUDIO_CUE_SPEC> cues = {
        {u"hplwipe", GAMEAUDIO_CHIRP, 2},
        {u"rain-loop", GAMEAUDIO_LOOP, 2},
        {u"crickets-loop", GAMEAUDIO_LOOP, 2},
        {u"crowd-idle-loop-front", GAMEAUDIO_LOOP, 3},
        {u"crowd-cheer-loop-front", GAMEAUDIO_LOOP, 3},
        {u"crowd-scream-loop-front", GAMEAUDIO_LOOP, 2},
        {u"crowd-clap-loop-front", GAMEAUDIO_LOOP, 2},
        {u"crowd-boo-loop-front", GAMEAUDIO_LOOP, 2},
        {u"crowd-stomp-loop-front", GAMEAUDIO_LOOP, 2},
        {u"crowd-tstick-loops-front", GAMEAUDIO_LOOP, 2},
        {u"crowd-lferumble-loop", GAMEAUDIO_LOOP, 2},
        {u"crowd-idle-loop-rear", GAMEAUDIO_LOOP, 3},
        {u"crowd-cheer-loop-rear", GAMEAUDIO_LOOP, 3},
        {u"crowd-scream-loop-rear", GAMEAUDIO_LOOP, 2},
        {u"crowd-boo-loop-rear", GAMEAUDIO_LOOP, 2},
        {u"crowd-clap-loop-rear", GAMEAUDIO_LOOP, 2},
        {u"crowd-stomp-loop-rear", GAMEAUDIO_LOOP, 2},
        {u"crowd-tstick-loop-rear", GAMEAUDIO_LOOP, 2},
        {u"horn-24-second", GAMEAUDIO_TONE, 2},
        {u"horn-period", GAMEAUDIO_TONE, 2},
        {u"ref-whistle", GAMEAUDIO_TONE, 3},
        {u"crowd-cheer-sml-front", GAMEAUDIO_SWELL, 3},
        {u"crowd-cheer-med-front", GAMEAUDIO_SWELL, 3},
        {u"crowd-cheer-lrg-front", GAMEAUDIO_SWELL, 3},
        {u"crowd-ahh-front", GAMEAUDIO_SWELL, 2},
        {u"crowd-boo-front", GAMEAUDIO_SWELL, 2},
        {u"crowd-freethrow-front", GAMEAUDIO_SWELL, 2},
        {u"crowd-cheer-sml-rear", GAMEAUDIO_SWELL, 3},
        {u"crowd-cheer-med-rear", GAMEAUDIO_SWELL, 3},
        {u"crowd-cheer-lrg-rear", GAMEAUDIO_SWELL, 3},
        {u"crowd-ahh-rear", GAMEAUDIO_SWELL, 2},
        {u"crowd-boo-rear", GAMEAUDIO_SWELL, 2},
        {u"crowd-freethrow-rear", GAMEAUDIO_SWELL, 2},
    };
    return cues;
}

const std::vector<GAMEAUDIO_CUE_SPEC>& GameAudioWriter_CourtCues() {
    // The court's sounds share a few placeholders: a thud for the ball's and the bodies' knocks, a
    // squeak for shoes, a swell for the grunts, a tick for the shot clock, the whistle and horns.
    static const std::vector<GAMEAUDIO_CUE_SPEC> cues = {
        {u"Ref:Whistle|ref-whistle", GAMEAUDIO_TONE, 3},
        {u"Ambient:Horn-24sec|horn-24-second", GAMEAUDIO_TONE, 2},
        {u"Ambient:Horn-Sub|horn-period", GAMEAUDIO_TONE, 2},
        {u"Ambient:Shot-Clock|court-tick", GAMEAUDIO_CLICK, 2},
        {u"Ball:Bounce-Hard|court-thud", GAMEAUDIO_CLICK, 3},
        {u"Ball:Bounce-Soft|court-thud", GAMEAUDIO_CLICK, 3},
        {u"Ball:Hit-Rim-Hard|court-clang", GAMEAUDIO_TONE, 2},
        {u"Ball:Hit-Rim-Soft|court-clang", GAMEAUDIO_TONE, 2},
        {u"Ball:Hit-Backboard-Hard|court-thud", GAMEAUDIO_CLICK, 3},
        {u"Ball:Hit-Backboard-Soft|court-thud", GAMEAUDIO_CLICK, 3},
        {u"Ball:In-Net-Hard|court-swish", GAMEAUDIO_SWELL, 2},
        {u"Ball:In-Net-Soft|court-swish", GAMEAUDIO_SWELL, 2},
        {u"Ball:Player-Swat-Ball|court-thud", GAMEAUDIO_CLICK, 3},
        {u"Player:Catch-Hard|court-thud", GAMEAUDIO_CLICK, 3},
        {u"Player:Catch-Soft|court-thud", GAMEAUDIO_CLICK, 3},
        {u"Player:Catch-Rebound|court-thud", GAMEAUDIO_CLICK, 3},
        {u"Player:Pass-Far|court-thud", GAMEAUDIO_CLICK, 3},
        {u"Player:Pass-Close|court-thud", GAMEAUDIO_CLICK, 3},
        {u"Player:Shoot|court-thud", GAMEAUDIO_CLICK, 3},
        {u"Player:Steal-Ball|court-thud", GAMEAUDIO_CLICK, 3},
        {u"Player:Hand-Slap|court-thud", GAMEAUDIO_CLICK, 3},
        {u"Player:Hand-Rebound|court-thud", GAMEAUDIO_CLICK, 3},
        {u"Player:Slap-Foul|court-thud", GAMEAUDIO_CLICK, 3},
        {u"Player:Clap|court-thud", GAMEAUDIO_CLICK, 3},
        {u"Player:Rim-Grab|court-clang", GAMEAUDIO_TONE, 2},
        {u"Player:Rim-Release|court-clang", GAMEAUDIO_TONE, 2},
        {u"Player:Dunk-Soft|court-clang", GAMEAUDIO_TONE, 2},
        {u"Player:Dunk-Complete|court-clang", GAMEAUDIO_TONE, 2},
        {u"Player:Fall-Hard|court-thud", GAMEAUDIO_CLICK, 3},
        {u"Player:Collision-Hard|court-thud", GAMEAUDIO_CLICK, 3},
        {u"Player:Collision-Soft|court-thud", GAMEAUDIO_CLICK, 3},
        {u"Player:Collision-Reaction|court-thud", GAMEAUDIO_CLICK, 3},
        {u"Player:Collide-Hard|court-thud", GAMEAUDIO_CLICK, 3},
        {u"Player:Collide-Soft|court-thud", GAMEAUDIO_CLICK, 3},
        {u"Player:Collide-Limb|court-thud", GAMEAUDIO_CLICK, 3},
        {u"Player:Footstep-Walk|court-step", GAMEAUDIO_CLICK, 3},
        {u"Player:Footstep-Run|court-step", GAMEAUDIO_CLICK, 3},
        {u"Player:Footstep-Jog|court-step", GAMEAUDIO_CLICK, 3},
        {u"Player:Footstep-RunStop|court-step", GAMEAUDIO_CLICK, 3},
        {u"Player:Footstep-DunkStep|court-step", GAMEAUDIO_CLICK, 3},
        {u"Player:Shoe-Squeak-Stop|court-squeak", GAMEAUDIO_CHIRP, 3},
        {u"Player:Shoe-Squeak-Spin|court-squeak", GAMEAUDIO_CHIRP, 3},
        {u"Player:Shoe-Squeak-Cut|court-squeak", GAMEAUDIO_CHIRP, 3},
        {u"Player:Grunt-Effort-Hard|court-grunt", GAMEAUDIO_SWELL, 2},
        {u"Player:Grunt-Effort-Hard2|court-grunt", GAMEAUDIO_SWELL, 2},
        {u"Player:Grunt-Overtop|court-grunt", GAMEAUDIO_SWELL, 2},
        {u"Player:Grunt-Exert|court-grunt", GAMEAUDIO_SWELL, 2},
        {u"Player:Grunt-Power|court-grunt", GAMEAUDIO_SWELL, 2},
        {u"Player:Grunt-Collision-Hard|court-grunt", GAMEAUDIO_SWELL, 2},
    };
    return cues;
}

const std::vector<GAMEAUDIO_CUE_SPEC>& GameAudioWriter_MenuCues() {
    // The cue's name, then (after the separator) the base name of the sounds it plays.
    static const std::vector<GAMEAUDIO_CUE_SPEC> cues = {
        {u"Ambient: Menu Back|menu-back", GAMEAUDIO_CLICK, 2},
        {u"Ambient: Menu Select|menu-select", GAMEAUDIO_CHIRP, 2},
        {u"Ambient: Menu Appear|menu-appear", GAMEAUDIO_CHIRP, 2},
        {u"Ambient: Menu Disappear|menu-disappear", GAMEAUDIO_CHIRP, 2},
        {u"Ambient: Menu Move Cursor|menu-move", GAMEAUDIO_CLICK, 3},
        {u"Ambient: Menu Inc Item|menu-inc", GAMEAUDIO_CLICK, 2},
        {u"Ambient: Menu Dec Item|menu-dec", GAMEAUDIO_CLICK, 2},
        {u"Ambient: Type Key|menu-key", GAMEAUDIO_CLICK, 3},
        {u"Ambient: Player Select|menu-player-select", GAMEAUDIO_CHIRP, 2},
        {u"Ambient: Player Deselect|menu-player-deselect", GAMEAUDIO_CHIRP, 2},
        {u"Ambient: Player Scouting Prospect|menu-scouting", GAMEAUDIO_SWELL, 1},
        {u"Ambient: Scout Status|menu-scout-status", GAMEAUDIO_CHIRP, 1},
    };
    return cues;
}

std::vector<std::u16string> GameAudioWriter_ShoutCues() {
    std::vector<std::u16string> out;
    for (const char* shout : {"wooo", "nooo", "yeah", "yell1", "yell2", "yell4"})
        for (const char* voice : {"_p00", "_p01"}) out.push_back(Wide(shout) + Wide(voice));
    return out;
}

std::vector<uint8_t> GameAudioWriter_Samples(GAMEAUDIO_SOUND_KIND kind, uint32_t seed) {
    NOISE noise{seed * 2654435761u + 0x9E3779B9u};
    if (noise.state == 0) noise.state = 1;
    std::vector<float> s;
    const float variety = static_cast<float>(seed % 97) / 97.0f;
    switch (kind) {
    case GAMEAUDIO_LOOP: {
        // Low-passed noise, its tail faded into its head so the loop has no seam.
        const uint32_t n = Frames(0.4f), tail = Frames(0.05f);
        const float k = 0.05f + 0.25f * variety;
        float y = 0.0f;
        std::vector<float> raw(n + tail);
        for (float& v : raw) v = y += k * (noise.Next() - y);
        s.assign(raw.begin(), raw.begin() + n);
        for (uint32_t i = 0; i < tail; ++i) {
            const float w = static_cast<float>(i) / static_cast<float>(tail);
            s[i] = s[i] * w + raw[n + i] * (1.0f - w);
        }
        for (float& v : s) v *= 1.6f;
        break;
    }
    case GAMEAUDIO_SWELL: {
        const uint32_t n = Frames(0.3f + 0.1f * variety);
        float y = 0.0f;
        for (uint32_t i = 0; i < n; ++i) {
            y += 0.2f * (noise.Next() - y);
            s.push_back(1.5f * y * std::sin(kPi * static_cast<float>(i) / static_cast<float>(n)));
        }
        break;
    }
    case GAMEAUDIO_TONE: {
        const uint32_t n = Frames(0.3f);
        const float hz = 330.0f + 440.0f * variety;
        for (uint32_t i = 0; i < n; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(GAMEAUDIO_RATE);
            const float edge = std::fmin(1.0f, std::fmin(static_cast<float>(i), static_cast<float>(n - i)) / 200.0f);
            s.push_back(0.5f * edge * std::sin(2.0f * kPi * hz * t));
        }
        break;
    }
    case GAMEAUDIO_CLICK: {
        const uint32_t n = Frames(0.05f);
        for (uint32_t i = 0; i < n; ++i) s.push_back(0.6f * noise.Next() * std::exp(-static_cast<float>(i) / 60.0f));
        break;
    }
    case GAMEAUDIO_CHIRP: {
        const uint32_t n = Frames(0.15f);
        const float f0 = 500.0f + 300.0f * variety, f1 = 2.0f * f0;
        float phase = 0.0f;
        for (uint32_t i = 0; i < n; ++i) {
            const float f = f0 + (f1 - f0) * static_cast<float>(i) / static_cast<float>(n);
            phase += 2.0f * kPi * f / static_cast<float>(GAMEAUDIO_RATE);
            s.push_back(0.4f * std::sin(phase) * std::sin(kPi * static_cast<float>(i) / static_cast<float>(n)));
        }
        break;
    }
    }
    std::vector<uint8_t> out;
    out.reserve(s.size());
    for (float v : s) out.push_back(ToPcm8(v));
    return out;
}

void GameAudioWriter_AddVariants(ARCHIVE_WRITER* archive, uint32_t dram, uint32_t sram, const std::u16string& name,
                                 GAMEAUDIO_SOUND_KIND kind, int32_t variants, uint32_t seed) {
    for (int32_t v = 1; v <= variants; ++v) {
        const std::u16string variant = Numbered(name, v);
        const uint32_t hash = Hash_Wide(variant.c_str());
        SoundWriter_AddResource(archive, dram, sram, hash,
                                {{0, GAMEAUDIO_RATE, GameAudioWriter_Samples(kind, hash ^ seed)}});
    }
}

MACRO_DESC GameAudioWriter_OneStepMacro(const std::u16string& cue, const std::u16string& sound, int32_t category) {
    MACRO_DESC m;
    m.name = cue;
    MACRO_STEP step;
    step.sound = sound;
    step.category = category;
    step.volume.base = 0.8f;
    step.volume.random = 1;
    step.volume.randomLow = 0.0f;
    step.volume.randomHigh = 0.2f;
    m.steps.push_back(step);
    return m;
}

void GameAudioWriter_FrontEnd(ARCHIVE_WRITER* archive, uint32_t dram, uint32_t sram) {
    for (const GAMEAUDIO_CUE_SPEC& c : GameAudioWriter_FrontEndCues())
        GameAudioWriter_AddVariants(archive, dram, sram, c.name, c.kind, c.variants);
    std::vector<MACRO_DESC> macros;
    for (const GAMEAUDIO_CUE_SPEC& c : GameAudioWriter_MenuCues()) {
        const std::u16string spec = c.name;
        const size_t bar = spec.find(u'|');
        const std::u16string cue = spec.substr(0, bar), sound = spec.substr(bar + 1);
        GameAudioWriter_AddVariants(archive, dram, sram, sound, c.kind, c.variants);
        macros.push_back(GameAudioWriter_OneStepMacro(cue, sound));
    }
    MacroWriter_AddToArchive(archive, dram, Hash_Wide(u"frontend_macros"), macros);
}

void GameAudioWriter_Arena(ARCHIVE_WRITER* archive, uint32_t dram, uint32_t sram, uint32_t seed) {
    for (const GAMEAUDIO_CUE_SPEC& c : GameAudioWriter_ArenaCues())
        GameAudioWriter_AddVariants(archive, dram, sram, c.name, c.kind, c.variants, seed);
}

void GameAudioWriter_AnimAudio(ARCHIVE_WRITER* archive, uint32_t dram, uint32_t sram, int32_t bank) {
    std::vector<MACRO_DESC> macros;
    for (const std::u16string& cue : GameAudioWriter_ShoutCues()) {
        GameAudioWriter_AddVariants(archive, dram, sram, cue, GAMEAUDIO_SWELL, 3, static_cast<uint32_t>(bank) * 7919u);
        // Shouts are the players' own: category 5, an effects group the highlight menus silence.
        macros.push_back(GameAudioWriter_OneStepMacro(cue, cue, 5));
    }
    // The court's cues play from the game's bank too. Their shared placeholder sounds are written
    // once; the whistle and the horns are the arena archives' own sounds.
    std::vector<std::u16string> written;
    for (const GAMEAUDIO_CUE_SPEC& c : GameAudioWriter_ArenaCues()) written.push_back(c.name);
    for (const GAMEAUDIO_CUE_SPEC& c : GameAudioWriter_CourtCues()) {
        const std::u16string spec = c.name;
        const size_t bar = spec.find(u'|');
        const std::u16string cue = spec.substr(0, bar), sound = spec.substr(bar + 1);
        if (std::find(written.begin(), written.end(), sound) == written.end()) {
            GameAudioWriter_AddVariants(archive, dram, sram, sound, c.kind, c.variants, static_cast<uint32_t>(bank) * 7919u);
            written.push_back(sound);
        }
        macros.push_back(GameAudioWriter_OneStepMacro(cue, sound));
    }
    MacroWriter_AddToArchive(archive, dram, Hash_Wide(u"animaudio_macros"), macros);
}

void GameAudioWriter_ArenaAnnouncement(ARCHIVE_WRITER* archive, uint32_t dram, uint32_t sram, int32_t team) {
    char16_t name[24] = u"pa_audio_00_welcome";
    name[9] = static_cast<char16_t>(u'0' + team / 10 % 10);
    name[10] = static_cast<char16_t>(u'0' + team % 10);
    GameAudioWriter_AddVariants(archive, dram, sram, name, GAMEAUDIO_CHIRP, 1);
}
