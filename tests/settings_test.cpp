#include "app/appsettings.h"
#include "core/profilestore.h"
#include "framework/qsettingsstore.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Settings, FirstStartGivesTheDefaults)
{
    MemoryProfileStore empty;
    AppSettings s;
    s.Load(empty);
    EXPECT_EQ(s.autoSave, 0);
    EXPECT_EQ(s.tabSize, 4);
    EXPECT_EQ(s.tagCase, 0);
    EXPECT_EQ(s.displayFont, LogFont());
    EXPECT_EQ(s.displayFont.height, -13);
    EXPECT_EQ(s.displayFont.pitchAndFamily, 49);
    EXPECT_EQ(s.displayFont.faceName, "Courier");
    EXPECT_TRUE(s.testApplication.isEmpty());
}
