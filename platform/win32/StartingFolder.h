#pragma once

#include <string>

// The game names every file relative to its working folder, and a Windows player
// starts it from anywhere: a command prompt in another folder, a shortcut with no
// "Start in", a launcher. When the working folder lacks the game's pictures and
// the program's own folder has them, the game plays in its own folder (pictures,
// font, sounds and HighScores.txt beside kolvane.exe).

// The folder to play in: programFolder when workingFolder lacks the first picture
// the game opens and programFolder has it; workingFolder otherwise (started in its
// own folder, or with pictures of its own in the working folder, nothing changes;
// with pictures in neither, the missing picture is reported as before).
std::string ChoosePlayFolder(const std::string& workingFolder, const std::string& programFolder);

// The folder that holds the running program (UTF-8), without a trailing separator.
std::string ProgramFolder();

// Makes ChoosePlayFolder's choice the working folder; called once at start.
void MoveToPlayFolder();
