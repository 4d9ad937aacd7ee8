#if FURROW_TEST_RENDER
// The UI painter's dimming veil: a dialog's opaque panel leaves the veil's pixels under it out,
// and the picture is the same. Needs an OpenGL 3.3 context (a display or Xvfb); skipped without one.

#include "render/ui_painter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "render/gl_test_window.h"

namespace furrow {
namespace {

constexpr int kW = 1280, kH = 720;  // a fresh world lays its UI out for this size

class UiPainterTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!gl_.Open(kW, kH)) return;
    painter_ = std::make_unique<UiPainter>();
    if (!painter_->Init(gl_.error(), FURROW_FONT_PATH)) painter_.reset(), gl_.Close();
  }
  static void TearDownTestSuite() {
    painter_.reset();
    gl_.Close();
  }
  void SetUp() override {
    if (!painter_) GTEST_SKIP() << gl_.skipReason();
  }

  // Buttons-like panels under a dimming veil over the whole window, and, when `box` is given, an
  // opaque dialog panel of that colour over the veil, painted on a striped background.
  std::vector<uint8_t> Paint(const Color* box) {
    World w;
    w.CreateObject("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvas = w.CreateObject("Canvas");
    canvas->AddComponent<RectTransform>()->Stretch();
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < 6; ++i) {
      GameObject* p = w.CreateObject("Under", canvas);
      p->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {-500.0f + 200.0f * i, 40.0f * (i % 3)}, {170, 90});
      p->AddComponent<Image>(Color::Bytes(40 + 30 * i, 140, 60));
    }
    GameObject* veil = w.CreateObject("Veil", canvas);
    veil->AddComponent<RectTransform>()->Stretch();
    veil->AddComponent<Image>(Color::Bytes(10, 20, 10, 170));
    if (box) {
      GameObject* b = w.CreateObject("Box", veil);
      b->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {700, 400});
      b->AddComponent<Image>(*box);
    }
    gl_.Clear(0.4f, 0.6f, 0.9f);
    painter_->Paint(w, kW, kH);
    return gl_.Pixels();
  }

  static inline test::GlTestWindow gl_;
  static inline std::unique_ptr<UiPainter> painter_;
};

TEST_F(UiPainterTest, AnOpaqueDialogLeavesTheVeilOutUnderItAndThePictureIsTheSame) {
  const std::vector<uint8_t> veiled = Paint(nullptr);
  EXPECT_FALSE(painter_->veilCut());
  const Color cream = Color::Bytes(240, 232, 215);
  const std::vector<uint8_t> dialog = Paint(&cream);
  EXPECT_TRUE(painter_->veilCut());
  // The box is 700 x 400 in the middle: 290..990, 160..560 (rows counted from the bottom: the
  // middle stays the middle). Outside it (and its rim) every pixel is as veiled without a box;
  // inside, but for its rounded corners, every pixel is the box's colour.
  long outsideDiffers = 0, insideWrong = 0, veiledPixels = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const size_t i = (static_cast<size_t>(y) * kW + x) * 4;
      const bool inside = (x >= 292 && x < 988 && y >= 170 && y < 550) || (x >= 300 && x < 980 && y >= 162 && y < 558);
      const bool outside = x < 288 || x >= 992 || y < 158 || y >= 562;
      if (outside) {
        outsideDiffers += dialog[i] != veiled[i] || dialog[i + 1] != veiled[i + 1] || dialog[i + 2] != veiled[i + 2];
        veiledPixels += veiled[i] < 100 && veiled[i + 2] < 120;  // darkened blue or panel
      } else if (inside) {
        insideWrong += dialog[i] != 240 || dialog[i + 1] != 232 || dialog[i + 2] != 215;
      }
    }
  EXPECT_EQ(outsideDiffers, 0);
  EXPECT_EQ(insideWrong, 0);
  EXPECT_GT(veiledPixels, 400000);  // the veil is drawn round the box
}

TEST_F(UiPainterTest, ASeeThroughDialogKeepsTheVeilWhole) {
  const Color glass = Color::Bytes(240, 232, 215, 200);
  Paint(&glass);
  EXPECT_FALSE(painter_->veilCut());
}

}  // namespace
}  // namespace furrow
#endif
