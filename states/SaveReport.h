#pragma once

#include <string>

// Why a save of the score file failed.
enum class ESaveProblem
{
    None,
    Locked,          // another game kept the file's lock for the whole wait
    Unreadable,      // the file is there but cannot be read, so it is kept as it is
    FolderReadOnly,  // the folder takes no new file and the file cannot be written in place
    FileReadOnly,    // the file may not be written
    FileIsFolder,    // a folder stands where the file should be
    NoFolder,        // the folder is not there
    NotWritten       // anything else: a full disk, a failed write
};

// What became of a save of the score file: whether it went through, why not,
// and the copy kept of a damaged file. The one place the words of a save's
// outcome are made, for the screen and for standard error.
class CSaveReport
{
public:
    CSaveReport() = default;
    // problem None for a save that went through. keptCopy names the copy made
    // of a damaged file before it was saved over; empty for none.
    explicit CSaveReport(ESaveProblem problem, std::string keptCopy = {});

    bool IsSaved() const { return m_problem == ESaveProblem::None; }
    ESaveProblem GetProblem() const { return m_problem; }
    const std::string& GetKeptCopy() const { return m_keptCopy; }
    // One line for the high-score screen in plain words; empty for a save that
    // went through with nothing to tell.
    std::string ScreenLine() const;
    // The same for standard error, naming the file; empty when there is nothing to tell.
    std::string MessageLine(const std::string& fileName) const;

private:
    ESaveProblem m_problem = ESaveProblem::None;
    std::string m_keptCopy;
};
