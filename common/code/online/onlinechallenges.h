// Challenges other users sent: the store of up to five received challenge records, the copy of
// the one taken up (the match record, whose online match record carries its settings), the
// replies sent to their senders, and the answer this console gives: asked in a popup, accepted by
// joining the challenger's game, closed, cancelled or answered by the sender.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/onlineclient/onlinemsg.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;

enum : int32_t {
    ONLINE_CHALLENGE_RECORD_SIZE = 984,
    ONLINE_CHALLENGES_MAX = 5,
    ONLINE_CHALLENGE_SENDER = 200,       // the sender's 8-byte id
    ONLINE_CHALLENGE_TEXT = 20,          // texts of 44 bytes, the one at the index below
    ONLINE_CHALLENGE_TEXT_INDEX = 234,   // a byte
    ONLINE_CHALLENGE_BYTES = 228,        // four bytes the screens read
    ONLINE_CHALLENGE_MATCH = 464,        // the online match record (its settings 380 bytes on)
    ONLINE_CHALLENGE_LEAGUE = 744,       // a word: not 0 for a league challenge
    ONLINE_CHALLENGE_WORD = 752,         // a word whose low 11 bits the screens read
    ONLINE_CHALLENGE_GAME = 896,         // the head of the challenger's game record (64 bytes)
    ONLINE_CHALLENGE_GAME_BASE = 960,    // u16: the challenger's base port
    ONLINE_CHALLENGE_DECLINED = 964,     // a word
    ONLINE_CHALLENGE_LAST_WORD = 968,    // a word
    ONLINE_CHALLENGE_PORT = 974,         // u16: the game session's port
    ONLINE_CHALLENGE_GAME_HOST = 976,    // u64: the challenger's console (identity, IPv4)
    ONLINE_CHALLENGE_OFFER = 844,        // the settings block and kind the challenge screen shows
};

// The challenge message as received.
struct ONLINE_CHALLENGE_RECORD {
    uint8_t bytes[ONLINE_CHALLENGE_RECORD_SIZE];
};

// Reply codes sent to a challenge's sender (a user message of type 4 with the code).
enum : uint32_t {
    ONLINE_CHALLENGE_REPLY_ACCEPTED = 3,
    ONLINE_CHALLENGE_REPLY_CLOSED = 5,
    ONLINE_CHALLENGE_REPLY_REFUSED = 7,
    ONLINE_CHALLENGE_REPLY_DECLINED_FLAG = 9,
    ONLINE_CHALLENGE_REPLY_DECLINED = 10,
    ONLINE_CHALLENGE_USER_MESSAGE = 4,
};

ONLINE_ID OnlineChallengeRecord_GetSender(const ONLINE_CHALLENGE_RECORD* record);
uint32_t OnlineChallengeRecord_GetWord(const ONLINE_CHALLENGE_RECORD* record, int32_t offset);

// ---- The store ----
// Clears it (the enabling word too); challenges are then accepted (or not).
void OnlineChallenges_Reset(int32_t accepting = 1);
// The enabling word, set by the handler of the challenge messages: challenges are accepted only
// while it is not 0.
void OnlineChallenges_SetEnabled(int32_t enabled);
// 1 when stored; otherwise its sender got the refusal (7, or 9 for a record marked declined).
int32_t OnlineChallenges_Add(const ONLINE_CHALLENGE_RECORD* record);
void OnlineChallenges_RemoveSender(ONLINE_ID sender);
void OnlineChallenges_DeclineAll();
void OnlineChallenges_Reply(uint32_t code);
// 1 when an entry was taken up (its screen pushed over the online menus).
int32_t OnlineChallenges_Take(int32_t index);
int32_t OnlineChallenges_GetCount();
int32_t OnlineChallenges_Contains(ONLINE_ID sender);
const ONLINE_CHALLENGE_RECORD* OnlineChallenges_Get(int32_t index);
const ONLINE_CHALLENGE_RECORD* OnlineChallenges_GetMatchRecord();
int32_t OnlineChallenges_WasWithdrawn();
// The taken challenge's sender and entry (-1 none).
ONLINE_ID OnlineChallenges_GetTakenSender();
int32_t OnlineChallenges_GetTakenIndex();
// The screen a taken challenge shows (the league fills it at start).
void OnlineChallenges_SetMenu(const MENU_DEFINITION* menu);

// ---- The answer ----
// -1 while a stored challenge waits, 0 once accepted or cancelled, else the value it was
// answered with.
int32_t OnlineChallenge_GetAnswerWord();
void OnlineChallenge_Store(const ONLINE_CHALLENGE_RECORD* record, ONLINE_ID sender);
// The challenge on offer, the taken one: its match record's settings block and the challenge's
// kind behind it; null while no challenge is taken.
struct ONLINE_CHALLENGE;
const ONLINE_CHALLENGE* OnlineChallenge();
// 0 when the answer popup returned 13 (the user keeps the challenge).
int32_t OnlineChallenge_AskAnswer();
// 1 when the challenger's game was joined.
int32_t OnlineChallenge_Accept();
void OnlineChallenge_Close();
void OnlineChallenge_OnCancelled(ONLINE_ID sender);
void OnlineChallenge_OnAnswered(ONLINE_ID sender, int32_t value);
