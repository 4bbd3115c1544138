/*
 * Checks the program in memory: picks as rows of cells, loop bodies as picks with a loop count,
 * and the document that holds them with the defaults for new ones. The helpers put a marker into
 * the raising cell of each pick, so that the order after an edit can be compared as a plain list
 * of numbers. A 0 in such a list is a blank pick that the model added itself.
 */
#include "corelanguage.h"
#include "doc/weavedoc.h"

#include <gtest/gtest.h>

namespace {

// Cell 0 is set as well, so a marked pick differs from a blank one in more than its marker.
CPickRow Pick(int marker) {
    CPickRow pick;
    pick.m_data[0] = 1;
    pick.m_data[CPickRow::kRaising] = marker;
    return pick;
}

CLoopBody Body(std::initializer_list<int> markers, int loopCount = 1) {
    CLoopBody body;
    for (int m : markers)
        body.m_picks.push_back(Pick(m));
    body.m_nLoopCount = loopCount;
    return body;
}

std::vector<int> Markers(const CLoopBody& body) {
    std::vector<int> out;
    for (const CPickRow& p : body.m_picks)
        out.push_back(p.m_data[CPickRow::kRaising]);
    return out;
}

TEST(Model, DefaultsAndReset) {
    CPickRow pick;
    for (int cell : pick.m_data)
        EXPECT_EQ(cell, 0);
    pick = Pick(7);
    pick.Clear();
    EXPECT_EQ(pick, CPickRow{});

    const CLoopBody body;
    EXPECT_EQ(body.GetPickCount(), 0);
    EXPECT_EQ(body.m_nLoopCount, 1);

    CWeaveDoc doc;
    doc.AppendLoopBody(Body({1, 2}));
    doc.SetPathName(u8"/tmp/a.heb");
    // These values differ from the defaults 1 and 20, so the checks after Reset show that it
    // really restores them.
    doc.m_nInitLoopCount = 5;
    doc.m_nInitWeiCount = 3;
    doc.SetModified(true);
    doc.Reset();
    EXPECT_EQ(doc.GetLoopBodyCount(), 0);
    EXPECT_TRUE(doc.IsUntitled());
    EXPECT_EQ(doc.m_nInitLoopCount, 1);
    EXPECT_EQ(doc.m_nInitWeiCount, 20);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetTotalPicks(), 0u);
}

TEST(Model, PickOperationsKeepOrderAndLoopCount) {
    CLoopBody body = Body({1, 2, 3}, 9);
    body.SetPickCount(5);
    EXPECT_EQ(Markers(body), (std::vector<int>{1, 2, 3, 0, 0}));
    body.SetPickCount(2);
    EXPECT_EQ(Markers(body), (std::vector<int>{1, 2}));
    // Inserting puts a blank pick before the given index, and the pick count itself is allowed as
    // index. {1, 2} becomes {0, 1, 2}, then {0, 1, 0, 2}, then {0, 1, 0, 2, 0}.
    body.InsertPick(0);
    body.InsertPick(2);
    body.InsertPick(body.GetPickCount());
    EXPECT_EQ(Markers(body), (std::vector<int>{0, 1, 0, 2, 0}));
    EXPECT_EQ(body.GetPick(1), Pick(1));
    body.AppendPick();
    body.GetPick(5).m_data[CPickRow::kRaising] = 6;
    // Both ends are included: from {0, 1, 0, 2, 0, 6} the picks 1 to 3 go and {0, 0, 6} stays. So
    // (0, 0) removes one pick, not none.
    body.ErasePicks(1, 3);
    EXPECT_EQ(Markers(body), (std::vector<int>{0, 0, 6}));
    body.ErasePicks(0, 0);
    EXPECT_EQ(Markers(body), (std::vector<int>{0, 6}));
    body.SetPickCount(0);
    EXPECT_EQ(body.GetPickCount(), 0);
    EXPECT_EQ(body.m_nLoopCount, 9);
}

TEST(Model, LoopBodyOperationsAndDeepCopy) {
    CWeaveDoc doc;
    doc.m_nInitLoopCount = 4;
    doc.m_nInitWeiCount = 3;
    const CLoopBody fresh = doc.MakeNewLoopBody();
    EXPECT_EQ(fresh.m_nLoopCount, 4);
    ASSERT_EQ(fresh.GetPickCount(), 3);
    EXPECT_EQ(fresh.GetPick(2), CPickRow{});

    doc.AppendLoopBody(Body({1}, 1));
    doc.AppendLoopBody(Body({3}, 3));
    doc.InsertLoopBody(1, Body({2}, 2));
    // Index 3 equals the number of loop bodies at this point, so this insertion appends.
    doc.InsertLoopBody(3, Body({4}, 4));
    ASSERT_EQ(doc.GetLoopBodyCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(doc.GetLoopBody(i).m_nLoopCount, i + 1);
    doc.EraseLoopBody(0);
    EXPECT_EQ(doc.GetLoopBody(0).m_nLoopCount, 2);

    CWeaveDoc copy;
    copy = doc;
    // The original is changed after the assignment; the copy must keep its old cell and count,
    // down to the single pick.
    doc.GetLoopBody(0).GetPick(0).m_data[5] = 1;
    doc.GetLoopBody(0).m_nLoopCount = 99;
    EXPECT_EQ(copy.GetLoopBody(0).GetPick(0).m_data[5], 0);
    EXPECT_EQ(copy.GetLoopBody(0).m_nLoopCount, 2);
    EXPECT_EQ(copy.m_nInitLoopCount, 4);
    EXPECT_EQ(copy.m_nInitWeiCount, 3);
}

TEST(Model, TotalPicksAddsUnsignedProductsIn64Bits) {
    CWeaveDoc doc;
    CLoopBody big;
    big.SetPickCount(60000);
    // One product, 3600000000, fits 32 bits only as unsigned, and the sum of two needs more than
    // 32 bits.
    big.m_nLoopCount = 60000;
    doc.AppendLoopBody(big);
    doc.AppendLoopBody(big);
    doc.AppendLoopBody(CLoopBody{}); // no picks: adds 0
    EXPECT_EQ(doc.GetTotalPicks(), 7200000000u);

    // A product beyond 32 bits, as an image's loop counts and pick counts can give, is counted
    // whole, as the loom weaves it and the preview writes it out.
    CWeaveDoc wide;
    CLoopBody huge;
    huge.SetPickCount(70000);
    // Kept to 32 bits, this product would wrap to 605032704.
    huge.m_nLoopCount = 70000;
    wide.AppendLoopBody(huge);
    EXPECT_EQ(wide.GetTotalPicks(), 4900000000u);
}

TEST(Model, DisplayNameFollowsTheUntitledCounter) {
    // Held for the whole test, because the untitled name depends on the core language.
    const CCoreLanguageScope chinese(ELanguage::kChinese);
    CWeaveDoc doc;
    EXPECT_EQ(doc.GetDisplayName(3), u8"未命名3");
    EXPECT_EQ(doc.GetDisplayName(4), u8"未命名4") << "the counter is read each time, not stored";
    doc.SetPathName(u8"/home/mill/斜纹.heb");
    EXPECT_FALSE(doc.IsUntitled());
    EXPECT_EQ(doc.GetDisplayName(4), u8"/home/mill/斜纹.heb");
}

TEST(Model, ReadingAnImageRestoresTheDefaultsForNewLoopBodies) {
    CWeaveDoc source;
    source.AppendLoopBody(Body({1, 2}, 3));
    std::vector<std::uint8_t> image;
    source.WriteImage(image);

    CWeaveDoc doc;
    // The defaults are moved away first, so that the 20 picks and the count of 1 below can only
    // come from reading the image.
    doc.m_nInitLoopCount = 7;
    doc.m_nInitWeiCount = 100;
    ASSERT_TRUE(doc.ReadImage(image));
    const CLoopBody fresh = doc.MakeNewLoopBody();
    EXPECT_EQ(fresh.GetPickCount(), 20);
    EXPECT_EQ(fresh.m_nLoopCount, 1);
    EXPECT_FALSE(doc.IsModified());
}

} // namespace
