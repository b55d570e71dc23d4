// Where the data folder is, and seeding it from the shipped defaults
// without ever replacing a file the user has.
#include <gtest/gtest.h>

#include <cstdlib>

#include "TemporaryFolder.h"
#include "monitor/DataFolder.h"

namespace monitor {
namespace {

using Strings = std::vector<std::string>;

TEST(DataFolderTest, ResolvesFromTheEnvironment) {
    struct Case {
        const char* name;
        DataFolderEnvironment environment;
        std::optional<std::filesystem::path> folder;
    };
    // Order of choice: a non-empty TABULOR_HOME as it stands; then an absolute XDG_DATA_HOME plus
    // "tabulor"; then HOME plus ".local/share/tabulor"; nullopt when none applies. An empty
    // TABULOR_HOME falls through like an unset one, and a relative XDG_DATA_HOME is skipped.
    const Case cases[] = {
        {"TABULOR_HOME first", {"/opt/tb", "/xdg", "/home/u"}, "/opt/tb"},
        {"empty TABULOR_HOME", {"", "/xdg", "/home/u"}, "/xdg/tabulor"},
        {"XDG_DATA_HOME", {std::nullopt, "/xdg", "/home/u"}, "/xdg/tabulor"},
        {"relative XDG_DATA_HOME ignored",
         {std::nullopt, "xdg", "/home/u"},
         "/home/u/.local/share/tabulor"},
        {"home", {std::nullopt, std::nullopt, "/home/u"}, "/home/u/.local/share/tabulor"},
        {"nothing", {std::nullopt, std::nullopt, std::nullopt}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolveDataFolder(c.environment), c.folder) << c.name;
}

TEST(DataFolderTest, ReadsTheProcessEnvironment) {
    ::setenv("TABULOR_HOME", "/srv/tabulor-test", 1);
    ::setenv("XDG_DATA_HOME", "", 1);
    // The variables are read at this call, so the unsets just after it leave the result unchanged.
    const DataFolderEnvironment environment = DataFolderEnvironment::FromProcess();
    ::unsetenv("TABULOR_HOME");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(environment.tabulorHome, "/srv/tabulor-test");
    // An empty XDG_DATA_HOME is read as nullopt, not as an empty string.
    EXPECT_EQ(environment.xdgDataHome, std::nullopt);
    // Relies on HOME being set in the environment the tests run in.
    EXPECT_TRUE(environment.home.has_value());
}

// Fixture: two top-level default files and one nested under help/; the data folder is not created,
// so each test decides what exists there first.
class SeedTest : public testing::Test {
  protected:
    void SetUp() override {
        temp_.Put("defaults/KShForms.dta", "record\r\n");
        temp_.Put("defaults/TBClips.dta", "Clips::\r\n");
        temp_.Put("defaults/help/index.html", "<p>help</p>");
    }
    std::filesystem::path Defaults() const { return temp_ / "defaults"; }
    std::filesystem::path Data() const { return temp_ / "data"; }

    TemporaryFolder temp_;
};

TEST_F(SeedTest, AFirstStartCreatesTheFolderAndCopiesEverything) {
    // On a first start the data folder is created and every default copied; restored lists paths
    // relative to the defaults folder, nested ones as "help/index.html".
    const DataFolderSetup setup = PrepareDataFolder(Data(), Defaults());
    ASSERT_TRUE(setup.ok) << setup.error;
    EXPECT_TRUE(setup.created);
    EXPECT_EQ(setup.restored, (Strings{"KShForms.dta", "TBClips.dta", "help/index.html"}));
    EXPECT_EQ(temp_.Get("data/KShForms.dta"), "record\r\n");
    EXPECT_EQ(temp_.Get("data/help/index.html"), "<p>help</p>");

    // A second call finds everything present: nothing created, nothing restored.
    const DataFolderSetup again = PrepareDataFolder(Data(), Defaults());
    ASSERT_TRUE(again.ok) << again.error;
    EXPECT_FALSE(again.created);
    EXPECT_EQ(again.restored, Strings{});
}

TEST_F(SeedTest, OnlyMissingFilesAreRestoredAndNothingIsReplaced) {
    // A user file under a default's name and a file with no default counterpart exist before
    // seeding.
    temp_.Put("data/KShForms.dta", "the user's own database");
    temp_.Put("data/notes.txt", "not a default");
    const DataFolderSetup setup = PrepareDataFolder(Data(), Defaults());
    ASSERT_TRUE(setup.ok) << setup.error;
    EXPECT_FALSE(setup.created);
    EXPECT_EQ(setup.restored, (Strings{"TBClips.dta", "help/index.html"}));
    EXPECT_EQ(temp_.Get("data/KShForms.dta"), "the user's own database");
    EXPECT_EQ(temp_.Get("data/notes.txt"), "not a default");

    // Removing one default brings back exactly that one on the next call.
    std::filesystem::remove(Data() / "TBClips.dta");
    EXPECT_EQ(PrepareDataFolder(Data(), Defaults()).restored, Strings{"TBClips.dta"});
    // No temporary copies are left behind.
    std::set<std::string> names;
    // Only the top level is listed: help shows as a folder and no temporary copy appears beside
    // the files.
    for (const auto& entry : std::filesystem::directory_iterator(Data()))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"KShForms.dta", "TBClips.dta", "help", "notes.txt"}));
}

TEST_F(SeedTest, FailuresAreReported) {
    // A missing defaults folder is an error that names it.
    const DataFolderSetup noDefaults = PrepareDataFolder(Data(), temp_ / "nowhere");
    EXPECT_FALSE(noDefaults.ok);
    EXPECT_NE(noDefaults.error.find("nowhere"), std::string::npos) << noDefaults.error;

    temp_.Put("a file", "x");
    // A regular file where the data folder should be is an error naming it, and the file's content
    // is left as it was.
    const DataFolderSetup notAFolder = PrepareDataFolder(temp_ / "a file", Defaults());
    EXPECT_FALSE(notAFolder.ok);
    EXPECT_NE(notAFolder.error.find("a file"), std::string::npos) << notAFolder.error;
    EXPECT_EQ(temp_.Get("a file"), "x");
}

}  // namespace
}  // namespace monitor
