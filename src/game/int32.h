// The game's numbers: signed 32-bit integers whose addition, subtraction, multiplication and
// negation wrap around on overflow, as they did on the machine the game was made for, and whose
// division truncates toward zero. Every stat of the record and every number computed from them is
// one of these, so a stored game or an item near the ends of the range gives the machine's
// answer instead of undefined behaviour.
//
// An Int32 converts to and from std::int32_t implicitly: comparisons, captions and the save file
// read the plain value; only the arithmetic below is its own.
#pragma once

#include <cstdint>
#include <ostream>

class Int32 {
 public:
  constexpr Int32() = default;
  constexpr Int32(std::int32_t value) : value_(value) {}      // NOLINT: the game's plain numbers
  constexpr operator std::int32_t() const { return value_; }  // NOLINT

  friend constexpr Int32 operator+(Int32 a, Int32 b) { return Wrap(U(a) + U(b)); }
  friend constexpr Int32 operator+(Int32 a, std::int32_t b) { return a + Int32(b); }
  friend constexpr Int32 operator+(std::int32_t a, Int32 b) { return Int32(a) + b; }

  friend constexpr Int32 operator-(Int32 a, Int32 b) { return Wrap(U(a) - U(b)); }
  friend constexpr Int32 operator-(Int32 a, std::int32_t b) { return a - Int32(b); }
  friend constexpr Int32 operator-(std::int32_t a, Int32 b) { return Int32(a) - b; }

  friend constexpr Int32 operator*(Int32 a, Int32 b) { return Wrap(U(a) * U(b)); }
  friend constexpr Int32 operator*(Int32 a, std::int32_t b) { return a * Int32(b); }
  friend constexpr Int32 operator*(std::int32_t a, Int32 b) { return Int32(a) * b; }

  // Truncates toward zero; the one quotient beyond the range (the lowest number divided by -1)
  // wraps to itself. The divisor must not be 0.
  friend constexpr Int32 operator/(Int32 a, Int32 b) {
    return b.value_ == -1 ? -a : Int32(a.value_ / b.value_);
  }
  friend constexpr Int32 operator/(Int32 a, std::int32_t b) { return a / Int32(b); }
  friend constexpr Int32 operator/(std::int32_t a, Int32 b) { return Int32(a) / b; }

  constexpr Int32 operator-() const { return Wrap(0u - U(*this)); }

  constexpr Int32& operator+=(Int32 b) { return *this = *this + b; }
  constexpr Int32& operator-=(Int32 b) { return *this = *this - b; }
  constexpr Int32& operator*=(Int32 b) { return *this = *this * b; }

  friend std::ostream& operator<<(std::ostream& out, Int32 n) { return out << n.value_; }

 private:
  static constexpr std::uint32_t U(Int32 n) { return static_cast<std::uint32_t>(n.value_); }
  // Two's complement: the low 32 bits of the exact result.
  static constexpr Int32 Wrap(std::uint32_t bits) { return Int32(static_cast<std::int32_t>(bits)); }

  std::int32_t value_ = 0;
};
