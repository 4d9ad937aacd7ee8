// Replays are read back exactly as written, and a damaged or foreign file is refused with what
// is wrong and on which line.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/replay_file.h"
#include "app/replay_store.h"
#include "app/state_checksum.h"
#include "platform/input/key.h"
#include "platform/input/pad.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/memory_store.h"

namespace furrow {
namespace {

using SK = ReplayStep::Kind;
using EK = InputEvent::Kind;

// The braces fill the event in the order kind, code, down, x, y. Kinds without a position or an
// amount leave x and y at 0.
ReplayStep EventStep(EK kind, int code, bool down, float x = 0, float y = 0) {
  ReplayStep s;
  s.kind = SK::Event;
  s.event = {kind, code, down, x, y};
  return s;
}

// Takes a single number, so a step that needs a second one, such as Screen with its height, has
// number2 set by the caller afterwards.
ReplayStep Directive(SK kind, float number = 0, std::string name = {}, int32_t value = 0) {
  ReplayStep s;
  s.kind = kind;
  s.number = number;
  s.name = std::move(name);
  s.value = value;
  return s;
}

// Header, steps and end line must come in this order: the parser refuses a body step without a
// header before it, a file with no end line, and anything after that line.
std::string Write(const ReplayFile& f) {
  std::ostringstream out;
  f.WriteHeader(out);
  for (const ReplayStep& s : f.steps) ReplayFile::WriteStep(out, s);
  ReplayFile::WriteEnd(out);
  return out.str();
}

TEST(ReplayFile, EveryStepComesBackAsWritten) {
  ReplayFile f;
  f.testScenes = true;
  // A name with a blank in it and a negative value: the reader must take the whole rest of the
  // line as the name, not just its first word.
  f.startValues = {{"Earning", 600}, {"Two words", -1}};
  f.checksum = "0123456789abcdef";
  // 1/60 and -0.123456789 have no short exact decimal form, so a writer that printed too few
  // digits would be caught by the exact comparison below.
  f.steps = {Directive(SK::Screen, 1280),
             Directive(SK::Store, 0, "SELECTEDLEVEL", 5),
             Directive(SK::Scene, 0, "Gameplay"),
             Directive(SK::TimeScale, 1),
             EventStep(EK::Key, static_cast<int>(Key::Escape), true),
             EventStep(EK::Button, 0, true),
             EventStep(EK::TouchDown, 3, true, 10.25f, 700.5f),
             EventStep(EK::TouchMove, 3, true, 11.0f, 699.0f),
             EventStep(EK::TouchUp, 3, false, 12.0f, 698.0f),
             EventStep(EK::PadButton, static_cast<int>(PadButton::Start), true),
             EventStep(EK::PadAxis, static_cast<int>(PadAxis::Tilt), false, -0.123456789f),
             EventStep(EK::PadConnected, 1, true),
             EventStep(EK::MouseMove, 0, false, -3.5f, 2.0f),
             EventStep(EK::MouseAt, 0, false, 640.0f, 360.0f),
             EventStep(EK::Scroll, 0, false, -1.0f),
             EventStep(EK::AxisOverride, 3, true, 0.7f),
             Directive(SK::Frame, 1.0f / 60.0f),
             Directive(SK::Frame, 0.0333f)};
  // Relies on the Screen step being first in the list; together the two numbers give 1280 x 720.
  f.steps[0].number2 = 720;
  // Must equal the number of Frame steps in the list, two here, because the parser compares the
  // header's count with the body and refuses a difference.
  f.frames = 2;

  ReplayFile back;
  std::string error;
  ASSERT_TRUE(ReplayFile::Parse(Write(f), back, error)) << error << "\n" << Write(f);
  EXPECT_TRUE(back.testScenes);
  EXPECT_EQ(back.startValues, f.startValues);
  EXPECT_EQ(back.checksum, f.checksum);
  EXPECT_EQ(back.frames, 2);
  // Stops the test on a different length, since the loop below indexes both lists with the same i.
  ASSERT_EQ(back.steps.size(), f.steps.size());
  for (size_t i = 0; i < f.steps.size(); ++i) {
    const ReplayStep &a = f.steps[i], &b = back.steps[i];
    EXPECT_EQ(a.kind, b.kind) << i;
    EXPECT_EQ(a.number, b.number) << i << ": floats round-trip exactly";
    EXPECT_EQ(a.number2, b.number2) << i;
    EXPECT_EQ(a.name, b.name) << i;
    EXPECT_EQ(a.value, b.value) << i;
    // Only Event steps carry an event worth comparing; for the others Directive never sets it.
    if (a.kind != SK::Event) continue;
    EXPECT_EQ(a.event.kind, b.event.kind) << i;
    EXPECT_EQ(a.event.code, b.event.code) << i;
    EXPECT_EQ(a.event.down, b.event.down) << i;
    EXPECT_EQ(a.event.x, b.event.x) << i;
    EXPECT_EQ(a.event.y, b.event.y) << i;
  }
}

TEST(ReplayFile, DamagedOrForeignFilesSayWhatIsWrong) {
  const std::string head = "furrow-replay 1\nscenes game\nframes 1\nbody\n";
  struct Case {
    std::string text;
    const char* messagePart;
  };
  // The case with zero bytes passes its length, 16 characters of text plus 2 zeros, because a
  // string built from the bare literal would end at the first zero. The cases run from the first
  // line through the header to the body, and the messages count lines from 1.
  const std::vector<Case> cases = {
      {"", "it is empty"},
      {"SQLite format 3\n", "line 1: it is not a furrow replay"},
      {std::string("furrow-replay 1\n\0\0", 18), "a binary file"},
      {"furrow-replay 2\nscenes game\n", "line 1: replay format version 2, but this furrow reads version 1"},
      {"furrow-replay one\n", "line 1: the version 'one'"},
      {"furrow-replay 1\nscenes moon\n", "line 2: the scenes are 'game' or 'test'"},
      {"furrow-replay 1\nscenes game\nframes 1\nseed 4\n", "line 4: unknown header line 'seed'"},
      {"furrow-replay 1\nscenes game\nchecksum 12\n", "line 3: the checksum is not 16 hex digits"},
      {"furrow-replay 1\nstart x Earning\n", "line 2: a start value is not a 32-bit whole number"},
      {"furrow-replay 1\nbody\n", "line 2: the header lacks its 'scenes' or 'frames' line"},
      {"furrow-replay 1\nscenes game\nframes 1\n", "no body"},
      {head + "frame 0.0166\n", "cut short: no end line after its 1 frames"},
      {head + "frame 0.0166\nframe 0.0166\nend\n", "the header says 1 frames but the body holds 2"},
      {head + "frame 0\nend\n", "line 5: a frame's time must be above 0"},
      {head + "frame 2\nend\n", "line 5: a frame's time must be above 0 and at most 1 s"},
      {head + "key warp 1\nend\n", "line 5: unknown key 'warp'"},
      {head + "key w 2\nend\n", "line 5: key state '2' is neither 0 nor 1"},
      {head + "padbutton z 1\nend\n", "line 5: unknown controller button 'z'"},
      {head + "padaxis leftx nan\nend\n", "line 5: axis value 'nan' is not a number"},
      {head + "button 7 1\nend\n", "line 5: a pointer button is 0, 1 or 2"},
      {head + "mouseat 1\nend\n", "line 5: y '' is not a number"},
      {head + "scroll 1 2\nend\n", "line 5: too many words"},
      {head + "teleport 1 2\nend\n", "line 5: unknown step 'teleport'"},
      {head + "scene\nend\n", "line 5: the scene name is missing"},
      {head + "store 1.5 Earning\nend\n", "line 5: the store value is not a 32-bit whole number"},
      {head + "frame 0.0166\nend\nframe 0.0166\n", "line 7: something after the end line"},
  };
  for (const Case& c : cases) {
    ReplayFile f;
    std::string error;
    EXPECT_FALSE(ReplayFile::Parse(c.text, f, error)) << c.text;
    EXPECT_NE(error.find(c.messagePart), std::string::npos) << c.text << "\n-> " << error;
  }
}

TEST(ReplayFile, AFolderAMissingFileAndAFileAboveTheLimitAreRefused) {
  namespace fs = std::filesystem;
  // The process id in the name keeps test processes running at the same time out of each other's
  // folder.
  const fs::path dir = fs::temp_directory_path() / ("furrow-replay-files-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string good = "furrow-replay 1\nscenes game\nframes 1\nbody\nframe 0.0166\nend\n";
  // The unnamed stream is closed at the end of the statement, so the file is complete before Load
  // reads it.
  std::ofstream(dir / "good.replay") << good;
  // The good text is 59 bytes, so the limit is 159: the good file fits, and the big one, with 200
  // '#' and a line break more, has 260.
  const size_t limit = good.size() + 100;
  std::ofstream(dir / "big.replay") << good << std::string(200, '#') << "\n";
  const struct {
    fs::path file;
    std::string message;  // empty: it reads
  } cases[] = {
      {dir / "good.replay", ""},
      {dir, "it is a folder, not a file"},
      {dir / "missing.replay", "cannot read it: No such file or directory"},
      {dir / "big.replay", "it is larger than the limit of " + std::to_string(limit) + " bytes for a replay"},
      // A device that never ends is read up to the limit, not until memory runs out.
      {"/dev/zero", "it is larger than the limit of " + std::to_string(limit) + " bytes for a replay"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ReplayFile f;
    std::string error;
    // Load must succeed exactly when no message is expected, and the next check also wants the
    // error left empty on success.
    EXPECT_EQ(ReplayFile::Load(c.file, f, error, limit), c.message.empty());
    EXPECT_EQ(error, c.message);
  }
  fs::remove_all(dir);
}

// The store wraps another one: reads and writes pass through to it, while the wrapper notes what
// each key held when first touched.
TEST(ReplayStore, RemembersFirstValuesAndReportsWrites) {
  MemoryStore inner;
  inner.SetInt("Earning", 100);
  ReplayStore store(inner);
  std::vector<std::string> writes;
  store.SetWriteListener([&](std::string_view key, int32_t v) { writes.push_back(std::string(key) + "=" + std::to_string(v)); });
  EXPECT_EQ(store.GetInt("Earning"), 100);
  store.SetInt("Earning", 600);
  store.SetInt("Car0", 1);
  // The result is dropped on purpose: reading a key that was never set is enough to have it
  // remembered, with the value 0.
  store.GetInt("Graphics");
  // Writes are reported in the order they were made, and the reads of Earning and Graphics are not
  // reported.
  EXPECT_EQ(writes, (std::vector<std::string>{"Earning=600", "Car0=1"}));
  using V = std::vector<std::pair<std::string, int32_t>>;
  // Earning shows 100, its value before the write of 600, and Car0 shows 0 because it was written
  // before it was ever read. Both lists come sorted by key, not in the order of use.
  EXPECT_EQ(store.FirstValues(), (V{{"Car0", 0}, {"Earning", 100}, {"Graphics", 0}}));
  EXPECT_EQ(store.Values(), (V{{"Car0", 1}, {"Earning", 600}, {"Graphics", 0}}));
  EXPECT_EQ(inner.GetInt("Earning"), 600) << "writes reach the real store";
}

TEST(StateChecksum, ChangesWithValuesSceneAndBodiesButNotBelowAMillimetre) {
  World world;
  GameObject* cart = world.CreateObject("Cart");
  cart->AddComponent<Rigidbody>();
  GameObject* still = world.CreateObject("Fence");
  const std::vector<std::pair<std::string, int32_t>> values = {{"Earning", 600}};
  // Each call starts a new checksum and adds values, scene and bodies in the same order, so two
  // results differ only through the state itself.
  auto sum = [&](std::string_view scene, const std::vector<std::pair<std::string, int32_t>>& v) {
    StateChecksum c;
    c.AddValues(v);
    c.AddScene(scene);
    c.AddBodies(world);
    return c.hex();
  };
  const std::string base = sum("Gameplay", values);
  // Sixteen digits is also the length the replay header demands of its checksum line.
  EXPECT_EQ(base.size(), 16u);
  EXPECT_EQ(sum("Gameplay", values), base) << "the same state, the same number";
  EXPECT_NE(sum("MainMenu", values), base);
  EXPECT_NE(sum("Gameplay", {{"Earning", 601}}), base);
  // The fence has no Rigidbody, so even a move of 5 m leaves the sum as it was.
  still->transform.SetPosition({5, 0, 0});
  EXPECT_EQ(sum("Gameplay", values), base) << "only bodies that can move count";
  // 0.0002 is 0.2 mm and rounds to 0, the same as before the move; the 0.002 below is 2 mm and
  // survives the rounding.
  cart->transform.SetPosition({0.0002f, 0, 0});
  EXPECT_EQ(sum("Gameplay", values), base) << "rounded to millimetres";
  cart->transform.SetPosition({0.002f, 0, 0});
  EXPECT_NE(sum("Gameplay", values), base);
}

}  // namespace
}  // namespace furrow
