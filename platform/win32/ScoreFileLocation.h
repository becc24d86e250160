#pragma once

#include <string>

// Where the high scores live on Windows. Beside the game, as HighScores.txt in
// the folder it plays in, wherever that folder can take the file. Where it cannot
// (a read-only folder or share, Program Files for a player without the rights to
// it) they live in the player's own folder, %LOCALAPPDATA%\Kolvane\HighScores.txt,
// where every later start from that folder finds them again. All names are UTF-8.

// Whether the game can save fileName: it is a file that opens for writing, or
// there is nothing of that name and its folder takes a new file. A folder of that
// name counts as taken: the table says itself why it cannot save there.
bool CanTakeFile(const std::string& fileName);

// fileName's name in folder, which is made when missing. A table at fileName is
// copied there when folder has none yet, so that the player keeps what the game
// showed so far. fileName itself when folder is empty or cannot be made.
std::string FileInFolder(const std::string& fileName, const std::string& folder);

// The game's folder among the player's own, %LOCALAPPDATA%\Kolvane (not made
// here); empty when the system names no such place.
std::string PerUserGameFolder();

// The score file for this start: "HighScores.txt" in the working folder when
// CanTakeFile, else FileInFolder("HighScores.txt", PerUserGameFolder()).
std::string LocateScoreFile();
