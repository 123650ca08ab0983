// Stand-ins: what the score bug's, the teams' and the players' overlay callbacks need of
// subsystems not built yet: the team
// emphasis counts of the game settings, the special events' timers, a player's court position and
// dunk-contest logo, the playoff series record. Each records its call; answers are set by tests.
#pragma once

#include <cstdint>

class ZQTEXT2;
struct PLAYER_RECORD;
struct TEAM_RECORD;
struct TEXTURE_RECORD;

// The remaining emphasis count of a side (0 home, 1 away).
int32_t GameSettings_GetEmphasisRemaining(int32_t side);
// The 1-based court position the player plays, 0 when he is not on the court.
int32_t Player_GetCourtPosition(const PLAYER_RECORD* player);
// The texture "logo" of the player's own loaded package (the dunk contest's).
TEXTURE_RECORD* Player_GetPackageLogo(const PLAYER_RECORD* player);

// ---- The arena display ----
struct SCRIPTED_STAT_SLOT;
// The arena display's statistic requests (record the kinds, the subject slot and the values).
void VenueStat_RequestPair(int32_t kindA, int32_t kindB, const SCRIPTED_STAT_SLOT* subject, int32_t a, int32_t b);
void VenueStat_RequestSingle(int32_t kind, const SCRIPTED_STAT_SLOT* subject, int32_t a, int32_t b);

// The emphasis kind of a side (0 home, 1 away; the answer).
int32_t GameSettings_GetEmphasisKind(int32_t side);
