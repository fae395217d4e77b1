#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

#include "interpreter/FolderEntry.h"
#include "tests/support/ScratchFolder.h"

namespace {

bool IsRegularFile(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

TEST(ExistingSpelling, GivesThePathOfTheEntryTheNameMatches) {
    ScratchFolder folder;
    ASSERT_TRUE(folder.MakeFolder("sub"));
    for (const char* name : {"out.txt", "Data.TXT", "DATA.txt", "data.TXT", "sub/In.Txt"})
        folder.Write(name, "");
    ASSERT_TRUE(folder.MakeFolder("LOGS.TXT"));
    folder.Write("logs.txt", "");
    struct Case {
        std::string Name;
        std::string Found;
    };
    for (const Case& c : {
             Case{"OUT.TXT", "out.txt"},
             // The exact spelling first, then byte order: "DATA.txt" < "Data.TXT" < "data.TXT".
             Case{"data.TXT", "data.TXT"},
             Case{"Data.txt", "DATA.txt"},
             // The folder part is kept as written; only the file part is looked up.
             Case{"sub/IN.TXT", "sub/In.Txt"},
             // An entry the test refuses does not count, not even spelled exactly.
             Case{"LOGS.TXT", "logs.txt"},
             // No match: the name as written, to be created so.
             Case{"New.Txt", "New.Txt"},
             Case{"missing/OUT.TXT", "missing/OUT.TXT"},
         }) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ExistingSpelling(folder.File(c.Name), IsRegularFile), folder.File(c.Found));
    }
}

} // namespace
