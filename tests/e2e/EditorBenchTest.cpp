// The end-to-end bench itself: a real editor on a private display that the
// user's hands (xdotool) type into and that is read back through its copy.
#include <gtest/gtest.h>

#include "EditorBench.h"

namespace e2e {
namespace {

TEST(EditorBench, TypesIntoARealEditorAndReadsItBack) {
    EditorBench bench;
    bench.Start();
    bench.Run("xdotool type --delay 5 'Rent 500 + 200 = '");
    EXPECT_EQ(bench.ReadDocument(), "Rent 500 + 200 = ");
    bench.ClearDocument();
    bench.Run("xdotool type --delay 5 'second'");
    EXPECT_EQ(bench.ReadDocument(), "second");
}

}  // namespace
}  // namespace e2e
