/*
 * Keeps one state record with the language table, the loaded context set, the current index and
 * the format record. Lang_Init waits for the set to load, marks the languages it holds and passes
 * the first available candidate to Lang_SetLanguage, which loads that context and registers its
 * text database. Changing the language or an option ends in LangFormat_Refresh, which rebuilds the
 * format record from the option words and the localised names and hands it to the formatter.
 * Lang_SetLanguage needs the set pointer that Lang_Init fills in; Lang_Shutdown removes the
 * database and unloads the set.
 */
#include "common/code/txt/lang.h"
#include "common/code/gamemodes/gamesettings.h"

#include <new>

#include "common/code/shell/loading.h"
#include "common/code/txt/localize.h"
#include "common/code/txt/textregistry.h"
#include "core/lib.h"
#include "core/numfmt.h"
#include "core/systime.h"
#include "host/os/os.h"
#include "zqresource/zqcontextset.h"

namespace {

struct LANGUAGE {
    uint32_t nameId;
    NAME_HASH hash;
    int32_t defaults[6];
    int32_t available;
};

struct LANGUAGE_PAIR {
    NAME_HASH system;
    NAME_HASH game;
};

// Covers more languages than kLanguages, so a hit here does not mean the game has the language.
// 0xF3E12338 maps to 0x0A97416E, which no row has: Lang_FindByHash gives -1 and Lang_Init goes on
// to English.
constexpr LANGUAGE_PAIR kSystemMap[17] = {
    {0xE33E3B9Cu, 0x2C830200u},  // English
    {0xF3E12338u, 0x0A97416Eu},  // Japanese
    {0xA5984597u, 0xA23440A1u},  // German
    {0xA8D9CB68u, 0xAF75CE5Eu},  // French
    {0xFBA5CCA8u, 0x3418F534u},  // Spanish
    {0x98045053u, 0x57B969CFu},  // Italian
    {0x69F148B8u, 0xA83067BCu},  // Dutch
    {0xEEB488ECu, 0x2109B170u},  // simplified Chinese
    {0x34251E88u, 0xFB982714u},  // Chinese
    {0x96F9CCF5u, 0x9155C9C3u},  // Korean
    {0x74DC1336u, 0x3B8110E6u},  // Portuguese
    {0x24DBC8E9u, 0xEB66F175u},  // Russian
    {0x68CABB43u, 0xA77782DFu},  // Finnish
    {0x7C9DBAB4u, 0xB3208328u},  // Swedish
    {0x5ADD04E4u, 0x5D7101D2u},  // Danish
    {0xF28B53C6u, 0x707AD165u},  // Norwegian
    {0xD7A33283u, 0xD00F37B5u},  // Polish
};
static_assert(sizeof(kSystemMap) / sizeof(kSystemMap[0]) == 17);

constexpr uint32_t kDayIds[7] = {0x8CC8E05C, 0x9DABDB0C, 0x4F41B92B, 0xBFA8012B, 0x5E744FDD, 0xEAC2A7B0, 0x490325CB};
constexpr uint32_t kShortDayIds[7] = {0x9AFAF5FD, 0x9151A7E4, 0x06E0430F, 0xA8D3B892,
                                      0x463FF58D, 0xE586E908, 0xF35560A2};
constexpr uint32_t kMonthIds[12] = {0x5CDA4EBF, 0x76872786, 0xF41D619C, 0x786E1C9E, 0xDC205951, 0xF96E5DFF,
                                    0x74E6197E, 0xED303A04, 0xF7B5EC2F, 0x719C9818, 0xE9FA3302, 0xD303EBCB};
constexpr uint32_t kShortMonthIds[12] = {0x160142E8, 0xB71CA5F0, 0x8974E0AA, 0x7DE6AE9A, 0xE0B97001, 0x2A158704,
                                         0x93BCB453, 0xC441CEF4, 0x4C28E65F, 0x10C6AFE7, 0xA6577E62, 0x668A9D6A};
// 38 slots in one run: days 0 to 6, short days 7 to 13, months 14 to 25, short months 26 to 37.
// LangFormat_Refresh fills them with one running counter, so a further list needs its count added
// here.
constexpr int32_t kNameCount = 7 + 7 + 12 + 12;
constexpr int32_t kNameChars = 48;

struct LANG_STATE {
    LANGUAGE table[LANG_COUNT];
    int32_t initialised;
    int32_t current;
    int32_t northAmerica;
    alignas(ZQCONTEXTSET) uint8_t setStorage[sizeof(ZQCONTEXTSET)];
    ZQCONTEXTSET* set;
    ZQSTATICCONTEXT languageContext;
    TEXT_DATABASE database;
    int32_t loadDone;
    int32_t loadResult;
    FORMAT_LOCALE format;
    // Copies of the day and month names: the record outlives the table they come from.
    char16_t names[kNameCount][kNameChars];
};

// LangFormat_ApplyDefaults writes the six values to options 1 to 6 in order. {2, 1, 1, 0, 0, 1}
// gives option 3 = 1, day first; option 4 = 0, the 12-hour clock; and option 5 = 0, the decimal
// point.
constexpr LANGUAGE kLanguages[LANG_COUNT] = {
    {0xFA075DD4u, 0x2C830200u, {0, 0, 0, 0, 0, 0}, 0},  // english
    {0xCA09805Du, 0xA77782DFu, {2, 1, 1, 0, 0, 1}, 0},  // finnish
    {0x615A163Du, 0xAF75CE5Eu, {2, 1, 1, 0, 0, 1}, 0},  // french
    {0x1B1D9609u, 0xA23440A1u, {2, 1, 1, 0, 0, 1}, 0},  // german
    {0xD6E3F3C0u, 0x57B969CFu, {2, 1, 1, 0, 0, 1}, 0},  // italian
    {0x2D096AC8u, 0x707AD165u, {2, 1, 1, 0, 0, 1}, 0},  // norwegian
    {0xDA4630CAu, 0x3418F534u, {2, 1, 1, 0, 0, 1}, 0},  // spanish
    {0xD546406Fu, 0xB3208328u, {2, 1, 1, 0, 0, 1}, 0},  // swedish
};

// Builds the record on the first call, so callers need no set-up step. current starts at -1 for no
// language, because 0 is already the index of English.
LANG_STATE& State()
{
    static LANG_STATE* s = [] {
        static LANG_STATE storage;
        for (int32_t i = 0; i < LANG_COUNT; ++i) storage.table[i] = kLanguages[i];
        storage.current = -1;
        storage.set = nullptr;
        TextDatabase_Construct(&storage.database);
        return &storage;
    }();
    return *s;
}

int32_t LoadDone(int32_t success, void* data)
{
    LANG_STATE* s = static_cast<LANG_STATE*>(data);
    s->loadResult = success;
    s->loadDone = 1;
    return 0;
}

bool SetLoaded(LANG_STATE& s)
{
    return s.set != nullptr && Context_IsLinked(s.set);
}

// Cuts a name to 47 characters and a closing zero. An id without a text returns null and leaves
// the slot's old characters as they are.
const char16_t* CopyName(LANG_STATE& s, int32_t slot, uint32_t id)
{
    const char16_t* text = Loc_GetText(id);
    if (text == nullptr) return nullptr;
    int32_t n = 0;
    for (; n < kNameChars - 1 && text[n] != 0; ++n) s.names[slot][n] = text[n];
    s.names[slot][n] = 0;
    return s.names[slot];
}

}  // namespace

void Lang_Init()
{
    LANG_STATE& s = State();
    if (s.initialised) return;
    s.loadResult = 0;
    s.loadDone = 0;
    if (s.set == nullptr) s.set = reinterpret_cast<ZQCONTEXTSET*>(s.setStorage);
    // The load may finish later, through LoadDone, so the loop below runs the update functions
    // until the flag is set or the manager is idle. If the set ends up unlinked,
    // Lang_CheckAvailability clears every available flag and no candidate passes.
    Loading_LoadContextSet(&LOADING_MANAGER, s.set, LANG_LOCALIZATION, u"loc.iff", nullptr, nullptr, nullptr, LoadDone,
                           &s, u"common/code/txt/lang", __LINE__);
    while (!Loading_IsIdle(&LOADING_MANAGER) && !s.loadDone) Lib_RunUpdateFunctions();
    Lang_CheckAvailability();
    NAME_HASH candidates[3];
    Lang_GetDefault(&candidates[0], 0);
    candidates[1] = LANG_ENGLISH;
    candidates[2] = LANG_ENGLISH;
    for (NAME_HASH c : candidates) {
        int32_t index = Lang_FindByHash(c);
        if (index < 0 || !s.table[index].available) continue;
        Lang_SetLanguage(index);
        s.northAmerica = Lang_CountryIsNorthAmerica();
        // Set only on success: an attempt that finds no candidate leaves it 0, so the next
        // Lang_Init tries again.
        s.initialised = 1;
        return;
    }
    Loading_UnloadByName(&LOADING_MANAGER, nullptr, LANG_LOCALIZATION, nullptr);
}

int32_t Lang_SetLanguage(int32_t index)
{
    LANG_STATE& s = State();
    // Choosing the current language again reloads nothing. This is why Lang_Shutdown must reset
    // current to -1: otherwise the next Lang_Init would stop here without loading the texts.
    if (index == s.current) return 1;
    // An index from outside the table changes nothing.
    if (index < 0 || index >= LANG_COUNT || s.set == nullptr) return 0;
    TEXT_REGISTRY* registry = TextRegistry_Get();
    // The database comes out before the load below reuses languageContext, the context it was
    // built from. With current at -1 there is none to remove.
    if (s.current >= 0) TextRegistry_RemoveDatabase(registry, &s.database);
    Loading_LoadIntoContext(&LOADING_MANAGER, s.set, s.table[index].hash, &s.languageContext, nullptr, nullptr,
                            u"common/code/txt/lang", __LINE__);
    TextRegistry_SetKey(registry, TEXT_KEY_TEXT);
    TextDatabase_InitFromContext(&s.database, &s.languageContext, LANG_LOCALIZATION, nullptr, 1000);
    TextRegistry_AddDatabase(registry, &s.database);
    s.current = index;
    // Must follow the load, because the day and month names are read from the loaded texts. The
    // option words keep their values; a change of language does not apply the new row's defaults.
    LangFormat_Refresh();
    return 1;
}

void Lang_Shutdown()
{
    LANG_STATE& s = State();
    TextRegistry_RemoveDatabase(TextRegistry_Get(), &s.database);
    s.database.table = nullptr;
    Loading_UnloadByName(&LOADING_MANAGER, nullptr, LANG_LOCALIZATION, nullptr);
    s.initialised = 0;
    s.current = -1;
    LangFormat_Refresh();
}

// Returns a flag, not an index or hash: 1 for English in a country that counts as North America,
// otherwise 0. Once initialised it uses the country answer stored by Lang_Init; before that it
// asks the system for both language and country.
int32_t Lang_GetLanguage()
{
    LANG_STATE& s = State();
    if (s.initialised && s.current >= 0 && s.current < LANG_COUNT) {
        return s.table[s.current].hash == LANG_ENGLISH ? s.northAmerica : 0;
    }
    NAME_HASH game;
    Lang_MapSystemToGame(&game, Sys_GetSettings()->language);
    return game == LANG_ENGLISH ? Lang_CountryIsNorthAmerica() : 0;
}

int32_t Lang_CountryIsNorthAmerica()
{
    int32_t code = Os_GetUserCountryCode();
    // An unknown country counts as North America.
    return (code == 1 || code == 0) ? 1 : 0;
}

int32_t Lang_IsEnglish()
{
    LANG_STATE& s = State();
    return s.current >= 0 && s.table[s.current].hash == LANG_ENGLISH ? 1 : 0;
}

int32_t Lang_GetCount()
{
    return LANG_COUNT;
}

int32_t Lang_GetCurrentIndex()
{
    return State().current;
}

NAME_HASH Lang_GetCurrentHash(NAME_HASH* out)
{
    LANG_STATE& s = State();
    *out = s.current >= 0 ? s.table[s.current].hash : 0;
    return *out;
}

NAME_HASH Lang_GetHash(NAME_HASH* out, int32_t index)
{
    *out = (index >= 0 && index < LANG_COUNT) ? State().table[index].hash : 0;
    return *out;
}

uint32_t Lang_GetNameId(uint32_t* out, int32_t index)
{
    *out = (index >= 0 && index < LANG_COUNT) ? State().table[index].nameId : 0;
    return *out;
}

int32_t Lang_IsAvailable(int32_t index)
{
    return (index >= 0 && index < LANG_COUNT) ? State().table[index].available : 0;
}

int32_t Lang_FindByHash(NAME_HASH hash)
{
    for (int32_t i = 0; i < LANG_COUNT; ++i) {
        if (State().table[i].hash == hash) return i;
    }
    return -1;
}

NAME_HASH Lang_MapSystemToGame(NAME_HASH* out, NAME_HASH systemHash)
{
    *out = 0;
    for (const LANGUAGE_PAIR& p : kSystemMap) {
        if (p.system == systemHash) {
            *out = p.game;
            break;
        }
    }
    return *out;
}

NAME_HASH Lang_MapGameToSystem(NAME_HASH* out, NAME_HASH gameHash)
{
    *out = 0;
    for (const LANGUAGE_PAIR& p : kSystemMap) {
        if (p.game == gameHash) {
            *out = p.system;
            break;
        }
    }
    return *out;
}

// Writes out on both paths: forceEnglish skips the mapping, and a mapping that finds nothing has
// its 0 replaced by English. The result can still be a language that kLanguages lacks, so look it
// up before use.
NAME_HASH Lang_GetDefault(NAME_HASH* out, int32_t forceEnglish)
{
    if (forceEnglish || Lang_MapSystemToGame(out, Sys_GetSettings()->language) == 0) *out = LANG_ENGLISH;
    return *out;
}

void Lang_CheckAvailability()
{
    LANG_STATE& s = State();
    for (LANGUAGE& l : s.table) l.available = SetLoaded(s) && ContextSet_IsMember(s.set, l.hash) ? 1 : 0;
}

// Tries the system's language, then English; 0 when the set is null or holds neither. Despite its
// name, prefix is appended to the language's hash, not put before it.
NAME_HASH Lang_PickMember(NAME_HASH* out, ZQCONTEXTSET* contextSet, const char16_t* prefix)
{
    NAME_HASH candidates[3];
    Lang_GetDefault(&candidates[0], 0);
    candidates[1] = LANG_ENGLISH;
    candidates[2] = LANG_ENGLISH;
    *out = 0;
    for (NAME_HASH c : candidates) {
        NAME_HASH key = prefix != nullptr ? Hash_WideAppend(c, prefix) : c;
        if (contextSet != nullptr && ContextSet_IsMember(contextSet, key)) {
            *out = key;
            break;
        }
    }
    return *out;
}

// Option n lives in word n - 1, so option 3, the day order, is word 2. A number outside 1 to 6
// writes nothing and rebuilds nothing.
void Lang_SetOption(int32_t option, int32_t value)
{
    if (option < 1 || option > 6) return;
    GameSettings_GetRegionalWords()[option - 1] = value;
    LangFormat_Refresh();
}

int32_t Lang_GetOption(int32_t option)
{
    return (option >= 1 && option <= 6) ? GameSettings_GetRegionalWords()[option - 1] : 0;
}

int32_t Lang_GetDayFirst()
{
    return Lang_GetOption(3);
}

int32_t Lang_GetClock24()
{
    return Lang_GetOption(4);
}

int32_t Lang_GetDecimalComma()
{
    return Lang_GetOption(5);
}

void LangFormat_ApplyDefaults()
{
    LANG_STATE& s = State();
    if (s.current < 0) return;
    for (int32_t i = 0; i < 6; ++i) Lang_SetOption(i + 1, s.table[s.current].defaults[i]);
    LangFormat_Refresh();
}

// Day order reaches the short date and the two general patterns; the full patterns put the month
// first under either setting.
void LangFormat_Refresh()
{
    LANG_STATE& s = State();
    const int32_t dayFirst = Lang_GetDayFirst();
    const int32_t clock24 = Lang_GetClock24();
    FORMAT_LOCALE& f = s.format;
    // The record handed over by the last refresh is s.format itself. Without this reset the next
    // line could read the old settings back instead of the default ones.
    Fmt_SetLocale(nullptr);
    f = *Fmt_GetLocale();  // the English record, then this language's changes
    f.patternShortDate = dayFirst ? u"d/M/yyyy" : u"M/d/yyyy";
    if (clock24) {
        f.amDesignator = u"";
        f.pmDesignator = u"";
        f.patternShortTime = u"H:mm";
        f.patternLongTime = u"H:mm:ss";
        f.patternGeneralShort = dayFirst ? u"d/M/yyyy H:mm" : u"M/d/yyyy H:mm";
        f.patternGeneralLong = dayFirst ? u"d/M/yyyy H:mm:ss" : u"M/d/yyyy H:mm:ss";
        f.patternFullShort = u"dddd, MMMM dd, yyyy H:mm";
        f.patternFullLong = u"dddd, MMMM dd, yyyy H:mm:ss";
    } else {
        f.amDesignator = u"AM";
        f.pmDesignator = u"PM";
        f.patternShortTime = u"h:mm tt";
        f.patternLongTime = u"h:mm:ss tt";
        f.patternGeneralShort = dayFirst ? u"d/M/yyyy h:mm tt" : u"M/d/yyyy h:mm tt";
        f.patternGeneralLong = dayFirst ? u"d/M/yyyy h:mm:ss tt" : u"M/d/yyyy h:mm:ss tt";
        f.patternFullShort = u"dddd, MMMM dd, yyyy h:mm tt";
        f.patternFullLong = u"dddd, MMMM dd, yyyy h:mm:ss tt";
    }
    if (Lang_GetDecimalComma()) {
        f.decimalPoint = u',';
        f.groupSeparator = u'.';
    } else {
        f.decimalPoint = u'.';
        f.groupSeparator = u',';
    }
    int32_t slot = 0;
    for (int32_t i = 0; i < 7; ++i) f.dayNames[i] = CopyName(s, slot++, kDayIds[i]);
    for (int32_t i = 0; i < 7; ++i) f.abbreviatedDayNames[i] = CopyName(s, slot++, kShortDayIds[i]);
    for (int32_t i = 0; i < 12; ++i) f.monthNames[i] = CopyName(s, slot++, kMonthIds[i]);
    for (int32_t i = 0; i < 12; ++i) f.abbreviatedMonthNames[i] = CopyName(s, slot++, kShortMonthIds[i]);
    Fmt_SetLocale(&f);
}
