// The director's function table: the league's modules behind every function id a director
// script may call, checked against each id's signature kind.
#pragma once

// Fills the kit interpreter's table (Director_InstallFunctions).
void DirectorTable_Install();
