#include "tools/text/overlaytexts.h"

void OverlayTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german)
{
    struct ROW {
        uint32_t id;
        const char16_t* en;
        const char16_t* de;  // null: as in English
    };
    static const ROW kRows[] = {
        // Score bug.
        {0x8400D1DFu, u" ", nullptr},
        {0xF117E46Au, u"{0}", nullptr},
        {0x8FD6C4AFu, u"{0}:{1:D2}", nullptr},
        {0xEB67F9F0u, u"{0}.{1}", u"{0},{1}"},
        {0xFAB6208Fu, u"{0}", nullptr},
        {0x22DBEF5Bu, u"{0}", nullptr},
        {0x4A6C0841u, u"{0}%", nullptr},
        {0xB6B2E5ECu, u"1st", u"1. V"},
        {0x258E0972u, u"2nd", u"2. V"},
        {0x740DD400u, u"3rd", u"3. V"},
        {0x345B7F94u, u"4th", u"4. V"},
        {0x3AEED102u, u"OT", u"VL"},
        {0x6F5CD48Du, u"{0}OT", u"{0}. VL"},
        {0x249E8F50u, u"Final/OT", u"Ende/VL"},
        {0x3856AE44u, u"End of 1st", u"Ende 1. V"},
        {0xF11F6FADu, u"Halftime", u"Halbzeit"},
        {0x052D2EEDu, u"End of 3rd", u"Ende 3. V"},
        {0xB557AEF7u, u"End of 4th", u"Ende 4. V"},
        {0xCBF67C29u, u"End of {0}OT", u"Ende {0}. VL"},
        {0xE2F0029Eu, u"Final", u"Ende"},
        {0x675FCBF3u, u"Penalty", u"Bonus"},
        {0xFE708F0Fu, u"{0} P", nullptr},
        {0xF5579208u, u"{0} to give", u"{0} frei"},
        {0x9FC7E98Bu, u"{0:NAME}", nullptr},
        // Teams.
        {0x9B4ADC74u, u"{0:NAME}", nullptr},
        {0x3B10CCC9u, u"{0:SHORT}", nullptr},
        {0x43EA16CCu, u"{0:CITY}", nullptr},
        {0xC3A6323Bu, u"{0:NAME} ({1}-{2})", nullptr},
        {0x004415C6u, u"{0}-{1}", nullptr},
        {0x2BD6FFD6u, u"{0}/{1}", nullptr},
        // Players.
        {0x80D35B36u, u"{0:NUMBER}", nullptr},
        {0x6A106DE9u, u"#{0:NUMBER}", u"Nr. {0:NUMBER}"},
        {0xCDFCB9C9u, u"{0:POSITION:SHORT}", nullptr},
        {0xCE1987A1u, u"{0:POSITION}", nullptr},
        {0x71FD1FF6u, u"{0:SHORT}", nullptr},
        {0x580EDEFBu, u"{0:NAME:FIRST}", nullptr},
        {0x1C03CB9Au, u"{0:NAME:LAST}", nullptr},
        {0xFCB136E9u, u"{0:NAME}", nullptr},
        {0x8D757F25u, u"{0:NAME:INITIAL}", nullptr},
        {0x7176E992u, u"{0:HEIGHT}", nullptr},
        {0x692849F4u, u"{0:HEIGHT}", nullptr},
        {0xE0D41CEBu, u"{0:TEAM:NAME}", nullptr},
        {0x7A41924Eu, u"{0:TEAM:SHORT}", nullptr},
        {0x756A46AAu, u"{0:NAME} {1:POSITION:SHORT}", nullptr},
        // The director's caption texts.
        {0xC1CA5BFCu, u"Tonight's matchup", u"Das Spiel heute"},
        {0xE3717658u, u"Player of the game", u"Spieler des Spiels"},
        {0x13539744u, u"Starting lineup", u"Startaufstellung"},
        {0x84BFF282u, u"Season leader", u"Saisonbester"},
        {0x8732FCE1u, u"On a run", u"Lauf"},
        {0xA23A5830u, u"Career high", u"Karrierebestwert"},
        {0x4A2AE7A4u, u"Hot hand", u"Heisse Hand"},
        {0xADA4BD25u, u"Cold streak", u"Kalte Phase"},
        {0xB9FF02CCu, u"Injury update", u"Verletzung"},
        {0xBD6B28EEu, u"Back in the game", u"Wieder im Spiel"},
        {0x1D311307u, u"Substitution", u"Wechsel"},
        {0x9BE4C3B2u, u"Timeout", u"Auszeit"},
        {0xABAAD362u, u"Milestone", u"Meilenstein"},
        {0xF798B2D3u, u"Key matchup", u"Duell des Abends"},
        {0x933E2E70u, u"Bench points", u"Bankpunkte"},
        {0xC5C1E900u, u"Points in the paint", u"Punkte in der Zone"},
        {0x1EB528CBu, u"Fast break points", u"Punkte nach Schnellangriff"},
        {0xEC74C602u, u"Second chance points", u"Punkte nach Offensivrebound"},
        {0x8004810Du, u"Points off turnovers", u"Punkte nach Ballverlust"},
        {0x20FEA9B2u, u"Free throws", u"Freiwuerfe"},
        {0x1AF74852u, u"Three pointers", u"Dreier"},
        {0xF91DD015u, u"Rebounds", nullptr},
        // Scripted statistic lines 1 to 6.
        {0x64E2190Cu, u"{0:PLAYER:NAME}: {0:A} points", u"{0:PLAYER:NAME}: {0:A} Punkte"},
        {0x56020888u, u"{0:PLAYER:NAME}: {0:A} rebounds", nullptr},
        {0x4F06724Eu, u"{0:PLAYER:NAME}: {0:A} assists", nullptr},
        {0xD8752441u, u"{0:PLAYER:NAME}: {0:A} of {0:B}", u"{0:PLAYER:NAME}: {0:A} von {0:B}"},
        {0x938A0E04u, u"{0:TEAM:NAME}: {0:A}-{0:B} run", nullptr},
        {0x4B8BAE27u, u"{0:TEAM:NAME}: {0:A} points", u"{0:TEAM:NAME}: {0:A} Punkte"},
        // The tutorial overlay's title.
        {0x7B1C0A41u, u"Tutorial", nullptr},
    };
    for (const ROW& r : kRows) rows->push_back({r.id | 1u, german && r.de != nullptr ? r.de : r.en});
}
