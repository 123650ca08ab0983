// The online-game state's words and the player select over a real game session: choices that
// take, give back and move players, the limit of five a team, the snapshot a console sends, and
// the session monitor that keeps the choices aligned when a console leaves.
#include "common/code/online/onlinegame.h"

#include <gtest/gtest.h>

#include "common/code/online/onlinesession.h"

namespace {

// Runs the online-game words and the player select over a real session made in this process, with
// console 1 local and further consoles joined by descriptor. A choice names its console by address
// and an entry by team, slot and alternate; applying it takes the entry or gives it back. The
// select also keeps one place for each console, in the session's console order. Beginning the
// select clears the entries and follows the session, while ending it stops following but leaves
// the entries, an order that both teardown and several tests depend on.
ONLINE_NET_ADDRESS Address(uint32_t identity) { return {identity, 0x7F000001u, 1100, 0, {}}; }

class OnlineGameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OnlineSession_ResetAll();
        OnlineGame_Clear();
        const ONLINE_NET_ADDRESS local = Address(1);
        OnlineLink_SetLocalAddress(&local);
        // The session must be both the current game and the active one, since the select finds its
        // consoles through these globals and not through a parameter.
        session_ = OnlineSession_Create(ONLINESESSION_GAME, 0x7E57u);
        OnlineSession_SetCurrentGame(session_);
        OnlineSession_SetActive(session_);
        session_->AddLocalConsole(1);
    }
    void TearDown() override
    {
        // Ending first stops the monitor from following the session while it is reset. Entries
        // outlive an end, so the begin and end that follow are there to clear them for the next
        // test.
        PlayerSelect_End();
        OnlineSession_ResetAll();
        PlayerSelect_Begin();
        PlayerSelect_End();
        OnlineLink_SetLocalAddress(nullptr);
        OnlineGame_Clear();
    }
    // Consoles 2, 3, ... join, each with one user.
    ONLINECONSOLE* Join(const char16_t* name)
    {
        CONSOLE_DESCRIPTOR d = {};
        // The identity is the console count plus one, so with the local console present the first
        // to join is 2. Identities stay distinct only as long as nobody joins after a console has
        // left.
        d.address = Address(static_cast<uint32_t>(session_->consoleCount + 1));
        // The terminator is not copied; the zeroed descriptor supplies it.
        for (int32_t i = 0; name[i] != 0; ++i) d.pads[0].name[i] = name[i];
        d.userMask = 1;
        const CONSOLE_DESCRIPTOR_REF ref = {d.address, &d};
        return session_->AddConsole(&ref, 0);
    }
    // With selected at 1 the choice takes the entry, with 0 it gives it back.
    static PLAYERSELECT_CHOICE Choice(const ONLINECONSOLE* console, int32_t team, int32_t slot, int32_t alternate, int32_t selected)
    {
        PLAYERSELECT_CHOICE c = {};
        c.team = static_cast<uint8_t>(team);
        c.slot = static_cast<uint8_t>(slot);
        c.alternate = static_cast<uint8_t>(alternate);
        c.console = *console->GetAddress();
        c.selected = static_cast<uint8_t>(selected);
        return c;
    }
    static void Apply(const ONLINECONSOLE* console, int32_t team, int32_t slot, int32_t alternate, int32_t selected)
    {
        const PLAYERSELECT_CHOICE c = Choice(console, team, slot, alternate, selected);
        PlayerSelect_ApplyChoice(&c);
    }
    ONLINESESSION* session_ = nullptr;
};

TEST_F(OnlineGameTest, TheGameStartClearsTheWordsKeepsTheReadyTimeAndTheLeaveMarksItFinished)
{
    // The value is kept even though reading it answers 120 until a game is active. The start below
    // clears the side and the hold but not this one.
    OnlineMatch_SetReadyTime(42.0f);
    OnlineGame_SetSide(1);
    OnlineGame_SetHold(1);
    EXPECT_FLOAT_EQ(OnlineMatch_GetReadyTime(), 120.0f) << "no online game runs: whatever word 7 holds";
    OnlineGame_Begin();
    EXPECT_EQ(OnlineGame_IsActive(), 1);
    EXPECT_EQ(OnlineGame_GetSide(), 0);
    EXPECT_EQ(OnlineGame_GetHold(), 0);
    EXPECT_FLOAT_EQ(OnlineMatch_GetReadyTime(), 42.0f) << "kept across the start";
    OnlineGame_MarkFinished();
    EXPECT_EQ(OnlineGame_IsActive(), 0);
    EXPECT_EQ(OnlineGame_IsFinished(), 1);
    EXPECT_FLOAT_EQ(OnlineMatch_GetReadyTime(), 120.0f);
    OnlineGame_Clear();
    EXPECT_EQ(OnlineGame_IsFinished(), 0);
}

TEST_F(OnlineGameTest, AConsoleTakingASecondPlayerGivesBackTheFirst)
{
    EXPECT_EQ(PlayerSelect_Begin(), OnlineSession_GetLocalConsole(session_)) << "this console hosts";
    EXPECT_EQ(PlayerSelect_IsRunning(), 1);
    ONLINECONSOLE* local = OnlineSession_GetLocalConsole(session_);
    Apply(local, 0, 1, 0, 1);
    EXPECT_EQ(PlayerSelect_IsTaken(0, 1, 0), 1);
    EXPECT_EQ(PlayerSelect_IsLocalCursorOn(0, 1, 0), 1);
    // No give-back is sent for the first entry. Taking the second has to release it, so that one
    // console never holds two.
    Apply(local, 1, 3, 1, 1);
    EXPECT_EQ(PlayerSelect_IsTaken(0, 1, 0), 0) << "the old entry is free again";
    EXPECT_EQ(PlayerSelect_IsTaken(1, 3, 1), 1);
    EXPECT_EQ(PlayerSelect_IsLocalCursorOn(1, 3, 1), 1);
    Apply(local, 1, 3, 1, 0);
    EXPECT_EQ(PlayerSelect_IsTaken(1, 3, 1), 0) << "given back";
    // The local console was added first, so its place is 0.
    EXPECT_EQ(PlayerSelect_GetState()->choices[0], nullptr);
    PlayerSelect_End();
    EXPECT_EQ(PlayerSelect_IsRunning(), 0);
}

TEST_F(OnlineGameTest, ChoicesThatRepeatAnEntrysStateOrComeFromNoConsoleAreIgnored)
{
    PlayerSelect_Begin();
    ONLINECONSOLE* a = Join(u"a");
    ONLINECONSOLE* b = Join(u"b");
    Apply(a, 0, 0, 0, 1);
    // Place 0 is the local console, 1 is a and 2 is b. The refused choice must leave place 2 empty
    // and a as the taker.
    Apply(b, 0, 0, 0, 1);
    EXPECT_EQ(PlayerSelect_GetState()->choices[2], nullptr) << "taken already: b's choice is ignored";
    EXPECT_EQ(PlayerSelect_GetTakerUser(0, 0, 0), a->GetUser(0));
    Apply(b, 0, 2, 0, 0);
    EXPECT_EQ(PlayerSelect_IsTaken(0, 2, 0), 0) << "giving back a free entry changes nothing";
    CONSOLE_DESCRIPTOR stranger = {};
    stranger.address = Address(99);
    // The entry is free and the choice well formed, so the unknown address alone makes it ignored.
    const PLAYERSELECT_CHOICE c = {0, 4, 0, 0, stranger.address, 1, {}};
    PlayerSelect_ApplyChoice(&c);
    EXPECT_EQ(PlayerSelect_IsTaken(0, 4, 0), 0) << "a console not in the session";
}

TEST_F(OnlineGameTest, ATeamTakesAtMostFivePlayers)
{
    PlayerSelect_Begin();
    // The local console takes the first place and the loop joins five more, which makes one
    // console for each of the six attempts.
    ONLINECONSOLE* consoles[6] = {OnlineSession_GetLocalConsole(session_)};
    for (int32_t i = 1; i < 6; ++i) consoles[i] = Join(u"u");
    for (int32_t i = 0; i < 5; ++i) Apply(consoles[i], 1, i, 0, 1);
    EXPECT_EQ(PlayerSelect_CountTaken(1), 5);
    // Slot 0 with alternate 1 is a different entry from the one already taken with alternate 0. It
    // is free, so only the team's limit can refuse it.
    Apply(consoles[5], 1, 0, 1, 1);
    EXPECT_EQ(PlayerSelect_IsTaken(1, 0, 1), 0) << "a sixth player of the away team";
    EXPECT_EQ(PlayerSelect_CountTaken(1), 5);
}

TEST_F(OnlineGameTest, TheFourthOfFourConsolesLeavingFreesItsPlayersAndClosesUpTheChoices)
{
    PlayerSelect_Begin();
    ONLINECONSOLE* local = OnlineSession_GetLocalConsole(session_);
    ONLINECONSOLE* others[3] = {Join(u"a"), Join(u"b"), Join(u"c")};
    Apply(local, 0, 0, 0, 1);
    Apply(others[0], 0, 1, 0, 1);
    Apply(others[1], 0, 2, 0, 1);
    Apply(others[2], 1, 4, 0, 1);  // index 3
    // The places are copied before the removal, so that each can be compared with what its
    // neighbour held.
    const PLAYERSELECT_ENTRY* before[10];
    for (int32_t i = 0; i < 10; ++i) before[i] = PlayerSelect_GetState()->choices[i];
    session_->RemoveConsole(others[2]);
    EXPECT_EQ(session_->consoleCount, 3);
    EXPECT_EQ(PlayerSelect_IsTaken(1, 4, 0), 0) << "the leaver's player is free";
    // Places 3 to 8 each take the value of the place behind them: place 3 gets what place 4 held,
    // and so on up to place 8, which gets that of place 9.
    for (int32_t i = 3; i < 9; ++i) EXPECT_EQ(PlayerSelect_GetState()->choices[i], before[i + 1]) << i;
    EXPECT_EQ(PlayerSelect_GetState()->choices[9], before[9]) << "place 9 keeps its value";
    EXPECT_EQ(PlayerSelect_GetState()->choices[2], before[2]);
}

TEST_F(OnlineGameTest, AnEntryWhoseConsoleLeftTheActiveSessionIsFreedWhenItsTakerIsAsked)
{
    PlayerSelect_Begin();
    ONLINECONSOLE* a = Join(u"a");
    Apply(a, 1, 2, 0, 1);
    // Without the monitor the removal below does not touch the entry, which stays taken with a
    // console that is gone.
    PlayerSelect_End();  // the monitor no longer follows the session
    session_->RemoveConsole(a);
    EXPECT_EQ(PlayerSelect_IsTaken(1, 2, 0), 1);
    // Asking for the taker looks the console up, does not find it and frees the entry, so this
    // query changes state.
    EXPECT_EQ(PlayerSelect_GetTakerUser(1, 2, 0), nullptr);
    EXPECT_EQ(PlayerSelect_IsTaken(1, 2, 0), 0) << "cleared on the way";
}

TEST_F(OnlineGameTest, TheSnapshotCarriesEveryChoiceAndReadingItRebuildsThem)
{
    PlayerSelect_Begin();
    ONLINECONSOLE* a = Join(u"a");
    Apply(OnlineSession_GetLocalConsole(session_), 0, 3, 1, 1);
    Apply(a, 1, 0, 0, 1);
    uint8_t bytes[256];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(bytes, sizeof bytes);
    const uint32_t n = PlayerSelect_WriteChoices(&w);
    // Four bytes come first and each choice takes 14, so two choices make 32 bytes.
    EXPECT_EQ(n, 4u + 2u * 14u);
    // A new begin clears the entries, so those found after the read can only come from the
    // snapshot.
    PlayerSelect_Begin();
    EXPECT_EQ(PlayerSelect_IsTaken(1, 0, 0), 0);
    ONLINE_MSG_READER r = OnlineMsg_Reader(bytes, n);
    PlayerSelect_ReadChoices(&r);
    EXPECT_EQ(PlayerSelect_IsTaken(0, 3, 1), 1);
    EXPECT_EQ(PlayerSelect_IsTaken(1, 0, 0), 1);
    EXPECT_EQ(PlayerSelect_GetTakerUser(1, 0, 0), a->GetUser(0));
    // A snapshot cut short applies the whole entries before the cut and nothing after.
    ONLINE_MSG_READER cut = OnlineMsg_Reader(bytes, n - 3);
    // The cut leaves 29 bytes: the first entry ends at 4 + 14 = 18 and the second would end at 32.
    // Away slot 0 was taken before this read and is free after it, so reading replaces the choices
    // and does not add to them.
    PlayerSelect_ReadChoices(&cut);
    EXPECT_EQ(PlayerSelect_IsTaken(0, 3, 1), 1);
    EXPECT_EQ(PlayerSelect_IsTaken(1, 0, 0), 0);
}

}  // namespace
