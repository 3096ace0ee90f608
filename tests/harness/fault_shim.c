/* A disk that dies at a chosen moment, for a child process started with LD_PRELOAD: it counts
 * the calls that change files under one folder (write, pwrite, fsync, fdatasync, rename,
 * renameat, renameat2, unlink, unlinkat) and, at the Nth, kills the process (SIGKILL) or fails
 * that call and every later one with ENOSPC or EIO. Counting starts once the process writes a
 * given text to its standard error (a log line), so the moment is counted from an event of the
 * run rather than from its start.
 *
 *   HV_FAULT_DIR    the folder whose files count (required)
 *   HV_FAULT_ARM    the text on standard error that starts the count (none: from the start)
 *   HV_FAULT_AT     N, the call that faults (0 or unset: none, only counting)
 *   HV_FAULT_MODE   kill (default), enospc or eio
 *   HV_FAULT_TRACE  a file that gets one line per counted call: "N call path"
 *
 * Not part of the game: tests/app/progress_test.sh uses it. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

static const char* g_dir;
static size_t g_dirLen;
static const char* g_arm;
static int g_armed;
static long g_at;
static int g_mode; /* 0 kill, ENOSPC, EIO */
static const char* g_trace;
static long g_count;
static int g_failing;
static int g_ready;

static void setup(void) {
    if (g_ready) return;
    g_ready = 1;
    g_dir = getenv("HV_FAULT_DIR");
    g_dirLen = g_dir ? strlen(g_dir) : 0;
    g_arm = getenv("HV_FAULT_ARM");
    if (g_arm && !*g_arm) g_arm = NULL;
    g_armed = g_arm == NULL;
    const char* at = getenv("HV_FAULT_AT");
    g_at = at ? atol(at) : 0;
    const char* mode = getenv("HV_FAULT_MODE");
    g_mode = mode && strcmp(mode, "enospc") == 0 ? ENOSPC : mode && strcmp(mode, "eio") == 0 ? EIO : 0;
    g_trace = getenv("HV_FAULT_TRACE");
}

#define REAL(name, type) \
    static type real_##name; \
    if (!real_##name) real_##name = (type)dlsym(RTLD_NEXT, #name)

static int underDir(const char* path) {
    if (!g_dir || !path) return 0;
    char full[4096];
    if (path[0] != '/') {
        if (!getcwd(full, sizeof full)) return 0;
        size_t n = strlen(full);
        snprintf(full + n, sizeof full - n, "/%s", path);
        path = full;
    }
    return strncmp(path, g_dir, g_dirLen) == 0 && (path[g_dirLen] == '/' || path[g_dirLen] == '\0');
}

static int fdPath(int fd, char* out, size_t size) {
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, out, size - 1);
    if (n < 0) return 0;
    out[n] = '\0';
    return 1;
}

/* The path of a name in a folder descriptor (the game writes its data folder through one). */
static const char* atPath(int dir, const char* name, char* out, size_t size) {
    if (!name || name[0] == '/' || dir == AT_FDCWD || !fdPath(dir, out, size)) return name;
    size_t n = strlen(out);
    snprintf(out + n, size - n, "/%s", name);
    return out;
}

static void trace(const char* call, const char* path) {
    if (!g_trace) return;
    int saved = errno;
    typedef ssize_t (*write_t)(int, const void*, size_t);
    REAL(write, write_t);
    int fd = open(g_trace, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd >= 0) {
        char line[4300];
        int n = snprintf(line, sizeof line, "%ld %s %s\n", g_count, call, path);
        if (n > 0) real_write(fd, line, (size_t)n < sizeof line ? (size_t)n : sizeof line - 1);
        close(fd);
    }
    errno = saved;
}

/* Whether this call fails (errno set); kills the process at the chosen call. */
static int fault(const char* call, const char* path) {
    setup();
    if (!g_armed || !underDir(path)) return 0;
    ++g_count;
    trace(call, path);
    if (g_failing) {
        errno = g_mode;
        return 1;
    }
    if (g_at <= 0 || g_count != g_at) return 0;
    if (g_mode == 0) {
        raise(SIGKILL);
        return 0;
    }
    g_failing = 1;
    errno = g_mode;
    return 1;
}

static int faultFd(const char* call, int fd) {
    setup();
    if (!g_armed) return 0;
    char path[4096];
    return fdPath(fd, path, sizeof path) && fault(call, path);
}

static void watchStderr(int fd, const void* buf, size_t n) {
    setup();
    if (g_armed || fd != 2 || !buf) return;
    if (memmem(buf, n, g_arm, strlen(g_arm))) g_armed = 1;
}

/* The game's log goes through fprintf(stderr, ...), whose own writes stay inside the C library. */
static void watchFormatted(FILE* stream, const char* format, va_list args) {
    setup();
    if (g_armed || stream != stderr) return;
    char text[8192];
    vsnprintf(text, sizeof text, format, args);
    if (strstr(text, g_arm)) g_armed = 1;
}

static int printAndWatch(FILE* stream, const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int r = vfprintf(stream, format, args);
    watchFormatted(stream, format, copy);
    va_end(copy);
    return r;
}

int fprintf(FILE* stream, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int r = printAndWatch(stream, format, args);
    va_end(args);
    return r;
}

int __fprintf_chk(FILE* stream, int flag, const char* format, ...) {
    (void)flag;
    va_list args;
    va_start(args, format);
    int r = printAndWatch(stream, format, args);
    va_end(args);
    return r;
}

ssize_t write(int fd, const void* buf, size_t n) {
    typedef ssize_t (*fn)(int, const void*, size_t);
    REAL(write, fn);
    if (faultFd("write", fd)) return -1;
    ssize_t r = real_write(fd, buf, n);
    watchStderr(fd, buf, n);
    return r;
}

ssize_t pwrite(int fd, const void* buf, size_t n, off_t off) {
    typedef ssize_t (*fn)(int, const void*, size_t, off_t);
    REAL(pwrite, fn);
    if (faultFd("pwrite", fd)) return -1;
    return real_pwrite(fd, buf, n, off);
}

ssize_t pwrite64(int fd, const void* buf, size_t n, off_t off) {
    typedef ssize_t (*fn)(int, const void*, size_t, off_t);
    REAL(pwrite64, fn);
    if (faultFd("pwrite", fd)) return -1;
    return real_pwrite64(fd, buf, n, off);
}

int fsync(int fd) {
    typedef int (*fn)(int);
    REAL(fsync, fn);
    if (faultFd("fsync", fd)) return -1;
    return real_fsync(fd);
}

int fdatasync(int fd) {
    typedef int (*fn)(int);
    REAL(fdatasync, fn);
    if (faultFd("fdatasync", fd)) return -1;
    return real_fdatasync(fd);
}

int rename(const char* from, const char* to) {
    typedef int (*fn)(const char*, const char*);
    REAL(rename, fn);
    if (fault("rename", to)) return -1;
    return real_rename(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
    typedef int (*fn)(int, const char*, int, const char*);
    REAL(renameat, fn);
    char full[4096];
    if (fault("renameat", atPath(toDir, to, full, sizeof full))) return -1;
    return real_renameat(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    typedef int (*fn)(int, const char*, int, const char*, unsigned);
    REAL(renameat2, fn);
    char full[4096];
    if (fault("renameat2", atPath(toDir, to, full, sizeof full))) return -1;
    return real_renameat2(fromDir, from, toDir, to, flags);
}

int unlink(const char* path) {
    typedef int (*fn)(const char*);
    REAL(unlink, fn);
    if (fault("unlink", path)) return -1;
    return real_unlink(path);
}

int unlinkat(int dir, const char* path, int flags) {
    typedef int (*fn)(int, const char*, int);
    REAL(unlinkat, fn);
    char full[4096];
    if (fault("unlinkat", atPath(dir, path, full, sizeof full))) return -1;
    return real_unlinkat(dir, path, flags);
}
