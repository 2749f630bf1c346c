// Preloaded into a program of the kept counts' test (LD_PRELOAD): the locks of files whose path holds
// KH_OHNESPERRE_IN fail with ENOLCK, as on a share without a lock service; every other call goes on as ever.
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {
using Fcntl = int (*)(int, int, ...);

bool ohneSperre(int fd, int befehl) {
    if (befehl != F_OFD_SETLK && befehl != F_OFD_SETLKW && befehl != F_SETLK && befehl != F_SETLKW) return false;
    const char* teil = std::getenv("KH_OHNESPERRE_IN");
    if (!teil || !*teil) return false;
    char fdPfad[64], ziel[PATH_MAX];
    std::snprintf(fdPfad, sizeof fdPfad, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(fdPfad, ziel, sizeof ziel - 1);
    if (n < 0) return false;
    ziel[n] = '\0';
    return std::strstr(ziel, teil) != nullptr;
}

int weiter(const char* name, int fd, int befehl, void* arg) {
    static Fcntl fcntlEcht = reinterpret_cast<Fcntl>(::dlsym(RTLD_NEXT, "fcntl"));
    static Fcntl fcntl64Echt = reinterpret_cast<Fcntl>(::dlsym(RTLD_NEXT, "fcntl64"));
    if (ohneSperre(fd, befehl)) {
        errno = ENOLCK;
        return -1;
    }
    const Fcntl echt = std::strcmp(name, "fcntl64") == 0 && fcntl64Echt ? fcntl64Echt : fcntlEcht;
    return echt(fd, befehl, arg);
}
}  // namespace

// Every command takes at most one argument, an int or a pointer, passed alike on this platform. Both names a
// program may call, each as its own C function with a variable argument list.
#define KH_WEITER(name)                                  \
    extern "C" int name(int fd, int befehl, ...) {       \
        va_list a;                                       \
        va_start(a, befehl);                             \
        void* arg = va_arg(a, void*);                    \
        va_end(a);                                       \
        return weiter(#name, fd, befehl, arg);           \
    }
KH_WEITER(fcntl)
KH_WEITER(fcntl64)
