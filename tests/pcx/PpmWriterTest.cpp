/*
 * Checks EncodePpm's output byte for byte, header and pixels.
 */
#include <gtest/gtest.h>

#include "viewer/pcx/PpmWriter.h"

namespace {

TEST(PpmWriter, BinaryPpmOfThePicture) {
    PcxPicture picture;
    picture.Width = 2;
    picture.Height = 1;
    picture.Rgb = {0x00, 0x0A, 0xFF, 0x10, 0x20, 0x30};
    // The length, 11 header and 6 pixel bytes, keeps the zero byte from ending the string.
    EXPECT_EQ(EncodePpm(picture), std::string("P6\n2 1\n255\n\x00\x0A\xFF\x10\x20\x30", 17));
}

} // namespace
