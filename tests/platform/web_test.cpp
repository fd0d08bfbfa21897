// The maker's site address comes from the build setting; tests record instead of browsing.
#include <gtest/gtest.h>

#include "platform/web.h"

TEST(Web, SiteAddressIsMadeFromTheHostAndRecordedWhileTesting) {
    ASSERT_FALSE(platform::siteHost().isEmpty());
    EXPECT_EQ(platform::siteAddress(), "http://" + platform::siteHost());
    platform::ScopedWebRecorder recorder;
    EXPECT_TRUE(platform::openWebAddress(platform::siteAddress() + "/adetail.htm"));
    ASSERT_EQ(recorder.opened().size(), 1u);
    EXPECT_EQ(recorder.opened()[0], "http://" + platform::siteHost() + "/adetail.htm");
}
