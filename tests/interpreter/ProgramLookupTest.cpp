/*
 * Checks how a program name becomes the path of an executable, first the list of folders to
 * search, then the match inside one folder, then both together. The fixture fills a scratch folder
 * before each of its tests, and Find cuts the folder off the result so that the tests compare bare
 * file names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interpreter/FolderEntry.h"
#include "interpreter/ProgramLookup.h"
#include "tests/support/ScratchFolder.h"

namespace {

const char Script[] = "#!/bin/sh\n";

TEST(SearchFolders, CurrentFolderThenPathUnlessTheNameHasAFolder) {
    using Folders = std::vector<std::string>;
    // The current folder comes ahead of the path. Empty pieces of the path are dropped, so
    // ":/a::/b:" adds just /a and /b. A folder in the name replaces the whole list, and for
    // "/VORKA" that folder is "/", not an empty string.
    EXPECT_EQ(SearchFolders("VORKA", "/a:/b"), (Folders{".", "/a", "/b"}));
    EXPECT_EQ(SearchFolders("VORKA", ""), (Folders{"."}));
    EXPECT_EQ(SearchFolders("VORKA", ":/a::/b:"), (Folders{".", "/a", "/b"}));
    EXPECT_EQ(SearchFolders("BIN/VORKA", "/a"), (Folders{"BIN"}));
    EXPECT_EQ(SearchFolders("../X/VORKA", "/a"), (Folders{"../X"}));
    EXPECT_EQ(SearchFolders("/VORKA", "/a"), (Folders{"/"}));
}

// One folder holding names of mixed case, some of which do not count.
class ProgramLookup : public ::testing::Test {
  protected:
    void SetUp() override {
        // Several names differ in case alone, so the scratch folder must lie on a file system that
        // tells case apart; elsewhere the three spellings of both.exe would be one file.
        for (const char* name : {"vorka.exe", "Tool.com", "TOOL.EXE", "run", "run.exe", "Both.exe",
                                 "BOTH.EXE", "both.exe"})
            Folder.Write(name, Script, 0755);
        Folder.Write("notes.exe", Script, 0644);
        ASSERT_TRUE(Folder.MakeFolder("dir.exe"));
    }

    // The entry found in Folder, or "" when nothing is.
    std::string Find(const std::string& fileName) {
        std::string path;
        if (!FindProgramIn({Folder.Path()}, fileName, path))
            return "";
        // Checked here because FilePart drops the folder, and a hit in a wrong place would
        // otherwise go unseen.
        EXPECT_EQ(path.rfind(Folder.Path() + "/", 0), 0u) << path;
        return FilePart(path);
    }

    ScratchFolder Folder;
};

TEST_F(ProgramLookup, MatchesNamesWithoutRegardToCase) {
    EXPECT_EQ(Find("VORKA.EXE"), "vorka.exe");
    EXPECT_EQ(Find("tool.exe"), "TOOL.EXE");
    EXPECT_EQ(Find("vorka.com"), "");
}

TEST_F(ProgramLookup, TriesComThenExeOnlyWithoutAnExtension) {
    EXPECT_EQ(Find("vorka"), "vorka.exe");
    // Tool.com and TOOL.EXE both fit; .com is tried first. "RUN" finds run ahead of run.exe, as
    // the name without an extension comes before either.
    EXPECT_EQ(Find("TOOL"), "Tool.com");
    EXPECT_EQ(Find("RUN"), "run");
    EXPECT_EQ(Find("vorka.x"), "");
}

TEST_F(ProgramLookup, PrefersTheExactSpellingThenByteOrder) {
    EXPECT_EQ(Find("both.exe"), "both.exe");
    EXPECT_EQ(Find("Both.exe"), "Both.exe");
    // No entry is spelled this way, so byte order decides: 'O' (0x4F) sorts before 'o' (0x6F),
    // which puts BOTH.EXE ahead of Both.exe and both.exe.
    EXPECT_EQ(Find("BoTh.ExE"), "BOTH.EXE");
}

TEST_F(ProgramLookup, CountsOnlyExecutableRegularFiles) {
    EXPECT_EQ(Find("notes.exe"), "");
    EXPECT_EQ(Find("notes"), "");
    EXPECT_EQ(Find("dir.exe"), "");
    EXPECT_EQ(Find("dir"), "");
    EXPECT_EQ(Find(""), "");
    EXPECT_EQ(Find("."), "");
}

TEST(ProgramLookupFolders, EachFolderIsTriedWholeBeforeTheNext) {
    ScratchFolder first;
    ScratchFolder second;
    first.Write("VIEW.EXE", Script, 0755);
    second.Write("view", Script, 0755);
    std::string path;
    // The missing folder is passed over without ending the search. VIEW.EXE in the first folder
    // then beats the exact name "view" in the second.
    ASSERT_TRUE(FindProgramIn({first.File("missing"), first.Path(), second.Path()}, "view", path));
    EXPECT_EQ(path, first.File("VIEW.EXE"));
}

TEST(ProgramLookupFolders, SearchesPathOnlyForANameWithoutAFolder) {
    ScratchFolder onPath;
    ScratchFolder elsewhere;
    onPath.Write("kolmiras-lookup-probe.exe", Script, 0755);
    std::string path;
    ASSERT_TRUE(FindProgram("KOLMIRAS-LOOKUP-PROBE", "/nonexistent:" + onPath.Path(), path));
    EXPECT_EQ(path, onPath.File("kolmiras-lookup-probe.exe"));
    // The name carries a folder, so the match waiting on the path must not be used.
    EXPECT_FALSE(FindProgram(elsewhere.File("kolmiras-lookup-probe"), onPath.Path(), path));
    ASSERT_TRUE(FindProgram(onPath.File("Kolmiras-Lookup-Probe.EXE"), "", path));
    EXPECT_EQ(path, onPath.File("kolmiras-lookup-probe.exe"));
}

} // namespace
