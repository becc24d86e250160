// The resources built into kolvane.exe, read back through the Windows API as
// Explorer, the taskbar and the loader read them.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/ImageFile.h"
#include "platform/win32/IncludeWindows.h"
#include "platform/win32/ResourceIds.h"

namespace
{
// Maps the program afresh for each test and frees it afterwards. Tests that need raw resource
// bytes get them through Resource, which copies them out, so the strings don't depend on the
// mapping. The version test goes by the file's path instead.
class ResourcesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Mapped as data, the program neither runs any code nor has its imports loaded, yet the
        // resource calls accept the handle.
        m_program =
            LoadLibraryExA(KOLVANE_PROGRAM_FILE, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(m_program, nullptr) << KOLVANE_PROGRAM_FILE << ": error " << GetLastError();
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even after a fatal failure in SetUp, so the handle can still
        // be null here.
        if (m_program)
            FreeLibrary(m_program);
    }

    // The bytes of one resource; empty when there is none.
    std::string Resource(LPCSTR type, LPCSTR name) const
    {
        // FindResourceA takes the name before the type, the reverse of this helper's own order.
        HRSRC found = FindResourceA(m_program, name, type);
        if (!found)
            return {};
        HGLOBAL loaded = LoadResource(m_program, found);
        const void* bytes = loaded ? LockResource(loaded) : nullptr;
        // The length has to come from SizeofResource: the data is binary, and a zero byte would
        // end a plain C string early.
        return bytes ? std::string(static_cast<const char*>(bytes), SizeofResource(m_program, found)) : std::string();
    }

    HMODULE m_program = nullptr;
};

#pragma pack(push, 2)
struct IconGroupHeader
{
    WORD reserved, type, count;
};
// Packed to 2 bytes, an entry takes 14 bytes: four BYTEs, two WORDs, a DWORD and a WORD. With
// default alignment it would be padded to 16, and each entry after the first would be read from
// the wrong place.
struct IconGroupEntry
{
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    // The number of the RT_ICON resource that holds this entry's image.
    WORD id;
};
#pragma pack(pop)

TEST_F(ResourcesTest, TheIconGroupHoldsFiveSizesThatWindowsCanMakeIconsOf)
{
    const std::string group = Resource(MAKEINTRESOURCEA(14) /* RT_GROUP_ICON */, MAKEINTRESOURCEA(KOLVANE_ICON_ID));
    ASSERT_GE(group.size(), sizeof(IconGroupHeader));
    IconGroupHeader header;
    // Copied rather than cast, since the string's bytes promise no alignment for these structures.
    std::memcpy(&header, group.data(), sizeof header);
    EXPECT_EQ(header.type, 1);
    // An exact match, which also keeps the loop below inside the string: five entries make 6 + 5 *
    // 14 = 76 bytes.
    ASSERT_EQ(group.size(), sizeof header + header.count * sizeof(IconGroupEntry));
    std::set<int> sizes;
    for (int i = 0; i < header.count; ++i)
    {
        IconGroupEntry entry;
        std::memcpy(&entry, group.data() + sizeof header + i * sizeof entry, sizeof entry);
        // One byte can't hold 256, so the format stores that size as 0.
        sizes.insert(entry.width == 0 ? 256 : entry.width);
        EXPECT_EQ(entry.width, entry.height);
        EXPECT_EQ(entry.bitCount, 32);
    }
    EXPECT_EQ(sizes, (std::set<int>{16, 24, 32, 48, 256}));

    // For each size Windows picks that image from the group and makes an icon of it.
    for (int size : sizes)
    {
        SCOPED_TRACE("size " + std::to_string(size));
        // TRUE asks for an icon rather than a cursor. The result is the id of the best matching
        // image, or 0 on failure.
        const int id = LookupIconIdFromDirectoryEx(reinterpret_cast<PBYTE>(const_cast<char*>(group.data())), TRUE, size,
                                                   size, LR_DEFAULTCOLOR);
        ASSERT_NE(id, 0);
        std::string image = Resource(MAKEINTRESOURCEA(3) /* RT_ICON */, MAKEINTRESOURCEA(id));
        ASSERT_FALSE(image.empty());
        if (size == 256)
        {
            // The largest image is stored as a PNG file. The hex escape ends after 89 because P is
            // no hex digit.
            EXPECT_EQ(image.substr(0, 4), "\x89PNG");
        }
        // 0x00030000 is the icon format version that this call expects.
        HICON icon = CreateIconFromResourceEx(reinterpret_cast<PBYTE>(image.data()), static_cast<DWORD>(image.size()),
                                              TRUE, 0x00030000, size, size, LR_DEFAULTCOLOR);
        ASSERT_NE(icon, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP bitmap{};
        GetObjectA(info.hbmColor, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, size);
        EXPECT_EQ(bitmap.bmHeight, size);
        // GetIconInfo creates both bitmaps for the caller, so destroying the icon doesn't free
        // them.
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
}

// The 32-pixel image is the Linux icon's, pixel for pixel, alpha and all.
TEST_F(ResourcesTest, TheIconIsTheLinuxIconsArt)
{
    const std::string group = Resource(MAKEINTRESOURCEA(14), MAKEINTRESOURCEA(KOLVANE_ICON_ID));
    ASSERT_FALSE(group.empty());
    const int id = LookupIconIdFromDirectoryEx(reinterpret_cast<PBYTE>(const_cast<char*>(group.data())), TRUE, 32, 32,
                                               LR_DEFAULTCOLOR);
    const std::string image = Resource(MAKEINTRESOURCEA(3), MAKEINTRESOURCEA(id));
    BITMAPINFOHEADER info;
    // The image must be a plain bitmap that starts with this header; the size is checked before
    // the copy reads it.
    ASSERT_GE(image.size(), sizeof info);
    std::memcpy(&info, image.data(), sizeof info);
    ASSERT_EQ(info.biWidth, 32);
    // An icon's header counts the rows of the mask as well as those of the colours: 32 + 32 = 64.
    ASSERT_EQ(info.biHeight, 64) << "colour and mask";
    ASSERT_EQ(info.biBitCount, 32);
    // Room for the header and 4096 bytes of colour. The mask that follows is not compared.
    ASSERT_GE(image.size(), sizeof info + 32 * 32 * 4);

    SDecodedImage linux;
    ASSERT_TRUE(DecodeImageFile(KOLVANE_ICONS_DIR "/kolvane-32.png", linux));
    ASSERT_EQ(linux.width, 32u);
    ASSERT_EQ(linux.height, 32u);
    int differing = 0;
    int transparent = 0;
    // For y = 0, the PNG's top row, the bitmap is read from row 31, which starts 31 * 32 * 4 =
    // 3968 bytes past the header. Rows of 32-bit pixels need no padding.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
        {
            // Bottom-up BGRA against top-down RGBA.
            const auto* bgra = reinterpret_cast<const uint8_t*>(image.data()) + sizeof info + ((31 - y) * 32 + x) * 4;
            const uint8_t* rgba = &linux.pixels[(y * 32 + x) * 4];
            // The channels are joined with ||, so a pixel counts once however many of them differ.
            differing += bgra[2] != rgba[0] || bgra[1] != rgba[1] || bgra[0] != rgba[2] || bgra[3] != rgba[3];
            transparent += rgba[3] == 0;
        }
    EXPECT_EQ(differing, 0);
    // Without this, two images that were both fully opaque would pass the comparison too.
    EXPECT_GT(transparent, 0) << "the rounded corners";
}

TEST_F(ResourcesTest, TheVersionNamesTheProductAndItsVersion)
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(KOLVANE_PROGRAM_FILE, &ignored);
    ASSERT_GT(size, 0u);
    std::vector<char> block(size);
    ASSERT_TRUE(GetFileVersionInfoA(KOLVANE_PROGRAM_FILE, 0, size, block.data()));

    // Will point into block, so it is valid only as long as block is.
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    // Each DWORD packs two 16-bit parts, the higher one first: 0x00010002 and 0x00030000 give
    // "1.2.3". The fourth part is left out.
    const std::string version = std::to_string(HIWORD(fixed->dwProductVersionMS)) + "." +
                                std::to_string(LOWORD(fixed->dwProductVersionMS)) + "." +
                                std::to_string(HIWORD(fixed->dwProductVersionLS));
    EXPECT_EQ(version, KOLVANE_VERSION);

    // Looks a string up in the table for US English (0409) in Unicode (04B0). A missing one comes
    // back as "(none)", so the comparison fails with a readable message instead of reading through
    // a null pointer.
    const auto text = [&](const char* name)
    {
        char* value = nullptr;
        UINT chars = 0;
        const std::string path = std::string("\\StringFileInfo\\040904B0\\") + name;
        if (!VerQueryValueA(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &chars) || !value)
            return std::string("(none)");
        return std::string(value);
    };
    EXPECT_EQ(text("ProductName"), "Kolvane");
    EXPECT_EQ(text("ProductVersion"), KOLVANE_VERSION);
    EXPECT_EQ(text("FileVersion"), KOLVANE_VERSION);
    EXPECT_EQ(text("OriginalFilename"), "kolvane.exe");
    EXPECT_NE(text("FileDescription").find("falling-block puzzle game"), std::string::npos);
    // The year as the licence gives it.
    std::ifstream licence(std::string(KOLVANE_ASSETS_DIR) + "/../LICENSE");
    std::string line;
    while (std::getline(licence, line) && line.rfind("Copyright (c) ", 0) != 0)
    {
    }
    ASSERT_EQ(line.rfind("Copyright (c) ", 0), 0u) << "no copyright line in LICENSE";
    EXPECT_EQ(text("LegalCopyright"), line + ", MIT licence");
}

// Called once for each manifest found. The counter's address travels through the LONG_PTR, and
// returning TRUE keeps the enumeration going.
BOOL CALLBACK CountName(HMODULE, LPCSTR, LPSTR name, LONG_PTR count)
{
    // A resource name may be a small integer stored in the pointer itself, so it is checked as a
    // number and never read as text. Windows looks for a program's manifest under id 1.
    EXPECT_TRUE(IS_INTRESOURCE(name));
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(name), 1u);
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

TEST_F(ResourcesTest, OneManifestAsksForCommonControlsSixAndPerMonitorScaling)
{
    int manifests = 0;
    // With no manifest the callback never runs and the count stays 0, which the next check
    // reports.
    EnumResourceNamesA(m_program, MAKEINTRESOURCEA(24) /* RT_MANIFEST */, &CountName,
                       reinterpret_cast<LONG_PTR>(&manifests));
    EXPECT_EQ(manifests, 1);
    const std::string manifest = Resource(MAKEINTRESOURCEA(24), MAKEINTRESOURCEA(1));
    ASSERT_FALSE(manifest.empty());
    // These are plain text searches, not XML parsing, so spacing and the order of attributes in
    // the manifest matter.
    EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos);
    EXPECT_NE(manifest.find("publicKeyToken=\"6595b64144ccf1df\""), std::string::npos);
    // Windows 7, 8, 8.1 and 10/11.
    for (const char* os : {"35138b9a-5d96-4fbd-8e2d-a2440225f93a", "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38",
                           "1f676c76-80e1-4239-95bb-83d0f6d0da78", "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"})
        EXPECT_NE(manifest.find(std::string("<supportedOS Id=\"{") + os + "}\"/>"), std::string::npos) << os;
    EXPECT_NE(manifest.find(">PerMonitorV2, PerMonitor</dpiAwareness>"), std::string::npos);
    EXPECT_NE(manifest.find(">true</dpiAware>"), std::string::npos);
    EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos);
}
}  // namespace
