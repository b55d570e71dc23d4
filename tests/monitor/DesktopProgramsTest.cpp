// Finding the desktop's editors on the PATH.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "TemporaryFolder.h"
#include "monitor/DesktopPrograms.h"

namespace monitor {
namespace {

// Writes a one-line shell script, then sets its mode to owner read, write and execute, or owner
// read only.
void MakeProgram(const std::filesystem::path& path, bool executable) {
    std::ofstream(path) << "#!/bin/sh\n";
    std::filesystem::permissions(
        path, executable ? std::filesystem::perms::owner_all : std::filesystem::perms::owner_read);
}

TEST(DesktopProgramsTest, FirstInstalledProgramInPreferenceOrder) {
    TemporaryFolder first;
    TemporaryFolder second;
    MakeProgram(second.Path() / "kolourpaint", true);
    MakeProgram(first.Path() / "gimp", true);
    MakeProgram(first.Path() / "pinta", false);  // not executable: skipped
    // The two folders joined with a colon, in PATH form.
    const std::string path = first.Path().string() + ":" + second.Path().string();
    // kolourpaint is found in the second folder although gimp sits in the first, so the order of
    // kImageEditors outranks the order of PATH.
    EXPECT_EQ(FindFirstProgram(kImageEditors, path), second.Path() / "kolourpaint");
    std::filesystem::remove(second.Path() / "kolourpaint");
    // Once kolourpaint is gone gimp is found; the non-executable pinta is passed over.
    EXPECT_EQ(FindFirstProgram(kImageEditors, path), first.Path() / "gimp");
    // None of the text editors exists in these folders, giving nullopt.
    EXPECT_EQ(FindFirstProgram(kTextEditors, path), std::nullopt);
}

}  // namespace
}  // namespace monitor
