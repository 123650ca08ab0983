/*
 * Keeps a fixed table of rule cooldowns measured in whole gameplay minutes and turns it into a
 * byte image and back. A firing rule takes a free entry; a later query finds it by script id and
 * key and frees it once its minute has come. Writing an image during a loaded game first rebases
 * the live entries in place. The entry count must match the used entries, because queries stop
 * scanning by it.
 */
#include "common/code/director/cooldown.h"
#include "common/code/shell/gamequeries.h"

#include <cstring>

#include "common/code/director/director.h"

namespace {

DIRECTOR_COOLDOWN_TABLE g_cooldowns;

constexpr float kMinutesPerSecond = 0.016666668f;

// The key is an offset and not an address, so it still fits when the script is loaded elsewhere.
// The 1 added keeps 0 for free entries: a rule 64 bytes into its script has key 65.
int32_t KeyOf(const DIRECTOR_SCRIPT* script, const DIRECTOR_RULE* rule)
{
    return static_cast<int32_t>(reinterpret_cast<uintptr_t>(rule) - reinterpret_cast<uintptr_t>(script)) + 1;
}

void Free(DIRECTOR_COOLDOWN_ENTRY* e)
{
    *e = DIRECTOR_COOLDOWN_ENTRY{};
    --g_cooldowns.count;
}

bool ScriptIsLoaded(uint32_t id)
{
    for (uint32_t i = 0; i < DIRECTOR_SCRIPT_SLOTS; ++i) {
        const DIRECTOR_SCRIPT* s = Director_GetScriptSlot(i);
        if (s != nullptr && s->id == id) return true;
    }
    return false;
}

void Prepare()
{
    const uint32_t now = DirectorCooldown_CurrentMinute();
    for (DIRECTOR_COOLDOWN_ENTRY& e : g_cooldowns.entries) {
        if (e.key == 0) continue;
        // The comparison also keeps the unsigned subtraction from wrapping. At minute 50 an expiry
        // of 72 becomes 22, and one of 50 is dropped.
        if (ScriptIsLoaded(e.script) && now < e.expiry)
            e.expiry -= now;
        else
            Free(&e);
    }
}

void PutWord(uint8_t* p, uint32_t v)
{
    for (int32_t i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t GetWord(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

uint32_t DirectorCooldown_CurrentMinute()
{
    return static_cast<uint32_t>(GameQuery_GetGameplayTime() * kMinutesPerSecond);
}

void DirectorCooldown_Record(const DIRECTOR_SCRIPT* script, DIRECTOR_RULE* rule)
{
    for (DIRECTOR_COOLDOWN_ENTRY& e : g_cooldowns.entries) {
        if (e.key != 0) continue;
        const float minutes = static_cast<float>(-static_cast<int32_t>(rule->repeat));
        e.script = script->id;
        e.key = KeyOf(script, rule);
        // The fraction is cut after the sum: 750 seconds is 12.5 minutes, and a repeat of -60
        // gives 72.5, stored as 72.
        e.expiry = static_cast<uint32_t>(GameQuery_GetGameplayTime() * kMinutesPerSecond + minutes);
        ++g_cooldowns.count;
        return;
    }
}

int32_t DirectorCooldown_IsBlocked(const DIRECTOR_SCRIPT* script, DIRECTOR_RULE* rule)
{
    const int32_t key = KeyOf(script, rule);
    int32_t seen = 0;
    for (DIRECTOR_COOLDOWN_ENTRY& e : g_cooldowns.entries) {
        // Free entries can lie between used ones, so the scan ends after count used entries and
        // not at the first gap.
        if (seen >= g_cooldowns.count) break;
        if (e.key == 0) continue;
        ++seen;
        if (e.key != key || e.script != script->id) continue;
        if (DirectorCooldown_CurrentMinute() < e.expiry) return 1;
        Free(&e);
        rule->lastFired = -1.0f;
        return 0;
    }
    return 0;
}

void DirectorCooldown_WriteImage(void* out)
{
    // Without a loaded game the entries are written as they stand, with no clock to rebase them
    // against.
    if (GameQuery_IsLoaded()) Prepare();
    auto* p = static_cast<uint8_t*>(out);
    PutWord(p, static_cast<uint32_t>(g_cooldowns.count));
    p += 4;
    for (const DIRECTOR_COOLDOWN_ENTRY& e : g_cooldowns.entries) {
        PutWord(p, e.script);
        PutWord(p + 4, static_cast<uint32_t>(e.key));
        PutWord(p + 8, e.expiry);
        p += DIRECTOR_COOLDOWN_ENTRY_SIZE;
    }
}

void DirectorCooldown_ReadImage(const void* in)
{
    if (g_cooldowns.loaded) return;
    const auto* p = static_cast<const uint8_t*>(in) + 4;
    // The stored count is not trusted: the entries in use are the count.
    int32_t count = 0;
    for (DIRECTOR_COOLDOWN_ENTRY& e : g_cooldowns.entries) {
        e.script = GetWord(p);
        e.key = static_cast<int32_t>(GetWord(p + 4));
        e.expiry = GetWord(p + 8);
        count += e.key != 0 ? 1 : 0;
        p += DIRECTOR_COOLDOWN_ENTRY_SIZE;
    }
    g_cooldowns.count = count;
    g_cooldowns.loaded = 1;
}

int32_t DirectorCooldown_GetImageSize() { return DIRECTOR_COOLDOWN_IMAGE_SIZE; }

const DIRECTOR_COOLDOWN_TABLE* DirectorCooldown_GetTable() { return &g_cooldowns; }

void DirectorCooldown_Reset() { std::memset(&g_cooldowns, 0, sizeof g_cooldowns); }
