#pragma once

// The numbers of the resources built into kolvane.exe (packaging/windows/kolvane.rc.in),
// shared by the resource script and the code that loads them. Plain macros: the
// resource compiler reads this file too.
#define KOLVANE_ICON_ID 1
