#pragma once
// A property every fuzz target checks besides "no crash": a broken one aborts, so that
// libFuzzer keeps the input that broke it.
#include <cstdio>
#include <cstdlib>

inline void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}
