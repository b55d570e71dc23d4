// Closing: the layout check, the save question, and which files are written
// with which settings record, in a temporary folder.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <optional>
#include <ostream>
#include <tuple>

#include "TemporaryFolder.h"
#include "monitor/ClipFile.h"
#include "monitor/SettingsRecord.h"
#include "monitor/ShutDown.h"
#include "platform/TextCodec.h"

namespace monitor {

void PrintTo(const WindowLayout& layout, std::ostream* out) {
    *out << "{top " << layout.top << ", left " << layout.left << ", height " << layout.height
         << ", width " << layout.width << "}";
}

namespace {

std::string Utf8(std::u32string_view text) {
    return platform::ToUtf8(text);
}

// Position and size are judged apart: a corner within 5 twips of the saved one snaps back to it,
// while any change of height or width counts as a change. The saved layout is replaced only by a
// real move or resize that did not come from the command line.
TEST(ShutDownTest, CheckSizeAndPos) {
    // The layout stored in the settings, which every case starts from and which each case either
    // keeps or replaces.
    const WindowLayout saved{1000, 2000, 7000, 5000};
    const WindowLayout other{300, 400, 5000, 3000};
    struct Case {
        const char* name;
        WindowLayout current;
        WindowLayout startup;
        bool commandLineLayout;
        WindowLayout window;  // after snapping
        bool changed;         // the saved layout becomes window
    };
    // For example, {997, 2003} is 3 twips off in both top and left, so it snaps to saved and
    // nothing changes. {1006, 2000} is 6 off and is kept as a move. A command-line layout is
    // snapped in the same way but never marks a change. Sitting at the start-up place is no change
    // either, while moving from there to the saved place is one.
    const Case cases[] = {
        {"not moved", saved, saved, false, saved, false},
        {"moved 3 twips snaps back", {997, 2003, 7000, 5000}, saved, false, saved, false},
        {"5 twips still snaps", {1005, 1995, 7000, 5000}, saved, false, saved, false},
        {"6 twips is a move",
         {1006, 2000, 7000, 5000},
         saved,
         false,
         {1006, 2000, 7000, 5000},
         true},
        {"resized", {1000, 2000, 7100, 5000}, saved, false, {1000, 2000, 7100, 5000}, true},
        {"snapped but resized",
         {1002, 2002, 7000, 4000},
         saved,
         false,
         {1000, 2000, 7000, 4000},
         true},
        {"command-line layout moved",
         {50, 60, 7000, 5000},
         other,
         true,
         {50, 60, 7000, 5000},
         false},
        {"command-line layout near the saved place",
         {1001, 2001, 5000, 3000},
         other,
         true,
         {1000, 2000, 5000, 3000},
         false},
        // Fitted to a small screen at start-up: staying there is no change.
        {"at the start-up place", other, other, false, other, false},
        {"back from the start-up place to the saved", saved, other, false, saved, true},
    };
    // Each case starts from the same saved layout, so no case depends on another.
    for (const Case& c : cases) {
        const SizeAndPosCheck check =
            CheckSizeAndPos(c.current, saved, c.startup, c.commandLineLayout);
        EXPECT_EQ(check.window, c.window) << c.name;
        EXPECT_EQ(check.settingsChanged, c.changed) << c.name;
        // When nothing changed, the stored layout must stay exactly as it was. So a moved
        // command-line window still leaves `saved` alone.
        EXPECT_EQ(check.saved, c.changed ? c.window : saved) << c.name;
    }
}

// Turning the statistics off at close always clears the option. It marks the settings changed only
// when the layout did not come from the command line.
TEST(ShutDownTest, NoToTheStatisticsAtCloseIsAChangeUnlessFromTheCommandLine) {
    for (const bool commandLine : {false, true}) {
        Settings settings;
        settings.statsAtClose = true;
        Session session;
        session.commandLineLayout = commandLine;
        StopStatisticsAtClose(settings, session);
        EXPECT_FALSE(settings.statsAtClose);
        EXPECT_EQ(session.settingsChanged, !commandLine);
    }
}

// Both answers are checked even where no question is asked, so the table also shows what a Yes
// would write. Without a question, the No column is what gets written.
TEST(ShutDownTest, SaveQuestionAndFilesToWrite) {
    struct Case {
        const char* name;
        std::function<void(Settings&, Session&)> change;
        bool asked;
        FilesToWrite onYes;
        FilesToWrite onNo;  // or without a question
    };
    // Fields are in the order clips, shortForms, saveSettings, as the std::tie comparisons below
    // read them. The clips are written in every case.
    const FilesToWrite clipsOnly{true, false, false};
    const FilesToWrite database{true, true, false};
    const FilesToWrite everything{true, true, true};
    // The question is asked only for a settings change, a switch of one of the two options, or an
    // expander change made from the menu. The short-form file is written on No only when a short
    // form was activated. Protected mode overrides all of this: no question and clips only.
    const Case cases[] = {
        {"nothing changed", [](Settings&, Session&) {}, false, everything, clipsOnly},
        {"a short form activated", [](Settings&, Session& r) { r.shortFormsChanged = true; }, false,
         everything, database},
        {"an option changed", [](Settings&, Session& r) { r.settingsChanged = true; }, true,
         everything, clipsOnly},
        {"copy to MultiPaste switched", [](Settings& s, Session&) { s.copyToMultiPaste = true; },
         true, everything, clipsOnly},
        {"Use Tabulor Only switched", [](Settings& s, Session&) { s.useWorksheetOnly = true; },
         true, everything, clipsOnly},
        {"expander running, not by the menu",
         [](Settings&, Session& r) { r.expanderRunning = true; }, false, everything, clipsOnly},
        {"expander switched on by the menu",
         [](Settings&, Session& r) { r.expanderRunning = r.expanderSwitchedByMenu = true; }, true,
         everything, clipsOnly},
        {"expander switched by the menu and back",
         [](Settings&, Session& r) { r.expanderSwitchedByMenu = true; }, false, everything,
         clipsOnly},
        {"option and database changed",
         [](Settings&, Session& r) { r.settingsChanged = r.shortFormsChanged = true; }, true,
         everything, database},
        {"protected mode",
         [](Settings& s, Session& r) {
             // Both flags are raised so the case shows protected mode wins over them.
             s.protectedMode = true;
             r.settingsChanged = r.shortFormsChanged = true;
         },
         false, clipsOnly, clipsOnly},
    };
    for (const Case& c : cases) {
        Settings settings;
        Session session;
        // Start values are taken before the change, so a switched option is seen as differing from
        // them. An expander switched by the menu and back ends equal to them and is not asked
        // about.
        RememberStartValues(settings, session);
        c.change(settings, session);
        EXPECT_EQ(SaveQuestionNeeded(settings, session), c.asked) << c.name;
        const FilesToWrite yes = FilesToWriteAtClose(settings, session, true);
        const FilesToWrite no = FilesToWriteAtClose(settings, session, false);
        // The three fields are compared as tuples, so a failure prints every field.
        EXPECT_EQ(std::tie(yes.clips, yes.shortForms, yes.saveSettings),
                  std::tie(c.onYes.clips, c.onYes.shortForms, c.onYes.saveSettings))
            << c.name;
        EXPECT_EQ(std::tie(no.clips, no.shortForms, no.saveSettings),
                  std::tie(c.onNo.clips, c.onNo.shortForms, c.onNo.saveSettings))
            << c.name;
    }
}

// A program that has loaded KShForms.dta and TBClips.dta from a folder.
class CloseTest : public testing::Test {
  protected:
    // The settings record as stored in KShForms.dta. Several tests expect it written back byte for
    // byte.
    static constexpr std::u32string_view kOldRecord =
        U"1 2 0 16748688 440 24735 6930 4065 11073791 1 0 0 0 0 0 0 0 0 0 0 3986939 $ 0 0 - -- "
        U"00 TB-FORMAT-1";

    // Each test begins with a loaded program whose start values come from the decoded record. Its
    // start-up layout is the record's own window. KShForms.dta and TBClips.dta already exist, so
    // any overwrite shows up in the files.
    void SetUp() override {
        // Each group holds one line: a letter from 'a' upward, a tab, and "word".
        for (std::size_t i = 0; i < kLetterGroups; ++i)
            groups_[i] = std::u32string(U"\r\n") + char32_t(U'a' + i) + U"\tword";
        recordAsRead_ = kOldRecord;
        settings_ = DecodeSettingsRecord(recordAsRead_, {}, 28800);
        RememberStartValues(settings_, session_);
        session_.startupLayout = settings_.window;
        folder_.Put("KShForms.dta", platform::ToUtf8(BuildShortFormFile(kOldRecord, groups_)));
        folder_.Put("TBClips.dta", "Clips::old|#|\r\n");
    }

    // Something the user did to a short form and to an option.
    void ActivateAShortForm() {
        // Group 1 is changed as well as the flag, so a written database visibly differs from the
        // one in SetUp.
        groups_[1] = U"\r\nb\tbe·";
        session_.shortFormsChanged = true;
    }
    // The in-memory value and the flag are set together. The first test shows that a changed value
    // without the flag is not saved.
    void ChangeTheFontSize() {
        settings_.fontSize = 12;
        session_.settingsChanged = true;
    }

    // An empty answer means the question must not come. If it does, the callback fails the test
    // and answers No.
    SaveAtCloseResult Close(std::optional<bool> answer) {
        return SaveAtClose(folder_.Path(), settings_, session_, groups_, recordAsRead_, &clips_,
                           [&] {
                               EXPECT_TRUE(answer.has_value()) << "asked unexpectedly";
                               return answer.value_or(false);
                           });
    }

    // Builds the expected short-form file from a record and the current groups, in the same UTF-8
    // that is written to disk.
    std::string FileWith(std::u32string_view record) const {
        return platform::ToUtf8(BuildShortFormFile(record, groups_));
    }

    TemporaryFolder folder_;
    ShortFormGroups groups_;
    std::u32string recordAsRead_;
    Settings settings_;
    Session session_;
    // The clips hold a CR LF and a tab, which the expected file shows written raw between "|#|"
    // separators.
    std::vector<std::u32string> clips_{U"new\r\nclip", U"tab\there"};
};

// Only the activation flag counts here. The database is written with the old record despite the
// new font size, and the flag is cleared once written.
TEST_F(CloseTest, ActivationOnlySavesTheDatabaseWithTheRecordUnchanged) {
    ActivateAShortForm();
    settings_.fontSize = 12;  // changed in memory without SettingsChanged
    const SaveAtCloseResult result = Close(std::nullopt);
    EXPECT_FALSE(result.asked);
    EXPECT_TRUE(result.errors.empty());
    EXPECT_EQ(folder_.Get("KShForms.dta"), FileWith(kOldRecord));
    EXPECT_EQ(folder_.Get("TBClips.dta"), "Clips::new\r\nclip|#|tab\there|#|\r\n");
    EXPECT_FALSE(session_.shortFormsChanged);
}

// With no clip list, TBClips.dta keeps its old bytes while the short forms are still saved.
TEST_F(CloseTest, ClipsThatCouldNotBeReadAreLeftAsTheyAre) {
    ActivateAShortForm();
    // Answers Yes if asked; with only an activation, the font size is unchanged and the old record
    // is expected.
    const SaveAtCloseResult result = SaveAtClose(folder_.Path(), settings_, session_, groups_,
                                                 recordAsRead_, nullptr, [] { return true; });
    EXPECT_TRUE(result.errors.empty());
    EXPECT_EQ(folder_.Get("TBClips.dta"), "Clips::old|#|\r\n");
    EXPECT_EQ(folder_.Get("KShForms.dta"), FileWith(kOldRecord));
}

// No still saves the activated short form but keeps the old record. The record in memory is
// unchanged, and settingsChanged stays set while shortFormsChanged is cleared.
TEST_F(CloseTest, NoKeepsTheOldRecordButSavesTheDatabase) {
    ActivateAShortForm();
    ChangeTheFontSize();
    const SaveAtCloseResult result = Close(false);
    EXPECT_TRUE(result.asked);
    EXPECT_EQ(folder_.Get("KShForms.dta"), FileWith(kOldRecord));
    EXPECT_EQ(Utf8(recordAsRead_), Utf8(kOldRecord));
    EXPECT_FALSE(session_.shortFormsChanged);
    EXPECT_TRUE(session_.settingsChanged);
}

// Yes encodes a new record from the settings, writes it, and stores it as the record now read.
// This clears settingsChanged.
TEST_F(CloseTest, YesRebuildsTheRecord) {
    ChangeTheFontSize();
    const SaveAtCloseResult result = Close(true);
    EXPECT_TRUE(result.asked);
    const std::u32string newRecord = EncodeSettingsRecord(settings_);
    EXPECT_EQ(NthField(2, newRecord), U"4");  // 12 points, no look-ahead
    EXPECT_EQ(folder_.Get("KShForms.dta"), FileWith(newRecord));
    EXPECT_EQ(Utf8(recordAsRead_), Utf8(newRecord));
    EXPECT_FALSE(session_.settingsChanged);
}

// With a command-line layout, even a Yes with a new font size writes the record as it was read,
// and the settings flag is still cleared.
TEST_F(CloseTest, ACommandLineLayoutWritesTheRecordBackUnchanged) {
    session_.commandLineLayout = true;
    const SizeAndPosCheck check =
        CheckSizeAndPos({100, 200, 5000, 3000}, settings_.window, {50, 60, 5000, 3000}, true);
    EXPECT_FALSE(check.settingsChanged);
    // For a command-line layout, check.saved is the layout from the record, so putting it back
    // changes nothing.
    settings_.window = check.saved;
    ChangeTheFontSize();
    Close(true);
    EXPECT_EQ(folder_.Get("KShForms.dta"), FileWith(kOldRecord));
    EXPECT_FALSE(session_.settingsChanged);
}

// In protected mode the short-form file keeps its bytes and its flag stays set. The clips are
// written anyway.
TEST_F(CloseTest, ProtectedModeWritesOnlyTheClips) {
    folder_.Put("KShForms.dta", "left alone");
    settings_.protectedMode = true;
    ActivateAShortForm();
    ChangeTheFontSize();
    const SaveAtCloseResult result = Close(std::nullopt);
    EXPECT_FALSE(result.asked);
    EXPECT_EQ(folder_.Get("KShForms.dta"), "left alone");
    EXPECT_EQ(folder_.Get("TBClips.dta"), "Clips::new\r\nclip|#|tab\there|#|\r\n");
    EXPECT_TRUE(session_.shortFormsChanged);
}

// Neither file can be written into a folder that does not exist. The errors come in the order
// clips, then short forms, and no flag or record is updated.
TEST_F(CloseTest, AnUnwritableFolderGivesErrorsAndKeepsTheFlags) {
    ActivateAShortForm();
    ChangeTheFontSize();
    // A copy, so the test can show that the record passed in is not replaced when the write fails.
    std::u32string record = recordAsRead_;
    const SaveAtCloseResult result = SaveAtClose(folder_ / "gone", settings_, session_, groups_,
                                                 record, &clips_, [] { return true; });
    ASSERT_EQ(result.errors.size(), 2u);
    EXPECT_NE(result.errors[0].find("TBClips.dta"), std::string::npos) << result.errors[0];
    EXPECT_NE(result.errors[1].find("KShForms.dta"), std::string::npos) << result.errors[1];
    EXPECT_EQ(Utf8(record), Utf8(kOldRecord));
    EXPECT_TRUE(session_.shortFormsChanged);
    EXPECT_TRUE(session_.settingsChanged);
}

// A write that fails part-way (the file-size limit holds even for root)
// leaves the old KShForms.dta whole.
TEST_F(CloseTest, AFailedWriteLeavesTheOldFile) {
    const std::string oldFile = folder_.Get("KShForms.dta");
    ActivateAShortForm();
    ChangeTheFontSize();
    // A 5000-character line makes the file far larger than the 2000-byte limit set below.
    groups_[0] += U"\r\naa\t" + std::u32string(5000, U'x');

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. Ignoring it lets the write that crosses the limit fail
    // with an error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 2000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const FileWriteResult result =
        SaveShortForms(folder_.Path(), settings_, session_, groups_, recordAsRead_, true);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("KShForms.dta"), std::string::npos) << result.error;
    EXPECT_EQ(folder_.Get("KShForms.dta"), oldFile);
    // No other file is left behind by the failed write.
    EXPECT_EQ(folder_.Names(), (std::set<std::string>{"KShForms.dta", "TBClips.dta"}));
    EXPECT_EQ(Utf8(recordAsRead_), Utf8(kOldRecord));
    EXPECT_TRUE(session_.shortFormsChanged);
    EXPECT_TRUE(session_.settingsChanged);
}

}  // namespace
}  // namespace monitor
