// The GDI holders: a held object changes hands by moving and is deleted once,
// by the holder that has it last.
#include <gtest/gtest.h>

#include <utility>

#include "win32/framework/gdi.h"

namespace {

bool Exists(HGDIOBJ object) {
    return ::GetObjectType(object) != 0;
}

}  // namespace

TEST(GdiObjectTest, OwnershipMovesAndOnlyTheLastHolderDeletes) {
    HBRUSH held = ::CreateSolidBrush(RGB(1, 2, 3));
    HBRUSH replaced = ::CreateSolidBrush(RGB(4, 5, 6));
    ASSERT_NE(held, nullptr);
    ASSERT_NE(replaced, nullptr);
    {
        CBrush first(held);
        CBrush second(std::move(first));
        EXPECT_EQ(static_cast<HBRUSH>(first), nullptr);
        EXPECT_EQ(static_cast<HBRUSH>(second), held);
        {
            CBrush emptied(std::move(second));
            second = std::move(emptied);
        }
        EXPECT_TRUE(Exists(held));

        CBrush third(replaced);
        third = std::move(second);
        EXPECT_FALSE(Exists(replaced));
        EXPECT_EQ(static_cast<HBRUSH>(second), nullptr);
        EXPECT_EQ(static_cast<HBRUSH>(third), held);
        EXPECT_TRUE(Exists(held));
    }
    EXPECT_FALSE(Exists(held));
}
