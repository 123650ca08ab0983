// In-game requests: code inside a game frame never changes the menu stack itself; it posts one
// request, which the game module carries out once a frame on the menu controller. A pending
// end of the game blocks every other request.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;

enum : int32_t {
    GAME_REQUEST_NONE = 0,
    GAME_REQUEST_OPEN_REPLAY = 1,
    GAME_REQUEST_CLOSE_REPLAY = 2,
    GAME_REQUEST_END_GAME = 3,
    GAME_REQUEST_RESTART = 4,
};

struct GAME_REQUEST_STATE {
    int32_t code;
    int32_t replayMenuOpen;
    int32_t argument;
};

void GameRequest_Post(int32_t code, int32_t argument);
void GameRequest_Process(MENU_CONTROLLER* controller);
int32_t GameRequest_IsReplayMenuOpen();
int32_t GameRequest_IsPending();
void GameRequest_CancelReplayOpen();
void GameRequest_Clear();
const GAME_REQUEST_STATE* GameRequest_Get();
