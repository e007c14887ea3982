#pragma once

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

// What the processor offers beyond the build's baseline, asked once. The
// pixel kernels and the inset maths take their wider paths by these, on
// every call: inline, each is a load and a test. On a processor other than
// x86, each is false.

#if defined(__x86_64__) || defined(__i386__)

// AVX-512's foundation.
inline bool HasAvx512()
{
    static const bool has = __builtin_cpu_supports("avx512f");
    return has;
}

// AVX-512's foundation with its byte and word instructions and its shorter
// vectors.
inline bool HasAvx512Bytes()
{
    static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                            __builtin_cpu_supports("avx512vl");
    return has;
}

// Fast string moves (enhanced REP MOVSB): CPUID leaf 7, bit 9 of EBX.
inline bool MovesStringsFast()
{
    static const bool fast = [] {
        unsigned a = 0, b = 0, c = 0, d = 0;
        return __get_cpuid_count(7, 0, &a, &b, &c, &d) != 0 && (b & (1u << 9)) != 0;
    }();
    return fast;
}

#else

inline bool HasAvx512()
{
    return false;
}

inline bool HasAvx512Bytes()
{
    return false;
}

inline bool MovesStringsFast()
{
    return false;
}

#endif
