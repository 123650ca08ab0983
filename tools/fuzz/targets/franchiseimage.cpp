// The franchise's saved image on the sample league: an image that unpacks holds every count
// within its list and every reference on a record of the loaded roster, publishes, finds its mail
// and packs back to an image that unpacks to the same record.
#include <cstring>
#include <memory>

#include "hpl/code/gamemodes/contracts.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/franchisesave.h"
#include "hpl/code/gamemodes/inbox.h"
#include "hpl/code/gamemodes/news.h"
#include "hpl/code/gamemodes/trade.h"
#include "hpl/code/gamemodes/traderequest.h"
#include "tools/fuzz/targets/league_fuzz.h"
#include "tools/saves/franchiseimage.h"

namespace {

// Sets franchise mode and enters the first 32 roster teams at most, each at its own roster index.
// GameMode_GetTeamIndex in CheckRecord looks trade and offer teams up among these, so this has to
// run while the roster is loaded and before those checks.
void EnterLeague()
{
    GameMode_SetType(LEAGUE_MODE_FRANCHISE);
    for (int32_t i = 0; i < Roster_GetTeamCount() && i < 32; ++i) GameMode_SetTeam(i, Roster_GetTeam(i));
}

// Byte distance of a record from the start of the roster image: a record 512 bytes in gives 512.
// The record must lie inside the loaded image, or the subtraction means nothing.
int32_t OffsetOf(const void* record)
{
    return static_cast<int32_t>(static_cast<const uint8_t*>(record) - reinterpret_cast<const uint8_t*>(Roster_GetImage()));
}

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    // The offsets can only be taken while the league is loaded. They are plain integers, so they
    // stay usable after LeagueFuzz_End, when the images are written.
    LeagueFuzz_Begin();
    const int32_t team0 = OffsetOf(Roster_GetTeam(0)), team1 = OffsetOf(Roster_GetTeam(1));
    const int32_t player = OffsetOf(Roster_GetPlayer(3));
    LeagueFuzz_End();
    out->push_back(FranchiseImage_Write(FRANCHISE_IMAGE_SPEC{}));
    FRANCHISE_IMAGE_SPEC busy;
    busy.inboxMessages = 5;
    busy.rankedTeams = 2;
    FRANCHISE_IMAGE_NEWS result;
    result.type = 21;
    // Each pair is a kind and a value: here kind 7 goes with team offsets and kind 4 with a player
    // offset.
    result.params = {{7, team0}, {7, team1}, {1, 101}, {1, 99}, {4, player}, {2, 31}};
    busy.news.push_back(result);
    // push_back copied the item, so changing the list here affects only the second copy.
    result.list = 0;
    busy.news.push_back(result);
    FRANCHISE_IMAGE_NEWS pending;
    pending.pending = true;
    pending.params = {{7, team1}};
    busy.news.push_back(pending);
    FRANCHISE_IMAGE_OFFER offer;
    offer.player = 3;
    busy.offers.push_back(offer);
    // The second offer keeps player 3 from the first, which gives one player two offers in
    // different states.
    offer.state = 7;
    offer.team = 1;
    offer.option = 2;
    offer.daysToDecision = 3;
    offer.userSubmitted = 1;
    busy.offers.push_back(offer);
    out->push_back(FranchiseImage_Write(busy));
}

// Checks the global franchise state in place. Run calls it twice, after unpacking and again after
// publishing, so it must hold for both.
void CheckRecord()
{
    const FRANCHISE_STATE* s = Franchise_GetState();
    for (int32_t l = 0; l < NEWS_LISTS; ++l) {
        // The stored counts are checked before the loop below walks the published items.
        FUZZ_CHECK(s->published[l].count >= 0 && s->published[l].count <= NEWS_LIST_CAPACITY, "published count %d", s->published[l].count);
        FUZZ_CHECK(s->pending[l].count >= 0 && s->pending[l].count <= NEWS_LIST_CAPACITY, "pending count %d", s->pending[l].count);
        for (int32_t i = 0; i < News_GetPublishedCount(l); ++i) {
            const NEWS_ITEM* item = News_GetPublished(l, i);
            for (int32_t n = 0; n < NEWS_PARAMS; ++n) {
                // A null result means the parameter names no team and is passed over; only a team
                // that is returned has to be in the roster.
                if (const TEAM_RECORD* t = News_GetNthTeam(item, n)) FUZZ_CHECK(Roster_GetTeamIndex(t) >= 0, "team reference");
                if (const PLAYER_RECORD* p = News_GetNthPlayer(item, n)) FUZZ_CHECK(Roster_GetPlayerIndex(p) >= 0, "player reference");
            }
            char photo[96];
            News_ChoosePhoto(item, photo, static_cast<int32_t>(sizeof photo));
        }
    }
    for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot) {
        FUZZ_CHECK(s->inboxCount[slot] >= 0 && s->inboxCount[slot] <= INBOX_CAPACITY, "inbox count %d", s->inboxCount[slot]);
        // The count may equal INBOX_CAPACITY when the inbox is full, but the next index must stay
        // strictly below it.
        FUZZ_CHECK(s->inboxNext[slot] >= 0 && s->inboxNext[slot] < INBOX_CAPACITY, "inbox index %d", s->inboxNext[slot]);
    }
    for (const TRADE_RECORD& r : s->trades) {
        bool toItself = false;
        for (const TRADE_ITEM& item : r.items) {
            if (item.sender != nullptr) FUZZ_CHECK(GameMode_GetTeamIndex(item.sender) >= 0, "trade team");
            if (item.player != nullptr) FUZZ_CHECK(Roster_GetPlayerIndex(item.player) >= 0, "trade player");
            // The null test keeps an empty item, with sender and receiver both null, from counting
            // as a team trading with itself. One such item marks the whole record.
            toItself = toItself || (item.sender != nullptr && item.sender == item.receiver);
        }
        // Kept as stored, a team trading with itself is never a trade.
        if (toItself) FUZZ_CHECK(!Trade_Validate(&r, 0, nullptr), "a team trading with itself is a valid trade");
    }
    for (int32_t i = 0; i < CONTRACT_OFFERS; ++i) {
        const CONTRACT_OFFER* o = Contract_GetOffer(i);
        // Free slots are skipped, so the player, team and kind rules bind only offers in use.
        if (Contract_IsOfferFree(o)) continue;
        FUZZ_CHECK(o->player != nullptr && Roster_GetPlayerIndex(o->player) >= 0, "offer player");
        FUZZ_CHECK(o->team != nullptr && GameMode_GetTeamIndex(o->team) >= 0, "offer team");
        FUZZ_CHECK(o->kind >= 0 && o->kind < OFFER_KINDS, "offer kind %d", o->kind);
        Contract_GetInterest(o);
        // Terms come back as stored; those no contract can hold are refused.
        const bool terms = o->years >= 1 && o->years <= CONTRACT_MAX_YEARS && o->structure >= OFFER_STRUCTURE_FIRST &&
                           o->structure <= OFFER_STRUCTURE_LAST && o->option >= OPTION_NONE && o->option <= OPTION_ROOKIE_SCALE &&
                           o->salary > 0;
        const int32_t valid = Contract_ValidateOffer(const_cast<CONTRACT_OFFER*>(o), 0, nullptr, 1);
        // The rule runs one way: an offer of 0 years must be refused, while one with its terms in
        // range may still be refused for other reasons.
        FUZZ_CHECK(terms || !valid, "an offer with terms out of range is valid");
    }
    FUZZ_CHECK(s->tradeRequestCount >= 0 && s->tradeRequestCount <= TRADE_REQUEST_CAPACITY, "request count %d", s->tradeRequestCount);
    for (int32_t i = 0; i < s->tradeRequestCount; ++i) {
        const TRADE_REQUEST& r = s->tradeRequests[i];
        FUZZ_CHECK(r.player != nullptr && Roster_GetPlayerIndex(r.player) >= 0, "request player");
        FUZZ_CHECK(r.rumourCount >= 0 && r.rumourCount <= TRADE_RUMOURS, "rumour count %d", r.rumourCount);
        // Null means no pending trade. The end is exclusive, so a pointer to trades +
        // TRADE_RECORDS fails.
        FUZZ_CHECK(r.pendingTrade == nullptr || (r.pendingTrade >= s->trades && r.pendingTrade < s->trades + TRADE_RECORDS),
                   "pending trade outside the records");
    }
    // The results are dropped; these calls exercise the inbox walks once its counts and indexes
    // have passed.
    Inbox_CountUnread();
    for (int32_t n = 0; n < 4; ++n) Inbox_FindBySender(Franchise_GetActiveTeam(), n, 0);
}

void Run(const uint8_t* data, uint32_t size)
{
    LeagueFuzz_Begin();
    EnterLeague();
    const std::vector<uint8_t> block = LeagueFuzz_Block(data, size, FRANCHISE_SAVE_BLOCK_SIZE);
    if (Franchise_UnpackSaveImage(block.data(), FRANCHISE_SAVE_BLOCK_SIZE)) {
        CheckRecord();
        std::vector<uint8_t> again(FRANCHISE_SAVE_BLOCK_SIZE);
        Franchise_PackSaveImage(again.data());
        auto first = std::make_unique<FRANCHISE_STATE>();
        std::memcpy(first.get(), Franchise_GetState(), sizeof(FRANCHISE_STATE));
        // Unpacks the packed image over the live state, then packs that again. The comparison is
        // between the two packed images, not with the input, whose bytes may differ from what
        // packing writes.
        FUZZ_CHECK(Franchise_UnpackSaveImage(again.data(), FRANCHISE_SAVE_BLOCK_SIZE), "a packed image does not unpack");
        std::vector<uint8_t> third(FRANCHISE_SAVE_BLOCK_SIZE);
        Franchise_PackSaveImage(third.data());
        FUZZ_CHECK(again == third, "an image packed from its own unpacking differs");
        // Publishing comes after the round trip so that its changes to the record cannot affect
        // the comparison.
        News_PublishDay(0, 0, nullptr);
        CheckRecord();
    }
    // The state is global and holds pointers to roster records, so it is zeroed before the league
    // ends, also when the image was refused. Otherwise the next input would start from this one's
    // leftovers.
    std::memset(Franchise_GetState(), 0, sizeof(FRANCHISE_STATE));
    LeagueFuzz_End();
}

const FUZZ_TARGET kTarget = {"franchiseimage", Seeds, Run, FRANCHISE_SAVE_BLOCK_SIZE};

}  // namespace

FUZZ_REGISTER(kTarget)
