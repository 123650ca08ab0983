/*
 * Packs the franchise state into its saved image and unpacks it again, with sound, damaged and
 * unusual data. Most tests fill the live state or write an image from a spec, overwrite or reset
 * what must come back, unpack, and then compare fields or pack once more and compare bytes.
 * Packing and unpacking both work on the one global franchise state and reach into the roster,
 * prospect list and records book, so expected values are copied out before anything is reset. A
 * refused image has to leave that state exactly as it was.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "common/code/gamemodes/recordsbook.h"
#include "common/code/roster/playerrec.h"
#include "common/code/roster/teamrec.h"
#include "hpl/code/gamemodes/contracts.h"
#include "hpl/code/gamemodes/draft.h"
#include "hpl/code/gamemodes/franchisesave.h"
#include "hpl/code/gamemodes/inbox.h"
#include "hpl/code/gamemodes/news.h"
#include "hpl/code/gamemodes/prospects.h"
#include "hpl/code/gamemodes/trade.h"
#include "tests/hpl/gamemodes/franchise_fixture.h"
#include "tools/saves/franchiseimage.h"

namespace {

class FranchiseSaveTest : public FranchiseTest {
protected:
    static int32_t OffsetOf(const void* record)
    {
        // A reference into the roster is saved as a byte offset from the start of the roster
        // image. This gives the offset for a record, so the record must lie inside the image that
        // is loaded now.
        return static_cast<int32_t>(static_cast<const uint8_t*>(record) - reinterpret_cast<const uint8_t*>(Roster_GetImage()));
    }
};

TEST_F(FranchiseSaveTest, AnImageUnpacksToTheRecordItWasPackedFrom)
{
    StartWithUsers({1, 3});
    // Publishing moves the first headline to the published lists, and the one posted after it
    // stays pending, so both kinds of list have something to bring back.
    News_PostHeadline7(Player(1, 2), Team(1), NEWS_SUBJECT_PLAIN);
    News_PublishDay(0, 0, nullptr);
    News_PostHeadline14(Player(3, 0), Team(3), NEWS_SUBJECT_PLAIN);
    // The message has a string first and a player second, which is why the player is looked up as
    // argument 1 further down.
    const INBOX_ARG_ENTRY args[] = {{u"Max", Inbox_AddStringArg}, {Player(1, 1), Inbox_AddPlayerArg}};
    Inbox_Post(INBOX_TYPE_INJURED_TEAMCANPLAY, Team(1), args, 2);
    Franchise_SetSetting(FRANCHISE_SETTING_DRAFT, 1, 1);
    auto before = std::make_unique<FRANCHISE_STATE>();
    std::memcpy(before.get(), Franchise_GetState(), sizeof(FRANCHISE_STATE));

    std::vector<uint8_t> image(FRANCHISE_SAVE_BLOCK_SIZE);
    Franchise_PackSaveImage(image.data());
    // The state is filled with a pattern rather than zeros, so a field that unpacking forgets
    // stands out instead of passing as empty. It also means unpacking cannot lean on anything the
    // old state held.
    std::memset(Franchise_GetState(), 0xA5, sizeof(FRANCHISE_STATE));
    ASSERT_EQ(Franchise_UnpackSaveImage(image.data(), FRANCHISE_SAVE_BLOCK_SIZE), 1);
    const FRANCHISE_STATE* s = Franchise_GetState();
    for (int32_t l = 0; l < NEWS_LISTS; ++l) {
        ASSERT_EQ(s->published[l].count, before->published[l].count) << "list " << l;
        ASSERT_EQ(s->pending[l].count, before->pending[l].count) << "list " << l;
        // Only the items up to the count are compared; the places behind them carry no news, and
        // their bytes are not part of the promise.
        EXPECT_EQ(std::memcmp(s->published[l].items, before->published[l].items, sizeof(NEWS_ITEM) * s->published[l].count), 0)
            << "the published items of list " << l << " come back whole";
        EXPECT_EQ(std::memcmp(s->pending[l].items, before->pending[l].items, sizeof(NEWS_ITEM) * s->pending[l].count), 0);
    }
    EXPECT_EQ(News_GetNthPlayer(&s->pending[NEWS_LEAGUE_LIST].items[0], 0), Player(3, 0));
    EXPECT_EQ(std::memcmp(s->slots, before->slots, sizeof s->slots), 0);
    EXPECT_EQ(std::memcmp(s->finance, before->finance, sizeof s->finance), 0);
    // The setting was made for the second user slot, index 1, so a mix-up of the slots would show.
    EXPECT_EQ(s->settings[FRANCHISE_SETTING_DRAFT][1], 1);
    EXPECT_EQ(s->inboxCount[0], before->inboxCount[0]);
    // inboxNext is the place the next message will take, so the newest message is one before it.
    // This holds while the index has not wrapped round to 0.
    const INBOX_MESSAGE& m = s->inbox[0][s->inboxNext[0] - 1];
    EXPECT_EQ(m.type, INBOX_TYPE_INJURED_TEAMCANPLAY);
    // The argument keeps the player as an integer that holds his address, so it has to be turned
    // back into a pointer to be compared. After loading it must be the live record and not a saved
    // offset.
    EXPECT_EQ(reinterpret_cast<const PLAYER_RECORD*>(static_cast<uintptr_t>(m.args[1].value)), Player(1, 1));
    EXPECT_EQ(s->topStoryCount, 0) << "top stories wait for the next publishing";
    EXPECT_EQ(Franchise_GetActiveTeam(), GameMode_GetFirstFlaggedTeam());
}

TEST_F(FranchiseSaveTest, ABadBlockIsRefusedWithAnErrorAndChangesNothing)
{
    StartWithUsers({0});
    News_PostHeadline7(Player(0, 2), Team(0), NEWS_SUBJECT_PLAIN);
    News_PublishDay(0, 0, nullptr);
    auto before = std::make_unique<FRANCHISE_STATE>();
    std::memcpy(before.get(), Franchise_GetState(), sizeof(FRANCHISE_STATE));
    // Players are numbered from zero, so the count itself is the first number that names nobody:
    // the nearest bad value, which a check that is off by one would let through.
    const uint16_t pastRoster = static_cast<uint16_t>(Roster_GetPlayerCount());
    // A case is a spec for the image writer, bytes to overwrite at one position, and a number of
    // bytes to drop from the end. Each case uses just what it needs to bring in its single fault.
    struct CASE {
        const char* fault;
        FRANCHISE_IMAGE_SPEC spec;
        uint32_t pokeAt;  // 0: no poke
        std::vector<uint8_t> poke;
        size_t cut;  // bytes taken off the end
    };
    // These four faults can be expressed in the writer's spec. The others in the table are put
    // into a finished image as raw bytes.
    FRANCHISE_IMAGE_SPEC inbox, published, offset, slotTeam;
    inbox.inboxCountWord = 4000;
    published.publishedCountByte = 200;
    offset.news.push_back(FRANCHISE_IMAGE_NEWS{});
    // The offset is close to the largest signed 32-bit value, far beyond the end of any roster
    // image.
    offset.news.back().params = {{NEWS_STAFF, 0x7FFFFFF0}};
    slotTeam.userTeam = 40;
    // Numbers are poked with the low byte first: a player count of 300, which is 0x012C, would go
    // in as 0x2C, 0x01. In the last case the bytes F0 FF FF 7F spell the same far offset,
    // 0x7FFFFFF0, as the news fault above.
    const CASE cases[] = {
        {"inbox count above its capacity", inbox, 0, {}, 0},
        {"news count above its capacity", published, 0, {}, 0},
        {"reference outside the roster image", offset, 0, {}, 0},
        {"user slot team outside the league", slotTeam, 0, {}, 0},
        {"trade team outside the league", {}, FRANCHISE_IMAGE_TRADES + 8 + 6, {30}, 0},
        {"trade player past the roster", {}, FRANCHISE_IMAGE_TRADES + 8 + 4,
         {static_cast<uint8_t>(pastRoster), static_cast<uint8_t>(pastRoster >> 8)}, 0},
        {"power ranking team outside the league", {}, FRANCHISE_IMAGE_RANKING + 3, {31}, 0},
        {"draft pick of a prospect past the list", {}, FRANCHISE_IMAGE_PICKS_MADE + 8, {80, 0}, 0},
        {"exception signing past the roster", {}, FRANCHISE_IMAGE_EXCEPTIONS + 6,
         {static_cast<uint8_t>(pastRoster), static_cast<uint8_t>(pastRoster >> 8)}, 0},
        {"trade request count above its capacity", {}, FRANCHISE_IMAGE_TRADE_REQUESTS, {65}, 0},
        {"scouting trip to a prospect past the list", {}, 191416 + 8 * 9, {80, 0, 0, 0}, 0},
        {"prospect past the roster", {}, 191608 + 60 * 3, {static_cast<uint8_t>(pastRoster), static_cast<uint8_t>(pastRoster >> 8)}, 0},
        {"board place past the prospect list", {}, 196408 + 2, {80}, 0},
        {"workout invitation past the roster", {}, 196500 + 160 + 22 * 2,
         {static_cast<uint8_t>(pastRoster), static_cast<uint8_t>(pastRoster >> 8)}, 0},
        {"the records book cut off", {}, 0, {}, 1},
        {"a records book holder outside the roster image", {}, FRANCHISE_SAVE_IMAGE_SIZE, {0xF0, 0xFF, 0xFF, 0x7F}, 0},
    };
    for (const CASE& c : cases) {
        // The image is written anew for each case, so faults do not pile up and a refusal belongs
        // to the one named.
        std::vector<uint8_t> image = FranchiseImage_Write(c.spec);
        for (size_t i = 0; i < c.poke.size(); ++i) image[c.pokeAt + i] = c.poke[i];
        image.resize(image.size() - c.cut);
        EXPECT_EQ(Franchise_UnpackSaveImage(image.data(), static_cast<uint32_t>(image.size())), 0) << c.fault;
        EXPECT_STRNE(Franchise_GetLoadError(), "") << c.fault << ": a refusal says why";
        // The snapshot from before the loop is used for all the cases. A refusal that had already
        // stored part of an image would fail here, so the whole block must be checked before the
        // first field is changed.
        EXPECT_EQ(std::memcmp(Franchise_GetState(), before.get(), sizeof(FRANCHISE_STATE)), 0) << c.fault << ": the franchise is untouched";
    }
    // This image has no fault of its own, so the refusal below can only come from the league mode.
    const std::vector<uint8_t> sound = FranchiseImage_Write({});
    GameMode_SetType(LEAGUE_MODE_TOURNAMENT);
    EXPECT_EQ(Franchise_UnpackSaveImage(sound.data(), static_cast<uint32_t>(sound.size())), 0) << "only in the franchise";
}

TEST_F(FranchiseSaveTest, ReferencesInsideTheRosterThatNameNoRecordOfTheirKindReadAsNone)
{
    StartWithUsers({0});
    FRANCHISE_IMAGE_SPEC spec;
    FRANCHISE_IMAGE_NEWS item;
    // The second offset points four bytes into a team record. It lies inside the roster image, so
    // the load accepts it, unlike the far offset in the test before; but no player record starts
    // there, so it reads as null.
    item.params = {{NEWS_TEAM, OffsetOf(Team(2))}, {NEWS_PLAYER, OffsetOf(Team(2)) + 4}};
    spec.news.push_back(item);
    const std::vector<uint8_t> image = FranchiseImage_Write(spec);
    ASSERT_EQ(Franchise_UnpackSaveImage(image.data(), static_cast<uint32_t>(image.size())), 1) << Franchise_GetLoadError();
    const NEWS_ITEM& first = Franchise_GetState()->published[NEWS_LEAGUE_LIST].items[0];
    EXPECT_EQ(News_GetNthTeam(&first, 0), Team(2)) << "an offset of a team record names the team";
    EXPECT_EQ(News_GetNthPlayer(&first, 0), nullptr) << "an offset inside a team is no player";
}

TEST_F(FranchiseSaveTest, TheRecordsBookTravelsBehindTheImageAndTheBlockPacksBackAlike)
{
    StartWithUsers({2});
    GameMode_SetCurrentDate(Date_Make(2010, 1, 14, 12, 0));
    // As a single byte, -1 is stored as 0xFF; read back without its sign it would become 255.
    Franchise_GetState()->draftPick = -1;
    Franchise_GetState()->draftRound = 1;
    // One place is filled and its neighbour left empty in the signings, the owed salaries and the
    // picks, so that both a reference and the absence of one are checked.
    Franchise_GetState()->exceptionPlayers[1] = Player(1, 2);
    Franchise_GetState()->owed[2][0] = FRANCHISE_OWED_SALARY{Player(2, 3), 1500000, 1, 2};
    Franchise_GetState()->draftPicksMade[0][4] = ProspectList_GetEntry(7);
    float line[RECORDS_GAME_CATEGORIES];
    // The same high mark in all the categories makes sure that category 0, the one looked at
    // below, is beaten.
    for (float& v : line) v = 200.0f;  // past every built-in single-game mark
    RecordsBook_CheckGame(Player(2, 0), 0, line, GameMode_GetCurrentDate());
    // The row is copied, not pointed to, because the reset below rewrites the book.
    const RECORD_ROW held = *RecordsBook_GetRow(RECORDS_KIND_GAME, 0, RECORDS_LEAGUE_TABLE);
    ASSERT_EQ(Franchise_GetSaveSize(), int32_t(FRANCHISE_SAVE_IMAGE_SIZE + RecordsBook_GetSaveSize()));
    std::vector<uint8_t> image(static_cast<size_t>(Franchise_GetSaveSize()));
    Franchise_PackSaveImage(image.data());

    RecordsBook_Reset();
    // The date is moved away from the saved one, so finding January again proves that the load set
    // it.
    GameMode_SetCurrentDate(Date_Make(2011, 3, 1, 12, 0));
    ASSERT_EQ(Franchise_UnpackSaveImage(image.data(), static_cast<uint32_t>(image.size())), 1) << Franchise_GetLoadError();
    // The row is fetched again after the load and compared by value with the copy.
    const RECORD_ROW* back = RecordsBook_GetRow(RECORDS_KIND_GAME, 0, RECORDS_LEAGUE_TABLE);
    EXPECT_EQ(back->value, held.value) << "the league's single-game record comes back";
    EXPECT_EQ(back->lastName, held.lastName);
    EXPECT_EQ(GameMode_GetCurrentDate(), Date_Make(2010, 1, 14, 12, 0)) << "the calendar's date comes back";
    EXPECT_EQ(Franchise_GetState()->draftPick, -1) << "the draft pick is a signed byte";
    EXPECT_EQ(Franchise_GetState()->draftRound, 1);
    const FRANCHISE_STATE* s = Franchise_GetState();
    EXPECT_EQ(s->exceptionPlayers[1], Player(1, 2)) << "a team's exception signing comes back";
    EXPECT_EQ(s->exceptionPlayers[0], nullptr);
    EXPECT_EQ(s->owed[2][0].player, Player(2, 3));
    EXPECT_EQ(s->owed[2][0].salary, 1500000);
    EXPECT_EQ(s->owed[2][0].state, 1);
    EXPECT_EQ(s->owed[2][0].yearsLeft, 2);
    EXPECT_EQ(s->owed[2][1].player, nullptr);
    EXPECT_EQ(s->draftPicksMade[0][4], ProspectList_GetEntry(7)) << "a pick made names its prospect";
    EXPECT_EQ(s->draftPicksMade[0][5], nullptr);
    std::vector<uint8_t> again(image.size());
    Franchise_PackSaveImage(again.data());
    EXPECT_EQ(image, again) << "pack, unpack and pack again give the same block";
    // The records book is shared by all tests and this fixture does not reset it, so the test
    // clears its own marks.
    RecordsBook_Reset();
}

}  // namespace

namespace {

// Any byte other than zero must be read as 1. The values 7 and 255 would come through unchanged if
// the byte were simply copied into the flag.
TEST_F(FranchiseSaveTest, SavedFlagsComeBackAsZeroOrOne)
{
    StartWithUsers({1});
    std::vector<uint8_t> image(FRANCHISE_SAVE_BLOCK_SIZE);
    Franchise_PackSaveImage(image.data());
    struct CASE {
        uint8_t stored;
        int32_t flag;
    };
    for (const CASE c : {CASE{0, 0}, CASE{1, 1}, CASE{7, 1}, CASE{255, 1}}) {
        // The first two bytes of the image hold the two flags. Both get the same value, so one
        // loop covers them; the rest of the image stays as packed.
        image[0] = image[1] = c.stored;
        ASSERT_EQ(Franchise_UnpackSaveImage(image.data(), FRANCHISE_SAVE_BLOCK_SIZE), 1);
        EXPECT_EQ(Franchise_GetNewFranchiseFlag(), c.flag) << "byte " << int(c.stored);
        EXPECT_EQ(Franchise_IsTradingOpen(), c.flag) << "byte " << int(c.stored);
    }
}

}  // namespace

namespace {

// Saved in the middle of the draft: the class, its board, the picks made and the scouts' work
// come back, and the prospects already taken stay taken.
TEST_F(FranchiseSaveTest, AFranchiseSavedInTheDraftComesBackWithItsClassAndPicks)
{
    StartWithUsers({1});
    // The class: the players of a team let go, as a draft class the league has never seen.
    TEAM_RECORD* gone = Team(3);
    // The pointers are copied before the release, because the loop below still needs the players
    // once the team has let them go.
    std::vector<PLAYER_RECORD*> prospects(gone->players, gone->players + gone->playerCount);
    TeamRec_ReleasePlayers(gone);
    for (size_t k = 0; k < prospects.size(); ++k) {
        PlayerRec_SetTeam(prospects[k], nullptr);
        ProspectList_Register(prospects[k], static_cast<int32_t>(k));
    }
    // The board has to be ranked before the draft state is filled in, since the prospects used
    // below are chosen by their place on it. This is the one round expected after the load.
    ProspectList_BoardEvent(Date_Make(2010, 2, 1, 0, 0), 0, nullptr);
    FRANCHISE_STATE* s = Franchise_GetState();
    s->draftRound = 0;
    s->draftPick = 0;
    PROSPECT_ENTRY* first = ProspectList_GetBoardEntry(0);
    ASSERT_NE(first, nullptr);
    // The first pick may have changed hands, so the team comes from the ownership table and is not
    // assumed.
    TEAM_RECORD* picker = GameMode_GetTeam(s->pickOwnership[0][0][0][0]);
    ASSERT_NE(picker, nullptr);
    Draft_TakeProspect(picker, first, nullptr);
    // The points go in for team 1, the team of user slot 0, which is why they are read back as
    // points[0].
    ProspectList_AddPoints(ProspectList_GetBoardEntry(3), Team(1), 40);
    // A trip stores the prospect's index in the list and not his board place, so place 5 is first
    // turned into an index.
    s->scoutTrips[0][1] = FRANCHISE_SCOUT_TRIP{ProspectList_FindIndex(ProspectList_GetBoardEntry(5)->player), Date_Make(2010, 2, 9, 0, 0)};
    // Invitations name the player record itself, unlike the trips, so the saved form and the check
    // differ for the two.
    s->workoutPlans[0].invited[2][0] = ProspectList_GetBoardEntry(6)->player;
    s->workoutPlans[0].kind[2] = 3;
    s->workoutPlans[0].planned[3] = 1;
    // Counted after the pick, so the number already leaves out the prospect who was taken.
    const int32_t available = ProspectList_CountAvailable(5);
    std::vector<PLAYER_RECORD*> board;
    // Remembers the player at each place, with null for places past the class, so the order and
    // the empty end of the board are both compared later.
    for (int32_t place = 0; place < PROSPECT_BOARD; ++place)
        board.push_back(ProspectList_GetBoardEntry(place) != nullptr ? ProspectList_GetBoardEntry(place)->player : nullptr);
    std::vector<uint8_t> image(static_cast<size_t>(Franchise_GetSaveSize()));
    Franchise_PackSaveImage(image.data());

    // Clears the class from memory, so the board, the points and the taken prospect can only come
    // from the image.
    ProspectList_Reset();
    ASSERT_EQ(Franchise_UnpackSaveImage(image.data(), static_cast<uint32_t>(image.size())), 1) << Franchise_GetLoadError();
    EXPECT_EQ(ProspectList_CountAvailable(5), available) << "the prospect taken stays taken";
    EXPECT_EQ(ProspectList_GetBoardRound(), 1);
    for (int32_t place = 0; place < PROSPECT_BOARD; ++place) {
        const PROSPECT_ENTRY* e = ProspectList_GetBoardEntry(place);
        EXPECT_EQ(e != nullptr ? e->player : nullptr, board[place]) << "board place " << place;
    }
    // The pick has to name the same entry of the list as before, so the class must load into the
    // same places.
    EXPECT_EQ(Franchise_GetState()->draftPicksMade[0][0], first);
    EXPECT_EQ(ProspectList_GetBoardEntry(3)->points[0], 40) << "the slot's scouting comes back";
    EXPECT_EQ(Franchise_GetState()->workoutPlans[0].invited[2][0], board[6]);
    std::vector<uint8_t> again(image.size());
    Franchise_PackSaveImage(again.data());
    EXPECT_EQ(image, again) << "pack, unpack and pack again give the same block";
}

}  // namespace

namespace {

// Records another writer may leave: a zero-filled trade (team 0 giving player 0 to itself), a
// zero-filled offer, an offer in play that names no player, one whose terms no contract can
// hold. Each loads as stored and the image packs back byte for byte; the offer that names nobody
// stays out of play and the one with bad terms is refused when submitted.
TEST_F(FranchiseSaveTest, UnusualButWellFormedRecordsPackBackByteForByte)
{
    StartWithUsers({1});
    std::vector<uint8_t> image(static_cast<size_t>(Franchise_GetSaveSize()));
    Franchise_PackSaveImage(image.data());
    // The records of a kind lie one behind the other at a fixed size, so these two helpers find
    // record t or o by multiplying. The edits are made in the packed image, not in the live state.
    auto trade = [&](int32_t t) { return image.data() + FRANCHISE_IMAGE_TRADES + TRADE_SAVED_BYTES * t; };
    auto offer = [&](int32_t o) { return image.data() + FRANCHISE_IMAGE_OFFERS + CONTRACT_OFFER_SAVED_BYTES * o; };
    std::memset(trade(3), 0, TRADE_SAVED_BYTES);
    std::memset(offer(7), 0, CONTRACT_OFFER_SAVED_BYTES);
    // Writes one saved offer by hand: state, kind, structure and option in bytes 0 to 3, the team
    // in byte 10, the player number in 12 and 13, the salary in 16 to 19 and the years in byte 20.
    // The bytes not set stay zero.
    const auto fill = [](uint8_t* b, uint8_t state, uint8_t structure, uint8_t option, uint16_t player, uint8_t years) {
        std::memset(b, 0, CONTRACT_OFFER_SAVED_BYTES);
        b[0] = state;
        b[1] = OFFER_FREE_AGENT;
        b[2] = structure;
        b[3] = option;
        b[8] = 3;
        b[10] = 2;  // league team 2
        std::memcpy(b + 12, &player, 2);
        const int32_t salary = 2000000;
        std::memcpy(b + 16, &salary, 4);
        b[20] = years;
    };
    // The player number 0xFFFF stands for nobody, while the state says the offer has been
    // submitted.
    fill(offer(8), OFFER_SUBMITTED, 1, 0, 0xFFFF, 3);
    const uint16_t someone = static_cast<uint16_t>(Roster_GetPlayerIndex(Player(2, 1)));
    // The player is real here, but structure 9, option 6 and zero years are not terms of a
    // contract that can be signed.
    fill(offer(9), OFFER_OPEN, 9, 6, someone, 0);

    ASSERT_EQ(Franchise_UnpackSaveImage(image.data(), static_cast<uint32_t>(image.size())), 1) << Franchise_GetLoadError();
    std::vector<uint8_t> again(image.size());
    Franchise_PackSaveImage(again.data());
    // Unpacking may not tidy up what it finds: a record corrected on the way in would be written
    // out differently here.
    EXPECT_EQ(image, again) << "every record saves back as it was loaded";

    // Zero is a valid team and a valid player number, so a zero-filled trade is full, not empty.
    // All its items name the same team, which is why only one team is counted.
    EXPECT_EQ(Trade_CountItems(Trade_GetRecord(3)), TRADE_ITEMS) << "every zero-filled item names team 0 and player 0";
    EXPECT_EQ(Trade_CountTeams(Trade_GetRecord(3)), 1);
    EXPECT_EQ(Trade_Validate(Trade_GetRecord(3), 0, nullptr), 0) << "a team trading with itself is no trade";
    // The offer reads as free in play although its saved state was submitted, and the comparison
    // above shows that it is still written back as submitted. The stored form is therefore kept
    // beside the live one.
    EXPECT_EQ(Contract_GetOffer(8)->state, OFFER_FREE) << "an offer for nobody is out of play";
    CONTRACT_OFFER* bad = Contract_GetOffer(9);
    ASSERT_EQ(bad->player, Player(2, 1));
    EXPECT_EQ(bad->structure, 9) << "terms come back as stored";
    // Loading and submitting have different duties: the load keeps the odd terms, and the check of
    // the terms happens when the offer is submitted.
    EXPECT_EQ(Contract_SubmitOffer(bad, nullptr, 1), 0) << "and are refused when submitted";
    // Clearing must drop the stored form as well; otherwise the next save would bring back the
    // submitted offer.
    Contract_ClearOffer(Contract_GetOffer(8));
    Franchise_PackSaveImage(again.data());
    EXPECT_EQ(again[FRANCHISE_IMAGE_OFFERS + CONTRACT_OFFER_SAVED_BYTES * 8], OFFER_FREE) << "a cleared held offer saves as free";
}

}  // namespace

namespace {

// The documented writer's image with each record kind at its edges (the last league team, the
// largest salary and count, every offer state, kind, structure and option, a full inbox and news
// list, every team ranked, a records book row at its largest) loads and saves back byte for byte.
TEST_F(FranchiseSaveTest, AnImageWithEveryRecordKindAtItsEdgesSavesBackByteForByte)
{
    StartWithUsers({0});
    // Steps forward while the next league place is filled, so it ends on the last team before the
    // first gap, or on the last place of the league.
    int32_t lastTeam = 0;
    while (lastTeam + 1 < FRANCHISE_TEAMS && GameMode_GetTeam(lastTeam + 1) != nullptr) ++lastTeam;
    FRANCHISE_IMAGE_SPEC spec;
    spec.userTeam = lastTeam;
    spec.salaryCap = 0x7FFFFFFF;
    spec.inboxMessages = INBOX_CAPACITY;
    for (int32_t i = 0; i < 12; ++i) {
        FRANCHISE_IMAGE_NEWS n;
        // Even items go to list 29 with priority 0 and odd ones to list 30 with 255. Items 0, 3, 6
        // and 9 are pending, so each of the two lists gets two pending and four published items.
        n.list = i % 2 == 0 ? 29 : 30;
        n.pending = i % 3 == 0;
        n.priority = i % 2 == 0 ? 0 : 255;
        n.date = 0xFFFFFFFFu;
        spec.news.push_back(n);
    }
    spec.rankedTeams = lastTeam + 1;
    LEAGUE_RECORD_ROW_SPEC row;
    row.value = 0xFFFFFFFFu;
    row.month = 12;
    row.day = 31;
    row.year = 0xFFFF;
    spec.records = {{0, row}, {661, row}};
    // This is the highest player number that is still valid, one below the value the refusal cases
    // use.
    const int32_t lastPlayer = Roster_GetPlayerCount() - 1;
    // Goes through each pairing of state and kind, and derives the other fields from the two so
    // that their values vary as well.
    for (int32_t state = 0; state <= OFFER_SUBMITTED; ++state)
        for (int32_t kind = 0; kind < OFFER_KINDS; ++kind) {
            FRANCHISE_IMAGE_OFFER o;
            o.state = state;
            o.kind = kind;
            // The remainder runs from 0 to 3, so structures run from 1 to 4, while options start
            // at 0. State 1 with kind 2 gives structure 4 and option 1.
            o.structure = 1 + (state + kind) % 4;
            o.option = (state + 2 * kind) % 4;
            o.noTrade = kind % 2;
            o.role = kind;
            o.roleLevel = 7;
            // Since 5 times the state is odd exactly when the state is, this condition agrees with
            // the two below it. An even sum of state and kind gets the last team, the last player
            // and the largest salary; an odd sum gets team 0, player 0 and a salary of 1.
            o.team = (state * 5 + kind) % 2 == 0 ? lastTeam : 0;
            o.player = (state + kind) % 2 == 0 ? lastPlayer : 0;
            o.salary = (state + kind) % 2 == 0 ? 0x7FFFFFFF : 1;
            o.years = 1 + (state + kind) % CONTRACT_MAX_YEARS;
            o.daysToDecision = 255;
            o.userSubmitted = state % 2;
            spec.offers.push_back(o);
        }
    const std::vector<uint8_t> image = FranchiseImage_Write(spec);
    ASSERT_EQ(Franchise_UnpackSaveImage(image.data(), static_cast<uint32_t>(image.size())), 1) << Franchise_GetLoadError();
    std::vector<uint8_t> again(image.size());
    Franchise_PackSaveImage(again.data());
    for (size_t i = 0; i < image.size(); ++i) {
        // Stops at the first difference, so its index shows which record of the image to look at.
        ASSERT_EQ(again[i], image[i]) << "the first byte that differs: " << i;
    }
}

}  // namespace
