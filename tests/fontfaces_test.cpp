#include "wizards/fontfaces.h"
#include <gtest/gtest.h>

TEST(FontFaces, OneEntryPerNameWithoutRegardToCaseSorted)
{
    const QStringList families = {"Verdana", "arial", "DejaVu Sans", "Arial", "", "VERDANA", "Courier"};
    EXPECT_EQ(UniqueFaceNames(families), (QStringList{"arial", "Courier", "DejaVu Sans", "Verdana"}));
}
