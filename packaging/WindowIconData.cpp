// Build tool: writes the window icon of the Linux program, from the same
// pictures as the desktop's icons, as a C++ source that the SDL back end builds
// in: the X11 _NET_WM_ICON property's data, for each picture its width, its
// height, then its pixels, each 0xAARRGGBB, top row first.
//
//     kolvane_window_icon_data OUTPUT.cpp ICON.png...
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include <cstdint>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp ICON.png...\n", argv[0]);
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out)
    {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    std::fprintf(out, "// Made by packaging/WindowIconData.cpp from the desktop's icons; not to be edited.\n");
    std::fprintf(out, "#include \"platform/sdl/WindowIcon.h\"\n\nconst uint32_t kWindowIconData[] = {\n");
    size_t count = 0;
    for (int i = 2; i < argc; ++i)
    {
        int width = 0, height = 0, channels = 0;
        stbi_uc* pixels = stbi_load(argv[i], &width, &height, &channels, 4);
        if (!pixels)
        {
            std::fprintf(stderr, "%s: cannot read %s: %s\n", argv[0], argv[i], stbi_failure_reason());
            std::fclose(out);
            std::remove(argv[1]);
            return 1;
        }
        std::fprintf(out, "    %d, %d,\n", width, height);
        for (int p = 0; p < width * height; ++p)
        {
            const stbi_uc* rgba = pixels + 4 * p;
            const uint32_t argb = uint32_t(rgba[3]) << 24 | uint32_t(rgba[0]) << 16 | uint32_t(rgba[1]) << 8 | rgba[2];
            std::fprintf(out, "0x%08X,%s", argb, (p + 1) % 8 == 0 ? "\n" : " ");
        }
        count += 2 + size_t(width) * size_t(height);
        stbi_image_free(pixels);
    }
    std::fprintf(out, "};\nconst size_t kWindowIconDataSize = %zu;\n", count);
    return std::fclose(out) == 0 ? 0 : 1;
}
