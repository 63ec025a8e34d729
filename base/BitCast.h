#pragma once

// std::bit_cast, which not every C++ library has yet (the browser's has not): the compilers'
// builtin that std::bit_cast is made of, usable in constant expressions as well.
template <class TTo, class TFrom> constexpr TTo BitCast(const TFrom& from) noexcept {
    return __builtin_bit_cast(TTo, from);
}
