/*
 * Appends the wordings of one fixed table to the caller's text rows, in English or German by a
 * flag. Each entry pairs a text id with both wordings, and a single loop picks one of them and
 * pushes it.
 */
#include "tools/text/ingamemenutexts.h"

void InGameMenuTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german)
{
    struct ROW {
        uint32_t id;
        const char16_t* en;
        const char16_t* de;  // null: as in English
    };
    // Both wordings of an entry use the same placeholders, so either takes the same arguments. The
    // two parts of a decimal number are separate arguments, which lets the table choose the sign
    // between them: 12 and 5 give 12.5 in English and 12,5 in German.
    static const ROW kRows[] = {
        // The camera settings screen.
        {0x81E0F1C0u, u"Left/Right: camera", u"Links/Rechts: Kamera"},
        {0x1575DFC2u, u"Up/Down: setting", u"Hoch/Runter: Einstellung"},
        {0xC93FFC40u, u"Zoom", nullptr},
        {0x33B18F17u, u"Height", u"H\u00f6he"},
        {0xD83A600Au, u"Follow the ball", u"Ball folgen"},
        {0x118BBB85u, u"Flip sides", u"Seiten tauschen"},
        {0x5CBBF493u, u"Side view", u"Seitenansicht"},
        {0xC10105D3u, u"Fixed height", u"Feste H\u00f6he"},
        {0x1CDE2413u, u"Restore defaults", u"Standard"},
        {0xDD7936D7u, u"-", nullptr},
        {0x7B3B3FA2u, u"{0}", nullptr},
        {0x31AC3F3Fu, u"On", u"An"},
        {0xC97BD1C2u, u"Off", u"Aus"},
        // The scoring summary and the shot chart.
        {0x51408E61u, u"", nullptr},
        {0xF9F35D95u, u"{0}", nullptr},
        {0x52E80AB1u, u"-", nullptr},
        {0x6027C693u, u"OT{0}", u"V{0}"},
        {0x1ECBA567u, u"{0}:{1:D2}", nullptr},
        {0x83D7561Fu, u"{0}.{1}", u"{0},{1}"},
        {0xEAB2A8CDu, u"This replay cannot be shown.", u"Diese Wiederholung ist nicht verf\u00fcgbar."},
        {0x7B51D331u, u"All players", u"Alle Spieler"},
        {0x2D9A3351u, u"All players", u"Alle Spieler"},
        {0x34ABC1C5u, u"{0}", nullptr},
        {0x18CB4971u, u"Points: {0}", u"Punkte: {0}"},
        {0x08B2F10Cu, u"FG: {0}/{1}", u"FW: {0}/{1}"},
        {0x065910EDu, u"3PT: {0}/{1}", u"3P: {0}/{1}"},
        {0xDA5DC687u, u"Made", u"Getroffen"},
        {0x1F8DCD99u, u"Missed", u"Vergeben"},
        {0x23765ABFu, u"Shot chart", u"Wurfkarte"},
        {0x237B4669u, u"o", nullptr},
        {0x4D9AD851u, u"x", nullptr},
        {0x8E5E18E3u, u"Free throw", u"Freiwurf"},
        {0xB0A2985Bu, u"Dunk", nullptr},
        {0x71439AB5u, u"Layup", u"Korbleger"},
        {0x61D48E61u, u"Tip-in", u"Tip-In"},
        {0xF01F4DFFu, u"Hook shot", u"Hakenwurf"},
        {0xBE1EF89Fu, u"Jump shot", u"Sprungwurf"},
        {0xC34DAE9Bu, u"Basket", u"Korb"},
        {0x01FD667Du, u"Three-pointer", u"Dreier"},
        {0x2613A353u, u"Long two", u"Weiter Zweier"},
        {0x2525CBC7u, u"Alley-oop", nullptr},
        {0x0FF10FBBu, u"Buzzer beater", u"Buzzer-Beater"},
    };
    // Bit 0 is forced on in each id, so the table may list it either way: 0xC93FFC40 is pushed as
    // 0xC93FFC41, while 0x33B18F17 stays as it is. Two entries whose ids differ only in bit 0
    // would end up with the same id.
    for (const ROW& r : kRows) rows->push_back({r.id | 1u, german && r.de != nullptr ? r.de : r.en});
}
