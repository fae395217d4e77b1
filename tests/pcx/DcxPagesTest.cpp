// The page table of DCX files: ranges of each page, and broken tables refused.
#include <gtest/gtest.h>

#include "tests/pcx/PcxTestFiles.h"
#include "viewer/pcx/DcxPages.h"

namespace {

using Pages = std::vector<std::pair<size_t, size_t>>;

Bytes Long(std::uint32_t value) {
    // Lowest byte first, so 0x3ADE68B1 is stored as B1 68 DE 3A.
    return {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
            static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
}

Bytes Magic() {
    return Long(0x3ADE68B1);
}

Bytes OnePixel(unsigned char grey) {
    PcxFields fields = Fields(8, 1, 1, 1, 2);
    fields.PaletteInfo = 2;
    // One pixel and one byte of padding, since a line has two bytes. The grey value is written
    // uncoded, so it must stay below 0xC0 or it would be read as a run count.
    return Join({PcxHeaderBytes(fields), {grey, 0}});
}

TEST(DcxPages, PagesOfAFullTableDecode) {
    // The usual form: 1024 table entries, the pages after them.
    Bytes first = OnePixel(0x11), second = OnePixel(0x22);
    // Four bytes of magic and 1024 entries of four bytes put the first page at byte 4100.
    size_t start = 4 + 1024 * 4;
    Bytes file = Join({Magic(), Long(static_cast<std::uint32_t>(start)),
                       Long(static_cast<std::uint32_t>(start + first.size()))});
    // Fills the unused table entries with zeros; the first of them closes the list of pages.
    file.resize(start, 0);
    file = Join({file, first, second});

    ASSERT_TRUE(IsDcx(file.data(), file.size()));
    Pages pages;
    std::string error;
    ASSERT_TRUE(ListDcxPages(file.data(), file.size(), file.size(), pages, error)) << error;
    // The table holds no sizes: the first page ends where the second starts, and the second at the
    // end of the file.
    ASSERT_EQ(pages, (Pages{{start, first.size()}, {start + first.size(), second.size()}}));
    for (size_t i = 0; i < pages.size(); ++i) {
        PcxPicture picture;
        ASSERT_TRUE(DecodePcx(file.data() + pages[i].first, pages[i].second, picture, error));
        EXPECT_EQ(Pixels(picture), (std::vector<std::uint32_t>{i == 0 ? 0x111111u : 0x222222u}));
    }
}

TEST(DcxPages, PageRanges) {
    struct Case {
        const char* Name;
        Bytes File;
        Pages Expected;
    };
    // A page reaches to the next higher offset, whatever the order in the table, or to the end of
    // the file. With offsets 30 and 16 in a file of 36 bytes, the first page has 36 - 30 = 6 bytes
    // and the second 30 - 16 = 14. Two equal offsets do not cut each other to nothing: both pages
    // get the 4 bytes up to the end.
    const Case cases[] = {
        {"short table", Join({Magic(), Long(12), Long(0), Bytes(5, 0)}), {{12, 5}}},
        {"pages out of order",
         Join({Magic(), Long(30), Long(16), Long(0), Bytes(20, 0)}),
         {{30, 6}, {16, 14}}},
        {"a page listed twice",
         Join({Magic(), Long(16), Long(16), Long(0), Bytes(4, 0)}),
         {{16, 4}, {16, 4}}},
    };
    for (const Case& c : cases) {
        Pages pages;
        std::string error;
        EXPECT_TRUE(ListDcxPages(c.File.data(), c.File.size(), c.File.size(), pages, error))
            << c.Name << error;
        EXPECT_EQ(pages, c.Expected) << c.Name;
    }
}

TEST(DcxPages, MostPagesATableHolds) {
    // 1023 offsets fill the table; it needs no closing zero after them.
    Bytes file = Magic();
    // The table ends at byte 4096, and the pages behind it are one byte long. Listing them does
    // not need them to be valid pictures.
    size_t start = 4 + 1023 * 4;
    for (size_t i = 0; i < 1023; ++i)
        file = Join({file, Long(static_cast<std::uint32_t>(start + i))});
    file.resize(start + 1023, 0);
    Pages pages;
    std::string error;
    ASSERT_TRUE(ListDcxPages(file.data(), file.size(), file.size(), pages, error)) << error;
    ASSERT_EQ(pages.size(), 1023u);
    EXPECT_EQ(pages.back(), (std::pair<size_t, size_t>{start + 1022, 1}));
}

TEST(DcxPages, BrokenTablesAreRefused) {
    struct Case {
        const char* Name;
        Bytes File;
        std::string Error;
    };
    // Messages count pages from 1. An offset equal to the file size is refused as well, since no
    // byte is left for the page. The table's end includes its closing zero: with one page it lies
    // at 4 + 8 = 12, so offset 4 falls inside.
    const Case cases[] = {
        {"too short for the magic", {0xB1, 0x68, 0xDE}, "not a dcx file"},
        {"a pcx file", OnePixel(0), "not a dcx file"},
        {"table cut short", Join({Magic(), Long(12), {0, 0}}), "dcx page table is cut short"},
        {"no pages", Join({Magic(), Long(0)}), "dcx file has no pages"},
        {"page past the end", Join({Magic(), Long(16), Long(40), Long(0), Bytes(8, 0)}),
         "dcx page 2 starts at byte 40, past the end of the file (24 bytes)"},
        {"page at the very end", Join({Magic(), Long(12), Long(0)}),
         "dcx page 1 starts at byte 12, past the end of the file (12 bytes)"},
        {"page inside the table", Join({Magic(), Long(4), Long(0), Bytes(8, 0)}),
         "dcx page 1 starts at byte 4, inside the page table"},
    };
    for (const Case& c : cases) {
        // IsDcx looks at the magic alone, so a file with a broken table still counts as DCX.
        EXPECT_EQ(IsDcx(c.File.data(), c.File.size()), c.Error != "not a dcx file") << c.Name;
        // Starts with an entry so that the last check proves a refusal empties the list.
        Pages pages = {{1, 1}};
        std::string error;
        EXPECT_FALSE(ListDcxPages(c.File.data(), c.File.size(), c.File.size(), pages, error))
            << c.Name;
        EXPECT_EQ(error, c.Error) << c.Name;
        EXPECT_TRUE(pages.empty()) << c.Name;
    }
}

} // namespace
