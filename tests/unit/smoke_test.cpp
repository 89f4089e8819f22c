/*
 * Asking AppManager for its instance twice must give the same one.
 */
#include <gtest/gtest.h>

#include "game/core/AppManager.h"

TEST(Smoke, SingletonIsStable) { EXPECT_EQ(AppManager::GetInstance(), AppManager::GetInstance()); }
