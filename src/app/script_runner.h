#pragma once
// Runs parsed scenario scripts against the headless game. Objects are looked up with World::Find
// (active objects first; with two of one name the newest scene wins), buttons with Button::Find
// (the active button of that name, else the one bound to that operation). The run starts at the
// first scene when no `scene` command comes first; store commands before it act on the save as
// an earlier run left it.

#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/script_command.h"
#include "app/script_input.h"
#include "platform/core/math.h"

namespace furrow {

class GameBootstrap;
class GameObject;
class HeadlessRunner;

class ScriptRunner {
 public:
  /// Exit statuses of a run.
  static constexpr int kPassed = 0;
  static constexpr int kFailed = 1;      // an expect or a command failed
  static constexpr int kUnparsable = 2;  // the script cannot be read or parsed

  /// `firstScene` is where the run starts when no `scene` command comes first.
  ScriptRunner(GameBootstrap& game, HeadlessRunner& runner, std::string firstScene, std::ostream& out,
               std::ostream& err);

  /// Runs the commands in order; stops at the first failure, printing the line, what it asked
  /// and what was found. Returns the exit status.
  int Run(const std::vector<ScriptCommand>& commands);

 private:
  bool Execute(const ScriptCommand& c);
  bool EnsureStarted(const ScriptCommand& c);
  bool Fail(const ScriptCommand& c, const std::string& what);
  GameObject* FindObject(std::string_view name) const;
  void Dump() const;
  bool CheckMark(const ScriptCommand& c);

  GameBootstrap& game_;
  HeadlessRunner& runner_;
  std::string firstScene_;
  std::ostream& out_;
  std::ostream& err_;
  ScriptInput hands_;
  struct Mark {
    Vec3 position;
    float yaw = 0;  // degrees
  };
  // Where `mark` saw each object, for the moved, still and turned checks.
  std::map<std::string, Mark, std::less<>> marks_;
  bool started_ = false;
  // The frame count when a command last changed the game between frames (a scene start, a store
  // write, a click by name); what that showed has not been through a finished frame yet.
  int changedAtFrame_ = -1;
};

}  // namespace furrow
