// The sample wordings of the franchise: the keyed tables of the "FRANCHISE1" package (inbox
// bodies, headlines, franchise strings, morale texts) and the texts they name, added to the
// sample text table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/text/textwriter.h"

// The texts the franchise tables and screens name, in english or german.
void FranchiseTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german);
// The package's keyed tables ("email", "headlinestrings", "strings", "moralestrings").
std::vector<KEYED_STRING_TABLE> FranchiseTexts_SampleTables();
// The package: those tables and the franchise screens' pictures.
std::vector<uint8_t> FranchiseTexts_WriteArchive();
// franchise.iff in the game folder; false when it cannot be written.
bool FranchiseTexts_WriteSample(const std::string& folder);
// The text id of a headline wording (type, subject key, variant), as the tables name it.
uint32_t FranchiseTexts_HeadlineId(int32_t type, uint32_t subject, int32_t variant);
