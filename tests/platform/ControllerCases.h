#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "platform/MessageCodes.h"
#include "platform/shared/ControllerKeys.h"

// What the controller tests share: the key messages a controller makes, and a
// table case of steps with the messages they give.

// Defined once in each test program.
bool operator==(const PlatformMessage& a, const PlatformMessage& b);
void PrintTo(const PlatformMessage& m, std::ostream* out);

inline PlatformMessage Down(uint32_t key)
{
    return {WM_KEYDOWN, key, kKeyPressParam};
}
inline PlatformMessage Repeat(uint32_t key)
{
    return {WM_KEYDOWN, key, kKeyRepeatParam};
}
inline PlatformMessage Up(uint32_t key)
{
    return {WM_KEYUP, key, kKeyReleaseParam};
}

template <class TStep>
struct ControllerCase
{
    std::string name;
    std::vector<TStep> steps;
    std::vector<PlatformMessage> messages;
};

template <class TStep>
void PrintTo(const ControllerCase<TStep>& c, std::ostream* out)
{
    *out << c.name;
}

// The test's name, made of the case's words.
struct ControllerCaseName
{
    template <class TStep>
    std::string operator()(const ::testing::TestParamInfo<ControllerCase<TStep>>& info) const
    {
        std::string name;
        for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    }
};
