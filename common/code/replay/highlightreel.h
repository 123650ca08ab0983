// Highlight reels: a list of up to 16 replay clips played one after another through a pushed
// camera slot, the cuts between them and the opening and closing covered by a transition (a wipe
// or a fade of the screen), the live recording suspended while they play. The instant action
// replay is the reel kind that plays the live replay buffer itself; the director owns one of
// its own. At most one reel is current.
#pragma once

#include <cstdint>

struct CAMERA_VIEW;
struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct REPLAY_BUFFER;
struct RESOURCE_REF;
struct TEAM_RECORD;
struct PLAYER_RECORD;

// ---- Transitions ----
class HIGHLIGHT_TRANSITION {
public:
    virtual ~HIGHLIGHT_TRANSITION() = default;
    virtual void Reset() { active = 0; }
    virtual int32_t ReachedMidpoint() = 0;
    virtual int32_t IsActive() = 0;
    virtual int32_t IsFinished() = 0;
    virtual float MidpointTime() = 0;
    virtual float Duration() = 0;
    virtual void Update(float dt) = 0;
    virtual void Draw() = 0;
    virtual void Start() = 0;
    virtual void End() = 0;

    int32_t active = 0;
};

// A screen layout played by name; without one it is at its midpoint and done once started.
class HIGHLIGHT_WIPE : public HIGHLIGHT_TRANSITION {
public:
    void Reset() override;
    int32_t ReachedMidpoint() override;
    int32_t IsActive() override { return active; }
    int32_t IsFinished() override;
    float MidpointTime() override;
    float Duration() override;
    void Update(float) override {}
    void Draw() override {}
    void Start() override;
    void End() override { active = 0; }

    RESOURCE_REF* resource = nullptr;
};

// The whole screen to a colour and back: opacity up over duration / 2, held for hold, down over
// duration / 2; covered from duration / 2, over once back at 0. The alpha byte scales it.
class HIGHLIGHT_FADE : public HIGHLIGHT_TRANSITION {
public:
    void Reset() override;
    int32_t ReachedMidpoint() override { return active && elapsed >= duration * 0.5f ? 1 : 0; }
    int32_t IsActive() override { return active; }
    int32_t IsFinished() override { return active && !Running() ? 1 : 0; }
    float MidpointTime() override { return duration * 0.5f; }
    float Duration() override { return duration + hold; }
    void Update(float dt) override;
    void Draw() override;
    void Start() override;
    void End() override { active = 0; }
    // 0 to 1 at the elapsed time; the colour drawn, its alpha the opacity times the colour's.
    float Opacity() const;
    uint32_t DrawnColour() const;
    bool Running() const { return elapsed < duration + hold; }

    uint32_t colour = 0xFF000000u;
    float duration = 0.8f;
    float hold = 0.4f;
    float elapsed = 0.0f;
};

HIGHLIGHT_WIPE* HighlightReel_GetWipe();
HIGHLIGHT_FADE* HighlightReel_GetFade();

// ---- Reels ----
enum : int32_t {
    HIGHLIGHT_REEL_DESTROYED = 0,
    HIGHLIGHT_REEL_WAITING = 1,
    HIGHLIGHT_REEL_PREPARING = 2,
    HIGHLIGHT_REEL_LOADING = 3,
    HIGHLIGHT_REEL_READY = 4,
    HIGHLIGHT_REEL_OPENING = 5,
    HIGHLIGHT_REEL_PLAYING = 6,
    HIGHLIGHT_REEL_CLOSING = 7,
    HIGHLIGHT_REEL_FINISHED = 8,
    HIGHLIGHT_REEL_STOPPED = 9,
    HIGHLIGHT_REEL_MAX_CLIPS = 16,
    HIGHLIGHT_REEL_EVENT_PLAY_START = 225,
    HIGHLIGHT_REEL_EVENT_CLIP_START = 226,
    HIGHLIGHT_REEL_EVENT_CLIP_END = 227,
    HIGHLIGHT_REEL_EVENT_PLAY_END = 228,
    HIGHLIGHT_REEL_EVENT_STOPPED = 229,
};

class HIGHLIGHT_REEL {
public:
    HIGHLIGHT_REEL();
    virtual ~HIGHLIGHT_REEL();
    HIGHLIGHT_REEL(const HIGHLIGHT_REEL&) = delete;
    HIGHLIGHT_REEL& operator=(const HIGHLIGHT_REEL&) = delete;

    virtual void OnPlayStart();
    virtual void OnPlayEnd();
    virtual void LoadClip(int32_t index);
    virtual void StartClip();
    virtual void NextClip();
    virtual void EndClip();
    virtual void Begin(int32_t flag);
    virtual void Restore(int32_t flag);
    virtual int32_t IsReadyToLoad() { return 1; }
    virtual int32_t IsRestored() { return restored; }
    virtual int32_t IsClipLoaded();
    virtual int32_t IsClipValid();
    virtual void PushCamera();
    virtual void PopCamera();
    virtual float GetClipStart();
    virtual float GetClipEnd();
    virtual void OnClipStart(int32_t) {}
    virtual void OnClipEnd(int32_t) {}
    virtual void OnPlayStartHook() {}
    virtual void OnPlayEndHook() {}
    virtual void OnLastClip() {}
    virtual void Draw();
    virtual void Update(float dt);
    virtual int32_t Stop(int32_t immediate);
    virtual void StopAfterClip();
    virtual void CutClip() { clipEnd = clipTime; }
    virtual void SkipTo(int32_t n);

    // 1 when accepted (the caller then posts the stop and sets state 9).
    int32_t Abort(int32_t immediate);
    void InstallFade(uint32_t colour, float duration, float hold);
    void InstallWipe(RESOURCE_REF* resource);
    void SetClipEnd(float t);

    REPLAY_BUFFER* replayBuffer = nullptr;
    float bufferDuration = 0.0f;
    int32_t recordingWasOn = 0;
    int32_t restored = 0;
    float elapsed = 0.0f;
    int32_t loopCount = 0;
    int32_t abortRequested = 0;
    int32_t playRequested = 0;
    float clipTime = 0.0f;
    float clipStart = 0.0f;
    float clipEnd = 0.0f;
    int32_t state = HIGHLIGHT_REEL_WAITING;
    int32_t fromReplayBuffer = 1;
    TEAM_RECORD* ownerTeam = nullptr;
    int32_t ownerPad = -1;
    HIGHLIGHT_TRANSITION* transition = nullptr;
    HIGHLIGHT_TRANSITION* nextTransition = nullptr;
    MENU_CONTROLLER* menuSystem = nullptr;
    int32_t showMenu = 1;
    int32_t clipIds[HIGHLIGHT_REEL_MAX_CLIPS] = {};
    int32_t clipIndex = 0;
    int32_t clipCount = 0;
    float speed = 1.0f;
    int32_t loop = 0;
    int32_t stopRequested = 0;
    int32_t cameraPushed = 0;  // the slot pushed at the first clip, until given back
    int32_t angle = 0;         // the camera angle a viewer stepped to (0: the best broadcast position)

protected:
    void GiveCameraBack();
    void Install(HIGHLIGHT_TRANSITION* t);
    // The destructor's ending by state, for every kind while its overrides still hold.
    void EndForDestruction();
    bool m_ended = false;
};

// An in-game reel: the live block is saved to the clip store when it begins and given back when
// it ends, restored in the background while the last clip plays.
class HIGHLIGHT_REEL_INGAME : public HIGHLIGHT_REEL {
public:
    ~HIGHLIGHT_REEL_INGAME() override;
    void Begin(int32_t flag) override;
    void Restore(int32_t flag) override;
    int32_t IsReadyToLoad() override;
    void PushCamera() override;
    void PopCamera() override;

    int32_t restorePending = 0;  // a background restore of the live block was started
};

// The instant action replay of the live replay buffer.
class ACTION_REPLAY : public HIGHLIGHT_REEL {
public:
    ACTION_REPLAY();
    ~ACTION_REPLAY() override;
    void LoadClip(int32_t) override {}
    void NextClip() override { StartClip(); }
    int32_t IsClipLoaded() override { return 1; }
    int32_t IsClipValid() override { return 1; }
    void PushCamera() override;
    void PopCamera() override;
    float GetClipStart() override { return 0.0f; }
    float GetClipEnd() override;
    void OnLastClip() override;
};

// The director's own action replay: it is the director replay while it lives.
class VIRTUAL_DIRECTOR_ACTION_REPLAY : public ACTION_REPLAY {
public:
    ~VIRTUAL_DIRECTOR_ACTION_REPLAY() override;
};

constexpr float ACTION_REPLAY_MIN_SECONDS = 3.0f;

// ---- The current reel ----
HIGHLIGHT_REEL* HighlightReel_GetCurrent();
int32_t HighlightReel_IsActive();
int32_t HighlightReel_IsBusy();
int32_t HighlightReel_IsShowing();
int32_t HighlightReel_IsPlaying();
int32_t HighlightReel_IsClosing();
int32_t HighlightReel_GetStatus();
// The current reel's state word, 0 without a reel; 1 while it is opening (state 5).
int32_t HighlightReel_GetState();
int32_t HighlightReel_IsOpening();
void HighlightReel_AddClip(HIGHLIGHT_REEL* reel, int32_t clip);
void HighlightReel_AddLatestClip(HIGHLIGHT_REEL* reel, int32_t count);
void HighlightReel_Play(HIGHLIGHT_REEL* reel);
int32_t HighlightReel_GetClipIndex();
int32_t HighlightReel_GetClip();
int32_t HighlightReel_GetClipAt(int32_t index);
int32_t HighlightReel_GetClipCount();
int32_t HighlightReel_GetLoopCount();
REPLAY_BUFFER* HighlightReel_GetBuffer();
int32_t HighlightReel_IsOnLastClip();
int32_t HighlightReel_IsTimeInClip(float t);
void HighlightReel_SetClipStart(float t);
void HighlightReel_SetClipEnd(float t);
void HighlightReel_ExtendClip(HIGHLIGHT_REEL* reel, float seconds);
void HighlightReel_SetClipTime(HIGHLIGHT_REEL* reel, float t);
// A negative or non-finite factor is refused: the reel keeps its speed.
void HighlightReel_SetSpeed(float speed);
// The current reel's clip start or end at the latest event of a type in its record plus an offset
// (nothing when the record holds no such event).
void HighlightReel_SetStartAtEvent(int32_t eventType, float offset);
void HighlightReel_SetEndAtEvent(int32_t eventType, float offset);
// A pending reel event request kept by the reel module until the next reel starts.
void HighlightReel_RequestEvent(int32_t eventType, float offset);
struct HIGHLIGHT_REEL_EVENT_REQUEST {
    int32_t pending;
    int32_t eventType;
    float offset;
};
const HIGHLIGHT_REEL_EVENT_REQUEST* HighlightReel_GetEventRequest();
void HighlightReel_SetWipe(HIGHLIGHT_REEL* reel, RESOURCE_REF* wipe);
void HighlightReel_SetFade(HIGHLIGHT_REEL* reel, uint32_t colour, float duration, float hold);
void HighlightReel_SetFadeOnCurrent(float duration, float hold);
void HighlightReel_SetOwnerTeam(TEAM_RECORD* team);
void HighlightReel_SetOwnerPad(int32_t pad);
// The current reel's camera angle, 0 to 15: angle 0 looks from the broadcast position the reel
// judges best, angle n from broadcast position n - 1. Stepping past 15 starts over; a new angle
// applies at once while the reel plays and holds for its later clips.
constexpr int32_t HIGHLIGHT_REEL_ANGLES = 16;
int32_t HighlightReel_GetAngle();
void HighlightReel_NextAngle();
void HighlightReel_FirstAngle();
void HighlightReel_UpdateCurrent(float dt);
void HighlightReel_DrawCurrent();
// The instant-replay menu a reel pushes over the game while it plays its clips: its frames update
// the current reel with the menu's frame time (the confirm button of its pad stopping the reel
// first, as the owner allows) and its draw draws the reel.
extern const MENU_DEFINITION InstantReplay_Menu;
// What goes on of the game's frame while the reel's menu is on top; 1 when the attract mode ended
// the frame.
int32_t HighlightReel_MenuFrame(MENU_CONTROLLER* menus, float dt);
void HighlightReel_StopCurrent();
void HighlightReel_StopCurrentGracefully();
void HighlightReel_StopCurrentAfterClip();
void HighlightReel_CutCurrentClip();
void HighlightReel_SkipCurrentTo(int32_t n);
void HighlightReel_ResetSystem();
void HighlightReel_ShutdownSystem();
// The stop button of a menu controller's pad: only the reel's owner team and pad may stop it.
void HighlightReel_OnStopButton(MENU_CONTROLLER* controller);

// The renderer's reel presentation flag, on (1) or off (0).
void HighlightReel_SetPresentFlag(int32_t on);

// The game type in the game settings is a special event (7 or 8).
int32_t Game_IsSpecialEventType();

// ---- What the reels ask of the court and the league ----
// The game director's and the commentary's frame and the dunk contest's props while a reel's menu
// stands over the game, the court recorder's player slots started over for each clip, the game
// view and the replay scene a playing reel draws, and the court's highlight packages: their rule
// cache, the package reel made of their list and played, and the replay wipes. Filled at start-up
// by the modules that answer; while a slot is empty nothing is stepped, cleared or drawn, the view
// is left as it stands, no package reel is made or played and a reel opens without a wipe.
struct HIGHLIGHT_REEL_SLOTS {
    void (*updateDirector)(float dt);
    void (*updateCommentary)(float dt);
    void (*updateDunkProps)(float dt);
    void (*restartRecorderSlots)();
    void (*applyGameView)(CAMERA_VIEW* view);
    void (*drawReplayScene)(REPLAY_BUFFER* buffer);
    void (*clearPackageRules)();
    HIGHLIGHT_REEL* (*createPackageReel)(HIGHLIGHT_REEL* existing);
    // Where a reel entry's clip starts and ends in the replay buffer, seconds (the court's play
    // times); while empty a clip runs from 0 to the buffer's end.
    float (*clipStart)(int32_t entry);
    float (*clipEnd)(int32_t entry);
    // The package list built for a subject (team, two players; any may be null) by a rule and a
    // mode, of at most so many clips; its entry count.
    int32_t (*buildPackageFor)(TEAM_RECORD* team, PLAYER_RECORD* playerA, PLAYER_RECORD* playerB, int32_t rule,
                               int32_t mode, int32_t maxClips);
    void (*playPackageReel)();  // the package reel, when the package lists plays
    RESOURCE_REF* (*replayWipe)(int32_t kind);
};
HIGHLIGHT_REEL_SLOTS* HighlightReel_GetSlots();  // the live record the court and the league write into

// The package slots' wrappers for the kit: a saved moment clears the rules' subjects, the stat
// overlay makes its package a reel (null without one), a camera command plays it.
void HighlightReel_ClearPackageRules();
HIGHLIGHT_REEL* HighlightReel_CreatePackageReel(HIGHLIGHT_REEL* existing);
// 0 while the slot is empty.
int32_t HighlightReel_BuildPackageFor(TEAM_RECORD* team, PLAYER_RECORD* playerA, PLAYER_RECORD* playerB, int32_t rule,
                                      int32_t mode, int32_t maxClips);
void HighlightReel_PlayPackageReel();

// ---- The director's replay ----
// Starts a director replay of the latest reel entry, `count` times: 2 when it cannot be made;
// with wait 1, 1 until it plays and 0 from then on; otherwise 0.
int32_t DirectorReplay_Start(int32_t count, int32_t wait);
// 2 without a director replay; 1 while it is not playing; 0 once it plays.
int32_t DirectorReplay_IsRunning();
int32_t DirectorReplay_Stop(int32_t wait);
int32_t DirectorReplay_IsStopping(int32_t wait);
void DirectorReplay_EndNow();
// The replay's playback time, clip start or clip end at the latest event of a type inside its
// record plus an offset; nothing without a director replay or such an event.
void DirectorReplay_SeekToEvent(int32_t eventType, float offset);
void DirectorReplay_SetStartAtEvent(int32_t eventType, float offset);
void DirectorReplay_SetEndAtEvent(int32_t eventType, float offset);
// Waits for the first occurrence of the event type after the replay's current time: 2 without a
// director replay or replay source, 0 when there is none, else as DirectorReplay_IsBeforeWaitTime.
int32_t DirectorReplay_WaitForEvent(int32_t eventType, float offset);
// 2 without a director replay or replay source; 1 while the source is before the wait time.
int32_t DirectorReplay_IsBeforeWaitTime();
HIGHLIGHT_REEL* DirectorReplay_Get();
// How many director replays played recorded frames and ended since the program started.
uint32_t DirectorReplay_CountPlayed();

// Director functions of the reels.
void HighlightReel_CmdStop();
void HighlightReel_CmdStopAfterClip();
int32_t HighlightReel_CmdStatus();
