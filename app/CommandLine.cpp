/*
 * Walks the command line once from left to right, cutting off one space-delimited word at a time
 * and comparing it without regard to ASCII case. Options that no word names keep the values the
 * caller put in.
 */
#include "app/CommandLine.h"

#include <cstddef>
#include <string_view>

namespace
{
char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    }
    return true;
}
}  // namespace

void ParseCommandLine(const std::string& commandLine, StartupOptions& options)
{
    std::string_view rest(commandLine);
    while (!rest.empty())
    {
        const std::size_t start = rest.find_first_not_of(' ');
        if (start == std::string_view::npos)
            break;
        rest.remove_prefix(start);
        const std::size_t end = rest.find(' ');
        // Without a further space end is npos, so substr takes all that is left and the last word
        // empties rest.
        const std::string_view token = rest.substr(0, end);
        if (EqualsIgnoringCase(token, "-fullscreen"))
            options.fullscreen = true;
        if (EqualsIgnoringCase(token, "-nosound"))
            options.sound = false;
        if (EqualsIgnoringCase(token, "-nopause"))
            options.pauseOnFocusLoss = false;
        rest.remove_prefix(token.size());
    }
}
