/*
 * Tests how the words of the command line become ViewerOptions. ParseOptions fills the options and
 * returns true, or returns false and leaves one line in error. Good arguments are checked against
 * the options they give, bad ones against the exact message. Each call gets fresh options and a
 * fresh error, so nothing carries over between cases.
 */
#include "viewer/Options.h"

#include <gtest/gtest.h>

namespace {

// Arguments go in, the other three are what must come out. The case without arguments shows the
// defaults: 500, *.pcx and no output file.
struct GoodCase {
    std::vector<std::string> Arguments;
    int Wait;
    std::string Pattern;
    std::string Output;
};

TEST(ViewerOptions, ReadsSwitchesInAnyCaseAndOrder) {
    // A later switch overrides an earlier one, so /w:1 /w:2 gives 2, and leading zeros change
    // nothing, so 0005 is 5. The /tmp case needs that folder to exist where the tests run; a
    // single name that is no folder is refused as an unknown switch.
    const GoodCase cases[] = {
        {{}, 500, "*.pcx", ""},
        {{"/w:300", "*.PCX"}, 300, "*.PCX", ""},
        {{"*.PCX", "/W:0"}, 0, "*.PCX", ""},
        {{"/o:OUT.PPM", "PICS\\A.PCX"}, 500, "PICS\\A.PCX", "OUT.PPM"},
        {{"/O:out.ppm", "/w:7"}, 7, "*.pcx", "out.ppm"},
        {{"/w:1", "/w:2"}, 2, "*.pcx", ""},
        {{"/w:214748364"}, 214748364, "*.pcx", ""},
        {{"/w:0005"}, 5, "*.pcx", ""},
        {{"/o:-"}, 500, "*.pcx", "-"},
        // Absolute paths are names, not switches: a further slash, or a folder that exists.
        {{"/home/me/pics/*.pcx"}, 500, "/home/me/pics/*.pcx", ""},
        {{"/o:/tmp/a.ppm", "/tmp/a.pcx"}, 500, "/tmp/a.pcx", "/tmp/a.ppm"},
        {{"/tmp"}, 500, "/tmp", ""},
        {{"/"}, 500, "/", ""},
    };
    for (const GoodCase& test : cases) {
        ViewerOptions options;
        std::string error;
        ASSERT_TRUE(ParseOptions(test.Arguments, options, error)) << error;
        EXPECT_EQ(options.WaitHundredths, test.Wait);
        EXPECT_EQ(options.Pattern, test.Pattern);
        EXPECT_EQ(options.OutputFile, test.Output);
        EXPECT_FALSE(options.ShowUsage);
    }
}

TEST(ViewerOptions, RefusesBadArgumentsWithOneLine) {
    // 214748364 is the longest wait: ten times that is 2147483640, which fits a 32-bit int, and
    // ten times one more does not. Twenty digits get the same message, so reading the number must
    // not wrap round. Messages repeat the switch letter in the case it was typed. /W:1/x.pcx has a
    // further slash but still counts as a switch.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"/w:abc"}, "Not a number in /w: abc"},
        {{"/W:12x"}, "Not a number in /W: 12x"},
        {{"/w:-5"}, "Not a number in /w: -5"},
        {{"/w:"}, "Switch /w needs a number of hundredths of a second, as in /w:500"},
        {{"/W"}, "Switch /W needs a number of hundredths of a second, as in /W:500"},
        {{"/w:214748365"}, "Wait too long in /w: at most 214748364"},
        {{"/w:99999999999999999999"}, "Wait too long in /w: at most 214748364"},
        {{"/o:"}, "Switch /o needs a file name"},
        {{"/o"}, "Switch /o needs a file name"},
        {{"/x"}, "Unknown switch /x"},
        {{"/wait:5"}, "Unknown switch /wait:5"},
        {{"/W:1/x.pcx"}, "Not a number in /W: 1/x.pcx"},
        {{"/no-such-folder-here"}, "Unknown switch /no-such-folder-here"},
        {{"/x\x1b"}, "Unknown switch /x\\033"},
        {{"A.PCX", "B.PCX"}, "Only one file name or pattern may be given: B.PCX"},
    };
    for (const auto& [arguments, message] : cases) {
        ViewerOptions options;
        std::string error;
        EXPECT_FALSE(ParseOptions(arguments, options, error)) << arguments[0];
        EXPECT_EQ(error, message);
    }
}

TEST(ViewerOptions, GraphicsAndColoursAreChosenByName) {
    const struct {
        std::vector<std::string> Arguments;
        // Empty means that no switch was given and the choice is still open. That is not the same
        // as GraphicsKind::None, which /g:symbols sets on purpose.
        std::optional<GraphicsKind> Graphics;
        std::optional<ColourDepth> Colours;
    } cases[] = {
        {{}, std::nullopt, std::nullopt},
        {{"/g:kitty"}, GraphicsKind::Kitty, std::nullopt},
        {{"/G:ITerm2", "/c:FULL"}, GraphicsKind::Iterm2, ColourDepth::Full},
        {{"/g:sixel"}, GraphicsKind::Sixel, std::nullopt},
        {{"/c:256", "/g:symbols"}, GraphicsKind::None, ColourDepth::Palette256},
        {{"/C:16"}, std::nullopt, ColourDepth::Sixteen},
        {{"/c:8", "/c:16"}, std::nullopt, ColourDepth::Sixteen},
    };
    for (const auto& test : cases) {
        ViewerOptions options;
        std::string error;
        ASSERT_TRUE(ParseOptions(test.Arguments, options, error)) << error;
        EXPECT_EQ(options.Output.Graphics, test.Graphics);
        EXPECT_EQ(options.Output.Colours, test.Colours);
    }
    // The whole word has to match, so 256x is refused although it begins with 256. A missing
    // value, with or without the colon, gets its own message with an example.
    const std::pair<std::string, std::string> refused[] = {
        {"/g:png", "Unknown graphics in /g: png (kitty, iterm2, sixel or symbols)"},
        {"/g:", "Switch /g needs kitty, iterm2, sixel or symbols, as in /g:sixel"},
        {"/G", "Switch /G needs kitty, iterm2, sixel or symbols, as in /G:sixel"},
        {"/c:24", "Unknown colours in /c: 24 (full, 256, 16 or 8)"},
        {"/c:256x", "Unknown colours in /c: 256x (full, 256, 16 or 8)"},
        {"/c", "Switch /c needs full, 256, 16 or 8, as in /c:256"},
        {"/gx", "Unknown switch /gx"},
    };
    for (const auto& [argument, message] : refused) {
        ViewerOptions options;
        std::string error;
        EXPECT_FALSE(ParseOptions({argument}, options, error)) << argument;
        EXPECT_EQ(error, message);
    }
}

TEST(ViewerOptions, QuestionMarkAsksForUsage) {
    ViewerOptions options;
    std::string error;
    // Asking for usage is a success and not an error, so a caller has to look at ShowUsage as well
    // as at the result.
    ASSERT_TRUE(ParseOptions({"/?"}, options, error));
    EXPECT_TRUE(options.ShowUsage);
}

} // namespace
