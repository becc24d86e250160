/*
 * Sends each line to standard error, flushed at once, then to the sink if one is set.
 */
#include "platform/MessageLine.h"

#include <cstdio>

namespace
{
MessageLineSink g_sink = nullptr;
}  // namespace

void WriteMessageLine(const std::string& line)
{
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    if (g_sink)
        g_sink(line);
}

void SetMessageLineSink(MessageLineSink sink)
{
    g_sink = sink;
}
