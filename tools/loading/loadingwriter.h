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
bool LoadingWriter_SaveAll(const std::string& folder, const LOADING_SAMPLE_PLAYERS& players);
