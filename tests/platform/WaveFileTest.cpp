/*
 * Builds WAV files in memory and checks what DecodeWave makes of them: mono 16-bit samples at the
 * asked rate, or a refusal with a reason. WaveParts starts out as a valid file, a test changes a
 * field or two, and Build turns the result into bytes. The good files go through Decode, while the
 * broken ones form a table that runs one parameterized test per row.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/shared/WaveFile.h"

namespace
{
using Bytes = std::vector<uint8_t>;

// Appends the low `size` bytes of the value, lowest first, as WAV stores numbers: 22050 in four
// bytes is 22 56 00 00 in hex.
void Put(Bytes& bytes, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Takes exactly four characters and leaves out the closing zero, so "fmt " needs its space.
void PutTag(Bytes& bytes, const char* tag)
{
    bytes.insert(bytes.end(), tag, tag + 4);
}

// The pieces of a WAV file, each of which a case may spoil.
struct WaveParts
{
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 16;
    std::vector<int16_t> samples{100, -200, 300, -400};
    bool formatChunk = true;
    bool dataFirst = false;
    Bytes extraChunk;           // whole chunk, placed before the format
    int32_t dataSizeError = 0;  // added to the data chunk's stated size

    // Sizes are worked out from the fields, but samples are written as 16 bits whatever `bits`
    // says, so a case that changes `bits` alters the header alone.
    Bytes Build() const
    {
        Bytes fmt;
        PutTag(fmt, "fmt ");
        Put(fmt, 16, 4);
        Put(fmt, format, 2);
        Put(fmt, channels, 2);
        Put(fmt, rate, 4);
        Put(fmt, rate * channels * bits / 8, 4);
        Put(fmt, channels * bits / 8, 2);
        Put(fmt, bits, 2);
        Bytes data;
        PutTag(data, "data");
        // The error wraps in 32 bits: with the four default samples, 8 - 9 becomes 0xFFFFFFFF,
        // while + 2 states 10 bytes where 8 follow.
        Put(data, static_cast<uint32_t>(2 * samples.size() + dataSizeError), 4);
        for (int16_t s : samples) Put(data, static_cast<uint16_t>(s), 2);

        Bytes body;
        PutTag(body, "WAVE");
        body.insert(body.end(), extraChunk.begin(), extraChunk.end());
        if (dataFirst)
            body.insert(body.end(), data.begin(), data.end());
        if (formatChunk)
            body.insert(body.end(), fmt.begin(), fmt.end());
        if (!dataFirst)
            body.insert(body.end(), data.begin(), data.end());
        Bytes file;
        PutTag(file, "RIFF");
        // The RIFF size counts from "WAVE" on, without the tag and the size field themselves.
        Put(file, static_cast<uint32_t>(body.size()), 4);
        file.insert(file.end(), body.begin(), body.end());
        return file;
    }
};

// Here `rate` is the rate asked of the decoder, not the file's. A refusal fails the test with the
// decoder's reason.
std::vector<int16_t> Decode(const Bytes& bytes, int rate = 22050)
{
    std::vector<int16_t> samples;
    std::string error;
    EXPECT_TRUE(DecodeWave(bytes, rate, samples, error)) << error;
    return samples;
}

TEST(WaveFileTest, MonoAtTheMixerRateComesOutAsItIs)
{
    EXPECT_EQ(Decode(WaveParts{}.Build()), (std::vector<int16_t>{100, -200, 300, -400}));
}

TEST(WaveFileTest, StereoIsAveragedToOneChannel)
{
    WaveParts parts;
    parts.channels = 2;
    parts.samples = {100, 300, -32768, -32768, 32767, -32767};
    // The pair of -32768 adds up to -65536, so the sum needs more than 16 bits before it is
    // halved.
    EXPECT_EQ(Decode(parts.Build()), (std::vector<int16_t>{200, -32768, 0}));
}

TEST(WaveFileTest, OtherRatesAreResampledBetweenNeighbours)
{
    WaveParts parts;
    parts.rate = 11025;
    parts.samples = {0, 1000, -1000};
    // Each output sample moves half a source sample on: 500 lies between 0 and 1000, and the last
    // one, with no right neighbour, repeats -1000.
    EXPECT_EQ(Decode(parts.Build()), (std::vector<int16_t>{0, 500, 1000, 0, -1000, -1000}));
    parts.rate = 44100;
    parts.samples = {0, 10, 20, 30, 40, 50};
    // Going down, the step is two source samples, so positions 0, 2 and 4 are taken as they are.
    EXPECT_EQ(Decode(parts.Build()), (std::vector<int16_t>{0, 20, 40}));
}

TEST(WaveFileTest, UnknownChunksAreSkippedWithTheirPadding)
{
    WaveParts parts;
    PutTag(parts.extraChunk, "LIST");
    Put(parts.extraChunk, 3, 4);
    // The stated size is 3, and the fourth byte pads the chunk to an even length. A reader that
    // missed it would look for the next tag one byte early.
    parts.extraChunk.insert(parts.extraChunk.end(), {'a', 'b', 'c', 0});
    EXPECT_EQ(Decode(parts.Build()), (std::vector<int16_t>{100, -200, 300, -400}));
}

struct BrokenCase
{
    // Also becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::function<Bytes()> file;
};

// GoogleTest finds this by its name and argument types and prints the case's name instead of its
// raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* out)
{
    *out << c.name;
}

class BrokenWaveTest : public ::testing::TestWithParam<BrokenCase>
{
};

TEST_P(BrokenWaveTest, IsRefusedWithAReasonAndNoSamples)
{
    // Filled beforehand, so that the empty check below proves a refusal clears old samples.
    std::vector<int16_t> samples{1, 2, 3};
    std::string error;
    EXPECT_FALSE(DecodeWave(GetParam().file(), 22050, samples, error));
    EXPECT_TRUE(samples.empty());
    EXPECT_FALSE(error.empty());
}

WaveParts With(const std::function<void(WaveParts&)>& change)
{
    WaveParts parts;
    change(parts);
    return parts;
}

const BrokenCase kBroken[] = {
    {"Empty", [] { return Bytes{}; }},
    {"NotRiff", [] { return Bytes{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}; }},
    {"RiffWithoutChunks", [] { return Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}; }},
    {"EightBit", [] { return With([](WaveParts& p) { p.bits = 8; }).Build(); }},
    {"Float", [] { return With([](WaveParts& p) { p.format = 3; }).Build(); }},
    {"ThreeChannels", [] { return With([](WaveParts& p) { p.channels = 3; }).Build(); }},
    {"RateZero", [] { return With([](WaveParts& p) { p.rate = 0; }).Build(); }},
    {"NoFormat", [] { return With([](WaveParts& p) { p.formatChunk = false; }).Build(); }},
    {"DataBeforeFormat", [] { return With([](WaveParts& p) { p.dataFirst = true; }).Build(); }},
    {"NoSamples", [] { return With([](WaveParts& p) { p.samples.clear(); }).Build(); }},
    {"DataLongerThanTheFile", [] { return With([](WaveParts& p) { p.dataSizeError = 2; }).Build(); }},
    {"CutInsideTheFormat",
     []
     {
         Bytes file = WaveParts{}.Build();
         // The format chunk's contents run from byte 20 to 36, so the cut leaves 10 of its 16
         // bytes.
         file.resize(30);
         return file;
     }},
    {"DataSizeNearFourGigabytes", [] { return With([](WaveParts& p) { p.dataSizeError = -9; }).Build(); }},
};

INSTANTIATE_TEST_SUITE_P(Files, BrokenWaveTest, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<BrokenCase>& test) { return test.param.name; });

TEST(WaveFileTest, AMissingFileIsRefusedWithAReason)
{
    std::vector<int16_t> samples;
    std::string error;
    EXPECT_FALSE(ReadWaveFile("no such folder/Lock.wav", 22050, samples, error));
    // The exact words matter: the sound tests look for them after the file's name in what
    // LoadEffect prints.
    EXPECT_EQ(error, "cannot open the file");
}
}  // namespace
