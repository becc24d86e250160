/*
 * Splits the command line into words at spaces and turns the recognised ones into startup options,
 * without copying the text. Each word is tested against the switches in turn, and one that matches
 * none changes nothing. The version and help texts are built here for the caller to print.
 */
#include "app/CommandLine.h"

#include <cstddef>
#include <string_view>

namespace
{
// Changes A to Z only, whatever the locale; other bytes pass through as they are.
char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    // Equal lengths are needed before the loop, which indexes b by a's size.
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

// Fields whose switch is absent keep the value the caller gave them.
void ParseCommandLine(const std::string& commandLine, StartupOptions& options)
{
    std::string_view rest(commandLine);
    while (!rest.empty())
    {
        const std::size_t start = rest.find_first_not_of(' ');
        // Only spaces are left; remove_prefix must not be given npos.
        if (start == std::string_view::npos)
            break;
        rest.remove_prefix(start);
        // For the last word this is npos, and substr then takes all that remains.
        const std::size_t end = rest.find(' ');
        const std::string_view token = rest.substr(0, end);
        if (EqualsIgnoringCase(token, "-fullscreen"))
            options.fullscreen = true;
        if (EqualsIgnoringCase(token, "-nosound"))
            options.sound = false;
        if (EqualsIgnoringCase(token, "-nopause"))
            options.pauseOnFocusLoss = false;
        // Once a request is set, later ones are passed over: "-h -v" gives ShowHelp.
        if (options.request == EStartupRequest::Play)
        {
            if (EqualsIgnoringCase(token, "--version") || EqualsIgnoringCase(token, "-v"))
                options.request = EStartupRequest::ShowVersion;
            else if (EqualsIgnoringCase(token, "--help") || EqualsIgnoringCase(token, "-h"))
                options.request = EStartupRequest::ShowHelp;
        }
        // Uses the token's size because end may be npos.
        rest.remove_prefix(token.size());
    }
}

std::string VersionText()
{
    return std::string("kolvane ") + KOLVANE_VERSION + "\n";
}

std::string HelpText()
{
    return "Usage: kolvane [-fullscreen] [-nosound] [-nopause]\n"
           "Kolvane, a falling-block puzzle game: move and turn the tetrads as they fall,\n"
           "fill rows to clear them and keep the combo multiplier up.\n"
           "\n"
           "Options, in any case; every other word is ignored:\n"
           "  -fullscreen    play on the whole screen, switched to 800 x 600\n"
           "  -nosound       play without sound\n"
           "  -nopause       play on when the window loses the focus\n"
           "  -h, --help     show this help and end\n"
           "  -v, --version  show the version and end\n"
           "\n"
           "Keys in the menu: Up and Down choose, Enter confirms. In a game:\n"
           "  Left, Right    move the falling tetrad\n"
           "  Up             turn it\n"
           "  Down           drop it one row\n"
           "  Escape         back to the menu, where Resume game goes on with the game\n"
           "  Enter          once the game is over, on to the high scores\n"
           "A game controller works too: the pad or the left stick for the arrows, A to\n"
           "turn, B or Back for Escape, Start for Enter.\n";
}
