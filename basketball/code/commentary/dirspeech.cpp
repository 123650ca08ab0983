/*
 * Runs a single speech channel with its own voice, pool and player, all kept in one static block.
 * DirSpeech_Start builds it and leaves it inactive when the game type, the drill, the commentary
 * setting or the audio set-up rules it out; the speaking and update calls then do nothing. Lines
 * enter through DirSpeech_SayLineVariation, either in a batch a script has opened or in one made
 * for the single line. The player's callback draws a pause, DirSpeech_Update counts it down, and
 * at its end either the quiet event is queued or a new pause is drawn.
 */
#include "basketball/code/commentary/dirspeech.h"

#include "basketball/code/ai/eventquery.h"
#include "basketball/code/commentary/commentary.h"
#include "basketball/code/commentary/speechchannels.h"
#include "basketball/code/director/gamedirector.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/audio/volumegroups.h"
#include "common/code/director/director.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/random.h"
#include "basketball/code/director/subjects.h"
#include "common/code/shell/gamequeries.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/ai/drill.h"

namespace {

// The same bank hash as the main commentary channel uses, so both channels look for the same
// recordings.
constexpr NAME_HASH kBank = 0x4F018C96u;
constexpr uint32_t kDrillQuiet = 0x400000u;

DIRSPEECH_CHANNEL g_channel;

// The one form of game type 4 in which the channel runs; there the quiet event also ignores phase
// and clock.
bool PracticeDrill() { return GameSettings_GetGameType() == 4 && GameSettings_GetSubType() == 1; }

// Line 42's take: the home (1) or away (2) form of the team of the game event being handled.
int32_t Line42Variation()
{
    const DIRECTOR_EVENT* e = GameDirector_CurrentEvent();
    const GAME_EVENT* g = e != nullptr ? static_cast<const GAME_EVENT*>(e->subject) : nullptr;
    const TEAM_RECORD* team = g != nullptr ? EventLog_GetEventTeamData(g) : nullptr;
    // A missing event, subject or team falls through to 1, as does a team that is not the away
    // team.
    return team != nullptr && team == Game_GetAwayTeam() ? 2 : 1;
}

int32_t Variation(int32_t* id, int32_t category)
{
    if (*id == 42) return Line42Variation();
    int32_t v = 1;
    // Both a channel without lines and a failed pick give variation 1, so the player always gets a
    // definite number.
    if (g_channel.lines == nullptr ||
        !g_channel.lines->PickVariation(*id, category, &v, SPEECH_VARIATION_LOWEST, SPEECH_VARIATION_HIGHEST))
        return 1;
    return v;
}

int32_t Category(int32_t) { return 0; }
int32_t Prefix(SPEECH_LOOKUP*, int32_t, int32_t, int32_t, int32_t*, int32_t) { return 0; }

// Accepts a line only if exactly this id, category and variation is found, and leaves all three as
// they were given.
int32_t Validate(SPEECH_LOOKUP* lookup, int32_t* id, int32_t* category, int32_t* variation)
{
    return lookup != nullptr && lookup->Find(*id, *category, *variation, nullptr) ? 1 : 0;
}

// The player goes before the voice it speaks through, and the pool is emptied last.
void Reset()
{
    DIRSPEECH_CHANNEL& c = g_channel;
    SpeechPlayer_Destroy(&c.player);
    Voice_Release(&c.voice);
    c.active = 0;
    c.quiet = 0.0f;
    c.lines = nullptr;
    c.bank = nullptr;
    c.pool = VOICE_POOL{};
}

bool ClockStopped()
{
    const GAME_STATE* g = Game_GetState();
    // Having no game state counts as stopped, which keeps the quiet event from being queued
    // without a game.
    return g == nullptr || (g->gameClock.flags & (GAME_TIMER_STOPPED | GAME_TIMER_STOPPED_BY_ANCESTOR)) != 0;
}

}  // namespace

void DirSpeech_Start(SPEECH_LOOKUP* lines)
{
    // Resetting first means each early return below leaves active at 0. Lines may be set by then,
    // so test active, not lines, to learn whether the channel runs.
    Reset();
    DIRSPEECH_CHANNEL& c = g_channel;
    if (GameSettings_GetGameType() == 4 && !PracticeDrill()) return;
    if (Drill_IsActive() && Drill_HasFlags(kDrillQuiet)) return;
    if (Commentary_GetOffState() != COMMENTARY_ON) return;
    c.lines = lines;
    c.bank = SpeechChannel_FindBank(kBank);
    if (c.bank == nullptr || !Voice_Play(&c.voice, -1, &c.bank->format, 1)) return;
    // The player draws its voice from this pool, so the voice has to be in it before the player is
    // initialised.
    VoicePool_Add(&c.pool, &c.voice);
    c.active = SpeechPlayer_InitStreamed(&c.player, &c.pool, DIRSPEECH_PRIORITY, Variation, Category, Prefix, Validate,
                                         DirSpeech_PickPause, DirectorMasterGroup());
    c.quiet = 0.0f;
    if (c.active) SpeechPlayer_ArmEndCallback(&c.player);
}

void DirSpeech_Stop()
{
    DIRSPEECH_CHANNEL& c = g_channel;
    if (c.active) {
        SpeechPlayer_Stop(&c.player);
        SpeechPlayer_Release(&c.player);
        VoicePool_RemoveFirst(&c.pool);
        Voice_Release(&c.voice);
    }
    Reset();
}

void DirSpeech_Update(float dt)
{
    DIRSPEECH_CHANNEL& c = g_channel;
    if (!c.active || !GameQuery_IsLoaded()) return;
    if (c.quiet > 0.0f) {
        if (c.quiet > dt) {
            c.quiet -= dt;
        } else if ((Game_GetPhase() == 9 && !ClockStopped()) || PracticeDrill()) {
            // Zeroing the countdown makes this a single event per pause; another needs a new pause
            // to be drawn.
            GameDirector_QueueEvent(DIRSPEECH_QUIET_EVENT);
            c.quiet = 0.0f;
        } else {
            // Play is not live, so a fresh pause is drawn and the test is repeated when that one
            // ends.
            DirSpeech_PickPause();
        }
    }
    SpeechPlayer_Update(&c.player, dt);
}

void DirSpeech_PickPause()
{
    const uint32_t r = static_cast<uint32_t>(Rand_GlobalNext64());
    // The remainder is 0 to 40, which gives 1.0 to 5.0 seconds in tenths: r = 100 leaves 18, plus
    // 10 is 28, so 2.8 seconds.
    g_channel.quiet = static_cast<float>(r % 41 + 10) * 0.1f;
}

void DirSpeech_SayLine(int32_t id) { DirSpeech_SayLineVariation(id, -1); }

void DirSpeech_SayLineVariation(int32_t id, int32_t variation)
{
    DIRSPEECH_CHANNEL& c = g_channel;
    if (!c.active || Commentary_GetOffState() != COMMENTARY_ON) return;
    const int32_t phase = Game_GetPhase();
    if (phase == 1 || phase == 2 || phase == 3 || phase == 6) return;
    VoiceHandle_SetVolumeGroup(&c.player.handle, DirectorGroup2());
    Voice_SetVolumeGroup(&c.voice, DirectorGroup2());
    // Only the call that opened the batch closes it. Inside a script's batch the lines are added
    // without the half-second lead, and the batch stays open for the script's own end command.
    const bool opened = !SpeechPlayer_IsBatchOpen(&c.player);
    if (opened) {
        SpeechPlayer_BeginBatch(&c.player);
        SpeechPlayer_AddPause(&c.player, 0.5f);
    }
    SpeechPlayer_QueueLine(&c.player, c.lines, id, variation, -1);
    if (opened) SpeechPlayer_EndBatch(&c.player);
    SpeechPlayer_ArmEndCallback(&c.player);
    // Cancels a running countdown so that the quiet event cannot come due while this line is being
    // spoken.
    c.quiet = 0.0f;
}

const DIRSPEECH_CHANNEL* DirSpeech_Get() { return &g_channel; }

SPEECH_PLAYER* DirChannel_GetSpeechPlayer() { return g_channel.active ? &g_channel.player : nullptr; }

void DirSpeech_CmdBeginBatch()
{
    if (g_channel.active) SpeechPlayer_BeginBatch(&g_channel.player);
}

void DirSpeech_CmdEndBatch()
{
    if (g_channel.active) SpeechPlayer_EndBatch(&g_channel.player);
}

void DirSpeech_CmdSayLine(uint32_t id) { DirSpeech_SayLine(static_cast<int32_t>(id)); }

void DirSpeech_CmdSayTeamLine(uint32_t id, uint32_t team)
{
    if (TEAM_RECORD* t = Director_GetTeamById(static_cast<int32_t>(team)))
        DirSpeech_SayLineVariation(static_cast<int32_t>(id), Commentary_TeamSpeechId(t));
}

void DirSpeech_CmdSayPlayerLine(uint32_t id, uint32_t player)
{
    // An unknown player id says nothing. The variation is bits 7 to 13 of the word, 0 to 127:
    // 0x1180 shifted right by 7 gives 35.
    if (GAME_PLAYER* p = Director_GetPlayerById(static_cast<int32_t>(player)))
        DirSpeech_SayLineVariation(static_cast<int32_t>(id), (p->copy.word48 >> 7) & 0x7F);
}

void DirSpeech_CmdNothing(uint32_t) {}
