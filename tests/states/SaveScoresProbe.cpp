// Adds one entry to the score file named on the command line, which saves it: a
// program of its own so that a test can watch the save from outside, under strace.
// Exits 0 when the save went through.

#include "states/ScoreFile.h"

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    CScoreFile file(argv[1]);
    CHighScoreTable table = file.Read();
    return file.Add(table, {"Ann", 1200}).IsSaved() ? 0 : 1;
}
