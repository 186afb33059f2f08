#include <gtest/gtest.h>

#include "engine/scene/world.h"

TEST(Scene, Placeholder) { EXPECT_EQ(engine::World::Get().ObjectCount(), 0u); }
