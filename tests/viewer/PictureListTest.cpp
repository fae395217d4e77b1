#include "viewer/PictureList.h"
#include "tests/viewer/ViewerTestFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

std::vector<MatchedFile> FilesIn(const ScratchFolder& folder,
                                 const std::vector<std::string>& names) {
    std::vector<MatchedFile> files;
    for (const std::string& name : names)
        files.push_back({folder.File(name), name});
    return files;
}

TEST(ViewerPictures, ShowsEachDcxPageAndSkipsWhatDoesNotDecode) {
    ScratchFolder folder;
    folder.Write("A.PCX", MakeSolidPcx(4, 2, {255, 0, 0}));
    folder.Write("B.DCX",
                 MakeDcx({MakeSolidPcx(3, 3, {0, 255, 0}), MakeSolidPcx(5, 1, {0, 0, 255})}));
    folder.Write("C.PCX", std::string("not a picture at all"));
    folder.Write("D.PCX", MakeSolidPcx(2, 2, {9, 9, 9}));

    PictureSequence pictures(FilesIn(folder, {"A.PCX", "B.DCX", "C.PCX", "MISSING.PCX", "D.PCX"}));
    std::vector<std::string> messages;
    std::vector<std::string> names;
    std::vector<int> widths;
    PcxPicture picture;
    std::string name;
    while (pictures.Next(picture, name, messages)) {
        names.push_back(name);
        widths.push_back(picture.Width);
        ASSERT_EQ(picture.Rgb.size(), static_cast<size_t>(picture.Width * picture.Height * 3));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"A.PCX", "B.DCX page 1", "B.DCX page 2", "D.PCX"}));
    EXPECT_EQ(widths, (std::vector<int>{4, 3, 5, 2}));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].rfind("C.PCX: ", 0), 0u) << messages[0];
    EXPECT_EQ(messages[1], "MISSING.PCX: No such file or directory");
}

TEST(ViewerPictures, PassesOnAPictureWarning) {
    ScratchFolder folder;
    Bytes cut = MakePcx8(16, 16, std::vector<unsigned char>(256, 1), {{0, 0, 0}, {200, 0, 0}});
    // Drop the second half of the picture data, keeping the palette at the end.
    Bytes palette(cut.end() - 769, cut.end());
    cut.resize(128 + 4);
    cut.insert(cut.end(), palette.begin(), palette.end());
    folder.Write("CUT.PCX", cut);

    PictureSequence pictures(FilesIn(folder, {"CUT.PCX"}));
    std::vector<std::string> messages;
    PcxPicture picture;
    std::string name;
    ASSERT_TRUE(pictures.Next(picture, name, messages)) << (messages.empty() ? "" : messages[0]);
    EXPECT_FALSE(picture.Warning.empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "CUT.PCX: " + picture.Warning);
    EXPECT_FALSE(pictures.Next(picture, name, messages));
}

TEST(ViewerPictures, RefusesFilesOverTheSizeLimitUnread) {
    ScratchFolder folder;
    folder.Write("BIG.PCX", "");
    // Sparse: the limit is checked before a byte is read.
    ASSERT_EQ(truncate(folder.File("BIG.PCX").c_str(), off_t(MaxPictureFileBytes) + 1), 0);
    PictureSequence pictures(FilesIn(folder, {"BIG.PCX"}));
    PcxPicture picture;
    std::string name;
    std::vector<std::string> messages;
    EXPECT_FALSE(pictures.Next(picture, name, messages));
    EXPECT_EQ(messages,
              std::vector<std::string>{"BIG.PCX: file is too large (more than 1024 MiB)"});
}

} // namespace
