/*
 * Turns the outcome of a save into the words shown to the player. Both lines are built from the
 * same two fields, the problem and the path of the kept copy, and both test the problem first, so
 * a failed save is told as a failure even when a copy was made. An empty string means there is
 * nothing to tell.
 */
#include "states/SaveReport.h"

#include <utility>

namespace
{
// The last part of a path, as the player sees the file beside the game.
std::string BaseName(const std::string& path)
{
    // Either separator counts, so "saves\a/b.txt" gives "b.txt"; a path without one comes back
    // whole.
    const std::string::size_type slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Why, in the player's words.
const char* Reason(ESaveProblem problem)
{
    switch (problem)
    {
        // None has no words: both callers ask only after IsSaved() is false, and the empty string
        // below serves it.
        case ESaveProblem::None:
            break;
        case ESaveProblem::Locked:
            return "another game kept the score file locked";
        case ESaveProblem::Unreadable:
            return "the score file could not be read and was kept";
        case ESaveProblem::FolderReadOnly:
            return "the folder is read-only";
        case ESaveProblem::FileReadOnly:
            return "the score file is read-only";
        case ESaveProblem::FileIsFolder:
            return "the score file is a folder";
        case ESaveProblem::NoFolder:
            return "the folder is missing";
        case ESaveProblem::NotWritten:
            return "the score file could not be written";
    }
    return "";
}
}  // namespace

CSaveReport::CSaveReport(ESaveProblem problem, std::string keptCopy)
    : m_problem(problem), m_keptCopy(std::move(keptCopy))
{
}

std::string CSaveReport::ScreenLine() const
{
    if (!IsSaved())
        return std::string("Score not saved: ") + Reason(m_problem);
    if (!m_keptCopy.empty())
        return "Damaged file kept as " + BaseName(m_keptCopy);
    return {};
}

std::string CSaveReport::MessageLine(const std::string& fileName) const
{
    if (!IsSaved())
        return "kolvane: could not save the high scores to " + fileName + ": " + Reason(m_problem) +
               (m_keptCopy.empty() ? "" : "; the damaged file is kept as " + m_keptCopy);
    if (!m_keptCopy.empty())
        return "kolvane: the high scores in " + fileName + " were damaged; the old file is kept as " + m_keptCopy;
    return {};
}
