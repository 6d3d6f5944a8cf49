#include "stays_local.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netdb.h>
#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A developer's or CI's own settings would win over the fakes a test sets
// (the environment overrides the deployment's values), and the desktop's
// session bus would take a test's notices.
[[maybe_unused]] const bool environmentCleared = [] {
  unsetenv("KESTALON_API_BASE");
  unsetenv("KESTALON_TIME_SERVER");
  setenv("DBUS_SESSION_BUS_ADDRESS", kNoSessionBus, 1);
  return true;
}();

bool isNumeric(const char* node) {
  std::string host(node);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
  }
  if (const std::size_t zone = host.find('%'); zone != std::string::npos) {
    host.resize(zone);
  }
  in_addr v4{};
  in6_addr v6{};
  return inet_aton(host.c_str(), &v4) != 0 || inet_pton(AF_INET6, host.c_str(), &v6) == 1;
}

bool isInvalidName(const char* node) {
  std::string name(node);
  if (!name.empty() && name.back() == '.') {
    name.pop_back();
  }
  const std::string suffix = ".invalid";
  return strcasecmp(name.c_str(), "invalid") == 0 ||
         (name.size() > suffix.size() &&
          strcasecmp(name.c_str() + name.size() - suffix.size(), suffix.c_str()) == 0);
}

}  // namespace

// Stands in for the C library's lookup in this program (and in the libraries
// it loads, Qt's network layer among them).
extern "C" int getaddrinfo(const char* node,
                           const char* service,
                           const struct addrinfo* hints,
                           struct addrinfo** result) {
  using Lookup = int (*)(const char*, const char*, const struct addrinfo*, struct addrinfo**);
  static const auto next = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "getaddrinfo"));
  if (node == nullptr || isNumeric(node)) {
    return next(node, service, hints, result);
  }
  if (isInvalidName(node)) {
    return EAI_NONAME;
  }
  std::fprintf(stderr,
               "A test or benchmark asked to resolve the host name \"%s\": every service it uses "
               "must be a fake on 127.0.0.1 or a private bus.\n",
               node);
  std::fflush(stderr);
  std::abort();
}
