// The quick-match records: each prepares the services' quick-match description for one kind of
// opponent (one user a side or a team match; a normal, street or dunk game; ranked or not) when
// it opens over the online home, and starts the search for an opponent when confirmed.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct ONLINE_MATCH_CRITERIA;

extern const MENU_DEFINITION OnlineQuickMatch_Menu;
extern const MENU_DEFINITION OnlineQuickMatch_VIPMenu;
extern const MENU_DEFINITION OnlineQuickMatch_StreetMenu;
extern const MENU_DEFINITION OnlineQuickMatch_DunkMenu;
extern const MENU_DEFINITION OnlineQuickMatch_TeamMenu;
extern const MENU_DEFINITION OnlineQuickMatch_UnrankedMenu;

// The description the last opened record prepared (word 0 ranked, 4 kind, 5 game style), and the
// services' quick-match active word.
const ONLINE_MATCH_CRITERIA* OnlineQuickMatch_GetDescription();
int32_t OnlineQuickMatch_IsActive();
// Starts the quick match of the description over the program's match flow (search, join or host,
// then play); 0 when it could not start.
int32_t OnlineMatch_StartQuickMatch(MENU_CONTROLLER* controller, const ONLINE_MATCH_CRITERIA* description);
