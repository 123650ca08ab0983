#include "common/code/standins/standin.h"

#include <atomic>
#include <cstring>

#include "host/os/os.h"

namespace {

// Answers are matched by the name's text: a lookup compares a few characters where hashing the
// name cost more than the rest of many a stand-in (they run for every actor every frame).
constexpr uint32_t kAnswerNameChars = STANDIN_ANSWER_NAME_CHARS;

struct STANDIN_ANSWER_ENTRY {
    char name[kAnswerNameChars];
    uint32_t length;        // of the name kept
    int32_t nextOfLength;   // the next entry whose name is as long, or -1
    intptr_t value;
    // A name "<stem>#<index>" in plain decimal is also kept by its stem's length and its index.
    uint32_t stemPlusOne;   // 0: not a per-record name
    uint32_t record;
    int32_t nextOfRecord;   // the next per-record entry in the same bucket, or -1
};

constexpr uint32_t kRecordBuckets = 256;

uint32_t RecordBucket(const char* name, uint32_t stem, uint32_t record) {
    const uint32_t last = stem > 0 ? static_cast<unsigned char>(name[stem - 1]) : 0;
    return (record * 2654435761u + stem * 40503u + last) % kRecordBuckets;
}

// Whether name[stem] starts "#<index>" that ends the name, in the digits a lookup spells (no
// leading zero, within 32 bits).
bool ParseRecord(const char* name, uint32_t stem, uint32_t length, uint32_t* record) {
    const uint32_t first = stem + 1, count = length - first;
    if (name[stem] != '#' || count == 0 || count > 10 || (count > 1 && name[first] == '0')) {
        return false;
    }
    uint64_t value = 0;
    for (uint32_t k = first; k < length; ++k) {
        if (name[k] < '0' || name[k] > '9') return false;
        value = value * 10 + static_cast<uint32_t>(name[k] - '0');
    }
    if (value > 0xFFFFFFFFu) return false;
    *record = static_cast<uint32_t>(value);
    return true;
}

uint32_t KeptLength(const char* name) {
    uint32_t n = 0;
    while (n < kAnswerNameChars - 1 && name[n] != 0) ++n;
    return n;
}

struct STANDIN_STATE {
    STANDIN_CALL log[STANDIN_LOG_CAPACITY];
    std::atomic<uint32_t> made;
    // Entries become readable in order: a reader never sees a slot still being written.
    std::atomic<uint32_t> published;
    STANDIN_ANSWER_ENTRY answers[STANDIN_ANSWER_CAPACITY];
    // Stand-ins keep state in answers, so a game holds dozens: a lookup walks only the entries
    // whose names are as long as the one asked for (0 here: none yet; else index + 1).
    int32_t firstOfLength[kAnswerNameChars];
    // Per-record answers by stem length and index, the stand-ins' per-actor lookups (index + 1).
    int32_t firstOfRecord[kRecordBuckets];
};

STANDIN_STATE g_standins;

}  // namespace

constinit uint32_t g_standInAnswerCount = 0;

namespace {

bool NameEquals(const char* a, const char* b) {
    if (a == b) {
        return true;
    }
    if (a == nullptr || b == nullptr) {
        return false;
    }
    while (*a != 0 && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

// The answer set for a name (names are kept to their first kAnswerNameChars - 1 characters).
STANDIN_ANSWER_ENTRY* FindAnswer(const char* name) {
    if (g_standInAnswerCount == 0) {
        return nullptr;  // most tests and benchmarks set none
    }
    const uint32_t length = KeptLength(name);
    // Names share their family's prefix, so the last character tells most apart before a compare.
    const char last = length > 0 ? name[length - 1] : 0;
    for (int32_t i = g_standins.firstOfLength[length] - 1; i >= 0; i = g_standins.answers[i].nextOfLength) {
        STANDIN_ANSWER_ENTRY& e = g_standins.answers[i];
        if ((length == 0 || e.name[length - 1] == last) && std::memcmp(e.name, name, length) == 0) {
            return &e;
        }
    }
    return nullptr;
}

}  // namespace

constinit std::atomic<bool> g_standInRecording{true};
constinit uint16_t g_standInIndexedStems[STANDIN_ANSWER_NAME_CHARS] = {};

void StandIn_SetRecording(bool on) {
    g_standInRecording.store(on, std::memory_order_relaxed);
}

void StandIn_RecordCall(const char* name, intptr_t a0, intptr_t a1, intptr_t a2, intptr_t a3) {
    uint32_t index = g_standins.made.fetch_add(1);
    if (index >= STANDIN_LOG_CAPACITY) {
        return;
    }
    STANDIN_CALL& call = g_standins.log[index];
    call.name = name;
    call.args[0] = a0;
    call.args[1] = a1;
    call.args[2] = a2;
    call.args[3] = a3;
    call.thread = Os_GetCurrentThreadId();
    // Publish in order; a later writer waits for the earlier ones (each holds the slot briefly).
    // Only the writer of slot `index` moves the count on from `index`, so a plain store does it.
    while (g_standins.published.load(std::memory_order_acquire) != index) {
    }
    g_standins.published.store(index + 1, std::memory_order_release);
}

uint32_t StandIn_CallCount() {
    return g_standins.published.load();
}

uint32_t StandIn_CallsMade() {
    return g_standins.made.load();
}

const STANDIN_CALL* StandIn_GetCall(uint32_t index) {
    if (index >= StandIn_CallCount()) {
        return nullptr;
    }
    return &g_standins.log[index];
}

uint32_t StandIn_CountOf(const char* name) {
    uint32_t count = 0;
    uint32_t total = StandIn_CallCount();
    for (uint32_t i = 0; i < total; ++i) {
        if (NameEquals(g_standins.log[i].name, name)) {
            ++count;
        }
    }
    return count;
}

uint32_t StandIn_CountOfWith(const char* name, intptr_t first) {
    uint32_t count = 0;
    uint32_t total = StandIn_CallCount();
    for (uint32_t i = 0; i < total; ++i) {
        if (NameEquals(g_standins.log[i].name, name) && g_standins.log[i].args[0] == first) {
            ++count;
        }
    }
    return count;
}

int32_t StandIn_IndexOf(const char* name, uint32_t from) {
    uint32_t total = StandIn_CallCount();
    for (uint32_t i = from; i < total; ++i) {
        if (NameEquals(g_standins.log[i].name, name)) {
            return (int32_t)i;
        }
    }
    return -1;
}

void StandIn_ClearLog() {
    g_standins.made.store(0);
    g_standins.published.store(0);
}

void StandIn_SetAnswer(const char* name, intptr_t value) {
    if (STANDIN_ANSWER_ENTRY* e = FindAnswer(name)) {
        e->value = value;
        return;
    }
    if (g_standInAnswerCount < STANDIN_ANSWER_CAPACITY) {
        const int32_t index = static_cast<int32_t>(g_standInAnswerCount++);
        STANDIN_ANSWER_ENTRY& e = g_standins.answers[index];
        e.length = KeptLength(name);
        std::memcpy(e.name, name, e.length);
        e.name[e.length] = 0;
        e.value = value;
        e.nextOfLength = g_standins.firstOfLength[e.length] - 1;
        g_standins.firstOfLength[e.length] = index + 1;
        for (uint32_t k = 0; k < e.length; ++k) {
            if (e.name[k] == '#') ++g_standInIndexedStems[k];
        }
        e.stemPlusOne = 0;
        uint32_t mark = e.length;  // one past the last '#'
        while (mark > 0 && e.name[mark - 1] != '#') --mark;
        if (mark > 0 && ParseRecord(e.name, mark - 1, e.length, &e.record)) {
            e.stemPlusOne = mark;
            const uint32_t bucket = RecordBucket(e.name, mark - 1, e.record);
            e.nextOfRecord = g_standins.firstOfRecord[bucket] - 1;
            g_standins.firstOfRecord[bucket] = index + 1;
        }
    }
}

intptr_t StandIn_FindAnswer(const char* name, intptr_t fallback) {
    const STANDIN_ANSWER_ENTRY* e = FindAnswer(name);
    return e != nullptr ? e->value : fallback;
}

intptr_t StandIn_FindAnswerOfIndex(const char* name, uint32_t stem, uint32_t index, intptr_t fallback) {
    // The answer named "<name>#<index>", found by its stem's length and index without building the name.
    for (int32_t i = g_standins.firstOfRecord[RecordBucket(name, stem, index)] - 1; i >= 0;
         i = g_standins.answers[i].nextOfRecord) {
        const STANDIN_ANSWER_ENTRY& e = g_standins.answers[i];
        if (e.stemPlusOne == stem + 1 && e.record == index && std::memcmp(e.name, name, stem) == 0) {
            return e.value;
        }
    }
    return fallback;
}

void StandIn_ClearAnswers() {
    g_standInAnswerCount = 0;
    std::memset(g_standInIndexedStems, 0, sizeof(g_standInIndexedStems));
    std::memset(g_standins.firstOfLength, 0, sizeof(g_standins.firstOfLength));
    std::memset(g_standins.firstOfRecord, 0, sizeof(g_standins.firstOfRecord));
}

void StandIn_Reset() {
    StandIn_ClearLog();
    StandIn_ClearAnswers();
}
