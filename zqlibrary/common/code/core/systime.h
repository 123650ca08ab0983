// The engine's system-services object: the current time as TIME_MS, the time-zone offset,
// daylight saving, and the settings record with the system language (a NAME_HASH of its English
// name, set from the user's language at start-up) and the audio output mode.
#pragma once

#include <cstdint>

#include "core/calendar.h"
#include "host/os/os.h"

// The base holds the settings record with its defaults: mode 2, audio output mode 2, the language
// English and the second hash 0x76E05D5A.
class ZQSYSTEM_COMMON {
public:
    ZQSYSTEM_COMMON();
    virtual ~ZQSYSTEM_COMMON();
    virtual int32_t IsAvailable() = 0;
    virtual void GetSystemTime(TIME_MS* out) = 0;
    // Local time minus universal time, in milliseconds (a zone west of Greenwich wraps below 0).
    virtual void GetTimeZoneOffset(TIME_MS* out) = 0;
    virtual int32_t IsDaylightTime() = 0;

    // The settings record.
    int32_t mode;        // 2
    int32_t audioMode;   // 1: one output channel; above 1: stereo panning
    uint32_t language;   // NAME_HASH of the language's English name
    uint32_t hash2;
};

class ZQSYSTEM : public ZQSYSTEM_COMMON {
public:
    ZQSYSTEM();
    int32_t IsAvailable() override;
    void GetSystemTime(TIME_MS* out) override;
    void GetTimeZoneOffset(TIME_MS* out) override;
    int32_t IsDaylightTime() override;
};

constexpr uint32_t SYSTEM_LANGUAGE_ENGLISH = 0xE33E3B9Cu;  // NAME_HASH("English")

// The one system object (also the settings record the application may overwrite).
ZQSYSTEM* Sys_GetSettings();

// The pieces the operations are made of, on values from the host layer.
TIME_MS Sys_TimeFromSystemTime(const OS_SYSTEMTIME* utc);
// zoneId as Os_GetTimeZoneInformation returns it; the daylight bias counts only in daylight time.
TIME_MS Sys_TimeZoneOffsetFrom(const OS_TIMEZONE* zone, int32_t zoneId);
// NAME_HASH of the language of a platform language id (primary language in bits 0-9); 0 when
// the table has no entry.
uint32_t Sys_LanguageFromId(uint32_t languageId);
// The start-up language step: the settings' language becomes that of the id when it has one.
void Sys_ApplyUserLanguage(ZQSYSTEM* system, uint32_t languageId);
