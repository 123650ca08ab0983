// The sample text tables' wording of the loading screens (notices, prompts, the trivia screen's
// header, labels and results) and the trivia questions with their answers.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/text/textwriter.h"

// One question: its text, then the correct answer, then three wrong ones (the table lists them in
// this order; the screen shuffles the places).
struct LOADING_TRIVIA_QUESTION {
    uint32_t question = 0;
    uint32_t answers[4] = {0, 0, 0, 0};  // text ids; answers[0] is the correct one
};

// The sample questions' text ids.
const std::vector<LOADING_TRIVIA_QUESTION>& LoadingTexts_SampleQuestions();
void LoadingTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german);
