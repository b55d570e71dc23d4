// VXDict.txt split into its three parts, and whether the program it names
// can be run.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "TemporaryFolder.h"
#include "monitor/DataFiles.h"
#include "monitor/DictionaryFile.h"
#include "platform/TextCodec.h"

namespace monitor {
namespace {

std::string Utf8(std::u32string_view text) {
    return platform::ToUtf8(text);
}

TEST(DictionaryFileTest, SplitsIntoCommandTitleAndKeys) {
    struct Case {
        std::u32string text;
        std::u32string command, title, keys;
    };
    // The first line is the command and the second the window title; everything after stays as the
    // key sequence with its line ends. Missing lines leave their parts empty, and the "File not
    // found!" placeholder becomes the command.
    const Case cases[] = {
        {U"/usr/bin/artha\r\nArtha ~ The Open Thesaurus\r\n{^a}{^v}\r\n", U"/usr/bin/artha",
         U"Artha ~ The Open Thesaurus", U"{^a}{^v}\r\n"},
        {U"dict -x\r\nDictionary\r\n{^v}\r\n{N1}\r\n", U"dict -x", U"Dictionary",
         U"{^v}\r\n{N1}\r\n"},
        {U"prog\r\nTitle", U"prog", U"Title", U""},
        {U"prog", U"prog", U"", U""},
        {U"", U"", U"", U""},
        {U"File not found!", U"File not found!", U"", U""},
    };
    for (const Case& c : cases) {
        const DictionaryFile dictionary = SplitDictionaryFile(c.text);
        EXPECT_EQ(Utf8(dictionary.command), Utf8(c.command)) << Utf8(c.text);
        EXPECT_EQ(Utf8(dictionary.windowTitle), Utf8(c.title)) << Utf8(c.text);
        EXPECT_EQ(Utf8(dictionary.keySequence), Utf8(c.keys)) << Utf8(c.text);
    }
}

TEST(DictionaryFileTest, SplitsTheCommandOnSpaces) {
    using Words = std::vector<std::string>;
    EXPECT_EQ(DictionaryCommandArguments(U"/usr/bin/artha"), Words{"/usr/bin/artha"});
    // Runs of spaces count as one separator and leading or trailing spaces are dropped; each word
    // is converted to UTF-8, and an empty command gives no words.
    EXPECT_EQ(DictionaryCommandArguments(U" goldendict  --a b "),
              (Words{"goldendict", "--a", "b"}));
    EXPECT_EQ(DictionaryCommandArguments(U"w\u00F6rter x"), (Words{"w\xC3\xB6rter", "x"}));
    EXPECT_EQ(DictionaryCommandArguments(U""), Words{});
}

TEST(DictionaryFileTest, AvailableOnlyWhenTheProgramCanBeRun) {
    TemporaryFolder folder;
    // Set up: an executable lookup and a non-executable text file in bin, plus a folder with mode
    // 0755 that is still not a program.
    folder.Put("bin/lookup", "#!/bin/sh\n");
    folder.Put("bin/notes.txt", "not a program");
    folder.Put("other/lookup", "#!/bin/sh\n");
    std::filesystem::create_directories(folder / "bin/folder");
    ASSERT_EQ(::chmod((folder / "bin/lookup").c_str(), 0755), 0);
    ASSERT_EQ(::chmod((folder / "bin/notes.txt").c_str(), 0644), 0);
    ASSERT_EQ(::chmod((folder / "bin/folder").c_str(), 0755), 0);
    const std::string bin = (folder / "bin").string();
    // A missing folder, an empty entry and a relative entry come before bin; lookup must still be
    // found there.
    const std::string path = "/nonexistent::relative:" + bin;

    struct Case {
        std::string command;
        std::string pathVariable;
        bool available;
    };
    // Only the command's first word is checked; an absolute path must be an executable regular
    // file, a bare name is searched on PATH, and a relative path holding a slash is not searched
    // at all.
    const Case cases[] = {
        {bin + "/lookup", "", true},
        {bin + "/lookup --word", "", true},
        {"lookup", path, true},
        {"lookup -x y", path, true},
        {"lookup", "/nonexistent", false},
        {"lookup", "", false},
        {bin + "/notes.txt", path, false},  // not executable
        {"notes.txt", path, false},
        {bin + "/folder", path, false},  // a folder
        {bin + "/missing", path, false},
        {"bin/lookup", path, false},  // relative paths are not looked up
        {"", path, false},
        {"File not found!", path, false},
    };
    for (const Case& c : cases) {
        // Only the command is set; the other parts keep their defaults.
        DictionaryFile dictionary;
        dictionary.command = platform::FromUtf8(c.command);
        EXPECT_EQ(DictionaryAvailable(dictionary, c.pathVariable), c.available)
            << c.command << " with PATH " << c.pathVariable;
    }
    // FindProgram returns the full path inside the PATH folder that holds the program.
    EXPECT_EQ(FindProgram("lookup", path), folder / "bin/lookup");
    // The first folder of PATH that has it wins.
    ASSERT_EQ(::chmod((folder / "other/lookup").c_str(), 0755), 0);
    EXPECT_EQ(FindProgram("lookup", (folder / "other").string() + ":" + bin),
              folder / "other/lookup");
}

TEST(DictionaryFileTest, AMissingFileLeavesTheDictionaryOff) {
    TemporaryFolder folder;
    // A missing VXDict.txt reads as the placeholder text, whose command cannot be run, so the
    // dictionary stays off.
    const DictionaryFile dictionary =
        SplitDictionaryFile(ReadWholeFile(folder.Path(), "VXDict.txt"));
    EXPECT_FALSE(DictionaryAvailable(dictionary, "/usr/bin:/bin"));
}

}  // namespace
}  // namespace monitor
