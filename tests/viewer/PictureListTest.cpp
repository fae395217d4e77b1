/*
 * Checks that reading a whole file treats its limit as inclusive: 3 MiB is refused under a 2 MiB
 * limit, leaving no bytes, and read in full under a limit of exactly 3 MiB.
 */
#include "viewer/PictureList.h"
#include "tests/viewer/ViewerTestFiles.h"

#include <gtest/gtest.h>

namespace {

TEST(ViewerPictures, RefusesFilesOverTheSizeLimit) {
    ScratchFolder folder;
    folder.Write("BIG", std::string(3 << 20, 'x'));
    std::vector<unsigned char> bytes;
    std::string error;
    EXPECT_FALSE(ReadWholeFile(folder.File("BIG"), 2 << 20, bytes, error));
    EXPECT_EQ(error, "file is too large (more than 2 MiB)");
    EXPECT_TRUE(bytes.empty());
    ASSERT_TRUE(ReadWholeFile(folder.File("BIG"), 3 << 20, bytes, error)) << error;
    EXPECT_EQ(bytes.size(), size_t(3) << 20);
}

} // namespace
