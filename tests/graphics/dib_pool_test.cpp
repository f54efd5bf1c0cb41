/*
 * Checks the pool of scratch surfaces: a released surface is handed out again, grown when needed,
 * with its drawing state reset. The pool outlives a single test, so each test empties it at the
 * start and at the end.
 */
#include <gtest/gtest.h>

#include "graphics/surface/DIBmp.h"

using namespace kp;

TEST(DibPool, AcquireAndRelease) {
  FreeScratchDIBs();
  TDIB* A = AcquireScratchDIB(30, 20, true);
  TDIB* B = AcquireScratchDIB(30, 20, true);
  ASSERT_NE(A, nullptr);
  EXPECT_NE(A, B);
  EXPECT_EQ(A->BitCount(), 32);
  EXPECT_EQ(A->ClipRect(), Rect(0, 0, 30, 20));
  EXPECT_EQ(ScratchDIBCount(), 2);
  ReleaseScratchDIB(A);
  TDIB* C = AcquireScratchDIB(10, 5, true);
  EXPECT_EQ(C, A);
  // A reused surface may be larger than requested, so users must rely on the clip rectangle for
  // the area they asked for.
  EXPECT_EQ(C->ClipRect(), Rect(0, 0, 10, 5));
  EXPECT_GE(C->Width(), 10);
  EXPECT_EQ(ScratchDIBCount(), 2);
  // A taken surface is never handed out twice; bigger requests regrow.
  ReleaseScratchDIB(B);
  TDIB* D = AcquireScratchDIB(50, 60, true);
  // A is still taken as C, so B is the free one and has to grow.
  EXPECT_EQ(D, B);
  EXPECT_GE(D->Width(), 50);
  EXPECT_GE(D->Height(), 60);
  EXPECT_EQ(D->ClipRect(), Rect(0, 0, 50, 60));
  ReleaseScratchDIB(nullptr);
  TDIB Other(1, 1, 32, true);
  ReleaseScratchDIB(&Other);  // not ours: ignored
  EXPECT_EQ(Other.ClipRect(), Rect(0, 0, 1, 1));
  ReleaseScratchDIB(C);
  ReleaseScratchDIB(D);
  TDIB* E = AcquireScratchDIB(0, -4, true);
  // Sizes below 1 are raised to 1.
  EXPECT_EQ(E->ClipRect(), Rect(0, 0, 1, 1));
  ReleaseScratchDIB(E);
  FreeScratchDIBs();
  EXPECT_EQ(ScratchDIBCount(), 0);
}

TEST(DibPool, AcquiredSurfaceStartsAtOriginInNormalMode) {
  FreeScratchDIBs();
  TDIB* A = AcquireScratchDIB(8, 8, true);
  // Origin and mode are left changed on release to show that the next user does not inherit them.
  A->MoveOrigin(3, 3);
  A->SetPixelMode(pmAdd);
  ReleaseScratchDIB(A);
  TDIB* B = AcquireScratchDIB(8, 8, true);
  ASSERT_EQ(A, B);
  EXPECT_EQ(B->OriginX(), 0);
  EXPECT_EQ(B->PixelMode(), pmNormal);
  EXPECT_EQ(B->ClipRect(), Rect(0, 0, 8, 8));
  ReleaseScratchDIB(B);
  FreeScratchDIBs();
}
