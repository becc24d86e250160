#pragma once

#include <string>

// The command-line text of a process: argv[1] .. argv[argc - 1] joined with single spaces.
std::string JoinArguments(int argc, const char* const* argv);

// What follows the program name in a whole Windows command line (as
// GetCommandLineA gives it): the name ends at its closing quote when it starts
// with one, else at the first space or tab; the blanks after it go too.
std::string ArgumentsAfterProgramName(const std::string& commandLine);
