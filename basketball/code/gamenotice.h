// The special events' game notices: in the street and growth-training games played to a target
// score, the basket and possession events ask whether the next basket can win the game (notice
// 78), whether the ball holder is a controlled defender (notice 79), and one event posts notice 80;
// each goes to the game message list.
#pragma once

#include <cstdint>

enum : int32_t {
    GAME_NOTICE_GAME_POINT = 78,
    GAME_NOTICE_HOLDER = 79,
    GAME_NOTICE_EVENT = 80,
};

// The game flow's switch of the team game-point notice (on until the game flow sets it).
void GameNotice_SetGamePointEnabled(int32_t enabled);
int32_t GameNotice_IsGamePointEnabled();
// The rule itself: points a scoring side has, the value of its next basket, the points of its
// best opponent, the target and the winning margin.
int32_t GameNotice_WinsWithNextBasket(int32_t points, int32_t value, int32_t opponent, int32_t target, int32_t margin);
// 1 when the offence (or, every player for himself, the ball's shooter) wins with the next basket.
int32_t GameNotice_IsGamePoint();
int32_t GameNotice_IsHolderNotice();
// 1 for the game types that post notices: 8, and 7 other than the shootout and the dunk contest.
int32_t GameNotice_IsNoticeGame();
void GameNotice_AfterBasket();
void GameNotice_AfterPossession();
void GameNotice_AtEvent();
void GameNotice_ClearLow();
