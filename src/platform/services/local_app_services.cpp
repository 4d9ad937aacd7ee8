/*
 * Checks and records link requests, then hands each accepted one to a separate handler process or,
 * with links off, just logs it. Started process ids stay in handlers_ until they are reaped,
 * without blocking, on a later OpenURL or on destruction. WaitForLinkHandlers is the blocking way
 * to collect them.
 */
#include "platform/services/local_app_services.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace furrow {

LocalAppServices::LocalAppServices(bool openLinks, std::string packageIdentifier, Diagnostics& diagnostics)
    : packageIdentifier_(std::move(packageIdentifier)), diagnostics_(diagnostics), openLinks_(openLinks) {
  if (packageIdentifier_.empty()) packageIdentifier_ = std::string(kDefaultPackageIdentifier);
}

LocalAppServices::~LocalAppServices() { ReapFinished(); }


void LocalAppServices::SetQualityLevel(int index) { quality_ = std::clamp(index, 0, kQualityLevelCount - 1); }

bool LocalAppServices::OpenURL(std::string_view url) {
  ReapFinished();
  const char* refusal = nullptr;
  // The order matters: front() needs a non-empty address. The length 3 is given because the set
  // begins with a NUL, where a plain C string would end and leave nothing to search for.
  if (url.empty()) refusal = "the address is empty";
  else if (url.front() == '-') refusal = "an address may not start with '-'";
  else if (url.find_first_of(std::string_view("\0\n\r", 3)) != std::string_view::npos)
    refusal = "the address holds a NUL or a line break";
  if (refusal) {
    diagnostics_.Report(std::string("furrow: not opening link: ") + refusal);
    return false;
  }
  requested_.emplace_back(url);
  const std::string& address = requested_.back();
  if (!openLinks_) {
    diagnostics_.Report("furrow: link requested (not opened in this mode): " + address);
    return true;
  }
  // The address is one argv entry of the handler itself: no shell parses it.
  std::string handler = kLinkHandler;
  std::string arg = address;
  char* argv[] = {handler.data(), arg.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number instead of setting errno, so the message below is made
  // from rc.
  int rc = posix_spawnp(&pid, kLinkHandler, nullptr, nullptr, argv, environ);
  if (rc != 0) {
    diagnostics_.Report(std::string("furrow: could not start ") + kLinkHandler + " for " + address + ": " +
                        std::strerror(rc));
    return false;
  }
  handlers_.push_back(pid);
  return true;
}

void LocalAppServices::ReapFinished() {
  std::erase_if(handlers_, [](pid_t pid) {
    int status = 0;
    // WNOHANG gives 0 for a child still running, which stays listed; ECHILD means there is nothing
    // left to wait for.
    pid_t r = waitpid(pid, &status, WNOHANG);
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

void LocalAppServices::WaitForLinkHandlers() {
  for (pid_t pid : handlers_) {
    int status = 0;
    // A signal can interrupt the wait, so EINTR tries again; another error ends the loop.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  handlers_.clear();
}

}  // namespace furrow
