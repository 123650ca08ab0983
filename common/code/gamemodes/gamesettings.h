// The game settings' options block (saved with the save data, with four module blocks after it),
// its snapshot for the modes that bring their own options, the audio mix presets, the per-input-slot
// controller assignments and the cheat codes with their unlock flags.
#pragma once

#include <cstddef>
#include <cstdint>

struct PROFILE_SLOT;
struct TEXT_HANDLE;

enum : int32_t {
    GAMESETTINGS_CONTROLLERS = 14,
    GAMESETTINGS_OPTIONS_SIZE = 5624,
    GAMESETTINGS_SIZE = 64652,  // the options part of the save data: the block and the four module blocks
    GAMESETTINGS_MODULE_BLOCKS = 4,
    GAMESETTINGS_SLIDER_SIZE = 376,
    GAMESETTINGS_MIX_LEVELS = 11,
    GAMESETTINGS_MIX_PRESETS = 4,
    GAMESETTINGS_MIX_CUSTOM = 4,
    GAMESETTINGS_COLOURS = 16,
    GAMESETTINGS_PLAYLIST_SONGS = 400,
    GAMESETTINGS_PLAYLIST_SIZE = 4812,  // the playlist's bytes at the end of the options block
    CHEAT_ENTRIES = 15,
    CHEAT_ALT_BALL = 10,  // the entry with its own on/off switch
};

// Byte offsets of the options block's words (the saved image's offsets).
enum GAME_OPTION : uint32_t {
    OPTION_GAME_TYPE = 0,
    OPTION_DIFFICULTY = 4,
    OPTION_REPLAY_PRESENTATION = 8,
    OPTION_INJURIES = 24,
    OPTION_FATIGUE = 28,
    OPTION_TEMPERATURE = 32,
    OPTION_GAME_SPEED = 36,
    OPTION_TEAM_SELECT_SLIDER = 40,
    OPTION_MODE_CONTEXT = 96,
    OPTION_TICKER = 128,
    OPTION_REGIONAL = 200,  // six words: height, weight, date order, clock, separators, spare
    OPTION_QUARTER_LENGTH = 228,
    OPTION_SIM_QUARTER_LENGTH = 232,
    OPTION_SERIES_LENGTHS = 260,
    OPTION_SEASON_LENGTH = 276,
    OPTION_PRACTICE_KIND = 280,
    OPTION_SUB_TYPE = 288,
    OPTION_PLAYERS_PER_SIDE = 348,
    OPTION_STREET_GAME_POINT = 356,
    OPTION_STREET_WIN_BY = 360,
    OPTION_RULES = 376,
    OPTION_SHOT_CLOCK = 408,
    OPTION_FOUL_OUT = 436,
    OPTION_DEFENSIVE_THREE_SECONDS = 448,
    OPTION_MIX_PRESET = 512,
    OPTION_MIX_LEVELS = 600,  // eleven floats
    OPTION_UNLOCKS = 744,     // sixteen words, in the order of kUnlockOffsets
    OPTION_ALT_BALL_SWITCH = 796,
    OPTION_STREET_PLAYER_POOL = 808,
    OPTION_PLAYLIST = 812,  // the jukebox playlist, to the end of the block; kept by GameSettings_Init
};

// One input slot's assignment: side (0 none, 1 home, 2 away), the profile bound to it and the
// per-controller preferences the profile keeps.
struct CONTROLLER_ASSIGNMENT {
    int32_t side;
    int32_t savedSide;
    int32_t optionA;
    int32_t optionB;
    PROFILE_SLOT* profile;
    PROFILE_SLOT* savedProfile;
    int32_t padPresent;  // 1 while a game pad drives the slot (the side select draws its icon)
    int32_t playerLock;  // 0 off, 1-5 the line-up position the controller stays on
    int32_t toggle;      // vibration
    int32_t stickReference;
};
static_assert(sizeof(CONTROLLER_ASSIGNMENT) == 40);
static_assert(offsetof(CONTROLLER_ASSIGNMENT, profile) == 16);
static_assert(offsetof(CONTROLLER_ASSIGNMENT, stickReference) == 36);

struct ARENA_RECORD;
struct TEAM_RECORD;
struct UNIFORM_RECORD;

// What the next game will be: the game selections (not saved; rebuilt by GameSettings_ResetAll),
// then the options block, saved byte for byte as the first part of the options save data. The
// options' comments give each field's byte offset within the block.
struct GAME_SETTINGS {
    PROFILE_SLOT* activeProfile;
    ARENA_RECORD* arena;
    TEAM_RECORD* homeTeam;
    TEAM_RECORD* awayTeam;
    TEAM_RECORD* defaultHomeTeam;
    TEAM_RECORD* defaultAwayTeam;
    const void* homeJersey;
    const void* awayJersey;
    int32_t playbook[2];  // home, away: 0-31, 31 the custom playbook
    CONTROLLER_ASSIGNMENT controllers[GAMESETTINGS_CONTROLLERS];
    int32_t speechHistoryFlag;
    int32_t summaryScreenFlag;
    int32_t practiceSelections[6];

    // ---- The options block ----
    int32_t gameType;            // 0: 0 quick, 1 season, 2 playoff, 4 practice, 5 situation, 6 franchise set-up,
                                 //    7 special event or street, 8 drill challenge, 9 team-select set-up
    int32_t difficulty;          // 4: 0-4
    int32_t replayPresentation;  // 8: 0-2
    int32_t directorSwitch;      // 12
    int32_t onlineSwitch;        // 16
    int32_t presentationSetting;  // 20: 0-2
    int32_t injuries;            // 24
    int32_t fatigue;             // 28
    float temperature;           // 32: degrees Fahrenheit
    float gameSpeed;             // 36: 0-1
    float movementSlider;        // 40: 0-1, the team-select slider the team AI reads
    float precipitation;         // 44: 0 dry, 1 raining
    int32_t reserved48[10];
    int32_t tournamentSize;      // 88: 0 four teams, 1 eight, 2 sixteen
    int32_t word92;
    int32_t modeContext;         // 96: kept by the mode screens across a quit
    int32_t reserved100;
    int32_t word104;
    int32_t leagueSetupSwitch;   // 108
    int32_t userSlotSwitch;      // 112: 0 turns the user-slot state calls off
    int32_t contentSwitch;       // 116
    int32_t contentValue;        // 120
    int32_t word124;
    int32_t ticker;              // 128
    int32_t tickerList;          // 132
    int32_t tickerSwitch;        // 136
    int32_t tickerItems[8];      // 140
    int32_t tickerOnline;        // 172
    int32_t tickerList2;         // 176
    int32_t reserved180;
    int32_t reboundTarget;       // 184: 1 draws the rebound-target marker under a ball's landing point
    int32_t word188;
    int32_t onlineLeague[2];     // 192: run-time references of the online league screens
    int32_t regional[6];         // 200: height, weight, date order, clock, separators, spare
    int32_t presentationList;    // 224
    int32_t quarterLength;       // 228: minutes
    int32_t simQuarterLength;    // 232: minutes of simulated games
    int32_t weather;             // 236: 1 makes an outdoor arena rainy
    int32_t streetCourt;         // 240
    int32_t timeOfDay;           // 244: 1 night
    int32_t franchise248;
    int32_t franchise252;
    int32_t drillState;          // 256
    int32_t seriesLengths[4];    // 260: 0 best of seven, 1 single game, 2 best of three, 3 best of five
    int32_t seasonLength;        // 276: 0 29 games, 1 58, 2 82
    int32_t practiceKind;        // 280
    int32_t practiceMenuValue;   // 284
    int32_t subType;             // 288: sub-type of game type 7, 0-5
    int32_t growthTraining;      // 292
    int32_t situationPossession;  // 296
    int32_t situationValue;      // 300
    int32_t situationScores[2];  // 304: home, away; seed the running counters at game start
    int32_t situationTimeouts[4];  // 312
    int32_t situationCounts[2];  // 328
    int32_t situationPeriod;     // 336
    float situationGameClock;    // 340
    float situationShotClock;    // 344
    int32_t playersPerSide;      // 348: 1-5
    int32_t streetTeamSize;      // 352: street sub-type 0: players per side = value + 2
    int32_t streetGamePoint;     // 356
    int32_t streetWinBy;         // 360
    int32_t streetSetting;       // 364
    int32_t streetOption;        // 368
    int32_t contestantCount;     // 372: the special event's contestants still in (set by its opening)
    int32_t rules;               // 376: 1 full rules, 0 rules off
    int32_t rulePreset[3];       // 380
    int32_t shotPresentation;    // 392
    int32_t clutchFactor;        // 396
    int32_t intro;               // 400: the game opens with its intro
    int32_t freeThrowAssist;     // 404
    int32_t shotClock;           // 408
    int32_t outOfBounds;         // 412
    int32_t goaltending;         // 416
    int32_t inboundViolation;    // 420: the inbounder's count and double dribble
    int32_t tenSecsHalfCourt;    // 424
    int32_t fiveSecsBackToBasket;  // 428
    int32_t ruleSwitch432;       // 432
    int32_t foulOut;             // 436: personal fouls, 0 off
    int32_t backcourtViolation;  // 440
    int32_t threeSecsInKey;      // 444
    int32_t defensiveThreeSeconds;  // 448
    float charging;              // 452
    float blocking;              // 456
    float shootingMoveFoul;      // 460
    float reachingFoul;          // 464
    float shootingFoul;          // 468
    int32_t intentionalFoul;     // 472
    int32_t coaching;            // 476
    float looseBall;             // 480
    float freethrowDifficulty;   // 484
    int32_t gameClockRunning;    // 488: the clocks run in live play
    int32_t refereeSwitch;       // 492
    int32_t word496;
    int32_t gameTrackSwitch;     // 500
    int32_t courtsideSwitch;     // 504
    int32_t autoSwitch;          // 508: control follows the matchup
    int32_t mixPreset;           // 512: 0-3, 4 the custom mix
    int32_t leagueSetup516;
    int32_t fantasyDraft;        // 520
    int32_t franchise524[4];     // 524
    int32_t simpleFranchise;     // 540: the simple franchise: its own bars, every rating shown
    int32_t savedOptions[2];     // 544: the team selection screens' pair for the game start
    int32_t startUnloadSwitch;   // 552
    int32_t halfCourt;           // 556
    int32_t winnersOut;          // 560: the scoring side keeps the ball
    int32_t halfCourtStartingPossession;  // 564
    int32_t otherSidePlayers;    // 568
    int32_t knockout;            // 572: every player for himself, first to the game point
    int32_t streetBust;          // 576: going over the game point drops the score back
    int32_t oneOnOneCount;       // 580: street sub-type 1: players per side = value - 1
    int32_t franchiseUserCount;  // 584: the users who each pick a team at the franchise start, 1-8
    int32_t franchise588;
    int32_t homeUniform;         // 592: index into the home team's first uniform list
    int32_t awayUniform;         // 596: index into the away team's second uniform list
    float mixLevels[GAMESETTINGS_MIX_LEVELS];  // 600
    float presentationLevel;     // 644
    int32_t jukeboxSwitch;       // 648
    int32_t teamChemistry;       // 652
    int32_t franchiseRatingOption;  // 656
    int32_t practiceValues[2];   // 660
    int32_t practiceSwitch;      // 668
    int32_t nonSeasonGame;       // 672
    int32_t franchiseFatigue;    // 676
    int32_t specialEventIndex;   // 680
    int32_t specialEventPresentation;  // 684
    int32_t coachOptions[8];     // 688
    int32_t reserved720;
    int32_t word724;
    int32_t loadingScreenSwitch;  // 728
    int32_t ratingGrades;        // 732: the roster lists and the player card show grades; the roster view switch
    int32_t coachingSwitch;      // 736
    int32_t franchiseSetupSwitch;  // 740
    int32_t unlocks[CHEAT_ENTRIES + 1];  // 744: in the order of the flags' offsets, not the entries'
    int32_t streetPlayerPool;    // 808
    uint8_t playlist[4812];      // 812: the jukebox playlist; kept by GameSettings_Init
};
constexpr uint32_t GAMESETTINGS_SELECTIONS_SIZE = 632;
static_assert(sizeof(GAME_SETTINGS) == GAMESETTINGS_SELECTIONS_SIZE + static_cast<uint32_t>(GAMESETTINGS_OPTIONS_SIZE));
static_assert(offsetof(GAME_SETTINGS, controllers) == 40);
static_assert(offsetof(GAME_SETTINGS, practiceSelections) == 608);
static_assert(offsetof(GAME_SETTINGS, gameType) == GAMESETTINGS_SELECTIONS_SIZE + OPTION_GAME_TYPE);
#define GAMESETTINGS_PIN(field, offset) static_assert(offsetof(GAME_SETTINGS, field) == GAMESETTINGS_SELECTIONS_SIZE + static_cast<uint32_t>(offset))
GAMESETTINGS_PIN(difficulty, OPTION_DIFFICULTY);
GAMESETTINGS_PIN(gameSpeed, OPTION_GAME_SPEED);
GAMESETTINGS_PIN(tournamentSize, 88);
GAMESETTINGS_PIN(ticker, OPTION_TICKER);
GAMESETTINGS_PIN(regional, OPTION_REGIONAL);
GAMESETTINGS_PIN(quarterLength, OPTION_QUARTER_LENGTH);
GAMESETTINGS_PIN(seriesLengths, OPTION_SERIES_LENGTHS);
GAMESETTINGS_PIN(subType, OPTION_SUB_TYPE);
GAMESETTINGS_PIN(situationGameClock, 340);
GAMESETTINGS_PIN(playersPerSide, OPTION_PLAYERS_PER_SIDE);
GAMESETTINGS_PIN(rules, OPTION_RULES);
GAMESETTINGS_PIN(shotClock, OPTION_SHOT_CLOCK);
GAMESETTINGS_PIN(foulOut, OPTION_FOUL_OUT);
GAMESETTINGS_PIN(charging, 452);
GAMESETTINGS_PIN(freethrowDifficulty, 484);
GAMESETTINGS_PIN(mixPreset, OPTION_MIX_PRESET);
GAMESETTINGS_PIN(savedOptions, 544);
GAMESETTINGS_PIN(homeUniform, 592);
GAMESETTINGS_PIN(mixLevels, OPTION_MIX_LEVELS);
GAMESETTINGS_PIN(coachOptions, 688);
GAMESETTINGS_PIN(loadingScreenSwitch, 728);
GAMESETTINGS_PIN(unlocks, OPTION_UNLOCKS);
GAMESETTINGS_PIN(streetPlayerPool, OPTION_STREET_PLAYER_POOL);
GAMESETTINGS_PIN(playlist, OPTION_PLAYLIST);
#undef GAMESETTINGS_PIN

// The one record, for the whole run.
GAME_SETTINGS* GameSettings_GetRecord();
// The auto-save option: the options block's user-slot switch (1 after GameSettings_Init).
int32_t GameSettings_GetAutosaveOption();
// The franchise's variant word (options block 540): set, the franchise shows every rating, saves
// as its own kind in its own user slot and tracks no goals.
int32_t GameSettings_GetFranchiseVariant();
// Zeros the selections and the options block: the first step of GameSettings_ResetAll.
void GameSettings_Clear();
// Everything to its start: zeros, the slider record and playlist reset, the defaults, then the
// default teams (team ids 5 and 15, else the roster's first two teams) and the home team's arena.
void GameSettings_ResetAll();
// The default, home and away teams and the arena from the roster as GameSettings_ResetAll picks
// them; every roster load picks them again.
void GameSettings_SelectDefaultTeams();

// The jukebox playlist kept at the end of the options block: 400 songs (list, index within the
// list, id, in-playlist flag) and a header the jukebox reads back when it rebuilds its list.
// Songs outside 0-399 read as empty with flag 0 and take nothing.
int32_t GameSettings_GetPlaylistSong(int32_t i, int32_t* list, int32_t* index, uint32_t* id);  // the flag
void GameSettings_SetPlaylistSong(int32_t i, int32_t list, int32_t index, uint32_t id, int32_t flag);
int32_t GameSettings_CountPlaylistSongs();
void GameSettings_ClearPlaylistFlags();
int32_t GameSettings_GetPlaylistInUse();
void GameSettings_SetPlaylistInUse(int32_t value);
int32_t GameSettings_GetPlaylistModeWord();
void GameSettings_SetPlaylistModeWord(int32_t value);
// The jukebox's current position, play mode and stopped flag, a byte each.
int32_t GameSettings_GetPlaylistCurrent();
void GameSettings_SetPlaylistCurrent(int32_t position);
int32_t GameSettings_GetPlaylistStopped();
void GameSettings_SetPlaylistStopped(int32_t flag);
int32_t GameSettings_GetPlaylistMode();
void GameSettings_SetPlaylistMode(int32_t mode);
// Songs out of the playlist, then the catalogue's default songs in; the in-use word says whether
// any was found.
void GameSettings_ResetPlaylist();
// The jukebox's user list becomes the flagged songs in record order (its music stopped and
// started again when it was playing).
void GameSettings_ApplyPlaylist();

// The game selections.
ARENA_RECORD* GameSettings_GetArena();
void GameSettings_SetArena(ARENA_RECORD* arena);
int32_t GameSettings_NextArena();
int32_t GameSettings_PrevArena();
TEAM_RECORD* GameSettings_GetHomeTeam();
void GameSettings_SetHomeTeam(TEAM_RECORD* team);
TEAM_RECORD* GameSettings_GetAwayTeam();
void GameSettings_SetAwayTeam(TEAM_RECORD* team);
TEAM_RECORD* GameSettings_GetDefaultHomeTeam();
void GameSettings_SetDefaultHomeTeam(TEAM_RECORD* team);
TEAM_RECORD* GameSettings_GetDefaultAwayTeam();
void GameSettings_SetDefaultAwayTeam(TEAM_RECORD* team);
const void* GameSettings_GetHomeJersey();
void GameSettings_SetHomeJersey(const void* jersey);
const void* GameSettings_GetAwayJersey();
void GameSettings_SetAwayJersey(const void* jersey);
// Playbook indices 0-31 (31 the custom playbook); stored values come back into range.
int32_t GameSettings_GetHomePlaybook();
void GameSettings_SetHomePlaybook(int32_t index);
int32_t GameSettings_GetAwayPlaybook();
void GameSettings_SetAwayPlaybook(int32_t index);
int32_t GameSettings_NextHomePlaybook();
int32_t GameSettings_PrevHomePlaybook();
int32_t GameSettings_NextAwayPlaybook();
int32_t GameSettings_PrevAwayPlaybook();
// The selected playbook's name.
TEXT_HANDLE* GameSettings_GetHomePlaybookName(TEXT_HANDLE* out);
TEXT_HANDLE* GameSettings_GetAwayPlaybookName(TEXT_HANDLE* out);
int32_t GameSettings_GetPlaybookMax();
int32_t GameSettings_GetPlaybookMin();
int32_t GameSettings_GetControllerSide(int32_t slot);
void GameSettings_SetControllerSide(int32_t slot, int32_t side);
// 1 when some controller slot plays side 1 or 2 (the home or away team): asked for every player
// every frame, so one pass over the slots.
int32_t GameSettings_IsEitherSideControlled();
int32_t GameSettings_GetSpeechHistoryFlag();
void GameSettings_SetSpeechHistoryFlag(int32_t value);
int32_t GameSettings_GetSummaryScreenFlag();
void GameSettings_SetSummaryScreenFlag(int32_t value);
// Practice selections 0-5; others read 0 and take nothing.
int32_t GameSettings_GetPracticeSelection(int32_t index);
void GameSettings_SetPracticeSelection(int32_t index, int32_t value);
// The game type and its sub-kinds.
int32_t GameSettings_GetGameType();
void GameSettings_SetGameType(int32_t type);
int32_t GameSettings_GetSubType();
// The special-play flag: a special event (game type 7) is played, whose contests have no double
// teams, dives or saves of a loose ball.
int32_t GameSettings_GetSpecialPlayFlag();
// Game type 7 (the special events) with sub-type 3, or with sub-type 4 or 5: the settings alone
// answer, so the kit's screens ask them as the court does.
int32_t GameType_Is7Sub3();
int32_t GameType_Is7Sub4Or5();
void GameSettings_SetSubType(int32_t subType);
int32_t GameSettings_GetPracticeKind();
void GameSettings_SetPracticeKind(int32_t kind);
int32_t GameSettings_AllowsOtherSidePlayers();

// The option words the game reads, one getter each.
int32_t GameSettings_GetQuarterLength();  // minutes, at least 1
// The period length of statistically simulated games, in minutes (at least 1).
int32_t GameSettings_GetPeriodLength();
void GameSettings_SetQuarterLength(int32_t minutes);
int32_t GameSettings_IsIntro();
int32_t GameSettings_IsGameClockRunning();
int32_t GameSettings_IsOutOfBounds();
int32_t GameSettings_IsGoaltending();
int32_t GameSettings_IsTenSecsHalfCourt();
int32_t GameSettings_IsFiveSecsBackToBasket();
int32_t GameSettings_IsBackcourtViolation();
int32_t GameSettings_IsThreeSecsInKey();
// One violation switch covers the inbounder's count and double dribble.
int32_t GameSettings_IsDoubleDribble();
int32_t GameSettings_IsInboundViolation();
float GameSettings_GetShootingFoul();
int32_t GameSettings_IsAutoSwitch();
int32_t GameSettings_IsMinutesTarget();
int32_t GameSettings_IsHalfCourt();
int32_t GameSettings_IsWinnersOut();
// 0 shoot for it, 1 home, 2 away, 3 either at random.
int32_t GameSettings_GetHalfCourtStartingPossession();
int32_t GameSettings_GetStreetGamePoint();
int32_t GameSettings_GetStreetWinBy();
int32_t GameSettings_IsKnockout();
// In a knockout game each player scores for himself, and the take-back and free throws rotate.
int32_t GameSettings_IsRotatingShooter();
int32_t GameSettings_IsStreetBust();
int32_t GameSettings_GetParticipantCount();
int32_t GameSettings_GetContestantCount();
// Kept within 0..5, the players a side can hold.
void GameSettings_SetContestantCount(int32_t count);
int32_t GameSettings_IsHolderNoticeOn();
// The rebound-target option: off unless set; any value other than 0 turns it on.
int32_t GameSettings_IsReboundTargetOn();
void GameSettings_SetReboundTarget(int32_t on);
// Situation play's start scores, home (0) and away (1); another side reads 0.
int32_t GameSettings_GetSituationStartScore(int32_t side);
// The six regional words: height, weight, date order, clock, separators, spare.
int32_t* GameSettings_GetRegionalWords();
// Height 0 feet and inches, 1 inches, 2 metres, 3 centimetres; weight 0 pounds, 1 kilograms, 2
// stones and pounds; date order 0 month first, 1 day first; clock 0 twelve-hour, 1 twenty-four.
int32_t GameSettings_GetHeightUnit();
int32_t GameSettings_GetWeightUnit();
int32_t GameSettings_GetDateOrder();
int32_t GameSettings_GetClock();
// Rule words as the game reads them: "Injuries", "Fatigue", "FoulOut" (personal fouls, 0 off),
// "FreeThrowAssist", "FreethrowDifficulty", the "Charging" and "Blocking" strengths and the
// intentional-foul switch.
int32_t GameSettings_GetInjuries();
int32_t GameSettings_GetFatigue();
// The rules switch as the effective ratings read it: on, the energy term bends the ratings and the
// high-rating bonus is off; off (the street and drill games), the reverse.
int32_t GameSettings_GetDynamicRatings();
int32_t GameSettings_GetFoulOut();
int32_t GameSettings_GetFreeThrowAssist();
// Switches beside the block that no options menu offers and the save does not keep, all on after
// GameSettings_Init: the user's free-throw meter, the shooter's pressure from his energy, the lane
// box-outs at free throws, the shooter's pre-shot routine and the ball holder's line saves. And the
// trophy room's word, 1 while the room is open.
int32_t GameSettings_GetFreeThrowMeter();
int32_t GameSettings_GetFreeThrowPressure();
int32_t GameSettings_GetLaneBoxOuts();
int32_t GameSettings_GetFreeThrowRoutine();
int32_t GameSettings_AllowsLineSaves();
void GameSettings_SetPlaySwitches(int32_t meter, int32_t pressure, int32_t boxOuts, int32_t routine, int32_t lineSaves);
int32_t GameSettings_GetTrophyRoomFlag();
void GameSettings_SetTrophyRoomFlag(int32_t value);
float GameSettings_GetFreethrowDifficulty();
float GameSettings_GetChargeSlider();
float GameSettings_GetBlockingSlider();
int32_t Rules_IsIntentionalFoulOn();
// The language module takes its date, time and number formats from the regional words again.
void GameSettings_ApplyDisplayFormats();

// Rule presets: the rule words from the rules switch, the game type and its sub-kinds.
void GameSettings_ApplyRulePreset();
void GameSettings_PracticeHalfCourtPreset();
void GameSettings_PracticeFullCourtPreset();
// The shot clock starts again in a loaded game after its switch changed; the program fills the slot.
void GameSettings_RefreshShotClock();
void GameSettings_SetShotClockRefresh(void (*refresh)());

// Uniforms: the home side picks from its team's first list, the away side from its second; the
// steps wrap and stop only at an available uniform (a list with none keeps its index).
int32_t GameSettings_IsUniformAvailable(const UNIFORM_RECORD* uniform);
int32_t GameSettings_NextHomeUniform();
int32_t GameSettings_PrevHomeUniform();
int32_t GameSettings_NextAwayUniform();
int32_t GameSettings_PrevAwayUniform();
void GameSettings_ResetHomeUniform();
void GameSettings_ResetAwayUniform();
int32_t GameSettings_CountAvailableHomeUniforms(const TEAM_RECORD* team);
int32_t GameSettings_CountAvailableAwayUniforms(const TEAM_RECORD* team);

// Team kinds: a mask bit per kind by the kind table; locked kinds match once their code is entered.
int32_t TeamList_MatchesKind(const TEAM_RECORD* team, uint32_t mask);
// The roster's teams of a mask, walked round the roster's team table from team 0. First: the first
// match, null for none. Next and Prev: the following or preceding match, round the end; with mask
// 0, or when no other team matches, the team itself; a team outside the roster steps to the first
// (last) match. GetNth: the n-th match from the first, null past the last (and for n below 0).
// IndexOf: the team's place among the matches, -1 when it is not one.
TEAM_RECORD* TeamList_First(uint32_t mask);
TEAM_RECORD* TeamList_Next(TEAM_RECORD* team, uint32_t mask);
TEAM_RECORD* TeamList_Prev(TEAM_RECORD* team, uint32_t mask);
int32_t TeamList_Count(uint32_t mask);
TEAM_RECORD* TeamList_GetNth(uint32_t mask, int32_t n);
int32_t TeamList_IndexOf(uint32_t mask, const TEAM_RECORD* team);
// The kinds the user may pick from.
uint32_t GameSettings_GetUnlockedKindMask();

// Arena kinds: a mask bit per kind (kind 16 shares kind 3's bit; 15 and kinds past 17 never match).
int32_t ArenaList_MatchesKind(const ARENA_RECORD* arena, uint32_t mask);
// The roster's arena list from record 0: the matching records, and the n-th of them (wrapping).
int32_t ArenaList_Count(uint32_t mask);
ARENA_RECORD* ArenaList_GetNth(uint32_t mask, int32_t n);
int32_t GameSettings_IsStreetCourtOne();

// The name of difficulty level n (0-4; others read as the nearest level).
TEXT_HANDLE* GameSettings_GetDifficultyText(TEXT_HANDLE* out, int32_t level);
// "Controller {0}" with the slot number counted from 1.
TEXT_HANDLE* GameSettings_FormatControllerNumber(TEXT_HANDLE* out, int32_t slot);
// The widest of texts[first..last] in a font; 0 when last is below first.
float GameSettings_MaxTextWidth(int32_t first, int32_t last, uint32_t fontId, const uint32_t* texts);
enum : uint32_t {
    GAMESETTINGS_TEXT_DIFFICULTY0 = 0x44494600u,  // + 2 * level + 1
    GAMESETTINGS_TEXT_CONTROLLER_NUMBER = 0x434E5501u,
};

// A module block of the options part: its size and how it copies itself out and in. The program
// fills the four slots at start; an empty slot saves zeros and loads nothing.
struct GAMESETTINGS_MODULE_BLOCK {
    uint32_t size;
    void (*save)(void* destination);
    void (*load)(const void* source);
};

// The defaults: the option words, the audio mix, the controller assignments; the playlist stays.
void GameSettings_Init();
uint8_t* GameSettings_GetOptions();
int32_t GameSettings_GetOptionWord(uint32_t offset);
void GameSettings_SetOptionWord(uint32_t offset, int32_t value);
float GameSettings_GetOptionFloat(uint32_t offset);
void GameSettings_SetOptionFloat(uint32_t offset, float value);
int32_t GameSettings_GetDifficulty();
void GameSettings_SetDifficulty(int32_t level);
// Written right after the difficulty by the menus and league settings; nothing to do.
void GameSettings_Nop();
// Set once the start-up has the settings in place (0 before).
void GameSettings_SetReadyFlag(int32_t ready);
int32_t GameSettings_IsReady();

// The options part: the block, then the four module blocks at 5,624, 6,680, 15,732 and 57,740.
void GameSettings_SetModuleBlock(int32_t index, const GAMESETTINGS_MODULE_BLOCK* block);
// The gameplay slider record (376 bytes), which the snapshot carries beside the options part, and
// its reset, which GameSettings_ResetAll runs.
void GameSettings_SetSliderBlock(const GAMESETTINGS_MODULE_BLOCK* block);
void GameSettings_SetSliderReset(void (*reset)());
int32_t GameSettings_GetSaveSize();
void GameSettings_Save(void* buffer);
// Refuses (0, nothing changed) a buffer of any size but the part's; words that index tables or
// size pools come back clamped into their ranges.
int32_t GameSettings_Load(const void* buffer, uint32_t size);
// Offsets of the module blocks inside the part.
uint32_t GameSettings_GetModuleBlockOffset(int32_t index);

// One snapshot of the options part (and the slider record) for a mode's own options.
void GameSettings_AllocSnapshot();
void GameSettings_FreeSnapshot();
void GameSettings_SnapshotOptions();
// Restores a valid snapshot once; without one, the defaults.
void GameSettings_RestoreOptions();
int32_t GameSettings_HasSnapshot();

// The audio mix: presets 0-3 and the custom row 4, which follows every edit of a level.
void GameSettings_ApplyAudioMix();
void GameSettings_StoreCustomMix();
void GameSettings_SetMixLevel(int32_t level, float value);
float GameSettings_GetMixLevel(int32_t level);
const float* GameSettings_GetCustomMix();

// Controller assignments by input slot 0-13; other slots read 0 and take nothing.
CONTROLLER_ASSIGNMENT* GameSettings_GetController(int32_t slot);
int32_t GameSettings_GetControllerOptionA(int32_t slot);
void GameSettings_SetControllerOptionA(int32_t slot, int32_t value);
int32_t GameSettings_GetControllerOptionB(int32_t slot);
void GameSettings_SetControllerOptionB(int32_t slot, int32_t value);
int32_t GameSettings_GetControllerToggle(int32_t slot);
int32_t GameSettings_GetControllerPadPresent(int32_t slot);
void GameSettings_SetControllerPadPresent(int32_t slot, int32_t present);
void GameSettings_SetControllerToggle(int32_t slot, int32_t value);
int32_t GameSettings_GetPlayerLock(int32_t slot);
void GameSettings_SetPlayerLock(int32_t slot, int32_t value);
int32_t GameSettings_GetStickReference(int32_t slot);
void GameSettings_SetStickReference(int32_t slot, int32_t value);
PROFILE_SLOT* GameSettings_GetControllerProfile(int32_t slot);
void GameSettings_SetControllerProfile(int32_t slot, PROFILE_SLOT* profile);
PROFILE_SLOT* GameSettings_GetSavedControllerProfile(int32_t slot);
void GameSettings_SetSavedControllerProfile(int32_t slot, PROFILE_SLOT* profile);
int32_t GameSettings_GetSavedControllerSide(int32_t slot);
void GameSettings_SetSavedControllerSide(int32_t slot, int32_t side);
int32_t GameSettings_CountSlotsWithProfile();
void GameSettings_ClearControllerSlots(int32_t profiles, int32_t sides);
void GameSettings_ClearPlayerLocks();
uint32_t GameSettings_GetControllerColor(int32_t index);
void GameSettings_SetActiveProfile(PROFILE_SLOT* profile);
PROFILE_SLOT* GameSettings_GetActiveProfile();
// The VIP profile each side plays back (a profile whose VIP record a computer side imitates;
// null for none), and the word that says the VIP screens are showing a VIP.
void GameSettings_SetHomeSideProfile(PROFILE_SLOT* profile);
void GameSettings_SetAwaySideProfile(PROFILE_SLOT* profile);
PROFILE_SLOT* GameSettings_GetHomeSideProfile();
PROFILE_SLOT* GameSettings_GetAwaySideProfile();
void GameSettings_SetVipViewing(int32_t word);
int32_t GameSettings_GetVipViewing();

// Cheat codes: codes are kept only as hashes; a code matches in the league modes its entry allows.
int32_t Cheats_MatchCode(int32_t entry, const char16_t* text);
// A code the user typed: the first entry it matches is unlocked (or found unlocked already).
enum CHEAT_ENTER_RESULT : int32_t {
    CHEAT_ENTER_NOTHING = 0,  // an empty text
    CHEAT_ENTER_UNLOCKED = 1,
    CHEAT_ENTER_ALREADY = 2,
    CHEAT_ENTER_INVALID = 3,
};
int32_t Cheats_EnterCode(const char16_t* text, int32_t* entry);
int32_t Cheats_IsUnlocked(int32_t entry);
void Cheats_SetUnlocked(int32_t entry, int32_t value);
int32_t Cheats_GetToggle();
void Cheats_SetToggle(int32_t value);
TEXT_HANDLE* Cheats_GetName(TEXT_HANDLE* out, int32_t entry);
TEXT_HANDLE* Cheats_GetDescription(TEXT_HANDLE* out, int32_t entry);
// The unlock words and the switch, carried across a reset of the options.
void GameSettings_BackupUnlocks();
void GameSettings_RestoreUnlocks();
// Text ids of the entries' names and descriptions: base + entry.
enum : uint32_t { CHEAT_TEXT_NAME0 = 0x43485400u, CHEAT_TEXT_DESCRIPTION0 = 0x43484400u };

// The set-up's run-time words beside the options block (not saved): what the street, practice,
// drill and tutorial set-ups write for the game they start and the gameplay reads; zero (the
// tendencies at the middle, the play frequency at 0.75) until a set-up writes them.
struct GAME_SETTINGS_WORDS {
    int32_t uniformWord;  // copied to both sides when a game is prepared
    int32_t homeUniformWord;
    int32_t awayUniformWord;
    int32_t ruleWord;
    int32_t pauseAllowed;
    int32_t homeStyle;
    int32_t awayStyle;
    int32_t eventPlayerCount;
    int32_t hiddenCounts[2];  // practice: hidden players of home and away
    int32_t courtClamp;       // a chase in live play keeps its target on the court
    int32_t specialEventFlyThrough;  // set by the special-event set-up for sub-types 1 and 3
    // The street and practice rules' words: the check ball, one player a side, the street mode.
    int32_t checkBallWord;
    int32_t oneOnOneWord;
    int32_t streetModeWord;
    int32_t directScoringWord;  // a made shot credits its basket itself, not through the game state
    // The tendency bases team play reads, home first (A to E; settings and online play may hand
    // any value).
    float tendencyBases[2][5] = {{0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f}};
    // Team play's calls: the word that turns the computer's play calls off, the play frequency
    // (entry 28) and the play-art option.
    int32_t teamPlayOff;
    float playFrequency[2] = {0.75f, 0.75f};
    int32_t playArt[2];
    // The untimed word: no game clock, no period display and no crowd.
    int32_t untimed;
    int32_t presentationSwitch;  // the presentation switch after the rule options' setting (0 off)
    int32_t altSpecialCamera;  // the special types start on the alternative special camera
    // The words a drill writes for the game state: an on/off game option, whether the rules
    // apply, the players each side leaves out, the opening-offence code (2 home attacks first, 1
    // away), the side that defends at a restart (0 home, 1 away) and each side's stop rule (0-6).
    int32_t drillGameOption;
    int32_t drillRulesApply;
    int32_t drillLeftOut[2];
    int32_t drillOpeningOffence;
    int32_t drillRestartDefence;
    int32_t drillStopRule[2];
    // The street screens' words: the game-of-21 flag, keep picked players in the pool, the court
    // variant of the chosen court's style, and the lock on the pause bar's controller entry.
    int32_t streetGameOf21;
    int32_t streetKeepPicked;
    int32_t streetCourtVariant;
    int32_t controllerAssignLock;
    // The tutorial chosen (0 to 5) and whether the start button pauses over its pages.
    int32_t tutorialIndex;
    int32_t tutorialPause;
};
GAME_SETTINGS_WORDS* GameSettings_GetWords();
