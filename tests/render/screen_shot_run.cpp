#if FURROW_TEST_RENDER
#include "render/screen_shot_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

extern char** environ;

namespace furrow::test {
namespace {

// The program's exit status when it has no OpenGL context, as the game gives it.
constexpr int kNoContextStatus = 77;

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs `args` (the program first) with its output in `log`; its exit status, or -1 with `error`.
int Run(const std::vector<std::string>& args, const std::filesystem::path& log, std::string& error) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // A leak-checked program is told of the blocks the OpenGL driver leaves behind: the caller's
  // leak options with the driver's suppressions in place of any others (the driver is unloaded by
  // the time of the report, so a list that names its library misses them).
  constexpr const char* kLeakOptions = "LSAN_OPTIONS=";
  std::string leakOptions = kLeakOptions;
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, kLeakOptions, std::strlen(kLeakOptions)) == 0) leakOptions = std::string(*e) + ":";
    else env.emplace_back(*e);
  env.push_back(leakOptions + "suppressions=" FURROW_GL_DRIVER_SUPPRESSIONS);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) {
    error = "cannot start " + args[0] + ": " + std::strerror(spawned);
    return -1;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) {
      error = std::string("lost the program: ") + std::strerror(errno);
      return -1;
    }
  if (WIFSIGNALED(status)) {
    error = args[0] + " ended by signal " + std::to_string(WTERMSIG(status));
    return -1;
  }
  return WEXITSTATUS(status);
}

}  // namespace

ScreenShotRun::ScreenShotRun(const char* program, const std::string& script, const std::string& name, int width, int height) {
  folder_ = std::filesystem::temp_directory_path() / ("furrow_shots_" + std::to_string(getpid())) / name;
  std::error_code made;
  std::filesystem::create_directories(folder_, made);
  if (made) {
    why_ = "cannot make " + folder_.string() + ": " + made.message();
    return;
  }
  picture_ = folder_ / (name + ".png");
  const std::filesystem::path save = folder_ / "save.db", log = folder_ / "run.log";
  std::filesystem::remove(save, made);
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  const int status = Run({program, "--save", save.string(), "--script", FURROW_SHOT_SCRIPTS "/" + script, "--screenshot",
                          picture_.string(), "--size", size},
                         log, why_);
  const std::string output = FileText(log);
  std::printf("%s", output.c_str());
  if (status == 0) {
    outcome_ = Outcome::kTaken;
  } else if (status == kNoContextStatus) {
    outcome_ = Outcome::kNoContext;
    why_ = output;
  } else if (status > 0) {
    why_ = std::string(program) + " exited with status " + std::to_string(status) + ": " + output;
  }
}

ScreenShotRun::~ScreenShotRun() {
  // Kept for a look when the test failed.
  if (::testing::Test::HasFailure()) {
    std::printf("the picture and its run are in %s\n", folder_.c_str());
    return;
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
  std::filesystem::remove(folder_.parent_path(), ignored);  // unless another run's is kept there
}

}  // namespace furrow::test
#endif
