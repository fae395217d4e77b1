// Rows made from scan lines and passed on in batches, on one thread for small
// pictures and two for large ones, and on one thread alone by the plain path:
// every row arrives once, in order, and the rows after the lines end are black.
#include "viewer/RowPipeline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Line i holds the byte i + 1 (never 0, so black rows stand out); a row is
// its line's bytes, repeated to fill it.
std::string Expected(int height, int available, size_t rowBytes) {
    std::string rows;
    for (int i = 0; i < height; ++i)
        rows.append(rowBytes, i < available ? static_cast<char>(i % 255 + 1) : '\0');
    return rows;
}

TEST(RowPipeline, EveryRowOnceInOrderThenBlack) {
    const struct {
        int Height, Available; // rows in the picture, lines before they end
        size_t RowBytes;
    } cases[] = {
        {0, 0, 6},          {3, 3, 6},         {3, 1, 6},       {5000, 5000, 1000},
        {5000, 1234, 1000}, {5000, 786, 1000}, {5000, 0, 1000}, {40, 40, 300000},
    };
    const size_t lineBytes = 5;
    for (auto run : {RunRowPipeline, RunRowsInOrder})
        for (const auto& test : cases) {
            int given = 0;
            std::string written;
            bool wholeRows = true;
            run(
                test.Height, lineBytes, test.RowBytes,
                [&](unsigned char* line) {
                    if (given == test.Available)
                        return false;
                    std::fill(line, line + lineBytes,
                              static_cast<unsigned char>(given++ % 255 + 1));
                    return true;
                },
                [&](const unsigned char* line, unsigned char* rgb) {
                    std::fill(rgb, rgb + test.RowBytes, line[0]);
                },
                [&](const unsigned char* rgb, size_t bytes) {
                    wholeRows = wholeRows && bytes % test.RowBytes == 0;
                    written.append(reinterpret_cast<const char*>(rgb), bytes);
                });
            const std::string what =
                std::to_string(test.Height) + " rows, " + std::to_string(test.Available) + " lines";
            EXPECT_TRUE(written == Expected(test.Height, test.Available, test.RowBytes)) << what;
            EXPECT_TRUE(wholeRows) << what;
            EXPECT_EQ(given, test.Available) << what;
        }
}

} // namespace
