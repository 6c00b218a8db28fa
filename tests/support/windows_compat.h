#pragma once

// The few POSIX calls the tests use for their scratch folders, in their
// Windows form, so the same tests run on both systems. Included first in
// every test source of a Windows build.
#if defined(_WIN32)

#include <direct.h>
#include <process.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>

// mkdtemp: replaces the trailing XXXXXX of tmpl and makes that folder.
inline char* mkdtemp(char* tmpl) {
    const std::size_t length = std::strlen(tmpl);
    if (length < 6 || std::strcmp(tmpl + length - 6, "XXXXXX") != 0) {
        errno = EINVAL;
        return nullptr;
    }
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    std::mt19937 random(seed() ^ static_cast<unsigned>(_getpid()));
    for (int attempt = 0; attempt < 100; ++attempt) {
        for (std::size_t i = length - 6; i < length; ++i)
            tmpl[i] = kLetters[random() % (sizeof kLetters - 1)];
        if (_mkdir(tmpl) == 0)
            return tmpl;
        if (errno != EEXIST)
            return nullptr;
    }
    return nullptr;
}

// setenv/unsetenv: the C runtime's _putenv_s (an empty value removes it).
inline int setenv(const char* name, const char* value, int overwrite) {
    if (!overwrite && std::getenv(name) != nullptr)
        return 0;
    return _putenv_s(name, value);
}
inline int unsetenv(const char* name) {
    return _putenv_s(name, "");
}

#endif
