// Hands the online menus what they reach in the league layer: the running game, the team and
// player selects the match flow restarts on, and the pause menu.
#pragma once

void OnlineMenuHooks_Install();
