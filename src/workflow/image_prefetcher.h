#pragma once
// Decoding the images of a batch ahead of the sheet being recognised. Worker threads
// decode the files in list order into a bounded window, and the marking loop takes them
// strictly in that order, so results are exactly those of decoding one file after another.
// The window is bounded twice: at most `jobs` images wait decoded (or are being decoded)
// at any time, and together they take at most a budget of bytes (rasters and their files)
// beyond the one image the reader needs next, so the memory a batch needs grows neither
// with its length nor with the sizes its files' headers claim.
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "recognition/image_file.h"
#include "recognition/raster.h"

namespace veltora {

// One file's decoding: the image, or nothing with the reason.
struct DecodedImage {
    std::optional<Raster> image;
    std::string error;
};

// Decodes one file; calls `supply` with the bytes it is about to take, before taking them,
// and builds its raster in the memory `supply` returns.
using ImageDecoder = std::function<DecodedImage(const std::filesystem::path&, const RasterSupply& supply)>;

// Decodes with LoadImageFile (JPEG, BMP, PNG by their first bytes).
DecodedImage DecodeImageFile(const std::filesystem::path& file, const RasterSupply& supply = {});

inline constexpr int kMaxDecodeJobs = 16;
// Room for sixteen A4 sheets at 200 dpi or three A3 pages at 300 dpi decoded ahead; an
// image larger than the budget is still decoded, alone, when the reader needs it next.
inline constexpr std::size_t kDecodeBytesAhead = std::size_t{256} << 20;

class ImagePrefetcher {
public:
    // Starts `jobs` (clamped to 1..kMaxDecodeJobs) worker threads on `files`.
    ImagePrefetcher(std::vector<std::filesystem::path> files, int jobs, ImageDecoder decode = DecodeImageFile,
                    std::size_t bytesAhead = kDecodeBytesAhead);
    // Stops the workers: a decode under way is finished and dropped.
    ~ImagePrefetcher();
    ImagePrefetcher(const ImagePrefetcher&) = delete;
    ImagePrefetcher& operator=(const ImagePrefetcher&) = delete;

    // The next file's decoding, in list order; waits for it when needed. Precondition:
    // fewer calls than files so far.
    DecodedImage Next();
    // Takes back an image the reader is done with; a later image is decoded into its
    // memory, so a batch keeps reusing the same few blocks instead of touching fresh pages
    // (which the system must clear first) for every sheet.
    void Recycle(Raster done);

    // The most images that were being decoded or waited decoded at one time (at most jobs).
    std::size_t PeakAhead() const;
    // The most bytes admitted for images being decoded or waiting at one time.
    std::size_t PeakBytesAhead() const;

private:
    void Work();
    // Waits until file `index` may take `bytes`, then charges them to the window and
    // hands out a recycled image, if one is kept, for its memory.
    Raster Admit(std::size_t index, std::size_t bytes);
    // Gives back what file `index` was charged. Called with the mutex held.
    void Release(std::size_t index);

    const std::vector<std::filesystem::path> files_;
    const std::size_t window_;
    const std::size_t bytesAhead_;
    const ImageDecoder decode_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t claimed_ = 0;  // files handed to a worker
    std::size_t taken_ = 0;    // files handed to the caller
    std::size_t peakAhead_ = 0;
    std::size_t bytesCharged_ = 0;
    std::size_t peakBytes_ = 0;
    bool stopping_ = false;
    std::map<std::size_t, std::size_t> charges_;  // file index -> bytes
    std::map<std::size_t, DecodedImage> ready_;
    std::vector<Raster> spares_;
    std::vector<std::jthread> workers_;
};

}  // namespace veltora
