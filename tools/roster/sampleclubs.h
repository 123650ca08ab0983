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


// Team id n's club, counted on past 30 (id 31 is id 1's).
inline const SAMPLE_CLUB& SampleClub_Of(int32_t teamId) { return kSampleClubs[((teamId - 1) % SAMPLE_CLUBS + SAMPLE_CLUBS) % SAMPLE_CLUBS]; }
