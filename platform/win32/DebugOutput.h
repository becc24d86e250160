#pragma once

// Sends the game's one-line messages (platform/MessageLine.h) to the debugger's
// output too, through OutputDebugStringW, where a debugger or a viewer of the
// debug output shows them. Called once at start.
void SendMessageLinesToDebugger();
