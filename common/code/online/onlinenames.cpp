/*
 * Answers name lookups and hands out the value classes from one file-wide table. OnlineNames_Set
 * keeps its entries packed at the front of the array; OnlineClient_GetNameEntry searches them
 * first and falls back on the user's session name. The classes have their own setter and getter,
 * so clearing the names leaves them alone.
 */
#include "common/code/online/onlinenames.h"

#include <cfloat>

#include "common/code/online/onlinesession.h"
#include "core/hash.h"

namespace {

// Ratings start at 1,000 and move with each ranked result; the bands a player sees.
const ONLINE_VALUE_CLASS kRatingBands[] = {
    {Hash_NarrowConst("ONLINE_RATING_ROOKIE") | 1u, 0, 1000.0f},
    {Hash_NarrowConst("ONLINE_RATING_STARTER") | 1u, 0, 1400.0f},
    {Hash_NarrowConst("ONLINE_RATING_ALLSTAR") | 1u, 0, 1800.0f},
    {Hash_NarrowConst("ONLINE_RATING_LEGEND") | 1u, 0, FLT_MAX},
};

struct NAMES {
    ONLINE_NAME_ENTRY entries[ONLINE_NAME_ENTRIES];
    int32_t count;
    ONLINE_VALUE_CLASS classes[ONLINE_VALUE_CLASSES_MAX];
    int32_t classCount;
};

NAMES g_names = {};
// Kept apart from classCount so that a non-null array with a count of 0 yields an empty list, not
// the rating bands.
int32_t g_classesSet = 0;

void CopyName(char16_t* to, const char16_t* from, int32_t units)
{
    int32_t i = 0;
    for (; from != nullptr && i < units - 1 && from[i] != 0; ++i) to[i] = from[i];
    // Zero-fills the tail, which also terminates the text: 33 units hold at most 32 and the zero.
    for (; i < units; ++i) to[i] = 0;
}

ONLINE_NAME_ENTRY* Find(ONLINE_ID user)
{
    for (int32_t i = 0; i < g_names.count; ++i)
        if (g_names.entries[i].user == user) return &g_names.entries[i];
    return nullptr;
}

}  // namespace

const ONLINE_NAME_ENTRY* OnlineClient_GetNameEntry(const ONLINEUSER* user)
{
    if (user == nullptr) return nullptr;
    if (user->userId != 0)
        if (const ONLINE_NAME_ENTRY* e = Find(user->userId)) return e;
    if (user->GetName()[0] == 0) return nullptr;
    // Shared by all fallback answers, so the next one overwrites what an earlier caller still
    // points to.
    static ONLINE_NAME_ENTRY plain;
    plain.user = user->userId;
    CopyName(plain.name, user->GetName(), ONLINE_NAME_UNITS);
    plain.flag = 0;
    return &plain;
}

int32_t OnlineNames_Set(ONLINE_ID user, const char16_t* name, uint32_t flag)
{
    ONLINE_NAME_ENTRY* e = Find(user);
    if (name == nullptr) {
        // The last entry fills the gap: with 5 entries, removing index 1 moves index 4 there, and
        // a pointer kept to index 1 now shows another user.
        if (e != nullptr) *e = g_names.entries[--g_names.count];
        return 1;
    }
    if (e == nullptr) {
        if (g_names.count >= ONLINE_NAME_ENTRIES) return 0;
        e = &g_names.entries[g_names.count++];
    }
    e->user = user;
    CopyName(e->name, name, ONLINE_NAME_UNITS);
    e->flag = flag;
    return 1;
}

void OnlineNames_Clear() { g_names.count = 0; }

const ONLINE_VALUE_CLASS* OnlineClient_GetValueClasses(int32_t* count)
{
    if (!g_classesSet) {
        *count = static_cast<int32_t>(sizeof kRatingBands / sizeof kRatingBands[0]);
        return kRatingBands;
    }
    *count = g_names.classCount;
    return g_names.classes;
}

void OnlineClient_SetValueClasses(const ONLINE_VALUE_CLASS* classes, int32_t count)
{
    g_classesSet = classes != nullptr ? 1 : 0;
    g_names.classCount = 0;
    for (int32_t i = 0; classes != nullptr && i < count && i < ONLINE_VALUE_CLASSES_MAX; ++i) g_names.classes[g_names.classCount++] = classes[i];
}
