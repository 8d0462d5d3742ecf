// The frame found as a whole shape rather than by walks: a reduced grey copy of the image
// is thresholded against its local mean, the outlines of the ink are traced, and the
// largest convex quadrilateral whose border looks like the frame's (light paper inside, a
// dark line, light paper again outside) is taken; its sides are then found again on the
// full-resolution image and fitted as straight lines, whose crossings are the corners.
#include "recognition/opencv/rescue_frame_finder.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "recognition/grey_level.h"
#include "recognition/opencv/reduced_grey.h"

namespace veltora {
namespace {

// The reduced copy's longer side is about this long: enough for a frame line of 1.5 mm to
// stay at least a pixel wide on a sheet filling the picture, and cheap to trace.
constexpr int kReducedSide = 400;
// A frame must cover at least this share of the picture.
constexpr double kMinFrameShare = 0.04;
// Share of a side's profiles that must look like the frame's border.
constexpr double kMinFrameLikeShare = 0.7;
// Wider than any printed line, bubble or mark of a sheet filling the reduced picture, and
// narrow against a shadow or the desk.
constexpr int kLightWindow = 15;

// The pixel nearest a coordinate, halves away from zero as std::lround takes them, without
// its library call: the profiles below round some ten thousand points per sheet. Points
// that are not finite, or absurdly far out, land outside the picture.
int NearestPixel(double v) {
    if (!(std::abs(v) < 1e9)) return -1;
    const int whole = static_cast<int>(v);  // towards zero
    const double fraction = v - whole;
    // Comparisons as numbers rather than branches: the fractions are as good as random.
    return whole + static_cast<int>(fraction >= 0.5) - static_cast<int>(fraction <= -0.5);
}

// Corners in image terms: top-left nearest the picture's top-left, and so on round.
FrameQuad Ordered(const std::array<cv::Point2d, 4>& corners) {
    const auto pick = [&](auto key) {
        return *std::max_element(corners.begin(), corners.end(), [&](const auto& p, const auto& q) { return key(p) < key(q); });
    };
    const cv::Point2d tl = pick([](const cv::Point2d& p) { return -(p.x + p.y); });
    const cv::Point2d br = pick([](const cv::Point2d& p) { return p.x + p.y; });
    const cv::Point2d tr = pick([](const cv::Point2d& p) { return p.x - p.y; });
    const cv::Point2d bl = pick([](const cv::Point2d& p) { return p.y - p.x; });
    return {{tl.x, tl.y}, {tr.x, tr.y}, {bl.x, bl.y}, {br.x, br.y}};
}

std::array<cv::Point2d, 4> Corners(const FrameQuad& q) {
    return {cv::Point2d(q.tl.x, q.tl.y), cv::Point2d(q.tr.x, q.tr.y), cv::Point2d(q.br.x, q.br.y), cv::Point2d(q.bl.x, q.bl.y)};
}

// Grey along the outward normal of a side at `point`, from `from` to `to` pixels, into
// `profile` (kept by the caller, so its memory serves every profile of a side).
template <class Sample>
void Profile(const Sample& grey, cv::Point2d point, cv::Point2d outward, int from, int to, std::vector<int>& profile) {
    profile.clear();
    for (int d = from; d <= to; ++d) profile.push_back(grey(point + outward * d));
}

// Light inside, then a dark line no wider than `maxLine`, then light again: the frame's
// border seen across one of its sides. profile[0..inside) lies inside the quadrilateral,
// whose side may run along the line's inner or outer edge; blur widens the line's dark run
// on both sides, so the run only has to reach the side's place.
bool LooksLikeFrame(const std::vector<int>& profile, int inside, int maxLine) {
    const auto [low, high] = std::minmax_element(profile.begin(), profile.end());
    if (*high - *low < 40) return false;
    const int middle = (*high + *low) / 2;
    const int size = static_cast<int>(profile.size());
    const auto dark = [&](int i) { return profile[static_cast<std::size_t>(i)] < middle; };
    for (int first = 0; first < size; ++first) {
        if (!dark(first)) continue;
        int last = first;
        while (last + 1 < size && dark(last + 1)) ++last;
        if (first - 2 <= inside && inside <= last + 2) return first > 0 && last + 1 < size && last - first + 1 <= maxLine;
        first = last;
    }
    return false;
}

// Whether every side of `quad` (reduced picture) looks like the frame's border.
bool FrameLike(const cv::Mat& reduced, const FrameQuad& quad) {
    const auto grey = [&](cv::Point2d p) {
        const int x = NearestPixel(p.x), y = NearestPixel(p.y);
        return x >= 0 && y >= 0 && x < reduced.cols && y < reduced.rows ? reduced.at<std::uint8_t>(y, x) : 0;
    };
    const std::array<cv::Point2d, 4> c = Corners(quad);
    const cv::Point2d centre = (c[0] + c[1] + c[2] + c[3]) * 0.25;
    constexpr int kInside = 6, kReach = 12, kProfiles = 24;
    std::vector<int> profile;
    for (std::size_t s = 0; s < 4; ++s) {
        const cv::Point2d a = c[s], b = c[(s + 1) % 4];
        const cv::Point2d along = b - a;
        cv::Point2d outward(along.y, -along.x);
        outward *= 1 / std::hypot(outward.x, outward.y);
        if (outward.dot((a + b) * 0.5 - centre) < 0) outward = -outward;
        int frameLike = 0;
        for (int k = 1; k <= kProfiles; ++k) {
            const cv::Point2d at = a + along * (0.05 + 0.9 * k / (kProfiles + 1));
            Profile(grey, at, outward, -kInside, kReach, profile);
            frameLike += LooksLikeFrame(profile, kInside, kReach / 2) ? 1 : 0;
        }
        if (frameLike < kMinFrameLikeShare * kProfiles) return false;
    }
    return true;
}

// The reduced picture divided by the light falling on it: a grey closing wider than any
// printing keeps only the paper's (and the desk's) own brightness, so the edge of a shadow
// across the sheet leaves no outline to merge with the frame's.
cv::Mat EvenedLight(const cv::Mat& reduced) {
    cv::Mat light, evened;
    cv::morphologyEx(reduced, light, cv::MORPH_CLOSE, cv::getStructuringElement(cv::MORPH_RECT, {kLightWindow, kLightWindow}));
    cv::divide(reduced, light, evened, 255);
    return evened;
}

// Ink: pixels darker by at least `margin` than the mean of the block × block square around
// them. This is OpenCV's mean adaptive threshold, its comparison made by whole-image vector
// operations instead of a table lookup per pixel (a saturated difference is 0 where the
// pixel is lighter than the mean).
cv::Mat Ink(const cv::Mat& grey, int block, int margin) {
    cv::Mat mean, darker, ink;
    cv::boxFilter(grey, mean, CV_8U, cv::Size(block, block), cv::Point(-1, -1), true, cv::BORDER_REPLICATE | cv::BORDER_ISOLATED);
    cv::subtract(mean, grey, darker);
    cv::compare(darker, margin, ink, cv::CMP_GE);
    return ink;
}

struct Candidate {
    double area;
    FrameQuad quad;
};

// The frame-like convex quadrilaterals among the ink outlines that `mode` traces.
std::vector<Candidate> FrameCandidates(const cv::Mat& reduced, const cv::Mat& ink, cv::RetrievalModes mode) {
    std::vector<std::vector<cv::Point>> outlines;
    cv::findContours(ink, outlines, mode, cv::CHAIN_APPROX_SIMPLE);
    std::vector<Candidate> frames;
    const double minArea = kMinFrameShare * reduced.cols * reduced.rows;
    for (const std::vector<cv::Point>& outline : outlines) {
        // The hull lies within the bounding box: most outlines (marks, print) fail on that.
        if (outline.size() < 4 || cv::boundingRect(outline).area() < minArea) continue;
        std::vector<cv::Point> hull;
        cv::convexHull(outline, hull);
        const double area = cv::contourArea(hull);
        if (area < minArea) continue;
        std::vector<cv::Point> corners;
        cv::approxPolyDP(hull, corners, 0.02 * cv::arcLength(hull, true), true);
        if (corners.size() != 4 || !cv::isContourConvex(corners)) continue;
        std::array<cv::Point2d, 4> points;
        for (std::size_t i = 0; i < 4; ++i) points[i] = cv::Point2d(corners[i]);
        const FrameQuad quad = Ordered(points);
        if (FrameLike(reduced, quad)) frames.push_back({area, quad});
    }
    return frames;
}

// The frame among the ink outlines of the reduced picture: the largest frame-like convex
// quadrilateral is the frame, its outer or its inner edge; a frame-like one just inside it
// is then the inner edge. Most pictures show the frame as an outermost outline, and
// tracing only those skips everything printed inside it; a frame within another outline
// (a dark ring where the paper meets a desk, say) needs every outline traced.
std::optional<FrameQuad> CoarseFrame(const cv::Mat& reduced) {
    const int block = std::max(3, reduced.cols / 16) | 1;
    const cv::Mat ink = Ink(reduced, block, 12);
    std::vector<Candidate> frames = FrameCandidates(reduced, ink, cv::RETR_EXTERNAL);
    if (frames.empty()) frames = FrameCandidates(reduced, ink, cv::RETR_LIST);
    if (frames.empty()) return std::nullopt;
    std::sort(frames.begin(), frames.end(), [](const Candidate& a, const Candidate& b) { return a.area > b.area; });
    // A frame line is thin against the frame: its inner edge encloses nearly as much.
    constexpr double kInnerEdgeShare = 0.8;
    std::size_t chosen = 0;
    while (chosen + 1 < frames.size() && frames[chosen + 1].area >= kInnerEdgeShare * frames[chosen].area) ++chosen;
    return frames[chosen].quad;
}

// The side from `a` to `b` (full resolution, on the frame line) found again: where the grey
// first falls below the middle of paper and line along each normal, searched from `from` to
// `to` pixels outwards, fitted as a line. Nothing when too few crossings are found.
std::optional<cv::Vec4f> RefinedSide(const Raster& image, cv::Point2d a, cv::Point2d b, cv::Point2d centre, int from, int to) {
    const cv::Point2d along = b - a;
    const double length = std::hypot(along.x, along.y);
    if (!(length > 0)) return std::nullopt;
    const cv::Point2d unit = along * (1 / length);
    cv::Point2d outward(unit.y, -unit.x);
    if (outward.dot((a + b) * 0.5 - centre) < 0) outward = -outward;
    // Three pixels along the side per step, against noise.
    const auto grey = [&](cv::Point2d p) {
        int sum = 0;
        for (int k = -1; k <= 1; ++k) {
            const cv::Point2d q = p + unit * k;
            sum += GreyOf(image.ColourAt(NearestPixel(q.x), NearestPixel(q.y)));
        }
        return sum / 3;
    };
    std::vector<cv::Point2f> edge;
    std::vector<int> profile;
    constexpr int kSamples = 24;
    for (int k = 0; k < kSamples; ++k) {
        const cv::Point2d at = a + along * (0.06 + 0.88 * k / (kSamples - 1));
        Profile(grey, at, outward, from, to, profile);
        const auto [low, high] = std::minmax_element(profile.begin(), profile.end());
        if (*high - *low < 40) continue;
        const double middle = (*high + *low) / 2.0;
        // The first fall below the middle, after light paper inside.
        bool light = false;
        for (std::size_t i = 1; i < profile.size(); ++i) {
            light = light || profile[i - 1] >= middle;
            if (!light || profile[i] >= middle || profile[i - 1] < middle) continue;
            const double t = (profile[i - 1] - middle) / static_cast<double>(profile[i - 1] - profile[i]);
            edge.push_back(cv::Point2f(at + outward * (from + static_cast<double>(i) - 1 + t)));
            break;
        }
    }
    if (edge.size() < kSamples / 3) return std::nullopt;
    cv::Vec4f line;
    cv::fitLine(edge, line, cv::DIST_HUBER, 0, 0.01, 0.01);
    return line;
}

// OpenCV splits its filters among worker threads of its own; on a picture this small,
// waking them costs more processor time than they save.
void StayOnThisThread() {
    static const bool once = (cv::setNumThreads(1), true);
    (void)once;
}

std::optional<cv::Point2d> Crossing(const cv::Vec4f& p, const cv::Vec4f& q) {
    const double det = p[0] * q[1] - p[1] * q[0];
    if (std::abs(det) < 1e-9) return std::nullopt;
    const double t = ((q[2] - p[2]) * q[1] - (q[3] - p[3]) * q[0]) / det;
    return cv::Point2d(p[2] + t * p[0], p[3] + t * p[1]);
}

}  // namespace

std::optional<FrameQuad> FindFrameInnerEdge(const Raster& image) {
    if (image.Empty()) return std::nullopt;
    StayOnThisThread();
    const int f = std::max(1, (std::max(image.Width(), image.Height()) + kReducedSide - 1) / kReducedSide);
    GreyImage grey = ReducedGrey(image, f);
    if (grey.width < 16 || grey.height < 16) return std::nullopt;
    const cv::Mat reduced(grey.height, grey.width, CV_8U, grey.grey.data());  // no copy
    const std::optional<FrameQuad> coarse = CoarseFrame(EvenedLight(reduced));
    if (!coarse) return std::nullopt;

    // Reduced pixel (x, y) stands for the full pixels from (x·f, y·f).
    std::array<cv::Point2d, 4> c = Corners(*coarse);
    for (cv::Point2d& p : c) p = p * f + cv::Point2d(f / 2.0, f / 2.0);
    const cv::Point2d centre = (c[0] + c[1] + c[2] + c[3]) * 0.25;
    std::array<cv::Vec4f, 4> sides;
    for (std::size_t s = 0; s < 4; ++s) {
        // The coarse side lies on the line's inner or outer edge; the search starts on the
        // paper inside, which the empty outer rows and columns of the grid keep clear.
        const std::optional<cv::Vec4f> side = RefinedSide(image, c[s], c[(s + 1) % 4], centre, -4 * f, 2 * f);
        if (!side) return std::nullopt;
        sides[s] = *side;
    }
    std::array<cv::Point2d, 4> corners;
    for (std::size_t s = 0; s < 4; ++s) {
        const std::optional<cv::Point2d> corner = Crossing(sides[(s + 3) % 4], sides[s]);
        if (!corner) return std::nullopt;
        corners[s] = *corner;
    }
    return Ordered(corners);
}

}  // namespace veltora
