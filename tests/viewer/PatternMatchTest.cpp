/*
 * Checks how DOS-style names and patterns are matched, ordered and turned into real paths. The
 * wildcard and order tests work on strings alone. The listing tests create files in a scratch
 * folder and make it the working directory, since most of their patterns are relative. They then
 * compare the path used for opening, spelled as on disk, with the name shown to the user, and
 * check the message given when a pattern or output path is refused.
 */
#include "viewer/PatternMatch.h"
#include "tests/viewer/ViewerTestFiles.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

TEST(ViewerWildcard, MatchesAsDosDoes) {
    // "*.*" fits README and "README.*" fits readme because a missing extension counts as an empty
    // one, and "*." fits just such names. Brackets are plain characters here, unlike in a shell.
    // The last pattern has many stars and a final b that the name lacks: a matcher that retried
    // every split at every star would take far too long.
    const struct {
        const char* Pattern;
        const char* Name;
        bool Fits;
    } cases[] = {
        {"*.PCX", "a.pcx", true},
        {"*.pcx", "PICTURE.PCX", true},
        {"*.PCX", "a.pcx.bak", false},
        {"*.PCX", "archive.tar.pcx", true},
        {"*.PCX", "apcx", false},
        {"A?.PCX", "AB.PCX", true},
        {"A?.PCX", "A.PCX", true}, // "?" stands for padding too
        {"A?.PCX", "ABC.PCX", false},
        {"???", "AB", true},
        {"???", "ABCD", false},
        {"*", "anything.at.all", true},
        {"*.*", "README", true},
        {"*.*", "a.b", true},
        {"README.*", "readme", true},
        {"*.", "README", true},
        {"*.", "a.pcx", false},
        {"A*B*C", "AxxBxxC", true},
        {"A*B*C", "AxxCxxB", false},
        {"a.pcx", "A.PCX", true},
        {"a.pcx", "a.pcxx", false},
        {"[a].pcx", "[A].PCX", true},
        {"*a*a*a*a*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
    };
    for (const auto& test : cases)
        EXPECT_EQ(WildcardMatches(test.Pattern, test.Name), test.Fits)
            << test.Pattern << " against " << test.Name;
}

TEST(ViewerWildcard, OrdersNamesIgnoringCaseThenByBytes) {
    EXPECT_TRUE(NameOrderLess("a.pcx", "B.PCX"));
    EXPECT_TRUE(NameOrderLess("B.PCX", "c.pcx"));
    // Equal but for case, so the bytes decide: A is 0x41 and a is 0x61. The reverse must be false,
    // or sorting with this order would be undefined.
    EXPECT_TRUE(NameOrderLess("A.PCX", "a.pcx"));
    EXPECT_FALSE(NameOrderLess("a.pcx", "A.PCX"));
    EXPECT_TRUE(NameOrderLess("A", "A.PCX"));
    EXPECT_TRUE(NameOrderLess("Ab", "a_")); // case folds to capitals, as DOS names are: B < _
}

std::vector<std::string> ShownNames(const std::vector<MatchedFile>& files) {
    std::vector<std::string> names;
    for (const MatchedFile& file : files)
        names.push_back(file.ShownName);
    return names;
}

// The working directory belongs to the whole process, so each test saves it in Previous and goes
// back in TearDown, which runs before Folder is destroyed.
class ViewerListing : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(getcwd(Previous, sizeof Previous), nullptr);
        ASSERT_EQ(chdir(Folder.Path().c_str()), 0);
    }
    void TearDown() override { ASSERT_EQ(chdir(Previous), 0); }

    ScratchFolder Folder;
    // getcwd fails rather than cutting the path short if it does not fit here.
    char Previous[4096] = {};
};

TEST_F(ViewerListing, ListsRegularFilesInNameOrderIgnoringCase) {
    for (const char* name : {"b.pcx", "A.PCX", "c.Pcx", "a.pcx", "notes.txt", "D.DCX"})
        Folder.Write(name, std::string("x"));
    Folder.MakeFolder("Z.PCX"); // a directory is never a picture
    std::vector<MatchedFile> files;
    std::string error;
    ASSERT_TRUE(ListMatchingFiles("*.PCX", files, error)) << error;
    // notes.txt and D.DCX fail the pattern, while Z.PCX fits it and is dropped as a directory.
    EXPECT_EQ(ShownNames(files), (std::vector<std::string>{"A.PCX", "a.pcx", "b.pcx", "c.Pcx"}));
    EXPECT_EQ(files[0].Path, "A.PCX");
}

TEST_F(ViewerListing, FindsDirectoriesIgnoringCase) {
    Folder.MakeFolder("Pics");
    Folder.MakeFolder("Pics/Old");
    Folder.Write("Pics/Old/one.pcx", std::string("x"));
    std::vector<MatchedFile> files;
    std::string error;
    ASSERT_TRUE(ListMatchingFiles("PICS\\OLD\\*.PCX", files, error)) << error;
    ASSERT_EQ(files.size(), 1u);
    // Path takes each directory's spelling from the disk and uses slashes; ShownName keeps the
    // directory part as it was typed and takes the file name from the disk.
    EXPECT_EQ(files[0].Path, "Pics/Old/one.pcx");
    EXPECT_EQ(files[0].ShownName, "PICS\\OLD\\one.pcx");

    ASSERT_TRUE(ListMatchingFiles("pics/old/ONE.PCX", files, error)) << error;
    EXPECT_EQ(files[0].Path, "Pics/Old/one.pcx");
    // A directory part alone stands for the pictures in it.
    ASSERT_TRUE(ListMatchingFiles("pics\\old\\", files, error)) << error;
    // Still one entry after three calls with the same vector: a call replaces the list and does
    // not add to it.
    EXPECT_EQ(files.size(), 1u);
    ASSERT_TRUE(ListMatchingFiles(Folder.Path() + "\\PICS\\OLD\\*.pcx", files, error)) << error;
    EXPECT_EQ(files[0].Path, Folder.Path() + "/Pics/Old/one.pcx");
}

TEST_F(ViewerListing, SaysWhyNothingCanBeListed) {
    Folder.Write("a.pcx", std::string("x"));
    // In the third case A.PCX is found as a.pcx, but it is a regular file and has nothing inside.
    // A drive letter is refused with or without a backslash after the colon.
    const std::pair<const char*, const char*> cases[] = {
        {"*.GIF", "No file matches *.GIF"},
        {"NOWHERE\\*.PCX", "No file matches NOWHERE\\*.PCX"},
        {"A.PCX\\*.PCX", "No file matches A.PCX\\*.PCX"},
        {"T:\\PICS\\A.PCX", "Drive letters are not supported: T:\\PICS\\A.PCX"},
        {"c:a.pcx", "Drive letters are not supported: c:a.pcx"},
        {"P*\\A.PCX", "Wildcards are allowed only in the file name: P*\\A.PCX"},
    };
    for (const auto& [pattern, message] : cases) {
        std::vector<MatchedFile> files;
        std::string error;
        EXPECT_FALSE(ListMatchingFiles(pattern, files, error)) << pattern;
        // Each message quotes the pattern as typed, in its own case and with its backslashes.
        EXPECT_EQ(error, message);
        EXPECT_TRUE(files.empty());
    }
}

TEST_F(ViewerListing, OutputPathReusesAFileInAnotherCase) {
    Folder.MakeFolder("out");
    Folder.Write("out/Old.ppm", std::string("x"));
    std::string path, error;
    ASSERT_TRUE(ResolveOutputPath("OUT\\OLD.PPM", path, error)) << error;
    EXPECT_EQ(path, "out/Old.ppm");
    ASSERT_TRUE(ResolveOutputPath("OUT\\NEW.PPM", path, error)) << error;
    // A new file keeps the case typed, while its directory takes the spelling on disk.
    EXPECT_EQ(path, "out/NEW.PPM");
    // A missing directory is an error: it is not created.
    EXPECT_FALSE(ResolveOutputPath("MISSING\\A.PPM", path, error));
    EXPECT_EQ(error, "Cannot write to MISSING\\A.PPM");
    EXPECT_FALSE(ResolveOutputPath("D:\\A.PPM", path, error));
    EXPECT_EQ(error, "Drive letters are not supported: D:\\A.PPM");
}

} // namespace
