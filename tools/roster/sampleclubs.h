// The sample leagues' thirty clubs, by team id: the roster writer names its teams from them, and
// the text writer words the players' home towns with their cities.
#pragma once

#include <cstdint>

enum : int32_t { SAMPLE_CLUBS = 30 };

// City, three-letter short name and club name of team ids 1 to 30.
struct SAMPLE_CLUB {
    const char16_t* city;
    const char16_t* shortName;
    const char16_t* club;
};
inline constexpr SAMPLE_CLUB kSampleClubs[SAMPLE_CLUBS] = {
    {u"Port Alder", u"PAL", u"Otters"},       {u"Kingsmere", u"KGM", u"Herons"},       {u"Redhaven", u"RDH", u"Comets"},
    {u"Lakemont", u"LKM", u"Stags"},          {u"Sunvale", u"SUN", u"Ospreys"},        {u"Northgate", u"NGT", u"Foxhounds"},
    {u"Ashbury", u"ASH", u"Harriers"},        {u"Cresthill", u"CRH", u"Lamplighters"}, {u"Ironport", u"IRP", u"Ironclads"},
    {u"Saltmarsh", u"SLM", u"Gulls"},         {u"Eastwick", u"EWK", u"Voyagers"},      {u"Ravenford", u"RVF", u"Beacons"},
    {u"Stillbrook", u"STB", u"Tritons"},      {u"Highcliff", u"HCF", u"Kestrels"},     {u"Westmarch", u"WMR", u"Millers"},
    {u"Brightwater", u"BRW", u"Anchors"},     {u"Oakhurst", u"OKH", u"Embers"},        {u"Fallowmere", u"FLM", u"Wolfhounds"},
    {u"Copperton", u"CPT", u"Ferrymen"},      {u"Greywell", u"GRW", u"Drifters"},      {u"Summerport", u"SMP", u"Sentinels"},
    {u"Elmsford", u"ELM", u"Quarrymen"},      {u"Thornbury", u"THB", u"Ridgebacks"},   {u"Coldharbor", u"CLH", u"Cormorants"},
    {u"Larkspur", u"LKS", u"Glaciers"},       {u"Mistral Bay", u"MSB", u"Larks"},      {u"Pinecrest", u"PNC", u"Pathfinders"},
    {u"Vale Hollow", u"VLH", u"Nightjars"},   {u"Duskwater", u"DSK", u"Copperheads"},  {u"Amberley", u"AMB", u"Yardbirds"},
};

// Each club's colour (0xRRGGBB) by team id 1 to 30: the team record's colour, which the score bug
// and the league screens show, and the colour of both the club's uniforms. Neighbours in the
// table stand apart; the two sample clubs (ids 5 and 15) are red and yellow.
inline constexpr uint32_t kSampleClubColours[SAMPLE_CLUBS] = {
    0x1E5AA8u, 0x2E8B57u, 0xB22222u, 0x6A3D9Au, 0xD02020u, 0xE07010u, 0x008080u, 0x8B4513u, 0x4682B4u, 0x9ACD32u,
    0x800020u, 0x20B2AAu, 0x191970u, 0xC71585u, 0xE0C020u, 0x556B2Fu, 0xFF7F50u, 0x483D8Bu, 0xB8860Bu, 0x2F4F4Fu,
    0xDC143Cu, 0x3CB371u, 0x8A2BE2u, 0xCD853Fu, 0x00CED1u, 0x708090u, 0x228B22u, 0x4B0082u, 0xFF8C00u, 0x5F9EA0u,
};

// Team id n's club, counted on past 30 (id 31 is id 1's).
inline const SAMPLE_CLUB& SampleClub_Of(int32_t teamId) { return kSampleClubs[((teamId - 1) % SAMPLE_CLUBS + SAMPLE_CLUBS) % SAMPLE_CLUBS]; }
inline uint32_t SampleClub_Colour(int32_t teamId) { return kSampleClubColours[((teamId - 1) % SAMPLE_CLUBS + SAMPLE_CLUBS) % SAMPLE_CLUBS]; }

// The sample roster's four uniforms "uniform0" to "uniform3": 0 and 1 (home, away) are team id 5's,
// 2 and 3 team id 15's.
enum : int32_t { SAMPLE_UNIFORMS = 4 };
inline int32_t SampleUniform_TeamId(int32_t uniform) { return uniform < 2 ? 5 : 15; }
