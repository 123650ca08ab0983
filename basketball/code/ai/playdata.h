// Plays, sets and play lists: the reference by which a play or set is named, the 24 built-in
// sets, the plays and the team play lists of the loaded playbook, the packed step words and
// their field operations, the slot names and the user's play and defence calls.
//
// The playbook file ("plays.dat", little-endian words):
//   header   magic 'PLYB', version 1, play count P (0-125), list count L (0-31)
//   P plays  name (32 UTF-16 units, zero-terminated), set (PLAY_REF), slot A, slot B, type,
//            defence requirement, word count N (1-512), then N step words; play i is entry i + 1
//   L lists  name (32 UTF-16 units, zero-terminated), 34 PLAY_REFs (built-in plays of the file,
//            each at most once; the list ends at the first 0, every entry after it is 0 too), a
//            terminator word 0
// A file that breaks any rule of the format (counts, sizes, set references, slots, types, step
// words, branch indexes, list entries) is refused whole and the loaded playbook stays as it was.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/txt/texthandle.h"
#include "core/maths.h"

struct TEAM_AI_RECORD;

typedef uint32_t PLAY_REF;  // low 16 bits the index, high 16 bits the source

enum : int32_t {
    PLAY_SOURCE_BUILTIN = 0,
    PLAY_SOURCE_CUSTOM = 1,
    PLAY_SOURCE_SCRATCH = 2,
    PLAY_SOURCE_QUICK = 3,
    PLAY_SOURCE_NONE = 4,
    PLAY_SOURCE_DEFENCE = 5,
};

enum : int32_t {
    PLAY_PLAYERS = 5,
    PLAY_NULL_PLAYER = 7,
    PLAY_BUILTIN_SETS = 24,
    PLAY_FIRST_INBOUND_SET = 21,
    PLAY_BUILTIN_ENTRIES = 126,  // entry 0 is empty
    PLAY_LIST_COUNT = 31,        // lists 0-30; 31 is every play
    PLAY_LIST_ALL = 31,
    PLAY_LIST_ENTRIES = 34,
    PLAY_MAX_WORDS = 512,
    PLAY_NAME_UNITS = 32,
    PLAY_PATH_SEGMENTS = 2,
    PLAY_SCREENERS = 2,
};

// Opcodes of the instruction word.
enum : int32_t {
    PLAY_END = 0,
    PLAY_MOVE = 1,
    PLAY_PASS = 2,
    PLAY_SCREEN = 3,
    PLAY_PICK_AND_ROLL = 4,
    PLAY_SHOOT = 5,
    PLAY_ISOLATE = 6,
    PLAY_SPOT_UP = 7,
    PLAY_POST_UP = 8,
    PLAY_PASS_OPTION = 9,
    PLAY_REPEAT = 10,
    PLAY_OPCODE_COUNT = 11,
};
enum : uint32_t { PLAY_REPEAT_MIRROR_SET_FLAG = 0x80 };

enum : int32_t {
    PLAY_TYPE_MOTION = 0,
    PLAY_TYPE_ISOLATION = 1,
    PLAY_TYPE_LOW_POST = 2,
    PLAY_TYPE_HIGH_POST = 3,
    PLAY_TYPE_THREE = 4,
    PLAY_TYPE_SHOT = 5,
    PLAY_TYPE_PICK_AND_ROLL = 6,
    PLAY_TYPE_PICK_AND_POP = 7,
    PLAY_TYPE_QUICK_HIT = 8,
    PLAY_TYPE_COUNT = 9,
};

// Speeds of a path's end points.
enum : int32_t { PLAY_SPEED_WALK = 0, PLAY_SPEED_JOG = 1, PLAY_SPEED_RUN = 2, PLAY_SPEED_SPRINT = 3 };
// Screen word: byte 0 the target, byte 1 the facing in 2-degree units, byte 2 the action after.
enum : int32_t { PLAY_SCREEN_AT_POINT = 0, PLAY_SCREEN_AT_DEFENDER = 1, PLAY_SCREEN_NO_TARGET = 2 };
enum : int32_t { PLAY_AFTER_NONE = 0, PLAY_AFTER_ROLL = 1, PLAY_AFTER_FADE = 2 };

struct PLAY_SET {
    const char16_t* name;
    TEXT_HANDLE text;
    uint32_t key;
    int32_t ballSlot;
    float spots[PLAY_PLAYERS][2];  // (x, z) of slots 0-4, in cm
};
static_assert(sizeof(PLAY_SET) == 56);

struct PLAY_DATA {
    const char16_t* name;
    TEXT_HANDLE text;
    uint32_t key;
    PLAY_REF set;
    int32_t slotA;
    int32_t slotB;
    int32_t type;
    int32_t defenceRequirement;
    int32_t wordCount;
    uint32_t words[PLAY_MAX_WORDS];
    char16_t nameBuffer[PLAY_NAME_UNITS];
};
static_assert(offsetof(PLAY_DATA, words) == 36);
static_assert(sizeof(PLAY_DATA) == 2148);

struct PLAY_LIST {
    TEXT_HANDLE name;
    uint32_t key;
    PLAY_REF plays[PLAY_LIST_ENTRIES];
    uint32_t terminator;
};
static_assert(sizeof(PLAY_LIST) == 148);

// ---- References ----
constexpr PLAY_REF PlayRef_Make(int32_t source, int32_t index)
{
    return (static_cast<uint32_t>(source) << 16) | (static_cast<uint32_t>(index) & 0xffffu);
}
constexpr int32_t PlayRef_GetSource(PLAY_REF ref) { return static_cast<int32_t>(ref >> 16); }
constexpr int32_t PlayRef_GetIndex(PLAY_REF ref) { return static_cast<int32_t>(ref & 0xffffu); }
constexpr PLAY_REF PlayRef_Swap(PLAY_REF ref) { return (ref >> 16) | (ref << 16); }
constexpr int32_t PlayRef_Equals(PLAY_REF a, PLAY_REF b) { return a == b ? 1 : 0; }
constexpr int32_t PlayRef_EqualsSwapped(PLAY_REF a, uint32_t swapped) { return a == PlayRef_Swap(swapped) ? 1 : 0; }
constexpr int32_t PlayRef_IsCustom(PLAY_REF ref) { return PlayRef_GetSource(ref) == PLAY_SOURCE_CUSTOM ? 1 : 0; }
constexpr int32_t PlayRef_IsQuick(PLAY_REF ref) { return PlayRef_GetSource(ref) == PLAY_SOURCE_QUICK ? 1 : 0; }

// ---- Word fields ----
constexpr uint32_t PlayWord_Mask(int32_t bits, int32_t shift) { return ((1u << bits) - 1u) << shift; }
constexpr int32_t PlayInstr_GetOpcode(uint32_t w) { return static_cast<int32_t>(w & 0x3fu); }
constexpr int32_t PlayInstr_GetSixteenths(uint32_t w) { return static_cast<int32_t>((w >> 6) & 0x7fu); }
constexpr float PlayInstr_GetTime(uint32_t w) { return static_cast<float>(PlayInstr_GetSixteenths(w)) * 0.0625f; }
constexpr int32_t PlayInstr_GetSlot1(uint32_t w) { return static_cast<int32_t>((w >> 13) & 7u); }
constexpr int32_t PlayInstr_GetSlot2(uint32_t w) { return static_cast<int32_t>((w >> 16) & 7u); }
constexpr int32_t PlayInstr_GetSlot3(uint32_t w) { return static_cast<int32_t>((w >> 19) & 7u); }
constexpr int32_t PlayInstr_GetArgument(uint32_t w) { return static_cast<int32_t>(w >> 22); }
uint32_t PlayInstr_SetOpcode(uint32_t w, int32_t opcode);
uint32_t PlayInstr_SetTime(uint32_t w, float seconds);
uint32_t PlayInstr_SetSlot1(uint32_t w, int32_t slot);
uint32_t PlayInstr_SetSlot2(uint32_t w, int32_t slot);
uint32_t PlayInstr_SetSlot3(uint32_t w, int32_t slot);
uint32_t PlayInstr_SetArgument(uint32_t w, int32_t argument);
// Sixteenths of a second, truncated and kept to 7 bits (8 s and more wrap).
constexpr int32_t PlayInstr_TimeToSixteenths(float seconds) { return static_cast<int32_t>(seconds * 16.0f) & 0x7f; }
// 1 when a time fits the word unchanged in whole sixteenths below 8 s (the editor's check).
int32_t PlayInstr_IsTimeStorable(float seconds);
constexpr uint32_t PlayInstr_Pack(int32_t opcode, float seconds, int32_t slot1, int32_t slot2, int32_t slot3, int32_t argument)
{
    const uint32_t s = ((static_cast<uint32_t>(slot3) << 6) & 0x1ffu) | ((static_cast<uint32_t>(slot2) << 3) & 0x3fu) |
                       (static_cast<uint32_t>(argument) << 9) | (static_cast<uint32_t>(slot1) & 7u);
    return (((s << 7) | static_cast<uint32_t>(PlayInstr_TimeToSixteenths(seconds))) << 6) | (static_cast<uint32_t>(opcode) & 0x3fu);
}

constexpr int32_t PlayPoint_GetSpeed(uint32_t w) { return static_cast<int32_t>(w & 0xffu); }
constexpr int32_t PlayPoint_GetX(uint32_t w) { return static_cast<int32_t>((w >> 8) & 0xfffu) - 2048; }
constexpr int32_t PlayPoint_GetZ(uint32_t w) { return static_cast<int32_t>(w >> 20) - 2048; }
constexpr uint32_t PlayPoint_ToField(int32_t value) { return static_cast<uint32_t>(value + 2048) & 0xfffu; }
uint32_t PlayPoint_SetSpeed(uint32_t w, int32_t speed);
uint32_t PlayPoint_SetX(uint32_t w, int32_t x);
uint32_t PlayPoint_SetZ(uint32_t w, int32_t z);
constexpr uint32_t PlayPoint_Pack(int32_t x, int32_t z, int32_t speed)
{
    return (PlayPoint_ToField(z) << 20) | (PlayPoint_ToField(x) << 8) | (static_cast<uint32_t>(speed) & 0xffu);
}
uint32_t PlayPoint_PackVector(const VECTOR4* point, int32_t speed);  // x and z truncated
// The point of a point word (y 0, w 1); returns its low byte (the speed).
int32_t Play_UnpackPointWord(uint32_t word, VECTOR4* out);

constexpr int32_t PlayScreen_GetByte(uint32_t w, int32_t n) { return static_cast<int32_t>((w >> (8 * n)) & 0xffu); }
uint32_t PlayScreen_SetByte(uint32_t w, int32_t n, int32_t value);
constexpr uint32_t PlayScreen_Pack(int32_t target, int32_t halfDegrees, int32_t after)
{
    return ((static_cast<uint32_t>(after) & 0xffu) << 16) | ((static_cast<uint32_t>(halfDegrees) & 0xffu) << 8) | (static_cast<uint32_t>(target) & 0xffu);
}
// An ANGLE16 in whole degrees, rounded half away from zero.
int32_t PlayAngle_ToDegrees(int32_t angle16);

// ---- Sets, plays and lists ----
const PLAY_SET* PlaySet_GetBuiltIn(int32_t index);  // null outside 0-23
const PLAY_SET* Set_Get(PLAY_REF ref);
const PLAY_DATA* Play_Get(PLAY_REF ref);
// A play type and the text naming it: types 0 to 8, null for any other.
struct PLAY_TYPE_RECORD {
    int32_t type;
    uint32_t nameText;
};
enum : uint32_t { PLAY_TYPE_TEXT0 = 0x504C5400u };  // + 2 * type + 1
const PLAY_TYPE_RECORD* Play_GetTypeRecord(int32_t type);
const PLAY_DATA* Play_GetSwapped(uint32_t swapped);
int32_t Play_IsInboundPlay(const PLAY_DATA* play);
int32_t Play_GetSetIndexForMenus(const PLAY_DATA* play);
TEXT_HANDLE* Play_GetName(TEXT_HANDLE* out, PLAY_REF ref);
uint32_t Play_GetKey(PLAY_REF ref);
const char16_t* Play_GetNamePointer(const PLAY_DATA* play);
uint32_t Play_GetPlayKey(const PLAY_DATA* play);
PLAY_REF Play_GetSet(const PLAY_DATA* play);
int32_t Play_GetPlayerCount();
const char* Play_GetSlotName(int32_t slot);

PLAY_REF PlayList_GetFirst(int32_t list);
PLAY_REF PlayList_GetNext(int32_t list, PLAY_REF ref);
TEXT_HANDLE PlayList_GetName(int32_t list);
uint32_t PlayList_GetKey(int32_t list);
const PLAY_LIST* PlayList_Get(int32_t list);  // null outside 0-30
// The name of playbook 0-31: a team play list's name, or for 31 the custom playbook's text; the
// empty handle for any other number or a list the loaded playbook lacks.
TEXT_HANDLE* Playbook_GetNameText(TEXT_HANDLE* out, int32_t playbook);
enum : int32_t { PLAYBOOK_CUSTOM = 31 };
enum : uint32_t { PLAYBOOK_TEXT_CUSTOM = 0x50424331u };

// ---- The loaded playbook ----
inline constexpr const char16_t* PLAYBOOK_FILE_NAME = u"plays.dat";
enum : uint32_t { PLAYBOOK_MAGIC = 0x42594c50u, PLAYBOOK_VERSION = 1 };  // 'PLYB'
// 1 when the bytes are a well-formed playbook (it replaces the loaded one); 0 and nothing
// changes otherwise. `error` (optional) names the rule that was broken.
int32_t Playbook_Load(const uint8_t* bytes, uint32_t size, const char** error = nullptr);
// The playbook file of the game folder, read through the file system (0 when absent or refused).
int32_t Playbook_LoadFile(const char16_t* path);
void Playbook_Release();
int32_t Playbook_IsLoaded();
int32_t Playbook_GetPlayCount();  // plays 1..count
// The words of a step at `index` of a play: 0 when the step reaches past `count` or breaks the
// step format (path segments, screeners).
int32_t Play_GetStepLength(const uint32_t* words, int32_t count, int32_t index);
// 1 when a play's words (wordCount 1-512) are steps the runner can walk: every step inside the
// words, the last an END or a REPEAT, each pass-option branch on a step. `error` names the rule.
int32_t Play_CheckWords(const PLAY_DATA* play, const char** error = nullptr);

// ---- Calls ----
void PlayCall_Offence(TEAM_AI_RECORD* team, PLAY_REF ref);
void PlayCall_Defence(TEAM_AI_RECORD* team, PLAY_REF ref);

// Fills the kit's playbook name slot.
void Playbook_InstallQueries();
