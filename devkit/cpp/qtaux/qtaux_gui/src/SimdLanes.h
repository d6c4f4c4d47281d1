#pragma once

// Lane helpers for the colour loops, where the processor has them; each lane rounds as the scalar code does. SSE2
// is always there on such processors; AVX2 code is compiled per function and run only where hasAvx2().
#if defined(__SSE2__)
#include <immintrin.h>

#define TORVEX_AVX2 __attribute__((target("avx2")))

namespace simd_lanes {

inline bool hasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

TORVEX_AVX2 inline __m256 select(__m256 mask, __m256 whenSet, __m256 otherwise)
{
    return _mm256_blendv_ps(otherwise, whenSet, mask);
}

TORVEX_AVX2 inline __m256i select(__m256i mask, __m256i whenSet, __m256i otherwise)
{
    return _mm256_blendv_epi8(otherwise, whenSet, mask);
}

inline __m128 select(__m128 mask, __m128 whenSet, __m128 otherwise)
{
    return _mm_or_ps(_mm_and_ps(mask, whenSet), _mm_andnot_ps(mask, otherwise));
}

inline __m128i select(__m128i mask, __m128i whenSet, __m128i otherwise)
{
    return _mm_or_si128(_mm_and_si128(mask, whenSet), _mm_andnot_si128(mask, otherwise));
}

inline __m128 toFloat(__m128i value)
{
    return _mm_cvtepi32_ps(value);
}

// qRound for values that are never negative.
inline __m128i roundUp(__m128 value)
{
    return _mm_cvttps_epi32(_mm_add_ps(value, _mm_set1_ps(0.5f)));
}

// Lanes are 0..255, so the 16-bit forms of SSE2 give 32-bit results.
inline __m128i maxOf(__m128i a, __m128i b)
{
    return _mm_max_epi16(a, b);
}

} // namespace simd_lanes

#endif
