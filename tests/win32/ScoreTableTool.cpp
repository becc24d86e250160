// The Windows build's high-score table at work on a file the other build wrote,
// or that it reads afterwards (tests/e2e/WineSmokeTest.cpp runs it under Wine):
//
//     kolvane_score_table.exe read FILE             prints "name score" lines
//     kolvane_score_table.exe add FILE NAME SCORE   adds the entry and saves the table
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "states/ScoreFile.h"

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "read") == 0)
    {
        CScoreFile file(argv[2]);
        const CHighScoreTable table = file.Read();
        for (const HighScoreEntry& entry : table.GetEntries())
            std::printf("%s %lu\n", entry.name.c_str(), static_cast<unsigned long>(entry.score));
        return 0;
    }
    if (argc >= 5 && std::strcmp(argv[1], "add") == 0)
    {
        CScoreFile file(argv[2]);
        CHighScoreTable table = file.Read();
        // As the game saves a name: once, merged under the lock with what the file
        // holds then. A second write of the table would put back what was read,
        // over what another game saved in between.
        const HighScoreEntry entry{argv[3], static_cast<uint32_t>(std::strtoul(argv[4], nullptr, 10))};
        return file.Add(table, entry).IsSaved() ? 0 : 1;
    }
    std::fprintf(stderr, "usage: %s read FILE | add FILE NAME SCORE\n", argv[0]);
    return 2;
}
