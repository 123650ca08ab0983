// Spoken lines for the sample announcers, synthesised at build time: a text read by one of two
// voices (the play-by-play caller and the colour commentator), as 8 kHz mono samples ready for
// the speech coder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum : int32_t { VOICEWRITER_PLAY_BY_PLAY = 0, VOICEWRITER_COLOUR = 1, VOICEWRITER_VOICES };

// The text read aloud at 8,000 samples a second; empty when the synthesiser cannot start (the
// reason is printed once). The same text and voice always give the same samples.
std::vector<int16_t> VoiceWriter_Say(const std::string& text, int32_t voice);
