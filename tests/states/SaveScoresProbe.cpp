// Adds one entry to the score file named on the command line, which saves it: a
// program of its own so that a test can watch the save from outside, under strace.

#include "states/HighScoreTable.h"

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    CHighScoreTable table(argv[1]);
    table.AddEntry("Ann", 1200);
    return 0;
}
