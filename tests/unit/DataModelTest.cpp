/*
 * Checks the drawing data object's starting values and its small helpers: growing arrays block by
 * block, keeping the input order of mixed entities, and filling and copying entity attributes.
 * Each test builds its own data, so the tests need no order among themselves.
 */
#include <gtest/gtest.h>

#include "exchange/JwwGaibu.h"

using namespace kelvo;

TEST(DataModel, FreshObjectHoldsTheDefaults) {
    TJGdata jg;
    EXPECT_EQ(jg.EntN, 0);
    EXPECT_EQ(jg.EntLineN + jg.EntCircN + jg.EntArcN + jg.EntTextN + jg.EntDimN, 0);
    for (double s : jg.LGrpScale) EXPECT_EQ(s, 1.0);
    EXPECT_EQ(jg.ZumenXsize, 1189);
    EXPECT_EQ(jg.ZumenYsize, 841);
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(jg.Mojisyu[k], (TJwwMojisyu{3, 3, 0, 2}));
    EXPECT_EQ(jg.CurCol, 1);
    EXPECT_EQ(jg.CurLtp, 1);
    EXPECT_EQ(jg.w_Font, u"<ＭＳ ゴシック>");
    EXPECT_TRUE(jg.CurFont.empty());
    EXPECT_TRUE(jg.w_FlgLGrp && jg.w_FlgLay && jg.w_FlgCol && jg.w_FlgLtp && jg.w_FlgWid &&
                jg.w_FlgMjs && jg.w_FlgMbs && jg.w_FlgFont && jg.w_FlgPCol && jg.w_FlgSCol);
    EXPECT_EQ(jg.IPoints.size(), 100u);
    EXPECT_EQ(jg.LayName.size(), 256u);
    EXPECT_EQ(jg.EntSunLine.att, (TJwwEntAttr{0, 0, 0, 1, 1, 0, 0}));
    EXPECT_EQ(jg.EntSunLine.x2, 1);
    EXPECT_EQ(jg.RGB[1], 0);
    EXPECT_EQ(jg.RGB[356], 0);
}

TEST(DataModel, ArraysGrowInBlocksOfAThousand) {
    std::vector<int> items;
    int count = 0;
    // GrowAppend returns the new slot for assignment and advances the count. The vector's size is
    // the room made, not the number of items: 1 item gives size 1000, the 1001st gives 2000.
    GrowAppend(items, count) = 7;
    EXPECT_EQ(items.size(), 1000u);
    for (int i = 2; i <= 1000; ++i) GrowAppend(items, count) = i;
    EXPECT_EQ(items.size(), 1000u);
    GrowAppend(items, count) = 1001;
    EXPECT_EQ(count, 1001);
    EXPECT_EQ(items.size(), 2000u);
    EXPECT_EQ(items[0], 7);
    EXPECT_EQ(items[1000], 1001);
}

TEST(DataModel, EntNoKeepsTheInputOrderAcrossKinds) {
    TJGdata jg;
    jg.SetEntNo(kKindLine, jg.EntLineN++);
    jg.SetEntNo(kKindCircle, jg.EntCircN++);
    jg.SetEntNo(kKindLine, jg.EntLineN++);
    ASSERT_EQ(jg.EntN, 3);
    EXPECT_EQ(jg.EntNo[0].yn, kKindLine);
    EXPECT_EQ(jg.EntNo[0].no, 0);
    EXPECT_EQ(jg.EntNo[1].yn, kKindCircle);
    EXPECT_EQ(jg.EntNo[1].no, 0);
    EXPECT_EQ(jg.EntNo[2].no, 1);
}

TEST(DataModel, SetEntAttrCarriesPendingPointAndFlags) {
    TJGdata jg;
    // The seven values all differ, so two fields filled in the wrong order would show.
    jg.w_IPNo = 2;
    jg.w_LGrp = 3;
    jg.w_Lay = 4;
    jg.w_Col = 5;
    jg.w_Ltp = 6;
    jg.w_Wid = 7;
    jg.w_Attr = 9;
    TJwwEntAttr at;
    jg.SetEntAttr(at);
    EXPECT_EQ(at, (TJwwEntAttr{2, 3, 4, 5, 6, 7, 9}));
    TJwwEntAttr copy;
    TJGdata::CopyEntAttr(copy, at);
    EXPECT_EQ(copy, at);
}
