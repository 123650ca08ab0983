/*
 * Turns requests for spoken lines into sound lists and plays them one list at a time on a voice
 * handle. A line is resolved through the player's callbacks and a lookup, then added with its
 * optional prefix to the main or the secondary list. Closing a batch, or submitting the secondary
 * list, moves that list into a single pending slot shared by both. SpeechPlayer_Update starts the
 * pending list once the handle is idle, or drops it when it has waited too long, so it has to be
 * called regularly with the elapsed time. A linked list of players, threaded through their own
 * next fields, is kept alongside.
 */
#include "basketball/code/commentary/speechplayer.h"

#include <cstring>

#include "basketball/code/commentary/speechtracking.h"
#include "common/code/standins/online.h"
#include "basketball/code/commentary/commentaryreplay.h"
#include "core/random.h"
#include "common/code/shell/gamequeries.h"

namespace {

// Drops the prefix by id and placement; the lookup, arguments, chance and fade keep their values.
// An id of -1 means no prefix.
void ClearPrefix(SPEECH_PREFIX* p)
{
    p->id = -1;
    p->after = 0;
}

void ResetPrefix(SPEECH_PREFIX* p)
{
    *p = SPEECH_PREFIX{};
    p->id = -1;
}

void InitCommon(SPEECH_PLAYER* p, SPEECH_VARIATION_CALLBACK variation, SPEECH_CATEGORY_CALLBACK category,
                SPEECH_PREFIX_CALLBACK prefix, SPEECH_VALIDATE_CALLBACK validate, SPEECH_END_CALLBACK_FN end)
{
    ResetPrefix(&p->mainPrefix);
    ResetPrefix(&p->secondaryPrefix);
    p->batchOpen = 0;
    p->volume = 1.0f;
    p->defaultWaitLimit = SPEECH_WAIT_FOREVER;
    p->waitLimit = SPEECH_WAIT_FOREVER;
    p->variation = variation;
    p->category = category;
    p->prefixVariation = prefix;
    p->validate = validate;
    p->end = end;
    SoundQueue_Init(&p->main);
    SoundQueue_Init(&p->secondary);
    SoundQueue_Init(&p->pending);
    p->pendingFlag = 0;
    p->pendingLimit = SPEECH_WAIT_FOREVER;
    p->pendingElapsed = 0.0f;
    p->endArmed = 0;
    p->inUpdate = 0;
    p->hold = 0;
    p->chain = 0;
    p->lastVariation = 0;
}

// The pending slot holds one list, so a newer submission takes the place of one still waiting and
// restarts its clock. In chain mode a busy handle gets the list directly, and the wait limit plays
// no part.
void Submit(SPEECH_PLAYER* p, const SOUND_QUEUE* list, float waitLimit)
{
    if (p->chain && VoiceHandle_IsBusy(&p->handle)) {
        VoiceHandle_Append(&p->handle, list);  // refused appends are lost, as a busy chain does not wait
        return;
    }
    SoundQueue_Assign(&p->pending, list);
    p->pendingLimit = waitLimit;
    p->pendingElapsed = 0.0f;
    p->pendingFlag = 1;
    // A zero step lets an idle voice start the list within this call. If the player is held, busy,
    // paused or already inside its update, the list stays pending for a later update.
    SpeechPlayer_Update(p, 0.0f);
}

int32_t AppendPrefix(SPEECH_PREFIX* prefix, const SPEECH_LOCATION* where, SOUND_QUEUE* list)
{
    // The fade is used up by one prefix, so the next one is plain unless a fade is set again.
    if (prefix->fade) {
        prefix->fade = 0;
        return SpeechLocation_AppendLineFaded(where, list, prefix->id, 0, 0, prefix->fadeTime);
    }
    return SpeechLocation_Append(where, list, 0);
}

// Resolves one line and adds it to a list, returning 1 when queued, which does not mean it has
// started. A main line outside a batch opens its own and submits it at once; inside one it waits
// for SpeechPlayer_EndBatch. A secondary line never touches the batch and waits for
// SpeechPlayer_SubmitSecondary.
int32_t Queue(SPEECH_PLAYER* p, SPEECH_LOOKUP* lookup, int32_t id, int32_t variation, int32_t category, int32_t flag,
              bool secondary)
{
    if (p == nullptr || lookup == nullptr) return 0;
    SOUND_QUEUE* list = secondary ? &p->secondary : &p->main;
    SPEECH_PREFIX* prefix = secondary ? &p->secondaryPrefix : &p->mainPrefix;
    const bool wasOpen = secondary || p->batchOpen;
    // A line that fails takes its prefix with it, so the prefix cannot attach itself to the next
    // line.
    auto fail = [&]() {
        if (!secondary && !wasOpen) p->batchOpen = 0;
        ClearPrefix(prefix);
        return 0;
    };
    // The category is settled first because the variation callback needs it. For the variation, -1
    // asks the callback, which may also change the id, and -2 repeats the last one used.
    if (category == -1 && p->category != nullptr) category = p->category(id);
    if (variation == -1 && p->variation != nullptr) variation = p->variation(&id, category);
    else if (variation == -2) variation = p->lastVariation;
    if (p->validate != nullptr && !p->validate(lookup, &id, &category, &variation)) return fail();
    // Stored after validation, which may have changed the variation, so that a later -2 repeats
    // the final choice.
    p->lastVariation = variation;
    SPEECH_LOCATION line{};
    if (!lookup->Find(id, category, variation, &line)) return fail();
    Director_RelayCommentaryLine(p, lookup, id, variation, category, flag);
    CommentaryReplay_RecordLine(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)),
                                static_cast<uint32_t>(reinterpret_cast<uintptr_t>(lookup)), static_cast<uint32_t>(id),
                                static_cast<uint32_t>(variation), static_cast<uint32_t>(category), flag != 0 ? 1u : 0u);
    if (!secondary && !p->batchOpen) SpeechPlayer_BeginBatch(p);
    SPEECH_LOCATION linking{};
    bool havePrefix = false;
    // A prefix marked as after enters here even with id -1, because the callback receives the id
    // by pointer and can fill it in.
    if (prefix->id != -1 || prefix->after) {
        const int32_t n = p->prefixVariation != nullptr
                              ? p->prefixVariation(prefix->lookup, id, category, prefix->argument1, &prefix->id, prefix->argument2)
                              : 0;
        // The callback counts from 0 and the lookup from 1: a result of 2 looks up variation 3,
        // and without a callback variation 1 is used. If the prefix is not found the whole line is
        // dropped, but lines queued earlier in a caller's batch stay.
        if (prefix->lookup == nullptr || !prefix->lookup->Find(prefix->id, 0, n + 1, &linking)) {
            if (!secondary && !wasOpen) {
                p->batchOpen = 0;
                SoundQueue_Clear(&p->main);
            }
            ClearPrefix(prefix);
            return 0;
        }
        havePrefix = true;
        // A chance prefix is spoken about half the time. The draw applies to prefixes placed
        // before the line; one placed after it is added regardless.
        if (!prefix->after && (!prefix->chance || Rand_GlobalNextFloat() < 0.5f)) AppendPrefix(prefix, &linking, list);
    }
    // The mark travels with the line; an announcer line always plays once.
    SpeechLocation_AppendLine(&line, list, id, variation, 0);
    SpeechTracking_OnLineQueued(list, id, variation, category);
    if (havePrefix && prefix->after) {
        AppendPrefix(prefix, &linking, list);
        prefix->after = 0;
    }
    p->waitLimit = p->defaultWaitLimit;
    if (!secondary && !wasOpen) SpeechPlayer_EndBatch(p);
    prefix->id = -1;
    return 1;
}

// Runs when the fade ends, with the player as its argument, so the player must outlive the fade.
// The voice is looked up again because the handle may have given it up meanwhile. It is stopped
// before its volume goes back to 1.0, so the faded sound does not return at full level.
void FadeDone(void* user)
{
    SPEECH_PLAYER* p = static_cast<SPEECH_PLAYER*>(user);
    SOUND_VOICE* v = VoiceHandle_GetVoice(&p->handle);
    if (v == nullptr) return;
    Voice_Stop(v);
    Voice_SetVolume(v, 1.0f);
}

}  // namespace

namespace {
SPEECH_PLAYER* g_speechQueues = nullptr;
}  // namespace

SPEECH_PLAYER** SpeechQueueList_Get() { return &g_speechQueues; }
void SpeechQueueList_Clear() { g_speechQueues = nullptr; }
void SpeechQueueList_Release() {}

int32_t SpeechQueueList_Contains(const SPEECH_PLAYER* player)
{
    for (const SPEECH_PLAYER* q = g_speechQueues; q != nullptr; q = q->next)
        if (q == player) return 1;
    return 0;
}

void SpeechQueueList_Add(SPEECH_PLAYER* player)
{
    // The duplicate check keeps the list finite: adding the head a second time would point its
    // next at itself, and every walk would loop forever.
    if (player == nullptr || SpeechQueueList_Contains(player)) return;
    player->next = g_speechQueues;
    g_speechQueues = player;
}

void SpeechQueueList_Remove(SPEECH_PLAYER* player)
{
    // Walks the links rather than the players, so removing the head needs no special case. An
    // absent player leaves the list unchanged.
    for (SPEECH_PLAYER** at = &g_speechQueues; *at != nullptr; at = &(*at)->next) {
        if (*at == player) {
            *at = player->next;
            player->next = nullptr;
            return;
        }
    }
}

// Binds the player to one given voice, where SpeechPlayer_InitStreamed takes voices from a pool by
// priority. Both always return 1.
int32_t SpeechPlayer_Init(SPEECH_PLAYER* p, SOUND_VOICE* voice, SPEECH_VARIATION_CALLBACK variation,
                          SPEECH_CATEGORY_CALLBACK category, SPEECH_PREFIX_CALLBACK prefix,
                          SPEECH_VALIDATE_CALLBACK validate, SPEECH_END_CALLBACK_FN end, const VOLUME_GROUP* group)
{
    InitCommon(p, variation, category, prefix, validate, end);
    VoiceHandle_InitFixed(&p->handle, voice);
    VoiceHandle_SetVolumeGroup(&p->handle, group);
    return 1;
}

int32_t SpeechPlayer_InitStreamed(SPEECH_PLAYER* p, VOICE_POOL* pool, int32_t priority,
                                  SPEECH_VARIATION_CALLBACK variation, SPEECH_CATEGORY_CALLBACK category,
                                  SPEECH_PREFIX_CALLBACK prefix, SPEECH_VALIDATE_CALLBACK validate,
                                  SPEECH_END_CALLBACK_FN end, const VOLUME_GROUP* group)
{
    InitCommon(p, variation, category, prefix, validate, end);
    VoiceHandle_Init(&p->handle, pool, priority, nullptr, 0);
    VoiceHandle_SetVolumeGroup(&p->handle, group);
    return 1;
}

void SpeechPlayer_Release(SPEECH_PLAYER* p) { VoiceHandle_Release(&p->handle); }

// Covers the three lists; the voice handle is left to SpeechPlayer_Release.
void SpeechPlayer_Destroy(SPEECH_PLAYER* p)
{
    SoundQueue_Destroy(&p->main);
    SoundQueue_Destroy(&p->secondary);
    SoundQueue_Destroy(&p->pending);
    p->pendingFlag = 0;
    p->batchOpen = 0;
}

// Empties the main list, so pauses and callbacks added before the batch was opened are lost.
void SpeechPlayer_BeginBatch(SPEECH_PLAYER* p)
{
    if (p == nullptr) return;
    p->batchOpen = 1;
    SoundQueue_Clear(&p->main);
    p->waitLimit = p->defaultWaitLimit;
}

int32_t SpeechPlayer_EndBatch(SPEECH_PLAYER* p)
{
    if (p == nullptr || !p->batchOpen) return 0;
    // Closed before submitting, because Submit can reach the end callback through the update, and
    // a line queued there must not find this batch still open.
    p->batchOpen = 0;
    Submit(p, &p->main, p->waitLimit);
    SoundQueue_Clear(&p->main);
    p->mainPrefix.id = -1;
    return 1;
}

int32_t SpeechPlayer_IsBatchOpen(const SPEECH_PLAYER* p) { return p != nullptr && p->batchOpen ? 1 : 0; }

// The fade flag keeps its value: a fade set before the prefix applies to it.
static void SetPrefixRecord(SPEECH_PREFIX* prefix, SPEECH_LOOKUP* lookup, int32_t id, int32_t a1, int32_t a2)
{
    prefix->lookup = lookup;
    prefix->id = id;
    prefix->argument1 = a1;
    prefix->argument2 = a2;
    prefix->after = 0;
    prefix->chance = 0;
}

// Applies to the next main line. It resets the after and chance marks, so
// SpeechPlayer_SetPrefixAfter and SpeechPlayer_SetPrefixChance must be called after it.
void SpeechPlayer_SetPrefix(SPEECH_PLAYER* p, SPEECH_LOOKUP* lookup, int32_t id, int32_t a1, int32_t a2)
{
    SetPrefixRecord(&p->mainPrefix, lookup, id, a1, a2);
}

void SpeechPlayer_SetSecondaryPrefix(SPEECH_PLAYER* p, SPEECH_LOOKUP* lookup, int32_t id, int32_t a1, int32_t a2)
{
    SetPrefixRecord(&p->secondaryPrefix, lookup, id, a1, a2);
}

void SpeechPlayer_SetPrefixAfter(SPEECH_PLAYER* p) { p->mainPrefix.after = 1; }
int32_t SpeechPlayer_IsPrefixAfter(const SPEECH_PLAYER* p) { return p->mainPrefix.after; }
void SpeechPlayer_SetPrefixChance(SPEECH_PLAYER* p) { p->mainPrefix.chance = 1; }

void SpeechPlayer_SetPrefixFade(SPEECH_PLAYER* p, float seconds)
{
    p->mainPrefix.fade = 1;
    p->mainPrefix.fadeTime = seconds;
}

int32_t SpeechPlayer_GetPrefixId(const SPEECH_PLAYER* p) { return p->mainPrefix.id; }
// Lasts for the current batch and must be set after its last line, since opening a batch and
// queuing a line both restore the default.
void SpeechPlayer_SetWaitLimit(SPEECH_PLAYER* p, float seconds) { p->waitLimit = seconds; }
void SpeechPlayer_SetDefaultWaitLimit(SPEECH_PLAYER* p, float seconds) { p->defaultWaitLimit = seconds; }
int32_t SpeechPlayer_GetLastVariation(const SPEECH_PLAYER* p) { return p->lastVariation; }
void SpeechPlayer_SetLastVariation(SPEECH_PLAYER* p, int32_t v) { p->lastVariation = v; }

void SpeechPlayer_SetVolume(SPEECH_PLAYER* p, float volume)
{
    // The stored volume starts at 1.0, so setting 1.0 on a fresh player does not reach the handle.
    if (volume == p->volume) return;
    p->volume = volume;
    VoiceHandle_SetVolume(&p->handle, volume);
}

int32_t SpeechPlayer_QueueLine(SPEECH_PLAYER* p, SPEECH_LOOKUP* lookup, int32_t id, int32_t variation, int32_t category)
{
    return Queue(p, lookup, id, variation, category, 0, false);
}

// The flag is passed on to the commentary relay and the replay record; the line itself is queued
// like any other.
int32_t SpeechPlayer_QueueLineFlagged(SPEECH_PLAYER* p, SPEECH_LOOKUP* lookup, int32_t id, int32_t variation,
                                      int32_t category)
{
    return Queue(p, lookup, id, variation, category, 1, false);
}

int32_t SpeechPlayer_QueueSecondaryLine(SPEECH_PLAYER* p, SPEECH_LOOKUP* lookup, int32_t id, int32_t variation,
                                        int32_t category)
{
    return Queue(p, lookup, id, variation, category, 0, true);
}

int32_t SpeechPlayer_AddPause(SPEECH_PLAYER* p, float seconds) { return SoundQueue_AddDelay(&p->main, seconds); }
int32_t SpeechPlayer_AddSecondaryPause(SPEECH_PLAYER* p, float seconds) { return SoundQueue_AddDelay(&p->secondary, seconds); }

int32_t SpeechPlayer_AddCallback(SPEECH_PLAYER* p, SOUND_QUEUE_CALLBACK callback, void* user)
{
    return SoundQueue_AddCallback(&p->main, callback, user);
}

int32_t SpeechPlayer_AddSecondaryCallback(SPEECH_PLAYER* p, SOUND_QUEUE_CALLBACK callback, void* user)
{
    return SoundQueue_AddCallback(&p->secondary, callback, user);
}

void SpeechPlayer_SetListCallback(SPEECH_PLAYER* p, SOUND_QUEUE_DONE callback, void* argument, int32_t secondary)
{
    SoundQueue_SetDoneCallback(secondary ? &p->secondary : &p->main, callback, argument);
}

float SpeechPlayer_GetQueuedTime(const SPEECH_PLAYER* p) { return p != nullptr ? p->main.totalDuration : 0.0f; }
float SpeechPlayer_GetSecondaryQueuedTime(const SPEECH_PLAYER* p) { return p != nullptr ? p->secondary.totalDuration : 0.0f; }

// Needs no open batch. The list waits without limit, though a later submission can still replace
// it.
void SpeechPlayer_SubmitSecondary(SPEECH_PLAYER* p)
{
    Submit(p, &p->secondary, SPEECH_WAIT_FOREVER);
    SoundQueue_Clear(&p->secondary);
}

void SpeechPlayer_ClearSecondary(SPEECH_PLAYER* p) { SoundQueue_Clear(&p->secondary); }

void SpeechPlayer_Update(SPEECH_PLAYER* p, float dt)
{
    // The guard stops re-entry: a line submitted from the end callback becomes pending and starts
    // on the next update.
    if (p == nullptr || p->inUpdate) return;
    // Leaving here also stops the wait clock, so time spent paused does not count against a
    // pending line.
    if (GameQuery_IsLoaded() && GameQuery_IsPaused() && !Director_IsCommentarySynchronised() && !GameQuery_IsPostGameMenuActive()) return;
    p->inUpdate = 1;
    p->pendingElapsed += dt;
    // The test is strict, so a limit of 0 still allows an immediate start: the zero step from
    // Submit gives 0 > 0, which is false. If the voice was busy then, the next update with a
    // positive step drops the list.
    if (p->pendingFlag && p->pendingElapsed > p->pendingLimit) {
        SoundQueue_Clear(&p->pending);
        p->pendingFlag = 0;
    }
    if (!p->hold) {
        while (!VoiceHandle_IsBusy(&p->handle)) {
            if (p->pendingFlag) {
                VoiceHandle_Claim(&p->handle, 0);
                VoiceHandle_Play(&p->handle, &p->pending);
                p->pendingFlag = 0;
                SoundQueue_Clear(&p->pending);
                if (VoiceHandle_GetVoice(&p->handle) == nullptr) break;
                // Checks the handle again after playing. If it is busy the loop ends; if it is
                // already idle and nothing is pending, the voice is released below.
                continue;
            }
            if (VoiceHandle_GetVoice(&p->handle) != nullptr) VoiceHandle_Release(&p->handle);
            break;
        }
    }
    if (!VoiceHandle_IsBusy(&p->handle) && p->endArmed) {
        // Disarmed before the call, so the callback fires once per arming and may arm itself
        // again.
        p->endArmed = 0;
        if (p->end != nullptr) p->end();
    }
    p->inUpdate = 0;
}

// Cancels the open batch, both prefixes, the pending list and the voice. Lines already in the
// secondary list remain until submitted or cleared.
void SpeechPlayer_Stop(SPEECH_PLAYER* p)
{
    if (p == nullptr) return;
    p->batchOpen = 0;
    p->mainPrefix.id = -1;
    p->secondaryPrefix.id = -1;
    SpeechPlayer_StopVoice(p);
}

// Leaves the pending list in place, unlike SpeechPlayer_Stop, and does nothing when the handle has
// no voice.
void SpeechPlayer_FadeOut(SPEECH_PLAYER* p, float seconds)
{
    SOUND_VOICE* v = VoiceHandle_GetVoice(&p->handle);
    if (v != nullptr) Voice_FadeTo(v, FadeDone, 0.0f, seconds, p);
}

int32_t SpeechPlayer_IsPlaying(const SPEECH_PLAYER* p) { return p != nullptr && VoiceHandle_IsBusy(&p->handle) ? 1 : 0; }
// The value is the time remaining on the handle, not the time already played.
float SpeechPlayer_GetPosition(const SPEECH_PLAYER* p) { return p != nullptr ? VoiceHandle_GetRemainingTime(&p->handle) : 0.0f; }
float SpeechPlayer_GetPendingTime(const SPEECH_PLAYER* p) { return p != nullptr && p->pendingFlag ? p->pendingElapsed : 0.0f; }
void SpeechPlayer_ArmEndCallback(SPEECH_PLAYER* p) { p->endArmed = 1; }
void SpeechPlayer_DisarmEndCallback(SPEECH_PLAYER* p) { p->endArmed = 0; }
// While held, pending lists do not start and an idle voice is not released, but the wait clock
// keeps running and can still drop the list.
void SpeechPlayer_Hold(SPEECH_PLAYER* p) { p->hold = 1; }
void SpeechPlayer_Unhold(SPEECH_PLAYER* p) { p->hold = 0; }
void SpeechPlayer_SetChain(SPEECH_PLAYER* p) { p->chain = 1; }
void SpeechPlayer_ClearChain(SPEECH_PLAYER* p) { p->chain = 0; }

void SpeechPlayer_ClearPending(SPEECH_PLAYER* p)
{
    SoundQueue_Clear(&p->pending);
    p->pendingFlag = 0;
}

void SpeechPlayer_StopVoice(SPEECH_PLAYER* p)
{
    // Pending goes first, so nothing is left waiting to start once the voice falls idle.
    SpeechPlayer_ClearPending(p);
    VoiceHandle_Stop(&p->handle);
}
