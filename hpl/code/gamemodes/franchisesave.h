// The franchise's saved form: one fixed-size little-endian image of the franchise record inside
// the league-mode block of the save data. References become league indices, roster indices or
// offsets into the loaded roster image; blocks the franchise does not keep yet stay zero.
#pragma once

#include <cstdint>

enum : uint32_t {
    FRANCHISE_SAVE_IMAGE_SIZE = 283760,
    // The saved block: the image with the records book behind it.
    FRANCHISE_SAVE_BLOCK_SIZE = FRANCHISE_SAVE_IMAGE_SIZE + 13240,
    // Offsets the writers in tools/ and the loader share.
    FRANCHISE_IMAGE_PICKS_MADE = 48,
    FRANCHISE_IMAGE_FINANCE = 536,
    FRANCHISE_IMAGE_SLOTS = 568,
    FRANCHISE_IMAGE_ROLE_CHANGES = 1048,
    FRANCHISE_IMAGE_TRADES = 1080,
    FRANCHISE_IMAGE_OFFERS = 4600,
    FRANCHISE_IMAGE_OWED = 18600,
    FRANCHISE_IMAGE_EXCEPTIONS = 22200,
    FRANCHISE_IMAGE_INBOX_NEXT = 26148,
    FRANCHISE_IMAGE_INBOX_COUNTS = 26180,
    FRANCHISE_IMAGE_INBOX = 26212,
    FRANCHISE_IMAGE_TRANSACTION_COUNT = 77412,
    FRANCHISE_IMAGE_TRANSACTIONS = 77416,
    FRANCHISE_IMAGE_COMPARISON = 197780,  // 150 pairs of name-table indices, -1 none
    FRANCHISE_IMAGE_RANKING = 198980,
    FRANCHISE_IMAGE_PREVIOUS_RANKING = 199010,
    FRANCHISE_IMAGE_RANKING_DATE = 199040,
    FRANCHISE_IMAGE_GOALS = 199044,
    FRANCHISE_IMAGE_GOAL_POINTS = 200100,
    FRANCHISE_IMAGE_SETTINGS = 200116,
    FRANCHISE_IMAGE_PUBLISHED_COUNTS = 200796,
    FRANCHISE_IMAGE_PUBLISHED = 200828,
    FRANCHISE_IMAGE_PENDING_COUNTS = 233564,
    FRANCHISE_IMAGE_PENDING = 233596,
    FRANCHISE_IMAGE_TRADE_REQUESTS = 266332,
    FRANCHISE_IMAGE_CHAMPION = 282208,
    FRANCHISE_IMAGE_TEAM_HISTORY = 282224,  // in the block older saves left zero: no history
    FRANCHISE_IMAGE_TOP_STORIES = 283476,
    FRANCHISE_IMAGE_TOP_STORY_COUNT = 283740,
};

// The saved image as it lies in the save data: the fields at the offsets above, little-endian,
// the bytes between them zero.
struct FRANCHISE_SAVE_IMAGE {
    uint8_t bytes[FRANCHISE_SAVE_IMAGE_SIZE];
};
static_assert(sizeof(FRANCHISE_SAVE_IMAGE) == FRANCHISE_SAVE_IMAGE_SIZE);

// The image and the records book behind it.
int32_t Franchise_GetSaveSize();
// Writes the image and the records book (Franchise_GetSaveSize() bytes).
void Franchise_PackSaveImage(uint8_t* destination);
// Only in the franchise mode: rebuilds the record and the records book from a saved block. A block
// of the wrong size, a count past its list, a team outside the league, a player past the roster or
// a reference outside the roster image refuses the whole block with an error and changes nothing;
// references inside the roster that name no record of their kind read as none.
int32_t Franchise_UnpackSaveImage(const uint8_t* source, uint32_t size);
const char* Franchise_GetLoadError();
// A roster image loaded over the one the franchise record refers to: the record is cleared (a
// saved franchise loaded with the roster is unpacked into it afterwards).
void Franchise_ResetAfterRoster();

// Fills the save data's slots for the franchise.
void FranchiseSave_InstallSaveSlots();
