// Whole-file reading (encodings, line ends, absolute names), the field
// reader, and replacing files so that a failure leaves the old one.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <string>
#include <vector>

#include "TemporaryFolder.h"
#include "monitor/DataFiles.h"
#include "platform/TextCodec.h"

namespace monitor {
namespace {

// Both sides of each text check go through this helper, so comparisons and failure messages work
// on UTF-8 std::string.
std::string Utf8(std::u32string_view text) {
    return platform::ToUtf8(text);
}

TEST(NthFieldTest, CutsFieldsAtSingleSpaces) {
    struct Case {
        std::u32string line;
        std::vector<std::u32string> fields;  // fields 1, 2, ... then one more that is empty
    };
    // The rows show the rules: leading and trailing spaces are trimmed; each further space starts
    // a new field, so two spaces make an empty one; a character below U+0020 right after a space
    // ends the readable text ("a \tb c" gives only "a"); a tab inside a field is kept; non-ASCII
    // characters pass through whole.
    const Case cases[] = {
        {U"100 200 5000 3000 l", {U"100", U"200", U"5000", U"3000", U"l"}},
        {U"100 200", {U"100", U"200"}},
        // Leading and trailing spaces are trimmed away.
        {U"   a b   ", {U"a", U"b"}},
        // Two spaces make an empty field; the fields after it are still read.
        {U"a  b", {U"a", U"", U"b"}},
        {U"a   b", {U"a", U"", U"", U"b"}},
        {U"0 0  1", {U"0", U"0", U"", U"1"}},
        // A rest below a space counts as used up, hiding what follows.
        {U"a \tb c", {U"a"}},
        {U"a \x01 b", {U"a"}},
        // A tab inside a field is part of it.
        {U"a\tb c", {U"a\tb", U"c"}},
        {U"", {}},
        {U"    ", {}},
        {U"¡° \u20AC", {U"¡°", U"\u20AC"}},
    };
    for (const Case& c : cases) {
        // Fields are numbered from 1.
        int n = 1;
        for (const std::u32string& expected : c.fields) {
            EXPECT_EQ(Utf8(NthField(n, c.line)), Utf8(expected))
                << "field " << n << " of \"" << Utf8(c.line) << "\"";
            ++n;
        }
        // The field one past the last, and any further one (n + 5), is empty, so reading off the
        // end gives "" rather than an error.
        EXPECT_EQ(Utf8(NthField(n, c.line)), "") << "field " << n << " of \"" << Utf8(c.line);
        EXPECT_EQ(Utf8(NthField(n + 5, c.line)), "") << Utf8(c.line);
    }
}

// Numbers of 0 or below also give an empty string.
TEST(NthFieldTest, FieldsBeforeTheFirstAreEmpty) {
    EXPECT_EQ(NthField(0, U"a b"), U"");
    EXPECT_EQ(NthField(-1, U"a b"), U"");
}

TEST(ReadWholeFileTest, DecodesAndNormalisesLineEnds) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string text;
    };
    // Expected of both readers: LF and a lone CR each become CR LF while existing CR LF pairs
    // stay; valid UTF-8 is decoded as such, other bytes as Windows-1252; a leading UTF-8
    // byte-order mark is dropped; an empty file gives empty text, not nullopt.
    const Case cases[] = {
        {"LF becomes CR LF", "a\nb\n", U"a\r\nb\r\n"},
        {"CR LF stays", "a\r\nb", U"a\r\nb"},
        {"lone CR becomes CR LF", "a\rb", U"a\r\nb"},
        {"UTF-8",
         "bc\t\xC2\xA1\xC2\xA1"
         "because\xC2\xB0\r\n",
         U"bc\t¡¡because°\r\n"},
        {"Windows-1252 when not UTF-8",
         "bc\t\xA1\xA1"
         "because\xB0 \x80\r\n",
         U"bc\t¡¡because° \u20AC\r\n"},
        {"byte-order mark dropped",
         "\xEF\xBB\xBF"
         "0 1",
         U"0 1"},
        {"empty", "", U""},
    };
    for (const Case& c : cases) {
        // A fresh folder per case keeps one case's file from being read by the next.
        TemporaryFolder folder;
        folder.Put("file.txt", c.bytes);
        const std::optional<std::u32string> text = TryReadWholeFile(folder.Path(), "file.txt");
        ASSERT_TRUE(text.has_value()) << c.name;
        EXPECT_EQ(Utf8(*text), Utf8(c.text)) << c.name;
        // ReadWholeFile must give the same text as TryReadWholeFile whenever the file can be read.
        EXPECT_EQ(Utf8(ReadWholeFile(folder.Path(), "file.txt")), Utf8(c.text)) << c.name;
    }
}

TEST(ReadWholeFileTest, NamesAreRelativeToTheFolderUnlessAbsolute) {
    TemporaryFolder folder;
    folder.Put("data/KShForms.dta", "in data");
    folder.Put("elsewhere/KShForms.dta", "elsewhere");
    const std::filesystem::path data = folder / "data";
    // A relative name is looked up inside the given folder; an absolute one is used as it stands
    // and the folder is ignored.
    EXPECT_EQ(ReadWholeFile(data, "KShForms.dta"), U"in data");
    EXPECT_EQ(ReadWholeFile(data, (folder / "elsewhere/KShForms.dta").string()), U"elsewhere");
    // DataFilePath joins by the same rule, as std::filesystem's operator/ does: "/c.txt" replaces
    // the folder completely.
    EXPECT_EQ(DataFilePath("/a/b", "c.txt"), std::filesystem::path("/a/b/c.txt"));
    EXPECT_EQ(DataFilePath("/a/b", "/c.txt"), std::filesystem::path("/c.txt"));
}

TEST(ReadWholeFileTest, UnreadableFilesGiveFileNotFound) {
    TemporaryFolder folder;
    std::filesystem::create_directory(folder / "folder");
    // A missing file and a folder are treated alike by every reader: nullopt, the text "File not
    // found!", and "FileError" as the first line.
    for (const char* name : {"missing.txt", "folder"}) {
        EXPECT_FALSE(TryReadWholeFile(folder.Path(), name).has_value()) << name;
        EXPECT_EQ(ReadWholeFile(folder.Path(), name), U"File not found!") << name;
        EXPECT_EQ(GetFirstLineOfFile(folder / name), U"FileError") << name;
    }
    EXPECT_FALSE(FileExists(folder / "missing.txt"));
    // A folder does not count as an existing file.
    EXPECT_FALSE(FileExists(folder / "folder"));
}

TEST(ReadWholeFileTest, FileExistsAndTheFirstLine) {
    TemporaryFolder folder;
    // The first line is the text before the first CR LF or LF; text with no line end is returned
    // whole; an empty file or a leading line end gives "".
    const std::pair<const char*, std::u32string> cases[] = {
        {"3 5 0\r\n\r\na\tb\r\n", U"3 5 0"}, {"first\nsecond\n", U"first"},
        {"no line end", U"no line end"},     {"", U""},
        {"\r\nafter an empty line", U""},
    };
    for (const auto& [bytes, firstLine] : cases) {
        // The same name is written again on each pass, and FileExists holds even for the empty
        // file.
        folder.Put("f.dta", bytes);
        EXPECT_TRUE(FileExists(folder / "f.dta")) << bytes;
        EXPECT_EQ(Utf8(GetFirstLineOfFile(folder / "f.dta")), Utf8(firstLine)) << bytes;
    }
}

TEST(WriteFileAtomicallyTest, WritesUtf8WithTheLineEndsGiven) {
    TemporaryFolder folder;
    const std::filesystem::path path = folder / "TBClips.dta";
    ASSERT_TRUE(WriteFileAtomically(path, U"old text\r\n").ok);
    // The text is written as UTF-8 exactly as given: the lone LF stays LF, no CR is added, and the
    // earlier content is replaced.
    const FileWriteResult result =
        WriteFileAtomically(path, U"Clips::caf\u00E9\r\n\u20AC\n|#|\r\n");
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(result.error.empty());
    EXPECT_EQ(folder.Get("TBClips.dta"), "Clips::caf\xC3\xA9\r\n\xE2\x82\xAC\n|#|\r\n");
    // Only the target is left in the folder, so no temporary file survives a successful write.
    EXPECT_EQ(folder.Names(), std::set<std::string>{"TBClips.dta"});
}

TEST(WriteFileAtomicallyTest, KeepsThePermissionsOfTheOldFile) {
    TemporaryFolder folder;
    const std::filesystem::path path = folder / "KShForms.dta";
    ASSERT_TRUE(WriteFileAtomically(path, U"one").ok);
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    // A newly created file is expected to have mode 0644.
    EXPECT_EQ(status.st_mode & 0777, 0644u);
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    ASSERT_TRUE(WriteFileAtomically(path, U"two").ok);
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    // The replacement keeps the old file's 0600 rather than the mode a new file gets.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(folder.Get("KShForms.dta"), "two");
}

TEST(WriteFileAtomicallyTest, AMissingFolderGivesAnErrorNamingTheFile) {
    TemporaryFolder folder;
    const std::filesystem::path path = folder / "no such folder" / "TBClips.dta";
    const FileWriteResult result = WriteFileAtomically(path, U"Clips::\r\n");
    EXPECT_FALSE(result.ok);
    // The error holds the full path and the system's text for a missing folder.
    EXPECT_NE(result.error.find(path.string()), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("No such file or directory"), std::string::npos) << result.error;
}

TEST(WriteFileAtomicallyTest, AFolderInThePlaceOfTheFileIsLeftAlone) {
    TemporaryFolder folder;
    // A folder named like the target, with a file inside, stands where the file should go.
    folder.Put("KShForms.dta/inside", "x");
    const FileWriteResult result = WriteFileAtomically(folder / "KShForms.dta", U"text");
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(folder.Get("KShForms.dta/inside"), "x");
    // The write fails, the folder and its contents survive, and no temporary sibling is left.
    EXPECT_EQ(folder.Names(), std::set<std::string>{"KShForms.dta"});
}

// A write that fails half-way (here: the file-size limit, which holds even
// for root) leaves the old file whole and no temporary file behind.
TEST(WriteFileAtomicallyTest, AFailedWriteLeavesTheOldFile) {
    TemporaryFolder folder;
    const std::filesystem::path path = folder / "KShForms.dta";
    ASSERT_TRUE(WriteFileAtomically(path, U"old record\r\n").ok);

    // The current limits, restored straight after the write.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // The default action of SIGXFSZ ends the process; ignoring it makes the over-limit write fail
    // with an error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // A 1000-byte soft limit: large enough for the 12-byte old file, too small for the 5000 bytes
    // written next.
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // 5000 'x' characters are 5000 UTF-8 bytes; the limit and handler are put back on the next two
    // lines, before any check runs.
    const FileWriteResult result = WriteFileAtomically(path, std::u32string(5000, U'x'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("KShForms.dta"), std::string::npos) << result.error;
    EXPECT_EQ(folder.Get("KShForms.dta"), "old record\r\n");
    // Besides the old content, the folder holds nothing but the target, so the partial temporary
    // file was removed.
    EXPECT_EQ(folder.Names(), std::set<std::string>{"KShForms.dta"});
}

}  // namespace
}  // namespace monitor
