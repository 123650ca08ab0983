// Writer of playbook files ("plays.dat"): plays and team play lists in the stored layout, a
// reader of the play text form (the "PlayStep_Instr" lines the play export prints) into step
// words, and the sample playbook of the game folder: 125 placeholder plays under the built-in
// names (moves on curved paths, passes, screens, options and a finish, each by its type; "PG
// Clearout" begins with the documented worked example) and 31 team lists of 17 to 33 half-court
// plays in ascending order, list 0 as documented.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "basketball/code/ai/playdata.h"

struct PLAYS_PLAY {
    std::u16string name;
    PLAY_REF set = 0;
    int32_t slotA = PLAY_NULL_PLAYER;
    int32_t slotB = PLAY_NULL_PLAYER;
    int32_t type = PLAY_TYPE_MOTION;
    int32_t defenceRequirement = 0;
    std::vector<uint32_t> words;
};

struct PLAYS_LIST {
    std::u16string name;
    std::vector<PLAY_REF> plays;  // at most 34
};

// The stored bytes of plays 1..n and the lists (names cut to 31 units, lists to 34 entries).
std::vector<uint8_t> Plays_Write(const std::vector<PLAYS_PLAY>& plays, const std::vector<PLAYS_LIST>& lists);
// Step words of play text; false (and `error` set) at the first line it cannot read.
bool Plays_ParseText(const std::string& text, std::vector<uint32_t>* words, std::string* error = nullptr);

// ---- The sample playbook ----
extern const char16_t* const PLAYS_SAMPLE_NAMES[PLAY_BUILTIN_ENTRIES - 1];
inline constexpr int32_t PLAYS_SAMPLE_CLEAROUT = 9;  // "PG Clearout"
std::vector<PLAYS_PLAY> Plays_SamplePlays();
std::vector<PLAYS_LIST> Plays_SampleLists();
std::vector<uint8_t> Plays_SampleFile();
// The text the sample play of that index is written from (1-125).
std::string Plays_SampleText(int32_t index);
