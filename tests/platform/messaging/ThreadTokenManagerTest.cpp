/*
 * Tests ThreadTokenManager. HasThreadToken reflects an acquired token, and another thread can
 * apply and revert it. After release, applying still reports success.
 */
#include <gtest/gtest.h>

#include <thread>

#include "pdcore/platform/messaging/ThreadTokenManager.h"

TEST(ThreadTokenManagerTest, TracksTheAcquiredTokenAndAppliesWithoutEffect) {
    pdcore::ThreadTokenManager tokens;
    EXPECT_FALSE(tokens.HasThreadToken());
    EXPECT_TRUE(tokens.AcquireThreadToken());
    EXPECT_TRUE(tokens.HasThreadToken());
    bool applied = false;
    std::thread worker([&] {
        applied = tokens.ApplyToCurrentThread();
        tokens.RevertCurrentThread();
    });
    worker.join();
    EXPECT_TRUE(applied);
    tokens.ReleaseThreadToken();
    EXPECT_FALSE(tokens.HasThreadToken());
    EXPECT_TRUE(tokens.ApplyToCurrentThread()) << "nothing to apply is not a failure";
}
