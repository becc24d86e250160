#pragma once

#include <string>

// What the command line asks of the game.
struct StartupOptions
{
    bool fullscreen = false;
    bool sound = true;
};

// Sets options.fullscreen when a space-separated word of commandLine is
// "-fullscreen" in any case, and clears options.sound for "-nosound" in any case.
// Runs of spaces separate like one; tabs and quotes are ordinary characters;
// every other word is ignored.
void ParseCommandLine(const std::string& commandLine, StartupOptions& options);
