#pragma once

#include <string>

// What the command line asks the program to do.
enum class EStartupRequest
{
    Play,
    ShowVersion,  // --version or -v
    ShowHelp,     // --help or -h
};

// What the command line asks of the game.
struct StartupOptions
{
    bool fullscreen = false;
    bool sound = true;
    // A running game goes to the menu when the window loses the focus.
    bool pauseOnFocusLoss = true;
    // Set by the first of the words that ask only about the program.
    EStartupRequest request = EStartupRequest::Play;
};

// Sets options.fullscreen when a space-separated word of commandLine is
// "-fullscreen" in any case, clears options.sound for "-nosound" and
// options.pauseOnFocusLoss for "-nopause", in any case too. The first of
// "--version", "-v", "--help" and "-h" (in any case) sets options.request.
// Runs of spaces separate like one; tabs and quotes are ordinary characters;
// every other word is ignored.
void ParseCommandLine(const std::string& commandLine, StartupOptions& options);

// "kolvane VERSION", a line.
std::string VersionText();
// What the program is, its options and its keys, in lines.
std::string HelpText();
