/*
 * Provides the wall-clock time, the time-zone offset and the settings record, by converting what
 * the host layer reports into the engine's own units. The system object and its start-up step live
 * together in one module, which is built on first use and registers that step while it is being
 * constructed. When the step runs, it looks up the user's language id in a table of name hashes
 * built at compile time and stores the result in the settings. Until then the language is English.
 */
#include "core/systime.h"

#include "core/hash.h"
#include "core/lib.h"

namespace {

// NAME_HASH of each language's English name by primary language id; 0 for none.
constexpr int32_t kLanguageCount = 92;
struct LANGUAGE_TABLE {
    NAME_HASH hash[kLanguageCount];
};

constexpr LANGUAGE_TABLE MakeLanguageTable()
{
    struct {
        uint32_t id;
        const char* name;
    } const kNames[] = {
        {0x00, "Neutral"},   {0x01, "Arabic"},     {0x02, "Bulgarian"},  {0x03, "Catalan"},    {0x04, "Chinese"},
        {0x05, "Czech"},     {0x06, "Danish"},     {0x07, "German"},     {0x08, "Greek"},      {0x09, "English"},
        {0x0a, "Spanish"},   {0x0b, "Finnish"},    {0x0c, "French"},     {0x0d, "Hebrew"},     {0x0e, "Hungarian"},
        {0x0f, "Icelandic"}, {0x10, "Italian"},    {0x11, "Japanese"},   {0x12, "Korean"},     {0x13, "Dutch"},
        {0x14, "Norwegian"}, {0x15, "Polish"},     {0x16, "Portuguese"}, {0x18, "Romanian"},   {0x19, "Russian"},
        {0x1a, "Croatian"},  {0x1b, "Slovak"},     {0x1c, "Albanian"},   {0x1d, "Swedish"},    {0x1e, "Thai"},
        {0x1f, "Turkish"},   {0x20, "Urdu"},       {0x21, "Indonesian"}, {0x22, "Ukrainian"},  {0x23, "Belarusian"},
        {0x24, "Slovenian"}, {0x25, "Estonian"},   {0x26, "Latvian"},    {0x27, "Lithuanian"}, {0x29, "Farsi"},
        {0x2a, "Vietnamese"}, {0x2b, "Armenian"},  {0x2c, "Azeri"},      {0x2d, "Basque"},     {0x2f, "Macedonian"},
        {0x36, "Afrikaans"}, {0x37, "Georgian"},   {0x38, "Faeroese"},   {0x39, "Hindi"},      {0x3e, "Malay"},
        {0x3f, "Kazak"},     {0x40, "Kyrgyz"},     {0x41, "Swahili"},    {0x43, "Uzbek"},      {0x44, "Tatar"},
        {0x46, "Punjabi"},   {0x47, "Gujarati"},   {0x49, "Tamil"},      {0x4a, "Telugu"},     {0x4b, "Kannada"},
        {0x4e, "Marathi"},   {0x4f, "Sanskrit"},   {0x50, "Mongolian"},  {0x56, "Galician"},   {0x57, "Konkani"},
        {0x5a, "Syriac"},
    };
    // Zeroing first matters: ids absent from the list, such as 0x17, must read as 0, which the
    // lookup reports as no entry.
    LANGUAGE_TABLE table = {};
    for (const auto& entry : kNames) {
        // The id is the index, so each listed id has to stay below kLanguageCount. The highest now
        // is 0x5a, which is 90.
        table.hash[entry.id] = Hash_NarrowConst(entry.name);
    }
    return table;
}

constexpr LANGUAGE_TABLE kLanguages = MakeLanguageTable();
// Ties the constant in the header to the computed hash, so a change to either one alone stops the
// build.
static_assert(kLanguages.hash[0x09] == SYSTEM_LANGUAGE_ENGLISH);

class ZQSYSTEM_WIN32DX_INIT_MODULE : public ZQLIBRARY::INIT_FUNCTION {
public:
    void Run() override { Sys_ApplyUserLanguage(Sys_GetSettings(), Os_GetUserLanguageId()); }
};

// The system object and its init object side by side; the init object registers itself.
struct SYSTEM_MODULE {
    // The body runs after both members are constructed, so the registered pointer refers to a
    // complete object.
    SYSTEM_MODULE() { Lib_RegisterInitFunction(&init, 0); }
    ZQSYSTEM system;
    ZQSYSTEM_WIN32DX_INIT_MODULE init;
};

SYSTEM_MODULE& Module()
{
    // Whichever comes first, kRegistered or a caller of Sys_GetSettings in another file's static
    // construction, builds the module, so the order between files does not matter.
    static SYSTEM_MODULE module;
    return module;
}

// Registration happens during static construction, before the init run.
const bool kRegistered = (Module(), true);

}  // namespace

ZQSYSTEM_COMMON::ZQSYSTEM_COMMON()
    : mode(2), audioMode(2), language(SYSTEM_LANGUAGE_ENGLISH), hash2(0x76E05D5Au) {}

ZQSYSTEM_COMMON::~ZQSYSTEM_COMMON() = default;

ZQSYSTEM::ZQSYSTEM() = default;

int32_t ZQSYSTEM::IsAvailable()
{
    return 1;
}

void ZQSYSTEM::GetSystemTime(TIME_MS* out)
{
    OS_SYSTEMTIME utc;
    Os_GetSystemTime(&utc);
    *out = Sys_TimeFromSystemTime(&utc);
}

void ZQSYSTEM::GetTimeZoneOffset(TIME_MS* out)
{
    OS_TIMEZONE zone = {};
    int32_t id = Os_GetTimeZoneInformation(&zone);
    *out = Sys_TimeZoneOffsetFrom(&zone, id);
}

int32_t ZQSYSTEM::IsDaylightTime()
{
    OS_TIMEZONE zone = {};
    return Os_GetTimeZoneInformation(&zone) == OS_TIME_ZONE_DAYLIGHT ? 1 : 0;
}

ZQSYSTEM* Sys_GetSettings()
{
    (void)kRegistered;
    return &Module().system;
}

TIME_MS Sys_TimeFromSystemTime(const OS_SYSTEMTIME* utc)
{
    // The host counts months and days from 1 and the calendar from 0, so 1 January is passed as
    // month 0, day 0.
    return Time_FromCalendar(utc->year, utc->month - 1, utc->day - 1, utc->hour, utc->minute, utc->second,
                             utc->milliseconds, 0);
}

TIME_MS Sys_TimeZoneOffsetFrom(const OS_TIMEZONE* zone, int32_t zoneId)
{
    if (zoneId == OS_TIME_ZONE_INVALID) {
        return 0;
    }
    // Only daylight time adds the daylight bias; standard time adds the standard bias.
    int64_t bias = static_cast<int64_t>(zone->bias) +
                   (zoneId == OS_TIME_ZONE_DAYLIGHT ? zone->daylightBias : zone->standardBias);
    // The host's bias is in minutes and is added to local time to reach universal time, hence the
    // minus sign. A bias of 300 with a daylight bias of -60 gives 240 minutes, so the result is
    // -14,400,000 ms.
    return static_cast<TIME_MS>(-bias * 60 * 1000);
}

uint32_t Sys_LanguageFromId(uint32_t languageId)
{
    // Masking drops the sublanguage: 0x0409 and 0x0809 both become 0x09, English.
    uint32_t primary = languageId & 0x3FF;
    return primary < static_cast<uint32_t>(kLanguageCount) ? kLanguages.hash[primary] : 0;
}

void Sys_ApplyUserLanguage(ZQSYSTEM* system, uint32_t languageId)
{
    uint32_t hash = Sys_LanguageFromId(languageId);
    // An unknown language leaves the earlier setting in place instead of storing 0.
    if (hash != 0) {
        system->language = hash;
    }
}
