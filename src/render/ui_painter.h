#pragma once
// Draws the UI model (canvases of RectTransforms with images, texts, buttons and sliders) over
// the 3D frame through ImGui's draw lists. Layout comes from the UI module at the window's size,
// so what is drawn is exactly where the pointer routing looks for it. Images are tinted rounded
// rectangles (filled ones show their part), buttons get a raised edge that sinks while pressed
// and a faded look when switched off, sliders without their own fill rectangle are drawn as
// bars, raw images show the art's picture they name (else their colour), texts are wrapped and
// aligned in their rectangle with an optional outline. The button that has the keyboard and
// controller focus gets a bright ring, drawn over its canvas, while nothing covers it.

#include <algorithm>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/vec2.h"
#include "platform/ui/screen_rect.h"
#include "render/picture_textures.h"
#include "render/ui_batches.h"
#include "render/ui_drawer.h"

struct ImDrawList;
struct ImFont;
struct ImGuiContext;

namespace furrow {

class Button;
class Canvas;
class GameObject;
class Image;
class MiniMap;
class Slider;
class Text;
class World;

class UiPainter {
 public:
  /// Glyph sizes the font atlas holds; a text is scaled from the smallest one at least its
  /// size (scaling glyphs up blurs them, scaling far down loses their strokes).
  static constexpr float kAtlasFontSizes[3] = {24.0f, 48.0f, 112.0f};

  explicit UiPainter(std::ostream* log = nullptr) : log_(log) {}
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  /// Makes the ImGui context, the font atlas from `fontPath` (ImGui's own font when it cannot
  /// be read, with a line on the log) and the GL objects. Needs a current GL 3.3 context.
  bool Init(std::string& error, const char* fontPath);
  /// Draws every root canvas of `world` into the bound framebuffer, `width` x `height` pixels.
  void Paint(const World& world, int width, int height);
  /// UI elements drawn by the last Paint.
  size_t elementsDrawn() const { return drawn_; }
  /// Shape and text batch pairs the last Paint drew.
  int batches() const { return batches_.layers(); }
  /// Whether the last Paint left out a see-through veil's pixels under an opaque panel.
  bool veilCut() const { return veil_.cut; }

  /// The help overlay's lines: what to press, then what it does. A row with no action heads a
  /// section. Kept true to the program's key and controller bindings.
  static constexpr const char* kHelpKeys[][2] = {
      {"Keys", nullptr},
      {"W / S, Up / Down", "forward / back: drive, walk, fly"},
      {"A / D, Left / Right", "steer, turn"},
      {"Space", "handbrake; NEXT / OK on a panel"},
      {"Enter", "the highlighted button, else NEXT / OK"},
      {"Tab", "move the highlight (arrows too, in menus)"},
      {"Esc", "pause; back or close in menus"},
      {"E", "engine on / off"},
      {"R", "reset a stuck vehicle"},
      {"Mouse drag, wheel", "look around, zoom"},
      {"F11 / F12", "fullscreen / screenshot"},
      {"F1", "show / hide this help"},
      {"Controller", nullptr},
      {"Left stick, triggers", "drive, steer, fly"},
      {"A", "the highlighted button, NEXT / OK, engine"},
      {"B, Start", "pause; back or close"},
      {"Y", "engine on / off"},
      {"X", "handbrake"},
      {"Back", "reset a stuck vehicle"},
      {"D-pad", "move the highlight"},
  };
  /// The world under the mini map, asked for while the UI is laid out: a texture and where the
  /// corners of `inner` (the map's rectangle less its frame, pixels from the top left) fall on
  /// it, top-left, top-right, bottom-right, bottom-left, as (u, v) with v up. False: no picture.
  struct MapImage {
    unsigned texture = 0;
    Vec2 uv[4];
  };
  using MiniMapPass = bool (*)(void* user, const MiniMap& map, const ScreenRect& inner, MapImage& out);
  void SetMiniMapPass(MiniMapPass pass, void* user) {
    mapPass_ = pass;
    mapUser_ = user;
  }

  /// Shows or hides the key help over everything else (F1 in the window).
  void SetHelpShown(bool shown) { helpShown_ = shown; }
  bool helpShown() const { return helpShown_; }

 private:
  struct Line {
    const char* begin;
    const char* end;
    float width;
  };
  void PaintObject(ImDrawList& dl, const GameObject& o, const ScreenRect& r, float scale);
  // `b`: the enabled button on the image's object, if any (painted raised, pressed or switched off).
  void PaintImage(ImDrawList& dl, const Image& image, const ScreenRect& r, float scale, const Button* b);
  void PaintSliderBar(ImDrawList& dl, const Slider& slider, const ScreenRect& r, float scale);
  void PaintText(ImDrawList& dl, const Text& text, const ScreenRect& r, float scale);
  void PaintHelp(ImDrawList& dl, float scale);
  // The focused button when nothing drawn later covers it (a ring under a loading screen would
  // point at what Enter cannot press), else null.
  const GameObject* FocusShown(const World& world, Vec2 screen) const;
  // The ring round the control that keys or a controller would press.
  void PaintFocus(ImDrawList& dl, const ScreenRect& r, float scale);
  static float MapFrame(float scale) { return std::max(2.0f, 5.0f * scale); }
  static ScreenRect MapInner(const ScreenRect& r, float scale);
  bool MapPictureFor(const MiniMap& map, const ScreenRect& r, float scale, MapImage& out);
  void PaintFrame(ImDrawList& dl, const Image& image, const ScreenRect& r, float scale);
  // A large see-through rectangle over the window (a dialog's dimming) is four bands round a
  // hole, empty at first: an opaque panel painted over it later opens the hole under its inside,
  // so the pixels it covers are not blended twice.
  void PaintVeil(ImDrawList& dl, ImVec2 lo, ImVec2 hi, ImU32 colour);
  void CutVeil(ImDrawList& dl, ImVec2 lo, ImVec2 hi);
  void PaintMiniMap(ImDrawList& dl, const MiniMap& map, const ScreenRect& r, float scale, const MapImage* picture);

  std::ostream* log_;
  ImGuiContext* context_ = nullptr;
  PictureTextures pictures_;  // needs the GL context, which outlives the painter
  UiBatches batches_;
  UiDrawer drawer_;
  unsigned flatTexture_ = 0;  // one white texel: the shapes' texture, drawn untextured
  ImFont* FontFor(float size) const;

  ImFont* fonts_[3] = {};
  float screenW_ = 0, screenH_ = 0;
  std::vector<Canvas*> canvases_;
  std::vector<Line> lines_;
  size_t drawn_ = 0;
  bool helpShown_ = false;
  MiniMapPass mapPass_ = nullptr;
  void* mapUser_ = nullptr;
  bool mapDrawn_ = false;  // one map a frame: the picture is shared
  // Pixels from which a see-through rectangle is painted as a veil.
  static constexpr float kVeilArea = 200000.0f;
  struct Veil {
    int first = -1;  // its first vertex, -1: none this frame
    ImVec2 lo, hi;
    bool cut = false;
  };
  Veil veil_;
};

}  // namespace furrow
