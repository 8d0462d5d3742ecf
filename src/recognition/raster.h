#pragma once
// The sheet image as recognition sees it: natural size, 0x00BBGGRR pixels, fast random
// access to single pixels. Sides are limited to the 16-bit coordinates of the data model.
//
// A stored pixel is the bytes R, G, B, X in memory (little-endian 0xXXBBGGRR), the layout
// libjpeg-turbo writes as JCS_EXT_RGBX, so a decoder can hand its rows straight to the
// library. The fourth byte is padding whatever its value: every read masks it off.
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace veltora {

inline constexpr int kMaxImageSide = 32767;

namespace detail {

// Leaves new elements uninitialised instead of zeroing them, so a decoder that writes
// every pixel touches the memory once, and pages a damaged file never reaches are never
// touched at all.
template <class T>
struct UninitialisedAllocator : std::allocator<T> {
    using value_type = T;
    template <class U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <class U>
    explicit UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}

    void construct(T* at) noexcept { ::new (static_cast<void*>(at)) T; }
    template <class... Args>
    void construct(T* at, Args&&... args) {
        ::new (static_cast<void*>(at)) T(std::forward<Args>(args)...);
    }
};

}  // namespace detail

class Raster {
public:
    Raster() = default;
    // Precondition for both: 0 <= width, height <= kMaxImageSide (decoders refuse larger
    // images).
    Raster(int width, int height, std::uint32_t fill = 0x00FFFFFF);
    // Pixels left undefined, for a decoder that writes every one of them. The memory of
    // `spare` (an image already read, or an empty one) is reused when it is large enough,
    // so a batch does not touch fresh pages for every sheet.
    static Raster ForOverwrite(int width, int height, Raster spare);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return pixels_.empty(); }

    // The colour 0x00BBGGRR of (x, y), or -1 (all bits set) outside the image.
    std::int32_t ColourAt(int x, int y) const {
        // One unsigned comparison per axis also catches negative coordinates.
        if (static_cast<unsigned>(x) >= static_cast<unsigned>(width_) ||
            static_cast<unsigned>(y) >= static_cast<unsigned>(height_))
            return -1;
        return static_cast<std::int32_t>(pixels_[static_cast<std::size_t>(y) * width_ + x] & 0x00FFFFFFu);
    }
    void SetPixel(int x, int y, std::uint32_t colour) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_)
            pixels_[static_cast<std::size_t>(y) * width_ + x] = colour & 0x00FFFFFFu;
    }
    // Row y, `Width()` pixels; readers mask off the fourth byte as ColourAt does.
    std::uint32_t* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const std::uint32_t* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t, detail::UninitialisedAllocator<std::uint32_t>> pixels_;
};

}  // namespace veltora
