#pragma once
// One run of the game's program that takes a picture as a player's run would: a fresh save, a
// script of input and --screenshot, in a folder of this test process's own (so that two runs at
// once never share a file), which goes again after a test that passed and stays after one that
// failed.

#include <filesystem>
#include <string>

#include "render/png_reader.h"

namespace furrow::test {

class ScreenShotRun {
 public:
  enum class Outcome { kTaken, kNoContext, kFailed };

  /// Runs `program` with the script `script` (a file beside these tests) and saves the picture,
  /// `width` x `height`, as `name`.png; what the program printed goes to standard output.
  ScreenShotRun(const char* program, const std::string& script, const std::string& name, int width, int height);
  ~ScreenShotRun();
  ScreenShotRun(const ScreenShotRun&) = delete;
  ScreenShotRun& operator=(const ScreenShotRun&) = delete;

  Outcome outcome() const { return outcome_; }
  /// What went wrong, or the program's output when it found no OpenGL context.
  const std::string& why() const { return why_; }
  /// The picture read back (its error says when it could not be).
  DecodedPng Picture() const { return ReadPng(picture_); }

 private:
  std::filesystem::path folder_, picture_;
  Outcome outcome_ = Outcome::kFailed;
  std::string why_;
};

}  // namespace furrow::test
