#include "viewer/PictureSequence.h"
#include "tests/viewer/ViewerTestFiles.h"

#include "viewer/PictureList.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Moves as the show does, each picture reached decoded whole into picture,
// which is left as it was when no picture that decodes lies that way.
bool MoveToShowable(PictureSequence& pictures, PictureMove move, PcxPicture& picture,
                    std::vector<std::string>& messages) {
    const PictureLoader decode = [&picture](PictureSequence& sequence, std::string& warning,
                                            std::string& error) {
        if (!sequence.StartRows(error))
            return false;
        PcxPicture candidate;
        DecodeStreamPicture(sequence.Rows(), candidate);
        warning = candidate.Warning;
        picture = std::move(candidate);
        return true;
    };
    return MoveToShowable(pictures, move, decode, messages);
}

std::vector<MatchedFile> FilesIn(const ScratchFolder& folder,
                                 const std::vector<std::string>& names) {
    std::vector<MatchedFile> files;
    for (const std::string& name : names)
        files.push_back({folder.File(name), name});
    return files;
}

// Good pictures of distinct widths around every kind of bad one: a file that
// is no picture, a missing file, a DCX page that does not decode.
class ShowOrder : public ::testing::Test {
  protected:
    void SetUp() override {
        Folder.Write("A.PCX", MakeSolidPcx(4, 2, {255, 0, 0}));
        Folder.Write("B.DCX", MakeDcx({MakeSolidPcx(3, 3, {0, 255, 0}), Bytes(200, 0x55),
                                       MakeSolidPcx(5, 1, {0, 0, 255})}));
        Folder.Write("C.PCX", std::string("not a picture at all"));
        Folder.Write("D.PCX", MakeSolidPcx(2, 2, {9, 9, 9}));
    }

    // The width of the picture each move brings, 0 where none is found.
    std::vector<int> WidthsAfter(const std::vector<PictureMove>& moves) {
        std::vector<int> widths;
        for (PictureMove move : moves) {
            const bool found = MoveToShowable(Pictures, move, Picture, Messages);
            widths.push_back(found ? Picture.Width : 0);
        }
        return widths;
    }

    ScratchFolder Folder;
    PictureSequence Pictures{FilesIn(Folder, {"A.PCX", "B.DCX", "C.PCX", "MISSING.PCX", "D.PCX"})};
    PcxPicture Picture;
    std::vector<std::string> Messages;
};

using M = PictureMove;

TEST_F(ShowOrder, PassesOverWhatCannotBeShownBothWaysAndSaysSoOnce) {
    EXPECT_EQ(WidthsAfter({M::Next, M::Next, M::Next, M::Next, M::Previous, M::Previous,
                           M::Previous, M::Previous, M::Next, M::Next, M::Next, M::Next}),
              (std::vector<int>{4, 3, 5, 2, 5, 3, 4, 0, 3, 5, 2, 0}));
    ASSERT_EQ(Messages.size(), 3u);
    EXPECT_EQ(Messages[0].rfind("B.DCX page 2: ", 0), 0u) << Messages[0];
    EXPECT_EQ(Messages[1].rfind("C.PCX: ", 0), 0u) << Messages[1];
    EXPECT_EQ(Messages[2], "MISSING.PCX: No such file or directory");
}

TEST_F(ShowOrder, JumpsToTheEndsAndNamesWhereItStands) {
    EXPECT_EQ(WidthsAfter({M::Last, M::First, M::Last, M::Previous}),
              (std::vector<int>{2, 4, 2, 5}));
    EXPECT_EQ(Pictures.Name(), "B.DCX page 3");
    EXPECT_EQ(Pictures.FileName(), "B.DCX");
    EXPECT_EQ(Pictures.PageNumber(), 3u);
    EXPECT_EQ(Pictures.PageCount(), 3u);
    EXPECT_EQ(Pictures.FileNumber(), 2u);
    EXPECT_EQ(Pictures.FileCount(), 5u);
    // A picture not found keeps where the show stands.
    EXPECT_EQ(WidthsAfter({M::First, M::Previous}), (std::vector<int>{4, 0}));
    EXPECT_EQ(Picture.Width, 4);
    EXPECT_EQ(Pictures.Name(), "A.PCX");
    EXPECT_EQ(Pictures.PageCount(), 0u);
}

// The place a step would reach with every picture on the way shown, as
// "file/page" ("file/last" for a file's last page), "-" at an end: pictures
// set aside are not looked at, as a picture made ready ahead is only used
// when the move really lands there.
TEST_F(ShowOrder, ThePlaceAheadIsOneStepEitherWay) {
    const auto ahead = [this](bool back) {
        size_t file = 0, page = 0;
        if (!Pictures.PlaceAhead(back, file, page))
            return std::string("-");
        return std::to_string(file) + "/" +
               (page == PictureSequence::LastPage ? "last" : std::to_string(page));
    };
    const struct {
        PictureMove Move;
        const char *Forward, *Back;
    } steps[] = {
        {M::First, "1/0", "-"},      // A.PCX
        {M::Next, "1/1", "0/last"},  // B.DCX page 1
        {M::Next, "2/0", "1/1"},     // B.DCX page 3, page 2 passed over
        {M::Next, "-", "3/last"},    // D.PCX
        {M::Previous, "2/0", "1/1"}, // back to B.DCX page 3
    };
    EXPECT_EQ(ahead(false), "-") << "before the first move";
    for (const auto& step : steps) {
        ASSERT_TRUE(MoveToShowable(Pictures, step.Move, Picture, Messages));
        EXPECT_EQ(ahead(false), step.Forward) << Pictures.Name();
        EXPECT_EQ(ahead(true), step.Back) << Pictures.Name();
    }
}

TEST_F(ShowOrder, GoingBackReadsAndDecodesThePictureAgain) {
    EXPECT_EQ(WidthsAfter({M::Next, M::Next}), (std::vector<int>{4, 3}));
    Folder.Write("A.PCX", MakeSolidPcx(8, 2, {255, 0, 0}));
    EXPECT_EQ(WidthsAfter({M::Previous}), (std::vector<int>{8}));
}

TEST(ShowOrderEnds, AJumpThatLandsOnABadPictureGoesInward) {
    ScratchFolder folder;
    folder.Write("A.PCX", std::string("bad"));
    folder.Write("B.PCX", MakeSolidPcx(6, 1, {1, 2, 3}));
    folder.Write("C.PCX", MakeSolidPcx(7, 1, {1, 2, 3}));
    folder.Write("D.PCX", std::string("bad"));
    PictureSequence pictures(FilesIn(folder, {"A.PCX", "B.PCX", "C.PCX", "D.PCX"}));
    PcxPicture picture;
    std::vector<std::string> messages;
    ASSERT_TRUE(MoveToShowable(pictures, PictureMove::Last, picture, messages));
    EXPECT_EQ(picture.Width, 7);
    ASSERT_TRUE(MoveToShowable(pictures, PictureMove::First, picture, messages));
    EXPECT_EQ(picture.Width, 6);
    EXPECT_EQ(messages.size(), 2u);
}

TEST(ShowOrderEnds, AMoveThatFindsOnlyBadPicturesLeavesTheShowWhereItStood) {
    ScratchFolder folder;
    folder.Write("A.PCX", MakeSolidPcx(6, 1, {1, 2, 3}));
    folder.Write("B.DCX", MakeDcx({Bytes(200, 0x55)})); // its page is found, then refused
    PictureSequence pictures(FilesIn(folder, {"A.PCX", "B.DCX"}));
    PcxPicture picture;
    std::vector<std::string> messages;
    ASSERT_TRUE(MoveToShowable(pictures, PictureMove::Next, picture, messages));
    EXPECT_FALSE(MoveToShowable(pictures, PictureMove::Next, picture, messages));
    EXPECT_EQ(pictures.Name(), "A.PCX");
    std::string error;
    ASSERT_TRUE(pictures.StartRows(error)) << error; // as a redraw reads it again
    EXPECT_EQ(pictures.Rows().Decoder.Header.Width, 6);
}

TEST(ShowOrderEnds, NoPictureAtAll) {
    ScratchFolder folder;
    folder.Write("A.PCX", std::string("bad"));
    PictureSequence none({});
    PictureSequence broken(FilesIn(folder, {"A.PCX"}));
    PcxPicture picture;
    std::vector<std::string> messages;
    for (PictureMove move : {M::Next, M::Previous, M::First, M::Last}) {
        EXPECT_FALSE(MoveToShowable(none, move, picture, messages));
        EXPECT_FALSE(MoveToShowable(broken, move, picture, messages));
    }
    EXPECT_EQ(messages.size(), 1u);
}

TEST(ShowOrderWarnings, APictureWarningIsGivenOnceHoweverOftenItIsShown) {
    ScratchFolder folder;
    Bytes cut = MakePcx8(16, 16, std::vector<unsigned char>(256, 1), {{0, 0, 0}, {200, 0, 0}});
    // Drop the second half of the picture data, keeping the palette at the end.
    Bytes palette(cut.end() - 769, cut.end());
    cut.resize(128 + 4);
    cut.insert(cut.end(), palette.begin(), palette.end());
    folder.Write("CUT.PCX", cut);
    folder.Write("D.PCX", MakeSolidPcx(2, 2, {9, 9, 9}));

    PictureSequence pictures(FilesIn(folder, {"CUT.PCX", "D.PCX"}));
    std::vector<std::string> messages;
    PcxPicture picture;
    for (PictureMove move : {M::Next, M::Next, M::Previous, M::First})
        ASSERT_TRUE(MoveToShowable(pictures, move, picture, messages));
    EXPECT_FALSE(picture.Warning.empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "CUT.PCX: " + picture.Warning);
}

// Checked before a byte is read, and the show goes on without the file.
TEST(ShowOrderFiles, AFileOverTheSizeLimitIsPassedOverUnread) {
    ScratchFolder folder;
    folder.Write("BIG.PCX", "");
    ASSERT_EQ(truncate(folder.File("BIG.PCX").c_str(), off_t(MaxPictureFileBytes) + 1), 0);
    folder.Write("D.PCX", MakeSolidPcx(2, 2, {9, 9, 9}));
    PictureSequence pictures(FilesIn(folder, {"BIG.PCX", "D.PCX"}));
    std::vector<std::string> messages;
    PcxPicture picture;
    ASSERT_TRUE(MoveToShowable(pictures, M::Next, picture, messages));
    EXPECT_EQ(picture.Width, 2);
    EXPECT_EQ(messages,
              std::vector<std::string>{"BIG.PCX: file is too large (more than 1024 MiB)"});
}

} // namespace
