// How the screens name the users of a session and band their ratings. A name entry is the name the
// online client shows for a user with its flag (a check mark beside the name): the client's own
// entry when it has one for the user's id, else the user's session name with the flag clear. The
// value classes map a rating to the text of its band: the first class whose bound exceeds it.
#pragma once

#include <cstdint>

#include "common/code/onlineclient/onlinemsg.h"

class ONLINEUSER;

enum : int32_t {
    ONLINE_NAME_ENTRIES = 50,  // every user of a full session
    ONLINE_NAME_UNITS = 33,
    ONLINE_VALUE_CLASSES_MAX = 8,
};

struct ONLINE_NAME_ENTRY {
    ONLINE_ID user;
    char16_t name[ONLINE_NAME_UNITS];
    uint32_t flag;
};

// A class of values: its text, a word the lookup ignores, and the bound the value stays below.
struct ONLINE_VALUE_CLASS {
    uint32_t text;
    uint32_t unused;
    float upperBound;
};

// None for no user, or a user without an entry and without a name.
const ONLINE_NAME_ENTRY* OnlineClient_GetNameEntry(const ONLINEUSER* user);
// Sets the client's entry for the id (a null name removes it); 0 when the table is full.
int32_t OnlineNames_Set(ONLINE_ID user, const char16_t* name, uint32_t flag);
void OnlineNames_Clear();

const ONLINE_VALUE_CLASS* OnlineClient_GetValueClasses(int32_t* count);
// Replaces the classes (at most eight are kept); null restores the rating bands.
void OnlineClient_SetValueClasses(const ONLINE_VALUE_CLASS* classes, int32_t count);
