// Writer of the franchise's saved image, from the documented layout: user slots, finance values,
// inbox messages, news items, contract offers and the power ranking, with the records book behind the image, for
// tests and the fuzzer's seeds.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/saves/leagueblocks.h"

struct FRANCHISE_IMAGE_NEWS {
    int32_t list = 30;   // 0-29 a team's list, 30 the league's
    bool pending = false;
    int32_t type = 26;
    uint32_t date = 0;
    int32_t priority = 16;
    uint32_t subject = 0xE0E861BDu;
    // (kind, value) pairs; references are offsets into the roster image.
    std::vector<std::pair<int32_t, int32_t>> params;
};

// One contract offer in its 28-byte saved form: team a league index (255 none), player a roster
// index (0xFFFF none).
struct FRANCHISE_IMAGE_OFFER {
    int32_t state = 1;
    int32_t kind = 4;
    int32_t structure = 1;
    int32_t option = 0;
    int32_t noTrade = 0;
    int32_t role = 3;
    int32_t roleLevel = 0;
    int32_t team = 0;
    int32_t player = 0;
    int32_t salary = 1000000;
    int32_t years = 2;
    int32_t daysToDecision = 0;
    int32_t userSubmitted = 0;
};

struct FRANCHISE_IMAGE_SPEC {
    int32_t userTeam = 0;  // league index of slot 0's team, 255 none
    int32_t salaryCap = 58680000;
    int32_t inboxMessages = 0;  // messages without arguments in slot 0, of the free-agents type
    int32_t inboxCountWord = -1;  // when not -1, the stored count of slot 0 as given (a bad one too)
    std::vector<FRANCHISE_IMAGE_NEWS> news;
    int32_t publishedCountByte = -1;  // when not -1, the league list's stored published count as given
    int32_t rankedTeams = 0;          // the first teams ranked in league order
    std::vector<std::pair<uint32_t, LEAGUE_RECORD_ROW_SPEC>> records;  // rows of the records book
    std::vector<FRANCHISE_IMAGE_OFFER> offers;  // the first contract offer records
};

std::vector<uint8_t> FranchiseImage_Write(const FRANCHISE_IMAGE_SPEC& spec);
