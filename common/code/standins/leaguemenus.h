// Stand-ins of the league menu screens: the team name formatting operation.
#pragma once

class ZQSTRINGBUFFER;

// Writes a team's name; the stand-in records the team and writes nothing.
void Team_FormatName(ZQSTRINGBUFFER* buffer, const void* team, const char16_t* spec);
