#pragma once
// A radix-2 fast Fourier transform in place (the size a power of two), for the tests that look
// at sound: the spectrum of an effect, the correlation of a recorded mix with an effect file.
#include <cmath>
#include <complex>
#include <cstddef>
#include <numbers>
#include <utility>
#include <vector>

namespace bastiron::testing {

inline void Fft(std::vector<std::complex<double>>& a, bool inverse = false) {
  using Complex = std::complex<double>;
  const std::size_t n = a.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const Complex step = std::polar(1.0, (inverse ? 2 : -2) * std::numbers::pi / double(len));
    for (std::size_t i = 0; i < n; i += len) {
      Complex w(1);
      for (std::size_t k = 0; k < len / 2; ++k, w *= step) {
        const Complex u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
  if (inverse)
    for (Complex& v : a) v /= double(n);
}

}  // namespace bastiron::testing
