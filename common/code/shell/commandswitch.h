// Switches of the program's command line that take a value ("-status FILE", "-script FILE",
// "-quitframe N"): the command line as the host rebuilds it, the program path first, arguments
// after one blank each and those that hold blanks in double quotes.
#pragma once

#include <cstdint>

// Copies the argument after the switch `name` (the first time it stands as an argument of its
// own after the program path) into `out`, without its quotes. 1 when it was found with a value
// that fits; 0 otherwise (out then holds "").
int32_t CommandSwitch_GetValue(const char* line, const char* name, char* out, uint32_t size);
// 1 when the switch `name` stands as an argument of its own after the program path (a switch
// without a value, as "-pictures").
int32_t CommandSwitch_IsPresent(const char* line, const char* name);
// The switch's value as a count from 1 to `limit`; 0 when absent or not such a number.
uint32_t CommandSwitch_GetCount(const char* line, const char* name, uint32_t limit);
