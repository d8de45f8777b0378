/*
 * Checks that UniqueFaceNames sorts without regard to case, keeps the first spelling met, and
 * drops empty names and a foundry suffix in square brackets.
 */
#include "core/fontfaces.h"
#include <gtest/gtest.h>

TEST(FontFaces, OneEntryPerNameWithoutRegardToCaseSorted)
{
    const QStringList families = {"Verdana", "arial", "DejaVu Sans", "Arial", "", "VERDANA", "Courier"};
    EXPECT_EQ(UniqueFaceNames(families), (QStringList{"arial", "Courier", "DejaVu Sans", "Verdana"}));
}

TEST(FontFaces, FamilyListedPerFoundryIsOfferedOnceByItsName)
{
    const QStringList families = {"C059 [UKWN]", "C059 [urw]", "Nimbus Sans [urw]", "Mono[x]", "[weird]"};
    EXPECT_EQ(UniqueFaceNames(families), (QStringList{"C059", "Mono", "Nimbus Sans"}));
}
