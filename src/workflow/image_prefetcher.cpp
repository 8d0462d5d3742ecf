#include "workflow/image_prefetcher.h"

#include <algorithm>

namespace veltora {

DecodedImage DecodeImageFile(const std::filesystem::path& file, const RasterSupply& supply) {
    DecodedImage decoded;
    decoded.image = LoadImageFile(file, &decoded.error, supply);
    return decoded;
}

ImagePrefetcher::ImagePrefetcher(std::vector<std::filesystem::path> files, int jobs, ImageDecoder decode,
                                 std::size_t bytesAhead)
    : files_(std::move(files)),
      window_(static_cast<std::size_t>(std::clamp(jobs, 1, kMaxDecodeJobs))),
      bytesAhead_(bytesAhead),
      decode_(std::move(decode)) {
    const std::size_t threads = std::min(window_, files_.size());
    workers_.reserve(threads);
    for (std::size_t i = 0; i < threads; ++i) workers_.emplace_back([this] { Work(); });
}

ImagePrefetcher::~ImagePrefetcher() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    workers_.clear();  // joins
}

void ImagePrefetcher::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // A file may be started only while fewer than window_ images are ahead of the
        // caller, so finished images never pile up behind a slow sheet.
        changed_.wait(lock, [this] {
            return stopping_ || claimed_ >= files_.size() || claimed_ < taken_ + window_;
        });
        if (stopping_ || claimed_ >= files_.size()) return;
        const std::size_t index = claimed_++;
        peakAhead_ = std::max(peakAhead_, claimed_ - taken_);
        lock.unlock();
        DecodedImage decoded =
            decode_(files_[index], [this, index](std::size_t bytes) { return Admit(index, bytes); });
        lock.lock();
        // A failed decoding keeps nothing, whatever its header claimed.
        if (!decoded.image) Release(index);
        ready_.emplace(index, std::move(decoded));
        changed_.notify_all();
    }
}

Raster ImagePrefetcher::Admit(std::size_t index, std::size_t bytes) {
    std::unique_lock lock(mutex_);
    // The image the reader waits for is always let through, so neither a large image nor
    // a later one that came first can stall the batch.
    changed_.wait(lock, [&] { return stopping_ || index == taken_ || bytesCharged_ + bytes <= bytesAhead_; });
    bytesCharged_ += bytes;
    charges_[index] += bytes;
    peakBytes_ = std::max(peakBytes_, bytesCharged_);
    if (spares_.empty()) return {};
    Raster spare = std::move(spares_.back());
    spares_.pop_back();
    return spare;
}

void ImagePrefetcher::Recycle(Raster done) {
    const std::lock_guard lock(mutex_);
    // A decoding takes fresh memory only when no spare is kept, so every spare was once
    // one of the window's images or the reader's: keeping up to jobs + 1 of them costs no
    // more than the window already may, and a worker that is slow to take its spare does
    // not turn the next one away.
    if (!done.Empty() && spares_.size() <= window_) spares_.push_back(std::move(done));
}

void ImagePrefetcher::Release(std::size_t index) {
    const auto charge = charges_.find(index);
    if (charge == charges_.end()) return;
    bytesCharged_ -= charge->second;
    charges_.erase(charge);
    changed_.notify_all();
}

DecodedImage ImagePrefetcher::Next() {
    std::unique_lock lock(mutex_);
    const std::size_t index = taken_;
    if (index >= files_.size()) return {std::nullopt, "no more images in this batch"};
    changed_.wait(lock, [&] { return ready_.count(index) > 0; });
    auto node = ready_.extract(index);
    ++taken_;
    Release(index);
    lock.unlock();
    changed_.notify_all();
    return std::move(node.mapped());
}

std::size_t ImagePrefetcher::PeakAhead() const {
    const std::lock_guard lock(mutex_);
    return peakAhead_;
}

std::size_t ImagePrefetcher::PeakBytesAhead() const {
    const std::lock_guard lock(mutex_);
    return peakBytes_;
}

}  // namespace veltora
