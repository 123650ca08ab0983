// Writer of the loading screens' archives: "loading.iff" (the four loading layouts over small
// plain scenes with the text fields their bindings fill, and the "trivia" keyed table of
// questions), and the sample texts of the loading screens and the trivia questions. Used by tests
// and the sample game folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/text/loadingtexts.h"
#include "tools/text/textwriter.h"

// The "trivia" table's rows for those questions (five rows a question, under the key hash of the
// question's number); the correct answer's second key is 0xCB106BBB, the others' their place.
std::vector<KEYED_STRING_ROW> LoadingWriter_TriviaRows(const std::vector<LOADING_TRIVIA_QUESTION>& questions);

struct LOADING_ARCHIVE_CONTENT {
    std::vector<KEYED_STRING_ROW> trivia;  // empty: no "trivia" table
    bool layouts = true;
    float tipOffSeconds = 12.6f;  // the tip-off model's length
};
LOADING_ARCHIVE_CONTENT LoadingWriter_SampleContent();
std::vector<uint8_t> LoadingWriter_SceneArchive(const LOADING_ARCHIVE_CONTENT& content);

// "loading_standees.iff": a portrait "home_%04d" and "away_%04d" for each player number.
std::vector<uint8_t> LoadingWriter_StandeesArchive(const std::vector<uint16_t>& numbers);
// "loading_movies.iff": a movie "loading_%d" of `frames` frames (30 a second) for each number.
std::vector<uint8_t> LoadingWriter_MoviesArchive(const std::vector<uint16_t>& numbers, int32_t frames);

// The sample folder's loading archives: portraits of every roster player, two-second movies of
// the first three players of each league team.
struct LOADING_SAMPLE_PLAYERS {
    std::vector<uint16_t> portraits;
    std::vector<uint16_t> movies;
};
// "loading.iff", "loading_standees.iff" and "loading_movies.iff" into the folder; false when one
// cannot be written.
// "DirectorLoadingAnimation.iff": the loading director script ("LoadingAnimation"), which on the
// tip-off's event queues both teams' introductions, sets the two markers and has the announcer
// speak.
inline constexpr const char* LOADINGWRITER_SCRIPT_NAME = "LoadingAnimation";
inline constexpr uint32_t LOADINGWRITER_SCRIPT_ID = 0x4C4F4144u;
enum : uint16_t {
    LOADINGWRITER_FN_QUEUE_LINE = 260,       // line id, variant
    LOADINGWRITER_FN_QUEUE_TEAM_LINE = 261,  // kind 0-3, home flag
    LOADINGWRITER_FN_SET_MARKER = 262,       // marker 0 or 1
    LOADINGWRITER_FN_SPEAK = 263,
};
inline constexpr uint32_t LOADINGWRITER_EVENT_TIPOFF = 152;
struct DIRSCRIPT;
DIRSCRIPT LoadingWriter_DirectorScript();
std::vector<uint8_t> LoadingWriter_DirectorArchive();
// "loading_audio.iff": the announcer's bank and line index (the four team lines, a take per team
// number 1-31 and the home and away takes), over the short tone lines of "loading_audio.bin",
// whose bytes come back in *file.
inline constexpr uint32_t LOADINGWRITER_ANNOUNCER_BANK = 0x4D1A3404u;
inline constexpr int32_t LOADINGWRITER_TEAM_LINES[4] = {65116, 65160, 65227, 65228};
inline constexpr uint16_t LOADINGWRITER_HOME_TAKE = 600;
inline constexpr uint16_t LOADINGWRITER_AWAY_TAKE = 601;
inline constexpr float LOADINGWRITER_LINE_SECONDS = 1.5f;
struct SPEECHWRITER_INDEX;
SPEECHWRITER_INDEX LoadingWriter_AnnouncerLines();
std::vector<uint8_t> LoadingWriter_AudioArchive(std::vector<uint8_t>* file);
bool LoadingWriter_SaveAll(const std::string& folder, const LOADING_SAMPLE_PLAYERS& players);
