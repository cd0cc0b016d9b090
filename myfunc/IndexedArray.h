// A fixed array indexed Lo..Hi, so that 1-based tables (a tab's rows pa[1..10], the preset
// text types Mojisyu[1..10]) keep their index ranges in the code.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace kelvo {

template <typename T, int Lo, int Hi> class IndexedArray {
  public:
    static constexpr int low = Lo;
    static constexpr int high = Hi;

    T& operator[](int i) {
        assert(i >= Lo && i <= Hi);
        return items_[static_cast<std::size_t>(i - Lo)];
    }
    const T& operator[](int i) const {
        assert(i >= Lo && i <= Hi);
        return items_[static_cast<std::size_t>(i - Lo)];
    }
    void fill(const T& v) { items_.fill(v); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    bool operator==(const IndexedArray&) const = default;

  private:
    std::array<T, static_cast<std::size_t>(Hi - Lo + 1)> items_{};
};

} // namespace kelvo
