#if FURROW_TEST_RENDER
// The UI drawer's untextured program for flat shapes draws the pixels the textured program draws
// with a white texture. Needs an OpenGL 3.3 context (a display or Xvfb); skipped without one.

#include "render/ui_drawer.h"

#include <imgui.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "render/gl_texture.h"
#include "render/gl_window.h"
#include "render/offscreen_target.h"
#include "render/ui_shapes.h"

namespace furrow {
namespace {

constexpr int kW = 320, kH = 200;

class UiDrawerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    window_ = std::make_unique<GlWindow>();
    GlWindow::Options o;
    o.hidden = true;
    o.width = kW;
    o.height = kH;
    o.vsync = false;
    if (!window_->Open(o, error_)) {
      window_.reset();
      return;
    }
    target_ = std::make_unique<OffscreenTarget>();
    if (!target_->Create(kW, kH, error_)) target_.reset(), window_.reset();
  }
  static void TearDownTestSuite() {
    target_.reset();
    window_.reset();
  }
  void SetUp() override {
    if (!target_) GTEST_SKIP() << "no OpenGL 3.3 context (run under Xvfb or a display): " << error_;
    context_ = ImGui::CreateContext();
    ImGui::GetIO().DisplaySize = ImVec2(kW, kH);
    ImGui::GetIO().BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    ASSERT_TRUE(drawer_.Init(error_)) << error_;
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

  // Rounded panels, opaque and see-through, over a striped background, their shapes reading
  // white texture `shapes`; the drawer is told `flat` is its flat texture.
  std::vector<uint8_t> Paint(GLuint shapes, GLuint flat) {
    target_->Bind();
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.2f, 0.5f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui::NewFrame();
    ImDrawList& dl = *ImGui::GetForegroundDrawList();
    dl.PushTextureID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(shapes)));
    for (int i = 0; i < 8; ++i) dl.AddRectFilled({0, i * 25.0f}, {kW, i * 25.0f + 12}, IM_COL32(10 * i, 200, 255 - 20 * i, 255));
    FillRoundedRect(dl, {20.3f, 15.6f}, {150.2f, 90.1f}, IM_COL32(240, 180, 30, 255), 8.0f);
    FillRoundedRect(dl, {60, 50}, {300, 170}, IM_COL32(40, 40, 40, 150), 12.0f);
    FillRoundedRect(dl, {70.5f, 60.5f}, {200, 80}, IM_COL32(255, 255, 255, 64), 4.0f);
    dl.AddTriangleFilled({250, 20}, {310, 60}, {230, 90}, IM_COL32(200, 30, 30, 200));
    dl.PopTextureID();
    ImGui::Render();
    drawer_.Draw(*ImGui::GetDrawData(), kW, kH, flat);
    std::vector<uint8_t> pixels;
    OffscreenTarget::ReadPixels(kW, kH, pixels);
    return pixels;
  }

  static inline std::unique_ptr<GlWindow> window_;
  static inline std::unique_ptr<OffscreenTarget> target_;
  static inline std::string error_;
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
    target_->Bind();
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.2f, 0.5f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui::NewFrame();
    ImDrawList& dl = *ImGui::GetForegroundDrawList();
    dl.PushTextureID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(white_[0])));
    for (int i = 0; i < 8; ++i) dl.AddRectFilled({0, i * 25.0f}, {kW, i * 25.0f + 12}, IM_COL32(10 * i, 200, 255 - 20 * i, 255));
    for (const Shape& s : shapes) {
      if (ours) FillRoundedRect(dl, s.lo, s.hi, s.colour, s.rounding, s.flags);
      else dl.AddRectFilled(s.lo, s.hi, s.colour, s.rounding, s.flags);
    }
    dl.PopTextureID();
    ImGui::Render();
    drawer_.Draw(*ImGui::GetDrawData(), kW, kH, white_[0]);
    std::vector<uint8_t> pixels;
    OffscreenTarget::ReadPixels(kW, kH, pixels);
    return pixels;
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
