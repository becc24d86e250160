#pragma once

#include "platform/win32/IncludeWindows.h"

// DLLs of the system, loaded at run time from the system folder only: a DLL of the
// same name left beside kolvane.exe or in the working folder never runs inside
// the game.

// Asks Windows to load every later DLL from the system folder alone
// (SetDefaultDllDirectories, where the system has it); elsewhere at least takes
// the working folder out of the search. Called once at start.
void UseSafeLibrarySearch();

// Loads a system DLL by its file name from the system folder; null when it is not
// there.
HMODULE LoadSystemLibrary(const char* fileName);
