// The committed screen templates are exactly what their generator writes.
#include "Support/GeneratedFiles.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenTemplates, TheCommittedTemplatesAreWhatTheGeneratorWrites) {
    int compared = 0;
    TestSupport::CompareGeneratedWithCommitted("tools/uitemplates/uitemplates.py", compared);
    if (IsSkipped() || HasFatalFailure()) return;
    EXPECT_EQ(compared, 7);
}

} // namespace
