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
  frame(2000);
  const MeshInstance* storage = b.packed().data();
  frame(1500);
  EXPECT_EQ(b.instanceCount(), 1500u);
  EXPECT_EQ(b.packed().data(), storage);  // same buffer: nothing was reallocated
  frame(0);
  EXPECT_TRUE(b.batches().empty());
  EXPECT_EQ(b.instanceCount(), 0u);
}

}  // namespace
}  // namespace furrow
#endif
