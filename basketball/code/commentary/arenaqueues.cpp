/*
 * Runs two speech players that share one static state block. Init rebuilds both and hooks up the
 * game event callback; a basket event then goes through SayLine into queue A, and the frame update
 * steps whichever queues came up. Both players are handed ChooseVariant to pick a line's number
 * and ResolveTake to settle on a recording the lookup holds. A queue is usable only while its
 * active flag is set, so a missing voice or bank silences that queue alone.
 */
#include "basketball/code/commentary/arenaqueues.h"

#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventtypes.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/commentary/commentary.h"
#include "basketball/code/commentary/speechchannels.h"
#include "common/code/audio/volumegroups.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/random.h"
#include "basketball/code/director/subjects.h"
#include "common/code/shell/gamequeries.h"
#include "basketball/code/gamedata.h"

namespace {

constexpr NAME_HASH kArenaBank = 0x3B8FA821u;
constexpr int32_t kQueueBPriority = 2;
constexpr int32_t kTakesInARow = 7;

ARENA_QUEUES g_queues;
EVENT_LOG_LISTENER g_listener;

// In game types 4, 7 and 8 SayLine queues nothing and UpdateQueues steps nothing, though Init
// still sets the queues up.
bool Quiet()
{
    const int32_t type = GameSettings_GetGameType();
    return type == 4 || type == 7 || type == 8;
}

// Gives 1 when no player stands for the subject, so BaseNumber still has a number to report.
int32_t PlayerId(int32_t subject)
{
    const GAME_PLAYER* p = Director_GetPlayerById(subject);
    return p != nullptr ? p->copy.headId : 1;
}

int32_t NoFilter(int32_t) { return 0; }
int32_t NoInsertion(SPEECH_LOOKUP*, int32_t, int32_t, int32_t, int32_t*, int32_t) { return 0; }

bool Holds(SPEECH_LOOKUP* lookup, int32_t line, int32_t speaker, int32_t variant)
{
    return lookup != nullptr && lookup->Find(line, speaker, variant, nullptr) != 0;
}

void ResetQueues()
{
    // Queue B leaves the queue list before it is destroyed, so the list is not left holding a dead
    // player.
    SpeechQueueList_Remove(&g_queues.queue[ARENA_QUEUE_B]);
    for (int32_t q = 0; q < 2; ++q) {
        if (g_queues.active[q]) {
            SpeechPlayer_Stop(&g_queues.queue[q]);
            SpeechPlayer_Release(&g_queues.queue[q]);
        }
        SpeechPlayer_Destroy(&g_queues.queue[q]);
        g_queues.active[q] = 0;
    }
    // The voice leaves the pool before it is released, and the pool is then blanked so that the
    // next Init adds to an empty one.
    if (g_queues.poolB.head != nullptr) VoicePool_RemoveFirst(&g_queues.poolB);
    Voice_Release(&g_queues.voiceB);
    g_queues.poolB = VOICE_POOL{};
}

}  // namespace

void ArenaAnnouncer_Init(SPEECH_LOOKUP* lines)
{
    ResetQueues();
    g_queues.lines = lines;
    // Stays 0 until setup is complete; SayLine and UpdateQueues both refuse while it is 0.
    g_queues.started = 0;
    if (SOUND_VOICE* arena = ArenaAnnouncer_GetVoice()) {
        g_queues.active[ARENA_QUEUE_A] =
            SpeechPlayer_Init(&g_queues.queue[ARENA_QUEUE_A], arena, ArenaAnnouncer_ChooseVariant, NoFilter, NoInsertion,
                              ArenaAnnouncer_ResolveTake, nullptr, MainCommentaryGroup());
    }
    // Queue B needs a voice playing in the bank's own format. Without the bank or the voice its
    // active flag keeps the 0 that the reset gave it.
    const AUDIO_STREAM_BANK* bank = SpeechChannel_FindBank(kArenaBank);
    if (bank != nullptr && Voice_Play(&g_queues.voiceB, -1, &bank->format, 1)) {
        VoicePool_Add(&g_queues.poolB, &g_queues.voiceB);
        g_queues.active[ARENA_QUEUE_B] =
            SpeechPlayer_InitStreamed(&g_queues.queue[ARENA_QUEUE_B], &g_queues.poolB, kQueueBPriority,
                                      ArenaAnnouncer_ChooseVariant, NoFilter, NoInsertion, ArenaAnnouncer_ResolveTake,
                                      nullptr, MainCommentaryGroup());
        if (g_queues.active[ARENA_QUEUE_B]) SpeechQueueList_Add(&g_queues.queue[ARENA_QUEUE_B]);
    }
    g_listener.callback = &ArenaAnnouncer_OnGameEvent;
    EventLog_AddListener(&g_listener);
    g_queues.started = 1;
}

void ArenaAnnouncer_Shutdown()
{
    ResetQueues();
    g_queues.started = 0;
    g_queues.lines = nullptr;
}

void ArenaAnnouncer_UpdateQueues(float dt)
{
    if (!g_queues.started || !GameQuery_IsLoaded() || Quiet() || Game_IsPresentationHeld()) return;
    for (int32_t q = 0; q < 2; ++q)
        if (g_queues.active[q]) SpeechPlayer_Update(&g_queues.queue[q], dt);
}

void ArenaAnnouncer_StopQueues(int32_t force)
{
    // Only queue B is asked whether it is playing: a line on queue A alone is not cut, even with
    // force set.
    if (!force || !g_queues.active[ARENA_QUEUE_B] || !SpeechPlayer_IsPlaying(&g_queues.queue[ARENA_QUEUE_B])) return;
    for (int32_t q = 0; q < 2; ++q)
        if (g_queues.active[q]) SpeechPlayer_Stop(&g_queues.queue[q]);
}

const ARENA_QUEUES* ArenaAnnouncer_GetQueues() { return &g_queues; }

SPEECH_PLAYER* ArenaAnnouncer_GetQueue(int32_t which)
{
    return which >= 0 && which < 2 && g_queues.active[which] ? &g_queues.queue[which] : nullptr;
}

int32_t ArenaAnnouncer_SayLine(int32_t which, int32_t line)
{
    SPEECH_PLAYER* q = ArenaAnnouncer_GetQueue(which);
    if (q == nullptr || !g_queues.started || Quiet() || Commentary_GetOffState() != COMMENTARY_ON) return 0;
    return SpeechPlayer_QueueLine(q, g_queues.lines, line, -1, 0);
}

void ArenaAnnouncer_OnGameEvent(int32_t, GAME_EVENT* event)
{
    // The public-address announcer names the scorer of a basket.
    if (event != nullptr && event->type == EVENT_BASKET) ArenaAnnouncer_SayLine(ARENA_QUEUE_A, ARENA_LINE_SCORER);
}

int32_t ArenaAnnouncer_BaseNumber(int32_t line, int32_t* base)
{
    switch (line) {
        case 42000:
        case 42001: {
            const TEAM_RECORD* home = Game_GetHomeTeam();
            *base = home != nullptr ? Commentary_TeamSpeechId(home) : 1;
            return 1;
        }
        case 42008: case 42009: case 42011: case 42031: case 42103: case 42106: case 42108:
            *base = PlayerId(34);
            return 1;
        case 42013: case 42105:
            *base = PlayerId(71);
            return 1;
        case 42020: case 42021:
            *base = PlayerId(15);
            return 1;
        case 42023: case 42024: case 42028: case 42044: case 42112: case 42122: case 42144:
            *base = PlayerId(12);
            return 1;
        default: return 0;
    }
}

int32_t ArenaAnnouncer_ChooseVariant(int32_t* line, int32_t speaker)
{
    SPEECH_LOOKUP* lookup = g_queues.lines;
    int32_t base = 0;
    if (ArenaAnnouncer_BaseNumber(*line, &base)) {
        int32_t c = 0;
        for (int32_t j = 0; j < kTakesInARow; ++j) {
            // Takes lie 10000 apart, starting at the base, and the search ends at the first gap.
            // With base 12 and takes 12, 10012 and 20012 present but 30012 absent, c ends at 2 and
            // the draw gives one of those three. If even the base is absent, c stays 0 and the
            // base is returned, which leaves the fallback to ResolveTake.
            if (lookup == nullptr || !Commentary_LineExists(lookup, *line, base + 10000 * j)) break;
            c = j;
        }
        const uint32_t r = static_cast<uint32_t>(Rand_GlobalNext64());
        return base + 10000 * static_cast<int32_t>(r % static_cast<uint32_t>(c + 1));
    }
    int32_t v = 1;
    if (lookup == nullptr || !lookup->PickVariation(*line, speaker, &v, SPEECH_VARIATION_LOWEST, SPEECH_VARIATION_HIGHEST))
        return 1;
    return v;
}

int32_t ArenaAnnouncer_ResolveTake(SPEECH_LOOKUP* lookup, int32_t* line, int32_t* speaker, int32_t* variant)
{
    const int32_t s = *speaker, o = s != 1 ? 1 : 0;
    // Keeping the speaker matters more than keeping the take: the asked speaker's generic take
    // comes before the other speaker's exact one. Speaker 0 with variant 10012 tries (0, 10012),
    // (0, 999), (1, 10012), (1, 999). The outputs are written only on a hit, so a failed call
    // leaves them as asked.
    const int32_t tries[4][2] = {{s, *variant}, {s, ARENA_TAKE_GENERIC}, {o, *variant}, {o, ARENA_TAKE_GENERIC}};
    for (const auto& t : tries) {
        if (Holds(lookup, *line, t[0], t[1])) {
            *speaker = t[0];
            *variant = t[1];
            return 1;
        }
    }
    return 0;
}
