/*
 * Passes the decoding to DevIL or stb_image, as chosen when compiling.
 */
#include "platform/ImageFile.h"

bool DecodeImageFile(const std::string& fileName, SDecodedImage& image)
{
#ifdef KOLVANE_DECODE_WITH_DEVIL
    return DecodeImageFileWithDevil(fileName, image);
#else
    return DecodeImageFileWithStb(fileName, image);
#endif
}
