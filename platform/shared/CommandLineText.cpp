/*
 * Builds a process's argument text from its argument vector, or cuts it out of a whole command
 * line; both leave the program name out and give an empty string when no arguments follow.
 */
#include "platform/shared/CommandLineText.h"

std::string JoinArguments(int argc, const char* const* argv)
{
    std::string text;
    for (int i = 1; i < argc; ++i)
    {
        if (i > 1)
            text += ' ';
        text += argv[i];
    }
    return text;
}

std::string ArgumentsAfterProgramName(const std::string& commandLine)
{
    std::string::size_type at = 0;
    if (!commandLine.empty() && commandLine[0] == '"')
    {
        const std::string::size_type closing = commandLine.find('"', 1);
        // An unclosed quote makes the whole line the name, which leaves no arguments.
        at = closing == std::string::npos ? commandLine.size() : closing + 1;
    }
    else
    {
        at = commandLine.find_first_of(" \t");
        if (at == std::string::npos)
            at = commandLine.size();
    }
    const std::string::size_type rest = commandLine.find_first_not_of(" \t", at);
    return rest == std::string::npos ? std::string() : commandLine.substr(rest);
}
