#pragma once

#include <string>

// The game's one-line messages for whoever looks (no sound, a score table that
// could not be saved, the text of the error box): each goes to standard error and
// to the place the back end adds, the debugger's output on Windows, where a
// program with windows has no standard error unless it was started with one.

// Writes line (without its line end) and a line end to standard error, then hands
// it to the back end's place. Any thread may call it.
void WriteMessageLine(const std::string& line);

// Where the back end sends the lines too; nullptr for nowhere. Set once at start,
// before a second thread runs.
using MessageLineSink = void (*)(const std::string& line);
void SetMessageLineSink(MessageLineSink sink);
