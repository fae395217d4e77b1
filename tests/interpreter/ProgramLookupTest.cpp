#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interpreter/ProgramLookup.h"
#include "tests/interpreter/Words.h"
#include "tests/support/ScratchFolder.h"

namespace {

const char Script[] = "#!/bin/sh\n";

std::vector<std::string> FoldersFor(const char* name, const char* pathVariable) {
    WordList folders;
    SearchFolders(name, pathVariable, folders);
    return Words(folders);
}

bool FindIn(const std::vector<std::string>& folderNames, const std::string& fileName,
            std::string& programPath) {
    WordList folders;
    AddWords(folders, folderNames);
    TextBuffer path;
    bool found = FindProgramIn(folders, fileName.c_str(), path);
    programPath = path.CString();
    return found;
}

bool FindOnPath(const std::string& name, const std::string& pathVariable,
                std::string& programPath) {
    TextBuffer path;
    bool found = FindProgram(name.c_str(), pathVariable.c_str(), path);
    programPath = path.CString();
    return found;
}

TEST(SearchFolders, CurrentFolderThenPathUnlessTheNameHasAFolder) {
    using Folders = std::vector<std::string>;
    EXPECT_EQ(FoldersFor("VORKA", "/a:/b"), (Folders{".", "/a", "/b"}));
    EXPECT_EQ(FoldersFor("VORKA", ""), (Folders{"."}));
    EXPECT_EQ(FoldersFor("VORKA", ":/a::/b:"), (Folders{".", "/a", "/b"}));
    EXPECT_EQ(FoldersFor("BIN/VORKA", "/a"), (Folders{"BIN"}));
    EXPECT_EQ(FoldersFor("../X/VORKA", "/a"), (Folders{"../X"}));
    EXPECT_EQ(FoldersFor("/VORKA", "/a"), (Folders{"/"}));
}

// One folder holding names of mixed case, some of which do not count.
class ProgramLookup : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"vorka.exe", "Tool.com", "TOOL.EXE", "run", "run.exe", "Both.exe",
                                 "BOTH.EXE", "both.exe"})
            Folder.Write(name, Script, 0755);
        Folder.Write("notes.exe", Script, 0644);
        ASSERT_TRUE(Folder.MakeFolder("dir.exe"));
    }

    // The entry found in Folder, or "" when nothing is.
    std::string Find(const std::string& fileName) {
        std::string path;
        if (!FindIn({Folder.Path()}, fileName, path))
            return "";
        EXPECT_EQ(path.rfind(Folder.Path() + "/", 0), 0u) << path;
        return FilePart(path.c_str());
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
    EXPECT_EQ(Find("TOOL"), "Tool.com");
    EXPECT_EQ(Find("RUN"), "run");
    EXPECT_EQ(Find("vorka.x"), "");
}

TEST_F(ProgramLookup, PrefersTheExactSpellingThenByteOrder) {
    EXPECT_EQ(Find("both.exe"), "both.exe");
    EXPECT_EQ(Find("Both.exe"), "Both.exe");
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
    ASSERT_TRUE(FindIn({first.File("missing"), first.Path(), second.Path()}, "view", path));
    EXPECT_EQ(path, first.File("VIEW.EXE"));
}

TEST(ProgramLookupFolders, SearchesPathOnlyForANameWithoutAFolder) {
    ScratchFolder onPath;
    ScratchFolder elsewhere;
    onPath.Write("kolmiras-lookup-probe.exe", Script, 0755);
    std::string path;
    ASSERT_TRUE(FindOnPath("KOLMIRAS-LOOKUP-PROBE", "/nonexistent:" + onPath.Path(), path));
    EXPECT_EQ(path, onPath.File("kolmiras-lookup-probe.exe"));
    EXPECT_FALSE(FindOnPath(elsewhere.File("kolmiras-lookup-probe"), onPath.Path(), path));
    ASSERT_TRUE(FindOnPath(onPath.File("Kolmiras-Lookup-Probe.EXE"), "", path));
    EXPECT_EQ(path, onPath.File("kolmiras-lookup-probe.exe"));
}

} // namespace
