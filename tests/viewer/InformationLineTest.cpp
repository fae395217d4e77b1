/*
 * Tests the line of text about a picture. InformationText joins the facts with bars and fits them
 * to a number of terminal cells, and PictureKind words how the pixels are stored. Facts supplies
 * one fixed picture in which only the name and page numbers vary.
 */
#include "viewer/InformationLine.h"

#include <gtest/gtest.h>

namespace {

// Page numbers count from 1 here. A count of 0 stands for a file without pages, and the line then
// has no page part.
PictureFacts Facts(const std::string& name, size_t page, size_t pages) {
    PictureFacts facts;
    facts.FileName = name;
    facts.PageNumber = page;
    facts.PageCount = pages;
    facts.Width = 640;
    facts.Height = 350;
    facts.Kind = "EGA 16 colours";
    facts.FileNumber = 2;
    facts.FileCount = 4;
    return facts;
}

TEST(InformationLine, NamesThePictureAndWhereItStandsFilledToTheWidth) {
    const std::string full = " B.DCX | page 2/3 | 640x350 | EGA 16 colours | 2/4 | paused";
    // The text takes 59 cells, so 11 spaces fill it to 70. The one below takes 39 and gets 5 to
    // reach 44.
    EXPECT_EQ(InformationText(Facts("B.DCX", 2, 3), true, 70), full + std::string(11, ' '));
    EXPECT_EQ(InformationText(Facts("A.PCX", 0, 0), false, 44),
              " A.PCX | 640x350 | EGA 16 colours | 2/4     ");
}

TEST(InformationLine, IsCutToTheWindowByCellsNotBytes) {
    struct Case {
        std::string Name;
        int Columns;
        std::string Expected;
    };
    // In the wide case with 4 cells, the leading space and the first character take 3. The second
    // would end at 5, so a space fills the fourth cell.
    const Case cases[] = {
        {"B.DCX", 12, " B.DCX | pag"},
        {"B.DCX", 1, " "},
        {"B.DCX", 0, ""},
        // Two cells each: a wide character that would stick out is left out.
        {"\xe6\x97\xa5\xe6\x9c\xac.PCX", 4, " \xe6\x97\xa5 "},
        // Accents written as combining marks take no cell of their own.
        {"e\xcc\x81t\xc3\xa9.PCX", 6, " e\xcc\x81t\xc3\xa9.P"},
        // A byte that is not UTF-8 shows as one replacement character.
        {"\xff\xfe.PCX", 3, " \xff\xfe"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InformationText(Facts(c.Name, 2, 3), false, c.Columns), c.Expected) << c.Name;
}

TEST(InformationLine, ShowsControlCharactersInNamesAsEscapes) {
    const std::string line = InformationText(Facts("\x1b]0;owned\a.PCX", 0, 0), false, 80);
    // With position 0 rfind looks at the very start only, which makes this a test for a prefix.
    EXPECT_EQ(line.rfind(" \\033]0;owned\\007.PCX | ", 0), 0u) << line;
}

TEST(InformationLine, SaysHowThePixelsAreStored) {
    struct Case {
        PcxLayout Layout;
        int Planes;
        const char* Kind;
    };
    // The number of planes changes the wording for Planar: 3 planes give 2 * 2 * 2 = 8 colours, 4
    // give 16.
    const Case cases[] = {
        {PcxLayout::Mono, 1, "1-bit"},
        {PcxLayout::Cga, 1, "CGA 4 colours"},
        {PcxLayout::Planar, 3, "EGA 8 colours"},
        {PcxLayout::Planar, 4, "EGA 16 colours"},
        {PcxLayout::Packed16, 1, "4-bit, 16 colours"},
        {PcxLayout::Indexed256, 1, "8-bit, 256 colours"},
        {PcxLayout::Rgb, 3, "24-bit"},
        {PcxLayout::Rgba, 4, "32-bit with alpha"},
    };
    for (const Case& c : cases) {
        PcxHeader header;
        header.Layout = c.Layout;
        header.Planes = c.Planes;
        EXPECT_EQ(PictureKind(header), c.Kind);
    }
}

} // namespace
