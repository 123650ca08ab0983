/*
 * Builds the image in one zeroed buffer of FRANCHISE_SAVE_IMAGE_SIZE bytes by writing values at
 * fixed offsets. The "none" markers go in first, where a zero would read as a real index, and the
 * values of the spec follow. News items are placed through running counters, one per list, which
 * are then stored as the list counts. The records book is appended last, so the result is longer
 * than the image proper by the size of the book.
 */
#include "tools/saves/franchiseimage.h"

#include <cstring>

#include "hpl/code/gamemodes/franchisesave.h"
#include "tools/saves/leagueblocks.h"

namespace {

// The type of the argument decides how many bytes are written, which is why callers spell out
// uint16_t or int32_t. Nothing checks the range: at plus the size of T must lie inside the image.
template <typename T>
void Put(std::vector<uint8_t>* image, uint32_t at, T value)
{
    std::memcpy(image->data() + at, &value, sizeof value);
}

constexpr uint32_t kItemBytes = 88, kListBytes = 12 * kItemBytes, kMessageBytes = 64, kSlots = 8;

}  // namespace

std::vector<uint8_t> FranchiseImage_Write(const FRANCHISE_IMAGE_SPEC& spec)
{
    std::vector<uint8_t> image(FRANCHISE_SAVE_IMAGE_SIZE, 0);
    // No draft pick made, no salary owed, no exception signing.
    for (uint32_t i = 0; i < 60; ++i) Put(&image, FRANCHISE_IMAGE_PICKS_MADE + 2u * i, uint16_t{0xFFFF});
    // The stride is 12 bytes but only the first two of each entry are marked; the other ten stay
    // zero.
    for (uint32_t e = 0; e < 300; ++e) Put(&image, FRANCHISE_IMAGE_OWED + 12u * e, uint16_t{0xFFFF});
    for (uint32_t t = 0; t < 30; ++t) Put(&image, FRANCHISE_IMAGE_EXCEPTIONS + 2u * t, uint16_t{0xFFFF});
    // An empty comparison table: no name in any pair.
    for (uint32_t i = 0; i < 300; ++i) Put(&image, FRANCHISE_IMAGE_COMPARISON + 4u * i, int32_t{-1});
    Put(&image, FRANCHISE_IMAGE_FINANCE, spec.salaryCap);
    Put(&image, FRANCHISE_IMAGE_SLOTS, static_cast<uint32_t>(spec.userTeam));
    for (uint32_t slot = 1; slot < 40; ++slot) Put(&image, FRANCHISE_IMAGE_SLOTS + 12u * slot, uint32_t{255});
    for (uint32_t slot = 0; slot < kSlots; ++slot) Put(&image, FRANCHISE_IMAGE_ROLE_CHANGES + 4u * slot, int32_t{10});
    // Clamped to 0-100 because the loop below turns the number straight into offsets.
    const int32_t messages = spec.inboxMessages < 0 ? 0 : spec.inboxMessages > 100 ? 100 : spec.inboxMessages;
    for (int32_t m = 0; m < messages; ++m) {
        // Messages are interleaved by slot: the eight slots' first messages, then their second
        // ones. Slot 0 therefore advances 64 x 8 = 512 bytes a message, and its message 3 starts
        // 1,536 bytes into the inbox.
        const uint32_t at = FRANCHISE_IMAGE_INBOX + kMessageBytes * static_cast<uint32_t>(m) * kSlots;
        Put(&image, at, int32_t{14});                                // type: upcoming free agents
        Put(&image, at + 4, static_cast<uint32_t>(0x0A4C0000u + static_cast<uint32_t>(m)));
        Put(&image, at + 8, int32_t{1});                             // unread
    }
    // The next position wraps: 7 messages give 7, a full inbox of 100 gives 0.
    Put(&image, FRANCHISE_IMAGE_INBOX_NEXT, messages % 100);
    // An override is stored unclamped, so it can disagree with the messages written above.
    Put(&image, FRANCHISE_IMAGE_INBOX_COUNTS, spec.inboxCountWord != -1 ? spec.inboxCountWord : messages);
    uint8_t published[31] = {}, pending[31] = {};
    for (const FRANCHISE_IMAGE_NEWS& n : spec.news) {
        if (n.list < 0 || n.list > 30) continue;
        // A reference into one of the two counter arrays: it is the item's position now and the
        // stored count after the loop. A thirteenth item for the same list is dropped.
        uint8_t& count = n.pending ? pending[n.list] : published[n.list];
        if (count >= 12) continue;
        const uint32_t base = n.pending ? FRANCHISE_IMAGE_PENDING : FRANCHISE_IMAGE_PUBLISHED;
        // Example: the third item of list 30 has count 2 and lands 30 x 1,056 + 2 x 88 = 31,856
        // bytes past the base.
        const uint32_t at = base + static_cast<uint32_t>(n.list) * kListBytes + count * kItemBytes;
        Put(&image, at, n.type);
        Put(&image, at + 4, n.date);
        Put(&image, at + 8, static_cast<int32_t>(n.params.size() > 8 ? 8 : n.params.size()));
        Put(&image, at + 12, n.priority);
        Put(&image, at + 20, n.subject);
        // Eight pairs from byte 24 end exactly at byte 88, so a ninth would run into the next
        // item.
        for (size_t p = 0; p < n.params.size() && p < 8; ++p) {
            Put(&image, at + 24 + 8u * static_cast<uint32_t>(p), n.params[p].first);
            Put(&image, at + 28 + 8u * static_cast<uint32_t>(p), n.params[p].second);
        }
        ++count;
    }
    // Applied after the loop, so a false count changes only the stored byte and not where items
    // were placed.
    if (spec.publishedCountByte != -1) published[30] = static_cast<uint8_t>(spec.publishedCountByte);
    std::memcpy(image.data() + FRANCHISE_IMAGE_PUBLISHED_COUNTS, published, 31);
    std::memcpy(image.data() + FRANCHISE_IMAGE_PENDING_COUNTS, pending, 31);
    for (uint32_t r = 0; r < 30; ++r) {
        // With rankedTeams 3 the bytes are 0, 1, 2 and then 255 for the other 27.
        image[FRANCHISE_IMAGE_RANKING + r] = static_cast<uint8_t>(static_cast<int32_t>(r) < spec.rankedTeams ? r : 255u);
        image[FRANCHISE_IMAGE_PREVIOUS_RANKING + r] = 255;
    }
    // Offers go in by position and those past 500 are ignored. Records without an offer stay zero,
    // which differs from a default FRANCHISE_IMAGE_OFFER.
    for (size_t i = 0; i < spec.offers.size() && i < 500; ++i) {
        const FRANCHISE_IMAGE_OFFER& o = spec.offers[i];
        const uint32_t at = FRANCHISE_IMAGE_OFFERS + 28u * static_cast<uint32_t>(i);
        image[at] = static_cast<uint8_t>(o.state);
        image[at + 1] = static_cast<uint8_t>(o.kind);
        image[at + 2] = static_cast<uint8_t>(o.structure);
        image[at + 3] = static_cast<uint8_t>(o.option);
        Put(&image, at + 4, o.noTrade);
        image[at + 8] = static_cast<uint8_t>(o.role);
        image[at + 9] = static_cast<uint8_t>(o.roleLevel);
        image[at + 10] = static_cast<uint8_t>(o.team);
        Put(&image, at + 12, static_cast<uint16_t>(o.player));
        Put(&image, at + 16, o.salary);
        image[at + 20] = static_cast<uint8_t>(o.years);
        image[at + 21] = static_cast<uint8_t>(o.daysToDecision);
        Put(&image, at + 24, o.userSubmitted);
    }
    Put(&image, FRANCHISE_IMAGE_CHAMPION, int32_t{5});
    const std::vector<uint8_t> book = LeagueBlocks_WriteRecordsBook(spec.records);
    image.insert(image.end(), book.begin(), book.end());
    return image;
}
