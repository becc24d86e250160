#pragma once

#include <exception>
#include <string>

// The game's one exception type. Thrown for fatal errors only (window, rendering
// context, images, fonts); caught only at the entry point, which shows its text.
class CException : public std::exception
{
public:
    explicit CException(std::string text) : m_text(std::move(text)) {}

    const char* what() const noexcept override { return m_text.c_str(); }

private:
    std::string m_text;
};
