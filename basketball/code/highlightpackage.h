// Highlight packages: short in-game reels that tell one story (a player's dunks, two teammates'
// alley-oops, a team's blocks this period). A rule of a fixed table of 60 names the kind of
// subject, which recorded plays (reel entries) count and how many are needed; the best subject
// is found, its plays are picked into a list of at most 16, ordered in time, and played as a
// package reel over the clip store, the live block saved before and given back after.
#pragma once

#include <cstdint>

#include "common/code/replay/highlightreel.h"

struct GAME_PLAYER;
struct RESOURCE_REF;
struct TEAM_RECORD;

enum : int32_t {
    PACKAGE_RULE_COUNT = 60,
    PACKAGE_CRITERIA = 8,
    PACKAGE_LIST_MAX = 16,
    PACKAGE_PRESENTATION_WORDS = 7,
    PACKAGE_KIND_NONE = 1,
    PACKAGE_KIND_PLAYER = 2,
    PACKAGE_KIND_PAIR = 3,
    PACKAGE_KIND_TEAM = 4,
};

// An own builder of a rule: with build 0 whether the rule applies, with build 1 whether it
// built; the list's count is then the clips.
typedef int32_t (*PACKAGE_BUILDER)(TEAM_RECORD* team, GAME_PLAYER* playerA, GAME_PLAYER* playerB, int32_t rule,
                                   int32_t build, int32_t count);

struct PACKAGE_CRITERION {
    int32_t present;
    PACKAGE_BUILDER builder;
    float bonusChance;
    int32_t minMatches;
    int32_t playType;
    int32_t roleA;
    int32_t roleB;
};

struct PACKAGE_RULE {
    uint32_t title;
    int32_t subjectKind;
    int32_t thisPeriodOnly;
    int32_t minClips;
    PACKAGE_CRITERION criteria[PACKAGE_CRITERIA];
};

struct PACKAGE_ENTRY {
    int32_t reelEntry;
    GAME_PLAYER* playerA;
    GAME_PLAYER* playerB;
    TEAM_RECORD* team;
    int32_t playType;
    int32_t roleA;
    int32_t roleB;
    int32_t presentation[PACKAGE_PRESENTATION_WORDS];
};

const PACKAGE_RULE* PackageRule_Get(int32_t rule);
int32_t PackageRule_Score(TEAM_RECORD* team, GAME_PLAYER* playerA, GAME_PLAYER* playerB, int32_t rule);
int32_t PackageRule_Matches(TEAM_RECORD* team, GAME_PLAYER* playerA, GAME_PLAYER* playerB, int32_t rule);
uint32_t PackageRule_GetTitle(uint32_t* text, int32_t rule);
int32_t PackageRule_FindSubject(int32_t rule);
TEAM_RECORD* PackageRule_GetSubjectTeam(int32_t rule);
GAME_PLAYER* PackageRule_GetSubjectPlayerA(int32_t rule);
GAME_PLAYER* PackageRule_GetSubjectPlayerB(int32_t rule);
void PackageRules_ClearCache();

// 1 when play a is better than play b by the mode (0 score, 1 newest, 2 age-decayed score).
int32_t PackageList_BetterPlay(int32_t a, int32_t b, int32_t mode);
int32_t PackageList_BuildForSubject(TEAM_RECORD* team, GAME_PLAYER* playerA, GAME_PLAYER* playerB, int32_t rule,
                                    int32_t mode, int32_t maxClips);
int32_t PackageList_AddBestRecent(int32_t add, int32_t n);

int32_t PackageList_Add(int32_t reelEntry, GAME_PLAYER* playerA, GAME_PLAYER* playerB, TEAM_RECORD* team, int32_t rule);
int32_t PackageList_AddWithRoles(int32_t reelEntry, int32_t roleA, int32_t roleB, GAME_PLAYER* playerA,
                                 GAME_PLAYER* playerB, TEAM_RECORD* team);
int32_t PackageList_Append(int32_t reelEntry);
void PackageList_Set(int32_t i, int32_t reelEntry, GAME_PLAYER* playerA, GAME_PLAYER* playerB, TEAM_RECORD* team,
                     int32_t rule);
void PackageList_SetReelEntry(int32_t i, int32_t reelEntry);
void PackageList_SetPlayerA(int32_t i, GAME_PLAYER* player);
void PackageList_SetPlayerB(int32_t i, GAME_PLAYER* player);
void PackageList_SetTeam(int32_t i, TEAM_RECORD* team);
void PackageList_SetRoleA(int32_t i, int32_t role);
void PackageList_SetRoleB(int32_t i, int32_t role);
void PackageList_SetPresentation(int32_t i, const int32_t* block);
void PackageList_Swap(int32_t i, int32_t j);
void PackageList_Clear();
void PackageList_Reset();
void PackageList_Sort();
void PackageList_FindRoles(int32_t i, int32_t rule);
int32_t PackageList_GetCount();
int32_t PackageList_GetReelEntry(int32_t i);
int32_t PackageList_GetPlayType(int32_t i);
int32_t PackageList_GetRoleA(int32_t i);
int32_t PackageList_GetRoleB(int32_t i);
const int32_t* PackageList_GetPresentation(int32_t i);
int32_t PackageList_GetPresentationFirst(int32_t i);
int32_t PackageList_GetPresentationSixth(int32_t i);
GAME_PLAYER* PackageList_GetPlayerA(int32_t i);
GAME_PLAYER* PackageList_GetPlayerB(int32_t i);
TEAM_RECORD* PackageList_GetTeam(int32_t i);
int32_t PackageList_Contains(int32_t reelEntry);
void PackageList_Update(float dt);

int32_t HighlightPackage_Build(int32_t rule, int32_t mode, int32_t maxClips);
int32_t HighlightPackage_BuildFor(TEAM_RECORD* team, GAME_PLAYER* playerA, GAME_PLAYER* playerB, int32_t rule,
                                  int32_t mode, int32_t maxClips);
void HighlightPackage_Play(int32_t rule);
void HighlightPackage_PlayReel();
int32_t HighlightPackage_HasEntries();
int32_t HighlightPackage_GetRule();
TEAM_RECORD* HighlightPackage_GetTeam();
GAME_PLAYER* HighlightPackage_GetPlayerA();
GAME_PLAYER* HighlightPackage_GetPlayerB();
void HighlightPackage_SetDisplay(void* object, float value);
void HighlightPackage_ClearDisplay();
int32_t HighlightPackage_IsDisplayed();
void* HighlightPackage_GetDisplayObject();
float HighlightPackage_GetDisplayValue();
float HighlightPackage_GetReelSpeed();

class HIGHLIGHT_PACKAGE_REEL : public HIGHLIGHT_REEL_INGAME {
public:
    HIGHLIGHT_PACKAGE_REEL();
    ~HIGHLIGHT_PACKAGE_REEL() override;
    float GetClipStart() override;
    float GetClipEnd() override;
    void OnClipEnd(int32_t i) override;
    void OnLastClip() override;
};

// Makes the package reel of the list (once) and appends the list's plays as its clips.
HIGHLIGHT_REEL* PackageReel_Create(HIGHLIGHT_REEL* existing);
HIGHLIGHT_REEL* PackageReel_Get();

// ---- The basketball presentation's part ----
int32_t Package_IsPlayInPeriod(int32_t play, int32_t thisPeriodOnly);
int32_t Package_GetPlayPeriod(int32_t play);
// The own builders of rules 2 and 3, 4 and 59: in test mode (build 0) whether the rule applies,
// in build mode whether it built.
int32_t Package_BuildMixed(TEAM_RECORD* team, GAME_PLAYER* playerA, GAME_PLAYER* playerB, int32_t rule, int32_t build,
                           int32_t count);
int32_t Package_BuildFlagged(TEAM_RECORD* team, GAME_PLAYER* playerA, GAME_PLAYER* playerB, int32_t rule, int32_t build,
                             int32_t count);
int32_t Package_BuildTeamTopPlays(TEAM_RECORD* team, GAME_PLAYER* playerA, GAME_PLAYER* playerB, int32_t rule, int32_t build,
                                  int32_t count);
int32_t Package_AddBonusPlay(GAME_PLAYER* player);
float Package_GetClipStart(int32_t entry);
float Package_GetClipEnd(int32_t entry);
float Play_GetDefaultClipStart(int32_t play);
float Play_GetDefaultClipEnd(int32_t play);
// The buffer time of the play's event of a type (its own, else the next of that type after it,
// else the one before) plus offset; 0 without one.
float Play_GetEventTime(int32_t play, int32_t type, float offset);
// The buffer time of the live buffer at an uncapped game time (the buffer ends at the clock's
// now); -1 when that time is not in it.
float Package_BufferTimeAt(float gameTime);
void Package_SetTransition(HIGHLIGHT_REEL* reel, int32_t kind);
// The shared wipe of a kind (0 a package's opening, 1 its last clip, 2 an action replay's opening,
// 3 its last clip); any other kind gives the cleared reference, no wipe.
RESOURCE_REF* ReplayWipe_GetResource(int32_t kind);
// Director function 166: builds the package of a rule and plays it.
void HighlightPackage_CmdPlay(uint32_t rule);

// Fills the reels' slots the court answers (highlightreel.h).
void HighlightPackage_InstallSlots();
