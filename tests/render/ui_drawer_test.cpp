#if FURROW_TEST_RENDER
// The UI drawer's untextured program for flat shapes draws the pixels the textured program draws
// with a white texture. Needs an OpenGL 3.3 context (a display or Xvfb); skipped without one.

#include "render/ui_drawer.h"

#include <imgui.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "render/gl_test_window.h"
#include "render/gl_texture.h"
#include "render/ui_shapes.h"

namespace furrow {
namespace {

constexpr int kW = 320, kH = 200;

class UiDrawerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { gl_.Open(kW, kH); }
  static void TearDownTestSuite() { gl_.Close(); }
  void SetUp() override {
    if (!gl_.isOpen()) GTEST_SKIP() << gl_.skipReason();
    context_ = ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // no window layout saved in the working folder
    ImGui::GetIO().DisplaySize = ImVec2(kW, kH);
    ImGui::GetIO().BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    ASSERT_TRUE(drawer_.Init(gl_.error())) << gl_.error();
    const uint8_t white[4] = {255, 255, 255, 255};
    for (GLuint& t : white_) {
      t = NewTexture2D(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 1, 1, GL_NEAREST);
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, white);
    }
  }
  void TearDown() override {
    if (!context_) return;
    glDeleteTextures(2, white_);
    ImGui::DestroyContext(context_);
  }

  // Stripes over a green background, they and what is added to the list after them reading
  // texture `shapes`.
  ImDrawList& BeginStripes(GLuint shapes) {
    gl_.Clear(0.2f, 0.5f, 0.3f);
    ImGui::NewFrame();
    ImDrawList& dl = *ImGui::GetForegroundDrawList();
    dl.PushTextureID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(shapes)));
    for (int i = 0; i < 8; ++i) dl.AddRectFilled({0, i * 25.0f}, {kW, i * 25.0f + 12}, IM_COL32(10 * i, 200, 255 - 20 * i, 255));
    return dl;
  }
  // The list begun by BeginStripes drawn, the drawer told `flat` is its flat texture; its pixels.
  std::vector<uint8_t> Finish(ImDrawList& dl, GLuint flat) {
    dl.PopTextureID();
    ImGui::Render();
    drawer_.Draw(*ImGui::GetDrawData(), kW, kH, flat);
    return gl_.Pixels();
  }
  // Rounded panels, opaque and see-through, over the stripes, their shapes reading white texture
  // `shapes`; the drawer is told `flat` is its flat texture.
  std::vector<uint8_t> Paint(GLuint shapes, GLuint flat) {
    ImDrawList& dl = BeginStripes(shapes);
    FillRoundedRect(dl, {20.3f, 15.6f}, {150.2f, 90.1f}, IM_COL32(240, 180, 30, 255), 8.0f);
    FillRoundedRect(dl, {60, 50}, {300, 170}, IM_COL32(40, 40, 40, 150), 12.0f);
    FillRoundedRect(dl, {70.5f, 60.5f}, {200, 80}, IM_COL32(255, 255, 255, 64), 4.0f);
    dl.AddTriangleFilled({250, 20}, {310, 60}, {230, 90}, IM_COL32(200, 30, 30, 200));
    return Finish(dl, flat);
  }

  static inline test::GlTestWindow gl_;
  ImGuiContext* context_ = nullptr;
  UiDrawer drawer_;
  GLuint white_[2] = {};
};

TEST_F(UiDrawerTest, FlatShapesLookAsWhenTheyReadAWhiteTexture) {
  const std::vector<uint8_t> textured = Paint(white_[0], white_[1]);
  EXPECT_EQ(drawer_.drawCalls(), 1);
  const std::vector<uint8_t> flat = Paint(white_[0], white_[0]);
  ASSERT_EQ(textured.size(), flat.size());
  long differing = 0, painted = 0;
  for (size_t i = 0; i < flat.size(); i += 4) {
    differing += flat[i] != textured[i] || flat[i + 1] != textured[i + 1] || flat[i + 2] != textured[i + 2] ||
                 flat[i + 3] != textured[i + 3];
    painted += flat[i] == 240 && flat[i + 1] == 180 && flat[i + 2] == 30;  // the opaque panel's inside
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(painted, 5000);  // where the see-through panel leaves it uncovered
}

TEST_F(UiDrawerTest, RoundedFillsOnWholePixelsLookAsImGuisOwn) {
  // The cut leaves out the rims of left and bottom sides on whole pixels; ImGui's own fill keeps
  // every rim. Opaque and see-through, on stripes, with square and round corners.
  struct Shape {
    ImVec2 lo, hi;
    ImU32 colour;
    float rounding;
    ImDrawFlags flags;
  };
  const Shape shapes[] = {
      {{20, 16}, {150, 90}, IM_COL32(240, 180, 30, 255), 8.0f, 0},
      {{60, 50}, {300, 170}, IM_COL32(40, 40, 40, 150), 12.0f, 0},
      {{70, 150}, {200, 163}, IM_COL32(20, 20, 20, 140), 8.0f, ImDrawFlags_RoundCornersBottom},
      {{210, 20}, {300, 40}, IM_COL32(255, 255, 255, 64), 1.0f, ImDrawFlags_RoundCornersTopRight},
      {{30, 110}, {120, 141}, IM_COL32(90, 200, 70, 255), 5.5f, 0},  // corner centres between pixels
  };
  const auto paint = [&](bool ours) {
    ImDrawList& dl = BeginStripes(white_[0]);
    for (const Shape& s : shapes) {
      if (ours) FillRoundedRect(dl, s.lo, s.hi, s.colour, s.rounding, s.flags);
      else dl.AddRectFilled(s.lo, s.hi, s.colour, s.rounding, s.flags);
    }
    return Finish(dl, white_[0]);
  };
  const std::vector<uint8_t> theirs = paint(false), ours = paint(true);
  ASSERT_EQ(theirs.size(), ours.size());
  long differing = 0;
  for (size_t i = 0; i < ours.size(); ++i) differing += ours[i] != theirs[i];
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace furrow
#endif
