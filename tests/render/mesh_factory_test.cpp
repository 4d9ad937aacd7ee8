#include "art/mesh_factory.h"

#include <gtest/gtest.h>

#include <string>

namespace furrow {
namespace {

TEST(MeshFactory, EveryKnownModelIsMadeOfOutwardFacingTriangles) {
  for (std::string_view id : MeshFactory::KnownIds()) {
    SCOPED_TRACE(std::string(id));
    MeshData m;
    ASSERT_TRUE(MeshFactory::Build(id, m));
    ASSERT_FALSE(m.vertices.empty());
    ASSERT_EQ(m.vertices.size() % 3, 0u);
    for (size_t i = 0; i < m.vertices.size(); i += 3) {
      const Vec3 a = m.vertices[i].position, b = m.vertices[i + 1].position, c = m.vertices[i + 2].position;
      const Vec3 n = m.vertices[i].normal;
      EXPECT_NEAR(n.Length(), 1.0f, 1e-3f);
      // The winding the renderer culls by agrees with the stored normal.
      EXPECT_GT(Dot(Cross(b - a, c - a), n), 0.0f) << "triangle " << i / 3;
    }
    EXPECT_LE(m.boundsMin.x, m.boundsMax.x);
    EXPECT_LE(m.boundsMin.y, m.boundsMax.y);
  }
}

TEST(MeshFactory, ModelsStandOnTheGroundAndFaceForward) {
  // Placed models rest on y = 0 at their origin.
  for (std::string_view id : {"tractor_classic", "farmer", "cow", "barn", "tree", "petrol_pump", "suv", "trailer"}) {
    MeshData m;
    ASSERT_TRUE(MeshFactory::Build(id, m)) << id;
    EXPECT_NEAR(m.boundsMin.y, 0.0f, 0.02f) << id;
  }
  // A tractor's bonnet (front) is at +z, its hitch at -z.
  MeshData t;
  ASSERT_TRUE(MeshFactory::Build("tractor_classic", t));
  EXPECT_GT(t.boundsMax.z, -t.boundsMin.z * 0.9f);
  // The arrow's tip is its furthest point along +z.
  MeshData arrow;
  ASSERT_TRUE(MeshFactory::Build("direction_arrow", arrow));
  EXPECT_NEAR(arrow.boundsMax.z, 0.75f, 1e-4f);
}

TEST(MeshFactory, BoxFacesPointAwayFromItsCentre) {
  MeshData m;
  ASSERT_TRUE(MeshFactory::Build("box", m));
  ASSERT_EQ(m.triangleCount(), 12u);
  for (size_t i = 0; i < m.vertices.size(); i += 3) {
    const Vec3 centre = (m.vertices[i].position + m.vertices[i + 1].position + m.vertices[i + 2].position) / 3.0f;
    EXPECT_GT(Dot(centre, m.vertices[i].normal), 0.0f);
  }
}

TEST(MeshFactory, TheLooksOfTheTractorsDiffer) {
  MeshData compact, heavy;
  ASSERT_TRUE(MeshFactory::Build("tractor_compact", compact));
  ASSERT_TRUE(MeshFactory::Build("tractor_heavy", heavy));
  EXPECT_LT(compact.boundsMax.y, heavy.boundsMax.y);
}

// The seated driver of every tractor body sits on the cab floor (well above the wheels' axle)
// with his hat under the roof (at least 0.1 m thick on every body), inside the cab's width.
TEST(MeshFactory, TheDriverOfEveryTractorSitsUnderItsRoof) {
  MeshData driver;
  ASSERT_TRUE(MeshFactory::Build("farmer_seated", driver));
  EXPECT_NEAR(driver.boundsMin.y, 0.0f, 0.02f);
  for (std::string_view id : {"tractor_compact", "tractor_classic", "tractor_heavy", "tractor_modern"}) {
    SCOPED_TRACE(std::string(id));
    MeshData body;
    ASSERT_TRUE(MeshFactory::Build(id, body));
    const auto seat = MeshFactory::DriverSeat(id);
    ASSERT_TRUE(seat.has_value());
    const float hatTop = seat->position.y + driver.boundsMax.y * seat->scale;
    EXPECT_LT(hatTop, body.boundsMax.y - 0.1f);
    EXPECT_GT(seat->position.y, body.boundsMax.y * 0.4f);
    EXPECT_LT(driver.boundsMax.x * seat->scale, body.boundsMax.x);
  }
  EXPECT_FALSE(MeshFactory::DriverSeat("suv").has_value());
  EXPECT_FALSE(MeshFactory::DriverSeat("farmer").has_value());
}

TEST(MeshFactory, AnUnknownIdGivesNothing) {
  MeshData m;
  m.vertices.resize(3);
  EXPECT_FALSE(MeshFactory::Build("no_such_mesh", m));
  EXPECT_TRUE(m.vertices.empty());
  EXPECT_FALSE(MeshFactory::Build("", m));
}

}  // namespace
}  // namespace furrow
