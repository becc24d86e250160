#pragma once

#include <string>

// What the command line asks of the game.
struct StartupOptions
{
    bool fullscreen = false;
    bool sound = true;
    // A running game goes to the menu when the window loses the focus.
    bool pauseOnFocusLoss = true;
};

// Sets options.fullscreen when a space-separated word of commandLine is
// "-fullscreen" in any case, clears options.sound for "-nosound" and
// options.pauseOnFocusLoss for "-nopause", in any case too.
// Runs of spaces separate like one; tabs and quotes are ordinary characters;
// every other word is ignored.
void ParseCommandLine(const std::string& commandLine, StartupOptions& options);
