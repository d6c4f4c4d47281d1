#pragma once

// Four-lane helpers for the colour loops, where the processor has them; each lane rounds as the scalar code does.
#if defined(__SSE2__)
#include <immintrin.h>

namespace simd_lanes {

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
