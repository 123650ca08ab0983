// The sounds of the game's audio plan, synthesised: the court's (the ball on the wood, the rim,
// the board and the net, shoes, hands, bodies, the whistle and the horns) from modes and noise
// with the decays of the things that make them; the crowd's layers (murmur, cheer, scream, boo,
// claps, stomps, sticks, rumble) as seamless loops of many voices, and its one-shot reactions;
// tones and clicks for the menus. Two or three numbered variants ("<cue>_01", ...) of each, and
// the macro banks the cue player's cues and the players' shouts play through. Deterministic: the
// same bytes every run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/sound/macrowriter.h"

class ARCHIVE_WRITER;

enum GAMEAUDIO_SOUND_KIND : int32_t {
    GAMEAUDIO_LOOP = 0,   // filtered noise that loops without a seam
    GAMEAUDIO_SWELL = 1,  // noise rising and falling
    GAMEAUDIO_TONE = 2,   // a held tone
    GAMEAUDIO_CLICK = 3,  // a short tick
    GAMEAUDIO_CHIRP = 4,  // a short rising tone
    // The court.
    GAMEAUDIO_BOUNCE = 5,   // the ball on the wood: a low thump that dies in a tenth of a second
    GAMEAUDIO_RIM = 6,      // steel rim: inharmonic partials ringing half a second
    GAMEAUDIO_BOARD = 7,    // backboard: a thud and the panel's modes
    GAMEAUDIO_SWISH = 8,    // the net: high noise swelling in and dying
    GAMEAUDIO_SQUEAK = 9,   // rubber on wood: a high wavering tone
    GAMEAUDIO_WHISTLE = 10, // the referee's pea whistle: a trilled high tone and breath
    GAMEAUDIO_HORN = 11,    // the shot-clock and game horn: a buzzing low tone held a second
    GAMEAUDIO_STEP = 12,    // a footstep
    GAMEAUDIO_HAND = 13,    // a hand on the ball: catch, pass, slap
    GAMEAUDIO_BODY = 14,    // bodies meeting, a fall
    GAMEAUDIO_DUNK = 15,    // the rim taking a dunk: a low clang over the board's thud
    GAMEAUDIO_GRUNT = 16,   // a player's effort
    GAMEAUDIO_SHOUT = 17,   // a player's or fan's shout
    // The crowd's layers, seamless loops.
    GAMEAUDIO_MURMUR = 18,
    GAMEAUDIO_CHEER_LOOP = 19,
    GAMEAUDIO_SCREAM_LOOP = 20,
    GAMEAUDIO_BOO_LOOP = 21,
    GAMEAUDIO_CLAP_LOOP = 22,
    GAMEAUDIO_STOMP_LOOP = 23,
    GAMEAUDIO_STICKS_LOOP = 24,
    GAMEAUDIO_RUMBLE_LOOP = 25,
    // The crowd's reactions.
    GAMEAUDIO_CHEER_SMALL = 26,
    GAMEAUDIO_CHEER_MEDIUM = 27,
    GAMEAUDIO_CHEER_LARGE = 28,
    GAMEAUDIO_GROAN = 29,
    GAMEAUDIO_BOO = 30,
    GAMEAUDIO_HUSH = 31,    // the rising "ooh" of a free throw in the air
    // Outdoors.
    GAMEAUDIO_RAIN = 32,
    GAMEAUDIO_CRICKETS = 33,
};
constexpr float GAMEAUDIO_LOOP_SECONDS = 2.0f;  // the crowd's loops

struct GAMEAUDIO_CUE_SPEC {
    const char16_t* name;
    GAMEAUDIO_SOUND_KIND kind;
    int32_t variants;
};

// The cues the game audio defines: the front end's and the score ticker (masks 2, 4 and 8; in
// global.iff, loaded all the time), the arena's and the crowd's reactions (masks 4 and 8).
const std::vector<GAMEAUDIO_CUE_SPEC>& GameAudioWriter_FrontEndCues();
const std::vector<GAMEAUDIO_CUE_SPEC>& GameAudioWriter_ArenaCues();
// The menu cues the program plays by name and the sound each plays.
const std::vector<GAMEAUDIO_CUE_SPEC>& GameAudioWriter_MenuCues();
// The court's cues (footsteps, squeaks, grunts, catches, bounces, rim, board and net, the whistle
// and the horns) as "<cue>|<sound>", the placeholder sound each plays from the game's bank.
const std::vector<GAMEAUDIO_CUE_SPEC>& GameAudioWriter_CourtCues();
// The shout cues ("wooo_p00", "wooo_p01", ...), each a macro of one step over its own sounds.
std::vector<std::u16string> GameAudioWriter_ShoutCues();

// Mono 8-bit samples at 11,025 Hz of a sound of that kind; `seed` varies it.
std::vector<uint8_t> GameAudioWriter_Samples(GAMEAUDIO_SOUND_KIND kind, uint32_t seed);
constexpr int32_t GAMEAUDIO_RATE = 11025;

// "<name>_01" to "<name>_<variants>" as sound resources in the archive.
void GameAudioWriter_AddVariants(ARCHIVE_WRITER* archive, uint32_t dram, uint32_t sram, const std::u16string& name,
                                 GAMEAUDIO_SOUND_KIND kind, int32_t variants, uint32_t seed = 0);
// A macro of one step that plays the variants of `sound` (category 4 unless given).
MACRO_DESC GameAudioWriter_OneStepMacro(const std::u16string& cue, const std::u16string& sound, int32_t category = 4);

// What the archives hold: the front end's cues and menu macros (global.iff); the arena's and the
// crowd's cues (the crowd loop archives); the shouts and the court's cues of animation-audio bank
// `bank` 0 to 7; an arena announcement of team `team`.
void GameAudioWriter_FrontEnd(ARCHIVE_WRITER* archive, uint32_t dram, uint32_t sram);
void GameAudioWriter_Arena(ARCHIVE_WRITER* archive, uint32_t dram, uint32_t sram, uint32_t seed);
void GameAudioWriter_AnimAudio(ARCHIVE_WRITER* archive, uint32_t dram, uint32_t sram, int32_t bank);
void GameAudioWriter_ArenaAnnouncement(ARCHIVE_WRITER* archive, uint32_t dram, uint32_t sram, int32_t team);
constexpr int32_t GAMEAUDIO_ANIM_BANKS = 8;
constexpr int32_t GAMEAUDIO_ANNOUNCED_TEAMS = 32;
