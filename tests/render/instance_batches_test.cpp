/*
 * Drives the batches through their frame cycle of Begin, Add and Finish, then reads the result: a
 * batch is a run of `first` and `count` in one packed array, for one mesh and one shadow setting.
 * Tags show which instance landed where. The later tests compare data pointers between frames,
 * which change if a buffer is reallocated.
 */
#if FURROW_TEST_RENDER
#include "render/instance_batches.h"

#include <gtest/gtest.h>

namespace furrow {
namespace {

MeshInstance Tagged(float tag) {
  MeshInstance m{};
  m.model[12] = tag;  // the x of the translation identifies an instance
  return m;
}

TEST(InstanceBatches, GroupsByMeshAndShadowCastingInMeshOrder) {
  InstanceBatches b;
  b.Begin(3);
  b.Add(2, true, Tagged(1));
  b.Add(0, true, Tagged(2));
  b.Add(2, true, Tagged(3));
  b.Add(2, false, Tagged(4));
  b.Add(0, true, Tagged(5));
  b.Add(-1, true, Tagged(6));  // no mesh: dropped
  b.Finish();

  ASSERT_EQ(b.batches().size(), 3u);
  struct Want {
    int mesh;
    bool casts;
    std::vector<float> tags;
  };
  // Within a mesh the shadow casters come first, and a batch keeps the order of adding: tags 1 and
  // 3 stay in turn although others came between. Mesh 1 was given nothing and so has no batch.
  const Want want[] = {{0, true, {2, 5}}, {2, true, {1, 3}}, {2, false, {4}}};
  for (size_t i = 0; i < 3; ++i) {
    const auto& batch = b.batches()[i];
    EXPECT_EQ(batch.mesh, want[i].mesh) << i;
    EXPECT_EQ(batch.castShadows, want[i].casts) << i;
    ASSERT_EQ(batch.count, want[i].tags.size()) << i;
    for (size_t k = 0; k < batch.count; ++k) EXPECT_EQ(b.packed()[batch.first + k].model[12], want[i].tags[k]);
  }
  EXPECT_EQ(b.instanceCount(), 5u);
}

TEST(InstanceBatches, AMeshBeyondTheStartingRangeStillGetsItsBatch) {
  InstanceBatches b;
  // Begin(1) covers mesh 0 only; the number is a starting size, not a limit on the index.
  b.Begin(1);
  b.Add(7, false, Tagged(1));
  b.Finish();
  ASSERT_EQ(b.batches().size(), 1u);
  EXPECT_EQ(b.batches()[0].mesh, 7);
  EXPECT_FALSE(b.batches()[0].castShadows);
}

TEST(InstanceBatches, ANewFrameForgetsTheLastAndReusesItsStorage) {
  InstanceBatches b;
  auto frame = [&](int cells) {
    b.Begin(2);
    for (int i = 0; i < cells; ++i) b.Add(i % 2, true, Tagged(static_cast<float>(i)));
    b.Finish();
  };
  // The larger frame goes first, so that 1500 instances fit in the room that 2000 left.
  frame(2000);
  const MeshInstance* storage = b.packed().data();
  frame(1500);
  EXPECT_EQ(b.instanceCount(), 1500u);
  EXPECT_EQ(b.packed().data(), storage);  // same buffer: nothing was reallocated
  frame(0);
  EXPECT_TRUE(b.batches().empty());
  EXPECT_EQ(b.instanceCount(), 0u);
}

// Room made for another frame's instances: adding as many of each mesh later keeps every buffer.
TEST(InstanceBatches, RoomMadeForAnotherSetKeepsItsStorageWhenFilled) {
  InstanceBatches kept, moving;
  kept.Begin(3);
  // Meshes 0, 1 and 2 get 14, 13 and 13 casters; the extra non-caster of mesh 1 makes 41 instances
  // in four batches.
  for (int i = 0; i < 40; ++i) kept.Add(i % 3, true, Tagged(static_cast<float>(i)));
  kept.Add(1, false, Tagged(99));
  kept.Finish();
  moving.Begin(3);
  // Only one instance is added before the pointers are taken, so room for the 41 that follow has
  // to come from this call.
  moving.ReserveFor(kept);
  moving.Add(0, true, Tagged(0));
  moving.Finish();
  const MeshInstance* storage = moving.packed().data();
  const InstanceBatches::Batch* batches = moving.batches().data();
  moving.Begin(3);
  for (int i = 0; i < 40; ++i) moving.Add(i % 3, true, Tagged(static_cast<float>(i)));
  moving.Add(1, false, Tagged(99));
  moving.Finish();
  EXPECT_EQ(moving.instanceCount(), 41u);
  ASSERT_EQ(moving.batches().size(), 4u);
  EXPECT_EQ(moving.packed().data(), storage);
  EXPECT_EQ(moving.batches().data(), batches);
}

}  // namespace
}  // namespace furrow
#endif
