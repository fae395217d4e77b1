// The next picture made ready on the second thread: the same bytes as
// reading and drawing it the normal way, for single pictures, DCX pages
// forward and back and the information line; given only for the place,
// window and line it was asked for, and never after it was dropped.
#include "viewer/FrameAhead.h"
#include "viewer/ShowFrame.h"

#include "tests/viewer/ViewerTestFiles.h"

#include <gtest/gtest.h>

namespace {

// A picture whose every pixel differs from its neighbours, so that any
// difference in reading or shrinking shows in the cells.
Bytes Gradient(int width, int height, int seed) {
    // Pixels are pushed row by row from the top. The casts wrap at 256, but 7 shares no factor
    // with 256, so red comes round again only after 256 columns and two pixels side by side always
    // differ. The seed gives each picture its own values.
    std::vector<Rgb> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back({static_cast<unsigned char>(x * 7 + seed),
                              static_cast<unsigned char>(y * 5 + seed * 3),
                              static_cast<unsigned char>((x ^ y) + seed)});
    return MakePcx24(width, height, pixels);
}

// The picture at file and page read and drawn the way the show draws the
// picture it reaches.
std::string NormalFrame(const ChafaRenderer& renderer, const std::vector<MatchedFile>& files,
                        size_t file, size_t page, const WindowGeometry& window,
                        bool informationLine) {
    // Walks from the first picture with Next until it stands on file and page. Both must name a
    // place that exists, because reaching it is the loop's only exit. A single PCX stands at page
    // 0.
    PictureSequence pictures(files);
    std::vector<std::string> messages;
    // EXPECT and not ASSERT: ASSERT_TRUE returns without a value, which does not compile in a
    // function that returns a string.
    EXPECT_TRUE(pictures.Move(PictureMove::First, messages));
    while (pictures.Where().File != file || pictures.Where().Page != page)
        EXPECT_TRUE(pictures.Next(messages));
    std::string error;
    // Comes before the header is used: the picture's size decides the area, and the area is what
    // ReadForArea then reads for.
    EXPECT_TRUE(pictures.StartRows(error)) << error;
    const PcxHeader& header = pictures.Rows().Decoder.Header;
    const CellArea area = ShowArea(renderer, header.Width, header.Height, window, informationLine);
    PcxPicture shrunk;
    EXPECT_TRUE(ReadForArea(renderer, pictures.Rows(), area, window, shrunk, error)) << error;
    return renderer.Frame(shrunk, area, window);
}

class FrameAheadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The three pictures differ in size and seed, so a frame made from the wrong file or page
        // shows as a difference. B.DCX has two pages, which makes page 1 its last.
        Folder.Write("A.PCX", Gradient(301, 97, 1));
        Folder.Write("B.DCX", MakeDcx({Gradient(64, 200, 2), Gradient(123, 45, 3)}));
        Files = {{Folder.File("A.PCX"), "A.PCX"}, {Folder.File("B.DCX"), "B.DCX"}};
    }

    AheadRequest Request(size_t file, size_t page, const WindowGeometry& window,
                         bool informationLine = false) const {
        AheadRequest request;
        // FileIndex is the place that Take is later asked about, File is what gets read. A test
        // can therefore swap File alone to put other content at the same place.
        request.FileIndex = file;
        request.File = Files[file];
        request.Page = page;
        request.Window = window;
        request.InformationLine = informationLine;
        return request;
    }

    ScratchFolder Folder;
    std::vector<MatchedFile> Files;
};

TEST_F(FrameAheadTest, MadeTheSameAsDrawnTheNormalWay) {
    const struct {
        // Page is what is asked for, ExpectedPage what it becomes: LastPage on the two pages of
        // B.DCX turns into 1, counted from 0.
        size_t File, Page, ExpectedPage;
        WindowGeometry Window;
        bool InformationLine;
        GraphicsKind Graphics;
    } cases[] = {
        {0, 0, 0, {80, 24, 0, 0}, false, GraphicsKind::None},
        {0, 0, 0, {80, 24, 0, 0}, true, GraphicsKind::None},
        {1, 0, 0, {120, 40, 0, 0}, false, GraphicsKind::None},
        {1, AheadRequest::LastPage, 1, {33, 9, 0, 0}, true, GraphicsKind::None},
        {1, 1, 1, {40, 12, 10, 20}, false, GraphicsKind::Sixel},
    };
    for (const auto& test : cases) {
        const ChafaRenderer renderer(Mode(test.Graphics));
        AheadFrame made;
        const AheadRequest request =
            Request(test.File, test.Page, test.Window, test.InformationLine);
        ASSERT_TRUE(PrepareFrame(renderer, request, made)) << test.File << "/" << test.Page;
        EXPECT_EQ(made.Page, test.ExpectedPage);
        // Only the DCX counts pages: B.DCX gives 2, while a single PCX gives 0 and not 1.
        EXPECT_EQ(made.PageCount, test.File == 1 ? 2u : 0u);
        EXPECT_EQ(made.Frame, NormalFrame(renderer, Files, test.File, test.ExpectedPage,
                                          test.Window, test.InformationLine))
            << test.File << "/" << test.Page;
        EXPECT_EQ(made.Shrunk.Warning, "");
    }
}

TEST_F(FrameAheadTest, GivenOnlyForThePlaceWindowAndLineAsked) {
    const ChafaRenderer renderer(Mode(GraphicsKind::None));
    const WindowGeometry window{80, 24, 0, 0};
    const struct {
        const char* Name;
        // These values go to Take, while the request prepared is the same for every case.
        size_t File, Page, PageCount;
        WindowGeometry Window;
        bool InformationLine;
        bool Given;
    } cases[] = {
        {"as asked", 1, 1, 2, window, false, true},
        {"another page", 1, 0, 2, window, false, false},
        {"another file", 0, 0, 0, window, false, false},
        {"the file's pages changed", 1, 1, 3, window, false, false},
        {"a window of another size", 1, 1, 2, {81, 24, 0, 0}, false, false},
        {"another cell size", 1, 1, 2, {80, 24, 9, 18}, false, false},
        {"the line shown", 1, 1, 2, window, true, false},
    };
    FrameAhead ahead(renderer);
    for (const auto& test : cases) {
        // Prepared anew for each case, because Take leaves nothing behind whatever it answers.
        // LastPage has become page 1 by the time Take asks, so the first case matches on the real
        // page number.
        ahead.Prepare(Request(1, AheadRequest::LastPage, window));
        AheadFrame made;
        // Nothing waits between Prepare and Take, so Take itself has to wait for the second
        // thread. If it answered false for work still under way, the first case would fail.
        EXPECT_EQ(ahead.Take(test.File, test.Page, test.PageCount, test.Window,
                             test.InformationLine, made),
                  test.Given)
            << test.Name;
        if (test.Given) {
            EXPECT_EQ(made.Frame, NormalFrame(renderer, Files, 1, 1, window, false));
        }
        // Taken or refused, it is gone.
        EXPECT_FALSE(ahead.Take(1, 1, 2, window, false, made)) << test.Name;
    }
}

TEST_F(FrameAheadTest, WhatWasDroppedOrCouldNotBeReadIsNeverGiven) {
    Folder.Write("BIG.PCX", MakeSolidPcx(3000, 2000, {9, 99, 199}));
    Folder.Write("BAD.PCX", std::string("not a picture"));
    const ChafaRenderer renderer(Mode(GraphicsKind::None));
    const WindowGeometry window{80, 24, 0, 0};
    // Declared after the renderer, so it is destroyed before it. The other order would let the
    // renderer go while work that draws with it could still be under way.
    FrameAhead ahead(renderer);
    AheadFrame made;

    // Keeps index 0 and page 0 and changes just the file that is read. Take below therefore names
    // the right place, and its refusal comes from Drop and not from a mismatch.
    AheadRequest big = Request(0, 0, window);
    big.File = {Folder.File("BIG.PCX"), "BIG.PCX"};
    ahead.Prepare(big);
    ahead.Drop();
    EXPECT_FALSE(ahead.Take(0, 0, 0, window, false, made));

    // A request made while another is under way replaces it.
    ahead.Prepare(big);
    // Both requests are for index 0 and page 0, so the place can not tell them apart. Only the
    // comparison with the frame of A.PCX shows that the second request was the one carried out.
    ahead.Prepare(Request(0, 0, window));
    ASSERT_TRUE(ahead.Take(0, 0, 0, window, false, made));
    EXPECT_EQ(made.Frame, NormalFrame(renderer, Files, 0, 0, window, false));

    // The place matches again, so the refusal comes from the content: a file that can not be read
    // leaves nothing to take, and Take must return false instead of waiting for a frame.
    AheadRequest bad = Request(0, 0, window);
    bad.File = {Folder.File("BAD.PCX"), "BAD.PCX"};
    ahead.Prepare(bad);
    EXPECT_FALSE(ahead.Take(0, 0, 0, window, false, made));

    // Going away with work under way stops it.
    ahead.Prepare(big);
}

} // namespace
