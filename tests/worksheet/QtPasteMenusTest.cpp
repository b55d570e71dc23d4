// The paste submenus as Qt builds them: names, greyed headings, separators,
// and the item handed back when one is chosen. Runs on the offscreen platform.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <memory>
#include <vector>

#include "monitor/QtPasteMenus.h"

namespace monitor {
namespace {

// Creates the single QApplication on first call and returns it after that. The argc and argv are
// static because QApplication keeps referring to them. The environment variable is set by an
// earlier static initialiser, so the offscreen platform is chosen before the application is
// constructed.
QApplication& Application() {
    static int argc = 1;
    static char name[] = "QtPasteMenusTest";
    static char* argv[] = {name, nullptr};
    static const bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
    // The cast marks offscreen as used; it exists only for its initialiser's side effect.
    static_cast<void>(offscreen);
    return application;
}

// Each test builds a fresh Edit menu and fills it with AddPasteMenus. The callback records a
// pointer to each item handed back into chosen_, so tests can see what a trigger delivered.
class PasteMenus : public testing::Test {
  protected:
    PasteMenus() {
        Application();
        edit_ = std::make_unique<QMenu>(QStringLiteral("&Edit"));
        AddPasteMenus(*edit_,
                      [this](const worksheet::PasteMenuItem& item) { chosen_.push_back(&item); });
    }
    // findChild searches children recursively by object name, so it reaches actions nested in
    // submenus; it returns null when nothing matches.
    QMenu* Submenu(const char* name) { return edit_->findChild<QMenu*>(QString::fromLatin1(name)); }
    QAction* Item(const char* name) {
        return edit_->findChild<QAction*>(QString::fromLatin1(name));
    }

    std::unique_ptr<QMenu> edit_;
    std::vector<const worksheet::PasteMenuItem*> chosen_;
};

TEST_F(PasteMenus, FourNamedSubmenusWithTheirItems) {
    struct Case {
        const char* name;
        const char* caption;
        int actions;  // separators included
    };
    const Case cases[] = {
        {"mnuPasteConstants", "Paste Tabulor Constants && Conv. factors:", 33},
        {"mnuPasteFormulas", "Paste Tabulor Formulas (+ sample inputs):", 32},
        {"mnuPastePhysics", "Paste Physics Constants and Data", 26},
        {"mnuPasteSamples", "Paste Sample Tabulors", 25},
    };
    // The Edit menu holds exactly four entries, one per submenu, in menu order.
    ASSERT_EQ(edit_->actions().size(), 4);
    for (int i = 0; i < 4; ++i) {
        QMenu* submenu = Submenu(cases[i].name);
        ASSERT_NE(submenu, nullptr) << cases[i].name;
        EXPECT_EQ(edit_->actions()[i]->menu(), submenu);
        EXPECT_EQ(submenu->title(), QString::fromUtf8(cases[i].caption));
        EXPECT_EQ(submenu->actions().size(), cases[i].actions) << cases[i].name;
    }
}

// The heading is disabled, and triggering it must leave chosen_ empty. Separators are actions too
// and are found by name like any item.
TEST_F(PasteMenus, HeadingsAreGreyAndSeparatorsAreLines) {
    QAction* heading = Item("mnuConstantsCONSTANTS");
    ASSERT_NE(heading, nullptr);
    EXPECT_FALSE(heading->isEnabled());
    heading->trigger();
    EXPECT_TRUE(chosen_.empty());
    QAction* separator = Item("mnuPhysicsSeparator2");
    ASSERT_NE(separator, nullptr);
    EXPECT_TRUE(separator->isSeparator());
    QAction* hex = Item("mnuFormulasConvertToHexadecimalHexNum");
    ASSERT_NE(hex, nullptr);
    EXPECT_TRUE(hex->isEnabled());
    EXPECT_EQ(hex->text(), QStringLiteral("Convert to &hexadecimal <hex Num>"));
}

// Triggering by object name hands back the item itself: its typed text or, for a sample, the file
// name. The parsecs action's name follows its caption spelling, while the text it carries is
// "<pstly>".
TEST_F(PasteMenus, ChoosingAnItemHandsItBack) {
    Item("mnuConstantsParsecsToLightYearsPstyl3258")->trigger();
    Item("mnuPhysicsSpeedOfLightInMS")->trigger();
    Item("mnuSamplesCountingDollarAmountsOnly")->trigger();
    ASSERT_EQ(chosen_.size(), 3u);
    EXPECT_EQ(chosen_[0]->text, "<pstly>");
    EXPECT_EQ(chosen_[1]->text, "Speed of light in m/s: 299,792,458{T3}<c =>{N1}");
    EXPECT_EQ(chosen_[2]->kind, worksheet::PasteItemKind::kSample);
    EXPECT_EQ(chosen_[2]->text, "DonDoff.txt");
}

}  // namespace
}  // namespace monitor
