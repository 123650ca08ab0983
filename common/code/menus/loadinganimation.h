// The loading animations' shared record: the tip-off animation of a quick game (featured players,
// portraits, logos, movies, the scene's segment timeline, wipe cues and the announcer) and the
// trivia quiz that every other game loads behind. Cleared whenever the loading screen starts.
#pragma once

#include <cstdint>

#include "core/hash.h"

struct LAYOUT_INSTANCE;
struct MATERIAL;
struct MENU_CONTROLLER;
struct PLAYER_RECORD;
struct TEXT_HANDLE;
struct TEAM_RECORD;

// Flag word.
enum : uint32_t {
    LOADANIM_ENDED = 0x1,      // the animation ended or was skipped
    LOADANIM_PORTRAITS = 0x4,  // both portraits held
    LOADANIM_LOGOS = 0x8,      // both logos held
    LOADANIM_STANDEES_READY = 0x40,
    LOADANIM_LOGOS_READY = 0x100,
    LOADANIM_AUDIO_READY = 0x200,
    LOADANIM_HOLD = 0x800,  // a hold segment still advances the scene
    LOADANIM_NEAR_END = 0x1000,
    LOADANIM_CUE_SHIFT = 13,  // bits 13 to 16: the next wipe cue
    LOADANIM_CUE_MASK = 0xFu << LOADANIM_CUE_SHIFT,
    LOADANIM_HOME_CHOSEN = 0x20000,
    LOADANIM_AWAY_CHOSEN = 0x40000,
};

// Movie states; 6 and above: no movie can be shown.
enum : int32_t {
    LOADMOVIE_IDLE = 0,
    LOADMOVIE_OPENED = 1,
    LOADMOVIE_PREPARING = 2,
    LOADMOVIE_READY = 3,
    LOADMOVIE_SHOWING = 4,
    LOADMOVIE_STOPPING = 5,
    LOADMOVIE_FAILED = 7,
    LOADMOVIE_NO_MEMORY = 8,
    LOADMOVIE_NOT_STARTED = 9,
    LOADMOVIE_NO_MOVIE = 10,
    LOADMOVIE_OPEN_FAILED = 11,
    LOADMOVIE_BAD_SLOT = 12,
    LOADMOVIE_PACKAGE_FAILED = 13,
    LOADMOVIE_UNUSABLE = 6,
};

enum : int32_t {
    TRIVIA_MAX_PARTICIPANTS = 14,
    TRIVIA_SLOTS = 7,
    TRIVIA_ANSWERS = 4,
    LOADANIM_WIPE_CUES = 7,
};

constexpr NAME_HASH TRIVIA_CORRECT_HASH = 0xCB106BBBu;
constexpr int32_t TRIVIA_AWARD_COUNT = 15;
// The profile flag the fifteenth correct answer sets (flag 2 of the profile record).
constexpr uint32_t TRIVIA_AWARD_FLAG = 1u << 2;

struct LOADING_ANIMATION_STATE {
    uint32_t flags;
    int32_t lineupState[2];  // home, away: 0 not opened, 1 being edited, 2 done
    TEAM_RECORD* team[2];    // the teams the featured players were picked for
    PLAYER_RECORD* featured[2];
    void* portrait[2];
    void* logo[2];
    NAME_HASH movie[2];  // the movies' names, slot 0 home, slot 1 away (0: none held)
    int32_t movieState;
    // The scene's timeline.
    float t;  // the layout animation's time
    int32_t segment;
    float rate;  // scene seconds a real second; -1: the next frame computes it
    float hold;  // the hold clock
    float endTime;
    void* model;  // the animation model found at page set-up
    // The announcer.
    int32_t announcerActive;
    int32_t announcerState;  // 0 waiting, 1 start speaking, 2 speaking, 3 finished
    float startDelay;
    float audioClock;
    float speechLength;
    float marker[2];
    float markerOffset[2];
    // The trivia quiz.
    int32_t triviaState;  // 0..5
    float triviaTimer;
    uint32_t question[5];  // slot 0 the question, 1..4 the answers in their shown places
    int32_t correctSlot;   // 1..4
    int32_t participantCount;
    int32_t participants[TRIVIA_MAX_PARTICIPANTS];
    int32_t answers[TRIVIA_MAX_PARTICIPANTS];  // 0 none, 1..4
    float triviaLayoutTime;
    // What the last tip-off showed: the scene time each wipe cue played at (0 not played), and
    // the movie slots in the order they were shown.
    float cueTimes[LOADANIM_WIPE_CUES];
    int32_t shownCount;
    int32_t shownSlots[2];
    int32_t openSlot;
    // Bit side * 4 + kind: the scene's material of that side and kind (0 portrait, 1 logo, 2 team
    // colour) was given its picture or colour.
    uint32_t boundMaterials;
};

LOADING_ANIMATION_STATE* LoadingAnimation_GetState();
void LoadingAnimation_Clear();

// ---- Trivia ----
void Trivia_Enter(MENU_CONTROLLER* controller);
void Trivia_Exit(MENU_CONTROLLER* controller);
void Trivia_Update(MENU_CONTROLLER* controller);
void Trivia_Draw(MENU_CONTROLLER* controller);
// State 0's draw: a question of the table and its answers in shuffled places; 0 without a question.
int32_t Trivia_PickQuestion();
void Trivia_ReadAnswers(MENU_CONTROLLER* controller);
// The reveal's count: every participant with a profile who answered right gets one more.
void Trivia_Score();
int32_t Trivia_AllAnswered();
// The participant shown in a layout slot (0..6) for this participant count, -1 none.
int32_t Trivia_SlotParticipant(int32_t count, int32_t slot);
// The questions in the table (entries / 5).
int32_t Trivia_QuestionCount();
struct LAYOUT_CALLBACK_TABLE;
extern const LAYOUT_CALLBACK_TABLE TriviaLayout_Callbacks;

// ---- Tip-off (the featured players' picks run while the teams are chosen) ----
void LoadingScreen_TrackTeams();
PLAYER_RECORD* LoadingScreen_GetHomeFeatured();
PLAYER_RECORD* LoadingScreen_GetAwayFeatured();
// The featured player of a side (0 home, 1 away), as the game set-up reads him; none for another side.
PLAYER_RECORD* LoadingScreen_GetFeatured(int32_t side);
int32_t LoadingScreen_FeaturedReady();
// The tip-off needs both featured players, a quick game and the loading-screen switch on.
int32_t LoadingScreen_TipOffPossible();
PLAYER_RECORD* LoadingAnimation_PickFeatured(TEAM_RECORD* team, int32_t home);
// Takes what of the featured players' portraits, logos and movies is in its package.
void LoadingAnimation_Request();
void LoadingAnimation_OpenMovie(int32_t slot);
void LoadingAnimation_ShowMovie();
void LoadingAnimation_StopMovie();
// Closes the movie for good (the loading screen's stop) and lets the movie module go.
void LoadingAnimation_ReleaseMovies();
// The tip-off scene's bindings: a side's (0 home, 1 away) line 0 or 1 about its featured player
// until the team segment, then about the team; a portrait, logo or team-colour material; the
// timed elements hidden in the movie segments and else shown at the scene's time.
void TipOff_TeamText(TEXT_HANDLE* out, int32_t side, int32_t line);
void TipOff_TeamMaterial(MATERIAL* material, int32_t side, int32_t kind);
void TipOff_SceneTime(LAYOUT_INSTANCE* layout, NAME_HASH element);
extern const LAYOUT_CALLBACK_TABLE TipOffLayout_Callbacks;
// One frame of the timeline: segments, wipe cues, the near-end mark.
void TipOff_Step(float dt);
void TipOff_Enter(MENU_CONTROLLER* controller);
void TipOff_Exit(MENU_CONTROLLER* controller);
void TipOff_PageSetUp(MENU_CONTROLLER* controller);
void TipOff_Update(MENU_CONTROLLER* controller);
void TipOff_Draw(MENU_CONTROLLER* controller);
void TipOff_Skip(MENU_CONTROLLER* controller);

// ---- The announcer of the tip-off (the loading director script queues its lines) ----
void Announcer_Start();
void Announcer_StartQueue();
void Announcer_Stop();
void Announcer_Update(float dt);
int32_t Announcer_QueueLine(int32_t lineId, int32_t variant);
int32_t Announcer_QueueTeamLine(int32_t kind, int32_t home);
void Announcer_SetMarker(int32_t n);
void Announcer_Speak();
// Stops the announcer and frees every clip buffer still held (the loading screen's stop).
void Announcer_ReleaseClips();
int32_t Announcer_ClipCount();
// The director event the tip-off posts at its start; the loading script queues the lines on it.
constexpr int32_t LOADING_DIRECTOR_EVENT = 152;
// The loading script's director functions: queue a line (id, variant), a team line (kind, home),
// set a marker (n), speak.
void Announcer_FnQueueLine(int32_t lineId, int32_t variant);
void Announcer_FnQueueTeamLine(int32_t kind, int32_t home);
void Announcer_FnSetMarker(uint32_t n);
void Announcer_FnSpeak();
